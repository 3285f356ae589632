// The memo grid and the day buttons' looks, shared by the list page and the month view.
#include "notes/NoteGridSteps.h"

#include "notes/NoteRules.h"

#include "framework/PageSteps.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <algorithm>

namespace notegrid {

namespace {

// InitCellTypes and PrepareRows both use this style, so a cell reset before a new fill gets the
// same text type it had at set-up.
constexpr long kStaticTextStyle = 72;
constexpr COLORREF kButtonFace = 0xFFFFFF;
// A COLORREF keeps blue in the high byte: 0x6F5033 is red 0x33, green 0x50, blue 0x6F.
constexpr COLORREF kButtonText = 0x6F5033;

// The caption belongs to the cell type, not to the cell's data. That is why PrepareRows sets the
// type back as well as clearing the data: clearing alone is no way to turn a button into text.
void SetButtonCell(HWND hGrid, long nCol, long nRow, const char16_t* caption)
{
    SS_CELLTYPE type;
    SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, caption, kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetCellType(hGrid, nCol, nRow, &type);
}

// One picture serves all four states, so the button looks the same under the pointer, pressed or
// disabled until another look is set.
void SetAll(CSkinBtn& button, const CString& strFile)
{
    button.SetImage(strFile, strFile, strFile, strFile, 0);
    // A look may be set before the button has a window; only an existing window is asked to
    // repaint.
    if (button.GetSafeHwnd() != nullptr)
        button.Invalidate();
}

// Ends in a backslash, so callers append a bare file name.
CString Folder(const CString& strWorkPath)
{
    return strWorkPath + u"\\Skin2\\activenote\\";
}

} // namespace

void InitGrid(HWND hGrid, int nRowResize)
{
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxRows(hGrid, kRowsPerPage);
    SSSetMaxCols(hGrid, kColumns);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    // Row 0 is the header row; its own height is set after the general one.
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    // Indexed by column number, with the row header at 0. It needs kColumns + 1 entries in the
    // order of the Column enum, or the loop below reads past its end or labels the wrong column.
    const char16_t* const headers[] = {u"行号", u"日期", u"内容", u"提醒", u"提醒", u"操作", u"操作", u"ID"};
    for (long col = 0; col <= kColumns; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // Header cells 3 and 4, and 5 and 6, are merged in row 0 only, so each doubled caption shows
    // once while the columns below stay separate.
    SSAddCellSpan(hGrid, COL_REMIND, 0, 2, 1);
    SSAddCellSpan(hGrid, COL_DELETE, 0, 2, 1);
    SSSetUserResizeCol(hGrid, SS_ALL, SS_RESIZE_ON);
    SSSetUserResizeRow(hGrid, SS_ALL, nRowResize);
}

void InitCellTypes(HWND hGrid)
{
    SS_CELLTYPE text;
    SSSetTypeStaticText(hGrid, &text, kStaticTextStyle);
    SSSetCellType(hGrid, SS_ALL, SS_ALL, &text);
}

void SizeColumns(HWND hGrid, int nWidth)
{
    // The time column a little wider than 0.15: this layer's font sets "2024-05-16 09:07" wider than one line of it.
    static const double shares[kColumns + 1] = {0.07, 0.18, -1, 0.08, 0.05, 0.05, 0.05, 0};
    // The shares start with the row header at index 0. The fixed ones add up to 0.48, so the
    // content column, marked -1, is left about 0.52 of the width: some 520 of 1000 pixels.
    CUtils::SetColumnWidthsByShare(hGrid, nWidth, kColumns + 1, shares);
}

// Must run before the FillRow calls of a fill: it makes the rows they write to, and it removes old
// switch buttons, which FillRow leaves alone when a memo has none.
void PrepareRows(HWND hGrid, size_t nNotes)
{
    // The count from before any growth, so the reset below covers the rows of earlier fills, also
    // those beyond the new memos.
    const long nRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, kColumns, nRows);
    // Cells that were buttons in an earlier fill read as text again.
    SS_CELLTYPE text;
    SSSetTypeStaticText(hGrid, &text, kStaticTextStyle);
    SSSetCellTypeRange(hGrid, 1, 1, kColumns, nRows, &text);
    // With 12 rows, 20 memos raise the count to 20; a later fill of 5 keeps 20, the last 15 blank.
    if (static_cast<long>(nNotes) > nRows)
        SSSetMaxRows(hGrid, static_cast<long>(nNotes));
}

void FillRow(HWND hGrid, long nRow, const CAcctiveNoteInfo& note)
{
    SetButtonCell(hGrid, COL_DELETE, nRow, u"删除");
    SetButtonCell(hGrid, COL_EDIT, nRow, u"修改");
    const notes::RowLook look = notes::LookOf(note);
    // An empty caption leaves the cell as the static text PrepareRows made it.
    if (!look.strButton.IsEmpty())
        SetButtonCell(hGrid, COL_SWITCH, nRow, look.strButton);
    SSSetData(hGrid, COL_REMIND, nRow, look.strRemind);
    SSSetData(hGrid, COL_TIME, nRow, note.ActiveNoteTime);
    SSSetData(hGrid, COL_CONTENT, nRow, note.ActiveContent);
    CString id;
    id.Format(u"%d", note.ActiveNoteID);
    // Kept as text in the row itself; NoteIdAt reads it back, so a row finds its memo without a
    // separate list.
    SSSetData(hGrid, COL_ID, nRow, id);
}

int NoteIdAt(HWND hGrid, long nRow)
{
    // Row 0 is the header, whose ID cell holds a caption, not a memo.
    if (nRow < 1)
        return 0;
    // A blank row's empty text converts to 0, the same answer as for the header, so callers need
    // one test only.
    return _wtoi(CUtils::GetCellText(hGrid, COL_ID, nRow));
}

// Returns true even for a grid without rows, so StepOnArrowKey eats the key there too.
bool StepActiveRow(HWND hGrid, bool bDown)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const long nRows = SSGetMaxRows(hGrid);
    if (nRows < 1)
        return true;
    // Wraps over the grid's row count, not the memo count: with 12 rows, Down from 12 goes to 1
    // and Up from 1 to 12. The step can land on a blank row, where NoteIdAt gives 0.
    if (bDown)
        nRow = nRow >= nRows ? 1 : nRow + 1;
    else
        nRow = nRow <= 1 ? nRows : nRow - 1;
    SSSetActiveCell(hGrid, nCol, nRow);
    // Comes after the move, because the colouring goes by the cell that is active at that moment.
    HighlightActiveRow(hGrid);
    return true;
}

