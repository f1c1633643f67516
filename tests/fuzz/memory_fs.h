#pragma once
// An in-memory file system behind the runtime layer's file streams and file-system
// calls, for the fast fuzz target: the reader runs unchanged, without a system call per
// file. Paths resolve as on POSIX (each level must be a folder, ".." steps back, 4096
// bytes and 255 per name at most); files keep the share rules of the real streams
// (readers refuse writers, a writer refuses everyone) and read-only refuses a rewrite.
// Folders keep every attribute given to them, so a change is visible. A folder can be
// made to refuse new files (as a folder this user may not write), and the free space of
// the one drive is a figure that copies use up.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "rtl/date_time.h"

namespace memoryfs {

struct TNode {
  bool folder = false;
  std::string data;
  uint32_t attributes = 0;
  rtl::TDateTime time;
  std::optional<uint64_t> utcTime;  // where an exact time was set
  int readers = 0;
  bool writer = false;
  uint64_t id = 0;               // the file's identity; a rename keeps it
  bool refusesNewFiles = false;  // folders only
};

// The file system as absolute, normalized paths ("/work/out/a"); "/" is always there.
std::map<std::string, TNode>& Nodes();
void Reset();
// Puts a folder or a file at an absolute path whose parents exist.
void PutFolder(const std::string& path);
void PutFile(const std::string& path, std::string bytes);
// Files grow up to this many bytes; a longer write falls short, as on a full disk.
inline constexpr size_t kMaxFileSize = 1 << 20;
// What the drive reports as free and what a copy may still write; no limit after Reset.
uint64_t& FreeBytes();

}  // namespace memoryfs
