#include "gui/form_description.h"

#include <cctype>

#include "gui/error_messages.h"
#include "rtl/format.h"

namespace gui {

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

class TReader {
public:
  explicit TReader(std::string_view text) : text_(text) {}

  TFormObject ReadDocument() {
    SkipBlank();
    TFormObject root = ReadObject();
    SkipBlank();
    if (!AtEnd()) Fail(kSErrTextAfterEnd);
    return root;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const { throw FormDescriptionError(line_, what); }
  [[noreturn]] void Expected(const std::string& what) const { Fail(rtl::Format(kSErrExpected, {what})); }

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
    if (!IsIdentStart(Peek())) Expected(what);
    size_t start = pos_;
    while (!AtEnd() && IsIdentChar(Peek())) Advance();
    return std::string(text_.substr(start, pos_ - start));
  }

  void Expect(char c) {
    SkipSpaces();
    if (Peek() != c) Expected("\"" + std::string(1, c) + "\"");
    Advance();
  }

  TFormObject ReadObject() {
    TFormObject object;
    object.line = line_;
    if (ReadIdentifier("\"object\"") != "object") Expected("\"object\"");
    SkipSpaces();
    object.name = ReadIdentifier("object name");
    Expect(':');
    SkipSpaces();
    object.className = ReadIdentifier("class name");
    EndOfLine();
    for (;;) {
      SkipBlank();
      if (AtEnd()) Fail(rtl::Format(kSErrEndMissing, {object.name}));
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
      for (const TFormProperty& p : object.properties) {
        if (p.name == property.name) Fail(rtl::Format(kSErrSetTwice, {word}));
      }
      object.properties.push_back(std::move(property));
    }
  }

  void EndOfLine() {
    SkipSpaces();
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') return;
    if (Peek() == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') return;
    Expected("end of line");
  }

  // The kind of value is told by its first character.
  TFormValue ReadValue() {
    const char c = Peek();
    if (c == '\'') return {TFormValue::TKind::String, 0, ReadString(), {}};
    if (c == '-' || IsDigit(c)) return ReadInteger();
    if (c == '[') return ReadSet();
    if (c == '(') return ReadList();
    if (c == '{') return ReadBinary();
    if (IsIdentStart(c)) return ReadIdentifierOrFile();
    Expected("value");
  }

  std::string ReadString() {
    // 'text', with '' standing for one quote; adjacent pieces joined by '+' may
    // continue on the next line.
    std::string out;
    for (;;) {
      if (Peek() != '\'') Expected("string");
      Advance();
      for (;;) {
        if (AtEnd() || Peek() == '\n') Fail(kSErrUnterminatedString);
        char c = Peek();
        Advance();
        if (c == '\'') {
          if (Peek() == '\'') {
            out += '\'';
            Advance();
            continue;
          }
          break;
        }
        out += c;
      }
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

  // -123
  TFormValue ReadInteger() {
    const bool negative = Peek() == '-';
    if (negative) Advance();
    if (!IsDigit(Peek())) Expected("number");
    int64_t n = 0;
    while (IsDigit(Peek())) {
      if (n > (INT64_MAX - 9) / 10) Fail(kSErrNumberTooLarge);
      n = n * 10 + (Peek() - '0');
      Advance();
    }
    return {TFormValue::TKind::Integer, negative ? -n : n, {}, {}};
  }

  // [a, b], or [] for none
  TFormValue ReadSet() {
    TFormValue v{TFormValue::TKind::Set, 0, {}, {}};
    Advance();
    SkipBlank();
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
        return v;
      }
      if (Peek() != ',') Expected("\",\" or \"]\"");
      Advance();
    }
  }

  // ('one' 'two'), one string after the other
  TFormValue ReadList() {
    TFormValue v{TFormValue::TKind::List, 0, {}, {}};
    Advance();
    for (;;) {
      SkipBlank();
      if (Peek() == ')') {
        Advance();
        return v;
      }
      v.items.push_back(ReadString());
    }
  }

  // {00FF...}, two hexadecimal digits a byte, blanks anywhere between them
  TFormValue ReadBinary() {
    TFormValue v{TFormValue::TKind::Binary, 0, {}, {}};
    Advance();
    int high = -1;
    for (;;) {
      SkipBlank();
      if (AtEnd()) Fail(kSErrBinaryEndMissing);
      const char h = Peek();
      if (h == '}') {
        Advance();
        break;
      }
      const int d = HexDigit(h);
      if (d < 0) Expected("hexadecimal digit");
      Advance();
      if (high < 0) {
        high = d;
      } else {
        v.text += static_cast<char>(high * 16 + d);
        high = -1;
      }
    }
    if (high >= 0) Fail(kSErrOddHexDigits);
    return v;
  }

  // poScreenCenter, True; or file('art/x.jpg')
  TFormValue ReadIdentifierOrFile() {
    std::string word = ReadIdentifier("value");
    SkipSpaces();
    if (word != "file" || Peek() != '(') return {TFormValue::TKind::Identifier, 0, std::move(word), {}};
    Advance();
    SkipSpaces();
    std::string path = ReadString();
    Expect(')');
    if (path.empty()) Fail(kSErrEmptyFileName);
    return {TFormValue::TKind::FileRef, 0, std::move(path), {}};
  }

  static bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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
    case TFormValue::TKind::Integer: out += std::to_string(v.integer); break;
    case TFormValue::TKind::String: out += Quote(v.text); break;
    case TFormValue::TKind::Identifier: out += v.text; break;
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
        if (i % 32 == 0) out += "\n" + indent + "  ";
        auto b = static_cast<unsigned char>(v.text[i]);
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      out += '}';
      break;
    }
    case TFormValue::TKind::FileRef: out += "file(" + Quote(v.text) + ")"; break;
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

EFormError FormDescriptionError(int line, const std::string& what) {
  return EFormError(rtl::Format(kSFormDescriptionLine, {line, what}));
}

TFormObject ParseFormDescription(std::string_view text) { return TReader(text).ReadDocument(); }

std::string WriteFormDescription(const TFormObject& object) {
  std::string out;
  WriteObject(object, "", out);
  return out;
}

}  // namespace gui
