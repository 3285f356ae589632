// The memo window's calendar page under a parent that records what it is told:
// the calendar's view and add buttons of a day, the page hiding itself after a
// view, and the calendar covering the page when it is resized.
#include "MemoRig.h"

#include "notes/ActNoteCalendarDlg.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace oxa::test {
namespace {

using P = CActNoteCalendarDlg;

class Recorder : public CWnd {
  public:
    std::vector<std::pair<UINT, std::string>> heard;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == P::WM_ADD_NOTE_AT || message == P::WM_SHOW_PERIOD) {
            heard.emplace_back(message, Utf8(CString(reinterpret_cast<const char16_t*>(wParam))));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct PageRig {
    PageRig()
    {
        parent.CreateEx(0, u"#32770", u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 400), nullptr, 0);
        page.Create(P::IDD, &parent);
        page.MoveWindow(CRect(1, 1, 691, 381));
        CStringArray texts;
        texts.SetSize(31);
        texts[4] = u"进货";
        page.ShowCalendar(COleDateTime(2013, 3, 10, 14, 30, 0), texts);
        Settle();
    }
    ~PageRig()
    {
        page.DestroyWindow();
        parent.DestroyWindow();
    }
    // The pointer rests on day 5, then presses the left or right half of its button strip.
    void PressButton(bool bView)
    {
        CCalendarCtrl& calendar = page.Calendar();
        const CRect cell = calendar.GetDayRect(5);
        calendar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        Settle();
        const CRect strip = calendar.GetDayButtonStrip(5);
        const CPoint at(bView ? strip.left + 5 : strip.right - 5, strip.CenterPoint().y);
        calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    Recorder parent;
    P page;
};

TEST(MemoCalendarPage, TheViewButtonOfADayAsksForThatDayAndHidesThePage)
{
    PageRig rig;
    ASSERT_TRUE(rig.page.IsWindowVisible());
    rig.PressButton(true);
    ASSERT_EQ(rig.parent.heard.size(), 1u);
    EXPECT_EQ(rig.parent.heard[0].first, P::WM_SHOW_PERIOD);
    EXPECT_EQ(rig.parent.heard[0].second, "2013-03-05");
    EXPECT_FALSE(rig.page.IsWindowVisible());
}

TEST(MemoCalendarPage, TheAddButtonOfADayAsksForAMemoAtTheWindowsTimeAndThePageStays)
{
    PageRig rig;
    rig.PressButton(false);
    ASSERT_EQ(rig.parent.heard.size(), 1u);
    EXPECT_EQ(rig.parent.heard[0].first, P::WM_ADD_NOTE_AT);
    EXPECT_EQ(rig.parent.heard[0].second, "2013-03-05 14:30");
    EXPECT_TRUE(rig.page.IsWindowVisible());
}

TEST(MemoCalendarPage, ResizingThePageKeepsTheCalendarOverAllOfIt)
{
    PageRig rig;
    for (const CSize size : {CSize(500, 300), CSize(690, 380)}) {
        rig.page.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect calendar;
        rig.page.Calendar().GetWindowRect(&calendar);
        rig.page.ScreenToClient(&calendar);
        EXPECT_EQ(calendar, CRect(0, 0, size.cx, size.cy));
    }
}

} // namespace
} // namespace oxa::test
