// The post-install script against the archive: run in a model of the game folder, every
// file it inserts must be there at that point, and what the archive brought must be
// gone at the end. Also its text form and the order of its logo groups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "installer/install_command.h"
#include "payload/unzipper.h"
#include "tests/tools/pack_lists.h"
#include "tests/tools/raw_zip.h"

namespace tools_test {
namespace {

using ::testing::ElementsAreArray;

const std::string kScriptName = ".Install_Menu.bat";
// The script names the same page the installer opens after an install.
const std::string kWebPage = installer::kWebPageAddress;
// The game brings these; the archive does not.
const std::set<std::string> kGameFiles = {"audpbpe.idx", "audrinke.idx", "streams.dat", "sfx.abk"};

// The script as the archive carries it: the committed one in the sample, the add-on
// maker's own in a build from real files.
std::string ScriptText() { return EntryText(TARVO_PAYLOAD_ARCHIVE, kScriptName); }

// Splits at CR LF only, so a lone CR or LF stays inside its line for a test to find. What follows
// the last CR LF is kept even when empty: "a\r\n" gives "a" and "".
std::vector<std::string> ScriptLines() {
  std::string text = ScriptText();
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  lines.push_back(text.substr(from));
  return lines;
}

// Examine reads the file named just before it, so the order of the calls matters. Names are
// compared later exactly as stored, upper and lower case apart.
std::set<std::string> ArchiveNames() {
  payload::TUnZipper unzipper;
  unzipper.SetFileName(TARVO_PAYLOAD_ARCHIVE);
  unzipper.Examine();
  std::set<std::string> names;
  for (const payload::TFullZipFileEntry& e : unzipper.Entries()) names.insert(e.ArchiveFileName);
  return names;
}

// Knows one star; a second would be compared as a plain character. The length check keeps head and
// tail from sharing characters: "ab*ba" does not match "aba".
bool GlobMatch(const std::string& pattern, const std::string& name) {
  size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern == name;
  std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

// A backslash means a path below the game folder. The model holds the top level only, so such
// archives are not looked up in it.
bool IsGameArchive(const std::string& path) { return path.find('\\') != std::string::npos; }

// Runs the script over a model of the game folder's top level.
struct TScriptRun {
  // What is there at the current line: extractions and generated headers add names, del removes
  // them.
  std::set<std::string> folder;
  std::set<std::string> used;  // loose files the script consumed
  // Line indexes by archive; a later call overwrites an earlier one.
  std::map<std::string, size_t> lastInsert, lastFinish;
  std::vector<std::string> logoContainers;        // into the logo archive, in order
  std::vector<std::string> uncompactedInserts;    // game-archive inserts without /c
  std::vector<std::vector<std::string>> deleted;  // per del line, what it removed
  std::map<std::string, int> counts;
  // Collected instead of asserted, so one run reports every fault and the other tests can still
  // look at the rest.
  std::vector<std::string> faults;

  void Fault(size_t index, const std::string& line, const std::string& what) {
    faults.push_back("line " + std::to_string(index + 1) + " \"" + line + "\": " + what);
  }

  // Marks the file as used even when it is absent, so a file deleted too early is reported as
  // missing here and not also as never used.
  void Need(size_t index, const std::string& line, const std::string& file) {
    if (!folder.count(file)) Fault(index, line, file + " is not in the game folder here");
    used.insert(file);
  }

  // Each command changes the model before the next line is judged, so the order of the script is
  // what is tested. A line that fits no known form becomes a fault and enters no count.
  void Run(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      std::vector<std::string> w = Words(line);
      if (w.empty()) {
        ++counts["blank"];
        continue;
      }
      if (w[0] == "ImpBIG" && w.size() >= 3) {
        const std::string& archive = w[2];
        // The words are the archive, the loose file and the name inside, as in "ImpBIG /i
        // preload\czone.viv goalies.bh gamedata\goalies.bh"; a sixth word may only be /c.
        if (w[1] == "/i" && (w.size() == 5 || (w.size() == 6 && w[5] == "/c"))) {
          ++counts["ImpBIG /i"];
          bool compact = w.size() == 6;
          if (IsGameArchive(archive)) {
            if (!compact) uncompactedInserts.push_back(line);
            if (archive == "fe\\tlogoapt.viv") logoContainers.push_back(w[3]);
          } else {
            // A loose container is itself a file of the top level: it must still be there, and
            // filling it counts as using it.
            Need(i, line, archive);
            if (compact) Fault(i, line, "/c on an insert into a loose container");
          }
          if (!kGameFiles.count(w[3])) Need(i, line, w[3]);
          // Both names must be the same, so the extracted file lands in the folder under the name
          // that later inserts ask for.
          lastInsert[archive] = i;
        } else if (w[1] == "/e" && w.size() == 5 && w[3] == w[4] && IsGameArchive(archive)) {
          ++counts["ImpBIG /e"];
          folder.insert(w[4]);
        } else if (w[1] == "/r" && w.size() == 3) {
          ++counts["ImpBIG /r"];
          lastFinish[archive] = i;
        } else {
          Fault(i, line, "not one of ImpBIG's call forms");
        }
      } else if (w[0] == "genbhnhl" && w.size() == 2 && IsGameArchive(w[1])) {
        ++counts["genbhnhl"];
        // The header file takes the archive's name without folder and extension: fe\tlogoapt.viv
        // leaves tlogoapt.bh, which a later line can insert.
        std::string base = w[1].substr(w[1].rfind('\\') + 1);
        folder.insert(base.substr(0, base.rfind('.')) + ".bh");
      } else if (w[0] == "copy" && w.size() == 3) {
        ++counts["copy"];
        Need(i, line, w[1]);
      } else if (w[0] == "del" && w.size() >= 2) {
        ++counts["del"];
        std::vector<std::string> removed;
        for (size_t k = 1; k < w.size(); ++k) {
          // Taken anew for each pattern, so each must delete something itself. A file matched by
          // two patterns of one line goes to the first.
          size_t before = removed.size();
          for (auto it = folder.begin(); it != folder.end();) {
            if (GlobMatch(w[k], *it)) {
              removed.push_back(*it);
              // erase returns the next position; stepping on from the erased one would be
              // undefined.
              it = folder.erase(it);
            } else {
              ++it;
            }
          }
          if (removed.size() == before) Fault(i, line, w[k] + " deletes nothing");
        }
        // Added even when empty, so the index stays the number of the del line.
        deleted.push_back(removed);
      } else if (line == "echo." || line == "@echo off" || line.starts_with("echo ")) {
        ++counts["echo"];
      } else if (line == "pause") {
        ++counts["pause"];
      } else {
        Fault(i, line, "not a command the script may use");
      }
    }
  }
};

class InstallScript : public ::testing::Test {
protected:
  void SetUp() override {
    archive_ = ArchiveNames();
    // A copy, since the run deletes from it while archive_ must keep the full list for comparison.
    run_.folder = archive_;
    run_.folder.insert(kGameFiles.begin(), kGameFiles.end());
    run_.Run(lines_);
  }
  std::vector<std::string> lines_ = ScriptLines();
  std::set<std::string> archive_;
  TScriptRun run_;
};

TEST_F(InstallScript, IsCrLfAsciiWithoutALineEndAfterTheLast) {
  std::string text = ScriptText();
  // Where char is signed, bytes from 0x80 up are negative and fail the first condition; where it
  // is unsigned, they fail the second.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; }));
  for (const std::string& line : lines_) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line end in: " << line;
  }
  // A line end after the last command would make the last element empty, so this also checks the
  // end of the text.
  EXPECT_EQ(lines_.back(), "del " + kScriptName);
}

TEST_F(InstallScript, EveryFileItNeedsIsThereAndNothingOfTheArchiveStays) {
  std::string faults;
  for (const std::string& fault : run_.faults) faults += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults;
  // Left at the top level: the read-me, the header files and the game's own files.
  std::set<std::string> left;
  for (const std::string& name : run_.folder) {
    if (!name.ends_with(".bh") && !kGameFiles.count(name)) left.insert(name);
  }
  EXPECT_THAT(left, ElementsAreArray({std::string("!READ ME!.txt")}));
  // Every game file of the archive goes somewhere before it is deleted.
  for (const std::string& name : archive_) {
    // Being deleted does not count as use. These two names are excepted because no insert or copy
    // takes them.
    if (name != kScriptName && name != "!READ ME!.txt") {
      EXPECT_TRUE(run_.used.count(name)) << name;
    }
  }
  EXPECT_TRUE(archive_.count(kScriptName));
}

TEST_F(InstallScript, CommandCounts) {
#ifdef TARVO_REAL_PAYLOAD
  GTEST_SKIP() << "the add-on maker's script may differ in its layout";
#endif
  // Inserts: 4 text banks, 6 for the menu and title containers, 3 single textures,
  // 720 + 64 logo lines and 39 into the preload archives.
  std::map<std::string, int> expected = {{"blank", 484},    {"ImpBIG /i", 836}, {"ImpBIG /e", 35},
                                         {"ImpBIG /r", 19}, {"genbhnhl", 21},   {"del", 10},
                                         {"copy", 1},       {"echo", 5},        {"pause", 1}};
  EXPECT_EQ(run_.counts, expected);
  // The expected counts add up to this number, so together the two checks leave no line
  // unaccounted for.
  EXPECT_EQ(lines_.size(), 1412u);
}

TEST_F(InstallScript, CompactsEveryGameArchiveInsertButTwoAndFinishesEveryArchive) {
  EXPECT_THAT(run_.uncompactedInserts,
              ElementsAreArray({std::string("ImpBIG /i preload\\czone.viv goalies.bh gamedata\\goalies.bh"),
                                std::string("ImpBIG /i preload\\czone.viv czj.bh fe\\czj.bh")}));
  for (const auto& [archive, line] : run_.lastInsert) {
    bool logoContainer = archive.starts_with("LOGO_");
    auto finish = run_.lastFinish.find(archive);
    if (logoContainer) {
      // LOGO_ containers are loose files that get inserted into the logo archive, and no /r call
      // may name them.
      EXPECT_EQ(finish, run_.lastFinish.end()) << archive << " is finished, the logo containers are not";
    } else {
      // Must stop the test here, because the next line dereferences the iterator.
      ASSERT_NE(finish, run_.lastFinish.end()) << archive << " is never finished";
      EXPECT_GT(finish->second, line) << archive << " gets an insert after its finishing call";
    }
  }
}

TEST_F(InstallScript, TakesTheLogoGroupsInTheCodeListsOrder) {
  std::vector<std::string> expected;
  // Adds the large container and then the medium one for each code, so the two sizes alternate
  // within a group.
  auto own = [&](const std::string& group) {
    for (const std::string& code : Words(group)) {
      expected.push_back("LOGO_LRG_" + code + ".big");
      expected.push_back("LOGO_MED_" + code + ".big");
    }
  };
  // The first five team groups come before the leagues and nations, the remaining ones after them.
  for (size_t g = 0; g < 5; ++g) own(kTeamGroups[g]);
  for (const std::string& league : Words(kLeaguesSmall)) expected.push_back("LOGO_CS_" + league + ".big");
  for (const std::string& league : Words(kLeaguesLargeMedium)) {
    expected.push_back("LOGO_LRG_" + league + ".big");
    expected.push_back("LOGO_MED_" + league + ".big");
  }
  expected.push_back("LOGO_LRG_WCP.big");
  for (const std::string& nation : Words(kNations)) expected.push_back("LOGO_LRG_WCP_" + nation + ".big");
  for (size_t g = 5; g < kTeamGroups.size(); ++g) own(kTeamGroups[g]);
  EXPECT_THAT(run_.logoContainers, ElementsAreArray(expected));
}

TEST_F(InstallScript, SeparatesTheLogoGroupsByTwoBlankLines) {
  // The first line of each group, found by the group's first container.
  std::vector<std::string> firsts;
  for (size_t g = 0; g < kTeamGroups.size(); ++g) {
    firsts.push_back("LOGO_LRG_" + Words(kTeamGroups[g])[0] + ".big");
    // After the fifth team group come the small leagues, the large and medium leagues, and the WCP
    // logos. The nations follow the last of these without a gap being asked for.
    if (g == 4) {
      firsts.push_back("LOGO_CS_" + Words(kLeaguesSmall)[0] + ".big");
      firsts.push_back("LOGO_LRG_" + Words(kLeaguesLargeMedium)[0] + ".big");
      firsts.push_back("LOGO_LRG_WCP.big");
    }
  }
  for (const std::string& container : firsts) {
    auto first = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
      // The spaces on both sides make this match a whole word, so a longer name that contains this
      // one is not taken for it.
      return line.find(" " + container + " ") != std::string::npos;
    });
    ASSERT_NE(first, lines_.end()) << container;
    auto at = static_cast<size_t>(first - lines_.begin());
    // The indexes are unsigned: without three lines above, at - 3 would wrap around.
    ASSERT_GE(at, 3u);
    // The third line above must hold text, so three blank lines fail as well as one.
    EXPECT_TRUE(lines_[at - 1].empty() && lines_[at - 2].empty() && !lines_[at - 3].empty()) << container;
  }
}

