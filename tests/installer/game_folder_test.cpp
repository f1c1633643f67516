// The folder box after start-up for each state of the game's App Paths entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "installer/game_folder.h"
#include "installer/handed_on_folder.h"
#include "installer/instance_lock.h"
#include "rtl/exceptions.h"
#include "rtl/registry.h"
#include "tests/installer/game_entry.h"

namespace {

constexpr const char* kFormDefault = "H:\\Origin\\NHL 09";

struct TEntryCase {
  const char* what;
  std::function<void()> arrange;
  const char* box;    // the folder box afterwards
  const char* error;  // the message that escapes, or null
};

std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

TEST(ProposeGameFolder, FolderBoxForEachEntryState) {
  testsupport::TGameEntryLock lock;
  using testsupport::SetGameEntryDefault;
  using testsupport::TView;
  const TEntryCase cases[] = {
      {"no entry", [] {}, kFormDefault, nullptr},
      {"no default value", [] { testsupport::CreateGameEntry(); }, "", nullptr},
      {"empty default value", [] { SetGameEntryDefault(rtl::kRegSz, ""); }, "", nullptr},
      {"only the terminator", [] { SetGameEntryDefault(rtl::kRegSz, Sz("")); }, "", nullptr},
      {"executable path", [] { SetGameEntryDefault(rtl::kRegSz, Sz("C:\\Games\\NHL 09\\nhl2009.exe")); },
       "C:\\Games\\NHL 09", nullptr},
      {"folder only", [] { SetGameEntryDefault(rtl::kRegSz, Sz("D:\\EA\\NHL 09")); }, "D:\\EA\\NHL 09", nullptr},
      {"executable in capitals", [] { SetGameEntryDefault(rtl::kRegSz, Sz("C:\\Games\\NHL 09\\NHL2009.EXE")); },
       "C:\\Games\\NHL 09\\NHL2009.EXE", nullptr},
      {"quoted", [] { SetGameEntryDefault(rtl::kRegSz, Sz("\"C:\\Games\\NHL 09\\nhl2009.exe\"")); },
       "\"C:\\Games\\NHL 09\"", nullptr},
      {"twice", [] { SetGameEntryDefault(rtl::kRegSz, Sz("C:\\A\\nhl2009.exe;D:\\B\\nhl2009.exe")); }, "C:\\A;D:\\B",
       nullptr},
      // One pass, left to right: a match formed by a removal stays.
      {"match formed by removal", [] { SetGameEntryDefault(rtl::kRegSz, Sz("C:\\A\\nhl2009.ex\\nhl2009.exee")); },
       "C:\\A\\nhl2009.exe", nullptr},
      {"expandable, not expanded",
       [] { SetGameEntryDefault(rtl::kRegExpandSz, Sz("%ProgramFiles%\\NHL 09\\nhl2009.exe")); },
       "%ProgramFiles%\\NHL 09", nullptr},
      {"number", [] { SetGameEntryDefault(rtl::kRegDword, std::string("\x01\0\0\0", 4)); }, kFormDefault,
       "Invalid registry data type: \"\""},
      {"binary data", [] { SetGameEntryDefault(rtl::kRegBinary, "C:\\x"); }, kFormDefault,
       "Invalid registry data type: \"\""},
      {"binary without data", [] { SetGameEntryDefault(rtl::kRegBinary, ""); }, "", nullptr},
      // A 32-bit setup's entry, read by the same rules when the program's own view has none.
      {"32-bit view: executable path",
       [] { SetGameEntryDefault(rtl::kRegSz, Sz("C:\\Program Files (x86)\\NHL 09\\nhl2009.exe"), TView::k32); },
       "C:\\Program Files (x86)\\NHL 09", nullptr},
      {"32-bit view: no default value", [] { testsupport::CreateGameEntry(TView::k32); }, "", nullptr},
      {"32-bit view: executable in capitals",
       [] { SetGameEntryDefault(rtl::kRegSz, Sz("C:\\G\\NHL2009.EXE"), TView::k32); }, "C:\\G\\NHL2009.EXE", nullptr},
      {"32-bit view: number", [] { SetGameEntryDefault(rtl::kRegDword, std::string("\x01\0\0\0", 4), TView::k32); },
       kFormDefault, "Invalid registry data type: \"\""},
      // Both views: the program's own entry wins, whatever it holds. On Windows the 32-bit
      // entry is written first, so that where both views share App Paths the 64-bit one
      // is what remains.
      {"both views: 64-bit folder wins",
       [] {
         SetGameEntryDefault(rtl::kRegSz, Sz("C:\\Old32\\nhl2009.exe"), TView::k32);
         SetGameEntryDefault(rtl::kRegSz, Sz("D:\\New64\\nhl2009.exe"));
       },
       "D:\\New64", nullptr},
      {"both views: empty 64-bit value wins",
       [] {
         SetGameEntryDefault(rtl::kRegSz, Sz("C:\\Old32\\nhl2009.exe"), TView::k32);
         SetGameEntryDefault(rtl::kRegSz, "");
       },
       "", nullptr},
      {"both views: 64-bit number is an error, not a reason to look further",
       [] {
         SetGameEntryDefault(rtl::kRegSz, Sz("C:\\Old32\\nhl2009.exe"), TView::k32);
         SetGameEntryDefault(rtl::kRegDword, std::string("\x01\0\0\0", 4));
       },
       kFormDefault, "Invalid registry data type: \"\""},
  };
  for (const TEntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::RemoveGameEntry();
    c.arrange();
    std::string box = kFormDefault;
    try {
      installer::ProposeGameFolder([&] { return box; }, [&](const std::string& text) { box = text; });
      EXPECT_EQ(c.error, nullptr) << "no error raised";
    } catch (const rtl::ERegistryException& e) {
      ASSERT_NE(c.error, nullptr) << e.Message();
      EXPECT_EQ(e.Message(), c.error);
    }
    EXPECT_EQ(box, c.box);
  }
  testsupport::RemoveGameEntry();
}

TEST(ProposeGameFolder, StepFiveWorksOnWhatTheBoxHolds) {
  testsupport::TGameEntryLock lock;
  // With no entry, a default that itself names the executable still loses it.
  testsupport::RemoveGameEntry();
  std::string box = "H:\\Origin\\NHL 09\\nhl2009.exe";
  installer::ProposeGameFolder([&] { return box; }, [&](const std::string& t) { box = t; });
  EXPECT_EQ(box, "H:\\Origin\\NHL 09");
}

// The folder the player chose, handed to the instance started again as administrator.
TEST(HandedOnFolder, TheNewInstanceReadsWhatTheOldOneHandedOn) {
  EXPECT_EQ(installer::HandOnFolderParameters("C:\\Program Files (x86)\\NHL 09\\"),
            "--folder \"C:\\Program Files (x86)\\NHL 09\\\\\"");
  const struct {
    std::vector<std::string> args;
    const char* folder;
  } cases[] = {
      {{"menu.exe", "--folder", "C:\\Program Files (x86)\\NHL 09"}, "C:\\Program Files (x86)\\NHL 09"},
      {{"menu.exe"}, ""},                            // started by the player
      {{"menu.exe", "--folder"}, ""},                // no folder after the switch
      {{"menu.exe", "C:\\Games\\NHL 09"}, ""},       // no switch
      {{"menu.exe", "--folder", "C:\\a", "x"}, ""},  // more than was handed on
      {{"menu.exe", "--folder", ""}, ""},            // nothing handed on after all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(installer::HandedOnFolder(c.args), c.folder) << c.args.size();
    // Only the instance handed a folder waits for the one that started it to end.
    EXPECT_EQ(installer::InstanceWaitMilliseconds(c.args), *c.folder ? installer::kHandedOnWaitMs : 0u)
        << c.args.size();
  }
}

TEST(ReplaceAll, Table) {
  const struct {
    const char* text;
    const char* pattern;
    const char* result;
  } cases[] = {
      {"abcabc", "b", "acac"}, {"aaa", "aa", "a"}, {"ABC", "b", "ABC"}, {"", "x", ""}, {"x", "", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(installer::ReplaceAll(c.text, c.pattern, ""), c.result);
}

}  // namespace
