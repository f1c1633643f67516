/*
 * Builds the text of the two companions of the kept game files: a command script that copies them
 * back and a read-me for the player. RestoreScriptText writes a head that finds the script's own
 * folder, a group of lines for each kept file, and a closing summary. The generated script carries
 * two variables: skip holds the reason why the current file is passed over, failed remembers that
 * some file was. Both functions only return strings; writing them out is left to the caller.
 */
#include "installer/restore_script.h"

#include "installer/kept_originals.h"
#include "payload/install_script.h"
#include "rtl/oem_text.h"

namespace installer {

namespace {

// A name inside double quotes in a command script: only "%" still means something
// there (delayed expansion is off, so "!" does not), and doubling it makes it plain.
std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  // A name like 50%.big is written as "50%%.big", which the interpreter reads back with one "%".
  for (char c : name) quoted += c == '%' ? std::string("%%") : std::string(1, c);
  return quoted + "\"";
}

// The last line gets its CR LF too, so the blocks can be appended one after another.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

constexpr const char* kAsAdministrator =
    "If the game is under Program Files, start this script as administrator: right-click it and choose Run as "
    "administrator.";

}  // namespace

std::optional<std::string> RestoreScriptText(const std::vector<std::string>& keptFiles, const std::string& backupFolder,
                                             const std::map<std::string, TRestoreSizes>& sizes) {
  // The name has no folder, so "if not exist" asks whether the current directory is the script's
  // own.
  const std::string self = std::string("\"") + kRestoreScriptName + "\"";
  std::string text = Lines({
      "@echo off",
      // A "!" in a name must stay a "!".
      "setlocal DisableDelayedExpansion",
      "rem Puts back the NHL 09 game files that the add-on installer kept in this folder",
      "rem before the add-ons first changed them. Close the game first.",
      std::string("rem ") + kAsAdministrator,
      "rem Started from anywhere, it works from its own folder, inside the game folder.",
  });
  // Wine expands the "%" of a folder's name in %~dp0 again, which breaks the line: for
  // such a folder only the path written here, which is read as it stands.
  const std::optional<std::string> folder = rtl::OemFromUtf8(backupFolder);
  // A quote in the path would end the quoted argument early, and a path without an OEM form cannot
  // be written at all. The script then relies on %~dp0 or on being started from its own folder,
  // and goes to :lost otherwise.
  const bool written = !backupFolder.empty() && folder && folder->find('"') == std::string::npos;
  if (backupFolder.find('%') == std::string::npos)
    text += Lines({std::string("if exist \"%~dp0") + kRestoreScriptName + "\" pushd \"%~dp0\""});
  if (written) text += Lines({"if not exist " + self + " pushd " + Quoted(*folder)});
  text += Lines({
      "if not exist " + self + " goto lost",
      "set failed=",
      "echo Putting back the game files kept in this folder...",
      "echo.",
  });
  for (const std::string& file : keptFiles) {
    const std::optional<std::string> oem = rtl::OemFromUtf8(file);
    // One name that cannot be written gives up the whole script; left out, the file would be
    // missing while the summary still said that all are back.
    if (!oem) return std::nullopt;
    const std::optional<std::string> kept = rtl::OemFromUtf8(KeptName(file));
    if (!kept) return std::nullopt;
    const std::string name = Quoted(*kept);
    const std::string target = Quoted("..\\" + *oem);
    // Plain lines without blocks: Wine's interpreter misreads a block after a for's if.
    text += Lines({"set skip="});
    // sizes is keyed in lower case, hence the conversion before the lookup. Without an entry, or
    // with kept at -1, both size checks are left out and only the copy remains.
    const auto checked = sizes.find(payload::LowerAscii(file));
    if (checked != sizes.end() && checked->second.kept >= 0) {
      // The loop's letter must not stand after a "%" in the name.
      char letter = 'A';
      while (oem->find(std::string("%") + letter) != std::string::npos && letter < 'Z') ++letter;
      // Built by appending: GCC 12 at -O3 takes "x" + a temporary for an overlapping copy.
      std::string var = "%%", size = "\"%%~z", keptSize = "\"";
      // With the letter A and a kept size of 1200, var becomes %%A, size becomes "%%~zA", the
      // length of the loop's file, and keptSize becomes "1200".
      var += letter;
      size += letter;
      size += '"';
      keptSize += std::to_string(checked->second.kept);
      keptSize += '"';
      // The for loop has one name and serves only to reach its size. A plain name is taken even
      // when the file is missing; its size is then empty, so a lost copy counts as damaged.
      text += Lines({
          "for " + var + " in (" + name + ") do if not " + size + "==" + keptSize + " set skip=damaged",
          "if \"%skip%\"==\"damaged\" echo   NOT put back, the kept copy is damaged: " + name,
      });
      // With 1200 kept and 1500 installed, a game file of either size is overwritten, as is a
      // missing one; a file of 1300 sets skip to newer and is left alone.
      if (checked->second.installed >= 0) {
        text += Lines({
            "if not defined skip if exist " + target + " for " + var + " in (" + target + ") do if not " + size + "==" +
                keptSize + " if not " + size + "==\"" + std::to_string(checked->second.installed) + "\" set skip=newer",
            "if \"%skip%\"==\"newer\" echo   NOT put back, the game's file came with an update of the game: " + name,
        });
      }
    }
    // errorlevel must be read straight after the copy, and only if the copy ran, since otherwise
    // it still belongs to an earlier command. skip is set to failed before the messages, so that a
    // failed copy is not reported as put back.
    text += Lines({
        "if not defined skip copy /b /y " + name + " " + target + " >nul",
        "if not defined skip if errorlevel 1 set skip=failed",
        "if \"%skip%\"==\"failed\" echo   NOT put back: " + name,
        "if defined skip set failed=yes",
        "if not defined skip echo   put back: " + name,
    });
  }
  // failed is cleared once at the head and not per file, so the full count is shown only if no
  // file was passed over. "exit /b" keeps a normal end from running on into :lost.
  text += Lines({
      "echo.",
      "if defined failed (",
      "  echo Some files could not be put back. Close the game and any program that uses its",
      "  echo files, and start this script again.",
      std::string("  echo ") + kAsAdministrator,
      ") else (",
      "  echo All " + std::to_string(keptFiles.size()) + " kept game files are back in the game folder.",
      ")",
      "popd",
      "pause",
      "exit /b",
      ":lost",
      "echo This script cannot find its own folder, the game folder's \"" + std::string(payload::kKeptOriginalsFolder) +
          "\".",
      "echo Start it from that folder: double-click it there.",
      "pause",
  });
  return text;
}