TEST_F(InstallScript, DeletesLogoContainersThenLogoTexturesThenTheRest) {
  // The five text banks and the AI data, then the four deletions after the logo archive,
  // then the script itself.
  ASSERT_EQ(run_.deleted.size(), 10u);
  // all_of is true for an empty list, so a deletion that removed nothing has to be refused
  // separately.
  auto all = [](const std::vector<std::string>& names, auto test) {
    return !names.empty() && std::all_of(names.begin(), names.end(), test);
  };
  const auto& d = run_.deleted;
  // The order keeps the sets apart: a plain *.big run first would take the LOGO_ containers too
  // and leave nothing for their own line.
  EXPECT_TRUE(all(d[5], [](const std::string& n) { return n.starts_with("LOGO_") && n.ends_with(".big"); }));
  EXPECT_TRUE(all(d[6], [](const std::string& n) { return n.starts_with("LOGO_") && n.ends_with(".fsh"); }));
  EXPECT_TRUE(all(d[7], [](const std::string& n) { return !n.starts_with("LOGO_") && n.ends_with(".big"); }));
  EXPECT_TRUE(all(d[8], [](const std::string& n) { return !n.starts_with("LOGO_") && n.ends_with(".fsh"); }));
  EXPECT_THAT(d[9], ElementsAreArray({kScriptName}));
  auto logoFinish = std::find(lines_.begin(), lines_.end(), "ImpBIG /r fe\\tlogoapt.viv");
  auto firstOfStep12 = std::find(lines_.begin(), lines_.end(), "del LOGO_*.big");
  // If the /r line is missing, logoFinish is the end of the list, which is before nothing, so the
  // check fails then too.
  EXPECT_LT(logoFinish, firstOfStep12);
}

