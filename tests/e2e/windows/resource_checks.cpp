// The built executable's resources, read as data: names and types, the icon, the
// version block, and no manifest.
#include <cstring>
#include <set>

#include "tests/e2e/support/driver_util.h"
#include "e2e_checks.h"

namespace e2e {

namespace {

// A resource name below 0x10000 is a number stored in the pointer itself, so it must not be read
// as text. The number 10 becomes "#10", while a real string such as TFORM1 is narrowed as it is.
std::string Name(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return std::string("#").append(std::to_string(reinterpret_cast<uintptr_t>(name)));
  return Narrow(name);
}

// The enumeration hands each name to a plain callback, so the set travels through the LONG_PTR
// parameter. Returning TRUE keeps the enumeration going; a type without resources leaves the set
// empty.
std::set<std::string> Names(HMODULE module, LPCWSTR type) {
  std::set<std::string> names;
  EnumResourceNamesW(
      module, type,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
        reinterpret_cast<std::set<std::string>*>(param)->insert(Name(name));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// The view points into the loaded module and owns nothing: it is valid only until FreeLibrary. A
// resource that is not found gives an empty view.
std::string_view Data(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC r = FindResourceW(module, name, type);
  if (!r) return {};
  return std::string_view(static_cast<const char*>(LockResource(LoadResource(module, r))), SizeofResource(module, r));
}

// An empty result can mean a missing key or an empty value; only present tells them apart. The
// 040504E4 in the path is the language and code page pair that ResourceChecks expects in the
// translation entry.
std::string VersionString(const std::vector<char>& block, const char* key, bool* present) {
  std::wstring path = L"\\StringFileInfo\\040504E4\\" + Wide(key);
  void* value = nullptr;
  UINT length = 0;
  *present = VerQueryValueW(block.data(), path.c_str(), &value, &length) != FALSE;
  if (!*present || !value || length == 0) return {};
  // The reported length may count the closing null, so wcsnlen stops at the first null and never
  // reads past the length.
  return Narrow(std::wstring(static_cast<const wchar_t*>(value), wcsnlen(static_cast<const wchar_t*>(value), length)));
}

}  // namespace

void ResourceChecks() {
  std::wstring exe = ProgramFolder() + L"TarvoMenu.exe";
  // Loaded as a data file, the program is mapped for reading its resources and none of its code
  // runs.
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!Check(module != nullptr, "TarvoMenu.exe loads as data")) return;

  std::set<std::string> types;
  EnumResourceTypesW(
      module,
      [](HMODULE, LPWSTR type, LONG_PTR param) -> BOOL {
        reinterpret_cast<std::set<std::string>*>(param)->insert(Name(type));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&types));
  // The sets must be equal, so an extra type fails as well as a missing one; a manifest would show
  // up as "#24".
  Check(types == std::set<std::string>{"#3", "#10", "#14", "#16"},
        "resource types: icon, RCDATA, icon group, version only (no manifest)");

  std::set<std::string> data = Names(module, MAKEINTRESOURCEW(10));
  Check(data.count("TFORM1") == 1, "RCDATA TFORM1");
  for (const std::string& n : data) {
    static const std::set<std::string> known{"TFORM1",      "TOADDONECHFORM", "MENU",
                                             "MENU_SHA256", "GUI_GLYPH_OK",   "GUI_GLYPH_CLOSE"};
    Check(known.count(n) == 1, "RCDATA " + n + " is expected");
  }
  const std::string_view digest = Data(module, L"MENU_SHA256", MAKEINTRESOURCEW(10));
  Check(digest.size() == 64 && digest.find_first_not_of("0123456789abcdef") == std::string_view::npos,
        "RCDATA MENU_SHA256 holds the payload's digest in hexadecimal");
  std::string_view form = Data(module, L"TFORM1", MAKEINTRESOURCEW(10));
  // The first 21 characters are the whole opening line, its line break included.
  Check(form.substr(0, 21) == "object Form1: TForm1\n" && form.find("file(") == std::string_view::npos,
        "TFORM1 is the compiled description with its files inlined");

  Check(Names(module, MAKEINTRESOURCEW(14)) == std::set<std::string>{"MAINICON"}, "icon group MAINICON");
  std::string_view group = Data(module, L"MAINICON", MAKEINTRESOURCEW(14));
  // The large picture first, then the small sizes drawn of it, which the system takes
  // for the title bar, the taskbar and Alt+Tab instead of shrinking the large one.
  if (Check(group.size() == 6 + 4 * 14, "MAINICON has four images")) {
    // Icon directory fields are little-endian. The size check above keeps these reads in range:
    // the last one, the image id of entry 3, ends at byte 61 of 62.
    auto u16 = [&](size_t at) { return unsigned(uint8_t(group[at])) | unsigned(uint8_t(group[at + 1])) << 8; };
    const unsigned sizes[] = {400, 48, 32, 16};
    for (size_t i = 0; i < 4; ++i) {
      const size_t entry = 6 + 14 * i;
      const unsigned size = sizes[i];
      const std::string name = std::to_string(size) + " x " + std::to_string(size);
      // Width and height have one byte each, so 400 does not fit and is stored as 0. The true size
      // is checked in the picture itself below.
      Check(u16(4) == 4 && uint8_t(group[entry]) == (size >= 256 ? 0 : size) &&
                uint8_t(group[entry + 1]) == (size >= 256 ? 0 : size) && u16(entry + 6) == 32,
            "icon entry " + std::to_string(i) + ": " + name + " (0 for 256 and more), 32 bits per pixel");
      std::string_view image = Data(module, MAKEINTRESOURCEW(u16(entry + 12)), MAKEINTRESOURCEW(3));
      // PNG numbers are big-endian: 400 is stored as 00 00 01 90. Width and height stand at bytes
      // 16 and 20, after the signature and the header chunk's length and type.
      auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(image[at])) << 24 | uint32_t(uint8_t(image[at + 1])) << 16 |
               uint32_t(uint8_t(image[at + 2])) << 8 | uint32_t(uint8_t(image[at + 3]));
      };
      // The length test must come first, since be32 reads up to byte 23 without checking.
      Check(image.size() > 24 && image.substr(0, 8) == "\x89PNG\r\n\x1a\n" && be32(16) == size && be32(20) == size,
            "icon image " + std::to_string(i) + " is a " + name + " PNG");
    }
  }
  // The views taken from the module end here; the version block below is read from the file by its
  // path.
  FreeLibrary(module);

  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
  std::vector<char> block(size);
  if (!Check(size && GetFileVersionInfoW(exe.c_str(), 0, size, block.data()), "version block present")) return;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The pointer received leads into block, which has to outlive it.
  VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
  if (Check(fixed != nullptr, "fixed version part")) {
    // Each half packs two 16-bit numbers: 0x00010000 is 1.0 and 0x00000026 is 0.38.
    Check(fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0x00000026, "file version 1.0.0.38");
    Check(fixed->dwProductVersionMS == 0 && fixed->dwProductVersionLS == 0, "product version 0.0.0.0");
    Check(fixed->dwFileFlagsMask == 0x3F && fixed->dwFileFlags == 0, "flags mask 0x3F, flags 0");
    Check(fixed->dwFileOS == 0x40004, "OS 0x40004");
    Check(fixed->dwFileType == 1 && fixed->dwFileSubtype == 0, "type 1, subtype 0");
  }
  WORD* translation = nullptr;
  VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length);
  // Here the length is in bytes: 4 means exactly one pair of language and code page.
  Check(translation && length == 4 && translation[0] == 0x0405 && translation[1] == 0x04E4,
        "translation 0x0405, 0x04E4");
  bool present = false;
  // The call on the left of && sets present before the right side reads it.
  Check(VersionString(block, "FileVersion", &present) == "1.0.0.38" && present, "FileVersion 1.0.0.38");
  for (const char* key : {"Comments", "CompanyName", "FileDescription", "InternalName", "LegalCopyright",
                          "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion"}) {
    std::string value = VersionString(block, key, &present);
    Check(present && value.empty(), std::string(key) + " present and empty");
  }
}

}  // namespace e2e
