#include "installer/install_command.h"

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
                         const std::string& folder) {
  if (items.empty()) throw EStringListError("List index (0) out of bounds");
  payload::TUnZipper unzipper;
  unzipper.SetFileName(payload::StagedArchivePath(tempDir, items[0]));
  unzipper.SetOutputPath(folder);
  unzipper.Examine();
  unzipper.UnZipAllFiles();
}

}  // namespace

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
  payload::StagePayload(items, tempDir, host.Resources(), [&] { host.ProcessMessages(); });

  if (!GameFolderExists(host.FolderText())) {
    host.ShowMessage(kMissingFolderCaption, MissingFolderText(host.FolderText()));
    return true;
  }
  // Only the first archive is unpacked; the others are staged for the script to use.
  ExtractFirstArchive(tempDir, items, host.FolderText());
  // The script is named relative to the game folder and works in it.
  rtl::ChangeDir(host.FolderText());
  host.ShellOpen(host.PostInstallCommand());
  host.ShowMessage(kThankYouCaption, kThankYouText);
  host.OpenWebPage(kWebPageAddress);
  return true;
}

}  // namespace installer
