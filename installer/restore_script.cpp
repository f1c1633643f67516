#include "installer/restore_script.h"

#include "installer/kept_originals.h"
#include "payload/install_script.h"

namespace installer {

namespace {

// A name inside double quotes in a command script: only "%" still means something
// there, and doubling it makes it plain.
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

}  // namespace

std::string RestoreScriptText(const std::vector<std::string>& keptFiles) {
  std::string text = Lines({
      "@echo off",
      "rem Puts back the NHL 09 game files that the add-on installer kept in this folder",
      "rem before the add-ons first changed them. Close the game first.",
      "rem Started from anywhere, it works from its own folder, inside the game folder.",
      "pushd \"%~dp0\"",
      "set failed=",
      "echo Putting back the game files kept in this folder...",
      "echo.",
  });
  for (const std::string& file : keptFiles) {
    const std::string name = Quoted(file);
    text += Lines({
        "copy /b /y " + name + " " + Quoted("..\\" + file) + " >nul",
        "if errorlevel 1 (echo   NOT put back: " + name + "& set failed=yes) else (echo   put back: " + name + ")",
    });
  }
  text += Lines({
      "echo.",
      "if defined failed (",
      "  echo Some files could not be put back. Close the game and any program that uses its",
      "  echo files, and start this script again.",
      ") else (",
      "  echo All " + std::to_string(keptFiles.size()) + " kept game files are back in the game folder.",
      ")",
      "popd",
      "pause",
  });
  return text;
}

std::string KeptReadMeText() {
  return Lines({
      std::string("This folder, \"") + payload::kKeptOriginalsFolder + "\", is kept by the Tarvo Addons installer.",
      "",
      "The add-ons' script changes some of the game's own files (the archives in the",
      "fe, preload and gamedata folders). Before it first did, the installer copied each",
      "of those files here, under the same folder names as in the game folder. Later",
      "installs of add-ons keep no second copy, so what is here is the game as it was",
      "before the first add-on install.",
      "",
      "To go back to the game as it was:",
      "1. Close NHL 09.",
      std::string("2. Double-click \"") + kRestoreScriptName + "\" in this folder.",
      "   It copies every file kept here back into the game folder and says what it did.",
      "   (Under Wine: wine cmd /c \"" + std::string(kRestoreScriptName) + "\" from this folder.)",
      "",
      "The loose files the add-ons left at the top of the game folder (the read-me and",
      "the .bh header files) do nothing on their own; you may delete them.",
      "",
      "If you update or repair the game itself, delete this folder before you install",
      "add-ons again, so that the new game files are the ones kept.",
  });
}

}  // namespace installer
