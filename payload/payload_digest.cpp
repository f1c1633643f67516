/*
 * Hashes files piece by piece and compares the digests taken during staging with those recorded as
 * resources, stopping at the first mismatch.
 */
#include "payload/payload_digest.h"

#include <memory>

#include "rtl/file_stream.h"
#include "rtl/sha256.h"

namespace payload {

std::string PayloadDigestResourceName(const std::string& item) { return PayloadResourceName(item) + "_SHA256"; }

std::string FileDigestHex(const std::string& path) {
  rtl::TFileStream in = rtl::TFileStream::OpenRead(path);
  rtl::TSha256 sha;
  // One buffer serves every piece, so memory use does not grow with the archive.
  const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kStagingPieceSize);
  while (const size_t got = in.Read(buffer.get(), kStagingPieceSize)) sha.Update(buffer.get(), got);
  return rtl::TSha256::Hex(sha.Finish());
}

std::optional<std::string> FindDamagedArchive(const std::vector<std::string>& items,
                                              const std::vector<TStagedArchive>& staged, TResourceSource& resources) {
  for (size_t i = 0; i < items.size(); ++i) {
    const std::unique_ptr<TPayloadResource> digest = resources.Find(PayloadDigestResourceName(items[i]));
    if (!digest) continue;
    const std::string recorded(reinterpret_cast<const char*>(digest->Data()), digest->Size());
    // Compared byte for byte: uppercase digits or a trailing line break count as a difference.
    // at() throws where staged is shorter than items.
    if (recorded != staged.at(i).digest) return items[i];
  }
  return std::nullopt;
}

}  // namespace payload
