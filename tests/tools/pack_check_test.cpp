// The pack's pre-flight check over small packs, the sample packs that must pass it,
// and pack_installer's refusals, which must leave nothing behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/temp_folder.h"
#include "tools/shared/pack_check.h"
#include "tools/shared/payload_packer.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::SizeIs;

const std::string kScript = ".Install_Menu.bat";
const std::string kReadMe = "!READ ME!.txt";

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// A small pack in the real script's style: text banks into a game archive, a texture
// into a container the script takes out of the game, the AI data copied, the loose
// files deleted.
std::map<std::string, std::string> GoodPack() {
  return {
      {kReadMe, "1. Paste all these files into NHL 09 game folder\r\n"},
      {"frontEnglish.bin", "bank"},
      {"menu.fsh", "texture"},
      {"aidata.viv", "ai"},
      {kScript, Lines({"ImpBIG /i fe\\local.viv frontEnglish.bin frontEnglish.bin /c",
                       "ImpBIG /r fe\\local.viv",
                       "",
                       "ImpBIG /e preload\\fboot.viv menu.big menu.big",
                       "ImpBIG /i menu.big menu.fsh menu.fsh",
                       "ImpBIG /r menu.big",
                       "ImpBIG /i preload\\fboot.viv menu.big menu.big /c",
                       "",
                       "copy aidata.viv gamedata\\",
                       "genbhnhl fe\\local.viv",
                       "ImpBIG /i preload\\fmisc.viv local.bh fe\\local.bh /c",
                       "ImpBIG /i preload\\gaudio.viv streams.dat audio/streams/streams.dat /c",
                       "del frontEnglish.bin",
                       "del aidata.viv",
                       "del menu.big",
                       "del menu*",
                       "@echo off",
                       "echo.",
                       "pause",
                       "del " + kScript})},
  };
}

struct TPackCase {
  const char* what;
  std::map<std::string, std::string> replace;  // an empty text with a name removes the file
  std::vector<std::string> subfolders;
  std::vector<std::string> refusals;  // each expected refusal holds this text, in order
  std::vector<std::string> warnings;
};

void PrintTo(const TPackCase& c, std::ostream* os) { *os << c.what; }

std::string ScriptWith(const std::string& line) { return GoodPack()[kScript] + "\r\n" + line; }

std::string ScriptStartingWith(const std::string& line) { return line + "\r\n" + GoodPack()[kScript]; }

// The good script as Notepad saves it "as Unicode": little-endian UTF-16 with its mark.
std::string Utf16(const std::string& text, bool mark) {
  std::string out = mark ? std::string("\xFF\xFE", 2) : std::string();
  for (const char c : text) out += std::string(1, c) + '\0';
  return out;
}

