/*
 * Turns one flat folder into a ZIP archive without Zip64 fields. PackFolder lists and checks the
 * folder, sorts the files by name, then takes each deflated entry in that order from a
 * TCompressor, which works on its own threads or on the caller's. Local headers and data go
 * straight to a ".part" file beside the target, while the central directory is built in memory
 * from the sizes, checksums and offsets noted on the way. A rename puts the finished file in
 * place, and a failure before that removes the part file.
 */
#include "tools/payload_packer.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "tools/file_times.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndOfCentralDirSignature = 0x06054B50;
constexpr uint16_t kVersionNeeded = 20;    // 2.0: deflate
constexpr uint16_t kVersionMadeBy = 31;    // 3.1, host 0 (MS-DOS attributes) in the high byte
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kNtfsExtraTag = 0x000A;
constexpr uint16_t kNtfsTimesTag = 0x0001;
// 4 reserved bytes, 4 for the attribute's tag and size, and three 8-byte times: 4 + 4 + 24 = 32.
constexpr uint16_t kNtfsExtraDataBytes = 32;
constexpr uint32_t kArchiveAttribute = 0x20;
constexpr uint64_t kMax32 = 0xFFFFFFFEu;   // 0xFFFFFFFF would announce Zip64 fields
constexpr size_t kMaxEntries = 0xFFFF;
constexpr size_t kReadBlock = 1 << 20;
// 100-ns intervals between 1601-01-01 (FILETIME's epoch) and 1970-01-01.
constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ull;

// One file as it stood when the folder was listed. The headers use this size and these times, so
// Compress compares the size with what it really reads.
struct TSource {
  std::string name;
  std::string path;
  uint64_t size = 0;
  uint32_t dosDateTime = 0;
  uint64_t fileTime = 0;  // the modification time as FILETIME
};

// The outcome for one entry: data and crc, or error when compressing threw. In a worker's slot,
// done turns true under the mutex together with the rest.
struct TCompressed {
  std::vector<unsigned char> data;
  uint32_t crc = 0;
  std::exception_ptr error;
  bool done = false;
};

// Going through char8_t makes the path read the bytes as UTF-8; a plain std::string would be read
// in the active code page on Windows.
fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
  std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

TSource Describe(const fs::directory_entry& item, const std::string& folder) {
  TSource source;
  source.name = Utf8(item.path().filename());
  source.path = Utf8(item.path());
  if (item.is_directory()) {
    throw EPackError(rtl::Format(
        "Folder \"%s\" holds the subfolder \"%s\"; payload entries sit at the archive's root only",
        {folder, source.name}));
  }
  if (!item.is_regular_file()) {
    throw EPackError(rtl::Format("\"%s\" is not a regular file", {source.path}));
  }
  if (!IsPlainEntryName(source.name)) {
    throw EPackError(rtl::Format(
        "File name \"%s\" is not plain 7-bit ASCII that Windows accepts", {source.name}));
  }
  source.size = item.file_size();
  if (source.size > kMax32) {
    throw EPackError(rtl::Format("File \"%s\" has %d bytes; an entry holds at most %d",
                                 {source.path, source.size, kMax32}));
  }

  source.fileTime = LastWriteFileTime(source.path);
  // Whole seconds since 1970, rounded down, for the DOS time.
  int64_t intervals = static_cast<int64_t>(source.fileTime) - static_cast<int64_t>(kFileTimeUnixEpoch);
  // Division truncates toward zero, so times before 1970 need one second less when a remainder is
  // left: -5,000,000 intervals give quotient 0 and a negative remainder, hence second -1.
  int64_t seconds = intervals / 10'000'000 - (intervals % 10'000'000 < 0 ? 1 : 0);

  // DOS times are local times; PackFolder calls this on one thread only.
  std::time_t t = static_cast<std::time_t>(seconds);
  // localtime returns a pointer to shared storage, or null for a time it cannot convert; null
  // becomes the earliest DOS date.
  const std::tm* local = std::localtime(&t);
  source.dosDateTime = local ? DosDateTimeFromLocal(local->tm_year + 1900, local->tm_mon + 1,
                                                    local->tm_mday, local->tm_hour,
                                                    local->tm_min, local->tm_sec)
                             : DosDateTimeFromLocal(1980, 1, 1, 0, 0, 0);
  return source;
}

