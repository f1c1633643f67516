#include "tools/buildtime/about_rtf_writer.h"

#include <optional>

#include "tools/shared/png_image.h"
#include "tools/shared/rtf_pictures.h"

#include <optional>

#include "rtl/format.h"
#include "tools/shared/tool_messages.h"

namespace about_rtf {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Code page 1250 and Central European fonts: the document was written on a Czech
// system, and the view must not fall back to other faces.
constexpr std::string_view kHeader = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029\\deflangfe1029\\deftab708"
                                     "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset238 Times New Roman;}"
                                     "{\\f1\\fswiss\\fprq2\\fcharset238 Arial;}"
                                     "{\\f2\\fswiss\\fprq2\\fcharset238 Calibri;}}\r\n"
                                     "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                                     "{\\*\\generator Riched20 10.0.19041}{\\*\\mmathPr}\\viewkind4\\uc1 \r\n";

// Widow control and 5 pt before and after: the one format of the whole body.
constexpr std::string_view kBodyParagraph = "\\pard\\widctlpar\\sb100\\sa100";
// The empty last paragraph keeps the control's own default format.
constexpr std::string_view kClosingParagraph = "\\pard\\sa200\\sl276\\slmult1";

struct TCharFormat {
  bool bold = false;
  int font = 0;
  int halfPoints = 24;
  bool operator==(const TCharFormat&) const = default;
};

constexpr TCharFormat kClosingFormat{false, 2, 22};

TCharFormat BodyFormat(bool bold) { return {bold, 0, 24}; }
// The pictures pasted into a bold Arial 15 pt run keep that run's format.
constexpr TCharFormat kBigPictureFormat{true, 1, 30};

class TRtfWriter {
public:
  explicit TRtfWriter(const TPictureLoader& loadPicture) : loadPicture_(loadPicture) {}

  std::string Write(const std::vector<TParagraph>& paragraphs) {
    out_ = kHeader;
    Words(kBodyParagraph);
    for (const TParagraph& paragraph : paragraphs) {
      for (const TPiece& piece : paragraph) WritePiece(piece);
      EndParagraph();
    }
    Words(kClosingParagraph);
    Apply(kClosingFormat);
    EndParagraph();
    out_ += "}";
    out_ += kCrLf;
    // The control's own writer ends the stream with a terminating zero.
    out_.push_back('\0');
    return std::move(out_);
  }

private:
  void WritePiece(const TPiece& piece) {
    switch (piece.kind) {
      case TPiece::TKind::kText:
        Apply(BodyFormat(piece.bold));
        for (char c : piece.text) Text(c);
        break;
      case TPiece::TKind::kNonBreakingSpace:
        Apply(BodyFormat(piece.bold));
        out_ += "\\~";
        afterWord_ = false;
        break;
      case TPiece::TKind::kPicture:
        Apply(piece.bigRun ? kBigPictureFormat : BodyFormat(piece.bold));
        WritePicture(piece.pictureFile);
        break;
    }
  }

  // As a bitmap over the view's white ground, which every rich-edit control draws (Wine's
  // drops PNG pictures), at its pixel size.
  void WritePicture(const std::string& fileName) {
    std::string png = loadPicture_(fileName);
    ReadPngSize(png, fileName);
    std::string why;
    std::optional<TPngPicture> picture = DecodePng(png, why);
    if (!picture) throw EAboutPictureError(fileName + ": " + why);
    out_ += DibPictureGroup(WhiteGroundDib(*picture), picture->width + kDibMarginPixels, picture->height, "");
    afterWord_ = false;
  }

  // Emits only what differs from the format in force, as the control does.
  void Apply(const TCharFormat& wanted) {
    if (current_ && *current_ == wanted) return;
    if (!current_ || current_->bold != wanted.bold) Words(wanted.bold ? "\\b" : "\\b0");
    if (!current_ || current_->font != wanted.font) Words(rtl::Format("\\f%d", {wanted.font}));
    if (!current_ || current_->halfPoints != wanted.halfPoints) {
      Words(rtl::Format("\\fs%d", {wanted.halfPoints}));
    }
    current_ = wanted;
  }

  void Words(std::string_view words) {
    out_ += words;
    afterWord_ = true;
  }

  void Text(char c) {
    // A space after a control word is its delimiter, not text.
    if (afterWord_) out_.push_back(' ');
    afterWord_ = false;
    if (c == '\\' || c == '{' || c == '}') out_.push_back('\\');
    out_.push_back(c);
  }

  void EndParagraph() {
    out_ += "\\par";
    out_ += kCrLf;
    afterWord_ = false;
  }

  const TPictureLoader& loadPicture_;
  std::string out_;
  std::optional<TCharFormat> current_;
  bool afterWord_ = false;
};

unsigned BigEndian32(const std::string& data, size_t at) {
  unsigned value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
  return value;
}

}  // namespace

TPngSize ReadPngSize(const std::string& png, const std::string& name) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (png.size() < 33 || std::string_view(png).substr(0, 8) != kSignature || BigEndian32(png, 8) != 13 ||
      png.compare(12, 4, "IHDR") != 0) {
    throw EAboutPictureError(rtl::Format(kSErrPictureNotPng, {name}));
  }
  TPngSize size{BigEndian32(png, 16), BigEndian32(png, 20)};
  if (size.width == 0 || size.height == 0 || size.width > 10000 || size.height > 10000) {
    throw EAboutPictureError(rtl::Format(kSErrPictureSize, {name}));
  }
  return size;
}

std::string WriteRtf(const std::vector<TParagraph>& paragraphs, const TPictureLoader& loadPicture) {
  return TRtfWriter(loadPicture).Write(paragraphs);
}

std::string WritePlainLines(const std::vector<TParagraph>& paragraphs) {
  std::string out;
  for (const TParagraph& paragraph : paragraphs) {
    for (const TPiece& piece : paragraph) {
      if (piece.kind == TPiece::TKind::kText) out += piece.text;
      if (piece.kind == TPiece::TKind::kNonBreakingSpace) out += "\xC2\xA0";
    }
    out += '\n';
  }
  return out;
}

}  // namespace about_rtf
