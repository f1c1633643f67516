#include <windows.h>

#include "payload/staging.h"

namespace payload {

namespace {

class TModuleResource final : public TPayloadResource {
public:
  TModuleResource(HGLOBAL handle, const void* data, DWORD size)
      : handle_(handle), data_(static_cast<const unsigned char*>(data)), size_(size) {}
  ~TModuleResource() override { ::FreeResource(handle_); }
  const unsigned char* Data() const override { return data_; }
  size_t Size() const override { return size_; }

private:
  HGLOBAL handle_;
  const unsigned char* data_;
  DWORD size_;
};

class TModuleResources final : public TResourceSource {
public:
  std::unique_ptr<TPayloadResource> Find(const std::string& name) override {
    // The name goes to the 8-bit lookup as its bytes; RT_RCDATA is a type number in
    // the form of a pointer, the same for both character widths.
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceA(module, name.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA));
    if (info == nullptr) return nullptr;
    HGLOBAL handle = ::LoadResource(module, info);
    if (handle == nullptr) return nullptr;
    const DWORD size = ::SizeofResource(module, info);
    const void* data = ::LockResource(handle);
    if (data == nullptr && size != 0) {
      ::FreeResource(handle);
      return nullptr;
    }
    return std::make_unique<TModuleResource>(handle, data, size);
  }
};

}  // namespace

std::unique_ptr<TResourceSource> ModuleResources() { return std::make_unique<TModuleResources>(); }

}  // namespace payload
