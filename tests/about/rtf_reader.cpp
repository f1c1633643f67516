/*
 * Turns RTF text into a TDocument in one forward pass. Next cuts the text into tokens,
 * ReadTopLevel sorts them into header and body, and a nested group goes to a method that consumes
 * it up to and including its closing brace, so that the caller continues right behind it. These
 * methods share the read position, the document and the paragraph being collected, so calls must
 * follow the order of the text. A group of an unknown kind raises an exception, while unknown
 * words and symbols in the body are recorded for the tests to judge.
 */
#include "tests/about/rtf_reader.h"

#include <cctype>
#include <stdexcept>

namespace about_test {

namespace {

// A fresh token is kEnd, which is what Next returns at the end of the text, as often as it is
// called.
struct TToken {
  enum class TKind { kOpen, kClose, kWord, kSymbol, kChar, kEnd };
  TKind kind = TKind::kEnd;
  std::string name;           // kWord
  std::optional<long> param;  // kWord
  char ch = 0;                // kSymbol, kChar
  // Puts a word and its number together again: "sb" with 100 gives "sb100", and a word without a
  // number is its name alone.
  std::string Spelled() const { return param ? name + std::to_string(*param) : name; }
};

class TReader {
public:
  // Only a reference is kept, so the text must outlive the reader; in ReadRtf both last for the
  // whole call.
  explicit TReader(const std::string& rtf) : s_(rtf) {}

  TDocument Read() {
    Expect(Next().kind == TToken::TKind::kOpen, "the document does not start with \"{\"");
    TToken first = Next();
    // Consumed here, so "rtf1" does not appear among the header words.
    Expect(first.kind == TToken::TKind::kWord && first.Spelled() == "rtf1", "no \\rtf1");
    ReadTopLevel();
    // pos_ is now just past the outer closing brace. The rest is taken raw, because Next would
    // drop its CR and LF.
    doc_.trailer = s_.substr(pos_);
    // Moves the result out, so a reader serves for one Read.
    return std::move(doc_);
  }

private:
  void ReadTopLevel() {
    // Turns true at the first \pard and stays so; it decides whether a word belongs to the header
    // or the body and whether text is allowed.
    bool inBody = false;
    // The last element is the format in force, and each character, picture and \par takes a copy
    // of it.
    std::vector<TCharFormat> stack{TCharFormat{}};
    for (;;) {
      TToken t = Next();
      switch (t.kind) {
        case TToken::TKind::kEnd: throw std::runtime_error("the document ends inside its outer group");
        case TToken::TKind::kClose:
          if (stack.size() == 1) {
            // A paragraph is stored only at its \par, so text left over here would be lost without
            // a word.
            if (!current_.text.empty() || !current_.pictures.empty()) {
              throw std::runtime_error("text after the last \\par");
            }
            return;
          }
          stack.pop_back();
          break;
        case TToken::TKind::kOpen:
          if (!inBody) {
            ReadHeaderGroup();
          } else {
            TToken inner = Next();
            if (inner.kind == TToken::TKind::kWord && inner.name == "pict") {
              TPicture picture = ReadPicture();
              // Set here because ReadPicture does not know the character format around the
              // picture.
              picture.format = stack.back();
              current_.pictures.push_back(std::move(picture));
            } else {
              throw std::runtime_error("unexpected group in the body");
            }
          }
          break;
        case TToken::TKind::kWord:
          if (t.name == "pard") {
            inBody = true;
            ++doc_.pardCount;
            // \pard resets the paragraph properties only; bold, font and size carry on.
            paragraphWords_.clear();
          } else if (!inBody) {
            doc_.headerWords.push_back(t.Spelled());
          } else if (t.name == "widctlpar" || t.name == "sb" || t.name == "sa" || t.name == "sl" ||
                     t.name == "slmult") {
            paragraphWords_.push_back(t.Spelled());
          } else if (t.name == "b") {
            // "\b" and "\b1" turn bold on, "\b0" turns it off.
            stack.back().bold = !t.param || *t.param != 0;
          } else if (t.name == "f") {
            // A missing number becomes -1, which equals no font a test expects.
            stack.back().font = static_cast<int>(t.param.value_or(-1));
          } else if (t.name == "fs") {
            stack.back().halfPoints = static_cast<int>(t.param.value_or(-1));
          } else if (t.name == "par") {
            // Copied and not moved, since the next paragraph inherits these words until a \pard
            // clears them.
            current_.paragraphWords = paragraphWords_;
            current_.markFormat = stack.back();
            doc_.paragraphs.push_back(std::move(current_));
            // A moved-from paragraph has no certain content, so it is reset before the next one is
            // collected.
            current_ = {};
          } else {
            doc_.otherBodyWords.push_back(t.Spelled());
          }
          break;
        case TToken::TKind::kSymbol:
          if (!inBody) throw std::runtime_error("control symbol in the header");
          if (t.ch == '~') {
            current_.text += "\xC2\xA0";
            // One format for the two bytes just added, so formats counts characters and can be
            // shorter than text.
            current_.formats.push_back(stack.back());
          } else if (t.ch == '\\' || t.ch == '{' || t.ch == '}') {
            current_.text += t.ch;
            current_.formats.push_back(stack.back());
          } else {
            // For "\'e9" only the quote is recorded here; the two digits then arrive as plain
            // text.
            doc_.bodySymbols.push_back(t.ch);
          }
          break;
        case TToken::TKind::kChar:
          if (!inBody) throw std::runtime_error("text in the header");
          current_.text += t.ch;
          current_.formats.push_back(stack.back());
          break;
      }
    }
  }

