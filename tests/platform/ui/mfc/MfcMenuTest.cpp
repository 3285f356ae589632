// CMenu's permanent objects, and a window's default handling of owner-drawn
// menu items: a real TrackPopupMenu reaches the virtual MeasureItem and DrawItem
// of the menu object while the menu is the thread's tracked popup.
#include "MfcTestSupport.h"

#include <platform/GuiThread.h>
#include <platform/mfc/MessageMapEntries.h>

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A menu that measures and draws its own items, and notes what it was asked.
class CDrawnMenu : public CMenu {
  public:
    // Notes the id and data in the order of the calls and gives the size, which an owner-drawn
    // item does not have by itself.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override
    {
        measured.push_back(measure->itemID);
        measuredData.push_back(measure->itemData);
        measure->itemWidth = 90;
        measure->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        drawn.push_back(draw->itemID);
        // For a menu item this field holds the menu's handle, not a window's, hence the cast.
        drawnMenu = reinterpret_cast<HMENU>(draw->hwndItem);
    }
    std::vector<UINT> measured;
    std::vector<ULONG_PTR> measuredData;
    // Has one entry per paint of an item, so an id may appear more than once.
    std::vector<UINT> drawn;
    HMENU drawnMenu = nullptr;
};

// An owner whose map has no owner-draw entries: CWnd's default handling serves them.
class PlainOwner : public CWnd {
  public:
    BOOL Make() { return CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 30, 30, 300, 200, nullptr, nullptr); }
    // These two are copied while the menu opens, because the tracking functions answer null again
    // once it has closed.
    HWND trackingWindow = nullptr;
    HMENU trackingMenu = nullptr;

  protected:
    afx_msg void OnInitMenuPopup(CMenu*, UINT, BOOL)
    {
        trackingWindow = AfxGetTrackingWindow();
        trackingMenu = AfxGetTrackingMenu();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlainOwner, CWnd)
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

// An owner with the entries, whose handlers pass the menu items on to CWnd's.
class HandlingOwner : public PlainOwner {
  public:
    int measures = 0;
    int draws = 0;

  protected:
    // Counts the message and hands it on; without the call to CWnd's handler the menu object would
    // not be asked for the size.
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure)
    {
        ++measures;
        CWnd::OnMeasureItem(id, measure);
    }
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw)
    {
        ++draws;
        CWnd::OnDrawItem(id, draw);
    }
    DECLARE_MESSAGE_MAP()
};

// Names PlainOwner as the base, so OnInitMenuPopup still records the tracking for this class too.
BEGIN_MESSAGE_MAP(HandlingOwner, PlainOwner)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// Tracks the menu until the loop serves the posted end (after the first paint).
BOOL TrackOnce(const std::function<BOOL()>& track)
{
    // Ends the menu after 5000 ms should the posted call not do so, so that the test does not
    // hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { ::EndMenu(); });
    guard.start(5000);
    // Must be queued before track runs, since track returns only when the menu has ended.
    platform::PostToGuiThread([] { ::EndMenu(); });
    return track();
}

// Puts a plain item, 12, between the owner-drawn 11 and 13, and gives those two different data, so
// a call for the wrong item shows. A failed ASSERT_TRUE leaves only this function, not the test
// that called it.
void FillMenu(CDrawnMenu& menu)
{
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 11, reinterpret_cast<LPCWSTR>(0x5A));
    menu.AppendMenu(MF_STRING, 12, u"十二");
    menu.AppendMenu(MF_OWNERDRAW, 13, reinterpret_cast<LPCWSTR>(0x5B));
}

TEST(MfcMenu, OnlyAttachedObjectsArePermanent)
{
    HMENU handle = ::CreatePopupMenu();
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr);
    // FromHandle makes a wrapper where no object is attached, while FromHandlePermanent finds
    // attached objects only.
    CMenu* temporary = CMenu::FromHandle(handle);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr) << "a temporary wrapper is not permanent";
    {
        CDrawnMenu menu;
        ASSERT_TRUE(menu.Attach(handle));
        EXPECT_EQ(CMenu::FromHandlePermanent(handle), &menu);
        EXPECT_EQ(CMenu::FromHandle(handle), &menu);
        CMenu second;
        // The refused attach must also leave the first object in place, as the next line checks.
        EXPECT_FALSE(second.Attach(handle)) << "one object per handle";
        EXPECT_EQ(CMenu::FromHandlePermanent(handle), &menu);
        EXPECT_EQ(menu.Detach(), handle);
        EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr);
        // Attached again so that the end of the block has a menu to destroy; after the Detach the
        // handle would have stayed.
        ASSERT_TRUE(menu.Attach(handle));
    }
    EXPECT_FALSE(::IsMenu(handle)) << "the object destroyed its menu";
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(nullptr), nullptr);
    EXPECT_TRUE(CDrawnMenu().IsKindOf(RUNTIME_CLASS(CMenu)));
}