// The error code covers opening the folder; a failure while stepping through it throws the
// library's own filesystem_error.
std::vector<TSource> ListFolder(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(FsPath(folder), ec);
  if (ec) {
    throw EPackError(rtl::Format("Cannot read folder \"%s\": %s", {folder, ec.message()}));
  }
  std::vector<TSource> sources;
  for (const fs::directory_entry& item : it) sources.push_back(Describe(item, folder));
  if (sources.empty()) throw EPackError(rtl::Format("Folder \"%s\" holds no files", {folder}));
  if (sources.size() > kMaxEntries) {
    throw EPackError(rtl::Format("Folder \"%s\" holds %d files; an archive without Zip64 holds at most %d",
                                 {folder, sources.size(), kMaxEntries}));
  }
  // Directory iteration has no specified order, so the sort is what makes the archive repeatable.
  // Bytes are compared, so "Z.fsh" comes before "a.fsh".
  std::sort(sources.begin(), sources.end(),
            [](const TSource& a, const TSource& b) { return a.name < b.name; });
  return sources;
}

// Buffers kept per thread across entries: fresh multi-megabyte buffers per entry cost
// more in page faults than the deflate itself on the flat parts of textures.
struct TScratch {
  std::vector<unsigned char> input = std::vector<unsigned char>(kReadBlock);
  // Grows to the largest need met so far and is not shrunk between entries; its size says nothing
  // about how many bytes are valid.
  std::vector<unsigned char> output;
};

// Deflates one file in blocks and computes the CRC-32 of the unpacked bytes on the way. The result
// is gathered in scratch and copied to out at the end, so out stays untouched if anything throws.
void Compress(const TSource& source, int level, TScratch& scratch, TCompressed& out) {
  z_stream z{};
  // Negative window bits ask zlib for a raw deflate stream, without its header and checksum, which
  // is the form a ZIP entry holds.
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw rtl::Ezliberror(zError(Z_MEM_ERROR));
  }
  // Frees zlib's state on each way out, including the throws below; it is set up only after
  // deflateInit2 has succeeded.
  struct TDeflateEnd {
    z_stream& z;
    ~TDeflateEnd() { deflateEnd(&z); }
  } end{z};

  std::vector<unsigned char>& output = scratch.output;
  std::vector<unsigned char>& input = scratch.input;
  // The first guess covers at most 64 MiB of input, so a 1 GiB file does not reserve its full
  // bound at once. If the guess is too small, the loop below doubles the buffer.
  size_t bound = deflateBound(&z, static_cast<uLong>(std::min<uint64_t>(source.size, kReadBlock * 64))) + 64;
  if (output.size() < bound) output.resize(bound);
  rtl::TFileStream file = rtl::TFileStream::OpenRead(source.path);
  uint32_t crc = crc32(0, nullptr, 0);
  uint64_t total = 0;
  size_t produced = 0;
  int flush = Z_NO_FLUSH;
  // The end of the file shows as a read of 0 bytes, and that pass calls deflate with Z_FINISH and
  // no new input. An empty file goes there directly and still yields a valid deflate stream.
  do {
    size_t got = file.Read(input.data(), input.size());
    total += got;
    crc = static_cast<uint32_t>(crc32(crc, input.data(), static_cast<uInt>(got)));
    flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = input.data();
    z.avail_in = static_cast<uInt>(got);
    int result;
    // A full output window means deflate may hold more, so it is called again. Space left over
    // means the block is used up, except when finishing, where only Z_STREAM_END ends the loop.
    // Z_BUF_ERROR just reports a call that had nothing to do, so Z_STREAM_ERROR is the one result
    // that throws.
    do {
      if (produced == output.size()) output.resize(output.size() * 2);
      z.next_out = output.data() + produced;
      // avail_out is a 32-bit count, so each call is offered at most 1 GiB; a larger buffer is
      // filled over several calls.
      z.avail_out = static_cast<uInt>(std::min<size_t>(output.size() - produced, 1u << 30));
      size_t before = z.avail_out;
      result = deflate(&z, flush);
      produced += before - z.avail_out;
      if (result == Z_STREAM_ERROR) throw rtl::Ezliberror(zError(result));
    } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  } while (flush != Z_FINISH);
  // The header takes its unpacked size from the listing, so a file that grew or shrank since then
  // would get a header that contradicts its data.
  if (total != source.size) {
    throw EPackError(rtl::Format("File \"%s\" changed while it was packed", {source.path}));
  }
  // Data that does not compress comes out slightly larger than it went in, so a file just under
  // the input limit can still pass the limit here.
  if (produced > kMax32) {
    throw EPackError(rtl::Format("File \"%s\" does not compress below 4 GiB", {source.path}));
  }
  // Copies just the bytes produced and leaves the large buffer with the thread for its next entry.
  out.data.assign(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(produced));
  out.crc = crc;
}