  // The groups before the body: font table, colour table, generator, math properties.
  void ReadHeaderGroup() {
    // The opening brace is already consumed. A leading \* marks a group that readers may ignore,
    // and each name is accepted only with or only without it, as listed below.
    TToken t = Next();
    bool ignorable = false;
    if (t.kind == TToken::TKind::kSymbol && t.ch == '*') {
      ignorable = true;
      t = Next();
    }
    Expect(t.kind == TToken::TKind::kWord, "header group without a control word");
    if (t.name == "fonttbl" && !ignorable) {
      ReadFontTable();
    } else if (t.name == "colortbl" && !ignorable) {
      ReadColourTable();
    } else if (t.name == "generator" && ignorable) {
      doc_.generator = ReadGroupText();
    } else if (t.name == "mmathPr" && ignorable) {
      std::vector<std::string> words;
      for (TToken u = Next(); u.kind != TToken::TKind::kClose; u = Next()) {
        // Without this check an unclosed group would loop for ever, since Next keeps returning
        // kEnd.
        Expect(u.kind != TToken::TKind::kEnd, "unclosed \\mmathPr");
        words.push_back(u.kind == TToken::TKind::kWord ? u.Spelled() : std::string(1, u.ch));
      }
      // Assigned even when no words were found, so an empty group can be told from an absent one.
      doc_.mathProperties = words;
    } else {
      throw std::runtime_error("unexpected header group \\" + t.name);
    }
  }

  void ReadFontTable() {
    for (;;) {
      TToken t = Next();
      if (t.kind == TToken::TKind::kClose) return;
      Expect(t.kind == TToken::TKind::kOpen, "font table entry is not a group");
      TFontEntry entry;
      for (TToken u = Next(); u.kind != TToken::TKind::kClose; u = Next()) {
        Expect(u.kind != TToken::TKind::kEnd && u.kind != TToken::TKind::kOpen, "bad font entry");
        if (u.kind == TToken::TKind::kWord) {
          entry.words.push_back(u.Spelled());
        } else {
          // "{\f1\fswiss Arial;}" gives the words f1 and fswiss and the name "Arial;", as Next has
          // taken the space after \fswiss.
          entry.name += u.ch;
        }
      }
      doc_.fonts.push_back(std::move(entry));
    }
  }

  void ReadColourTable() {
    std::vector<std::string> entry;
    bool first = true;
    for (;;) {
      TToken t = Next();
      if (t.kind == TToken::TKind::kClose) {
        // Words still waiting here were never ended by a ";".
        Expect(entry.empty(), "colour table entry without \";\"");
        return;
      }
      if (t.kind == TToken::TKind::kWord) {
        entry.push_back(t.Spelled());
      } else if (t.kind == TToken::TKind::kChar && t.ch == ';') {
        // Only the first entry can be the automatic colour; a later empty one is stored as an
        // empty list.
        if (first && entry.empty()) {
          doc_.colourTableHasAutoEntry = true;
        } else {
          doc_.colours.push_back(entry);
        }
        first = false;
        entry.clear();
      } else if (!(t.kind == TToken::TKind::kChar && t.ch == ' ')) {
        // The end of the text lands here too, so an unclosed table does not loop.
        throw std::runtime_error("unexpected text in the colour table");
      }
    }
  }

