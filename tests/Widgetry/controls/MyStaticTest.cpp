// The label: its transparent look, the progress blocks and percent text, the
// text colours and alignment, the required mark, fonts and the link setters.
#include "ButtonTestSupport.h"

#include <Widgetry/MyStatic.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace buttontest;

namespace {

// Drives a label through its setters and window messages, and judges it by painted pixels, return
// values and a few members that ProbeStatic opens. LabelRig creates a real static control in a
// parent window and attaches the label to it. Its Pixel and InkBox repaint before they read, so a
// test can change a setting and look at once. NeedsPaint reads the pending update area without
// painting, so a test must flush earlier paints before relying on it. The table-driven tests build
// a new rig or label for each case, so no position, font or link carries over.
constexpr COLORREF kBlock = RGB(0, 255, 10);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kLinkInk = RGB(0, 0, 230);

// Text is antialiased: a pixel counts as drawn in a colour when it is mostly that colour.
std::function<bool(COLORREF)> Mostly(COLORREF ink)
{
    // The limit holds for each channel by itself and excludes 70. For kInk (200, 0, 0) a pixel
    // needs red of at least 131 and green and blue of at most 69, so neither the link colour nor
    // white can match. The ink is captured by value because the returned function outlives the
    // parameter.
    return [ink](COLORREF pixel) {
        return std::abs(GetRValue(pixel) - GetRValue(ink)) < 70 && std::abs(GetGValue(pixel) - GetGValue(ink)) < 70 &&
               std::abs(GetBValue(pixel) - GetBValue(ink)) < 70;
    };
}

// Also takes the faint edge pixels of antialiased text that Mostly rejects, so it suits finding
// where text stands when its exact colour does not matter.
bool NotParent(COLORREF pixel)
{
    return pixel != kParentColor;
}

// Makes protected members of the label public for the tests. The label's behaviour is unchanged,
// as nothing is overridden.
class ProbeStatic : public CMyStatic {
public:
    using CMyStatic::FormatProgressText;
    using CMyStatic::m_bHover;
    using CMyStatic::m_bHyLink;
    using CMyStatic::m_hNotNullBitmap;
    using CMyStatic::m_strHyLink;
    using CMyStatic::m_strProgressCaption;
};

// A label attached to a static control of the parent, as a dialog's data exchange attaches it.
struct LabelRig {
    explicit LabelRig(const RECT& rect = RECT{20, 20, 220, 40}, const char16_t* text = u"")
    {
        CursorAway();
        hwnd = ::CreateWindowExW(0, u"STATIC", text, WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent.m_hWnd, nullptr, nullptr,
                                 nullptr);
        // The control exists with its text before the label takes it over, so the label must do
        // its set-up on attaching, not on creation.
        label.SubclassWindow(hwnd);
    }
    // Takes client coordinates and repaints on each call, so a loop over many points paints the
    // label once per point.
    COLORREF Pixel(int x, int y)
    {
        RepaintNow(hwnd);
        return PixelAt(hwnd, x, y);
    }
    // The smallest rectangle holding every pixel that the test takes; empty when there is none.
    CRect InkBox(const std::function<bool(COLORREF)>& take)
    {
        RepaintNow(hwnd);
        CRect client;
        ::GetClientRect(hwnd, &client);
        // Starts inside out, with left and top at the far edge and right and bottom at 0, so the
        // first hit sets all four sides. If nothing is hit, left stays at the width and right at
        // 0, and the last line turns that into an empty rectangle.
        CRect box(client.right, client.bottom, 0, 0);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (take(PixelAt(hwnd, x, y))) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // Right and bottom are exclusive: a single hit at (7, 3) gives the box (7, 3,
                    // 8, 4).
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.left < box.right ? box : CRect();
    }
    // For flat colours such as blocks and bitmaps; antialiased text needs the Mostly form, since
    // few of its pixels may have the exact colour.
    CRect InkBox(COLORREF exact)
    {
        return InkBox([exact](COLORREF pixel) { return pixel == exact; });
    }
    bool NeedsPaint() const
    {
        RECT r{};
        // Asking does not validate the update area, so the answer stays the same until something
        // paints.
        return ::GetUpdateRect(hwnd, &r, FALSE) != FALSE;
    }

