// Drives the installer under Wine for the install-path checks: starts it, reports what
// the folder box shows after start-up and every dialog it opens, and presses OK.
//   install_driver folder  INSTALLER
//   install_driver install INSTALLER [FOLDER [SCREENSHOT.bmp]]
//   install_driver pause   PID SECONDS
//   install_driver close   PID SECONDS
//   install_driver admin   INSTALLER FOLDER yes|no SCREENSHOT.bmp
//   install_driver answering INSTALLER FOLDER FIRST_ENTRY LAST_ENTRY
//   install_driver second  INSTALLER
//   install_driver handed  INSTALLER FOLDER
//   install_driver question INSTALLER FOLDER yes|enter SCREENSHOT.bmp
//   install_driver restarted INSTALLER FOLDER SCREENSHOT.bmp
//   install_driver resting INSTALLER FOLDER
//   install_driver waiting INSTALLER FOLDER MARK answer|close|kill [SCREENSHOT.bmp]
// Prints "dialog: CAPTION | TEXT" for each dialog (closed with its default button) and
// "folder: TEXT" for the folder box, UTF-8, one line each; after OK, "script: PID" for
// the command interpreter the installer started for its post-install script, as soon as
// it is seen. The installer waits for the script before its box, so the install mode
// waits for the first dialog as long as that script runs; at the dialog it reports
// "script running at the box: yes|no" and "tool calls before the box: N", the lines
// of the stand-in tools' log in the game folder then.
// With SCREENSHOT, the install mode saves the screen while its first dialog shows.
// The pause mode answers the script's closing pause: it joins the console of that
// command interpreter, waits until the console asks for a key, prints
// the console's text as "console: LINE", presses Enter there and waits for the script
// to end ("script ended"), all within SECONDS.
// The close mode closes that command interpreter's console window, as its close box
// does, and waits for it to end ("script ended", with "exit: CODE" in hex).
// The admin mode presses OK with a folder the installer may not write: it reports the
// dialog ("dialogs: N" counts every one that came), saves the screen to SCREENSHOT.bmp,
// answers an offer with Yes or No (any other dialog with its default button) and reports
// whether this run ended ("installer: ended" or "installer: open") and whether another
// instance of the installer was started ("restarted: yes|no"; that one is closed, after
// "restarted folder: TEXT" reports its folder box).
// The question mode presses OK with a folder that does not hold the game: it reports the
// question (line breaks as \n), its default button ("default: CAPTION") and the button
// with the focus ("focus: CAPTION"), saves the screen, then answers with a click on Yes
// or with the Enter key as real input, and reports every dialog after it (closed with
// its default button) and "script: PID" when a script was started.
// The answering mode presses OK and, until the first dialog, checks the window as the
// system's hang test does: "hung: N" counts IsHungAppWindow answers of true and
// "unanswered: N" messages not answered within two seconds, out of "probes: N". Once
// FIRST_ENTRY (a path) exists, the extraction runs: it then posts a key to the folder box
// and a click to OK, and until LAST_ENTRY exists reports "box during extraction:
// changed|unchanged". All through the extraction it asks the main window and the
// application window whether the session may end, counting only the answers given
// before LAST_ENTRY exists ("end of session during extraction: refused", or the first
// other pair as "MAIN / APPLICATION", or "not asked while it ran"; "session questions
// during extraction: N"; the same asked "before" OK and "after" the install). Once, it
// starts a second instance ("second instance during extraction: ended|running") and
// presses Enter and Space for real ("keys typed during extraction: yes|after it|no";
// "result box after typed keys: open|closed" once the first dialog has shown for two
// seconds). "installs: N" counts the thank-you dialogs, the last one followed by none for
// three seconds; "folder box after the dialogs: changed|unchanged".
// The waiting mode presses OK and, once the script runs and MARK (a path) exists, checks
// the window during the wait for the script as the answering mode does during the
// extraction ("hung: N", "unanswered: N", "probes: N"), posts a key to the folder box and
// a click to OK, types Enter and Space for real, asks for the end of the session ("end of
// session during the script: ..."). It then ends the script's wait at its pause: answer
// presses Enter in its console, close closes the console window (as its close box does),
// kill ends the command interpreter as another program would. It reports "script ended
// before the box: yes|no", "result box after typed keys: open|closed", every dialog,
// "installs: N" (thank-you dialogs) and "folder box after the dialogs: ...".
// The second mode starts the installer, minimizes it and starts it again: "second:
// exit N" and "second: windows N" for the second start, "first: restored yes|no" and
// "first: in front yes|no" for the first.
// The restarted mode is the admin mode for an instance started as the offer starts one,
// with "--folder FOLDER", answering No to an offer should one come.
// The resting mode holds the installer's thread while it posts OK and, behind it, what a
// player might click or type right after: a click on Browse and on About, a key into the
// folder box, OK again and Enter; all of it reaches the install's message pass after
// staging. It reports every window that opens ("window: CLASS | CAPTION"), the dialogs,
// "installs: N" and "folder box after the install: changed|unchanged".
// The handed mode starts the installer, then another with "--folder FOLDER" as an
// instance restarted as administrator is: "handed: waits yes|no" while the first runs,
// then, once the first is closed, "handed folder: TEXT" from its folder box.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/support/driver_util.h"

