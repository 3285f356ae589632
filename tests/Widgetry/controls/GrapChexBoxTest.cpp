// The graphic check box and radio button: which mark each state draws, and
// that the marks change only through the screen's own calls.
#include "ButtonTestSupport.h"

#include <Widgetry/GrapChexBox.h>

#include <gtest/gtest.h>

#include <memory>

using namespace buttontest;

namespace {

constexpr RECT kBoxRect{20, 20, 120, 40}; // 100 x 20
// Further boxes count up from this id, and the click handler subtracts it to get the index back.
constexpr int kFirstId = 1301;
// Inside the mark in every mode (the mark is drawn at the top left).
constexpr int kMarkX = 3;
constexpr int kMarkY = 3;

// Makes the picture slots readable, so a test can check that they stayed empty.
class ProbeBox : public CGrapChexBox {
public:
    explicit ProbeBox(int radio) : CGrapChexBox(radio) {}
    using CGrapChexBox::m_pRadioImage;
};

// What the mark shows once the paints it asked for ran.
COLORREF Mark(HWND box)
{
    // A state change may only have asked for a repaint; reading the pixel before the events run
    // could return the old mark.
    Pump();
    return PixelAt(box, kMarkX, kMarkY);
}

// One box on a parent of its own, in radio mode for 1 and check box mode for 0. The mouse is
// played by messages sent straight to the box, so no test waits for a real hover time. Call Hover
// before Press: a press on a box that is not hovered does not change the mark.
struct BoxRig {
    explicit BoxRig(int radio) : box(radio)
    {
        CursorAway();
        hwnd = parent.AddButton(kFirstId, kBoxRect, u"记住密码");
        // The button exists as a plain window first; from here on its messages pass through box.
        box.SubclassWindow(hwnd);
    }
    void Hover() { ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(kMarkX, kMarkY)); }
    void Press() { ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kMarkX, kMarkY)); }
    void Release() { ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(kMarkX, kMarkY)); }
    void Leave() { ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0); }

    // Members are destroyed in reverse order, so the box goes before its picture files and its
    // parent.
    ParentWindow parent;
    PictureFiles files;
    ProbeBox box;
    HWND hwnd = nullptr;
};

// Indexed by slot. All six differ, so a single pixel tells which picture was drawn.
const COLORREF kSlotColors[] = {RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(0, 0, 200),
                                RGB(200, 200, 0), RGB(0, 200, 200), RGB(90, 90, 90)};

void GiveRadioPictures(BoxRig& rig)
{
    CString slot[6];
    // At 16 x 16 each picture covers the probed point 3,3.
    for (int i = 0; i < 6; ++i)
        slot[i] = rig.files.Solid(QString("slot%1.png").arg(i), kSlotColors[i], 16, 16);
    rig.box.SetRadioBtnImage(slot[0], slot[1], slot[2], slot[3], slot[4], slot[5]);
}

// The slot is 3 for a checked radio or 0 for an unchecked one, plus 1 when hovered or 2 when
// pressed: checked and pressed gives 3 + 2 = 5.
struct RadioCase {
    const char* name;
    int radio;
    bool hovered;
    bool pressed;
    int slot;
};

// The pressed rows are hovered as well, since a press alone would show the normal picture.
const RadioCase kRadioCases[] = {
    {"unchecked", 0, false, false, 0},        {"unchecked, hovered", 0, true, false, 1},
    {"unchecked, pressed", 0, true, true, 2}, {"checked", 1, false, false, 3},
    {"checked, hovered", 1, true, false, 4},  {"checked, pressed", 1, true, true, 5},
};

TEST(GrapRadioBoxTest, EachStateDrawsItsPicture)
{
    for (const RadioCase& c : kRadioCases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each row keeps hover and press from carrying over.
        BoxRig rig(1);
        GiveRadioPictures(rig);
        rig.box.SetRadio(c.radio);
        if (c.hovered)
            rig.Hover();
        if (c.pressed)
            rig.Press();
        EXPECT_EQ(Mark(rig.hwnd), kSlotColors[c.slot]);
        // No button-up was sent, so leaving alone has to end the press. The choice itself stays: a
        // checked radio returns to slot 3, not 0.
        rig.Leave();
        EXPECT_EQ(Mark(rig.hwnd), kSlotColors[c.radio ? 3 : 0]) << "leaving clears hover and press";
    }
}

