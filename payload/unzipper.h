#pragma once
// TUnZipper: reads a ZIP archive's directory and writes its entries below a folder.
// Every failure is an exception; the archive and any output file are closed first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "payload/zip_entry.h"
#include "rtl/file_stream.h"

namespace payload {

class TArchiveReader;

class TUnZipper {
public:
  TUnZipper();
  ~TUnZipper();
  TUnZipper(const TUnZipper&) = delete;
  TUnZipper& operator=(const TUnZipper&) = delete;

  void SetFileName(const std::string& archivePath);
  // From now on the archive is read through this open file (a copy of its handle is
  // kept), never opened by its name, which still names it in messages: the bytes read
  // are those the caller holds, whatever the name comes to mean meanwhile.
  void SetArchiveStream(const rtl::TFileStream& archive);
  void SetOutputPath(const std::string& folder);
  const std::string& FileName() const { return fileName_; }
  const std::string& OutputPath() const { return outputPath_; }

  // Reads the archive's directory into Entries(); writes nothing.
  void Examine();
  // Reads the directory again and extracts every entry in directory order.
  void UnZipAllFiles();

  // Reads the directory and the bytes of the entry that would land last under this
  // name (Windows compares names without regard to case) into memory; writes nothing.
  // Nothing when no file entry has the name; an entry over limit bytes is refused as a
  // damaged archive. The checks and messages are UnZipAllFiles'.
  std::optional<std::string> ReadEntry(const std::string& diskFileName, uint64_t limit);

  const std::vector<TFullZipFileEntry>& Entries() const { return entries_; }
  bool Busy() const { return busy_; }
  // How many of Entries() the running UnZipAllFiles has written whole: its progress.
  size_t EntriesDone() const { return entriesDone_; }

  // Called between blocks and entries while UnZipAllFiles runs, so that a GUI caller can
  // show the system it is alive and how far it is; it may read the extractor's state but
  // must not call its operations. Often: rate it there.
  void SetHeartbeat(std::function<void()> heartbeat) { heartbeat_ = std::move(heartbeat); }

private:
  struct TInflater;
  struct TEntryData {
    uint16_t method;
    int64_t start;     // where the entry's data begins
    bool nameDecoded;  // the local name is text
    bool nameAgrees;   // and the directory's
  };
  struct TFolderStamp {
    std::string path;
    rtl::TFileTime time;
    uint32_t attributes;
  };

  void OpenInput();
  void CloseInput() noexcept;

  void ReadZipDirectory();
  TFullZipFileEntry ReadCentralHeader();

  void UnZipOneFile(TFullZipFileEntry& entry);
  TEntryData ReadLocalHeader(TFullZipFileEntry& entry);
  // What no entry may be, read or written: named two ways, encrypted, a patch, packed
  // by another method, or named in bytes that are no text.
  static void RefuseUnreadable(const TFullZipFileEntry& entry, const TEntryData& data);
  std::string OutputFileName(const TFullZipFileEntry& entry) const;
  uint64_t WriteStored(const TFullZipFileEntry& entry, rtl::TFileStream& out, uint32_t& crc);
  uint64_t WriteInflated(const TFullZipFileEntry& entry, rtl::TFileStream& out, uint32_t& crc);
  bool SeenAbsent(const std::string& outPath);
  void StampFolders() noexcept;
  void Beat() const {
    if (heartbeat_) heartbeat_();
  }

  std::string fileName_;
  rtl::TFileStream archiveStream_;  // not open: the archive is opened by its name
  std::string outputPath_;
  bool busy_ = false;
  size_t entriesDone_ = 0;
  std::vector<TFullZipFileEntry> entries_;
  std::vector<TFolderStamp> folderStamps_;
  // The names each folder written into held when the run first met it.
  std::unordered_map<std::string, std::unordered_set<std::string>> folderNames_;
  std::unordered_set<std::string> entryTempNames_;  // the archive's own names of that form
  std::unique_ptr<TArchiveReader> reader_;
  std::optional<rtl::TFileIdentity> archiveIdentity_;  // no entry may replace the archive
  std::unique_ptr<unsigned char[]> outBuffer_;         // stored blocks, or gathered inflate output
  std::unique_ptr<TInflater> inflater_;
  std::function<void()> heartbeat_;
};

}  // namespace payload
