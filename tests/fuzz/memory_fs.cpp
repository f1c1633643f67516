/*
 * Answers the runtime layer's file calls from one sorted map keyed by absolute path, so that file
 * work needs no disk. A path is resolved to its key and the node looked up under it. Opening a
 * stream marks that node with a reader or a writer and hands out an index into the list of open
 * files, which reads and writes follow back to the node by name; Close takes the mark off again.
 * The map, the open list and the free-space figure are process-wide, unlocked, and last until
 * Reset.
 */
#include "tests/fuzz/memory_fs.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "rtl/force_directories.h"
#include "rtl/format.h"

namespace memoryfs {

namespace {

// The bound is exclusive: a path of 4095 bytes resolves, one of 4096 is refused. A name may have
// the full 255.
constexpr size_t kPathMax = 4096;
constexpr size_t kNameMax = 255;

// Being a std::map matters twice: a node's address holds while other nodes come and go, and the
// names below a folder lie next to each other, so a prefix scan finds them.
std::map<std::string, TNode>& Storage() {
  static std::map<std::string, TNode> nodes = {{"/", TNode{.folder = true}}};
  return nodes;
}

// Takes a resolved key, not a caller's path. The pointer is good until that node is erased or
// Reset runs.
TNode* Find(const std::string& key) {
  auto it = Storage().find(key);
  return it == Storage().end() ? nullptr : &it->second;
}

bool IsFolderKey(const std::string& key) {
  const TNode* n = Find(key);
  return n && n->folder;
}

// Resolves a path the way POSIX does: relative to "/", every level before the last
// must be a folder. A trailing separator is reported, since only folders take one.
bool Resolve(std::string_view path, std::string& key, bool* trailing = nullptr) {
  // An empty path must go here, as path.back() below needs a byte.
  if (path.empty() || path.size() >= kPathMax) return false;
  key = "/";
  size_t i = 0;
  while (i < path.size()) {
    size_t j = i;
    while (j < path.size() && path[j] != '/' && path[j] != '\\') ++j;
    std::string_view part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty()) continue;
    // Checked before "." and ".." are handled, so "file/." and "missing/../a" both fail. The last
    // name itself may be absent: the result is then still true, and Find tells the caller.
    if (part.size() > kNameMax || !IsFolderKey(key)) return false;
    if (part == ".") continue;
    if (part == "..") {
      // Cuts the last level but keeps the root's slash: "/a/b" is cut at 2 to "/a", while "/a" has
      // its slash at 0 and is cut at 1 to "/".
      if (key != "/") key.erase(std::max<size_t>(key.rfind('/'), 1));
      continue;
    }
    if (key.size() > 1) key += '/';
    key += part;
  }
  if (trailing) *trailing = path.back() == '/' || path.back() == '\\';
  return true;
}

// Holds the key rather than a node pointer. Entries stay in the list after Close, since removing
// one would shift the index that later handles stand for.
struct TOpenFile {
  std::string key;
  bool writing = false;
};
std::vector<TOpenFile>& OpenFiles() {
  static std::vector<TOpenFile> files;
  return files;
}

// Starts at 1, so an id of 0 means none was given yet. Reset does not restart it, so ids do not
// repeat between inputs.
uint64_t NextId() {
  static uint64_t id = 0;
  return ++id;
}

// The folder a new entry at key would go into refuses it.
bool ParentRefuses(const std::string& key) {
  // The parent of "/a/b" is "/a", and of "/a" it is "/". A missing parent counts as a refusal too.
  const TNode* parent = Find(key.substr(0, std::max<size_t>(key.rfind('/'), 1)));
  return !parent || !parent->folder || parent->refusesNewFiles;
}

// Needs an open handle whose file still stands under its key. RemoveFile, RenameFileOver and
// CreateStaged keep to this by refusing a file that has readers or a writer.
TNode& OpenNode(intptr_t handle) { return *Find(OpenFiles()[static_cast<size_t>(handle)].key); }

// Only adds the list entry; the caller sets the node's reader count or writer mark itself.
intptr_t Open(const std::string& key, bool writing) {
  OpenFiles().push_back({key, writing});
  return static_cast<intptr_t>(OpenFiles().size() - 1);
}

}  // namespace

