/*
 * Passes the game-entry calls on to the in-memory registry of rtl::registry_stand_in, with the
 * view reduced to a flag that is true for k32. The lock does nothing, as no other program shares
 * that registry.
 */
#include "rtl/registry_stand_in.h"
#include "tests/installer/game_entry.h"

namespace testsupport {

// Each test program has its own in-memory registry.
TGameEntryLock::TGameEntryLock() = default;
TGameEntryLock::~TGameEntryLock() = default;

void RemoveGameEntry() { rtl::registry_stand_in::Reset(); }

void CreateGameEntry(TView view) {
  rtl::registry_stand_in::AddKey(rtl::kHkeyLocalMachine, kGameEntryPath, view == TView::k32);
}

void SetGameEntryDefault(uint32_t type, const std::string& bytes, TView view) {
  rtl::registry_stand_in::SetValue(rtl::kHkeyLocalMachine, kGameEntryPath, "", type, bytes, view == TView::k32);
}

}  // namespace testsupport
