// A season's file, its About document's frame, the version block and what a season
// makes of the template's forms, with the system's measures stood in for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "gui/form_description.h"
#include "tests/support/temp_folder.h"
#include "tools/maker/season.h"
#include "tools/maker/version_block.h"
#include "tools/shared/pe_image.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const kGoodSeason = "\xEF\xBB\xBF# The 2026-2027 season\r\n"
                                "\r\n"
                                "Title = Install Tarvo Addons - 3. TARVO MENU 2026-2027  \r\n"
                                "about=about-2027.rtf\r\n"
                                "   version =   3.0.0.1\r\n"
                                "product = Tarvo Addons\r\n"
                                "description = TARVO MENU 2026-2027 pro NHL 09 \xE2\x80\x93 \xC4\x8D"
                                "esk\xC3\xA1 verze\r\n";

TEST(SeasonFile, ReadsEveryKeyWhateverTheSpacingCaseAndLineEnds) {
  tools::TSeason s = tools::ParseSeasonText(kGoodSeason, "season.txt");
  EXPECT_EQ(s.title, "Install Tarvo Addons - 3. TARVO MENU 2026-2027");
  EXPECT_EQ(s.aboutPath, "about-2027.rtf");
  EXPECT_EQ(s.version, (tools::TVersionNumber{3, 0, 0, 1}));
  EXPECT_EQ(s.productName, "Tarvo Addons");
  EXPECT_EQ(s.description, "TARVO MENU 2026-2027 pro NHL 09 \xE2\x80\x93 \xC4\x8D"
                           "esk\xC3\xA1 verze");
}

// Values in quotes lose one surrounding pair; quotes inside a value stay. The company
// and copyright may be given, or not.
TEST(SeasonFile, TakesOnePairOfSurroundingQuotesOffAndTheOptionalKeys) {
  tools::TSeason s = tools::ParseSeasonText(
      "title = \"Install Tarvo Addons - 3. \"TARVO\" MENU\"\nabout = 'about 2027.rtf'\nversion = \"3.0.0.1\"\n"
      "product = \"Tarvo Addons'\ndescription = \"\"D\"\"\ncompany = \"Tarvo\"\ncopyright = (c) 2027 \"Tarvo\"\n",
      "season.txt");
  EXPECT_EQ(s.title, "Install Tarvo Addons - 3. \"TARVO\" MENU");
  EXPECT_EQ(s.aboutPath, "about 2027.rtf");
  EXPECT_EQ(s.version, (tools::TVersionNumber{3, 0, 0, 1}));
  EXPECT_EQ(s.productName, "\"Tarvo Addons'");  // not a pair
  EXPECT_EQ(s.description, "\"D\"");            // one pair only
  EXPECT_EQ(s.company, "Tarvo");
  EXPECT_EQ(s.copyright, "(c) 2027 \"Tarvo\"");
  tools::TSeason plain = tools::ParseSeasonText(kGoodSeason, "season.txt");
  EXPECT_EQ(plain.company, "");
  EXPECT_EQ(plain.copyright, "");
  EXPECT_THROW(tools::ParseSeasonText("title = \"\"\nabout = a.rtf\nversion = 1.2.3.4\nproduct = P\ndescription = D\n",
                                      "season.txt"),
               tools::EPackError);  // nothing inside the quotes
}

