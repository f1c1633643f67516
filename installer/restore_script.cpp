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
  for (char c : name) quoted += c == '%' ? std::string("%%") : std::string(1, c);
  return quoted + "\"";
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

constexpr const char* kAsAdministrator =
    "If the game is under Program Files, start this script as administrator: right-click it and choose Run as "
    "administrator.";

}  // namespace

std::optional<std::string> RestoreScriptText(const std::vector<std::string>& keptFiles,
                                             const std::string& backupFolder) {
  const std::string self = std::string("\"%here%") + kRestoreScriptName + "\"";
  std::string text = Lines({
      "@echo off",
      // A "!" in a name must stay a "!".
      "setlocal DisableDelayedExpansion",
      "rem Puts back the NHL 09 game files that the add-on installer kept in this folder",
      "rem before the add-ons first changed them. Close the game first.",
      std::string("rem ") + kAsAdministrator,
      "rem Started from anywhere, it works from its own folder, inside the game folder.",
      "set \"here=%~dp0\"",
  });
  // The interpreter may not give the script its own folder: Wine drops a "%" from it.
  const std::optional<std::string> folder = rtl::OemFromUtf8(backupFolder);
  if (!backupFolder.empty() && folder && folder->find('"') == std::string::npos) {
    const std::string withSeparator = folder->ends_with("\\") ? *folder : *folder + "\\";
    text += Lines({"if not exist " + self + " set " + Quoted("here=" + withSeparator)});
  }
  text += Lines({
      "if not exist " + self + " goto lost",
      "pushd \"%here%\"",
      "set failed=",
      "echo Putting back the game files kept in this folder...",
      "echo.",
  });
  for (const std::string& file : keptFiles) {
    const std::optional<std::string> oem = rtl::OemFromUtf8(file);
    if (!oem) return std::nullopt;
    const std::string name = Quoted(*oem);
    text += Lines({
        "copy /b /y " + name + " " + Quoted("..\\" + *oem) + " >nul",
        "if errorlevel 1 (echo   NOT put back: " + name + "& set failed=yes) else (echo   put back: " + name + ")",
    });
  }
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
  if (notOriginal) {
    text += Lines({
        "",
        "BUT: when these copies were taken, the game folder already showed an earlier",
        "add-on install (made by hand, or by another installer). The copies are of the",
        "game as that install left it, not of the original game. To get the original",
        "game back, repair or reinstall the game itself.",
    });
  }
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
