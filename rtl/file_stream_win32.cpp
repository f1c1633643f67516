#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_time_win32.h"
#include "rtl/format.h"
#include "rtl/final_path_win32.h"
#include "rtl/held_file_win32.h"
#include "rtl/wide_win32.h"

namespace rtl {

namespace {
HANDLE AsHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
}  // namespace

TFileStream TFileStream::OpenRead(const std::string& path) {
  HANDLE h = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw EFOpenError(Format(kSFOpenError, {path}));
  return TFileStream(reinterpret_cast<intptr_t>(h));
}

TFileStream TFileStream::Create(const std::string& path) {
  const std::wstring wide = Wide(path);
  // The system alone decides whether an existing file may be replaced: Windows refuses
  // read-only, hidden and system files here. A look at the attributes first would also
  // refuse every dot-file under Wine, which reports them all as hidden.
  HANDLE h = INVALID_HANDLE_VALUE;
  RetryWhileHeld([&] {
    h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  if (h == INVALID_HANDLE_VALUE) throw EFCreateError(Format(kSFCreateError, {path}));
  return TFileStream(reinterpret_cast<intptr_t>(h));
}

std::optional<TFileStream> TFileStream::CreateNew(const std::string& path) {
  // DELETE access, for a rename through the handle.
  HANDLE h = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) return TFileStream(reinterpret_cast<intptr_t>(h));
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return std::nullopt;
  throw EFCreateError(Format(kSFCreateError, {path}));
}

TFileStream TFileStream::CreateStaged(const std::string& path) {
  const std::wstring wide = Wide(path);
  HANDLE h = INVALID_HANDLE_VALUE;
  // A program that puts something at the name between the removal and the create is
  // met again a few times; then the create fails, as it would over a file in use.
  for (int attempt = 0; attempt < 4 && h == INVALID_HANDLE_VALUE; ++attempt) {
    // A link is removed as itself; a junction or a folder link is a folder to the
    // system. A read-only file or one in use is not removed, and refused, as by Create.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Wine follows a Unix link even then, and the removal would remove what it leads to.
    if (attributes != INVALID_FILE_ATTRIBUTES && NameLeadsElsewhere(wide)) break;
    if (attributes != INVALID_FILE_ATTRIBUTES && !RetryWhileHeld([&] {
          return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ::RemoveDirectoryW(wide.c_str()) != 0
                                                         : ::DeleteFileW(wide.c_str()) != 0;
        }))
      break;
    // CREATE_NEW takes no name that is there, not even a link's: nothing is followed.
    h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) throw EFCreateError(Format(kSFCreateError, {path}));
  return TFileStream(reinterpret_cast<intptr_t>(h));
}

TFileStream TFileStream::Duplicate(const std::string& shownAs) const {
  HANDLE copy = nullptr;
  if (handle_ == kInvalid || !::DuplicateHandle(::GetCurrentProcess(), AsHandle(handle_), ::GetCurrentProcess(), &copy,
                                                0, FALSE, DUPLICATE_SAME_ACCESS))
    throw EFOpenError(Format(kSFOpenError, {shownAs}));
  // The copy starts with the system's file pointer at the file's start, as a file just
  // opened does, so that a stream may count on that whoever moved it before.
  LARGE_INTEGER start{};
  ::SetFilePointerEx(copy, start, nullptr, FILE_BEGIN);
  return TFileStream(reinterpret_cast<intptr_t>(copy));
}

namespace {

// Windows refuses to replace a hidden or system file by a create that does not give it
// the same attributes; Wine does not. Asked of a scratch file with those attributes
// beside it, the system decides as it would for the file itself, which stays untouched.
bool SystemRefusesToReplace(const std::wstring& path, DWORD attributes) {
  const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
  for (unsigned n = ::GetTickCount(), attempt = 0; attempt < 16; ++attempt, n += 7919) {
    const std::wstring scratch = folder + L"~tvprobe" + std::to_wstring(n % 100000) + L".tmp";
    HANDLE h = ::CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kept, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;  // nowhere to ask: the rename decides
    }
    ::CloseHandle(h);
    h = ::CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool refused = h == INVALID_HANDLE_VALUE;
    if (!refused) ::CloseHandle(h);
    ::SetFileAttributesW(scratch.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(scratch.c_str());
    return refused;
  }
  return false;
}

}  // namespace

std::optional<TFileStream> TFileStream::OpenToReplace(const std::string& path) {
  const std::wstring wide = Wide(path);
  HANDLE h = INVALID_HANDLE_VALUE;
  // Write access refuses read-only files and folders, no sharing refuses files that
  // another program has open, as a create would.
  RetryWhileHeld([&] {
    h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // A missing folder on the way leaves the failure to the new file's create.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    throw EFCreateError(Format(kSFCreateError, {path}));
  }
  TFileStream old(reinterpret_cast<intptr_t>(h));
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) &&
      SystemRefusesToReplace(wide, info.dwFileAttributes))
    throw EFCreateError(Format(kSFCreateError, {path}));
  return old;
}

// The name as the system's own rename takes it: the full path in the NT form
// (\??\C:\... ; \??\UNC\server\... for a share).
uint32_t TFileStream::RenameTo(const std::string& path, bool replace) {
  const std::wstring wide = Wide(path);
  const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return ::GetLastError();
  std::wstring full(length, L'\0');
  full.resize(::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
  std::wstring nt;
  if (full.starts_with(L"\\\\?\\")) nt = L"\\??\\" + full.substr(4);
  else if (full.starts_with(L"\\\\")) nt = L"\\??\\UNC\\" + full.substr(2);
  else nt = L"\\??\\" + full;
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nt.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = replace;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nt.size() * sizeof(wchar_t));
  std::copy(nt.begin(), nt.end(), info->FileName);
  const bool ok = RetryWhileHeld([&] {
    return ::SetFileInformationByHandle(AsHandle(handle_), FileRenameInfo, info, static_cast<DWORD>(buffer.size())) !=
           0;
  });
  if (ok) return 0;
  const DWORD error = ::GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? kErrorFileExists : error;
}

// Windows has no files without a name.
std::optional<TFileStream> TFileStream::CreateUnnamed(const std::string&) { return std::nullopt; }

uint32_t TFileStream::LinkAs(const std::string&) { return ERROR_NOT_SUPPORTED; }

TFileIdentity TFileStream::Identity() const {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(AsHandle(handle_), &info)) return {};
  return {info.dwVolumeSerialNumber, static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

// Reads and writes go from the handle's own file pointer: a position passed in an
// OVERLAPPED block costs Wine a server round trip on every call. The pointer is moved
// only where a Seek left the stream elsewhere; where it cannot be (a position the file
// cannot have) or a call failed, the read or write ends short and the next one moves it
// again.
namespace {
bool MovePointer(HANDLE h, int64_t position, int64_t& systemPosition) {
  if (position < 0) return false;
  if (position == systemPosition) return true;
  LARGE_INTEGER to;
  to.QuadPart = position;
  if (!::SetFilePointerEx(h, to, nullptr, FILE_BEGIN)) {
    systemPosition = -1;
    return false;
  }
  systemPosition = position;
  return true;
}
}  // namespace

size_t TFileStream::Read(void* buffer, size_t count) {
  size_t done = 0;
  if (!MovePointer(AsHandle(handle_), position_, systemPosition_)) return 0;
  while (done < count) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(AsHandle(handle_), static_cast<char*>(buffer) + done, chunk, &got, nullptr)) {
      systemPosition_ = -1;
      break;
    }
    if (got == 0) break;
    done += got;
  }
  position_ += static_cast<int64_t>(done);
  if (systemPosition_ >= 0) systemPosition_ = position_;
  return done;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  size_t done = 0;
  if (!MovePointer(AsHandle(handle_), position_, systemPosition_)) return 0;
  while (done < count) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
    DWORD put = 0;
    if (!::WriteFile(AsHandle(handle_), static_cast<const char*>(buffer) + done, chunk, &put, nullptr)) {
      systemPosition_ = -1;
      break;
    }
    if (put == 0) break;
    done += put;
  }
  position_ += static_cast<int64_t>(done);
  if (systemPosition_ >= 0) systemPosition_ = position_;
  return done;
}