namespace {

constexpr wchar_t kMainCaption[] = L"Install Tarvo Addons - 2. TARVO MENU 2020-2021";

using e2e::ClassOf;
using e2e::Narrow;
using e2e::Wide;

// Empty when the window does not answer.
std::wstring Text(HWND h) {
  std::wstring text;
  e2e::AskText(h, 5000, text);
  return text;
}

std::vector<HWND> TopWindows(DWORD pid) {
  struct Ctx {
    DWORD pid;
    std::vector<HWND> found;
  } ctx{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        auto* c = reinterpret_cast<Ctx*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        // The application window owns the taskbar button; it is never a dialog.
        if (owner == c->pid && IsWindowVisible(h) && ClassOf(h) != L"TApplication") c->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

// Waits for a visible window of the process: the main window, or a dialog when
// wantDialog. Gives up after the timeout.
HWND WaitFor(DWORD pid, bool wantDialog, DWORD timeoutMs) {
  HWND found = nullptr;
  e2e::WaitUntil(
      [&] {
        for (HWND h : TopWindows(pid))
          if ((Text(h) == kMainCaption) != wantDialog) return (found = h) != nullptr;
        return false;
      },
      timeoutMs);
  return found;
}

// Reports a dialog and closes it with its default button.
void ReportAndClose(HWND dialog) {
  std::string text;
  HWND ok = nullptr;
  for (HWND c : e2e::Descendants(dialog)) {
    if (ClassOf(c) == L"Static" || ClassOf(c) == L"STATIC") {
      if (!Text(c).empty()) text += (text.empty() ? "" : " / ") + Narrow(Text(c));
    } else if (!ok && (GetWindowLongW(c, GWL_STYLE) & BS_DEFPUSHBUTTON)) {
      ok = c;
    }
  }
  std::printf("dialog: %s | %s\n", Narrow(Text(dialog)).c_str(), text.c_str());
  std::fflush(stdout);
  if (ok) PostMessageW(ok, BM_CLICK, 0, 0);
  else PostMessageW(dialog, WM_CLOSE, 0, 0);
  for (int i = 0; i < 50 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(100);
}

HWND FolderBox(HWND main) {
  for (HWND c : e2e::Descendants(main))
    if (ClassOf(c) == L"TEdit" && IsWindowVisible(c)) return c;
  return nullptr;
}

HWND OkButton(HWND main) {
  for (HWND c : e2e::Descendants(main))
    if (Text(c) == L"&OK") return c;
  return nullptr;
}

// The command interpreter running the script, started by the shell inside the installer.
DWORD ScriptProcess(DWORD installer) { return e2e::ChildProcess(installer, L"cmd.exe"); }

// The rows of the screen buffer from ABOVE rows over the cursor's down to the cursor's,
// one string per row with trailing blanks cut, read in one call: the console wraps a
// read from one row into the next.
std::vector<std::wstring> RowsToCursor(HANDLE out, int above) {
  std::vector<std::wstring> rows;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out, &info) || info.dwSize.X <= 0) return rows;
  const SHORT first = SHORT(std::max(0, info.dwCursorPosition.Y - above));
  const size_t width = size_t(info.dwSize.X);
  std::wstring cells(width * size_t(info.dwCursorPosition.Y - first + 1), L' ');
  DWORD got = 0;
  ReadConsoleOutputCharacterW(out, cells.data(), DWORD(cells.size()), COORD{0, first}, &got);
  cells.resize(got);
  for (size_t at = 0; at < cells.size(); at += width) {
    std::wstring row = cells.substr(at, width);
    while (!row.empty() && (row.back() == L' ' || row.back() == L'\0')) row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

bool AsksForKey(const std::vector<std::wstring>& rows) {
  for (const std::wstring& row : rows)
    if (row.find(L"Press any key") != std::wstring::npos) return true;
  return false;
}

void PressEnter(HANDLE in) {
  INPUT_RECORD keys[2] = {};
  for (int i = 0; i < 2; ++i) {
    keys[i].EventType = KEY_EVENT;
    keys[i].Event.KeyEvent.bKeyDown = i == 0;
    keys[i].Event.KeyEvent.wRepeatCount = 1;
    keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    keys[i].Event.KeyEvent.wVirtualScanCode = WORD(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC));
    keys[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  DWORD written = 0;
  WriteConsoleInputW(in, keys, 2, &written);
}

// Joins the script's console, or says why not. Standard output stays the pipe it was;
// only the console changes.
bool JoinConsole(DWORD pid) {
  FreeConsole();
  if (AttachConsole(pid)) return true;
  std::printf("cannot join the script's console (error %lu)\n", GetLastError());
  return false;
}

// Opens the script's process and joins its console; null, said, when either fails.
HANDLE JoinScript(DWORD pid, DWORD access) {
  HANDLE process = OpenProcess(access, FALSE, pid);
  if (!process) {
    std::printf("no script running\n");
    return nullptr;
  }
  if (JoinConsole(pid)) return process;
  CloseHandle(process);
  return nullptr;
}

int AnswerPause(DWORD pid, DWORD seconds) {
  const DWORD deadline = GetTickCount() + seconds * 1000;
  HANDLE process = JoinScript(pid, SYNCHRONIZE);
  if (!process) return 1;
  HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  // Polls only the last few rows, where the prompt appears: cheap while the script runs.
  while (!AsksForKey(RowsToCursor(out, 3)) && GetTickCount() < deadline) Sleep(500);
  // Once more, now that the script waits and writes nothing: a read during a scroll
  // can mix rows.
  Sleep(300);
  // Everything written: the test's console is tall enough to keep the whole script.
  const std::vector<std::wstring> rows = RowsToCursor(out, SHRT_MAX);
  for (const std::wstring& row : rows)
    if (!row.empty()) std::printf("console: %s\n", Narrow(row).c_str());
  if (!AsksForKey(rows)) {
    std::printf("the script did not reach its pause\n");
    return 1;
  }
  std::fflush(stdout);
  PressEnter(in);
  const DWORD left = GetTickCount() < deadline ? deadline - GetTickCount() : 0;
  if (WaitForSingleObject(process, left) != WAIT_OBJECT_0) {
    std::printf("the script did not end after the key\n");
    return 1;
  }
  std::printf("script ended\n");
  return 0;
}

// The installer's command interpreter: reported once, as soon as it is seen, so that
// the caller can answer its pause while the installer waits for it.
class TScriptWatch {
public:
  explicit TScriptWatch(DWORD installer) : installer_(installer) {}
  ~TScriptWatch() {
    if (process_) CloseHandle(process_);
  }
  TScriptWatch(const TScriptWatch&) = delete;
  TScriptWatch& operator=(const TScriptWatch&) = delete;
  void Look() {
    if (pid_) return;
    pid_ = ScriptProcess(installer_);
    if (!pid_) return;
    process_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid_);
    std::printf("script: %lu\n", pid_);
    std::fflush(stdout);
  }
  bool Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  DWORD Pid() const { return pid_; }
  HANDLE Process() const { return process_; }

private:
  DWORD installer_;
  DWORD pid_ = 0;
  HANDLE process_ = nullptr;
};

// Lines of a text file; 0 when there is none.
int LinesOf(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  int lines = 0;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    lines += int(std::count(buffer, buffer + got, '\n'));
  CloseHandle(file);
  return lines;
}

int CloseConsole(DWORD pid, DWORD seconds) {
  HANDLE process = JoinScript(pid, SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION);
  if (!process) return 1;
  // Left before the close, which would end this program too.
  HWND console = GetConsoleWindow();
  FreeConsole();
  if (!console) {
    std::printf("no console window\n");
    return 1;
  }
  PostMessageW(console, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, seconds * 1000) != WAIT_OBJECT_0) {
    std::printf("the script did not end\n");
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  std::printf("script ended\nexit: %lX\n", code);
  return 0;
}

HWND ButtonCaptioned(HWND dialog, const std::wstring& caption) {
  for (HWND c : e2e::Descendants(dialog))
    if (Text(c) == caption) return c;
  return nullptr;
}

std::wstring ExeName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Another process of that executable name than the one given.
DWORD OtherInstance(const std::wstring& exeName, DWORD not_) {
  DWORD found = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID != not_ && lstrcmpiW(entry.szExeFile, exeName.c_str()) == 0) found = entry.th32ProcessID;
  CloseHandle(snapshot);
  return found;
}

// Ends an installer that did not end by itself, and waits until it is gone: the end is
// carried out after the call returns, and until then its instance lock is held, so the
// next case's installer would take itself for a second start and end without a window.
void EndForGood(HANDLE process) {
  TerminateProcess(process, 1);
  WaitForSingleObject(process, 20000);
}

void CloseInstance(DWORD pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  if (!process) return;
  if (HWND main = WaitFor(pid, false, 20000)) PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) EndForGood(process);
  CloseHandle(process);
}

// Waits for the question the OK press brings, reports it with its line breaks as \n and
// saves the screen; null when none came.
HWND ReportQuestion(DWORD pid, const std::wstring& screenshot) {
  HWND dialog = WaitFor(pid, true, 60000);
  if (!dialog) {
    std::printf("no dialog\n");
    return nullptr;
  }
  std::string text;
  for (HWND c : e2e::Descendants(dialog))
    if ((ClassOf(c) == L"Static" || ClassOf(c) == L"STATIC") && !Text(c).empty())
      text += (text.empty() ? "" : " / ") + Narrow(Text(c));
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "\\n");
  std::printf("dialog: %s | %s\n", Narrow(Text(dialog)).c_str(), text.c_str());
  std::fflush(stdout);
  Sleep(500);  // let it paint
  if (!e2e::SaveWindowBitmap(GetDesktopWindow(), Narrow(screenshot))) std::printf("no screenshot\n");
  return dialog;
}

void Question(const PROCESS_INFORMATION& pi, const std::wstring& answer, const std::wstring& screenshot) {
  HWND dialog = ReportQuestion(pi.dwProcessId, screenshot);
  if (!dialog) return;
  for (HWND c : e2e::Descendants(dialog))
    if (lstrcmpiW(ClassOf(c).c_str(), L"Button") == 0 && (GetWindowLongW(c, GWL_STYLE) & BS_DEFPUSHBUTTON))
      std::printf("default: %s\n", Narrow(Text(c)).c_str());
  HWND focus = e2e::FocusOf(dialog);
  std::printf("focus: %s\n", focus ? Narrow(Text(focus)).c_str() : "(none)");
  std::fflush(stdout);
  if (answer == L"enter") {
    e2e::BringToFront(dialog, 5000);
    e2e::PressKey(VK_RETURN);
  } else if (HWND yes = ButtonCaptioned(dialog, L"&Yes")) {
    PostMessageW(yes, BM_CLICK, 0, 0);
  }
  for (int i = 0; i < 100 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(100);
  // The thank-you dialog comes after the extraction and the start of the script.
  for (HWND next = WaitFor(pi.dwProcessId, true, 20000); next; next = WaitFor(pi.dwProcessId, true, 3000))
    ReportAndClose(next);
  if (DWORD script = ScriptProcess(pi.dwProcessId)) std::printf("script: %lu\n", script);
  std::fflush(stdout);
}

void Admin(const PROCESS_INFORMATION& pi, const std::wstring& installer, const std::wstring& answer,
           const std::wstring& screenshot) {
  HWND dialog = ReportQuestion(pi.dwProcessId, screenshot);
  if (!dialog) return;
  int dialogs = 1;
  if (HWND button = ButtonCaptioned(dialog, answer == L"yes" ? L"&Yes" : L"&No")) {
    PostMessageW(button, BM_CLICK, 0, 0);
  } else {
    ReportAndClose(dialog);
    // Anything more (the offer after all, or a second message) is counted and closed.
    while (HWND more = WaitFor(pi.dwProcessId, true, 3000)) {
      ++dialogs;
      ReportAndClose(more);
    }
  }
  std::printf("dialogs: %d\n", dialogs);
  const bool ended = WaitForSingleObject(pi.hProcess, answer == L"yes" ? 20000 : 2000) == WAIT_OBJECT_0;
  std::printf("installer: %s\n", ended ? "ended" : "open");
  DWORD other = 0;
  for (int i = 0; i < 50 && !other; ++i) {
    other = OtherInstance(ExeName(installer), pi.dwProcessId);
    if (!other) Sleep(100);
  }
  std::printf("restarted: %s\n", other ? "yes" : "no");
  if (other) {
    // It proposes the folder this run had in its box.
    HWND main = WaitFor(other, false, 20000);
    HWND box = main ? FolderBox(main) : nullptr;
    std::printf("restarted folder: %s\n", box ? Narrow(Text(box)).c_str() : "(no folder box)");
  }
  std::fflush(stdout);
  if (other) CloseInstance(other);
}

// What the system asks every top-level window before a shutdown or a sign-out: 1 lets the
// session end, 0 refuses. Asked with a time-out, as the system does.
const char* SessionEndAnswer(HWND window) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer))
    return "unanswered";
  return answer ? "allowed" : "refused";
}