const TPackCase kPackCases[] = {
    {"the good pack", {}, {}, {}, {}},
    // Each alone: the lines the interpreter would misread add nothing to the refusal.
    {"a UTF-16 script", {{kScript, Utf16(GoodPack()[kScript], true)}}, {}, {"is saved as UTF-16"}, {}},
    {"a UTF-16 script without its mark",
     {{kScript, Utf16(GoodPack()[kScript], false)}},
     {},
     {"is saved as UTF-16"},
     {}},
    {"a big-endian UTF-16 script",
     {{kScript, std::string("\xFE\xFF", 2) + Utf16(GoodPack()[kScript], false).substr(1)}},
     {},
     {"is saved as UTF-16"},
     {}},
    {"a NUL byte in the script", {{kScript, ScriptWith(std::string("echo \0", 6))}}, {}, {"holds NUL bytes"}, {}},
    {"a UTF-8 byte-order mark", {{kScript, "\xEF\xBB\xBF" + GoodPack()[kScript]}}, {}, {"UTF-8 byte-order mark"}, {}},
    {"no script", {{kScript, ""}}, {}, {"no post-install script \".Install_Menu.bat\""}, {}},
    {"the script without its leading dot, as the read-me spells it",
     {{kScript, ""}, {"Install_Menu.bat", GoodPack()[kScript]}},
     {},
     {"no post-install script \".Install_Menu.bat\""},
     {}},
    {"no read-me", {{kReadMe, ""}}, {}, {"no read-me \"!READ ME!.txt\""}, {}},
    {"two files the script needs are missing",
     {{"menu.fsh", ""}, {"aidata.viv", ""}},
     {},
     {"needs \"menu.fsh\" (line 5: ImpBIG /i menu.big menu.fsh menu.fsh)",
      "needs \"aidata.viv\" (line 9: copy aidata.viv gamedata\\)"},
     {}},
    {"a loose container that nothing put there",
     {{kScript, ScriptStartingWith("ImpBIG /i LOGO_LRG_ALB.big LOGO_LRG_ALB.fsh LOGO_LRG_ALB.fsh")},
      {"LOGO_LRG_ALB.fsh", "logo"}},
     {},
     {"needs \"LOGO_LRG_ALB.big\""},
     {}},
    {"a file used after the script deleted it",
     {{kScript, ScriptWith("copy frontEnglish.bin fe\\")}},
     {},
     {"uses \"frontEnglish.bin\" after an earlier line deleted it"},
     {}},
    {"an unused file", {{"notes.txt", "x"}}, {}, {}, {"never uses \"notes.txt\""}},
    // Made on Linux, where both are files: on Windows the second overwrites the first.
    {"two names that differ only in case",
     {{"AIDATA.VIV", "another"}},
     {},
     {"\"AIDATA.VIV\" and \"aidata.viv\" differ only in case: on Windows they are one file"},
     {}},
    {"a file only a wildcard deletes is used", {{"menuExtra.fsh", "x"}}, {}, {}, {}},
    {"a subfolder", {}, {"logos"}, {"\"logos\" is a subfolder"}, {}},
    {"a non-ASCII name", {{"men\xC3\xBA.fsh", "x"}}, {}, {"\"men\xC3\xBA.fsh\" is not plain 7-bit ASCII"}, {}},
    {"an ImpBIG line of no call form",
     {{kScript, ScriptWith("ImpBIG /i fe\\local.viv frontEnglish.bin")}},
     {},
     {"line 21 of the script (ImpBIG /i fe\\local.viv frontEnglish.bin): not one of ImpBIG's call forms"},
     {}},
    {"a genbhnhl line without its archive",
     {{kScript, ScriptWith("genbhnhl")}},
     {},
     {"line 21 of the script (genbhnhl): not genbhnhl's call form"},
     {}},
    {"names as Windows compares them, quoted and spelt in capitals",
     {{kScript,
       Lines({"@ImpBIG.exe /I \"fe\\local.viv\" FRONTENGLISH.BIN frontEnglish.bin /C",
              "copy /y .\\AIDATA.viv gamedata\\", "ImpBIG /e preload\\fboot.viv menu.big menu.big",
              "impbig /i MENU.BIG Menu.Fsh menu.fsh", "DEL FRONT*.BIN", "del aidata.viv menu.*", "del " + kScript})}},
     {},
     {},
     {}},
    {"paths through the script's own folder or a variable",
     {{kScript, ScriptStartingWith("copy \"%~dp0aidata.viv\" gamedata\\\r\ncopy %GAME%\\extra.viv gamedata\\")}},
     {},
     {"line 1 of the script (copy \"%~dp0aidata.viv\" gamedata\\): \"%\" starts a variable",
      "line 2 of the script (copy %GAME%\\extra.viv gamedata\\): \"%\" starts a variable"},
     {}},
    {"lines of stray quotes, bare commands and empty names",
     {{kScript,
       ScriptWith(Lines({"\"", "@", "\t", "ImpBIG", "copy", "del /q", "ImpBIG /i \"\" \"\" x", "genbhnhl fe\\"}))}},
     {},
     {"line 21 of the script (\"): a quote is not closed",
      "line 24 of the script (ImpBIG): not one of ImpBIG's call forms",
      "line 25 of the script (copy): copy without a source", "line 26 of the script (del /q): del without a name"},
     {}},
    {"wildcard deletions that can reach the game's own files",
     {{kScript, ScriptWith(Lines({"del /q *.*", "erase *.big", "del ?enu.fsh", "del m*", "del LOGO*", "del n*.exe",
                                  "del \"%~dp0*\"", "del .\\", "del fe\\*.viv", "del fe", "del nhl2009.exe",
                                  "del \"Addons backup\"", "del SFX.ABK"}))}},
     {},
     {"line 27 of the script (del \"%~dp0*\"): \"%\" starts a variable",
      "line 21 of the script (del /q *.*): the wildcard \"*.*\" can match the game's own files",
      "line 22 of the script (erase *.big): the wildcard", "line 23 of the script (del ?enu.fsh): the wildcard",
      "line 24 of the script (del m*): the wildcard", "line 25 of the script (del LOGO*): the wildcard",
      "line 26 of the script (del n*.exe): the wildcard",
      "line 28 of the script (del .\\): \".\\\" deletes every file in the game folder",
      "line 30 of the script (del fe): it deletes \"fe\", which belongs to the game",
      "line 31 of the script (del nhl2009.exe): it deletes",
      "line 32 of the script (del \"Addons backup\"): it deletes",
      "line 33 of the script (del SFX.ABK): it deletes \"SFX.ABK\", which belongs to the game",
      "line 29 of the script (del fe\\*.viv): it writes or deletes a file outside the game folder"},
     {}},
    {"wildcard deletions of the pack's and the script's own files",
     {{"LOGO_LRG_ALB.big", "b"},
      {"LOGO_LRG_ALB.fsh", "f"},
      {"bootScreen.fsh", "s"},
      {kScript, ScriptStartingWith(Lines({"ImpBIG /i LOGO_LRG_ALB.big LOGO_LRG_ALB.fsh LOGO_LRG_ALB.fsh",
                                          "ImpBIG /e fe\\tlogoapt.viv LOGO_CS_AHL.big LOGO_CS_AHL.big",
                                          "ImpBIG /i fe\\bgapt.viv bootScreen.fsh bootScreen.fsh /c", "del LOGO_*.big",
                                          "del logo_*.FSH", "del /q boot*.*"}))}},
     {},
     {},
     {}},
    {"LF line ends",
     {{kScript, "copy aidata.viv gamedata\\\nImpBIG /i fe\\local.viv frontEnglish.bin x /c\n"
                "ImpBIG /e fe\\a.viv menu.big menu.big\nImpBIG /i menu.big menu.fsh menu.fsh\n"}},
     {},
     {},
     {}},
};

