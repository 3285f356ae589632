// The owner gives a product its picture: 导入 in the edit panel, a PNG browsed
// in the real file dialog, the frame moved and resized, 确定, 保存 (the file
// "<id>.jpg" in the shop's pictures folder, its row, the grid's thumbnail); then
// 删除 refused once, confirmed, and 保存 (file and row gone). Without a cloud disk
// the picture stays a local-only row.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "ProductListSteps.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"
#include "products/ProductPicDlg.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/kits/Grid.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace oxa::scenario {
namespace {

using namespace products;
using bills::Utf8;

const CString kProduct = u"矿泉水 550ml";

bool MakePng(const QString& path)
{
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 245));
    QPainter painter(&image);
    painter.fillRect(60, 40, 240, 280, QColor(40, 120, 220)); // the bottle
    painter.fillRect(150, 10, 60, 40, QColor(230, 60, 40));   // its cap
    painter.end();
    return image.save(path, "PNG");
}

bool FileThere(const CString& path)
{
    return QFileInfo(QString::fromStdString(platform::NativePath(path))).isFile();
}

// The product's live picture rows, read on the GUI thread (-1 when the request failed).
int LiveRows(Driver& person, int id)
{
    int rows = -1;
    person.OnGui([&] {
        Json::Value reply;
        if (CMVGetJsonData().QueryPictures(id, u"local_path", reply))
            rows = static_cast<int>(ReplyRows(reply).size());
    });
    return rows;
}

CProductPicDlg* Chooser(HWND hwnd)
{
    return hwnd ? dynamic_cast<CProductPicDlg*>(CWnd::FromHandlePermanent(hwnd)) : nullptr;
}

CString PictureText(Driver& person, CProdListDlg* page)
{
    return person.Text(person.Item(page->GetSafeHwnd(), P::IDC_PICTURE));
}

// A changed product saved: the panel emptied, its picture with it.
bool SaveDone(Driver& person, CProdListDlg* page)
{
    return person.WaitFor([&] {
        return page->m_nEditedProductId == 0 && page->m_strPanelPicture.IsEmpty() &&
               person.Text(person.Item(page->GetSafeHwnd(), P::IDC_NAME)).IsEmpty();
    });
}

bool OpenInPanel(Driver& person, CProdListDlg* page)
{
    const long row = WaitRow(person, page, kProduct);
    if (row <= 0)
        return false;
    ClickCell(person, page, P::COL_EDIT, row);
    HWND name = person.Item(page->GetSafeHwnd(), P::IDC_NAME);
    return person.WaitFor([&] { return person.IsVisible(name) && person.Text(name) == kProduct; });
}