    // Declared before the label, so the parent window is destroyed after the label object.
    ParentWindow parent;
    ProbeStatic label;
    HWND hwnd = nullptr;
};

TEST(MyStaticTest, AttachingAddsTheNotifyStyleAndTheFonts)
{
    // Never attached to a window, so both font setters must report 0 instead of changing a font.
    ProbeStatic loose;
    EXPECT_EQ(loose.SetFontSize(16, 0, 1, 0), 0) << "no font before the label is attached";
    EXPECT_EQ(loose.SetFontName(u"黑体"), 0);

    LabelRig rig;
    EXPECT_TRUE(rig.label.GetStyle() & SS_NOTIFY);
    LOGFONT font{};
    ASSERT_NE(rig.label.GetFont(), nullptr);
    rig.label.GetFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, 12);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_TRUE(CString(font.lfFaceName) == u"宋体");

    EXPECT_EQ(rig.label.SetFontSize(16, 0, 1, 0), 1);
    rig.label.GetFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, 16);
    EXPECT_EQ(font.lfWeight, FW_BOLD);

    EXPECT_EQ(rig.label.SetFontName(u"黑体"), 1);
    rig.label.GetFont()->GetLogFont(&font);
    EXPECT_TRUE(CString(font.lfFaceName) == u"黑体");
    EXPECT_EQ(font.lfHeight, 16) << "only the face changes";

    CFont other;
    other.CreateFont(20, 0, 0, 0, FW_NORMAL, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    rig.label.SetTextFont(&other);
    rig.label.GetFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, 20);
    EXPECT_TRUE(font.lfItalic);
    // The local font is declared after the rig and so destroyed before it. A handle shared with
    // the label would then be dead while the label still used it.
    EXPECT_NE(rig.label.GetFont()->m_hObject, other.m_hObject) << "the label keeps its own copy";
}

TEST(MyStaticTest, NormalStyleShowsTheParentUnderItsText)
{
    LabelRig rig(RECT{20, 20, 220, 40}, u"一二三");
    // Three characters of the 12-pixel font reach about 36 pixels from the left, so x = 150 is
    // well clear of the text.
    EXPECT_EQ(rig.Pixel(150, 10), kParentColor);
    rig.label.SetTextColor(kInk);
    EXPECT_FALSE(rig.InkBox(Mostly(kInk)).IsRectEmpty()) << "the text is drawn in the text colour";
}

TEST(MyStaticTest, AHoveredLinkTakesTheHoverColour)
{
    LabelRig rig(RECT{20, 20, 220, 40}, u"一二三");
    rig.label.SetTextColor(kInk);
    rig.label.SetHyTextColor(kLinkInk);
    rig.label.SetHyLink(u"https://127.0.0.1/");
    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(rig.label.m_bHover);
    EXPECT_FALSE(rig.InkBox(Mostly(kLinkInk)).IsRectEmpty());
    // The two inks differ by 200 in red and 230 in blue, so no pixel counts as both: the hover
    // colour replaces the text colour and is not drawn over it.
    EXPECT_TRUE(rig.InkBox(Mostly(kInk)).IsRectEmpty());

    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    EXPECT_TRUE(rig.label.m_bHover) << "a move inside keeps the hover";
    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 6));
    // The label is 200 pixels wide, so the x of 300 in the message lies past its right edge.
    EXPECT_FALSE(rig.label.m_bHover) << "a move outside ends it";
    EXPECT_FALSE(rig.InkBox(Mostly(kInk)).IsRectEmpty());
}

TEST(MyStaticTest, TheReflectedColourMessageSetsTheDcAndAnswersTheNullBrush)
{
    LabelRig rig;
    rig.label.SetTextColor(kInk);
    rig.label.SetHyTextColor(kLinkInk);
    rig.label.SetTextMode(OPAQUE);
    // The same device context goes through both messages, so the second text colour must overwrite
    // the first.
    CClientDC dc(&rig.label);
    auto brush = ::SendMessageW(rig.parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                reinterpret_cast<LPARAM>(rig.hwnd));
    // The message goes to the parent, as a control would send it, and the answer must come back
    // from the label. A null brush fills nothing, which leaves the parent's picture under the
    // text.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH));
    // A hover colour is already set here, but without a link and a hovering mouse the normal
    // colour applies.
    EXPECT_EQ(dc.GetTextColor(), kInk);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    rig.label.SetHyLink(u"https://127.0.0.1/");
    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ::SendMessageW(rig.parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                   reinterpret_cast<LPARAM>(rig.hwnd));
    EXPECT_EQ(dc.GetTextColor(), kLinkInk);
}

// One combination of the two layout settings, with the place where the text is expected to stand.
struct AlignCase {
    const char* name;
    int alignRight;
    int mulLine;
    bool right;   // the text stands at the right end
    bool centred; // on one line, centred vertically (else from the top)
};

