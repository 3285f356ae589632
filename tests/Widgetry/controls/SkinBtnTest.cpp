// The image-state button: which picture each state paints, clicks, the
// check-box mode and the pop-up tip switch in the settings file.
#include "ButtonTestSupport.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Profile.h>
#include <platform/QtText.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace buttontest;

namespace {

constexpr int kId = 1201;
constexpr RECT kButtonRect{20, 20, 100, 50}; // 80 x 30
constexpr COLORREF kNormal = RGB(200, 40, 40);
constexpr COLORREF kHover = RGB(40, 40, 200);
constexpr COLORREF kDown = RGB(40, 160, 160);
constexpr COLORREF kDisable = RGB(128, 128, 128);
// A point of the face that only the state picture covers (no caption, no front picture).
constexpr int kFaceX = 60;
constexpr int kFaceY = 15;

// The using declarations lift the two tip members to public access so the tests can read them; no
// behaviour is changed.
class ProbeSkinBtn : public CSkinBtn {
public:
    using CSkinBtn::m_PopTip;
    using CSkinBtn::m_ToolTip;
};

// A parent with one attached button whose four state pictures are solid colours.
struct Rig {
    Rig()
    {
        // The pointer goes away before the button exists, so a cursor that happens to rest there
        // cannot start a hover and spoil the first picture.
        CursorAway();
        hwnd = parent.AddButton(kId, kButtonRect);
        button.SubclassWindow(hwnd);
        button.SetImage(files.Solid("normal.bmp", kNormal), files.Solid("hover.bmp", kHover),
                        files.Solid("down.bmp", kDown), files.Solid("disable.bmp", kDisable), 0);
        RepaintNow(hwnd);
    }
    COLORREF Face() const { return PixelAt(hwnd, kFaceX, kFaceY); }
    void Hover()
    {
        // The real cursor moves as well as the message being sent, since the control's timer looks
        // at where the cursor is and would otherwise end the hover.
        CursorInto(hwnd);
        ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(kFaceX, kFaceY));
    }
    void Leave()
    {
        // The order matters: the control ends a hover when its timer finds the cursor outside, so
        // the cursor has to be gone before WM_TIMER arrives. Timer id 1 is sent directly to avoid
        // waiting.
        CursorAway();
        ::SendMessageW(hwnd, WM_TIMER, 1, 0);
    }

    // Members are destroyed in reverse order, so the button object goes before the picture folder
    // and the parent window.
    ParentWindow parent;
    PictureFiles files;
    ProbeSkinBtn button;
    HWND hwnd = nullptr;
};

TEST(SkinBtnTest, AttachingMakesTheButtonOwnerDrawn)
{
    Rig rig;
    EXPECT_EQ(rig.button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(rig.button.IsKindOf(RUNTIME_CLASS(CSkinBtn)));
    EXPECT_STREQ(rig.button.GetRuntimeClass()->m_lpszClassName, "CSkinBtn");
}

TEST(SkinBtnTest, HoverPressAndLeaveChooseTheirPictures)
{
    Rig rig;
    EXPECT_EQ(rig.Face(), kNormal);

    rig.Hover();
    EXPECT_EQ(rig.Face(), kHover);
    // ASSERT, because the next line reads notes[0], which does not exist if no notice came.
    ASSERT_EQ(rig.parent.CountNotes(WM_SKINBTN_HOVER), 1);
    EXPECT_EQ(rig.parent.notes[0].wParam, reinterpret_cast<WPARAM>(rig.hwnd));

    ::SendMessageW(rig.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFaceX, kFaceY));
    EXPECT_EQ(rig.Face(), kDown);
    EXPECT_TRUE(rig.parent.clicks.empty()) << "a press alone is no click";

    ::SendMessageW(rig.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(kFaceX, kFaceY));
    EXPECT_EQ(rig.parent.clicks, std::vector<UINT>{kId});
    EXPECT_EQ(rig.Face(), kHover) << "released under the cursor: hovered again";

    rig.Leave();
    EXPECT_EQ(rig.Face(), kNormal);
    // Counted after press, release and leave: the return to the hover picture on release must not
    // have been reported as a second hover.
    EXPECT_EQ(rig.parent.CountNotes(WM_SKINBTN_HOVER), 1) << "one hover, one notice";
}

