// CStoreTestChild: the judging step of the engine and the showing of a judged row.
#include "checkup/StoreTestChild.h"

#include "checkup/StoreTestItem.h"
#include "checkup/StoreTestRequests.h"
#include "checkup/StoreTestRules.h"
#include "client/LocalService.h"

#include <platform/SuperLog.h>

// Runs on the scan's worker and touches no row itself. Kinds other than 1 and 3 keep the judgement
// 0, and a null item answers 0 without posting anything.
int CStoreTestChild::ExamProject(StoreTestProject* pProject, int nPosition)
{
    if (pProject == nullptr)
        return 0;
    int r = 0;
    if (pProject->Kind == 1)
        r = storetest::ExamOnService(pProject->ID);
    else if (pProject->Kind == 3)
        r = storetest::JudgeSettingCheck(pProject->CheckParam, g_strWorkPath);
    // Rows are windows of the list's thread: the judgement goes there to be shown.
    ::PostMessage(GetSafeHwnd(), WM_ROW_JUDGED, static_cast<WPARAM>(nPosition), static_cast<LPARAM>(r));
    return r;
}

LRESULT CStoreTestChild::OnRowJudged(WPARAM wParam, LPARAM lParam)
{
    ShowJudgedRow(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

void CStoreTestChild::ShowJudgedRow(int nPosition, int r)
{
    CStoreTestItem* pRow = Row(nPosition);
    StoreTestProject* pProject = pRow != nullptr ? pRow->Project() : nullptr;
    // The message was posted, so the rows may have been cleared before it arrives; such a
    // judgement is dropped.
    if (pProject == nullptr)
        return;
    // Without texts the row stays hidden and is not counted as a problem; only the log tells of
    // it.
    if (!storetest::ChooseTexts(*pProject, r)) {
        CString strLine;
        strLine.Format(u"体检%d项%s错误", nPosition, pProject->CheckParam.GetString());
        CSuperLog::WriteLog(strLine, enLogError);
        return;
    }
    if (r == 0)
        ++m_nGroupProblems;
    PlaceRow(nPosition);
    ResetScroll(nPosition);
    pRow->Refresh();
    pRow->ShowWindow(SW_SHOW);
    pRow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A heading restarts the count, discarding even a problem it added itself above. If the rows
    // after it are judged 1, 0, 0, the heading's count goes 0, 1, 2, redrawn each time.
    if (pProject->IsHeading()) {
        m_headings.push_back(pRow);
        m_nGroupProblems = 0;
    }
    if (!m_headings.empty()) {
        CStoreTestItem* pHeading = m_headings.back();
        pHeading->SetProblemCount(m_nGroupProblems);
        pHeading->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}
