#include "installer/install_command.h"

#include <functional>

#include "installer/game_folder_question.h"
#include "installer/kept_originals.h"
#include "payload/unzipper.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_system.h"

namespace installer {

namespace {

using rtl::Exception;
TARVO_DECLARE_EXCEPTION(EStringListError, Exception);

// The GUI thread is the only caller, so a plain flag is enough.
bool installRunning = false;

class TRunningFlag {
public:
  TRunningFlag() { installRunning = true; }
  ~TRunningFlag() { installRunning = false; }
  TRunningFlag(const TRunningFlag&) = delete;
  TRunningFlag& operator=(const TRunningFlag&) = delete;
};

void ExtractFirstArchive(const std::string& tempDir, const std::vector<std::string>& items,
                         const std::string& folder, const std::function<void()>& heartbeat) {
  if (items.empty()) throw EStringListError("List index (0) out of bounds");
  payload::TUnZipper unzipper;
  unzipper.SetHeartbeat(heartbeat);
  unzipper.SetFileName(payload::StagedArchivePath(tempDir, items[0]));
  unzipper.SetOutputPath(folder);
  unzipper.Examine();
  unzipper.UnZipAllFiles();
}

// Under Program Files only a program run as administrator may write. Found out before
// anything is staged, the player learns why and how to go on, instead of meeting the
// stream error on the first entry. True when the command ends here.
bool StoppedByRefusedFolder(TInstallHost& host) {
  const std::string folder = host.FolderText();
  // A missing folder is left to the folder test after staging.
  if (!GameFolderExists(folder) || !host.FolderRefusesWrites(folder)) return false;
  if (host.AskYesNo(kAdministratorCaption, AdministratorNeededText(folder)) &&
      host.RestartAsAdministrator(folder))
    host.EndProgram();
  return true;
}

}  // namespace

std::string AdministratorNeededText(const std::string& folder) {
  return "The installer is not allowed to create files in the game folder:\r\n\r\n" + folder +
         "\r\n\r\nFolders under Program Files can be changed only by programs that run as "
         "administrator, so the installer must run as administrator to install there.\r\n\r\n"
         "Start the installer again as administrator?";
}

std::string MissingFolderText(const std::string& folder) {
  return "Directory " + folder + " not exist!";
}

bool GameFolderExists(const std::string& folder) { return rtl::DirectoryExists(folder); }

bool RunInstallCommand(TInstallHost& host) {
  // A second OK from the message pass after staging would run a whole install inside
  // this one, unpacking twice and starting two scripts at once.
  if (installRunning) return false;
  TRunningFlag running;

  const std::string tempDir = payload::TemporaryDirectory();
  const std::vector<std::string> items = host.PayloadItems();
  if (StoppedByRefusedFolder(host)) return true;
  // Long writes dispatch nothing between staging's message passes; the system must still
  // see a window that answers.
  const std::function<void()> heartbeat = [&] { host.KeepAnswering(); };
  payload::StagePayload(items, tempDir, host.Resources(), [&] { host.ProcessMessages(); },
                        heartbeat);

  if (!GameFolderExists(host.FolderText())) {
    host.ShowMessage(kMissingFolderCaption, MissingFolderText(host.FolderText()));
    return true;
  }
  if (!GameFolderConfirmed(host)) return true;
  // Only the first archive is unpacked; the others are staged for the script to use.
  ExtractFirstArchive(tempDir, items, host.FolderText(), heartbeat);
  if (!OriginalsKept(host, tempDir, items)) return true;
  // The script is named relative to the game folder and works in it.
  rtl::ChangeDir(host.FolderText());
  host.ShellOpen(host.PostInstallCommand());
  host.ShowMessage(kThankYouCaption, kThankYouText);
  host.OpenWebPage(kWebPageAddress);
  return true;
}

}  // namespace installer
