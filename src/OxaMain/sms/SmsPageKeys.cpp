/*
 * Maps a keyboard message to an action, which the caller must carry out itself, and applies three
 * system commands to a window directly; no state is kept between calls.
 */
#include "sms/SmsPageKeys.h"

namespace smspage {

KeyAction KeyActionOf(const MSG* pMsg, HWND hSend, HWND hClose, HWND hMessage)
{
    if (pMsg->message != WM_KEYDOWN)
        return KeyAction::Pass;
    if (pMsg->wParam == VK_ESCAPE)
        return KeyAction::Swallow;
    if (pMsg->wParam != VK_RETURN)
        return KeyAction::Pass;
    // The high bit means the key is down; the low bit is only the toggle state.
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (pMsg->hwnd == hSend || (pMsg->hwnd == hMessage && control))
        return KeyAction::Send;
    if (pMsg->hwnd == hClose)
        return KeyAction::Close;
    return pMsg->hwnd == hMessage ? KeyAction::Pass : KeyAction::Swallow;
}

bool ShowBySysCommand(CWnd& page, UINT nID)
{
    // Windows uses the low four bits itself: 0xF032 must still match SC_MAXIMIZE, 0xF030.
    switch (nID & 0xFFF0) {
    case SC_MAXIMIZE:
        page.ShowWindow(SW_SHOWMAXIMIZED);
        return true;
    case SC_MINIMIZE:
        page.ShowWindow(SW_SHOWMINIMIZED);
        return true;
    case SC_RESTORE:
        page.ShowWindow(SW_RESTORE);
        return true;
    default:
        return false;
    }
}

} // namespace smspage
