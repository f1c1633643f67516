#include <windows.h>
#include <shellapi.h>

#include "rtl/command_line.h"
#include "rtl/wide_win32.h"

namespace rtl {

// argv holds the ANSI code page's guess at the arguments; the wide command line is exact.
std::vector<std::string> CommandLineArgs(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  args.reserve(wide ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) args.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace rtl
