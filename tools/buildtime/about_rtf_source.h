#pragma once
// The About document's readable source: one line per paragraph with a tiny markup for
// bold, non-breaking spaces, pictures and separator lines (described at the top of
// resources/about/about_document.txt).
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"

namespace about_rtf {

using rtl::Exception;
TARVO_DECLARE_EXCEPTION(EAboutSourceError, Exception);

// A separator paragraph is this many hyphens: as wide as the view at 12 pt.
inline constexpr int kSeparatorLength = 105;

struct TPiece {
  enum class TKind { kText, kNonBreakingSpace, kPicture };
  TKind kind = TKind::kText;
  bool bold = false;
  std::string text;         // kText: printable 7-bit ASCII
  std::string pictureFile;  // kPicture: a PNG file name, relative to the picture folder
  bool bigRun = false;      // kPicture: sits in a bold Arial 15 pt run
};

using TParagraph = std::vector<TPiece>;

// Reads the source text. EAboutSourceError names the line and what is wrong there.
std::vector<TParagraph> ParseAboutSource(std::string_view source, const std::string& sourceName);

}  // namespace about_rtf
