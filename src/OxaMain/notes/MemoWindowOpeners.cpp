// The memo window opened from the menu and from a reminder's answer.
#include "notes/MemoWindowOpeners.h"

#include "notes/ActiveNoteMainDlg.h"

#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

namespace notes {

void OpenMemoWindow(CMainHost& main)
{
    if (main.m_pMemoWnd != nullptr && main.m_pMemoWnd->GetSafeHwnd() != nullptr) {
        main.m_pMemoWnd->ShowWindow(SW_SHOW);
        main.m_pMemoWnd->SetForegroundWindow();
        return;
    }
    auto* pWindow = new CActiveNoteMainDlg(&main);
    pWindow->m_bKeepUnread = TRUE;
    pWindow->m_nMode = CActiveNoteMainDlg::MODE_DUE_NOTES;
    pWindow->m_tmCurrent = CTime::GetCurrentTime();
    pWindow->m_bFreeOnDestroy = TRUE;
    main.m_pMemoWnd = pWindow;
    if (!pWindow->Create(CActiveNoteMainDlg::IDD, &main)) {
        main.m_pMemoWnd = nullptr;
        // A window that was made frees itself as it goes; one never made is freed here.
        if (pWindow->GetSafeHwnd() == nullptr)
            delete pWindow;
        return;
    }
    pWindow->ShowWindow(SW_SHOW);
}

void RunReminderMemoWindow(CMainHost& main, int nMode, int nNoteId, const CString& strMoment)
{
    if (main.m_pMemoWnd != nullptr && main.m_pMemoWnd->GetSafeHwnd() != nullptr)
        return;
    if (nMode != CActiveNoteMainDlg::MODE_ONE_NOTE && nMode != CActiveNoteMainDlg::MODE_DUE_NOTES)
        return;
    CActiveNoteMainDlg window(&main);
    window.m_bKeepUnread = FALSE;
    window.m_nMode = nMode;
    if (nMode == CActiveNoteMainDlg::MODE_ONE_NOTE)
        window.m_nNoteId = nNoteId;
    else
        window.m_tmCurrent = CSysBLL().CString2LongCTime(strMoment);
    // Set while it runs too: a second answer opens no second window over the same memos.
    main.m_pMemoWnd = &window;
    window.DoModal();
    if (main.m_pMemoWnd == &window)
        main.m_pMemoWnd = nullptr;
}

} // namespace notes
