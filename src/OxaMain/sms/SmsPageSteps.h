// What the two SMS send pages share: their keys (Escape swallowed; Enter sends
// on the send button or, with Ctrl, in the message box, where without Ctrl it
// makes a new line; it closes on the close button and is swallowed anywhere
// else), the system commands maximise, minimise and restore shown directly,
// and the reading of their edits.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <functional>

class CSkinEdit;

namespace smspage {

enum class KeyAction { Pass, Swallow, Send, Close };

KeyAction KeyActionOf(const MSG* pMsg, HWND hSend, HWND hClose, HWND hMessage);
// The page's keys done: true when the message is taken (sent, closed or swallowed).
bool TakeKey(const MSG* pMsg, HWND hSend, HWND hClose, HWND hMessage, const std::function<void()>& send,
             const std::function<void()>& close);
// True when the command was one of the three and is done.
bool ShowBySysCommand(CWnd& page, UINT nID);

CString TextOf(const CWnd& edit);
// The recipients as typed: empty while the edit shows its cue (the skinned edit
// writes its cue back as its text when it paints, which clears its cue flag).
CString TypedRecipients(const CSkinEdit& edit, const char16_t* cue);

} // namespace smspage
