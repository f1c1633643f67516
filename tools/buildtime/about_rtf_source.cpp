/*
 * Turns the marked-up text into paragraphs, one for each line that is neither empty nor starts
 * with #. ParseAboutSource cuts the text at line feeds and hands each kept line to a fresh
 * TLineParser, so bold never carries over from one line to the next. The parser walks its line
 * once by index, and ParsePicture returns the index at which the walk goes on. The first fault
 * throws, so a caller gets either the whole document or nothing.
 */
#include "tools/buildtime/about_rtf_source.h"

#include "rtl/format.h"
#include "tools/shared/tool_messages.h"

namespace about_rtf {

namespace {

class TLineParser {
public:
  TLineParser(std::string_view line, const std::string& where) : line_(line), where_(where) {}

  TParagraph Parse() {
    if (line_ == "---") {
      paragraph_.push_back({TPiece::TKind::kText, false, std::string(kSeparatorLength, '-'), {}, false});
      return std::move(paragraph_);
    }
    size_t i = 0;
    while (i < line_.size()) {
      char c = line_[i];
      // A single * fails this test, even as the last character, and ends up as text: ***a** gives
      // the bold text *a.
      if (line_.compare(i, 2, "**") == 0) {
        bold_ = !bold_;
        i += 2;
      } else if (c == '~') {
        paragraph_.push_back({TPiece::TKind::kNonBreakingSpace, bold_, {}, {}, false});
        ++i;
      } else if (c == '{') {
        i = ParsePicture(i);
      } else {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) {
          Fail(rtl::Format(kSErrNotPrintable, {static_cast<int>(u)}));
        }
        if (c == '}') Fail(kSErrStrayClose);
        AppendText(c);
        ++i;
      }
    }
    if (bold_) Fail(kSErrBoldOpen);
    return std::move(paragraph_);
  }

private:
  // {picture FILE} or {picture FILE big}
  size_t ParsePicture(size_t open) {
    size_t close = line_.find('}', open);
    if (close == std::string_view::npos) Fail(kSErrOpenWithoutClose);
    std::string_view inner = line_.substr(open + 1, close - open - 1);
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < inner.size()) {
      size_t end = inner.find(' ', pos);
      if (end == std::string_view::npos) end = inner.size();
      if (end > pos) words.push_back(inner.substr(pos, end - pos));
      pos = end + 1;
    }
    bool big = words.size() == 3 && words[2] == "big";
    // Runs of spaces yield no words, so a picture's file name cannot contain a space.
    if (words.empty() || words[0] != "picture" || words.size() < 2 || (words.size() == 3 && !big) || words.size() > 3) {
      Fail(rtl::Format(kSErrUnknownMarkup, {inner}));
    }
    paragraph_.push_back({TPiece::TKind::kPicture, bold_, {}, std::string(words[1]), big});
    return close + 1;
  }

  // Extends the last piece while kind and weight match, so a**b**c becomes three pieces and an
  // empty **** adds none.
  void AppendText(char c) {
    if (paragraph_.empty() || paragraph_.back().kind != TPiece::TKind::kText || paragraph_.back().bold != bold_) {
      paragraph_.push_back({TPiece::TKind::kText, bold_, {}, {}, false});
    }
    paragraph_.back().text.push_back(c);
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw EAboutSourceError(rtl::Format(kSErrAboutSourceAt, {where_, what}));
  }

  std::string_view line_;
  // Only a reference: the caller's string must outlive the parser.
  const std::string& where_;
  TParagraph paragraph_;
  bool bold_ = false;
};

}  // namespace

std::vector<TParagraph> ParseAboutSource(std::string_view source, const std::string& sourceName) {
  std::vector<TParagraph> paragraphs;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    // Skipped lines count too, so the number in a message matches the source.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string where = rtl::Format(kSAboutSourceLine, {sourceName, lineNumber});
    paragraphs.push_back(TLineParser(line, where).Parse());
  }
  return paragraphs;
}

}  // namespace about_rtf
