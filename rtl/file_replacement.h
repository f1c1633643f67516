#pragma once
// A new version of a file, written beside it under a temporary name and put in its place
// only once it is complete. Until then, and after any failure, the file of that name is
// exactly as it was, and no temporary file is left behind.
#include <optional>
#include <string>

#include "rtl/file_stream.h"

namespace rtl {

class TFileReplacement {
public:
  // Refuses, with EFCreateError naming path, what a create of path would refuse (see
  // TFileStream::OpenToReplace) and a file that is `mustNotBe` (the archive being read:
  // a rename, unlike a create, would replace a file that is open on POSIX), then creates
  // the temporary file in path's folder.
  TFileReplacement(const std::string& path, const std::optional<TFileIdentity>& mustNotBe);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  TFileStream& Stream() { return temp_; }
  // Closes the new file and puts it in place. EFCreateError naming path on failure.
  void Commit();

private:
  std::string path_;
  std::string tempPath_;
  std::optional<TFileStream> old_;
  TFileStream temp_;
  bool done_ = false;
};

// Whether a file name is one of the temporary names above.
bool IsReplacementTempName(const std::string& name);

}  // namespace rtl
