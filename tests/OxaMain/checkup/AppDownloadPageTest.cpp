// The phone-app page: its window, and the picture centred on white, clipped when
// the page is smaller than it.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "checkup/APPDownLoadWnd.h"

#include "HostAccess.h"

#include <platform/ui/Window.h>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// The harness is declared before the page, so it is built first and destroyed last, after the page
// object. A test creates the page's window itself, as a child of the host popup made in SetUp.
class AppDownloadPage : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
    }
    // The page window goes before its host. The handle check covers a test that ended before the
    // panel was created.
    void TearDown() override
    {
        if (page.GetSafeHwnd() != nullptr)
            page.DestroyWindow();
        ::DestroyWindow(m_host);
    }
    // RDW_UPDATENOW paints before the call returns, and the queued messages are worked off before
    // the widget is grabbed, so the image shows the size set by the last MoveWindow.
    QImage Shown()
    {
        page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Settle();
        return platform::ui::WidgetOfWindow(page.GetSafeHwnd())->grab().toImage();
    }

    ClientHarness h{ClientHarness::Options{false, false, {}, false}};
    HWND m_host = nullptr;
    CAPPDownLoadWnd page;
};

TEST_F(AppDownloadPage, ThePictureStandsCentredOnWhiteAndIsClippedWhenThePageIsSmall)
{
    // The panel starts with an empty rectangle; the MoveWindow calls below give it its sizes.
    ASSERT_TRUE(page.CreatePanel(CRect(), CWnd::FromHandle(m_host), CAPPDownLoadWnd::kControlId));
    CString text;
    page.GetWindowText(text);
    EXPECT_TRUE(text == u"CAPPDownLoadWnd");
    EXPECT_EQ(page.GetDlgCtrlID(), 7906);
    EXPECT_NE(page.GetStyle() & WS_CLIPSIBLINGS, 0u);
    ASSERT_NE(page.Picture(), nullptr);
    const int w = page.Picture()->GetWidth();
    const int hgt = page.Picture()->GetHeight();
    ASSERT_GT(w, 0);

    page.MoveWindow(0, 0, 600, 400);
    EXPECT_EQ(page.PictureOrigin(600, 400), CPoint((600 - w) / 2, (400 - hgt) / 2));
    QImage image = Shown();
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)) << "white around the picture";
    EXPECT_NE(image.pixel(300, 200), qRgb(255, 255, 255)) << "the picture in the middle";

    // Smaller than the picture: negative offsets, the middle of the picture still in the middle.
    page.MoveWindow(0, 0, w / 2, hgt / 2);
    // A picture 300 wide on a page 150 wide starts at (150 - 300) / 2 = -75, so 75 columns are cut
    // off on each side.
    const CPoint at = page.PictureOrigin(w / 2, hgt / 2);
    EXPECT_LT(at.x, 0);
    EXPECT_LT(at.y, 0);
    EXPECT_EQ(at, CPoint((w / 2 - w) / 2, (hgt / 2 - hgt) / 2));
    image = Shown();
    EXPECT_EQ(image.width(), w / 2);
}

} // namespace
} // namespace oxa::test
