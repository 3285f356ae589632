// The skinned tab strip: filling the strip and the places out of view, the name
// and tip limits, scrolling, close boxes, selection and hover by the mouse, what
// the parent and the pages hear, shrinking, and the painted states.
#include "ButtonTestSupport.h"

#include <Widgetry/VantorSkinTab.h>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace buttontest;

namespace {

constexpr int kId = 1460;
// Slot i begins at 84 x i; the tab's rectangle starts 2 inside it and ends at 84 x i + 80. So slot
// 2 gives 170 to 248, the numbers the tests below expect.
constexpr SIZE kTab{80, 30};
constexpr int kGap = 4; // slot pitch 84

// utf16() gives a zero-terminated pointer into the string's own buffer, so the CString is built in
// the same expression and the pointer is not kept here.
CString Text(const QString& text)
{
    return CString(reinterpret_cast<const char16_t*>(text.utf16()));
}

// Reads up to the terminating zero and copies, so the result stays valid after the tab that held
// the text is removed.
QString FromWide(const WCHAR* text)
{
    return QString::fromUtf16(text);
}

// For selection and scroll messages the name stays empty; for a close request lParam is written as
// 0 and the name carries the information instead.
struct Heard {
    UINT msg;
    LPARAM lParam;
    QString name; // the close request's name, read while it is sent
};

// The strip's parent: writes down the strip's messages.
class Host : public CWnd {
  public:
    // The window is made in the constructor body, when the vector already exists and WindowProc
    // already resolves to this class, so messages sent during creation can be handled.
    Host() { CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 60, 60, 900, 400, nullptr, nullptr); }
    std::vector<Heard> heard;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SKINTAB_SELECTED || message == WM_SKINTAB_SCROLL) {
            heard.push_back({message, lParam, {}});
            return 0;
        }
        if (message == WM_SKINTAB_CLOSE) {
            // lParam is a pointer to the tab's name. It is copied while the message is being
            // handled, since nothing here promises that the text outlives the call.
            heard.push_back({message, 0, FromWide(reinterpret_cast<const WCHAR*>(lParam))});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A page window tied to a tab: writes down what its tab tells it.
class Page : public CWnd {
  public:
    // The page starts visible, so a test that later finds it hidden knows that the strip did it.
    explicit Page(CWnd* parent)
    {
        CreateEx(0, nullptr, u"page", WS_CHILD | WS_VISIBLE, 0, 100, 200, 100, parent->m_hWnd, nullptr);
    }
    std::vector<UINT> heard;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Unlike the host, a page notes the message and still passes it on to the base class.
        if (message == WM_SKINTAB_SELECTED || message == WM_SKINTAB_UNSELECTED)
            heard.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct TabRig {
    explicit TabRig(int width = 400, BOOL vertical = FALSE, int height = 30)
    {
        CursorAway();
        // A plain static, as a dialog would hold it.
        hwnd = ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, host.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        // The strip takes over an existing window, so the static must be created first. The layout
        // is set before tabs are added, because the room it leaves decides which of them stay in
        // view.
        tabs.SubclassWindow(hwnd);
        tabs.SetLayout(vertical, &kTab, kGap);
    }
    // Adds the names, '*' at the end of one marking it closable.
    void Add(const QStringList& names)
    {
        // The loop takes a copy of the name because chop() changes it. The result of AddItem is
        // not looked at here: tests about refusal or doubled names call AddItem themselves.
        for (QString name : names) {
            const BOOL closable = name.endsWith('*');
            if (closable)
                name.chop(1);
            tabs.AddItem(Text(name), Text(name + "的提示"), nullptr, closable, FALSE);
        }
    }
    // "a|b|c / d|e": the visible tabs, then those out of view.
    QString Order()
    {
        // Empty slots answer null and are skipped, so the text shows the sequence of tabs and not
        // their slot numbers. An empty strip gives " / ".
        QStringList visible;
        QStringList hidden;
        for (int i = 0; i < CVantorSkinTab::kVisible; ++i)
            if (SKIN_TAB_ITEM* item = tabs.GetItem(i))
                visible << FromWide(item->szName);
        for (int i = 0; i < CVantorSkinTab::kOverflow; ++i)
            if (SKIN_TAB_ITEM* item = tabs.GetOverflowItem(i))
                hidden << FromWide(item->szName);
        return visible.join('|') + " / " + hidden.join('|');
    }
    // Bit 0 of dwState marks the selected tab. Both lists are searched and every hit is joined, so
    // two tabs marked at once would show up as "a|b" and fail the comparison.
    QString Selected()
    {
        QStringList names;
        for (int i = 0; i < CVantorSkinTab::kVisible; ++i)
            if (SKIN_TAB_ITEM* item = tabs.GetItem(i); item && (item->dwState & 1))
                names << FromWide(item->szName);
        for (int i = 0; i < CVantorSkinTab::kOverflow; ++i)
            if (SKIN_TAB_ITEM* item = tabs.GetOverflowItem(i); item && (item->dwState & 1))
                names << FromWide(item->szName);
        return names.join('|');
    }
    // Sent straight to the window procedure, so the effect is there on return. A sent message does
    // not pass through PreTranslateMessage; tests that need that step call it themselves.
    void Send(UINT msg, CPoint at) { ::SendMessageW(hwnd, msg, 0, MAKELPARAM(at.x, at.y)); }
    // The move comes first, as with a real mouse, so that the hot tab, close box or button is
    // known before the press. Pump comes last because the strip also posts messages to its parent.
    void Click(CPoint at)
    {
        Send(WM_MOUSEMOVE, at);
        Send(WM_LBUTTONDOWN, at);
        Send(WM_LBUTTONUP, at);
        Pump();
    }
    // The index must be a filled visible slot, since GetItem answers null for others. With the
    // standard layout slot 1 gives the point (125, 15).
    CPoint Middle(int index) { return CRect(tabs.GetItem(index)->rcItem).CenterPoint(); }
    // The rectangle is worked out from the item alone and also exists for a tab that is not
    // closable. The close box test uses this to click the same spot on both kinds of tab.
    CPoint CloseBox(int index) { return CVantorSkinTab::CloseHitRect(*tabs.GetItem(index)).CenterPoint(); }
    // Pumping must come before clearing. The other way round, a message still in the queue would
    // arrive later and be counted for the next step.
    void Settle()
    {
        Pump();
        host.heard.clear();
    }

    // Declared first, so that the parent window exists when the constructor body creates the strip
    // in it, and goes last, after the strip object.
    Host host;
    CVantorSkinTab tabs;
    HWND hwnd = nullptr;
};

TEST(SkinTab, TabsFillTheStripThenThePlacesOutOfViewAndThe33rdIsRefused)
{
    TabRig rig; // 400 wide: room while (last + 3) x 84 < 400, so three tabs show
    rig.Add({" 首 页 ", "销售单", "进货单"});
    // The third tab is placed while the last index is 1: 4 x 84 = 336 is below 400. A fourth would
    // need 5 x 84 = 420 and goes out of view, although its own right edge would be at 332.
    EXPECT_EQ(rig.tabs.LastItem(), 2);
    EXPECT_FALSE(rig.tabs.HasOverflow());
    EXPECT_EQ(CRect(rig.tabs.GetItem(0)->rcItem), CRect(2, 0, 80, 30));
    EXPECT_EQ(CRect(rig.tabs.GetItem(2)->rcItem), CRect(170, 0, 248, 30));

    // Fills all 32 places out of view. The result is 1 for these too: it says that the tab was
    // taken, not that it can be seen.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(rig.tabs.AddItem(Text(QString("单据%1").arg(i)), u"", nullptr, FALSE, FALSE), 1) << i;
    EXPECT_TRUE(rig.tabs.HasOverflow());
    EXPECT_EQ(rig.tabs.GetOverflowCount(), 32);
    // With both lists full the answer is 0, and the checks after it make sure that the refused tab
    // left neither a name nor a changed count behind.
    EXPECT_EQ(rig.tabs.AddItem(u"多余", u"", nullptr, FALSE, FALSE), 0);
    EXPECT_FALSE(rig.tabs.ItemExists(u"多余"));
    EXPECT_EQ(rig.tabs.GetOverflowCount(), 32);
    EXPECT_EQ(rig.tabs.LastItem(), 2);

    // Look-ups: visible slots first, then out of view; GetItem knows visible slots only.
    ASSERT_NE(rig.tabs.FindItem(u"单据31"), nullptr);
    // Comparing the pointers shows that the look-up gives the stored item itself, and that new
    // tabs join the end of the list out of view.
    EXPECT_EQ(rig.tabs.FindItem(u"单据31"), rig.tabs.GetOverflowItem(31));
    EXPECT_EQ(rig.tabs.GetItem(3), nullptr);
    EXPECT_EQ(rig.tabs.GetItem(-1), nullptr);
    EXPECT_EQ(rig.tabs.GetItem(16), nullptr);

    // A name that exists is not added twice: that tab is selected instead.
    rig.Settle();
    // The three results of AddItem are thus 1 for added, 0 for refused and -1 for a name already
    // there. In the last case the strip gains no tab, but its selection changes.
    EXPECT_EQ(rig.tabs.AddItem(u"进货单", u"", nullptr, FALSE, FALSE), -1);
    EXPECT_EQ(rig.Selected(), "进货单");
    EXPECT_EQ(rig.tabs.SelectedItem(), 2);

    rig.tabs.RemoveAllItems();
    EXPECT_EQ(rig.Order(), " / ");
    EXPECT_EQ(rig.tabs.LastItem(), -1);
    EXPECT_FALSE(rig.tabs.HasOverflow());
}

TEST(SkinTab, LayoutWidensOrHeightensTheTabsAndStacksAVerticalStrip)
{
    TabRig across(400);
    const SIZE narrow{50, 20};
    across.tabs.SetLayout(FALSE, &narrow, 2);
    across.Add({"甲", "乙"});
    // The width 50 is raised to 80 while the height 20 is kept. With a gap of 2 the pitch is 82,
    // so tab 1 runs from 82 + 2 = 84 to 82 + 80 = 162.
    EXPECT_EQ(CRect(across.tabs.GetItem(1)->rcItem), CRect(84, 0, 162, 20)) << "width raised to 80";

    TabRig down(120, TRUE, 300);
    down.Add({"甲", "乙", "丙", "丁"});
    // Height raised to 120, slots 124 apart; room while (last + 2) x 124 < 300.
    EXPECT_EQ(CRect(down.tabs.GetItem(1)->rcItem), CRect(2, 124, 80, 244));
    // The second tab is placed with last index 0, as 2 x 124 = 248 is below 300. The third would
    // need 3 x 124 = 372, so it and the fourth go out of view.
    EXPECT_EQ(down.tabs.LastItem(), 1);
    EXPECT_EQ(down.Order(), "甲|乙 / 丙|丁");
}

TEST(SkinTab, NamesOver31CharactersAreRefusedAndTipsOver255Cut)
{
    struct Case {
        int nameLength;
        int tipLength;
        int result;
        // -1 stands for a tab that must be refused; there is then no item whose tip could be
        // measured.
        int keptTip;
    };
    const Case cases[] = {{31, 255, 1, 255}, {31, 300, 1, 255}, {32, 10, 0, -1}, {1, 0, 1, 0}};
    for (const Case& c : cases) {
        // A new strip for each case: the first two use the same 31-character name, and on a shared
        // strip the second would answer -1 as a double instead of 1.
        TabRig rig;
        const CString name(std::u16string(static_cast<size_t>(c.nameLength), u'名').c_str());
        const CString tip(std::u16string(static_cast<size_t>(c.tipLength), u't').c_str());
        EXPECT_EQ(rig.tabs.AddItem(name, tip, nullptr, TRUE, TRUE), c.result) << c.nameLength;
        SKIN_TAB_ITEM* item = rig.tabs.FindItem(name);
        if (c.keptTip < 0) {
            // An over-long name is refused whole rather than cut to 31 characters, so looking it
            // up, removing it and counting must all behave as if it had never been given.
            EXPECT_EQ(item, nullptr);
            EXPECT_FALSE(rig.tabs.ItemExists(name));
            EXPECT_FALSE(rig.tabs.RemoveItem(name));
            EXPECT_EQ(rig.tabs.LastItem(), -1);
            continue;
        }
        ASSERT_NE(item, nullptr) << c.nameLength;
        EXPECT_EQ(FromWide(item->szName).size(), c.nameLength);
        EXPECT_EQ(FromWide(item->szTip).size(), c.keptTip);
    }
}

TEST(SkinTab, ScrollingTurnsEveryTabButTheFirstThroughThePlacesOutOfView)
{
    struct Case {
        const char* steps; // f forward, b back
        const char* order;
    };
    // Forward moves the tab of slot 1 to the end of the list out of view and brings that list's
    // first tab into the last slot; back does the reverse. Four tabs turn here, so "fff" equals
    // "b" and "ffff" is a full round.
    const Case cases[] = {
        {"", "首|A|B / C|D"},   {"f", "首|B|C / D|A"},   {"ff", "首|C|D / A|B"},   {"b", "首|D|A / B|C"},
        {"fb", "首|A|B / C|D"}, {"fff", "首|D|A / B|C"}, {"ffff", "首|A|B / C|D"},
    };
    for (const Case& c : cases) {
        TabRig rig;
        rig.Add({"首", "A", "B", "C", "D"});
        for (const char* step = c.steps; *step; ++step)
            *step == 'f' ? rig.tabs.ScrollForward() : rig.tabs.ScrollBack();
        EXPECT_EQ(rig.Order(), c.order) << c.steps;
        // A tab takes the rectangle of the slot it lands in. One that kept its old place after a
        // turn would break the even spacing of 84.
        for (int i = 0; i <= rig.tabs.LastItem(); ++i)
            EXPECT_EQ(rig.tabs.GetItem(i)->rcItem.left, 2 + 84 * i) << c.steps;
    }

    // Nothing out of view: both directions leave the strip as it is.
    TabRig rig;
    rig.Add({"首", "A", "B"});
    rig.tabs.ScrollForward();
    rig.tabs.ScrollBack();
    EXPECT_EQ(rig.Order(), "首|A|B / ");
    EXPECT_EQ(CRect(rig.tabs.GetItem(1)->rcItem), CRect(86, 0, 164, 30));
}

TEST(SkinTab, TheScrollButtonsTurnTheStripAndTellTheParent)
{
    TabRig rig;
    rig.Add({"首", "A", "B", "C", "D"});
    rig.Settle();
    // Over the left button: it lights and no tab is hot.
    rig.Send(WM_MOUSEMOVE, rig.Middle(1));
    EXPECT_EQ(rig.tabs.HotItem(), 1);
    // The left button turns the strip forward and reports 0, the right one turns it back and
    // reports 1. One click on each therefore restores the order.
    rig.Click(rig.tabs.LeftButtonRect().CenterPoint());
    EXPECT_EQ(rig.tabs.HotItem(), -1);
    EXPECT_EQ(rig.Order(), "首|B|C / D|A");
    rig.Click(rig.tabs.RightButtonRect().CenterPoint());
    EXPECT_EQ(rig.Order(), "首|A|B / C|D");
    ASSERT_EQ(rig.host.heard.size(), 2u);
    EXPECT_EQ(rig.host.heard[0].msg, WM_SKINTAB_SCROLL);
    EXPECT_EQ(rig.host.heard[0].lParam, 0);
    EXPECT_EQ(rig.host.heard[1].msg, WM_SKINTAB_SCROLL);
    EXPECT_EQ(rig.host.heard[1].lParam, 1);

    // Released away from both buttons: no scrolling.
    rig.Click(CPoint(300, 2));
    EXPECT_EQ(rig.Order(), "首|A|B / C|D");
    EXPECT_EQ(rig.host.heard.size(), 2u);
}

TEST(SkinTab, CloseBoxesAndDoubleClicksAskTheParentToClose)
{
    TabRig rig;
    rig.Add({"首", "销售单*", "报表"});
    rig.Settle();

    // The click only asks. The strip keeps the tab, still at index 1 and with its box hot, and it
    // is for the parent to remove it.
    rig.Click(rig.CloseBox(1));
    ASSERT_EQ(rig.host.heard.size(), 1u);
    EXPECT_EQ(rig.host.heard[0].msg, WM_SKINTAB_CLOSE);
    EXPECT_EQ(rig.host.heard[0].name, "销售单");
    EXPECT_EQ(rig.Selected(), "") << "a close box does not select";
    EXPECT_TRUE(rig.tabs.GetItem(1)->bCloseHot);

    // The same spot of a tab without a close box selects it.
    rig.Settle();
    rig.Click(rig.CloseBox(2));
    EXPECT_EQ(rig.Selected(), "报表");

    rig.Settle();
    // The tab that is not closable comes first, so the single message counted below can be matched
    // by name to the second double click.
    rig.Send(WM_LBUTTONDBLCLK, rig.Middle(2)); // not closable: nothing
    rig.Send(WM_LBUTTONDBLCLK, rig.Middle(1));
    Pump();
    ASSERT_EQ(rig.host.heard.size(), 1u);
    EXPECT_EQ(rig.host.heard[0].msg, WM_SKINTAB_CLOSE);
    EXPECT_EQ(rig.host.heard[0].name, "销售单");
}

TEST(SkinTab, AClickSelectsTellsThePagesAndPostsToTheParent)
{
    TabRig rig;
    rig.Add({"首", "销售单", "进货单"});
    auto* first = new Page(&rig.host); // deleted by RemoveAllItems
    auto* second = new Page(&rig.host);
    rig.tabs.SetItemWnd(u"销售单", first);
    rig.tabs.SetItemWnd(u"进货单", second);
    rig.tabs.SetItemWnd(u"进货单", nullptr); // ignored
    EXPECT_EQ(rig.tabs.GetItemWnd(u"进货单"), second);

    // The first page has to be the selected one before the click under test, or there would be
    // nobody to send the unselected message to. Its own selected message is then cleared away.
    rig.Click(rig.Middle(1));
    rig.Settle();
    first->heard.clear();
    rig.Click(rig.Middle(2));
    EXPECT_EQ(rig.Selected(), "进货单");
    EXPECT_EQ(rig.tabs.SelectedItem(), 2);
    EXPECT_EQ(first->heard, std::vector<UINT>{WM_SKINTAB_UNSELECTED});
    // This page's list was never cleared, so the exact comparison also shows that it heard nothing
    // while the other tab was being selected.
    EXPECT_EQ(second->heard, std::vector<UINT>{WM_SKINTAB_SELECTED});
    EXPECT_EQ(rig.tabs.GetSelectedWnd(), second);
    // The parent hears the index twice (once with the pages, once after the repaint).
    ASSERT_EQ(rig.host.heard.size(), 2u);
    for (const Heard& heard : rig.host.heard) {
        EXPECT_EQ(heard.msg, WM_SKINTAB_SELECTED);
        EXPECT_EQ(heard.lParam, 2);
    }
    EXPECT_EQ(::GetFocus(), rig.host.m_hWnd);

    // Pages: one shows, the others hide.
    rig.tabs.ShowItemWnd(1);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_FALSE(second->IsWindowVisible());
    rig.tabs.ShowSelectedWnd();
    EXPECT_TRUE(second->IsWindowVisible());

    // This deletes both pages, so neither pointer may be used afterwards.
    rig.tabs.RemoveAllItems();
    EXPECT_EQ(rig.tabs.GetSelectedWnd(), nullptr);
}

TEST(SkinTab, SelectingByNameHidesTheOldPageAndScrollsATabIntoView)
{
    TabRig rig;
    rig.Add({"首", "A", "B", "C", "D", "E"});
    auto* page = new Page(&rig.host);
    rig.tabs.SetItemWnd(u"A", page);
    rig.tabs.SelectItem(u"A");
    rig.Settle();
    page->heard.clear();

    rig.tabs.SelectItem(u"B");
    Pump();
    EXPECT_EQ(rig.Selected(), "B");
    EXPECT_EQ(page->heard, std::vector<UINT>{WM_SKINTAB_UNSELECTED});
    // No show or hide call is made in this test, so it is SelectItem itself that hides the page of
    // the tab losing the selection.
    EXPECT_FALSE(page->IsWindowVisible());
    // Selecting by name posts the index once, where a click on a tab makes the parent hear it
    // twice.
    ASSERT_EQ(rig.host.heard.size(), 1u);
    EXPECT_EQ(rig.host.heard[0].lParam, 2);

    // D is out of view at place 1: three turns forward, and nothing is posted.
    rig.Settle();
    // The order runs 首|A|B / C|D|E, 首|B|C / D|E|A, 首|C|D / E|A|B, 首|D|E / A|B|C. D is visible
    // after two turns already, but the third puts it in slot 1, right after the first tab.
    rig.tabs.SelectItem(u"D");
    Pump();
    EXPECT_EQ(rig.Order(), "首|D|E / A|B|C");
    EXPECT_EQ(rig.Selected(), "D");
    EXPECT_TRUE(rig.host.heard.empty());

    // An unknown name must not clear the selection that is there.
    rig.tabs.SelectItem(u"无此页");
    EXPECT_EQ(rig.Selected(), "D");
    rig.tabs.RemoveAllItems();
}

TEST(SkinTab, ATabOutOfViewComesIntoViewOnAStripWithOneTurningSlot)
{
    TabRig rig(300); // room for two tabs only
    rig.Add({"首", "A", "B", "C"});
    ASSERT_EQ(rig.Order(), "首|A / B|C");
    // Two turns bring C into the one slot that turns: 首|B / C|A, then 首|C / A|B. One turn more, as
    // on the wider strip, would carry it out of view again.
    rig.tabs.SelectItem(u"C");
    EXPECT_EQ(rig.Order(), "首|C / A|B");
}

TEST(SkinTab, RemovingPassesTheSelectionOnAndFillsTheStripFromOutOfView)
{
    struct Case {
        const char* tabs;
        const char* selected;
        const char* removed;
        const char* order;
        const char* selectedAfter;
        bool overflow;
        // Defaults to true, so just the row whose tab cannot be removed has to spell it out.
        bool found = true;
    };
    const Case cases[] = {
        {"首|A|B", "A", "A", "首|B / ", "B", false},            // the next one
        {"首|A|B", "B", "B", "首|A / ", "A", false},            // the last one: the previous
        {"首|A|B|C|D", "B", "B", "首|A|C / D", "C", true},      // the first out of view fills the slot
        {"首|A|B|C", "B", "B", "首|A|C / ", "C", false},        // ... and the list is empty again
        {"首", "首", "首", " / ", "", false},                   // the only tab: none
        {"首|A|B|C", "B", "C", "首|A|B / C", "B", true, false}, // out of view: not removable
    };
    // In the third row the strip starts as 首|A|B / C|D. Removing B pulls C into slot 2, and C
    // takes over the selection because it now stands where the selected tab was.
    for (const Case& c : cases) {
        TabRig rig;
        rig.Add(QString(c.tabs).split('|'));
        rig.tabs.SelectItem(Text(c.selected));
        EXPECT_EQ(bool(rig.tabs.RemoveItem(Text(c.removed))), c.found) << c.tabs;
        EXPECT_EQ(rig.Order(), c.order) << c.tabs << " - " << c.removed;
        EXPECT_EQ(rig.Selected(), c.selectedAfter) << c.tabs << " - " << c.removed;
        EXPECT_EQ(bool(rig.tabs.HasOverflow()), c.overflow) << c.tabs << " - " << c.removed;
        // The tabs behind a removed one must move up, so the left edges are checked against the
        // slot numbers again. For the emptied strip LastItem is -1 and the loop does not run.
        for (int i = 0; i <= rig.tabs.LastItem(); ++i)
            EXPECT_EQ(rig.tabs.GetItem(i)->rcItem.left, 2 + 84 * i);
    }
}

TEST(SkinTab, ShrinkingMovesEndTabsOutOfViewButNeverTheHomeTab)
{
    struct Case {
        const char* tabs;
        int width;
        const char* order;
    };
    // 800 wide holds eight; at 600 fit = 7 and two should go, at 200 too many (nothing moves).
    const Case cases[] = {
        {"首|A|B|C|D|E|F|G", 600, "首|A|B|C|D|E / F|G"},
        {"A|B|C|D|E|F| 首 页 |G", 600, "A|B|C|D|E|F| 首 页  / G"},
        {"A|B|C|D|E|F|G| 首 页 ", 600, "A|B|C|D|E|F|G| 首 页  / "},
        {"首|A|B|C|D|E|F|G", 200, "首|A|B|C|D|E|F|G / "},
        {"首|A|B|C|D|E|F|G", 700, "首|A|B|C|D|E|F / G"},
    };
    for (const Case& c : cases) {
        TabRig rig(800);
        rig.Add(QString(c.tabs).split('|'));
        // With last index 6 the eighth tab needs 9 x 84 = 756, which is below 800. All eight are
        // thus in view before the strip shrinks, and what is out of view later was moved there by
        // the resize.
        ASSERT_EQ(rig.tabs.LastItem(), 7) << c.tabs;
        rig.tabs.MoveWindow(0, 0, c.width, 30);
        EXPECT_EQ(rig.Order(), c.order) << c.tabs << " at " << c.width;
        // Takes the visible half of the expected text and counts its names, so the last index must
        // agree with the order.
        EXPECT_EQ(rig.tabs.LastItem(), QString(c.order).section(" / ", 0, 0).split('|').size() - 1);
        EXPECT_EQ(bool(rig.tabs.HasOverflow()), !QString(c.order).endsWith(" / ")) << c.tabs;
    }
}

TEST(SkinTab, TheMouseMakesTabsAndCloseBoxesHotUntilItLeaves)
{
    TabRig rig;
    rig.Add({"首", "销售单*", "报表"});
    // Called by hand because the tests send their messages directly, which goes round the
    // pre-translation where the tip window is made.
    MSG any{};
    any.hwnd = rig.hwnd;
    rig.tabs.PreTranslateMessage(&any); // the first message makes the tip window
    ASSERT_NE(rig.tabs.ToolTip().GetSafeHwnd(), nullptr);

    rig.Send(WM_MOUSEMOVE, rig.CloseBox(1));
    EXPECT_EQ(rig.tabs.HotItem(), 1);
    EXPECT_TRUE(rig.tabs.GetItem(1)->bCloseHot);
    CString tip;
    rig.tabs.ToolTip().GetText(tip, &rig.tabs);
    EXPECT_EQ(tip, CString(u"销售单的提示"));

    rig.Send(WM_MOUSEMOVE, rig.Middle(1));
    EXPECT_FALSE(rig.tabs.GetItem(1)->bCloseHot);
    // The pointer goes from the close box straight to another tab. The box must be cleared by the
    // change of tab, as no move inside tab 1 comes in between.
    rig.Send(WM_MOUSEMOVE, rig.CloseBox(1));
    rig.Send(WM_MOUSEMOVE, rig.Middle(2));
    EXPECT_EQ(rig.tabs.HotItem(), 2);
    EXPECT_FALSE(rig.tabs.GetItem(1)->bCloseHot) << "leaving the tab clears its box";
    rig.tabs.ToolTip().GetText(tip, &rig.tabs);
    EXPECT_EQ(tip, CString(u"报表的提示"));

    // The leave is handled in the pre-translation, so it is passed in there. Sent directly to the
    // window, as in the last line, it must simply answer 0.
    MSG leave{};
    leave.hwnd = rig.hwnd;
    leave.message = WM_MOUSELEAVE;
    rig.tabs.PreTranslateMessage(&leave);
    EXPECT_EQ(rig.tabs.HotItem(), -1);
    EXPECT_EQ(::SendMessageW(rig.hwnd, WM_MOUSELEAVE, 0, 0), 0);
}

// Some pixel of the area within tolerance of the colour in every channel.
bool AnyPixel(HWND hwnd, const CRect& area, COLORREF colour, int tolerance = 0)
{
    // The channel values are widened to int before subtracting, so a darker pixel gives a negative
    // difference and not a wrapped one.
    const auto within = [&](COLORREF c) {
        return std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
               std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
               std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance;
    };
    // Right and bottom edges are left out, as usual for a rectangle. The scan stops at the first
    // hit, so a false answer means that the whole area was read.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (within(PixelAt(hwnd, x, y)))
                return true;
    return false;
}

TEST(SkinTab, TheStatesArePaintedFromTheCallersPictures)
{
    constexpr COLORREF kBack = RGB(200, 210, 220);
    constexpr COLORREF kNormal = RGB(20, 60, 160);
    constexpr COLORREF kHot = RGB(20, 160, 60);
    constexpr COLORREF kSelected = RGB(180, 30, 30);
    constexpr COLORREF kClose = RGB(90, 90, 90);
    constexpr COLORREF kCloseHot = RGB(240, 200, 0);
    constexpr COLORREF kLeft[] = {RGB(0, 120, 120), RGB(0, 200, 200)};
    constexpr COLORREF kRight[] = {RGB(120, 0, 120), RGB(200, 0, 200)};

    TabRig rig;
    PictureFiles files;
    // Three tabs fit, so the fourth goes out of view. It is needed here: the scroll buttons are
    // painted while something is out of view.
    rig.Add({"首", "销售单*", "报表", "库存"});
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 300, 2), RGB(255, 255, 255)) << "no background: white";

    rig.tabs.SetBackImage(files.Solid("back.bmp", kBack));
    rig.tabs.SetItemImages(files.Solid("n.bmp", kNormal), files.Solid("h.bmp", kHot), files.Solid("s.bmp", kSelected),
                           files.Solid("c.bmp", kClose, 9, 9), files.Solid("ch.bmp", kCloseHot, 9, 9));
    // The third pictures, one nearly black and one a missing file, must not show in any spot below
    // nor keep the other two from being drawn.
    rig.tabs.SetLeftButtonImages(files.Solid("l0.bmp", kLeft[0], 16, 16), files.Solid("l1.bmp", kLeft[1], 16, 16),
                                 files.Solid("l2.bmp", RGB(1, 1, 1), 16, 16));
    rig.tabs.SetRightButtonImages(files.Solid("r0.bmp", kRight[0], 16, 16), files.Solid("r1.bmp", kRight[1], 16, 16),
                                  files.Missing("r2.bmp"));
    // This tab is already in view, so selecting it does not turn the strip and the rectangles read
    // below keep their tabs.
    rig.tabs.SelectItem(u"报表");
    rig.Send(WM_MOUSEMOVE, rig.CloseBox(1)); // tab 1 and its close box hot
    RepaintNow(rig.hwnd);

    const CRect tab0(rig.tabs.GetItem(0)->rcItem);
    const CRect tab1(rig.tabs.GetItem(1)->rcItem);
    const CRect tab2(rig.tabs.GetItem(2)->rcItem);
    struct Spot {
        CPoint at;
        COLORREF colour;
        const char* what;
    };
    // The tab spots lie 4 from the left edge and 3 from the top, clear of name and close box. The
    // close box spot is 8 from the right edge at half height: x = 156 for tab 1.
    const Spot spots[] = {
        {{tab0.left + 4, 3}, kNormal, "a normal tab"},
        {{tab1.left + 4, 3}, kHot, "the hot tab"},
        {{tab2.left + 4, 3}, kSelected, "the selected tab, drawn over"},
        {{tab1.right - 8, 15}, kCloseHot, "the hot close box"},
        {{300, 2}, kBack, "the background"},
        {rig.tabs.LeftButtonRect().CenterPoint(), kLeft[0], "the left button"},
        {rig.tabs.RightButtonRect().CenterPoint(), kRight[0], "the right button"},
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(PixelAt(rig.hwnd, spot.at.x, spot.at.y), spot.colour) << spot.what;
    // The names: bold and dark on the selected tab, thin green-grey (so smoothed) on the others.
    EXPECT_TRUE(AnyPixel(rig.hwnd, tab2, RGB(80, 80, 80)));
    EXPECT_TRUE(AnyPixel(rig.hwnd, tab0, RGB(72, 96, 82), 12));
    EXPECT_FALSE(AnyPixel(rig.hwnd, tab0, RGB(80, 80, 80)));

    // The hot left button and a close box at rest.
    rig.Send(WM_MOUSEMOVE, rig.tabs.LeftButtonRect().CenterPoint());
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, rig.tabs.LeftButtonRect().CenterPoint().x, 15), kLeft[1]);
    EXPECT_EQ(PixelAt(rig.hwnd, tab1.right - 8, 15), kClose);
    EXPECT_EQ(PixelAt(rig.hwnd, tab1.left + 4, 3), kNormal) << "over a button no tab is hot";

    // Nothing out of view any more: the buttons go.
    rig.tabs.RemoveItem(u"报表");
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, rig.tabs.RightButtonRect().CenterPoint().x, 15), kBack);
}

} // namespace
