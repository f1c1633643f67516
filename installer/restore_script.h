#pragma once
// What the backup folder holds beside the kept game files: the script that puts them
// back and a short read-me. Both have CR LF line ends and name the kept files relative
// to the backup folder, so that they work in a game folder of any name, on Windows and
// under Wine. The script is written in the OEM code page, the one the command
// interpreter reads it in.
#include <optional>
#include <string>
#include <vector>

namespace installer {

// A command script that copies each kept file (relative to the backup folder, which
// sits in the game folder) back over the game's, reports each one and ends with a pause.
// backupFolder, the folder's absolute path, is where the script looks when the command
// interpreter cannot give it its own (Wine drops a "%" from it); "" for none. Nothing
// when a name has no place in the OEM code page.
std::optional<std::string> RestoreScriptText(const std::vector<std::string>& keptFiles,
                                             const std::string& backupFolder = "");

// notOriginal: the first copies were taken from a game that an earlier add-on install
// had changed already.
std::string KeptReadMeText(bool notOriginal = false);

}  // namespace installer
