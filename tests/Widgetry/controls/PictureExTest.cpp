// The animated-picture kit: loading a GIF, refusing what is none, and the
// frames it shows on its timer over its background colour.
#include "ButtonTestSupport.h"

#include "ImageFiles.h" // the skin generator's GIF writer

#include <platform/QtText.h>
#include <platform/kits/PictureEx.h>

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace buttontest;

namespace {

// NextFrame passes this as the timer id, so it has to equal the id the control answers in
// WM_TIMER, or no frame would advance.
constexpr UINT_PTR kFrameTimer = 1;
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kBack = RGB(241, 244, 253);

// A 20 x 10 picture split down the middle: columns 0 to 9 take the left colour and 10 to 19 the
// right one, so probes at x = 5 and x = 15 land in different halves.
QImage Frame(QColor left, QColor right)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, x < 10 ? left : right);
    return image;
}

// Two frames: all red; then blue on the left with the right half transparent.
CString WriteTwoFrameGif(const PictureFiles& files)
{
    const QString path = files.Folder() + QStringLiteral("/busy.gif");
    const QString error = skingen::writeGif(
        {Frame(QColor(220, 0, 0), QColor(220, 0, 0)), Frame(QColor(0, 0, 220), QColor(0, 0, 0, 0))}, path, 10);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    // After a failed write the path is still returned and the caller's Load reports the rest.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return FromQString(path);
}

struct PictureRig {
    PictureRig()
    {
        // The 40 x 24 window is larger than a 20 x 10 frame, which leaves a margin to the right
        // and below where only the background colour can show.
        hwnd = ::CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 20, 20, 40, 24, parent.m_hWnd, nullptr,
                                 nullptr, nullptr);
        picture.SubclassWindow(hwnd);
    }
    COLORREF Pixel(int x, int y)
    {
        ::UpdateWindow(hwnd);
        // UpdateWindow paints only what is already invalid, so a pixel read here also proves that
        // the control asked for the repaint itself.
        return PixelAt(hwnd, x, y);
    }
    void NextFrame() { ::SendMessageW(hwnd, WM_TIMER, kFrameTimer, 0); }

    ParentWindow parent;
    PictureFiles files;
    CPictureEx picture;
    HWND hwnd = nullptr;
};

TEST(PictureExTest, LoadRefusesWhatIsNoPicture)
{
    PictureRig rig;
    EXPECT_FALSE(rig.picture.Load(rig.files.Missing("none.gif")));
    EXPECT_FALSE(rig.picture.Load(u""));
    EXPECT_FALSE(rig.picture.Draw()) << "nothing loaded to draw";

    QFile text(rig.files.Folder() + QStringLiteral("/notes.gif"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The content begins with the letters GIF under a .gif name, so neither the extension nor
    // those three letters may be enough for Load.
    text.write("GIF? no, only text");
    text.close();
    EXPECT_FALSE(rig.picture.Load(FromQString(text.fileName())));
    EXPECT_EQ(rig.picture.GetFrameCount(), 0);
}

TEST(PictureExTest, DrawPlaysTheFramesInTurnOverTheBackground)
{
    PictureRig rig;
    ASSERT_TRUE(rig.picture.Load(WriteTwoFrameGif(rig.files)));
    EXPECT_EQ(rig.picture.GetFrameCount(), 2);
    rig.picture.SetBkColor(kBack);
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.Pixel(5, 5), kBack) << "loaded, not yet started";

    ASSERT_TRUE(rig.picture.Draw());
    EXPECT_TRUE(rig.picture.IsPlaying());
    EXPECT_EQ(rig.Pixel(5, 5), kRed);
    EXPECT_EQ(rig.Pixel(15, 5), kRed);
    EXPECT_EQ(rig.Pixel(30, 5), kBack) << "beside the picture";
    EXPECT_EQ(rig.Pixel(5, 18), kBack) << "below the picture";

    rig.NextFrame();
    EXPECT_EQ(rig.Pixel(5, 5), kBlue);
    // The right half was red in the first frame; the background here shows that the old frame does
    // not stay visible under transparent pixels.
    EXPECT_EQ(rig.Pixel(15, 5), kBack) << "a transparent pixel shows the background";

    rig.NextFrame();
    EXPECT_EQ(rig.Pixel(5, 5), kRed) << "round again";
}

TEST(PictureExTest, AFailedLoadKeepsThePictureShown)
{
    PictureRig rig;
    ASSERT_TRUE(rig.picture.Load(WriteTwoFrameGif(rig.files)));
    ASSERT_TRUE(rig.picture.Draw());
    EXPECT_FALSE(rig.picture.Load(rig.files.Missing("other.gif")));
    EXPECT_TRUE(rig.picture.IsPlaying());
    EXPECT_EQ(rig.picture.GetFrameCount(), 2);
}

TEST(PictureExTest, ABackgroundColourSetWhilePlayingShowsAtOnce)
{
    PictureRig rig;
    ASSERT_TRUE(rig.picture.Load(WriteTwoFrameGif(rig.files)));
    ASSERT_TRUE(rig.picture.Draw());
    // No RepaintNow follows: x = 30 lies beside the 20-pixel-wide frame, and the new colour must
    // get there through the setter's own invalidation.
    rig.picture.SetBkColor(RGB(10, 200, 30));
    EXPECT_EQ(rig.Pixel(30, 5), RGB(10, 200, 30));
}

} // namespace
