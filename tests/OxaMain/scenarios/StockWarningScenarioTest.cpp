// The owner reads the stock warnings of the demo store: 库存预警报告(2) from the
// home page with its two red shortages; 中性笔 gets a highest stock below its
// stock in 货品库存 and 刷新 shows it green; the status menu; the workbook read
// back; the preview; the buttons without "2101" and "2102". Then one product's
// stock ledger through 库存统计报告, and its preview.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PrintDialogs.h"
#include "ProductListSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "products/ProdListDlg.h"
#include "shell/HomeReportWnd.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"
#include "stock/CostItemListDlg.h"
#include "stock/CostListDlg.h"
#include "stock/DlgPrewarinList.h"
#include "stock/PrewarinListRules.h"
#include "stock/ProdStockMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace oxa::scenario {
namespace {

using namespace bills;
using namespace products;
using W = CDlgPrewarinList;

// Returns the page by its base class, so that callers can either cast it to the type they expect
// or compare it with a page they already know.
CWnd* ActivePage()
{
    return ActivePageAs<CWnd>();
}

// Status and text colour of every listed row, "name:status:green|red|other".
std::vector<std::string> Listed(HWND grid)
{
    // A row without a name is skipped and does not end the search, so the size of the result is
    // the number of named rows in the whole grid.
    std::vector<std::string> rows;
    for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
        const CString name = CUtils::GetCellText(grid, prewarn::COL_NAME, row);
        if (name.IsEmpty())
            continue;
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, prewarn::COL_NAME, row, &back, &fore);
        // A third word for unexpected colours makes such a row fail the comparison instead of
        // passing as one of the two. A shortage reads "苏打饼干 400g:短:red".
        const char* colour = fore == W::kOverColor ? "green" : fore == W::kShortColor ? "red" : "other";
        rows.push_back(Utf8(name) + ":" + Utf8(CUtils::GetCellText(grid, prewarn::COL_STATUS, row)) + ":" + colour);
    }
    return rows;
}

// A status from the menu, and the number of rows it lists.
void ChooseStatus(Driver& person, W* page, int position, std::size_t listed)
{
    // position does double duty: it is the item's place in the menu and the value m_filter must
    // take, 0 for 全部, 1 for 超出 and 2 for 短缺.
    person.Click(person.Item(page->GetSafeHwnd(), W::IDC_STATUS_DROP));
    HWND menu = person.WaitMenu();
    ASSERT_NE(menu, nullptr) << "no status menu";
    const QPoint at = MenuItemCentre(person, menu, position);
    // A negative coordinate means the item was not found, and the click must not go astray.
    ASSERT_GE(at.x(), 0);
    person.MoveMouse(menu, at);
    person.Click(menu, at);
    // Filter and row count are awaited together, since the filter alone does not show that the
    // grid has been refilled. A failure here leaves only this helper, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(person.WaitFor([&] { return page->m_filter == position && Listed(page->Grid()).size() == listed; }))
        << "status " << position;
}

