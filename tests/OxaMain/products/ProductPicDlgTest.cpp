// The picture chooser: its rules without a window (which files it takes, the
// size a picture is drawn at, the crop frame's handles, hit test and steps),
// and the dialog driven from inside its modal loop.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "ProdListPanelRig.h"
#include "WindowShots.h"

#include "framework/Utils.h"
#include "products/PictureChooserRules.h"
#include "products/ProductPicDlg.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/mfc/FileDialog.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using piccrop::CropFrame;

// Turns dialog text into UTF-8 so it compares directly with the narrow literals below and prints
// readably when a check fails.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Edges come out as left, top, right, bottom, so one string comparison checks all four and a
// failure shows both rectangles in full.
std::string Show(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// ---- rules ----

TEST(ProductPicDlgRules, APictureIsDrawnAtItsOwnSizeOrShrunkInStepsOfTenPixels)
{
    // When the picture is too big, the height drops by ten until the width from the ratio also
    // fits. 300 x 200 in 280 x 240 tries 200 (width 300), 190 (width 285) and stops at 180 (width
    // 270). The result may therefore leave part of the area unused. An empty area or an empty
    // picture gives 0 x 0.
    struct Case {
        const char* name;
        CSize image;
        CSize inner;
        CSize drawn;
    } const cases[] = {
        {"smaller both ways", {100, 80}, {280, 240}, {100, 80}},
        {"as wide as the area: the steps start", {280, 100}, {280, 240}, {280, 100}},
        {"wider: the height goes down by ten", {2000, 1000}, {280, 240}, {280, 140}},
        {"taller", {100, 500}, {280, 240}, {48, 240}},
        {"the ratio's width is cut", {300, 200}, {280, 240}, {270, 180}},
        {"nothing fits", {100, 100}, {0, 0}, {0, 0}},
        {"no picture", {0, 0}, {280, 240}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSize drawn = piccrop::FitPictureSize(c.image, c.inner);
        EXPECT_EQ(drawn.cx, c.drawn.cx);
        EXPECT_EQ(drawn.cy, c.drawn.cy);
    }
    // The area is 280 by 243, so the margins are (280 - 100) / 2 = 90 and (243 - 80) / 2 = 81,
    // which puts the corner at 13 + 90 = 103 and 38 + 81 = 119.
    EXPECT_EQ(Show(piccrop::CentreIn(CRect(13, 38, 293, 281), CSize(100, 80))), "103,119,203,199");
    // The spare 7 pixels across halve to 3, the odd pixel going to the right; the spare 8 down
    // halve to 4.
    EXPECT_EQ(Show(piccrop::CentreIn(CRect(0, 0, 11, 11), CSize(4, 3))), "3,4,7,7") << "integer halves";
}

TEST(ProductPicDlgRules, TheFrameComesBeforeItsHandlesSoOnlyTheirOuterHalfResizes)
{
    CropFrame crop;
    EXPECT_EQ(crop.HitTest(CPoint(0, 0)), piccrop::kNone) << "no frame yet";
    crop.Set(CRect(100, 50, 200, 150));
    // A handle is a 6 pixel square centred on its point of the frame: 3 pixels to either side of
    // (100, 50) gives 97 to 103 and 47 to 53.
    EXPECT_EQ(Show(crop.HandleRect(CropFrame::kHTopLeft)), "97,47,103,53");
    EXPECT_EQ(Show(crop.HandleRect(CropFrame::kHRight)), "197,97,203,103");
    EXPECT_EQ(Show(crop.HandleRect(CropFrame::kHBottom)), "147,147,153,153");
    // The frame is tested first and is half-open: x = 100 is inside, x = 200 is not. At y = 100
    // the left handle spans x 97 to 103, so 98 resizes, 101 already counts as the frame and moves
    // it, and 96 misses both.
    struct Case {
        const char* name;
        CPoint at;
        int mode;
    } const cases[] = {
        {"the top-left corner itself", {100, 50}, piccrop::kMove},
        {"inside", {150, 100}, piccrop::kMove},
        {"the right edge is outside the frame", {200, 100}, piccrop::kRight},
        {"outer half of the left handle", {98, 100}, piccrop::kLeft},
        {"inner half of the left handle moves", {101, 100}, piccrop::kMove},
        {"top handle", {150, 48}, piccrop::kTop},
        {"bottom handle", {150, 152}, piccrop::kBottom},
        {"top-left handle", {98, 48}, piccrop::kTopLeft},
        {"bottom-right handle", {202, 152}, piccrop::kBottomRight},
        {"bottom-left handle", {98, 152}, piccrop::kBottomLeft},
        {"top-right handle", {202, 48}, piccrop::kTopRight},
        {"beside the frame", {250, 100}, piccrop::kNone},
        {"past a handle", {96, 100}, piccrop::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crop.HitTest(c.at), c.mode) << c.name;
    crop.Clear();
    EXPECT_FALSE(crop.IsSet());
}

TEST(ProductPicDlgRules, EachDragModeMovesItsEdgesAndTheFrameStaysOnThePicture)
{
    const CRect frame(10, 20, 110, 120);
    // Every case applies the same offset, 3 across and 5 down. An edge mode takes just its own
    // axis, a corner mode takes one edge from each axis, and kNone leaves the frame alone.
    struct Case {
        int mode;
        const char* moved;
    } const cases[] = {
        {piccrop::kMove, "13,25,113,125"},      {piccrop::kLeft, "13,20,110,120"},
        {piccrop::kRight, "10,20,113,120"},     {piccrop::kTop, "10,25,110,120"},
        {piccrop::kBottom, "10,20,110,125"},    {piccrop::kTopLeft, "13,25,110,120"},
        {piccrop::kBottomRight, "10,20,113,125"}, {piccrop::kBottomLeft, "13,20,110,125"},
        {piccrop::kTopRight, "10,25,113,120"},  {piccrop::kNone, "10,20,110,120"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(CropFrame::Moved(frame, c.mode, 3, 5)), c.moved) << "mode " << c.mode;

    const CRect picture(10, 20, 200, 150);
    // Within does not ask for ordered edges: an inverted or zero-width frame passes as long as its
    // edges lie in the picture. Each edge has to be checked against both sides, since a left edge
    // at 205 lies beyond the picture's right side at 200 although it is not left of 10.
    struct Inside {
        const char* name;
        CRect frame;
        bool within;
    } const frames[] = {
        {"the whole picture", picture, true},
        {"one pixel left of it", CRect(9, 20, 100, 100), false},
        {"one pixel past the bottom", CRect(10, 20, 100, 151), false},
        {"inverted but inside", CRect(150, 100, 50, 40), true},
        {"a left edge dragged past the right one and the picture", CRect(205, 20, 150, 100), false},
        {"no width", CRect(50, 50, 50, 90), true},
    };
    for (const Inside& f : frames)
        EXPECT_EQ(CropFrame::Within(f.frame, picture), f.within) << f.name;
    // Swapping the crossed edges turns an inverted frame into an ordinary one: 150 and 50 trade
    // places, as do 100 and 40.
    EXPECT_EQ(Show(CropFrame::Normalised(CRect(150, 100, 50, 40))), "50,40,150,100");
}

// The first bytes of a file, the rest zero.
std::string Head(std::initializer_list<unsigned char> bytes)
{
    std::string head(bytes.begin(), bytes.end());
    // The padding gives every sample the same 32 byte length, however few bytes the case spells
    // out.
    head.resize(32, '\0');
    return head;
}

TEST(ProductPicDlgRules, TheContentCheckTakesBitmapsJpegsGif89aAndPng)
{
    // The decision rests on leading bytes, not on the file name. The first and third cases both
    // carry JFIF at offset 6 and differ in the byte at offset 5, where a zero is enough to have
    // the file refused. An empty header is refused as well.
    struct Case {
        const char* name;
        std::string head;
        bool accepted;
    } const cases[] = {
        {"JFIF at offset 6", Head({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00}), true},
        {"Exif at offset 6", Head({0xFF, 0xD8, 0xFF, 0xE1, 0x12, 0x34, 'E', 'x', 'i', 'f', 0x00}), true},
        {"JFIF after a zero at offset 5", Head({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 'J', 'F', 'I', 'F'}), false},
        {"a JPEG with neither marker", Head({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08}), false},
        {"GIF89a", Head({'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00}), true},
        {"GIF87a", Head({'G', 'I', 'F', '8', '7', 'a', 0x01, 0x00}), false},
        {"PNG", Head({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), true},
        {"BMP", Head({'B', 'M', 0x36, 0x00}), true},
        {"text", Head({'h', 'e', 'l', 'l', 'o'}), false},
        {"nothing", std::string(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(piccrop::IsAcceptedPictureHeader(c.head.data(), c.head.size()), c.accepted) << c.name;
}

// ---- the dialog ----

std::string Encoded(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Left half red, right half blue: where a crop came from shows in the output.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, x < width / 2 ? QColor(220, 0, 0) : QColor(0, 0, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save, otherwise the encoder has nowhere to put
    // its output and the bytes stay empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Drives the real dialog with synchronous window messages. Files go into the harness work folder,
// the file dialog is replaced by a hook, and message boxes are collected by the harness instead of
// waiting for a click.
class ProductPicDlgTest : public ::testing::Test {
  protected:
    // Taking the boxes empties the harness's list, so anything left from earlier does not show up
    // in this test's Boxes().
    void SetUp() override { oxa::test::ClientHarness::TakeBoxes(); }
    // The hook is set through a free function and would outlive the fixture, so an empty one is
    // put back for whatever runs next.
    void TearDown() override { platform::SetFileDialogHook({}); }

    // Returns the path in the form the dialog takes, while the file itself is written through the
    // native path. The QFile destructor closes the file on return, so the content is complete
    // before the dialog reads it.
    CString Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = fs::path(m_harness.NativeWorkPath()) / name;
        QFile file(QString::fromStdString(path.string()));
        // ASSERT_TRUE would not compile here because it returns without a value and this method
        // returns a CString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return platform::FromNativePath(path.string());
    }
    // The browse dialog answers with the path (nullopt: cancelled).
    void Answer(std::optional<CString> path)
    {
        // The path is captured by value because the hook runs later, after this call's parameter
        // is gone.
        platform::SetFileDialogHook([path](const platform::FileDialogRequest&, int*) { return path; });
    }
    // SendMessageW returns after the handler has finished, so the hook has been asked and any
    // refusal box recorded by the next line of a test.
    static void Browse(CProductPicDlg& dlg) { SendMessageW(dlg.m_hWnd, WM_COMMAND, CProductPicDlg::IDC_BROWSE, 0); }
    // RDW_UPDATENOW makes the repaint happen before the call returns, so the rectangles a test
    // reads next belong to a painted dialog.
    static void Paint(CProductPicDlg& dlg) { dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    // A move sent through here is a hover with no button held. Moves that belong to a drag must be
    // sent with MK_LBUTTON instead, as Drag does.
    static void Mouse(CProductPicDlg& dlg, UINT msg, CPoint at)
    {
        SendMessageW(dlg.m_hWnd, msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    // A drag from a point by steps, each a pointer move with the button down.
    static void Drag(CProductPicDlg& dlg, CPoint from, std::initializer_list<CPoint> steps)
    {
        // The hover comes before the press because it settles the drag mode from the point under
        // the pointer; DragMode() already reports it at that stage.
        Mouse(dlg, WM_MOUSEMOVE, from);
        Mouse(dlg, WM_LBUTTONDOWN, from);
        CPoint at = from;
        for (const CPoint& step : steps) {
            at = step;
            SendMessageW(dlg.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        }
        Mouse(dlg, WM_LBUTTONUP, at);
    }
    // Runs the dialog with the steps inside its loop; the last step must end it.
    INT_PTR Run(CProductPicDlg& dlg, const std::function<void()>& steps)
    {
        // DoModal blocks, so the script needs its own way to end the dialog. IDABORT differs from
        // the IDOK and IDCANCEL that the tests expect, so such an exit cannot pass for a normal
        // one.
        oxa::test::ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
        script.WaitFor("the chooser is up", [&dlg] { return dlg.m_hWnd && IsWindowVisible(dlg.m_hWnd); }).Do(steps);
        // The script must be started before DoModal, which does not return until the dialog has
        // ended. Its wait condition tests m_hWnd first because the window does not exist yet.
        script.Start();
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(script.Failure(), "");
        return result;
    }
    // Takes the boxes as well as reading them, so a second call reports just those shown since the
    // first.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const oxa::test::ShownBox& box : oxa::test::ClientHarness::TakeBoxes())
            texts.push_back(Utf8(box.text));
        return texts;
    }

    oxa::test::ClientHarness m_harness;
};

TEST_F(ProductPicDlgTest, BrowsingRefusesMissingAndForeignFilesAndShowsAPictureAtItsSizeCentred)
{
    const CString gif87 = Write("old.gif", Head({'G', 'I', 'F', '8', '7', 'a', 0x01, 0x00, 0x01, 0x00}));
    const CString png = Write("small.png", Encoded(100, 80, "PNG"));
    CProductPicDlg dlg;
    std::vector<std::string> refusals;
    CRect picture, crop, area;
    bool previewsShown = false;
    const INT_PTR result = Run(dlg, [&] {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg.m_hWnd, CProductPicDlg::IDC_LARGE_PREVIEW)))
            << "the previews wait for a picture";
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg.m_hWnd, CProductPicDlg::IDC_BROWSE)));
        // The two refusals are different checks: this path has no file behind it, while the GIF
        // exists but fails on its content. Both must leave the dialog without an image.
        Answer(m_harness.WorkPath() + u"\\missing.png");
        Browse(dlg);
        Answer(gif87);
        Browse(dlg);
        // Taken before the good file is browsed, so the later check for an empty list proves that
        // accepting a picture shows no box.
        refusals = Boxes();
        EXPECT_FALSE(dlg.Image().IsValid());
        Answer(png);
        Browse(dlg);
        Paint(dlg);
        picture = dlg.PictureRect();
        crop = dlg.CropRect();
        CRect client;
        dlg.GetClientRect(&client);
        // The drawing area follows the client size. A client of 480 by 342 would give a right edge
        // of 480 * 3 / 4 - 67 = 293 and a bottom of 342 - 61 = 281.
        area = CRect(13, 38, client.Width() * 3 / 4 - 67, client.Height() - 61);
        previewsShown = IsWindowVisible(GetDlgItem(dlg.m_hWnd, CProductPicDlg::IDC_LARGE_PREVIEW)) &&
                        IsWindowVisible(GetDlgItem(dlg.m_hWnd, CProductPicDlg::IDC_SMALL_PREVIEW));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(refusals, (std::vector<std::string>{"加载图片文件不存在！", "图片文件格式错误！"}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(picture.Width(), 100);
    EXPECT_EQ(picture.Height(), 80);
    EXPECT_EQ(Show(picture), Show(piccrop::CentreIn(area, CSize(100, 80))));
    EXPECT_EQ(Show(crop), Show(picture)) << "the first frame covers the whole picture";
    EXPECT_TRUE(previewsShown);
}

TEST_F(ProductPicDlgTest, TheFrameIsDraggedOnlyWithinThePictureAndOkWritesA150SquareJpeg)
{
    const CString png = Write("wide.png", Encoded(2000, 1000, "PNG"));
    const CString temp = CProductPicDlg::TempPicturePath();
    CProductPicDlg dlg;
    CRect picture, afterResize, afterRefused, afterMove;
    // Starts as true so the check after the loop fails if the script never gets as far as reading
    // the real state.
    bool dragging = true;
    const INT_PTR result = Run(dlg, [&] {
        Answer(png);
        Browse(dlg);
        Paint(dlg);
        picture = dlg.PictureRect();
        // The right edge in by 100 pixels from the outer half of its handle.
        const CPoint rightHandle(picture.right + 2, picture.top + picture.Height() / 2);
        // The steps are positions, not increments: the second lies 100 from the press, so the edge
        // ends 100 further in rather than 160.
        Drag(dlg, rightHandle, {CPoint(rightHandle.x - 60, rightHandle.y), CPoint(rightHandle.x - 100, rightHandle.y)});
        afterResize = dlg.CropRect();
        // A move past the left edge is refused; the next step counts from the last accepted point.
        const CPoint inside(picture.left + 20, picture.top + 20);
        Mouse(dlg, WM_MOUSEMOVE, inside);
        Mouse(dlg, WM_LBUTTONDOWN, inside);
        // The frame already touches the picture's left edge, so 5 pixels further left would leave
        // the picture and the whole step is dropped rather than clipped.
        SendMessageW(dlg.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x - 5, inside.y));
        afterRefused = dlg.CropRect();
        // The earlier resize left 100 free pixels on the right, so this step of 30 fits.
        SendMessageW(dlg.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x + 30, inside.y));
        afterMove = dlg.CropRect();
        Mouse(dlg, WM_LBUTTONUP, CPoint(inside.x + 30, inside.y));
        dragging = dlg.IsDragging() != FALSE;
        SendMessageW(dlg.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    // 2000 x 1000 shrinks to the area's width with its ratio kept.
    EXPECT_NEAR(static_cast<double>(picture.Width()) / picture.Height(), 2.0, 0.05);
    EXPECT_EQ(Show(afterResize), Show(CRect(picture.left, picture.top, picture.right - 100, picture.bottom)));
    EXPECT_EQ(Show(afterRefused), Show(afterResize)) << "the frame stays at the left edge";
    EXPECT_EQ(Show(afterMove), Show(CRect(afterResize.left + 30, afterResize.top, afterResize.right + 30,
                                          afterResize.bottom)))
        << "30 from the press, not 35 from the refused point";
    EXPECT_FALSE(dragging);
    EXPECT_EQ(Utf8(dlg.m_strPicPath), Utf8(temp));
    CxImage written;
    // Loading with the JPEG format named checks the encoding too, since the source was a PNG. The
    // size checks below need a loaded image, hence the assert.
    ASSERT_TRUE(written.Load(temp, CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(written.GetWidth(), 150u);
    EXPECT_EQ(written.GetHeight(), 150u);
    EXPECT_EQ(CUtils::LoadImageByContent(temp, TRUE).GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_JPG))
        << "the product routines read it by its content";
}

TEST_F(ProductPicDlgTest, OkWithoutAUsablePictureKeepsTheDialogOpenAndWritesNothing)
{
    const CString shown = Write("shown.png", Encoded(60, 60, "PNG"));
    // The two letters satisfy the header check, and the 40 filler bytes after them are no usable
    // bitmap, so the failure comes at decoding.
    const CString broken = Write("broken.bmp", std::string("BM") + std::string(40, '\x01'));
    const CString temp = CProductPicDlg::TempPicturePath();
    std::error_code error;
    // Other tests here write to this same path, so a leftover would spoil the check that nothing
    // was written. The error_code overload keeps a failed removal from throwing.
    fs::remove(platform::NativePath(temp), error);

    // Neither way counts as having chosen a picture: an initial path alone is not enough for OK,
    // and neither is a browsed file that cannot be decoded.
    struct Case {
        const char* name;
        CString initial;
        std::optional<CString> browsed; // nullopt: nothing browsed
    } const cases[] = {
        {"an initial picture, nothing browsed", shown, std::nullopt},
        {"a file that passes the check but does not decode", CString(), broken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProductPicDlg dlg;
        // The initial path is set before DoModal so that it is in place when the dialog comes up.
        dlg.m_strInitPath = c.initial;
        std::string tip;
        bool stillOpen = false;
        const INT_PTR result = Run(dlg, [&] {
            if (c.browsed) {
                Answer(*c.browsed);
                Browse(dlg);
            }
            Paint(dlg);
            SendMessageW(dlg.m_hWnd, WM_COMMAND, IDOK, 0);
            tip = Utf8(dlg.ShownTip());
            stillOpen = IsWindowVisible(dlg.m_hWnd) != FALSE;
            SendMessageW(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(stillOpen);
        // rfind with position 0 can match only at the start, so this is a prefix test and the tip
        // may carry more text after it.
        EXPECT_EQ(tip.rfind("请选择图片!", 0), 0u) << tip;
        // In the second case the initial path is empty, so the result must be empty too, even
        // though a file was browsed.
        EXPECT_EQ(Utf8(dlg.m_strPicPath), Utf8(c.initial)) << "Cancel gives back the initial picture";
        EXPECT_FALSE(fs::exists(platform::NativePath(temp)));
        // The complaint goes to the tip inside the dialog, not to a message box.
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
    }
}

TEST_F(ProductPicDlgTest, TheCloseButtonCancelsAndAPressInTheTopStripStartsNoDrag)
{
    const CString png = Write("p.png", Encoded(120, 90, "PNG"));
    CProductPicDlg dlg;
    dlg.m_strInitPath = png;
    bool dragging = true;
    int modeInFrame = 0;
    const INT_PTR result = Run(dlg, [&] {
        Paint(dlg);
        const CRect crop = dlg.CropRect();
        // Hovering over the middle of the frame leaves the mode at kMove, which makes the press
        // that follows a real test.
        Mouse(dlg, WM_MOUSEMOVE, crop.CenterPoint());
        modeInFrame = dlg.DragMode();
        // Sent without a hover to the new point first, so the mode is still the one from the
        // frame. The press at y = 10 has to be turned down by its own position, above the drawing
        // area that begins at y = 38.
        Mouse(dlg, WM_LBUTTONDOWN, CPoint(40, 10));
        dragging = dlg.IsDragging() != FALSE;
        Mouse(dlg, WM_LBUTTONUP, CPoint(40, 10));
        SendMessageW(dlg.m_hWnd, WM_COMMAND, CProductPicDlg::IDC_CLOSE, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(modeInFrame, piccrop::kMove);
    EXPECT_FALSE(dragging);
    EXPECT_EQ(Utf8(dlg.m_strPicPath), Utf8(png));
}

// ---- opened from the product list ----

class ProductPicDlgFromTheList : public oxa::test::ProdListRig {};

TEST_F(ProductPicDlgFromTheList, ThePanelsImportButtonOpensTheChooserAndThePanelTakesItsPicture)
{
    const fs::path png = fs::path(h.NativeWorkPath()) / "bottle.png";
    {
        const std::string bytes = Encoded(320, 240, "PNG");
        // The surrounding block closes the file at its end, so the picture is complete on disk
        // before the chooser opens it.
        QFile file(QString::fromStdString(png.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // The hook holds png by reference, so it must be removed before this test returns. It also
    // checks what the chooser asks for: an open dialog with jpg as the default extension.
    platform::SetFileDialogHook([&png](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        EXPECT_TRUE(request.open);
        EXPECT_EQ(request.defaultExt, u"jpg");
        return platform::FromNativePath(png.string());
    });
    oxa::test::ProdListWindow::ShowPanel(dlg);
    const CString title = CString(CMainHost::kProductName) + u"-图片选择";
    CProductPicDlg* chooser = nullptr;
    bool shot = false;
    // The script may give up before the chooser was found, when there is nothing to end yet, hence
    // the null test.
    oxa::test::ModalScript script([&chooser] {
        if (chooser != nullptr)
            chooser->EndDialog(IDABORT);
    });
    script
        .WaitFor("the chooser is up",
                 [&] {
                     // The panel creates the chooser itself, so the test has no object to start
                     // from and finds the window by its title.
                     HWND found = FindWindowW(nullptr, title);
                     // FromHandlePermanent yields null for a window without a lasting CWnd, and
                     // the cast rejects a window of another class, so the wait simply goes on in
                     // both cases.
                     chooser = found ? dynamic_cast<CProductPicDlg*>(CWnd::FromHandlePermanent(found)) : nullptr;
                     return chooser != nullptr && IsWindowVisible(found);
                 })
        .Do([&] {
            SendMessageW(chooser->m_hWnd, WM_COMMAND, CProductPicDlg::IDC_BROWSE, 0);
            chooser->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            // The bottom-right corner pulled in to frame the left half.
            const CRect crop = chooser->CropRect();
            const CPoint corner(crop.right + 2, crop.bottom + 2);
            SendMessageW(chooser->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(corner.x, corner.y));
            SendMessageW(chooser->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
            // The new frame covers the picture has the left half of its width and three quarters
            // of its height. Drawn at 280 by 210, the corner would go 140 left and 52 up. That
            // keeps the frame on the red part.
            const CPoint to(corner.x - crop.Width() / 2, corner.y - crop.Height() / 4);
            SendMessageW(chooser->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
            SendMessageW(chooser->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
            oxa::test::Settle();
            shot = oxa::test::SaveShot(chooser->m_hWnd, QStringLiteral(OXA_SHOTS_DIR),
                                       QStringLiteral("product-picture-chooser"));
            // Closing the chooser also lets the import command below return, since that call is
            // still waiting inside the panel's handler.
            SendMessageW(chooser->m_hWnd, WM_COMMAND, IDOK, 0);
        });
    script.Start();
    // Blocks for as long as the chooser is open, so the script has to be running already.
    SendMessageW(dlg.m_hWnd, WM_COMMAND, CProdListDlg::IDC_PICTURE_IMPORT, 0);
    platform::SetFileDialogHook({});
    EXPECT_EQ(script.Failure(), "");
    EXPECT_TRUE(shot);
    EXPECT_EQ(Utf8(dlg.m_strPanelPicture), Utf8(CProductPicDlg::TempPicturePath()));
    CxImage written;
    ASSERT_TRUE(written.Load(CProductPicDlg::TempPicturePath(), CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(written.GetWidth(), 150u);
    // The crop was the red half: the square is red.
    HDC screen = GetDC(nullptr);
    HDC probe = CreateCompatibleDC(screen);
    HBITMAP bitmap = written.MakeBitmap(probe);
    HGDIOBJ old = SelectObject(probe, bitmap);
    // The centre of the 150 pixel square. Without the crop this point would fall where red meets
    // blue.
    const COLORREF middle = GetPixel(probe, 75, 75);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(probe, old);
    DeleteObject(bitmap);
    DeleteDC(probe);
    ReleaseDC(nullptr, screen);
    // The source red is 220, 0, 0; the limits leave room for scaling and JPEG loss while still
    // failing on the blue half, whose blue value is 220.
    EXPECT_GT(GetRValue(middle), 150);
    EXPECT_LT(GetBValue(middle), 80);
}

} // namespace
