// Helpers of the menu tests: an owner window, a tracked menu driven from a
// posted call while TrackPopupMenu runs, and the menu windows ("#32768") found
// among the top-level windows.
#pragma once

#include "CoreTestSupport.h"

#include <platform/Sync.h>
#include <platform/ui/Gdi.h>

#include <QTimer>

#include <functional>
#include <vector>

namespace menutest {

using namespace coretest;

// The open menu windows, the root first.
inline std::vector<HWND> MenuWindows(HWND anyTopLevel)
{
    std::vector<HWND> found;
    for (HWND h = GetWindow(anyTopLevel, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char16_t name[16] = {};
        GetClassNameW(h, name, 16);
        if (std::u16string_view(name) == u"#32768" && IsWindowVisible(h))
            found.insert(found.begin(), h);
    }
    return found;
}

// The menu window that shows the menu.
inline HWND WindowOfMenu(HWND anyTopLevel, HMENU menu)
{
    for (HWND h : MenuWindows(anyTopLevel))
        if (reinterpret_cast<HMENU>(SendMessageW(h, MN_GETHMENU, 0, 0)) == menu)
            return h;
    return nullptr;
}

class MenuTest : public WindowTest {
  protected:
    void SetUp() override { m_owner = MakeTop(&owner, 400, 300); }

  public: // the drives of table cases take the fixture
    HWND Owner() const { return m_owner; }

    // Tracks the menu at (x, y); drive runs inside the menu's loop. A guard
    // closes a menu the drive left open.
    BOOL Track(HMENU menu, UINT flags, const std::function<void()>& drive, int x = 60, int y = 60)
    {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
        guard.start(kGuardMs);
        platform::PostToGuiThread([&] {
            if (drive)
                drive();
        });
        const BOOL result = TrackPopupMenu(menu, flags, x, y, 0, m_owner, nullptr);
        guard.stop();
        return result;
    }

    // The centre of an item of an open menu, in its window's coordinates (the
    // widget's, which take the mouse: the frame band included).
    QPoint ItemPoint(HMENU menu, int position, HWND* window)
    {
        *window = WindowOfMenu(m_owner, menu);
        RECT rc{};
        RECT frame{};
        if (!*window || !GetMenuItemRect(m_owner, menu, static_cast<UINT>(position), &rc) ||
            !GetWindowRect(*window, &frame))
            return QPoint(-1, -1);
        return QPoint((rc.left + rc.right) / 2 - frame.left, (rc.top + rc.bottom) / 2 - frame.top);
    }
    void Hover(HMENU menu, int position)
    {
        HWND window = nullptr;
        const QPoint at = ItemPoint(menu, position, &window);
        ASSERT_NE(window, nullptr);
        MoveTo(window, at);
    }
    // Hovers the item and waits for its submenu to open after the rest.
    void Rest(HMENU menu, int position)
    {
        Hover(menu, position);
        HMENU sub = GetSubMenu(menu, position);
        ASSERT_TRUE(RunUntil([&] { return WindowOfMenu(m_owner, sub) != nullptr; }));
    }
    void ClickItem(HMENU menu, int position)
    {
        HWND window = nullptr;
        const QPoint at = ItemPoint(menu, position, &window);
        ASSERT_NE(window, nullptr);
        MoveTo(window, at);
        Click(window, at);
    }
    // A key to the menu, as Qt delivers it to the root menu window.
    void Key(int qtKey)
    {
        const std::vector<HWND> open = MenuWindows(m_owner);
        ASSERT_FALSE(open.empty());
        Type(open.front(), qtKey);
    }

    Probe owner;

  private:
    HWND m_owner = nullptr;
};

// The suite of the popup menus; the owner's answers end with each test.
class PopupMenu : public MenuTest {
  protected:
    void TearDown() override
    {
        owner.handle = nullptr;
        MenuTest::TearDown();
    }
};

} // namespace menutest