long HighlightActiveRow(HWND hGrid)
{
    return pagesteps::HighlightActiveRow(hGrid, kHighlightBack, kHighlightText, kNormalBack, kNormalText);
}

bool StepOnArrowKey(HWND hGrid, const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_DOWN && pMsg->wParam != VK_UP))
        return false;
    // Any one of three signs is enough: the focus is in the grid, the message is for the grid, or
    // it is for a direct child of it.
    if (!pagesteps::FocusInGrid(hGrid) && pMsg->hwnd != hGrid && ::GetParent(pMsg->hwnd) != hGrid)
        return false;
    return StepActiveRow(hGrid, pMsg->wParam == VK_DOWN);
}

void SetViewButtonLooks(CSkinBtn& calendarView, CSkinBtn& listView, const CString& strWorkPath)
{
    const CString mode = strWorkPath + u"\\Skin2\\chartmode\\";
    // SetImage takes the pictures in the order normal, hover, pressed, disabled.
    calendarView.SetImage(mode + u"chartmode_normal.bmp", mode + u"chartmode_on.bmp", mode + u"chartmode_press.bmp",
                          mode + u"chartmode_disable.bmp", 0);
    listView.SetImage(mode + u"gridmode_normal.bmp", mode + u"gridmode_on.bmp", mode + u"gridmode_press.bmp",
                      mode + u"gridmode_disable.bmp", 0);
}

void SetYearMonthLooks(CSkinBtn& prevYear, CSkinBtn& year, CSkinBtn& nextYear, CSkinBtn& prevMonth, CSkinBtn& month,
                       CSkinBtn& nextMonth, const CString& strWorkPath)
{
    const CString f = Folder(strWorkPath);
    // Normal and disabled the plain picture, hover and down the pressed one.
    const auto pair = [&f](CSkinBtn& button, const char16_t* normal, const char16_t* press) {
        button.SetImage(f + normal, f + press, f + press, f + normal, 0);
    };
    // Year and month buttons of the same role share their pictures, so a changed bitmap shows in
    // both rows.
    for (CSkinBtn* pButton : {&prevYear, &prevMonth})
        pair(*pButton, u"btn_prev_normal.bmp", u"btn_prev_press.bmp");
    for (CSkinBtn* pButton : {&year, &month})
        pair(*pButton, u"btn_down_normal.bmp", u"btn_down_press.bmp");
    for (CSkinBtn* pButton : {&nextYear, &nextMonth})
        pair(*pButton, u"btn_next_normal.bmp", u"btn_next_press.bmp");
}

// Replaces all four pictures and so undoes SetSelectedDayLook and SetTodayLook. No state is kept
// here: the look set last is the one shown.
void SetDayLook(CSkinBtn& button, const CString& strWorkPath)
{
    const CString f = Folder(strWorkPath);
    button.SetImage(f + u"btn_normal.bmp", f + u"btn_on.bmp", f + u"btn_press.bmp", f + u"btn_disable.bmp", 0);
    if (button.GetSafeHwnd() != nullptr)
        button.Invalidate();
}

void SetSelectedDayLook(CSkinBtn& button, const CString& strWorkPath)
{
    SetAll(button, Folder(strWorkPath) + u"btn_press.bmp");
}

void SetTodayLook(CSkinBtn& button, const CString& strWorkPath)
{
    const CString f = Folder(strWorkPath);
    button.SetImage(f + u"btn_today_normal.bmp", f + u"btn_today_on.bmp", f + u"btn_today_press.bmp",
                    f + u"btn_today_disable.bmp", 0);
    if (button.GetSafeHwnd() != nullptr)
        button.Invalidate();
}

// pszNormal is a bare file name in the activenote folder and replaces the normal picture only. No
// repaint is requested here.
void SetWholeMonthLook(CSkinBtn& button, const CString& strWorkPath, const char16_t* pszNormal)
{
    const CString f = Folder(strWorkPath);
    button.SetImage(f + pszNormal, f + u"btn_allmonth_on.bmp", f + u"btn_allmonth_press.bmp",
                    f + u"btn_allmonth_disable.bmp", 0);
}

void MarkWholeMonth(CSkinBtn& button, const CString& strWorkPath)
{
    SetAll(button, Folder(strWorkPath) + u"btn_allmonth_press.bmp");
}

} // namespace notegrid
