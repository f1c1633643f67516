#pragma once
// Staging: each archive of the payload list is copied from the executable's own
// resources into a file in the temporary directory, where the extractor reads it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/file_stream.h"

namespace payload {

// A loaded resource: its bytes in place, read-only, released when this goes.
class TPayloadResource {
public:
  virtual ~TPayloadResource() = default;
  virtual const unsigned char* Data() const = 0;
  virtual size_t Size() const = 0;
};

// Where payload resources come from: the executable on Windows, memory in tests.
class TResourceSource {
public:
  virtual ~TResourceSource() = default;
  // The RCDATA resource of that name, or null when there is none or it cannot be loaded.
  virtual std::unique_ptr<TPayloadResource> Find(const std::string& name) = 0;
};

// The running executable's own RCDATA resources.
std::unique_ptr<TResourceSource> ModuleResources();

// "menu.zip" gives "MENU": the last four characters go (a dot and a three-letter
// extension are presumed), then a..z are upper-cased and nothing else.
std::string PayloadResourceName(const std::string& item);

// TEMP, else TMP, ending in one path delimiter. Where both are unset or empty, the
// system's temporary folder rather than "" (the root of the current drive, a folder
// every user may write on some machines, and no place for the player's files).
std::string TemporaryDirectory();
std::string TemporaryDirectoryFrom(const std::string& temp, const std::string& tmp, const std::string& system);

// The temporary directory, a backslash and the item, as they stand: "C:\Temp\" gives
// "C:\Temp\\menu.zip", which Windows reads as one separator.
std::string StagedArchivePath(const std::string& tempDir, const std::string& item);

// Largest piece handed to one file write.
inline constexpr size_t kStagingPieceSize = 131072;

// A staged archive, still open from its creation on: the file the reader reads. Nobody
// else may write, rename or delete it while this holds it (others may read), so the
// bytes unpacked are the bytes hashed, whatever another program does to the name.
struct TStagedArchive {
  std::string path;    // as composed; messages name it
  std::string digest;  // SHA-256, 64 lowercase hexadecimal digits
  rtl::TFileStream file;
};

// Writes each item's resource to its staged archive path, in list order, with one pass
// of the message queue after each. Stops at the first failure with EResNotFound,
// EFCreateError or EWriteError; files staged before stay. The heartbeat, where given,
// runs after every piece written; unlike the message pass it must dispatch nothing.
// Each file is created anew (whatever had its name, a link included, is removed, never
// written through) and stays open in the result, in list order, with the SHA-256 taken
// from each piece as it is handed to the file: no second pass over it.
std::vector<TStagedArchive> StagePayload(const std::vector<std::string>& items, const std::string& tempDir,
                                         TResourceSource& resources, const std::function<void()>& processMessages,
                                         const std::function<void()>& heartbeat = nullptr);

inline constexpr const char* kSResNotFound = "Resource \"%s\" not found";

}  // namespace payload