// The application window: the one that owns the main window.
HWND ApplicationWindow(HWND main) { return GetWindow(main, GW_OWNER); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The boxes after a long step: whether the keys typed meanwhile left the first one open,
// each reported and closed in turn, how many thanked, and the window after them.
void ReportTheBoxes(const PROCESS_INFORMATION& pi, HWND main, HWND box, const std::wstring& boxBefore, HWND dialog,
                    const std::wstring& screenshot = L"") {
  if (dialog) {
    Sleep(2000);
    std::printf("result box after typed keys: %s\n", IsWindow(dialog) && IsWindowVisible(dialog) ? "open" : "closed");
    if (!screenshot.empty() && !e2e::SaveWindowBitmap(GetDesktopWindow(), Narrow(screenshot)))
      std::printf("no screenshot\n");
  }
  int installs = 0;
  while (dialog) {
    if (Text(dialog) == L"Thank you") ++installs;
    ReportAndClose(dialog);
    dialog = WaitFor(pi.dwProcessId, true, 3000);
  }
  std::printf("installs: %d\n", installs);
  std::printf("folder box after the dialogs: %s\n", Text(box) == boxBefore ? "unchanged" : "changed");
  std::printf("end of session after: %s\n", SessionEndAnswer(main));
  std::fflush(stdout);
}

void Answering(const PROCESS_INFORMATION& pi, HWND main, const std::wstring& installer, const std::wstring& firstEntry,
               const std::wstring& lastEntry, const char* sessionBefore) {
  HWND box = FolderBox(main);
  const std::wstring boxBefore = Text(box);
  int probes = 0, hung = 0, unanswered = 0;
  bool posted = false, boxChanged = false;
  std::string secondInstance = "not started", keysTyped = "no";
  // The pairs of answers the windows gave while the extraction provably ran.
  int sessionAsked = 0;
  std::string sessionAllowed;
  HWND dialog = nullptr;
  const auto extracting = [&] { return Exists(firstEntry) && !Exists(lastEntry); };
  const DWORD deadline = GetTickCount() + 300000;
  while (!dialog && GetTickCount() < deadline) {
    ++probes;
    if (IsHungAppWindow(main)) ++hung;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result)) ++unanswered;
    if (extracting()) {
      // A shutdown now: every window of the installer must refuse it. Asked on every
      // probe, and counted only when the last entry is still missing after both answers:
      // an answer given once the extraction is over says nothing about it.
      const std::string mainAnswer = SessionEndAnswer(main);
      const std::string appAnswer = SessionEndAnswer(ApplicationWindow(main));
      if (!Exists(lastEntry)) {
        ++sessionAsked;
        if (sessionAllowed.empty() && (mainAnswer != "refused" || appAnswer != "refused"))
          sessionAllowed = mainAnswer + " / " + appAnswer;
      }
    }
    if (!posted && extracting()) {
      // The extraction has begun: what a player types or clicks now must wait for its end.
      PostMessageW(box, WM_CHAR, L'Z', 0);
      PostMessageW(OkButton(main), BM_CLICK, 0, 0);
      // The same, typed for real: keys meant for the window, not for the box after it.
      // Bringing a busy window to the front can take seconds, so the driver says whether
      // the keys came before the extraction's end.
      if (e2e::BringToFront(main, 3000)) {
        e2e::PressKey(VK_RETURN);
        e2e::PressKey(VK_SPACE);
        keysTyped = Exists(lastEntry) ? "after it" : "yes";
      }
      posted = true;
      // The player starts the installer again meanwhile.
      e2e::TProcess second;
      if (second.Start(installer, L"")) {
        const long code = second.WaitExit(15000);
        secondInstance = code == 0 ? "ended" : code < 0 ? "running" : "ended with " + std::to_string(code);
      }
    }
    // By handle: a window that does not answer gives no caption.
    for (HWND h : TopWindows(pi.dwProcessId))
      if (h != main) dialog = h;
    // Counts only when read while the extraction runs: the shell call and the dialog
    // after it run message loops of their own, which hand the queued input on. The last
    // entry still missing after the answer means the answer came from the extraction.
    if (posted) {
      const bool differs = Text(box) != boxBefore;
      if (differs && !Exists(lastEntry)) boxChanged = true;
    }
    Sleep(100);
  }
  std::printf("probes: %d\nhung: %d\nunanswered: %d\n", probes, hung, unanswered);
  std::printf("input posted during extraction: %s\n", posted ? "yes" : "no");
  std::printf("box during extraction: %s\n", boxChanged ? "changed" : "unchanged");
  std::printf("end of session before: %s\n", sessionBefore);
  std::printf("end of session during extraction: %s\n", !sessionAllowed.empty() ? sessionAllowed.c_str()
                                                        : sessionAsked          ? "refused"
                                                                                : "not asked while it ran");
  std::printf("session questions during extraction: %d\n", sessionAsked);
  std::printf("keys typed during extraction: %s\n", keysTyped.c_str());
  std::printf("second instance during extraction: %s\n", secondInstance.c_str());
  ReportTheBoxes(pi, main, box, boxBefore, dialog);
}

