// The owner reads the stored bills back as figures: the sales statistics with
// the bill lines behind a product and behind all of them, its preview and its
// workbook; the purchase statistics; the till's payments from the cloud engine
// page by page, and the note when no engine answers. On the demo store.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PrintDialogs.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "../shell/EngineStandIn.h"

#include "billlists/BillRptDetail.h"
#include "billlists/BillRptDlg.h"
#include "billlists/BillRptMain.h"
#include "billlists/BillListDlg.h"
#include "billlists/DialogPosflowReport.h"
#include "billlists/SellerList.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <json/writer.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace oxa::scenario {
namespace {

using namespace bills;

// The sales and the purchase statistics are both CBillRptMain pages, so a caller that goes from
// one to the other must also compare the pointers.
CBillRptMain* ReportPage()
{
    return ActivePageAs<CBillRptMain>();
}

// The product rows of the summary grid: name, quantity, amount, from row 2 until the first empty name.
struct SummaryRow {
    CString name;
    double qty = 0;
    double amount = 0;
};

// Reads the grid directly, so it must run on the GUI thread. Row 1 is the 合计 line and is left out,
// and so is the 折扣 line that may follow the products.
std::vector<SummaryRow> SummaryRows(HWND grid)
{
    std::vector<SummaryRow> rows;
    const long nameCol = 1;
    for (long row = 2; row <= SSGetMaxRows(grid); ++row) {
        const CString name = CUtils::GetCellText(grid, nameCol, row);
        if (name.IsEmpty() || name == u"折扣")
            break;
        // With 8 columns the quantity is read from column 6 and the amount from column 7. Counting
        // from the right keeps this true however many columns stand before them.
        const long cols = SSGetMaxCols(grid);
        // The last two figures before the 操作 column: quantity and amount.
        rows.push_back({name, Number(CUtils::GetCellText(grid, cols - 2, row)),
                        Number(CUtils::GetCellText(grid, cols - 1, row))});
    }
    return rows;
}

// Goes through the sales report's buttons in turn, then the purchase report and the operators'
// report. Every trip to the detail page ends with 返回 and a wait for the summary, because the next
// button to press is on the summary page. The figures in shown are read once and serve later as
// the expected number of 小计 lines and as the names to look for in the workbook.
TEST(SalesReportScenario, SalesStatisticsWithDetailPreviewAndWorkbookThenPurchases)
{
    ScenarioHarness harness;
    QtDialogs dialogs(QStringLiteral("sales-report-preview"));
    OpenedFiles opened;
    const QString workbook = QString::fromStdString(harness.Folder()) + QStringLiteral("/销售统计.xlsx");
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        OpenReport(u"销售统计报告");
        CBillRptMain* report = nullptr;
        // The page can be the active one before its summary part is visible, so the condition
        // waits for the settled state: summary shown, detail hidden.
        ASSERT_TRUE(person.WaitFor([&] {
            report = ReportPage();
            return report != nullptr && Shown(report->SummaryPage()) && !Shown(report->DetailPage());
        })) << person.DescribeWindows();
        CBillRptDlg* summary = report->SummaryPage();
        HWND grid = person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_GRID);

