/*
 * Passes an open handle from stream to stream, one owner at a time, and turns short transfers into
 * exceptions.
 */
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"

namespace rtl {

TFileStream::TFileStream(TFileStream&& other) noexcept
    : handle_(other.handle_), position_(other.position_), systemPosition_(other.systemPosition_) {
  // The destructor of other then closes nothing.
  other.handle_ = kInvalid;
}

TFileStream& TFileStream::operator=(TFileStream&& other) noexcept {
  if (this != &other) {
    // Else the handle held so far would leak.
    Close();
    handle_ = other.handle_;
    position_ = other.position_;
    systemPosition_ = other.systemPosition_;
    other.handle_ = kInvalid;
  }
  return *this;
}

TFileStream::~TFileStream() { Close(); }

void TFileStream::ReadBuffer(void* buffer, size_t count) {
  if (Read(buffer, count) != count) throw EReadError(kSReadError);
}

void TFileStream::WriteBuffer(const void* buffer, size_t count) {
  // Bytes stored before the failure stay written, and the position has moved past them.
  if (Write(buffer, count) != count) throw EWriteError(kSWriteError);
}

}  // namespace rtl