// A screen that sets the radios itself (a loaded bill's kind) sees its marks follow, also on a
// parent that clips its children, which its own repaint does not reach.
TEST(GrapRadioBoxTest, TheMarkFollowsSetRadioUnderAClippingParent)
{
    for (const bool clips : {false, true}) {
        SCOPED_TRACE(clips ? "WS_CLIPCHILDREN" : "no clipping");
        BoxRig rig(1);
        if (clips)
            rig.parent.ModifyStyle(0, WS_CLIPCHILDREN);
        GiveRadioPictures(rig);
        // This read also gets the first paint done, so the marks checked below can only come from
        // a repaint that SetRadio caused.
        EXPECT_EQ(Mark(rig.hwnd), kSlotColors[0]);
        rig.box.SetRadio(1);
        EXPECT_EQ(Mark(rig.hwnd), kSlotColors[3]);
        rig.box.SetRadio(0);
        EXPECT_EQ(Mark(rig.hwnd), kSlotColors[0]);
    }
}

TEST(GrapRadioBoxTest, APressWithoutHoverIsNoPress)
{
    BoxRig rig(1);
    GiveRadioPictures(rig);
    // Slot 2 would appear here if the button-down counted without a hover before it.
    rig.Press();
    EXPECT_EQ(Mark(rig.hwnd), kSlotColors[0]);
}

TEST(GrapRadioBoxTest, OnlyTheScreensHandlerMovesTheChoice)
{
    ParentWindow parent;
    CGrapRadioBox boxes[3];
    for (int i = 0; i < 3; ++i) {
        // Boxes are 20 high at a pitch of 25, so they do not overlap: the third spans 70 to 90.
        const RECT rect{20, 20 + 25 * i, 120, 40 + 25 * i};
        boxes[i].SubclassWindow(parent.AddButton(kFirstId + i, rect, u"选项"));
    }
    boxes[0].SetRadio(1);
    int stateAtClick = -1;
    parent.onClick = [&](UINT id) {
        const int chosen = static_cast<int>(id) - kFirstId;
        // Read before the loop below sets anything, so it shows what the click found. Each click
        // overwrites it, and only the value from the last step is checked.
        stateAtClick = boxes[chosen].GetCheck();
        for (int i = 0; i < 3; ++i)
            boxes[i].SetRadio(i == chosen ? 1 : 0);
    };
    // The repeated third step shows that clicking the chosen radio does not switch it off.
    struct Step {
        const char* name;
        int click;
        int expected[3];
    } steps[] = {{"second", 1, {0, 1, 0}}, {"third", 2, {0, 0, 1}}, {"third again", 2, {0, 0, 1}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ::SendMessageW(boxes[s.click].m_hWnd, BM_CLICK, 0, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(boxes[i].GetCheck(), s.expected[i]) << "box " << i;
    }
    EXPECT_EQ(stateAtClick, 1) << "the last click found its box already chosen";
    // Without a handler nobody calls SetRadio, so box 0 stays unchosen although it was clicked.
    parent.onClick = nullptr;
    ::SendMessageW(boxes[0].m_hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(boxes[0].GetCheck(), 0) << "a click alone changes nothing";
    EXPECT_TRUE(boxes[0].IsKindOf(RUNTIME_CLASS(CGrapChexBox)));
    EXPECT_STREQ(boxes[0].GetRuntimeClass()->m_lpszClassName, "CGrapRadioBox");
}

TEST(GrapRadioBoxTest, StateIsStoredBeforeTheControlHasAWindow)
{
    // Both setters write the state that GetCheck reads, and none of the three needs a window, so a
    // screen can set its radios before they are attached.
    CGrapRadioBox radio;
    radio.SetRadio(1);
    EXPECT_EQ(radio.GetCheck(), 1);
    radio.SetCheck(0);
    EXPECT_EQ(radio.GetCheck(), 0);
}

// The sprite: unchecked, unchecked pressed, disabled, checked, checked pressed.
const COLORREF kCellColors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)};

// The cell is 3 for checked or 0 for unchecked, plus 1 when pressed: checked and pressed gives 4.
// The disabled mark overrides both and is always cell 2.
struct CheckCase {
    const char* name;
    int check;
    bool pressed;
    bool showDisabled;
    int cell;
};

const CheckCase kCheckCases[] = {
    {"unchecked", 0, false, false, 0},
    {"unchecked, pressed", 0, true, false, 1},
    {"checked", 1, false, false, 3},
    {"checked, pressed", 1, true, false, 4},
    {"disabled mark, unchecked", 0, false, true, 2},
    {"disabled mark, checked and pressed", 1, true, true, 2},
};

TEST(GrapChexBoxTest, EachStateDrawsItsCell)
{
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        BoxRig rig(0);
        const std::vector<COLORREF> cells(std::begin(kCellColors), std::end(kCellColors));
        // Five cells of 16 x 17 lie side by side, so cell n starts at x = 16n and the probe at x =
        // 3 sees column 67 of the strip for cell 4. If loading fails the whole test stops here, as
        // no later row could show a mark.
        ASSERT_TRUE(rig.box.SetCheckSkin(rig.files.Strip("sprite.bmp", cells, 16, 17), 16, 17));
        // The flag shows at the next paint, which SetCheck makes at once.
        rig.box.SetCheckDisable(c.showDisabled ? 1 : 0);
        rig.box.SetCheck(c.check);
        EXPECT_EQ(rig.box.GetCheck(), c.check);
        if (c.pressed) {
            rig.Hover();
            rig.Press();
        }
        EXPECT_EQ(Mark(rig.hwnd), kCellColors[c.cell]);
    }
}

