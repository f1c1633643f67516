#include <windows.h>

#include <cstring>

#include "rtl/format.h"
#include "rtl/held_file_win32.h"
#include "rtl/wide_win32.h"
#include "tools/maker/installer_image.h"
#include "tools/shared/console_session.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// The volume and file index: two paths name the same file whatever their spelling
// (case, short names, links, relative parts).
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE h =
      CreateFileW(rtl::Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return ok;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);  // a drive's root
  return path.substr(0, slash);
}

LPCWSTR ResourceType(const TResourceEntry& entry) { return MAKEINTRESOURCEW(entry.type); }

struct TResourceName {
  std::wstring text;
  LPCWSTR Get(const TResourceEntry& entry) const {
    return entry.name.empty() ? MAKEINTRESOURCEW(entry.id) : text.c_str();
  }
};

// Bytes the loader's view must match: all of an entry in memory; of one read from a
// file, its first and last pieces, so that the check touches few of the mapped pages
// (this program's reader has compared every byte already).
bool SameBytes(const void* mapped, const TResourceEntry& entry) {
  if (entry.data) return std::memcmp(mapped, entry.data, entry.size) == 0;
  constexpr size_t kPiece = 64 << 10;
  TToolFile file = TToolFile::OpenRead(entry.file);
  std::vector<char> piece(std::min(kPiece, entry.size));
  for (size_t at : {size_t{0}, entry.size - piece.size()}) {
    file.ReadExactly(at, piece.data(), piece.size());
    if (std::memcmp(static_cast<const char*>(mapped) + at, piece.data(), piece.size()) != 0) return false;
  }
  return true;
}

}  // namespace

// The system's loader must take the file too: loaded as data, it finds each entry.
void VerifyWithSystem(const std::string& path, const std::string& outputPath,
                      const std::vector<TResourceEntry>& entries) {
  HMODULE module =
      LoadLibraryExW(rtl::Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  bool ok = module != nullptr;
  for (const TResourceEntry& entry : entries) {
    if (!ok) break;
    TResourceName name{rtl::Wide(entry.name)};
    HRSRC info = FindResourceExW(module, ResourceType(entry), name.Get(entry), kNeutral);
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    ok = bytes && SizeofResource(module, info) == entry.size && SameBytes(bytes, entry);
  }
  if (module) FreeLibrary(module);
  if (!ok) {
    throw EPackError(rtl::Format(kSErrSystemCannotLoad, {outputPath}));
  }
}

std::string ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return rtl::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string ProgramFolder() {
  std::string file = ProgramFile();
  size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  return FileIdentity(a, ia) && FileIdentity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

void CheckOutput(const std::string& outputPath, const std::string& templatePath) {
  std::string folder = FolderOf(outputPath);
  DWORD folderAttributes = GetFileAttributesW(rtl::Wide(folder).c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw EPackError(rtl::Format(kSErrOutputFolderMissing, {folder, outputPath}));
  }
  const std::wstring wide = rtl::Wide(outputPath);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;  // a new file
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    throw EPackError(rtl::Format(kSErrOutputIsFolderExample, {outputPath, outputPath}));
  }
  if (!templatePath.empty() && SameFile(outputPath, templatePath)) {
    throw EPackError(rtl::Format(kSErrOutputIsTemplate, {outputPath}));
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    throw EPackError(rtl::Format(kSErrOutputReadOnly, {outputPath}));
  }
  // Replacing it takes the right to write and delete it while nobody else holds it: a
  // running copy of an older installer, an archive tool or a scanner.
  SetLastError(0);
  HANDLE h = INVALID_HANDLE_VALUE;
  rtl::RetryWhileHeld([&] {
    h = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  if (h == INVALID_HANDLE_VALUE) throw EPackError(FailureMessage("replace", outputPath, LastSystemFailure()));
  CloseHandle(h);
}

bool InUseElsewhere(const std::string& path) {
  HANDLE h = CreateFileW(rtl::Wide(path).c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace tools
