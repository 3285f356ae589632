/*
 * Decides what a key message means on a send page, runs the matching callback, and reads the
 * page's edits. TakeKey is the acting layer over KeyActionOf, which only classifies. Nothing is
 * stored here, so the window handles and callbacks come in with each call.
 */
#include "sms/SmsPageSteps.h"

#include <Widgetry/SkinEdit.h>

namespace smspage {

KeyAction KeyActionOf(const MSG* pMsg, HWND hSend, HWND hClose, HWND hMessage)
{
    if (pMsg->message != WM_KEYDOWN)
        return KeyAction::Pass;
    if (pMsg->wParam == VK_ESCAPE)
        return KeyAction::Swallow;
    if (pMsg->wParam != VK_RETURN)
        return KeyAction::Pass;
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (pMsg->hwnd == hSend || (pMsg->hwnd == hMessage && control))
        return KeyAction::Send;
    if (pMsg->hwnd == hClose)
        return KeyAction::Close;
    return pMsg->hwnd == hMessage ? KeyAction::Pass : KeyAction::Swallow;
}

// A true result means the message must go no further; false leaves it to normal handling, such as
// Ctrl-less Enter making a new line in the message box.
bool TakeKey(const MSG* pMsg, HWND hSend, HWND hClose, HWND hMessage, const std::function<void()>& send,
             const std::function<void()>& close)
{
    switch (KeyActionOf(pMsg, hSend, hClose, hMessage)) {
    case KeyAction::Swallow:
        return true;
    case KeyAction::Send:
        send();
        return true;
    case KeyAction::Close:
        close();
        return true;
    case KeyAction::Pass:
        break;
    }
    return false;
}

CString TextOf(const CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    return text;
}

// Both the flag and the text are tested, so a typed text equal to the cue also counts as empty.
CString TypedRecipients(const CSkinEdit& edit, const char16_t* cue)
{
    if (edit.IsShowingTips())
        return CString();
    const CString text = TextOf(edit);
    return text == cue ? CString() : text;
}

bool ShowBySysCommand(CWnd& page, UINT nID)
{
    // The low four bits belong to Windows and would spoil the comparison.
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
