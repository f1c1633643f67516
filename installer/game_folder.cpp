#include "installer/game_folder.h"

#include "rtl/file_system.h"
#include "rtl/registry.h"

namespace installer {

std::string InGameFolder(const std::string& folder, const std::string& relative) {
  if (folder.empty() || rtl::IsPathDelimiter(folder.back())) return folder + relative;
  return folder + "\\" + relative;
}

std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& replacement) {
  if (pattern.empty()) return text;
  std::string result;
  size_t from = 0;
  for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, from)) {
    result.append(text, from, at - from);
    result += replacement;
    from = at + pattern.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

void ProposeGameFolder(const std::function<std::string()>& folderText,
                       const std::function<void(const std::string&)>& setFolderText) {
  rtl::TRegistry registry;
  registry.SetRootKey(rtl::kHkeyLocalMachine);
  bool opened = registry.OpenKeyReadOnly(kGameAppPathKey);
  if (!opened) {
    // A 32-bit setup registers the game in the 32-bit view, which this 64-bit program
    // does not see on its own. Asked only when the program's own view has no entry, so
    // that a 64-bit entry always wins, even an empty or unreadable one.
    registry.SetAccess(registry.Access() | rtl::kKeyWow64_32Key);
    opened = registry.OpenKeyReadOnly(kGameAppPathKey);
  }
  if (opened)
    // An empty value empties the box: the entry exists, so the default is no better.
    setFolderText(registry.ReadString(""));
  // The entry normally names the executable itself; only the folder is wanted.
  setFolderText(ReplaceAll(folderText(), kGameExeSuffix, ""));
}

}  // namespace installer
