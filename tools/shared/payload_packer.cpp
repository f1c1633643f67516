#include "tools/shared/payload_packer.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "payload/zip_entry.h"
#include "payload/zip_records.h"
#include "rtl/format.h"
#include "rtl/utf_path.h"
#include "tools/shared/console_session.h"
#include "tools/shared/file_times.h"
#include "tools/shared/pe_image.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
namespace zip = payload::zip;

constexpr uint16_t kVersionNeeded = 20;  // 2.0: deflate
constexpr uint8_t kMadeByVersion = 31;   // 3.1, on host 0: the attributes are MS-DOS ones
constexpr uint32_t kArchiveAttribute = 0x20;
constexpr uint64_t kMax32 = zip::kZip64Marker - 1;  // the marker itself would announce Zip64 fields
constexpr size_t kMaxEntries = 0xFFFF;
constexpr size_t kBlock = 1 << 20;
// 100-ns intervals between 1601-01-01 (FILETIME's epoch) and 1970-01-01.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000ll;

struct TSource {
  std::string name;
  std::string path;
  uint64_t size = 0;
  uint16_t dosDate = 0;
  uint16_t dosTime = 0;
  uint64_t fileTime = 0;  // the modification time as FILETIME
};

struct TCompressed {
  std::vector<unsigned char> data;
  uint32_t crc = 0;
  std::exception_ptr error;
  bool done = false;
};

TSource Describe(const fs::directory_entry& item, const std::string& folder) {
  TSource source;
  source.name = rtl::Utf8FromPath(item.path().filename());
  source.path = rtl::Utf8FromPath(item.path());
  // Asked first: the questions below follow links.
  if (IsLinkByName(source.path)) {
    throw EPackError(rtl::Format(kSErrLinkInPack, {source.path}));
  }
  if (item.is_directory()) {
    throw EPackError(rtl::Format(kSErrSubfolder, {folder, source.name}));
  }
  if (!item.is_regular_file()) {
    throw EPackError(rtl::Format(kSErrNotRegularFile, {source.path}));
  }
  if (!IsPlainEntryName(source.name)) {
    throw EPackError(rtl::Format(kSErrEntryName, {source.name}));
  }
  source.size = item.file_size();
  if (source.size > kMax32) {
    throw EPackError(rtl::Format(kSErrEntryTooLarge, {source.path, source.size, kMax32}));
  }
  // An installer (last season's, a copy of the template) would be unpacked into the
  // player's game folder, its own payload and all.
  if (IsAddonInstaller(source.path)) {
    throw EPackError(rtl::Format(kSErrInstallerInPack, {source.path}));
  }
  source.fileTime = LastWriteFileTime(source.path);
  const uint32_t dosDateTime = DosDateTimeFromFileTime(source.fileTime);
  source.dosDate = static_cast<uint16_t>(dosDateTime >> 16);
  source.dosTime = static_cast<uint16_t>(dosDateTime);
  return source;
}

std::vector<TSource> ListFolder(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(rtl::PathFromUtf8(folder), ec);
  if (ec) {
    throw EPackError(rtl::Format(kSErrReadFolder, {folder, ec.message()}));
  }
  std::vector<TSource> sources;
  for (const fs::directory_entry& item : it) sources.push_back(Describe(item, folder));
  if (sources.empty()) throw EPackError(rtl::Format(kSErrEmptyFolder, {folder}));
  if (sources.size() > kMaxEntries) {
    throw EPackError(rtl::Format(kSErrTooManyFiles, {folder, sources.size(), kMaxEntries}));
  }
  std::sort(sources.begin(), sources.end(), [](const TSource& a, const TSource& b) { return a.name < b.name; });
  return sources;
}

// Buffers kept per thread across entries: fresh buffers per entry cost more in page
// faults than the deflate itself on the flat parts of textures.
struct TScratch {
  std::vector<unsigned char> input = std::vector<unsigned char>(kBlock);
  std::vector<unsigned char> output = std::vector<unsigned char>(kBlock);
};

using TSink = std::function<void(const unsigned char* data, size_t count)>;

