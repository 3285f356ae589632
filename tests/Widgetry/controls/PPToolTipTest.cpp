// The tooltip kit the buttons use: markup reduced to runs, the shown text, the
// callback of a clicked link, and a click on the tip reaching what lies below.
#include "ButtonTestSupport.h"

#include <platform/kits/PPToolTip.h>

#include "HostAccess.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::kits::ParseTipMarkup;
using platform::kits::TipLine;

namespace {

// Lines as "text" pieces: bold runs in [], links in {msg:text}, lines split by |.
std::u16string Describe(const std::vector<TipLine>& lines)
{
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u'|';
        for (const auto& run : lines[i]) {
            std::u16string piece = run.text;
            if (!run.link.empty())
                piece = u"{" + run.link + u":" + piece + u"}";
            if (run.bold)
                piece = u"[" + piece + u"]";
            out += piece;
        }
    }
    return out;
}

struct MarkupCase {
    const char* name;
    const char16_t* markup;
    const char16_t* expected;
};

const MarkupCase kMarkupCases[] = {
    {"plain text", u"保存成功", u"保存成功"},
    {"bold", u"a<b>粗</b>c", u"a[粗]c"},
    {"tags in any case, bold nested", u"<B>x<b>y</b>z</B>", u"[xyz]"},
    {"link with its msg", u"去<a msg=\"双击修改\">改</a>吧", u"去{双击修改:改}吧"},
    {"bold link", u"<b><a msg='m'> 我知道了 </a></b>", u"[{m: 我知道了 }]"},
    {"line breaks", u"一<br>二\n三<br/>", u"一|二|三|"},
    {"carriage returns dropped", u"一\r\n二", u"一|二"},
    {"entities", u"&lt;b&gt; &amp; &quot;&nbsp;", u"<b> & \" "},
    {"unknown tags dropped", u"<font color=red>红</font>", u"红"},
    {"an unclosed bracket stays text", u"1 < 2", u"1 < 2"},
    {"an unknown entity stays text", u"&copy;", u"&copy;"},
};

TEST(PPToolTipTest, MarkupBecomesRunsAndLines)
{
    for (const MarkupCase& c : kMarkupCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Describe(ParseTipMarkup(c.markup)) == c.expected)
            << "got " << QString::fromStdU16String(Describe(ParseTipMarkup(c.markup))).toStdString();
    }
}

TEST(PPToolTipTest, AClickedLinkCallsBackWithItsMsg)
{
    buttontest::ParentWindow owner;
    struct Target : CWnd {
        std::u16string msg;
        LPARAM param = 0;
        int calls = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == 1134) {
                ++calls;
                msg = reinterpret_cast<const char16_t*>(wParam);
                param = lParam;
                return 1;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } target;
    target.CreateEx(0, nullptr, u"target", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);

    CPPToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetCallbackHyperlink(target.m_hWnd, 1134, 42);
    POINT at{200, 200};
    tip.ShowHelpTooltip(&at, u"<a msg=\"go\">去看看</a>");
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetShownText(), CString(u"去看看"));
    CRect window;
    tip.GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(200, 200)) << "direction 0: the tip lies below and right of the point";

    CRect client;
    tip.GetClientRect(&client);
    ::SendMessageW(tip.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.Width() / 2, client.Height() / 2));
    EXPECT_EQ(target.calls, 1);
    EXPECT_TRUE(target.msg == u"go");
    EXPECT_EQ(target.param, 42);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_TRUE(tip.GetShownText().IsEmpty());
}

