#pragma once
// TRichMemo: a rich-text view over the system's rich-edit control. The control does
// all RTF reading and writing; the view only feeds it and keeps what it was given
// until the control exists.
#include <string>
#include <vector>

#include "gui/controls.h"

namespace gui {

enum class TScrollStyle { ssNone, ssVertical, ssAutoVertical };

class TRichMemo : public TControl {
public:
  // The whole content as RTF: streamed out of the control, or the pending RTF while
  // there is no control.
  std::string Rtf() const;
  // Replaces the whole content with an RTF text. False when the control refused it.
  bool LoadRtf(const std::string& rtf);
  // The content as plain text, lines joined by CR LF.
  std::string Text() const;

  void SetProperty(const TFormProperty& property) override;

protected:
  const wchar_t* WindowClass() const override { return L"TRichMemo"; }
  const wchar_t* SystemClass() const override;
  DWORD Style() const override;
  DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
  void HandleCreated() override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  std::vector<std::string> lines_;
  std::string pendingRtf_;
  std::string loadedRtf_;  // the document the control took last, while nobody has changed it
  bool hideSelection_ = true;
  bool wordWrap_ = true;
  bool readOnly_ = false;
  int zoomFactor_ = 1;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
};

}  // namespace gui
