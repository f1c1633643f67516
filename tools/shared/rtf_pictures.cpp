/*
 * Rewrites an RTF document so that its PNG pictures become bitmaps, copying everything else byte
 * for byte. DrawablePictures makes one pass over the text, using WordAt and GroupEnd to step over
 * control words, binary data and whole groups without being misled by braces inside them. A
 * picture group goes through ReadPict, DecodePng, WhiteGroundDib and DibPictureGroup in turn.
 * Where the picture is of another kind or cannot be decoded, the original group is copied, and a
 * note is added unless it is already a bitmap.
 */
#include "tools/shared/rtf_pictures.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "tools/shared/png_image.h"

namespace about_rtf {
namespace {

constexpr const char* kCrLf = "\r\n";
// Must be even: DibPictureGroup adds two digits at a time and tests for equality, so an odd number
// would never be met. 78 digits hold 39 bytes.
constexpr size_t kDigitsPerLine = 78;
// 1440 twips an inch over 96 pixels an inch.
constexpr unsigned kTwipsPerPixel = 15;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct TWord {
  std::string name;
  std::optional<long> parameter;
  size_t end = 0;  // just past the word and its delimiting space
};

// The control word at s[at] (a backslash); none for a control symbol.
std::optional<TWord> WordAt(const std::string& s, size_t at) {
  size_t i = at + 1;
  if (i >= s.size() || !IsLetter(s[i])) return std::nullopt;
  TWord w;
  while (i < s.size() && IsLetter(s[i])) w.name += s[i++];
  size_t digits = i;
  if (i < s.size() && s[i] == '-') ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  // A hyphen without digits after it is text and not a sign, so i goes back to before it and no
  // parameter is set. In "\li-360 x" the parameter is -360 and end is at the x.
  if (i > digits && !(i == digits + 1 && s[digits] == '-')) w.parameter = std::stol(s.substr(digits, i - digits));
  else i = digits;
  if (i < s.size() && s[i] == ' ') ++i;
  w.end = i;
  return w;
}

// Just past the group that opens at s[open]; npos where it never closes. Escaped
// braces and \binN data do not count.
size_t GroupEnd(const std::string& s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\') {
      std::optional<TWord> w = WordAt(s, i);
      if (w && w->name == "bin" && w->parameter && *w->parameter > 0) {
        // The loop adds one itself, so each jump stops one short of where reading resumes. A \bin
        // count that runs past the text ends the loop, and the group counts as never closed.
        i = w->end + static_cast<size_t>(*w->parameter) - 1;
      } else if (w) {
        i = w->end - 1;
      } else {
        ++i;
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) return i + 1;
    }
  }
  return std::string::npos;
}

// Whether the group at s[open] begins with these words ("\\pict", "\\*\\shppict").
bool Opens(const std::string& s, size_t open, const std::string& words) {
  if (s.compare(open + 1, words.size(), words) != 0) return false;
  size_t after = open + 1 + words.size();
  // A letter after the words means a longer control word, so "\pict" does not match a group that
  // opens with "\picture".
  return after >= s.size() || !IsLetter(s[after]);
}

size_t SkipBlanks(const std::string& s, size_t at) {
  while (at < s.size() && (s[at] == '\r' || s[at] == '\n' || s[at] == ' ')) ++at;
  return at;
}

struct TPict {
  std::string kind;                    // pngblip, jpegblip, wmetafile, emfblip, dibitmap, wbitmap, ...
  std::string scaleWords;              // the scale and crop words, as written
  long widthGoal = 0, heightGoal = 0;  // twips; 0 where not given
  std::string data;                    // the picture's bytes
  bool binary = false;
  bool oddHex = false;
};