// Compresses entries on worker threads; the caller takes them in order, each once.
class TCompressor {
public:
  // Holds a reference to sources, which must outlive this object. The threads start in the body,
  // when all members they use are constructed. A thread count of 1 or less starts none, and Take
  // then does the work itself.
  TCompressor(const std::vector<TSource>& sources, const TPackOptions& options)
      : sources_(sources), level_(options.level), slots_(sources.size()) {
    int threads = std::max(1, options.threads);
    if (threads > 1) {
      for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    }
  }
  // A worker busy with an entry finishes it before it sees the stop flag, so this can wait for one
  // entry per thread. The join is required: destroying a joinable std::thread ends the program.
  ~TCompressor() {
    stop_ = true;
    for (std::thread& worker : workers_) worker.join();
  }

  // Waits until the entry's slot is filled, then moves the data out so its memory goes once the
  // caller has written it. A second call for the same index would find done still set but the data
  // gone.
  TCompressed Take(size_t index) {
    if (workers_.empty()) {
      TCompressed result;
      Compress(sources_[index], level_, scratch_, result);
      return result;
    }
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return slots_[index].done; });
    TCompressed result = std::move(slots_[index]);
    if (result.error) std::rethrow_exception(result.error);
    return result;
  }

private:
  void Work() {
    TScratch scratch;
    for (;;) {
      // The atomic increment gives each index to one worker without a lock; entries may finish in
      // a different order from the one they are taken in.
      size_t index = next_++;
      if (index >= sources_.size() || stop_) return;
      TCompressed result;
      try {
        Compress(sources_[index], level_, scratch, result);
      } catch (...) {
        // An exception leaving a thread function would end the program, so it is stored for Take
        // to rethrow on the calling thread.
        result.error = std::current_exception();
        stop_ = true;  // nothing after a failure is needed
      }
      result.done = true;
      {
        // The lock covers the hand-over alone; compressing runs outside it, so the workers do not
        // hold each other up.
        std::lock_guard lock(mutex_);
        slots_[index] = std::move(result);
      }
      ready_.notify_all();
    }
  }

  const std::vector<TSource>& sources_;
  int level_;
  std::vector<TCompressed> slots_;
  TScratch scratch_;  // for compressing on the calling thread
  std::vector<std::thread> workers_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
};

