/*
 * Serves reads at a movable position from one 64 KB window of the archive and goes to the stream
 * only for what the window lacks; pos_ is the reader's own, so the stream is sought before each
 * read.
 */
#include "payload/archive_reader.h"

#include <algorithm>
#include <cstring>

#include "rtl/exceptions.h"

namespace payload {

TArchiveReader::TArchiveReader(rtl::TFileStream stream)
    : stream_(std::move(stream)),
      size_(stream_.Size()),
      end_(size_),
      buffer_(std::make_unique_for_overwrite<unsigned char[]>(kCapacity)) {}

void TArchiveReader::ReadBuffer(void* dst, size_t count) {
  if (Buffered() >= count) {
    std::memcpy(dst, BufferedData(), count);
    pos_ += static_cast<int64_t>(count);
    return;
  }
  if (count >= kCapacity) {
    if (ReadRaw(dst, count) != count) throw rtl::EReadError(rtl::kSReadError);
    return;
  }
  // Fill counts only bytes before end_, so a small request that crosses the end throws and leaves
  // pos_ where it was.
  if (Fill(std::max(count, readAhead_)) < count) throw rtl::EReadError(rtl::kSReadError);
  std::memcpy(dst, buffer_.get(), count);
  pos_ += static_cast<int64_t>(count);
}

size_t TArchiveReader::ReadRaw(void* dst, size_t count) {
  size_t done = std::min(Buffered(), count);
  std::memcpy(dst, BufferedData(), done);
  pos_ += static_cast<int64_t>(done);
  // Seek and Skip may put pos_ beyond end_; the negative difference would become a huge size_t, so
  // it counts as nothing left.
  const size_t left = pos_ < end_ ? static_cast<size_t>(end_ - pos_) : 0;
  if (done < count && left > 0) {
    stream_.Seek(pos_);
    size_t got = stream_.Read(static_cast<unsigned char*>(dst) + done, std::min(count - done, left));
    pos_ += static_cast<int64_t>(got);
    done += got;
  }
  return done;
}

size_t TArchiveReader::Fill(size_t count) {
  stream_.Seek(pos_);
  bufStart_ = pos_;
  bufLen_ = static_cast<int64_t>(stream_.Read(buffer_.get(), std::min(count, kCapacity)));
  return Buffered();
}

}  // namespace payload
