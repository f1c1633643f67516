/*
 * Writes the folder as a switch and one quoted argument, and reads it back only from exactly
 * program name, switch and folder.
 */
#include "installer/handed_on_folder.h"

#include "rtl/command_line.h"

namespace installer {

std::string HandOnFolderParameters(const std::string& folder) {
  return std::string(kFolderSwitch) + " " + rtl::QuoteArgument(folder);
}

std::string HandedOnFolder(const std::vector<std::string>& args) {
  return args.size() == 3 && args[1] == kFolderSwitch ? args[2] : std::string();
}

}  // namespace installer
