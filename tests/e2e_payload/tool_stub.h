#pragma once
// Shared by the stand-ins for the game's tools: each call is appended as one line,
// "tool arg1 arg2 ...", to tool_calls.log in the current folder, so that a test can
// compare the log with the script's tool lines in order.
#include <fstream>
#include <string>
#include <vector>

namespace e2e_payload {

inline constexpr const char* kCallLog = "tool_calls.log";

inline void AppendCall(const std::string& tool, const std::vector<std::string>& args) {
  std::string line = tool;
  for (size_t i = 1; i < args.size(); ++i) line += " " + args[i];
  std::ofstream log(kCallLog, std::ios::binary | std::ios::app);
  log << line << "\r\n";
}

// Leaves a file in the current folder as the real tool would; an existing one stays.
inline void LeaveFile(const std::string& name) {
  std::ofstream(name, std::ios::binary | std::ios::app);
}

}  // namespace e2e_payload
