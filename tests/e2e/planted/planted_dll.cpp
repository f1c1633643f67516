// A DLL that another program of the player's may leave beside the installer, under the
// name of a system DLL (mpr.dll, oleacc.dll): when the process loads it, it leaves a
// file NAME.loaded beside itself. It exports the functions the installer takes from
// those DLLs, so that a program that imports them starts with it.
#include <windows.h>

#include <string>

extern "C" {

__declspec(dllexport) DWORD WINAPI WNetGetUniversalNameW(LPCWSTR, DWORD, LPVOID, LPDWORD) {
  return ERROR_NOT_SUPPORTED;
}
__declspec(dllexport) HRESULT WINAPI CreateStdAccessibleObject(HWND, LONG, REFIID, void** object) {
  if (object) *object = nullptr;
  return E_FAIL;
}
__declspec(dllexport) LRESULT WINAPI LresultFromObject(REFIID, WPARAM, void*) { return 0; }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return TRUE;
  const std::wstring marker = std::wstring(path, length) + L".loaded";
  HANDLE h = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return TRUE;
}

}  // extern "C"
