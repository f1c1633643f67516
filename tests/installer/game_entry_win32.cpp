#include <windows.h>

#include "tests/installer/game_entry.h"

namespace test {

TGameEntryLock::TGameEntryLock() : handle_(::CreateMutexW(nullptr, FALSE, L"tarvo-test-app-paths")) {
  if (handle_) ::WaitForSingleObject(handle_, INFINITE);
}

TGameEntryLock::~TGameEntryLock() {
  if (handle_) {
    ::ReleaseMutex(handle_);
    ::CloseHandle(handle_);
  }
}

void RemoveGameEntry() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kGameEntryPath); }

void CreateGameEntry() {
  RemoveGameEntry();
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kGameEntryPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) == ERROR_SUCCESS)
    ::RegCloseKey(key);
}

void SetGameEntryDefault(uint32_t type, const std::string& bytes) {
  RemoveGameEntry();
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kGameEntryPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
    return;
  ::RegSetValueExA(key, "", 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
  ::RegCloseKey(key);
}

}  // namespace test
