// The steps of a person at the bill page, shared by the bill scenarios: open the
// page from the home tile, pick a partner and products, type quantities.
#pragma once

#include "ScenarioHarness.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillMainDlg.h"

#include <platform/kits/Grid.h>

#include <json/value.h>

class CCompSelectDlg;

#include <QPoint>
#include <QString>

#include <functional>
#include <string>
#include <utility>

namespace oxa::scenario::bills {

using E = CBillEditDlg;

std::string Utf8(const CString& text);
double Number(const CString& text); // a shown amount, separators ignored
QPoint CentreOf(const RECT& rect);
// The centre of a list view's row, in the list's client coordinates.
QPoint ListRowCentre(Driver& person, HWND list, int row);
CBillMainDlg* BillPage();           // the bill container in the active tab (GUI thread)
CBillEditDlg* EntryPage();
bool Shown(CWnd* window);
// The entry page, shown with its bill number and settled (its own delayed focus done); null when it never showed.
CBillEditDlg* WaitEntryPage(Driver& person);
// A new page puts the caret into the partner name a moment after it opens (its 200 ms timer), which a person
// sees before typing: waits for it.
void WaitSettled(Driver& person, CBillEditDlg* entry);
// The page of a home tile ("销售单", "进货单"), clicked where it was drawn.
CBillEditDlg* OpenFromHomeTile(Driver& person, const CString& tile);
// A home tile clicked where it was drawn; false when it never was.
bool ClickHomeTile(Driver& person, const CString& tile);
CString ItemText(Driver& person, CWnd* dlg, int id);
CString CellText(Driver& person, HWND grid, long col, long row);
QPoint CellCentre(Driver& person, HWND grid, long col, long row);
// The grid's cell editor open on (col, row) with the focus, or null.
HWND WaitEditor(Driver& person, HWND grid, long col, long row);
std::pair<long, long> ActiveCellOf(HWND grid); // GUI thread
std::pair<long, long> ActiveCell(Driver& person, HWND grid);
// Replaces a field's text as a person does: a click, everything selected, the new text.
void Retype(Driver& person, HWND field, const QString& text);
// A key where the keyboard's focus is.
void KeyToFocus(Driver& person, int qtKey);
// Typing into the active cell's editor; what the cell held is replaced.
void TypeIntoActiveCell(Driver& person, HWND grid, long col, long row, const QString& text);
// A product by a part of its pinyin in 品名规格 of the row, taken with Enter from the picker.
void PickProduct(Driver& person, CBillEditDlg* entry, HWND grid, long row, const QString& pinyin);
// The quantity typed where Enter left the active cell.
void TypeQuantity(Driver& person, HWND grid, long row, const QString& qty);
// The unit of a line from its unit drop-down (row unitRow of the list, double-clicked, which closes it); the
// person then clicks the line's quantity. With a shot name, the drop-down is photographed over the main window.
void PickUnit(Driver& person, CBillEditDlg* entry, HWND grid, long row, int unitRow, const CString& unit,
              const QString& shot = QString());
// A partner through the partner picker: a part of its name, Down, Enter; the edit then reads fullName.
void PickPartner(Driver& person, CBillEditDlg* entry, const QString& part, const CString& fullName);
// The same on any screen: its partner edit and its picker (null until made; GUI thread).
void PickPartnerIn(Driver& person, HWND partner, const std::function<CCompSelectDlg*()>& picker, const QString& part,
                   const CString& fullName);
// Pressing one of the page's action buttons stores the bill: a new, empty bill with
// another number stands on the page afterwards.
void StoreWith(Driver& person, CBillEditDlg* entry, int button);
// One number of a store record found by name, read as the program reads it.
double StoreNumber(Driver& person, const CString& table, const CString& name, const char* field);
inline double Stock(Driver& person, const CString& product) { return StoreNumber(person, u"products", product, "cur_stock"); }
inline double Balance(Driver& person, const CString& partner) { return StoreNumber(person, u"companies", partner, "cur_amt"); }
inline double Cash(Driver& person) { return StoreNumber(person, u"accts", u"现金", "cur_amt"); }
// The rows of a read-only query, as the program sends them.
Json::Value Select(Driver& person, const CString& sql);

} // namespace oxa::scenario::bills
