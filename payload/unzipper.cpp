// The extractor, in the order of the work: the directory (end record, Zip64 end record,
// central headers, extra fields, the entries' byte ranges), then each entry (local
// header, refusals, the output path, stored or inflated data written beside the old
// file and put in its place, time and attributes), then the folders' stamps. It reads
// top to bottom like the format it follows; the record layouts are in zip_records.h,
// the buffered reads in archive_reader.*.
#include "payload/unzipper.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "payload/archive_reader.h"
#include "payload/zip_crc.h"
#include "payload/zip_messages.h"
#include "payload/zip_names.h"
#include "payload/zip_path.h"
#include "payload/zip_records.h"
#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "rtl/file_system.h"
#include "rtl/format.h"
#include "rtl/utf.h"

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
  if (position > kMaxPosition) throw rtl::EZipError(Format(kSErrPosTooLarge, {position, kMaxPosition}));
  return position;
}

template <class TRecord>
TRecord ReadRecord(TArchiveReader& r) {
  unsigned char bytes[TRecord::kSize];
  r.ReadBuffer(bytes, sizeof bytes);
  return ParseRecord<TRecord>(bytes);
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
    const std::optional<TEndRecord> candidate = RecordAt<TEndRecord>(block, static_cast<size_t>(p));
    if (candidate && candidate->signature == kEndOfCentralDirSig &&
        p + static_cast<int64_t>(TEndRecord::kSize) + candidate->commentLength == blockLength)
      return size - blockLength + p;
  }
  return std::nullopt;
}

struct TZip64End {
  TZip64EndRecord record;
  int64_t position;
};

// The Zip64 end record, when a locator stands right before the end record.
std::optional<TZip64End> ReadZip64EndRecord(TArchiveReader& r, int64_t endPosition, const std::string& archive) {
  // An end record at the very start leaves no room for a locator.
  if (endPosition < static_cast<int64_t>(TZip64Locator::kSize)) return std::nullopt;
  r.Seek(endPosition - static_cast<int64_t>(TZip64Locator::kSize));
  const TZip64Locator locator = ReadRecord<TZip64Locator>(r);
  if (locator.signature != kZip64LocatorSig) return std::nullopt;
  const int64_t position = static_cast<int64_t>(CheckedPosition(locator.endRecordOffset));
  r.Seek(position);
  const TZip64EndRecord record = ReadRecord<TZip64EndRecord>(r);
  if (record.signature != kZip64EndOfCentralDirSig) throw rtl::EZipError(Format(kSErrCorruptZip, {archive}));
  return TZip64End{record, position};
}

// Each entry's bytes, from its local header to the end of its data as the directory
// declares them, must lie before the next entry's local header and before the
// directory. Entries that share bytes could write them again and again (the overlapping
// zip bomb: a small archive of many entries over one body of data). Sets each entry's
// RegionEnd, which bounds what its extraction may read. False on an overlap.
bool AssignEntryRegions(std::vector<TFullZipFileEntry>& entries, uint64_t directoryOffset) {
  std::vector<uint32_t> order(entries.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return entries[a].HeaderOffset < entries[b].HeaderOffset; });
  for (size_t k = 0; k < order.size(); ++k) {
    TFullZipFileEntry& e = entries[order[k]];
    const uint64_t end = k + 1 < order.size() ? entries[order[k + 1]].HeaderOffset : directoryOffset;
    const uint64_t header = TLocalHeader::kSize + e.StoredNameLength;
    if (e.HeaderOffset > end || end - e.HeaderOffset < header || end - e.HeaderOffset - header < e.CompressedSize)
      return false;
    e.RegionEnd = end;
  }
  return true;
}

