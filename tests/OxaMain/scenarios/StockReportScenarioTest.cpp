// The owner reads the stock of the demo store: the stock statistics of this
// month against the service's own figures, a category, one product, the two row
// filters, this year, the chart as bars and as a pie, one product's ledger and
// back, the preview and the workbook.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PrintDialogs.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "client/MVGetJsonData.h"
#include "framework/DateListDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"
#include "stock/CostItemListDlg.h"
#include "stock/CostListDlg.h"
#include "stock/ProdStockMainDlg.h"

#include <MVBLL/SysBLL.h>

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace oxa::scenario {
namespace {

using namespace bills;
using namespace costlist;

// The result can be null while the page is still opening, so the wait below tests it against
// nullptr before it asks for the report page.
CProdStockMainDlg* StockPage()
{
    return ActivePageAs<CProdStockMainDlg>();
}

// The names of the grid's product rows (GUI thread).
std::vector<CString> GridNames(HWND grid)
{
    // Row 1 carries the totals, so products start at row 2 and names[i] stands on grid row i + 2.
    // The first blank name ends the list, and rows behind it are not counted.
    std::vector<CString> names;
    for (long row = 2; row <= SSGetMaxRows(grid); ++row) {
        const CString name = CUtils::GetCellText(grid, kColName, row);
        if (name.IsEmpty())
            break;
        names.push_back(name);
    }
    return names;
}

// The steps build on each other: the row count of the first unfiltered run is the measure for the
// category and for the way back to every product, and the chart and the ledger work on the grid of
// the last 统计.
TEST(StockReportScenario, StatisticsFiltersChartLedgerAndPrint)
{
    // These objects stand outside the lambda that Run gets, since it takes them by reference and
    // uses them up to its last step.
    ScenarioHarness harness;
    QtDialogs dialogs(QStringLiteral("stock-report-preview"));
    OpenedFiles opened;
    const QString workbook = QString::fromStdString(harness.Folder()) + QStringLiteral("/库存账单.xlsx");
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // The report centre's line opens the page by its title; the report shows first.
        OpenReport(u"库存统计报告");
        CProdStockMainDlg* host = nullptr;
        // The wait also asks for a hidden ledger page, so that the later change from report to
        // ledger and back starts from a known state.
        ASSERT_TRUE(person.WaitFor([&] {
            host = StockPage();
            return host != nullptr && Shown(host->ReportPage()) && !Shown(host->LedgerPage());
        })) << person.DescribeWindows();
        CCostListDlg* page = host->ReportPage();
        const HWND dlg = page->GetSafeHwnd();
        const HWND grid = person.Item(dlg, CCostListDlg::IDC_GRID);
        // Copies the names on the GUI thread, so the checks that follow compare a fixed list and
        // not a grid that may be refilled meanwhile.
        auto names = [&] {
            std::vector<CString> shown;
            person.OnGui([&] { shown = GridNames(grid); });
            return shown;
        };
        // 统计, then what the grid is to show.
        auto run = [&](const std::function<bool(const std::vector<CString>&)>& shows) {
            // The click only starts the report; the predicate decides when its result counts as
            // shown. It is tried again on fresh names until it holds or the wait gives up, and
            // then false comes back.
            person.Click(person.Item(dlg, CCostListDlg::IDC_RUN));
            return person.WaitFor([&] { return shows(names()); });
        };
        const auto any = [](const std::vector<CString>& shown) { return !shown.empty(); };

        // 统计 over this month: row by row the service's figures, and 合计.
        ASSERT_TRUE(run(any)) << "the report stayed empty";
        std::vector<StockRow> service;
        // The service is asked for the very dates the page holds, read on the GUI thread, so both
        // sides cover the same period.
        person.OnGui([&] {
            CSysBLL sys;
            Json::Value reply;
            CMVGetJsonData().ReportStockStat(0, 0, sys.CTime2CString(page->m_fromDate),
                                             sys.CTime2CString(page->m_toDate), u"", reply);
            service = ReadStockRows(reply);
        });
        // The loop pairs grid and service by position, so a different number of rows has to end
        // the test before it.
        ASSERT_EQ(names().size(), service.size());
        double lastQty = 0, lastAmt = 0;
        bool moved = false;
        for (std::size_t i = 0; i < service.size(); ++i) {
            const StockRow& row = service[i];
            const long r = static_cast<long>(i) + 2;
            // Puts the product's name into each failure message of this pass through the loop.
            SCOPED_TRACE(Utf8(row.name));
            EXPECT_EQ(CellText(person, grid, kColName, r), row.name);
            // 0.005 leaves room for a cell rounded to two decimals: 3.333 shown as 3.33 is off by
            // about 0.003 and passes, while 3.34 is off by about 0.007 and fails.
            EXPECT_NEAR(Number(CellText(person, grid, kColInQty, r)), row.inQty, 0.005);
            EXPECT_NEAR(Number(CellText(person, grid, kColOutAmt, r)), row.outAmt, 0.005);
            EXPECT_NEAR(Number(CellText(person, grid, kColLastQty, r)), row.ClosingQty(), 0.005);
            EXPECT_NEAR(Number(CellText(person, grid, kColLastAmt, r)), row.ClosingAmt(), 0.005);
            lastQty += row.ClosingQty();
            lastAmt += row.ClosingAmt();
            // One row with goods in or out is enough. Without this check a month of zeros on both
            // sides would pass as a match.
            moved = moved || row.inQty != 0 || row.outQty != 0;
        }
        EXPECT_TRUE(moved) << "this month's bills move the stock";
        // The sum is built from the service's unrounded figures, so the allowance grows with the
        // rows: 20 products may differ by 0.2 in the totals row.
        EXPECT_NEAR(Number(CellText(person, grid, kColLastQty, 1)), lastQty, 0.01 * service.size());
        EXPECT_NEAR(Number(CellText(person, grid, kColLastAmt, 1)), lastAmt, 0.01 * service.size());
        person.Shot(main, QStringLiteral("stock-report"));
        const std::size_t all = service.size();

        // The category 饮料: fewer rows, 可乐 330ml among them.
        person.OnGui([&] { page->m_editCategory.SetWindowText(u"饮料"); });
        // Both halves are needed: an empty grid is no result, and a grid with all rows is still
        // the one from before the category was set.
        ASSERT_TRUE(run([&](const std::vector<CString>& shown) { return !shown.empty() && shown.size() < all; }));
        std::vector<CString> drinks = names();
        EXPECT_NE(std::find(drinks.begin(), drinks.end(), CString(u"可乐 330ml")), drinks.end());

        // 可乐 330ml picked: its row alone.
        long colaRow = 0;
        for (std::size_t i = 0; i < drinks.size(); ++i)
            if (drinks[i] == u"可乐 330ml")
                colaRow = static_cast<long>(i) + 2;
        // The id is read from the grid and not written down, so the picked record below names the
        // same product that the list shows.
        const CString colaId = CellText(person, grid, kColId, colaRow);
        person.OnGui([&] {
            page->m_editProduct.SetWindowText(u"可乐 330ml");
            CString records = u"6901005,可乐 330ml,罐,," + colaId + u"~";
            // The address of a local string travels in the LPARAM. SendMessage returns only after
            // the handler has run, so the string still lives while it is read; a posted message
            // would find it gone.
            page->SendMessage(CSelectDlg::WM_PRODUCTS_PICKED, 0, reinterpret_cast<LPARAM>(&records));
        });
        EXPECT_TRUE(
            run([](const std::vector<CString>& shown) { return shown == std::vector<CString>{u"可乐 330ml"}; }));

        // Back to every product; then the two row filters.
        person.OnGui([&] {
            page->m_editProduct.SetWindowText(u"");
            page->m_editCategory.SetWindowText(u"全部类别");
        });
        // The same count as in the first run shows that neither the product nor the category
        // narrows the report any more.
        EXPECT_TRUE(run([&](const std::vector<CString>& shown) { return shown.size() == all; }));
        // Every shown row passes the test (GUI thread); an empty grid is still being filled.
        auto everyRow = [&](const std::function<bool(long)>& passes) {
            bool ok = false;
            person.OnGui([&] {
                // The count leaves out the totals row, hence the bound count + 2: with three
                // products the rows 2, 3 and 4 are tested. The first row that fails ends the loop.
                const long count = static_cast<long>(GridNames(grid).size());
                ok = count > 0;
                for (long r = 2; ok && r < count + 2; ++r)
                    ok = passes(r);
            });
            return ok;
        };
        // Reads the cell directly, because it is called from inside everyRow, which is already on
        // the GUI thread.
        const auto value = [&](long col, long r) { return Number(CUtils::GetCellText(grid, col, r)); };
        person.Click(person.Item(dlg, CCostListDlg::IDC_ZERO_STOCK));
        // The flag is checked before the rows, so the grid is judged only once the click has been
        // taken in.
        EXPECT_TRUE(person.WaitFor([&] {
            return page->m_hideZeroStock == 1 && everyRow([&](long r) { return value(kColLastQty, r) != 0; });
        })) << "a row without closing stock stayed";
        person.Click(person.Item(dlg, CCostListDlg::IDC_ZERO_MOVEMENT));
        // The two filters exclude each other: switching on the one for movement has to clear the
        // one for zero stock. A row passes with goods either in or out.
        EXPECT_TRUE(person.WaitFor([&] {
            return page->m_hideZeroMovement == 1 && page->m_hideZeroStock == 0 &&
                   everyRow([&](long r) { return value(kColInQty, r) != 0 || value(kColOutQty, r) != 0; });
        })) << "a row without movement stayed";
        // A second click takes the filter off again, so the steps below work on unfiltered rows.
        person.Click(person.Item(dlg, CCostListDlg::IDC_ZERO_MOVEMENT));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_hideZeroMovement == 0; }));

        // 本年 from the period list: the dates change, the grid waits for 统计.
        person.Click(person.Item(dlg, CCostListDlg::IDC_PERIOD_DROP));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_listPopup); }));
        person.OnGui([&] {
            CTime start, end;
            // Row 2 of the period list is worked out from today's date, and the choice is handed
            // to the popup directly instead of by a click on its line.
            CDateListDlg::PeriodOfRow(2, CSysBLL().GetTimeNowShort(), start, end);
            page->m_listPopup->ApplyChoice(u"本年", start, end);
        });
        person.OnGui([&] {
            // Brings the controls' contents into the members, which are read right after.
            page->UpdateData(TRUE);
            EXPECT_EQ(Utf8(page->m_periodName), "本年");
            EXPECT_EQ(page->m_fromDate.Format(u"%m-%d"), CString(u"01-01"));
        });
        EXPECT_TRUE(run(any));

        // The chart: bars of the five largest closing amounts, then a pie, then the top 10.
        person.Click(person.Item(dlg, CCostListDlg::IDC_CHART_MODE));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_chartMode && Shown(&page->m_chart); }));
        ChartDrawn drawn;
        auto drawnNow = [&] {
            ChartDrawn now;
            person.OnGui([&] { now = page->m_chart.GetDrawn(); });
            return now;
        };
        // drawn keeps the copy that ended the wait, so the checks below all look at one and the
        // same drawing.
        ASSERT_TRUE(person.WaitFor([&] {
            drawn = drawnNow();
            return !drawn.entries.empty();
        })) << "no bars";
        EXPECT_EQ(drawn.chartType, CHART_TYPE_BAR_2D);
        // With fewer than five products there are only as many bars: three rows give three.
        EXPECT_EQ(drawn.entries.size(), std::min<std::size_t>(5, names().size()));
        // Compares each bar with its left neighbour. Equal values may follow each other: 90, 60,
        // 60 passes, 60, 90 does not.
        for (std::size_t i = 1; i < drawn.entries.size(); ++i)
            EXPECT_GE(drawn.entries[i - 1].value, drawn.entries[i].value);
        person.Shot(main, QStringLiteral("stock-report-chart-bar"));
        person.Click(person.Item(dlg, CCostListDlg::IDC_PIE));
        ASSERT_TRUE(person.WaitFor([&] { return drawnNow().chartType == CHART_TYPE_PIE_2D; }));
        person.Shot(main, QStringLiteral("stock-report-chart-pie"));
        // The top count from its list: 10.
        person.Click(person.Item(dlg, CCostListDlg::IDC_TOP_DROP));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_listPopup); }));
        // The choice from this list is a number, so the two times are passed empty.
        person.OnGui([&] { page->m_listPopup->ApplyChoice(u"10", CTime(), CTime()); });
        // The expected number follows the rows the chart has: 7 rows give 7 entries, 12 rows give
        // 10.
        EXPECT_TRUE(person.WaitFor([&] {
            return drawnNow().entries.size() ==
                   std::min<std::size_t>(10, static_cast<std::size_t>(page->m_chartRowCount));
        })) << "not the top 10";
        EXPECT_EQ(page->m_topCount, 10);
        // The grid has to be visible again, because the next step clicks into one of its cells.
        person.Click(person.Item(dlg, CCostListDlg::IDC_LIST_MODE));
        ASSERT_TRUE(person.WaitFor([&] { return !page->m_chartMode && ::IsWindowVisible(grid); }));

        // 明细 of 可乐 330ml: the ledger page, then 返回.
        std::vector<CString> rows = names();
        // The row is looked up anew, since the row found earlier belonged to the list of one
        // category. 0 stands for not found and ends the test before the click.
        long cola = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == u"可乐 330ml")
                cola = static_cast<long>(i) + 2;
        ASSERT_GT(cola, 0);
        person.OnGui([&] { SSSetActiveCell(grid, kColAction, cola); });
        person.Click(grid, CellCentre(person, grid, kColAction, cola));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(host->LedgerPage()) && !Shown(page); }))
            << "the ledger page did not come";
        person.Click(person.Item(host->LedgerPage()->GetSafeHwnd(), CCostItemListDlg::IDC_BACK));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page) && !Shown(host->LedgerPage()); }));

        // 预览 and 导出.
        person.Click(person.Item(dlg, CCostListDlg::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() >= 1; })) << "no preview";
        person.Click(person.Item(dlg, CCostListDlg::IDC_EXPORT));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择导出文件的保存位置"), workbook));
        EXPECT_TRUE(person.WaitFor([&] { return opened.Holds(workbook); })) << "the workbook was not opened";
    });
}

} // namespace
} // namespace oxa::scenario