std::map<std::string, TNode>& Nodes() { return Storage(); }

uint64_t& FreeBytes() {
  static uint64_t bytes = UINT64_MAX;
  return bytes;
}

// Streams must be closed before this, because their handles index the list that is emptied here.
void Reset() {
  Storage() = {{"/", TNode{.folder = true}}};
  OpenFiles().clear();
  FreeBytes() = UINT64_MAX;
}

// The path becomes the key without being resolved, so it must already be normalized, with no
// trailing slash. A node already there is replaced whole, its attributes and open marks included.
void PutFolder(const std::string& path) { Storage()[path] = TNode{.folder = true, .id = NextId()}; }

void PutFile(const std::string& path, std::string bytes) {
  Storage()[path] = TNode{.data = std::move(bytes), .id = NextId()};
}

}  // namespace memoryfs

namespace rtl {

using memoryfs::Find;
using memoryfs::Resolve;
using memoryfs::Storage;
using memoryfs::TNode;

std::string NativePath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

bool CreateDir(const std::string& path) {
  std::string key;
  if (!Resolve(path, key) || Find(key) || memoryfs::ParentRefuses(key)) return false;
  Storage()[key] = TNode{.folder = true};
  return true;
}

bool ForceDirectories(const std::string& path) {
  return detail::ForceDirectoriesInPlace(
      NativePath(path), memoryfs::kPathMax, [](const char* p) { return DirectoryExists(p); },
      [](const char* p) { return CreateDir(p); });
}

bool DirectoryExists(const std::string& path) {
  std::string key;
  return Resolve(path, key) && memoryfs::IsFolderKey(key);
}

bool FileExists(const std::string& path) {
  std::string key;
  const TNode* n = Resolve(path, key) ? Find(key) : nullptr;
  return n && !n->folder;
}

bool RemoveFile(const std::string& path) {
  std::string key;
  bool trailing = false;
  TNode* n = Resolve(path, key, &trailing) && !trailing ? Find(key) : nullptr;
  if (!n || n->folder || n->readers || n->writer) return false;
  Storage().erase(key);
  return true;
}

bool RemoveEmptyDir(const std::string& path) {
  std::string key;
  if (!Resolve(path, key)) return false;
  const TNode* n = Find(key);
  if (!n || !n->folder) return false;
  // Looks for the first key from "/a/" on, not the one right after "/a": "/a-b" sorts between the
  // two and would hide a child such as "/a/x".
  const auto next = Storage().lower_bound(key + "/");
  if (next != Storage().end() && next->first.starts_with(key + "/")) return false;
  Storage().erase(key);
  return true;
}

bool RemoveUnusedFile(const std::string& path) { return RemoveFile(path); }

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::string key;
  if (!Resolve(folder.empty() ? std::string("/") : folder, key) || !memoryfs::IsFolderKey(key)) return names;
  const std::string prefix = key == "/" ? key : key + "/";
  for (auto it = Storage().lower_bound(prefix); it != Storage().end() && it->first.starts_with(prefix); ++it) {
    std::string name = it->first.substr(prefix.size());
    // An empty name is the root meeting its own prefix. A slash in the rest means a deeper level:
    // below "/a", "/a/b" gives "b" and "/a/b/c" is passed over.
    if (!name.empty() && name.find('/') == std::string::npos) names.push_back(std::move(name));
  }
  return names;
}

bool PathFits(const std::string& path) { return path.size() < memoryfs::kPathMax; }

bool SetLastWriteTime(const std::string& path, const TFileTime& time) {
  std::string key;
  bool trailing = false;
  TNode* n = Resolve(path, key, &trailing) ? Find(key) : nullptr;
  if (!n || (trailing && !n->folder)) return false;
  n->time = time.local;
  n->utcTime = time.utc;
  return true;
}

bool SetLastWriteTimeLocal(const std::string& path, const TDateTime& time) {
  return SetLastWriteTime(path, {time, {}});
}

bool GetLastWriteTimeUtc(const std::string& path, uint64_t& fileTime) {
  std::string key;
  const TNode* n = Resolve(path, key) ? Find(key) : nullptr;
  if (!n || !n->utcTime) return false;
  fileTime = *n->utcTime;
  return true;
}

