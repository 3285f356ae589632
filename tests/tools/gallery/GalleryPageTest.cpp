// The second controls page opens with every section at its slot.
#include "ControlsTwoPage.h"
#include "GuiWait.h"
#include "TabsSection.h"
#include "WindowShots.h"


#include <gtest/gtest.h>

#include <functional>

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

// The tabs section: what the mouse does to its strip reaches the message line.
TEST(GalleryPage, TheTabsSectionWritesItsStripsMessages)
{
    CControlsTwoPage page;
    ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
    page.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    auto* tabs = dynamic_cast<gallery::CTabsSection*>(page.SectionWindow(Section::Tabs));
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(page.Messages().empty()) << "the start-up selection is not written";
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/tabs")));

    // Section pixels to the strip's own.
    const auto release = [&](const CRect& inSection) {
        CPoint at = inSection.CenterPoint();
        tabs->MapWindowPoints(&tabs->m_tabs, &at, 1);
        for (UINT msg : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)})
            tabs->m_tabs.SendMessage(msg, 0, MAKELPARAM(at.x, at.y));
        oxa::test::Settle();
        return page.Messages().empty() ? QString() : page.Messages().back();
    };
    struct Step {
        std::function<CRect()> where;
        const char* heard;
    };
    const Step steps[] = {
        {[&] { return tabs->TabRect(0); }, "WM_USER+100 0  首 页 "},
        {[&] { return tabs->LeftButtonRect(); }, "WM_USER+102 0"},
        {[&] { return tabs->RightButtonRect(); }, "WM_USER+102 1"},
        {[&] { return tabs->CloseBoxRect(1); }, "WM_USER+101 销售单"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(release(step.where()), QString::fromUtf8(step.heard));
    EXPECT_FALSE(tabs->m_tabs.ItemExists(u"销售单")) << "the section closes what is asked to close";
    page.DestroyWindow();
}

} // namespace