const AlignCase kAlignCases[] = {
    {"left on one line", 0, 0, false, true},
    {"right on one line", 1, 0, true, true},
    {"word-wrapped from the top left", 0, 1, false, false},
    {"right alignment wins over multi-line", 1, 1, true, true},
};

TEST(MyStaticTest, AlignmentAndMultiLineChooseWhereTheTextStands)
{
    for (const AlignCase& c : kAlignCases) {
        SCOPED_TRACE(c.name);
        LabelRig rig(RECT{20, 20, 220, 60}, u"一二"); // 200 x 40
        rig.label.SetTextColor(kInk);
        rig.label.SetAlignRight(c.alignRight);
        rig.label.EnableMulLine(c.mulLine);
        const CRect ink = rig.InkBox(NotParent);
        ASSERT_FALSE(ink.IsRectEmpty());
        // 100 is half the label's width: text of two characters starts near 0 when aligned left
        // and beyond the middle when aligned right.
        EXPECT_EQ(ink.left > 100, c.right);
        // In a label 40 pixels high, a line of 12 starts at about (40 - 12) / 2 = 14 when centred
        // and near 0 when it begins at the top, so 8 separates the two.
        EXPECT_EQ(ink.top > 8, c.centred);
    }
}

// The progress bar of a 200 x 20 label: 16 blocks fit ((200 - 6) / 12).
struct BlockCase {
    const char* name;
    int pos;
    int blocks; // how many 12-pixel steps from x = 3 show a block
};

// The count is the whole part of pos x 0.16, plus one. Position 1 gives 0.16, so one block; 99
// gives 15.84, so 16; 100 gives 16, so 17, where the last is the narrow rest after the 16 full
// steps.
const BlockCase kBlockCases[] = {
    {"position 1 shows one block", 1, 1},
    {"half way", 50, 9},           // 50 x 0.16 = 8: blocks 0 to 8
    {"just below a step", 99, 16}, // 99 x 0.16 = 15.84
    {"full", 100, 17},
};

TEST(MyStaticTest, ProgressBlocksFollowThePosition)
{
    for (const BlockCase& c : kBlockCases) {
        SCOPED_TRACE(c.name);
        LabelRig rig;
        rig.label.SetProgressStyle(0);
        // Switched off so that the digits cannot cover a sampled pixel.
        rig.label.ShowProgressText(0);
        rig.label.SetPos(c.pos);
        const int row = 17; // the lowest row of the inner rectangle
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            // Each step is 12 pixels wide: offset 5 falls inside the block and offset 11 in the
            // gap. For the last step, i = 15, these are x = 188 and x = 194.
            EXPECT_EQ(rig.Pixel(3 + 12 * i + 5, row) == kBlock, i < c.blocks);
            EXPECT_EQ(rig.Pixel(3 + 12 * i + 11, row), kWhite) << "the gap between blocks";
        }
        // The seventeenth step starts at 3 + 12 x 16 = 195, outside the loop above, so its block
        // is checked here. At 99 this pixel must still be white.
        EXPECT_EQ(rig.Pixel(196, row) == kBlock, c.pos == 100) << "full fills to the inner right edge";
    }
}

TEST(MyStaticTest, PositionZeroShowsTheBareBar)
{
    LabelRig rig;
    rig.label.SetProgressStyle(kInk);
    rig.label.SetPos(0);
    EXPECT_TRUE(rig.InkBox(kBlock).IsRectEmpty());
    EXPECT_TRUE(rig.InkBox(Mostly(kInk)).IsRectEmpty()) << "no percent text at 0";
    EXPECT_EQ(rig.Pixel(100, 10), kWhite);
    // Takes 32 from each colour channel, so a channel of 240 becomes 208. This holds while each
    // channel is at least 32; below that the subtraction would borrow from its neighbour.
    EXPECT_EQ(rig.Pixel(100, 0), ::GetSysColor(COLOR_BTNFACE) - 0x202020) << "the bar's edge";
    EXPECT_EQ(rig.Pixel(0, 0), kParentColor) << "the rounded corner shows the parent";

    rig.label.SetPos(50);
    const CRect text = rig.InkBox(Mostly(kInk));
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_LT(text.top, 6) << "centred across, at the top of the inner rectangle";
    // The middle of the label is x = 100, so both limits leave the text 20 pixels to each side.
    EXPECT_GT(text.left, 80);
    EXPECT_LT(text.right, 120);
}

// One call from a known position, with the position expected afterwards and whether the call
// leaves something to paint.
struct PosCase {
    const char* name;
    int from;
    bool step; // Step(arg) or SetPos(arg)
    int arg;
    int expected;
    bool repaints;
};

