#pragma once
// Whether the system lets this program create files in a folder, found out by creating
// one: rights, read-only media and policies all answer the same way a real write would.
#include <string>

#include "installer/install_command.h"

namespace installer {

// Creates a new, hidden file of a made-up name in the folder and lets the system delete
// it on close. kAccessDenied and kWriteProtected when the create is refused for that;
// kNone when it succeeds or fails for any other reason, which the install itself will
// then meet and report.
TFolderRefusal FolderRefusalOf(const std::string& folder);

}  // namespace installer