TEST(SkinBtnTest, TheTimerKeepsTheHoverWhileTheCursorStaysInside)
{
    Rig rig;
    rig.Hover();
    ::SendMessageW(rig.hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(rig.Face(), kHover);
    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(kFaceX, kFaceY));
    EXPECT_EQ(rig.parent.CountNotes(WM_SKINBTN_HOVER), 1) << "moving on inside starts no new hover";
}

// One row of the drawing table: the flags handed to DrawItem, whether the mouse is over the button
// beforehand, and the face colour that must result.
struct DrawCase {
    const char* name;
    UINT itemState;
    bool hovered;
    COLORREF expected;
};

// In these rows both the hover and the pressed picture need ODS_FOCUS: with ODS_SELECTED alone
// even a hovered button shows the normal one. ODS_DISABLED wins over all the other flags set with
// it.
const DrawCase kDrawCases[] = {
    {"no flags", 0, false, kNormal},
    {"focus flag, neither hovered nor the focus window", ODS_FOCUS, false, kNormal},
    {"focus flag while hovered", ODS_FOCUS, true, kHover},
    {"selected with the focus flag", ODS_FOCUS | ODS_SELECTED, false, kDown},
    {"selected without the focus flag", ODS_SELECTED, true, kNormal},
    {"disabled beats selected", ODS_DISABLED | ODS_FOCUS | ODS_SELECTED, true, kDisable},
};

TEST(SkinBtnTest, OwnerDrawStateChoosesThePicture)
{
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, so a hover or picture from the row before cannot leak into this
        // one.
        Rig rig;
        if (c.hovered)
            rig.Hover();
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.hwndItem = rig.hwnd;
        item.itemState = c.itemState;
        ::GetClientRect(rig.hwnd, &item.rcItem);
        // DrawItem is called directly, which allows flag combinations to be tried without bringing
        // the real window into that state. It paints over whatever the hover has drawn.
        rig.button.DrawItem(&item);
        EXPECT_EQ(rig.Face(), c.expected);
    }
}

TEST(SkinBtnTest, DisabledButtonDrawsItsPictureAndSendsNoClick)
{
    Rig rig;
    ::SendMessageW(rig.hwnd, BM_CLICK, 0, 0);
    // This first click shows that BM_CLICK does reach the parent. Without it, the unchanged count
    // after disabling would prove nothing.
    ASSERT_EQ(rig.parent.clicks.size(), 1u) << "an enabled button clicks";

    ::EnableWindow(rig.hwnd, FALSE);
    ::UpdateWindow(rig.hwnd);
    // No RepaintNow here: disabling the window must itself have made the face invalid for
    // UpdateWindow to paint the new picture.
    EXPECT_EQ(rig.Face(), kDisable);

    ::SendMessageW(rig.hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(rig.parent.clicks.size(), 1u);

    rig.Hover();
    EXPECT_EQ(rig.Face(), kDisable) << "no hover while disabled";
    EXPECT_EQ(rig.parent.CountNotes(WM_SKINBTN_HOVER), 0);
}

TEST(SkinBtnTest, MissingPicturesLeaveTheCapturedBackground)
{
    Rig rig;
    // The rig has already loaded four good pictures, so this also checks that names without a file
    // replace them instead of leaving the old ones in use.
    rig.button.SetImage(rig.files.Missing("a.bmp"), rig.files.Missing("b.bmp"), rig.files.Missing("c.bmp"),
                        rig.files.Missing("d.bmp"), 0);
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.Face(), kParentColor);
}

TEST(SkinBtnTest, BitmapsKeepPrecedenceOverPngPictures)
{
    constexpr COLORREF kPng = RGB(250, 200, 20);
    struct Case {
        const char* name;
        bool bitmapsFirst;
        COLORREF expected;
    } cases[] = {{"png pictures alone are drawn", false, kPng}, {"bitmaps set before win", true, kNormal}};
    // The first case clears the rig's bitmaps and must show the PNG colour; the second leaves them
    // in place, and the PNG pictures set afterwards must not cover them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        if (!c.bitmapsFirst)
            rig.button.SetImage(nullptr, nullptr, nullptr, nullptr);
        const CString png = rig.files.Solid("face.png", kPng);
        // The last argument is 1 for the PNG pictures, where the rig passes 0 for its bitmaps.
        rig.button.SetImage(png, png, png, png, 1);
        RepaintNow(rig.hwnd);
        EXPECT_EQ(rig.Face(), c.expected);
    }
}

