/*
 * The argument bytes are copied unconverted, argv[0] included.
 */
#include "rtl/command_line.h"

namespace rtl {

std::vector<std::string> CommandLineArgs(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace rtl
