#pragma once
// Whether the system lets this program create files in a folder, found out by creating
// one: rights, read-only media and policies all answer the same way a real write would.
#include <string>

namespace installer {

// Creates a new, hidden file of a made-up name in the folder and lets the system delete
// it on close. True only when the create is refused for access (no administrator rights
// under Program Files) or a write-protected medium; false when it succeeds or fails for
// any other reason, which the install itself will then meet and report.
bool FolderRefusesWrites(const std::string& folder);

}  // namespace installer
