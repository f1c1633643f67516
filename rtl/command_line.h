#pragma once
// The process's arguments as UTF-8, whatever the platform's own encoding of them.
#include <string>
#include <vector>

namespace rtl {

std::vector<std::string> CommandLineArgs(int argc, char** argv);

}  // namespace rtl
