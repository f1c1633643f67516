#include "rtl/file_replacement.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_system.h"
#include "rtl/format.h"

namespace rtl {

namespace {

// "~tv" and six hex digits: short, so a name near the path limit still has room for it.
constexpr const char* kTempPrefix = "~tv";
constexpr const char* kTempSuffix = ".tmp";
constexpr int kTempAttempts = 64;

std::string TempName(uint32_t n) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%06x%s", kTempPrefix, n & 0xFFFFFFu, kTempSuffix);
  return name;
}

// Different on every call and in every run, so that two installers, or a temporary file
// a killed run left behind, rarely meet; a taken name is skipped anyway.
uint32_t NextTempNumber() {
  static std::atomic<uint32_t> counter{static_cast<uint32_t>(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 2654435761u)};
  return counter.fetch_add(0x9E3779B1u);
}

TFileStream CreateTempBeside(const std::string& path, std::string& tempPath) {
  const std::string folder = ExtractFileDir(path);
  const std::string prefix = folder.empty() ? std::string() : IsPathDelimiter(folder.back()) ? folder : folder + "\\";
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    tempPath = prefix + TempName(NextTempNumber());
    try {
      if (std::optional<TFileStream> temp = TFileStream::CreateNew(tempPath)) return std::move(*temp);
    } catch (const EFCreateError&) {
      break;
    }
  }
  tempPath.clear();
  throw EFCreateError(Format(kSFCreateError, {path}));
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& path, const std::optional<TFileIdentity>& mustNotBe)
    : path_(path) {
  old_ = TFileStream::OpenToReplace(path);
  if (old_ && mustNotBe && old_->Identity() == *mustNotBe) throw EFCreateError(Format(kSFCreateError, {path}));
  temp_ = CreateTempBeside(path, tempPath_);
}

TFileReplacement::~TFileReplacement() {
  if (done_) return;
  temp_.Close();
  RemoveFile(tempPath_);
}

void TFileReplacement::Commit() {
  temp_.Close();
  old_.reset();  // the system refuses to replace a file that is open
  done_ = true;
  if (RenameFileOver(tempPath_, path_) != 0) {
    RemoveFile(tempPath_);
    throw EFCreateError(Format(kSFCreateError, {path_}));
  }
}

bool IsReplacementTempName(const std::string& name) {
  return name.size() == 13 && name.starts_with(kTempPrefix) && name.ends_with(kTempSuffix);
}

}  // namespace rtl