// Deflates one file a block at a time, handing the compressed bytes to sink as they
// come; returns the CRC-32 of what was read.
uint32_t Deflate(const TSource& source, int level, TScratch& scratch, const TSink& sink) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw EPackError(kSErrNoMemoryToCompress);
  }
  struct TDeflateEnd {
    z_stream& z;
    ~TDeflateEnd() { deflateEnd(&z); }
  } end{z};

  // A link put in the file's place after the listing is refused here, not packed; a
  // file of another size is not the one listed.
  TToolFile file = TToolFile::OpenPackFile(source.path);
  if (file.Size() != source.size) {
    throw EPackError(rtl::Format(kSErrChangedWhilePacked, {source.path}));
  }
  uint32_t crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
  uint64_t total = 0;
  int flush = Z_NO_FLUSH;
  do {
    ThrowIfStopRequested();
    size_t got = file.ReadAt(total, scratch.input.data(), scratch.input.size());
    total += got;
    crc = static_cast<uint32_t>(crc32(crc, scratch.input.data(), static_cast<uInt>(got)));
    flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = scratch.input.data();
    z.avail_in = static_cast<uInt>(got);
    int result;
    do {
      z.next_out = scratch.output.data();
      z.avail_out = static_cast<uInt>(scratch.output.size());
      result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) throw EPackError(rtl::Format(kSErrCompress, {source.path}));
      size_t produced = scratch.output.size() - z.avail_out;
      if (produced) sink(scratch.output.data(), produced);
    } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  } while (flush != Z_FINISH);
  if (total != source.size) {
    throw EPackError(rtl::Format(kSErrChangedWhilePacked, {source.path}));
  }
  return crc;
}

// Compresses the smaller entries on worker threads, at most a few entries ahead of the
// writer, so that memory stays bounded; the writer takes them in order, each once, and
// compresses the larger ones itself, straight into the archive.
class TCompressor {
public:
  TCompressor(const std::vector<TSource>& sources, const TPackOptions& options)
      : sources_(sources), options_(options), slots_(sources.size()) {
    int threads = std::max(1, options.threads);
    window_ = 2 * static_cast<size_t>(threads);
    if (threads > 1) {
      for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    }
  }
  ~TCompressor() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    room_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  bool Streamed(size_t index) const { return sources_[index].size > options_.streamAbove; }

  TCompressed Take(size_t index) {
    if (workers_.empty()) {
      TCompressed result;
      result.crc = Deflate(sources_[index], options_.level, scratch_, InMemory(result));
      return result;
    }
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return slots_[index].done; });
    TCompressed result = std::move(slots_[index]);
    if (result.error) std::rethrow_exception(result.error);
    return result;
  }

  // The writer is done with every entry before index: workers may move on.
  void Passed(size_t index) {
    {
      std::lock_guard lock(mutex_);
      passed_ = index;
    }
    room_.notify_all();
  }

private:
  static TSink InMemory(TCompressed& result) {
    return [&result](const unsigned char* data, size_t count) {
      result.data.insert(result.data.end(), data, data + count);
    };
  }

  void Work() {
    TScratch scratch;
    for (;;) {
      size_t index;
      {
        std::unique_lock lock(mutex_);
        for (;;) {
          while (next_ < sources_.size() && Streamed(next_)) ++next_;
          if (stop_ || next_ >= sources_.size()) return;
          if (next_ < passed_ + window_) break;
          room_.wait(lock);
        }
        index = next_++;
      }
      TCompressed result;
      try {
        result.crc = Deflate(sources_[index], options_.level, scratch, InMemory(result));
      } catch (...) {
        result.data.clear();
        result.error = std::current_exception();
      }
      result.done = true;
      {
        std::lock_guard lock(mutex_);
        slots_[index] = std::move(result);
        if (slots_[index].error) stop_ = true;  // nothing after a failure is needed
      }
      ready_.notify_all();
    }
  }

  const std::vector<TSource>& sources_;
  const TPackOptions& options_;
  std::vector<TCompressed> slots_;
  TScratch scratch_;  // for compressing on the calling thread
  std::vector<std::thread> workers_;
  size_t window_ = 2;
  size_t next_ = 0;
  size_t passed_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
};

using TBytes = std::vector<unsigned char>;

// What the central directory repeats of an entry written before it.
struct TWritten {
  uint32_t crc;
  uint32_t compressedSize;
  uint32_t localHeaderOffset;
};

// Appends to the archive and refuses to let it pass its limit, before the bytes that
// would pass it are written.
class TArchiveWriter {
public:
  TArchiveWriter(TToolFile& file, uint64_t limit, size_t fileCount)
      : file_(file), limit_(std::min(limit, kMax32)), fileCount_(fileCount) {}

