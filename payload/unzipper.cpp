#include "payload/unzipper.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "payload/zip_path.h"
#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace payload {

using rtl::Format;

namespace {

constexpr uint32_t kEndOfCentralDirSig = 0x06054B50;
constexpr uint32_t kZip64LocatorSig = 0x07064B50;
constexpr uint32_t kZip64EndOfCentralDirSig = 0x06064B50;
constexpr uint32_t kCentralHeaderSig = 0x02014B50;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;

constexpr size_t kEndRecordSize = 22;
constexpr size_t kLocatorSize = 20;
constexpr size_t kZip64EndRecordSize = 56;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr int64_t kEndSearchSize = 65536 + kEndRecordSize + 128;

constexpr uint64_t kMaxPosition = 9223372036854775807ull;
constexpr uint64_t kMaxEntries = 2147483647;

constexpr size_t kStoredBlock = 131072;
constexpr size_t kInflateBlock = 16384;
// Inflated blocks are gathered and written eight at a time: one write per 128 KiB
// instead of per 16 KiB request.
constexpr size_t kWriteBlock = 8 * kInflateBlock;
constexpr size_t kDirectoryReadAhead = 65536;

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Le64(const unsigned char* p) {
  return static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

uint64_t CheckedPosition(uint64_t position) {
  if (position > kMaxPosition)
    throw rtl::EZipError(Format("Position/offset %d is larger than maximum supported %d.",
                                {position, kMaxPosition}));
  return position;
}

// The Zip64 extended information item: each 64-bit value is present only where the
// header's own field holds the 0xFFFFFFFF marker, in this order.
struct TZip64Fields {
  uint64_t* uncompressed = nullptr;
  uint64_t* compressed = nullptr;
  uint64_t* headerOffset = nullptr;
};

void WalkExtraField(const unsigned char* extra, size_t length, TZip64Fields fields) {
  size_t pos = 0;
  while (pos + 4 <= length) {
    uint16_t id = Le16(extra + pos);
    size_t size = Le16(extra + pos + 2);
    size_t data = pos + 4;
    size_t end = std::min(length, data + size);
    if (id == kZip64ExtraId) {
      for (uint64_t* field : {fields.uncompressed, fields.compressed, fields.headerOffset}) {
        if (!field || *field != kZip64Marker) continue;
        if (data + 8 > end) break;
        *field = Le64(extra + data);
        data += 8;
      }
      if (fields.headerOffset) CheckedPosition(*fields.headerOffset);
    }
    pos += 4 + size;
  }
}

}  // namespace

// Buffered reads of the archive. The directory goes through the buffer with a long
// read-ahead; during extraction the buffer also feeds inflate, so that the bytes an
// entry's last input block read beyond its data (usually the next local header and the
// start of the next entry's data) are used from memory instead of read again.
class TUnZipper::TArchiveReader {
public:
  explicit TArchiveReader(rtl::TFileStream stream)
      : stream_(std::move(stream)), size_(stream_.Size()), buffer_(kDirectoryReadAhead) {}

  int64_t Size() const { return size_; }
  int64_t Position() const { return pos_; }
  void Seek(int64_t position) { pos_ = position; }
  void SetReadAhead(size_t bytes) { readAhead_ = bytes; }

  void ReadBuffer(void* dst, size_t count) {
    if (Buffered() >= count) {
      std::memcpy(dst, BufferedData(), count);
      pos_ += static_cast<int64_t>(count);
      return;
    }
    if (count >= buffer_.size()) {
      if (ReadRaw(dst, count) != count) throw rtl::EReadError(rtl::kSReadError);
      return;
    }
    if (Fill(std::max(count, readAhead_)) < count) throw rtl::EReadError(rtl::kSReadError);
    std::memcpy(dst, buffer_.data(), count);
    pos_ += static_cast<int64_t>(count);
  }

  // Up to count bytes from the position on, the buffered ones first; fewer only at the
  // end of the file.
  size_t ReadRaw(void* dst, size_t count) {
    size_t done = std::min(Buffered(), count);
    std::memcpy(dst, BufferedData(), done);
    pos_ += static_cast<int64_t>(done);
    if (done < count) {
      stream_.Seek(pos_);
      size_t got = stream_.Read(static_cast<unsigned char*>(dst) + done, count - done);
      pos_ += static_cast<int64_t>(got);
      done += got;
    }
    return done;
  }

