// The item grid's cells as the bill lines use them: numbers and texts read,
// texts written, a line's numbers read in one go and a recalculation's texts
// written back, and the rules of the current bill and options.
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

billlines::LineNumbers ReadLine(HWND hGrid, long nRow);
void WriteLine(HWND hGrid, long nRow, const billlines::LineTexts& texts);

// The options of the main window (defaults without one) and the bill's kind.
billlines::Decimals DecimalsNow();
billlines::LineRules RulesOf(const CBillEditDlg& dlg);

} // namespace billcells
