// The picture popup (CShowPicture) against a test store: when it asks, where it
// stands, its balloon shape, how long it stays, and the product picker's use of it.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "PickerTestSupport.h"

#include "Surface.h"

#include "client/MVGetJsonData.h"
#include "framework/SelectDlg.h"
#include "framework/ShowPicture.h"

#include <platform/Paths.h>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Three products cover the three answers the store can give: 11 has a picture row with a local
// file, 12 a picture row with an empty path, and 13 no picture row at all. The store lives for the
// suite, the popup and its owner for one test.
class ShowPictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        harness = new oxa::test::ClientHarness();
        Exec("insert into products(id,name,code,pinyin,unit,ptype_id,is_stop,is_del) values"
             "(11,'有图','P1','yt','个',1,0,0),(12,'空路径','P2','klj','个',1,0,0),(13,'无图','P3','wt','个',1,0,0)");
        const fs::path picture = fs::path(harness->NativeWorkPath()) / "pic" / "11.png";
        fs::create_directories(picture.parent_path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(0, 160, 0));
        ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "PNG"));
        // The popup reports its path in the platform's form, so the native path is converted once
        // and kept for the comparisons. Like the harness it is created here and deleted in
        // TearDownTestSuite.
        localPicture = new CString(platform::FromNativePath(picture.string()));
        ASSERT_TRUE(CMVGetJsonData().AddPictureWithPath(11, u"", u"", u"", *localPicture));
        ASSERT_TRUE(CMVGetJsonData().AddPictureWithPath(12, u"", u"", u"", u""));
    }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
        delete localPicture;
        localPicture = nullptr;
    }
    static void Exec(const std::string& sql) { oxa::test::ExecSql(*harness, sql); }

    void SetUp() override
    {
        // The popup asks for pictures only while this option is on. It belongs to the shared main
        // window, so TearDown switches it off again.
        harness->Main().m_nIsUsePicture = 1;
        m_owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
        m_popup = std::make_unique<CShowPicture>();
        ASSERT_TRUE(m_popup->Create(CShowPicture::IDD, CWnd::FromHandle(m_owner)));
    }
    void TearDown() override
    {
        // The window is destroyed before its C++ object and before the owner window.
        if (m_popup->m_hWnd)
            m_popup->DestroyWindow();
        m_popup.reset();
        DestroyWindow(m_owner);
        harness->Main().m_nIsUsePicture = 0;
    }
    bool Shown() const { return IsWindowVisible(m_popup->m_hWnd) != FALSE; }
    CRect Place() const { return oxa::test::WindowRectOf(m_popup->m_hWnd); }

    static oxa::test::ClientHarness* harness;
    static CString* localPicture;
    HWND m_owner = nullptr;
    std::unique_ptr<CShowPicture> m_popup;
};

oxa::test::ClientHarness* ShowPictureTest::harness = nullptr;
CString* ShowPictureTest::localPicture = nullptr;

TEST_F(ShowPictureTest, ALocalPictureShowsBesideThePointAndGoesAfterItsTime)
{
    EXPECT_FALSE(Shown()) << "hidden after creation";
    m_popup->ShowProductPicture(CPoint(400, 300), u"11");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_popup->m_strPicPath, *localPicture);
    const CRect place = Place();
    EXPECT_EQ(place.left, 400);
    // The popup starts at the point's x and 30 pixels above its y: 300 - 30 = 270. The arrow's
    // tip, at y - 10 = 290, therefore lies 20 pixels down in the window, the height probed in the
    // region below.
    EXPECT_EQ(place.top, 270);
    EXPECT_EQ(place.Width(), CShowPicture::kWidth);
    EXPECT_EQ(place.Height(), CShowPicture::kHeight);
    EXPECT_NE(GetActiveWindow(), m_popup->m_hWnd) << "shown without activation";

    // The picture button fills the balloon but for the arrow's strip.
    CRect button = oxa::test::WindowRectOf(GetDlgItem(m_popup->m_hWnd, CShowPicture::IDC_PICTURE));
    // The button leaves 20 pixels on the left for the arrow and 3 on each other side, so it is 23
    // narrower and 6 lower than the popup.
    EXPECT_EQ(button.left - place.left, 20);
    EXPECT_EQ(button.top - place.top, 3);
    EXPECT_EQ(place.right - button.right, 3);
    EXPECT_EQ(place.bottom - button.bottom, 3);

    // The balloon: the arrow's tip at (x + 1, y - 10), the corners cut away.
    oxa::test::Settle();
    // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
    // belongs to the test, which deletes it after the last probe.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(m_popup->m_hWnd, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 2, 20)) << "the arrow's tip";
    EXPECT_FALSE(PtInRegion(region, 5, 5)) << "left of the box, above the arrow";
    EXPECT_FALSE(PtInRegion(region, 17, 1)) << "the rounded corner";
    EXPECT_TRUE(PtInRegion(region, 100, 60));
    DeleteObject(region);
    // The colours are compared only when the window has a backing image to read; the shape checks
    // above do not depend on it.
    if (const QImage* image = platform::ui::WindowBackingImage(m_popup->m_hWnd)) {
        EXPECT_EQ(QColor(image->pixel(100, 1)), QColor(126, 160, 226)) << "the outline";
        EXPECT_EQ(QColor(image->pixel(17, 20)), QColor(240, 240, 240)) << "the box opens where the arrow joins";
    }

    // Nothing in the test closes the popup here, so it must go by itself.
    EXPECT_TRUE(oxa::test::WaitFor([this] { return !Shown(); })) << "gone after the display time";
}

