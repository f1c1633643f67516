#include <windows.h>

#include <cstring>

#include "payload/payload_digest.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/sha256.h"
#include "rtl/wide_win32.h"
#include "tools/installer_image.h"
#include "tools/payload_packer.h"

namespace tools {
namespace {

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
constexpr const wchar_t* kPayloadName = L"MENU";

// The digest resource that goes with the payload, which the installer checks the staged
// archive against.
std::wstring DigestResourceName() { return rtl::Wide(payload::PayloadDigestResourceName("menu.zip")); }

std::string DigestHex(const std::vector<unsigned char>& archive) {
  rtl::TSha256 sha;
  sha.Update(archive.data(), archive.size());
  return rtl::TSha256::Hex(sha.Finish());
}
constexpr size_t kCopyBlock = 1 << 20;

// Turns a Windows error code into text that fits the end of a message: "Access is denied.\r\n"
// loses its line end and full stop. A code without a system text becomes "system error" and its
// number.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the function stores a pointer of its own in text, hence the cast, and
  // LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as no
  // arguments are passed for them.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message;
  if (text) {
    message.assign(text, text + length);
    LocalFree(text);
  }
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L'.')) {
    message.pop_back();
  }
  return message.empty() ? rtl::Format("system error %d", {static_cast<unsigned>(code)}) : rtl::Narrow(message);
}

