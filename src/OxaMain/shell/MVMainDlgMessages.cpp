// The main window's private messages from pages, pop-ups and workers, and the
// system messages it handles in a way of its own. (The tab strip's three
// messages: MVMainDlgCommands.cpp; frame painting: MVMainDlgFrame.cpp.)
#include "shell/MVMainDlg.h"

#include "client/MVGetJsonData.h"
#include "notes/MemoWindowOpeners.h"
#include "shell/ExitMgsBox.h"
#include "shell/PopupMsgBoxDlg.h"

#include <MVBLL/SysBLL.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>

#include <memory>

namespace {

constexpr UINT kMenuReleaseDelayMs = 350;

} // namespace

// ---- private messages ----

LRESULT CMVMainDlg::OnMemoAnswer(WPARAM wParam, LPARAM lParam)
{
    // 2 and 4 carry a copy of the date text that is ours to free.
    std::unique_ptr<CString> pDate;
    if (wParam == 2 || wParam == 4)
        pDate.reset(reinterpret_cast<CString*>(lParam));
    switch (wParam) {
    case 1: {
        CMVGetJsonData data;
        data.AnswerMemoReminder(static_cast<int>(lParam), 0);
        break;
    }
    case 2: {
        if (pDate == nullptr)
            break;
        CSysBLL bll;
        CStringArray arrDue;
        LoadNoteReminders(m_strUserName, bll.CString2LongCTime(*pDate), arrDue);
        CMVGetJsonData data;
        data.AnswerDueMemoReminders(arrDue, 0);
        break;
    }
    case 3:
        notes::RunReminderMemoWindow(*this, 3, static_cast<int>(lParam), CString());
        break;
    case 4:
        if (pDate != nullptr)
            notes::RunReminderMemoWindow(*this, 4, 0, *pDate);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CMVMainDlg::OnOpenStockWarning(WPARAM, LPARAM)
{
    OpenPageByTitle(u"库存预警报告", 1);
    return 1;
}

LRESULT CMVMainDlg::OnNothing(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMVMainDlg::OnMenuRelease(WPARAM, LPARAM)
{
    try {
        if (GetSafeHwnd() != nullptr)
            SetTimer(ID_TIMER_MENU_RELEASE, kMenuReleaseDelayMs);
    } catch (...) {
        CSuperLog::WriteLog(u"release menu errors", enLogError);
    }
    return 0;
}

LRESULT CMVMainDlg::OnMemoReminderReady(WPARAM, LPARAM)
{
    // The notice is not kept: it closes itself and leaves the notice list.
    ShowPopupNotice(u"备忘录提醒", &m_arrNoteReminders, nullptr, 0, 3000);
    return 0;
}

LRESULT CMVMainDlg::OnCheckText(WPARAM, LPARAM lParam)
{
    const auto* pText = reinterpret_cast<const CString*>(lParam);
    return pText != nullptr && !pText->IsEmpty() ? 1 : 0;
}

LRESULT CMVMainDlg::OnRestartRequest(WPARAM, LPARAM)
{
    m_bQuietClose = 1;
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"1", CExitMgsBox::SettingsFile());
    ShowWindow(SW_HIDE);
    RestartProgram(1);
    return 0;
}

// ---- system messages ----

void CMVMainDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (point.y >= 0 && point.y < kDoubleClickBand)
        OnMaximizeButton();
    CDialog::OnLButtonDblClk(nFlags, point);
}

void CMVMainDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if ((GetStyle() & WS_SYSMENU) == 0)
        ModifyStyle(0, WS_SYSMENU);
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    RebuildBackground();
}

BOOL CMVMainDlg::OnNcActivate(BOOL)
{
    // The caption is the window's own painting: no default non-client frame.
    RebuildBackground();
    return TRUE;
}

void CMVMainDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (lpMMI != nullptr) {
        lpMMI->ptMinTrackSize.x = kMinTrackWidth;
        lpMMI->ptMinTrackSize.y = kMinTrackHeight;
    }
    CDialog::OnGetMinMaxInfo(lpMMI);
}

BOOL CMVMainDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_pHomePanel != nullptr && m_pHomePanel->GetSafeHwnd() != nullptr && m_pHomePanel->IsWindowVisible())
        m_pHomePanel->SetFocus();
    return CDialog::OnMouseWheel(nFlags, zDelta, pt);
}
