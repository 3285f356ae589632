// Turned text (escapement) and the symbol face's letters drawn as shapes.
#include "GdiTestSupport.h"

#include <platform/ui/GdiText.h>

#include <optional>

using gditest::Canvas;
using gditest::Hex;

namespace {

// Draws text through the GDI calls into a small memory bitmap and checks the pixels that come out.
// Each test selects a font from MakeFont into a Canvas's DC and draws; then it either measures the
// changed pixels with Ink or samples single points. The first two tests compare upright and
// quarter-turned runs with their computed cells, and the SymbolFace tests draw one letter at a
// time into a fixed cell. The old font goes back into the DC before the new one is deleted, since
// a GDI object must not be deleted while selected.
HFONT MakeFont(int height, const char16_t* face, int escapement)
{
    LOGFONTW log;
    log.lfHeight = height;
    log.lfEscapement = escapement;
    // Both angles are in tenths of a degree, so 900 is a quarter turn anticlockwise.
    log.lfOrientation = escapement;
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; face[i]; ++i)
        log.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&log);
}

// The smallest rectangle holding every pixel that is not the background (or, given, that is of colour only).
std::optional<RECT> Ink(const Canvas& canvas, COLORREF background, std::optional<COLORREF> only = std::nullopt)
{
    // Stays empty until a pixel matches, so a blank canvas gives nullopt; the unknown-letter check
    // relies on that.
    std::optional<RECT> ink;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y) == background || (only && canvas.At(x, y) != *only))
                continue;
            if (!ink)
                ink = RECT{x, y, x + 1, y + 1};
            ink->left = std::min<LONG>(ink->left, x);
            ink->top = std::min<LONG>(ink->top, y);
            // Right and bottom are exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}, so
            // right minus left is the width.
            ink->right = std::max<LONG>(ink->right, x + 1);
            ink->bottom = std::max<LONG>(ink->bottom, y + 1);
        }
    }
    return ink;
}

TEST(FontEscapement, NinetyDegreesTurnsTheTextUpwardFromTheOrigin)
{
    struct Case {
        int escapement;
        RECT inside; // the ink lies within
    };
    // 一二三 at 12 pixels is 36 x 12 unturned; from (20, 80) turned it runs up, its cell to the right.
    const Case cases[] = {
        {0, {20, 80, 56, 92}},
        {900, {20, 44, 32, 80}},
    };
    // Turned, the run takes 12 across from x 20 and 36 up from y 80, so its top is 80 - 36 = 44.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapement);
        Canvas canvas(100, 100, RGB(255, 255, 255));
        HFONT font = MakeFont(-12, u"宋体", c.escapement);
        HGDIOBJ old = SelectObject(canvas.Dc(), font);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        SetTextColor(canvas.Dc(), RGB(0, 0, 0));
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32W(canvas.Dc(), u"一二三", 3, &extent));
        EXPECT_EQ(extent.cx, 36) << "the extent is the unturned one";
        EXPECT_EQ(extent.cy, 12);
        ASSERT_TRUE(TextOutW(canvas.Dc(), 20, 80, u"一二三", 3));
        const std::optional<RECT> ink = Ink(canvas, RGB(255, 255, 255));
        ASSERT_TRUE(ink.has_value());
        // A glyph's smoothing may reach one pixel past its cell.
        EXPECT_GE(ink->left, c.inside.left - 1);
        EXPECT_GE(ink->top, c.inside.top - 1);
        EXPECT_LE(ink->right, c.inside.right + 1);
        EXPECT_LE(ink->bottom, c.inside.bottom + 1);
        // Most of the run is inked: taller than wide when turned, wider than tall when not.
        const LONG width = ink->right - ink->left, height = ink->bottom - ink->top;
        EXPECT_EQ(c.escapement == 900, height > width) << width << " x " << height;
        SelectObject(canvas.Dc(), old);
        DeleteObject(font);
    }
}

