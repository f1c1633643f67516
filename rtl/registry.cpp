#include "rtl/registry.h"

#include <vector>

#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace rtl {

TRegistry::TRegistry() = default;

TRegistry::TRegistry(uint32_t access) : access_(access) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(TRegKey root) {
  CloseKey();
  rootKey_ = root;
}

void TRegistry::CloseKey() {
  if (currentKey_ != 0) {
    registry_api::CloseKey(currentKey_);
    currentKey_ = 0;
    currentPath_.clear();
  }
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  const uint32_t saved = access_;
  // Read-only, but in whichever registry view the caller asked for.
  access_ = (access_ & kKeyViewBits) | kKeyRead;
  std::string path = key;
  const bool absolute = !path.empty() && path.front() == '\\';
  if (absolute) path.erase(0, 1);
  const TRegKey parent = (absolute || currentKey_ == 0) ? rootKey_ : currentKey_;
  TRegKey opened = 0;
  const bool ok = registry_api::OpenKey(parent, path, access_, &opened) == 0;
  access_ = saved;
  if (!ok) return false;
  const std::string fullPath = (absolute || currentPath_.empty()) ? path : currentPath_ + "\\" + path;
  CloseKey();
  currentKey_ = opened;
  currentPath_ = fullPath;
  return true;
}

std::string TRegistry::ReadString(const std::string& name) {
  const TRegKey key = currentKey_ != 0 ? currentKey_ : rootKey_;
  uint32_t type = kRegNone;
  uint32_t size = 0;
  if (registry_api::QueryValue(key, name, &type, nullptr, &size) != 0) {
    type = kRegNone;
    size = 0;
  }
  if (static_cast<int32_t>(size) <= 0) return std::string();
  if (type != kRegSz && type != kRegExpandSz) throw ERegistryException(Format(kSInvalidRegType, {name}));
  std::vector<unsigned char> buffer(size);
  uint32_t got = size;
  if (registry_api::QueryValue(key, name, &type, buffer.data(), &got) != 0)
    throw ERegistryException(Format(kSRegGetDataFailed, {name}));
  if (static_cast<int32_t>(got) <= 0) return std::string();
  if (got > size) got = size;
  if (buffer[got - 1] == 0) --got;
  // No expansion: a REG_EXPAND_SZ value keeps its %references%.
  return registry_api::DecodeText(std::string(reinterpret_cast<const char*>(buffer.data()), got));
}

}  // namespace rtl
