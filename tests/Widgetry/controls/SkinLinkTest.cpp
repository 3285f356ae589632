// The link label: hover colour and cursor, the tooltip's one tool, its own
// painting of a new text, and only web addresses handed to the shell.
#include "ButtonTestSupport.h"

#include <Widgetry/SkinLink.h>

#include <platform/Process.h>

#include <gtest/gtest.h>

#include <vector>

using namespace buttontest;

namespace {

constexpr int kId = 1404;

// A label whose requests to open something end in a vector instead of the real shell. The hook is
// in place before the label exists, and the label is painted once so that the pixel counts have
// something to read.
struct LinkRig {
    LinkRig()
    {
        platform::SetShellOpenHook([this](const CString& target) {
            opened.push_back(target);
            return true;
        });
        hwnd = ::CreateWindowExW(0, u"Static", u"打开网站", WS_CHILD | WS_VISIBLE, 10, 10, 120, 20, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        link.SubclassWindow(hwnd);
        RepaintNow(hwnd);
    }
    // The hook captures this, so it must be removed with the rig; left in place, a later call
    // would write into a vector that no longer exists.
    ~LinkRig() { platform::SetShellOpenHook({}); }
    void Send(UINT msg, int x = 5, int y = 5) { ::SendMessageW(hwnd, msg, 0, MAKELPARAM(x, y)); }
    // Text pixels (antialiased): dark ones, and blue ones.
    int Dark() const
    {
        // A sum below 240 takes in black and dark grey. Pure blue sums to 255 and is therefore not
        // counted as dark.
        return Count([](int r, int g, int b) { return r + g + b < 240; });
    }
    int Blue() const
    {
        // White has a high blue part too, so red and green must also be low.
        return Count([](int r, int g, int b) { return b > 140 && r < 120 && g < 120; });
    }
    // Visits each pixel of the label. The bounds repeat the 120 x 20 size given to
    // CreateWindowExW, so the two have to change together.
    template <class Test> int Count(Test test) const
    {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x) {
                const COLORREF c = PixelAt(hwnd, x, y);
                n += test(GetRValue(c), GetGValue(c), GetBValue(c)) ? 1 : 0;
            }
        return n;
    }

    ParentWindow parent;
    CSkinLink link;
    HWND hwnd = nullptr;
    std::vector<CString> opened;
};

TEST(SkinLink, TheTextTurnsBlueUnderTheMouseAndBackWhenItLeaves)
{
    LinkRig rig;
    // The window is created without SS_NOTIFY, so the bit comes from subclassing. A static control
    // without it lets mouse input through to the window behind.
    EXPECT_NE(rig.link.GetStyle() & SS_NOTIFY, 0u);
    EXPECT_GT(rig.Dark(), 10);
    EXPECT_EQ(rig.Blue(), 0);
    rig.Send(WM_MOUSEMOVE);
    EXPECT_TRUE(rig.link.Hovering());
    EXPECT_GT(rig.Blue(), 10);
    // TRUE marks the message as handled, which keeps the default processing from setting another
    // cursor.
    EXPECT_EQ(::SendMessageW(rig.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(rig.hwnd), HTCLIENT), TRUE);
    EXPECT_EQ(::SendMessageW(rig.hwnd, WM_MOUSELEAVE, 0, 0), 0);
    EXPECT_FALSE(rig.link.Hovering());
    EXPECT_EQ(rig.Blue(), 0);
}

TEST(SkinLink, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char16_t* target;
        bool opens;
    };
    const Case cases[] = {
        {u"https://www.example.com/app", true},
        {u"HTTP://example.com", true},
        {u"", false},
        {u"file:///etc/passwd", false},
        {u"/usr/bin/xterm", false},
        {u"javascript:alert(1)", false},
        {u"www.example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CStringA(c.target)));
        LinkRig rig;
        rig.link.SetLink(c.target);
        // The release alone triggers the opening; no press is sent before it.
        rig.Send(WM_LBUTTONUP);
        if (c.opens) {
            ASSERT_EQ(rig.opened.size(), 1u);
            EXPECT_EQ(rig.opened[0], CString(c.target));
        } else {
            EXPECT_TRUE(rig.opened.empty());
        }
    }
}

TEST(SkinLink, TipsKeepOneToolAndShowTheLastText)
{
    LinkRig rig;
    rig.link.SetTips(u"");
    // The tooltip window is created only once there is a text to show.
    EXPECT_EQ(rig.link.ToolTip().GetSafeHwnd(), nullptr) << "an empty text changes nothing";
    rig.link.SetTips(u"第一条");
    rig.link.SetTips(u"第二条");
    EXPECT_EQ(rig.link.ToolTip().GetToolCount(), 1);
    CString text;
    // Both texts belong to the tool with id 1; the second call replaces the text and adds no
    // second tool.
    rig.link.ToolTip().GetText(text, &rig.link, 1);
    EXPECT_EQ(text, CString(u"第二条"));
    EXPECT_EQ(rig.link.ToolTip().GetMaxTipWidth(), 400);
}

// One character replaces four, so fewer dark pixels must remain. If the old text were not erased,
// the new one would be drawn over it and the count would not drop.
TEST(SkinLink, ANewTextShowsInTheLabelsOwnPainting)
{
    LinkRig rig;
    const int before = rig.Dark();
    ::SetWindowTextW(rig.hwnd, u"新");
    EXPECT_TRUE(::IsWindowVisible(rig.hwnd));
    RepaintNow(rig.hwnd);
    CString text;
    rig.link.GetWindowText(text);
    EXPECT_EQ(text, CString(u"新"));
    const int after = rig.Dark();
    EXPECT_GT(after, 0);
    EXPECT_LT(after, before);
}

} // namespace