  // The bytes already in the buffer from the position on.
  size_t Buffered() const {
    if (pos_ < bufStart_ || pos_ >= bufStart_ + bufLen_) return 0;
    return static_cast<size_t>(bufStart_ + bufLen_ - pos_);
  }
  const unsigned char* BufferedData() const {
    return Buffered() ? buffer_.data() + (pos_ - bufStart_) : buffer_.data();
  }
  void Skip(size_t count) { pos_ += static_cast<int64_t>(count); }
  // Reads up to count bytes (at most the buffer's size) at the position into the buffer;
  // fewer only at the end of the file. The position stays.
  size_t Fill(size_t count) {
    stream_.Seek(pos_);
    bufStart_ = pos_;
    bufLen_ = static_cast<int64_t>(stream_.Read(buffer_.data(), std::min(count, buffer_.size())));
    return static_cast<size_t>(bufLen_);
  }

private:
  rtl::TFileStream stream_;
  int64_t size_;
  std::vector<unsigned char> buffer_;
  int64_t bufStart_ = 0;
  int64_t bufLen_ = 0;
  int64_t pos_ = 0;
  size_t readAhead_ = kDirectoryReadAhead;
};

// One raw-inflate state, reset for each entry rather than built anew.
struct TUnZipper::TInflater {
  z_stream z{};
  bool ready = false;
  ~TInflater() {
    if (ready) inflateEnd(&z);
  }
  void Start() {
    int r = ready ? inflateReset(&z) : inflateInit2(&z, -MAX_WBITS);
    if (r != Z_OK) throw rtl::Edecompressionerror(zError(r));
    ready = true;
  }
};

TUnZipper::TUnZipper() = default;
TUnZipper::~TUnZipper() = default;

void TUnZipper::SetFileName(const std::string& archivePath) {
  if (busy_) throw rtl::EZipError("Changing output file name is not allowed while (un)zipping.");
  fileName_ = archivePath;
}

void TUnZipper::SetOutputPath(const std::string& folder) {
  if (busy_) throw rtl::EZipError("Changing output file name is not allowed while (un)zipping.");
  outputPath_ = folder;
}

void TUnZipper::OpenInput() {
  reader_ = std::make_unique<TArchiveReader>(rtl::TFileStream::OpenRead(fileName_));
}

void TUnZipper::CloseInput() noexcept { reader_.reset(); }

void TUnZipper::Examine() {
  if (fileName_.empty()) throw rtl::EZipError("No archive filename for examine operation.");
  OpenInput();
  try {
    ReadZipDirectory();
  } catch (...) {
    CloseInput();
    throw;
  }
  CloseInput();
}

void TUnZipper::UnZipAllFiles() {
  struct TBusy {
    TUnZipper& z;
    explicit TBusy(TUnZipper& u) : z(u) { z.busy_ = true; }
    ~TBusy() {
      z.CloseInput();
      z.busy_ = false;
    }
  } busy(*this);
  OpenInput();
  ReadZipDirectory();
  for (TFullZipFileEntry& entry : entries_) {
    UnZipOneFile(entry);
    Beat();
  }
}

void TUnZipper::ReadZipDirectory() {
  TArchiveReader& r = *reader_;
  r.SetReadAhead(kDirectoryReadAhead);
  const int64_t size = r.Size();
  unsigned char end[kEndRecordSize];
  int64_t endPos = -1;
  if (size >= static_cast<int64_t>(kEndRecordSize)) {
    r.Seek(size - static_cast<int64_t>(kEndRecordSize));
    r.ReadBuffer(end, kEndRecordSize);
    if (Le32(end) == kEndOfCentralDirSig && Le16(end + 20) == 0) {
      endPos = size - static_cast<int64_t>(kEndRecordSize);
    } else {
      // An archive comment: the end record is the last one whose comment ends the file.
      int64_t blockLen = std::min(size, kEndSearchSize);
      std::vector<unsigned char> block(static_cast<size_t>(blockLen));
      r.Seek(size - blockLen);
      r.ReadBuffer(block.data(), block.size());
      for (int64_t p = blockLen - static_cast<int64_t>(kEndRecordSize); p >= 0; --p) {
        const unsigned char* at = block.data() + p;
        if (Le32(at) == kEndOfCentralDirSig &&
            p + static_cast<int64_t>(kEndRecordSize) + Le16(at + 20) == blockLen) {
          std::memcpy(end, at, kEndRecordSize);
          endPos = size - blockLen + p;
          break;
        }
      }
    }
  }
  if (endPos < 0) throw rtl::EZipError(Format("Corrupt ZIP file %s.", {fileName_}));

  bool zip64 = false;
  unsigned char end64[kZip64EndRecordSize];
  if (endPos >= static_cast<int64_t>(kLocatorSize)) {
    unsigned char locator[kLocatorSize];
    r.Seek(endPos - static_cast<int64_t>(kLocatorSize));
    r.ReadBuffer(locator, kLocatorSize);
    if (Le32(locator) == kZip64LocatorSig) {
      r.Seek(static_cast<int64_t>(CheckedPosition(Le64(locator + 8))));
      r.ReadBuffer(end64, kZip64EndRecordSize);
      if (Le32(end64) != kZip64EndOfCentralDirSig)
        throw rtl::EZipError(Format("Corrupt ZIP file %s.", {fileName_}));
      zip64 = true;
    }
  }

  uint64_t directoryStart = Le32(end + 16);
  if (zip64 && Le64(end64 + 48) != 0) directoryStart = CheckedPosition(Le64(end64 + 48));
  entries_.clear();

  uint64_t count;
  bool split;
  if (zip64 && Le64(end64 + 24) != 0) {
    count = Le64(end64 + 24);
    split = count != Le64(end64 + 32);
  } else {
    count = Le16(end + 8);
    split = count != Le16(end + 10);
  }
  if (split) throw rtl::EZipError("A central directory split over multiple disks is unsupported.");
  if (count > kMaxEntries)
    throw rtl::EZipError(Format("Encountered %d file entries; maximum supported is %d.",
                                {count, kMaxEntries}));

  // Every header takes at least 46 bytes, so the file bounds what a count can claim.
  entries_.reserve(static_cast<size_t>(
      std::min<uint64_t>(count, static_cast<uint64_t>(size) / kCentralHeaderSize)));
  r.Seek(static_cast<int64_t>(directoryStart));
  for (uint64_t i = 0; i < count; ++i) {
    unsigned char h[kCentralHeaderSize];
    r.ReadBuffer(h, kCentralHeaderSize);
    if (Le32(h) != kCentralHeaderSig)
      throw rtl::EZipError(Format("Corrupt ZIP file %s.", {fileName_}));
    TFullZipFileEntry& e = entries_.emplace_back();
    uint64_t headerOffset = Le32(h + 42);
    e.BitFlags = Le16(h + 8);
    e.CRC32 = Le32(h + 16);
    uint64_t compressed = Le32(h + 20);
    uint64_t uncompressed = Le32(h + 24);
    const size_t nameLen = Le16(h + 28), extraLen = Le16(h + 30), commentLen = Le16(h + 32);
    std::string name(nameLen, '\0');
    r.ReadBuffer(name.data(), nameLen);
    e.SetArchiveFileName(std::move(name));
    e.OS = h[5];
    uint32_t external = Le32(h + 38);
    e.Attributes = (e.OS == kOsUnix || e.OS == kOsOsx) ? external >> 16 : external;
    e.DateTime = rtl::DosToDateTime(Le16(h + 14), Le16(h + 12));
    const int64_t extraStart = r.Position();
    if (extraLen) {
      extraField_.resize(std::max<size_t>(extraField_.size(), extraLen));
      r.ReadBuffer(extraField_.data(), extraLen);
      WalkExtraField(extraField_.data(), extraLen, {&uncompressed, &compressed, &headerOffset});
    }
    e.HeaderOffset = headerOffset;
    e.CompressedSize = compressed;
    e.Size = static_cast<int64_t>(uncompressed);
    r.Seek(extraStart + static_cast<int64_t>(extraLen + commentLen));
  }
}

std::string TUnZipper::OutputFileName(const TFullZipFileEntry& entry) const {
  if (outputPath_.empty()) return entry.DiskFileName;
  if (rtl::IsPathDelimiter(outputPath_.back())) return outputPath_ + entry.DiskFileName;
  return outputPath_ + "\\" + entry.DiskFileName;
}

void TUnZipper::UnZipOneFile(TFullZipFileEntry& e) {
  TArchiveReader& r = *reader_;
  // A local header that is not buffered yet comes with the first input block of its data.
  r.SetReadAhead(kInflateBlock);
  r.Seek(static_cast<int64_t>(e.HeaderOffset));
  unsigned char h[kLocalHeaderSize];
  r.ReadBuffer(h, kLocalHeaderSize);
  const size_t nameLen = Le16(h + 26), extraLen = Le16(h + 28);
  std::string name(nameLen, '\0');
  r.ReadBuffer(name.data(), nameLen);
  e.SetArchiveFileName(std::move(name));
  e.BitFlags = Le16(h + 6);
  const uint16_t method = Le16(h + 8);
  e.DateTime = rtl::DosToDateTime(Le16(h + 12), Le16(h + 10));
  if (Le32(h + 14) != 0) e.CRC32 = Le32(h + 14);
  uint64_t compressed = Le32(h + 18);
  uint64_t uncompressed = Le32(h + 22);
  if (extraLen) {
    extraField_.resize(std::max<size_t>(extraField_.size(), extraLen));
    r.ReadBuffer(extraField_.data(), extraLen);
    WalkExtraField(extraField_.data(), extraLen, {&uncompressed, &compressed, nullptr});
  }
  e.Size = static_cast<int64_t>(uncompressed);
  // Writers that defer sizes to a data descriptor leave zeros here; the directory knows.
  if (compressed != 0) e.CompressedSize = compressed;
  const int64_t dataStart = r.Position();

  if (e.BitFlags & 0x0001)
    throw rtl::EZipError(Format("Cannot unzip item \"%s\" : encryption is not supported.",
                                {e.ArchiveFileName}));
  if (e.BitFlags & 0x0020)
    throw rtl::EZipError(Format("Cannot unzip item \"%s\" : Patch sets are not supported.",
                                {e.ArchiveFileName}));
  if (method != 0 && method != 8)
    throw rtl::EZipError(Format("Unsupported compression format %d", {method}));

  switch (CheckEntryPath(e.DiskFileName)) {
    case TEntryPathVerdict::Safe: break;
    case TEntryPathVerdict::Outside:
      throw rtl::EZipError(Format(
          "Cannot unzip item \"%s\" : its path leads outside the output folder.",
          {e.ArchiveFileName}));
    case TEntryPathVerdict::Reserved:
      throw rtl::EZipError(Format(
          "Cannot unzip item \"%s\" : its name is reserved by Windows.", {e.ArchiveFileName}));
  }
  const std::string outPath = OutputFileName(e);

  if (IsDirectoryEntry(e)) {
    rtl::CreateDir(outPath);  // one level; an existing folder is fine
  } else {
    rtl::ForceDirectories(rtl::ExtractFileDir(outPath));
    rtl::TFileStream out = rtl::TFileStream::Create(outPath);
    try {
      r.Seek(dataStart);
      uint32_t crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
      if (method == 0)
        CopyStored(e, out, crc);
      else
        Inflate(out, crc);
      if (crc != e.CRC32)
        throw rtl::EZipError(
            Format("Invalid CRC checksum while unzipping %s.", {e.ArchiveFileName}));
    } catch (...) {
      // A half-written or damaged file must not pass for the entry.
      out.Close();
      rtl::RemoveFile(outPath);
      throw;
    }
    out.Close();
  }

  rtl::SetLastWriteTimeLocal(outPath, e.DateTime);
  if (e.Attributes != 0) {
    if (uint32_t attrs = WindowsAttributes(e)) rtl::ApplyFileAttributes(outPath, attrs);
  }
}

void TUnZipper::CopyStored(const TFullZipFileEntry& e, rtl::TFileStream& out, uint32_t& crc) {
  outBuffer_.resize(std::max(outBuffer_.size(), kStoredBlock));
  uint64_t left = e.CompressedSize;
  while (left > 0) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, kStoredBlock));
    if (reader_->ReadRaw(outBuffer_.data(), n) != n) throw rtl::EReadError(rtl::kSReadError);
    crc = static_cast<uint32_t>(crc32(crc, outBuffer_.data(), static_cast<uInt>(n)));
    out.WriteBuffer(outBuffer_.data(), n);
    left -= n;
    Beat();
  }
}