TEST(PPToolTipTest, AClickBesideTheLinksOnlyHidesTheTip)
{
    buttontest::ParentWindow owner;
    CPPToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetCallbackHyperlink(owner.m_hWnd, WM_USER + 77, 0);
    POINT at{200, 200};
    tip.ShowHelpTooltip(&at, u"说明<br><a msg=\"x\">链接</a>");
    EXPECT_EQ(tip.GetShownText(), CString(u"说明\n链接"));
    ::SendMessageW(tip.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_FALSE(tip.IsWindowVisible());
}

// A click as the desktop delivers it: press and release to the widget under the
// pointer when the press came, the tip's.
void ClickWidgetOf(HWND hwnd, QPoint client)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    const QPoint global = widget->mapToGlobal(client);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(client), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(client), QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A hint over a button, as the reports show one over 统计: a click on the hint
// hides it and presses the button below, once; a tip shown again takes its own
// clicks, so its link still answers.
TEST(PPToolTipTest, AClickOnTheTipHidesItAndReachesTheButtonBelow)
{
    buttontest::ParentWindow owner;
    owner.AddButton(77, RECT{20, 20, 220, 120}, u"统计");
    CPPToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetCallbackHyperlink(owner.m_hWnd, WM_USER + 78, 0);
    POINT at{130, 130}; // the button's screen rectangle is (120, 120)-(320, 220)
    tip.ShowHelpTooltip(&at, u"请点击统计报表！\r\n");
    ASSERT_TRUE(tip.IsWindowVisible());
    CRect shown;
    tip.GetWindowRect(&shown);
    ASSERT_TRUE(CRect(120, 120, 320, 220).PtInRect(shown.CenterPoint())) << "the tip lies over the button";

    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(tip.m_hWnd, QPoint(shown.Width() / 2, shown.Height() / 2)));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(owner.clicks, std::vector<UINT>{77});
    EXPECT_EQ(::GetCapture(), nullptr) << "the release reached the button";

    tip.ShowHelpTooltip(&at, u"<a msg=\"go\">去看看</a>");
    ASSERT_TRUE(tip.IsWindowVisible());
    CRect client;
    tip.GetClientRect(&client);
    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(tip.m_hWnd, QPoint(client.Width() / 2, client.Height() / 2)));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(owner.clicks, std::vector<UINT>{77}) << "a click on a link stays with the tip";
}

// The tip's own tick (timer 2, every 100 ms) given by hand, so no test waits on time.
void Tick(const CPPToolTip& tip, int times)
{
    for (int i = 0; i < times; ++i)
        ::SendMessageW(tip.m_hWnd, WM_TIMER, 2, 0);
}

// A help tip (the refusals of the receipt screen: 3000 ms) goes after its time while the
// cursor rests over its owner or the tip, or over a page hidden behind another; only a
// cursor moving over them restarts the time.
TEST(PPToolTipTest, AHelpTipPopsAfterItsTimeUnlessTheCursorMovesOverIt)
{
    buttontest::ParentWindow owner; // (100, 100) - (420, 300) on the screen
    CPPToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetBehaviour(PPTOOLTIP_RESTART_INSIDE | PPTOOLTIP_STAY_OVER_TIP);
    tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    struct Case {
        const char* what;
        POINT cursor;
        bool ownerShown;
    } cases[] = {
        {"at rest over the owner", {250, 250}, true},
        {"at rest over the tip", {215, 215}, true},
        {"over an owner hidden behind another page", {250, 250}, false},
    };
    for (const Case& c : cases) {
        owner.ShowWindow(c.ownerShown ? SW_SHOWNA : SW_HIDE);
        ::SetCursorPos(c.cursor.x, c.cursor.y);
        POINT at{200, 200};
        tip.ShowHelpTooltip(&at, u"该名称已经存在，请重新选择!\r\n");
        ASSERT_TRUE(tip.IsWindowVisible()) << c.what;
        Tick(tip, 29);
        EXPECT_TRUE(tip.IsWindowVisible()) << c.what << ": gone before its time";
        Tick(tip, 1);
        EXPECT_FALSE(tip.IsWindowVisible()) << c.what << ": still shown after its 3000 ms";
    }
    owner.ShowWindow(SW_SHOWNA);
    ::SetCursorPos(250, 250);
    POINT at{200, 200};
    tip.ShowHelpTooltip(&at, u"说明");
    Tick(tip, 20);
    ::SetCursorPos(260, 250);
    Tick(tip, 20);
    EXPECT_TRUE(tip.IsWindowVisible()) << "a cursor moving over the owner restarts the time";
    Tick(tip, 11);
    EXPECT_FALSE(tip.IsWindowVisible()) << "and at rest again the tip goes after its time";
}

TEST(PPToolTipTest, WideTextWrapsAtTheMaximumWidth)
{
    buttontest::ParentWindow owner;
    CPPToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    POINT at{10, 10};
    tip.ShowHelpTooltip(&at, u"一二三四五六七八九十一二三四五六七八九十");
    CRect wide;
    tip.GetWindowRect(&wide);
    tip.SetMaxTipWidth(80);
    tip.ShowHelpTooltip(&at, u"一二三四五六七八九十一二三四五六七八九十");
    CRect narrow;
    tip.GetWindowRect(&narrow);
    EXPECT_LE(narrow.Width(), 80);
    EXPECT_GT(narrow.Height(), wide.Height());
}

} // namespace
