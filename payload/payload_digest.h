#pragma once
// The digest that tells a damaged installer from the one its maker built. Beside each
// payload archive resource ("MENU") the build and the season packer put a resource of
// its own ("MENU_SHA256") holding the archive's SHA-256 as 64 lowercase hexadecimal
// digits; the archive itself stays as it is. After staging, the staged archive's digest,
// taken while it was written, is checked against it before anything is written into
// the game folder.
#include <optional>
#include <string>
#include <vector>

#include "payload/staging.h"

namespace payload {

// "menu.zip" gives "MENU_SHA256".
std::string PayloadDigestResourceName(const std::string& item);

// The SHA-256 of a file as 64 lowercase hexadecimal digits. EFOpenError, EReadError.
std::string FileDigestHex(const std::string& path);

// The first item whose staged digest (StagePayload's, in the same order) differs from
// the digest recorded for it (a recorded digest that is not one counts as differing),
// or nothing. An item without a recorded digest is not checked.
std::optional<std::string> FindDamagedArchive(const std::vector<std::string>& items,
                                              const std::vector<TStagedArchive>& staged, TResourceSource& resources);

}  // namespace payload
