#pragma once
// Puts the game's App Paths entry into the registry that TRegistry reads: the real one
// on Windows (the test prefix's), the in-memory one elsewhere.
#include <cstdint>
#include <string>

namespace testsupport {

inline constexpr const char* kGameEntryPath = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\nhl2009.exe";

// The registry view an entry is written to: the program's own (64-bit) one, or the one a
// 32-bit setup writes to.
enum class TView { k64, k32 };

// Held by a test while it uses the entry: on Windows the entry is one for every test
// program of the prefix, and ctest runs test cases side by side.
class TGameEntryLock {
public:
  TGameEntryLock();
  ~TGameEntryLock();
  TGameEntryLock(const TGameEntryLock&) = delete;
  TGameEntryLock& operator=(const TGameEntryLock&) = delete;

private:
  void* handle_ = nullptr;
};

// The entry goes from both views.
void RemoveGameEntry();
// The key with no default value; what the other view holds stays.
void CreateGameEntry(TView view = TView::k64);
// The key with its default value of that type holding exactly these bytes.
void SetGameEntryDefault(uint32_t type, const std::string& bytes, TView view = TView::k64);

}  // namespace testsupport
