#pragma once
// The plain system controls: edit box, list box and label.
#include <string>
#include <vector>

#include "gui/controls.h"

namespace gui {

class TEdit : public TControl {
public:
  // The text as it stands in the box now.
  std::string Text() const;
  void SetText(const std::string& text);

  void SetProperty(const TFormProperty& property) override;

protected:
  const wchar_t* WindowClass() const override { return L"TEdit"; }
  const wchar_t* SystemClass() const override { return L"EDIT"; }
  // ReadOnly reaches the box only through this style, so it has to be set before the window is
  // created.
  DWORD Style() const override { return WS_TABSTOP | ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0); }
  DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
  std::string InitialText() const override { return text_; }
  void HandleCreated() override;

private:
  std::string text_;
  bool readOnly_ = false;
};

class TListBox : public TControl {
protected:
  bool HasClickEvent() const override { return true; }

public:
  // The items as they stand in the list now.
  std::vector<std::string> Items() const;
  int ItemCount() const;
  // Counts from zero; an index out of range throws.
  std::string Item(int index) const;

  void SetProperty(const TFormProperty& property) override;
  void Command(WORD notification) override;

protected:
  const wchar_t* WindowClass() const override { return L"TListBox"; }
  const wchar_t* SystemClass() const override { return L"LISTBOX"; }
  // LBS_NOTIFY makes the list report LBN_SELCHANGE, which Command turns into a click.
  // LBS_NOINTEGRALHEIGHT keeps the given height instead of trimming it to whole items.
  DWORD Style() const override { return WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT; }
  DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
  void HandleCreated() override;

private:
  std::vector<std::string> items_;
  // Zero keeps the system's own item height.
  int itemHeight_ = 0;
};

class TLabel : public TControl {
public:
  std::string Caption() const;
  // The name of the control the label is for; empty for none.
  const std::string& FocusControl() const { return focusControl_; }
  void SetProperty(const TFormProperty& property) override;

protected:
  const wchar_t* WindowClass() const override { return L"TLabel"; }
  const wchar_t* SystemClass() const override { return L"STATIC"; }
  DWORD Style() const override { return SS_LEFT; }
  std::string InitialText() const override { return caption_; }
  void HandleCreated() override;

private:
  std::string caption_;
  std::string focusControl_;
  // While true, the text's measured size replaces the form's when the window is created.
  bool autoSize_ = true;
};

}  // namespace gui