// Walks an extra field of `length` bytes from the reader's position item by item: only
// the item headers and the Zip64 item are read, every other item is stepped over by its
// data size, so a stated length that runs past the end of the file costs nothing unless
// an item header lies there. Fewer than 4 bytes left (alignment padding) end the walk.
//
// An NTFS item (4.5.5: four reserved bytes, then tagged attributes, tag 1 holding the
// modification, access and creation times) gives `ntfsModified`, where asked for; its
// bytes are read only as far as the file has them, a short one gives nothing.
void ReadExtraField(TArchiveReader& r, size_t length, TZip64Fields fields,
                    std::optional<uint64_t>* ntfsModified = nullptr) {
  const int64_t start = r.Position();
  size_t pos = 0;
  while (pos + TExtraItemHeader::kSize <= length) {
    r.Seek(start + static_cast<int64_t>(pos));
    const TExtraItemHeader item = ReadRecord<TExtraItemHeader>(r);
    if (item.id == kZip64ExtraId) {
      unsigned char data[3 * TZip64Value::kSize];
      const size_t held = std::min({size_t{item.size}, length - pos - TExtraItemHeader::kSize, sizeof data});
      r.ReadBuffer(data, held);
      const std::span<const unsigned char> values(data, held);
      size_t used = 0;
      for (uint64_t* field : {fields.uncompressed, fields.compressed, fields.headerOffset}) {
        if (!field || *field != kZip64Marker) continue;
        const std::optional<TZip64Value> value = RecordAt<TZip64Value>(values, used);
        if (!value) break;
        *field = value->value;
        used += TZip64Value::kSize;
      }
      if (fields.headerOffset) CheckedPosition(*fields.headerOffset);
    } else if (item.id == kNtfsExtraId && ntfsModified) {
      unsigned char data[64];
      const size_t held = std::min({size_t{item.size}, length - pos - TExtraItemHeader::kSize, sizeof data});
      const std::span<const unsigned char> values(data, r.ReadRaw(data, held));
      // The attributes' tag and size are laid out as an item header.
      size_t at = kNtfsReservedSize;
      while (const std::optional<TExtraItemHeader> tag = RecordAt<TExtraItemHeader>(values, at)) {
        if (tag->id == TNtfsTimes::kTimesTag) {
          const std::optional<TZip64Value> modified = RecordAt<TZip64Value>(values, at + TExtraItemHeader::kSize);
          // 0 is no time; from 2^63 on no FILETIME the system takes.
          if (tag->size >= kNtfsTimesSize && modified && modified->value != 0 && modified->value < (1ull << 63))
            *ntfsModified = modified->value;
          break;
        }
        at += TExtraItemHeader::kSize + tag->size;
      }
    }
    pos += TExtraItemHeader::kSize + item.size;
  }
}

// Windows and Wine match names without regard to case: "MENU.TXT" takes "menu.txt"'s
// place. Folding only ASCII errs on the safe side: a name judged present is looked for.
std::string FoldedName(std::string name) { return rtl::LowerAscii(std::move(name)); }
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
      if (r == Z_STREAM_END) ended = true;
      else if (r != Z_OK) throw rtl::Edecompressionerror(zError(r));
    }
    return size - z.avail_out;
  }
  // Leaves the reader right after the input inflate used.
  void Finish(TArchiveReader& in) { in.Skip(in.Buffered() - z.avail_in); }
};

TUnZipper::TUnZipper() = default;
TUnZipper::~TUnZipper() = default;

void TUnZipper::SetFileName(const std::string& archivePath) {
  if (busy_) throw rtl::EZipError(kSErrFileChange);
  fileName_ = archivePath;
}

void TUnZipper::SetArchiveStream(const rtl::TFileStream& archive) {
  if (busy_) throw rtl::EZipError(kSErrFileChange);
  archiveStream_ = archive.Duplicate(fileName_);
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
  folderStamps_.clear();
  folderNames_.clear();
  // A name of the temporary files' form that the archive itself has (as a file, or a
  // folder on the way) is the last install's file, not a leftover.
  entryTempNames_.clear();
  for (const TFullZipFileEntry& entry : entries_) {
    const std::string& name = entry.DiskFileName;
    for (size_t at = 0; at < name.size();) {
      const size_t end = std::min(name.find('\\', at), name.size());
      const std::string part = name.substr(at, end - at);
      if (rtl::IsReplacementTempName(FoldedName(part))) entryTempNames_.insert(FoldedName(part));
      at = end + 1;
    }
  }
  // Folders take their stamps last: writing the files inside them would move their
  // times again. The entries before a failure are complete, their folders included.
  try {
    for (TFullZipFileEntry& entry : entries_) {
      UnZipOneFile(entry);
      ++entriesDone_;
      Beat();
    }
  } catch (...) {
    StampFolders();
    throw;
  }
  StampFolders();
}

