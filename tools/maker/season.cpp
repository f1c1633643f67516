#include "tools/maker/season.h"

#include "tools/shared/rtf_pictures.h"

#include <algorithm>
#include <map>

#include "gui/form_description.h"
#include "rtl/format.h"
#include "rtl/utf.h"
#include "tools/shared/pe_image.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

constexpr const char* kKeys[] = {"title", "about", "version", "product", "description", "company", "copyright"};
constexpr size_t kRequiredKeys = 5;  // the first five; company and copyright may be left out

// Keys [from, to) as a message names them: "a, b and c".
std::string KeyList(size_t from, size_t to) {
  std::string list;
  for (size_t k = from; k < to; ++k) {
    if (k > from) list += k + 1 == to ? " and " : ", ";
    list += kKeys[k];
  }
  return list;
}

std::string RequiredKeyList() { return KeyList(0, kRequiredKeys); }

std::string AllKeysList() {
  return RequiredKeyList() + ", and where wanted " + KeyList(kRequiredKeys, std::size(kKeys));
}

// A value written in quotes, as a maker may from a command line or a program's
// settings: the quotes are not part of it.
std::string WithoutQuotes(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}
// The version block's strings: Windows' file properties show about that much, and the
// block's records count their bytes in 16 bits.
constexpr size_t kMaxStringChars = 255;
constexpr size_t kMaxTitleChars = 255;

