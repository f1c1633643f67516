// The About document as the build writes it: the RTF's form (7-bit text, CR LF, the
// trailing NUL), its header, paragraphs, formats and pictures, and the plain-text copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/about/rtf_reader.h"

namespace about_test {
namespace {

// The same two bytes that the reader puts in for \~, so a paragraph's text and a line of the plain
// copy compare byte for byte. Code that steps over or erases this character has to move by 2.
const std::string kNbsp = "\xC2\xA0";

// Binary mode keeps each CR and LF as stored; text mode on Windows would turn CR LF into LF and
// the line-end checks would see other bytes. A file that does not open throws, which the suite's
// set-up turns into a message.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

// LF ends a line rather than separating two, so "a\nb\n" gives two lines and not a third empty
// one, while "a\n\n" gives "a" and "". A CR would stay in its line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Compares whole words, so "ansicpg1250" alone does not count as "ansi".
bool Contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The files are read and parsed once for the suite and shared through static pointers that the
// cases only read. error_ is set only when the set-up failed, and then doc_ is still null.
class AboutDocumentTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    try {
      // Parsing comes last because it needs rtf_. A throw at any of the three steps leaves the
      // later pointers null, so no case may run its body then.
      rtf_ = new std::string(ReadFile(TARVO_ABOUT_RTF_PATH));
      lines_ = new std::string(ReadFile(TARVO_ABOUT_LINES_PATH));
      doc_ = new TDocument(ReadRtf(*rtf_));
    } catch (const std::exception& e) {
      error_ = new std::string(e.what());
    }
  }
  static void TearDownTestSuite() {
    // After a failed set-up some of these are null, which delete accepts.
    delete doc_;
    delete lines_;
    delete rtf_;
    delete error_;
    doc_ = nullptr;
    lines_ = nullptr;
    rtf_ = nullptr;
    error_ = nullptr;
  }
  // A document the reader refuses fails every case with the reader's reason.
  void SetUp() override {
    // FAIL is a fatal failure, and GoogleTest skips a test's body after one in SetUp; that keeps
    // the cases from following a null doc_.
    if (error_) FAIL() << *error_;
  }

  // Numbers count from 1, like the lines of the plain copy: paragraph 18 is element 17. A number
  // outside the document makes at() throw instead of reading past the vector.
  const TParagraph& Paragraph(int number) const { return doc_->paragraphs.at(number - 1); }

  static std::string* rtf_;
  static std::string* lines_;
  static TDocument* doc_;
  static std::string* error_;
};

std::string* AboutDocumentTest::rtf_ = nullptr;
std::string* AboutDocumentTest::lines_ = nullptr;
TDocument* AboutDocumentTest::doc_ = nullptr;
std::string* AboutDocumentTest::error_ = nullptr;

TEST_F(AboutDocumentTest, IsSevenBitTextWithCrLfAndATrailingNul) {
  const std::string& rtf = *rtf_;
  // Checked first because size() - 4 would wrap round on a shorter text.
  ASSERT_GE(rtf.size(), 4u);
  // The length 4 is given because a string made from the literal alone would end before its NUL.
  EXPECT_EQ(rtf.substr(rtf.size() - 4), std::string("}\r\n\0", 4));
  EXPECT_EQ(doc_->trailer, std::string("\r\n\0", 3));
  // Stops one byte early: the last byte is the NUL, which the range check would refuse, and rtf[i
  // + 1] stays inside the text.
  for (size_t i = 0; i + 1 < rtf.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(rtf[i]);
    // Printable ASCII or a line end: a tab (0x09) fails the second branch, DEL (0x7F) and every
    // 8-bit byte the first.
    ASSERT_TRUE(c >= 0x20 ? c < 0x7F : c == '\r' || c == '\n') << "byte " << int(c) << " at " << i;
    if (c == '\r') {
      ASSERT_EQ(rtf[i + 1], '\n') << "CR without LF at " << i;
    }
    if (c == '\n') {
      ASSERT_EQ(rtf[i - 1], '\r') << "LF without CR at " << i;
    }
  }
  // No escaped 8-bit characters and no Unicode escapes.
  EXPECT_TRUE(doc_->bodySymbols.empty());
  // One failure for each word, so the report names them all instead of saying only that the list
  // is not empty.
  for (const std::string& word : doc_->otherBodyWords) ADD_FAILURE() << "unexpected \\" << word;
}

