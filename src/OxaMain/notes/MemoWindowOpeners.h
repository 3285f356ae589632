// The two ways the main window opens the memo window: from the menu (modeless,
// beside the main window, keeping every memo unread) and from a reminder's
// answer (modal, on one memo or the due ones, reading them when it closes).
// While one memo window is open the main window's m_pMemoWnd holds it.
#pragma once

#include <platform/CString.h>

class CMainHost;

namespace notes {

// The open memo window brought forward, else a new one on this month's calendar.
void OpenMemoWindow(CMainHost& main);
// 查看详情 (mode 3, the memo's ID) or 查看全部 (mode 4, the reminder's moment
// "%Y-%m-%d %H:%M"): runs the window modally; nothing while a memo window is open.
void RunReminderMemoWindow(CMainHost& main, int nMode, int nNoteId, const CString& strMoment);

} // namespace notes