TEST(FontEscapement, AnOpaqueBackgroundFillsTheTurnedCell)
{
    Canvas canvas(60, 60, RGB(255, 255, 255));
    HFONT font = MakeFont(-12, u"宋体", 900);
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), OPAQUE);
    SetBkColor(canvas.Dc(), RGB(0, 0, 255));
    ASSERT_TRUE(TextOutW(canvas.Dc(), 10, 50, u"二三", 2));
    // Looking for pure blue alone measures the background box and skips the glyph pixels and their
    // blended edges.
    const std::optional<RECT> ink = Ink(canvas, RGB(255, 255, 255), RGB(0, 0, 255));
    ASSERT_TRUE(ink.has_value());
    // Two 12-pixel glyphs give a 24 x 12 run; turned about (10, 50) it spans x 10 to 22 and y 50 -
    // 24 = 26 to 50.
    EXPECT_EQ(ink->left, 10);
    EXPECT_EQ(ink->right, 22);
    EXPECT_EQ(ink->top, 26);
    EXPECT_EQ(ink->bottom, 50);
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
}

// The symbol face as the menus use it: a 16-pixel box enlarged by 2 on each side, the font that tall.
class SymbolFace : public ::testing::Test {
  protected:
    void Draw(const char16_t* glyph)
    {
        HFONT font = MakeFont(-20, u"Marlett", 0);
        HGDIOBJ old = SelectObject(m_canvas.Dc(), font);
        SetBkMode(m_canvas.Dc(), TRANSPARENT);
        SetTextColor(m_canvas.Dc(), RGB(255, 0, 0));
        RECT box{10, 10, 30, 30};
        DrawTextW(m_canvas.Dc(), glyph, 1, &box, DT_CENTER | DT_SINGLELINE);
        SelectObject(m_canvas.Dc(), old);
        DeleteObject(font);
    }
    // Inside the 20 x 20 cell at (10, 10).
    COLORREF At(int x, int y) const { return m_canvas.At(10 + x, 10 + y); }

    // GoogleTest builds a new fixture for each test, so the canvas starts white. The 10-pixel
    // margin around the cell lets ink that strays outside be caught.
    Canvas m_canvas{40, 40, RGB(255, 255, 255)};
};

TEST_F(SymbolFace, CloseIsACrossInTheTextColour)
{
    Draw(u"r");
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    struct Point {
        int x, y;
        COLORREF colour;
    };
    // Red is expected at the centre and on three arms, 4 pixels out each way; white between the
    // arms and near two corners, so a filled box would fail.
    const Point points[] = {{10, 10, red},  {6, 6, red},    {14, 6, red},  {6, 14, red},
                            {10, 2, white}, {2, 10, white}, {1, 1, white}, {18, 18, white}};
    for (const Point& p : points)
        EXPECT_EQ(Hex(At(p.x, p.y)), Hex(p.colour)) << p.x << "," << p.y;
}

TEST_F(SymbolFace, MinimiseIsABarAtTheFoot)
{
    Draw(u"0");
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    struct Point {
        int x, y;
        COLORREF colour;
    };
    const Point points[] = {{10, 13, red},  {6, 13, red},   {14, 13, red},  {10, 10, white},
                            {10, 4, white}, {3, 13, white}, {10, 17, white}};
    for (const Point& p : points)
        EXPECT_EQ(Hex(At(p.x, p.y)), Hex(p.colour)) << p.x << "," << p.y;
}

TEST_F(SymbolFace, EveryMenuGlyphInksItsCellAndUnknownLettersNothing)
{
    SIZE extent{};
    HFONT font = MakeFont(-20, u"Marlett", 0);
    HGDIOBJ old = SelectObject(m_canvas.Dc(), font);
    ASSERT_TRUE(GetTextExtentPoint32W(m_canvas.Dc(), u"rb", 2, &extent));
    EXPECT_EQ(extent.cx, 40) << "a square cell each";
    SelectObject(m_canvas.Dc(), old);
    DeleteObject(font);
    for (const char16_t* glyph : {u"1", u"2", u"b", u"i", u"8", u"4", u"6"}) {
        // Draw leaves the background alone, so without this wipe the previous letter's ink would
        // pass for that of a letter that drew nothing.
        m_canvas.Fill(RGB(255, 255, 255));
        Draw(glyph);
        const std::optional<RECT> ink = Ink(m_canvas, RGB(255, 255, 255));
        ASSERT_TRUE(ink.has_value()) << static_cast<char>(glyph[0]);
        EXPECT_GE(ink->left, 10);
        EXPECT_LE(ink->right, 30);
        EXPECT_GE(ink->top, 10);
        EXPECT_LE(ink->bottom, 30);
    }
    m_canvas.Fill(RGB(255, 255, 255));
    Draw(u"Z");
    EXPECT_FALSE(Ink(m_canvas, RGB(255, 255, 255)).has_value());
}

} // namespace