TEST(MfcMenu, TheHolderOfAnItemIsFoundDepthFirst)
{
    // Builds three levels: top lists 1, inner and a second 2; inner lists its own 2 and bare; bare
    // lists 3.
    CDrawnMenu top;
    CDrawnMenu inner;
    ASSERT_TRUE(top.CreatePopupMenu());
    ASSERT_TRUE(inner.CreatePopupMenu());
    HMENU bare = ::CreatePopupMenu(); // no object
    top.AppendMenu(MF_STRING, 1, u"一");
    top.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.m_hMenu), u"内");
    inner.AppendMenu(MF_STRING, 2, u"二");
    inner.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(bare), u"空");
    ::AppendMenuW(bare, MF_STRING, 3, u"三");
    top.AppendMenu(MF_STRING, 2, u"又二");

    struct Case {
        UINT id;
        CMenu* holder;
    };
    // An item that opens a sub-menu has that menu's handle, cut to a UINT, as its id, and its
    // holder is the menu that lists it: inner is found in top, and bare in inner.
    const Case cases[] = {
        {1, &top},
        {2, &inner}, // the sub-menu comes before the later item of the same id
        {static_cast<UINT>(reinterpret_cast<UINT_PTR>(inner.m_hMenu)), &top},
        {static_cast<UINT>(reinterpret_cast<UINT_PTR>(bare)), &inner},
        {3, nullptr}, // its menu has no object
        {99, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxFindPopupMenuFromID(top.m_hMenu, c.id), c.holder) << c.id;
    EXPECT_EQ(AfxFindPopupMenuFromID(nullptr, 1), nullptr);
    // Destroying top would take its sub-menus along, so inner is first removed, which does not
    // destroy it. The bare menu stays in inner and goes with it.
    top.RemoveMenu(1, MF_BYPOSITION); // the inner menu is its object's to destroy
}

TEST(MfcMenu, ATrackedMenuMeasuresAndDrawsItsOwnItemsThroughEitherOwner)
{
    PlainOwner plain;
    HandlingOwner handling;
    // Both elements need the same type for the list, hence the cast; the object is still a
    // HandlingOwner with its own map.
    for (PlainOwner* owner : {&plain, static_cast<PlainOwner*>(&handling)}) {
        ASSERT_TRUE(owner->Make());
        // New for each owner, so the lists below hold the calls of one tracking only.
        CDrawnMenu menu;
        FillMenu(menu);
        EXPECT_EQ(AfxGetTrackingWindow(), nullptr);
        // Nothing is chosen before the posted end, so the result is 0.
        EXPECT_EQ(TrackOnce([&] { return menu.TrackPopupMenu(TPM_RETURNCMD, 50, 50, owner); }), 0);
        EXPECT_EQ(owner->trackingWindow, owner->m_hWnd) << "recorded while the menu is open";
        EXPECT_EQ(owner->trackingMenu, menu.m_hMenu);
        EXPECT_EQ(AfxGetTrackingWindow(), nullptr) << "and forgotten after";
        EXPECT_EQ(AfxGetTrackingMenu(), nullptr);
        // Item 12 is a plain string and is not put to the object.
        EXPECT_EQ(menu.measured, (std::vector<UINT>{11, 13})) << "one measure per owner-drawn item";
        EXPECT_EQ(menu.measuredData, (std::vector<ULONG_PTR>{0x5A, 0x5B}));
        EXPECT_FALSE(menu.drawn.empty());
        for (UINT id : menu.drawn)
            EXPECT_TRUE(id == 11 || id == 13) << id;
        EXPECT_EQ(menu.drawnMenu, menu.m_hMenu);
        owner->DestroyWindow();
    }
    // Two owner-drawn items mean at least two measure messages through HandlingOwner's entry, and
    // the menu still got them from CWnd's handler.
    EXPECT_GE(handling.measures, 2) << "the entries saw the messages first";
    EXPECT_GE(handling.draws, 1);
}