// Replaces the whole set, so 0 clears read-only, unlike SetStamp, where 0 leaves the attributes
// alone.
bool ApplyFileAttributes(const std::string& path, uint32_t attributes) {
  std::string key;
  bool trailing = false;
  TNode* n = Resolve(path, key, &trailing) ? Find(key) : nullptr;
  if (!n || (trailing && !n->folder)) return false;
  n->attributes = attributes;
  return true;
}

bool GetLastWriteTimeLocal(const std::string& path, TDateTime& time) {
  std::string key;
  const TNode* n = Resolve(path, key) ? Find(key) : nullptr;
  if (!n) return false;
  time = n->time;
  return true;
}

uint32_t GetFileAttributesOf(const std::string& path) {
  std::string key;
  const TNode* n = Resolve(path, key) ? Find(key) : nullptr;
  // The folder bit is added on reading because CreateDir does not store it. A missing path gives
  // all bits set, as Windows does.
  return n ? n->attributes | (n->folder ? kFaDirectory : 0) : 0xFFFFFFFF;
}

TFileStream TFileStream::OpenRead(const std::string& path) {
  std::string key;
  bool trailing = false;
  TNode* n = Resolve(path, key, &trailing) && !trailing ? Find(key) : nullptr;
  if (!n || n->folder || n->writer) throw EFOpenError(Format(kSFOpenError, {path}));
  ++n->readers;
  return TFileStream(memoryfs::Open(key, false));
}

TFileStream TFileStream::Create(const std::string& path) {
  std::string key;
  bool trailing = false;
  if (!Resolve(path, key, &trailing) || trailing || key == "/") throw EFCreateError(Format(kSFCreateError, {path}));
  TNode* n = Find(key);
  if (n && (n->folder || (n->attributes & kFaReadOnly) || n->readers || n->writer))
    throw EFCreateError(Format(kSFCreateError, {path}));
  if (!n && memoryfs::ParentRefuses(key)) throw EFCreateError(Format(kSFCreateError, {path}));
  if (!n) n = &Storage()[key];
  // Rewriting empties the same node, so the old attributes, time and identity carry over.
  n->data.clear();
  n->writer = true;
  // A file made by CopyFileOver has no id yet and gets one here; an id already given is kept.
  if (!n->id) n->id = memoryfs::NextId();
  return TFileStream(memoryfs::Open(key, true));
}

std::optional<TFileStream> TFileStream::CreateNew(const std::string& path) {
  std::string key;
  bool trailing = false;
  if (!Resolve(path, key, &trailing) || trailing || key == "/") throw EFCreateError(Format(kSFCreateError, {path}));
  // A taken name, file or folder, is an answer and not an error, while a path that does not
  // resolve throws.
  if (Find(key)) return std::nullopt;
  TNode& n = Storage()[key];
  n.writer = true;
  n.id = memoryfs::NextId();
  return TFileStream(memoryfs::Open(key, true));
}

// The named temporary file is the path the reader's guarantees are checked on here.
std::optional<TFileStream> TFileStream::CreateUnnamed(const std::string&) { return std::nullopt; }

uint32_t TFileStream::LinkAs(const std::string&) { return kErrorAccessDenied; }

uint32_t TFileStream::RenameTo(const std::string&, bool) { return kErrorNotSupported; }

// A missing file gives nothing and a busy or read-only one throws. The old bytes are kept, so
// writing 3 bytes at the start of a 10-byte file leaves the last 7.
std::optional<TFileStream> TFileStream::OpenToReplace(const std::string& path) {
  std::string key;
  bool trailing = false;
  if (!Resolve(path, key, &trailing)) return std::nullopt;
  TNode* n = Find(key);
  if (!n) return std::nullopt;
  if (trailing || n->folder || (n->attributes & kFaReadOnly) || n->readers || n->writer)
    throw EFCreateError(Format(kSFCreateError, {path}));
  n->writer = true;
  return TFileStream(memoryfs::Open(key, true));
}

