#include "gui/rich_memo.h"

#include <richedit.h>

#include <algorithm>
#include <exception>

#include "gui/error_messages.h"
#include "rtl/format.h"

namespace gui {

namespace {

// The newest rich-edit class the system has. The library is loaded from the system
// folder by its full path, so that a DLL of the same name lying beside the
// executable (say, in a downloads folder) is never picked up.
const wchar_t* RichEditClass() {
  static const wchar_t* const name = []() -> const wchar_t* {
    struct TKind {
      const wchar_t* library;
      const wchar_t* windowClass;
    };
    static const TKind kKinds[] = {{L"msftedit.dll", L"RichEdit50W"}, {L"riched20.dll", L"RichEdit20W"}};
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    for (const TKind& kind : kKinds) {
      std::wstring path = std::wstring(folder, length) + L"\\" + kind.library;
      if (!LoadLibraryW(path.c_str())) continue;
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      if (GetClassInfoExW(nullptr, kind.windowClass, &wc)) return kind.windowClass;
    }
    return nullptr;
  }();
  return name;
}

// The cookie of a stream in or out. An error in a callback stops the stream (a
// non-zero result) and is thrown again once the control has returned.
struct TStreamCookie {
  const std::string* in;
  std::string* out;
  size_t at;
  TCallbackFailure failure;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
  auto* stream = reinterpret_cast<TStreamCookie*>(cookie);
  return stream->failure.Run(DWORD{1}, [&] {
    size_t count = std::min(stream->in->size() - stream->at, static_cast<size_t>(wanted));
    std::copy_n(stream->in->data() + stream->at, count, buffer);
    stream->at += count;
    *got = static_cast<LONG>(count);
    return DWORD{0};
  });
}

DWORD CALLBACK WriteChunk(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written) {
  auto* stream = reinterpret_cast<TStreamCookie*>(cookie);
  return stream->failure.Run(DWORD{1}, [&] {
    stream->out->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    *written = count;
    return DWORD{0};
  });
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

const wchar_t* TRichMemo::SystemClass() const {
  const wchar_t* name = RichEditClass();
  if (!name) throw EFormError(rtl::Format(kSErrNoRichEdit, {Name()}));
  return name;
}

DWORD TRichMemo::Style() const {
  DWORD style = WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  if (!hideSelection_) style |= ES_NOHIDESEL;
  if (readOnly_) style |= ES_READONLY;
  if (!wordWrap_) style |= ES_AUTOHSCROLL | WS_HSCROLL;
  // Without ES_DISABLENOSCROLL the control shows its bar only while the text overflows.
  if (scrollBars_ == TScrollStyle::ssVertical) style |= WS_VSCROLL | ES_DISABLENOSCROLL;
  if (scrollBars_ == TScrollStyle::ssAutoVertical) style |= WS_VSCROLL;
  return style;
}

void TRichMemo::SetProperty(const TFormProperty& p) {
  if (p.name == "Lines") {
    // A list of strings, or a text file inlined by the form compiler.
    lines_ = p.value.kind == TFormValue::TKind::Binary ? SplitLines(BinaryValue(p)) : ListValue(p);
  } else if (p.name == "Rtf") {
    // Held until the control exists; loaded when it is created.
    pendingRtf_ = p.value.kind == TFormValue::TKind::Binary ? BinaryValue(p) : StringValue(p);
  } else if (p.name == "HideSelection") {
    hideSelection_ = BoolValue(p);
  } else if (p.name == "WordWrap") {
    wordWrap_ = BoolValue(p);
  } else if (p.name == "ReadOnly") {
    readOnly_ = BoolValue(p);
  } else if (p.name == "ZoomFactor") {
    zoomFactor_ = int(IntegerValue(p));
    if (zoomFactor_ < 1 || zoomFactor_ > 64) BadProperty(p, Expected("a zoom factor from 1 to 64"));
  } else if (p.name == "ScrollBars") {
    scrollBars_ = EnumValue<TScrollStyle>(p, {"ssNone", "ssVertical", "ssAutoVertical"});
  } else {
    TControl::SetProperty(p);
  }
}

void TRichMemo::HandleCreated() {
  std::string plain;
  for (size_t i = 0; i < lines_.size(); ++i) plain += (i ? "\r\n" : "") + lines_[i];
  SETTEXTEX set{ST_DEFAULT, 1200};
  SendMessageW(handle_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(Wide(plain).c_str()));
  if (wordWrap_) SendMessageW(handle_, EM_SETTARGETDEVICE, 0, 0);
  SendMessageW(handle_, EM_SETZOOM, zoomFactor_ == 1 ? 0 : zoomFactor_, zoomFactor_ == 1 ? 0 : 1);
  if (!pendingRtf_.empty()) {
    // A document the control cannot read leaves whatever it holds; nothing to report.
    LoadRtf(pendingRtf_);
    pendingRtf_.clear();
  }
}

bool TRichMemo::LoadRtf(const std::string& rtf) {
  if (!handle_) {
    pendingRtf_ = rtf;
    return true;
  }
  TStreamCookie cookie{&rtf, nullptr, 0, {}};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, ReadChunk};
  SendMessageW(handle_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  cookie.failure.Rethrow();
  SendMessageW(handle_, EM_SETSEL, 0, 0);
  SendMessageW(handle_, EM_SETMODIFY, FALSE, 0);
  loadedRtf_ = stream.dwError == 0 ? rtf : std::string();
  return stream.dwError == 0;
}

std::string TRichMemo::Rtf() const {
  if (!handle_) return pendingRtf_;
  std::string rtf;
  TStreamCookie cookie{nullptr, &rtf, 0, {}};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, WriteChunk};
  SendMessageW(handle_, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  cookie.failure.Rethrow();
  return rtf;
}

std::string TRichMemo::Text() const {
  if (!handle_) {
    std::string plain;
    for (size_t i = 0; i < lines_.size(); ++i) plain += (i ? "\r\n" : "") + lines_[i];
    return plain;
  }
  GETTEXTLENGTHEX ask{GTL_USECRLF | GTL_NUMCHARS | GTL_PRECISE, 1200};
  LRESULT length = SendMessageW(handle_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GETTEXTEX get{DWORD((length + 1) * sizeof(wchar_t)), GT_USECRLF, 1200, nullptr, nullptr};
  LRESULT got =
      SendMessageW(handle_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return Narrow(text);
}

LRESULT TRichMemo::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Answered here, not by the control: asked by the dialog manager, the control
      // would switch to its dialog mode and handle Escape itself. The view takes
      // characters (Ctrl+C and Ctrl+A among them) and arrows, and Enter where it can be
      // edited; Tab and Escape stay with the window, whose cancel button Escape presses.
      LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (!readOnly_ && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_DESTROY:
      // The content outlives the control: a control created again shows it as it was.
      // Unchanged, that is the document it took, as it was: Wine's control writes its
      // pictures back as nothing.
      pendingRtf_ = !loadedRtf_.empty() && !SendMessageW(handle_, EM_GETMODIFY, 0, 0) ? loadedRtf_ : Rtf();
      loadedRtf_.clear();
      break;
  }
  return TControl::WndProc(message, wParam, lParam);
}

}  // namespace gui
