#pragma once
// Unbuffered file streams over the platform's file handles. Callers read and write in
// large blocks; nothing here copies or caches.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "rtl/date_time.h"

namespace rtl {

// Which file a handle reaches, whatever path led there: equal for two handles of one
// file, also through links or other spellings.
struct TFileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;
  bool operator==(const TFileIdentity&) const = default;
};

class TFileStream {
public:
  // Opens for reading: other readers allowed, writers refused. EFOpenError on failure.
  static TFileStream OpenRead(const std::string& path);
  // Creates for reading and writing, replacing any file of that name, not shared.
  // EFCreateError on failure.
  static TFileStream Create(const std::string& path);
  // Creates a new file for reading and writing, not shared; nothing when the name is
  // taken. EFCreateError for any other failure.
  static std::optional<TFileStream> CreateNew(const std::string& path);
  // Creates a file without a name in folder, for reading and writing, that nobody else
  // can open: it gets its name from LinkAs once it is complete, and vanishes with its
  // handle where it never does, also when the process is killed. Nothing where the
  // system or the file system has no such files (Windows).
  static std::optional<TFileStream> CreateUnnamed(const std::string& folder);
  // Opens an existing file that is about to be replaced, for writing, without changing
  // it and not shared, so that nobody else opens it meanwhile: nothing when no file has
  // the name. EFCreateError where the system would refuse a create over it (a read-only
  // file, one another program has open, a folder; on Windows hidden and system files).
  static std::optional<TFileStream> OpenToReplace(const std::string& path);
  // Creates a file anew for reading and writing in a folder that other programs may
  // write (the temporary folder): whatever had the name is removed first, a link or a
  // junction as itself, so that nothing is written through it or followed; the file is
  // then created only where the name is free. While it is open, others may read it
  // and nothing else: not write, rename or delete it. EFCreateError on failure, as
  // Create (a read-only file or one in use at the name included).
  static TFileStream CreateStaged(const std::string& path);

  // Another stream over the same open file, not a new open by name: it reaches these
  // bytes whatever the name comes to mean, and keeps the file's sharing. Its position
  // is its own; on Windows the two share the system's file pointer, which the copy sets
  // to the start: use one of them at a time. EFOpenError naming shownAs on failure.
  TFileStream Duplicate(const std::string& shownAs) const;

  // A stream that is not open.
  TFileStream() = default;
  TFileStream(TFileStream&& other) noexcept;
  TFileStream& operator=(TFileStream&& other) noexcept;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  ~TFileStream();

  // Reads up to count bytes at the current position; fewer only at the end of the file.
  size_t Read(void* buffer, size_t count);
  // Reads exactly count bytes or raises EReadError.
  void ReadBuffer(void* buffer, size_t count);
  // Writes until all count bytes are stored or a write stores nothing; returns how many.
  size_t Write(const void* buffer, size_t count);
  // Writes exactly count bytes or raises EWriteError.
  void WriteBuffer(const void* buffer, size_t count);

  // Sets the last-write time and, when attributes is not 0, the Windows attributes (see
  // ApplyFileAttributes) on the open file, in one request where the system allows: a
  // stamp set by name afterwards costs another open under Wine. False where the system
  // refused either; the file's data is untouched either way.
  bool SetStamp(const TFileTime& time, uint32_t attributes);

  // Gives a file from CreateUnnamed the name path, which no file may have: 0, or
  // kErrorFileExists (rtl/file_copy.h) where one has it, or another error.
  uint32_t LinkAs(const std::string& path);

  // Renames the open file (one from CreateNew) to path, replacing a file of that name
  // where `replace` says so, else refusing a taken name with kErrorFileExists: through
  // the handle, where a rename by name costs Wine another open. kErrorNotSupported where
  // the system renames by name only (then close and rename by name).
  uint32_t RenameTo(const std::string& path, bool replace);

  void Seek(int64_t position);
  int64_t Position() const { return position_; }
  int64_t Size() const;
  void Close() noexcept;
  TFileIdentity Identity() const;
  bool IsOpen() const { return handle_ != kInvalid; }

private:
  static constexpr intptr_t kInvalid = -1;
  explicit TFileStream(intptr_t handle) : handle_(handle) {}

  intptr_t handle_ = kInvalid;
  int64_t position_ = 0;
  // Where the system's own file pointer stands, -1 where unknown: reads and writes go
  // from there and move it, so only a Seek elsewhere costs a call.
  int64_t systemPosition_ = 0;
};

}  // namespace rtl
