#pragma once
// The pre-flight check of an add-on pack folder, run before anything is packed: a pack
// that would install broken is refused before any player runs it.
//
// It refuses what the archive cannot carry (a subfolder, a name that is not plain
// ASCII), a pack without the post-install script or the read-me, a script line that
// is not one of the tools' call forms, and every file the script takes from the game
// folder's top level that neither the pack, the game nor an earlier line of the script
// puts there. It warns of pack files the script never names: they stay loose in the
// game folder after the install.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "payload/install_script.h"

namespace tools {

// The installer starts the script under this name once the archive is unpacked.
inline constexpr const char* kPackScriptName = payload::kInstallScriptName;
inline constexpr const char* kPackReadMeName = "!READ ME!.txt";

struct TPackCheck {
  std::vector<std::string> refusals;
  std::vector<std::string> warnings;
  bool Passed() const { return refusals.empty(); }
};

// Checks the folder's files and its script.
TPackCheck CheckPack(const std::string& folder);

// Checks a script's text against the pack's file names (the script and the read-me
// among them or not); appends to check.
void CheckScript(const std::string& scriptText, const std::set<std::string>& packFiles, TPackCheck& check);

// Runs CheckPack, writes each refusal and warning as one line on out, and raises
// EPackError when anything is refused.
void RequireSoundPack(const std::string& folder, std::FILE* out);

}  // namespace tools