TEST_F(AboutDocumentTest, HeaderNamesCodePageLanguageFontsColourAndGenerator) {
  // rfind from position 0 can match only at the start, which makes it a prefix test. It fixes the
  // order of the first words; the loop below asks only that each word is present.
  EXPECT_EQ(rtf_->rfind("{\\rtf1\\ansi\\ansicpg1250\\deff0", 0), 0u);
  for (const char* word : {"ansi", "ansicpg1250", "deff0", "deflang1029", "deflangfe1029", "deftab708"}) {
    EXPECT_TRUE(Contains(doc_->headerWords, word)) << word;
  }

  // The names end in ";" because the reader keeps the entry's terminator as part of the name.
  struct TFontCase {
    const char* number;
    const char* family;
    const char* name;
  };
  const TFontCase fonts[] = {
      {"f0", "froman", "Times New Roman;"}, {"f1", "fswiss", "Arial;"}, {"f2", "fswiss", "Calibri;"}};
  // An ASSERT, since the loop indexes three entries and must not run on a shorter table.
  ASSERT_EQ(doc_->fonts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const TFontEntry& font = doc_->fonts[i];
    EXPECT_EQ(font.words.at(0), fonts[i].number);
    EXPECT_TRUE(Contains(font.words, fonts[i].family)) << fonts[i].name;
    EXPECT_TRUE(Contains(font.words, "fcharset238")) << fonts[i].name;
    EXPECT_TRUE(Contains(font.words, "fprq2")) << fonts[i].name;  // variable pitch
    EXPECT_EQ(font.name, fonts[i].name);
  }

  // The empty entry before the first ";" is kept as a flag and not as a colour, so a table of
  // ";\red0\green0\blue255;" leaves exactly one colour here.
  EXPECT_TRUE(doc_->colourTableHasAutoEntry);
  ASSERT_EQ(doc_->colours.size(), 1u);
  EXPECT_EQ(doc_->colours[0], (std::vector<std::string>{"red0", "green0", "blue255"}));

  EXPECT_EQ(doc_->generator, "Riched20 10.0.19041");
  // Present but empty: the group has to be there, and has_value is asserted before the optional is
  // followed.
  ASSERT_TRUE(doc_->mathProperties.has_value());
  EXPECT_TRUE(doc_->mathProperties->empty());
}

TEST_F(AboutDocumentTest, HasFiftyOneParagraphsInTwoFormats) {
  ASSERT_EQ(doc_->paragraphs.size(), 51u);
  // Paragraph properties stay in force from one \par to the next, so two \pard are enough: one for
  // the first 50 paragraphs and one for the closing paragraph.
  EXPECT_EQ(doc_->pardCount, 2);
  const std::vector<std::string> body{"widctlpar", "sb100", "sa100"};
  for (int n = 1; n <= 50; ++n) {
    const TParagraph& p = Paragraph(n);
    EXPECT_EQ(p.paragraphWords, body) << "paragraph " << n;
    for (const TCharFormat& f : p.formats) {
      // ASSERT ends the case at the first wrong character; otherwise a single wrong run would
      // report every character in it. 24 half-points are 12 pt.
      ASSERT_EQ(f.font, 0) << "paragraph " << n;
      ASSERT_EQ(f.halfPoints, 24) << "paragraph " << n;
    }
  }
  const TParagraph& closing = Paragraph(51);
  EXPECT_EQ(closing.paragraphWords, (std::vector<std::string>{"sa200", "sl276", "slmult1"}));
  EXPECT_TRUE(closing.text.empty());
  EXPECT_TRUE(closing.pictures.empty());
  // The closing paragraph has no characters, so only the format at its \par can show its font:
  // number 2, Calibri, at 22 half-points or 11 pt.
  EXPECT_EQ(closing.markFormat, (TCharFormat{false, 2, 22}));
}