void TFileStream::Seek(int64_t position) { position_ = position; }

// Time and attributes in one request. Where the system refuses the pair (attribute
// bits it does not take), each is tried alone, so that a strange attribute costs no
// stamp.
bool TFileStream::SetStamp(const TFileTime& time, uint32_t attributes) {
  FILETIME ft;
  const bool haveTime = ToFileTime(time, ft);
  FILE_BASIC_INFO info{};
  if (haveTime) {
    info.LastWriteTime.LowPart = ft.dwLowDateTime;
    info.LastWriteTime.HighPart = static_cast<LONG>(ft.dwHighDateTime);
  }
  info.FileAttributes = attributes;  // 0 leaves them as they are
  HANDLE h = AsHandle(handle_);
  if (::SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info)) return haveTime;
  if (!attributes) return false;
  bool ok = haveTime && ::SetFileTime(h, nullptr, nullptr, &ft);
  FILE_BASIC_INFO only{};
  only.FileAttributes = attributes;
  return ::SetFileInformationByHandle(h, FileBasicInfo, &only, sizeof only) && ok;
}

int64_t TFileStream::Size() const {
  LARGE_INTEGER size;
  return ::GetFileSizeEx(AsHandle(handle_), &size) ? size.QuadPart : 0;
}

void TFileStream::Close() noexcept {
  if (handle_ != kInvalid) {
    ::CloseHandle(AsHandle(handle_));
    handle_ = kInvalid;
  }
}

}  // namespace rtl
