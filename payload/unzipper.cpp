// The extractor, in the order of the work: the directory (end record, Zip64 end record,
// central headers, extra fields), then each entry (local header, refusals, the output
// path, stored or inflated data, time and attributes). It is kept in one file, a little
// over 400 lines, so that it reads top to bottom like the format it follows; the record
// layouts are in zip_records.h, the buffered reads in archive_reader.*.
#include "payload/unzipper.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "payload/archive_reader.h"
#include "payload/zip_messages.h"
#include "payload/zip_path.h"
#include "payload/zip_records.h"
#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace payload {

using namespace zip;
using rtl::Format;

namespace {

// The end record is searched for in the last 64 KiB of comment, its own 22 bytes and
// 128 bytes more.
constexpr int64_t kEndSearchSize = 65536 + TEndRecord::kSize + 128;
constexpr uint64_t kMaxPosition = 9223372036854775807ull;
constexpr uint64_t kMaxEntries = 2147483647;

constexpr size_t kStoredBlock = 131072;
constexpr size_t kInflateBlock = 16384;
// Inflated blocks are gathered and written eight at a time: one write per 128 KiB
// instead of per 16 KiB request.
constexpr size_t kWriteBlock = 8 * kInflateBlock;
constexpr size_t kOutBufferSize = std::max(kStoredBlock, kWriteBlock);

uint64_t CheckedPosition(uint64_t position) {
  if (position > kMaxPosition)
    throw rtl::EZipError(Format(kSErrPosTooLarge, {position, kMaxPosition}));
  return position;
}

template <class TRecord>
TRecord ReadRecord(TArchiveReader& r) {
  unsigned char bytes[TRecord::kSize];
  r.ReadBuffer(bytes, sizeof bytes);
  return TRecord::Parse(bytes);
}

// The end of central directory record: the last 22 bytes when the archive has no
// comment, else the last record whose comment ends exactly at the end of the file.
// Returns its position, or nothing.
std::optional<int64_t> FindEndRecord(TArchiveReader& r) {
  const int64_t size = r.Size();
  if (size < static_cast<int64_t>(TEndRecord::kSize)) return std::nullopt;
  r.Seek(size - static_cast<int64_t>(TEndRecord::kSize));
  const TEndRecord last = ReadRecord<TEndRecord>(r);
  if (last.signature == kEndOfCentralDirSig && last.commentLength == 0)
    return size - static_cast<int64_t>(TEndRecord::kSize);

  const int64_t blockLength = std::min(size, kEndSearchSize);
  std::vector<unsigned char> block(static_cast<size_t>(blockLength));
  r.Seek(size - blockLength);
  r.ReadBuffer(block.data(), block.size());
  for (int64_t p = blockLength - static_cast<int64_t>(TEndRecord::kSize); p >= 0; --p) {
    const TEndRecord candidate = TEndRecord::Parse(block.data() + p);
    if (candidate.signature == kEndOfCentralDirSig &&
        p + static_cast<int64_t>(TEndRecord::kSize) + candidate.commentLength == blockLength)
      return size - blockLength + p;
  }
  return std::nullopt;
}

// The Zip64 end record, when a locator stands right before the end record.
std::optional<TZip64EndRecord> ReadZip64EndRecord(TArchiveReader& r, int64_t endPosition,
                                                  const std::string& archive) {
  // An end record at the very start leaves no room for a locator.
  if (endPosition < static_cast<int64_t>(TZip64Locator::kSize)) return std::nullopt;
  r.Seek(endPosition - static_cast<int64_t>(TZip64Locator::kSize));
  const TZip64Locator locator = ReadRecord<TZip64Locator>(r);
  if (locator.signature != kZip64LocatorSig) return std::nullopt;
  r.Seek(static_cast<int64_t>(CheckedPosition(locator.endRecordOffset)));
  const TZip64EndRecord record = ReadRecord<TZip64EndRecord>(r);
  if (record.signature != kZip64EndOfCentralDirSig)
    throw rtl::EZipError(Format(kSErrCorruptZip, {archive}));
  return record;
}

// Walks an extra field of `length` bytes from the reader's position item by item: only
// the item headers and the Zip64 item are read, every other item is stepped over by its
// data size, so a stated length that runs past the end of the file costs nothing unless
// an item header lies there. Fewer than 4 bytes left (alignment padding) end the walk.
void ReadExtraField(TArchiveReader& r, size_t length, TZip64Fields fields) {
  const int64_t start = r.Position();
  size_t pos = 0;
  while (pos + 4 <= length) {
    r.Seek(start + static_cast<int64_t>(pos));
    unsigned char item[4];
    r.ReadBuffer(item, sizeof item);
    TFieldCursor header(item);
    const uint16_t id = header.U16();
    const size_t size = header.U16();
    if (id == kZip64ExtraId) {
      unsigned char data[24];
      const size_t held = std::min({size, length - pos - 4, sizeof data});
      r.ReadBuffer(data, held);
      TFieldCursor values(data);
      size_t used = 0;
      for (uint64_t* field : {fields.uncompressed, fields.compressed, fields.headerOffset}) {
        if (!field || *field != kZip64Marker) continue;
        if (used + 8 > held) break;
        *field = values.U64();
        used += 8;
      }
      if (fields.headerOffset) CheckedPosition(*fields.headerOffset);
    }
    pos += 4 + size;
  }
}

}  // namespace

