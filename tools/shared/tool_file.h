#pragma once
// Files the maker's tools read and write. A failure is an EPackError in the maker's
// words: what was being done, the file, the reason in plain words and what to do next,
// rather than the installer's fixed stream messages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/shared/pack_error.h"

namespace tools {

// Why a file call failed, as far as the maker can act on it.
enum class TFailureKind { kOther, kNotFound, kAccessDenied, kInUse, kDiskFull, kReadOnlyDisk };

struct TSystemFailure {
  TFailureKind kind = TFailureKind::kOther;
  std::string text;  // the system's own words; empty where it left no error code
};

// The failure the last system call of this thread left (errno, GetLastError).
TSystemFailure LastSystemFailure();

// "Cannot ACTION "PATH": REASON. NEXT STEP." for a failure of that kind.
std::string FailureMessage(const std::string& action, const std::string& path, const TSystemFailure& failure);

class TToolFile {
public:
  // Opens an existing file for reading; others may read it too.
  static TToolFile OpenRead(const std::string& path);
  // Opens a file of a pack folder for reading, as itself: a symbolic link or another
  // reparse point at the name (also one put there after the folder was listed) is
  // refused and not followed, and so is anything but a plain file. EPackError.
  static TToolFile OpenPackFile(const std::string& path);
  // Opens an existing file for reading and writing in place; nobody else may write it.
  static TToolFile OpenUpdate(const std::string& path);
  // A scratch file: created new (an older one of the name is replaced), hidden from a
  // folder's usual listing where the system has such a mark, and open to nobody else.
  // shownAs names it in messages: the file the maker asked for, not the scratch name.
  static TToolFile CreateScratch(const std::string& path, const std::string& shownAs);

  TToolFile(TToolFile&& other) noexcept;
  TToolFile& operator=(TToolFile&& other) noexcept;
  TToolFile(const TToolFile&) = delete;
  TToolFile& operator=(const TToolFile&) = delete;
  ~TToolFile();

  // Up to count bytes at offset; fewer only at the end of the file.
  size_t ReadAt(uint64_t offset, void* buffer, size_t count);
  // All count bytes at offset, or EPackError.
  void ReadExactly(uint64_t offset, void* buffer, size_t count);
  void WriteAt(uint64_t offset, const void* data, size_t count);
  uint64_t Size() const;
  void Truncate(uint64_t size);
  // Writes out what the system still holds; a failure there is reported too.
  void Close();
  const std::string& Path() const { return path_; }

private:
  TToolFile(intptr_t handle, std::string path, std::string shownAs)
      : handle_(handle), path_(std::move(path)), shownAs_(std::move(shownAs)) {}
  [[noreturn]] void Fail(const std::string& action) const;

  static constexpr intptr_t kInvalid = -1;
  intptr_t handle_ = kInvalid;
  std::string path_;
  std::string shownAs_;
};

// Whether the name is a symbolic link or another reparse point (a junction, a file kept
// online only), looked at as itself: the pack folder's listing refuses such names, since
// the pack would carry whatever they lead to.
bool IsLinkByName(const std::string& path);

// Gives a finished scratch file its final name, replacing a file of that name, and
// lifts the scratch mark. EPackError naming finalPath.
void CommitScratch(const std::string& scratchPath, const std::string& finalPath);

// Removes a file if it is there; quiet about every failure (for clean-up paths).
void RemoveQuietly(const std::string& path);

}  // namespace tools
