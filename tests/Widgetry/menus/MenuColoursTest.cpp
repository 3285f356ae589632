// The colour rules, gradients, the gradient brush and the memory DC.
#include "GdiTestSupport.h"
#include "MenuColors.h"
#include "MenuTestFixture.h"
#include "SkinBrush.h"
#include "SkinMemDC.h"

using namespace skinmenu;

namespace {

// The table computes `got` when it is built, so one loop can compare unrelated colour functions;
// `rule` names the row that fails.
struct ColourCase {
    const char* rule;
    COLORREF got;
    COLORREF expected;
};

class MenuColours : public MenuModuleTest {};

TEST_F(MenuColours, ChannelRulesRoundLikeMulDiv)
{
    // The darken rows fit value * (255 - n) / 255, rounded to the nearest: with n = 50, 100 gives
    // 80.39 and so 80, 3 gives 2.41 and so 2, and 1 gives 0.80 and so 1. Lighten works on the
    // distance to 255: with n = 100, 128 is 127 away, 127 * 155 / 255 rounds to 77, and 255 - 77 =
    // 178. In the XP row blue is raised first, (250 + 55) * 0.7 = 213.5, which rounds to 214.
    const ColourCase cases[] = {
        {"darken 10 of white", DarkenColor(10, RGB(255, 255, 255)), RGB(245, 245, 245)},
        {"darken rounds 0.8 up, 0.41 down", DarkenColor(50, RGB(100, 3, 1)), RGB(80, 2, 1)},
        {"darken 0 keeps", DarkenColor(0, RGB(1, 2, 3)), RGB(1, 2, 3)},
        {"lighten per channel", LightenColor(100, RGB(0, 128, 255)), RGB(100, 178, 255)},
        // 21.5 and 3.5 each round away from zero before they are added.
        {"mixed rounds twice", MixedColor(RGB(25, 25, 25), RGB(25, 25, 25)), RGB(26, 26, 26)},
        {"mixed weights 86/14", MixedColor(RGB(100, 0, 0), RGB(0, 100, 0)), RGB(86, 14, 0)},
        {"mid rounds twice", MidColor(RGB(5, 5, 5), RGB(5, 5, 5)), RGB(6, 6, 6)},
        {"mid weights 7/3", MidColor(RGB(100, 0, 0), RGB(0, 100, 0)), RGB(70, 30, 0)},
        {"darken XP adds 55 to blue", DarkenColorXP(RGB(10, 20, 250)), RGB(7, 14, 214)},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.rule;
}

// The override is a plain function pointer and can capture nothing, so the answer travels through
// this variable. Set it before each call that should see it.
COLORREF g_nearest = 0;
COLORREF AnswerNearest(COLORREF) { return g_nearest; }

TEST_F(MenuColours, BarColour2003ReplacesThreeScreenColours)
{
    skinmenu::SystemOverrides overrides;
    overrides.nearestColor = &AnswerNearest;
    Restart(overrides);
    // A COLORREF literal reads blue, green, red from the left: 0xCCDCD6 is red 0xD6, green 0xDC,
    // blue 0xCC. The last row has no replacement and must come back unchanged.
    const struct {
        COLORREF nearest;
        COLORREF expected;
    } cases[] = {
        {0xE6E6E6, 0xE5D7D7}, {0xCCDCD6, 0xAADADA}, {0xF0C5AC, 0xF5C2A3}, {0x123456, 0x123456}};
    for (const auto& c : cases) {
        g_nearest = c.nearest;
        EXPECT_EQ(CSkinMenu::GetMenuBarColor2003(), c.expected) << std::hex << c.nearest;
    }
    // The older shells use the menu colour.
    for (int versionClass : {2, 5}) {
        // g_nearest still holds 0x123456 from the last row, so a result equal to the menu colour
        // did not come from the override.
        SetWindowsVersionClass(versionClass);
        EXPECT_EQ(CSkinMenu::GetMenuBarColor2003(), GetSysColor(COLOR_MENU)) << versionClass;
    }
}

TEST_F(MenuColours, BarColour2003AsksTheDesktopForTheMix)
{
    // Repeats the calculation without an override: the window colour darkened by 10 weighs 7
    // parts, the active caption 3. The mix goes to the desktop's nearest colour first and through
    // the replacement table after that; the other way round, the table would look up a colour the
    // screen may not show.
    const COLORREF mid = MidColor(DarkenColor(10, GetSysColor(COLOR_WINDOW)), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(CSkinMenu::GetMenuBarColor2003(), ReplaceBar2003Color(NearestDesktopColor(mid)));
}

TEST_F(MenuColours, XpHighlightFollowsColourCountAndHighContrast)
{
    // The third argument is the colour count. With 64000 colours the highlight is a 7/3 mix of
    // window and highlight colour.
    Restart({}, -1, 64000);
    EXPECT_EQ(GetXpHighlightColor(), MidColor(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT)));
    Restart({}, -1, 256);
    EXPECT_EQ(GetXpHighlightColor(), GetSysColor(COLOR_WINDOW));
    // The colour count stays at 256 as in the step before, so the high contrast answer alone turns
    // the result from the window colour into the highlight colour.
    AnswerDesktop(false, true);
    Restart({}, -1, 256);
    EXPECT_EQ(GetXpHighlightColor(), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(MenuColours, ScreenColourCountIsCachedAndMoreThan256Is64000)
{
    ResetNumScreenColors(256);
    EXPECT_EQ(NumScreenColors(), 256);
    // GetDeviceCaps answers -1 for NUMCOLORS on screens deeper than 8 bits per pixel; callers get
    // 64000 instead, so that comparisons with 256 work.
    ResetNumScreenColors(-1);
    EXPECT_EQ(NumScreenColors(), 64000);
    // Without an argument the count comes from the real screen again, so the expected value is
    // read from the same device capability and put through the same -1 rule.
    ResetNumScreenColors();
    HDC screen = GetDC(nullptr);
    const int caps = GetDeviceCaps(screen, NUMCOLORS);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(NumScreenColors(), caps == -1 ? 64000 : caps);
}

// Both paths of the gradient end in the given colours; the banded one steps
// in two-pixel bands.
TEST_F(MenuColours, GradientsEndInTheirColoursOnBothPaths)
{
    const COLORREF start = RGB(200, 0, 0);
    const COLORREF end = RGB(0, 0, 200);
    for (int versionClass : {7, 3}) { // class 3 has no gradient routine: bands
        Restart({}, versionClass);
        // Makes sure the restart really switched paths; otherwise both rounds could test the same
        // routine and still pass.
        ASSERT_EQ(GetGradientFillEntry() == nullptr, versionClass == 3);
        for (BOOL horizontal : {TRUE, FALSE}) {
            // Ten pixels along the gradient and four across it, whichever way it runs.
            gditest::Canvas canvas(horizontal ? 10 : 4, horizontal ? 4 : 10, RGB(255, 255, 255));
            CDC dc;
            dc.Attach(canvas.Dc());
            CRect rect(0, 0, canvas.Width(), canvas.Height());
            DrawGradient(&dc, rect, start, end, horizontal, FALSE);
            // The canvas owns the DC. Without Detach the CDC destructor would delete it, and the
            // pixel reads below would have nothing to read from.
            dc.Detach();
            const int lastX = canvas.Width() - 1, lastY = canvas.Height() - 1;
            const std::string what = "class " + std::to_string(versionClass) + (horizontal ? " across" : " down");
            EXPECT_EQ(canvas.At(0, 0), start) << what;
            EXPECT_EQ(canvas.At(lastX, lastY), end) << what;
            // n is the length less the last band, 10 - 2 = 8. At pixel 4 red has fallen to 200 -
            // 200 * 4 / 8 = 100 and blue has risen to 200 * 4 / 8 = 100.
            if (versionClass == 3) {
                // n = 8: the band at 4 is half way, the pair at 4 and 5 alike.
                const COLORREF half = RGB(100, 0, 100);
                EXPECT_EQ(horizontal ? canvas.At(4, 2) : canvas.At(2, 4), half) << what;
                EXPECT_EQ(horizontal ? canvas.At(5, 2) : canvas.At(2, 5), half) << what;
            }
        }
    }
}

// Two pixels leave one band and no steps (n = 0): the start colour, no division by zero.
TEST_F(MenuColours, BandedGradientTwoPixelsWideIsTheStartColour)
{
    Restart({}, 3);
    // The length less one band is 2 - 2 = 0 here, so the end colour is never reached and both
    // columns must match the start.
    gditest::Canvas canvas(2, 3, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.Dc());
    CRect rect(0, 0, 2, 3);
    DrawGradient(&dc, rect, RGB(10, 20, 30), RGB(200, 200, 200), TRUE, FALSE);
    dc.Detach();
    EXPECT_EQ(canvas.At(0, 1), RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(1, 1), RGB(10, 20, 30));
}

TEST_F(MenuColours, GradientBrushPatternIsFullScreenWidthPlus16DownTo8)
{
    // The width is the full-screen width plus 16, cut down to a multiple of 8: 1023 + 16 = 1039
    // gives 1032, and 1017 + 16 = 1033 gives 1032 too, while 1016 + 16 = 1032 is already a
    // multiple.
    const struct {
        int fullScreen;
        int width;
    } cases[] = {{1024, 1040}, {1023, 1032}, {1017, 1032}, {1016, 1032}, {1000, 1016}};
    for (const auto& c : cases)
        EXPECT_EQ(CSkinBrush::PatternWidth(c.fullScreen), c.width) << c.fullScreen;

    const COLORREF base = RGB(160, 180, 200);
    CSkinBrush brush(CSkinBrush::kGradient, base);
    EXPECT_EQ(brush.GetKind(), 8);
    EXPECT_EQ(brush.GetColor(), base);
    LOGBRUSH info{};
    ASSERT_NE(brush.GetLogBrush(&info), 0);
    ASSERT_EQ(info.lbStyle, BS_PATTERN);
    // The pattern's bitmap is gone once the brush is made: its width shows
    // where the painted pattern starts again.
    const int width = CSkinBrush::PatternWidth(GetSystemMetrics(SM_CXFULLSCREEN));
    // Four columns more than one pattern, so the start of its second copy is visible, and high
    // enough for row 21 to show that the pattern also repeats downwards. The black ground tells
    // unpainted pixels from painted ones.
    gditest::Canvas canvas(width + 4, 24, RGB(0, 0, 0));
    const RECT all{0, 0, width + 4, 24};
    FillRect(canvas.Dc(), &all, brush);
    // The brush origin of a DC starts at (0, 0), so the pattern's first column falls on the
    // canvas's left edge and its last on width - 1.
    EXPECT_EQ(canvas.At(0, 0), base);
    EXPECT_EQ(canvas.At(width - 1, 0), LightenColor(110, base));
    EXPECT_EQ(canvas.At(width, 0), base);
    EXPECT_EQ(canvas.At(0, 21), base);
}

TEST_F(MenuColours, SolidBrushKeepsKindAndColour)
{
    // A solid brush carries its colour in the LOGBRUSH itself, so kind and colour can be checked
    // there without painting.
    CSkinBrush brush(CSkinBrush::kSolid, RGB(1, 2, 3));
    LOGBRUSH info{};
    ASSERT_NE(brush.GetLogBrush(&info), 0);
    EXPECT_EQ(info.lbStyle, BS_SOLID);
    EXPECT_EQ(info.lbColor, RGB(1, 2, 3));
}

TEST_F(MenuColours, MemoryDcReachesTheTargetOnlyAtTheEnd)
{
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    gditest::Canvas canvas(40, 30, white);
    // Right and bottom are exclusive: the item covers x 10 to 29 and y 10 to 19, which is why (29,
    // 19) must turn red and (30, 15) must stay white.
    const CRect item(10, 10, 30, 20);
    {
        // The inner scope matters: the copy to the target happens when mem is destroyed, so the
        // check inside sees white and those after the brace see red.
        CSkinMemDC mem(&item, canvas.Dc());
        mem.FillSolidRect(&item, red); // the target's coordinates
        EXPECT_EQ(canvas.At(15, 15), white);
    }
    EXPECT_EQ(canvas.At(10, 10), red);
    EXPECT_EQ(canvas.At(29, 19), red);
    EXPECT_EQ(canvas.At(9, 15), white);
    EXPECT_EQ(canvas.At(30, 15), white);

    // Cancelled: what was drawn straight into the target stays.
    {
        CSkinMemDC mem(&item, canvas.Dc());
        // Without Cancel the destructor would copy the memory bitmap over the item and hide the
        // blue painted straight into the target.
        mem.Cancel();
        HBRUSH brush = CreateSolidBrush(blue);
        FillRect(canvas.Dc(), &item, brush);
        DeleteObject(brush);
    }
    EXPECT_EQ(canvas.At(15, 15), blue);
}

} // namespace