// A click of the left button, posted to a control at a point of its client area.
void PostClick(HWND control) {
  const LPARAM at = MAKELPARAM(5, 5);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(control, WM_LBUTTONUP, 0, at);
}

HWND ControlOf(HWND main, const wchar_t* className) {
  for (HWND c : e2e::Descendants(main))
    if (ClassOf(c) == className && IsWindowVisible(c)) return c;
  return nullptr;
}

void Resting(const PROCESS_INFORMATION& pi, HWND main) {
  HWND box = FolderBox(main);
  const std::wstring boxBefore = Text(box);
  HWND ok = OkButton(main), browse = ControlOf(main, L"TSpeedButton"), about = ControlOf(main, L"TBCButton");
  if (!ok || !browse || !about) {
    std::printf("controls: missing\n");
    return;
  }
  // All of it queued before the installer reads the first: OK starts the install, the rest
  // waits for its message pass.
  SuspendThread(pi.hThread);
  PostMessageW(ok, BM_CLICK, 0, 0);
  PostClick(browse);
  PostMessageW(box, WM_CHAR, L'Z', 0);
  PostClick(about);
  PostMessageW(ok, BM_CLICK, 0, 0);
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(box, WM_KEYUP, VK_RETURN, 0);
  ResumeThread(pi.hThread);
  int installs = 0;
  std::vector<HWND> seen;
  const DWORD deadline = GetTickCount() + 60000;
  while (GetTickCount() < deadline) {
    HWND next = nullptr;
    for (HWND h : TopWindows(pi.dwProcessId))
      if (h != main && std::find(seen.begin(), seen.end(), h) == seen.end()) next = h;
    if (!next) {
      if (installs > 0) break;
      Sleep(100);
      continue;
    }
    seen.push_back(next);
    std::printf("window: %s | %s\n", Narrow(ClassOf(next)).c_str(), Narrow(Text(next)).c_str());
    if (Text(next) == L"Thank you") ++installs;
    if (ClassOf(next) == L"#32770" && Text(next) != L"Select Directory") ReportAndClose(next);
    else PostMessageW(next, WM_CLOSE, 0, 0);
    // Whatever a second install or a dialog would bring takes a moment to show.
    Sleep(3000);
  }
  std::printf("installs: %d\n", installs);
  std::printf("folder box after the install: %s\n", Text(box) == boxBefore ? "unchanged" : "changed");
  std::fflush(stdout);
}

