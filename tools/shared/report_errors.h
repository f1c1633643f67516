#pragma once
// How the command-line tools end on an error, with exit code 1. The developer tools
// print "ClassName: message", so that scripts and the build can tell kinds apart; the
// maker's tools print "program: message." with the message alone, in plain words.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "rtl/exceptions.h"
#include "tools/shared/console_session.h"

namespace tools {

// Runs the tool's work; returns its exit code.
template <typename TWork>
int ReportErrors(TWork&& work) {
  try {
    work();
  } catch (const rtl::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Exception: %s\n", e.what());
    return 1;
  }
  return 0;
}

inline void PrintForMaker(const char* program, std::string message) {
  if (!message.empty() && message.back() != '.') message += '.';
  std::fflush(stdout);
  WriteText(stderr, std::string(program) + ": " + message + "\n");
}

template <typename TWork>
int ReportErrorsForMaker(const char* program, TWork&& work) {
  try {
    work();
  } catch (const rtl::Exception& e) {
    PrintForMaker(program, e.Message());
    return 1;
  } catch (const std::bad_alloc&) {
    PrintForMaker(program, "Not enough memory; close other programs and run again");
    return 1;
  } catch (const std::exception& e) {
    PrintForMaker(program, e.what());
    return 1;
  }
  return 0;
}

}  // namespace tools