TEST_F(InstallScript, EchoesEveryCommandUntilItShowsTheWebPageAndPauses) {
  auto echoOff = std::find(lines_.begin(), lines_.end(), "@echo off");
  ASSERT_NE(echoOff, lines_.end());
  // Checks from "@echo off" to the end, so the real work is all done while commands are still
  // shown.
  EXPECT_TRUE(std::none_of(echoOff, lines_.end(), [](const std::string& l) {
    return l.starts_with("ImpBIG") || l.starts_with("genbhnhl") || l.starts_with("copy");
  }));
  std::vector<std::string> tail(echoOff, lines_.end());
  EXPECT_THAT(tail, ElementsAreArray({std::string("@echo off"), std::string("echo."), "echo " + kWebPage,
                                      std::string("echo."), std::string("pause"), "del " + kScriptName}));
}

// Reads the form files as text and skips, rather than passes, when the folder or the control is
// not there.
TEST(PostInstallCommand, FormDescriptionStartsTheScriptOfTheArchive) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(TARVO_FORMS_DIR)) GTEST_SKIP() << "no form descriptions in this checkout";
  bool found = false;
  for (const fs::directory_entry& item : fs::directory_iterator(TARVO_FORMS_DIR)) {
    std::ifstream in(item.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t at = text.find("StartEdit");
    if (at == std::string::npos) continue;
    found = true;
    // The block runs to the next "end" at the start of a line; an indented one does not stop it.
    // With none found, substr takes the rest of the text.
    size_t end = text.find("\nend", at);
    EXPECT_NE(text.substr(at, end - at).find(kScriptName), std::string::npos)
        << item.path() << ": StartEdit's text is not " << kScriptName;
  }
  if (!found) GTEST_SKIP() << "no form declares StartEdit";
}

}  // namespace
}  // namespace tools_test