TEST(GrapChexBoxTest, TheScreensToggleFlipsTheCheck)
{
    BoxRig rig(0);
    // The handler does the flipping, as a screen would. If the control also flipped itself, the
    // two would cancel out and the check would stay at 0.
    rig.parent.onClick = [&](UINT) { rig.box.SetCheck(!rig.box.GetCheck()); };
    ::SendMessageW(rig.hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(rig.box.GetCheck(), 1);
    ::SendMessageW(rig.hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(rig.box.GetCheck(), 0);
    // The type bits must still say owner-drawn; an automatic check box type would toggle by
    // itself.
    EXPECT_EQ(rig.box.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST(GrapChexBoxTest, AMissingSpriteDrawsOnlyTheCaption)
{
    BoxRig rig(0);
    EXPECT_FALSE(rig.box.SetCheckSkin(rig.files.Missing("none.png"), 16, 17));
    // With no sprite the mark's place shows the parent's background.
    EXPECT_EQ(Mark(rig.hwnd), kParentColor);
    // The caption starts at x = 20.
    bool captionDrawn = false;
    // Starting right of the mark keeps it out of the search. Any pixel that differs from the
    // background is enough, so the test does not depend on the font.
    for (int x = 20; x < 60 && !captionDrawn; ++x)
        for (int y = 0; y < 20 && !captionDrawn; ++y)
            captionDrawn = PixelAt(rig.hwnd, x, y) != kParentColor;
    EXPECT_TRUE(captionDrawn);
}

TEST(GrapChexBoxTest, EachModeRefusesTheOthersPictures)
{
    BoxRig check(0);
    check.box.SetRadioBtnImage(u"a.png", u"b.png", u"c.png", u"d.png", u"e.png", u"f.png");
    for (const auto& slot : check.box.m_pRadioImage)
        EXPECT_EQ(slot, nullptr);

    BoxRig radio(1);
    GiveRadioPictures(radio);
    // 80 x 17 is exactly five cells of 16 x 17, so the size gives no reason for a refusal; only
    // the radio mode does.
    const CString sprite = radio.files.Solid("sprite.bmp", RGB(1, 2, 3), 80, 17);
    EXPECT_FALSE(radio.box.SetCheckSkin(sprite, 16, 17));
    // The refused sprite must also leave the radio pictures in use.
    EXPECT_EQ(Mark(radio.hwnd), kSlotColors[0]);
}

TEST(GrapChexBoxTest, ADoubleClickCountsAsASecondClickOfACheckBox)
{
    // clicks is the number of click notices expected from the double-click message alone, as no
    // button-down or button-up comes before it.
    struct Case {
        const char* name;
        int radio;
        size_t clicks;
    } cases[] = {{"check box", 0, 1u}, {"radio button", 1, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRig rig(c.radio);
        ::SendMessageW(rig.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(kMarkX, kMarkY));
        EXPECT_EQ(rig.parent.clicks.size(), c.clicks);
        EXPECT_EQ(rig.parent.doubleClicks.size(), 1u) << "the button's own notice still goes out";
        // Sent after the counts are checked, so a notice caused by the release cannot change them.
        rig.Release();
    }
}

} // namespace
