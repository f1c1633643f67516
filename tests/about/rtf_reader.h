#pragma once
// A small reader of the About document's RTF for its tests: just enough of the format to
// see the header tables, the paragraphs with their character formats, and the pictures.
// It is written apart from the generator so that the two do not share mistakes.
#include <optional>
#include <string>
#include <vector>

namespace about_test {

struct TCharFormat {
  bool bold = false;
  int font = 0;
  int halfPoints = 24;
  bool operator==(const TCharFormat&) const = default;
};

struct TFontEntry {
  std::vector<std::string> words;  // control words as written, "f0", "froman", "fcharset238"
  std::string name;
};

struct TPicture {
  std::vector<std::string> words;  // "pngblip", "picw125", ...
  std::optional<long> picw, pich, picwgoal, pichgoal;
  std::string data;                    // the decoded bytes
  std::vector<size_t> hexLineLengths;  // digits on each line of the hexadecimal text
  bool hexOnly = true;                 // nothing but hexadecimal digits and CR LF
  TCharFormat format;                  // the run the picture sits in
};

struct TParagraph {
  std::string text;                  // UTF-8, U+00A0 for \~
  std::vector<TCharFormat> formats;  // one per character of the text as written (\~ is one)
  std::vector<TPicture> pictures;
  std::vector<std::string> paragraphWords;  // the paragraph properties in force at its \par
  TCharFormat markFormat;                   // the format at the \par
};

struct TDocument {
  std::vector<std::string> headerWords;  // control words before the first \pard at top level
  std::vector<TFontEntry> fonts;
  std::vector<std::vector<std::string>> colours;  // one list of words per entry after the auto entry
  bool colourTableHasAutoEntry = false;
  std::optional<std::string> generator;
  std::optional<std::vector<std::string>> mathProperties;  // words inside \mmathPr's group
  std::vector<TParagraph> paragraphs;
  std::vector<std::string> otherBodyWords;  // body control words the reader does not expect
  std::vector<char> bodySymbols;            // control symbols other than \~ \\ \{ \}
  std::string trailer;                      // the bytes after the document's closing brace
  int pardCount = 0;
};

// Throws std::runtime_error where the text is not RTF of the expected shape.
TDocument ReadRtf(const std::string& rtf);

}  // namespace about_test
