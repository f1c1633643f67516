#include "installer/kept_originals.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "installer/game_archive.h"
#include "installer/game_folder.h"
#include "installer/restore_script.h"
#include "payload/payload_digest.h"
#include "payload/install_script.h"
#include "payload/staging.h"
#include "payload/zip_crc.h"
#include "payload/zip_entry.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "rtl/oem_text.h"
#include "rtl/sha256.h"
#include "rtl/step_times.h"
#include "rtl/utf.h"

namespace installer {

namespace {

using payload::LowerAscii;

// Room left on the drive beyond the copies themselves: the file system's own records
// and the last cluster of each file.
constexpr uint64_t kSpareBytes = 1 << 20;
constexpr uint64_t kSparePerFile = 64 << 10;
// The command interpreter works in folders and on files of fewer characters than this.
constexpr size_t kInterpreterPathLimit = 259;

std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

std::string Problem(const std::string& backupFolder, const std::string& reason, const std::string& remedy) {
  return "Before the add-ons are unpacked and their script changes the game's own files, the installer keeps a "
         "copy of each of them in\r\n\r\n" +
         backupFolder + "\r\n\r\nso that the game can always be put back as it was. " + reason +
         "\r\n\r\nNothing has been unpacked, the script has not been started, and no game file has changed. " + remedy +
         " Then press OK again.";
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
        "The add-ons may not change \"" + file + "\": the file is read-only, or only an administrator may change it.",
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

// The copy holds the same bytes as the game's file; its digest comes from the same read.
bool SameBytes(const std::string& a, const std::string& b, const std::function<void()>& heartbeat,
               std::string& digest) {
  rtl::TFileStream one = rtl::TFileStream::OpenRead(a);
  rtl::TFileStream two = rtl::TFileStream::OpenRead(b);
  if (one.Size() != two.Size()) return false;
  rtl::TSha256 sha;
  std::vector<char> x(1 << 20), y(1 << 20);
  for (;;) {
    const size_t got = one.Read(x.data(), x.size());
    if (two.Read(y.data(), got) != got || std::char_traits<char>::compare(x.data(), y.data(), got) != 0) return false;
    sha.Update(y.data(), got);
    if (got < x.size()) break;
    if (heartbeat) heartbeat();
  }
  digest = rtl::TSha256::Hex(sha.Finish());
  return true;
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

std::optional<std::string> ReadSmallFile(const std::string& path, uint64_t limit) {
  if (!rtl::FileExists(path)) return std::nullopt;
  try {
    rtl::TFileStream in = rtl::TFileStream::OpenRead(path);
    if (in.Size() < 0 || static_cast<uint64_t>(in.Size()) > limit) return std::nullopt;
    std::string text(static_cast<size_t>(in.Size()), '\0');
    in.ReadBuffer(text.data(), text.size());
    return text;
  } catch (const rtl::EStreamError&) {
    return std::nullopt;
  }
}

// The kept files the restore script lists, relative to the game folder: every file
// below the backup folder's own top level, which holds only the script, the read-me and
// the note; the game folder's own top-level files are kept in a folder of their own.
std::vector<std::string> KeptFiles(const std::string& backupFolder) {
  std::vector<std::string> kept;
  const std::string topLevel = LowerAscii(kKeptTopLevelFolder) + "\\";
  const std::string aside = LowerAscii(kReplacedCopiesFolder) + "\\";
  for (const std::string& file : rtl::FilesBelow(backupFolder)) {
    const std::string lower = LowerAscii(file);
    if (file.find('\\') == std::string::npos || file.ends_with(kKeepingSuffix) || lower.starts_with(aside)) continue;
    kept.push_back(lower.starts_with(topLevel) ? file.substr(topLevel.size()) : file);
  }
  return kept;
}

// The note beside the copies, one record a line:
//   made NAME                   a top-level name the add-ons brought or made
//   kept SIZE SHA256 PATH       a copy as it was kept
//   installed SIZE SHA256 PATH  the game's file as the add-ons' script left it
struct TFileRecord {
  int64_t size = -1;
  std::string digest;
  std::string path;
};

struct TStateNote {
  std::map<std::string, std::string> made;       // lower case to the name
  std::map<std::string, TFileRecord> kept;       // by lower-case path
  std::map<std::string, TFileRecord> installed;  // by lower-case path
};

std::optional<TFileRecord> ParseRecord(const std::string& rest) {
  const size_t size = rest.find(' '), digest = size == std::string::npos ? size : rest.find(' ', size + 1);
  if (digest == std::string::npos) return std::nullopt;
  TFileRecord record;
  try {
    record.size = std::stoll(rest.substr(0, size));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  record.digest = rest.substr(size + 1, digest - size - 1);
  record.path = rest.substr(digest + 1);
  return record;
}

TStateNote ReadStateNote(const std::string& backupFolder) {
  TStateNote note;
  const std::optional<std::string> text = ReadSmallFile(InGameFolder(backupFolder, kStateNoteName), kMaxScriptBytes);
  if (!text) return note;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("made ")) {
      note.made[LowerAscii(line.substr(5))] = line.substr(5);
    } else if (line.starts_with("kept ")) {
      if (const auto record = ParseRecord(line.substr(5))) note.kept[LowerAscii(record->path)] = *record;
    } else if (line.starts_with("installed ")) {
      if (const auto record = ParseRecord(line.substr(10))) note.installed[LowerAscii(record->path)] = *record;
    }
  }
  return note;
}

std::string RecordLine(const char* kind, const TFileRecord& record) {
  return std::string(kind) + " " + std::to_string(record.size) + " " + record.digest + " " + record.path + "\r\n";
}

std::string StateNoteText(const TStateNote& note) {
  std::string text;
  for (const auto& [lower, name] : note.made) text += "made " + name + "\r\n";
  for (const auto& [lower, record] : note.kept) text += RecordLine("kept", record);
  for (const auto& [lower, record] : note.installed) text += RecordLine("installed", record);
  return text;
}

std::optional<TFileRecord> RecordOf(const std::string& path, const std::string& relative) {
  try {
    const std::string digest = payload::FileDigestHex(path);
    return TFileRecord{rtl::FileSizeOf(path), digest, relative};
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
}

// The sizes the restore script checks: a copy that is not as kept is damaged, and a
// game file that is neither the copy nor as the add-ons left it came with an update.
std::map<std::string, TRestoreSizes> RestoreSizes(const TStateNote& note) {
  std::map<std::string, TRestoreSizes> sizes;
  for (const auto& [lower, record] : note.kept) {
    TRestoreSizes& s = sizes[lower];
    s.kept = record.size;
    // A note taken before the script changed the file tells nothing.
    const auto installed = note.installed.find(lower);
    if (installed != note.installed.end() && installed->second.digest != record.digest)
      s.installed = installed->second.size;
  }
  return sizes;
}

// An existing file that holds an entry's bytes already: unpacking it changes nothing.
bool HoldsEntry(const std::string& path, const payload::TFullZipFileEntry& entry) {
  if (rtl::FileSizeOf(path) != entry.Size) return false;
  try {
    rtl::TFileStream in = rtl::TFileStream::OpenRead(path);
    return payload::Crc32Of(in, static_cast<uint64_t>(entry.Size)) == entry.CRC32;
  } catch (const rtl::EStreamError&) {
    return false;
  }
}

bool InBackupFolder(const std::string& relative) {
  const std::string lower = LowerAscii(relative);
  const std::string folder = LowerAscii(payload::kKeptOriginalsFolder);
  return lower == folder || lower.starts_with(folder + "\\");
}

// The characters of a path as the command interpreter counts them (UTF-16 units).
size_t PathLength(const std::string& path) { return rtl::Utf8ToUtf16(path).size(); }

std::string AbsoluteFolder(const std::string& folder) {
  std::string absolute;
  if (!rtl::environment_api::FullPathName(folder, &absolute)) absolute = folder;
  while (absolute.size() > 3 && rtl::IsPathDelimiter(absolute.back())) absolute.pop_back();
  return absolute;
}

// Why the restore script would not work in this game folder, or nothing.
std::string WayBackProblem(const std::string& gameFolder, const std::vector<std::string>& files) {
  const std::string backup = InGameFolder(AbsoluteFolder(gameFolder), payload::kKeptOriginalsFolder);
  size_t longest = 0;
  std::string longestFile;
  for (const std::string& file : files) {
    if (PathLength(file) > longest) {
      longest = PathLength(KeptName(file));
      longestFile = file;
    }
  }
  if (!files.empty() && PathLength(backup) + 1 + longest >= kInterpreterPathLimit) {
    return "The game folder's path is too long for the command interpreter, which the script that puts the game "
           "back runs in: the kept copy of \"" +
           longestFile + "\" would be " + std::to_string(PathLength(backup) + 1 + longest) +
           " characters from the drive on, and it works only below " + std::to_string(kInterpreterPathLimit) +
           ".\r\n\r\nIf you install now, the copies are kept, but you could put them back only by hand.\r\n\r\n"
           "Install all the same?";
  }
  // The script finds its folder through the interpreter, and where that drops a "%"
  // (Wine does), through the path written into it, if the interpreter can read it.
  if (!files.empty() && backup.find('%') != std::string::npos && !rtl::OemFromUtf8(backup)) {
    return "The game folder's path holds \"%\" and characters the command interpreter cannot read from a "
           "script, so the script that puts the game back could not find its own folder.\r\n\r\nIf you install "
           "now, the copies are kept, but you could put them back only by hand.\r\n\r\nInstall all the same?";
  }
  return std::string();
}

std::string UnreadScriptText(const std::vector<payload::TUnreadLine>& unread) {
  std::string text =
      "The add-ons' script has lines the installer cannot follow, so it cannot know which of the game's files they "
      "would change, and cannot keep a copy of them first:\r\n";
  const size_t shown = std::min<size_t>(unread.size(), 5);
  for (size_t i = 0; i < shown; ++i) {
    text += (unread[i].number ? "\r\nLine " + std::to_string(unread[i].number) : std::string("\r\nFile")) + ": " +
            unread[i].text + "\r\n(" + unread[i].advice + ")\r\n";
  }
  if (unread.size() > shown) text += "\r\n... and " + std::to_string(unread.size() - shown) + " more.\r\n";
  return text +
         "\r\nNothing was installed, and the game folder was not changed. The add-ons' maker can correct the script; "
         "ask for a new installer.";
}

std::string EarlierInstallText(const std::vector<std::string>& signs) {
  std::string text =
      "The game folder already holds what an earlier install of add-ons leaves behind, and no copies of the game's "
      "files have been kept yet:\r\n\r\n";
  for (const std::string& sign : signs) text += "  " + sign + "\r\n";
  return text +
         "\r\nThe add-ons were probably installed by hand, as their read-me describes. The game's files are then "
         "changed already, so the copies the installer keeps now would not be the original game, and putting them "
         "back would not bring the original game back. To have a way back to the original game, repair or "
         "reinstall the game first.\r\n\r\nInstall all the same, keeping copies of the game as it is now?";
}

// The game archives that hold a pack file already, under the name the script inserts it
// as and with the pack's bytes: the script ran on this game before. One sign an archive.
std::vector<std::string> ArchivesHoldingTheAddons(
    const std::string& gameFolder, const std::string& script, const std::set<size_t>& unreadLines,
    const std::map<std::string, const payload::TFullZipFileEntry*>& packEntries,
    const std::function<bool(const std::string&)>& isGameArchive) {
  std::vector<std::string> order;  // as the script first inserts into each
  std::map<std::string, std::pair<std::string, std::vector<TInnerFile>>> inserts;  // lower case: spelt, files
  for (const payload::TScriptLine& line : payload::ReadScriptLines(script)) {
    if (line.command != payload::TScriptCommand::kImpBigInsert || unreadLines.count(line.number)) continue;
    // ARCHIVE FILE INNER, after the /i.
    const std::string archive = payload::GameRelativePath(line.operands[0]);
    const auto file = packEntries.find(LowerAscii(payload::GameRelativePath(line.operands[1])));
    if (archive.empty() || file == packEntries.end() || !isGameArchive(archive)) continue;
    auto [at, added] = inserts.try_emplace(LowerAscii(archive), archive, std::vector<TInnerFile>{});
    if (added) order.push_back(LowerAscii(archive));
    at->second.second.push_back({line.operands[2], file->second->Size, file->second->CRC32});
  }
  std::vector<std::string> signs;
  for (const std::string& lower : order) {
    const auto& [archive, files] = inserts.at(lower);
    if (const std::optional<std::string> inner = FirstFileHeld(InGameFolder(gameFolder, archive), files))
      signs.push_back("\"" + archive + "\", which holds the add-ons' \"" + *inner + "\" already");
  }
  return signs;
}

// A kept file's game file that is neither its copy nor as the add-ons' script left it
// came with an update of the game: the copy would put an old file over a new one.
bool UpdatedSinceTheInstall(const TStateNote& note, const std::string& gameFolder, const std::string& file) {
  const auto kept = note.kept.find(LowerAscii(file));
  const auto installed = note.installed.find(LowerAscii(file));
  if (kept == note.kept.end() || installed == note.installed.end()) return false;
  // A note taken before the script changed the file tells nothing.
  if (installed->second.digest == kept->second.digest) return false;
  const std::string path = InGameFolder(gameFolder, file);
  const int64_t size = rtl::FileSizeOf(path);
  if (size != kept->second.size && size != installed->second.size) return true;
  const std::optional<TFileRecord> now = RecordOf(path, file);
  return now && now->digest != kept->second.digest && now->digest != installed->second.digest;
}

}  // namespace

TKeepPlan PlanKeeping(const std::string& gameFolder, const std::string& scriptName, const TScriptPlan& scriptPlan) {
  TKeepPlan plan;
  const std::string backupFolder = InGameFolder(gameFolder, payload::kKeptOriginalsFolder);
  const std::optional<std::string> script = scriptPlan.inArchive
                                                ? std::optional<std::string>(scriptPlan.text)
                                                : ReadSmallFile(InGameFolder(gameFolder, scriptName), kMaxScriptBytes);
  const TStateNote note = ReadStateNote(backupFolder);
  // One listing of the game folder answers every question of what is there: under Wine
  // each lookup by name is a round trip to its server, and the net asks thousands.
  std::map<std::string, std::string> present;  // lower case to the name as the folder spells it
  std::vector<std::string> topLevelFiles;
  for (const std::string& file : rtl::FilesBelow(gameFolder)) {
    if (InBackupFolder(file)) continue;
    present.emplace(LowerAscii(file), file);
    if (payload::IsTopLevel(file)) topLevelFiles.push_back(file);
  }
  const auto there = [&](const std::string& relative) { return present.count(LowerAscii(relative)) > 0; };
  const auto spelt = [&](const std::string& relative) { return present.at(LowerAscii(relative)); };

  std::set<std::string> entries;  // lower case
  std::set<std::string> packFiles;
  std::set<std::string> toKeep;
  std::vector<std::string> leftByAddons;  // found as an earlier install of the add-ons left them
  const auto keep = [&](const std::string& relative) {
    if (!InBackupFolder(relative) && toKeep.insert(LowerAscii(relative)).second) plan.files.push_back(relative);
  };
  // What the unpack replaces, unless it is the add-ons' own from an earlier install or
  // holds the entry's bytes already.
  for (const payload::TFullZipFileEntry& entry : scriptPlan.entries) {
    if (payload::IsDirectoryEntry(entry)) continue;
    // The way back must not be written over by what it is the way back from.
    if (InBackupFolder(entry.DiskFileName) || InBackupFolder(rtl::ExtractFileDir(entry.DiskFileName))) {
      plan.unread.push_back({0, entry.ArchiveFileName,
                             "the add-ons would unpack a file into the folder of the kept game files, \"" +
                                 std::string(payload::kKeptOriginalsFolder) + "\""});
      continue;
    }
    const std::string lower = LowerAscii(entry.DiskFileName);
    entries.insert(lower);
    packFiles.insert(entry.DiskFileName);
    // A game file the pack replaces stays the game's: kept, its copy is checked against
    // updates at every install, as any other kept file is. Notes of earlier installs
    // named such a file the add-ons' own as well; its copy says otherwise.
    const bool gameFile = note.kept.count(lower) > 0;
    if (!gameFile && (note.made.count(lower) || !there(entry.DiskFileName))) {
      plan.made.insert(entry.DiskFileName);
      continue;
    }
    const std::string path = InGameFolder(gameFolder, entry.DiskFileName);
    if (!gameFile && HoldsEntry(path, entry)) {
      // The add-ons' own file, from an install this installer did not note.
      plan.made.insert(entry.DiskFileName);
      leftByAddons.push_back(entry.DiskFileName);
    } else {
      keep(entry.DiskFileName);
    }
  }
  if (!script) return plan;

  payload::TGameFolderView view;
  view.isFolder = [&](const std::string& relative) { return rtl::DirectoryExists(InGameFolder(gameFolder, relative)); };
  view.isGameFile = [&](const std::string& name) {
    const std::string lower = LowerAscii(name);
    return !entries.count(lower) && !note.made.count(lower) && !InBackupFolder(name) && there(name);
  };
  view.topLevelGameFiles = [&] {
    std::vector<std::string> game;
    for (const std::string& file : topLevelFiles)
      if (view.isGameFile(file)) game.push_back(file);
    return game;
  };
  const payload::TScriptChanges changes = payload::ChangedGameFiles(*script, packFiles, view);
  std::set<size_t> unreadLines;
  for (payload::TUnreadLine& line : payload::UnreadLines(*script)) {
    unreadLines.insert(line.number);
    plan.unread.push_back(std::move(line));
  }
  for (const payload::TScriptLine& line : changes.unknownTargets) {
    plan.unread.push_back({line.number, line.text,
                           "it writes or deletes where the installer cannot know which file: outside the game folder, "
                           "behind a variable, or through a wildcard in a game folder"});
  }
  std::sort(plan.unread.begin(), plan.unread.end(),
            [](const payload::TUnreadLine& a, const payload::TUnreadLine& b) { return a.number < b.number; });
  for (const std::string& file : changes.gameFiles) keep(file);
  for (const std::string& name : changes.madeFiles) {
    plan.made.insert(name);
    if (!note.made.count(LowerAscii(name)) && there(name)) leftByAddons.push_back(name);
  }

  // The net: a game file the script names anywhere, with or without its folder.
  std::set<std::string> words;
  for (const std::string& word : payload::NamedWords(*script, unreadLines)) words.insert(LowerAscii(word));
  for (const std::string& word : words) {
    const std::string relative = payload::GameRelativePath(word);
    if (relative.empty() || payload::HasWildcard(relative)) continue;
    std::vector<std::string> candidates = {relative};
    if (payload::IsTopLevel(relative))
      for (const char* folder : payload::kGameFolders) candidates.push_back(std::string(folder) + "\\" + relative);
    for (const std::string& candidate : candidates) {
      if (payload::IsTopLevel(candidate) ? view.isGameFile(candidate) : there(candidate)) keep(spelt(candidate));
    }
  }

  // An earlier install, where no copies were kept: the add-ons' loose files, their
  // headers or their script at the top level. It matters only where copies are to be
  // made now (a stopped install of a pack that changes no game file is simply run again).
  const bool copiesToMake = std::any_of(plan.files.begin(), plan.files.end(), there);
  if (copiesToMake && note.kept.empty() && KeptFiles(backupFolder).empty()) {
    std::vector<std::string> loose = leftByAddons;
    std::sort(loose.begin(), loose.end());
    loose.erase(std::unique(loose.begin(), loose.end()), loose.end());
    for (size_t i = 0; i < loose.size() && i < 4; ++i) plan.signs.push_back("\"" + loose[i] + "\"");
    if (loose.size() > 4)
      plan.signs.push_back("and " + std::to_string(loose.size() - 4) + " more of the add-ons' files");
    // A hand install whose script ran to its end leaves no loose file: the game's
    // archives then hold the add-ons' files, where the script puts them.
    std::map<std::string, const payload::TFullZipFileEntry*> packEntries;
    for (const payload::TFullZipFileEntry& entry : scriptPlan.entries)
      if (!payload::IsDirectoryEntry(entry)) packEntries[LowerAscii(entry.DiskFileName)] = &entry;
    const auto isGameArchive = [&](const std::string& relative) {
      return there(relative) && !entries.count(LowerAscii(relative)) && !note.made.count(LowerAscii(relative));
    };
    for (const std::string& sign :
         ArchivesHoldingTheAddons(gameFolder, *script, unreadLines, packEntries, isGameArchive))
      plan.signs.push_back(sign);
  }
  return plan;
}

TKeepOutcome KeepOriginals(const std::string& gameFolder, const std::vector<std::string>& files,
                           const std::function<void()>& heartbeat, const std::set<std::string>& made,
                           bool notOriginal) {
  TKeepOutcome outcome;
  const std::string backupFolder = InGameFolder(gameFolder, payload::kKeptOriginalsFolder);
  TStateNote note = ReadStateNote(backupFolder);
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
    if (rtl::FileExists(InGameFolder(backupFolder, KeptName(file))) && !UpdatedSinceTheInstall(note, gameFolder, file))
      continue;
    if (!RestoreScriptText({file})) {
      outcome.problem = Problem(backupFolder,
                                "The name \"" + file +
                                    "\" has characters that the command interpreter, which runs the script that "
                                    "puts the game back, cannot read on this computer.",
                                "Rename the file, or ask the add-ons' maker why the add-ons change it.");
      return outcome;
    }
    toCopy.push_back(file);
    bytes += static_cast<uint64_t>(std::max<int64_t>(rtl::FileSizeOf(original), 0)) + kSparePerFile;
  }
  const std::string readMe = InGameFolder(backupFolder, kKeptReadMeName);
  const std::string restore = InGameFolder(backupFolder, kRestoreScriptName);
  const std::string noteFile = InGameFolder(backupFolder, kStateNoteName);
  bool newNames = false;
  for (const std::string& name : made) newNames |= note.made.emplace(LowerAscii(name), name).second;
  // A later install with nothing new to keep or note writes nothing at all.
  if (toCopy.empty() && (!rtl::DirectoryExists(backupFolder) || (rtl::FileExists(restore) && !newNames)))
    return outcome;

  uint64_t free = 0;
  if (!toCopy.empty() && rtl::FreeSpaceOf(gameFolder, free) == 0 && free < bytes) {
    outcome.problem = Problem(
        backupFolder,
        "The copies need " + Megabytes(bytes) + " on the game's drive, and only " + Megabytes(free) + " are free.",
        "Free at least " + Megabytes(bytes - free) + " on that drive.");
    return outcome;
  }
  // A refusal takes this call's copies and folders away again: the game folder is left
  // exactly as it was.
  std::vector<std::string> createdFolders;
  const auto undo = [&] {
    for (const std::string& file : outcome.copied) rtl::RemoveFile(InGameFolder(backupFolder, KeptName(file)));
    for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it) rtl::RemoveEmptyDir(*it);
    outcome.copied.clear();
  };
  const auto makeFolder = [&](const std::string& folder) {
    std::vector<std::string> missing;
    for (std::string at = folder; !at.empty() && !rtl::DirectoryExists(at); at = rtl::ExtractFileDir(at)) {
      missing.push_back(at);
      if (rtl::ExtractFileDir(at) == at) break;
    }
    const bool forced = rtl::ForceDirectories(folder);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
      if (rtl::DirectoryExists(*it)) createdFolders.push_back(*it);
    return forced;
  };
  for (const std::string& file : toCopy) {
    const std::string kept = InGameFolder(backupFolder, KeptName(file));
    const std::string temporary = kept + kKeepingSuffix;
    if (!makeFolder(rtl::ExtractFileDir(kept))) {
      outcome.problem = FolderProblem(backupFolder);
      undo();
      return outcome;
    }
    // A copy left half-done by an earlier run is no use.
    rtl::RemoveFile(temporary);
    // The copy of the game before its update stays, aside; the updated file is kept.
    if (rtl::FileExists(kept)) {
      const std::string aside = InGameFolder(InGameFolder(backupFolder, kReplacedCopiesFolder), KeptName(file));
      if (!makeFolder(rtl::ExtractFileDir(aside)) || rtl::RenameFileOver(kept, aside) != 0) {
        outcome.problem = FolderProblem(backupFolder);
        undo();
        return outcome;
      }
      note.installed.erase(LowerAscii(file));
    }
    const std::string original = InGameFolder(gameFolder, file);
    uint32_t error = rtl::CopyFileOver(original, temporary, heartbeat);
    std::string digest;
    if (error == 0) {
      bool same = false;
      try {
        same = SameBytes(original, temporary, heartbeat, digest);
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
      undo();
      return outcome;
    }
    outcome.copied.push_back(file);
    note.kept[LowerAscii(file)] = TFileRecord{rtl::FileSizeOf(kept), digest, file};
  }
  const std::optional<std::string> script =
      RestoreScriptText(KeptFiles(backupFolder),
                        InGameFolder(AbsoluteFolder(gameFolder), payload::kKeptOriginalsFolder), RestoreSizes(note));
  const bool firstCopies = note.kept.size() == outcome.copied.size();
  // What the three files held before, to put back when one of them cannot be written.
  std::vector<std::pair<std::string, std::optional<std::string>>> before;
  for (const std::string& path : {readMe, noteFile, restore})
    before.emplace_back(path, ReadSmallFile(path, kMaxScriptBytes));
  if (!script || (!rtl::FileExists(readMe) && !WriteBackupFile(readMe, KeptReadMeText(notOriginal && firstCopies))) ||
      !WriteBackupFile(noteFile, StateNoteText(note)) || !WriteBackupFile(restore, *script)) {
    outcome.problem = FolderProblem(backupFolder);
    for (const auto& [path, text] : before) {
      if (text) WriteBackupFile(path, *text);
      else rtl::RemoveFile(path);
    }
    undo();
  }
  return outcome;
}

void NoteStateAfterScript(const std::string& gameFolder) {
  const std::string backupFolder = InGameFolder(gameFolder, payload::kKeptOriginalsFolder);
  TStateNote note = ReadStateNote(backupFolder);
  if (note.kept.empty()) return;
  for (const auto& [lower, record] : note.kept) {
    const std::string path = InGameFolder(gameFolder, record.path);
    if (!rtl::FileExists(path)) continue;
    if (const std::optional<TFileRecord> now = RecordOf(path, record.path)) note.installed[lower] = *now;
  }
  const std::optional<std::string> script =
      RestoreScriptText(KeptFiles(backupFolder),
                        InGameFolder(AbsoluteFolder(gameFolder), payload::kKeptOriginalsFolder), RestoreSizes(note));
  // Best effort: without the note the next install and the restore only check less.
  if (WriteBackupFile(InGameFolder(backupFolder, kStateNoteName), StateNoteText(note)) && script)
    WriteBackupFile(InGameFolder(backupFolder, kRestoreScriptName), *script);
}

bool OriginalsKept(TInstallHost& host, const TScriptPlan& script, const std::function<void()>& pauseWork,
                   const std::function<void()>& resumeWork, const std::function<void()>& failing) {
  const std::string folder = host.FolderText();
  const TKeepPlan plan = PlanKeeping(folder, host.PostInstallCommand(), script);
  rtl::MarkStep("script read");
  if (!plan.unread.empty()) {
    failing();
    host.ShowMessage(kScriptNotFollowedCaption, UnreadScriptText(plan.unread));
    return false;
  }
  const auto ask = [&](const char* caption, const std::string& text) {
    pauseWork();
    const bool yes = host.AskYesNoDefaultNo(caption, text);
    if (yes) resumeWork();
    return yes;
  };
  const std::string noWayBack = WayBackProblem(folder, plan.files);
  if (!noWayBack.empty() && !ask(kNoWayBackCaption, noWayBack)) return false;
  if (!plan.signs.empty() && !ask(kEarlierInstallCaption, EarlierInstallText(plan.signs))) return false;
  const TKeepOutcome outcome = KeepOriginals(
      folder, plan.files, [&] { host.KeepAnswering(); }, plan.made, !plan.signs.empty());
  if (outcome.problem.empty()) return true;
  failing();
  host.ShowMessage(kKeepFailedCaption, outcome.problem);
  return false;
}

}  // namespace installer