TEST(ProductImportScenario, APictureChosenCroppedSavedAndRemoved)
{
    ScenarioHarness harness;
    const QString png = QString::fromStdString(harness.Folder()) + QStringLiteral("/瓶装水.png");
    ASSERT_TRUE(MakePng(png));
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        ASSERT_TRUE(OpenInPanel(person, page)) << "the panel did not show " << Utf8(kProduct);
        EXPECT_EQ(PictureText(person, page), CString(u"图片")) << "no picture yet";
        int id = 0;
        CString ownFile;
        person.OnGui([&] {
            id = page->m_nEditedProductId;
            ownFile.Format(u"%s\\pic\\%s\\%d.jpg", g_strWorkPath.GetString(), g_pMainDlg->m_strShopGuid.GetString(),
                           id);
        });
        ASSERT_GT(id, 0);

        // 导入: the chooser; 浏览 in the real file dialog.
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_PICTURE_IMPORT));
        HWND chooserWnd = person.WaitWindow(u"图片选择");
        ASSERT_NE(chooserWnd, nullptr) << person.DescribeWindows();
        person.Click(person.Item(chooserWnd, CProductPicDlg::IDC_BROWSE));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("打开"), png));
        CRect crop;
        ASSERT_TRUE(person.WaitFor([&] {
            CProductPicDlg* chooser = Chooser(chooserWnd);
            if (chooser == nullptr || !chooser->Image().IsValid())
                return false;
            crop = chooser->CropRect();
            return !crop.IsRectEmpty();
        })) << "the picture did not come up with a frame";

        // The frame's bottom-right corner pulled in, then the frame moved by its middle.
        const QPoint corner(crop.right + 2, crop.bottom + 2);
        person.Drag(chooserWnd, corner, corner - QPoint(crop.Width() / 3, crop.Height() / 3), 6);
        CRect resized;
        person.OnGui([&] { resized = Chooser(chooserWnd)->CropRect(); });
        EXPECT_LT(resized.Width(), crop.Width()) << "the frame did not shrink";
        EXPECT_EQ(resized.TopLeft(), crop.TopLeft()) << "the corner drag keeps the top-left";
        const QPoint middle(resized.CenterPoint().x, resized.CenterPoint().y);
        person.Drag(chooserWnd, middle, middle + QPoint(40, 30), 6);
        CRect moved;
        person.OnGui([&] { moved = Chooser(chooserWnd)->CropRect(); });
        EXPECT_EQ(moved.Size(), resized.Size()) << "a move keeps the size";
        EXPECT_NE(moved.TopLeft(), resized.TopLeft()) << "the frame did not move";

        person.Click(person.Item(chooserWnd, IDOK));
        ASSERT_TRUE(person.WaitGone(chooserWnd)) << "确定 did not close the chooser";
        CString panelPicture;
        ASSERT_TRUE(person.WaitFor([&] {
            panelPicture = page->m_strPanelPicture;
            return !panelPicture.IsEmpty() && PictureText(person, page).IsEmpty();
        })) << "the panel does not show the chosen picture";
        EXPECT_EQ(Utf8(panelPicture), Utf8(CProductPicDlg::TempPicturePath()));

        // 保存: the product's own file, its row, the thumbnail in the grid.
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_SAVE));
        ASSERT_TRUE(SaveDone(person, page)) << "the save did not end";
        EXPECT_TRUE(FileThere(ownFile)) << Utf8(ownFile);
        EXPECT_EQ(LiveRows(person, id), 1);
        EXPECT_TRUE(person.WaitFor([&] {
            const long row = RowOf(page, kProduct);
            SS_CELLTYPE type;
            return row > 0 && SSGetCellType(page->Grid(), P::COL_PICTURE, row, &type) &&
                   type.kind == SSCellKind::Picture && type.picture != nullptr;
        })) << "the grid shows no thumbnail";

        // 取消 gives the grid its room back; 删除 refused, then confirmed; only 保存 removes file and row.
        HWND name = person.Item(page->GetSafeHwnd(), P::IDC_NAME);
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_CANCEL_EDIT));
        ASSERT_TRUE(person.WaitFor([&] { return !person.IsVisible(name); })) << "the panel stayed open";
        ASSERT_TRUE(OpenInPanel(person, page));
        ASSERT_TRUE(person.WaitFor([&] { return PictureText(person, page).IsEmpty(); })) << "the picture is not shown";
        // The stored picture in the panel, its thumbnail in the grid.
        person.Shot(main, QStringLiteral("product-picture-panel"));
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_PICTURE_DELETE));
        HWND box = person.WaitMessageBox(u"您确认删除图片？");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Click(person.Item(box, IDCANCEL));
        ASSERT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(PictureText(person, page).IsEmpty()) << "取消 keeps the picture";
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_PICTURE_DELETE));
        box = person.WaitMessageBox(u"您确认删除图片？");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        ASSERT_TRUE(person.WaitFor([&] { return PictureText(person, page) == u"图片"; }));
        EXPECT_TRUE(FileThere(ownFile)) << "nothing is deleted before 保存";
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_SAVE));
        ASSERT_TRUE(SaveDone(person, page)) << "the save did not end";
        EXPECT_FALSE(FileThere(ownFile)) << "the file is still there";
        EXPECT_EQ(LiveRows(person, id), 0) << "the row is still there";
    });
}

} // namespace
} // namespace oxa::scenario
