#include "payload/staging.h"

namespace payload {

namespace {
// A native build is no executable with resources: nothing is ever found.
class TNoResources final : public TResourceSource {
public:
  std::unique_ptr<TPayloadResource> Find(const std::string&) override { return nullptr; }
};
}  // namespace

std::unique_ptr<TResourceSource> ModuleResources() { return std::make_unique<TNoResources>(); }

}  // namespace payload