        // 统计 over this month: the grid shows exactly what the service answers.
        person.Click(person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_RUN));
        // The click is only posted, so the rows are waited for before the grid is read and
        // compared.
        ASSERT_TRUE(person.WaitFor([&] { return !SummaryRows(grid).empty(); })) << "the report stayed empty";
        Json::Value reply;
        CString from, to;
        person.OnGui([&] {
            // The period is taken from the page's own fields, so the direct request below covers
            // the same days as the one behind the grid.
            from = person.Text(person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_FROM));
            to = person.Text(person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_TO));
            CMVGetJsonData client;
            client.ReportSaleStat(from, to, u"", u"", reply);
        });
        // The reply's rows are plain arrays. Their columns are located through the field names in
        // flds, so the check does not depend on the order in which the service lists them.
        const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const int nameAt = CMVGetJsonData::GetFieldIndex(fields, u"product_name");
        const int qtyAt = CMVGetJsonData::GetFieldIndex(fields, u"sum_mqty");
        const int amtAt = CMVGetJsonData::GetFieldIndex(fields, u"sum_amt");
        std::vector<SummaryRow> shown;
        person.OnGui([&] { shown = SummaryRows(grid); });
        // This has to be an ASSERT: the loop below uses the reply's row numbers as indexes into
        // shown, and a shorter grid would be read past its end.
        ASSERT_EQ(shown.size(), reply["rows"].size()) << "one grid row per product of the reply";
        double qtySum = 0, amtSum = 0;
        // Reply row i is compared with grid row i + 2, so the order of the products is checked
        // along with their figures.
        for (Json::ArrayIndex i = 0; i < reply["rows"].size(); ++i) {
            const Json::Value& row = reply["rows"][i];
            SCOPED_TRACE(Utf8(shown[i].name));
            EXPECT_EQ(shown[i].name, JsonText(row[nameAt]));
            EXPECT_NEAR(shown[i].qty, JsonReal(row[qtyAt]), 0.005);
            EXPECT_NEAR(shown[i].amount, JsonReal(row[amtAt]), 0.005);
            qtySum += JsonReal(row[qtyAt]);
            amtSum += JsonReal(row[amtAt]);
        }
        const long cols = SSGetMaxCols(grid);
        // The quantity total is compared without any correction, as the discount line changes only
        // the amount.
        EXPECT_NEAR(Number(CellText(person, grid, cols - 2, 1)), qtySum, 0.005) << "合计 of the quantities";
        // The discount line follows the products; 合计 is the net total after it.
        double discount = 0;
        // The products take rows 2 to size + 1. With 3 products these are rows 2, 3 and 4, and a
        // discount line would be row 5.
        const long discountRow = static_cast<long>(shown.size()) + 2;
        if (CellText(person, grid, 1, discountRow) == u"折扣")
            discount = Number(CellText(person, grid, cols - 1, discountRow));
        // The discount is shown as a negative figure, or stays 0 when there is no such line, and
        // is therefore added: products of 100 with a discount of -5 must give a total of 95.
        EXPECT_LE(discount, 0);
        EXPECT_NEAR(Number(CellText(person, grid, cols - 1, 1)), amtSum + discount, 0.005) << "合计, net of the discount";
        person.Shot(main, QStringLiteral("sales-report-summary"));

        // A double click on the first product: its bill lines and one 小计.
        person.DoubleClick(grid, CellCentre(person, grid, 1, 2));
        CBillRptDetail* detail = report->DetailPage();
        HWND lines = person.Item(detail->GetSafeHwnd(), CBillRptDetail::IDC_GRID);
        // Looks for the label in columns 0 to 2 of every row. It reads the grid directly, so it is
        // called only inside WaitFor conditions, which run on the GUI thread.
        auto subtotals = [&] {
            int count = 0;
            for (long row = 1; row <= SSGetMaxRows(lines); ++row)
                for (long col = 0; col <= 2; ++col)
                    if (CUtils::GetCellText(lines, col, row) == u"小计")
                        ++count;
            return count;
        };
        // Waiting for exactly one 小计 also waits for the lines to be filled in, since the page may
        // be visible before its grid is complete.
        ASSERT_TRUE(person.WaitFor([&] { return Shown(detail) && subtotals() == 1; }))
            << "the product's lines did not come";
        person.Shot(main, QStringLiteral("sales-report-detail-product"));
        person.Click(person.Item(detail->GetSafeHwnd(), CBillRptDetail::IDC_BACK));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(summary) && !Shown(detail); }));

        // 展开明细: a header row, the lines and a 小计 per product.
        person.Click(person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_EXPAND));
        // The same detail page and grid handle serve both views. Here the number of 小计 lines must
        // equal the number of products on the summary.
        ASSERT_TRUE(person.WaitFor([&] { return Shown(detail) && subtotals() == static_cast<int>(shown.size()); }))
            << "not one 小计 per product";
        person.Shot(main, QStringLiteral("sales-report-detail-all"));
        person.Click(person.Item(detail->GetSafeHwnd(), CBillRptDetail::IDC_BACK));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(summary); }));

        // 预览 shows the report on its template.
        person.Click(person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() >= 1; })) << "no preview";

        // 导出: the workbook read back holds every product.
        person.Click(person.Item(summary->GetSafeHwnd(), CBillRptDlg::IDC_EXPORT));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择导出文件的保存位置"), workbook));
        // The program hands the workbook to the desktop after saving it, so this wait also makes
        // sure that the file is there before it is read back.
        ASSERT_TRUE(person.WaitFor([&] { return opened.Holds(workbook); })) << "the workbook was not opened";
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(workbook), sheet, reason)) << Utf8(reason);
        for (const SummaryRow& row : shown) {
            bool found = false;
            // The whole sheet is searched, counting rows and columns from 1, so the check holds
            // wherever the export places the product names.
            for (int r = 1; r <= sheet.LastRow(); ++r)
                for (int c = 1; c <= sheet.LastColumn(); ++c)
                    found = found || sheet.Text(r, c) == std::u16string(row.name.GetString());
            EXPECT_TRUE(found) << Utf8(row.name) << " is not in the workbook";
        }

        // 进货统计报告: its own page, the purchases of this month.
        OpenReport(u"进货统计报告");
        CBillRptMain* purchases = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            purchases = ReportPage();
            // The sales report is a page of the same class and may still be the active one, so
            // without the comparison with report the wait could end on the old page.
            return purchases != nullptr && purchases != report && Shown(purchases->SummaryPage());
        }));
        CBillRptDlg* bought = purchases->SummaryPage();
        HWND boughtGrid = person.Item(bought->GetSafeHwnd(), CBillRptDlg::IDC_GRID);
        person.Click(person.Item(bought->GetSafeHwnd(), CBillRptDlg::IDC_RUN));
        EXPECT_TRUE(person.WaitFor([&] { return !SummaryRows(boughtGrid).empty(); })) << "no purchases this month";
        person.Shot(main, QStringLiteral("purchase-report-summary"));

        // 营业员销售统计: one line per operator who sold; its 明细 opens that operator's bills.
        OpenReport(u"营业员销售统计");
        CSellerList* sellers = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            // The condition runs again and again until the page is active. Shown is handed the
            // null that ActivePageAs gives before that.
            sellers = ActivePageAs<CSellerList>();
            return Shown(sellers);
        })) << person.DescribeWindows();
        HWND sellerGrid = sellers->Grid();
        person.Click(person.Item(sellers->GetSafeHwnd(), CSellerList::IDC_STATISTICS));
        ASSERT_TRUE(person.WaitFor([&] { return !CUtils::GetCellText(sellerGrid, CSellerList::COL_NAME, 1).IsEmpty(); }))
            << "no operator sold this month";
        double sold = 0;
        // The operators' lines end at the first empty name. Their sum must agree with the single
        // line of the separate totals grid.
        for (long row = 1; !CellText(person, sellerGrid, CSellerList::COL_NAME, row).IsEmpty(); ++row)
            sold += Number(CellText(person, sellerGrid, CSellerList::COL_SOLD, row));
        EXPECT_NEAR(Number(CellText(person, sellers->TotalGrid(), CSellerList::COL_SOLD, 1)), sold, 0.005)
            << "the totals line sums the operators' sales";
        EXPECT_GT(sold, 0);
        person.Shot(main, QStringLiteral("seller-report"));
        // The name is read before 明细 is clicked, because the click brings another page to the
        // front. It is compared below with the search text of the bill list.
        const CString seller = CellText(person, sellerGrid, CSellerList::COL_NAME, 1);
        person.Click(sellerGrid, CellCentre(person, sellerGrid, CSellerList::COL_DETAIL, 1));
        CBillListDlg* bills = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            // The list belongs to a bill page that does not exist until the click has been
            // handled, so the page is tested before its list is asked for.
            bills = BillPage() != nullptr ? BillPage()->ListPage() : nullptr;
            return Shown(bills);
        })) << "明细 did not open 销售单查询";
        CString searched;
        person.OnGui([&] { bills->m_editPartner.GetWindowText(searched); });
        EXPECT_EQ(searched, seller);

        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

