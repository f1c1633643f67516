#pragma once
// Small Windows program files made in the test: headers, one resource section and,
// where asked, a certificate table at the end. Enough for the PE reader, not to run.
#include <cstdint>
#include <string>
#include <vector>

namespace tools_test {

struct TTestResource {
  uint16_t type = 10;
  std::string name;  // named, or
  uint16_t id = 0;   // numbered
  uint16_t language = 0;
  std::string bytes;
};

struct TTestPeOptions {
  bool pe32Plus = true;
  std::string certificate;  // appended, with the security directory pointing at it
  // A second section after the resources (relocations, as the linker puts them), with
  // the base relocation directory pointing at it; none where empty.
  std::string after;
  uint32_t afterCharacteristics = 0x42000040;  // discardable, initialised, readable
};

std::string MakePeImage(const std::vector<TTestResource>& resources, const TTestPeOptions& options = {});

}  // namespace tools_test