// Ends the script's wait at its pause as the player or another program would.
void EndTheWait(const TScriptWatch& script, const std::wstring& how) {
  if (how == L"kill") {
    std::printf("killed: %s\n", TerminateProcess(script.Process(), 1) ? "yes" : "no");
    return;
  }
  if (!JoinConsole(script.Pid())) return;
  if (how == L"answer") {
    HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    PressEnter(in);
    CloseHandle(in);
    FreeConsole();
    return;
  }
  // Closed through its window, as its close box does; this program leaves the console
  // first, or the close would end it too.
  HWND console = GetConsoleWindow();
  FreeConsole();
  std::printf("console window: %s\n", console ? "closed" : "none");
  if (console) PostMessageW(console, WM_CLOSE, 0, 0);
}

void Waiting(const PROCESS_INFORMATION& pi, HWND main, const std::wstring& mark, const std::wstring& how,
             const std::wstring& screenshot) {
  HWND box = FolderBox(main);
  const std::wstring boxBefore = Text(box);
  int probes = 0, hung = 0, unanswered = 0;
  TScriptWatch script(pi.dwProcessId);
  const auto probe = [&] {
    ++probes;
    if (IsHungAppWindow(main)) ++hung;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result)) ++unanswered;
  };
  const DWORD deadline = GetTickCount() + 120000;
  while (!(script.Running() && Exists(mark)) && GetTickCount() < deadline) {
    script.Look();
    Sleep(100);
  }
  if (!script.Running()) {
    std::printf("no script waiting\n");
    return;
  }
  // The script waits for a key: what a player types or clicks now must reach nothing.
  PostMessageW(box, WM_CHAR, L'Z', 0);
  PostMessageW(OkButton(main), BM_CLICK, 0, 0);
  const std::string mainAnswer = SessionEndAnswer(main);
  const std::string appAnswer = SessionEndAnswer(ApplicationWindow(main));
  // Past the system's five seconds for a window that does not look at its messages.
  for (const DWORD until = GetTickCount() + 7000; GetTickCount() < until;) {
    probe();
    Sleep(100);
  }
  bool dialogDuring = false;
  for (HWND h : TopWindows(pi.dwProcessId))
    if (h != main) dialogDuring = true;
  // Typed keys go to whichever window is in front when they are read: where the script's
  // console comes forward again, Enter answers its pause. So they come last, and only in
  // the run that answers the pause anyway: a console closed or ended stays what it was
  // meant to be, and what the window did while the script waited is known already.
  if (how == L"answer" && e2e::BringToFront(main, 3000)) {
    e2e::PressKey(VK_RETURN);
    e2e::PressKey(VK_SPACE);
  }
  EndTheWait(script, how);
  HWND dialog = WaitFor(pi.dwProcessId, true, 60000);
  std::printf("probes: %d\nhung: %d\nunanswered: %d\n", probes, hung, unanswered);
  std::printf("dialog while the script waited: %s\n", dialogDuring ? "yes" : "no");
  std::printf("end of session during the script: %s\n",
              (mainAnswer == appAnswer ? mainAnswer : mainAnswer + " / " + appAnswer).c_str());
  std::printf("script ended before the box: %s\n", dialog && !script.Running() ? "yes" : "no");
  ReportTheBoxes(pi, main, box, boxBefore, dialog, screenshot);
}

