// The owner at the product list "货品库存" of the demo store: a product's stock
// cell opens the stock report on that product; 导出 writes the listed products
// into a workbook chosen in the save dialog; 预览 shows the list on its template.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PrintDialogs.h"
#include "ProductListSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "framework/Utils.h"
#include "shell/MVMainDlg.h"
#include "stock/CostListDlg.h"
#include "stock/ProdStockMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>

namespace oxa::scenario {
namespace {

using namespace products;
using bills::Shown;
using bills::Utf8;

CProdStockMainDlg* StockPage()
{
    return ActivePageAs<CProdStockMainDlg>();
}

TEST(StockReportScenario, ProductListOpensItsStockReport)
{
    ScenarioHarness harness;
    QtDialogs dialogs(QStringLiteral("stock-product-list-preview"));
    OpenedFiles opened;
    const QString workbook = QString::fromStdString(harness.Folder()) + QStringLiteral("/货品资料.xlsx");
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr);

        // 矿泉水 550ml's stock cell: the stock report opens on that product.
        const long row = WaitRow(person, page, u"矿泉水 550ml");
        ASSERT_GT(row, 0) << "矿泉水 550ml is not listed";
        if (row == 1)
            ClickCell(person, page, P::COL_NAME, 2); // a click on the same row again opens nothing
        ClickCell(person, page, P::COL_STOCK, row);
        CProdStockMainDlg* stock = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            stock = StockPage();
            return Shown(stock) && stock->ReportPage() != nullptr &&
                   person.Text(person.Item(stock->ReportPage()->GetSafeHwnd(), CCostListDlg::IDC_PRODUCT)) ==
                       u"矿泉水 550ml";
        })) << "the stock report did not open on 矿泉水 550ml: "
            << person.DescribeWindows();
        // The report ran for it: its grid lists the product (this month's stock statistics).
        const auto listed = [&] {
            const HWND grid = person.Item(stock->ReportPage()->GetSafeHwnd(), CCostListDlg::IDC_GRID);
            for (long r = 1; grid != nullptr && r <= SSGetMaxRows(grid); ++r)
                for (long c = 1; c <= SSGetMaxCols(grid); ++c)
                    if (CUtils::GetCellText(grid, c, r) == u"矿泉水 550ml")
                        return true;
            return false;
        };
        EXPECT_TRUE(person.WaitFor([&] { return listed(); })) << "the report does not list 矿泉水 550ml";
        person.Shot(main, QStringLiteral("stock-product-list-report"));

        // Back at the list: 导出 through the save dialog, read back.
        OpenReport(u"货品库存");
        ASSERT_TRUE(person.WaitFor([&] { return ListPage() == page && Shown(page); })) << "the list did not come back";
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_EXPORT));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), workbook,
                                       QStringLiteral("stock-product-list-export")));
        ASSERT_TRUE(person.WaitFor([&] { return opened.Holds(workbook); })) << "the workbook was not opened";
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(workbook), sheet, reason)) << Utf8(reason);
        EXPECT_EQ(sheet.Text(1, 1), u"货品代码");
        EXPECT_EQ(sheet.Text(1, 2), u"品名规格(必填)");
        EXPECT_EQ(sheet.Text(1, 14), u"备注");
        int found = 0;
        for (int r = 2; r <= sheet.LastRow(); ++r)
            found += sheet.Text(r, 2) == u"矿泉水 550ml" ? 1 : 0;
        EXPECT_EQ(found, 1) << "矿泉水 550ml once in the workbook";
        EXPECT_GE(sheet.LastRow(), 3) << "the demo store's products";

        // 预览: the listed rows on "ProdStockBill.ndf".
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() >= 1; })) << "no preview";

        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
