// The previews of the receivables report, the profit report and the business
// performance report on the demo store plus known books (BooksSteps.h): each page's
// 预览 hands the designer its template with the totals its grid shows.
#include "BillSteps.h"
#include "BooksSteps.h"
#include "MoneyBookSteps.h"
#include "PrintDialogs.h"
#include "ReceivablesProfitSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "finance/AccProfitDlg.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "receivables/PartnerMainDlg.h"
#include "receivables/ProfitListDlg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace oxa::scenario {
namespace {

using namespace recprofit;
using bills::CellText;
using bills::Utf8;
using moneybook::PageItem;
using moneybook::ShownAmount;

// What the designer was handed at the last preview.
struct SeenPrint {
    CString file;
    PrintVariableMap vars;
    int entries = 0;
};

// The line ("1", "2", ...) of the print whose variable name reads text; 0 when none.
int PrintLineOf(const SeenPrint& print, const CString& name, const CString& text)
{
    for (int line = 1; line <= print.entries; ++line) {
        CString key;
        key.Format(u"%d|%s", line, name.GetString());
        if (PrintValue(print.vars, key) == text)
            return line;
    }
    return 0;
}

// A variable of a print's line.
CString LineValue(const SeenPrint& print, int line, const char16_t* name)
{
    CString key;
    key.Format(u"%d|%s", line, name);
    return PrintValue(print.vars, key);
}

// The page's 预览, once its grid shows a figure in (col, row) and the button is enabled, with the preview's
// picture named shot; what the designer was handed, once it was a preview of the template file.
SeenPrint PreviewOf(Driver& person, QtDialogs& dialogs, SeenPrint& seen, CWnd* page, int button, HWND grid, long col,
                    long row, const CString& file, const QString& shot)
{
    HWND preview = PageItem(person, page, button);
    EXPECT_TRUE(person.WaitFor([&] { return !CUtils::GetCellText(grid, col, row).IsEmpty() && ::IsWindowEnabled(preview); }))
        << "the page filled no figures; no preview of " << Utf8(file);
    person.OnGui([&] {
        seen = SeenPrint();
        dialogs.ShootPreviewAs(shot);
    });
    person.Click(preview);
    SeenPrint got;
    EXPECT_TRUE(person.WaitFor([&] {
        got = seen;
        return got.file == file;
    })) << "no preview of " << Utf8(file) << " (saw '" << Utf8(got.file) << "'); " << person.DescribeWindows();
    return got;
}

// A total of the print against the grid's cell that shows it.
struct PrintSum {
    const char16_t* name; // "-1|Sum..."
    long col, row;
};

void ExpectSums(Driver& person, const SeenPrint& print, HWND grid, std::initializer_list<PrintSum> sums)
{
    for (const PrintSum& sum : sums)
        EXPECT_NEAR(ShownAmount(PrintValue(print.vars, sum.name)), ShownAmount(CellText(person, grid, sum.col, sum.row)),
                    kFen)
            << Utf8(sum.name) << " reads " << Utf8(PrintValue(print.vars, sum.name)) << ", the grid "
            << Utf8(CellText(person, grid, sum.col, sum.row));
}

// Back on the home page, the page of the title from the report centre with 统计 pressed; null when it never
// showed.
template <class Page> Page* QueriedFromReportCentre(Driver& person, const CString& title, int query)
{
    GoHome(person);
    Page* page = OpenFromReportCentre<Page>(person, title);
    EXPECT_NE(page, nullptr) << person.DescribeWindows();
    if (page != nullptr)
        person.Click(PageItem(person, page, query));
    return page;
}

// The print's period variables name this month.
void ExpectMonth(const SeenPrint& print, const char16_t* start, const char16_t* end)
{
    EXPECT_EQ(PrintValue(print.vars, CString(u"-1|") + start), MonthStart());
    EXPECT_EQ(PrintValue(print.vars, CString(u"-1|") + end), Today());
}

TEST(ReceivablesProfitScenario, PreviewsCarryTheTotalsTheGridsShow)
{
    ScenarioHarness harness;
    QtDialogs dialogs(QStringLiteral("receivables-profit-preview"));
    SeenPrint seen;
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted&) {
        person.OnGui([&] {
            dialogs.Attach(&person);
            dialogs.OnPreview([&] {
                if (CPrintDlg* designer = RunningDesigner())
                    seen = {designer->m_noteFileName, designer->m_printVars, designer->m_entryCount};
            });
        });
        namespace pr = partnerreport;

        // ---- 应收欠款报告: the print's sums are the totals row, the known customer's line its own ----
        CRecMainDlg* host = OpenFromReportCentre<CRecMainDlg>(person, u"应收欠款报告");
        ASSERT_NE(host, nullptr) << person.DescribeWindows();
        CPartnerReportDlg* owedPage = host->ReportPage();
        HWND grid = owedPage->Grid();
        const SeenPrint owed = PreviewOf(person, dialogs, seen, owedPage, owedPage->Kind().ids.preview, grid,
                                         pr::kColClosing, 1, u"RecBill.ndf", QStringLiteral("receivables-profit-preview"));
        ExpectSums(person, owed, grid,
                   {{u"-1|SumInitAmount", pr::kColOpening, 1},
                    {u"-1|SumAddAmount", pr::kColIncrease, 1},
                    {u"-1|SumGetAmount", pr::kColDecrease, 1},
                    {u"-1|SumBalance", pr::kColClosing, 1}});
        ExpectMonth(owed, u"BillSdt", u"BillEdt");
        const int owing = PrintLineOf(owed, u"CompanyName", books::kCustomer);
        ASSERT_GT(owing, 0) << "the print has no line of " << Utf8(books::kCustomer);
        EXPECT_NEAR(ShownAmount(LineValue(owed, owing, u"Balance")), books::kCustomerOwes, kFen);

        // ---- 经营业绩报告 after 统计: the print's sums are the totals row and the net profit ----
        auto* performance = QueriedFromReportCentre<CAccProfitDlg>(person, u"经营业绩报告", CAccProfitDlg::IDC_QUERY);
        ASSERT_NE(performance, nullptr);
        grid = performance->Grid();
        long profitRow = 0;
        ASSERT_TRUE(person.WaitFor([&] { return (profitRow = RowOfText(grid, CAccProfitDlg::kColKey, u"净利润_profit", 2)) > 0; }))
            << "统计 filled no summary";
        const SeenPrint summary =
            PreviewOf(person, dialogs, seen, performance, CAccProfitDlg::IDC_PREVIEW, grid, CAccProfitDlg::kColIn, profitRow,
                      u"AccReportProfit.ndf", QStringLiteral("receivables-profit-preview-performance"));
        ExpectSums(person, summary, grid,
                   {{u"-1|SumInAmount", CAccProfitDlg::kColIn, 1},
                    {u"-1|SumOutAmount", CAccProfitDlg::kColOut, 1},
                    {u"-1|SumBalance", CAccProfitDlg::kColIn, profitRow}});
        ExpectMonth(summary, u"AccountSdt", u"AccountEdt");
        const int expense = PrintLineOf(summary, u"ProjectName", books::kExpenseItem);
        ASSERT_GT(expense, 0) << "the print has no line of " << Utf8(books::kExpenseItem);
        EXPECT_EQ(LineValue(summary, expense, u"TypeName"), u"经营费用");
        EXPECT_NEAR(ShownAmount(LineValue(summary, expense, u"OutAmount")), books::kExpense, kFen);

        // ---- 利润统计报告 by partner after 统计: the print's sums are the totals row ----
        auto* profitPage = QueriedFromReportCentre<CProfitListDlg>(person, u"利润统计报告", CProfitListDlg::IDC_QUERY);
        ASSERT_NE(profitPage, nullptr);
        grid = profitPage->Grid();
        constexpr long kSales = 2, kCost = 3, kProfit = 4; // the summary by partner's columns
        const SeenPrint profit = PreviewOf(person, dialogs, seen, profitPage, CProfitListDlg::IDC_PREVIEW, grid, kSales, 1,
                                           u"CustProfitBill.ndf", QStringLiteral("receivables-profit-preview-profit"));
        ExpectSums(person, profit, grid,
                   {{u"-1|SumSaleAmount", kSales, 1}, {u"-1|SumCostAmount", kCost, 1}, {u"-1|SumProfit", kProfit, 1}});
        ExpectMonth(profit, u"BillSdt", u"BillEdt");
        const int customer = PrintLineOf(profit, u"CompanyName", books::kCustomer);
        ASSERT_GT(customer, 0) << "the print has no line of " << Utf8(books::kCustomer);
        EXPECT_NEAR(ShownAmount(LineValue(profit, customer, u"Profit")), books::kSaleProfit, kFen);
        EXPECT_EQ(LineValue(profit, customer, u"ProfitRate"), u"40.00%");
        person.ExitByCloseButton(main);
    });
}

} // namespace
} // namespace oxa::scenario
