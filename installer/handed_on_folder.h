#pragma once
// The folder the instance started again with administrator rights is handed, so that
// it proposes the one the player had in the box and not the registry's again.
#include <string>
#include <vector>

namespace installer {

// "--folder" and the folder, quoted, as the new instance's parameters.
inline constexpr const char* kFolderSwitch = "--folder";
std::string HandOnFolderParameters(const std::string& folder);
// The folder so handed on, from the program's arguments (its name first); empty when
// there is none, and the registry's entry is proposed as usual.
std::string HandedOnFolder(const std::vector<std::string>& args);

}  // namespace installer
