// The game-folder rule on the real registry: text beyond ASCII, and the registry views.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installer/game_folder.h"
#include "installer/install_command.h"
#include "rtl/utf.h"
#include "tests/installer/game_entry.h"
#include "tests/support/temp_folder.h"

namespace {

void SetWideDefault(const std::wstring& text, REGSAM view = 0) {
  test::RemoveGameEntry();
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                              L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\nhl2009.exe",
                              0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
}

std::string Propose() {
  std::string box = "H:\\Origin\\NHL 09";
  installer::ProposeGameFolder([&] { return box; }, [&](const std::string& t) { box = t; });
  return box;
}

TEST(GameFolderWin32, AccentedFolderReachesTheBoxAsUtf8AndIsFound) {
  test::TTempFolder temp;
  // "Hry\u00e9 \u00c4" in the code page most test machines use: Latin letters with marks.
  const std::string name = "Hry\xC3\xA9 \xC3\x84";
  std::filesystem::create_directory(temp.Path() / test::TextPath(name));
  const std::string folder = temp.Child(name);
  const std::u16string wide = rtl::Utf8ToUtf16(folder + "\\nhl2009.exe");
  SetWideDefault(std::wstring(wide.begin(), wide.end()));
  const std::string box = Propose();
  test::RemoveGameEntry();
  if (::GetACP() != 65001) {
    // Only letters of the system's 8-bit code page survive the 8-bit registry call.
    BOOL lossy = FALSE;
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(wide.c_str()),
                          static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
    if (lossy) GTEST_SKIP() << "code page " << ::GetACP() << " cannot hold the letters";
  }
  EXPECT_EQ(box, folder);
  EXPECT_TRUE(installer::GameFolderExists(box));
}

TEST(GameFolderWin32, EntryOnlyInTheOtherViewIsNotFound) {
  SetWideDefault(L"C:\\Games\\NHL 09\\nhl2009.exe", KEY_WOW64_32KEY);
  EXPECT_EQ(Propose(), "H:\\Origin\\NHL 09");
  HKEY key = nullptr;
  ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths",
                  0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &key);
  if (key) {
    ::RegDeleteKeyW(key, L"nhl2009.exe");
    ::RegCloseKey(key);
  }
}

}  // namespace
