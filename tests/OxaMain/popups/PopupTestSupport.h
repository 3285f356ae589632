// An owner screen for the pick popups: a top-level window with an edit box
// that records the messages the popups send it, and a second window as the
// edit box's parent where a test wants them apart.
#pragma once

#include "GuiWait.h"
#include "HostAccess.h"

#include <platform/afxwin.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace popuptest {

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::u16string text; // message 2327's text, read during the call
};

inline std::vector<Received>& Inbox()
{
    static std::vector<Received> inbox;
    return inbox;
}

inline LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == 1500 || msg == 2024 || msg == 2327) {
        Received r{msg, wParam, lParam, {}};
        if (msg == 2327 && lParam)
            r.text = reinterpret_cast<const char16_t*>(lParam);
        Inbox().push_back(r);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

inline const char16_t* OwnerClass()
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = u"PopupTestOwner";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return u"PopupTestOwner";
}

inline std::u16string TextOf(HWND hwnd)
{
    char16_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

// What a window shows, painted afresh.
inline QImage Shot(HWND hwnd)
{
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    oxa::test::Settle();
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    return widget ? widget->grab().toImage() : QImage();
}

// Into the build's shots folder, for a look by eye.
inline void SaveShot(const QImage& image, const char* name)
{
    const QString dir = QStringLiteral(OXA_SHOTS_DIR "/popups");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + QLatin1String(name));
}

inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

inline CRect WindowRectOf(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

// The owner at (100, 100); its edit box (id 1234) at (10, 10), anchorWidth wide.
class OwnerFixture : public ::testing::Test {
  protected:
    static constexpr int kAnchorId = 1234;

    void SetUp() override
    {
        Inbox().clear();
        owner = CreateWindowExW(0, OwnerClass(), u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        MakeAnchor(120);
        oxa::test::Settle();
    }
    void TearDown() override
    {
        if (IsWindow(owner))
            DestroyWindow(owner);
        oxa::test::Settle();
    }
    void MakeAnchor(int width)
    {
        if (anchor)
            DestroyWindow(anchor);
        anchor = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, width, 24, owner,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kAnchorId)), nullptr, nullptr);
    }
    int Count(UINT msg) const
    {
        int n = 0;
        for (const Received& r : Inbox())
            n += r.msg == msg;
        return n;
    }
    const Received* Last(UINT msg) const
    {
        for (auto it = Inbox().rbegin(); it != Inbox().rend(); ++it)
            if (it->msg == msg)
                return &*it;
        return nullptr;
    }
    // A click or double-click on a row of a popup's list, as the mouse gives it.
    static void ClickRow(CListCtrl& list, int row, bool dbl = false)
    {
        CRect rc;
        list.GetItemRect(row, &rc, LVIR_BOUNDS);
        const LPARAM at = MAKELPARAM(rc.left + 20, rc.top + rc.Height() / 2);
        ::SendMessageW(list.m_hWnd, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(list.m_hWnd, WM_LBUTTONUP, 0, at);
    }
    static void ClickAt(CListCtrl& list, int x, int y)
    {
        ::SendMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(list.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // A key pressed in the popup's list takes the input road (the popup's pre-translation).
    static void KeyIn(HWND target, UINT vk)
    {
        ::PostMessageW(target, WM_KEYDOWN, vk, 0);
        oxa::test::Settle();
    }

    HWND owner = nullptr;
    HWND anchor = nullptr;
};

} // namespace popuptest