  std::string ReadGroupText() {
    std::string text;
    for (TToken t = Next(); t.kind != TToken::TKind::kClose; t = Next()) {
      Expect(t.kind == TToken::TKind::kChar, "the generator group holds more than text");
      text += t.ch;
    }
    return text;
  }

  // After "{\pict": the control words, then the hexadecimal data up to "}".
  TPicture ReadPicture() {
    TPicture picture;
    for (;;) {
      SkipLineEnds();
      Expect(pos_ < s_.size(), "unclosed picture");
      // The first character that is not a backslash starts the data. From there the text is read
      // raw, because Next would drop the line ends whose places are recorded below.
      if (s_[pos_] != '\\') break;
      TToken t = Next();
      Expect(t.kind == TToken::TKind::kWord, "control symbol among the picture's words");
      picture.words.push_back(t.Spelled());
      if (t.name == "picw") picture.picw = t.param;
      if (t.name == "pich") picture.pich = t.param;
      if (t.name == "picwgoal") picture.picwgoal = t.param;
      if (t.name == "pichgoal") picture.pichgoal = t.param;
    }
    size_t end = s_.find('}', pos_);
    Expect(end != std::string::npos, "unclosed picture data");
    std::string hex = s_.substr(pos_, end - pos_);
    pos_ = end + 1;
    size_t lineStart = 0;
    for (;;) {
      size_t lineEnd = hex.find("\r\n", lineStart);
      std::string line = hex.substr(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
      // The empty piece after a final CR LF is no line: "abcd\r\n" gives the single length 4. A
      // blank line between others counts as 0.
      if (!line.empty() || lineEnd != std::string::npos) picture.hexLineLengths.push_back(line.size());
      for (char c : line) {
        // Noted and not thrown, so that a test can report it.
        if (!std::isxdigit(static_cast<unsigned char>(c))) picture.hexOnly = false;
      }
      if (lineEnd == std::string::npos) break;
      lineStart = lineEnd + 2;
    }
    std::string digits;
    for (char c : hex) {
      if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    Expect(digits.size() % 2 == 0, "odd number of hexadecimal digits");
    for (size_t i = 0; i < digits.size(); i += 2) {
      // "FF" becomes the byte 255, which may be negative as a char; readers of data cast it to
      // unsigned char.
      picture.data.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return picture;
  }

  void SkipLineEnds() {
    while (pos_ < s_.size() && (s_[pos_] == '\r' || s_[pos_] == '\n')) ++pos_;
  }

  TToken Next() {
    // Line ends between tokens mean nothing in RTF and are dropped, so they never become text.
    SkipLineEnds();
    TToken t;
    if (pos_ >= s_.size()) return t;
    char c = s_[pos_++];
    if (c == '{') {
      t.kind = TToken::TKind::kOpen;
    } else if (c == '}') {
      t.kind = TToken::TKind::kClose;
    } else if (c == '\\') {
      Expect(pos_ < s_.size(), "backslash at the end");
      if (std::isalpha(static_cast<unsigned char>(s_[pos_]))) {
        t.kind = TToken::TKind::kWord;
        while (pos_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_]))) t.name += s_[pos_++];
        // In "\sb100 x" the name is sb, the number 100, and the space ends the word without being
        // text.
        size_t numberStart = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        if (pos_ > numberStart) t.param = std::stol(s_.substr(numberStart, pos_ - numberStart));
        // Only one space belongs to the word; a second one is text.
        if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
      } else {
        t.kind = TToken::TKind::kSymbol;
        t.ch = s_[pos_++];
      }
    } else {
      t.kind = TToken::TKind::kChar;
      t.ch = c;
    }
    return t;
  }

  static void Expect(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
  }

  const std::string& s_;
  size_t pos_ = 0;
  TDocument doc_;
  TParagraph current_;
  // Kept apart from current_ because the properties last beyond one paragraph.
  std::vector<std::string> paragraphWords_;
};

}  // namespace

TDocument ReadRtf(const std::string& rtf) { return TReader(rtf).Read(); }

}  // namespace about_test