// One raw-inflate state, reset for each entry rather than built anew.
struct TUnZipper::TInflater {
  z_stream z{};
  bool ready = false;
  bool ended = false;

  ~TInflater() {
    if (ready) inflateEnd(&z);
  }
  // Starts on the entry whose data begins at the reader's position, using what the
  // reader already holds from there on.
  void Start(TArchiveReader& in) {
    int r = ready ? inflateReset(&z) : inflateInit2(&z, -MAX_WBITS);
    if (r != Z_OK) throw rtl::Edecompressionerror(zError(r));
    ready = true;
    ended = false;
    z.next_in = const_cast<Bytef*>(in.BufferedData());
    z.avail_in = static_cast<uInt>(in.Buffered());
  }
  // One request: inflates until `size` bytes are out or the stream ends, reading the
  // archive 16 KiB at a time whenever the input is used up. Returns the bytes made.
  size_t Request(TArchiveReader& in, unsigned char* out, size_t size) {
    z.next_out = out;
    z.avail_out = static_cast<uInt>(size);
    while (z.avail_out > 0 && !ended) {
      if (z.avail_in == 0) {
        in.Skip(in.Buffered());
        z.avail_in = static_cast<uInt>(in.Fill(kInflateBlock));
        z.next_in = const_cast<Bytef*>(in.BufferedData());
      }
      int r = inflate(&z, Z_NO_FLUSH);
      if (r == Z_STREAM_END)
        ended = true;
      else if (r != Z_OK)
        throw rtl::Edecompressionerror(zError(r));
    }
    return size - z.avail_out;
  }
  // Leaves the reader right after the input inflate used.
  void Finish(TArchiveReader& in) { in.Skip(in.Buffered() - z.avail_in); }
};

// What the local header tells beyond the entry's own fields.
struct TUnZipper::TEntryData {
  uint16_t method;
  int64_t start;  // where the entry's data begins
};

TUnZipper::TUnZipper() = default;
TUnZipper::~TUnZipper() = default;

void TUnZipper::SetFileName(const std::string& archivePath) {
  if (busy_) throw rtl::EZipError(kSErrFileChange);
  fileName_ = archivePath;
}

void TUnZipper::SetOutputPath(const std::string& folder) {
  if (busy_) throw rtl::EZipError(kSErrFileChange);
  outputPath_ = folder;
}

void TUnZipper::Examine() {
  if (fileName_.empty()) throw rtl::EZipError(kSErrNoFileName);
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
  entriesDone_ = 0;
  OpenInput();
  ReadZipDirectory();
  for (TFullZipFileEntry& entry : entries_) {
    UnZipOneFile(entry);
    ++entriesDone_;
    Beat();
  }
}

// Other readers are welcome while the archive is open; writers are refused.
void TUnZipper::OpenInput() {
  reader_ = std::make_unique<TArchiveReader>(rtl::TFileStream::OpenRead(fileName_));
}

void TUnZipper::CloseInput() noexcept { reader_.reset(); }

// --- The directory --------------------------------------------------------------------

