/*
 * Lets an install go on at once when the chosen folder holds nhl2009.exe, and otherwise leaves the
 * decision to the player.
 */
#include "installer/game_folder_question.h"

#include "installer/game_folder.h"
#include "rtl/file_system.h"

namespace installer {

std::string NotGameFolderText(const std::string& folder) {
  return "There is no nhl2009.exe in this folder:\r\n\r\n" + folder +
         "\r\n\r\nThe add-ons belong in the NHL 09 game folder, the one that holds nhl2009.exe. "
         "Anywhere else their files stay unused, and their script stops with errors.\r\n\r\n"
         "Install into this folder anyway?";
}

bool GameFolderConfirmed(TInstallHost& host, const std::function<void()>& beforeAsking) {
  const std::string folder = host.FolderText();
  if (rtl::FileExists(InGameFolder(folder, kGameExeName))) return true;
  // Must come before the box: the install command ends its long work mark here, and begins it
  // again after a yes.
  beforeAsking();
  return host.AskYesNoDefaultNo(kNotGameFolderCaption, NotGameFolderText(folder));
}

}  // namespace installer
