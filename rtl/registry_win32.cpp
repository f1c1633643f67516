#include <windows.h>

#include "rtl/registry.h"
#include "rtl/wide_win32.h"

namespace rtl::registry_api {

namespace {
HKEY K(TRegKey key) { return reinterpret_cast<HKEY>(key); }
}  // namespace

long OpenKey(TRegKey parent, const std::string& subKey, uint32_t access, TRegKey* result) {
  HKEY opened = nullptr;
  const LONG rc = ::RegOpenKeyExA(K(parent), subKey.c_str(), 0, access, &opened);
  if (rc == ERROR_SUCCESS) *result = reinterpret_cast<TRegKey>(opened);
  return rc;
}

long QueryValue(TRegKey key, const std::string& name, uint32_t* type, unsigned char* data, uint32_t* size) {
  DWORD t = 0;
  DWORD s = *size;
  const LONG rc = ::RegQueryValueExA(K(key), name.c_str(), nullptr, &t, data, &s);
  *type = t;
  *size = s;
  return rc;
}

long CloseKey(TRegKey key) { return ::RegCloseKey(K(key)); }

std::string DecodeText(const std::string& bytes) {
  if (bytes.empty()) return bytes;
  // The 8-bit registry calls hand out text in the ANSI code page; the program's text is
  // UTF-8, so a folder with accented letters must be converted to be found again.
  const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return bytes;
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return Narrow(wide);
}

}  // namespace rtl::registry_api
