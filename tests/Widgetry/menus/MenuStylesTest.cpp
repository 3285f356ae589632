// Pixels of the draw styles where they are fixed: XP 2003, XP, classic, icy,
// special, the title strip, check marks, swatches and window-command glyphs.
#include "MenuColors.h"
#include "MenuDrawFixture.h"

using namespace skinmenu;

namespace {

// RECT's right and bottom are exclusive, so the item's last pixel is (199, 21).
constexpr RECT kItem{0, 0, 200, 22};

class MenuStyles : public MenuDrawTest {};

// Pure blue passes; white and the greys fail on red and green, and so do stroke edges smoothed far
// towards white.
bool IsBluish(COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 90 && GetGValue(c) < 90; }
// Close to black in all three channels, so the pale gutter and the white text area are not taken
// for strokes.
bool IsDark(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }

// The canvas starts in a colour that differs from the expected ones, so an unpainted pixel fails
// its check. RGB(1, 2, 3) also passes IsDark, so an unpainted spot left of the label would pull
// the text's left edge below 28.
TEST_F(MenuStyles, Mode8ItemHasTheGutterGradientAndAWhiteTextArea)
{
    gditest::Canvas canvas(200, 22, RGB(1, 2, 3));
    Draw(8, Add(u"Exit", 100), canvas.Dc(), kItem, 0);
    // The gutter is icon width + 8 wide.
    EXPECT_TRUE(Near(canvas.At(0, 10), RGB(209, 239, 246))) << gditest::Hex(canvas.At(0, 10));
    // The gutter ends at column 23, since 16 + 8 = 24. The gradient may stop a step short of its
    // end colour there, hence the wider tolerance; column 24 is already plain white.
    EXPECT_TRUE(Near(canvas.At(23, 10), RGB(237, 247, 255), 4)) << gditest::Hex(canvas.At(23, 10));
    EXPECT_EQ(canvas.At(24, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(199, 21), RGB(255, 255, 255));
    // The label starts 4 pixels right of the gutter.
    const QRect text = InkWhere(canvas, IsDark);
    ASSERT_FALSE(text.isEmpty());
    // 24 + 4 = 28. The two pixels of slack are for the blank edge of the first letter and for
    // smoothing.
    EXPECT_GE(text.left(), 28);
    EXPECT_LE(text.left(), 30);
}

TEST_F(MenuStyles, Mode8SelectionIsAVerticalGradientWithoutFrame)
{
    gditest::Canvas canvas(200, 22);
    CSkinMenuItemData* item = Add(u"Exit", 100);
    Draw(8, item, canvas.Dc(), kItem, ODS_SELECTED);
    EXPECT_TRUE(Near(canvas.At(0, 0), RGB(181, 227, 254))) << gditest::Hex(canvas.At(0, 0));
    // The last row is compared with tolerance 4, because a gradient need not land exactly on its
    // end colour.
    EXPECT_TRUE(Near(canvas.At(199, 21), RGB(149, 205, 244), 4)) << gditest::Hex(canvas.At(199, 21));
    // The left and right columns are the gradient's, not a frame's.
    EXPECT_EQ(canvas.At(0, 10), canvas.At(100, 10));
    // A vertical gradient has one colour along a row, and column 100 lies past the short label, so
    // it shows the bare background to compare both edges with.
    EXPECT_EQ(canvas.At(199, 10), canvas.At(100, 10));
}

TEST_F(MenuStyles, Mode8SelectedIconIsRaisedOverItsSilhouette)
{
    gditest::Canvas canvas(200, 22);
    CSkinMenuItemData* item = Add(u"Open", 100);
    GiveIcon(item);
    Draw(8, item, canvas.Dc(), kItem, ODS_SELECTED);
    // The icon at (3, 3) moves to (2, 2); its shadow lies at (4, 4).
    EXPECT_EQ(canvas.At(2, 2), kIcon);
    // The icon is 16 pixels square, so from (2, 2) it ends at (17, 17).
    EXPECT_EQ(canvas.At(17, 17), kIcon);
    // The shadow starts at (4, 4) and ends at 4 + 15 = 19, two pixels beyond the raised icon, so
    // this pixel shows shadow alone.
    const COLORREF shadow = canvas.At(19, 19);
    EXPECT_NE(shadow, kIcon);
    // An m_clrSelection of zero counts as not set, and the expected shadow then comes from the XP
    // highlight. GetNearestColor rounds the computed colour the way the device does, so the two
    // can be compared exactly.
    EXPECT_EQ(shadow, GetNearestColor(canvas.Dc(), DarkenColorXP(m_menu.m_clrSelection ? m_menu.m_clrSelection
                                                                                        : GetXpHighlightColor())));
}

TEST_F(MenuStyles, XpBlendingPicksTheDarkAndFadedCopies)
{
    const struct {
        BOOL blending;
        UINT state;
        // A disabled item takes the faded copy, while a normal one takes the dark copy or the icon
        // itself, depending on the blending flag.
        COLORREF expected;
    } cases[] = {{TRUE, 0, kDarkIcon}, {FALSE, 0, kIcon}, {TRUE, ODS_DISABLED | ODS_GRAYED, kFadedIcon}};
    for (const auto& c : cases) {
        // The flag is static, so it outlasts the draw and has to be set again for each case.
        CSkinMenu::m_bEnableXpBlending = c.blending;
        gditest::Canvas canvas(200, 22);
        CSkinMenuItemData* item = Add(u"Open", 100);
        GiveIcon(item);
        Draw(8, item, canvas.Dc(), kItem, c.state);
        // The icon lies at 3 to 18 in both directions, so (10, 10) is well inside it.
        EXPECT_EQ(canvas.At(10, 10), c.expected) << "blending " << c.blending << " state " << c.state;
    }
}

TEST_F(MenuStyles, Mode8SeparatorIsOneLineFromXOne)
{
    // Three rows give the line row 1 and leave rows 0 and 2 free; checking both of those shows
    // that it is one pixel thick.
    gditest::Canvas canvas(200, 3, RGB(1, 2, 3));
    Draw(8, Add(u"", 0, MF_SEPARATOR), canvas.Dc(), RECT{0, 0, 200, 3}, 0);
    const COLORREF line = RGB(201, 208, 219);
    // Column 0 stays free, and the line then runs from column 1 to the right edge without stopping
    // at the gutter.
    EXPECT_NE(canvas.At(0, 1), line);
    EXPECT_EQ(canvas.At(1, 1), line);
    EXPECT_EQ(canvas.At(10, 1), line) << "across the gutter";
    EXPECT_EQ(canvas.At(199, 1), line);
    EXPECT_NE(canvas.At(10, 0), line);
    EXPECT_NE(canvas.At(10, 2), line);
}

TEST_F(MenuStyles, Mode8CheckedIconSitsOnAnOrangeBox)
{
    const struct {
        UINT state;
        // Selecting a checked item changes the fill of its box, not the box's place.
        COLORREF box;
    } cases[] = {{ODS_CHECKED, RGB(255, 192, 111)}, {ODS_CHECKED | ODS_SELECTED, RGB(254, 128, 62)}};
    for (const auto& c : cases) {
        gditest::Canvas canvas(200, 22);
        CSkinMenuItemData* item = Add(u"Bold", 100);
        GiveIcon(item);
        Draw(8, item, canvas.Dc(), kItem, c.state);
        // Box (1, 1)-(22, 21), framed in the frame colour; the icon at (3, 3), no shadow.
        EXPECT_EQ(canvas.At(1, 1), m_menu.m_clrSelectionBorder ? m_menu.m_clrSelectionBorder
                                                               : GetSysColor(COLOR_HIGHLIGHT))
            << c.state;
        // The icon ends at column 18 and the frame's right side is column 21, so column 20 shows
        // the fill between them.
        EXPECT_EQ(canvas.At(20, 10), c.box) << c.state;
        // A raised icon would cast its shadow here, at 4 + 15 = 19. Finding the fill shows that a
        // checked icon stays flat even when selected.
        EXPECT_EQ(canvas.At(19, 19), c.box) << c.state;
        // Selection still picks the full-colour icon in place of the dark copy, although the icon
        // does not move.
        EXPECT_EQ(canvas.At(3, 3), (c.state & ODS_SELECTED) ? kIcon : kDarkIcon) << c.state;
    }
}

TEST_F(MenuStyles, HighContrastFramesWithButtonText)
{
    AnswerDesktop(false, true);
    // High contrast is read at start-up, so the new desktop answer has no effect on the module
    // until this restart.
    Restart({});
    // This green would frame the box in the normal case, so finding the button text colour shows
    // that high contrast overrides the menu's own border.
    m_menu.m_clrSelectionBorder = RGB(0, 200, 0);
    gditest::Canvas canvas(200, 22);
    CSkinMenuItemData* item = Add(u"Bold", 100);
    GiveIcon(item);
    Draw(8, item, canvas.Dc(), kItem, ODS_CHECKED);
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(MenuStyles, TextColourOfTheMenuOnlyInModes8And9)
{
    // Pure blue is chosen because IsBluish finds it and the other colours of a plain item do not
    // pass.
    m_menu.m_clrMenuText = RGB(0, 0, 255);
    const struct {
        UINT mode;
        bool blue;
    } cases[] = {{8, true}, {9, true}, {2, false}, {3, false}, {0, false}, {6, false}};
    for (const auto& c : cases) {
        gditest::Canvas canvas(200, 22);
        Draw(c.mode, Add(u"Exit", 100), canvas.Dc(), kItem, 0);
        // Both directions are checked: blue ink must appear in modes 8 and 9 and must be absent in
        // the other listed modes.
        EXPECT_EQ(!InkWhere(canvas, IsBluish).isEmpty(), c.blue) << "mode " << c.mode;
    }
}

TEST_F(MenuStyles, Mode0SelectionLeavesTheIconColumnAndRaisesTheIcon)
{
    // The layout below is that of the new shell, so the test stops here if the module reports
    // another one.
    ASSERT_TRUE(CSkinMenu::IsNewShell());
    gditest::Canvas canvas(200, 22);
    CSkinMenuItemData* item = Add(u"Open", 100);
    GiveIcon(item);
    Draw(0, item, canvas.Dc(), kItem, ODS_SELECTED);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Column 0 keeps the menu colour, the raised frame takes columns 1 to 20, column 21 is a gap,
    // and the highlight runs from column 22 to the right edge.
    EXPECT_EQ(canvas.At(0, 10), GetSysColor(COLOR_MENU));
    EXPECT_EQ(canvas.At(1, 10), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised frame, light side";
    EXPECT_EQ(canvas.At(20, 10), GetSysColor(COLOR_BTNSHADOW)) << "raised frame, dark side";
    EXPECT_NE(canvas.At(21, 10), highlight);
    EXPECT_EQ(canvas.At(22, 10), highlight);
    EXPECT_EQ(canvas.At(199, 0), highlight);
    EXPECT_EQ(canvas.At(10, 10), kIcon);
}

// Text is smoothed: lighter or darker than the menu colour is ink.
bool IsLighterThanMenu(COLORREF c) { return GetRValue(c) > GetRValue(GetSysColor(COLOR_MENU)) + 2; }
// The margin of 2 is added on the left, where the byte has become an int and cannot wrap. With a
// menu red of 240, a red of 237 is darker, and 238 is not.
bool IsDarkerThanMenu(COLORREF c) { return GetRValue(c) + 2 < GetRValue(GetSysColor(COLOR_MENU)); }
// This finds the solid parts of the strokes; smoothed edges fall outside the tolerance of 2.
bool IsGreyText(COLORREF c) { return Near(c, GetSysColor(COLOR_GRAYTEXT), 2); }

// With m_bSelectDisable off, a disabled item under a moving mouse gets neither the highlight nor a
// focus mark, only its embossed text.
TEST_F(MenuStyles, Mode0DisabledItemUnderTheMouseIsEmbossedAndUnselected)
{
    CSkinMenu::m_bSelectDisable = FALSE;
    // The XOR flips bits in both the x and the y half, so the stored position differs from the
    // current one whatever that is. The next test stores the same position to mean the opposite,
    // the keyboard.
    SetLastMessagePos(GetMessagePos() ^ 0x00050005); // the mouse moved
    gditest::Canvas canvas(200, 22);
    Draw(0, Add(u"Delete", 100), canvas.Dc(), kItem, ODS_SELECTED | ODS_GRAYED | ODS_DISABLED);
    EXPECT_EQ(canvas.At(199, 10), GetSysColor(COLOR_MENU));
    EXPECT_EQ(canvas.Count(GetSysColor(COLOR_HIGHLIGHT)), 0);
    // A light copy one pixel down and right under the grey text.
    const QRect grey = InkWhere(canvas, IsDarkerThanMenu);
    const QRect light = InkWhere(canvas, IsLighterThanMenu);
    ASSERT_FALSE(grey.isEmpty());
    ASSERT_FALSE(light.isEmpty());
    // The grey text lies on top and hides part of the light copy, but the light copy's right and
    // bottom edges stay visible, so the bottom right corners are compared.
    EXPECT_EQ(light.bottomRight(), grey.bottomRight() + QPoint(1, 1));
    EXPECT_GT(InkWhere(canvas, IsGreyText).width(), 0);
    // No focus mark: the top row is the menu colour.
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(canvas.At(x, 0), GetSysColor(COLOR_MENU)) << x;
}

TEST_F(MenuStyles, DisabledItemReachedByKeyboardGetsTheFocusMark)
{
    CSkinMenu::m_bSelectDisable = FALSE;
    // An unchanged position is how a selection made with the keys is told from one made with the
    // mouse.
    SetLastMessagePos(GetMessagePos()); // the mouse stayed where the keys found it
    const struct {
        UINT mode;
        // Read for mode 0 alone; the XP branch does not use it, so mode 2 carries a plain 0.
        COLORREF background;
    } cases[] = {{0, GetSysColor(COLOR_MENU)}, {2, 0}};
    for (const auto& c : cases) {
        gditest::Canvas canvas(200, 22);
        Draw(c.mode, Add(u"Delete", 100), canvas.Dc(), kItem, ODS_SELECTED | ODS_GRAYED);
        if (c.mode == 0) {
            // A focus rectangle is dotted, so no single pixel is sure to be marked. Counting over
            // the top row finds it wherever the dots fall.
            int marked = 0;
            for (int x = 0; x < 200; ++x)
                marked += canvas.At(x, 0) != c.background ? 1 : 0;
            EXPECT_GT(marked, 0) << "a focus rectangle on the item";
            EXPECT_EQ(canvas.Count(GetSysColor(COLOR_HIGHLIGHT)), 0);
        } else {
            // XP: the item framed in the frame pen, filled with the menu colour.
            EXPECT_EQ(canvas.At(100, 0), GetSysColor(COLOR_HIGHLIGHT));
            // The frame reaches the item's last pixel, while the inside at (100, 10) must not be
            // the XP selection colour: the item is marked, not selected.
            EXPECT_EQ(canvas.At(199, 21), GetSysColor(COLOR_HIGHLIGHT));
            EXPECT_NE(canvas.At(100, 10), GetXpHighlightColor());
        }
    }
}

TEST_F(MenuStyles, SelectDisableDrawsTheSelectionAndMenuColouredText)
{
    // The flag is static and other tests switch it off, so this one first makes sure that it
    // starts out on.
    ASSERT_TRUE(CSkinMenu::m_bSelectDisable);
    gditest::Canvas canvas(200, 22);
    Draw(0, Add(u"Delete", 100), canvas.Dc(), kItem, ODS_SELECTED | ODS_GRAYED);
    EXPECT_EQ(canvas.At(199, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_MENU)), 0) << "the text in the menu colour";
    // An empty QRect means that no pixel matched: the usual grey of a disabled item is gone once
    // the selection is drawn under it.
    EXPECT_EQ(InkWhere(canvas, IsGreyText), QRect());
}

// The same record is drawn by both modes on canvases of equal size and every pixel is compared, so
// a change to the popup look of mode 0 has to reach mode 4 as well.
TEST_F(MenuStyles, Mode4PopupItemsLookAsMode0)
{
    CSkinMenuItemData* item = Add(u"Open\tCtrl+O", 100);
    GiveIcon(item);
    // The casts give the list one element type; mixed types would stop the compiler from deducing
    // it.
    for (UINT state : {0u, UINT(ODS_SELECTED), UINT(ODS_CHECKED | ODS_SELECTED)}) {
        gditest::Canvas classic(200, 22);
        gditest::Canvas special(200, 22);
        Draw(0, item, classic.Dc(), kItem, state);
        Draw(4, item, special.Dc(), kItem, state);
        EXPECT_EQ(classic.Pixels(), special.Pixels()) << state;
    }
}

TEST_F(MenuStyles, Mode6SeparatorIsEtchedOverTheLightColour)
{
    gditest::Canvas canvas(200, 6, RGB(1, 2, 3));
    Draw(6, Add(u"", 0, MF_SEPARATOR), canvas.Dc(), RECT{0, 0, 200, 6}, 0);
    // The expected background is derived from the current menu colour, so the test does not depend
    // on the system's colour scheme.
    const COLORREF light = LightenColor(60, CSkinMenu::GetMenuColor(nullptr));
    EXPECT_EQ(canvas.At(0, 0), light);
    EXPECT_EQ(canvas.At(199, 0), light);
    EXPECT_EQ(canvas.At(100, 4), light);
    // The etched line is a dark row 0 over a light row 1. It starts at column 1, so column 0 still
    // shows the background, as do the rows below the line.
    EXPECT_EQ(canvas.At(1, 0), GetSysColor(COLOR_BTNSHADOW)) << "etched, 1 pixel in";
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(MenuStyles, ClassicWindowCommandWithoutIconHasNoGlyph)
{
    gditest::Canvas canvas(200, 22);
    Draw(0, Add(u"Close", 0xF060), canvas.Dc(), kItem, 0);
    // All 22 × 22 = 484 pixels of the icon column are checked, and ASSERT ends the test at the
    // first wrong one instead of reporting hundreds.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
            ASSERT_EQ(canvas.At(x, y), GetSysColor(COLOR_MENU)) << x << "," << y;
}

// 0xF065, 0xF025 and 0xF12F end in a non-zero hex digit and still get a glyph, while 0x0065 shares
// its last two digits with the first and gets none.
TEST_F(MenuStyles, WindowCommandGlyphs)
{
    const struct {
        UINT id;
        bool drawn;
    } cases[] = {{0xF065, true}, {0xF060, true}, {0xF025, true}, {0xF030, true},
                 {0xF12F, true}, {0xF100, false}, {0xF070, false}, {0x0065, false}};
    for (const auto& c : cases) {
        gditest::Canvas canvas(40, 40);
        CDC* dc = CDC::FromHandle(canvas.Dc());
        // A square of 16 pixels with room around it, so strokes outside the rectangle land on the
        // canvas and can be measured.
        const RECT box{10, 10, 26, 26};
        m_menu.DrawSpecial_OldStyle(dc, &box, c.id, 0);
        const QRect ink = canvas.InkBounds(RGB(255, 255, 255));
        EXPECT_EQ(!ink.isEmpty(), c.drawn) << std::hex << c.id;
        // 10 - 2 = 8 and 16 + 2 * 2 = 20, so the allowed square covers pixels 8 to 27.
        if (c.drawn) {
            // Inside the rectangle grown by 2 on every side.
            EXPECT_TRUE(QRect(8, 8, 20, 20).contains(ink)) << std::hex << c.id;
        }
    }
}

TEST_F(MenuStyles, CloseGlyphIsACrossInTheMenuTextColour)
{
    gditest::Canvas canvas(40, 40);
    const RECT box{10, 10, 26, 26};
    m_menu.DrawSpecial_OldStyle(CDC::FromHandle(canvas.Dc()), &box, 0xF065, 0);
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_MENUTEXT)), 0);
    // The box runs from 10 to 26, so its centre is (10 + 26) / 2 = 18.
    EXPECT_NE(canvas.At(18, 18), RGB(255, 255, 255)) << "the strokes cross at the centre";
}

TEST_F(MenuStyles, XpGlyphOfASelectedCommandIsRaisedOverItsShadow)
{
    gditest::Canvas canvas(40, 40);
    const RECT box{10, 10, 26, 26};
    m_menu.DrawSpecial_WinXP(CDC::FromHandle(canvas.Dc()), &box, 0xF060, ODS_SELECTED);
    // The unselected glyph is drawn on its own canvas as the measure for the raised one.
    gditest::Canvas plain(40, 40);
    m_menu.DrawSpecial_WinXP(CDC::FromHandle(plain.Dc()), &box, 0xF060, 0);
    // Two copies, one pixel up-left and one down-right of the plain glyph.
    const QRect once = plain.InkBounds(RGB(255, 255, 255));
    // The copy moved up and left extends the bounds by one there, and the shadow does so on the
    // other two sides. Plain ink from 12 to 23 would become 11 to 24.
    EXPECT_EQ(canvas.InkBounds(RGB(255, 255, 255)), once.adjusted(-1, -1, 1, 1));
    // The lower copy in the darkened highlight, which is bluish; the plain one is not.
    const COLORREF shadow = DarkenColorXP(GetXpHighlightColor());
    // The count below recognises the shadow by blue exceeding red by more than 40. If the
    // highlight in use does not give that, the count proves nothing, so the test stops here.
    ASSERT_GT(GetBValue(shadow), GetRValue(shadow) + 40);
    auto bluish = [](const gditest::Canvas& c) {
        int n = 0;
        for (COLORREF p : c.Pixels())
            n += GetBValue(p) > GetRValue(p) + 40 ? 1 : 0;
        return n;
    };
    EXPECT_GT(bluish(canvas), 0);
    EXPECT_EQ(bluish(plain), 0);
    // A command without a glyph leaves the canvas untouched, with no stray shadow, even when it is
    // selected.
    gditest::Canvas none(40, 40);
    m_menu.DrawSpecial_WinXP(CDC::FromHandle(none.Dc()), &box, 0xF100, ODS_SELECTED);
    EXPECT_TRUE(none.InkBounds(RGB(255, 255, 255)).isEmpty());
}

TEST_F(MenuStyles, ClassicCheckMark)
{
    CBitmap mark;
    // The table below holds this canvas's bitmap handle, so the canvas has to outlive the loop.
    gditest::Canvas picture(8, 8, RGB(0, 0, 0));
    const struct {
        UINT state;
        HBITMAP unchecked;
        // A checked item gets a mark even without a bitmap. An unchecked one is drawn, and TRUE
        // returned, just when it has a bitmap for that state.
        BOOL drawn;
    } cases[] = {{0, nullptr, FALSE}, {ODS_CHECKED, nullptr, TRUE}, {0, picture.Bitmap(), TRUE}};
    for (const auto& c : cases) {
        gditest::Canvas canvas(40, 40);
        const BOOL result = m_menu.Draw3DCheckmark(CDC::FromHandle(canvas.Dc()), CRect(10, 10, 30, 30), nullptr,
                                                   c.unchecked, c.state);
        EXPECT_EQ(result, c.drawn) << c.state;
        EXPECT_EQ(!canvas.InkBounds(RGB(255, 255, 255)).isEmpty(), c.drawn != FALSE) << c.state;
    }
}

TEST_F(MenuStyles, ColourSwatch)
{
    gditest::Canvas screen(4, 4);
    CDC* dc = CDC::FromHandle(screen.Dc());
    CBitmap solid;
    // The first colour fills the swatch and the second frames it: both corners come out blue and
    // the centre red.
    m_menu.ColorBitmap(dc, solid, CSize(16, 16), RGB(255, 0, 0), RGB(0, 0, 255));
    CBitmap hatched;
    m_menu.ColorBitmap(dc, hatched, CSize(16, 16), RGB(255, 0, 0), RGB(0, 0, 255), HS_CROSS);
    auto pixel = [](CBitmap& bitmap, int x, int y) {
        HDC probe = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(probe, bitmap.m_hObject);
        const COLORREF c = GetPixel(probe, x, y);
        // A bitmap can be selected into one device context at a time, so it has to be released
        // before the next probe of the same swatch.
        SelectObject(probe, old);
        DeleteDC(probe);
        return c;
    };
    EXPECT_EQ(pixel(solid, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(solid, 15, 15), RGB(0, 0, 255));
    EXPECT_EQ(pixel(solid, 8, 8), RGB(255, 0, 0));
    int red = 0;
    int other = 0;
    // The loops leave out the outermost pixels, so the blue frame is not counted as the gaps of
    // the hatching. Of the 14 × 14 pixels inside, some must be red and some not.
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            (pixel(hatched, x, y) == RGB(255, 0, 0) ? red : other) += 1;
    EXPECT_GT(red, 0);
    EXPECT_GT(other, 0);
}

// ---- menu bars ----

TEST_F(MenuStyles, Mode4HotBarItemIsAFlatHighlightWithCentredText)
{
    // The bar tests clear m_bPopup and also pass TRUE as the last argument of Draw; the popup
    // tests above do neither.
    m_menu.m_bPopup = FALSE;
    gditest::Canvas canvas(60, 20);
    Draw(4, Add(u"File", 100), canvas.Dc(), RECT{0, 0, 60, 20}, ODS_HOTLIGHT, TRUE);
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(59, 19), GetSysColor(COLOR_HIGHLIGHT));
    // The highlight fills the whole item, so whatever differs from it is text.
    const QRect text = canvas.InkBounds(GetSysColor(COLOR_HIGHLIGHT));
    ASSERT_FALSE(text.isEmpty());
    // Half of 60 is 30; two pixels either way allow for uneven letter widths and rounding.
    EXPECT_LE(std::abs(text.center().x() - 30), 2);
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
}

TEST_F(MenuStyles, Mode0HotBarItemIsRaised)
{
    m_menu.m_bPopup = FALSE;
    // With a popup open, the same ODS_SELECTED would mean an opened item, as in the next test.
    m_menu.m_nOpenPopups = 0;
    gditest::Canvas canvas(60, 20);
    // Selected while no popup is open: hot-tracked.
    Draw(0, Add(u"File", 100), canvas.Dc(), RECT{0, 0, 60, 20}, ODS_SELECTED, TRUE);
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The frame's dark side is at column 57, short of the item's edge, so column 59 still shows
    // the bar's own colour.
    EXPECT_EQ(canvas.At(57, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(59, 10), CSkinMenu::GetMenuBarColor(nullptr));
}

TEST_F(MenuStyles, Mode8OpenBarItemCastsAShadow)
{
    m_menu.m_bPopup = FALSE;
    m_menu.m_nOpenPopups = 1;
    const COLORREF base = RGB(200, 100, 50);
    // The canvas is one column wider than the item, because the shadow takes its base colour from
    // column 60, just outside the item's rectangle.
    gditest::Canvas canvas(61, 20, base);
    Draw(8, Add(u"File", 100), canvas.Dc(), RECT{0, 0, 60, 20}, ODS_SELECTED, TRUE);
    // Columns x = right - i, i = 1 .. 4, from the pixel at (right, top).
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(canvas.At(60 - i, 0), base) << i;
        // The shadow deepens towards the item and downwards. Row 5 darkens by 12, 24, 36 and 48
        // from column 59 to 56, and row 12 by 30, 60, 90 and 120, while row 0 stays as it was.
        EXPECT_EQ(canvas.At(60 - i, 5), DarkenColor(i * 6 * 2, base)) << i;
        EXPECT_EQ(canvas.At(60 - i, 12), DarkenColor(i * 30, base)) << i;
    }
}

// ---- the title strip ----

bool IsCaptionText(COLORREF c) { return Near(c, GetSysColor(COLOR_CAPTIONTEXT), 40); }

TEST_F(MenuStyles, VerticalTitleFillsTheMenuHeightWithTurnedText)
{
    const COLORREF outside = RGB(0, 200, 0);
    gditest::Canvas canvas(80, 160, outside);
    // 0x01 marks the separator as a title and 0x02 turns it vertical.
    CSkinMenuItemData* title = Add(u"Skinned", 0, MF_SEPARATOR, 0x01 | 0x02);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.hDC = canvas.Dc();
    // The rectangle has no height, yet the strip must cover rows 0 to 159, so its height cannot
    // come from the item.
    dis.rcItem = RECT{0, 40, 10, 40};
    dis.itemData = reinterpret_cast<ULONG_PTR>(title);
    m_menu.DrawMenuTitle(&dis, FALSE);
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    // The strip is wider than the item's rectangle by the width of a menu check mark; the column
    // at right is the first one outside it.
    const int right = 10 + GetSystemMetrics(SM_CXMENUCHECK);
    EXPECT_EQ(canvas.At(0, 0), caption);
    EXPECT_EQ(canvas.At(right - 1, 159), caption);
    EXPECT_EQ(canvas.At(right, 80), outside);
    // Escapement 900: the text runs upwards from the foot.
    const QRect text = InkWhere(canvas, IsCaptionText);
    ASSERT_FALSE(text.isEmpty());
    // Turned text is taller than it is wide, and its foot must lie in the lowest 40 of the 160
    // rows.
    EXPECT_GT(text.height(), text.width());
    EXPECT_GT(text.bottom(), 120);
}

TEST_F(MenuStyles, HorizontalTitleGradientRunsFromCaptionToBackground)
{
    gditest::Canvas canvas(120, 24);
    // 0x04 takes the place of 0x02 here: a horizontal title with a gradient.
    CSkinMenuItemData* title = Add(u"T", 0, MF_SEPARATOR, 0x01 | 0x04);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.hDC = canvas.Dc();
    dis.rcItem = RECT{0, 0, 120, 24};
    dis.itemData = reinterpret_cast<ULONG_PTR>(title);
    m_menu.DrawMenuTitle(&dis, FALSE);
    EXPECT_TRUE(Near(canvas.At(119, 12), MixedColor(GetSysColor(COLOR_WINDOW), CSkinMenu::GetMenuColor(nullptr)), 4))
        << gditest::Hex(canvas.At(119, 12));
    // Halfway along, the colour should be near the middle of both ends. The wide tolerance of 40
    // checks the direction of the gradient, not its exact curve, and the bottom row keeps clear of
    // the letter.
    EXPECT_TRUE(Near(canvas.At(60, 23), MidColor(GetSysColor(COLOR_ACTIVECAPTION), canvas.At(119, 23)), 40));
    EXPECT_TRUE(Near(canvas.At(0, 23), GetSysColor(COLOR_ACTIVECAPTION), 4)) << gditest::Hex(canvas.At(0, 23));
}

TEST_F(MenuStyles, NoRecordDrawsNothing)
{
    gditest::Canvas canvas(200, 22, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis;
    dis.hDC = canvas.Dc();
    dis.rcItem = kItem;
    // The result of FindTheme is used without a check, so each mode from 0 to 9 must have a theme.
    for (UINT mode = 0; mode < 10; ++mode) {
        (m_menu.*FindTheme(mode)->m_pfnDrawItem)(&dis, FALSE);
        (m_menu.*FindTheme(mode)->m_pfnDrawItem)(nullptr, FALSE);
    }
    // All 4400 pixels keep their first colour, after the calls with a structure and after those
    // with null.
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), 200 * 22);
}

} // namespace
