// The order lines grid's cells as the screen's files read and write them:
// texts and numbers, emptied cells, the filled test, the active cell and the
// decimals of the options.
#pragma once

#include "billentry/BillLines.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderBillEditDlg.h"

#include <platform/kits/Grid.h>

#include <initializer_list>

namespace ordercells {

inline CString Text(HWND hGrid, long nCol, long nRow)
{
    return hGrid ? CUtils::GetCellText(hGrid, nCol, nRow) : CString();
}

inline void Set(HWND hGrid, long nCol, long nRow, const CString& strText)
{
    if (hGrid)
        SSSetData(hGrid, nCol, nRow, strText);
}

inline void SetIf(HWND hGrid, long nCol, long nRow, const std::optional<CString>& text)
{
    if (text)
        Set(hGrid, nCol, nRow, *text);
}

inline void Empty(HWND hGrid, long nRow, std::initializer_list<int> columns)
{
    for (int col : columns)
        Set(hGrid, col, nRow, CString());
}

// The cell's number; 0 when it holds none.
inline double Number(HWND hGrid, long nCol, long nRow)
{
    double value = 0;
    if (!hGrid || !SSGetFloat(hGrid, nCol, nRow, &value))
        return 0;
    return value;
}

// 品名规格 not blank.
inline bool IsNamed(HWND hGrid, long nRow)
{
    CString name = Text(hGrid, ordercol::kName, nRow);
    name.Trim();
    return !name.IsEmpty();
}

inline bool ActiveCell(HWND hGrid, long& nCol, long& nRow)
{
    nCol = 0;
    nRow = 0;
    return hGrid && SSGetActiveCell(hGrid, &nCol, &nRow) && nRow >= 1;
}

inline long ActiveRow(HWND hGrid)
{
    long col = 0, row = 0;
    ActiveCell(hGrid, col, row);
    return row;
}

inline CString IdText(int nId)
{
    CString text;
    text.Format(u"%d", nId);
    return text;
}

// The options' decimal places (2 each without a main window).
inline billlines::Decimals DecimalsNow()
{
    billlines::Decimals dec;
    if (g_pMainDlg) {
        dec.nCount = g_pMainDlg->m_nCountDecimals;
        dec.nPrice = g_pMainDlg->m_nPriceDecimals;
        dec.nMoney = g_pMainDlg->m_nMoneyDecimals;
    }
    return dec;
}

} // namespace ordercells
