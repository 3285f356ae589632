// The steps of a person at the product list "货品库存": open it from the home
// page, pick a category in its tree, read its grid, watch its balloons.
#pragma once

#include <functional>

#include "ScenarioHarness.h"

#include "products/ProdListDlg.h"

#include <QPoint>
#include <QString>

namespace oxa::scenario::products {

using P = CProdListDlg;

// The product list in the active tab (GUI thread).
CProdListDlg* ListPage();
// Clicks the tile of that text in the home page's base-data row once it is drawn; FALSE
// (the test failed) when it never is.
bool ClickBaseDataTile(Driver& person, const CString& text);
// Clicks "货品库存" in the home page's base-data row; the page once its grid is loaded, or null.
CProdListDlg* OpenFromBaseData(Driver& person);
// Clicks the tree node of that category; TRUE once the grid shows it.
bool SelectCategory(Driver& person, CProdListDlg* page, const CString& name);
// The grid row whose 品名规格 is name (0 when none). GUI thread.
long RowOf(CProdListDlg* page, const CString& name);
long WaitRow(Driver& person, CProdListDlg* page, const CString& name);
// The caption of a button cell (the "停用"/"启用" of a row). GUI thread.
CString ButtonCaption(HWND grid, long col, long row);
// Clicks the cell (col, row) of the product grid where it is drawn.
void ClickCell(Driver& person, CProdListDlg* page, long col, long row);
// Waits for the screen's balloon to show text; what it showed last when it never did.
bool WaitBalloon(Driver& person, CPPToolTip& tip, const CString& text, std::string* shown = nullptr);
// The centre of a tree node of that name (tree client coordinates), the node scrolled into view.
QPoint NodeCentre(Driver& person, CTreeCtrl& tree, const CString& name);

// The pointer brought over client of hwnd, the screen's cursor with it (the
// pickers read where it stands when they take a choice), then a double click.
void DoubleClickUnderPointer(Driver& person, HWND hwnd, QPoint client);
// A picker's node chosen by a double click under the pointer until chosen() holds; the picker may
// still be filling its tree when it shows on a busy machine, so the node is found again each try.
bool PickNodeUnderPointer(Driver& person, CTreeCtrl& tree, const CString& text, const std::function<bool()>& chosen);

// The same for a right click.
void RightClickUnderPointer(Driver& person, HWND hwnd, QPoint client);
// The centre of the menu window's item at position (its client coordinates); (-1, -1) when none.
QPoint MenuItemCentre(Driver& person, HWND menuWindow, int position);

} // namespace oxa::scenario::products