TEST(SkinBtnTest, FrontPictureKeepsItsPlaceUnlessBothCoordinatesArePositive)
{
    constexpr COLORREF kFront = RGB(250, 250, 0);
    constexpr COLORREF kOther = RGB(0, 90, 0);
    Rig rig;
    // Only the x of the point counts for the place: the top comes out as 15 - 5 = 10, not the 5
    // given. The picture covers x 30 to 39, so the probes at x = 29 and y = 9 are just outside it.
    rig.button.SetImageFront(rig.files.Solid("f1.bmp", kFront, 10, 10), CString(), CPoint(30, 5));
    RepaintNow(rig.hwnd);
    // Centred vertically: top = 30 / 2 - 10 / 2.
    EXPECT_EQ(PixelAt(rig.hwnd, 30, 10), kFront);
    EXPECT_EQ(PixelAt(rig.hwnd, 29, 10), kNormal);
    EXPECT_EQ(PixelAt(rig.hwnd, 30, 9), kNormal);

    // An x of 0 is not positive, so the whole point is ignored and the new picture appears at the
    // old place. The second colour proves that the picture itself was exchanged.
    rig.button.SetImageFront(rig.files.Solid("f2.bmp", kOther, 10, 10), CString(), CPoint(0, 5));
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 30, 10), kOther) << "(0,5) keeps the position";
}

TEST(SkinBtnTest, MaskColourFromACornerOfTheNormalBitmap)
{
    Rig rig;
    rig.button.SetImage(nullptr, nullptr, nullptr, nullptr);
    rig.button.SetSkinBtnMaskColorPt(0);
    // White is the answer when there is no normal bitmap to read from, so the four pictures are
    // cleared first.
    EXPECT_EQ(rig.button.GetSkinBtnMaskColor(), RGB(255, 255, 255)) << "no normal bitmap";

    // The marked pixels pin the exact sample points in a 9 x 7 bitmap: x is 1 or 9 - 1 = 8, y is 1
    // or 7 - 1 = 6, and any other corner number reads the middle, (9 / 2, 7 / 2) = (4, 3). The
    // fill colour (1, 1, 1) would give away a read at (0, 0).
    QImage image(9, 7, QImage::Format_RGB32);
    image.fill(QColor(1, 1, 1));
    image.setPixelColor(1, 1, QColor(10, 0, 0));
    image.setPixelColor(8, 1, QColor(20, 0, 0));
    image.setPixelColor(1, 6, QColor(30, 0, 0));
    image.setPixelColor(8, 6, QColor(40, 0, 0));
    image.setPixelColor(4, 3, QColor(50, 0, 0));
    const CString path = rig.files.Image("corners.bmp", image);
    struct Case {
        const char* name;
        int corner;
        COLORREF expected;
    } cases[] = {{"top left", 0, RGB(10, 0, 0)},
                 {"top right", 1, RGB(20, 0, 0)},
                 {"bottom left", 2, RGB(30, 0, 0)},
                 {"bottom right", 3, RGB(40, 0, 0)},
                 {"anything else", 7, RGB(50, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.button.SetImage(path, path, path, path, 0);
        rig.button.SetSkinBtnMaskColorPt(c.corner);
        EXPECT_EQ(rig.button.GetSkinBtnMaskColor(), c.expected);
    }
}

// Check-box mode: front pictures of 10 x 10 at (1, 5), drawn centred and one pixel up.
class SkinBtnCheckBoxTest : public ::testing::Test {
protected:
    static constexpr COLORREF kCheckedNormal = RGB(250, 250, 0);
    static constexpr COLORREF kCheckedHover = RGB(0, 250, 250);
    static constexpr COLORREF kUncheckedNormal = RGB(90, 0, 90);
    static constexpr COLORREF kUncheckedHover = RGB(0, 90, 0);

    void SetUp() override
    {
        // The closing 1 starts the button checked, which the first test relies on.
        rig.button.SetCheckBox(
            rig.files.Solid("cn.bmp", kCheckedNormal, 10, 10), rig.files.Solid("ch.bmp", kCheckedHover, 10, 10),
            rig.files.Solid("un.bmp", kUncheckedNormal, 10, 10), rig.files.Solid("uh.bmp", kUncheckedHover, 10, 10), 1);
        RepaintNow(rig.hwnd);
    }
    // The top-left pixel of the front picture: 30 / 2 - 10 / 2 - 1 = 9. A shift to the right or
    // downwards would uncover the normal picture here.
    COLORREF Front() const { return PixelAt(rig.hwnd, 1, 9); }

    Rig rig;
};

TEST_F(SkinBtnCheckBoxTest, FrontPictureFollowsTheCheckState)
{
    EXPECT_EQ(rig.button.GetBtnCheck(), BST_CHECKED);
    EXPECT_EQ(Front(), kCheckedNormal);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 9), kNormal) << "the front picture starts at x = 1";
    // The picture fills rows 9 to 18, so row 19 is the first one below it; plain centring would
    // reach down to row 19.
    EXPECT_EQ(PixelAt(rig.hwnd, 1, 19), kNormal) << "one pixel up from the centre";

    // Each call flips the check state and must repaint with the matching picture, as no repaint is
    // forced before Front reads the pixel.
    rig.button.SkinDataUpDate();
    EXPECT_EQ(rig.button.GetBtnCheck(), BST_UNCHECKED);
    EXPECT_EQ(Front(), kUncheckedNormal);

    rig.button.SkinDataUpDate();
    EXPECT_EQ(rig.button.GetBtnCheck(), BST_CHECKED);
    EXPECT_EQ(Front(), kCheckedNormal);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 9), kNormal) << "the position stays (1, 5)";

    rig.Hover();
    EXPECT_EQ(Front(), kCheckedHover);
}

