// The bitmap button: the parent paints under it, each state shows its cached
// picture, and the parent hears of clicks and of the mouse leaving.
#include "ButtonTestSupport.h"

#include <Widgetry/SkinButton.h>

#include <gtest/gtest.h>

#include <functional>

using namespace buttontest;

namespace {

constexpr int kId = 1401;
constexpr RECT kButtonRect{20, 20, 100, 50}; // 80 x 30
constexpr int kFaceX = 40;
constexpr int kFaceY = 15;
constexpr COLORREF kNormal = RGB(200, 40, 40);
constexpr COLORREF kHover = RGB(40, 40, 200);
constexpr COLORREF kPressed = RGB(40, 160, 160);
constexpr COLORREF kFocused = RGB(160, 160, 40);
constexpr COLORREF kDisabled = RGB(128, 128, 128);

// A parent with one attached button and five state pictures in a skin folder. Without the disabled
// picture a null name is passed, which lets a test see what the button falls back to.
struct ButtonRig {
    explicit ButtonRig(bool withDisabledPicture = true)
    {
        CursorAway();
        const CString disabled = skin.Solid("disabled.bmp", kDisabled);
        button.SetBackgroundImage(skin.Solid("normal.bmp", kNormal), skin.Solid("hover.bmp", kHover),
                                  skin.Solid("pressed.bmp", kPressed), skin.Solid("focused.bmp", kFocused),
                                  withDisabledPicture ? static_cast<LPCWSTR>(disabled) : nullptr);
        hwnd = parent.AddButton(kId, kButtonRect);
        button.SubclassWindow(hwnd);
        RepaintNow(hwnd);
    }
    // The image manager is one shared instance, and every rig uses the same file names. Dropping
    // it here keeps pictures loaded by one rig from being found by the next. The body runs before
    // the button, parent and folder are destroyed.
    ~ButtonRig() { CSkinImageMgr::DestroyInstance(); }
    COLORREF Face() const { return PixelAt(hwnd, kFaceX, kFaceY); }
    // Only the message is sent and the cursor stays away: this button ends its hover on
    // WM_MOUSELEAVE, which the tests send themselves.
    void Hover() { ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(kFaceX, kFaceY)); }

    SkinFolder skin;
    ParentWindow parent;
    CSkinButton button;
    HWND hwnd = nullptr;
};

TEST(SkinButtonTest, TheParentPaintsUnderTheButtonFirst)
{
    ButtonRig rig;
    rig.button.SetBackgroundDrawStyle(2);
    // The rig has already painted the button once, so the counter is reset to count this repaint
    // alone.
    rig.parent.backgroundRequests = 0;
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.parent.backgroundRequests, 1);
    EXPECT_EQ(rig.parent.lastBackgroundWindow, rig.hwnd);
    // The rectangle is in the button's own coordinates, 0, 0, 80, 30, and not at its place (20,
    // 20) in the parent.
    EXPECT_EQ(rig.parent.lastBackgroundRect.left, 0);
    EXPECT_EQ(rig.parent.lastBackgroundRect.top, 0);
    EXPECT_EQ(rig.parent.lastBackgroundRect.right, 80);
    EXPECT_EQ(rig.parent.lastBackgroundRect.bottom, 30);
    EXPECT_EQ(rig.Face(), kParentColor) << "style 2 draws no picture over it";
}

struct StateCase {
    const char* name;
    bool withDisabledPicture;
    // Brings a fresh rig into the state under test; the repaint and the check are the same for all
    // rows.
    std::function<void(ButtonRig&)> act;
    COLORREF expected;
};

TEST(SkinButtonTest, EachStateShowsItsPicture)
{
    const StateCase cases[] = {
        {"normal", true, [](ButtonRig&) {}, kNormal},
        {"hovered", true, [](ButtonRig& r) { r.Hover(); }, kHover},
        {"pressed while hovered", true,
         [](ButtonRig& r) {
             r.Hover();
             ::SendMessageW(r.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFaceX, kFaceY));
         },
         kPressed},
        {"focused", true, [](ButtonRig& r) { ::SetFocus(r.hwnd); }, kFocused},
        {"disabled", true, [](ButtonRig& r) { ::EnableWindow(r.hwnd, FALSE); }, kDisabled},
        {"disabled without its picture", false, [](ButtonRig& r) { ::EnableWindow(r.hwnd, FALSE); }, kNormal},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per row keeps focus, hover and the disabled state from adding up.
        ButtonRig rig(c.withDisabledPicture);
        c.act(rig);
        RepaintNow(rig.hwnd);
        EXPECT_EQ(rig.Face(), c.expected);
    }
}

TEST(SkinButtonTest, LeavingTellsTheParentAndRepaintsAtOnce)
{
    ButtonRig rig;
    rig.Hover();
    RepaintNow(rig.hwnd);
    ASSERT_EQ(rig.Face(), kHover);
    EXPECT_EQ(::SendMessageW(rig.hwnd, WM_MOUSELEAVE, 0, 0), 1);
    // No RepaintNow stands in between: the button must have repainted itself while handling the
    // message.
    EXPECT_EQ(rig.Face(), kNormal);
    ASSERT_EQ(rig.parent.CountNotes(WM_SKINBUTTON_LEAVE), 1);
    EXPECT_EQ(rig.parent.notes.back().wParam, reinterpret_cast<WPARAM>(rig.hwnd));

    ::SendMessageW(rig.hwnd, WM_MOUSELEAVE, 0, 0);
    // The second WM_MOUSELEAVE finds no hover, so it must not bring the parent another notice.
    EXPECT_EQ(rig.parent.CountNotes(WM_SKINBUTTON_LEAVE), 1) << "only a hovered button leaves";
}

TEST(SkinButtonTest, AClickReachesTheParent)
{
    ButtonRig rig;
    rig.Hover();
    ::SendMessageW(rig.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFaceX, kFaceY));
    ::SendMessageW(rig.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(kFaceX, kFaceY));
    // Comparing the whole list checks two things at once: the parent heard exactly one click, and
    // it carried this button's id.
    EXPECT_EQ(rig.parent.clicks, std::vector<UINT>{kId});
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.Face(), kHover) << "released: no longer pressed";
}

TEST(SkinButtonTest, AMissingPictureShowsTheParentsBackground)
{
    ButtonRig rig;
    // Only the hover picture lacks its file. The hovered button must then show the parent's
    // background, although the normal picture is there and could have been used instead.
    rig.button.SetBackgroundImage(rig.skin.Name("normal.bmp"), rig.skin.Name("gone.bmp"), rig.skin.Name("pressed.bmp"),
                                  rig.skin.Name("focused.bmp"));
    rig.Hover();
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.Face(), kParentColor);
}

TEST(SkinButtonTest, TheCaptionIsDrawnOnTheParentsBackgroundAlone)
{
    ButtonRig rig;
    rig.button.SetBackgroundDrawStyle(2);
    rig.button.SetWindowText(u"确定");
    RepaintNow(rig.hwnd);
    // Counts the pixels that differ from the parent's colour. The test asks only for more than
    // none, so it does not depend on the font or on how the glyph edges are smoothed.
    int inked = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 30; ++y)
            inked += PixelAt(rig.hwnd, x, y) != kParentColor ? 1 : 0;
    EXPECT_GT(inked, 0);
    // A corner clear of the text must keep the parent's colour, which rules out a filled box
    // behind the caption.
    EXPECT_EQ(PixelAt(rig.hwnd, 2, 2), kParentColor);
}

} // namespace
