#include "tools/maker/version_block.h"

#include <charconv>

#include "rtl/utf.h"
#include "tools/shared/pack_error.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

constexpr uint32_t kFixedSignature = 0xFEEF04BD;
constexpr size_t kFixedBytes = 52;
constexpr size_t kFileVersionAt = 8;  // dwFileVersionMS, then LS
constexpr size_t kProductVersionAt = 16;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

[[noreturn]] void Bad() { throw EPackError(kSErrTemplateVersionBlock); }

TVersionNode ReadNode(const std::string& b, size_t at, size_t limit) {
  if (at + 6 > limit) Bad();
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  size_t length = U16(p + at);
  size_t valueLength = U16(p + at + 2);
  TVersionNode node;
  node.text = U16(p + at + 4) == 1;
  size_t end = at + length;
  if (length < 6 || end > limit) Bad();
  size_t cursor = at + 6;
  std::u16string key;
  for (;; cursor += 2) {
    if (cursor + 2 > end) Bad();
    char16_t c = static_cast<char16_t>(U16(p + cursor));
    if (c == 0) break;
    key += c;
  }
  node.key = rtl::Utf16ToUtf8(key);
  cursor = Align4(cursor + 2);
  size_t valueBytes = node.text ? 2 * valueLength : valueLength;
  if (valueBytes > 0) {
    if (cursor + valueBytes > end) valueBytes = end > cursor ? end - cursor : 0;  // lenient on a short last value
    node.value.assign(p + cursor, p + cursor + valueBytes);
  }
  cursor = Align4(cursor + valueBytes);
  while (cursor + 6 <= end) {
    TVersionNode child = ReadNode(b, cursor, end);
    size_t childLength = U16(p + cursor);
    node.children.push_back(std::move(child));
    cursor = Align4(cursor + childLength);
  }
  return node;
}

void WriteNode(const TVersionNode& node, std::string& out) {
  while (out.size() % 4) out += '\0';
  size_t start = out.size();
  out.append(6, '\0');
  std::u16string key = rtl::Utf8ToUtf16(node.key);
  for (char16_t c : key) {
    out += static_cast<char>(c);
    out += static_cast<char>(c >> 8);
  }
  out.append(2, '\0');
  while (out.size() % 4) out += '\0';
  out.append(node.value.begin(), node.value.end());
  for (const TVersionNode& child : node.children) WriteNode(child, out);
  size_t valueLength = node.text ? node.value.size() / 2 : node.value.size();
  Put16(out, start, static_cast<uint16_t>(out.size() - start));
  Put16(out, start + 2, static_cast<uint16_t>(valueLength));
  Put16(out, start + 4, node.text ? 1 : 0);
}

std::vector<unsigned char> TextValue(const std::string& utf8) {
  std::vector<unsigned char> value;
  for (char16_t c : rtl::Utf8ToUtf16(utf8)) {
    value.push_back(static_cast<unsigned char>(c));
    value.push_back(static_cast<unsigned char>(c >> 8));
  }
  value.push_back(0);
  value.push_back(0);
  return value;
}

bool EndsWithExe(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return end == ".exe";
}

std::string TextOf(const std::vector<unsigned char>& value) {
  std::u16string text;
  for (size_t i = 0; i + 1 < value.size(); i += 2) {
    char16_t c = static_cast<char16_t>(value[i] | value[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return rtl::Utf16ToUtf8(text);
}

void SetString(TVersionNode& table, const std::string& name, const std::string& value) {
  for (TVersionNode& s : table.children) {
    if (s.key == name) {
      s.text = true;
      s.value = TextValue(value);
      return;
    }
  }
  table.children.push_back({name, true, TextValue(value), {}});
}

TVersionNumber FixedVersion(const TVersionNode& root, size_t at) {
  if (root.value.size() < kFixedBytes) Bad();
  uint32_t ms = U32(&root.value[at]), ls = U32(&root.value[at + 4]);
  return {static_cast<uint16_t>(ms >> 16), static_cast<uint16_t>(ms), static_cast<uint16_t>(ls >> 16),
          static_cast<uint16_t>(ls)};
}

}  // namespace

std::optional<TVersionNumber> ParseVersionNumber(const std::string& text) {
  TVersionNumber version{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != '.') return std::nullopt;
      ++p;
    }
    if (p == end || *p < '0' || *p > '9') return std::nullopt;  // no sign, no space
    unsigned value = 0;
    auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || value > 0xFFFF || next - p > 5) return std::nullopt;
    version[i] = static_cast<uint16_t>(value);
    p = next;
  }
  if (p != end) return std::nullopt;
  return version;
}