std::string KeptReadMeText(bool notOriginal) {
  std::string text = Lines({
      std::string("This folder, \"") + payload::kKeptOriginalsFolder + "\", is kept by the Tarvo Addons installer.",
      "",
      "The add-ons' script changes some of the game's own files (the archives in the",
      "fe, preload and gamedata folders). Before it first did, the installer copied each",
      "of those files here, under the same folder names as in the game folder. Later",
      "installs of add-ons keep no second copy, so what is here is the game as it was",
      "before the first add-on install.",
  });
  // Without this paragraph the one above would mislead: it calls the copies the game as it was
  // before the first add-on install.
  if (notOriginal) {
    text += Lines({
        "",
        "BUT: when these copies were taken, the game folder already showed an earlier",
        "add-on install (made by hand, or by another installer). The copies are of the",
        "game as that install left it, not of the original game. To get the original",
        "game back, repair or reinstall the game itself.",
    });
  }
  // The closing advice follows from keeping no second copy: after an update of the game, old
  // copies left here would remain the kept ones.
  text += Lines({
      "",
      "To go back to the game as it was:",
      "1. Close NHL 09.",
      std::string("2. Double-click \"") + kRestoreScriptName + "\" in this folder.",
      "   If the game is under Program Files, right-click it and choose Run as",
      "   administrator instead: only an administrator may change files there.",
      "   It copies every file kept here back into the game folder and says what it did.",
      "   (Under Wine: wine cmd /c \"" + std::string(kRestoreScriptName) + "\" from this folder.)",
      "",
      "The loose files the add-ons left at the top of the game folder (the read-me and",
      "the .bh header files) do nothing on their own; you may delete them.",
      "",
      "If you update or repair the game itself, delete this folder before you install",
      "add-ons again, so that the new game files are the ones kept.",
  });
  return text;
}

}  // namespace installer