void TUnZipper::ReadZipDirectory() {
  TArchiveReader& r = *reader_;
  r.SetReadAhead(TArchiveReader::kCapacity);
  const std::optional<int64_t> endPosition = FindEndRecord(r);
  if (!endPosition) throw rtl::EZipError(Format(kSErrCorruptZip, {fileName_}));
  r.Seek(*endPosition);
  const TEndRecord end = ReadRecord<TEndRecord>(r);
  const std::optional<TZip64EndRecord> end64 = ReadZip64EndRecord(r, *endPosition, fileName_);

  uint64_t directoryOffset = end.directoryOffset;
  if (end64 && end64->directoryOffset != 0) directoryOffset = CheckedPosition(end64->directoryOffset);
  entries_.clear();

  uint64_t count;
  bool split;
  if (end64 && end64->entriesOnDisk != 0) {
    count = end64->entriesOnDisk;
    split = count != end64->totalEntries;
  } else {
    count = end.entriesOnDisk;
    split = count != end.totalEntries;
  }
  if (split) throw rtl::EZipError(kSErrMultiDisk);
  if (count > kMaxEntries) throw rtl::EZipError(Format(kSErrMaxEntries, {count, kMaxEntries}));

  // Every header takes at least 46 bytes, so the file bounds what a count can claim.
  entries_.reserve(static_cast<size_t>(
      std::min<uint64_t>(count, static_cast<uint64_t>(r.Size()) / TCentralHeader::kSize)));
  r.Seek(static_cast<int64_t>(directoryOffset));
  for (uint64_t i = 0; i < count; ++i) entries_.push_back(ReadCentralHeader());
}

TFullZipFileEntry TUnZipper::ReadCentralHeader() {
  TArchiveReader& r = *reader_;
  const TCentralHeader h = ReadRecord<TCentralHeader>(r);
  if (h.signature != kCentralHeaderSig) throw rtl::EZipError(Format(kSErrCorruptZip, {fileName_}));

  TFullZipFileEntry e;
  e.BitFlags = h.flags;
  e.CRC32 = h.crc32;
  std::string name(h.nameLength, '\0');
  r.ReadBuffer(name.data(), name.size());
  e.SetArchiveFileName(std::move(name));
  e.OS = h.host;
  // For Unix hosts the mode is in the high 16 bits.
  e.Attributes = (e.OS == kOsUnix || e.OS == kOsOsx) ? h.externalAttributes >> 16
                                                      : h.externalAttributes;
  e.DateTime = rtl::DosToDateTime(h.dosDate, h.dosTime);

  uint64_t compressed = h.compressedSize, uncompressed = h.uncompressedSize;
  uint64_t headerOffset = h.localHeaderOffset;
  const int64_t extraStart = r.Position();
  ReadExtraField(r, h.extraLength, {&uncompressed, &compressed, &headerOffset});
  e.HeaderOffset = headerOffset;
  e.CompressedSize = compressed;
  e.Size = static_cast<int64_t>(uncompressed);
  // The next header follows the extra field and the comment, whatever the walk read.
  r.Seek(extraStart + static_cast<int64_t>(h.extraLength) + h.commentLength);
  return e;
}

// --- One entry ------------------------------------------------------------------------

void TUnZipper::UnZipOneFile(TFullZipFileEntry& e) {
  const TEntryData data = ReadLocalHeader(e);

  // Refused before anything is written for the entry.
  if (e.BitFlags & kFlagEncrypted) throw rtl::EZipError(Format(kSErrEncryption, {e.ArchiveFileName}));
  if (e.BitFlags & kFlagPatchData) throw rtl::EZipError(Format(kSErrPatchSet, {e.ArchiveFileName}));
  if (data.method != kMethodStored && data.method != kMethodDeflated)
    throw rtl::EZipError(Format(kSErrUnsupportedMethod, {data.method}));
  switch (CheckEntryPath(e.DiskFileName)) {
    case TEntryPathVerdict::Safe: break;
    // Some tools store the root as "./": the player's folder keeps its own time and
    // attributes.
    case TEntryPathVerdict::OutputFolder: return;
    case TEntryPathVerdict::Outside:
      throw rtl::EZipError(Format(kSErrOutsideFolder, {e.ArchiveFileName}));
    case TEntryPathVerdict::Reserved:
      throw rtl::EZipError(Format(kSErrReservedName, {e.ArchiveFileName}));
  }
  const std::string outPath = OutputFileName(e);

  if (IsDirectoryEntry(e)) {
    // One level; an existing folder is fine. Where no folder stands afterwards (its
    // parent is missing, or a file has the name) there is nothing of the entry's own
    // to stamp.
    if (!rtl::CreateDir(outPath) && !rtl::DirectoryExists(outPath)) return;
  } else {
    rtl::ForceDirectories(rtl::ExtractFileDir(outPath));
    rtl::TFileStream out = rtl::TFileStream::Create(outPath);
    try {
      reader_->Seek(data.start);
      uint32_t crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
      if (data.method == kMethodStored)
        WriteStored(e, out, crc);
      else
        WriteInflated(out, crc);
      if (crc != e.CRC32) throw rtl::EZipError(Format(kSErrInvalidCrc, {e.ArchiveFileName}));
    } catch (...) {
      // A half-written or damaged file must not pass for the entry.
      out.Close();
      rtl::RemoveFile(outPath);
      throw;
    }
    out.Close();
  }

  // Both results are ignored: a stamp the file system cannot take is no reason to stop.
  rtl::SetLastWriteTimeLocal(outPath, e.DateTime);
  if (e.Attributes != 0) {
    if (uint32_t attrs = WindowsAttributes(e)) rtl::ApplyFileAttributes(outPath, attrs);
  }
}