// One page of the till's payments as the engine answers it.
std::string PaymentsPage(int page, int total)
{
    Json::Value reply;
    reply["rst"] = 1;
    reply["errcode"] = 0;
    reply["row_count"] = total;
    double sum = 0;
    // Set to an array explicitly, so that a page without payments is written as [] and not as
    // null.
    reply["data"] = Json::Value(Json::arrayValue);
    for (int i = (page - 1) * 50; i < page * 50 && i < total; ++i) {
        Json::Value pay;
        // Payment 3 is the one refund and has a negative amount, so it appears on page 1 only. The
        // others rise from 100 by 1, which makes each amount tell which payment it is.
        const bool refund = i == 3;
        const double amount = refund ? -12.5 : 100 + i;
        char stamp[32];
        // The remainders keep the day within 1 to 28 and the second within 0 to 59 for any i:
        // payment 30 gets day 03 and second 30.
        std::snprintf(stamp, sizeof stamp, "202612%02d1000%02d", 1 + i % 28, i % 60);
        pay["time_end"] = stamp;
        // The number carries the index, so a grid cell shows which payment it holds: payment 100
        // is 420100, the text the test expects on the last page.
        pay["transaction_id"] = std::to_string(420000 + i);
        pay["mch_id"] = "POS-01";
        pay["sale_code"] = "XS" + std::to_string(1000 + i);
        pay["pay_type_name"] = refund ? "退款" : "微信支付";
        pay["trade_src"] = "收银机";
        pay["pay_amt"] = amount;
        // The charge and the credited amount add up to the payment: 100 splits into 0.6 and 99.4.
        // A refund splits the same way with negative figures.
        pay["charge_amt"] = amount * 0.006;
        pay["account_amt"] = amount * 0.994;
        reply["data"].append(pay);
        sum += amount;
    }
    reply["pay_amt_sum"] = sum;
    reply["charge_amt_sum"] = sum * 0.006;
    reply["account_amt_sum"] = sum * 0.994;
    // Chinese as UTF-8 text, as the engine writes it.
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    writer["indentation"] = "";
    return Json::writeString(writer, reply);
}

