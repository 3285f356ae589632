// The keys a skinned dialog swallows in PreTranslateMessage.
#pragma once

#include <platform/afxwin.h>

namespace dialogkeys {

// Enter or Escape pressed: swallowed, they neither end the dialog nor press
// its default button.
inline bool IsEnterOrEscape(const MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE);
}

} // namespace dialogkeys
