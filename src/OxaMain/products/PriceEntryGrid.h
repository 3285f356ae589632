// What the two price entry pages share (a product's prices for many partners,
// a partner's prices for many products): the row counts, the active row's
// colours and the name cell drawn as one with its "…" cell beside it.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>
#include <platform/afxwin.h>
#include <platform/mfc/DialogTemplate.h>

#include <initializer_list>

class CPPToolTip;

namespace priceentry {

inline constexpr COLORREF kActiveBack = 0xFFEBE1; // RGB(225, 235, 255)
inline constexpr COLORREF kRowBack = 0xFFFFFF;
inline constexpr COLORREF kRowText = 0x3C3C3C;
inline constexpr COLORREF kPairBorder = 0xB2B2B2; // RGB(178, 178, 178)
inline constexpr int kHeaderHeight = 26;
inline constexpr int kRowHeight = 23;
inline constexpr int kGridTop = 34;
inline constexpr int kStartRows = 13;

// The data rows that fit a page of that client height under the grid's top.
int VisibleRows(int nClientHeight);
// The grid's row count after a resize: the rows that fit, but never fewer
// than the last row that holds something (a resize drops no entered row).
long RowsAfterResize(long nVisible, long nLastFilled);
// The row one step up (-1) or down (+1), wrapping at both ends.
long WrapRow(long nRow, int nStep, long nRows);

// The last row whose cell in that column holds text; 0 when none.
long LastFilledRow(HWND hGrid, long nCol);
// The pair (nCol, nCol + 1) of one row drawn as one cell: grey outer edges,
// the border between them in the inner colour (the row's background).
void SetPairBorders(HWND hGrid, long nCol, long nRow, COLORREF crInner);
// The pairs' inner borders of every row, the active row's (when above 0) in its colour.
void SetRowPairs(HWND hGrid, long nActiveRow, std::initializer_list<long> pairCols);
// The "…" of nMarkCol and the pairs' active borders moved from the row left
// (when still in the grid) to nRow, then every row repainted.
void MoveRowMark(HWND hGrid, long nOldRow, long nRow, long nMarkCol, std::initializer_list<long> pairCols);
// Every row white from column 1 on, the active row (when above 0) highlighted.
void PaintRows(HWND hGrid, long nActiveRow);
// The "…" cells' font: 楷体_GB2312, 16 high, 8 wide, light.
void SetMarkerFont(HWND hGrid, long nCol, long nRow);
// The grid cell's screen point at (right - dx, top + dy) for a balloon.
POINT CellPoint(HWND hGrid, long nCol, long nRow, int nFromRight, int nFromTop);
// The shop's price decimals (2 without a main window).
int PriceDecimals();
// A popup or page that exists and shows.
bool Shown(CWnd* pWnd);

// One control of a page's template (placed later by the page's layout).
struct PageItem {
    int id;
    const char16_t* cls;
    const char16_t* text;
    DWORD style;
};
inline constexpr DWORD kShownItem = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kButtonItem = kShownItem | BS_OWNERDRAW | WS_TABSTOP;
// A price entry page's template: a child page of 600 x 400 units in 宋体 9.
platform::DialogTemplate PageTemplate(std::initializer_list<PageItem> items);
// The page white, with the grey line under its band of boxes.
void PaintPage(CWnd& page);
// The page's balloon, over the page.
void CreateBalloon(CPPToolTip& tip, CWnd* pPage);
// The box's text cleaned; empty while it shows its hint.
CString BoxText(CWnd& box, const CString& strHint);
// Every data cell emptied (the row count stays).
void ClearCells(HWND hGrid);
// The active cell one row up (-1) or down (+1), wrapping.
void StepActiveRow(HWND hGrid, int nStep);
// A box losing the focus: its popup hidden unless the focus went to it (or
// stayed in the box), and the balloon with it.
void LeaveBox(CWnd* pPopup, HWND hBox, CPPToolTip& tip);
// A click on the page: the balloon and that popup hidden.
void HideOnClick(CPPToolTip& tip, CWnd* pPopup);

// A popup or page owned by a screen: its window destroyed, the object deleted.
template <class Popup> void DropPopup(Popup*& pPopup)
{
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->DestroyWindow();
    delete pPopup;
    pPopup = nullptr;
}

} // namespace priceentry
