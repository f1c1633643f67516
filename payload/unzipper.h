#pragma once
// TUnZipper: reads a ZIP archive's directory and writes its entries below a folder.
// Every failure is an exception; the archive and any output file are closed first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payload/zip_entry.h"
#include "rtl/file_stream.h"

namespace payload {

class TUnZipper {
public:
  TUnZipper();
  ~TUnZipper();
  TUnZipper(const TUnZipper&) = delete;
  TUnZipper& operator=(const TUnZipper&) = delete;

  void SetFileName(const std::string& archivePath);
  void SetOutputPath(const std::string& folder);
  const std::string& FileName() const { return fileName_; }
  const std::string& OutputPath() const { return outputPath_; }

  // Reads the archive's directory into Entries(); writes nothing.
  void Examine();
  // Reads the directory again and extracts every entry in directory order.
  void UnZipAllFiles();

  const std::vector<TFullZipFileEntry>& Entries() const { return entries_; }
  bool Busy() const { return busy_; }

  // Called between blocks and entries while UnZipAllFiles runs, so that a GUI caller can
  // show the system it is alive; it must not touch the extractor. Often: rate it there.
  void SetHeartbeat(std::function<void()> heartbeat) { heartbeat_ = std::move(heartbeat); }

private:
  class TArchiveReader;

  void OpenInput();
  void CloseInput() noexcept;
  void ReadZipDirectory();
  void ReadCentralHeader(TFullZipFileEntry& entry);
  void UnZipOneFile(TFullZipFileEntry& entry);
  std::string OutputFileName(const TFullZipFileEntry& entry) const;
  void CopyStored(const TFullZipFileEntry& entry, rtl::TFileStream& out, uint32_t& crc);
  void Inflate(rtl::TFileStream& out, uint32_t& crc);
  void Beat() const {
    if (heartbeat_) heartbeat_();
  }

  std::string fileName_;
  std::string outputPath_;
  bool busy_ = false;
  std::vector<TFullZipFileEntry> entries_;
  std::unique_ptr<TArchiveReader> reader_;
  std::vector<unsigned char> extraField_;
  std::vector<unsigned char> outBuffer_;
  struct TInflater;
  std::unique_ptr<TInflater> inflater_;
  std::function<void()> heartbeat_;
};

}  // namespace payload
