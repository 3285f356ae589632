// The skinned base dialog: background, title, corner region, and a window
// shown again without a leak or a second delete.
#include "PopupTestSupport.h"

#include "framework/BaseDlg.h"

#include "HostAccess.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

using namespace popuptest;

namespace {

constexpr UINT kTemplate = 19001;

// The lambda is called on the spot and builds the template while static objects are initialised,
// so the id is known before a test creates the dialog. The style is a bare popup without caption
// or frame, which leaves the title and border to the dialog's own drawing.
const platform::DialogTemplateRegistrar g_template(kTemplate, [] {
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP;
    dialog.cx = 150;
    dialog.cy = 80;
    return dialog;
}());

class CPlainBaseDlg : public CBaseDlg {
  public:
    CPlainBaseDlg() : CBaseDlg(kTemplate) {}
};

// Counts the pixels whose red, green and blue differences add up to less than 40, so smoothed
// letter edges close to the colour count too. For (40, 50, 100) a pixel of (50, 60, 110) differs
// by 30 and counts, while (60, 70, 120) differs by 60 and does not. QRect's bottom and right are
// the last row and column inside, hence the <= in both loops.
int PixelsNear(const QImage& image, QRect area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                40)
                ++n;
        }
    return n;
}

// Delivers the event straight to the window's widget. A move names no button of its own, and held
// is the state after the event: left for a press, none for a release.
void Mouse(HWND hwnd, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    QMouseEvent e(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &e);
}

class BaseDialog : public OwnerFixture {};

} // namespace

TEST_F(BaseDialog, TitleShowsOnlyForAWindowText)
{
    CPlainBaseDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, CWnd::FromHandle(owner)));
    dlg.ShowWindow(SW_SHOW);
    // A COLORREF keeps red in its lowest byte, so 0x643228 is red 0x28, green 0x32 and blue 0x64.
    const QColor title(0x28, 0x32, 0x64); // 0x643228
    const QRect titleArea(32, 7, 150, 20);
    EXPECT_EQ(PixelsNear(Shot(dlg.m_hWnd), titleArea, title), 0);
    dlg.SetWindowText(u"会员等级设置");
    // The number of matching pixels depends on the font, so a lower bound is checked and not an
    // exact count.
    EXPECT_GT(PixelsNear(Shot(dlg.m_hWnd), titleArea, title), 10);
    // The side borders.
    const QImage image = Shot(dlg.m_hWnd);
    // Taken at half height, well away from the cut corners.
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(0x64, 0x64, 0x64));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), QColor(0x64, 0x64, 0x64));
    dlg.DestroyWindow();
}

TEST_F(BaseDialog, CornersAreCutAndFollowASize)
{
    CPlainBaseDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, CWnd::FromHandle(owner)));
    dlg.ShowWindow(SW_SHOW);
    Shot(dlg.m_hWnd);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(dlg.m_hWnd, region), ERROR);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    // The client rectangle's right and bottom lie one past the last pixel, so this is the bottom
    // right corner itself.
    EXPECT_FALSE(region.PtInRegion(client.right - 1, client.bottom - 1));
    EXPECT_TRUE(region.PtInRegion(client.CenterPoint()));
    // The middle of the top edge is inside, so the region cuts only near the corners and not a
    // whole strip.
    EXPECT_TRUE(region.PtInRegion(client.right / 2, 0));

    dlg.SetWindowPos(nullptr, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    Shot(dlg.m_hWnd);
    CRgn after;
    after.CreateRectRgn(0, 0, 0, 0);
    ::GetWindowRgn(dlg.m_hWnd, after);
    // In a window of 320 by 200 the last pixel is (319, 199). It must be cut while (300, 100) is
    // inside, so the region was rebuilt for the new size.
    EXPECT_FALSE(after.PtInRegion(319, 199));
    EXPECT_TRUE(after.PtInRegion(300, 100));
    dlg.DestroyWindow();
}

TEST_F(BaseDialog, ShownAgainTheOldBackgroundIsDeletedOnce)
{
    CPlainBaseDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, CWnd::FromHandle(owner)));
    // Only the raw handle is kept, to ask about the bitmap after the dialog has replaced it.
    const HBITMAP first = dlg.GetBackgroundHandle();
    ASSERT_NE(first, nullptr);
    dlg.DestroyWindow(); // this subclass frees nothing on WM_DESTROY
    ASSERT_TRUE(dlg.Create(kTemplate, CWnd::FromHandle(owner)));
    BITMAP info{};
    // GetObject returns 0 for a handle that no longer names an object, so the second Create has
    // deleted the first bitmap.
    EXPECT_EQ(::GetObjectW(first, sizeof(info), &info), 0);
    EXPECT_NE(dlg.GetBackgroundHandle(), nullptr);
    dlg.DeleteBackgroundHandle();
    dlg.DeleteBackgroundHandle(); // twice is harmless
    // Deleting also clears the stored handle, which is why the second call finds nothing to
    // delete.
    EXPECT_EQ(dlg.GetBackgroundHandle(), nullptr);
    dlg.DestroyWindow();
}

TEST_F(BaseDialog, APressOnTheBackgroundMovesTheDialog)
{
    CPlainBaseDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, CWnd::FromHandle(owner)));
    dlg.ShowWindow(SW_SHOW);
    oxa::test::Settle();
    const CRect before = WindowRectOf(dlg.m_hWnd);
    Mouse(dlg.m_hWnd, QEvent::MouseButtonPress, QPoint(60, 40), Qt::LeftButton);
    oxa::test::Settle(); // the move starts from the posted caption press
    // The pointer goes from (60, 40) to (90, 55) with the button held, and the dialog has to
    // travel the same 30 and 15 pixels.
    Mouse(dlg.m_hWnd, QEvent::MouseMove, QPoint(60 + 30, 40 + 15), Qt::LeftButton);
    Mouse(dlg.m_hWnd, QEvent::MouseButtonRelease, QPoint(90, 55), Qt::NoButton);
    oxa::test::Settle();
    const CRect after = WindowRectOf(dlg.m_hWnd);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 15);
    // Only the position may change; the drag must not resize the dialog.
    EXPECT_EQ(after.Size(), before.Size());
    dlg.DestroyWindow();
}
