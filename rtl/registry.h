#pragma once
// TRegistry: read-only access to the Windows registry through the 8-bit (ANSI) calls.
// The portable steps live here; the three system calls sit behind registry_api so the
// same steps run against the real registry on Windows and an in-memory one elsewhere.
#include <cstdint>
#include <string>

namespace rtl {

using TRegKey = uintptr_t;

// The predefined root handles, with their Windows values.
inline constexpr TRegKey kHkeyClassesRoot = 0x80000000u;
inline constexpr TRegKey kHkeyCurrentUser = 0x80000001u;
inline constexpr TRegKey kHkeyLocalMachine = 0x80000002u;
inline constexpr TRegKey kHkeyUsers = 0x80000003u;

inline constexpr uint32_t kKeyRead = 0x20019;
inline constexpr uint32_t kKeyAllAccess = 0xF003F;
// KEY_WOW64_64KEY | KEY_WOW64_32KEY: the only bits of a mask that survive a read-only open.
inline constexpr uint32_t kKeyViewBits = 0x300;
inline constexpr uint32_t kKeyWow64_64Key = 0x100;
inline constexpr uint32_t kKeyWow64_32Key = 0x200;

inline constexpr uint32_t kRegNone = 0;
inline constexpr uint32_t kRegSz = 1;
inline constexpr uint32_t kRegExpandSz = 2;
inline constexpr uint32_t kRegBinary = 3;
inline constexpr uint32_t kRegDword = 4;

inline constexpr const char* kSInvalidRegType = "Invalid registry data type: \"%s\"";
inline constexpr const char* kSRegGetDataFailed = "Failed to get data for value \"%s\"";

class TRegistry {
public:
  // Full access on HKEY_CURRENT_USER until told otherwise.
  TRegistry();
  explicit TRegistry(uint32_t access);
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  TRegKey RootKey() const { return rootKey_; }
  // Closes any open key first: a handle belongs to the root it was opened under.
  void SetRootKey(TRegKey root);
  uint32_t Access() const { return access_; }
  void SetAccess(uint32_t access) { access_ = access; }

  // "\A\B" is taken from the root key, "A\B" from the open key (or the root when none
  // is open). True when the key was opened; it then replaces any key open before.
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey();
  TRegKey CurrentKey() const { return currentKey_; }
  const std::string& CurrentPath() const { return currentPath_; }

  // The value as text; "" names the key's default value. A missing or empty value
  // gives ""; a value that is not a string raises ERegistryException.
  std::string ReadString(const std::string& name);

private:
  TRegKey rootKey_ = kHkeyCurrentUser;
  uint32_t access_ = kKeyAllAccess;
  TRegKey currentKey_ = 0;
  std::string currentPath_;
};

// The system calls under TRegistry, with the shapes and results (0 = success, else a
// Windows error code) of RegOpenKeyExA, RegQueryValueExA and RegCloseKey.
namespace registry_api {
long OpenKey(TRegKey parent, const std::string& subKey, uint32_t access, TRegKey* result);
// data may be null to ask for type and size only; size is in and out, in bytes.
long QueryValue(TRegKey key, const std::string& name, uint32_t* type, unsigned char* data, uint32_t* size);
long CloseKey(TRegKey key);
// Registry text comes as bytes in the system's 8-bit code page; this makes it UTF-8.
std::string DecodeText(const std::string& bytes);
}  // namespace registry_api

}  // namespace rtl
