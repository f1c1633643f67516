#include <windows.h>
#include <richedit.h>

#include <algorithm>

#include "rtl/wide_win32.h"
#include "tools/maker/installer_image.h"

namespace tools {
namespace {

// Windows 10 and 11 draw each caption button 46 pixels wide at 96 dpi, whatever the
// older metric says; the wider of the two is taken.
constexpr int kModernCaptionButton = 46;
// The rich-edit control's text limit, which the About window leaves at its default.
constexpr LONG kDefaultTextLimit = 32767;

struct TStreamIn {
  const std::string* rtf;
  size_t at;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
  auto* stream = reinterpret_cast<TStreamIn*>(cookie);
  size_t count = std::min(stream->rtf->size() - stream->at, static_cast<size_t>(wanted));
  std::copy_n(stream->rtf->data() + stream->at, count, buffer);
  stream->at += count;
  *got = static_cast<LONG>(count);
  return 0;
}

// The control the About window uses: the newest rich-edit class, loaded from the
// system folder by its full path.
const wchar_t* RichEditClass() {
  static const wchar_t* const name = []() -> const wchar_t* {
    const struct {
      const wchar_t* library;
      const wchar_t* windowClass;
    } kinds[] = {{L"msftedit.dll", L"RichEdit50W"}, {L"riched20.dll", L"RichEdit20W"}};
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    for (const auto& kind : kinds) {
      if (LoadLibraryW((std::wstring(folder, length) + L"\\" + kind.library).c_str())) return kind.windowClass;
    }
    return nullptr;
  }();
  return name;
}

class TSystemSeasonChecks : public TSeasonSystem {
public:
  std::optional<int> CaptionTextWidth(const std::string& title) const override {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC dc = GetDC(nullptr);
    if (!dc) return std::nullopt;
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HGDIOBJ old = SelectObject(dc, font);
    std::wstring text = rtl::Wide(title);
    SIZE size{};
    BOOL measured = GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    if (!measured || (size.cx == 0 && !text.empty())) return std::nullopt;
    return size.cx;
  }

  int CaptionRoom(int clientWidth) const override {
    // The main window's frame: fixed, with caption, system menu and minimize box (the
    // maximize box then shows greyed beside it).
    RECT frame{0, 0, clientWidth, 100};
    AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0);
    int width = frame.right - frame.left;
    int border = GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    int icon = GetSystemMetrics(SM_CXSMICON) + 2 * GetSystemMetrics(SM_CXEDGE);
    int buttons = 3 * std::max(GetSystemMetrics(SM_CXSIZE), kModernCaptionButton);
    int margins = 4 * GetSystemMetrics(SM_CXEDGE);
    return width - 2 * border - icon - buttons - margins;
  }

  TRichEditResult RichEditText(const std::string& rtf) const override {
    using TState = TRichEditResult::TState;
    const wchar_t* windowClass = RichEditClass();
    if (!windowClass) return {TState::kUnavailable, {}};
    HWND edit = CreateWindowExW(0, windowClass, L"", WS_POPUP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, 0,
                                1072, 466, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!edit) return {TState::kUnavailable, {}};
    TStreamIn cookie{&rtf, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, ReadChunk};
    SendMessageW(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    GETTEXTLENGTHEX ask{GTL_USECRLF | GTL_NUMCHARS | GTL_PRECISE, 1200};
    LRESULT length = SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0);
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    GETTEXTEX get{DWORD(text.size() * sizeof(wchar_t)), GT_USECRLF, 1200, nullptr, nullptr};
    LRESULT got =
        SendMessageW(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
    GETTEXTLENGTHEX plain{GTL_NUMCHARS | GTL_PRECISE, 1200};
    LRESULT held = SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&plain), 0);
    DestroyWindow(edit);
    // Refused: an error, or the control filled up to its limit and dropped the rest.
    if (stream.dwError != 0 || held >= kDefaultTextLimit) return {TState::kRefused, {}};
    return {TState::kLoaded, rtl::Narrow(text)};
  }
};

}  // namespace

std::unique_ptr<TSeasonSystem> SystemSeasonChecks() { return std::make_unique<TSystemSeasonChecks>(); }

}  // namespace tools
