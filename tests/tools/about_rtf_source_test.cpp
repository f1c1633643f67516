// The generator's refusals of a bad source or picture, and the text it must escape.
#include <gtest/gtest.h>

#include "tools/buildtime/about_rtf_source.h"
#include "tools/buildtime/about_rtf_writer.h"

namespace about_rtf {
namespace {

TEST(AboutRtfSourceTest, RefusesBadMarkupNamingTheLine) {
  struct TCase {
    const char* line;
    const char* message;
  };
  const TCase cases[] = {
      {"**open bold", "doc.txt line 3: bold (\"**\") is not closed"},
      {"{pict logo.png}", "doc.txt line 3: unknown markup \"{pict logo.png}\""},
      {"{picture logo.png huge}", "doc.txt line 3: unknown markup \"{picture logo.png huge}\""},
      {"{picture}", "doc.txt line 3: unknown markup \"{picture}\""},
      {"{picture logo.png", "doc.txt line 3: \"{\" without \"}\""},
      {"a } b", "doc.txt line 3: \"}\" without \"{picture\""},
      {"caf\xC3\xA9", "doc.txt line 3: character 195 is not printable 7-bit ASCII"},
      {"tab\there", "doc.txt line 3: character 9 is not printable 7-bit ASCII"},
  };
  for (const TCase& c : cases) {
    std::string source = std::string("# comment\n\n") + c.line + "\nlast line\n";
    try {
      ParseAboutSource(source, "doc.txt");
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const EAboutSourceError& e) {
      // The whole message must match. For the accented letter it names the first of its two UTF-8
      // bytes, 0xC3 = 195, as an unsigned value.
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The first picture is long enough but starts wrongly; the second is the 8-byte PNG signature with
// nothing behind it, so a right start alone must not pass.
TEST(AboutRtfSourceTest, RefusesAPictureThatIsNoPng) {
  std::vector<TParagraph> doc = ParseAboutSource("{picture logo.png}\n", "doc.txt");
  for (const std::string& bytes :
       {std::string("GIF89a and more bytes than a PNG header needs"), std::string("\x89PNG\r\n\x1a\n", 8)}) {
    try {
      WriteRtf(doc, [&](const std::string&) { return bytes; });
      ADD_FAILURE() << "accepted a picture of " << bytes.size() << " bytes";
    } catch (const EAboutPictureError& e) {
      EXPECT_EQ(e.Message(), "Picture \"logo.png\" is not a PNG file");
    }
  }
}

// One source goes through both writers. RTF doubles the backslash and writes "~" as \~, while the
// plain text keeps the single backslash and gets a UTF-8 no-break space.
TEST(AboutRtfSourceTest, EscapesBackslashAndKeepsCrLfLines) {
  std::vector<TParagraph> doc = ParseAboutSource("H:\\Origin\\NHL 09 **bold**~end\r\n---\r\n", "doc.txt");
  std::string rtf = WriteRtf(doc, [](const std::string&) { return std::string(); });
  EXPECT_NE(rtf.find(" H:\\\\Origin\\\\NHL 09 \\b bold\\b0\\~end\\par\r\n"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(std::string(kSeparatorLength, '-') + "\\par\r\n"), std::string::npos);
  // The literal is split after \xA0 because the "e" of "end" would otherwise be read as another
  // hex digit.
  EXPECT_EQ(WritePlainLines(doc), "H:\\Origin\\NHL 09 bold\xC2\xA0"
                                  "end\n" +
                                      std::string(kSeparatorLength, '-') + "\n");
}

}  // namespace
}  // namespace about_rtf
