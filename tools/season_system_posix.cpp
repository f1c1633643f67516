#include "tools/installer_image.h"
#include "tools/tool_messages.h"

namespace tools {
namespace {

// Only Windows can tell how its caption and rich-edit control take a season; elsewhere
// no installer is written, so nothing asks.
class TNoSeasonSystem : public TSeasonSystem {
public:
  std::optional<int> CaptionTextWidth(const std::string&) const override { Refuse(); }
  int CaptionRoom(int) const override { Refuse(); }
  TRichEditResult RichEditText(const std::string&) const override { Refuse(); }

private:
  [[noreturn]] static void Refuse() {
    RequireInstallerWriter();
    throw EPackError(kSErrNoSeasonChecks);
  }
};

}  // namespace

std::unique_ptr<TSeasonSystem> SystemSeasonChecks() { return std::make_unique<TNoSeasonSystem>(); }

}  // namespace tools