// Visible top-level windows of the process, the application window left out.
int ShownWindows(DWORD pid) { return int(TopWindows(pid).size()); }

// Starts the installer and waits for its main window; null, said, when none comes.
HWND StartFirst(e2e::TProcess& first, const std::wstring& installer) {
  HWND main = first.Start(installer, L"") ? WaitFor(first.info.dwProcessId, false, 30000) : nullptr;
  if (!main) std::printf("no main window\n");
  return main;
}

int Second(const std::wstring& installer) {
  e2e::TProcess first;
  HWND main = StartFirst(first, installer);
  if (!main) return 1;
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  e2e::WaitUntil([&] { return !IsWindowVisible(main); }, 10000);
  e2e::TProcess second;
  if (!second.Start(installer, L"")) return 1;
  int windows = 0;
  long code = -1;
  e2e::WaitUntil(
      [&] {
        windows = std::max(windows, ShownWindows(second.info.dwProcessId));
        return (code = second.WaitExit(0)) >= 0;
      },
      15000);
  std::printf("second: exit %ld\nsecond: windows %d\n", code, windows);
  std::printf("first: restored %s\n",
              e2e::WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 10000) ? "yes" : "no");
  std::printf("first: in front %s\n",
              e2e::WaitUntil([&] { return GetForegroundWindow() == main; }, 10000) ? "yes" : "no");
  std::fflush(stdout);
  PostMessageW(main, WM_CLOSE, 0, 0);
  first.WaitExit(20000);
  return 0;
}