void TUnZipper::Inflate(rtl::TFileStream& out, uint32_t& crc) {
  if (!inflater_) inflater_ = std::make_unique<TInflater>();
  outBuffer_.resize(std::max(outBuffer_.size(), kWriteBlock));
  TInflater& inf = *inflater_;
  inf.Start();
  TArchiveReader& reader = *reader_;
  z_stream& z = inf.z;
  // Input is what the buffer holds from the entry's data on, then 16 KB reads.
  z.next_in = const_cast<Bytef*>(reader.BufferedData());
  z.avail_in = static_cast<uInt>(reader.Buffered());
  bool ended = false;
  size_t gathered = 0;
  for (;;) {
    z.next_out = outBuffer_.data() + gathered;
    z.avail_out = kInflateBlock;
    while (z.avail_out > 0 && !ended) {
      if (z.avail_in == 0) {
        reader.Skip(reader.Buffered());
        z.avail_in = static_cast<uInt>(reader.Fill(kInflateBlock));
        z.next_in = const_cast<Bytef*>(reader.BufferedData());
      }
      int r = inflate(&z, Z_NO_FLUSH);
      if (r == Z_STREAM_END)
        ended = true;
      else if (r != Z_OK)
        throw rtl::Edecompressionerror(zError(r));
    }
    size_t got = kInflateBlock - z.avail_out;
    if (got == 0) break;
    crc = static_cast<uint32_t>(crc32(crc, outBuffer_.data() + gathered, static_cast<uInt>(got)));
    gathered += got;
    Beat();
    if (gathered + kInflateBlock > kWriteBlock) {
      out.WriteBuffer(outBuffer_.data(), gathered);
      gathered = 0;
    }
  }
  if (gathered) out.WriteBuffer(outBuffer_.data(), gathered);
  reader.Skip(reader.Buffered() - z.avail_in);
}

}  // namespace payload
