// CSkinMenu's settings, fields and colour queries, the themes and the module's start-up.
#include "MenuColors.h"
#include "MenuTestFixture.h"
#include "SkinMenuHook.h"

#include <cstring>
#include <memory>

using namespace skinmenu;

namespace {

// Adds nothing to the module fixture except a name for the tests. They count on a freshly started
// module, with draw mode 2 selected, and many of them then change class-wide state.
class SkinMenuModel : public MenuModuleTest {};

// Names the protected routines the themes must carry.
struct Routines : CSkinMenu {
    using CSkinMenu::DrawItem_Icy;
    using CSkinMenu::DrawItem_OldStyle;
    using CSkinMenu::DrawItem_SpecialStyle;
    using CSkinMenu::DrawItem_WinXP;
    using CSkinMenu::DrawItem_XP_2003;
    using CSkinMenu::DrawMenuTitle;
    using CSkinMenu::MeasureItem_Icy;
    using CSkinMenu::MeasureItem_OldStyle;
    using CSkinMenu::MeasureItem_WinXP;
};

// Modes come in pairs that share their measure and draw routines. Within a pair the even mode
// draws a frame and the odd one does not, which the loop checks as t.mode % 2 == 0.
TEST_F(SkinMenuModel, StartUpBuildsTenThemesSelectsMode2AndHooks)
{
    const struct {
        UINT mode;
        bool xp;
        CMenuTheme::MeasureRoutine measure;
        CMenuTheme::DrawRoutine draw;
    } themes[] = {
        {0, false, &Routines::MeasureItem_OldStyle, &Routines::DrawItem_OldStyle},
        {1, false, &Routines::MeasureItem_OldStyle, &Routines::DrawItem_OldStyle},
        {2, true, &Routines::MeasureItem_WinXP, &Routines::DrawItem_WinXP},
        {3, true, &Routines::MeasureItem_WinXP, &Routines::DrawItem_WinXP},
        {4, false, &Routines::MeasureItem_OldStyle, &Routines::DrawItem_SpecialStyle},
        {5, false, &Routines::MeasureItem_OldStyle, &Routines::DrawItem_SpecialStyle},
        {6, false, &Routines::MeasureItem_Icy, &Routines::DrawItem_Icy},
        {7, false, &Routines::MeasureItem_Icy, &Routines::DrawItem_Icy},
        {8, true, &Routines::MeasureItem_WinXP, &Routines::DrawItem_XP_2003},
        {9, true, &Routines::MeasureItem_WinXP, &Routines::DrawItem_XP_2003},
    };
    for (const auto& t : themes) {
        CMenuTheme* theme = FindTheme(t.mode);
        ASSERT_NE(theme, nullptr) << t.mode;
        // The cast tells the XP kind of theme from the plain one; modes 2, 3, 8 and 9 must be of
        // the XP kind.
        EXPECT_EQ(dynamic_cast<CMenuThemeXP*>(theme) != nullptr, t.xp) << t.mode;
        EXPECT_EQ(theme->DrawsFrame(), t.mode % 2 == 0) << t.mode;
        EXPECT_TRUE(theme->m_pfnMeasureItem == t.measure) << t.mode;
        EXPECT_TRUE(theme->m_pfnDrawItem == t.draw) << t.mode;
        EXPECT_TRUE(theme->m_pfnDrawTitle == &Routines::DrawMenuTitle) << t.mode;
    }
    EXPECT_EQ(CSkinMenu::GetMenuDrawMode(), 2u);
    EXPECT_NE(CSkinMenuHook::m_hHook, nullptr);

    // Has to come last: it removes the themes, so the pointers fetched in the loop are not to be
    // used after it. The hook, the active theme and the shared icon list must all be gone too.
    EndMenuModule();
    EXPECT_EQ(CSkinMenuHook::m_hHook, nullptr);
    EXPECT_EQ(FindTheme(2), nullptr);
    EXPECT_EQ(CSkinMenu::m_pActMenuDrawing, nullptr);
    EXPECT_EQ(CSkinMenu::m_pSharedMenuIcons, nullptr);
}

TEST_F(SkinMenuModel, DrawModeSwitching)
{
    // No theme has mode 12. The call answers 0xFFFFFFFF and the mode in force stays as it was.
    EXPECT_EQ(CSkinMenu::SetMenuDrawMode(12), 0xFFFFFFFFu);
    EXPECT_EQ(CSkinMenu::GetMenuDrawMode(), 2u);

    // A fresh menu switches the process to mode 8.
    auto menu = std::make_unique<CSkinMenu>();
    // Constructing a menu has a process-wide effect, so a test that needs a certain mode must
    // select it after its menus are built.
    EXPECT_EQ(CSkinMenu::GetMenuDrawMode(), 8u);
    EXPECT_EQ(CSkinMenu::SetMenuDrawMode(0), 8u);
    EXPECT_EQ(CSkinMenu::GetMenuDrawMode(), 0u);

    // The first activation has no previous mode to answer.
    CSkinMenu::m_pActMenuDrawing = nullptr;
    // Here 0xFFFFFFFF means that there was no earlier mode, although the switch succeeded. The
    // same value reports an unknown mode, so only GetMenuDrawMode tells the two apart.
    EXPECT_EQ(CSkinMenu::SetMenuDrawMode(3), 0xFFFFFFFFu);
    EXPECT_EQ(CSkinMenu::GetMenuDrawMode(), 3u);
}

TEST_F(SkinMenuModel, BordersFollowTheSystemShadows)
{
    const struct {
        int dropShadow;
        CSize bottomRight;
    } cases[] = {{0, CSize(5, 6)}, {1, CSize(2, 2)}};
    for (const auto& c : cases) {
        // The desktop's answer is set before the restart because the themes take their border
        // sizes when they are built. With system shadows the bottom right border is 2 by 2;
        // without them it grows to 5 by 6.
        AnswerDesktop(c.dropShadow != 0, false);
        Restart({});
        for (UINT mode = 0; mode < 10; ++mode) {
            CMenuTheme* theme = FindTheme(mode);
            ASSERT_NE(theme, nullptr);
            EXPECT_EQ(theme->m_sizeBorderTopLeft, CSize(2, 2)) << mode;
            EXPECT_EQ(theme->m_sizeBorderBottomRight, c.bottomRight) << "shadow " << c.dropShadow << " mode " << mode;
        }
    }
}

TEST_F(SkinMenuModel, ThemeRegistry)
{
    CMenuTheme* listed = FindTheme(4);
    // The registry refuses a theme it already lists, and null as well.
    EXPECT_FALSE(AddTheme(listed));
    EXPECT_FALSE(AddTheme(nullptr));

    // The test keeps ownership. The registry stores only the pointer, and RemoveTheme hands it
    // back without deleting it, so the object can be added again further down.
    auto extra = std::make_unique<CMenuTheme>(11, nullptr, nullptr, nullptr, 1);
    EXPECT_TRUE(AddTheme(extra.get()));
    EXPECT_EQ(FindTheme(11), extra.get());
    EXPECT_EQ(RemoveTheme(11), extra.get());
    EXPECT_EQ(FindTheme(11), nullptr);
    EXPECT_EQ(RemoveTheme(11), nullptr);

    // Emptied, the registry goes; finding and adding still work.
    EndMenuModule();
    EXPECT_EQ(FindTheme(0), nullptr);
    EXPECT_EQ(RemoveTheme(0), nullptr);
    // Adding creates the registry anew after the module has ended.
    EXPECT_TRUE(AddTheme(extra.get()));
    // The theme must be taken out before the test returns, or the registry would point to an
    // object that the unique_ptr has destroyed.
    EXPECT_EQ(RemoveTheme(11), extra.get());
}

// Pins the constructor's starting values. The text and border colours follow the system colours,
// and -1 in the check mark numbers means that no bitmaps were chosen.
TEST_F(SkinMenuModel, FreshMenuFields)
{
    CSkinMenu menu;
    EXPECT_EQ(menu.m_clrMenuText, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(menu.m_clrSelection, GetXpHighlightColor());
    EXPECT_EQ(menu.m_clrSelectionBorder, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(menu.m_clrBarGradient, 0u);
    EXPECT_EQ(menu.m_iconWidth, 16);
    EXPECT_EQ(menu.m_iconHeight, 16);
    EXPECT_EQ(menu.m_nCheckBitmapId, -1);
    EXPECT_EQ(menu.m_nCheckSelBitmapId, -1);
    EXPECT_EQ(menu.GetParent(), nullptr);
    EXPECT_TRUE(menu.IsPopup());
    EXPECT_TRUE(menu.GetLastActiveMenuRect().IsRectEmpty());
    EXPECT_TRUE(menu.IsKindOf(RUNTIME_CLASS(CMenu)));
    EXPECT_STREQ(menu.GetRuntimeClass()->m_lpszClassName, "CSkinMenu");
}

TEST_F(SkinMenuModel, BitmapBackgroundFallsBackToButtonFace)
{
    CSkinMenu menu;
    EXPECT_EQ(menu.GetBitmapBackground(), GetSysColor(COLOR_BTNFACE));
    // The setter answers the previous raw value, and 0xFF000000 is the mark for "not set". Storing
    // that mark again brings the button face colour back.
    EXPECT_EQ(menu.SetBitmapBackground(RGB(1, 2, 3)), 0xFF000000u);
    EXPECT_EQ(menu.GetBitmapBackground(), RGB(1, 2, 3));
    EXPECT_EQ(menu.SetBitmapBackground(0xFF000000), RGB(1, 2, 3));
    EXPECT_EQ(menu.GetBitmapBackground(), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SkinMenuModel, MenuStylesReplaceOnlyNonZeroColours)
{
    CSkinMenu menu;
    const COLORREF before[] = {menu.m_clrBarGradient, menu.m_clrReserved,        menu.m_clrMenuText,
                               menu.m_clrSelection,   menu.m_clrSelectionBorder, menu.m_clrMenuBar};
    // Zero means "leave this colour alone", so black, which is 0 as a COLORREF, cannot be set
    // through this call.
    menu.SetMenuStyles(0, 0, 0, 0, 0, 0);
    const COLORREF after[] = {menu.m_clrBarGradient, menu.m_clrReserved,        menu.m_clrMenuText,
                              menu.m_clrSelection,   menu.m_clrSelectionBorder, menu.m_clrMenuBar};
    EXPECT_EQ(std::memcmp(before, after, sizeof(before)), 0);

    // The fourth argument is 0, so the selection colour must still equal before[3] while the other
    // five change.
    menu.SetMenuStyles(1, 2, 3, 0, 5, 6);
    EXPECT_EQ(menu.m_clrBarGradient, 1u);
    EXPECT_EQ(menu.m_clrReserved, 2u);
    EXPECT_EQ(menu.m_clrMenuText, 3u);
    EXPECT_EQ(menu.m_clrSelection, before[3]);
    EXPECT_EQ(menu.m_clrSelectionBorder, 5u);
    EXPECT_EQ(menu.m_clrMenuBar, 6u);
}

TEST_F(SkinMenuModel, SettingsAnswerTheirPreviousValue)
{
    const struct {
        const char* name;
        BOOL (*set)(BOOL);
        BOOL (*get)();
    } settings[] = {
        {"select disabled", &CSkinMenu::SetSelectDisableMode, &CSkinMenu::GetSelectDisableMode},
        {"XP blending", &CSkinMenu::SetXpBlendig, &CSkinMenu::GetXpBlendig},
        {"border on all menus", &CSkinMenu::SetNewMenuBorderAllMenu, &CSkinMenu::GetNewMenuBorderAllMenu},
    };
    // Each setting starts TRUE and answers its old value when set. These are static and shared by
    // all menus, so the loop ends by setting TRUE again.
    for (const auto& s : settings) {
        EXPECT_EQ(s.get(), TRUE) << s.name;
        EXPECT_EQ(s.set(FALSE), TRUE) << s.name;
        EXPECT_EQ(s.get(), FALSE) << s.name;
        EXPECT_EQ(s.set(TRUE), FALSE) << s.name;
    }

    CSkinMenu menu;
    EXPECT_EQ(menu.SetPopup(FALSE), TRUE);
    EXPECT_EQ(menu.SetPopup(TRUE), FALSE);
    int value = 0;
    EXPECT_TRUE(menu.SetMenuDataPtr(&value));
    EXPECT_EQ(menu.GetMenuDataPtr(), &value); // the whole pointer, not its low half
    menu.SetIconSize(24, 20);
    EXPECT_EQ(menu.m_iconWidth, 24);
    EXPECT_EQ(menu.m_iconHeight, 20);
}

TEST_F(SkinMenuModel, TitleFontRoundTrips)
{
    const LOGFONTW initial = CSkinMenu::GetMenuTitleFont();
    EXPECT_EQ(initial.lfHeight, 16);
    EXPECT_EQ(initial.lfWeight, 700);
    EXPECT_EQ(initial.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(CString(initial.lfFaceName), CString(u"Arial"));

    LOGFONTW changed = initial;
    changed.lfHeight = 22;
    CSkinMenu::SetMenuTitleFont(&changed);
    EXPECT_EQ(CSkinMenu::GetMenuTitleFont().lfHeight, 22);
    CFont font;
    // Goes through the CFont overload with the first font. The height was 22 just before, so
    // reading 16 proves that this overload stored its font too.
    ASSERT_TRUE(font.CreateFontIndirect(&initial));
    CSkinMenu::SetMenuTitleFont(&font);
    EXPECT_EQ(CSkinMenu::GetMenuTitleFont().lfHeight, 16);
}

TEST_F(SkinMenuModel, VersionClasses)
{
    // The top bit of the version number marks the Windows 95 family; without it the system is NT.
    // Version 4.0 therefore gives class 2 with the bit and 5 without it, and NT 5.1 and 6.1 share
    // class 7.
    const DWORD nine = 0x80000000;
    const struct {
        DWORD version, major, minor;
        int versionClass;
    } cases[] = {
        {nine, 3, 95, 0}, {nine, 4, 0, 2}, {nine, 4, 10, 3}, {nine, 4, 90, 4}, {0, 3, 51, 1},
        {0, 4, 0, 5},     {0, 5, 0, 6},    {0, 5, 1, 7},     {0, 6, 1, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionClassFrom(c.version, c.major, c.minor), c.versionClass) << c.major << "." << c.minor;
    EXPECT_EQ(GetWindowsVersionClass(), 7); // NT 6.1

    // Overrides the detected class to test both sides of the limit: class 1 has the old shell and
    // a button face bar, class 2 the new shell and the menu colour.
    SetWindowsVersionClass(1);
    EXPECT_FALSE(CSkinMenu::IsNewShell());
    EXPECT_EQ(CSkinMenu::GetMenuBarColorXP(), GetSysColor(COLOR_BTNFACE));
    SetWindowsVersionClass(2);
    EXPECT_TRUE(CSkinMenu::IsNewShell());
    EXPECT_EQ(CSkinMenu::GetMenuBarColorXP(), GetSysColor(COLOR_MENU));
}

TEST_F(SkinMenuModel, DibColourCounts)
{
    const struct {
        WORD bits;
        DWORD used;
        int colours;
    } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {24, 0, 0}, {32, 0, 0}, {8, 5, 5}};
    for (const auto& c : cases) {
        BITMAPINFOHEADER header;
        // Only these two fields are filled in, so the count may depend on nothing else. With
        // biClrUsed at 0 it is 2 to the power of the bits up to 8 bits (4 gives 16), and 0 for 24
        // and 32. A non-zero biClrUsed wins: 8 bits with 5 used gives 5.
        header.biBitCount = c.bits;
        header.biClrUsed = c.used;
        EXPECT_EQ(GetDibColorCount(&header), c.colours) << c.bits << " bits, " << c.used << " used";
    }
    EXPECT_EQ(GetDibColorCount(nullptr), 0);
}

TEST_F(SkinMenuModel, MenuColourWithoutBackgroundIsTheMenuColour)
{
    EXPECT_EQ(CSkinMenu::GetMenuColor(nullptr), GetSysColor(COLOR_MENU)); // no flat menus, no visual themes
    EXPECT_EQ(CSkinMenu::GetMenuBarColor(nullptr), GetSysColor(COLOR_MENU));
    EXPECT_EQ(CSkinMenu::LoadSysColorBitmap(1), nullptr); // no 16-colour bitmaps
}

LOGBRUSH BrushOf(HBRUSH brush)
{
    // Zeroed first, so a null or failed handle reads as a black brush of style BS_SOLID, which is
    // 0. A check on the style alone would not notice that; the colour has to be checked too.
    LOGBRUSH info{};
    GetObjectW(brush, sizeof(info), &info);
    return info;
}

TEST_F(SkinMenuModel, MenuBarBrushPerDrawMode)
{
    CSkinMenu::SetMenuDrawMode(0);
    // Mode 0 has no bar brush, so callers must be ready for null.
    EXPECT_EQ(CSkinMenu::GetMenuBarBrush(), nullptr);

    CSkinMenu::SetMenuDrawMode(2);
    HBRUSH face = CSkinMenu::GetMenuBarBrush();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(BrushOf(face).lbColor, GetSysColor(COLOR_BTNFACE));
    CSkinMenu::SetMenuDrawMode(3);
    // Modes 2 and 3 share one brush: the same handle comes back, so a caller must not delete it.
    EXPECT_EQ(CSkinMenu::GetMenuBarBrush(), face); // built once

    // The two restarts differ in their last argument. With 64000, mode 8 gets a pattern brush;
    // with 16, mode 9 gets a solid one in the 2003 bar colour.
    Restart({}, -1, 64000);
    CSkinMenu::SetMenuDrawMode(8);
    EXPECT_EQ(BrushOf(CSkinMenu::GetMenuBarBrush()).lbStyle, BS_PATTERN);
    Restart({}, -1, 16);
    CSkinMenu::SetMenuDrawMode(9);
    const LOGBRUSH few = BrushOf(CSkinMenu::GetMenuBarBrush());
    EXPECT_EQ(few.lbStyle, BS_SOLID);
    EXPECT_EQ(few.lbColor, CSkinMenu::GetMenuBarColor2003());
}

// The errorBox override is a plain function and can carry no state, so the text and the count are
// kept in globals.
CString g_boxText;
int g_boxes = 0;
void RecordBox(const CString& text)
{
    g_boxText = text;
    ++g_boxes;
}

TEST_F(SkinMenuModel, ShowLastErrorOnlyForAnError)
{
    skinmenu::SystemOverrides overrides;
    overrides.errorBox = &RecordBox;
    // The restart comes before SetLastError, as system calls made during it could overwrite the
    // thread's last error.
    Restart(overrides);
    // The counter is a global, so it is cleared before the checks rely on it.
    g_boxes = 0;
    SetLastError(0);
    ShowLastError();
    EXPECT_EQ(g_boxes, 0);
    // 0x4D2 is 1234. The expected text shows the code in lower-case hexadecimal, the form used
    // when no message belongs to it.
    SetLastError(0x4D2);
    ShowLastError();
    EXPECT_EQ(g_boxes, 1);
    EXPECT_EQ(g_boxText, CString(u"Error message 0x4d2 not found"));
    // Clears the thread's last error so that the made-up code does not outlive the test.
    SetLastError(0);
}

} // namespace
