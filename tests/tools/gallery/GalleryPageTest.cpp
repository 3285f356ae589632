// The second controls page opens with every section at its slot.
#include "ControlsTwoPage.h"
#include "GuiWait.h"
#include "StripMenuSection.h"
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

// build/shots, beside the folder of the test programs.
QString ShotsDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../shots");
}

// The button-strip menu opens from its button, and a choice in it or in its
// sub-menu reaches the page's message line and closes every menu.
TEST(GalleryPage, StripMenuOpensAndNotesTheChoice)
{
    using gallery::CStripMenuSection;
    struct Case {
        UINT id;
        bool inSubMenu;
        const char* note;
    };
    const Case cases[] = {
        {CStripMenuSection::ID_SALE, false, "BN_CLICKED 33811 销售开单"},
        {CStripMenuSection::ID_STOCK_REPORT, true, "BN_CLICKED 33822 库存报表"},
    };
    CControlsTwoPage page;
    ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
    page.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    auto* section = dynamic_cast<CStripMenuSection*>(page.SectionWindow(Section::StripMenu));
    ASSERT_NE(section, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        section->OpenButton().SendMessage(BM_CLICK);
        oxa::test::Settle();
        ASSERT_TRUE(section->Menu().IsWindowVisible());
        if (c.inSubMenu) {
            section->ItemButton(CStripMenuSection::ID_REPORTS)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
            oxa::test::Settle();
            ASSERT_TRUE(section->SubMenu().IsWindowVisible());
            EXPECT_TRUE(oxa::test::SaveShotWithPopups(page.m_hWnd, {section->Menu().m_hWnd, section->SubMenu().m_hWnd},
                                                      ShotsDir() + QStringLiteral("/gallery"),
                                                      QStringLiteral("stripmenu")));
        }
        CVantorButton* item = section->ItemButton(c.id);
        ASSERT_NE(item, nullptr);
        item->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        item->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        oxa::test::Settle();
        ASSERT_FALSE(page.Messages().empty());
        EXPECT_EQ(page.Messages().back(), QString::fromUtf8(c.note));
        EXPECT_FALSE(section->Menu().IsWindowVisible());
        EXPECT_FALSE(section->SubMenu().IsWindowVisible());
    }
    page.DestroyWindow();
}

} // namespace
