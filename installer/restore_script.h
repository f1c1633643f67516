#pragma once
// What the backup folder holds beside the kept game files: the script that puts them
// back and a short read-me. Both have CR LF line ends and name the kept files relative
// to the backup folder, so that they work in a game folder of any name, on Windows and
// under Wine. The script is written in the OEM code page, the one the command
// interpreter reads it in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace installer {

// A command script that copies each kept file (relative to the backup folder, which
// sits in the game folder) back over the game's, reports each one and ends with a pause.
// backupFolder, the folder's absolute path, is where the script looks when the command
// interpreter cannot give it its own (Wine drops a "%" from it); "" for none. Nothing
// when a name has no place in the OEM code page.
// The sizes a kept file is checked against before it is put back (-1: not checked):
// the copy's own as kept, and the game file's as the add-ons' script left it.
struct TRestoreSizes {
  int64_t kept = -1;
  int64_t installed = -1;
};
// sizes by lower-case relative path; a copy of another size is damaged and a game file of
// neither size came with an update of the game: neither is put back.
std::optional<std::string> RestoreScriptText(const std::vector<std::string>& keptFiles,
                                             const std::string& backupFolder = "",
                                             const std::map<std::string, TRestoreSizes>& sizes = {});

// notOriginal: the first copies were taken from a game that an earlier add-on install
// had changed already.
std::string KeptReadMeText(bool notOriginal = false);

}  // namespace installer