TEST(SeasonFile, RefusesWhatItCannotUseAndSaysWhichAndWhy) {
  const std::string good = "title = T\nabout = a.rtf\nversion = 1.2.3.4\nproduct = P\ndescription = D\n";
  auto without = [&](const std::string& key) {
    std::string text = good;
    size_t at = text.find(key + " =");
    return text.erase(at, text.find('\n', at) - at + 1);
  };
  struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"a missing key", without("version"),
       "it has no \"version\" line. A season file gives title, about, version, product and description, one "
       "\"key = value\" a line"},
      {"a misspelt key", good + "titel = X\n",
       "line 6: unknown key \"titel\"; the keys are title, about, version, product and description, and where "
       "wanted company and copyright"},
      {"a key twice", good + "TITLE = again\n", "line 6: \"title\" is given again (first on line 1)"},
      {"an empty value", without("product") + "product =\n", "line 5: \"product\" has no value"},
      {"no equals sign", good + "just words\n",
       "line 6: \"just words\" is not \"key = value\"; the keys are title, about, version, product and description, "
       "and where wanted company and copyright"},
      {"a tab inside a value", without("title") + "title = a\tb\n", "holds a control character"},
      {"three numbers", without("version") + "version = 3.0.1\n", "the version \"3.0.1\" is not four numbers"},
      {"a number past 16 bits", without("version") + "version = 3.0.0.65536\n", "\"3.0.0.65536\" is not four"},
      {"a letter", without("version") + "version = 3.0.0.1a\n", "is not four numbers"},
      {"a sign", without("version") + "version = +3.0.0.1\n", "is not four numbers"},
      {"an empty number", without("version") + "version = 3..0.1\n", "is not four numbers"},
      {"a long product name", without("product") + "product = " + std::string(256, 'p') + "\n",
       "the product has 256 characters; the version block holds at most 255"},
      {"UTF-16 text", std::string("\xFF\xFE", 2) + "t\0i\0", "it is UTF-16 text. Save it as UTF-8"},
      {"Windows-1250 text",
       good + "# \xE8"
              "esk\xE1\n",
       "it is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    try {
      tools::ParseSeasonText(c.text, "C:\\Seasons\\2027.txt");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const tools::EPackError& e) {
      EXPECT_THAT(e.Message(), HasSubstr("Season file \"C:\\Seasons\\2027.txt\"")) << c.what;
      EXPECT_THAT(e.Message(), HasSubstr(c.message)) << c.what;
    }
  }
  EXPECT_NO_THROW(tools::ParseSeasonText(good, "s.txt"));
  EXPECT_NO_THROW(tools::ParseSeasonText(without("version") + "version = 65535.0.0.0", "s.txt"));  // no line end
}

TEST(SeasonFile, ReadsTheAboutDocumentBesideItAndChecksItsFrame) {
  testsupport::TTempFolder folder;
  testsupport::WriteFile(folder / "about.rtf", "{\\rtf1\\ansi Hello \\{ \\} \\\\ {\\b bold}}\r\n");
  testsupport::WriteFile(folder / "season.txt",
                         "title = T\nabout = about.rtf\nversion = 1.2.3.4\nproduct = P\ndescription = D\n");
  tools::TSeason season = tools::ReadSeason(folder / "season.txt");
  EXPECT_EQ(season.aboutPath, folder / "about.rtf");
  EXPECT_EQ(season.aboutRtf, "{\\rtf1\\ansi Hello \\{ \\} \\\\ {\\b bold}}\r\n");

  testsupport::WriteFile(folder / "about.rtf", "{\\rtf1 cut short {\\b bold");
  try {
    tools::ReadSeason(folder / "season.txt");
    ADD_FAILURE() << "a document cut short was taken";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("The About document \"" + (folder / "about.rtf") + "\" cannot be used"));
    EXPECT_THAT(e.Message(), HasSubstr("2 group(s) still open"));
  }
  fs::remove(folder.Path() / "about.rtf");
  EXPECT_THROW(tools::ReadSeason(folder / "season.txt"), tools::EPackError);
}