std::string Trim(const std::string& s) {
  size_t from = s.find_first_not_of(" \t");
  if (from == std::string::npos) return {};
  size_t to = s.find_last_not_of(" \t");
  return s.substr(from, to - from + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// Well-formed UTF-8: the text round-trips through UTF-16 unchanged.
bool IsUtf8(const std::string& text) { return rtl::Utf16ToUtf8(rtl::Utf8ToUtf16(text)) == text; }

bool HasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

size_t Chars(const std::string& utf8) { return rtl::Utf8ToUtf16(utf8).size(); }

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() >= 2 && path[1] == ':');
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

[[noreturn]] void Refuse(const std::string& file, int line, const std::string& what) {
  throw EPackError(line > 0 ? rtl::Format(kSErrSeasonLine, {file, line, what})
                            : rtl::Format(kSErrSeasonFile, {file, what}));
}

gui::TFormProperty* FindProperty(gui::TFormObject& object, const std::string& name) {
  for (gui::TFormProperty& p : object.properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

gui::TFormObject* FindWithProperty(gui::TFormObject& object, const std::string& name) {
  for (gui::TFormObject& child : object.children) {
    if (FindProperty(child, name)) return &child;
    if (gui::TFormObject* deeper = FindWithProperty(child, name)) return deeper;
  }
  return nullptr;
}

gui::TFormObject ParseTemplateForm(const std::string& text, const char* which) {
  try {
    return gui::ParseFormDescription(text);
  } catch (const gui::EFormError& e) {
    throw EPackError(rtl::Format(kSErrTemplateForm, {which, e.Message()}));
  }
}

void SetBinary(gui::TFormObject& object, const std::string& name, std::string bytes) {
  gui::TFormProperty* p = FindProperty(object, name);
  if (!p) {
    object.properties.push_back({name, {}, 0});
    p = &object.properties.back();
  }
  p->value = gui::TFormValue{};
  p->value.kind = gui::TFormValue::TKind::Binary;
  p->value.text = std::move(bytes);
}

}  // namespace

TResourceEntry TResourceEntry::Named(uint16_t type, std::string name, std::string bytes, std::string what) {
  TResourceEntry e;
  e.type = type;
  e.name = std::move(name);
  e.owned = std::make_shared<const std::string>(std::move(bytes));
  e.data = e.owned->data();
  e.size = e.owned->size();
  e.what = std::move(what);
  return e;
}

TResourceEntry TResourceEntry::Numbered(uint16_t type, uint16_t id, std::string bytes, std::string what) {
  TResourceEntry e = Named(type, {}, std::move(bytes), std::move(what));
  e.id = id;
  return e;
}

TResourceEntry TResourceEntry::View(uint16_t type, std::string name, const char* data, size_t size, std::string what) {
  TResourceEntry e;
  e.type = type;
  e.name = std::move(name);
  e.data = data;
  e.size = size;
  e.what = std::move(what);
  return e;
}

TResourceEntry TResourceEntry::FromFile(uint16_t type, std::string name, std::string path, size_t size,
                                        std::string what) {
  TResourceEntry e = View(type, std::move(name), nullptr, size, std::move(what));
  e.file = std::move(path);
  return e;
}

std::string TResourceEntry::Describe() const {
  std::string kind = type == kRtRcData ? "RCDATA" : type == kRtVersion ? "VERSION" : "type " + std::to_string(type);
  return kind + " " + (name.empty() ? std::to_string(id) : name);
}

std::optional<std::string> RtfFrameProblem(const std::string& rtf) {
  if (rtf.compare(0, 5, "{\\rtf") != 0) {
    return std::string(kSErrRtfNoHeader);
  }
  size_t depth = 0;
  size_t i = 0;
  for (; i < rtf.size(); ++i) {
    char c = rtf[i];
    if (c == '\\') {
      // \binN is followed by N raw bytes that may hold any brace.
      if (rtf.compare(i + 1, 3, "bin") == 0) {
        size_t j = i + 4;
        size_t count = 0;
        bool digits = false;
        while (j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9' && count < rtf.size()) {
          count = count * 10 + static_cast<size_t>(rtf[j++] - '0');
          digits = true;
        }
        if (digits) {
          if (j < rtf.size() && rtf[j] == ' ') ++j;
          if (count > rtf.size() - std::min(j, rtf.size())) return std::string(kSErrRtfBinPastEnd);
          i = j + count - 1;
          continue;
        }
      }
      ++i;  // an escaped brace or backslash, or the first letter of a control word
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) break;
  }
  if (depth > 0) {
    return rtl::Format(kSErrRtfOpenGroups, {depth});
  }
  for (size_t j = i + 1; j < rtf.size(); ++j) {
    char c = rtf[j];
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0') {
      return rtl::Format(kSErrRtfTrailing, {j});
    }
  }
  return std::nullopt;
}

TSeason ParseSeasonText(const std::string& raw, const std::string& file) {
  if (raw.size() >= 2 && ((raw[0] == '\xFF' && raw[1] == '\xFE') || (raw[0] == '\xFE' && raw[1] == '\xFF'))) {
    Refuse(file, 0, kSErrSeasonUtf16);
  }
  std::string text = raw.compare(0, 3, "\xEF\xBB\xBF") == 0 ? raw.substr(3) : raw;
  if (!IsUtf8(text)) Refuse(file, 0, kSErrSeasonNotUtf8);

  std::map<std::string, std::pair<std::string, int>> values;  // key -> value, line
  int lineNumber = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    size_t equals = trimmed.find('=');
    if (equals == std::string::npos) {
      Refuse(file, lineNumber, rtl::Format(kSErrNotKeyValue, {trimmed, AllKeysList()}));
    }
    std::string key = Lower(Trim(trimmed.substr(0, equals)));
    std::string value = Trim(WithoutQuotes(Trim(trimmed.substr(equals + 1))));
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
      Refuse(file, lineNumber, rtl::Format(kSErrUnknownKey, {key, AllKeysList()}));
    }
    if (auto seen = values.find(key); seen != values.end()) {
      Refuse(file, lineNumber, rtl::Format(kSErrKeyAgain, {key, seen->second.second}));
    }
    if (value.empty()) Refuse(file, lineNumber, rtl::Format(kSErrNoValue, {key}));
    if (HasControl(value)) {
      Refuse(file, lineNumber, rtl::Format(kSErrControlCharacter, {key}));
    }
    values[key] = {value, lineNumber};
    if (end == text.size()) break;
  }
  for (size_t k = 0; k < kRequiredKeys; ++k) {
    const char* key = kKeys[k];
    if (!values.count(key)) {
      Refuse(file, 0, rtl::Format(kSErrMissingKey, {key, RequiredKeyList()}));
    }
  }

  TSeason season;
  season.file = file;
  season.title = values["title"].first;
  if (Chars(season.title) > kMaxTitleChars) {
    Refuse(file, values["title"].second, rtl::Format(kSErrTitleTooLong, {Chars(season.title)}));
  }
  season.aboutPath = values["about"].first;
  const auto& [versionText, versionLine] = values["version"];
  std::optional<TVersionNumber> version = ParseVersionNumber(versionText);
  if (!version) {
    Refuse(file, versionLine, rtl::Format(kSErrBadVersion, {versionText}));
  }
  season.version = *version;
  for (const char* key : {"product", "description", "company", "copyright"}) {
    if (!values.count(key)) continue;
    if (Chars(values[key].first) > kMaxStringChars) {
      Refuse(file, values[key].second,
             rtl::Format(kSErrStringTooLong, {key, Chars(values[key].first), kMaxStringChars}));
    }
  }
  season.productName = values["product"].first;
  season.description = values["description"].first;
  if (values.count("company")) season.company = values["company"].first;
  if (values.count("copyright")) season.copyright = values["copyright"].first;
  return season;
}