std::optional<std::string> TUnZipper::ReadEntry(const std::string& diskFileName, uint64_t limit) {
  if (fileName_.empty()) throw rtl::EZipError(kSErrNoFileName);
  struct TClose {
    TUnZipper& z;
    ~TClose() { z.CloseInput(); }
  } close{*this};
  OpenInput();
  ReadZipDirectory();
  const std::string wanted = FoldedName(diskFileName);
  std::optional<TFullZipFileEntry> found;
  for (const TFullZipFileEntry& entry : entries_)
    if (!IsDirectoryEntry(entry) && FoldedName(entry.DiskFileName) == wanted) found = entry;
  if (!found) return std::nullopt;
  TFullZipFileEntry& e = *found;
  const TEntryData data = ReadLocalHeader(e);
  RefuseUnreadable(e, data);
  if (e.Size < 0 || static_cast<uint64_t>(e.Size) > limit) throw rtl::EZipError(Format(kSErrCorruptZip, {fileName_}));
  const uint64_t declared = static_cast<uint64_t>(e.Size);
  reader_->Seek(data.start);
  std::string bytes;
  if (data.method == kMethodStored) {
    if (e.CompressedSize != declared) throw rtl::EZipError(Format(kSErrInvalidCrc, {e.ArchiveFileName}));
    bytes.resize(static_cast<size_t>(declared));
    if (reader_->ReadRaw(bytes.data(), bytes.size()) != bytes.size()) throw rtl::EReadError(rtl::kSReadError);
  } else {
    if (!inflater_) inflater_ = std::make_unique<TInflater>();
    inflater_->Start(*reader_);
    unsigned char block[kInflateBlock];
    while (const size_t got = inflater_->Request(*reader_, block, sizeof block)) {
      bytes.append(reinterpret_cast<const char*>(block), got);
      if (bytes.size() > declared) break;  // more than the entry claims
    }
  }
  const uint32_t crc = Crc32(0, bytes.data(), bytes.size());
  if (crc != e.CRC32 || bytes.size() != declared) throw rtl::EZipError(Format(kSErrInvalidCrc, {e.ArchiveFileName}));
  return bytes;
}

// Other readers are welcome while the archive is open; writers are refused.
void TUnZipper::OpenInput() {
  reader_ = std::make_unique<TArchiveReader>(archiveStream_.IsOpen() ? archiveStream_.Duplicate(fileName_)
                                                                     : rtl::TFileStream::OpenRead(fileName_));
  archiveIdentity_ = reader_->Identity();
}

void TUnZipper::CloseInput() noexcept {
  reader_.reset();
  archiveIdentity_.reset();
}

// --- The directory --------------------------------------------------------------------

