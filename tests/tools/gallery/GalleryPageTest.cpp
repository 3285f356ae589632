// The second controls page opens with every section at its slot.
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
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/controls2_page")));
    gallery::NotePageMessage(page.SectionWindow(Section::Tree), QStringLiteral("展开"));
    ASSERT_EQ(page.Messages().size(), 1u);
    EXPECT_EQ(page.Messages().back(), QStringLiteral("展开"));
    page.DestroyWindow();
}

} // namespace
