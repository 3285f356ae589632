// The second controls page opens with every section at its slot.
#include "ComboSection.h"
#include "ControlsTwoPage.h"
#include "GuiWait.h"
#include "WindowShots.h"

#include <gtest/gtest.h>

namespace {

using gallery::CControlsTwoPage;
using gallery::Section;

// build/shots beside the test binaries' folder.
QString ShotsDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../shots"); }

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

TEST(GalleryPage, TheComboSectionReportsAChoiceFromItsDropDown)
{
    CControlsTwoPage page;
    ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
    page.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    auto* section = dynamic_cast<gallery::CComboSection*>(page.SectionWindow(Section::Combo));
    ASSERT_NE(section, nullptr);
    struct Row {
        const char* name;
        CVTComboBox* combo;
        int item;
        QString note;
    };
    const Row rows[] = {
        {"drop-down list", &section->m_listCombo, 3, QStringLiteral("CBN_SELCHANGE 3 abc 饼干")},
        {"editable", &section->m_editCombo, 0, QStringLiteral("CBN_SELCHANGE 0 可乐 330ml")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.combo->ShowDropDown(TRUE);
        const HWND drop = section->DropDownOf(*row.combo);
        ASSERT_TRUE(::IsWindowVisible(drop));
        const CRect item = section->ItemRectInDropDown(*row.combo, row.item);
        ASSERT_FALSE(item.IsRectEmpty());
        CVTComboListBox& dropDown = row.combo->DropDown();
        CRect inList = item;
        dropDown.ClientToScreen(&inList);
        dropDown.m_list.ScreenToClient(&inList);
        const LPARAM at = MAKELPARAM(inList.CenterPoint().x, inList.CenterPoint().y);
        dropDown.m_list.SendMessage(WM_MOUSEMOVE, 0, at);
        if (row.item == 3)
            EXPECT_TRUE(oxa::test::SaveShotWithPopups(page.m_hWnd, {drop}, ShotsDir() + QStringLiteral("/gallery"), QStringLiteral("combo")));
        dropDown.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        ASSERT_TRUE(oxa::test::WaitFor([&] { return !page.Messages().empty() && page.Messages().back() == row.note; }))
            << (page.Messages().empty() ? std::string() : page.Messages().back().toStdString());
        EXPECT_FALSE(::IsWindowVisible(drop));
    }
    page.DestroyWindow();
}

} // namespace
