// The edit with cue text: what its own painting shows in frame and underline
// mode, and where it leaves the caret.
#include "EditTestSupport.h"

#include <Widgetry/MyEdit.h>

#include <gtest/gtest.h>

using namespace edittest;

namespace {

// Paints an edit that has cue text and checks the result by reading pixels back from its window.
// Each test builds a MyRig, sets the text or a property, forces a paint with RepaintNow, and then
// counts colours or looks at single points. A setter does not show by itself, so the repaint must
// come between the change and the check. The pixel positions assume the edit size that kInside
// describes, with a one-pixel frame around it.
constexpr COLORREF kCue = RGB(172, 168, 153);
constexpr COLORREF kFrame = RGB(178, 178, 178);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Right and bottom are exclusive, so this covers 158 x 20 pixels and the frame's far corner is the
// pixel (159, 21).
constexpr RECT kInside{1, 1, 159, 21};

struct MyRig {
    explicit MyRig(DWORD style = ES_AUTOHSCROLL, DWORD exStyle = 0)
    {
        hwnd = parent.AddEdit(style, exStyle);
        edit.SubclassWindow(hwnd);
    }
    // Declared before the edit, so it is destroyed after it: the parent window outlives the object
    // attached to its child.
    EditParent parent;
    CMyEdit edit;
    HWND hwnd = nullptr;
};

// What the edit painted inside its frame, pixel by pixel.
std::vector<COLORREF> Inside(HWND hwnd)
{
    // Pixels are stored row by row, so two results compare equal only when the same colour stands
    // at the same place.
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(hwnd);
    for (int y = kInside.top; y < kInside.bottom; ++y)
        for (int x = kInside.left; x < kInside.right; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(hwnd, dc);
    return pixels;
}

} // namespace

TEST(MyEditTest, AnEmptyEditShowsItsCueAndATextIsBlack)
{
    MyRig rig;
    rig.edit.SetTips(u"输入货品");
    RepaintNow(rig.hwnd);
    EXPECT_GT(CountPixels(rig.hwnd, kCue, kInside), 0);
    EXPECT_EQ(CountPixels(rig.hwnd, RGB(0, 0, 0), kInside), 0);

    ::SetWindowTextW(rig.hwnd, u"货品");
    RepaintNow(rig.hwnd);
    EXPECT_EQ(CountPixels(rig.hwnd, kCue, kInside), 0);
    EXPECT_GT(CountPixels(rig.hwnd, RGB(0, 0, 0), kInside), 0);
}

TEST(MyEditTest, WithoutACueOnlyTheFrameAndTheWhiteField)
{
    MyRig rig;
    RepaintNow(rig.hwnd);
    const int inside = (kInside.right - kInside.left) * (kInside.bottom - kInside.top);
    EXPECT_EQ(CountPixels(rig.hwnd, kWhite, kInside), inside);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kFrame);
    EXPECT_EQ(PixelAt(rig.hwnd, 159, 21), kFrame);
}

TEST(MyEditTest, TheBorderColour)
{
    MyRig rig;
    EXPECT_EQ(rig.edit.SetBorderColor(0), 0);
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kFrame) << "colour 0 is ignored";
    EXPECT_EQ(rig.edit.SetBorderColor(RGB(0, 0, 200)), 1);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kFrame) << "no repaint of its own";
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), RGB(0, 0, 200));
}

TEST(MyEditTest, APasswordEditPaintsOnePasswordCharacterPerCharacter)
{
    MyRig secret(ES_AUTOHSCROLL | ES_PASSWORD);
    ::SetWindowTextW(secret.hwnd, u"abcd");
    RepaintNow(secret.hwnd);
    MyRig stars(ES_AUTOHSCROLL | ES_PASSWORD);
    ::SetWindowTextW(stars.hwnd, u"****");
    RepaintNow(stars.hwnd);
    MyRig three(ES_AUTOHSCROLL | ES_PASSWORD);
    ::SetWindowTextW(three.hwnd, u"abc");
    RepaintNow(three.hwnd);
    // Both four-character edits mask their text, so equal pictures alone would not tell which
    // character is drawn; this pins it to the asterisk.
    ASSERT_EQ(::SendMessageW(secret.hwnd, EM_GETPASSWORDCHAR, 0, 0), u'*');
    EXPECT_EQ(Inside(secret.hwnd), Inside(stars.hwnd)) << "four characters paint as ****";
    EXPECT_NE(Inside(secret.hwnd), Inside(three.hwnd));
}

TEST(MyEditTest, EveryRepaintPutsTheCaretAtTheEnd)
{
    MyRig rig;
    ::SetWindowTextW(rig.hwnd, u"12345");
    Select(rig.hwnd, 1, 3);
    RepaintNow(rig.hwnd);
    // The selection from 1 to 3 collapses to 5, the length of the text.
    EXPECT_EQ(Selection(rig.hwnd), std::make_pair(5, 5));
}

TEST(MyEditTest, UnderlineModeWhitensOnlyTheFrameArea)
{
    MyRig plain;
    plain.edit.SetUnderline(1);
    plain.edit.SetTips(u"提示");
    RepaintNow(plain.hwnd);
    EXPECT_EQ(PixelAt(plain.hwnd, 0, 0), kParentColor) << "without border styles nothing is painted";
    EXPECT_EQ(PixelAt(plain.hwnd, 1, 1), kParentColor);
    EXPECT_EQ(CountPixels(plain.hwnd, kCue, kInside), 0);

    MyRig bordered(ES_AUTOHSCROLL | WS_BORDER);
    bordered.edit.SetUnderline(1);
    RepaintNow(bordered.hwnd);
    EXPECT_EQ(PixelAt(bordered.hwnd, 1, 1), kWhite) << "the ring inside the border";
    EXPECT_EQ(PixelAt(bordered.hwnd, 80, 10), kParentColor) << "the client area is left alone";
}
