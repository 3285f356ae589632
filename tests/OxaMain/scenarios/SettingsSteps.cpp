// The steps of a person in the settings centre.
#include "SettingsSteps.h"

#include "BillSteps.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "settings/DlgSetCenterItemUserMgr.h"
#include "shell/MVMainDlg.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa::scenario::settings {

using bills::CentreOf;
using bills::Shown;

// Follows the active tab, so the result changes when another tab comes to the front. It is null
// when there is no main window or the active page is of another kind.
CDlgSetCenter* Centre()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CDlgSetCenter*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

// The button's id is counted from the home button as 0, which puts 系统设置 at 4. A new button before
// it would shift this number. On failure the result is null and the failure is already recorded.
CDlgSetCenter* OpenCentre(Driver& person)
{
    HWND main = nullptr;
    person.OnGui([&] { main = g_pMainDlg != nullptr ? g_pMainDlg->GetSafeHwnd() : nullptr; });
    // The navigation buttons follow the home button: 首 页, 网店管理, 应用中心, 店铺体检, 系统设置.
    HWND button = person.Item(main, static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION + 4));
    EXPECT_NE(button, nullptr) << "no navigation button 系统设置";
    if (button == nullptr)
        return nullptr;
    person.Click(button);
    CDlgSetCenter* centre = nullptr;
    // The centre is fetched anew at each poll, because the click may need time to bring its tab
    // up. The options item stands second in the column, so its top is above 0 once the layout is
    // done.
    const bool shown = person.WaitFor([&] {
        centre = Centre();
        // The column is laid out at its first paint.
        return Shown(centre) && Shown(centre->ShownPage()) && centre->ItemRect(setcenter::PAGE_OPTIONS).top > 0;
    });
    EXPECT_TRUE(shown) << person.DescribeWindows();
    return shown ? centre : nullptr;
}

// Items without a title are left out. Sorting by the top edge gives the order a person sees,
// whatever the page numbers are: tops of 80 and 40 for pages 0 and 1 list page 1 first.
std::vector<std::string> ShownItems(Driver& person, CDlgSetCenter* centre)
{
    std::vector<std::pair<LONG, std::string>> items;
    person.OnGui([&] {
        for (int page = 0; page < setcenter::PAGE_COUNT; ++page)
            if (!centre->ItemTitle(page).IsEmpty())
                items.emplace_back(centre->ItemRect(page).top, bills::Utf8(centre->ItemTitle(page)));
    });
    std::sort(items.begin(), items.end());
    std::vector<std::string> titles;
    for (const auto& item : items)
        titles.push_back(item.second);
    return titles;
}

bool ChooseItem(Driver& person, CDlgSetCenter* centre, int nPage)
{
    CRect rect;
    person.OnGui([&] { rect = centre->ItemRect(nPage); });
    // An item that is not shown has no rectangle to click. The result is false with no failure
    // recorded, so the caller decides what that means.
    if (rect.IsRectEmpty())
        return false;
    person.Click(centre->GetSafeHwnd(), CentreOf(rect));
    // Both conditions are needed, since the number may change before the page itself is visible.
    return person.WaitFor([&] { return centre->CurrentPage() == nPage && Shown(centre->ShownPage()); });
}

// The text must match exactly and the notice must be up, as a hidden one could still hold an old
// text. A miss is recorded here, so callers may ignore the result.
bool WaitNotice(Driver& person, CDlgSetCenter* centre, const CString& text)
{
    const bool shown = person.WaitFor([&] { return centre->NoticeShown() && centre->NoticeText() == text; });
    EXPECT_TRUE(shown) << "the notice reads " << bills::Utf8(centre->NoticeText()) << ", not " << bills::Utf8(text);
    return shown;
}

long RowOf(Driver& person, HWND grid, const CString& name)
{
    long found = 0;
    person.OnGui([&] {
        // Data rows are counted from 1, which leaves 0 free to mean that no row has the name. The
        // whole cell is compared, and the first match ends the search.
        for (long row = 1; row <= SSGetMaxRows(grid) && found == 0; ++row)
            if (CUtils::GetCellText(grid, CDlgSetCenterItemUserMgr::COL_NAME, row) == name)
                found = row;
    });
    return found;
}

// A cell that is not a button gives an empty caption, so a comparison with a real caption fails
// without a special case.
CString ActionCaption(Driver& person, HWND grid, long col, long row)
{
    CString caption;
    person.OnGui([&] {
        SS_CELLTYPE type;
        if (SSGetCellType(grid, col, row, &type) && type.kind == SSCellKind::Button)
            caption = CString(type.caption);
    });
    return caption;
}

