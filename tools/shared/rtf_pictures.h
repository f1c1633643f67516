#pragma once
// The About document's pictures in a form every rich-edit control draws: Wine's drops
// PNG pictures (\pngblip), also as the preferred form beside a metafile (\shppict with
// \nonshppict, as LibreOffice writes them), but draws device-independent bitmaps
// (\dibitmap0). Each PNG picture becomes such a bitmap over the view's white ground, at
// the same goal size, so that it shows the same on Windows; a PNG and its alternative
// become the one bitmap. Other pictures stay as they are, with a note.
#include <string>
#include <vector>

namespace about_rtf {

struct TPictureResult {
  std::string rtf;
  int converted = 0;               // PNG pictures now bitmaps
  std::vector<std::string> notes;  // one per picture left as it was, with the reason
};

// The document with its PNG pictures as bitmaps; everything else as it was.
TPictureResult DrawablePictures(const std::string& rtf);

// The picture group of a bitmap width x height pixels: the size words given (goal size
// in twips; 1:1 at 96 pixels an inch where empty), the packed DIB in hexadecimal lines
// of 78 digits, CR LF line ends.
std::string DibPictureGroup(const std::string& dib, unsigned width, unsigned height, const std::string& sizeWords);

}  // namespace about_rtf