TEST(MfcMenu, AMenuTrackedWithoutTheObjectIsDrawnButNotMeasuredByIt)
{
    PlainOwner owner;
    ASSERT_TRUE(owner.Make());
    CDrawnMenu menu;
    FillMenu(menu);
    // Calls the system function directly, past CMenu::TrackPopupMenu. The draw structure names the
    // item's menu, but the measure structure has no such field, so only drawing finds the object.
    TrackOnce([&] { return ::TrackPopupMenu(menu.m_hMenu, TPM_RETURNCMD, 50, 50, 0, owner.m_hWnd, nullptr); });
    EXPECT_EQ(owner.trackingMenu, nullptr) << "only CMenu's tracking is recorded";
    EXPECT_TRUE(menu.measured.empty()) << "without a tracked popup the window's menu (none) is searched";
    EXPECT_FALSE(menu.drawn.empty()) << "drawing goes by the item's menu";
    owner.DestroyWindow();
}

// A window that answers the menu messages of the entries the skinned menus use.
class MenuMessages : public CWnd {
  public:
    // All handlers write to one list, so the order of the messages is checked along with their
    // arguments.
    std::vector<std::string> log;

  protected:
    afx_msg void OnInitMenu(CMenu* menu) { log.push_back("init " + Handle(menu)); }
    afx_msg void OnUnInitMenuPopup(CMenu* menu, UINT flags) { log.push_back("uninit " + Handle(menu) + " " + std::to_string(flags)); }
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu)
    {
        log.push_back("char " + std::to_string(ch) + " " + std::to_string(flags) + " " + Handle(menu));
        // Two different halves, so the test can see that the handler's whole result comes back.
        return MAKELRESULT(1, 2);
    }
    // This handler gets the raw handle, unlike the others that take a CMenu, and wraps it to log
    // it the same way.
    afx_msg void OnMenuSelect(UINT id, UINT flags, HMENU menu)
    {
        log.push_back("select " + std::to_string(id) + " " + std::to_string(flags) + " " + Handle(CMenu::FromHandle(menu)));
    }
    afx_msg void OnEnterMenuLoop(BOOL popup) { log.push_back("enter " + std::to_string(popup)); }
    afx_msg void OnExitMenuLoop(BOOL popup) { log.push_back("exit " + std::to_string(popup)); }
    afx_msg void OnSysColorChange() { log.push_back("colours"); }
    DECLARE_MESSAGE_MAP()

  private:
    // Gives the handle as a decimal number, so the test can build the same text from its own menu;
    // a missing menu is logged as "null".
    static std::string Handle(CMenu* menu) { return menu ? std::to_string(reinterpret_cast<UINT_PTR>(menu->m_hMenu)) : "null"; }
};

BEGIN_MESSAGE_MAP(MenuMessages, CWnd)
ON_WM_INITMENU()
ON_WM_UNINITMENUPOPUP()
ON_WM_MENUCHAR()
ON_WM_MENUSELECT()
ON_WM_ENTERMENULOOP()
ON_WM_EXITMENULOOP()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

TEST(MfcMenu, TheMenuEntriesDecodeTheirArguments)
{
    MenuMessages window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"菜单", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The same handle goes into wParam for some messages and into lParam for others, hence the
    // casts below.
    const auto m = reinterpret_cast<WPARAM>(menu.m_hMenu);
    const std::string h = std::to_string(m);
    window.SendMessage(WM_INITMENU, m, 0);
    // The flags are the high word of lParam; the low word is not passed to the handler.
    window.SendMessage(WM_UNINITMENUPOPUP, m, MAKELPARAM(0, MF_SYSMENU));
    EXPECT_EQ(window.SendMessage(WM_MENUCHAR, MAKEWPARAM(u'f', MF_POPUP), static_cast<LPARAM>(m)), MAKELRESULT(1, 2));
    // The low word is the item's id, 7, and the high word the flags; the menu comes in lParam.
    window.SendMessage(WM_MENUSELECT, MAKEWPARAM(7, MF_HILITE), static_cast<LPARAM>(m));
    window.SendMessage(WM_ENTERMENULOOP, TRUE, 0);
    window.SendMessage(WM_EXITMENULOOP, FALSE, 0);
    window.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(window.log, (std::vector<std::string>{
                              "init " + h, "uninit " + h + " " + std::to_string(MF_SYSMENU),
                              "char " + std::to_string(u'f') + " " + std::to_string(MF_POPUP) + " " + h,
                              "select 7 " + std::to_string(MF_HILITE) + " " + h, "enter 1", "exit 0", "colours"}));
    window.DestroyWindow();
}

} // namespace
