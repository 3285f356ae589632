// Measuring items in the classic, icy and XP manners, titles and window commands.
#include "MenuDrawFixture.h"

namespace {

class MenuMeasure : public MenuDrawTest {};

TEST_F(MenuMeasure, HeightsOfAPopupItemWithSixteenPixelIcons)
{
    // SM_CYMENU is 19 or 20 on the desktops we imitate: the icons decide.
    ASSERT_LE(GetSystemMetrics(SM_CYMENU), 20);
    CSkinMenuItemData* item = Add(u"Exit", 100);
    // Modes 8, 2 and 6 add 6 to the icon's 16 pixels, modes 0 and 4 add 4. A menu height above 20
    // could win over the icons, so the assertion above stops the test first.
    const struct {
        UINT mode;
        UINT height;
    } cases[] = {{8, 22}, {2, 22}, {0, 20}, {4, 20}, {6, 22}};
    for (const auto& c : cases)
        EXPECT_EQ(Measure(c.mode, item).itemHeight, c.height) << "mode " << c.mode;
}

TEST_F(MenuMeasure, SmallerIconsLeaveTheMenuHeight)
{
    // The menu belongs to the fixture, which is built anew for each test, so the icon size need
    // not be put back.
    m_menu.m_iconWidth = 8;
    m_menu.m_iconHeight = 8;
    CSkinMenuItemData* item = Add(u"Exit", 100);
    const UINT cyMenu = static_cast<UINT>(GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(Measure(8, item).itemHeight, cyMenu); // 20 > 8 + 8
    EXPECT_EQ(Measure(0, item).itemHeight, cyMenu);
    EXPECT_EQ(Measure(6, item).itemHeight, cyMenu);
}

TEST_F(MenuMeasure, WidthsFollowTheStyleAndTheBar)
{
    // The text extent is the same in every row, so the differences are the styles' own.
    CSkinMenuItemData* plain = Add(u"Exit", 100);
    // Measured as a bar item in both manners. The classic width less the XP width must be 6 -
    // cxCheck / 2: with a check mark 16 wide that is 6 - 8 = -2, so the classic item is the
    // narrower one.
    CSkinMenuItemData* prefixed = Add(u"&File", 101);
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    const int barXp = static_cast<int>(Measure(8, plain, TRUE).itemWidth);
    const int barOld = static_cast<int>(Measure(0, plain, TRUE).itemWidth);
    EXPECT_EQ(barXp, barOld) << "a bar item without & is its text";
    // A popup item adds room for the icon, half the menu height and 6 more: with a menu height of
    // 20, 16 + 10 + 6 = 32. The classic manner adds two icon widths and 2, which makes 34.
    EXPECT_EQ(static_cast<int>(Measure(8, plain).itemWidth) - barXp, 16 + cyMenu / 2 + 6);
    EXPECT_EQ(static_cast<int>(Measure(0, plain).itemWidth) - barOld, 2 * 16 + 2);
    EXPECT_EQ(Measure(6, plain).itemWidth, Measure(0, plain).itemWidth);
    // With & the bar item gives some width back.
    EXPECT_EQ(static_cast<int>(Measure(0, prefixed, TRUE).itemWidth) - static_cast<int>(Measure(8, prefixed, TRUE).itemWidth),
              6 - cxCheck / 2);
}

TEST_F(MenuMeasure, XpAndIcyCountATabAsThreeLetters)
{
    CSkinMenuItemData* tabbed = Add(u"Open\tCtrl+O", 100);
    // The word's own n is followed by three more in place of the tab, so equal widths show that
    // the tab was counted as "nnn".
    CSkinMenuItemData* spelled = Add(u"OpennnnCtrl+O", 101);
    for (UINT mode : {8u, 6u})
        EXPECT_EQ(Measure(mode, tabbed).itemWidth, Measure(mode, spelled).itemWidth) << "mode " << mode;
}

TEST_F(MenuMeasure, SeparatorsAndTitles)
{
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    CSkinMenuItemData* separator = Add(u"", 0, MF_SEPARATOR);
    EXPECT_EQ(Measure(8, separator).itemWidth, 3u);
    EXPECT_EQ(Measure(8, separator).itemHeight, 3u);

    // With title flag 0x01 a separator is measured by its text and no longer as the 3 by 3 line
    // above. Its height is the base for the cases below.
    const MEASUREITEMSTRUCT flat = Measure(8, Add(u"Title", 0, MF_SEPARATOR, 0x01));
    EXPECT_GT(flat.itemWidth, 0u);
    EXPECT_EQ(Measure(8, Add(u"Title", 0, MF_SEPARATOR, 0x01 | 0x10)).itemHeight, flat.itemHeight + 8);

    // A vertical title is the text's height across, less the check mark's width.
    const struct {
        UINT flags;
        int extra;
    } vertical[] = {{0x03, 0}, {0x03 | 0x10, 8}, {0x03 | 0x20, 4}, {0x03 | 0x10 | 0x20, 8}};
    // Flag 0x10 adds 8 and 0x20 adds 4, but both together add 8 and not 12. With a text height of
    // 20, a check mark of 15 and 0x10 set, the width is 20 - 15 + 8 = 13.
    for (const auto& c : vertical) {
        const MEASUREITEMSTRUCT m = Measure(8, Add(u"Title", 0, MF_SEPARATOR, c.flags));
        EXPECT_EQ(static_cast<int>(m.itemWidth), static_cast<int>(flat.itemHeight) - cxCheck + c.extra)
            << std::hex << c.flags;
        EXPECT_EQ(m.itemHeight, 0u) << std::hex << c.flags;
    }
}

TEST_F(MenuMeasure, AVerticalTitleNarrowerThanTheCheckMarkIsNoWidth)
{
    // The text's height less the check mark's width would be negative.
    const LOGFONTW saved = CSkinMenu::m_MenuTitleFont;
    // Small enough to make the difference negative. itemWidth is unsigned, so without a lower
    // limit of 0 it would wrap round to a huge width.
    CSkinMenu::m_MenuTitleFont.lfHeight = 4;
    const MEASUREITEMSTRUCT m = Measure(8, Add(u"T", 0, MF_SEPARATOR, 0x03));
    // The title font is static, so it is put back as soon as the measuring is done and later tests
    // see the usual one.
    CSkinMenu::m_MenuTitleFont = saved;
    EXPECT_EQ(m.itemWidth, 0u);
}

TEST_F(MenuMeasure, WindowCommandsTakeTheNextCommandsWidthAndTheMenuHeight)
{
    CSkinMenuItemData* close = Add(u"X", 0xF065);
    Add(u"", 0, MF_SEPARATOR);
    // The separator between the two records has to be passed over: the window command takes its
    // width from this one.
    CSkinMenuItemData* wide = Add(u"A much longer command text", 100);
    const MEASUREITEMSTRUCT m = Measure(8, close);
    EXPECT_EQ(m.itemWidth, Measure(8, wide).itemWidth);
    EXPECT_EQ(static_cast<int>(m.itemHeight), GetSystemMetrics(SM_CYMENU));
    // The last window command has no one to follow.
    CSkinMenuItemData* last = Add(u"X", 0xF120);
    EXPECT_LT(Measure(0, last).itemWidth, Measure(0, wide).itemWidth);
}

TEST_F(MenuMeasure, TheDefaultItemIsMeasuredBold)
{
    // The default state is kept in the real menu and not in the records, so both items are
    // appended there under the ids the records use. The texts are equal, so a difference in width
    // can only come from the font.
    ASSERT_TRUE(::AppendMenuW(m_menu.m_hMenu, MF_STRING, 100, u"Properties of the item"));
    ASSERT_TRUE(::AppendMenuW(m_menu.m_hMenu, MF_STRING, 101, u"Properties of the item"));
    MENUITEMINFOW info;
    info.fMask = MIIM_STATE;
    info.fState = MFS_DEFAULT;
    // FALSE makes 100 a command id and not a position.
    ASSERT_TRUE(SetMenuItemInfoW(m_menu.m_hMenu, 100, FALSE, &info));
    CSkinMenuItemData* bold = Add(u"Properties of the item", 100);
    CSkinMenuItemData* normal = Add(u"Properties of the item", 101);
    EXPECT_GT(Measure(8, bold).itemWidth, Measure(8, normal).itemWidth);
}

TEST_F(MenuMeasure, NoRecordNoMeasure)
{
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    // A mark the handler must leave alone when there is no record to measure. The call with a null
    // pointer must simply return.
    mis.itemWidth = 7;
    (m_menu.*skinmenu::FindTheme(8)->m_pfnMeasureItem)(&mis, FALSE);
    (m_menu.*skinmenu::FindTheme(8)->m_pfnMeasureItem)(nullptr, FALSE);
    EXPECT_EQ(mis.itemWidth, 7u);
}

} // namespace
