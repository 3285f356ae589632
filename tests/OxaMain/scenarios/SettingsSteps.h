// The steps of a person in the settings centre, shared by the settings scenarios:
// open it from its navigation button, choose an item, read its notice, act on a
// grid row of the operators page, tick a box of the rights tree.
#pragma once

#include "ScenarioHarness.h"

#include "settings/DlgSetCenter.h"

#include <QString>

#include <json/value.h>

#include <string>
#include <vector>

class CTreeCtrl;

namespace oxa::scenario::settings {

// The centre in the active tab (GUI thread), or null.
CDlgSetCenter* Centre();
// Clicks the navigation button "系统设置" and answers the centre once it shows.
CDlgSetCenter* OpenCentre(Driver& person);
// The items the column shows, top to bottom.
std::vector<std::string> ShownItems(Driver& person, CDlgSetCenter* centre);
// Clicks an item where it was drawn and waits until its page is the current one.
bool ChooseItem(Driver& person, CDlgSetCenter* centre, int nPage);
// The centre opened, the item of a page that maintenance installs chosen: the page's window once
// it shows, or null.
HWND OpenInstalledPage(Driver& person, int nPage);
// Waits until the centre's notice strip shows text.
bool WaitNotice(Driver& person, CDlgSetCenter* centre, const CString& text);

// The grid row that holds the operator (its name cell), 0 for none.
long RowOf(Driver& person, HWND grid, const CString& name);
// The caption of a row's action button, empty for a blank cell.
CString ActionCaption(Driver& person, HWND grid, long col, long row);
// The colour of a row's button caption (grey for an action that does not act), 0 for a blank cell.
COLORREF ActionColour(Driver& person, HWND grid, long col, long row);

// The item "parent/child" (or "parent") of the tree, null when none (GUI thread).
HTREEITEM FindTreeItem(CTreeCtrl& tree, const CString& path);
// The state picture of an item: 1 unchecked, 2 checked.
int TreeState(Driver& person, CTreeCtrl& tree, HTREEITEM item);
// A click on the item's box, the pointer moved there first as a mouse does.
void ClickTreeBox(Driver& person, CTreeCtrl& tree, HTREEITEM item);

// A value of the key-value store as the service reads it back ("kv.r").
CString ReadKv(Driver& person, const CString& key);

// Chooses the operator in the login's list with the keyboard; false when it is not there.
bool ChooseLoginUser(Driver& person, HWND login, const CString& name);

} // namespace oxa::scenario::settings