// A program file opened for its resources only: no code of it runs.
class TResourceImage {
public:
  explicit TResourceImage(const std::string& path)
      : module_(LoadLibraryExW(rtl::Wide(path).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~TResourceImage() {
    if (module_) FreeLibrary(module_);
  }
  // A copy would free the same module twice.
  TResourceImage(const TResourceImage&) = delete;
  TResourceImage& operator=(const TResourceImage&) = delete;

  // Ask this before Find or Has: Windows takes a null module to mean the running program and would
  // search its resources instead.
  bool Loaded() const { return module_ != nullptr; }

  // The resource's bytes, or nullptr where the image has none of that name and language.
  const unsigned char* Find(const wchar_t* name, WORD language, DWORD& size) const {
    // The pointer leads into the mapped image, so it is good only while this object lives. size is
    // left alone when nothing is found.
    HRSRC info = FindResourceExW(module_, RT_RCDATA, name, language);
    if (!info) return nullptr;
    HGLOBAL data = LoadResource(module_, info);
    size = SizeofResource(module_, info);
    return data ? static_cast<const unsigned char*>(LockResource(data)) : nullptr;
  }

  // Accepts the resource in whatever language it is stored, unlike Find.
  bool Has(const wchar_t* name) const { return FindResourceW(module_, name, RT_RCDATA) != nullptr; }

private:
  HMODULE module_;
};

// The volume and file index: two paths name the same file whatever their spelling
// (case, short names, links, relative parts).
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  // BACKUP_SEMANTICS is what lets CreateFileW open a folder. Asking for attributes alone and
  // sharing everything lets the call work on files that other programs hold open.
  HANDLE h = CreateFileW(rtl::Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return ok;
}

void CopyFileBytes(const std::string& from, const std::string& to) {
  rtl::TFileStream in = rtl::TFileStream::OpenRead(from);
  rtl::TFileStream out = rtl::TFileStream::Create(to);
  std::vector<unsigned char> block(kCopyBlock);
  // A read of 0 bytes ends the loop; the last block may be shorter than the buffer, so got is what
  // gets written.
  for (size_t got; (got = in.Read(block.data(), block.size())) > 0;) out.WriteBuffer(block.data(), got);
  out.Close();
}

void ReplacePayload(const std::string& path, const std::vector<unsigned char>& archive) {
  HANDLE update = BeginUpdateResourceW(rtl::Wide(path).c_str(), FALSE);
  if (!update) {
    throw EPackError(rtl::Format("Cannot open \"%s\" to update its resources: %s",
                                 {path, SystemMessage(GetLastError())}));
  }
  std::string digest = DigestHex(archive);
  if (!UpdateResourceW(update, RT_RCDATA, kPayloadName, kNeutral,
                       const_cast<unsigned char*>(archive.data()), static_cast<DWORD>(archive.size())) ||
      !UpdateResourceW(update, RT_RCDATA, DigestResourceName().c_str(), kNeutral, digest.data(),
                       static_cast<DWORD>(digest.size()))) {
    DWORD error = GetLastError();
    EndUpdateResourceW(update, TRUE);
    throw EPackError(rtl::Format("Cannot replace the payload in \"%s\": %s", {path, SystemMessage(error)}));
  }
  if (!EndUpdateResourceW(update, FALSE)) {
    throw EPackError(rtl::Format("Cannot write the resources of \"%s\": %s",
                                 {path, SystemMessage(GetLastError())}));
  }
}

// Where a program file's sections end, and where its COFF symbol table sits (0: none).
struct TPeLayout {
  uint32_t peOffset = 0;
  uint32_t symbolTable = 0;
  // A file offset, not a memory address.
  uint64_t sectionsEnd = 0;
};

// Reads and writes at explicit offsets through OVERLAPPED, so no call depends on where an earlier
// one left the file pointer. The handle shares reading only: nobody else can write meanwhile.
class TRawFile {
public:
  TRawFile(const std::string& path, DWORD access)
      : handle_(CreateFileW(rtl::Wide(path).c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)),
        path_(path) {
    if (handle_ == INVALID_HANDLE_VALUE) {
      throw rtl::EFOpenError(rtl::Format(rtl::kSFOpenError, {path}));
    }
  }
  ~TRawFile() { CloseHandle(handle_); }
  TRawFile(const TRawFile&) = delete;
  TRawFile& operator=(const TRawFile&) = delete;

  // Never throws for a failed or short read: the result is just shorter than count, and the caller
  // must check its size.
  std::vector<unsigned char> Read(uint32_t offset, uint32_t count) {
    std::vector<unsigned char> bytes(count);
    DWORD got = 0;
    OVERLAPPED at{};
    at.Offset = offset;
    if (!ReadFile(handle_, bytes.data(), count, &got, &at)) got = 0;
    bytes.resize(got);
    return bytes;
  }
  void Write(uint32_t offset, const void* data, uint32_t count) {
    DWORD written = 0;
    OVERLAPPED at{};
    at.Offset = offset;
    if (!WriteFile(handle_, data, count, &written, &at) || written != count) {
      throw rtl::EWriteError(rtl::kSWriteError);
    }
  }
  // Stays 0 if the call fails, which makes KeepSymbolTable leave the header as it is.
  uint64_t Size() const {
    LARGE_INTEGER size{};
    GetFileSizeEx(handle_, &size);
    return static_cast<uint64_t>(size.QuadPart);
  }

private:
  HANDLE handle_;
  std::string path_;
};

// The top byte is cast before its shift, since a value from 0x80 up would reach the sign bit of an
// int. Callers check the bounds.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TPeLayout ReadLayout(TRawFile& file, const std::string& path) {
  // The headers and the section table have to lie within these first 64 KiB; a file whose table
  // reaches further is refused below.
  std::vector<unsigned char> h = file.Read(0, 0x10000);
  TPeLayout layout;
  if (h.size() >= 0x40) layout.peOffset = U32(h, 0x3C);
  // 24 bytes are the PE signature and the COFF header. The size test stands first so that size() -
  // 24 cannot wrap round on a tiny file.
  if (h.size() < 0x40 || layout.peOffset > h.size() - 24 || U32(h, layout.peOffset) != 0x00004550) {
    throw EPackError(rtl::Format("\"%s\" is not a Windows program", {path}));
  }
  uint16_t sections = U16(h, layout.peOffset + 6);
  uint16_t optionalBytes = U16(h, layout.peOffset + 20);
  layout.symbolTable = U32(h, layout.peOffset + 12);
  // The section table follows the optional header: with peOffset 0x80 and 0xF0 optional bytes it
  // starts at 0x188. Each entry takes 40 bytes.
  size_t table = layout.peOffset + 24 + optionalBytes;
  if (table + 40ull * sections > h.size()) {
    throw EPackError(rtl::Format("\"%s\" is not a Windows program", {path}));
  }
  for (uint16_t i = 0; i < sections; ++i) {
    size_t at = table + 40u * i;
    // Summed in 64 bits, as two 32-bit values could overflow. Sections without raw data, such as
    // zero-filled ones, do not count.
    uint64_t end = uint64_t{U32(h, at + 20)} + U32(h, at + 16);  // raw data offset + size
    if (U32(h, at + 16) && end > layout.sectionsEnd) layout.sectionsEnd = end;
  }
  return layout;
}

// The linker puts the COFF symbol table of the static libraries' debug sections after
// the last section. The resource functions move the sections that follow .rsrc but not
// the header's pointer to that table, which then points past the file's end and makes
// tools that read the file refuse it; it is pointed at the table's new place.
void KeepSymbolTable(const std::string& templatePath, const std::string& path) {
  TPeLayout before;
  {
    TRawFile original(templatePath, GENERIC_READ);
    before = ReadLayout(original, templatePath);
  }
  // Without a table, or with one that starts before the sections' end, there is nothing to shift.
  if (before.symbolTable == 0 || before.symbolTable < before.sectionsEnd) return;
  TRawFile updated(path, GENERIC_READ | GENERIC_WRITE);
  TPeLayout after = ReadLayout(updated, path);
  // The table keeps its distance from the last section: with sections ending at 0x5000 and the
  // table at 0x5200, a new end of 0x9000 puts it at 0x9200.
  uint64_t moved = after.sectionsEnd + (before.symbolTable - before.sectionsEnd);
  // The header stays as it is when the pointer is already right, would fall outside the file or
  // does not fit its 32 bits.
  if (moved == after.symbolTable || moved >= updated.Size() || moved > 0xFFFFFFFFu) return;
  uint32_t pointer = static_cast<uint32_t>(moved);
  unsigned char bytes[4] = {static_cast<unsigned char>(pointer), static_cast<unsigned char>(pointer >> 8),
                            static_cast<unsigned char>(pointer >> 16), static_cast<unsigned char>(pointer >> 24)};
  updated.Write(after.peOffset + 12, bytes, 4);
}

// The resource functions report success on some systems after a partial write; the
// payload is read back before the file may take the output's name.
void VerifyPayload(const std::string& path, const std::vector<unsigned char>& archive) {
  TResourceImage image(path);
  DWORD size = 0, digestSize = 0;
  const unsigned char* data = image.Loaded() ? image.Find(kPayloadName, kNeutral, size) : nullptr;
  const unsigned char* digest =
      image.Loaded() ? image.Find(DigestResourceName().c_str(), kNeutral, digestSize) : nullptr;
  const std::string expected = DigestHex(archive);
  if (!data || size != archive.size() || std::memcmp(data, archive.data(), size) != 0 || !digest ||
      std::string(reinterpret_cast<const char*>(digest), digestSize) != expected) {
    throw EPackError(rtl::Format("The new installer \"%s\" does not read back its payload", {path}));
  }
}

}  // namespace