std::string VersionText(const TVersionNumber& v) {
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
}

TVersionNode ReadVersionBlock(const std::string& bytes) {
  TVersionNode root = ReadNode(bytes, 0, bytes.size());
  if (root.key != "VS_VERSION_INFO" || root.value.size() < kFixedBytes || U32(root.value.data()) != kFixedSignature) {
    Bad();
  }
  return root;
}

std::string WriteVersionBlock(const TVersionNode& root) {
  std::string out;
  WriteNode(root, out);
  return out;
}

TVersionNode NewVersionBlock() {
  TVersionNode root{"VS_VERSION_INFO", false, std::vector<unsigned char>(kFixedBytes), {}};
  Put32(root.value, 0, kFixedSignature);
  Put32(root.value, 4, 0x00010000);  // structure version 1.0
  Put32(root.value, 24, 0x3F);       // flags mask
  Put32(root.value, 32, 0x40004);    // Windows NT, 32-bit API
  Put32(root.value, 36, 1);          // an application
  TVersionNode table{"040904B0", true, {}, {}};
  TVersionNode strings{"StringFileInfo", true, {}, {table}};
  TVersionNode translation{"Translation", false, {0x09, 0x04, 0xB0, 0x04}, {}};
  TVersionNode vars{"VarFileInfo", true, {}, {translation}};
  root.children = {strings, vars};
  return root;
}

void ApplyVersion(TVersionNode& root, const TVersionChange& change) {
  if (root.value.size() < kFixedBytes) Bad();
  const TVersionNumber& v = change.version;
  uint32_t ms = uint32_t{v[0]} << 16 | v[1], ls = uint32_t{v[2]} << 16 | v[3];
  for (size_t at : {kFileVersionAt, kProductVersionAt}) {
    Put32(root.value, at, ms);
    Put32(root.value, at + 4, ls);
  }
  bool anyTable = false;
  for (TVersionNode& block : root.children) {
    if (block.key != "StringFileInfo") continue;
    for (TVersionNode& table : block.children) {
      anyTable = true;
      SetString(table, "FileVersion", VersionText(v));
      SetString(table, "ProductVersion", VersionText(v));
      SetString(table, "ProductName", change.productName);
      SetString(table, "FileDescription", change.description);
      if (!change.company.empty()) SetString(table, "CompanyName", change.company);
      if (!change.copyright.empty()) SetString(table, "LegalCopyright", change.copyright);
      if (!change.originalFilename.empty()) {
        std::string internal = change.originalFilename;
        if (EndsWithExe(internal)) internal.resize(internal.size() - 4);
        SetString(table, "InternalName", internal);
        SetString(table, "OriginalFilename", change.originalFilename);
      }
    }
  }
  if (!anyTable) {
    TVersionNode fresh = NewVersionBlock();
    root.children.insert(root.children.begin(), fresh.children.front());
    ApplyVersion(root, change);
  }
}

std::optional<std::string> VersionString(const TVersionNode& root, const std::string& name) {
  for (const TVersionNode& block : root.children) {
    if (block.key != "StringFileInfo" || block.children.empty()) continue;
    for (const TVersionNode& s : block.children.front().children) {
      if (s.key == name) return TextOf(s.value);
    }
  }
  return std::nullopt;
}

TVersionNumber FixedFileVersion(const TVersionNode& root) { return FixedVersion(root, kFileVersionAt); }
TVersionNumber FixedProductVersion(const TVersionNode& root) { return FixedVersion(root, kProductVersionAt); }

}  // namespace tools
