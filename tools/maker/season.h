#pragma once
// A season's identity: the main window's title, the About document and the version
// block, read from the maker's season file and written into the template's stored form
// descriptions and version block.
//
// The season file is UTF-8 text (a byte-order mark is allowed), one "key = value" a
// line; blank lines and lines starting with # are skipped. Every key is required once:
//   title       = Install Tarvo Addons - 3. TARVO MENU 2026-2027
//   about       = about-2027.rtf       (an RTF file; a relative name is read beside the season file)
//   version     = 3.0.0.1             (four numbers of 0 to 65535)
//   product     = Tarvo Addons
//   description = TARVO MENU 2026-2027 for NHL 09
// and, where wanted, the version block's company and copyright:
//   company     = Tarvo Addons
//   copyright   = (c) 2027 Tarvo
// A value in quotes ("..." or '...') is taken without them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/maker/version_block.h"

namespace tools {

struct TSeason {
  std::string file;  // the season file, for messages
  std::string title;
  std::string aboutPath;  // resolved against the season file's folder
  std::string aboutRtf;
  TVersionNumber version{};
  std::string productName;
  std::string description;
  std::string company;    // optional
  std::string copyright;  // optional
  // The new installer's file name (no folder), for the version block's original and
  // internal names; set by the caller, empty to leave those as the template has them.
  std::string outputFile;
};

// The most an About document may hold: the About window reads its description, which
// carries the document twice over in hexadecimal, each time the installer starts.
inline constexpr size_t kMaxAboutBytes = size_t{8} << 20;

// Reads the season file and its About document and checks what can be checked without
// the system: every key, the version, the strings, the document's RTF frame. EPackError
// naming the file, the line or key, the reason and the fix.
TSeason ReadSeason(const std::string& path);

// Parses the text of a season file; aboutPath is left as written. For ReadSeason and the tests.
TSeason ParseSeasonText(const std::string& text, const std::string& file);

// Why the bytes are no RTF document the rich-edit control could take whole, or nothing
// where the frame is sound: "{\rtf" first, braces that close, nothing but blanks after.
std::optional<std::string> RtfFrameProblem(const std::string& rtf);

// What only the system can tell: how wide the caption draws, and what the rich-edit
// control makes of the About document.
class TSeasonSystem {
public:
  virtual ~TSeasonSystem() = default;
  // Pixels the title takes in a window's caption bar; nothing where the system cannot
  // measure (no desktop to draw on, as under Wine without a display).
  virtual std::optional<int> CaptionTextWidth(const std::string& title) const = 0;
  // Pixels the caption bar of the installer's main window (fixed frame, system menu and
  // minimize box) leaves for its text, for that client width.
  virtual int CaptionRoom(int clientWidth) const = 0;
  // What the control makes of the document: its text once loaded (lines joined by
  // CR LF), a refusal, or no answer where no control can be made here.
  struct TRichEditResult {
    enum class TState { kLoaded, kRefused, kUnavailable } state = TState::kUnavailable;
    std::string text;
  };
  virtual TRichEditResult RichEditText(const std::string& rtf) const = 0;
};

// One resource the installer gets in the resource update, written language-neutral;
// every other language of that type and name is removed.
struct TResourceEntry {
  uint16_t type = 0;                         // numeric resource type
  std::string name;                          // a named resource (MENU, TFORM1), or
  uint16_t id = 0;                           // a numbered one (the version block, 1)
  std::shared_ptr<const std::string> owned;  // the bytes, where the entry holds them
  const char* data = nullptr;
  std::string file;  // or the whole of this file, read as it is written (the payload archive)
  size_t size = 0;
  std::string what;  // for messages: "the payload", "the version block"

  static TResourceEntry Named(uint16_t type, std::string name, std::string bytes, std::string what);
  static TResourceEntry Numbered(uint16_t type, uint16_t id, std::string bytes, std::string what);
  // Bytes that the caller keeps alive until the update is done (a mapped archive).
  static TResourceEntry View(uint16_t type, std::string name, const char* data, size_t size, std::string what);
  static TResourceEntry FromFile(uint16_t type, std::string name, std::string path, size_t size, std::string what);
  std::string Describe() const;  // "RCDATA MENU", "VERSION 1"
};

// The template's resources a season replaces, as stored.
struct TSeasonTemplate {
  std::string mainForm;                     // TFORM1
  std::string aboutForm;                    // TOADDONECHFORM
  std::optional<std::string> versionBlock;  // VERSION 1; none in some templates
};

// The new main form, About form and version block. EPackError where the title does not
// fit the caption, the control refuses the document, or the template's forms lack what
// a season replaces.
// What the system could not check is skipped with a line in notes.
std::vector<TResourceEntry> SeasonResources(const TSeason& season, const TSeasonTemplate& from,
                                            const TSeasonSystem& system, std::vector<std::string>& notes);

}  // namespace tools
