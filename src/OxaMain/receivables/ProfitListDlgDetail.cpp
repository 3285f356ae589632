// CProfitListDlg: the detail fill, the switch between the summary and the
// detail, 返回, the drill-down from a summary row and the row change.
#include "receivables/ProfitListDlg.h"

#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

using namespace profit;

namespace {

constexpr const char16_t* kDetailButton = u"明细账(&V)";
constexpr const char16_t* kSummaryButton = u"汇总帐(&V)";

bool MayDrillDown()
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"0901") != FALSE;
}

} // namespace

// ---- the detail ----

bool CProfitListDlg::FillDetailGrid(const Json::Value& reply)
{
    const Sheet sheet = DetailSheet(ReadDetail(reply), m_nView, Formats());
    WriteSheet(sheet);
    return sheet.hasRows;
}

// ---- the two levels ----

void CProfitListDlg::ToggleLevel()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CString strButton;
    m_btnLevel.GetWindowText(strButton);
    const bool bToDetail = strButton == kDetailButton;
    if (bToDetail) {
        pagesteps::Show(m_btnLevel, false);
        m_btnLevel.SetWindowText(kSummaryButton);
        pagesteps::Show(m_frame.m_btnBack, true);
    } else {
        m_btnLevel.SetWindowText(kDetailButton);
        pagesteps::Show(m_btnLevel, MayDrillDown());
        pagesteps::Show(m_frame.m_btnBack, false);
    }
    WriteName(m_strName.IsEmpty() ? CString(AllNamesText(m_nView)) : m_strName);
    ::ShowWindow(hGrid, SW_HIDE);
    // Emptied first, so that the set-up of the other level's columns runs over the rows shown only.
    ClearGrid();
    m_nLevel = bToDetail ? kDetailLevel : kSummaryLevel;
    SetupGrid();
    ShowModeButtons(!bToDetail);
    RunStatistics();
    ::ShowWindow(hGrid, SW_SHOW);
    pagesteps::Show(m_lblMode, false);
}

void CProfitListDlg::OnLevel()
{
    if (!MayDrillDown() || m_frame.m_bChartMode)
        return;
    ToggleLevel();
}

void CProfitListDlg::OnBack()
{
    m_strName.Empty();
    ToggleLevel();
    pagesteps::Show(m_lblMode, true);
}

// ---- the grid's events ----

LRESULT CProfitListDlg::OnGridDblClick(WPARAM, LPARAM)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return 0;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow <= 0)
        return 0;
    SSSetActiveCell(hGrid, 0, nRow);
    if (m_nLevel == kDetailLevel || !MayDrillDown())
        return 0;
    OnRowChange();
    if (m_bHasRows)
        ToggleLevel();
    else
        Statistics();
    return 0;
}

LRESULT CProfitListDlg::OnGridSelect(WPARAM, LPARAM)
{
    OnRowChange();
    return 0;
}

void CProfitListDlg::OnRowChange()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow < 1) {
        SSSetActiveCell(hGrid, 1, kTotalsRow);
        return;
    }
    SSSetActiveCell(hGrid, 0, nRow);
    if (m_nLevel == kDetailLevel)
        return;
    // The row's name and its id go together: whatever asks next asks for the partner or product named.
    const ColumnPlan plan = ColumnsOf(m_nView, kSummaryLevel);
    const CString strName = CUtils::GetCellText(hGrid, plan.name, nRow);
    const bool bAll = strName.IsEmpty() || strName == kTotalsText;
    m_strName = bAll ? CString() : strName;
    const CString strKey = bAll ? CString() : CUtils::GetCellText(hGrid, plan.key, nRow);
    if (m_nView == kProductView) {
        m_strProductKey = strKey;
        m_strProductKeyName = m_strName;
    } else {
        m_strPartnerKey = strKey;
        m_strPartnerKeyName = m_strName;
    }
}
