#include "installer/kept_originals.h"

#include <algorithm>
#include <set>
#include <vector>

#include "installer/game_folder.h"
#include "installer/restore_script.h"
#include "payload/install_script.h"
#include "payload/staging.h"
#include "payload/unzipper.h"
#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "rtl/step_times.h"

namespace installer {

namespace {

// Room left on the drive beyond the copies themselves: the file system's own records
// and the last cluster of each file.
constexpr uint64_t kSpareBytes = 1 << 20;
constexpr uint64_t kSparePerFile = 64 << 10;

std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

std::string Problem(const std::string& backupFolder, const std::string& reason, const std::string& remedy) {
  return "Before the add-ons' script changes the game's own files, the installer keeps a copy of "
         "each of them in\r\n\r\n" +
         backupFolder + "\r\n\r\nso that the game can always be put back as it was. " + reason +
         "\r\n\r\nThe script has not been started, and no game file has changed. " + remedy + " Then press OK again.";
}

bool Held(uint32_t error) { return error == rtl::kErrorSharingViolation || error == rtl::kErrorLockViolation; }

std::string GameFileProblem(const std::string& backupFolder, const std::string& file, uint32_t error) {
  if (Held(error)) {
    return Problem(backupFolder, "\"" + file + "\" is in use by another program.",
                   "Close the game, and any program that has its files open.");
  }
  if (error == rtl::kErrorAccessDenied || error == rtl::kErrorWriteProtect) {
    return Problem(
        backupFolder,
        "The script may not change \"" + file + "\": the file is read-only, or only an administrator may change it.",
        "Clear the file's read-only attribute in its Properties, or start the installer as "
        "administrator.");
  }
  return Problem(backupFolder, "\"" + file + "\" cannot be opened (Windows error " + std::to_string(error) + ").",
                 "Check the drive.");
}

std::string FolderProblem(const std::string& backupFolder) {
  return Problem(backupFolder, "The installer may not write in that folder.",
                 "Make the folder writable for your user (in its Properties, Security).");
}

// A failure to write a copy into the backup folder.
std::string CopyProblem(const std::string& backupFolder, const std::string& file, uint32_t error) {
  if (error == rtl::kErrorDiskFull || error == rtl::kErrorHandleDiskFull) {
    return Problem(backupFolder, "The drive ran out of space while copying \"" + file + "\".",
                   "Free some space on the drive.");
  }
  if (Held(error)) return GameFileProblem(backupFolder, file, error);
  if (error == rtl::kErrorAccessDenied || error == rtl::kErrorWriteProtect) return FolderProblem(backupFolder);
  return Problem(backupFolder, "Copying \"" + file + "\" failed (Windows error " + std::to_string(error) + ").",
                 "Check the drive.");
}

// The copy holds the same bytes as the game's file.
bool SameBytes(const std::string& a, const std::string& b, const std::function<void()>& heartbeat) {
  rtl::TFileStream one = rtl::TFileStream::OpenRead(a);
  rtl::TFileStream two = rtl::TFileStream::OpenRead(b);
  if (one.Size() != two.Size()) return false;
  std::vector<char> x(1 << 20), y(1 << 20);
  for (;;) {
    const size_t got = one.Read(x.data(), x.size());
    if (two.Read(y.data(), got) != got || std::char_traits<char>::compare(x.data(), y.data(), got) != 0) return false;
    if (got < x.size()) return true;
    if (heartbeat) heartbeat();
  }
}

// Writes a small file of the backup folder under a temporary name and renames it.
bool WriteBackupFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + kKeepingSuffix;
  try {
    rtl::TFileStream out = rtl::TFileStream::Create(temporary);
    out.WriteBuffer(text.data(), text.size());
  } catch (const rtl::EStreamError&) {
    rtl::RemoveFile(temporary);
    return false;
  }
  return rtl::RenameFileOver(temporary, path) == 0;
}

// The kept files the restore script lists: every file below the backup folder's own
// top level, which holds only the script and the read-me.
std::vector<std::string> KeptFiles(const std::string& backupFolder) {
  std::vector<std::string> kept;
  for (const std::string& file : rtl::FilesBelow(backupFolder)) {
    if (file.find('\\') != std::string::npos && !file.ends_with(kKeepingSuffix)) kept.push_back(file);
  }
  return kept;
}

}  // namespace