TSeason ReadSeason(const std::string& path) {
  std::string text;
  {
    TToolFile file = TToolFile::OpenRead(path);
    uint64_t size = file.Size();
    if (size > (1u << 20)) Refuse(path, 0, kSErrSeasonTooLarge);
    text.resize(static_cast<size_t>(size));
    file.ReadExactly(0, text.data(), text.size());
  }
  TSeason season = ParseSeasonText(text, path);
  if (!IsAbsolute(season.aboutPath)) season.aboutPath = FolderOf(path) + season.aboutPath;

  TToolFile about = TToolFile::OpenRead(season.aboutPath);
  uint64_t size = about.Size();
  if (size > kMaxAboutBytes) {
    throw EPackError(rtl::Format(kSErrAboutTooLarge, {season.aboutPath, size, kMaxAboutBytes}));
  }
  season.aboutRtf.resize(static_cast<size_t>(size));
  about.ReadExactly(0, season.aboutRtf.data(), season.aboutRtf.size());
  if (std::optional<std::string> problem = RtfFrameProblem(season.aboutRtf)) {
    throw EPackError(rtl::Format(kSErrAboutUnusable, {season.aboutPath, *problem}));
  }
  return season;
}

std::vector<TResourceEntry> SeasonResources(const TSeason& season, const TSeasonTemplate& from,
                                            const TSeasonSystem& system, std::vector<std::string>& notes) {
  std::vector<TResourceEntry> entries;

  gui::TFormObject main = ParseTemplateForm(from.mainForm, "main window's");
  gui::TFormProperty* caption = FindProperty(main, "Caption");
  gui::TFormProperty* clientWidth = FindProperty(main, "ClientWidth");
  if (!caption || !clientWidth || clientWidth->value.kind != gui::TFormValue::TKind::Integer) {
    throw EPackError(kSErrTemplateNoCaption);
  }
  std::optional<int> measured = system.CaptionTextWidth(season.title);
  int width = measured.value_or(0);
  int room = system.CaptionRoom(static_cast<int>(clientWidth->value.integer));
  if (!measured) {
    notes.push_back(kSNoteTitleUnmeasured);
  } else if (width > room) {
    size_t chars = std::max<size_t>(1, Chars(season.title));
    size_t over = static_cast<size_t>((width - room) * static_cast<int64_t>(chars) / width) + 1;
    throw EPackError(rtl::Format(kSErrTitleTooWide, {season.file, season.title, width, room, over}));
  }
  caption->value = gui::TFormValue{};
  caption->value.kind = gui::TFormValue::TKind::String;
  caption->value.text = season.title;
  entries.push_back(TResourceEntry::Named(kRtRcData, "TFORM1", gui::WriteFormDescription(main), "the main window"));

  gui::TFormObject about = ParseTemplateForm(from.aboutForm, "About window's");
  gui::TFormObject* view = FindWithProperty(about, "Rtf");
  if (!view) {
    throw EPackError(kSErrTemplateNoDocument);
  }
  // The pictures in the form every rich-edit control draws, Wine's too.
  about_rtf::TPictureResult pictures = about_rtf::DrawablePictures(season.aboutRtf);
  for (const std::string& note : pictures.notes) {
    notes.push_back(rtl::Format(kSNoteAboutPicture, {season.aboutPath, note}));
  }
  if (pictures.rtf.size() > kMaxAboutBytes) {
    throw EPackError(rtl::Format(kSErrAboutPicturesTooLarge, {season.aboutPath, pictures.rtf.size(), kMaxAboutBytes}));
  }
  const std::string& document = pictures.rtf;
  TSeasonSystem::TRichEditResult loaded = system.RichEditText(document);
  using TState = TSeasonSystem::TRichEditResult::TState;
  if (loaded.state == TState::kUnavailable) {
    notes.push_back(kSNoteNoRichEdit);
  }
  if (loaded.state == TState::kRefused) {
    throw EPackError(rtl::Format(kSErrRichEditRefuses, {season.aboutPath}));
  }
  SetBinary(*view, "Rtf", document);
  // The plain copy, which shows only until the document is loaded, is the new text too.
  if (FindProperty(*view, "Lines")) SetBinary(*view, "Lines", loaded.text);
  entries.push_back(
      TResourceEntry::Named(kRtRcData, "TOADDONECHFORM", gui::WriteFormDescription(about), "the About window"));

  TVersionNode version = from.versionBlock ? ReadVersionBlock(*from.versionBlock) : NewVersionBlock();
  ApplyVersion(version, {season.version, season.productName, season.description, season.company, season.copyright,
                         season.outputFile});
  entries.push_back(TResourceEntry::Numbered(kRtVersion, 1, WriteVersionBlock(version), "the version block"));
  return entries;
}

}  // namespace tools
