// CDlgSetCenterItemUserMgr: the operators' rows, their action cells and colours,
// and the highlight of the clicked row.
#include "settings/DlgSetCenterItemUserMgr.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

namespace {

// Turns the service's list of operators into grid rows and looks after their colours. LoadUserList
// clears the old rows, has FillRow write each operator, then pads, numbers and lays out what is
// left over. FillRow stores a row's text colour as a tag on its name cell; PaintRowColours reads
// it back, and OnGridClick relies on that to undo the highlight when another row is chosen.
constexpr int kRowHeight = 23;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
const char16_t* const kAdminSuffix = u"(管理员)";

// A missing position or a row that is not an array reads as a null value. That value is static, so
// the returned reference stays valid after the call.
const Json::Value& Cell(const Json::Value& row, int index)
{
    static const Json::Value none;
    if (!row.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= row.size())
        return none;
    return row[static_cast<Json::ArrayIndex>(index)];
}

} // namespace

void CDlgSetCenterItemUserMgr::LoadUserList()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const HWND hGrid = Grid();
    Json::Value reply;
    // Asked before clearing: a failed request leaves the grid as it was.
    if (!CMVGetJsonData().QueryUserList(u"", reply))
        return;
    // Must run while the grid still has its old row count, since it clears up to that count.
    ClearRows();

    // The reply's rows by position: id, usr, is_mgr, auth, is_stop.
    long nRow = 0;
    const Json::Value& rows = JsonMember(reply, "rows");
    if (rows.isArray()) {
        for (const Json::Value& row : rows) {
            const bool bStopped = JsonInt(Cell(row, 4)) == 1;
            // Skipped before the counter moves, so hidden operators leave no gaps.
            if (bStopped && m_bHideStopped)
                continue;
            ++nRow;
            // The grid only grows inside the loop, one row at a time; the new row needs its
            // height, which must match the one LayoutControls reckons with.
            if (nRow > SSGetMaxRows(hGrid)) {
                SSSetMaxRows(hGrid, nRow);
                SSSetRowHeightInPixels(hGrid, nRow, kRowHeight);
            }
            CString strId;
            strId.Format(u"%d", JsonInt(Cell(row, 0)));
            FillRow(nRow, strId, JsonText(Cell(row, 1)), JsonInt(Cell(row, 2)) == 1, bStopped);
        }
    }
    m_nOperatorRows = nRow;
    // Drops rows left from a longer list and pads a short one: with 13 visible rows, 5 operators
    // give 13 rows and 20 give 20.
    SSSetMaxRows(hGrid, std::max<long>(nRow, m_nVisibleRows));
    NumberRows();
    LayoutScrollBar();

    // The active row may be gone after a deletion. With 30 operators and 21 visible rows, deleting
    // one while row 30 is active leaves 29 rows, and the active row goes back to 1.
    if (m_nActiveRow < 1 || m_nActiveRow > SSGetMaxRows(hGrid))
        m_nActiveRow = 1;
    SSSetActiveCell(hGrid, COL_NAME, m_nActiveRow);
    ::SetFocus(hGrid);
    Invalidate(FALSE);
}

void CDlgSetCenterItemUserMgr::ClearRows()
{
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    // COL_ROW is left out, so the row numbers survive the clearing.
    SSClearDataRange(hGrid, COL_NAME, 1, COL_ID, nRows);
    // Action cells of rows that may hold nobody now go back to plain cells.
    SSSetTypeStaticText(hGrid, &m_cellType, 76);
    SSSetCellTypeRange(hGrid, COL_RENAME, 1, COL_DELETE, nRows, &m_cellType);
    SSSetColorRange(hGrid, COL_ROW, 1, COL_ID, nRows, kWhite, kBlack);
}