TEST(SalesReportScenario, TillPaymentsPageByPageAndTheNoteWithoutAnEngine)
{
    ScenarioHarness harness;
    test::EngineStandIn engine;
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress",
                         CString(platform::Utf8ToWide(engine.Base()).c_str()));
    engine.Answer(PaymentsPage(1, 120));
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        OpenReport(u"收银统计报告");
        CDialogPosflowReport* till = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            till = ActivePageAs<CDialogPosflowReport>();
            return Shown(till);
        })) << person.DescribeWindows();
        HWND page = till->GetSafeHwnd();
        HWND info = person.Item(page, CDialogPosflowReport::IDC_PAGE_INFO);
        // A quote in the search text goes to the engine as a JSON string.
        Retype(person, person.Item(page, CDialogPosflowReport::IDC_SEARCH), QStringLiteral("XS\"1"));
        person.Click(person.Item(page, CDialogPosflowReport::IDC_QUERY));
        // The total can only come from the engine's reply, so its appearance shows that the query
        // went out and was answered.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(info).Find(u"总120条") >= 0; }))
            << "page information " << Utf8(person.Text(info));
        // 120 payments at 50 a page make 3 pages, the last one partly filled.
        EXPECT_TRUE(person.Text(info).Find(u"共3页") >= 0);
        // The body is searched as raw text: the quote typed by the person must arrive with a
        // backslash before it, or the request would not be valid JSON.
        EXPECT_NE(engine.Requests().back().body.find("XS\\\"1"), std::string::npos) << engine.Requests().back().body;
        person.Shot(main, QStringLiteral("posflow-report"));

        // The next page and the last.
        engine.Answer(PaymentsPage(2, 120));
        // The count is taken before the click, so a request beyond it must be the one for the next
        // page.
        const std::size_t before = engine.Requests().size();
        person.Click(person.Item(page, CDialogPosflowReport::IDC_NEXT_PAGE));
        // The answer for page 3 may be set only after the request for page 2 has arrived, or the
        // engine could give out the wrong page.
        EXPECT_TRUE(person.WaitFor([&] { return engine.Requests().size() > before; }));
        engine.Answer(PaymentsPage(3, 120));
        person.Click(person.Item(page, CDialogPosflowReport::IDC_LAST_PAGE));
        EXPECT_TRUE(person.WaitFor([&] {
            // Page 3 starts at index (3 - 1) * 50 = 100, whose number is 420100. The first payment
            // is expected in row 2 of the grid.
            return CUtils::GetCellText(::GetDlgItem(page, CDialogPosflowReport::IDC_GRID), 2, 2) == u"420100";
        })) << "the last page starts with the 101st payment";

        // Without an engine the page says so, and stays usable.
        harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress", u"");
        // The program is still running, so this query has to pick up the emptied address without a
        // restart.
        person.Click(person.Item(page, CDialogPosflowReport::IDC_QUERY));
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(info) == u"无法连接云端"; }))
            << "page information " << Utf8(person.Text(info));
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