// end is just past the group's closing brace, as GroupEnd returns it, so the loop stops before
// that brace. The group must be closed: nested groups are skipped with GroupEnd, which then finds
// their ends too.
TPict ReadPict(const std::string& s, size_t open, size_t end) {
  TPict p;
  std::string hex;
  size_t i = open + 1;
  while (i < end - 1) {
    char c = s[i];
    if (c == '{') {  // \*\picprop, \*\blipuid and the like: not the picture
      i = GroupEnd(s, i);
      continue;
    }
    if (c == '\\') {
      std::optional<TWord> w = WordAt(s, i);
      if (!w) {
        i += 2;
        continue;
      }
      static const char* const kKinds[] = {"pngblip",  "jpegblip", "emfblip", "wmetafile",
                                           "dibitmap", "wbitmap",  "macpict", "pmmetafile"};
      for (const char* k : kKinds) {
        if (w->name == k) p.kind = k;
      }
      if (w->name == "picwgoal" && w->parameter) p.widthGoal = *w->parameter;
      if (w->name == "pichgoal" && w->parameter) p.heightGoal = *w->parameter;
      if (w->name == "picscalex" || w->name == "picscaley" || w->name.starts_with("piccrop")) {
        p.scaleWords += s.substr(i, w->end - i);
        // The delimiting space is dropped so that the words can be joined directly; the backslash
        // of the next word or the line break after them ends each one.
        if (p.scaleWords.back() == ' ') p.scaleWords.pop_back();
      }
      if (w->name == "bin") p.binary = true;
      i = w->end;
      continue;
    }
    // Line breaks and other characters between the digits are passed over, so the digits may be
    // wrapped at any width.
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    ++i;
  }
  // An odd count leaves half a byte. The loop below drops that digit, and the flag lets the caller
  // refuse the data.
  p.oddHex = hex.size() % 2 != 0;
  p.data.reserve(hex.size() / 2);
  for (size_t k = 0; k + 1 < hex.size(); k += 2) p.data += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
  return p;
}

std::string KindName(const std::string& kind) {
  if (kind == "jpegblip") return "a JPEG picture";
  if (kind == "emfblip" || kind == "wmetafile" || kind == "pmmetafile" || kind == "macpict") {
    return "a metafile picture";
  }
  return "a picture of an unknown kind";
}

}  // namespace

std::string DibPictureGroup(const std::string& dib, unsigned width, unsigned height, const std::string& sizeWords) {
  std::string out = "{\\pict\\dibitmap0\\picw" + std::to_string(width) + "\\pich" + std::to_string(height);
  // Caller-given words replace the computed size entirely, so they have to carry the goals
  // themselves. Without them 100 pixels become 1500 twips.
  out += sizeWords.empty() ? "\\picwgoal" + std::to_string(width * kTwipsPerPixel) + "\\pichgoal" +
                                 std::to_string(height * kTwipsPerPixel)
                           : sizeWords;
  out += kCrLf;
  static constexpr char kDigits[] = "0123456789abcdef";
  size_t onLine = 0;
  for (unsigned char byte : dib) {
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
    onLine += 2;
    if (onLine == kDigitsPerLine) {
      out += kCrLf;
      onLine = 0;
    }
  }
  if (onLine != 0) out += kCrLf;
  return out + "}";
}

