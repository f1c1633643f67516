/*
 * Turns the text of a form into a tree of TFormObject and turns such a tree back into text.
 * Reading is a single pass by one TReader: ReadDocument starts ReadObject, which calls itself for
 * nested objects and ReadValue for what follows an equals sign, all moving the same position and
 * line counter. Malformed text ends in Fail, whose exception leaves the caller with no half-built
 * tree. Writing walks the tree the same way, with WriteObject and WriteValue appending to one
 * shared string.
 */
#include "gui/form_description.h"

#include <cctype>

#include "rtl/format.h"

namespace gui {

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The dot is accepted after the first character, so a name such as Font.Size is read as one
// identifier.
bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Keeps a view of the text, which must outlive the reader, and serves one pass: nothing sets the
// position back to the start.
class TReader {
public:
  explicit TReader(std::string_view text) : text_(text) {}

  TFormObject ReadDocument() {
    SkipBlank();
    TFormObject root = ReadObject();
    SkipBlank();
    if (!AtEnd()) Fail("text after the last \"end\"");
    return root;
  }

private:
  // Reports the line reached so far, which may lie below the start of the faulty part: a missing
  // "end" is noticed at the end of the text.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EFormError(rtl::Format("Form description, line %d: %s", {line_, what}));
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end matches no expected character, so callers can compare without a bounds
  // test of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  // Must not be called at the end of the text. Line feeds alone are counted, so a CR LF pair is
  // one line.
  void Advance() {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }

  // Skips spaces, line ends and comments (// to the end of the line).
  void SkipBlank() {
    while (!AtEnd()) {
      char c = Peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (!AtEnd() && Peek() != '\n') Advance();
      } else {
        break;
      }
    }
  }

