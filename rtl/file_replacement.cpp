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
constexpr size_t kTempNameLength = 13;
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

std::string FolderPrefix(const std::string& folder) {
  return folder.empty() ? std::string() : IsPathDelimiter(folder.back()) ? folder : folder + "\\";
}

// A new temporary file in folder; nothing where the create failed (EFCreateError's
// cause is then the folder, not the name).
std::optional<TFileStream> CreateTempIn(const std::string& folder, std::string& tempPath) {
  const std::string prefix = FolderPrefix(folder);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    tempPath = prefix + TempName(NextTempNumber());
    try {
      if (std::optional<TFileStream> temp = TFileStream::CreateNew(tempPath)) return temp;
    } catch (const EFCreateError&) {
      break;
    }
  }
  tempPath.clear();
  return std::nullopt;
}

// Whether folder lies within `within` (is it, or below it), by the text of the two.
bool IsWithin(const std::string& folder, const std::string& within) {
  if (within.empty()) return true;
  std::string top = within;
  while (top.size() > 1 && IsPathDelimiter(top.back())) top.pop_back();
  return folder.size() >= top.size() && folder.compare(0, top.size(), top) == 0 &&
         (folder.size() == top.size() || IsPathDelimiter(folder[top.size()]) || IsPathDelimiter(top.back()));
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& path, const std::optional<TFileIdentity>& mustNotBe,
                                   const TReplacementOptions& options)
    : path_(path), mustNotBe_(mustNotBe) {
  if (!options.seenAbsent) LookForOld();
  CreateTemp(options.within);
}

void TFileReplacement::LookForOld() {
  looked_ = true;
  old_ = TFileStream::OpenToReplace(path_);
  if (old_ && mustNotBe_ && old_->Identity() == *mustNotBe_) throw EFCreateError(Format(kSFCreateError, {path_}));
}

void TFileReplacement::CreateTemp(const std::optional<std::string>& within) {
  const std::string folder = ExtractFileDir(path_);
  if (!looked_) {
    if (std::optional<TFileStream> temp = TFileStream::CreateUnnamed(folder)) {
      temp_ = std::move(*temp);
      unnamed_ = true;
      return;
    }
  }
  if (std::optional<TFileStream> temp = CreateTempIn(folder, tempPath_)) {
    temp_ = std::move(*temp);
    return;
  }
  // The first file of a folder finds it missing. With the folders made, the name may
  // reach a file it did not reach before ("sub\..\x"): looked for again.
  if (within && !old_ && ForceDirectories(folder)) {
    LookForOld();
    if (std::optional<TFileStream> temp = CreateTempIn(folder, tempPath_)) {
      temp_ = std::move(*temp);
      return;
    }
  }
  // Without long paths a short name near the limit has no room for the temporary one.
  if (within && PathFits(path_) && !PathFits(FolderPrefix(folder) + TempName(0))) {
    for (std::string below = folder, up = ExtractFileDir(folder); up != below && IsWithin(up, *within);
         below = up, up = ExtractFileDir(up)) {
      if (!PathFits(FolderPrefix(up) + TempName(0))) continue;
      if (std::optional<TFileStream> temp = CreateTempIn(up, tempPath_)) {
        temp_ = std::move(*temp);
        return;
      }
      break;
    }
  }
  throw EFCreateError(Format(kSFCreateError, {path_}));
}

TFileReplacement::~TFileReplacement() {
  if (done_) return;
  temp_.Close();
  RemoveTemp();
}

void TFileReplacement::RemoveTemp() noexcept {
  if (unnamed_) return;  // gone with its handle
  // A read-only file cannot be removed on Windows.
  if (readOnly_) ApplyFileAttributes(tempPath_, kFaArchive);
  RemoveFile(tempPath_);
}

void TFileReplacement::Commit() { PutInPlace(); }

void TFileReplacement::Commit(const TFileTime& time, uint32_t attributes) {
  // Set before the rename: by name afterwards it would cost an open of its own.
  temp_.SetStamp(time, attributes);
  readOnly_ = attributes & kFaReadOnly;
  PutInPlace();
}

void TFileReplacement::PutInPlace() {
  if (unnamed_) {
    if (temp_.LinkAs(path_) == 0) {
      temp_.Close();
      done_ = true;
      return;
    }
    // The name is taken after all: the new file gets a temporary name beside it, and
    // the old one is looked at and replaced as below.
    const std::string prefix = FolderPrefix(ExtractFileDir(path_));
    for (int attempt = 0; attempt < kTempAttempts && unnamed_; ++attempt) {
      tempPath_ = prefix + TempName(NextTempNumber());
      const uint32_t linked = temp_.LinkAs(tempPath_);
      if (linked == 0) unnamed_ = false;
      else if (linked != kErrorFileExists) break;
    }
    if (unnamed_) throw EFCreateError(Format(kSFCreateError, {path_}));
  }
  if (!looked_) {
    if (Rename(false) == 0) {
      done_ = true;
      return;
    }
    // The name is taken after all: its old file is looked at as it would have been first.
    LookForOld();
  }
  old_.reset();  // the system refuses to replace a file that is open
  done_ = true;
  if (Rename(true) != 0) {
    RemoveTemp();
    throw EFCreateError(Format(kSFCreateError, {path_}));
  }
}

// Through the open handle where the system can (by name, Wine opens, renames and closes
// the file again), else closed and by name. The new file is closed afterwards either way.
uint32_t TFileReplacement::Rename(bool replace) {
  uint32_t error = temp_.IsOpen() ? temp_.RenameTo(path_, replace) : kErrorNotSupported;
  if (error == kErrorNotSupported) {
    temp_.Close();
    error = replace ? RenameFileOver(tempPath_, path_) : RenameFileNew(tempPath_, path_);
  }
  // Where the handle's rename failed, the new file keeps its temporary name.
  temp_.Close();
  return error;
}

bool IsReplacementTempName(const std::string& name) {
  if (name.size() != kTempNameLength || !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
  for (size_t i = 3; i < 9; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

size_t RemoveReplacementLeftovers(const std::string& folder, const std::vector<std::string>& names) {
  size_t removed = 0;
  for (const std::string& name : names)
    if (IsReplacementTempName(name) && RemoveUnusedFile(FolderPrefix(folder) + name)) ++removed;
  return removed;
}

}  // namespace rtl
