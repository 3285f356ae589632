// What the two SMS send pages do with a key or a system command: Escape is
// swallowed; Enter sends on the send button or, with Ctrl, in the message box
// (without Ctrl it makes a new line there), closes on the close button and is
// swallowed anywhere else; maximise, minimise and restore are shown directly.
#pragma once

#include <platform/afxwin.h>

namespace smspage {

enum class KeyAction { Pass, Swallow, Send, Close };

KeyAction KeyActionOf(const MSG* pMsg, HWND hSend, HWND hClose, HWND hMessage);
// True when the command was one of the three and is done.
bool ShowBySysCommand(CWnd& page, UINT nID);

} // namespace smspage