  // Stays on the current line, unlike SkipBlank: a property's value has to begin on the line of
  // its equals sign.
  void SkipSpaces() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) Advance();
  }

  std::string ReadIdentifier(const char* what) {
    if (!IsIdentStart(Peek())) Fail(rtl::Format("%s expected", {what}));
    size_t start = pos_;
    while (!AtEnd() && IsIdentChar(Peek())) Advance();
    return std::string(text_.substr(start, pos_ - start));
  }

  void Expect(char c) {
    SkipSpaces();
    if (Peek() != c) Fail(rtl::Format("\"%s\" expected", {std::string(1, c)}));
    Advance();
  }

  // Expects the position on the word "object" and leaves it behind the matching "end". Properties
  // and nested objects may be mixed in the text but end up in separate lists.
  TFormObject ReadObject() {
    TFormObject object;
    object.line = line_;
    if (ReadIdentifier("\"object\"") != "object") Fail("\"object\" expected");
    SkipSpaces();
    object.name = ReadIdentifier("object name");
    Expect(':');
    SkipSpaces();
    object.className = ReadIdentifier("class name");
    EndOfLine();
    for (;;) {
      SkipBlank();
      if (AtEnd()) Fail(rtl::Format("\"end\" of %s missing", {object.name}));
      // Remembers where the word starts, because the nested ReadObject wants to read "object"
      // itself.
      size_t mark = pos_;
      int markLine = line_;
      std::string word = ReadIdentifier("property, \"object\" or \"end\"");
      if (word == "end") {
        EndOfLine();
        return object;
      }
      if (word == "object") {
        pos_ = mark;
        line_ = markLine;
        object.children.push_back(ReadObject());
        continue;
      }
      TFormProperty property;
      property.name = word;
      property.line = markLine;
      Expect('=');
      SkipSpaces();
      property.value = ReadValue();
      EndOfLine();
      // Names are compared with case, so Caption and caption count as two properties.
      for (const TFormProperty& p : object.properties) {
        if (p.name == property.name) Fail(rtl::Format("property %s set twice", {word}));
      }
      object.properties.push_back(std::move(property));
    }
  }

  // Checks without consuming: the line end or comment is left for the next SkipBlank.
  void EndOfLine() {
    SkipSpaces();
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') return;
    if (Peek() == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') return;
    Fail("end of line expected");
  }

  std::string ReadString() {
    // 'text', with '' standing for one quote; adjacent pieces joined by '+' may
    // continue on the next line.
    std::string out;
    for (;;) {
      if (Peek() != '\'') Fail("string expected");
      Advance();
      for (;;) {
        if (AtEnd() || Peek() == '\n') Fail("unterminated string");
        char c = Peek();
        Advance();
        if (c == '\'') {
          // A second quote right behind the first stands for a quote in the text, so 'It''s' gives
          // It's. At the end of the text Peek gives '\0' and the string simply closes.
          if (Peek() == '\'') {
            out += '\'';
            Advance();
            continue;
          }
          break;
        }
        out += c;
      }
      // The look ahead for '+' is undone when there is none, leaving the position right behind the
      // closing quote.
      size_t mark = pos_;
      int markLine = line_;
      SkipSpaces();
      if (Peek() != '+') {
        pos_ = mark;
        line_ = markLine;
        return out;
      }
      Advance();
      SkipBlank();
    }
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // The first character decides the kind. The position ends right behind the value, and ReadObject
  // checks the rest of the line.
  TFormValue ReadValue() {
    TFormValue v;
    char c = Peek();
    if (c == '\'') {
      v.kind = TFormValue::TKind::String;
      v.text = ReadString();
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      v.kind = TFormValue::TKind::Integer;
      bool negative = c == '-';
      if (negative) Advance();
      if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("number expected");
      int64_t n = 0;
      while (std::isdigit(static_cast<unsigned char>(Peek()))) {
        // Tested before multiplying, so n * 10 + 9 cannot overflow. The limit is
        // 922337203685477579, which makes 9223372036854775799 the largest number accepted.
        if (n > (INT64_MAX - 9) / 10) Fail("number too large");
        n = n * 10 + (Peek() - '0');
        Advance();
      }
      v.integer = negative ? -n : n;
    } else if (c == '[') {
      v.kind = TFormValue::TKind::Set;
      Advance();
      SkipBlank();
      // The empty set is handled here because the loop below insists on an identifier, which also
      // refuses a comma right before the bracket.
      if (Peek() == ']') {
        Advance();
        return v;
      }
      for (;;) {
        SkipBlank();
        v.items.push_back(ReadIdentifier("set element"));
        SkipBlank();
        if (Peek() == ']') {
          Advance();
          break;
        }
        if (Peek() != ',') Fail("\",\" or \"]\" expected");
        Advance();
      }
    } else if (c == '(') {
      v.kind = TFormValue::TKind::List;
      Advance();
      // Items are separated by blanks or line ends, without commas; a '+' between two strings
      // would join them into one item.
      for (;;) {
        SkipBlank();
        if (Peek() == ')') {
          Advance();
          break;
        }
        v.items.push_back(ReadString());
      }
    } else if (c == '{') {
      v.kind = TFormValue::TKind::Binary;
      Advance();
      // Holds the first digit of a pair, or -1 between pairs, so blanks may even split a byte: "4
      // 1" gives 4 * 16 + 1 = 65.
      int high = -1;
      for (;;) {
        SkipBlank();
        if (AtEnd()) Fail("\"}\" missing");
        char h = Peek();
        if (h == '}') {
          Advance();
          break;
        }
        int d = HexDigit(h);
        if (d < 0) Fail("hexadecimal digit expected");
        Advance();
        if (high < 0) {
          high = d;
        } else {
          v.text += static_cast<char>(high * 16 + d);
          high = -1;
        }
      }
      if (high >= 0) Fail("odd number of hexadecimal digits");
    } else if (IsIdentStart(c)) {
      std::string word = ReadIdentifier("value");
      SkipSpaces();
      // Without the parenthesis, "file" is an ordinary identifier.
      if (word == "file" && Peek() == '(') {
        Advance();
        SkipSpaces();
        v.kind = TFormValue::TKind::FileRef;
        v.text = ReadString();
        Expect(')');
        if (v.text.empty()) Fail("empty file name");
      } else {
        v.kind = TFormValue::TKind::Identifier;
        v.text = word;
      }
    } else {
      Fail("value expected");
    }
    return v;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

void WriteValue(const TFormValue& v, const std::string& indent, std::string& out) {
  switch (v.kind) {
    case TFormValue::TKind::Integer:
      out += std::to_string(v.integer);
      break;
    case TFormValue::TKind::String:
      out += Quote(v.text);
      break;
    case TFormValue::TKind::Identifier:
      out += v.text;
      break;
    case TFormValue::TKind::Set:
      out += '[';
      for (size_t i = 0; i < v.items.size(); ++i) out += (i ? ", " : "") + v.items[i];
      out += ']';
      break;
    case TFormValue::TKind::List:
      out += '(';
      for (const std::string& item : v.items) out += "\n" + indent + "  " + Quote(item);
      out += ')';
      break;
    case TFormValue::TKind::Binary: {
      static const char kHex[] = "0123456789ABCDEF";
      out += '{';
      for (size_t i = 0; i < v.text.size(); ++i) {
        // Starts a new row after 32 bytes, that is 64 digits.
        if (i % 32 == 0) out += "\n" + indent + "  ";
        // Unsigned, since a negative char would give a negative index: the byte 0xD8 yields 13 and
        // 8, written as D8.
        auto b = static_cast<unsigned char>(v.text[i]);
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      out += '}';
      break;
    }
    case TFormValue::TKind::FileRef:
      out += "file(" + Quote(v.text) + ")";
      break;
  }
}

// Properties are written before child objects, whatever their order in the text that was read.
void WriteObject(const TFormObject& object, const std::string& indent, std::string& out) {
  out += indent + "object " + object.name + ": " + object.className + "\n";
  for (const TFormProperty& p : object.properties) {
    out += indent + "  " + p.name + " = ";
    WriteValue(p.value, indent + "  ", out);
    out += "\n";
  }
  for (const TFormObject& child : object.children) WriteObject(child, indent + "  ", out);
  out += indent + "end\n";
}

}  // namespace

TFormObject ParseFormDescription(std::string_view text) { return TReader(text).ReadDocument(); }

std::string WriteFormDescription(const TFormObject& object) {
  std::string out;
  WriteObject(object, "", out);
  return out;
}

}  // namespace gui