TEST_F(ShowPictureTest, AnEmptyLocalPathHidesButAMissingRowOrAFailedQueryChangesNothing)
{
    m_popup->ShowProductPicture(CPoint(300, 200), u"11");
    ASSERT_TRUE(Shown());
    // A point far from the first one, so that a popup that moved by mistake would show up: its
    // left edge has to remain 300, not 500.
    m_popup->ShowProductPicture(CPoint(500, 500), u"13");
    EXPECT_TRUE(Shown()) << "a product without a picture row leaves the popup as it was";
    EXPECT_EQ(Place().left, 300);
    EXPECT_EQ(m_popup->m_strPicPath, *localPicture);
    m_popup->ShowProductPicture(CPoint(500, 500), u"12");
    EXPECT_FALSE(Shown()) << "a row without a local file hides it";
    // Hiding also clears the stored path, so the picture of product 11 is not left behind as the
    // current one.
    EXPECT_EQ(m_popup->m_strPicPath, u"");
    oxa::test::ClientHarness::TakeBoxes();
}

TEST_F(ShowPictureTest, NothingIsAskedWithThePicturesOptionOffOrWithoutAnId)
{
    harness->Main().m_nIsUsePicture = 0;
    m_popup->ShowProductPicture(CPoint(300, 200), u"11");
    EXPECT_FALSE(Shown());
    // The path is still empty, which shows that the call ended before any picture was taken over.
    EXPECT_EQ(m_popup->m_strPicPath, u"");
    // The option is back on, so only the empty id can stop the second call.
    harness->Main().m_nIsUsePicture = 1;
    m_popup->ShowProductPicture(CPoint(300, 200), u"");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_popup->m_strPicPath, u"");
}

// Gives the picker an owner of its own class but handles nothing itself, as this test looks at the
// picture and not at the picked records.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(ShowPictureTest, TheProductPickerShowsTheHighlightedRowsPictureBesideIt)
{
    HWND owner = CreateWindowExW(0, oxa::test::RegisterOwnerClass(u"ShowPictureOwner", OwnerProc), u"", WS_POPUP,
                                 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 22, owner, nullptr, nullptr,
                                nullptr);
    ShowWindow(owner, SW_SHOW);
    CSelectDlg picker;
    ASSERT_TRUE(picker.Create(CSelectDlg::IDD, CWnd::FromHandle(owner)));
    picker.ShowForEdit(u"有图", edit, &harness->Main(), u"", false);
    ASSERT_GT(picker.ShownCount(), 0);
    // Showing the rows highlights one but does not yet create the picture popup; the first
    // MoveSelection does.
    EXPECT_EQ(picker.PicturePopup(), nullptr) << "made at its first use";
    // The highlight wraps, so as many steps as there are rows visit each row once. With a single
    // row the step comes back to the same row and still brings up its picture.
    for (int step = 0; step < picker.ShownCount(); ++step) {
        picker.MoveSelection(1);
        if (picker.m_nCurRow >= 0 && picker.ShownRow(picker.m_nCurRow).strId == u"11")
            break;
    }
    ASSERT_NE(picker.PicturePopup(), nullptr);
    const int row = picker.m_nCurRow;
    ASSERT_GE(row, 0);
    ASSERT_EQ(picker.ShownRow(row).strId, u"11");
    CRect icon;
    picker.m_list.GetItemRect(row, &icon, LVIR_ICON);
    // The icon's rectangle is relative to a window while the popup is placed on the screen, so the
    // picker's client origin is added to it.
    CPoint origin(0, 0);
    picker.ClientToScreen(&origin);
    EXPECT_TRUE(IsWindowVisible(picker.PicturePopup()->m_hWnd));
    const CRect place = oxa::test::WindowRectOf(picker.PicturePopup()->m_hWnd);
    EXPECT_EQ(place.left, origin.x + icon.left + 270);
    // The picker passes a point 20 pixels below the icon's top and the popup rises 30 above the
    // point it is given, so its top ends up 10 pixels above the icon.
    EXPECT_EQ(place.top, origin.y + icon.top + 20 - 30);
    // The picker is a local object, so its window is closed here by hand, ahead of the owner it
    // belongs to.
    picker.DestroyWindow();
    DestroyWindow(owner);
}

} // namespace