// Builds header bytes in little-endian order whatever the machine's own order: U32(0x04034B50)
// appends 50 4B 03 04. U16 keeps the low 16 bits of its argument and drops the rest.
class TRecord {
public:
  void U16(uint32_t v) {
    bytes_.push_back(static_cast<unsigned char>(v));
    bytes_.push_back(static_cast<unsigned char>(v >> 8));
  }
  void U32(uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
  void U64(uint64_t v) { U32(static_cast<uint32_t>(v)); U32(static_cast<uint32_t>(v >> 32)); }
  void Text(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  const std::vector<unsigned char>& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

private:
  std::vector<unsigned char> bytes_;
};

// What the central directory must repeat about an entry, kept because the compressed data is
// released after writing.
struct TWritten {
  uint32_t crc;
  uint32_t compressedSize;
  uint32_t localHeaderOffset;
};

// Takes the end position a write would reach, before that write, so that sizes and offsets fit
// their 32-bit fields when they are cast.
void CheckArchiveSize(uint64_t position, const std::string& archivePath) {
  if (position > kMax32) {
    throw EPackError(rtl::Format("Archive \"%s\" would pass 4 GiB, which needs Zip64", {archivePath}));
  }
}

}  // namespace

// Accepts the printable range 0x20 to 0x7E, so any UTF-8 multi-byte character fails at its first
// byte, as do path separators and the drive colon.
bool IsPlainEntryName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c > 0x7E) return false;
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

uint32_t DosDateTimeFromLocal(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  // 2107-12-31 23:59:58, the last moment the fields hold: the year has seven bits, 1980 + 127.
  if (year > 2107) return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
  // Year, month and day take 7, 4 and 5 bits. 2009-09-11 gives 29 << 9 | 9 << 5 | 11 = 0x3B2B, and
  // 18:00:00 gives 18 << 11 = 0x9000, so the result is 0x3B2B9000.
  uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
  // Seconds are stored in steps of two. A leap second of 60 is cut to 59 and stored as 29, since
  // 30 would be out of range.
  uint32_t time = static_cast<uint32_t>(hour << 11 | minute << 5 | std::min(second, 59) / 2);
  return date << 16 | time;
}