void TUnZipper::ReadZipDirectory() {
  TArchiveReader& r = *reader_;
  r.SetEnd(r.Size());
  r.SetReadAhead(TArchiveReader::kCapacity);
  const std::optional<int64_t> endPosition = FindEndRecord(r);
  if (!endPosition) throw rtl::EZipError(Format(kSErrCorruptZip, {fileName_}));
  r.Seek(*endPosition);
  const TEndRecord end = ReadRecord<TEndRecord>(r);
  const std::optional<TZip64End> end64 = ReadZip64EndRecord(r, *endPosition, fileName_);

  // A Zip64 value counts only where the end record's own field holds its marker: a
  // damaged Zip64 record beside a sound end record must not change what is read.
  uint64_t directoryOffset = end.directoryOffset;
  uint64_t directorySize = end.directorySize;
  uint64_t count = end.entriesOnDisk;
  uint64_t total = end.totalEntries;
  if (end64) {
    if (end.directoryOffset == kZip64Marker) directoryOffset = CheckedPosition(end64->record.directoryOffset);
    if (end.directorySize == kZip64Marker) directorySize = end64->record.directorySize;
    if (end.entriesOnDisk == kZip64CountMarker) count = end64->record.entriesOnDisk;
    if (end.totalEntries == kZip64CountMarker) total = end64->record.totalEntries;
  }
  entries_.clear();
  if (count != total) throw rtl::EZipError(kSErrMultiDisk);
  if (count > kMaxEntries) throw rtl::EZipError(Format(kSErrMaxEntries, {count, kMaxEntries}));

  // Every header takes at least 46 bytes, so the file bounds what a count can claim.
  entries_.reserve(
      static_cast<size_t>(std::min<uint64_t>(count, static_cast<uint64_t>(r.Size()) / TCentralHeader::kSize)));
  r.Seek(static_cast<int64_t>(directoryOffset));
  for (uint64_t i = 0; i < count; ++i) entries_.push_back(ReadCentralHeader());

  // The counted headers fill the directory exactly, up to the end records, and take the
  // directory's stated size: a count that lies (a flipped bit, or 70,000 entries counted
  // modulo 65,536), also together with an offset that skips the first headers, would
  // otherwise install part of the archive and call it done.
  const int64_t directoryEnd = end64 ? end64->position : *endPosition;
  if (r.Position() != directoryEnd || static_cast<uint64_t>(directoryEnd) - directoryOffset != directorySize ||
      !AssignEntryRegions(entries_, directoryOffset))
    throw rtl::EZipError(Format(kSErrCorruptZip, {fileName_}));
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
  e.StoredNameLength = h.nameLength;
  // A name that cannot be decoded is refused when its entry comes; until then it is
  // listed as well as it can be shown.
  std::optional<std::string> decoded = DecodeEntryName(name, h.flags);
  e.SetArchiveFileName(decoded ? std::move(*decoded) : ShownEntryName(name));
  e.OS = h.host;
  // For Unix hosts the mode is in the high 16 bits.
  e.Attributes = (e.OS == kOsUnix || e.OS == kOsOsx) ? h.externalAttributes >> 16 : h.externalAttributes;
  e.DateTime = rtl::DosToDateTime(h.dosDate, h.dosTime);

  uint64_t compressed = h.compressedSize, uncompressed = h.uncompressedSize;
  uint64_t headerOffset = h.localHeaderOffset;
  const int64_t extraStart = r.Position();
  ReadExtraField(r, h.extraLength, {&uncompressed, &compressed, &headerOffset}, &e.ModifiedUtc);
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
  RefuseUnreadable(e, data);
  const bool folder = IsDirectoryEntry(e);
  switch (CheckEntryPath(e.DiskFileName)) {
    case TEntryPathVerdict::Safe: break;
    // Some tools store the root as "./": the player's folder keeps its own time and
    // attributes. A file cannot have the folder's name.
    case TEntryPathVerdict::OutputFolder:
      if (folder) return;
      throw rtl::EZipError(Format(kSErrNotAFile, {e.ArchiveFileName}));
    case TEntryPathVerdict::Outside: throw rtl::EZipError(Format(kSErrOutsideFolder, {e.ArchiveFileName}));
    case TEntryPathVerdict::Reserved: throw rtl::EZipError(Format(kSErrReservedName, {e.ArchiveFileName}));
  }
  const std::string outPath = OutputFileName(e);
  const rtl::TFileTime time{e.DateTime, e.ModifiedUtc};

  if (folder) {
    // One level; an existing folder is fine.
    rtl::CreateDir(outPath);
    folderStamps_.push_back({outPath, time, WindowsAttributes(e)});
    return;
  }
  const bool absent = SeenAbsent(outPath);
  // Written beside the file it replaces and put in its place only when whole and
  // sound: a damaged entry, a full disk or a cut archive leaves the old file as it was.
  // The folders on the way are made when the file's create finds them missing.
  rtl::TFileReplacement out(outPath, archiveIdentity_, {.within = outputPath_, .seenAbsent = absent});
  reader_->Seek(data.start);
  uint32_t crc = 0;
  const uint64_t written =
      data.method == kMethodStored ? WriteStored(e, out.Stream(), crc) : WriteInflated(e, out.Stream(), crc);
  if (crc != e.CRC32 || written != static_cast<uint64_t>(e.Size))
    throw rtl::EZipError(Format(kSErrInvalidCrc, {e.ArchiveFileName}));
  // Time and attributes go on the new file's handle before it takes the old one's
  // place; a stamp the file system cannot take is no reason to stop.
  out.Commit(time, WindowsAttributes(e));
}

