#pragma once
// A stand-in for the install command's window and shell: every call recorded in order,
// the folder box and the answers plain fields that a test sets.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "installer/install_command.h"
#include "tests/support/memory_resources.h"

namespace installer_test {

class TRecordingHost : public installer::TInstallHost {
public:
  std::string FolderText() override {
    log.push_back("FolderText");
    return folder;
  }
  std::vector<std::string> PayloadItems() override {
    log.push_back("PayloadItems");
    return items;
  }
  std::string PostInstallCommand() override { return command; }
  void ProcessMessages() override {
    Awake();
    log.push_back("ProcessMessages");
    if (onProcessMessages) onProcessMessages();
  }
  void ShowMessage(const std::string& caption, const std::string& text) override {
    Awake();
    log.push_back("ShowMessage " + caption + " | " + text);
    message = text;
  }
  installer::TScriptRun RunScript(const std::string& script, const std::string& gameFolder) override {
    Awake();
    log.push_back("RunScript " + script);
    shellDirectory = std::filesystem::current_path();
    scriptFolder = gameFolder;
    if (onScript) onScript();
    return scriptRun;
  }
  std::string SystemFolder() override { return systemFolder; }
  void OpenWebPage(const std::string& url) override { log.push_back("OpenWebPage " + url); }
  payload::TResourceSource& Resources() override { return resources; }
  // Not logged: how often it comes is the extractor's business.
  void KeepAnswering() override {
    ++beats;
    if (onKeepAnswering) onKeepAnswering();
  }
  installer::TFolderRefusal FolderRefusal(const std::string& f) override {
    log.push_back("FolderRefusal " + f);
    return refusal;
  }
  // Questions of state, not logged.
  bool RunsAsAdministrator() override { return administrator; }
  std::string FolderForAdministrator(const std::string& f) override { return handOn.value_or(f); }
  bool AskYesNo(const std::string& caption, const std::string& text) override {
    Awake();
    log.push_back("AskYesNo " + caption);
    question = text;
    return answerYes;
  }
  bool AskYesNoDefaultNo(const std::string& caption, const std::string& text) override {
    Awake();
    log.push_back("AskYesNoDefaultNo " + caption);
    gameQuestion = text;
    return installAnyway;
  }
  bool RestartAsAdministrator(const std::string& f) override {
    log.push_back("RestartAsAdministrator " + f);
    return restartStarts;
  }
  void EndProgram() override { log.push_back("EndProgram"); }
  void BeginLongWork() override { log.push_back("BeginLongWork"); }
  // Not logged: how often it comes is the extractor's business.
  void ShowProgress(uint64_t done, uint64_t total) override { progress.push_back({done, total}); }
  void EndLongWork() override { log.push_back("EndLongWork"); }
  void OpenWebPageAsPlayer(const std::string& url) override { log.push_back("OpenWebPageAsPlayer " + url); }
  // Questions of state, not logged.
  bool StartedByOffer() override { return startedByOffer; }
  std::vector<std::string> ProgramFilesFolders() override { return programFiles; }
  void ShowError(const std::string& caption, const std::string& text) override {
    log.push_back("ShowError " + caption + " | " + text);
    message = text;
  }
  void SetFailureShown(bool shown) override { log.push_back(shown ? "FailureShown" : "FailureGone"); }
  // Not logged: asked of every call below instead.
  void SetControlsAtRest(bool r) override {
    if (r == atRest) ++restMismatches;
    atRest = r;
  }

  // The calls other than reads of the folder box.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s != "FolderText") out.push_back(s);
    return out;
  }
  // What the player meets, in order: the boxes and questions by their captions, the
  // script and the web pages.
  std::vector<std::string> Met() const {
    std::vector<std::string> out;
    for (const std::string& s : log) {
      for (const char* box : {"ShowMessage ", "ShowError ", "AskYesNo ", "AskYesNoDefaultNo "}) {
        if (s.starts_with(box)) out.push_back(s.substr(std::strlen(box), s.find(" | ") - std::strlen(box)));
      }
      if (s.starts_with("RunScript ") || s.starts_with("OpenWebPage")) out.push_back(s);
    }
    return out;
  }
  int FolderReads() const {
    int n = 0;
    for (const auto& s : log) n += s == "FolderText";
    return n;
  }

  // A call that lets the player act (a message pass, a box, the script) while the
  // window's controls do not rest.
  void Awake() { awakeCalls += !atRest; }

  std::string folder;
  std::vector<std::string> items{"menu.zip"};
  std::string command = ".Install_Menu.bat";
  testsupport::TMemoryResources resources;
  std::function<void()> onProcessMessages;
  std::function<void()> onKeepAnswering;
  // What the script does to the game folder while it runs, and how its process ends.
  std::function<void()> onScript;
  installer::TScriptRun scriptRun{true, 0, 0};
  std::string scriptFolder;
  std::string systemFolder = "no system folder";
  int beats = 0;
  installer::TFolderRefusal refusal = installer::TFolderRefusal::kNone;
  bool administrator = false;
  std::optional<std::string> handOn;  // unset: the folder as it is
  std::vector<std::pair<uint64_t, uint64_t>> progress;
  bool answerYes = false;
  bool restartStarts = false;
  bool installAnyway = false;
  std::string message;  // the text of the last message or error box
  std::string question;
  std::string gameQuestion;
  std::vector<std::string> log;
  std::filesystem::path shellDirectory;
  bool startedByOffer = false;
  std::vector<std::string> programFiles;
  bool atRest = false;
  int awakeCalls = 0;
  int restMismatches = 0;
};

}  // namespace installer_test
