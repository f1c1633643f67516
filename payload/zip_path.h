#pragma once
// Which entry names may be written below the output folder.
#include <string_view>

namespace payload {

enum class TEntryPathVerdict {
  Safe,
  OutputFolder,  // the output folder itself ("", "./", "a/..")
  Outside,       // absolute, a drive, a UNC name, or ".." climbing above the folder
  Reserved,      // a name Windows redirects: a device (CON, NUL, COM1...), a stream (a:b), NUL bytes
};

// Judges a name with "\" as its separator (DiskFileName), after "." and ".."
// are resolved, the way Windows would read it.
TEntryPathVerdict CheckEntryPath(std::string_view diskFileName);

}  // namespace payload
