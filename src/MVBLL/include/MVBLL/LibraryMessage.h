// The library's own message boxes go through this one seam: AfxMessageBox by
// default, replaceable by tests (which answer them without a window).
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <functional>

using LibraryMessageFn = std::function<int(const CString& text, UINT type)>;

// Shows the text; answers the button pressed (IDOK for a lone OK).
int LibraryMessageBox(const CString& text, UINT type = 0);

// Installs another box and answers the one it replaced; an empty function
// restores AfxMessageBox.
LibraryMessageFn SetLibraryMessageBox(LibraryMessageFn box);