int Handed(const std::wstring& installer, const std::wstring& folder) {
  e2e::TProcess first;
  HWND main = StartFirst(first, installer);
  if (!main) return 1;
  e2e::TProcess handed;
  if (!handed.Start(installer, L"--folder \"" + folder + L"\"")) return 1;
  Sleep(3000);
  const bool waits = handed.WaitExit(0) < 0 && ShownWindows(handed.info.dwProcessId) == 0;
  std::printf("handed: waits %s\n", waits ? "yes" : "no");
  PostMessageW(main, WM_CLOSE, 0, 0);
  first.WaitExit(20000);
  HWND handedMain = WaitFor(handed.info.dwProcessId, false, 30000);
  HWND box = handedMain ? FolderBox(handedMain) : nullptr;
  std::printf("handed folder: %s\n", box ? Narrow(Text(box)).c_str() : "(no window)");
  std::fflush(stdout);
  if (handedMain) PostMessageW(handedMain, WM_CLOSE, 0, 0);
  handed.WaitExit(20000);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring mode = argv[1];
  if (mode == L"pause" && argc >= 4) return AnswerPause(DWORD(_wtoi(argv[2])), DWORD(_wtoi(argv[3])));
  if (mode == L"close" && argc >= 4) return CloseConsole(DWORD(_wtoi(argv[2])), DWORD(_wtoi(argv[3])));
  if (mode == L"second") return Second(argv[2]);
  if (mode == L"handed" && argc >= 4) return Handed(argv[2], Wide(Narrow(argv[3])));
  std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
  if (mode == L"restarted" && argc >= 4) commandLine += L" --folder \"" + std::wstring(argv[3]) + L"\"";
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("cannot start the installer\n");
    return 1;
  }
  // Dialogs during start-up (the exception display) come before the main window. Start-up
  // copies the payload out and digests it: on a machine running several Wine sessions at
  // once that has taken more than 20 seconds.
  HWND main = nullptr;
  for (int round = 0; round < 900 && !main; ++round) {
    for (HWND h : TopWindows(pi.dwProcessId)) {
      if (Text(h) == kMainCaption) main = h;
      else ReportAndClose(h);
    }
    if (!main) Sleep(100);
  }
  if (!main) {
    std::printf("no main window\n");
    EndForGood(pi.hProcess);
    return 1;
  }
  HWND box = FolderBox(main);
  std::printf("folder: %s\n", Narrow(Text(box)).c_str());
  std::fflush(stdout);

  if (mode == L"resting" && argc >= 4) {
    const std::wstring folder = Wide(Narrow(argv[3]));
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    Resting(pi, main);
  }
  if (mode == L"restarted" && argc >= 5) {
    // The folder handed on is in the box already; OK as the player would press it.
    PostMessageW(OkButton(main), BM_CLICK, 0, 0);
    Admin(pi, argv[2], L"no", argv[4]);
  }
  if (mode == L"waiting") {
    if (argc < 6) return 2;
    const std::wstring folder = Wide(Narrow(argv[3]));
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    PostMessageW(OkButton(main), BM_CLICK, 0, 0);
    Waiting(pi, main, argv[4], argv[5], argc >= 7 ? argv[6] : L"");
  }
  if (mode == L"admin" || mode == L"answering" || mode == L"question") {
    if (argc < 5) return 2;
    const std::wstring folder = Wide(Narrow(argv[3]));
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    const char* sessionBefore = SessionEndAnswer(main);
    // In front while it still answers at once: a busy window can take seconds to get
    // there, and the keys must be typed while the extraction runs.
    if (mode == L"answering") e2e::BringToFront(main, 5000);
    PostMessageW(OkButton(main), BM_CLICK, 0, 0);
    if (mode == L"admin") Admin(pi, argv[2], argv[4], argc >= 6 ? argv[5] : L"");
    else if (mode == L"question") Question(pi, argv[4], argc >= 6 ? argv[5] : L"");
    else if (argc >= 6) Answering(pi, main, argv[2], argv[4], argv[5], sessionBefore);
  }
  if (mode == L"install") {
    // Without a folder argument the box keeps what start-up proposed.
    if (argc >= 4) {
      const std::wstring folder = Wide(Narrow(argv[3]));
      SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    }
    const std::wstring folder = Text(box);
    PostMessageW(OkButton(main), BM_CLICK, 0, 0);
    // The thank-you dialog, or the missing-folder one, or the exception display: after
    // the script, when one runs.
    // The box comes a moment after the script's end (the installer notes what the script
    // left first), so the wait runs a minute past the last time the script was seen.
    TScriptWatch script(pi.dwProcessId);
    HWND dialog = nullptr;
    const DWORD started = GetTickCount();
    DWORD lastSeen = started;
    while (!dialog && GetTickCount() - lastSeen < 60000 && GetTickCount() - started < 1800000) {
      dialog = WaitFor(pi.dwProcessId, true, 200);
      script.Look();
      if (script.Running()) lastSeen = GetTickCount();
    }
    if (dialog) {
      std::printf("script running at the box: %s\n", script.Running() ? "yes" : "no");
      std::printf("tool calls before the box: %d\n", LinesOf(folder + L"\\tool_calls.log"));
      std::fflush(stdout);
      if (argc >= 5) {
        Sleep(500);  // let it paint
        if (!e2e::SaveWindowBitmap(GetDesktopWindow(), Narrow(argv[4]))) std::printf("no screenshot\n");
      }
      ReportAndClose(dialog);
    } else {
      std::printf("no dialog\n");
    }
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) {
    std::printf("installer did not end\n");
    EndForGood(pi.hProcess);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}
