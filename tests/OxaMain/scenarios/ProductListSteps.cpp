// The steps of a person at the product list.
#include "ProductListSteps.h"

#include "BillSteps.h"

#include "framework/Utils.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

namespace oxa::scenario::products {

using bills::CentreOf;
using bills::Shown;
using bills::Utf8;

// Yields null both before the main dialog exists and while another kind of page is active, so a
// wait can poll it until the tab has opened.
CProdListDlg* ListPage()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CProdListDlg*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

bool ClickBaseDataTile(Driver& person, const CString& text)
{
    HWND row = nullptr;
    CRect rect;
    const bool drawn = person.WaitFor([&] {
        CMainPanel* panel = g_pMainDlg != nullptr ? MainWindow()->m_pHomePanel : nullptr;
        if (panel == nullptr || !panel->IsWindowVisible())
            return false;
        row = panel->BaseData().GetSafeHwnd();
        // The rectangle decides, not the entry's presence: an item already in the map with an
        // empty rectangle keeps the wait going, since there is nowhere to click yet.
        for (const auto& entry : panel->BaseData().Items())
            if (entry.second->text == text)
                rect = entry.second->rect;
        return !rect.IsRectEmpty();
    });
    EXPECT_TRUE(drawn) << Utf8(text) << " was never drawn in the base-data row";
    if (!drawn)
        return false;
    person.MoveMouse(row, CentreOf(rect));
    person.Click(row, CentreOf(rect));
    return true;
}

CProdListDlg* OpenFromBaseData(Driver& person)
{
    if (!ClickBaseDataTile(person, u"货品库存"))
        return nullptr;
    CProdListDlg* page = nullptr;
    // The page is looked up again on each poll because the tab may open after the click. At least
    // one written row is required, so a list without products ends as a failed wait and null, even
    // if the page itself is showing.
    const bool loaded = person.WaitFor([&] {
        page = ListPage();
        return Shown(page) && page->m_treeType.GetSafeHwnd() != nullptr && page->m_nWrittenRows > 0;
    });
    EXPECT_TRUE(loaded) << "the product list never showed its products: " << person.DescribeWindows();
    return loaded ? page : nullptr;
}

QPoint NodeCentre(Driver& person, CTreeCtrl& tree, const CString& name)
{
    RECT rect{};
    bool found = false;
    person.OnGui([&] {
        // Depth first, every level expanded so the node is drawn.
        std::function<HTREEITEM(HTREEITEM)> find = [&](HTREEITEM h) -> HTREEITEM {
            // The loop walks the siblings and the recursion goes down to the children, so with
            // equal names the first in depth-first order wins. Branches passed on the way stay
            // expanded.
            for (; h != nullptr; h = tree.GetNextSiblingItem(h)) {
                if (tree.GetItemText(h) == name)
                    return h;
                tree.Expand(h, TVE_EXPAND);
                if (HTREEITEM hit = find(tree.GetChildItem(h)))
                    return hit;
            }
            return nullptr;
        };
        if (HTREEITEM node = find(tree.GetRootItem())) {
            // Scrolling comes before measuring, because the rectangle depends on the scroll
            // position and an item out of view may have none. TRUE limits the rectangle to the
            // label, so the centre falls on the text and not on the indent or the expand button.
            tree.EnsureVisible(node);
            found = tree.GetItemRect(node, &rect, TRUE) != FALSE;
        }
    });
    EXPECT_TRUE(found) << "no node " << Utf8(name) << " in the tree";
    return CentreOf(rect);
}

bool SelectCategory(Driver& person, CProdListDlg* page, const CString& name)
{
    person.Click(page->m_treeType.GetSafeHwnd(), NodeCentre(person, page->m_treeType, name));
    return person.WaitFor([&] { return page->m_strCategoryFilter == name && page->m_strLoadedCategory == name; });
}

long RowOf(CProdListDlg* page, const CString& name)
{
    const HWND grid = page->Grid();
    // Data rows count from 1, which leaves 0 free to mean "not found". The first of several equal
    // names is returned.
    for (long row = 1; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, P::COL_NAME, row) == name)
            return row;
    return 0;
}

long WaitRow(Driver& person, CProdListDlg* page, const CString& name)
{
    long row = 0;
    // The predicate stores each lookup in row, so a wait that runs out returns the 0 of the last
    // try.
    person.WaitFor([&] { return (row = RowOf(page, name)) > 0; });
    return row;
}

CString ButtonCaption(HWND grid, long col, long row)
{
    SS_CELLTYPE type;
    if (!SSGetCellType(grid, col, row, &type) || type.caption == nullptr)
        return CString();
    return CString(type.caption);
}

void ClickCell(Driver& person, CProdListDlg* page, long col, long row)
{
    const HWND grid = page->Grid();
    person.Click(grid, bills::CellCentre(person, grid, col, row));
}

bool WaitBalloon(Driver& person, CPPToolTip& tip, const CString& text, std::string* shown)
{
    CString last;
    const bool ok = person.WaitFor([&] {
        // Overwritten on every poll, so the caller gets the text of the last look, empty if the
        // balloon had no window then. A match needs only part of the shown text.
        last = tip.GetSafeHwnd() != nullptr ? tip.GetShownText() : CString();
        return last.Find(text) >= 0;
    });
    if (shown != nullptr)
        *shown = Utf8(last);
    return ok;
}

void DoubleClickUnderPointer(Driver& person, HWND hwnd, QPoint client)
{
    person.PointAt(hwnd, client);
    person.DoubleClick(hwnd, client);
}

bool PickNodeUnderPointer(Driver& person, CTreeCtrl& tree, const CString& text, const std::function<bool()>& chosen)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A new double click is sent only after the wait for the previous one has run out, and
        // three misses give false.
        DoubleClickUnderPointer(person, tree.GetSafeHwnd(), NodeCentre(person, tree, text));
        if (person.WaitFor(chosen, 4000))
            return true;
    }
    return false;
}

void RightClickUnderPointer(Driver& person, HWND hwnd, QPoint client)
{
    person.PointAt(hwnd, client);
    person.RightClick(hwnd, client);
}

QPoint MenuItemCentre(Driver& person, HWND menuWindow, int position)
{
    QPoint at(-1, -1);
    person.OnGui([&] {
        auto menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        RECT rc{};
        // Positions count from 0 and the rectangle comes in screen coordinates. An item spanning
        // 100 to 180 across and 50 to 74 down has its centre at (140, 62); with the menu's client
        // origin at (97, 47) the result is (43, 15). A failed lookup leaves (-1, -1).
        if (!::GetMenuItemRect(g_pMainDlg->GetSafeHwnd(), menu, static_cast<UINT>(position), &rc))
            return;
        POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ScreenToClient(menuWindow, &centre);
        at = QPoint(centre.x, centre.y);
    });
    return at;
}

} // namespace oxa::scenario::products
