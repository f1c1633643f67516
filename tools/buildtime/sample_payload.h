#pragma once
// The sample payload: placeholder game files of the names and sizes the menu pack
// carries, for builds without the add-on maker's real files. The content is made up
// but deterministic, and deflates to about the share the real textures do.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct TSampleFile {
  std::string name;
  uint64_t size = 0;
};

// Every game file of the pack (all but the script and the read-me), logos in the
// order the script takes them.
std::vector<TSampleFile> SampleGameFiles();

// The placeholder bytes of one file, a function of its name and size only.
std::vector<unsigned char> SampleContent(const std::string& name, uint64_t size);

// Writes the game files and copies the script and the read-me into folder, removes
// whatever else is there, and gives every file the same fixed modification time.
void WriteSamplePayload(const std::string& folder, const std::vector<std::string>& extraFiles);

}  // namespace tools