TFileStream TFileStream::CreateStaged(const std::string& path) {
  std::string key;
  bool trailing = false;
  if (!Resolve(path, key, &trailing) || trailing || key == "/") throw EFCreateError(Format(kSFCreateError, {path}));
  if (const TNode* n = Find(key)) {
    if (n->folder || (n->attributes & kFaReadOnly) || n->readers || n->writer)
      throw EFCreateError(Format(kSFCreateError, {path}));
    // Dropping the node, where Create would empty it, gives the staged file a new identity and
    // default attributes and time.
    Storage().erase(key);
  }
  if (memoryfs::ParentRefuses(key)) throw EFCreateError(Format(kSFCreateError, {path}));
  TNode& n = Storage()[key];
  n.writer = true;
  n.id = memoryfs::NextId();
  return TFileStream(memoryfs::Open(key, true));
}

// Handles here reach their file by its name: the copy counts as one more reader.
TFileStream TFileStream::Duplicate(const std::string& shownAs) const {
  if (handle_ == kInvalid) throw EFOpenError(Format(kSFOpenError, {shownAs}));
  const std::string key = memoryfs::OpenFiles()[static_cast<size_t>(handle_)].key;
  // Copying a writing handle leaves the node with a writer and a reader at once; the file stays
  // busy until both are closed.
  ++Find(key)->readers;
  return TFileStream(memoryfs::Open(key, false));
}

TFileIdentity TFileStream::Identity() const { return {1, memoryfs::OpenNode(handle_).id}; }