TEST_F(AboutDocumentTest, HeadingsAndAddressesAreBoldAndTheChangeListMixes) {
  ASSERT_EQ(doc_->paragraphs.size(), 51u);
  // all_of and none_of are both true for an empty range, so both lambdas first demand at least one
  // character.
  auto allBold = [&](int n) {
    const TParagraph& p = Paragraph(n);
    return !p.formats.empty() &&
           std::all_of(p.formats.begin(), p.formats.end(), [](const TCharFormat& f) { return f.bold; });
  };
  auto nonePlainBold = [&](int n) {
    const TParagraph& p = Paragraph(n);
    return !p.formats.empty() &&
           std::none_of(p.formats.begin(), p.formats.end(), [](const TCharFormat& f) { return f.bold; });
  };
  // The two lists and the range 27 to 44 cover the 50 lines except 2, 12 and 21, which are the
  // paragraphs that hold pictures.
  for (int n : {1, 3, 4, 5, 6, 7, 8, 10, 11, 17, 18, 20, 23, 24}) EXPECT_TRUE(allBold(n)) << n;
  for (int n : {9, 13, 14, 15, 16, 19, 22, 25, 26, 45, 46, 47, 48, 49, 50}) {
    EXPECT_TRUE(nonePlainBold(n)) << n;
  }
  for (int n = 27; n <= 44; ++n) {
    const TParagraph& p = Paragraph(n);
    ASSERT_FALSE(p.formats.empty()) << n;
    // Only the ends are fixed, bold at the first character and plain at the last; where the change
    // falls is left open.
    EXPECT_TRUE(p.formats.front().bold) << n;
    EXPECT_FALSE(p.formats.back().bold) << n;
  }
  for (int n : {9, 16, 19, 22, 45}) EXPECT_EQ(Paragraph(n).text, std::string(105, '-')) << n;
}

