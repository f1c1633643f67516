// The game-folder rule on the real registry with text beyond ASCII, and the write test of
// the game folder on the real file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installer/administrator.h"
#include "installer/folder_write_test.h"
#include "installer/game_folder.h"
#include "installer/install_command.h"
#include "rtl/environment.h"
#include "rtl/utf.h"
#include "tests/installer/game_entry.h"
#include "tests/support/temp_folder.h"

namespace {

void SetWideDefault(const std::wstring& text) {
  testsupport::RemoveGameEntry();
  HKEY key = nullptr;
  ASSERT_EQ(
      ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\nhl2009.exe", 0,
                        nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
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

// The 8-bit registry call hands out the system code page; the box must get UTF-8, or the
// install would not find the folder.
TEST(GameFolderWin32, AccentedFolderReachesTheBoxAsUtf8AndIsFound) {
  testsupport::TGameEntryLock lock;
  testsupport::TTempFolder temp;
  const std::string name = "Hokej \xC3\xA9\xC3\x84";  // e acute, A umlaut
  std::filesystem::create_directory(temp.Path() / testsupport::PathFromUtf8(name));
  const std::string folder = (temp / name);
  const std::u16string wide16 = rtl::Utf8ToUtf16(folder + "\\nhl2009.exe");
  const std::wstring wide(wide16.begin(), wide16.end());
  BOOL lossy = FALSE;
  if (::GetACP() != CP_UTF8)
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                          nullptr, &lossy);
  if (lossy) GTEST_SKIP() << "code page " << ::GetACP() << " cannot hold these letters";
  SetWideDefault(wide);
  const std::string box = Propose();
  testsupport::RemoveGameEntry();
  EXPECT_EQ(box, folder);
  EXPECT_TRUE(installer::GameFolderExists(box));
}

// A folder that can be written passes, however it is spelt, and keeps no trace of the
// test. (The refusal needs a read-only medium: the end-to-end run mounts one.)
TEST(FolderWriteTest, WritableFolderPassesAndKeepsNothing) {
  testsupport::TTempFolder temp;
  const std::string accented = "Hokej \xC3\xA9";
  std::filesystem::create_directory(temp.Path() / testsupport::PathFromUtf8(accented));
  for (const std::string& folder : {temp.Text(), temp.Text() + "\\", temp.Text() + "/", (temp / accented)}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(installer::FolderRefusalOf(folder), installer::TFolderRefusal::kNone);
  }
  int left = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Path()))
    left += e.path() != temp.Path() / testsupport::PathFromUtf8(accented);
  EXPECT_EQ(left, 0) << "the test file stayed";
}

// The instance started as administrator gets a folder it can open from anywhere: an
// absolute one. (A mapped network drive's share name needs a network: Windows only.)
TEST(FolderSeenByAdministrator, IsAbsolute) {
  testsupport::TTempFolder temp;
  const std::string saved = rtl::GetCurrentDir();
  rtl::ChangeDir(temp.Text());
  const std::string relative = installer::FolderSeenByAdministrator("NHL 09");
  const std::string dotted = installer::FolderSeenByAdministrator(".\\NHL 09\\..\\Game");
  rtl::ChangeDir(saved);
  EXPECT_EQ(relative, temp.Text() + "\\NHL 09");
  EXPECT_EQ(dotted, temp.Text() + "\\Game");
  for (const std::string& folder : {std::string("C:\\Games\\NHL 09"), std::string("\\\\server\\games\\NHL 09")})
    EXPECT_EQ(installer::FolderSeenByAdministrator(folder), folder);
}

}  // namespace
