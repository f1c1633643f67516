// box_probe NAME: shows one of the installer's boxes, with its real caption, text, icon
// and buttons, and ends when it is closed; for the screenshots and the text-size checks,
// which cannot bring every box about through the real window under Wine (the offer, for
// one: Wine calls every process elevated).
#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "gui/application.h"
#include "gui/dialogs.h"
#include "installer/instance_lock.h"
#include "installer/game_folder_question.h"
#include "installer/install_command.h"
#include "rtl/wide_win32.h"

namespace {

using namespace installer;

const std::string kFolder = "C:\\Program Files (x86)\\EA Sports\\NHL 09";

void Warn(const std::string& caption, const std::string& text) {
  gui::MessageDlg(caption, text, gui::mtWarning, {gui::mbOK}, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  gui::Application.Initialize();
  const std::map<std::wstring, std::function<void()>> boxes = {
      {L"offer-program-files",
       [] {
         gui::MessageDlg(kAdministratorCaption, AdministratorNeededText(kFolder, true), gui::mtWarning,
                         {gui::mbYes, gui::mbNo}, 0);
       }},
      {L"offer-permissions",
       [] {
         gui::MessageDlg(kAdministratorCaption, AdministratorNeededText("D:\\Games\\NHL 09", false), gui::mtWarning,
                         {gui::mbYes, gui::mbNo}, 0);
       }},
      {L"restarted-without-rights", [] { Warn(kFolderRefusedCaption, RestartedWithoutRightsText(kFolder)); }},
      {L"restarted-refused", [] { Warn(kFolderRefusedCaption, RestartedAndRefusedText(kFolder)); }},
      {L"refused-to-administrator", [] { Warn(kFolderRefusedCaption, RefusedToAdministratorText(kFolder)); }},
      {L"write-protected", [] { Warn(kFolderRefusedCaption, WriteProtectedText("E:\\NHL 09")); }},
      {L"network-drive", [] { Warn(kFolderRefusedCaption, NetworkDriveText("N:\\Games\\NHL 09")); }},
      {L"damaged",
       [] {
         gui::MessageDlg(kDamagedInstallerCaption, DamagedInstallerText("menu.zip"), gui::mtError, {gui::mbOK}, 0);
       }},
      {L"not-game-folder",
       [] {
         gui::MessageDlg(kNotGameFolderCaption, NotGameFolderText("D:\\Games"), gui::mtWarning, {gui::mbYes, gui::mbNo},
                         0, gui::mbNo);
       }},
      {L"already-running",
       [] { gui::MessageDlg(kAlreadyRunningCaption, kAlreadyRunningText, gui::mtWarning, {gui::mbOK}, 0); }},
  };
  const auto box = boxes.find(argv[1]);
  if (box == boxes.end()) {
    std::printf("no box %s\n", rtl::Narrow(argv[1]).c_str());
    return 2;
  }
  box->second();
  return 0;
}
