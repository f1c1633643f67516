// The test's control: a program that imports mpr and oleacc the ordinary way, as the
// installer once did. Beside the planted DLLs, with Wine told to prefer native DLLs of
// those names, it must load them; otherwise the installer's run proves nothing.
#include <windows.h>
#include <oleacc.h>
#include <winnetwk.h>

#include <cstdio>

int wmain(int argc, wchar_t**) {
  // Called only when asked, but imported all the same.
  if (argc > 5) {
    DWORD size = 0;
    WNetGetUniversalNameW(L"Z:\\", UNIVERSAL_NAME_INFO_LEVEL, nullptr, &size);
    void* object = nullptr;
    CreateStdAccessibleObject(nullptr, OBJID_CLIENT, IID_IUnknown, &object);
  }
  std::puts("probe ran");
  return 0;
}