void CDlgSetCenterItemUserMgr::FillRow(long nRow, const CString& strId, const CString& strName, bool bAdmin,
                                       bool bStopped)
{
    const HWND hGrid = Grid();
    SSSetData(hGrid, COL_NAME, nRow, bAdmin ? strName + kAdminSuffix : strName);
    SSSetData(hGrid, COL_ID, nRow, strId);
    // An administrator's row offers only the rename and the password, stopped or not.
    const bool bLive = bAdmin || !bStopped;
    SetActionCell(COL_RENAME, nRow, u"修改用户名", bLive);
    SetActionCell(COL_PASSWORD, nRow, u"修改密码", bLive);
    if (bAdmin) {
        for (long col : {long(COL_RIGHTS), long(COL_STOP), long(COL_DELETE)})
            SetBlankCell(col, nRow);
    } else {
        const char16_t* flag = bStopped ? u"1" : u"0";
        SetActionCell(COL_RIGHTS, nRow, u"权限", bLive);
        SetActionCell(COL_STOP, nRow, bStopped ? u"启用" : u"停用", true);
        SetActionCell(COL_DELETE, nRow, u"删除", bLive);
        // The button's caption lives in the cell type, so the cell's text is free to carry the
        // stop flag.
        SSSetData(hGrid, COL_STOP, nRow, flag);
        SSSetData(hGrid, COL_DELETE, nRow, flag);
    }
    // The row's text colour follows its kind; the tag keeps it for when the highlight goes.
    const COLORREF text = bStopped ? kGrey : (bAdmin ? kAdminText : kBlack);
    CString strColour;
    // Kept as a decimal number: kGrey, RGB(130, 130, 130), becomes "8553090". Stopped is tested
    // before administrator, so a stopped administrator is grey, not blue.
    strColour.Format(u"%lu", static_cast<unsigned long>(text));
    SSSetCellTag(hGrid, COL_NAME, nRow, strColour);
    PaintRowColours(nRow);
}

// bLive changes just the caption's colour. The cell is a button either way, and the actions do
// their own checks.
void CDlgSetCenterItemUserMgr::SetActionCell(long nCol, long nRow, const char16_t* caption, bool bLive)
{
    SSSetTypeButton(Grid(), &m_cellType, SSB_PUSH | SSB_FLAT, caption, kWhite, kWhite, kWhite, kWhite,
                    bLive ? kLiveCaption : kGrey);
    SSSetCellType(Grid(), nCol, nRow, &m_cellType);
}

// A static cell fails OnGridButton's test for a button, so clicking it starts nothing.
void CDlgSetCenterItemUserMgr::SetBlankCell(long nCol, long nRow)
{
    SSSetTypeStaticText(Grid(), &m_cellType, 76);
    SSSetCellType(Grid(), nCol, nRow, &m_cellType);
    SSSetData(Grid(), nCol, nRow, u"");
}

void CDlgSetCenterItemUserMgr::PaintRowColours(long nRow)
{
    const CString strColour = CUtils::GetCellTag(Grid(), COL_NAME, nRow);
    // Padding rows that never held an operator have no tag and fall back to black.
    const COLORREF text = strColour.IsEmpty() ? kBlack : static_cast<COLORREF>(wcstoul(strColour, nullptr, 10));
    SSSetColorRange(Grid(), COL_ROW, nRow, COL_ID, nRow, kWhite, text);
}

// Numbers the empty padding rows as well, so it has to run after each change of the row count.
void CDlgSetCenterItemUserMgr::NumberRows()
{
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = 1; row <= nRows; ++row) {
        CString strNo;
        strNo.Format(u"%ld", row);
        SSSetData(hGrid, COL_ROW, row, strNo);
    }
}

LRESULT CDlgSetCenterItemUserMgr::OnGridClick(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != IDC_GRID)
        return 0;
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Row 0 is the header, which takes no highlight.
    if (nRow < 1)
        return 0;
    // The old row takes its own colours back; the page keeps a stopped row grey.
    if (m_nActiveRow >= 1 && m_nActiveRow <= SSGetMaxRows(hGrid))
        PaintRowColours(m_nActiveRow);
    // The tint comes after the restoring above; the other way round, a second click on the active
    // row would wipe its highlight.
    SSSetColorRange(hGrid, COL_ROW, nRow, COL_ID, nRow, kActiveBack, kBlack);
    m_nActiveRow = nRow;
    if (nCol == COL_DELETE)
        SSSetActiveCell(hGrid, COL_ROW, nRow);
    return 0;
}
