#pragma once
// What starting this program again as administrator can and cannot reach.
#include <string>
#include <vector>

namespace installer {

// True when the process token is elevated: the program has an administrator's full rights.
bool ProcessRunsAsAdministrator();

// The folder as an instance started as administrator can open it. That instance runs in
// another logon session, where the drive letters the player mapped to network shares do
// not exist, and with another current directory: the text is made absolute, and a path
// on a mapped drive becomes the share's own name (\\server\share\rest). Empty when the
// folder is on a network drive whose share cannot be named.
std::string FolderSeenByAdministrator(const std::string& folder);

// The Program Files folders the system names (for 64-bit and for 32-bit programs), each
// once; those it cannot name are left out.
std::vector<std::string> SystemProgramFilesFolders();

}  // namespace installer
