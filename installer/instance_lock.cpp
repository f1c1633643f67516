/*
 * Turns the command line into a lock wait: 30000 with a handed-on folder, else 0.
 */
#include "installer/instance_lock.h"

#include "installer/handed_on_folder.h"

namespace installer {

unsigned InstanceWaitMilliseconds(const std::vector<std::string>& args) {
  return HandedOnFolder(args).empty() ? 0 : kHandedOnWaitMs;
}

}  // namespace installer