COLORREF ActionColour(Driver& person, HWND grid, long col, long row)
{
    // This value stays for a cell that is not a button. As a COLORREF it is also black, so callers
    // should compare with a known colour and not test for 0.
    COLORREF colour = 0;
    person.OnGui([&] {
        SS_CELLTYPE type;
        if (SSGetCellType(grid, col, row, &type) && type.kind == SSCellKind::Button)
            colour = type.text;
    });
    return colour;
}

HTREEITEM FindTreeItem(CTreeCtrl& tree, const CString& path)
{
    // The path has one or two levels. For 销售单/新增 the slash is at 3, so the top is the first three
    // characters and the leaf starts at 4; without a slash the top item itself is returned.
    const int slash = path.Find(u'/');
    const CString top = slash < 0 ? path : path.Left(slash);
    for (HTREEITEM at = tree.GetRootItem(); at != nullptr; at = tree.GetNextSiblingItem(at)) {
        // The search also goes on when a matching top item lacks the leaf, so a later item of the
        // same name can still supply it.
        if (tree.GetItemText(at) != top)
            continue;
        if (slash < 0)
            return at;
        for (HTREEITEM leaf = tree.GetChildItem(at); leaf != nullptr; leaf = tree.GetNextSiblingItem(leaf))
            if (tree.GetItemText(leaf) == path.Mid(slash + 1))
                return leaf;
    }
    return nullptr;
}

int TreeState(Driver& person, CTreeCtrl& tree, HTREEITEM item)
{
    int state = 0;
    // The index of the state image sits in bits 12 to 15 of the item's state, so 0x2000 gives 2.
    person.OnGui([&] { state = static_cast<int>(tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12); });
    return state;
}

void ClickTreeBox(Driver& person, CTreeCtrl& tree, HTREEITEM item)
{
    QPoint at;
    person.OnGui([&] {
        // Scrolling comes first, because the rectangle read below is that of the item's place
        // after the scroll.
        tree.EnsureVisible(item);
        CRect label;
        tree.GetItemRect(item, &label, TRUE);
        // The box stands just left of the label.
        at = QPoint(label.left - 7, label.top + label.Height() / 2);
        // The system cursor is put on the same point as the click, so a handler that asks for the
        // cursor position finds the box too.
        POINT screen{at.x(), at.y()};
        ::ClientToScreen(tree.GetSafeHwnd(), &screen);
        ::SetCursorPos(screen.x, screen.y);
    });
    person.MoveMouse(tree.GetSafeHwnd(), at);
    person.Click(tree.GetSafeHwnd(), at);
}

// Reads the value through the client and not from the page, so a test can compare what was stored
// with what is shown.
CString ReadKv(Driver& person, const CString& key)
{
    CString value;
    person.OnGui([&] { EXPECT_TRUE(CMVGetJsonData().AccessKeyValue(0, key, CString(), CString(), value)); });
    return value;
}

bool ChooseLoginUser(Driver& person, HWND login, const CString& name)
{
    constexpr int kUserCombo = 1366;
    HWND combo = person.Item(login, kUserCombo);
    person.Click(combo);
    // The search starts at the current choice and only goes down, for at most eight steps, so a
    // name above the start is not found.
    for (int step = 0; step < 8; ++step) {
        if (person.Text(combo) == name)
            break;
        const CString before = person.Text(combo);
        // A text that does not change within the wait is taken for the end of the list. The last
        // wait of the function then decides whether the name was reached.
        person.Key(combo, Qt::Key_Down);
        // Each key moves the choice on; the end of the list leaves it.
        if (!person.WaitFor([&] { return person.Text(combo) != before; }, 2000))
            break;
    }
    person.Key(combo, Qt::Key_Return);
    return person.WaitFor([&] { return person.Text(combo) == name; });
}

HWND OpenInstalledPage(Driver& person, int nPage)
{
    CDlgSetCenter* centre = OpenCentre(person);
    if (centre == nullptr || !ChooseItem(person, centre, nPage))
        return nullptr;
    HWND page = nullptr;
    // The handle is set again at each poll and stays null while the page is missing or hidden, so
    // null is also the result when the wait runs out.
    person.WaitFor([&] {
        person.OnGui([&] {
            CWnd* wnd = centre->InstalledPage(nPage);
            page = wnd != nullptr && ::IsWindowVisible(wnd->GetSafeHwnd()) ? wnd->GetSafeHwnd() : nullptr;
        });
        return page != nullptr;
    });
    return page;
}

} // namespace oxa::scenario::settings