// The pictures are bitmaps (\dibitmap0), which Wine's rich-edit control draws as the
// system's does; it drops PNG pictures.
TEST_F(AboutDocumentTest, SevenBitmapPicturesAtOneToOne) {
  struct TPictureCase {
    int paragraph;
    long width, height;
    bool bigRun;  // bold Arial 15 pt; otherwise the body text's run
  };
  const TPictureCase cases[] = {{2, 125, 125, true},  {2, 125, 125, false}, {2, 125, 125, false}, {2, 300, 105, false},
                                {2, 125, 125, false}, {12, 151, 64, true},  {21, 277, 102, true}};
  // Puts the pictures of all paragraphs in document order, each with its paragraph number from 1,
  // to match the table row by row. The pointers stay good because no case changes doc_.
  std::vector<std::pair<int, const TPicture*>> pictures;
  for (size_t i = 0; i < doc_->paragraphs.size(); ++i) {
    for (const TPicture& p : doc_->paragraphs[i].pictures) pictures.push_back({int(i) + 1, &p});
  }
  ASSERT_EQ(pictures.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const TPictureCase& want = cases[i];
    const TPicture& p = *pictures[i].second;
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    EXPECT_EQ(pictures[i].first, want.paragraph);
    EXPECT_TRUE(Contains(p.words, "dibitmap0"));
    EXPECT_FALSE(Contains(p.words, "pngblip"));
    // A white column wider than the picture (Wine's control shows it on the other side).
    EXPECT_EQ(p.picw, want.width + 1);
    EXPECT_EQ(p.pich, want.height);
    // Asserted before the optionals are followed. The goals are in twips, 1440 to the inch, so a
    // pixel at 96 dpi is 15: a picture 125 wide gives (125 + 1) * 15 = 1890. One twip of rounding
    // is allowed.
    ASSERT_TRUE(p.picwgoal && p.pichgoal);
    EXPECT_NEAR(*p.picwgoal, (want.width + 1) * 15, 1);
    EXPECT_NEAR(*p.pichgoal, want.height * 15, 1);

    // The packed bitmap inside: its header, 32-bit rows bottom row first, one pixel after.
    ASSERT_GE(p.data.size(), 40u);
    auto le32 = [&](size_t at) {
      long v = 0;
      // Takes the highest byte first, so the bytes 28 00 00 00 give 40. The cast to unsigned char
      // keeps a byte of 0x80 or more from being sign-extended over the others.
      for (size_t k = 4; k-- > 0;) v = (v << 8) | static_cast<unsigned char>(p.data[at + k]);
      return v;
    };
    EXPECT_EQ(le32(0), 40);
    EXPECT_EQ(le32(4), want.width + 1);
    // In a bitmap header a positive height means that the bottom row comes first.
    EXPECT_EQ(le32(8), want.height);
    EXPECT_EQ(le32(12), 1 | 32 << 16);  // one plane, 32 bits a pixel
    EXPECT_EQ(le32(16), 0);             // not compressed
    // For 125 by 125 this is 40 + 4 * 126 * 125 + 4 = 63044 bytes. Rows of 4-byte pixels need no
    // padding.
    EXPECT_EQ(p.data.size(), 40u + size_t(4 * (want.width + 1) * want.height) + 4);

    EXPECT_TRUE(p.hexOnly);
    ASSERT_FALSE(p.hexLineLengths.empty());
    for (size_t len : p.hexLineLengths) EXPECT_LE(len, 78u);

    const TCharFormat big{true, 1, 30};
    if (want.bigRun) {
      EXPECT_EQ(p.format, big);
    } else {
      // Compared field by field, so that bold is left open for these pictures.
      EXPECT_EQ(p.format.font, 0);
      EXPECT_EQ(p.format.halfPoints, 24);
    }
  }
}

TEST_F(AboutDocumentTest, PlainCopyHasTheSameFiftyLines) {
  const std::string& text = *lines_;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // UTF-8 with nothing beyond ASCII but the non-breaking space.
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // compare looks at both bytes, so a lone 0xC2, even as the last byte, fails.
      ASSERT_EQ(text.compare(i, 2, kNbsp), 0) << "at " << i;
      // Steps over the second byte, which would otherwise be tested as the start of a character.
      ++i;
    } else {
      ASSERT_TRUE((c >= 0x20 && c < 0x7F) || c == '\n') << "byte " << int(c) << " at " << i;
    }
  }
  std::vector<std::string> lines = SplitLines(text);
  // One fewer than the paragraphs: the empty closing paragraph has no line in the copy.
  ASSERT_EQ(lines.size(), 50u);
  ASSERT_EQ(doc_->paragraphs.size(), 51u);
  for (int n = 1; n <= 50; ++n) EXPECT_EQ(lines[n - 1], Paragraph(n).text) << "line " << n;

  // The logo row: non-breaking spaces and spaces only.
  ASSERT_FALSE(lines[1].empty());
  std::string row = lines[1];
  for (size_t at; (at = row.find(kNbsp)) != std::string::npos;) row.erase(at, 2);
  EXPECT_EQ(row.find_first_not_of(' '), std::string::npos);
  // Needed because a row of ordinary spaces alone would pass the check above.
  EXPECT_NE(lines[1].find(kNbsp), std::string::npos);
}

