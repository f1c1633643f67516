#pragma once
// The one error kind of the maker's and the build's tools: its message is in the maker's
// words (what was being done, the file, the reason, the next step), so the programs
// print it as it stands.
#include "rtl/exceptions.h"

namespace tools {

using rtl::Exception;
TARVO_DECLARE_EXCEPTION(EPackError, Exception);

}  // namespace tools