TEST_F(SkinBtnCheckBoxTest, SetBtnCheckAndTheStyleItBorrows)
{
    rig.button.SetBtnCheck(0);
    EXPECT_EQ(rig.button.GetBtnCheck(), BST_UNCHECKED);
    EXPECT_EQ(Front(), kUncheckedNormal) << "repainted at once";
    // The button type sits in the style bits under BS_TYPEMASK, so a check-box type and
    // BS_OWNERDRAW cannot both be set. After the call the owner-drawn type must be back, or the
    // pictures would no longer be painted.
    EXPECT_EQ(rig.button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(rig.button.GetStyle() & WS_TABSTOP);
}

// The pop-up tip and the settings switch that turns it off.
class SkinBtnPopUpTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is named twice, in Windows form for the profile calls and in Qt form for saving
        // and restoring. Both names have to lead to the same file.
        m_file = CVantorWTS().GetWorkPath(0) + u"\\UserCfg\\SysSetting.ini";
        m_qtFile = QDir(QCoreApplication::applicationDirPath()).filePath("UserCfg/SysSetting.ini");
        // The settings file may hold real content, so it is kept for TearDown. m_saved stays unset
        // when there was no file, which differs from a file that was empty.
        QFile saved(m_qtFile);
        if (saved.open(QIODevice::ReadOnly))
            m_saved = saved.readAll();
        // This has to be asked before mkpath creates the folder; afterwards the answer would be
        // yes in every case and TearDown would leave the folder behind.
        m_hadFolder = QFileInfo(QFileInfo(m_qtFile).path()).isDir();
        QDir().mkpath(QFileInfo(m_qtFile).path());
        QFile::remove(m_qtFile);
        // The rig is made only once the old settings are out of the way, so nothing it does can
        // depend on them. That is why it is held by pointer and not as a plain member.
        rig = std::make_unique<Rig>();
        rig->button.SetPopUpTip(u"新功能", true);
    }
    void TearDown() override
    {
        // The button goes first, so it cannot touch the settings file while it is being put back.
        rig.reset();
        QFile::remove(m_qtFile);
        if (m_saved) {
            QFile restored(m_qtFile);
            if (restored.open(QIODevice::WriteOnly))
                restored.write(*m_saved);
        } else if (!m_hadFolder) {
            // rmdir removes only an empty folder, so anything else that was put there in the
            // meantime survives.
            QDir().rmdir(QFileInfo(m_qtFile).path());
        }
    }
    // The default of 1 makes a missing file or key read as switched on.
    UINT Switch() const { return ::GetPrivateProfileIntW(u"SHOWTOOLTIP", u"云同步提示框", 1, m_file); }
    CString ShownTip() const { return rig->button.m_PopTip.GetShownText(); }

    std::unique_ptr<Rig> rig;
    CString m_file;

private:
    QString m_qtFile;
    std::optional<QByteArray> m_saved;
    bool m_hadFolder = false;
};