TEST_F(AboutDocumentTest, HeadingsAddressesAndVersions) {
  std::vector<std::string> lines = SplitLines(*lines_);
  ASSERT_EQ(lines.size(), 50u);
  const std::pair<int, std::string> headings[] = {
      {1, "AVAILABLE LEAGUES:"},
      {3, "TARVO" + kNbsp + "ROSTER LINES PREVIEW:"},
      {5, "TARVO" + kNbsp + "TEAMS ID LIST PREVIEW:"},
      {7, "TARVO" + kNbsp + "FACEPLACE PREVIEW:"},
      {10, "DONATE LINK:"},
      {23, "TARVO ROSTER 2020-2021 THREAD:"},
      {25, "What's New in Version" + kNbsp + "0.9"},
  };
  for (const auto& [n, heading] : headings) EXPECT_EQ(lines[n - 1], heading) << "line " << n;
  EXPECT_EQ(lines[17 - 1].rfind("TARVO" + kNbsp, 0), 0u);

  for (int n : {4, 6, 8, 11, 18, 20, 24}) {
    const std::string& line = lines[n - 1];
    EXPECT_EQ(line.rfind("https://", 0), 0u) << "line " << n;
    size_t hostEnd = line.find('/', 8);
    std::string host = line.substr(8, hostEnd - 8);
    // ".example.org" has 12 characters, and its leading dot matters: "badexample.org" ends in
    // "dexample.org" and is refused. The size must exceed 12 so that something stands before the
    // dot.
    bool underExample =
        host == "example.org" || (host.size() > 12 && host.compare(host.size() - 12, 12, ".example.org") == 0);
    EXPECT_TRUE(underExample) << line;
    EXPECT_EQ(line.find(' '), std::string::npos) << line;
  }
  EXPECT_EQ(lines[18 - 1], TARVO_SOCIAL_PAGE);

  const char* versions[] = {"1.0", "1.0", "2.0", "2.0", "3.0"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(lines[45 + i].find("Version" + kNbsp + versions[i]), std::string::npos) << lines[45 + i];
  }
}

// The maker's social-network page and donation link come from one setting each: the
// document as shown, its plain copy and the packed read-me all carry the same address.
TEST_F(AboutDocumentTest, MakerAddressesAgreeWithTheReadMe) {
  std::string readMe = ReadFile(TARVO_READ_ME_PATH);
  std::vector<std::string> readMeLines;
  // Unlike SplitLines this also keeps what follows the last CR LF, even when empty. The break
  // comes before the step, so from is never computed from npos.
  for (size_t from = 0, at;; from = at + 2) {
    at = readMe.find("\r\n", from);
    readMeLines.push_back(readMe.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
  }
  std::vector<std::string> lines = SplitLines(*lines_);
  ASSERT_EQ(lines.size(), 50u);
  struct TCase {
    const char* what;
    std::string address;
    int paragraph;  // in the document, and the line of its plain copy
    std::string readMeLabel;
  };
  const TCase cases[] = {
      {"social-network page", TARVO_SOCIAL_PAGE, 18, "Social page: "},
      {"donation link", TARVO_DONATE_LINK, 11, "DONATE LINK: "},
  };
  // With equal addresses the cases below could not tell a swapped pair from a right one.
  EXPECT_NE(std::string(TARVO_SOCIAL_PAGE), TARVO_DONATE_LINK);
  for (const TCase& c : cases) {
    EXPECT_EQ(Paragraph(c.paragraph).text, c.address) << c.what << " in the document";
    EXPECT_EQ(lines[c.paragraph - 1], c.address) << c.what << " in the plain copy";
    // Every line with the label is collected and compared with a list of one, so a missing label
    // fails and so does a repeated one.
    std::vector<std::string> labelled;
    for (const std::string& line : readMeLines) {
      if (line.rfind(c.readMeLabel, 0) == 0) labelled.push_back(line.substr(c.readMeLabel.size()));
    }
    EXPECT_EQ(labelled, std::vector<std::string>{c.address}) << c.what << " in the read-me";
  }
}

}  // namespace
}  // namespace about_test
