// The second controls page opens with every section at its slot.
#include "CalendarSection.h"
#include "ControlsTwoPage.h"
#include "GuiWait.h"
#include "WindowShots.h"

#include <gtest/gtest.h>

namespace {

using gallery::CControlsTwoPage;
using gallery::Section;

TEST(GalleryPage, HoldsEverySectionAtItsSlot)
{
    CControlsTwoPage page;
    ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
    page.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    for (int i = 0; i < static_cast<int>(Section::Count); ++i) {
        const auto which = static_cast<Section>(i);
        CDialog* section = page.SectionWindow(which);
        ASSERT_NE(section, nullptr) << i;
        ASSERT_TRUE(::IsWindow(section->m_hWnd)) << i;
        EXPECT_TRUE(section->IsWindowVisible()) << i;
        RECT at{};
        section->GetWindowRect(&at);
        page.ScreenToClient(&at);
        const RECT slot = CControlsTwoPage::SlotRect(which);
        EXPECT_EQ(at.left, slot.left) << i;
        EXPECT_EQ(at.top, slot.top) << i;
    }
    gallery::NotePageMessage(page.SectionWindow(Section::Tree), QStringLiteral("展开"));
    ASSERT_EQ(page.Messages().size(), 1u);
    EXPECT_EQ(page.Messages().back(), QStringLiteral("展开"));
    page.DestroyWindow();
}

TEST(GalleryPage, TheCalendarSectionNotesItsButtonsWithTheirDates)
{
    CControlsTwoPage page;
    ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
    page.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    auto* section = dynamic_cast<gallery::CCalendarSection*>(page.SectionWindow(Section::Calendar));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/calendar")));
    CCalendarCtrl& calendar = section->m_calendar;
    EXPECT_EQ(calendar.GetCurIndex(), 8) << "the demo's hot day";
    ASSERT_EQ(calendar.m_bShowBtn, 1);

    struct Press {
        CPoint point;
        QString note;
    };
    const Press presses[] = {
        {section->AddButtonPoint(8), QStringLiteral("1136 2026-12-08 农历 2026-10-30")},
        {section->ViewButtonPoint(8), QStringLiteral("1134 2026-12-08 农历 2026-10-30")},
    };
    for (const Press& press : presses) {
        calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.point.x, press.point.y));
        ASSERT_FALSE(page.Messages().empty());
        EXPECT_EQ(page.Messages().back(), press.note);
        calendar.UpdateWindow();
    }
    calendar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 100));
    EXPECT_EQ(page.Messages().back(), QStringLiteral("1135 2026-12-08 农历 2026-10-30"));

    section->ShowMonth(2100, 12);
    EXPECT_EQ(calendar.GetShownMonth().GetYear(), 2100);
    EXPECT_EQ(calendar.GetDayText(8), CString(u""));
    EXPECT_FALSE(section->DayRect(31).IsRectEmpty());
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/calendar-2100")));
    page.DestroyWindow();
}

} // namespace