// An About document of 8 MiB is taken, one byte more is refused before it is read; a
// season file over 1 MiB is no season file.
TEST(SeasonFile, RefusesAnAboutDocumentOrASeasonFilePastItsSize) {
  testsupport::TTempFolder folder;
  const std::string season = "title = T\nabout = about.rtf\nversion = 1.2.3.4\nproduct = P\ndescription = D\n";
  testsupport::WriteFile(folder / "season.txt", season);
  std::string rtf = "{\\rtf1 " + std::string(tools::kMaxAboutBytes - 8, 'x') + "}";
  ASSERT_EQ(rtf.size(), tools::kMaxAboutBytes);
  testsupport::WriteFile(folder / "about.rtf", rtf);
  EXPECT_EQ(tools::ReadSeason(folder / "season.txt").aboutRtf.size(), tools::kMaxAboutBytes);

  fs::resize_file(folder.Path() / "about.rtf", tools::kMaxAboutBytes + 1);
  try {
    tools::ReadSeason(folder / "season.txt");
    ADD_FAILURE() << "a document past 8 MiB was taken";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("has 8388609 bytes; it may have at most 8388608 (8 MiB)"));
  }

  testsupport::WriteFile(folder / "about.rtf", "{\\rtf1 fine}");
  testsupport::WriteFile(folder / "season.txt", season + "# " + std::string(1 << 20, '-') + "\n");
  try {
    tools::ReadSeason(folder / "season.txt");
    ADD_FAILURE() << "a season file past 1 MiB was taken";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("it is over 1 MiB; a season file is a few lines of text"));
  }
}

TEST(RtfFrame, TakesWhatTheControlReadsWholeAndNamesTheFault) {
  struct {
    const char* what;
    std::string rtf;
    const char* problem;  // nullptr: sound
  } cases[] = {
      {"the smallest document", "{\\rtf1}", nullptr},
      {"escaped braces and blanks after", "{\\rtf1 \\{not a group\\}}\r\n\0"s, nullptr},
      {"braces inside binary data", "{\\rtf1{\\pict\\bin3 }}{}}", nullptr},
      {"plain text", "Hello, players", "does not begin with \"{\\rtf\""},
      {"a Word file", "\xD0\xCF\x11\xE0 binary", "does not begin with"},
      {"an open group", "{\\rtf1{\\b bold}", "1 group(s) still open"},
      {"binary data past the end", "{\\rtf1{\\pict\\bin999 xx}}", "runs past the file's end"},
      {"text after the end", "{\\rtf1 doc}{\\rtf1 another}", "more follows the document's closing brace at byte 11"},
  };
  for (const auto& c : cases) {
    std::optional<std::string> problem = tools::RtfFrameProblem(c.rtf);
    if (!c.problem) {
      EXPECT_FALSE(problem) << c.what << ": " << *problem;
    } else {
      ASSERT_TRUE(problem) << c.what;
      EXPECT_THAT(*problem, HasSubstr(c.problem)) << c.what;
    }
  }
}

