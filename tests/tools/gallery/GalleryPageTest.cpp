// The second controls page opens with every section at its slot.
#include "ControlsTwoPage.h"
#include "GuiWait.h"
#include "TreeSection.h"
#include "WindowShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using gallery::CControlsTwoPage;
using gallery::Section;
using oxa::test::SaveShot;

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

// The tree section: the shop's categories with one branch closed and one item
// selected; a press on a button or a label is told on the message line.
TEST(GalleryPage, TreeSectionOpensClosesAndSelectsWithMessages)
{
    CControlsTwoPage page;
    ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
    page.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    auto* section = dynamic_cast<gallery::CTreeSection*>(page.SectionWindow(Section::Tree));
    ASSERT_NE(section, nullptr);
    CVantorTreeCtrl& tree = section->m_tree;
    HTREEITEM food = section->FindItem(u"食品");
    HTREEITEM water = section->FindItem(u"矿泉水");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(tree.GetItemState(food, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    EXPECT_EQ(tree.GetSelectedItem(), water);
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/tree")));

    // Points of the section's client, as a scenario clicks them.
    const auto press = [&](CPoint inSection) {
        section->ClientToScreen(&inSection);
        tree.ScreenToClient(&inSection);
        const LPARAM at = MAKELPARAM(inSection.x, inSection.y);
        ::SendMessageW(tree.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(tree.m_hWnd, WM_LBUTTONUP, 0, at);
    };
    struct Step {
        const char* what;
        std::function<CPoint()> where;
        QString message;
    };
    const Step steps[] = {
        {"the closed branch opens", [&] { return section->ExpandButtonPoint(food); },
         QStringLiteral("TVN_ITEMEXPANDING 食品 展开")},
        {"a child is selected", [&] { return section->ItemRect(section->FindItem(u"饼干")).CenterPoint(); },
         QStringLiteral("TVN_SELCHANGED 饼干")},
        {"and closed again", [&] { return section->ExpandButtonPoint(food); },
         QStringLiteral("TVN_ITEMEXPANDING 食品 收起")},
    };
    for (const Step& s : steps) {
        const CPoint at = s.where();
        ASSERT_GE(at.x, 0) << s.what;
        press(at);
        const auto& messages = page.Messages();
        EXPECT_NE(std::find(messages.begin(), messages.end(), s.message), messages.end()) << s.what;
    }
    EXPECT_EQ(section->ExpandButtonPoint(section->FindItem(u"日用品")), CPoint(-1, -1)) << "no children, no button";
    page.DestroyWindow();
}

} // namespace
