#pragma once
// How the command-line tools end on an error: one line "ClassName: message" on standard
// error and exit code 1, so that scripts and the build can show what went wrong.
#include <cstdio>
#include <exception>

#include "rtl/exceptions.h"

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

}  // namespace tools
