// Cell reads and writes of the bill screen's grids, as texts and numbers.
#pragma once

#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include <platform/CRuntime.h>
#include <platform/CString.h>
#include <platform/kits/Grid.h>

namespace billgrid {

inline CString Text(HWND grid, long col, long row)
{
    return CUtils::GetCellText(grid, col, row);
}

inline void Set(HWND grid, long col, long row, const CString& text)
{
    SSSetData(grid, col, row, text);
}

// The cell's text read as a number; an empty cell is 0.
inline double Number(HWND grid, long col, long row)
{
    return wcstod(CUtils::GetCellNumberText(grid, col, row), nullptr);
}

inline CString IdText(int id)
{
    CString text;
    text.Format(u"%d", id);
    return text;
}

// fmt(x, N) read back as a number.
inline double Round(double value, int decimals)
{
    return wcstod(CUtils::FormatNumber(value, decimals), nullptr);
}

inline long ActiveRow(HWND grid)
{
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    return row;
}

inline long RowCount(HWND grid)
{
    return SSGetMaxRows(grid);
}

// The options' decimal places (2 without a main window).
inline int PriceDecimals()
{
    return g_pMainDlg ? g_pMainDlg->m_nPriceDecimals : 2;
}
inline int CountDecimals()
{
    return g_pMainDlg ? g_pMainDlg->m_nCountDecimals : 2;
}
inline int MoneyDecimals()
{
    return g_pMainDlg ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace billgrid
