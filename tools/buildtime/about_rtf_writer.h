#pragma once
// Writes the About document as the rich-edit control's own RTF would store it (code page
// 1250, three Central European fonts, one paragraph format, pictures as bitmaps in
// hexadecimal, which every rich-edit control draws)
// and as the plain-text copy the view holds before the RTF replaces it.
#include <functional>
#include <string>
#include <vector>

#include "tools/buildtime/about_rtf_source.h"

namespace about_rtf {

TARVO_DECLARE_EXCEPTION(EAboutPictureError, Exception);

// Hexadecimal digits per line of picture data.
inline constexpr size_t kHexDigitsPerLine = 78;
// Goal size of a picture: 1440 twips an inch over 96 pixels an inch.
inline constexpr unsigned kTwipsPerPixel = 15;

struct TPngSize {
  unsigned width = 0;
  unsigned height = 0;
};

// The pixel size from a PNG's header chunk; EAboutPictureError if it is no PNG.
TPngSize ReadPngSize(const std::string& png, const std::string& name);

// Returns a picture file's bytes by its name in the source.
using TPictureLoader = std::function<std::string(const std::string& fileName)>;

// The whole document: 7-bit ASCII, CR LF line ends, the closing empty paragraph, and
// after the final brace CR LF and one NUL byte.
std::string WriteRtf(const std::vector<TParagraph>& paragraphs, const TPictureLoader& loadPicture);

// One UTF-8 line per paragraph, each ending in LF; U+00A0 for non-breaking spaces,
// pictures left out.
std::string WritePlainLines(const std::vector<TParagraph>& paragraphs);

}  // namespace about_rtf
