// TRegistry's own rules, seen through what the in-memory registry was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/game_folder.h"
#include "rtl/exceptions.h"
#include "rtl/registry.h"
#include "rtl/registry_stand_in.h"
#include "tests/installer/game_entry.h"

namespace {

namespace store = rtl::registry_stand_in;
using rtl::TRegistry;

// Drives TRegistry and installer::ProposeGameFolder against an in-memory registry and checks both
// what they return and which opens they asked for. A test stages keys, values or failures through
// the store's functions, runs the code, then reads the result or the recorded opens. The store is
// shared by the whole test program, so it is reset before each test, and tests that loop over
// ProposeGameFolder cases reset it again for each row. After each test no key handle may remain
// open.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override { store::Reset(); }
  // Runs after the test body's locals are destroyed, so a count of zero means that their
  // destructors closed what they had opened.
  void TearDown() override { EXPECT_EQ(store::OpenHandles(), 0); }
};

TEST_F(RegistryTest, Defaults) {
  TRegistry registry;
  EXPECT_EQ(registry.RootKey(), rtl::kHkeyCurrentUser);
  // The Win32 KEY_ALL_ACCESS mask; the next test shows a read-only open narrowing it.
  EXPECT_EQ(registry.Access(), 0xF003Fu);
}

TEST_F(RegistryTest, ReadOnlyOpenUsesKeyReadPlusViewBitsAndRestoresTheMask) {
  store::AddKey(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath);
  // The mask given to the constructor and the one that must reach the open. Only the view bits
  // 0x100 and 0x200 survive, added to KEY_READ (0x20019): 0x20006 | 0x200 loses its write bits and
  // becomes 0x20219, and 0 still opens with 0x20019.
  const struct {
    uint32_t access;
    uint32_t used;
  } cases[] = {
      {rtl::kKeyAllAccess, 0x20019},
      {rtl::kKeyAllAccess | 0x100, 0x20119},
      {0x20006 | 0x200, 0x20219},
      {0, 0x20019},
  };
  for (const auto& c : cases) {
    TRegistry registry(c.access);
    registry.SetRootKey(rtl::kHkeyLocalMachine);
    registry.OpenKeyReadOnly(installer::kGameAppPathKey);
    const store::TOpenCall call = store::LastOpen();
    EXPECT_EQ(call.access, c.used);
    EXPECT_EQ(call.parent, rtl::kHkeyLocalMachine);
    EXPECT_EQ(call.subKey, testsupport::kGameEntryPath);  // without the leading backslash
    // The narrowed mask is for the one open; the object must still report what it was built with.
    EXPECT_EQ(registry.Access(), c.access);
  }
}

TEST_F(RegistryTest, RelativePathOpensBelowTheOpenKey) {
  // The length of 5 counts the NUL after the four characters of C:\T; without it the string would
  // end before the NUL and the data would hold no terminator. Only the deepest key is set, yet the
  // test also opens its parent.
  store::SetValue(rtl::kHkeyCurrentUser, "Software\\Tarvo\\Addons", "Path", rtl::kRegSz, std::string("C:\\T\0", 5));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Tarvo"));
  // No leading backslash, so the name is looked up below the key opened above, not below the root.
  ASSERT_TRUE(registry.OpenKeyReadOnly("Addons"));
  EXPECT_EQ(registry.CurrentPath(), "Software\\Tarvo\\Addons");
  // Stored as "Path" and read as "path": value names match whatever their case. A missing value
  // reads as an empty string and does not throw.
  EXPECT_EQ(registry.ReadString("path"), "C:\\T");
  EXPECT_EQ(registry.ReadString("missing"), "");
  EXPECT_FALSE(registry.OpenKeyReadOnly("Nothing"));
  EXPECT_EQ(registry.CurrentPath(), "Software\\Tarvo\\Addons");  // a failed open keeps it
}

TEST_F(RegistryTest, OnlyOneTrailingNulIsDropped) {
  // Raw value bytes and the text expected from them. Two trailing NULs leave one, so 6 bytes
  // become 5, and a NUL between characters stays: A, NUL, B, NUL reads as the three characters A,
  // NUL, B.
  const struct {
    std::string data;
    std::string text;
  } cases[] = {
      {std::string("C:\\G\0", 5), "C:\\G"},
      {"C:\\G", "C:\\G"},
      {std::string("C:\\G\0\0", 6), std::string("C:\\G\0", 5)},
      {std::string("A\0B\0", 4), std::string("A\0B", 3)},
  };
  for (const auto& c : cases) {
    // An empty value name means the key's default value. Each round overwrites the same one, so no
    // reset is needed between rows.
    store::SetValue(rtl::kHkeyCurrentUser, "K", "", rtl::kRegSz, c.data);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("K"));
    EXPECT_EQ(registry.ReadString(""), c.text);
  }
}

TEST_F(RegistryTest, FreeingClosesTheKey) {
  store::AddKey(rtl::kHkeyCurrentUser, "K");
  {
    // The inner scope ends the object's life before the second count, which must fall from 1 to 0.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("K"));
    EXPECT_EQ(store::OpenHandles(), 1);
  }
  EXPECT_EQ(store::OpenHandles(), 0);
}

