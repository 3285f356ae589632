// Helpers of the MFC class tests: a plain top-level window to own things, and
// finding a dialog by its caption.
#pragma once

#include <platform/afxwin.h>

namespace mfctest {

// A visible top-level window of the default class, destroyed with the object.
class TopWindow : public CWnd {
public:
    explicit TopWindow(int width = 400, int height = 300)
    {
        CreateEx(0, nullptr, u"top", WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr, nullptr);
    }
};

// The first top-level dialog window with this caption, or null.
inline HWND FindDialog(const char16_t* caption)
{
    return ::FindWindowW(u"#32770", caption);
}

} // namespace mfctest
