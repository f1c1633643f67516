#pragma once
// Buffered reads of the archive for the reader. The directory goes through the buffer
// with a long read-ahead; during extraction the buffer also feeds inflate, so that the
// bytes an entry's last input block read beyond its data (usually the next local header
// and the start of the next entry's data) are used from memory instead of read again.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "rtl/file_stream.h"

namespace payload {

class TArchiveReader {
public:
  static constexpr size_t kCapacity = 65536;

  explicit TArchiveReader(rtl::TFileStream stream);

  int64_t Size() const { return size_; }
  rtl::TFileIdentity Identity() const { return stream_.Identity(); }
  int64_t Position() const { return pos_; }
  void Seek(int64_t position) { pos_ = position; }
  void Skip(size_t count) { pos_ += static_cast<int64_t>(count); }
  // How far a buffered read reads beyond what it is asked for.
  void SetReadAhead(size_t bytes) { readAhead_ = bytes; }
  // Reads behave as if the file ended here (at most at its real end): an entry's bytes
  // end where the next entry's begin. The buffer may still hold bytes beyond it, read
  // ahead for the next entry.
  void SetEnd(int64_t end) { end_ = std::min(end, size_); }

  // Exactly count bytes from the position on, or EReadError.
  void ReadBuffer(void* dst, size_t count);
  // Up to count bytes from the position on, the buffered ones first; fewer only at the
  // end of the file.
  size_t ReadRaw(void* dst, size_t count);

  // The bytes already in the buffer from the position on, and where they are.
  size_t Buffered() const {
    const int64_t bufEnd = std::min(bufStart_ + bufLen_, end_);
    if (pos_ < bufStart_ || pos_ >= bufEnd) return 0;
    return static_cast<size_t>(bufEnd - pos_);
  }
  const unsigned char* BufferedData() const { return Buffered() ? buffer_.get() + (pos_ - bufStart_) : buffer_.get(); }
  // Reads up to count bytes (at most the capacity) at the position into the buffer and
  // returns how many of them lie before the end; fewer than count only there. The
  // position stays.
  size_t Fill(size_t count);

private:
  rtl::TFileStream stream_;
  int64_t size_;
  int64_t end_;
  std::unique_ptr<unsigned char[]> buffer_;
  int64_t bufStart_ = 0;
  int64_t bufLen_ = 0;
  int64_t pos_ = 0;
  size_t readAhead_ = kCapacity;
};

}  // namespace payload
