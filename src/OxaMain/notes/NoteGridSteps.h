// What the memo list page and the memo month view share: the memo grid (its
// set-up, rows, keys and the memo of a row) and the looks of the day buttons and
// 整月.
#pragma once

#include <MVBLL/AcctiveNoteInfo.h>
#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <vector>

namespace notegrid {

inline constexpr long kRowsPerPage = 12;
inline constexpr int kRowHeight = 23;
inline constexpr int kHeaderHeight = 26;
inline constexpr COLORREF kHighlightBack = 0xFFEBE1;
inline constexpr COLORREF kHighlightText = 0x3C3C3C;
inline constexpr COLORREF kNormalBack = 0xFFFFFF;
inline constexpr COLORREF kNormalText = 0x3C3C3C;

enum Column { COL_TIME = 1, COL_CONTENT = 2, COL_REMIND = 3, COL_SWITCH = 4, COL_DELETE = 5, COL_EDIT = 6, COL_ID = 7 };
inline constexpr long kColumns = COL_ID;

// Twelve rows of seven columns under the headers 行号 日期 内容 提醒 操作 ID, every
// cell static text; nRowResize is the user-resize setting of every row.
void InitGrid(HWND hGrid, int nRowResize);
void InitCellTypes(HWND hGrid);
// The columns' shares of the grid's width (the content takes the rest, the ID none).
void SizeColumns(HWND hGrid, int nWidth);
// Clears the data rows and raises the row count to the memos (never lowers it).
void PrepareRows(HWND hGrid, size_t nNotes);
// Row r (from 1) of memo: 删除, 修改, the reminder column, the time, the text and the ID.
void FillRow(HWND hGrid, long nRow, const CAcctiveNoteInfo& note);
// The memo ID of a row, 0 when the row holds none.
int NoteIdAt(HWND hGrid, long nRow);
// Up or Down in the grid: the active cell one row on in its column, wrapping
// round the grid's rows; the new row highlighted. False when the key is no such key.
bool StepActiveRow(HWND hGrid, bool bDown);
// The active row in the highlight colours, the other rows normal; the active row.
long HighlightActiveRow(HWND hGrid);
// A key-down of Up or Down for the grid (its focus, or a window inside it): the step
// taken and true (the key is eaten); false for any other message.
bool StepOnArrowKey(HWND hGrid, const MSG* pMsg);

// ---- the day buttons and 整月, the year and month row ----
// The calendar view and list view buttons' pictures.
void SetViewButtonLooks(CSkinBtn& calendarView, CSkinBtn& listView, const CString& strWorkPath);
// The previous and next buttons and the year and month buttons between them.
void SetYearMonthLooks(CSkinBtn& prevYear, CSkinBtn& year, CSkinBtn& nextYear, CSkinBtn& prevMonth, CSkinBtn& month,
                       CSkinBtn& nextMonth, const CString& strWorkPath);
void SetDayLook(CSkinBtn& button, const CString& strWorkPath);
void SetSelectedDayLook(CSkinBtn& button, const CString& strWorkPath);
void SetTodayLook(CSkinBtn& button, const CString& strWorkPath);
// 整月's look as the window opens: pressed, lit under the pointer.
void SetWholeMonthLook(CSkinBtn& button, const CString& strWorkPath, const char16_t* pszNormal);
// 整月 marked: pressed in every state.
void MarkWholeMonth(CSkinBtn& button, const CString& strWorkPath);

} // namespace notegrid
