#pragma once
// Unbuffered file streams over the platform's file handles. Callers read and write in
// large blocks; nothing here copies or caches.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl {

class TFileStream {
public:
  // Opens for reading: other readers allowed, writers refused. EFOpenError on failure.
  static TFileStream OpenRead(const std::string& path);
  // Creates for reading and writing, replacing any file of that name, not shared.
  // EFCreateError on failure.
  static TFileStream Create(const std::string& path);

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

  void Seek(int64_t position);
  int64_t Position() const { return position_; }
  int64_t Size() const;
  void Close() noexcept;
  bool IsOpen() const { return handle_ != kInvalid; }

private:
  static constexpr intptr_t kInvalid = -1;
  explicit TFileStream(intptr_t handle) : handle_(handle) {}

  intptr_t handle_ = kInvalid;
  int64_t position_ = 0;
};

}  // namespace rtl
