#pragma once
// Where the process looks for DLLs it loads by name.

namespace gui {

// Limits the search for DLLs loaded later to the system folder, so that a DLL planted
// beside the executable (a downloads folder) is never loaded. Systems too old to
// offer the setting keep their default search.
void RestrictDllSearchToSystem();

}  // namespace gui
