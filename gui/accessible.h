#pragma once
// What screen readers learn of a push button the program draws itself: the system's
// accessibility layer knows the system's controls by their class, not ours.
#include <windows.h>

#include <string>

namespace gui {

// IAccessible's interface id. The MinGW libraries define IID_IAccessible twice (the
// uuid library and oleacc's import library), so a program that names it links only while
// nothing else pulls in the other definition.
inline constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Sent to the button (posted, so that the screen reader's call returns first) when a
// screen reader presses it.
inline constexpr UINT kAccessiblePress = WM_USER + 0x51;

// The answer to WM_GETOBJECT for the button's client area: a push button named name,
// with "Press" as its default action. Everything else (place, parent, focus and
// visibility) comes from the system's standard object for the window. 0 for any other
// object the message asks for, which the caller hands to its default handling.
LRESULT AnswerButtonObject(HWND button, WPARAM wParam, LPARAM lParam, const std::wstring& name);

}  // namespace gui