class PackCheckTable : public ::testing::TestWithParam<TPackCase> {};

TEST_P(PackCheckTable, RefusesAndWarnsAsTheCaseSays) {
  const TPackCase& c = GetParam();
  testsupport::TTempFolder pack;
  std::map<std::string, std::string> files = GoodPack();
  for (const auto& [name, text] : c.replace) {
    if (text.empty()) files.erase(name);
    else files[name] = text;
  }
  for (const auto& [name, text] : files) testsupport::WriteFile(pack / name, text);
  for (const std::string& sub : c.subfolders) fs::create_directory(pack.Path() / sub);

  tools::TPackCheck check = tools::CheckPack(pack.Path().string());
  ASSERT_THAT(check.refusals, SizeIs(c.refusals.size())) << ::testing::PrintToString(check.refusals);
  for (size_t i = 0; i < c.refusals.size(); ++i) EXPECT_THAT(check.refusals[i], HasSubstr(c.refusals[i]));
  ASSERT_THAT(check.warnings, SizeIs(c.warnings.size())) << ::testing::PrintToString(check.warnings);
  for (size_t i = 0; i < c.warnings.size(); ++i) EXPECT_THAT(check.warnings[i], HasSubstr(c.warnings[i]));
}

INSTANTIATE_TEST_SUITE_P(Packs, PackCheckTable, ::testing::ValuesIn(kPackCases),
                         [](const ::testing::TestParamInfo<TPackCase>& param) {
                           std::string name;
                           for (const char* p = param.param.what; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(PackCheck, TheSamplePacksPass) {
  for (const char* folder : {TARVO_SMALL_PACK, TARVO_SAMPLE_DIR}) {
    if (!fs::is_directory(folder)) {
      ADD_FAILURE() << "no folder " << folder;
      continue;
    }
    tools::TPackCheck check = tools::CheckPack(folder);
    EXPECT_THAT(check.refusals, SizeIs(0u)) << folder;
    EXPECT_THAT(check.warnings, SizeIs(0u)) << folder;
  }
}

// Thousands of "never uses" warnings must not bury the refusal: ten of a kind, then their
// count, and the refusals last, above the line that says the pack was refused.
TEST(PackCheckReport, TenWarningsOfAKindThenTheirCountAndTheRefusalsLast) {
  testsupport::TTempFolder pack;
  std::map<std::string, std::string> files = GoodPack();
  files.erase("!READ ME!.txt");
  for (int i = 0; i < 25; ++i) files["unused" + std::to_string(100 + i) + ".txt"] = "x";
  for (const auto& [name, text] : files) testsupport::WriteFile(pack / name, text);
  testsupport::TTempFolder out;
  std::FILE* report = std::fopen((out / "report.txt").c_str(), "w+");
  ASSERT_NE(report, nullptr);
  EXPECT_THROW(tools::RequireSoundPack(pack.Path().string(), report), tools::EPackError);
  std::fclose(report);
  std::ifstream in(out / "report.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_THAT(lines, SizeIs(12u)) << ::testing::PrintToString(lines);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(lines[i], "warning: the script never uses \"unused" + std::to_string(100 + i) +
                            ".txt\": it would stay loose in the game folder");
  }
  EXPECT_EQ(lines[10], "warning: 15 more like the one above (25 in all), not listed");
  EXPECT_THAT(lines[11], HasSubstr("refused: the pack has no read-me"));
}

// pack_installer itself: a refused pack and a missing template write nothing; --zip-only
// writes the build's archive of the folder.
class PackInstallerProgram : public ::testing::Test {
protected:
  struct TRun {
    int status;
    std::string out;
  };
  TRun Run(const std::string& arguments, bool withErrors = true) {
    std::string command = std::string(TARVO_PACK_INSTALLER) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    TRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, got);
    run.status = pclose(pipe);
    return run;
  }
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(out_.Path())) names.push_back(item.path().filename().string());
    return names;
  }
  testsupport::TTempFolder out_;
};

