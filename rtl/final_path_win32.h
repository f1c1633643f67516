#pragma once
// Windows only. Whether a name, opened as itself, is really there: Windows opens a link
// itself when asked (FILE_FLAG_OPEN_REPARSE_POINT), Wine follows a Unix symbolic link all
// the same, and then a removal or a read by that name reaches the file it leads to.
#include <windows.h>

#include <string>

namespace rtl {

// The system's full name of the open file (GetFinalPathNameByHandleW), "" where it has
// none.
std::wstring FinalPathOf(HANDLE file);

// Whether the open file is not the entry of that name in its folder: the name is a link
// that the open followed. False where the system cannot tell.
bool OpenedElsewhere(HANDLE file, const std::wstring& path);

// The same for a name, opened as itself for the look: false where nothing can be opened.
bool NameLeadsElsewhere(const std::wstring& path);

}  // namespace rtl
