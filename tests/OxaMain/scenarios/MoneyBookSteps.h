// The steps of a person at the money-flow book 资金流水, shared by the money scenarios:
// open it from its home tile, choose the book's account from its drop-down, find the
// page, its grid and its controls.
#pragma once

#include "ScenarioHarness.h"

#include "finance/AccListDlg.h"

#include <platform/CString.h>

#include <QString>

class CCompSelectDlg;
class CPPToolTip;

namespace oxa::scenario::moneybook {

// The book's grid: row 1 the totals, row 2 the opening line, movements from row 3.
namespace col {
constexpr long kDate = 1, kCode = 2, kRemark = 3, kPartner = 4, kItem = 5, kIn = 6, kOut = 7, kBalance = 8,
               kDelete = 13, kChange = 14;
}
constexpr long kTotalsRow = 1, kOpeningRow = 2, kFirstMovement = 3;

// A shown amount as a number: separators and money signs left out; an empty cell is 0.
double ShownAmount(const CString& text);

CAccListDlg* BookPage(); // the book in the active tab, or null (GUI thread)
HWND GridOf(CAccListDlg* page);
HWND PageItem(Driver& person, CWnd* page, int id);

// The book's page from the home tile, settled on 现金 and 本月; null when it never showed.
CAccListDlg* OpenBook(Driver& person);

// The row of a picker's list that shows the name (-1 when none); GUI thread.
int PickerRowOf(CCompSelectDlg* picker, const CString& name);

// The book's account chosen from its drop-down, then 统计.
void ChooseBookAccount(Driver& person, CAccListDlg* page, const CString& account);

// A panel field retyped as a person replaces it, and read back.
void TypeInto(Driver& person, CWnd* page, int id, const QString& text);
// Waits for the page's balloon to show text.
void ExpectBalloon(Driver& person, CPPToolTip& balloon, const CString& text);

} // namespace oxa::scenario::moneybook
