#include "installer/install_command.h"

#include <functional>
#include <optional>

#include "installer/game_folder.h"
#include "installer/game_folder_question.h"
#include "installer/install_running.h"
#include "installer/kept_originals.h"
#include "installer/post_install_script.h"
#include "payload/install_script.h"
#include "payload/payload_digest.h"
#include "payload/unzipper.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/format.h"
#include "rtl/step_times.h"

namespace installer {

namespace {

// The GUI thread is the only caller, so a plain flag is enough.
bool installRunning = false;

// The taskbar button shows the error state while a failure's box is open.
class TFailureShown {
public:
  explicit TFailureShown(TInstallHost& host) : host_(host) { host_.SetFailureShown(true); }
  ~TFailureShown() { host_.SetFailureShown(false); }
  TFailureShown(const TFailureShown&) = delete;
  TFailureShown& operator=(const TFailureShown&) = delete;

private:
  TInstallHost& host_;
};

std::string CannotWrite(const std::string& folder) {
  return "The installer cannot create files in the game folder:\r\n\r\n" + folder + "\r\n\r\n";
}

// Marks the writing part of the install for the host, and ends the mark on every way
// out, an error's included, so that nothing of it outlasts the work.
class TLongWork {
public:
  explicit TLongWork(TInstallHost& host) : host_(host) { Begin(); }
  ~TLongWork() { Finish(); }
  TLongWork(const TLongWork&) = delete;
  TLongWork& operator=(const TLongWork&) = delete;
  // Again after a question that let the work go on.
  void Begin() {
    if (running_) return;
    running_ = true;
    host_.BeginLongWork();
  }
  // Before a box: what follows waits for the player, not for the disk.
  void Finish() {
    if (!running_) return;
    running_ = false;
    host_.EndLongWork();
  }

private:
  TInstallHost& host_;
  bool running_ = false;
};

const payload::TStagedArchive& FirstArchive(const std::vector<payload::TStagedArchive>& staged) {
  if (staged.empty()) throw rtl::EStringListError(rtl::Format(rtl::kSListIndexError, {0}));
  return staged.front();
}

void ExtractFirstArchive(const payload::TStagedArchive& archive, const std::string& folder, TInstallHost& host) {
  payload::TUnZipper unzipper;
  unzipper.SetHeartbeat([&] {
    host.KeepAnswering();
    host.ShowProgress(unzipper.EntriesDone(), unzipper.Entries().size());
  });
  unzipper.SetFileName(archive.path);
  unzipper.SetArchiveStream(archive.file);
  unzipper.SetOutputPath(folder);
  unzipper.Examine();
  rtl::MarkStep("examined");
  unzipper.UnZipAllFiles();
  rtl::MarkStep("unpacked");
}

// Under Program Files only a program run as administrator may write. Found out before
// anything is staged, the player learns why and how to go on, instead of meeting the
// stream error on the first entry. The restart is offered only where it can help: not
// for a write-protected medium, not to a program that has those rights already (each
// new instance would only ask again) and not for a drive the new one would not see.
// True when the command ends here.
bool StoppedByRefusedFolder(TInstallHost& host) {
  const std::string folder = host.FolderText();
  // A missing folder is left to the folder test after staging.
  if (!GameFolderExists(folder)) return false;
  const TFolderRefusal refusal = host.FolderRefusal(folder);
  if (refusal == TFolderRefusal::kNone) return false;
  if (refusal == TFolderRefusal::kWriteProtected) {
    host.ShowMessage(kFolderRefusedCaption, WriteProtectedText(folder));
    return true;
  }
  // Where "runas" starts an unelevated copy (User Account Control off for a standard
  // user), each restart would offer the restart again, without end.
  if (host.StartedByOffer()) {
    host.ShowMessage(kFolderRefusedCaption,
                     host.RunsAsAdministrator() ? RestartedAndRefusedText(folder) : RestartedWithoutRightsText(folder));
    return true;
  }
  if (host.RunsAsAdministrator()) {
    host.ShowMessage(kFolderRefusedCaption, RefusedToAdministratorText(folder));
    return true;
  }
  const std::string handedOn = host.FolderForAdministrator(folder);
  if (handedOn.empty()) {
    host.ShowMessage(kFolderRefusedCaption, NetworkDriveText(folder));
    return true;
  }
  bool underProgramFiles = false;
  for (const std::string& programFiles : host.ProgramFilesFolders())
    underProgramFiles = underProgramFiles || FolderIsUnder(handedOn, programFiles);
  if (host.AskYesNo(kAdministratorCaption, AdministratorNeededText(folder, underProgramFiles)) &&
      host.RestartAsAdministrator(handedOn))
    host.EndProgram();
  return true;
}

// A browser started by a program with administrator rights would have them too.
void OpenWebPage(TInstallHost& host) {
  if (host.RunsAsAdministrator()) host.OpenWebPageAsPlayer(kWebPageAddress);
  else host.OpenWebPage(kWebPageAddress);
}

// After the script has ended (or where the archive brought none): the place to note what
// the install left in the game folder. A script that ran to its end gets the thank-you
// and the maker's page; one stopped on the way gets no thanks, but what happened and how
// to go back.
void AfterTheScript(TInstallHost& host, const std::string& folder, bool finished, const TScriptRun& run) {
  // What the script left of the kept game files, stopped or not: the next install and
  // the restore tell the add-ons' change from a later update of the game by it.
  NoteStateAfterScript(folder);
  if (!finished) {
    const std::string backup = InGameFolder(folder, payload::kKeptOriginalsFolder);
    const bool kept = rtl::FileExists(InGameFolder(backup, kRestoreScriptName));
    host.ShowMessage(kScriptStoppedCaption, ScriptStoppedText(run, kept ? backup : std::string()));
    return;
  }
  host.ShowMessage(kThankYouCaption, kThankYouText);
  rtl::MarkStep("box closed");
  OpenWebPage(host);
}

}  // namespace

TInstallRunning::TInstallRunning(TInstallHost& host) : host_(host) {
  installRunning = true;
  host_.SetControlsAtRest(true);
}

TInstallRunning::~TInstallRunning() {
  host_.SetControlsAtRest(false);
  installRunning = false;
}

bool TInstallRunning::Now() { return installRunning; }

std::string AdministratorNeededText(const std::string& folder, bool underProgramFiles) {
  const char* why = underProgramFiles ? "Folders under Program Files can be changed only by programs that run as "
                                        "administrator"
                                      : "The folder's permissions let only programs that run as administrator "
                                        "change it";
  return "The installer is not allowed to create files in the game folder:\r\n\r\n" + folder + "\r\n\r\n" + why +
         ", so the installer must run as administrator to install there.\r\n\r\n"
         "Start the installer again as administrator?";
}

bool FolderIsUnder(const std::string& folder, const std::string& base) {
  auto trimmed = [](std::string path) {
    while (!path.empty() && rtl::IsPathDelimiter(path.back())) path.pop_back();
    for (char& c : path) {
      if (c == '/') c = '\\';
      // The system compares names without case; ASCII is enough for these folders' names.
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return path;
  };
  const std::string f = trimmed(folder), b = trimmed(base);
  if (b.empty() || f.size() < b.size() || f.compare(0, b.size(), b) != 0) return false;
  return f.size() == b.size() || f[b.size()] == '\\';
}

std::string RestartedWithoutRightsText(const std::string& folder) {
  return CannotWrite(folder) +
         "The installer was started again to run as administrator, but the system started it without "
         "administrator rights (as it does when User Account Control is turned off or this account is no "
         "administrator), so even this restarted installer may not write there. Nothing was installed.\r\n\r\n"
         "To install, sign in with an administrator's account and start the installer there, or choose a game "
         "folder this account may change.";
}

std::string RestartedAndRefusedText(const std::string& folder) {
  return CannotWrite(folder) +
         "The installer was started again as administrator, and even so the system refuses it: the folder's "
         "permissions or a security program forbid changes there. Nothing was installed.\r\n\r\n"
         "To install, allow changes to the folder (its Properties, Security tab) or in the security program, "
         "then start the installer again, or choose another game folder.";
}

std::string DamagedInstallerText(const std::string& item) {
  return "This installer is damaged: the add-on files inside it (" + item +
         ") are not the ones its maker packed. The download was probably cut short or "
         "changed on the way.\r\n\r\nNothing was installed and the game folder was not "
         "changed. Download the installer again and start the new copy.";
}

std::string WriteProtectedText(const std::string& folder) {
  return CannotWrite(folder) + "The disk or medium it is on is write-protected, so nothing can be written there, "
                               "not even by an administrator. Nothing was installed.";
}

std::string RefusedToAdministratorText(const std::string& folder) {
  return CannotWrite(folder) + "The installer runs as administrator already, and the system refuses it all the same: "
                               "the folder's permissions or a security program forbid changes there. Nothing was "
                               "installed.";
}

std::string NetworkDriveText(const std::string& folder) {
  return CannotWrite(folder) + "The folder is on a network drive that a program started as administrator does not "
                               "see, so starting the installer again as administrator would not help. Nothing was "
                               "installed.";
}

std::string MissingFolderText(const std::string& folder) { return "Directory " + folder + " not exist!"; }

bool GameFolderExists(const std::string& folder) { return rtl::DirectoryExists(folder); }

bool RunInstallCommand(TInstallHost& host) {
  // A second OK from the message pass after staging would run a whole install inside
  // this one, unpacking twice and starting two scripts at once.
  if (TInstallRunning::Now()) return false;
  TInstallRunning running(host);
  rtl::MarkStep("ok");
  // The benchmark's marks leave on every way out, an error's included.
  struct TSaveStepTimes {
    ~TSaveStepTimes() { rtl::SaveStepTimes(); }
  } saveStepTimes;

  const std::string tempDir = payload::TemporaryDirectory();
  const std::vector<std::string> items = host.PayloadItems();
  if (StoppedByRefusedFolder(host)) return true;
  rtl::MarkStep("folder rights");
  TLongWork work(host);
  rtl::MarkStep("long work begun");
  // Long writes dispatch nothing between staging's message passes; the system must still
  // see a window that answers.
  // The staged files stay open, and closed to writers, until the unpack has ended: what
  // the digest vouches for is what the script check, the copies' plan and the unpack
  // read. They are let go before the script starts, which may read the other archives,
  // and on every other way out when the command ends.
  std::vector<payload::TStagedArchive> staged = payload::StagePayload(
      items, tempDir, host.Resources(), [&] { host.ProcessMessages(); }, [&] { host.KeepAnswering(); });
  rtl::MarkStep("staged");
  // A damaged download must change nothing in the game folder.
  if (const std::optional<std::string> damaged = payload::FindDamagedArchive(items, staged, host.Resources())) {
    staged.clear();
    work.Finish();
    TFailureShown failed(host);
    host.ShowError(kDamagedInstallerCaption, DamagedInstallerText(*damaged));
    return true;
  }
  rtl::MarkStep("digest checked");

  if (!GameFolderExists(host.FolderText())) {
    staged.clear();
    work.Finish();
    TFailureShown failed(host);
    host.ShowMessage(kMissingFolderCaption, MissingFolderText(host.FolderText()));
    return true;
  }
  // A question or a message waits for the player, not for the disk.
  const std::function<void()> pauseWork = [&] { work.Finish(); };
  if (!GameFolderConfirmed(host, pauseWork)) return true;
  work.Begin();
  rtl::MarkStep("folder checked");
  // Only the first archive is unpacked; the others are staged for the script to use.
  const payload::TStagedArchive& archive = FirstArchive(staged);
  // A script the interpreter cannot run, or whose tools it would not find, would leave
  // the add-ons unpacked but not merged: found out before anything is written.
  const std::string command = host.PostInstallCommand();
  const TScriptPlan plan = ReadScriptPlan(archive, command);
  if (const std::optional<TScriptProblem> problem =
          ScriptCannotRun(plan, command, host.FolderText(), host.RunsAsAdministrator(), host.SystemFolder())) {
    work.Finish();
    host.ShowMessage(problem->caption, problem->text);
    return true;
  }
  rtl::MarkStep("script checked");
  // The copies come first: the unpack may replace game files too, and a refusal must
  // leave the game folder as it was. A failure's box is shown on the taskbar until the
  // command ends.
  std::optional<TFailureShown> keepFailed;
  if (!OriginalsKept(
          host, plan, pauseWork, [&] { work.Begin(); },
          [&] {
            work.Finish();
            keepFailed.emplace(host);
          }))
    return true;
  rtl::MarkStep("originals kept");
  ExtractFirstArchive(archive, host.FolderText(), host);
  // The script may read the other staged archives.
  staged.clear();
  // The script is named relative to the game folder and works in it.
  rtl::ChangeDir(host.FolderText());
  rtl::MarkStep("directory changed");
  const std::string folder = rtl::GetCurrentDir();
  work.Finish();
  rtl::MarkStep("long work ended");
  // Only the script the archive brought, checked above, runs; without one the unpacked
  // files are the whole install.
  TScriptRun run{true, 0, 0};
  bool finished = true;
  if (plan.inArchive) {
    run = host.RunScript(command, folder);
    rtl::MarkStep("script ended");
    finished = ScriptRanToItsEnd(run, plan, command, folder);
  }
  AfterTheScript(host, folder, finished, run);
  return true;
}

}  // namespace installer
