#pragma once
// The process's arguments as UTF-8, whatever the platform's own encoding of them.
#include <string>
#include <vector>

namespace rtl {

std::vector<std::string> CommandLineArgs(int argc, char** argv);

// The argument as one word of a Windows command line, in quotes, that the system's and
// the C runtime's parsing (CommandLineToArgvW) read back exactly: backslashes are
// doubled where they come before a quote, the closing one included.
std::string QuoteArgument(const std::string& argument);

}  // namespace rtl
