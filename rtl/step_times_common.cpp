#include "rtl/step_times_common.h"

namespace rtl::step_times {

std::vector<TMark>& Marks() {
  static std::vector<TMark> marks;
  return marks;
}

std::string Lines(const std::vector<TMark>& marks) {
  std::string text;
  for (const TMark& m : marks) {
    text += m.name;
    for (int64_t v : {m.clockUs, m.userUs, m.kernelUs}) text += ' ' + std::to_string(v);
    text += '\n';
  }
  return text;
}

}  // namespace rtl::step_times