TPictureResult DrawablePictures(const std::string& rtf) {
  TPictureResult result;
  int number = 0;
  std::string& out = result.rtf;
  out.reserve(rtf.size());
  // Converts the \pict group at open; nothing where it stays as it is.
  auto convert = [&](size_t open, size_t end) -> std::optional<std::string> {
    TPict p = ReadPict(rtf, open, end);
    const std::string which = "picture " + std::to_string(number);
    if (p.kind == "dibitmap" || p.kind == "wbitmap") return std::nullopt;  // drawn everywhere
    if (p.kind != "pngblip") {
      result.notes.push_back(which + " is " + KindName(p.kind) +
                             ", which Wine's rich-edit control does not draw; it is kept as it is. Save it as PNG "
                             "to have it shown there too");
      return std::nullopt;
    }
    std::string why;
    std::optional<TPngPicture> png;
    if (p.binary || p.oddHex) {
      why = "its data is not hexadecimal digits";
    } else {
      png = DecodePng(p.data, why);
    }
    if (!png) {
      result.notes.push_back(which + " is a PNG picture that cannot be read (" + why +
                             "); it is kept as it is, which Wine's rich-edit control does not draw");
      return std::nullopt;
    }
    ++result.converted;
    // The maker's goal size, widened by the white column at the same scale.
    const unsigned width = png->width + kDibMarginPixels;
    const int64_t pictureWidth = png->width;
    // Adding half the divisor rounds to the nearest twip. A 100-pixel picture with a goal of 1500
    // gets (1500 * 101 + 50) / 100 = 1515, so the picture itself keeps its 1500. DecodePng refuses
    // a width of 0, so the division holds.
    int64_t widthGoal = p.widthGoal > 0 ? (p.widthGoal * int64_t{width} + pictureWidth / 2) / pictureWidth
                                        : int64_t{width} * kTwipsPerPixel;
    int64_t heightGoal = p.heightGoal > 0 ? p.heightGoal : int64_t{png->height} * kTwipsPerPixel;
    return DibPictureGroup(
        WhiteGroundDib(*png), width, png->height,
        "\\picwgoal" + std::to_string(widthGoal) + "\\pichgoal" + std::to_string(heightGoal) + p.scaleWords);
  };
  for (size_t i = 0; i < rtf.size();) {
    char c = rtf[i];
    if (c == '\\') {
      std::optional<TWord> w = WordAt(rtf, i);
      // Binary data is copied together with its \bin word, so a brace in it is not taken for a
      // group. For a control symbol the step is two characters, which keeps an escaped brace out
      // of the tests below.
      size_t next =
          w ? (w->name == "bin" && w->parameter && *w->parameter > 0 ? w->end + static_cast<size_t>(*w->parameter)
                                                                     : w->end)
            : i + 2;
      // A \bin count or a lone backslash at the end can point past the text.
      next = std::min(next, rtf.size());
      out.append(rtf, i, next - i);
      i = next;
      continue;
    }
    if (c == '{' && (Opens(rtf, i, "\\pict") || Opens(rtf, i, "\\*\\shppict"))) {
      size_t end = GroupEnd(rtf, i);
      if (end == std::string::npos) {  // never closed: the frame check refuses such a document
        out.append(rtf, i);
        break;
      }
      ++number;
      size_t pict = i;
      bool wrapped = Opens(rtf, i, "\\*\\shppict");
      if (wrapped) {
        // The wrapper holds the real picture group inside it. A match beyond this wrapper's end
        // belongs to a later picture and is not used.
        pict = rtf.find("{\\pict", i + 1);
        if (pict == std::string::npos || pict >= end) pict = std::string::npos;
      }
      std::optional<std::string> group;
      if (pict != std::string::npos) group = convert(pict, GroupEnd(rtf, pict));
      if (!group) {
        // The whole group is copied, wrapper included. An alternative that follows is then met by
        // the loop on its own and kept as well.
        out.append(rtf, i, end - i);
        i = end;
        continue;
      }
      // The new group takes the place of the wrapper too, not just of the \pict group inside it.
      out += *group;
      i = end;
      // The alternative a reader takes where it cannot read the PNG goes too.
      size_t after = SkipBlanks(rtf, i);
      if (wrapped && after < rtf.size() && rtf[after] == '{' && Opens(rtf, after, "\\nonshppict")) {
        size_t alternativeEnd = GroupEnd(rtf, after);
        // i moves only when an alternative is found and closed; otherwise the blanks looked past
        // here are still copied.
        if (alternativeEnd != std::string::npos) i = alternativeEnd;
      }
      continue;
    }
    if (c == '{' && Opens(rtf, i, "\\nonshppict")) {  // an alternative without its PNG: as it is
      size_t end = GroupEnd(rtf, i);
      if (end == std::string::npos) {
        out.append(rtf, i);
        break;
      }
      // Copied in one piece, so a \pict inside it is neither converted nor counted.
      out.append(rtf, i, end - i);
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return result;
}

}  // namespace about_rtf