TPackSummary PackFolder(const std::string& folder, const std::string& archivePath,
                        const TPackOptions& options) {
  // Runs before any file is created, so a refused folder leaves an existing archive and the disk
  // as they were.
  std::vector<TSource> sources = ListFolder(folder);
  std::string partPath = archivePath + ".part";
  TPackSummary summary;
  try {
    // The stream lives inside the try block, so it is destroyed before the handler tries to remove
    // the part file.
    rtl::TFileStream out = rtl::TFileStream::Create(partPath);
    std::vector<TWritten> written;
    written.reserve(sources.size());
    TRecord record;
    {
      // The inner scope joins the workers before the central directory is begun, and also when
      // Take or a write throws.
      TCompressor compressor(sources, options);
      for (size_t i = 0; i < sources.size(); ++i) {
        const TSource& source = sources[i];
        TCompressed entry = compressor.Take(i);
        uint64_t offset = static_cast<uint64_t>(out.Position());
        // 30 is the local header's fixed length; name and data follow it. Passing this check also
        // proves that offset fits the 32-bit field it is stored in below.
        CheckArchiveSize(offset + 30 + source.name.size() + entry.data.size(), archivePath);
        // The entry is fully compressed by now, so its CRC and sizes go into the local header and
        // no data descriptor has to follow the data.
        record.Clear();
        record.U32(kLocalHeaderSignature);
        record.U16(kVersionNeeded);
        record.U16(0);  // flags
        record.U16(kMethodDeflated);
        record.U32(source.dosDateTime);  // time, then date
        record.U32(entry.crc);
        record.U32(static_cast<uint32_t>(entry.data.size()));
        record.U32(static_cast<uint32_t>(source.size));
        record.U16(static_cast<uint32_t>(source.name.size()));
        record.U16(0);  // no extra field
        record.Text(source.name);
        out.WriteBuffer(record.Bytes().data(), record.Bytes().size());
        out.WriteBuffer(entry.data.data(), entry.data.size());
        written.push_back({entry.crc, static_cast<uint32_t>(entry.data.size()),
                           static_cast<uint32_t>(offset)});
        summary.unpackedBytes += source.size;
        summary.compressedBytes += entry.data.size();
      }
    }

    summary.centralDirectoryOffset = static_cast<uint64_t>(out.Position());
    // From here the record is not cleared again: all central records and the end record collect in
    // it and go out in one write.
    record.Clear();
    for (size_t i = 0; i < sources.size(); ++i) {
      const TSource& source = sources[i];
      record.U32(kCentralHeaderSignature);
      record.U16(kVersionMadeBy);
      record.U16(kVersionNeeded);
      record.U16(0);  // flags
      record.U16(kMethodDeflated);
      record.U32(source.dosDateTime);
      record.U32(written[i].crc);
      record.U32(written[i].compressedSize);
      record.U32(static_cast<uint32_t>(source.size));
      record.U16(static_cast<uint32_t>(source.name.size()));
      // The extra field's whole length, 4 bytes of tag and size plus the 32 of data, so 36. It
      // must match the bytes appended after the name, or a reader would miss the next record.
      record.U16(4 + kNtfsExtraDataBytes);
      record.U16(0);  // comment length
      record.U16(0);  // disk number start
      record.U16(0);  // internal attributes
      record.U32(kArchiveAttribute);
      record.U32(written[i].localHeaderOffset);
      record.Text(source.name);
      // The NTFS block: 4 reserved bytes, then attribute 1, the three times. Only the
      // modification time is known for certain here; it stands for all three, so the
      // bytes do not depend on when the files were last read.
      record.U16(kNtfsExtraTag);
      record.U16(kNtfsExtraDataBytes);
      record.U32(0);
      record.U16(kNtfsTimesTag);
      record.U16(24);
      record.U64(source.fileTime);
      record.U64(source.fileTime);
      record.U64(source.fileTime);
    }
    // Taken before the end record joins the same buffer, so it counts the central records alone.
    summary.centralDirectoryBytes = record.Bytes().size();
    // 22 is the length of the end record with an empty comment.
    CheckArchiveSize(summary.centralDirectoryOffset + summary.centralDirectoryBytes + 22,
                     archivePath);
    uint32_t count = static_cast<uint32_t>(sources.size());
    record.U32(kEndOfCentralDirSignature);
    record.U16(0);  // this disk
    record.U16(0);  // disk with the central directory
    // The count is stored twice, for this disk and for the whole archive, which are the same here.
    // ListFolder's limit keeps it within 16 bits.
    record.U16(count);
    record.U16(count);
    record.U32(static_cast<uint32_t>(summary.centralDirectoryBytes));
    record.U32(static_cast<uint32_t>(summary.centralDirectoryOffset));
    record.U16(0);  // comment length
    out.WriteBuffer(record.Bytes().data(), record.Bytes().size());
    summary.archiveBytes = static_cast<uint64_t>(out.Position());
    // Closed before the rename, since Windows may refuse to rename a file that is still open.
    out.Close();

    std::error_code ec;
    // The part file sits in the target's folder, so this is a rename within one folder, and it
    // replaces an earlier archive of that name. A failure is reported under the archive's name,
    // not the part file's.
    fs::rename(FsPath(partPath), FsPath(archivePath), ec);
    if (ec) throw rtl::EFCreateError(rtl::Format(rtl::kSFCreateError, {archivePath}));
  } catch (...) {
    // The non-throwing form of remove keeps a failed clean-up from replacing the exception that is
    // passed on.
    std::error_code ignored;
    fs::remove(FsPath(partPath), ignored);
    throw;
  }
  summary.entries = static_cast<uint32_t>(sources.size());
  return summary;
}

}  // namespace tools