// SetPos refuses a value outside 0 to 100, while Step caps the sum: 90 + 30 gives 100, not 120. A
// step of -5 or 101 leaves the position alone but still asks for a repaint; once the position is
// 100, a step does not even do that.
const PosCase kPosCases[] = {
    {"set above 100 is ignored", 40, false, 101, 40, false},
    {"set below 0 is ignored", 40, false, -1, 40, false},
    {"set 0", 40, false, 0, 0, true},
    {"step over the top stops at 100", 90, true, 30, 100, true},
    {"a negative step adds nothing but repaints", 50, true, -5, 50, true},
    {"a step above 100 adds nothing", 50, true, 101, 50, true},
    {"a step at 100 does nothing", 100, true, 10, 100, false},
};

TEST(MyStaticTest, SetPosAndStepKeepThePositionInRange)
{
    for (const PosCase& c : kPosCases) {
        SCOPED_TRACE(c.name);
        LabelRig rig;
        rig.label.SetProgressStyle(0);
        rig.label.SetPos(c.from);
        ::UpdateWindow(rig.hwnd);
        // Setting the start position also asks for a paint. It must be flushed first, or the check
        // at the end would see that request instead of the one from the call under test.
        ASSERT_FALSE(rig.NeedsPaint());
        if (c.step)
            rig.label.Step(c.arg);
        else
            rig.label.SetPos(c.arg);
        EXPECT_EQ(rig.label.GetPos(), c.expected);
        EXPECT_EQ(rig.NeedsPaint(), c.repaints);
    }
}

TEST(MyStaticTest, PercentTextAndTheFinishedCaption)
{
    LabelRig fresh;
    fresh.label.SetProgressStyle(0);
    EXPECT_EQ(fresh.label.GetPos(), 1) << "a new label starts at 1";
    // The caption is empty here, and the space that separates it from the number remains.
    EXPECT_TRUE(fresh.label.FormatProgressText() == u" 1%");

    LabelRig rig;
    rig.label.SetStyle(2, u"下载");
    rig.label.SetPos(60);
    RepaintNow(rig.hwnd);
    EXPECT_TRUE(rig.label.FormatProgressText() == u"下载 60%");
    rig.label.SetPos(100);
    RepaintNow(rig.hwnd);
    // At 100 the caption itself is replaced, not just the text on the screen, so going back to 30
    // below does not restore the first one.
    EXPECT_TRUE(rig.label.m_strProgressCaption == u"完成");
    rig.label.SetPos(30);
    RepaintNow(rig.hwnd);
    EXPECT_TRUE(rig.label.FormatProgressText() == u"完成 30%") << "the caption stays changed";

    LabelRig plain;
    plain.label.SetStyle(2, u"");
    plain.label.SetPos(100);
    RepaintNow(plain.hwnd);
    // An empty caption stays empty at 100: no finished word is put in its place.
    EXPECT_TRUE(plain.label.FormatProgressText() == u" 100%");

    LabelRig hidden;
    hidden.label.SetStyle(2, u"下载");
    hidden.label.ShowProgressText(0);
    hidden.label.SetPos(100);
    RepaintNow(hidden.hwnd);
    EXPECT_TRUE(hidden.label.m_strProgressCaption == u"下载") << "only the percent text changes it";

    LabelRig normal;
    normal.label.SetStyle(0, u"下载");
    EXPECT_TRUE(normal.label.m_strProgressCaption.IsEmpty()) << "a caption is kept for style 2 only";
}

TEST(MyStaticTest, TheRequiredMarkStandsAtTheLeftEdge)
{
    constexpr COLORREF kMark = RGB(20, 60, 200);
    PictureFiles files;
    LabelRig rig;  // 20 pixels high: the mark's rows are 6 to 11
    CVantorWTS wts;
    // The handle is overwritten on the next line, so a bitmap the label already holds has to be
    // deleted here or it would leak.
    if (rig.label.m_hNotNullBitmap)
        ::DeleteObject(rig.label.m_hNotNullBitmap);
    rig.label.m_hNotNullBitmap = wts.LoadImageFile(files.Solid("mark.bmp", kMark, 5, 6));
    EXPECT_EQ(rig.Pixel(2, 8), kParentColor) << "off until asked for";

    rig.label.SetTextNoNULL(1);
    // The box matches the 5 x 6 bitmap exactly, so the mark is drawn unscaled. Its rows 6 to 11
    // are one above the exact middle, which would be 7 to 12.
    EXPECT_EQ(rig.InkBox(kMark), CRect(0, 6, 5, 12));

    rig.label.SetProgressStyle(0);
    EXPECT_EQ(rig.Pixel(2, 8), kMark) << "over the progress bar too";
}

