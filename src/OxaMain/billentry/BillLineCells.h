// The bill screen's grid cells: numbers and texts read, texts written, a
// line's numbers read in one go and a recalculation's texts written back, the
// active row and the row count, and the decimals and rules of the current bill
// and options. Every part of the screen reads and writes its cells here.
#pragma once

#include "billentry/BillLines.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <initializer_list>
#include <optional>

class CBillEditDlg;

namespace billcells {

// The cell's number; 0 (or none) when it holds none.
double Number(HWND hGrid, long nCol, long nRow);
std::optional<double> NumberIfAny(HWND hGrid, long nCol, long nRow);
CString Text(HWND hGrid, long nCol, long nRow);
void SetText(HWND hGrid, long nCol, long nRow, const CString& strText);
void Empty(HWND hGrid, long nRow, std::initializer_list<int> columns);
// The line's 品名规格 is not blank.
bool IsNamed(HWND hGrid, long nRow);
long ActiveRow(HWND hGrid);
long RowCount(HWND hGrid);
// An id as the cells and the requests carry it ("%d").
CString IdText(int nId);

billlines::LineNumbers ReadLine(HWND hGrid, long nRow);
void WriteLine(HWND hGrid, long nRow, const billlines::LineTexts& texts);

// The options' decimal places (2 each without a main window) and the bill's kind.
billlines::Decimals DecimalsNow();
billlines::LineRules RulesOf(const CBillEditDlg& dlg);

} // namespace billcells
