#pragma once
// Staging: each archive of the payload list is copied from the executable's own
// resources into a file in the temporary directory, where the extractor reads it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// TEMP, else TMP, ending in one path delimiter; "" when both are unset or empty.
std::string TemporaryDirectory();
std::string TemporaryDirectoryFrom(const std::string& temp, const std::string& tmp);

// The temporary directory, a backslash and the item, as they stand: "C:\Temp\" gives
// "C:\Temp\\menu.zip", which Windows reads as one separator.
std::string StagedArchivePath(const std::string& tempDir, const std::string& item);

// Largest piece handed to one file write.
inline constexpr size_t kStagingPieceSize = 131072;

// Writes each item's resource to its staged archive path, in list order, with one pass
// of the message queue after each. Stops at the first failure with EResNotFound,
// EFCreateError or EWriteError; files staged before stay. The heartbeat, where given,
// runs after every piece written; unlike the message pass it must dispatch nothing.
// Gives the SHA-256 of each staged archive (64 lowercase hexadecimal digits, in list
// order), taken from each piece as it is handed to the file: no second pass over it.
std::vector<std::string> StagePayload(const std::vector<std::string>& items, const std::string& tempDir,
                                      TResourceSource& resources, const std::function<void()>& processMessages,
                                      const std::function<void()>& heartbeat = nullptr);

inline constexpr const char* kSResNotFound = "Resource \"%s\" not found";

}  // namespace payload