// The counts run through the whole test: two shortages at first, one excess once the pen is
// changed, so three rows in all. A change to the demo store's stock limits shifts the numbers of
// the later steps too.
TEST(StockReportScenario, WarningsColoursFilterAndPrint)
{
    ScenarioHarness harness;
    // Kept in an optional because a second object with another picture name takes its place before
    // the ledger's preview.
    std::optional<QtDialogs> dialogs;
    dialogs.emplace(QStringLiteral("stock-warning-preview"));
    OpenedFiles opened;
    const QString workbook = QString::fromStdString(harness.Folder()) + QStringLiteral("/库存预警.xlsx");
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs->Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // 库存预警报告(2) on the home page opens the page with the two shortages in red.
        HWND reports = nullptr;
        CRect line;
        ASSERT_TRUE(person.WaitFor([&] {
            // The panel may not exist yet when the wait begins, so null is tested before
            // visibility and count.
            CMainPanel* panel = MainWindow()->m_pHomePanel;
            if (panel == nullptr || !panel->IsWindowVisible() || panel->Reports().WarningCount() != 2)
                return false;
            reports = panel->Reports().GetSafeHwnd();
            // The line is found by its title and not by its place in the list. As long as it has
            // no rectangle the wait goes on, so the click below has a real target.
            for (const auto& entry : panel->Reports().Reports())
                if (entry->text == CHomeReportWnd::kWarningTitle)
                    line = entry->rect;
            return !line.IsRectEmpty();
        })) << "the home page never counted two warnings";
        person.MoveMouse(reports, CentreOf(line));
        person.Click(reports, CentreOf(line));
        W* page = nullptr;
        HWND grid = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            // The cast gives null while another page is active. Two listed rows are asked for as
            // well, so the grid is filled before it is read.
            page = dynamic_cast<W*>(ActivePage());
            return page != nullptr && page->IsWindowVisible() && Listed(page->Grid()).size() == 2;
        })) << person.DescribeWindows();
        grid = page->Grid();
        std::vector<std::string> rows;
        person.OnGui([&] { rows = Listed(grid); });
        // Compares the whole list, so order, status and colour all have to fit and no further row
        // may appear.
        EXPECT_EQ(rows, (std::vector<std::string>{"苏打饼干 400g:短:red", "洗衣液 2kg:短:red"}));
        person.Shot(main, QStringLiteral("stock-warning"));

        // 中性笔 gets a highest stock below its stock in 货品库存.
        HWND strip = nullptr;
        // The handle of the tab strip is fetched on the GUI thread; the click on it then leaves
        // the warnings page, which stays open for later.
        person.OnGui([&] { strip = MainWindow()->m_tabCtrl.GetSafeHwnd(); });
        person.Click(strip, QPoint(40, 12));
        CProdListDlg* list = OpenFromBaseData(person);
        ASSERT_NE(list, nullptr);
        const long penRow = WaitRow(person, list, u"中性笔 0.5mm 黑");
        // Ends the test if the pen is not listed, before the row number is used for the click on
        // its edit cell.
        ASSERT_GT(penRow, 0);
        ClickCell(person, list, CProdListDlg::COL_EDIT, penRow);
        HWND name = person.Item(list->GetSafeHwnd(), CProdListDlg::IDC_NAME);
        // Typing has to wait until the panel shows the pen's own name; before that the new limit
        // would go into a panel that is not loaded yet.
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(name) && person.Text(name) == u"中性笔 0.5mm 黑"; }));
        Retype(person, person.Item(list->GetSafeHwnd(), CProdListDlg::IDC_MAX_STOCK), QStringLiteral("150"));
        person.Click(person.Item(list->GetSafeHwnd(), CProdListDlg::IDC_SAVE));
        // The panel empties itself once the service took the change; the service then warns of the excess.
        ASSERT_TRUE(person.WaitFor([&] {
            // The panel is looked at first, so the service is asked only after the name field has
            // been emptied. Exactly one row is then expected, as no other product exceeds its
            // limit.
            if (!person.Text(name).IsEmpty())
                return false;
            Json::Value reply;
            return CMVGetJsonData().ReportStockAlarm(1, reply) && reply["rows"].size() == 1;
        })) << "最高存量 of 中性笔 was not saved";

        // Back on the warnings, 刷新: 中性笔 in green.
        OpenReport(u"库存预警报告");
        // Compares with the pointer from before: it has to be the same page, because its grid
        // handle is used again below.
        ASSERT_TRUE(person.WaitFor([&] { return ActivePage() == page && page->IsWindowVisible(); }));
        person.Click(person.Item(page->GetSafeHwnd(), W::IDC_REFRESH));
        // Three rows are the two shortages and the pen. The old two rows cannot satisfy this wait.
        ASSERT_TRUE(person.WaitFor([&] { return Listed(grid).size() == 3; })) << "刷新 did not list 中性笔";
        person.OnGui([&] { rows = Listed(grid); });
        // Searches for the row instead of comparing the list, so the pen's place among the three
        // does not matter.
        EXPECT_NE(std::find(rows.begin(), rows.end(), "中性笔 0.5mm 黑:超:green"), rows.end());

        // 超出, 短缺, 全部.
        ASSERT_NO_FATAL_FAILURE(ChooseStatus(person, page, 1, 1));
        EXPECT_EQ(person.Text(person.Item(page->GetSafeHwnd(), W::IDC_STATUS)), CString(u"超出"));
        person.OnGui([&] { rows = Listed(grid); });
        EXPECT_EQ(rows, std::vector<std::string>{"中性笔 0.5mm 黑:超:green"});
        ASSERT_NO_FATAL_FAILURE(ChooseStatus(person, page, 2, 2));
        person.OnGui([&] { rows = Listed(grid); });
        EXPECT_EQ(rows.size(), 2u);
        // Back to 全部, which also matters for the export below: its workbook is expected to hold
        // the shortages and the excess together.
        ASSERT_NO_FATAL_FAILURE(ChooseStatus(person, page, 0, 3));
        person.OnGui([&] { rows = Listed(grid); });
        EXPECT_EQ(rows.size(), 3u);
        person.Shot(main, QStringLiteral("stock-warning-all"));

        // 导出: the workbook read back.
        person.Click(person.Item(page->GetSafeHwnd(), W::IDC_EXPORT));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择导出文件的保存位置"), workbook));
        ASSERT_TRUE(person.WaitFor([&] { return opened.Holds(workbook); })) << "the workbook was not opened";
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(workbook), sheet, reason)) << Utf8(reason);
        // All cells go into one text, so a product is found in whatever column it stands. The bar
        // after each cell keeps two neighbours from forming a match together.
        std::string all;
        for (int r = 1; r <= sheet.LastRow(); ++r)
            for (int c = 1; c <= sheet.LastColumn(); ++c)
                all += platform::WideToUtf8(sheet.Text(r, c)) + "|";
        for (const char* product : {"苏打饼干 400g", "洗衣液 2kg", "中性笔 0.5mm 黑", "超出/短缺库存数量"})
            EXPECT_NE(all.find(product), std::string::npos) << product << " not in " << all;

        // 预览 on the template.
        person.Click(person.Item(page->GetSafeHwnd(), W::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs->PreviewPages() >= 1; })) << "no preview";

        // Without "2101" and "2102" neither button.
        person.OnGui([&] {
            // The admin flag has to go off along with the rights, and "2100" alone stays in the
            // list, so the two rights for the buttons are missing.
            MainWindow()->m_bIsAdmin = 0;
            MainWindow()->m_arrRights.RemoveAll();
            MainWindow()->m_arrRights.Add(u"2100");
            // The buttons are shown or hidden in this call, so it has to follow a change of the
            // rights, here and when the admin flag comes back.
            page->LayoutControls();
        });
        EXPECT_FALSE(person.IsVisible(person.Item(page->GetSafeHwnd(), W::IDC_EXPORT)));
        EXPECT_FALSE(person.IsVisible(person.Item(page->GetSafeHwnd(), W::IDC_PRINT)));
        EXPECT_FALSE(person.IsVisible(person.Item(page->GetSafeHwnd(), W::IDC_PREVIEW)));
        person.OnGui([&] {
            // Only the flag is restored; the list still holds nothing but "2100", so the rest of
            // the run works through the admin flag.
            MainWindow()->m_bIsAdmin = 1;
            page->LayoutControls();
        });

        // One product's stock ledger through 库存统计报告, and its preview.
        person.OnGui([&] { dialogs->Attach(nullptr); });
        person.OnGui([&] {
            // The first object was detached above and is destroyed here before the second is
            // built, all on the GUI thread. The wait for the ledger's preview then asks the new
            // object.
            dialogs.reset();
            dialogs.emplace(QStringLiteral("stock-ledger-preview"));
            dialogs->Attach(&person);
        });
        OpenReport(u"库存统计报告");
        CProdStockMainDlg* host = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            host = dynamic_cast<CProdStockMainDlg*>(ActivePage());
            return host != nullptr && Shown(host->ReportPage());
        })) << person.DescribeWindows();
        CCostListDlg* stat = host->ReportPage();
        HWND report = stat->Grid();
        // 统计 over this month, then 可乐 330ml's row (sold by the case).
        person.Click(person.Item(stat->GetSafeHwnd(), CCostListDlg::IDC_RUN));
        long colaRow = 0;
        // The name is looked for in every column from row 2 on, and colaRow stays 0 until the
        // report has listed it.
        ASSERT_TRUE(person.WaitFor([&] {
            for (long row = 2; row <= SSGetMaxRows(report); ++row)
                for (long col = 1; col <= SSGetMaxCols(report); ++col)
                    if (CUtils::GetCellText(report, col, row) == u"可乐 330ml")
                        colaRow = row;
            return colaRow > 0;
        })) << "可乐 330ml is not in the report";
        // OpenLedger is called without a row, so the active cell is put on the product first.
        person.OnGui([&] { SSSetActiveCell(report, 1, colaRow); });
        // Posted and not waited for, so the test goes on to its own wait. The pointer is captured
        // by value, as the call may run after this statement is done.
        platform::PostToGuiThread([stat] { stat->OpenLedger(); });
        CCostItemListDlg* ledger = host->LedgerPage();
        // 期初 in row 2 is the opening line, which shows that the ledger has been filled and not
        // merely made visible. The bills follow from row 3.
        ASSERT_TRUE(person.WaitFor([&] {
            return ledger->IsWindowVisible() && ledger->m_productId > 0 &&
                   CUtils::GetCellText(ledger->Grid(), 1, 2) == u"期初";
        })) << "the ledger did not open";
        // From the first of last month: the sale of two cases shows as 48 cans going out.
        person.OnGui([&] {
            const CTime now = CTime::GetCurrentTime();
            // In January the month becomes 12 and the year goes back by one; in May it is 4 of the
            // same year.
            const int month = now.GetMonth() == 1 ? 12 : now.GetMonth() - 1;
            const int year = now.GetMonth() == 1 ? now.GetYear() - 1 : now.GetYear();
            ledger->m_dtFrom.SetTime(CTime(year, month, 1, 0, 0, 0));
            // The handler is called by hand after the date is set. The period then reads 自定义,
            // since the start is no longer that of a named period.
            ledger->OnFromDateChange();
        });
        EXPECT_EQ(person.Text(person.Item(ledger->GetSafeHwnd(), CCostItemListDlg::IDC_PERIOD)), CString(u"自定义"));
        person.Click(person.Item(ledger->GetSafeHwnd(), CCostItemListDlg::IDC_QUERY));
        // The first 出货 row decides, whether it fits or not: two cases of 24 cans make the 48 in
        // column 7. Without such a row the wait goes on.
        ASSERT_TRUE(person.WaitFor([&] {
            for (long row = 3; row <= SSGetMaxRows(ledger->Grid()); ++row)
                if (CUtils::GetCellText(ledger->Grid(), 1, row) == u"出货")
                    return Number(CUtils::GetCellText(ledger->Grid(), 7, row)) == 48;
            return false;
        })) << "the sale by the case is not in the ledger";
        // This is the stock left at the end, a figure of its own that happens to equal the 48 cans
        // sold.
        EXPECT_EQ(Number(CUtils::GetCellText(ledger->Grid(), 10, 1)), 48) << "closing quantity of the totals row";
        person.Shot(main, QStringLiteral("stock-ledger"));
        person.Click(person.Item(ledger->GetSafeHwnd(), CCostItemListDlg::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs->PreviewPages() >= 1; })) << "no ledger preview";
        person.Click(person.Item(ledger->GetSafeHwnd(), CCostItemListDlg::IDC_BACK));
        EXPECT_TRUE(person.WaitFor([&] { return !ledger->IsWindowVisible(); }));
    });
}

} // namespace
} // namespace oxa::scenario
