#pragma once
// What both halves of the step marks share: the list of marks and its file.
#include <cstdint>
#include <string>
#include <vector>

namespace rtl::step_times {

struct TMark {
  const char* name;
  int64_t clockUs, userUs, kernelUs;
};

std::vector<TMark>& Marks();
// The marks as lines, to be appended to the file.
std::string Lines(const std::vector<TMark>& marks);

}  // namespace rtl::step_times
