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

// The row ("1", "2", ...) of the print's lines whose variable name reads text; 0 when none.
int PrintRowOf(const PrintVariableMap& vars, const CString& name, const CString& text, int rows)
{
    for (int row = 1; row <= rows; ++row) {
        CString key;
        key.Format(u"%d|%s", row, name.GetString());
        if (PrintValue(vars, key) == text)
            return row;
    }
    return 0;
}

CString LineKey(int row, const char16_t* name)
{
    CString key;
    key.Format(u"%d|%s", row, name);
    return key;
}

// 预览 pressed with the preview's picture named shot; what the designer was handed, once it was a preview
// of the template file.
SeenPrint PreviewOf(Driver& person, QtDialogs& dialogs, SeenPrint& seen, HWND button, const CString& file,
                    const QString& shot)
{
    person.OnGui([&] {
        seen = SeenPrint();
        dialogs.ShootPreviewAs(shot);
    });
    person.Click(button);
    SeenPrint got;
    EXPECT_TRUE(person.WaitFor([&] {
        got = seen;
        return got.file == file;
    })) << "no preview of " << Utf8(file) << " (saw '" << Utf8(got.file) << "'); " << person.DescribeWindows();
    return got;
}

TEST(ReceivablesProfitScenario, PreviewsCarryTheTotalsTheGridsShow)
{
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    QtDialogs dialogs(QStringLiteral("receivables-profit-preview"));
    SeenPrint seen;
    harness.Run([&](Driver& person) {
        person.OnGui([&] {
            dialogs.Attach(&person);
            dialogs.OnPreview([&] {
                if (CPrintDlg* designer = RunningDesigner())
                    seen = {designer->m_noteFileName, designer->m_printVars, designer->m_entryCount};
            });
        });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- 应收欠款报告: the print's sums are the totals row, the known customer's line its own ----
        ASSERT_TRUE(ClickReportLine(person, u"应收欠款报告"));
        CRecMainDlg* host = WaitActivePage<CRecMainDlg>(person, u"应收欠款报告");
        ASSERT_NE(host, nullptr) << person.DescribeWindows();
        CPartnerReportDlg* receivables = host->ReportPage();
        ASSERT_NE(receivables, nullptr);
        HWND recGrid = receivables->Grid();
        const int recPreview = receivables->Kind().ids.preview;
        ASSERT_TRUE(person.WaitFor([&] {
            return !CUtils::GetCellText(recGrid, partnerreport::kColClosing, 1).IsEmpty() &&
                   ::IsWindowEnabled(PageItem(person, receivables, recPreview));
        })) << "the report filled no rows";
        const SeenPrint owed = PreviewOf(person, dialogs, seen, PageItem(person, receivables, recPreview), u"RecBill.ndf",
                                         QStringLiteral("receivables-profit-preview"));
        const struct {
            const char16_t* name;
            long col;
        } owedSums[] = {{u"-1|SumInitAmount", partnerreport::kColOpening},
                        {u"-1|SumAddAmount", partnerreport::kColIncrease},
                        {u"-1|SumGetAmount", partnerreport::kColDecrease},
                        {u"-1|SumBalance", partnerreport::kColClosing}};
        for (const auto& sum : owedSums)
            EXPECT_NEAR(ShownAmount(PrintValue(owed.vars, sum.name)), ShownAmount(CellText(person, recGrid, sum.col, 1)),
                        kFen)
                << Utf8(sum.name) << " " << Utf8(PrintValue(owed.vars, sum.name));
        EXPECT_EQ(PrintValue(owed.vars, u"-1|BillSdt"), MonthStart());
        EXPECT_EQ(PrintValue(owed.vars, u"-1|BillEdt"), Today());
        const int owingLine = PrintRowOf(owed.vars, u"CompanyName", books::kCustomer, owed.entries);
        ASSERT_GT(owingLine, 0) << "the print has no line of " << Utf8(books::kCustomer);
        EXPECT_NEAR(ShownAmount(PrintValue(owed.vars, LineKey(owingLine, u"Balance"))), books::kCustomerOwes, kFen);
        ASSERT_NO_FATAL_FAILURE(GoHome(person));

        // ---- 经营业绩报告: the print's sums are the totals row and the net profit ----
        ASSERT_TRUE(ClickReportLine(person, u"经营业绩报告"));
        CAccProfitDlg* performance = WaitActivePage<CAccProfitDlg>(person, u"经营业绩报告");
        ASSERT_NE(performance, nullptr) << person.DescribeWindows();
        person.Click(PageItem(person, performance, CAccProfitDlg::IDC_QUERY));
        HWND grid = performance->Grid();
        long profitRow = 0;
        ASSERT_TRUE(person.WaitFor([&] {
            profitRow = RowOfText(grid, CAccProfitDlg::kColKey, u"净利润_profit", 2);
            return profitRow > 0 && ::IsWindowEnabled(PageItem(person, performance, CAccProfitDlg::IDC_PREVIEW));
        })) << "统计 filled no summary";
        const SeenPrint print = PreviewOf(person, dialogs, seen, PageItem(person, performance, CAccProfitDlg::IDC_PREVIEW),
                                          u"AccReportProfit.ndf", QStringLiteral("receivables-profit-preview-performance"));
        EXPECT_NEAR(ShownAmount(PrintValue(print.vars, u"-1|SumInAmount")),
                    ShownAmount(CellText(person, grid, CAccProfitDlg::kColIn, 1)), kFen)
            << "SumInAmount " << Utf8(PrintValue(print.vars, u"-1|SumInAmount"));
        EXPECT_NEAR(ShownAmount(PrintValue(print.vars, u"-1|SumOutAmount")),
                    ShownAmount(CellText(person, grid, CAccProfitDlg::kColOut, 1)), kFen)
            << "SumOutAmount " << Utf8(PrintValue(print.vars, u"-1|SumOutAmount"));
        EXPECT_NEAR(ShownAmount(PrintValue(print.vars, u"-1|SumBalance")),
                    ShownAmount(CellText(person, grid, CAccProfitDlg::kColIn, profitRow)), kFen)
            << "SumBalance " << Utf8(PrintValue(print.vars, u"-1|SumBalance")) << " is not the net profit";
        EXPECT_EQ(PrintValue(print.vars, u"-1|AccountSdt"), MonthStart());
        EXPECT_EQ(PrintValue(print.vars, u"-1|AccountEdt"), Today());
        const int expenseLine = PrintRowOf(print.vars, u"ProjectName", books::kExpenseItem, print.entries);
        ASSERT_GT(expenseLine, 0) << "the print has no line of " << Utf8(books::kExpenseItem);
        EXPECT_EQ(PrintValue(print.vars, LineKey(expenseLine, u"TypeName")), u"经营费用");
        EXPECT_NEAR(ShownAmount(PrintValue(print.vars, LineKey(expenseLine, u"OutAmount"))), books::kExpense, kFen);

        // ---- 利润统计报告 by partner: the print's sums are the totals row, the known customer's line its own ----
        ASSERT_NO_FATAL_FAILURE(GoHome(person));
        ASSERT_TRUE(ClickReportLine(person, u"利润统计报告"));
        CProfitListDlg* profitPage = WaitActivePage<CProfitListDlg>(person, u"利润统计报告");
        ASSERT_NE(profitPage, nullptr) << person.DescribeWindows();
        person.Click(PageItem(person, profitPage, CProfitListDlg::IDC_QUERY));
        HWND profitGrid = profitPage->Grid();
        constexpr long kSales = 2, kCost = 3, kProfit = 4; // the summary by partner's columns
        ASSERT_TRUE(person.WaitFor([&] {
            return !CUtils::GetCellText(profitGrid, kSales, 1).IsEmpty() &&
                   ::IsWindowEnabled(PageItem(person, profitPage, CProfitListDlg::IDC_PREVIEW));
        })) << "统计 filled no summary";
        const SeenPrint profit = PreviewOf(person, dialogs, seen, PageItem(person, profitPage, CProfitListDlg::IDC_PREVIEW),
                                           u"CustProfitBill.ndf", QStringLiteral("receivables-profit-preview-profit"));
        const struct {
            const char16_t* name;
            long col;
        } sums[] = {{u"-1|SumSaleAmount", kSales}, {u"-1|SumCostAmount", kCost}, {u"-1|SumProfit", kProfit}};
        for (const auto& sum : sums)
            EXPECT_NEAR(ShownAmount(PrintValue(profit.vars, sum.name)),
                        ShownAmount(CellText(person, profitGrid, sum.col, 1)), kFen)
                << Utf8(sum.name) << " " << Utf8(PrintValue(profit.vars, sum.name));
        EXPECT_EQ(PrintValue(profit.vars, u"-1|BillSdt"), MonthStart());
        EXPECT_EQ(PrintValue(profit.vars, u"-1|BillEdt"), Today());
        const int customerLine = PrintRowOf(profit.vars, u"CompanyName", books::kCustomer, profit.entries);
        ASSERT_GT(customerLine, 0) << "the print has no line of " << Utf8(books::kCustomer);
        EXPECT_NEAR(ShownAmount(PrintValue(profit.vars, LineKey(customerLine, u"Profit"))), books::kSaleProfit, kFen);
        EXPECT_EQ(PrintValue(profit.vars, LineKey(customerLine, u"ProfitRate")), u"40.00%");
        person.ExitByCloseButton(main);
    });
}

} // namespace
} // namespace oxa::scenario
