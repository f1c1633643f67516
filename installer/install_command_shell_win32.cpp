#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "installer/install_command_shell.h"
#include "installer/post_install_script.h"
#include "rtl/wide_win32.h"

namespace installer {

namespace {

std::wstring SystemDirectoryWide() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const UINT n = ::GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) return std::wstring(path.data(), n);
    path.resize(n + 1);
  }
}

std::wstring NameOf(const std::wstring& entry) {
  // The per-drive folders ("=C:=C:\Games") begin with the sign itself.
  const size_t equals = entry.find(L'=', 1);
  return equals == std::wstring::npos ? entry : entry.substr(0, equals);
}

bool SameName(const std::wstring& a, const wchar_t* b) { return ::lstrcmpiW(a.c_str(), b) == 0; }

// This program's environment with the search for programs put in the game folder and
// System32 alone: no folder of the player's PATH, no other kinds of programs.
std::vector<wchar_t> AdministratorEnvironment(const std::wstring& gameFolder, const std::wstring& system32) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = ::GetEnvironmentStringsW()) {
    for (const wchar_t* at = block; *at; at += ::lstrlenW(at) + 1) {
      const std::wstring entry = at;
      const std::wstring name = NameOf(entry);
      if (SameName(name, L"PATH") || SameName(name, L"PATHEXT") || SameName(name, L"ComSpec") ||
          SameName(name, L"NoDefaultCurrentDirectoryInExePath"))
        continue;
      entries.push_back(entry);
    }
    ::FreeEnvironmentStringsW(block);
  }
  // A folder whose name holds the separator is one entry only in quotes.
  const std::wstring game = gameFolder.find(L';') == std::wstring::npos ? gameFolder : L"\"" + gameFolder + L"\"";
  entries.push_back(L"PATH=" + game + L";" + system32);
  entries.push_back(L"PATHEXT=" + rtl::Wide(kAdministratorPathExt));
  entries.push_back(L"ComSpec=" + system32 + L"\\cmd.exe");
  // The system expects the block sorted by name, without regard to case.
  std::sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
    return ::lstrcmpiW(NameOf(a).c_str(), NameOf(b).c_str()) < 0;
  });
  std::vector<wchar_t> block;
  for (const std::wstring& entry : entries) block.insert(block.end(), entry.c_str(), entry.c_str() + entry.size() + 1);
  block.push_back(L'\0');
  return block;
}

}  // namespace

std::string SystemDirectoryPath() { return rtl::Narrow(SystemDirectoryWide()); }

TScriptRun RunScriptProcess(const std::string& script, const std::string& gameFolder, bool administrator,
                            const std::function<void(void* process)>& waitFor) {
  TScriptRun run;
  const std::wstring system32 = SystemDirectoryWide();
  if (system32.empty()) {
    run.startError = ::GetLastError();
    return run;
  }
  const std::wstring interpreter = system32 + L"\\cmd.exe";
  // PlainScriptName has ruled out quotes, % and !, so the name stays one word that the
  // interpreter expands nothing in. /c takes the outer pair of quotes off again.
  std::wstring name = rtl::Wide(script);
  if (name.find_first_of(L"\\/") == std::wstring::npos) name = L".\\" + name;
  std::wstring commandLine = L"\"" + interpreter + L"\" /d /c \"\"" + name + L"\"\"";
  const std::wstring folder = rtl::Wide(gameFolder);
  std::vector<wchar_t> environment;
  if (administrator) environment = AdministratorEnvironment(folder, system32);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(), folder.c_str(), &startup, &process)) {
    run.startError = ::GetLastError();
    return run;
  }
  ::CloseHandle(process.hThread);
  run.started = true;
  waitFor(process.hProcess);
  DWORD code = 0;
  run.exitCode = ::GetExitCodeProcess(process.hProcess, &code) ? code : kControlCExit;
  ::CloseHandle(process.hProcess);
  return run;
}

bool StartSelfAsAdministrator(uintptr_t ownerWindow, const std::string& parameters) {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return false;
    if (n < path.size()) break;
    path.resize(path.size() * 2);
  }
  const auto result =
      reinterpret_cast<INT_PTR>(::ShellExecuteW(reinterpret_cast<HWND>(ownerWindow), L"runas", path.data(),
                                                rtl::Wide(parameters).c_str(), nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace installer