TKeepOutcome KeepOriginals(const std::string& gameFolder, const std::vector<std::string>& files,
                           const std::function<void()>& heartbeat) {
  TKeepOutcome outcome;
  const std::string backupFolder = InGameFolder(gameFolder, payload::kKeptOriginalsFolder);
  std::vector<std::string> toCopy;
  uint64_t bytes = kSpareBytes;
  for (const std::string& file : files) {
    const std::string original = InGameFolder(gameFolder, file);
    if (!rtl::FileExists(original)) continue;
    // What the script could not change now makes no copy worth keeping: it would stop
    // half-way on that file.
    if (const uint32_t error = rtl::TryOpenForWriting(original)) {
      outcome.problem = GameFileProblem(backupFolder, file, error);
      return outcome;
    }
    if (rtl::FileExists(InGameFolder(backupFolder, file))) continue;
    toCopy.push_back(file);
    bytes += static_cast<uint64_t>(std::max<int64_t>(rtl::FileSizeOf(original), 0)) + kSparePerFile;
  }
  const std::string readMe = InGameFolder(backupFolder, kKeptReadMeName);
  const std::string restore = InGameFolder(backupFolder, kRestoreScriptName);
  // A later install with nothing new to keep writes nothing at all.
  if (toCopy.empty() && (!rtl::DirectoryExists(backupFolder) || rtl::FileExists(restore))) return outcome;

  uint64_t free = 0;
  if (!toCopy.empty() && rtl::FreeSpaceOf(gameFolder, free) == 0 && free < bytes) {
    outcome.problem = Problem(
        backupFolder,
        "The copies need " + Megabytes(bytes) + " on the game's drive, and only " + Megabytes(free) + " are free.",
        "Free at least " + Megabytes(bytes - free) + " on that drive.");
    return outcome;
  }
  for (const std::string& file : toCopy) {
    const std::string kept = InGameFolder(backupFolder, file);
    const std::string temporary = kept + kKeepingSuffix;
    if (!rtl::ForceDirectories(rtl::ExtractFileDir(kept))) {
      outcome.problem = FolderProblem(backupFolder);
      return outcome;
    }
    // A copy left half-done by an earlier run is no use.
    rtl::RemoveFile(temporary);
    const std::string original = InGameFolder(gameFolder, file);
    uint32_t error = rtl::CopyFileOver(original, temporary, heartbeat);
    if (error == 0) {
      bool same = false;
      try {
        same = SameBytes(original, temporary, heartbeat);
      } catch (const rtl::EStreamError&) {
        // Neither file could be read back: reported as a copy that does not match.
      }
      if (same) {
        error = rtl::RenameFileOver(temporary, kept);
      } else {
        outcome.problem = Problem(backupFolder, "The copy of \"" + file + "\" does not match the game's file.",
                                  "Check the drive for errors.");
      }
    }
    if (error != 0) outcome.problem = CopyProblem(backupFolder, file, error);
    if (!outcome.problem.empty()) {
      rtl::RemoveFile(temporary);
      return outcome;
    }
    outcome.copied.push_back(file);
  }
  if ((!rtl::FileExists(readMe) && !WriteBackupFile(readMe, KeptReadMeText())) ||
      !WriteBackupFile(restore, RestoreScriptText(KeptFiles(backupFolder)))) {
    outcome.problem = FolderProblem(backupFolder);
  }
  return outcome;
}

std::vector<std::string> FilesTheScriptChanges(const std::string& gameFolder, const std::string& scriptName,
                                               const payload::TStagedArchive& archive) {
  const std::string scriptPath = InGameFolder(gameFolder, scriptName);
  if (!rtl::FileExists(scriptPath)) return {};
  std::string text;
  {
    rtl::TFileStream in = rtl::TFileStream::OpenRead(scriptPath);
    text.resize(static_cast<size_t>(in.Size()));
    in.ReadBuffer(text.data(), text.size());
  }
  payload::TUnZipper unzipper;
  unzipper.SetFileName(archive.path);
  unzipper.SetArchiveStream(archive.file);
  unzipper.Examine();
  std::set<std::string> packFiles;
  for (const payload::TFullZipFileEntry& entry : unzipper.Entries()) packFiles.insert(entry.ArchiveFileName);
  const auto isFolder = [&](const std::string& relative) {
    return rtl::DirectoryExists(InGameFolder(gameFolder, relative));
  };
  return payload::ChangedGameFiles(text, packFiles, isFolder).gameFiles;
}

bool OriginalsKept(TInstallHost& host, const payload::TStagedArchive& archive,
                   const std::function<void()>& beforeMessage) {
  const std::string folder = host.FolderText();
  const std::vector<std::string> files = FilesTheScriptChanges(folder, host.PostInstallCommand(), archive);
  rtl::MarkStep("script read");
  const TKeepOutcome outcome = KeepOriginals(folder, files, [&] { host.KeepAnswering(); });
  if (outcome.problem.empty()) return true;
  beforeMessage();
  host.ShowMessage(kKeepFailedCaption, outcome.problem);
  return false;
}

}  // namespace installer