// The local header's name, flags, method and time win over the directory's; so do its
// CRC unless 0, and its compressed size unless 0.
TUnZipper::TEntryData TUnZipper::ReadLocalHeader(TFullZipFileEntry& e) {
  TArchiveReader& r = *reader_;
  // A local header that is not buffered yet comes with the first input block of its data.
  r.SetReadAhead(kInflateBlock);
  r.Seek(static_cast<int64_t>(e.HeaderOffset));
  const TLocalHeader h = ReadRecord<TLocalHeader>(r);
  std::string name(h.nameLength, '\0');
  r.ReadBuffer(name.data(), name.size());
  e.SetArchiveFileName(std::move(name));
  e.BitFlags = h.flags;
  e.DateTime = rtl::DosToDateTime(h.dosDate, h.dosTime);
  if (h.crc32 != 0) e.CRC32 = h.crc32;

  uint64_t compressed = h.compressedSize, uncompressed = h.uncompressedSize;
  const int64_t extraStart = r.Position();
  ReadExtraField(r, h.extraLength, {&uncompressed, &compressed, nullptr});
  e.Size = static_cast<int64_t>(uncompressed);
  // Writers that defer sizes to a data descriptor leave zeros here; the directory knows.
  if (compressed != 0) e.CompressedSize = compressed;
  return {h.method, extraStart + static_cast<int64_t>(h.extraLength)};
}

std::string TUnZipper::OutputFileName(const TFullZipFileEntry& entry) const {
  if (outputPath_.empty()) return entry.DiskFileName;
  if (rtl::IsPathDelimiter(outputPath_.back())) return outputPath_ + entry.DiskFileName;
  return outputPath_ + "\\" + entry.DiskFileName;
}

// Stored data: the compressed size, copied in blocks of up to 128 KiB.
void TUnZipper::WriteStored(const TFullZipFileEntry& e, rtl::TFileStream& out, uint32_t& crc) {
  if (!outBuffer_) outBuffer_ = std::make_unique_for_overwrite<unsigned char[]>(kOutBufferSize);
  uint64_t left = e.CompressedSize;
  while (left > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, kStoredBlock));
    if (reader_->ReadRaw(outBuffer_.get(), n) != n) throw rtl::EReadError(rtl::kSReadError);
    crc = static_cast<uint32_t>(crc32(crc, outBuffer_.get(), static_cast<uInt>(n)));
    out.WriteBuffer(outBuffer_.get(), n);
    left -= n;
    Beat();
  }
}

// Deflated data: 16 KiB requests until one yields nothing, the CRC taken per request.
// The compressed size does not bound the input, so entries whose sizes are deferred to
// a data descriptor inflate the same way.
void TUnZipper::WriteInflated(rtl::TFileStream& out, uint32_t& crc) {
  if (!outBuffer_) outBuffer_ = std::make_unique_for_overwrite<unsigned char[]>(kOutBufferSize);
  if (!inflater_) inflater_ = std::make_unique<TInflater>();
  TInflater& inflater = *inflater_;
  TArchiveReader& in = *reader_;
  inflater.Start(in);
  size_t gathered = 0;
  auto flush = [&] {
    if (gathered) out.WriteBuffer(outBuffer_.get(), gathered);
    gathered = 0;
  };
  try {
    while (const size_t got = inflater.Request(in, outBuffer_.get() + gathered, kInflateBlock)) {
      crc = static_cast<uint32_t>(crc32(crc, outBuffer_.get() + gathered, static_cast<uInt>(got)));
      gathered += got;
      Beat();
      if (gathered + kInflateBlock > kWriteBlock) flush();
    }
  } catch (const rtl::Edecompressionerror&) {
    // Each request is written before the next is made: blocks before the damage that
    // cannot be written (a full disk) are the failure met first.
    flush();
    throw;
  }
  flush();
  inflater.Finish(in);
}

}  // namespace payload
