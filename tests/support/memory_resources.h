#pragma once
// Payload resources held in memory, counting what staging asks of them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "payload/staging.h"

namespace testsupport {

class TMemoryResources final : public payload::TResourceSource {
public:
  void Add(const std::string& name, std::string bytes) { resources_[name] = std::move(bytes); }

  std::unique_ptr<payload::TPayloadResource> Find(const std::string& name) override {
    // Recorded before the search, so unknown names are listed too and repeated ones repeat.
    lookups.push_back(name);
    auto it = resources_.find(name);
    if (it == resources_.end()) return nullptr;
    ++live;
    return std::make_unique<TResource>(it->second, live);
  }

  std::vector<std::string> lookups;
  // Resources handed out and not yet released.
  int live = 0;

private:
  class TResource final : public payload::TPayloadResource {
  public:
    TResource(const std::string& bytes, int& live) : bytes_(bytes), live_(live) {}
    ~TResource() override { --live_; }
    const unsigned char* Data() const override { return reinterpret_cast<const unsigned char*>(bytes_.data()); }
    size_t Size() const override { return bytes_.size(); }

  private:
    // Both members refer into the source, which must therefore outlive each resource it handed
    // out.
    const std::string& bytes_;
    int& live_;
  };

  std::map<std::string, std::string> resources_;
};

}  // namespace testsupport