  uint64_t Position() const { return position_; }
  // The entry being written, for the refusal; null for the central directory.
  void SetEntry(const TSource* source, size_t index) {
    entry_ = source;
    index_ = index;
  }
  void Append(const void* data, size_t count) {
    if (position_ + count > limit_) TooBig();
    file_.WriteAt(position_, data, count);
    position_ += count;
  }
  void Append(const TBytes& bytes) { Append(bytes.data(), bytes.size()); }
  void Patch(uint64_t at, const TBytes& bytes) { file_.WriteAt(at, bytes.data(), bytes.size()); }

private:
  [[noreturn]] void TooBig() const {
    std::string where =
        entry_ ? rtl::Format(kSAtEntry, {entry_->name, index_ + 1, fileCount_}) : std::string(kSAtCentralDirectory);
    throw EPackError(rtl::Format(kSErrArchiveTooLarge, {limit_, where}));
  }

  TToolFile& file_;
  uint64_t limit_;
  size_t fileCount_;
  uint64_t position_ = 0;
  const TSource* entry_ = nullptr;
  size_t index_ = 0;
};

// The archive's records, each as the section of PKWARE's APPNOTE named above it lays it
// out (payload/zip_records.h); every archive this packer writes is made of these four.

void AppendName(TBytes& out, const std::string& name) { out.insert(out.end(), name.begin(), name.end()); }

// 4.3.7 Local file header, then the name. Sizes and CRC stand in the header itself
// (flags 0: no data descriptor); no extra field.
void AppendLocalFileHeader(TBytes& out, const TSource& source, uint32_t crc, uint32_t compressedSize) {
  zip::TLocalHeader h;
  h.versionNeeded = kVersionNeeded;
  h.flags = 0;
  h.method = zip::kMethodDeflated;
  h.dosTime = source.dosTime;
  h.dosDate = source.dosDate;
  h.crc32 = crc;
  h.compressedSize = compressedSize;
  h.uncompressedSize = static_cast<uint32_t>(source.size);
  h.nameLength = static_cast<uint16_t>(source.name.size());
  h.extraLength = 0;
  zip::AppendRecord(out, h);
  AppendName(out, source.name);
}

// 4.5.5 NTFS extra field, the central header's only one. Only the modification time is
// known for certain here; it stands for all three, so the bytes do not depend on when
// the files were last read.
void AppendNtfsTimes(TBytes& out, uint64_t fileTime) {
  zip::TNtfsTimes times;
  times.modified = fileTime;
  times.accessed = fileTime;
  times.created = fileTime;
  zip::AppendRecord(out, times);
}

// 4.3.12 Central directory file header, then the name and the extra field.
void AppendCentralFileHeader(TBytes& out, const TSource& source, const TWritten& written) {
  zip::TCentralHeader h;
  h.madeByVersion = kMadeByVersion;
  h.host = payload::kOsMsDos;
  h.versionNeeded = kVersionNeeded;
  h.flags = 0;
  h.method = zip::kMethodDeflated;
  h.dosTime = source.dosTime;
  h.dosDate = source.dosDate;
  h.crc32 = written.crc;
  h.compressedSize = written.compressedSize;
  h.uncompressedSize = static_cast<uint32_t>(source.size);
  h.nameLength = static_cast<uint16_t>(source.name.size());
  h.extraLength = zip::TNtfsTimes::kSize;
  h.commentLength = 0;
  h.diskNumberStart = 0;
  h.internalAttributes = 0;
  h.externalAttributes = kArchiveAttribute;
  h.localHeaderOffset = written.localHeaderOffset;
  zip::AppendRecord(out, h);
  AppendName(out, source.name);
  AppendNtfsTimes(out, source.fileTime);
}

// 4.3.16 End of central directory record: one disk, no comment.
void AppendEndOfCentralDirectory(TBytes& out, uint16_t entries, uint32_t directorySize, uint32_t directoryOffset) {
  zip::TEndRecord end;
  end.diskNumber = 0;
  end.directoryDisk = 0;
  end.entriesOnDisk = entries;
  end.totalEntries = entries;
  end.directorySize = directorySize;
  end.directoryOffset = directoryOffset;
  end.commentLength = 0;
  zip::AppendRecord(out, end);
}