bool CanWriteInstaller() { return true; }

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A buffer that is too small returns its full size, so only a smaller length is a complete
    // path. Otherwise it doubles, from 260 to 520 and on.
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::string utf8 = rtl::Narrow(path);
  size_t slash = utf8.find_last_of("\\/");
  return slash == std::string::npos ? "." : utf8.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  return FileIdentity(a, ia) && FileIdentity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

void CheckInstallerTemplate(const std::string& templatePath, const std::string& outputPath) {
  BY_HANDLE_FILE_INFORMATION templateId{};
  if (!FileIdentity(templatePath, templateId)) {
    throw EPackError(rtl::Format("The installer template \"%s\" cannot be opened: %s",
                                 {templatePath, SystemMessage(GetLastError())}));
  }
  if (SameFile(outputPath, templatePath)) {
    throw EPackError(rtl::Format(
        "The output \"%s\" is the installer template itself; write the new installer under "
        "another name",
        {outputPath}));
  }
  TResourceImage image(templatePath);
  if (!image.Loaded()) {
    throw EPackError(rtl::Format("The installer template \"%s\" is not a Windows program", {templatePath}));
  }
  DWORD size = 0;
  if (!image.Find(kPayloadName, kNeutral, size) || !image.Has(L"TFORM1")) {
    throw EPackError(rtl::Format(
        "The installer template \"%s\" is not an add-on installer: it has no language-neutral "
        "MENU payload or no TFORM1 window",
        {templatePath}));
  }
}

void WriteInstaller(const std::string& templatePath, const std::string& outputPath,
                    const std::vector<unsigned char>& archive) {
  // Beside the output, so that the final rename stays on one volume.
  std::string partPath = outputPath + ".part";
  try {
    CopyFileBytes(templatePath, partPath);
    ReplacePayload(partPath, archive);
    // Comes after ReplacePayload because it measures the rewritten sections, and before
    // VerifyPayload so that the check sees the final file.
    KeepSymbolTable(templatePath, partPath);
    VerifyPayload(partPath, archive);
    // Without the flag that allows copying, a move to another volume would fail rather than leave
    // a half-written output. WRITE_THROUGH returns once the move is on disk.
    if (!MoveFileExW(rtl::Wide(partPath).c_str(), rtl::Wide(outputPath).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      throw rtl::EFCreateError(rtl::Format(rtl::kSFCreateError, {outputPath}) + ": " +
                               SystemMessage(GetLastError()));
    }
  } catch (...) {
    // Unwinding has already closed the steps' own handles, which would block the deletion.
    DeleteFileW(rtl::Wide(partPath).c_str());
    throw;
  }
}

}  // namespace tools
