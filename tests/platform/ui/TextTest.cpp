// Text: font mapping and metrics, DrawText layout, ellipses, prefixes and TextOut.
#include "GdiTestSupport.h"

#include "FontFace.h"
#include "TextLayout.h"

#include <QFontInfo>

using gditest::Canvas;
using gditest::Hex;
using namespace platform::ui::gdi;

namespace {

// Builds the request the tests share, so that they differ in height, face and weight alone. A face
// must leave room for its zero in the 32 characters of lfFaceName; an empty one copies nothing and
// so asks for the default face.
LOGFONTW Font(int height, const char16_t* face, int weight = FW_NORMAL)
{
    LOGFONTW log;
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfCharSet = ANSI_CHARSET;
    log.lfPitchAndFamily = FF_SWISS;
    for (int i = 0; face[i]; ++i)
        log.lfFaceName[i] = face[i];
    return log;
}

// A white canvas with black text in the control font (宋体, 12 pixels).
struct TextCanvas : Canvas {
    TextCanvas(int width, int height, int fontHeight = 12) : Canvas(width, height, RGB(255, 255, 255))
    {
        const LOGFONTW log = Font(fontHeight, u"宋体");
        font = CreateFontIndirectW(&log);
        // The previous font is kept because the destructor has to put it back before deleting this
        // one.
        old = SelectObject(Dc(), font);
        // Without a filled background only the glyphs leave ink, so InkBounds measures the strokes
        // and not the text cell.
        SetBkMode(Dc(), TRANSPARENT);
    }
    // The font must leave the DC before it is deleted, since GDI does not allow deleting a
    // selected object. This runs before the Canvas base is destroyed, so Dc() still works.
    ~TextCanvas()
    {
        SelectObject(Dc(), old);
        DeleteObject(font);
    }
    // Takes the rectangle by value, so whatever DrawTextW does to it stays here and the caller
    // gets just the returned height.
    int Draw(const char16_t* text, RECT rect, UINT format) { return DrawTextW(Dc(), text, -1, &rect, format); }
    // Measures without drawing. The rectangle starts at 0,0 with no height, so right and bottom of
    // the result are the text's width and height.
    RECT Measure(const char16_t* text, int width, UINT format)
    {
        RECT rect{0, 0, width, 0};
        DrawTextW(Dc(), text, -1, &rect, format | DT_CALCRECT);
        return rect;
    }
    HFONT font;
    HGDIOBJ old;
};

std::u16string Repeat(const char16_t* piece, int times)
{
    std::u16string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(Fonts, DesktopFacesMapToInstalledFamilies)
{
    struct Case {
        const char* name;
        const char16_t* face;
        const char* family;
    };
    // The lower-case face in the Microsoft YaHei row checks that names match without regard to
    // case. An empty face goes to the Song family, an unknown one to the sans family.
    const Case cases[] = {
        {"宋体", u"宋体", "AR PL UMing CN"},
        {"新宋体", u"新宋体", "AR PL UMing CN"},
        {"SimSun", u"SimSun", "AR PL UMing CN"},
        {"System", u"System", "AR PL UMing CN"},
        {"MS Shell Dlg", u"MS Shell Dlg", "AR PL UMing CN"},
        {"no face", u"", "AR PL UMing CN"},
        {"黑体", u"黑体", "Noto Sans Mono CJK SC"},
        {"楷体_GB2312", u"楷体_GB2312", "AR PL UKai CN"},
        {"Times New Roman", u"Times New Roman", "Noto Serif CJK SC"},
        {"微软雅黑", u"微软雅黑", "Noto Sans CJK SC"},
        {"Microsoft YaHei", u"microsoft yahei", "Noto Sans CJK SC"},
        {"Tahoma", u"Tahoma", "Noto Sans CJK SC"},
        {"Arial", u"Arial", "Noto Sans CJK SC"},
        {"unknown face", u"Wingdings 9", "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FontFace face = MakeFontFace(Font(-12, c.face));
        EXPECT_EQ(face.font.family().toStdString(), c.family);
        // The line above checks the family that was asked for; QFontInfo tells which one Qt really
        // found, so this fails on a machine where the font is missing.
        EXPECT_EQ(QFontInfo(face.font).family().toStdString(), c.family) << "installed";
    }
}

// The screens' column widths count 6 pixels for each ASCII character of a 12-pixel
// 宋体: a 13-character bill number must fit 78 pixels, not be clipped.
TEST(Fonts, HalfWidthFacesGiveEveryAsciiGlyphHalfTheirSize)
{
    struct Case {
        const char* name;
        const char16_t* face;
        int height;
        int glyph;
        int weight = FW_NORMAL;
    };
    // Half of 12 is 6 and half of 16 is 8, whichever sign the height has. Simulated bold adds one
    // pixel to each glyph, so 6 becomes 7 there.
    const Case cases[] = {
        {"宋体 12", u"宋体", 12, 6},
        {"宋体 -12", u"宋体", -12, 6},
        {"新宋体 12", u"新宋体", 12, 6},
        {"SimSun 12", u"SimSun", 12, 6},
        {"no face 12", u"", 12, 6},
        {"宋体 16", u"宋体", 16, 8},
        {"黑体 12", u"黑体", 12, 6},
        {"楷体_GB2312 16", u"楷体_GB2312", 16, 8},
        {"宋体 12 bold, simulated as on the desktop", u"宋体", 12, 7, FW_BOLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is there for its DC; nothing is drawn on it.
        Canvas canvas(4, 4);
        const LOGFONTW log = Font(c.height, c.face, c.weight);
        HFONT font = CreateFontIndirectW(&log);
        HGDIOBJ old = SelectObject(canvas.Dc(), font);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(canvas.Dc(), u"XSD2026120001", 13, &size));
        // 13 characters give 78 pixels at 12, 104 at 16 and 91 in bold.
        EXPECT_EQ(size.cx, 13 * c.glyph) << "a bill number";
        // Collects the characters that miss the width, so one failure names them all instead of
        // stopping at the first.
        std::string wrong;
        // Runs over printable ASCII, from the space to the tilde.
        for (char16_t ch = 0x20; ch < 0x7F; ++ch) {
            GetTextExtentPoint32W(canvas.Dc(), &ch, 1, &size);
            if (size.cx != c.glyph)
                wrong += static_cast<char>(ch);
        }
        EXPECT_EQ(wrong, "") << "glyphs of another width";
        RECT rect{0, 0, 0, 0};
        DrawTextW(canvas.Dc(), u"XSD2026120001", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(rect.right, 13 * c.glyph) << "DrawText measures the same";
        SelectObject(canvas.Dc(), old);
        DeleteObject(font);
    }
}

TEST(Fonts, HeightsArePixelsOfTheCellOrOfTheCharacter)
{
    struct Case {
        const char* name;
        int height;
        const char16_t* face;
        int cell;
        int chinese;  // width of one Chinese character
    };
    // A positive height sets the cell, a negative one the character without its leading. 宋体 has no
    // leading, so 12 and -12 agree, while 微软雅黑 at -12 needs a cell of 16 around a character 12
    // wide.
    const Case cases[] = {
        {"宋体 12 cell", 12, u"宋体", 12, 12},
        {"宋体 -12 character", -12, u"宋体", 12, 12},
        {"宋体 13", 13, u"宋体", 13, 13},
        {"微软雅黑 -12 has leading", -12, u"微软雅黑", 16, 12},
        {"Arial 40", 40, u"Arial", 40, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 4);
        const LOGFONTW log = Font(c.height, c.face);
        HFONT font = CreateFontIndirectW(&log);
        HGDIOBJ old = SelectObject(canvas.Dc(), font);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(canvas.Dc(), &metrics));
        EXPECT_EQ(metrics.tmHeight, c.cell);
        // Code that places text by its baseline relies on the two parts filling the cell exactly.
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
        SIZE size{};
        GetTextExtentPoint32W(canvas.Dc(), u"中", 1, &size);
        EXPECT_EQ(size.cx, c.chinese);
        EXPECT_EQ(size.cy, c.cell);
        SelectObject(canvas.Dc(), old);
        DeleteObject(font);
    }
}

TEST(DrawText, WordBreakWrapsChineseBetweenAnyTwoCharacters)
{
    // The tiny canvas does not limit the measurements, which draw nothing and take their width
    // from the rectangle.
    TextCanvas canvas(10, 10);
    const std::u16string twenty = Repeat(u"汉", 20);
    RECT rect = canvas.Measure(twenty.c_str(), 100, DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_EQ(rect.bottom, 36) << "8 characters of 12 pixels a line: three lines";
    EXPECT_EQ(rect.right, 96);
    const std::u16string forty = Repeat(u"汉", 40);
    RECT taller = canvas.Measure(forty.c_str(), 100, DT_WORDBREAK | DT_EDITCONTROL);
    // 40 characters at 8 a line make 5 lines of 12 pixels.
    EXPECT_EQ(taller.bottom, 60);
    RECT single = canvas.Measure(twenty.c_str(), 100, DT_SINGLELINE);
    EXPECT_EQ(single.bottom, 12);
    EXPECT_EQ(single.right, 240) << "one line grows the rectangle";
    // Starts away from the origin, with the same width of 100, to tell the returned height from
    // the bottom edge: the height is 36 and the bottom 7 + 36 = 43.
    RECT measured{5, 7, 105, 7};
    EXPECT_EQ(DrawTextW(canvas.Dc(), twenty.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK), 36);
    EXPECT_EQ(measured.left, 5) << "left and top stay";
    EXPECT_EQ(measured.bottom, 43);
}

TEST(DrawText, LinesBreakAtSpacesHardBreaksAndInsideLongWordsOnlyAsAnEditControl)
{
    TextCanvas canvas(10, 10);
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.Dc(), &metrics);
    // Expected heights are counted in lines of the selected font, so the rows need no pixel
    // numbers.
    const int line = metrics.tmHeight;
    struct Case {
        const char* name;
        const char16_t* text;
        UINT format;
        int lines;
    };
    // At 6 pixels a character, 70 pixels hold 11. Two words with their space take 54 and a third
    // would need 84, so six words make three lines. The alphabet needs 156 and breaks into 11, 11
    // and 4 letters. In the first row \r\n counts as one break, beside a lone \n and a lone \r.
    const Case cases[] = {
        {"hard breaks of every kind", u"a\r\nb\nc\rd", 0, 4},
        {"hard breaks with word breaking", u"a\r\nb", DT_WORDBREAK, 2},
        {"single line ignores breaks", u"a\r\nb", DT_SINGLELINE, 1},
        {"spaces give way", u"word word word word word word", DT_WORDBREAK, 3},
        {"a long word stays whole", u"abcdefghijklmnopqrstuvwxyz", DT_WORDBREAK, 1},
        {"an edit control breaks it", u"abcdefghijklmnopqrstuvwxyz", DT_WORDBREAK | DT_EDITCONTROL, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT rect = canvas.Measure(c.text, 70, c.format);
        EXPECT_EQ(rect.bottom, c.lines * line);
    }
    EXPECT_GT(canvas.Measure(u"abcdefghijklmnopqrstuvwxyz", 70, DT_WORDBREAK).right, 70)
        << "the widest word widens the rectangle";
}

// Calls LayoutText directly, because DrawTextW would give the number of lines by its height but
// not where they break.
TEST(DrawText, ClosingPunctuationNeverStartsALine)
{
    const FontFace face = MakeFontFace(Font(12, u"宋体"));
    const TextMeasure measure(face, 0, 48);
    LayoutOptions options;
    // Room for exactly eight characters of 12 pixels, which puts the comma, the ninth, at the
    // start of the second line.
    options.width = 96;
    options.format = DT_WORDBREAK;
    const std::vector<TextLine> lines = LayoutText(QStringLiteral("一二三四五六七八，九十"), measure, options);
    ASSERT_EQ(lines.size(), 2u);
    // The character before the comma moves down with it, so the first line keeps seven characters,
    // 84 of its 96 pixels.
    EXPECT_EQ(lines[1].text, QStringLiteral("八，九十"));
}

TEST(DrawText, VerticalCentringNeedsASingleLine)
{
    struct Case {
        const char* name;
        UINT format;
        int centreY;
    };
    // The text is 12 pixels high in a box of 40. Centred it spans 14 to 26 with its middle at 20;
    // at the bottom it spans 28 to 40 with its middle at 34. Without DT_SINGLELINE it stays at 0
    // to 12, middle 6.
    const Case cases[] = {
        {"centred", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 20},
        {"bottom", DT_CENTER | DT_BOTTOM | DT_SINGLELINE, 34},
        {"top without single line", DT_CENTER | DT_VCENTER, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextCanvas canvas(40, 40);
        const int result = canvas.Draw(u"中", RECT{0, 0, 40, 40}, c.format);
        const QRect ink = canvas.InkBounds(RGB(255, 255, 255));
        ASSERT_FALSE(ink.isEmpty());
        // The strokes do not fill the character cell evenly, so the middle of the ink may lie up
        // to 2 pixels off.
        EXPECT_NEAR(ink.center().x(), 20, 2);
        EXPECT_NEAR(ink.center().y(), c.centreY, 2);
        if (c.format & DT_SINGLELINE) {
            EXPECT_EQ(result, (c.format & DT_BOTTOM) ? 40 : 26) << "the offset to the text's bottom";
        }
    }
}

TEST(DrawText, EllipsesShortenToFit)
{
    const FontFace face = MakeFontFace(Font(12, u"宋体"));
    const TextMeasure measure(face, 0, 48);
    const QString longText = QStringLiteral("门店商品销售统计报表");
    // The text needs 120 pixels. The dots take 18, so at most three characters can stay: 36 + 18 =
    // 54, while four would need 66.
    const QString ended = ElideEnd(longText, measure, 60);
    EXPECT_TRUE(ended.endsWith(QStringLiteral("...")));
    // Without its three dots the result must be an untouched beginning of the text.
    EXPECT_TRUE(longText.startsWith(ended.chopped(3)));
    EXPECT_LE(measure.Width(ended), 60);
    EXPECT_EQ(ElideEnd(QStringLiteral("短"), measure, 60), QStringLiteral("短")) << "text that fits stays";

    const QString path = QStringLiteral("C:\\Program Files\\Shop\\Skin2\\login.bmp");
    // The whole path needs 37 x 6 = 222 pixels. The last part with its backslash takes 60 and the
    // dots 18, so the file name can be kept whole and the shortening falls on the folders.
    const QString shortened = ElidePath(path, measure, 120);
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("\\login.bmp")));
    EXPECT_TRUE(shortened.contains(QStringLiteral("...")));
    EXPECT_LE(measure.Width(shortened), 120);

    // Drawn: the ellipsis version stays inside and differs from the cut-off text.
    TextCanvas plain(80, 12);
    // Both canvases are 20 pixels wider than the rectangle, so ink that runs past it would be seen
    // and not cut off by the bitmap.
    TextCanvas ellipsis(80, 12);
    plain.Draw(u"门店商品销售统计报表", RECT{0, 0, 60, 12}, DT_SINGLELINE);
    ellipsis.Draw(u"门店商品销售统计报表", RECT{0, 0, 60, 12}, DT_SINGLELINE | DT_END_ELLIPSIS);
    // The rectangle's right edge, 60, is exclusive, so 59 is the last column that may hold ink.
    EXPECT_LE(ellipsis.InkBounds(RGB(255, 255, 255)).right(), 59);
    EXPECT_NE(plain.Pixels(), ellipsis.Pixels());
}

TEST(DrawText, AmpersandMarksAPrefixUnlessTold)
{
    TextCanvas canvas(10, 10);
    const int a = canvas.Measure(u"A", 100, DT_SINGLELINE).right;
    // Needs DT_NOPREFIX, as a lone ampersand would otherwise be taken for a prefix and not
    // measured.
    const int amp = canvas.Measure(u"&", 100, DT_SINGLELINE | DT_NOPREFIX).right;
    EXPECT_EQ(canvas.Measure(u"&A", 100, DT_SINGLELINE).right, a);
    // A doubled ampersand stands for one that is shown.
    EXPECT_EQ(canvas.Measure(u"&&", 100, DT_SINGLELINE).right, amp);
    EXPECT_EQ(canvas.Measure(u"&A", 100, DT_SINGLELINE | DT_NOPREFIX).right, amp + a);

    TextCanvas underlined(30, 16);
    TextCanvas hidden(30, 16);
    underlined.Draw(u"&A", RECT{0, 0, 30, 16}, DT_SINGLELINE);
    // DT_HIDEPREFIX still removes the ampersand but draws no underline, so the two canvases differ
    // in the underline alone.
    hidden.Draw(u"&A", RECT{0, 0, 30, 16}, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_GT(underlined.InkBounds(RGB(255, 255, 255)).bottom(), hidden.InkBounds(RGB(255, 255, 255)).bottom())
        << "the underline lies below the letter";
}

TEST(TextOut, AlignmentAndBackgroundMode)
{
    TextCanvas top(40, 40);
    TextCanvas baseline(40, 40);
    TEXTMETRICW metrics{};
    GetTextMetricsW(top.Dc(), &metrics);
    TextOutW(top.Dc(), 10, 20, u"中", 1);
    SetTextAlign(baseline.Dc(), TA_BASELINE);
    TextOutW(baseline.Dc(), 10, 20, u"中", 1);
    // By default y is the top of the cell; with TA_BASELINE it is the baseline. The same y
    // therefore puts the glyph tmAscent pixels higher, and moving the first ink up by that much
    // must give the second exactly.
    EXPECT_EQ(top.InkBounds(RGB(255, 255, 255)).translated(0, -metrics.tmAscent),
              baseline.InkBounds(RGB(255, 255, 255)));

    TextCanvas opaque(40, 20);
    SetBkMode(opaque.Dc(), OPAQUE);
    SetBkColor(opaque.Dc(), RGB(0, 255, 0));
    TextOutW(opaque.Dc(), 2, 3, u"中文", 2);
    // Two characters from (2, 3) fill columns 2 to 25 and rows 3 to 14. The four points are the
    // first and last pixel inside, then the first column to the right and the first row below.
    EXPECT_EQ(Hex(opaque.At(2, 3)), Hex(RGB(0, 255, 0))) << "the text cell is filled";
    EXPECT_EQ(Hex(opaque.At(25, 14)), Hex(RGB(0, 255, 0)));
    EXPECT_EQ(Hex(opaque.At(26, 3)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(opaque.At(2, 15)), Hex(RGB(255, 255, 255)));

    TextCanvas filled(20, 20);
    SetBkColor(filled.Dc(), RGB(1, 2, 3));
    const RECT box{0, 0, 20, 20};
    // With ETO_OPAQUE the box is filled with the background colour even without text and although
    // the canvas is in TRANSPARENT mode: 20 x 20 = 400 pixels.
    ExtTextOutW(filled.Dc(), 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    EXPECT_EQ(filled.Count(RGB(1, 2, 3)), 400);
}

TEST(TextExtent, FitCountsCharactersWithinTheLimit)
{
    TextCanvas canvas(10, 10);
    int fit = 0;
    int widths[4] = {};
    SIZE size{};
    // Two characters take 24 of the 30 pixels and a third would reach 36, so fit is 2. The widths
    // are running totals from the start, and they and the size cover all four characters, not just
    // those that fit.
    ASSERT_TRUE(GetTextExtentExPointW(canvas.Dc(), u"一二三四", 4, 30, &fit, widths, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(widths[0], 12);
    EXPECT_EQ(widths[3], 48);
    EXPECT_EQ(size.cx, 48);
}
