#pragma once
// Windows only. Functions of DLLs that are not KnownDLLs (mpr, oleacc, ...), loaded at
// their first use from the system folder alone. Named in the import table, such a DLL
// would be looked for beside the executable first, before the program's first line
// runs: a copy planted next to the installer in a downloads folder would run, in the
// restart as administrator too.
#include <windows.h>

namespace rtl {

// Limits the search for DLLs loaded from now on by name to the system folder, for this
// process and for the DLLs it loads, so that none lying beside the executable is taken.
// Systems too old to offer the setting keep their default search.
void RestrictDllSearchToSystem();

// The named function of the system folder's copy of library, or null when the library
// or the function is missing. The library stays loaded for the rest of the run.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name);

template <class TFunction>
TFunction* SystemFunction(const wchar_t* library, const char* name) {
  return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

}  // namespace rtl
