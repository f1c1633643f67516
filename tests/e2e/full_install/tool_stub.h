#pragma once
// Shared by the stand-ins for the game's tools: each call is appended as one line,
// "tool arg1 arg2 ...", to tool_calls.log in the current folder, so that a test can
// compare the log with the script's tool lines in order.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace e2e_payload {

inline constexpr const char* kCallLog = "tool_calls.log";

// Returns false when the call could not be logged: a lost line must show as a failure
// of the tool, not as a call that never happened.
inline bool AppendCall(const std::string& tool, const std::vector<std::string>& args) {
  std::string line = tool;
  for (size_t i = 1; i < args.size(); ++i) line += " " + args[i];
  line += "\r\n";
  // The previous call's process may still be letting go of the log, and a loaded Wine
  // may be slow to: try for up to half a minute.
  DWORD error = 0;
  for (int attempt = 0; attempt < 600; ++attempt) {
    HANDLE log = CreateFileA(kCallLog, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      BOOL ok = WriteFile(log, line.data(), DWORD(line.size()), &written, nullptr);
      CloseHandle(log);
      if (ok && written == line.size()) return true;
    }
    error = GetLastError();
    Sleep(50);
  }
  // Shows in the console beside the script's line, for the test's report.
  std::fprintf(stderr, "%s stand-in: the call could not be logged (error %lu)\n", tool.c_str(), error);
  return false;
}

// Adds the call to the end of an existing archive (args[2]); a missing one is left
// missing, as the real tool cannot write into it. False when the archive is there but
// could not be changed.
inline bool ChangeArchive(const std::vector<std::string>& args) {
  std::string line = "changed by";
  for (size_t i = 1; i < args.size(); ++i) line += " " + args[i];
  line += "\r\n";
  HANDLE archive = CreateFileA(args[2].c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (archive == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
  DWORD written = 0;
  const BOOL ok = WriteFile(archive, line.data(), DWORD(line.size()), &written, nullptr);
  CloseHandle(archive);
  if (!ok || written != line.size()) std::fprintf(stderr, "ImpBIG stand-in: %s not changed\n", args[2].c_str());
  return ok && written == line.size();
}

// Leaves a file in the current folder as the real tool would; an existing one stays.
inline void LeaveFile(const std::string& name) { std::ofstream(name, std::ios::binary | std::ios::app); }

}  // namespace e2e_payload
