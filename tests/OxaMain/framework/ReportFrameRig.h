#pragma once
// What the tests of pages holding the report frame share: a key as the page's
// message loop hands it over, a picker's day changed as the picker reports it,
// a control's look and place, the grid's active cell and the operator's rights.
#include "framework/ReportFrame.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CodePage.h>

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test::reportrig {

// A key pressed where the focus is, through the page's PreTranslateMessage; true when the page took it.
inline bool PressKey(CWnd& page, UINT key)
{
    MSG msg{};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return page.PreTranslateMessage(&msg) != FALSE;
}

// The frame's start (or end) picker set to day and its change sent to the page.
inline void ChangeFrameDate(CWnd& page, CReportFrame& frame, bool bStart, const CTime& day)
{
    CDateTimeCtrl& picker = bStart ? frame.m_dtStart : frame.m_dtEnd;
    picker.SetTime(day);
    NMHDR hdr{};
    hdr.idFrom = static_cast<UINT_PTR>(picker.GetDlgCtrlID());
    hdr.hwndFrom = picker.GetSafeHwnd();
    hdr.code = DTN_DATETIMECHANGE;
    page.SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

inline bool IsShown(const CWnd& page, int id)
{
    return (GetWindowLongW(::GetDlgItem(page.GetSafeHwnd(), id), GWL_STYLE) & WS_VISIBLE) != 0;
}

inline bool IsEnabled(const CWnd& page, int id)
{
    return IsWindowEnabled(::GetDlgItem(page.GetSafeHwnd(), id)) != FALSE;
}

// Where the control stands in the page's client area.
inline CRect PlacedIn(const CWnd& page, int id)
{
    CRect rect;
    ::GetWindowRect(::GetDlgItem(page.GetSafeHwnd(), id), &rect);
    page.ScreenToClient(&rect);
    return rect;
}

// Column col of the rows from 2 down to the first whose column keyCol is empty, as UTF-8.
inline std::vector<std::string> ColumnTexts(HWND grid, long col, long keyCol)
{
    std::vector<std::string> texts;
    for (long row = 2; row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, keyCol, row).IsEmpty(); ++row)
        texts.push_back(platform::WideToUtf8(CUtils::GetCellText(grid, col, row).str()));
    return texts;
}

inline std::pair<long, long> ActiveCell(HWND grid)
{
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    return {col, row};
}

// The operator holds exactly these rights (no administrator).
inline void GrantOnly(CMainHost& main, std::initializer_list<const char16_t*> codes)
{
    main.m_bIsAdmin = 0;
    main.m_arrRights.RemoveAll();
    for (const char16_t* code : codes)
        main.m_arrRights.Add(code);
}

} // namespace oxa::test::reportrig
