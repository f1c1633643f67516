#include "payload/staging.h"

#include <algorithm>

#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/sha256.h"

namespace payload {

std::string PayloadResourceName(const std::string& item) {
  // The last four characters go, whatever they are: "data.zip" gives "DATA", but "data.7z" gives
  // "DAT". Four or fewer leave no name.
  if (item.size() <= 4) return std::string();
  std::string name = item.substr(0, item.size() - 4);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

std::string TemporaryDirectoryFrom(const std::string& temp, const std::string& tmp, const std::string& system) {
  std::string dir = !temp.empty() ? temp : !tmp.empty() ? tmp : system;
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

std::string TemporaryDirectory() {
  const std::string temp = rtl::GetEnvVar("TEMP"), tmp = rtl::GetEnvVar("TMP");
  return TemporaryDirectoryFrom(temp, tmp, temp.empty() && tmp.empty() ? rtl::SystemTemporaryDirectory() : "");
}

std::string StagedArchivePath(const std::string& tempDir, const std::string& item) { return tempDir + "\\" + item; }

namespace {

TStagedArchive StageOne(const std::string& item, const std::string& tempDir, TResourceSource& resources,
                        const std::function<void()>& heartbeat) {
  const std::string name = PayloadResourceName(item);
  const std::unique_ptr<TPayloadResource> resource = resources.Find(name);
  if (!resource) throw rtl::EResNotFound(rtl::Format(kSResNotFound, {name}));
  const std::string path = StagedArchivePath(tempDir, item);
  // The temporary folder is the user's: any program the player runs may wait there for
  // the file, or plant a link at its name before it is made.
  rtl::TFileStream out = rtl::TFileStream::CreateStaged(path);
  const unsigned char* data = resource->Data();
  const size_t size = resource->Size();
  rtl::TSha256 sha;
  for (size_t done = 0; done < size;) {
    const size_t piece = std::min(size - done, kStagingPieceSize);
    // Hashed while the piece is still in the cache from the write.
    out.WriteBuffer(data + done, piece);
    sha.Update(data + done, piece);
    done += piece;
    if (heartbeat) heartbeat();
  }
  return TStagedArchive{path, rtl::TSha256::Hex(sha.Finish()), std::move(out)};
}

}  // namespace

std::vector<TStagedArchive> StagePayload(const std::vector<std::string>& items, const std::string& tempDir,
                                         TResourceSource& resources, const std::function<void()>& processMessages,
                                         const std::function<void()>& heartbeat) {
  std::vector<TStagedArchive> staged;
  staged.reserve(items.size());
  for (const std::string& item : items) {
    staged.push_back(StageOne(item, tempDir, resources, heartbeat));
    processMessages();
  }
  return staged;
}

}  // namespace payload
