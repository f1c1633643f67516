#pragma once
// A new version of a file, written beside it under a temporary name and put in its place
// only once it is complete. Until then, and after any failure, the file of that name is
// exactly as it was, and no temporary file is left behind.
#include <optional>
#include <string>
#include <vector>

#include "rtl/date_time.h"
#include "rtl/file_stream.h"

namespace rtl {

struct TReplacementOptions {
  // A folder that path lies below: the folders missing on the way to path are
  // created, as ForceDirectories would, when the create finds them missing rather than
  // looked for before every file; and where the temporary name would make a path
  // longer than the system can name while path itself fits, the temporary file goes
  // into the nearest folder above that leaves room, up to this one.
  std::optional<std::string> within;
  // The caller listed path's folder and no file or folder had path's name: the old
  // file is not looked for first, and where the system has them the new file is one
  // without a name until it is put in place, so that not even a killed run leaves it. The rename refuses a name that is
  // taken after all (one made meanwhile, or another spelling of it), and only then is the old file looked at, with
  // every refusal below.
  bool seenAbsent = false;
};

class TFileReplacement {
public:
  // Refuses, with EFCreateError naming path, what a create of path would refuse (see
  // TFileStream::OpenToReplace) and a file that is `mustNotBe` (the archive being read:
  // a rename, unlike a create, would replace a file that is open on POSIX), then creates
  // the temporary file in path's folder.
  TFileReplacement(const std::string& path, const std::optional<TFileIdentity>& mustNotBe,
                   const TReplacementOptions& options = {});
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  TFileStream& Stream() { return temp_; }
  // Closes the new file and puts it in place. EFCreateError naming path on failure.
  void Commit();
  // The same, the new file stamped first, on its handle, with its last-write time and,
  // when not 0, its attributes (read-only included: the rename is not refused for it).
  // A stamp the system cannot take is no reason to fail.
  void Commit(const TFileTime& time, uint32_t attributes);

private:
  void LookForOld();
  void CreateTemp(const std::optional<std::string>& within);
  void PutInPlace();
  uint32_t Rename(bool replace);
  void RemoveTemp() noexcept;

  std::string path_;
  std::optional<TFileIdentity> mustNotBe_;
  std::string tempPath_;
  std::optional<TFileStream> old_;
  TFileStream temp_;
  bool looked_ = false;
  bool unnamed_ = false;  // temp_ has no name yet (TFileStream::CreateUnnamed)
  bool readOnly_ = false;
  bool done_ = false;
};

// Whether a file name is one of the temporary names above: "~tv", six lowercase
// hexadecimal digits, ".tmp".
bool IsReplacementTempName(const std::string& name);

// Removes the temporary files above that a run killed mid-file left in folder (not
// below it), of the folder's names given, those that nobody has open: another run's
// file that is being written stays. Returns how many went.
size_t RemoveReplacementLeftovers(const std::string& folder, const std::vector<std::string>& names);

}  // namespace rtl
