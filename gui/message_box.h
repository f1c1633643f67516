#pragma once
// The modal message box behind MessageDlg and the exception display: caption, a
// system icon, the text and a row of buttons with our own captions.
#include <windows.h>

#include <string>
#include <vector>

namespace gui {

struct TMessageBoxButton {
  std::string caption;
  int id;  // returned when the button is pressed
  bool isDefault;
};

// Returns the id of the pressed button, or escapeResult for Escape and the close box.
// Keyboard and mouse input still queued when the box opens is dropped first.
int ShowMessageBox(HWND owner, const std::string& caption, const std::string& text, const wchar_t* icon,
                   const std::vector<TMessageBoxButton>& buttons, int escapeResult);

}  // namespace gui
