/*
 * Carries values between the grid and the plain structs of billlines. A recalculation reads a line
 * with ReadLine, takes its rules from RulesOf and puts the resulting texts back through WriteLine.
 * Nothing is stored here: the state lies in the grid, the dialog and the main window's options.
 */
#include "billentry/BillLineCells.h"

#include "billentry/BillEditDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

namespace billcells {

using Col = CBillEditDlg::Column;

double Number(HWND hGrid, long nCol, long nRow)
{
    return NumberIfAny(hGrid, nCol, nRow).value_or(0.0);
}

// Keeps "no number" apart from a real 0, which Number folds together.
std::optional<double> NumberIfAny(HWND hGrid, long nCol, long nRow)
{
    double value = 0;
    if (!hGrid || !SSGetFloat(hGrid, nCol, nRow, &value))
        return std::nullopt;
    return value;
}

CString Text(HWND hGrid, long nCol, long nRow)
{
    return CUtils::GetCellText(hGrid, nCol, nRow);
}

void SetText(HWND hGrid, long nCol, long nRow, const CString& strText)
{
    if (hGrid)
        SSSetData(hGrid, nCol, nRow, strText);
}

void Empty(HWND hGrid, long nRow, std::initializer_list<int> columns)
{
    for (int col : columns)
        SetText(hGrid, col, nRow, CString());
}

bool IsNamed(HWND hGrid, long nRow)
{
    CString name = Text(hGrid, Col::kColName, nRow);
    // Trims only the local copy; the cell keeps its spaces, and a name made of spaces counts as
    // blank.
    name.Trim();
    return !name.IsEmpty();
}

long ActiveRow(HWND hGrid)
{
    long col = 0, row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    return row;
}

long RowCount(HWND hGrid)
{
    return SSGetMaxRows(hGrid);
}

CString IdText(int nId)
{
    CString text;
    text.Format(u"%d", nId);
    return text;
}

// A cell without a number arrives as 0. For the ratio the calculations in billlines take that as
// 1.
billlines::LineNumbers ReadLine(HWND hGrid, long nRow)
{
    billlines::LineNumbers line;
    line.dQty = Number(hGrid, Col::kColQty, nRow);
    line.dListPrice = Number(hGrid, Col::kColListPrice, nRow);
    line.dRatePercent = Number(hGrid, Col::kColRate, nRow);
    line.dPrice = Number(hGrid, Col::kColPrice, nRow);
    line.dAmount = Number(hGrid, Col::kColAmount, nRow);
    line.dRatio = Number(hGrid, Col::kColRatio, nRow);
    return line;
}

void WriteLine(HWND hGrid, long nRow, const billlines::LineTexts& texts)
{
    // A text that was not set leaves its cell alone, while an empty text that is set clears it.
    // FromListPrice relies on this: it sets neither list price nor rate, so the operator's entries
    // stay.
    const auto put = [&](int col, const std::optional<CString>& text) {
        if (text)
            SetText(hGrid, col, nRow, *text);
    };
    put(Col::kColQty, texts.qty);
    put(Col::kColBaseQty, texts.baseQty);
    put(Col::kColBasePrice, texts.basePrice);
    put(Col::kColListPrice, texts.listPrice);
    put(Col::kColRate, texts.ratePercent);
    put(Col::kColPrice, texts.price);
    put(Col::kColAmount, texts.amount);
}

billlines::Decimals DecimalsNow()
{
    billlines::Decimals dec;
    // Without a main window the struct's own defaults stand.
    if (g_pMainDlg) {
        dec.nCount = g_pMainDlg->m_nCountDecimals;
        dec.nPrice = g_pMainDlg->m_nPriceDecimals;
        dec.nMoney = g_pMainDlg->m_nMoneyDecimals;
    }
    return dec;
}

billlines::LineRules RulesOf(const CBillEditDlg& dlg)
{
    billlines::LineRules rules;
    rules.dec = DecimalsNow();
    // Kind "2" makes positive quantities negative in the line calculations.
    rules.bReturn = dlg.m_strKind == u"2";
    rules.bEachDiscount = g_pMainDlg && g_pMainDlg->m_nIsUseEachDiscount != 0;
    return rules;
}

} // namespace billcells
