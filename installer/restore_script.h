#pragma once
// What the backup folder holds beside the kept game files: the script that puts them
// back and a short read-me. Both are plain ASCII with CR LF line ends and name the
// files only relative to the backup folder, so that they work in a game folder of any
// name, on Windows and under Wine.
#include <string>
#include <vector>

namespace installer {

// A command script that copies each kept file (relative to the backup folder, which
// sits in the game folder) back over the game's, reports each one and ends with a pause.
std::string RestoreScriptText(const std::vector<std::string>& keptFiles);

std::string KeptReadMeText();

}  // namespace installer
