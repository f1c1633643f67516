/*
 * Writes and deletes the game's entry under HKEY_LOCAL_MACHINE, in the registry view the caller
 * names. The test programs share that entry, so a test holds a TGameEntryLock, a named mutex,
 * around its calls.
 */
#include <windows.h>

#include "tests/installer/game_entry.h"

namespace testsupport {

namespace {
// Naming the view explicitly makes the result independent of whether the test program is a 32-bit
// or a 64-bit one.
REGSAM ViewFlag(TView view) { return view == TView::k32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }
}  // namespace

TGameEntryLock::TGameEntryLock() : handle_(::CreateMutexW(nullptr, FALSE, L"tarvo-test-app-paths")) {
  // If a test program dies while holding the mutex, the wait still ends and passes ownership on.
  if (handle_) ::WaitForSingleObject(handle_, INFINITE);
}

TGameEntryLock::~TGameEntryLock() {
  if (handle_) {
    ::ReleaseMutex(handle_);
    ::CloseHandle(handle_);
  }
}

void RemoveGameEntry() {
  // The entry has no subkeys, so deleting the key itself is enough in either view.
  for (TView view : {TView::k64, TView::k32}) ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kGameEntryPath, ViewFlag(view), 0);
}

void CreateGameEntry(TView view) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kGameEntryPath, 0, nullptr, 0, KEY_WRITE | ViewFlag(view), nullptr, &key,
                        nullptr) == ERROR_SUCCESS)
    ::RegCloseKey(key);
}

void SetGameEntryDefault(uint32_t type, const std::string& bytes, TView view) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kGameEntryPath, 0, nullptr, 0, KEY_WRITE | ViewFlag(view), nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
    return;
  ::RegSetValueExA(key, "", 0, type, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  ::RegCloseKey(key);
}

}  // namespace testsupport