// Whether no file or folder had the entry's name when the run first wrote into its
// folder: one listing per folder instead of a look before every file. The same listing
// finds the temporary files a run killed mid-file left in that folder and in the
// folders above it up to the output folder (where a long path put its temporary file),
// and removes them.
bool TUnZipper::SeenAbsent(const std::string& outPath) {
  std::string root = outputPath_;
  while (root.size() > 1 && rtl::IsPathDelimiter(root.back())) root.pop_back();
  const std::string folder = rtl::ExtractFileDir(outPath);
  std::unordered_set<std::string>* names = nullptr;
  for (std::string f = folder;; f = rtl::ExtractFileDir(f)) {
    const auto [it, fresh] = folderNames_.try_emplace(f);
    if (!names) names = &it->second;
    // Met before: so were the folders above it.
    if (!fresh) break;
    const std::vector<std::string> found = rtl::NamesIn(f);
    std::vector<std::string> leftovers;
    for (const std::string& name : found)
      if (rtl::IsReplacementTempName(name) && !entryTempNames_.contains(FoldedName(name))) leftovers.push_back(name);
    rtl::RemoveReplacementLeftovers(f, leftovers);
    for (const std::string& name : found) it->second.insert(FoldedName(name));
    if (f.size() <= root.size()) break;
  }
  // Only the names that were there are kept, so that memory does not grow with the
  // files written: a second entry of one name finds the first when it is put in place.
  const size_t slash = outPath.find_last_of("\\/");
  return !names->contains(FoldedName(outPath.substr(slash == std::string::npos ? 0 : slash + 1)));
}

// Only where a folder stands after the last entry: none stands where its parent was
// missing, or a file has its name.
void TUnZipper::StampFolders() noexcept {
  for (const TFolderStamp& f : folderStamps_) {
    if (!rtl::DirectoryExists(f.path)) continue;
    rtl::SetLastWriteTime(f.path, f.time);
    if (f.attributes) rtl::ApplyFileAttributes(f.path, f.attributes);
  }
  folderStamps_.clear();
}

// The local header's flags, method and time win over the directory's; so do its CRC
// and sizes unless 0 (writers that defer them to a data descriptor leave zeros there).
// Its name must be the directory's.
void TUnZipper::RefuseUnreadable(const TFullZipFileEntry& e, const TEntryData& data) {
  if (!data.nameAgrees) throw rtl::EZipError(Format(kSErrNameMismatch, {e.ArchiveFileName}));
  if (e.BitFlags & kFlagEncrypted) throw rtl::EZipError(Format(kSErrEncryption, {e.ArchiveFileName}));
  if (e.BitFlags & kFlagPatchData) throw rtl::EZipError(Format(kSErrPatchSet, {e.ArchiveFileName}));
  if (data.method != kMethodStored && data.method != kMethodDeflated)
    throw rtl::EZipError(Format(kSErrUnsupportedMethod, {data.method}));
  if (!data.nameDecoded) throw rtl::EZipError(Format(kSErrBadNameEncoding, {e.ArchiveFileName}));
}