size_t TFileStream::Read(void* buffer, size_t count) {
  const std::string& data = memoryfs::OpenNode(handle_).data;
  if (position_ < 0 || static_cast<uint64_t>(position_) >= data.size()) return 0;
  // A read across the end is cut: at position 8 of 10 bytes, asking for 4 gives 2.
  size_t n = std::min(count, data.size() - static_cast<size_t>(position_));
  std::memcpy(buffer, data.data() + position_, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  std::string& data = memoryfs::OpenNode(handle_).data;
  if (position_ < 0 || static_cast<uint64_t>(position_) >= memoryfs::kMaxFileSize) return 0;
  // Cut at the size limit: 10 bytes at position 1048570 write 6, and the caller must look at the
  // count. FreeBytes is not charged here.
  size_t n = std::min(count, memoryfs::kMaxFileSize - static_cast<size_t>(position_));
  // A write past the end fills the gap with zeros: 2 bytes at position 5 of a 3-byte file make it
  // 7 long. A write inside the file never shortens it.
  if (data.size() < static_cast<size_t>(position_) + n) data.resize(static_cast<size_t>(position_) + n);
  std::memcpy(data.data() + position_, buffer, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

bool TFileStream::SetStamp(const TFileTime& time, uint32_t attributes) {
  TNode& n = memoryfs::OpenNode(handle_);
  n.time = time.local;
  n.utcTime = time.utc;
  if (attributes) n.attributes = attributes;
  return true;
}

void TFileStream::Seek(int64_t position) { position_ = position; }

int64_t TFileStream::Size() const { return static_cast<int64_t>(memoryfs::OpenNode(handle_).data.size()); }

void TFileStream::Close() noexcept {
  if (handle_ == kInvalid) return;
  memoryfs::TOpenFile& f = memoryfs::OpenFiles()[static_cast<size_t>(handle_)];
  if (TNode* n = Find(f.key)) {
    if (f.writing) n->writer = false;
    else --n->readers;
  }
  // Makes a second Close do nothing, so a mark is not taken off twice.
  handle_ = kInvalid;
}

namespace {

// A file at the path that a writer may replace or create: 0 or the Windows error code.
uint32_t WritableTarget(const std::string& path, std::string& key) {
  bool trailing = false;
  if (!Resolve(path, key, &trailing) || trailing || key == "/") return kErrorPathNotFound;
  if (const TNode* n = Find(key)) {
    // Comes before the sharing check, so a read-only file that is also open reports access denied.
    if (n->folder || (n->attributes & kFaReadOnly)) return kErrorAccessDenied;
    if (n->readers || n->writer) return kErrorSharingViolation;
    return 0;
  }
  if (!memoryfs::IsFolderKey(key.substr(0, std::max<size_t>(key.rfind('/'), 1)))) return kErrorPathNotFound;
  return memoryfs::ParentRefuses(key) ? kErrorAccessDenied : 0;
}

}  // namespace

uint32_t CopyFileOver(const std::string& source, const std::string& target, const std::function<void()>& tick) {
  std::string from, to;
  const TNode* n = Resolve(source, from) ? Find(from) : nullptr;
  if (!n || n->folder) return kErrorFileNotFound;
  if (n->writer) return kErrorSharingViolation;
  if (const uint32_t error = WritableTarget(target, to)) return error;
  // A full copy, since a tick may change the source, and a source that is also the target would be
  // emptied by the assignment below.
  const TNode copy = *n;
  TNode& out = Storage()[to];
  out = TNode{.data = {}, .attributes = copy.attributes, .time = copy.time};
  // Half a chunk at a time, so that a tick can change the world between the halves.
  const size_t half = (copy.data.size() + 1) / 2;
  // Half is rounded up, so there are at most two pieces: 5 bytes go as 3 and 2. An empty file
  // skips the loop and gets no tick. The target's node must outlive each tick, as out refers to
  // it.
  for (size_t at = 0; at < copy.data.size(); at += half) {
    const size_t piece = std::min(half, copy.data.size() - at);
    uint64_t& free = memoryfs::FreeBytes();
    if (free < piece) {
      // Writes what still fits and leaves the partial target behind: with 4 bytes free and a piece
      // of 6, 4 are added and the figure drops to 0.
      out.data.append(copy.data, at, static_cast<size_t>(free));
      free = 0;
      return kErrorDiskFull;
    }
    free -= piece;
    out.data.append(copy.data, at, piece);
    if (tick) tick();
  }
  return 0;
}

uint32_t RenameFileNew(const std::string& from, const std::string& to) {
  std::string b;
  if (Resolve(to, b) && Find(b)) return kErrorFileExists;
  return RenameFileOver(from, to);
}

uint32_t RenameFileOver(const std::string& from, const std::string& to) {
  std::string a, b;
  const TNode* n = Resolve(from, a) ? Find(a) : nullptr;
  if (!n || n->folder) return kErrorFileNotFound;
  if (n->readers || n->writer) return kErrorSharingViolation;
  if (const uint32_t error = WritableTarget(to, b)) return error;
  if (a == b) return 0;
  // Copied out before the erase destroys it. Identity, times and attributes move along, and those
  // of a replaced target are lost.
  TNode moved = *n;
  Storage().erase(a);
  Storage()[b] = moved;
  return 0;
}

// Only asks: no handle is opened and no mark set, so the answer holds just until the next open.
uint32_t TryOpenForWriting(const std::string& path) {
  std::string key;
  const TNode* n = Resolve(path, key) ? Find(key) : nullptr;
  if (!n) return kErrorFileNotFound;
  if (n->folder || (n->attributes & kFaReadOnly)) return kErrorAccessDenied;
  return n->readers || n->writer ? kErrorSharingViolation : 0;
}

uint32_t FreeSpaceOf(const std::string& folder, uint64_t& bytes) {
  bytes = 0;
  if (!DirectoryExists(folder)) return kErrorPathNotFound;
  bytes = memoryfs::FreeBytes();
  return 0;
}

int64_t FileSizeOf(const std::string& path) {
  std::string key;
  const TNode* n = Resolve(path, key) ? Find(key) : nullptr;
  // A missing file or a folder gives -1, which keeps it apart from an empty file's 0.
  return n && !n->folder ? static_cast<int64_t>(n->data.size()) : -1;
}

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::string key;
  std::vector<std::string> files;
  if (!Resolve(folder, key) || !memoryfs::IsFolderKey(key)) return files;
  const std::string prefix = key == "/" ? key : key + "/";
  for (auto it = Storage().lower_bound(prefix); it != Storage().end() && it->first.starts_with(prefix); ++it) {
    if (it->second.folder) continue;
    std::string relative = it->first.substr(prefix.size());
    std::replace(relative.begin(), relative.end(), '/', '\\');
    files.push_back(relative);
  }
  // The map's order no longer holds once the separators change: "a/b" sorts before "a0", but "a\b"
  // sorts after it.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace rtl