TEST(VersionBlock, ChangesTheVersionAndFourStringsAndKeepsTheRest) {
  // The build's block: Czech string table with empty strings, and its translation.
  tools::TVersionNode built = tools::NewVersionBlock();
  built.children[0].children[0].key = "040504E4";
  for (const char* name : {"Comments", "CompanyName", "FileDescription", "FileVersion", "ProductName"}) {
    built.children[0].children[0].children.push_back({name, true, {0, 0}, {}});
  }
  tools::TVersionNode block = tools::ReadVersionBlock(tools::WriteVersionBlock(built));
  tools::ApplyVersion(block, {{3, 0, 65535, 1}, "Tarvo Addons", "TARVO MENU 2026-2027 \xE2\x80\x93 NHL 09"});
  std::string bytes = tools::WriteVersionBlock(block);

  tools::TVersionNode back = tools::ReadVersionBlock(bytes);
  EXPECT_EQ(bytes.size(), static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
  EXPECT_EQ(tools::FixedFileVersion(back), (tools::TVersionNumber{3, 0, 65535, 1}));
  EXPECT_EQ(tools::FixedProductVersion(back), (tools::TVersionNumber{3, 0, 65535, 1}));
  EXPECT_EQ(tools::VersionString(back, "FileVersion"), "3.0.65535.1");
  EXPECT_EQ(tools::VersionString(back, "ProductVersion"), "3.0.65535.1");  // added
  EXPECT_EQ(tools::VersionString(back, "ProductName"), "Tarvo Addons");
  EXPECT_EQ(tools::VersionString(back, "FileDescription"), "TARVO MENU 2026-2027 \xE2\x80\x93 NHL 09");
  EXPECT_EQ(tools::VersionString(back, "CompanyName"), "");
  EXPECT_EQ(tools::VersionString(back, "OriginalFilename"), std::nullopt);  // no output named
  EXPECT_EQ(back.children[0].children[0].key, "040504E4");
  EXPECT_EQ(back.children[1].children[0].key, "Translation");
  EXPECT_EQ(back.children[1].children[0].value, (std::vector<unsigned char>{0x09, 0x04, 0xB0, 0x04}));
  // Writing what was read gives the same bytes: nothing is lost on the way.
  EXPECT_EQ(tools::WriteVersionBlock(back), bytes);
  EXPECT_THROW(tools::ReadVersionBlock("not a version block"), tools::EPackError);
  EXPECT_EQ(tools::VersionText(*tools::ParseVersionNumber("10.20.30.40")), "10.20.30.40");

  // A season's company and copyright, and the names the output gives.
  tools::ApplyVersion(back, {{3, 0, 0, 2}, "P", "D", "Tarvo Addons", "(c) 2027 Tarvo", "TarvoMenu-2027.EXE"});
  EXPECT_EQ(tools::VersionString(back, "CompanyName"), "Tarvo Addons");
  EXPECT_EQ(tools::VersionString(back, "LegalCopyright"), "(c) 2027 Tarvo");
  EXPECT_EQ(tools::VersionString(back, "OriginalFilename"), "TarvoMenu-2027.EXE");
  EXPECT_EQ(tools::VersionString(back, "InternalName"), "TarvoMenu-2027");
}

// Every character is 7 pixels wide; the caption leaves room for 300. A system without
// a desktop measures nothing and makes no control.
class TStandInSystem : public tools::TSeasonSystem {
public:
  std::optional<int> CaptionTextWidth(const std::string& title) const override {
    if (!desktop) return std::nullopt;
    return 7 * static_cast<int>(title.size());
  }
  int CaptionRoom(int clientWidth) const override {
    roomAskedFor = clientWidth;
    return 300;
  }
  TRichEditResult RichEditText(const std::string& rtf) const override {
    using TState = TRichEditResult::TState;
    if (!desktop) return {TState::kUnavailable, {}};
    if (rtf.find("refused") != std::string::npos) return {TState::kRefused, {}};
    return {TState::kLoaded, "Season 2027\r\nWhat's new"};
  }
  mutable int roomAskedFor = 0;
  bool desktop = true;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class SeasonForms : public ::testing::Test {
protected:
  tools::TSeasonTemplate Template() const {
    return {ReadText(TARVO_FORMS_DIR "/form1.form"), ReadText(TARVO_FORMS_DIR "/oaddonech_form.form"), std::nullopt};
  }
  tools::TSeason Season(const std::string& title) const {
    tools::TSeason s;
    s.file = "season.txt";
    s.title = title;
    s.aboutPath = "about.rtf";
    s.aboutRtf = "{\\rtf1 Season 2027\\par What's new}";
    s.version = {3, 0, 0, 1};
    s.productName = "Tarvo Addons";
    s.description = "TARVO MENU 2026-2027";
    return s;
  }
  static const gui::TFormProperty* Property(const gui::TFormObject& o, const std::string& name) {
    for (const gui::TFormProperty& p : o.properties) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
  TStandInSystem system_;
  std::vector<std::string> notes_;
};

TEST_F(SeasonForms, ReplaceTheTitleTheDocumentAndItsPlainCopyAndNothingElse) {
  std::vector<tools::TResourceEntry> entries =
      tools::SeasonResources(Season("Install Tarvo Addons - 3. TARVO MENU 26-27"), Template(), system_, notes_);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(system_.roomAskedFor, 599);  // the main window's client width

  EXPECT_EQ(entries[0].Describe(), "RCDATA TFORM1");
  gui::TFormObject main = gui::ParseFormDescription(std::string(entries[0].data, entries[0].size));
  gui::TFormObject original = gui::ParseFormDescription(Template().mainForm);
  EXPECT_EQ(Property(main, "Caption")->value.text, "Install Tarvo Addons - 3. TARVO MENU 26-27");
  // Everything else as it was: compare with the original whose caption is set the same.
  for (gui::TFormProperty& p : original.properties) {
    if (p.name == "Caption") p.value.text = "Install Tarvo Addons - 3. TARVO MENU 26-27";
  }
  EXPECT_EQ(gui::WriteFormDescription(main), gui::WriteFormDescription(original));

  EXPECT_EQ(entries[1].Describe(), "RCDATA TOADDONECHFORM");
  gui::TFormObject about = gui::ParseFormDescription(std::string(entries[1].data, entries[1].size));
  const gui::TFormObject& memo = about.children.at(0);
  EXPECT_EQ(memo.className, "TRichMemo");
  EXPECT_EQ(Property(memo, "Rtf")->value.kind, gui::TFormValue::TKind::Binary);
  EXPECT_EQ(Property(memo, "Rtf")->value.text, "{\\rtf1 Season 2027\\par What's new}");
  EXPECT_EQ(Property(memo, "Lines")->value.text, "Season 2027\r\nWhat's new");
  EXPECT_EQ(Property(memo, "ZoomFactor")->value.integer, 1);

  EXPECT_EQ(entries[2].Describe(), "VERSION 1");
  tools::TVersionNode version = tools::ReadVersionBlock(std::string(entries[2].data, entries[2].size));
  EXPECT_EQ(tools::VersionString(version, "FileVersion"), "3.0.0.1");
  EXPECT_EQ(tools::VersionString(version, "ProductName"), "Tarvo Addons");
  EXPECT_TRUE(notes_.empty());
}

// Without a desktop (Wine with no display) nothing is measured or loaded: the season is
// still made, with a plain copy left empty, and the maker is told what to look at.
TEST_F(SeasonForms, SayWhatCouldNotBeCheckedWithoutADesktop) {
  system_.desktop = false;
  std::vector<tools::TResourceEntry> entries =
      tools::SeasonResources(Season(std::string(60, 'W')), Template(), system_, notes_);
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_EQ(notes_.size(), 2u);
  EXPECT_THAT(notes_[0], HasSubstr("the title's width could not be measured here"));
  EXPECT_THAT(notes_[1], HasSubstr("checked for its RTF frame only"));
  gui::TFormObject about = gui::ParseFormDescription(std::string(entries[1].data, entries[1].size));
  EXPECT_EQ(Property(about.children.at(0), "Lines")->value.text, "");
  EXPECT_EQ(Property(about.children.at(0), "Rtf")->value.text, "{\\rtf1 Season 2027\\par What's new}");
}

// A grey picture of that size as a PNG (8-bit RGB, no filter).
std::string GreyPng(uint32_t width, uint32_t height) {
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
  };
  std::string raw;
  for (uint32_t y = 0; y < height; ++y) raw += '\0' + std::string(size_t{3} * width, '\x80');
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x02\0\0\0", 5)) + chunk("IDAT", packed) +
         chunk("IEND", "");
}

std::string PictGroup(const std::string& kind, const std::string& bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    static const char* digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return "{\\pict\\" + kind + "\\picw2\\pich2\r\n" + hex + "}";
}

// The maker's PNG pictures go in as bitmaps, which Wine's control draws too; a JPEG stays
// with a note naming the document; bitmaps past the document's limit are refused.
TEST_F(SeasonForms, CarryTheDocumentsPicturesAsBitmapsAndRefuseThemPastTheLimit) {
  tools::TSeason season = Season("Install Tarvo Addons");
  season.aboutRtf = "{\\rtf1 Logo: " + PictGroup("pngblip", GreyPng(2, 2)) +
                    "\\par Photo: " + PictGroup("jpegblip", "\xff\xd8\xff\xe0") + "}";
  std::vector<tools::TResourceEntry> entries = tools::SeasonResources(season, Template(), system_, notes_);
  gui::TFormObject about = gui::ParseFormDescription(std::string(entries[1].data, entries[1].size));
  const std::string& rtf = Property(about.children.at(0), "Rtf")->value.text;
  EXPECT_THAT(rtf, HasSubstr("{\\pict\\dibitmap0\\picw3\\pich2\\picwgoal45\\pichgoal30\r\n"));
  EXPECT_THAT(rtf, Not(HasSubstr("pngblip")));
  EXPECT_THAT(rtf, HasSubstr("jpegblip"));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_THAT(notes_[0], HasSubstr("the About document \"about.rtf\": picture 2 is a JPEG picture, which Wine's "
                                   "rich-edit control does not draw"));

  // Two pictures of 1000 x 600 pixels: 2.4 MB each as a bitmap, 4.8 MB as hexadecimal.
  season.aboutRtf =
      "{\\rtf1 " + PictGroup("pngblip", GreyPng(1000, 600)) + PictGroup("pngblip", GreyPng(1000, 600)) + "}";
  try {
    tools::SeasonResources(season, Template(), system_, notes_);
    FAIL() << "no refusal";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("The About document \"about.rtf\" would take"));
    EXPECT_THAT(e.Message(), HasSubstr("Make its pictures smaller or fewer"));
  }
}

TEST_F(SeasonForms, KeepATitleWithQuotesAndLettersBeyondAscii) {
  const std::string title = "Instalace 'Tarvo' \xE2\x80\x93 3. MENU Sez\xC3\xB3na";
  std::vector<tools::TResourceEntry> entries = tools::SeasonResources(Season(title), Template(), system_, notes_);
  gui::TFormObject main = gui::ParseFormDescription(std::string(entries[0].data, entries[0].size));
  EXPECT_EQ(Property(main, "Caption")->value.text, title);
}

TEST_F(SeasonForms, RefuseATitleTooWideADocumentTheControlRefusesAndATemplateWithoutThem) {
  // 43 characters fit in 300 pixels, 44 do not.
  EXPECT_NO_THROW(tools::SeasonResources(Season(std::string(42, 'T')), Template(), system_, notes_));
  struct {
    const char* what;
    tools::TSeason season;
    tools::TSeasonTemplate from;
    const char* message;
  } cases[] = {
      {"a title too wide", Season(std::string(60, 'W')), Template(),
       "is 420 pixels wide, but the installer's caption bar has room for 300"},
      {"a document the control refuses", Season("T"), Template(), "rich-edit control"},
      {"a main window without a caption",
       Season("T"),
       {"object Form1: TForm1\n  ClientWidth = 599\nend\n", "", {}},
       "has no caption or width"},
      {"an About window without a document",
       Season("T"),
       {Template().mainForm, "object OAddonechForm: TOAddonechForm\nend\n", {}},
       "has no document to replace"},
      {"a damaged description", Season("T"), {"object Form1 TForm1", "", {}}, "cannot be read"},
  };
  cases[1].season.aboutRtf = "{\\rtf1 refused}";
  for (const auto& c : cases) {
    try {
      tools::SeasonResources(c.season, c.from, system_, notes_);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const tools::EPackError& e) {
      EXPECT_THAT(e.Message(), HasSubstr(c.message)) << c.what;
    }
  }
  try {
    tools::SeasonResources(Season(std::string(60, 'W')), Template(), system_, notes_);
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("Shorten it by at least 18 characters"));
  }
}

}  // namespace
}  // namespace tools_test
