#pragma once
// The in-memory registry behind TRegistry on platforms without one. Tests fill it and
// read back what the wrapper asked of it. Keys and value names compare without regard
// to ASCII letter case, as Windows does; the two registry views are kept apart.
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/registry.h"

namespace rtl::registry_stand_in {

// Empties the store and the call records.
void Reset();
// Creates a key (and its parents) under a root; path without a leading backslash.
// view32 puts it into the 32-bit view only.
void AddKey(TRegKey root, const std::string& path, bool view32 = false);
void SetValue(TRegKey root, const std::string& path, const std::string& name, uint32_t type, const std::string& data,
              bool view32 = false);
// Opening this key (in that view) fails with ERROR_ACCESS_DENIED.
void DenyOpen(TRegKey root, const std::string& path, bool view32 = false);
// The second query of this value (the one that fetches the data) fails.
void FailDataRead(TRegKey root, const std::string& path, const std::string& name, bool view32 = false);

// What the last RegOpenKeyEx-like call received.
struct TOpenCall {
  TRegKey parent = 0;
  std::string subKey;
  uint32_t access = 0;
};
TOpenCall LastOpen();
// Every RegOpenKeyEx-like call since the last Reset, in order.
std::vector<TOpenCall> Opens();
// Keys opened and not yet closed.
int OpenHandles();

}  // namespace rtl::registry_stand_in