TEST_F(PackInstallerProgram, RefusalsWriteNothing) {
  testsupport::TTempFolder pack;
  testsupport::WriteFile(pack / "frontEnglish.bin", "x");
  testsupport::WriteFile(pack / kScript, "del x");
  TRun run = Run("'" + pack.Path().string() + "' --zip-only '" + (out_ / "menu.zip") + "'");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("refused: the pack has no read-me"));
  EXPECT_THAT(run.out, HasSubstr("warning: the script never uses \"frontEnglish.bin\""));
  EXPECT_THAT(run.out, HasSubstr("pack_installer: The pack in"));

  testsupport::TTempFolder copy;
  for (const auto& item : fs::directory_iterator(TARVO_SMALL_PACK)) fs::copy(item.path(), copy.Path());
  run = Run("'" + copy.Path().string() + "' --zip-only '" + copy.Path().string() + "/../" +
            copy.Path().filename().string() + "/menu.zip'");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("would be written into the pack folder"));
  EXPECT_FALSE(fs::exists(copy.Path() / "menu.zip"));

  // No installer beside this program to copy: refused before the pack is read.
  run = Run("'" + std::string(TARVO_SMALL_PACK) + "' '" + (out_ / "TarvoMenu-new.exe") + "'");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("TarvoMenu.exe\": it is not there"));
  EXPECT_THAT(run.out, Not(HasSubstr("packing")));
  EXPECT_THAT(Listing(), SizeIs(0u));
}

TEST_F(PackInstallerProgram, ZipOnlyWritesTheBuildsArchiveAndOneSummaryLine) {
  TRun run = Run("'" + std::string(TARVO_SMALL_PACK) + "' --zip-only '" + (out_ / "menu.zip") + "'", false);
  ASSERT_EQ(run.status, 0) << run.out;
  tools::PackFolder(TARVO_SMALL_PACK, out_ / "packer.zip");
  std::ifstream a(out_ / "menu.zip", std::ios::binary), b(out_ / "packer.zip", std::ios::binary);
  std::string bytesA((std::istreambuf_iterator<char>(a)), {}), bytesB((std::istreambuf_iterator<char>(b)), {});
  EXPECT_FALSE(bytesA.empty());
  EXPECT_EQ(bytesA, bytesB);
  EXPECT_THAT(run.out, ::testing::MatchesRegex("pack_installer: 5 entries, [0-9]+ bytes packed into [0-9]+ "
                                               "\\(archive [0-9]+ bytes\\), .*menu.zip\n"));
}

}  // namespace
}  // namespace tools_test
