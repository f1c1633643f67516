#include "rtl/registry_stand_in.h"
#include "tests/installer/game_entry.h"

namespace test {

// Each test program has its own in-memory registry.
TGameEntryLock::TGameEntryLock() = default;
TGameEntryLock::~TGameEntryLock() = default;

void RemoveGameEntry() { rtl::registry_stand_in::Reset(); }

void CreateGameEntry() {
  RemoveGameEntry();
  rtl::registry_stand_in::AddKey(rtl::kHkeyLocalMachine, kGameEntryPath);
}

void SetGameEntryDefault(uint32_t type, const std::string& bytes) {
  CreateGameEntry();
  rtl::registry_stand_in::SetValue(rtl::kHkeyLocalMachine, kGameEntryPath, "", type, bytes);
}

}  // namespace test