TEST_F(SkinBtnPopUpTipTest, AMissingSettingsFileCountsAsOn)
{
    rig->Hover();
    // The control adds the text of the turn-off link behind the tip that was set, so the whole
    // string is compared, spaces included.
    EXPECT_EQ(ShownTip(), CString(u"新功能   我知道了 "));
}

TEST_F(SkinBtnPopUpTipTest, TheLinkOfTheTipTurnsTipsOffForEveryButton)
{
    rig->Hover();
    CPPToolTip& tip = rig->button.m_PopTip;
    ASSERT_TRUE(tip.IsWindowVisible());
    CRect client;
    tip.GetClientRect(&client);
    // The link ends the only line, just inside the padding.
    ::SendMessageW(tip.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 9, client.Height() / 2));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Switch(), 0u);

    rig->Leave();
    // A second button with its own window and tip object: the only thing it shares with the first
    // is the settings file, so its silence shows that the switch is read from there.
    Rig other;
    other.button.SetPopUpTip(u"另一个", true);
    other.Hover();
    EXPECT_TRUE(other.button.m_PopTip.GetShownText().IsEmpty());
    EXPECT_EQ(other.Face(), kHover) << "the hover itself goes on";
}

TEST_F(SkinBtnPopUpTipTest, OnlyTheTurnOffLinkWritesTheSwitch)
{
    struct Case {
        const char* name;
        const char16_t* msg;
        UINT expected;
    } cases[] = {{"another link", u"别的", 1u}, {"no text", nullptr, 1u}, {"the turn-off link", u"双击修改", 0u}};
    // All cases share one settings file, so their order matters: the turn-off link writes 0 and
    // must come last, or the other two would find the switch already off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message returns 1 for a null text and an unknown link too, so the result does not
        // tell whether the switch was written.
        EXPECT_EQ(::SendMessageW(rig->hwnd, WM_SKINBTN_TIPLINK, reinterpret_cast<WPARAM>(c.msg), 0), 1);
        EXPECT_EQ(Switch(), c.expected);
    }
}

TEST_F(SkinBtnPopUpTipTest, NoTipWithoutItsSwitchOrWhenTurnedOff)
{
    ::WritePrivateProfileStringW(u"SHOWTOOLTIP", u"云同步提示框", u"0", m_file);
    // Here the button wants a tip but the file says no; below, the file says yes but the button
    // was set up with false. Either one is enough to keep the tip away.
    rig->Hover();
    EXPECT_TRUE(ShownTip().IsEmpty());

    ::WritePrivateProfileStringW(u"SHOWTOOLTIP", u"云同步提示框", u"1", m_file);
    // A fresh button is used because the first one is already hovered, and moving on inside starts
    // no new hover.
    Rig quiet;
    quiet.button.SetPopUpTip(u"不显示", false);
    quiet.Hover();
    EXPECT_TRUE(quiet.button.m_PopTip.GetShownText().IsEmpty());
}

TEST(SkinBtnTest, EndOfHoverTakesThePlainTipDownAndTellsTheParent)
{
    Rig rig;
    rig.button.SetButtonTip(u"保存");
    rig.Hover();
    rig.Leave();
    EXPECT_EQ(rig.parent.CountNotes(WM_SKINBTN_LEAVE), 0) << "no plain tip was made yet";

    // SendMessage goes straight to the window procedure and bypasses PreTranslateMessage, where
    // this button makes its plain tip. The message is therefore built and passed in by hand.
    MSG msg{rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(kFaceX, kFaceY), 0, 0, 0};
    rig.button.PreTranslateMessage(&msg);
    ASSERT_TRUE(::IsWindow(rig.button.m_ToolTip.m_hWnd));
    rig.Hover();
    rig.Leave();
    // Leaving destroys the tip window and does not merely hide it. The leave notice goes out only
    // when there was such a window, as the zero count above shows.
    EXPECT_FALSE(::IsWindow(rig.button.m_ToolTip.m_hWnd));
    ASSERT_EQ(rig.parent.CountNotes(WM_SKINBTN_LEAVE), 1);
    EXPECT_EQ(rig.parent.notes.back().wParam, reinterpret_cast<WPARAM>(rig.hwnd));

    rig.button.PreTranslateMessage(&msg);
    EXPECT_TRUE(::IsWindow(rig.button.m_ToolTip.m_hWnd)) << "made again on the next message";
}

} // namespace
