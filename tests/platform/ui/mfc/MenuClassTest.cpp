// CMenu: ownership of the menu handle, FromHandle's wrappers, and a tracked
// menu reaching a window's OnInitMenuPopup, OnMeasureItem and OnDrawItem.
#include "MfcTestSupport.h"

#include <platform/GuiThread.h>
#include <platform/mfc/MessageMapEntries.h>

#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks two sides of CMenu: which object holds a menu handle and destroys it, and which messages
// a window receives while a popup is tracked. MenuOwner is the window of the second test; its map
// routes three menu messages to handlers that record what arrived, and the test reads the records
// once TrackPopupMenu has returned. That call blocks in a loop of its own, so whatever closes the
// menu has to be queued before it starts.
class MenuOwner : public CWnd {
  public:
    BOOL Make() { return CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 30, 30, 300, 200, nullptr, nullptr); }

    std::vector<HMENU> initialised;
    std::vector<UINT> positions;
    // Only its address is compared, after the menu has closed.
    CMenu* wrapper = nullptr;
    int measured = 0;
    int drawn = 0;

  protected:
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)
    {
        wrapper = popup;
        initialised.push_back(popup->GetSafeHmenu());
        positions.push_back(index);
        EXPECT_FALSE(sysMenu);
        // Typical use: the items are set as the menu opens.
        popup->EnableMenuItem(2, MF_BYCOMMAND | MF_GRAYED);
    }
    afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT measure)
    {
        // Controls send this message too, with another CtlType, so only menu items count.
        if (measure->CtlType == ODT_MENU) {
            ++measured;
            measure->itemWidth = 80;
            measure->itemHeight = 20;
        }
    }
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT draw)
    {
        if (draw->CtlType == ODT_MENU)
            ++drawn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
ON_WM_INITMENUPOPUP()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

} // namespace

TEST(MenuClass, TheObjectOwnsItsMenuAndFromHandleWrapsOthers)
{
    HMENU kept = nullptr;
    // Made outside the block so that its handle can still be asked about after the parent menu is
    // gone.
    HMENU sub = ::CreatePopupMenu();
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_FALSE(menu.CreatePopupMenu()) << "one menu per object";
        kept = menu.m_hMenu;
        EXPECT_EQ(CMenu::FromHandle(kept), &menu) << "the attached object";
        menu.AppendMenu(MF_STRING, 5, u"五");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"更多");
        EXPECT_EQ(menu.GetMenuItemCount(), 2u);
        EXPECT_EQ(menu.GetMenuItemID(0), 5u);
        CString text;
        EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION), 1);
        EXPECT_EQ(text, CString(u"五"));
        CMenu* wrapped = menu.GetSubMenu(1);
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->GetSafeHmenu(), sub);
        EXPECT_EQ(CMenu::FromHandle(sub), wrapped) << "one temporary per handle";
        EXPECT_EQ(menu.GetSubMenu(0), nullptr);
        EXPECT_EQ(menu.GetSubMenu(0)->GetSafeHmenu(), nullptr) << "null-safe";
        // CheckMenuItem answers the state before the call; the next line reads the new one.
        EXPECT_EQ(menu.CheckMenuItem(5, MF_CHECKED), MF_UNCHECKED);
        EXPECT_EQ(menu.GetMenuState(5, MF_BYCOMMAND), MF_CHECKED);
    }
    EXPECT_FALSE(::IsMenu(kept)) << "destroyed with its object";
    // No CMenu owns this handle: it goes because destroying a menu also destroys the sub-menus in
    // it.
    EXPECT_FALSE(::IsMenu(sub));
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);

    CMenu borrowed;
    HMENU own = ::CreatePopupMenu();
    EXPECT_TRUE(borrowed.Attach(own));
    // From here the object no longer destroys the menu, so the test has to do it at the end.
    EXPECT_EQ(borrowed.Detach(), own);
    EXPECT_TRUE(::IsMenu(own)) << "a detached menu stays";
    ::DestroyMenu(own);
}

TEST(MenuClass, ATrackedMenuReachesTheOwnersHandlers)
{
    MenuOwner owner;
    ASSERT_TRUE(owner.Make());
    CMenu menu;
    menu.CreatePopupMenu();
    // With MF_OWNERDRAW the last argument is the item's data, not a text.
    menu.AppendMenu(MF_OWNERDRAW, 1, reinterpret_cast<LPCWSTR>(1));
    menu.AppendMenu(MF_STRING, 2, u"二");
    // A second way out: should the posted call not end the menu, the timer does after 5000 ms.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { ::EndMenu(); });
    guard.start(5000);
    // Posted and not called, since no menu is open yet; the tracking loop serves it.
    platform::PostToGuiThread([] { ::EndMenu(); });
    // TPM_RETURNCMD makes the result the chosen id, and 0 means that nothing was chosen.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 50, 50, &owner), 0);
    ASSERT_EQ(owner.initialised.size(), 1u);
    EXPECT_EQ(owner.initialised[0], menu.m_hMenu);
    EXPECT_EQ(owner.wrapper, &menu) << "FromHandle finds the object that holds the menu";
    EXPECT_EQ(owner.positions[0], 0u);
    // The grey state that OnInitMenuPopup set on item 2 outlasts the tracking.
    EXPECT_EQ(menu.GetMenuState(2, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(owner.measured, 1) << "WM_MEASUREITEM for the owner-drawn item reaches the handler";
    EXPECT_GE(owner.drawn, 1) << "and WM_DRAWITEM too";
    owner.DestroyWindow();
}
