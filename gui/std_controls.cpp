/*
 * Wraps the system's edit box, list box and label so that they can be described before their
 * windows exist. SetProperty only stores values in fields; they reach the window through its
 * initial text, its style or HandleCreated. Once there is a handle, the readers ask the window
 * instead, because the fields do not follow what happens in it.
 */
#include "gui/std_controls.h"

#include "gui/error_messages.h"
#include "rtl/format.h"

namespace gui {

std::string TEdit::Text() const { return handle_ ? ReadText(handle_) : text_; }

void TEdit::SetText(const std::string& text) {
  text_ = text;
  // The field is set in either case, so text given before creation becomes the window's initial
  // text.
  if (handle_) WriteText(handle_, text);
}

// No length limit: the system's largest instead of its small default.
void TEdit::HandleCreated() { SendMessageW(handle_, EM_SETLIMITTEXT, 0, 0); }

void TEdit::SetProperty(const TFormProperty& p) {
  if (p.name == "Text") {
    text_ = StringValue(p);
  } else if (p.name == "ReadOnly") {
    readOnly_ = BoolValue(p);
  } else {
    TControl::SetProperty(p);
  }
}

void TListBox::SetProperty(const TFormProperty& p) {
  if (p.name == "Items") {
    items_ = ListValue(p);
  } else if (p.name == "ItemHeight") {
    itemHeight_ = int(IntegerValue(p));
  } else {
    TControl::SetProperty(p);
  }
}

void TListBox::HandleCreated() {
  // The list has no sorting style, so the strings are appended in their given order and the
  // indexes match those of items_.
  for (const std::string& item : items_) {
    SendMessageW(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  // Zero, the default, leaves the height the system chose.
  if (itemHeight_ > 0) SendMessageW(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
}

void TListBox::Command(WORD notification) {
  if (notification == LBN_SELCHANGE) DoClick();
}

int TListBox::ItemCount() const { return handle_ ? int(SendMessageW(handle_, LB_GETCOUNT, 0, 0)) : int(items_.size()); }

// Throws EStringListError for an index outside the list, so callers need no check of their own.
std::string TListBox::Item(int index) const {
  // The same error whether the window is there yet or the items wait for it.
  const LRESULT length = index < 0 || index >= ItemCount() ? LB_ERR
                         : handle_                         ? SendMessageW(handle_, LB_GETTEXTLEN, WPARAM(index), 0)
                                                           : 0;
  if (length == LB_ERR) throw rtl::EStringListError(rtl::Format(rtl::kSListIndexError, {index}));
  if (!handle_) return items_[size_t(index)];
  // One character more than the length, for the terminating null that LB_GETTEXT writes; the
  // resize below drops it again.
  std::wstring text(size_t(length) + 1, L'\0');
  SendMessageW(handle_, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return Narrow(text);
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0, n = ItemCount(); i < n; ++i) items.push_back(Item(i));
  return items;
}

std::string TLabel::Caption() const { return handle_ ? ReadText(handle_) : caption_; }

void TLabel::SetProperty(const TFormProperty& p) {
  if (p.name == "Caption") {
    caption_ = StringValue(p);
  } else if (p.name == "AutoSize") {
    autoSize_ = BoolValue(p);
  } else if (p.name == "FocusControl") {
    focusControl_ = IdentifierValue(p);
  } else {
    TControl::SetProperty(p);
  }
}

void TLabel::HandleCreated() {
  // Without AutoSize the label keeps its designed size. Measuring happens once, at creation, when
  // there is a window to measure with.
  if (!autoSize_) return;
  // Sized to its text, as a label is by default.
  RECT r = MeasureText(handle_, Wide(caption_), DT_SINGLELINE, 0, ControlFont());
  Resize(r.right - r.left, r.bottom - r.top);
}

}  // namespace gui