// The program's own view first, then the 32-bit view only when the first open failed;
// both read-only by the same mask rule, on the root key, without the leading backslash.
TEST_F(RegistryTest, GameFolderOpensTheOwnViewThenThe32BitView) {
  const struct {
    const char* what;
    bool in64;
    bool in32;
    // A single mask means that the first open was enough. 0x20219 is 0x20019 with the 32-bit view
    // bit 0x200 added.
    std::vector<uint32_t> masks;  // of the opens made, in order
    const char* box;
  } cases[] = {
      {"64-bit entry", true, false, {0x20019}, "C:\\G64"},
      {"32-bit entry", false, true, {0x20019, 0x20219}, "C:\\G32"},
      {"both", true, true, {0x20019}, "C:\\G64"},
      {"none", false, false, {0x20019, 0x20219}, "H:\\Origin\\NHL 09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the 64-bit entry of the first row would still answer in the second, and the
    // recorded opens would pile up.
    store::Reset();
    if (c.in64)
      store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G64\\nhl2009.exe");
    // The last argument, true, puts the value in the 32-bit view; left out, as above, it goes into
    // the program's own view.
    if (c.in32)
      store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G32\\nhl2009.exe",
                      true);
    // Plays the folder box: one callback reads it, the other replaces it. A found
    // C:\G64\nhl2009.exe must arrive as C:\G64, and with no entry this starting text must stay.
    std::string box = "H:\\Origin\\NHL 09";
    installer::ProposeGameFolder([&] { return box; }, [&](const std::string& t) { box = t; });
    EXPECT_EQ(box, c.box);
    std::vector<uint32_t> masks;
    for (const store::TOpenCall& call : store::Opens()) {
      masks.push_back(call.access);
      EXPECT_EQ(call.parent, rtl::kHkeyLocalMachine);
      EXPECT_EQ(call.subKey, testsupport::kGameEntryPath);
    }
    EXPECT_EQ(masks, c.masks);
    EXPECT_EQ(store::OpenHandles(), 0);
  }
}

// The cases only an in-memory registry can stage.
struct TGameFolderCase {
  const char* what;
  // A plain function pointer, so the lambdas below cannot capture anything; they work only on the
  // shared store.
  void (*arrange)();
  const char* box;
  // Null when the call must return normally, otherwise the exact message of the ERegistryException
  // it must throw.
  const char* error;
};

TEST_F(RegistryTest, GameFolderFailuresTheRealRegistryCannotStage) {
  const TGameFolderCase cases[] = {
      {"access denied",
       [] {
         // The key is added before it is denied, so the open fails on access and not because the
         // key is absent.
         store::AddKey(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath);
         store::DenyOpen(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath);
       },
       "H:\\Origin\\NHL 09", nullptr},
      {"denied in the 64-bit view, present in the 32-bit one",
       [] {
         store::AddKey(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath);
         store::DenyOpen(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath);
         store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G32\\nhl2009.exe",
                         true);
       },
       "C:\\G32", nullptr},
      {"denied in both views",
       [] {
         store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G32\\nhl2009.exe",
                         true);
         // Denial is set for each view separately; both are needed here, or the 32-bit value would
         // be found as in the row before.
         store::DenyOpen(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath);
         store::DenyOpen(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, true);
       },
       "H:\\Origin\\NHL 09", nullptr},
      {"32-bit view: data read fails",
       [] {
         store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G\\nhl2009.exe",
                         true);
         // The own view has no key, so the search moves to the 32-bit view, where the open
         // succeeds and reading the data throws.
         store::FailDataRead(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", true);
       },
       "H:\\Origin\\NHL 09", "Failed to get data for value \"\""},
      {"only under the current user, in the 32-bit view",
       [] {
         store::SetValue(rtl::kHkeyCurrentUser, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G\\nhl2009.exe",
                         true);
       },
       "H:\\Origin\\NHL 09", nullptr},
      {"only under the current user",
       [] {
         store::SetValue(rtl::kHkeyCurrentUser, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G\\nhl2009.exe");
       },
       "H:\\Origin\\NHL 09", nullptr},
      {"data read fails",
       [] {
         store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegSz, "C:\\G\\nhl2009.exe");
         // An open that succeeds ends the search: the failed read comes out as an error and the
         // 32-bit view is not tried.
         store::FailDataRead(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "");
       },
       "H:\\Origin\\NHL 09", "Failed to get data for value \"\""},
      {"number",
       [] {
         store::SetValue(rtl::kHkeyLocalMachine, testsupport::kGameEntryPath, "", rtl::kRegDword, std::string(4, '\0'));
       },
       "H:\\Origin\\NHL 09", "Invalid registry data type: \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store::Reset();
    c.arrange();
    std::string box = "H:\\Origin\\NHL 09";
    try {
      installer::ProposeGameFolder([&] { return box; }, [&](const std::string& t) { box = t; });
      // Reached only when nothing was thrown, so a row that expects an error fails here.
      EXPECT_EQ(c.error, nullptr);
    } catch (const rtl::ERegistryException& e) {
      // Stops before the next line would compare a string with a null pointer.
      ASSERT_NE(c.error, nullptr) << e.Message();
      EXPECT_EQ(e.Message(), c.error);
    }
    // Holds after an exception too: a failed lookup must leave the box as it was.
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(store::OpenHandles(), 0) << "the registry object was not freed";
  }
}

}  // namespace
