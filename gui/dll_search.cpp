#include "gui/dll_search.h"

#include "rtl/system_library_win32.h"

namespace gui {

void RestrictDllSearchToSystem() { rtl::RestrictDllSearchToSystem(); }

}  // namespace gui