// A large entry goes into the archive as it is compressed; its header, written first
// with the sizes unknown, is filled in afterwards. The header keeps its final form
// (flags 0, no data descriptor), so the archive is the same as one written whole.
TWritten StreamEntry(const TSource& source, int level, TScratch& scratch, TArchiveWriter& out) {
  const uint64_t offset = out.Position();
  TBytes header;
  AppendLocalFileHeader(header, source, 0, 0);
  out.Append(header);
  uint64_t compressed = 0;
  const uint32_t crc = Deflate(source, level, scratch, [&](const unsigned char* data, size_t count) {
    out.Append(data, count);
    compressed += count;
  });
  header.clear();
  AppendLocalFileHeader(header, source, crc, static_cast<uint32_t>(compressed));
  out.Patch(offset, header);
  return {crc, static_cast<uint32_t>(compressed), static_cast<uint32_t>(offset)};
}

// A smaller entry, compressed beforehand on a worker.
TWritten WriteEntry(const TSource& source, const TCompressed& entry, TArchiveWriter& out) {
  const uint64_t offset = out.Position();
  const uint32_t compressedSize = static_cast<uint32_t>(entry.data.size());
  TBytes header;
  AppendLocalFileHeader(header, source, entry.crc, compressedSize);
  out.Append(header);
  out.Append(entry.data);
  return {entry.crc, compressedSize, static_cast<uint32_t>(offset)};
}

// Every entry in order, local header then data; what the directory needs of each.
std::vector<TWritten> WriteEntries(const std::vector<TSource>& sources, const TPackOptions& options,
                                   TArchiveWriter& out) {
  std::vector<TWritten> written;
  written.reserve(sources.size());
  TCompressor compressor(sources, options);
  TScratch scratch;  // for the entries streamed on this thread
  for (size_t i = 0; i < sources.size(); ++i) {
    ThrowIfStopRequested();
    out.SetEntry(&sources[i], i);
    written.push_back(compressor.Streamed(i) ? StreamEntry(sources[i], options.level, scratch, out)
                                             : WriteEntry(sources[i], compressor.Take(i), out));
    compressor.Passed(i + 1);
  }
  out.SetEntry(nullptr, 0);
  return written;
}

}  // namespace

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

uint32_t DosDateTimeFromCalendar(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  if (year > 2107) return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
  uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
  uint32_t time = static_cast<uint32_t>(hour << 11 | minute << 5 | std::min(second, 59) / 2);
  return date << 16 | time;
}

uint32_t DosDateTimeFromFileTime(uint64_t fileTime) {
  using namespace std::chrono;
  // Whole seconds since 1970, rounded down.
  int64_t intervals = static_cast<int64_t>(fileTime) - kFileTimeUnixEpoch;
  int64_t seconds = intervals / 10'000'000 - (intervals % 10'000'000 < 0 ? 1 : 0);
  sys_seconds when{std::chrono::seconds{seconds}};
  sys_days day = floor<days>(when);
  year_month_day date{day};
  hh_mm_ss<std::chrono::seconds> time{when - day};
  return DosDateTimeFromCalendar(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                                 static_cast<int>(static_cast<unsigned>(date.day())),
                                 static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                                 static_cast<int>(time.seconds().count()));
}

TPackSummary PackFolderInto(const std::string& folder, TToolFile& archive, const TPackOptions& options) {
  const std::vector<TSource> sources = ListFolder(folder);
  TArchiveWriter out(archive, options.maxArchiveBytes, sources.size());
  const std::vector<TWritten> written = WriteEntries(sources, options, out);
  ThrowIfStopRequested();

  TPackSummary summary;
  for (size_t i = 0; i < sources.size(); ++i) {
    summary.unpackedBytes += sources[i].size;
    summary.compressedBytes += written[i].compressedSize;
  }
  summary.centralDirectoryOffset = out.Position();
  TBytes directory;
  for (size_t i = 0; i < sources.size(); ++i) AppendCentralFileHeader(directory, sources[i], written[i]);
  summary.centralDirectoryBytes = directory.size();
  const uint16_t count = static_cast<uint16_t>(sources.size());
  AppendEndOfCentralDirectory(directory, count, static_cast<uint32_t>(summary.centralDirectoryBytes),
                              static_cast<uint32_t>(summary.centralDirectoryOffset));
  out.Append(directory);
  summary.archiveBytes = out.Position();
  summary.entries = count;
  return summary;
}

TPackSummary PackFolder(const std::string& folder, const std::string& archivePath, const TPackOptions& options) {
  std::string partPath = archivePath + ".part";
  TScratchGuard guard(partPath);
  TToolFile archive = TToolFile::CreateScratch(partPath, archivePath);
  TPackSummary summary = PackFolderInto(folder, archive, options);
  archive.Close();
  CommitScratch(partPath, archivePath);
  guard.Release();
  return summary;
}

}  // namespace tools