TUnZipper::TEntryData TUnZipper::ReadLocalHeader(TFullZipFileEntry& e) {
  TArchiveReader& r = *reader_;
  r.SetEnd(static_cast<int64_t>(e.RegionEnd));
  // A local header that is not buffered yet comes with the first input block of its data.
  r.SetReadAhead(kInflateBlock);
  r.Seek(static_cast<int64_t>(e.HeaderOffset));
  const TLocalHeader h = ReadRecord<TLocalHeader>(r);
  std::string stored(h.nameLength, '\0');
  r.ReadBuffer(stored.data(), stored.size());
  TEntryData data{};
  data.method = h.method;
  std::optional<std::string> name = DecodeEntryName(stored, h.flags);
  data.nameDecoded = name.has_value();
  data.nameAgrees = true;  // an undecodable name is refused as such
  if (name) {
    TZipFileEntry local;
    local.SetArchiveFileName(std::move(*name));
    // Messages name the entry as the directory lists it.
    data.nameAgrees = local.ArchiveFileName == e.ArchiveFileName;
  }
  e.BitFlags = h.flags;
  e.DateTime = rtl::DosToDateTime(h.dosDate, h.dosTime);
  if (h.crc32 != 0) e.CRC32 = h.crc32;

  uint64_t compressed = h.compressedSize, uncompressed = h.uncompressedSize;
  const int64_t extraStart = r.Position();
  // An exact time here wins over the directory's, as the local DOS time does.
  std::optional<uint64_t> modified;
  ReadExtraField(r, h.extraLength, {&uncompressed, &compressed, nullptr}, &modified);
  if (modified) e.ModifiedUtc = modified;
  if (uncompressed != 0) e.Size = static_cast<int64_t>(uncompressed);
  if (compressed != 0) e.CompressedSize = compressed;
  data.start = extraStart + static_cast<int64_t>(h.extraLength);
  return data;
}

std::string TUnZipper::OutputFileName(const TFullZipFileEntry& entry) const {
  if (outputPath_.empty()) return entry.DiskFileName;
  if (rtl::IsPathDelimiter(outputPath_.back())) return outputPath_ + entry.DiskFileName;
  return outputPath_ + "\\" + entry.DiskFileName;
}

// Stored data: the compressed size, copied in blocks of up to 128 KiB. Returns the
// bytes written.
uint64_t TUnZipper::WriteStored(const TFullZipFileEntry& e, rtl::TFileStream& out, uint32_t& crc) {
  // Stored bytes are the file's bytes: sizes that disagree mean a damaged header.
  if (e.CompressedSize != static_cast<uint64_t>(e.Size)) return 0;
  if (!outBuffer_) outBuffer_ = std::make_unique_for_overwrite<unsigned char[]>(kOutBufferSize);
  uint64_t left = e.CompressedSize;
  while (left > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, kStoredBlock));
    if (reader_->ReadRaw(outBuffer_.get(), n) != n) throw rtl::EReadError(rtl::kSReadError);
    crc = Crc32(crc, outBuffer_.get(), n);
    out.WriteBuffer(outBuffer_.get(), n);
    left -= n;
    Beat();
  }
  return e.CompressedSize;
}

// Deflated data: 16 KiB requests until one yields nothing, the CRC taken per request.
// The compressed size does not bound the input, so entries whose sizes are deferred to
// a data descriptor inflate the same way; the entry's region does. The output stops
// one request past the declared size. Returns the bytes written.
uint64_t TUnZipper::WriteInflated(const TFullZipFileEntry& e, rtl::TFileStream& out, uint32_t& crc) {
  if (!outBuffer_) outBuffer_ = std::make_unique_for_overwrite<unsigned char[]>(kOutBufferSize);
  if (!inflater_) inflater_ = std::make_unique<TInflater>();
  TInflater& inflater = *inflater_;
  TArchiveReader& in = *reader_;
  inflater.Start(in);
  const uint64_t declared = static_cast<uint64_t>(e.Size);
  uint64_t total = 0;
  size_t gathered = 0;
  auto flush = [&] {
    if (gathered) out.WriteBuffer(outBuffer_.get(), gathered);
    gathered = 0;
  };
  try {
    while (const size_t got = inflater.Request(in, outBuffer_.get() + gathered, kInflateBlock)) {
      crc = Crc32(crc, outBuffer_.get() + gathered, got);
      gathered += got;
      total += got;
      if (total > declared) return total;  // more than the entry claims: refused unwritten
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
  return total;
}

}  // namespace payload