TEST(MyStaticTest, GroupBoxFrameInTheFrameColour)
{
    constexpr COLORREF kFrame = RGB(0, 120, 200);
    struct Case {
        const char* name;
        int rounded;
        bool cornerIsFrame;
    } cases[] = {{"square frame", 0, true}, {"rounded frame cuts its corners", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelRig rig(RECT{20, 30, 220, 90});
        rig.label.SetGroupBoxStyle(0, 0, kFrame, c.rounded);
        // The label is 200 x 60, so row 59 is the bottom edge; the next check takes the left edge.
        // Both points are far from the corners and must hold for either frame.
        EXPECT_EQ(rig.Pixel(100, 59), kFrame);
        EXPECT_EQ(rig.Pixel(0, 30), kFrame);
        EXPECT_EQ(rig.Pixel(0, 0) == kFrame, c.cornerIsFrame);
    }
}

// An address with the expected return value and the link target that remains afterwards.
struct MailCase {
    const char* name;
    const char16_t* address;
    int result;
    const char16_t* target;
};

const MailCase kMailCases[] = {
    {"a plain address gets the prefix", u"shop@example.com", 1, u"mailto:shop@example.com"},
    {"a prefix in capitals is kept", u"MAILTO:shop@example.com", 1, u"MAILTO:shop@example.com"},
    {"no at sign: no link", u"shop.example.com", 0, u""},
};

TEST(MyStaticTest, SetPostMailMakesAMailLink)
{
    for (const MailCase& c : kMailCases) {
        SCOPED_TRACE(c.name);
        ProbeStatic label;
        // An earlier link is set on purpose: in the case without an at sign the target must be
        // cleared, which an empty start could not show. The label has no window, so the setters
        // must work without one.
        label.SetHyLink(u"https://127.0.0.1/");
        EXPECT_EQ(label.SetPostMail(c.address), c.result);
        EXPECT_TRUE(label.m_strHyLink == c.target);
        // The return value and the link flag agree, so a refused address also switches the earlier
        // link off.
        EXPECT_EQ(label.m_bHyLink, c.result);
    }
}

TEST(MyStaticTest, BackgroundBitmapFromAFile)
{
    constexpr COLORREF kBack = RGB(250, 200, 20);
    PictureFiles files;
    LabelRig rig;
    EXPECT_EQ(rig.label.SetBkBitmap(files.Missing("none.bmp").GetString(), 0), 0);
    EXPECT_EQ(rig.label.SetBkBitmap(files.Solid("back.png", kBack).GetString(), 0), 0) << "not a BMP file";
    // Two refused files leave the label transparent, as if no bitmap had been asked for.
    EXPECT_EQ(rig.Pixel(100, 10), kParentColor);
    EXPECT_EQ(rig.label.SetBkBitmap(files.Solid("back.bmp", kBack, 10, 10).GetString(), 0), 1);
    // The bitmap is 10 x 10, so a plain copy at the top left corner would not reach (150, 15).
    EXPECT_EQ(rig.Pixel(150, 15), kBack) << "stretched over the label";
}

TEST(MyStaticTest, StaticUpdataInvalidatesTheParentUnderTheLabel)
{
    LabelRig rig(RECT{30, 40, 130, 60});
    ::UpdateWindow(rig.parent.m_hWnd);
    // The parent was painted just before, so the dirty area read below comes from this call. It
    // must equal the label's rectangle in the parent's coordinates, not the whole parent.
    rig.label.StaticUpdata();
    RECT dirty{};
    ASSERT_TRUE(::GetUpdateRect(rig.parent.m_hWnd, &dirty, FALSE));
    EXPECT_EQ(CRect(dirty), CRect(30, 40, 130, 60));
}

TEST(MyStaticTest, TheTimerRepaintsWhenTheTextChangedBehindTheLabel)
{
    // The timer messages are sent by hand, so the test waits for no clock. The first tick comes
    // with the text unchanged and must leave nothing to paint, which rules out a label that simply
    // repaints on every tick.
    LabelRig rig(RECT{20, 20, 220, 40}, u"甲");
    ::UpdateWindow(rig.hwnd);
    ::SendMessageW(rig.hwnd, WM_TIMER, 7, 0);
    EXPECT_FALSE(rig.NeedsPaint()) << "the text is what it was";
    // Straight to the static class, past the label's own WM_SETTEXT handler.
    ::DefWindowProcW(rig.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"乙"));
    ::SendMessageW(rig.hwnd, WM_TIMER, 7, 0);
    EXPECT_TRUE(rig.NeedsPaint());
}

} // namespace
