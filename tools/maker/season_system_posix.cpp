#include "tools/maker/installer_image.h"

namespace tools {
namespace {

// Only Windows can tell how wide its caption draws a title and what its rich-edit
// control makes of a document: here the season is made without those checks, each
// skipped with a note, and the About window's plain copy (which never shows) is left
// empty.
class TNoSeasonSystem : public TSeasonSystem {
public:
  std::optional<int> CaptionTextWidth(const std::string&) const override { return std::nullopt; }
  int CaptionRoom(int clientWidth) const override { return clientWidth; }
  TRichEditResult RichEditText(const std::string&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TSeasonSystem> SystemSeasonChecks() { return std::make_unique<TNoSeasonSystem>(); }

}  // namespace tools
