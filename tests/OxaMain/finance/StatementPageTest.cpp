// The statement of account as a page on a real store: its opening in both modes,
// the missing partner, the name check (a supplier on the receivable page, an
// unknown name), the statement built from the reply and one request for the
// lines of all sales and one for all purchases, the opening row as the balance
// before the period and the last balance as the partner's stored one, the
// options that shape the columns, the messages, the layout and the keys.
#include "StatementRig.h"

#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using D = CDlgStatementAccount;
using namespace statement;

// Gives each test two products and a common period. The partners and bills are stored by the tests
// themselves, so each one can work out its balances from what it booked.
class StatementPage : public StatementRig {
  protected:
    void SetUp() override
    {
        StatementRig::SetUp();
        cola = NewProduct("可乐");
        sprite = NewProduct("雪碧");
    }
    // Bills dated before this day go into the opening balance; the tests book in January or
    // February 2026 for that.
    const CTime start = Day(2026, 3, 1);
    const CTime end = Day(2030, 12, 31);
    int cola = 0;
    int sprite = 0;
};

TEST_F(StatementPage, OpensInEitherModeWithoutAskingTheStore)
{
    const struct {
        const char16_t* mode;
        const char* title;
        const char* label;
        const char* hint;
        // The headings of the increase, paid and end columns, in that order; they are the ones
        // whose words depend on the mode.
        const char* headers[3];
    } cases[] = {
        {u"应收", "应收对账单", "客  户：", "请选择客户", {"增加应收款", "收回应收款", "期末应收款"}},
        {u"应付", "应付对账单", "供应商：", "请选择供应商", {"增加应付款", "支付应付款", "期末应付款"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Open(c.mode);
        EXPECT_EQ(Utf8(ItemText(D::IDC_CAPTION)), c.title);
        EXPECT_EQ(Utf8(ItemText(D::IDC_PARTNER_LABEL)), c.label);
        // The hint is read back as the box's own text, so code that takes the partner's name must
        // tell the two apart.
        EXPECT_EQ(Utf8(ItemText(D::IDC_PARTNER)), c.hint) << "the grey hint of the empty box";
        EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本月");
        CTime from;
        dlg->m_frame.m_dtStart.GetTime(from);
        EXPECT_EQ(from.GetDay(), 1);
        EXPECT_FALSE(Visible(D::IDC_DATE_LABEL));
        EXPECT_EQ(SSGetMaxCols(grid), 12);
        // Columns 0 to 8 read the same in both modes. They hold with the store options as the rig
        // leaves them; the price heading changes with the discount option.
        const char* fixed[] = {"行号", "货品代码", "品名规格", "单位", "数量", "原价", "金额", "备注", "整单折扣金额"};
        for (long col = 0; col <= 8; ++col)
            EXPECT_EQ(Cell(col, 0), fixed[col]) << col;
        for (long col = kColIncrease; col <= kColEnd; ++col)
            EXPECT_EQ(Cell(col, 0), c.headers[col - kColIncrease]) << col;
        // The product's id is kept in the grid in a column of no width: it can be read from the
        // cell but is not seen.
        EXPECT_EQ(SSGetColWidthInPixels(grid, kColProductId), 0);
        EXPECT_EQ(Cell(0, 1), "1") << "row headers count from row 1";
        EXPECT_EQ(Cell(kColCode, 1), "");
        for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
            EXPECT_FALSE(Enabled(id)) << id;
        // Lets pending work finish first, so a request sent late by the opening would be caught
        // too.
        Settle();
        EXPECT_TRUE(Sent().empty()) << "the page waits for 统计";
        dlg->DestroyWindow();
    }
}

TEST_F(StatementPage, WithoutAPartnerTheBalloonAsksForOneAndNothingIsSent)
{
    for (const char16_t* mode : {u"应收", u"应付"}) {
        Open(mode);
        // Compared through a u16string, as == between two character pointers would compare
        // addresses and not the text.
        const std::string want = mode == std::u16string(u"应收") ? "请选择客户！" : "请选择供应商！";
        // Two ways of having no partner: the box as it was opened, and the hint's own words set as
        // its text. Both must count as empty.
        for (const CString& typed : {CString(), CString(dlg->Texts().pszHint)}) {
            SCOPED_TRACE(Utf8(typed));
            if (!typed.IsEmpty())
                dlg->m_edPartner.SetWindowText(typed);
            Settle();
            // Cleared after the page has settled, so what is counted below can come from the click
            // alone.
            recorder->Clear();
            Click(D::IDC_STATISTICS);
            Settle();
            EXPECT_EQ(Utf8(dlg->m_partnerBalloon.GetShownText()), want);
            // The focus goes to the box the balloon asks about, so the operator can type at once.
            EXPECT_EQ(::GetFocus(), dlg->m_edPartner.GetSafeHwnd());
            EXPECT_TRUE(Sent().empty());
            // Hidden so that the next pass reads the balloon of its own click and not this one.
            dlg->m_partnerBalloon.HideTooltip();
        }
        dlg->DestroyWindow();
    }
}

TEST_F(StatementPage, ACustomersStatementListsItsBillsWithTheirLinesAndTheRunningBalance)
{
    // The balance runs 100, then + 76.50 - 20 = 156.50, then - 30 = 126.50, then - 15 = 111.50.
    // The grid holds the opening in row 1, the sale in 2 with lines in 3 and 4, the receipt in 5,
    // the order in 6 and the totals in 7.
    const int customer = NewPartner(1, "对账客户");
    // Billed on the same day as the customer's sale, so a statement that mixed up the partners
    // would show one bill too many.
    const int other = NewPartner(1, "别家客户");
    StoreBill(true, customer, u"2026-02-20", {{cola, 1, 10, 10}}); // 100 owed before the period
    const int sale =
        StoreBill(true, customer, u"2026-03-05", {{cola, 1, 2.5, 10}, {sprite, 2, 30, 2}}, 0.9, 20, u"九折");
    StorePayment(3, customer, u"2026-03-06", 30);
    const int order = StoreOrder(customer, cola, u"2026-03-07", 3, 15);
    StoreBill(true, other, u"2026-03-05", {{cola, 1, 10, 1}});
    Open();

    Build(u"对账客户", start, end);
    EXPECT_EQ(Utf8(ShownText()), "");
    // The whole sequence is compared: an added, missing or reordered request fails here, and so
    // does one request per bill in place of one for all.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"rec.r", "rec.r", "rec.r", "rpt.rece.stat.detail", "saleitem.r", "puritem.r"}))
        << "one request for the lines of every sale and one for every purchase";
    const Json::Value detail = Request("rpt.rece.stat.detail");
    EXPECT_EQ(detail["company_id"].asInt(), customer);
    EXPECT_EQ(detail["from_on"].asString(), "2026-03-01");
    EXPECT_EQ(detail["to_on"].asString(), "2030-12-31");
    EXPECT_EQ(Request("saleitem.r")["bill_ids"].asString(), std::to_string(sale) + "," + std::to_string(order))
        << "the order's id goes with the sales";
    // The purchase request goes out even when there is no purchase, with an empty list of ids.
    EXPECT_EQ(Request("puritem.r")["bill_ids"].asString(), "");

    EXPECT_EQ(Cell(kColCode, 1), "2026-03-01 期初");
    EXPECT_EQ(Cell(kColEnd, 1), "100.00") << "the balance before the period";
    const std::string saleRow = Cell(kColCode, 2);
    EXPECT_EQ(saleRow.rfind("2026-03-05 销售单 XSD", 0), 0u) << saleRow;
    // 2.5 × 10 + 30 × 2 = 85 before the discount. At 0.9 the customer owes 76.50, and the 8.50
    // between them stands in the discount column.
    EXPECT_EQ(Cell(kColAmount, 2), "85.00");
    EXPECT_EQ(Cell(kColRemark, 2), "九折");
    EXPECT_EQ(Cell(kColDiscount, 2), "8.50");
    EXPECT_EQ(Cell(kColIncrease, 2), "76.50");
    EXPECT_EQ(Cell(kColPaid, 2), "20.00");
    EXPECT_EQ(Cell(kColEnd, 2), "156.50");
    COLORREF back = 0, fore = 0;
    SSGetColor(grid, kColAmount, 2, &back, &fore);
    EXPECT_EQ(back, RGB(255, 255, 218));
    EXPECT_EQ(fore, RGB(40, 55, 100));

    EXPECT_EQ(Cell(kColName, 3), "可乐");
    EXPECT_EQ(Cell(kColUnit, 3), "个");
    EXPECT_EQ(Cell(kColQty, 3), "10.00");
    EXPECT_EQ(Cell(kColPrice, 3), "2.50");
    EXPECT_EQ(Cell(kColAmount, 3), "25.00");
    EXPECT_EQ(Cell(kColProductId, 3), std::to_string(cola));
    // Balances stand in the rows of the bills; a line under a bill leaves the column blank.
    EXPECT_EQ(Cell(kColEnd, 3), "");
    EXPECT_EQ(Cell(kColName, 4), "雪碧");
    EXPECT_EQ(Cell(kColUnit, 4), "箱") << "a line in the second unit";
    EXPECT_EQ(Cell(kColAmount, 4), "60.00");

    EXPECT_EQ(Cell(kColCode, 5).rfind("2026-03-06 收款单 SKD", 0), 0u) << Cell(kColCode, 5);
    EXPECT_EQ(Cell(kColIncrease, 5), "");
    EXPECT_EQ(Cell(kColPaid, 5), "30.00");
    EXPECT_EQ(Cell(kColEnd, 5), "126.50");

    EXPECT_EQ(Cell(kColCode, 6).rfind("2026-03-07 销售订单 XSDD", 0), 0u) << Cell(kColCode, 6);
    EXPECT_EQ(Cell(kColDiscount, 6), "");
    // An order does not add to what is owed. Its deposit counts as paid, so it lowers the balance.
    EXPECT_EQ(Cell(kColIncrease, 6), "");
    EXPECT_EQ(Cell(kColPaid, 6), "15.00") << "the deposit";
    EXPECT_EQ(Cell(kColEnd, 6), "111.50");
    EXPECT_EQ(Cell(kColCode, 7), "合计") << "a sale order has no lines; the other customer's bill is not there";
    EXPECT_EQ(Cell(kColIncrease, 7), "76.50");
    // 20 with the sale, 30 by the receipt and the deposit of 15.
    EXPECT_EQ(Cell(kColPaid, 7), "65.00");
    // One pixel less than an ordinary row's 23. The second build below looks at this same row to
    // see the height put back.
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 7), 22);
    SSGetColor(grid, kColIncrease, 7, &back, &fore);
    EXPECT_EQ(back, RGB(240, 240, 240));
    EXPECT_EQ(fore, RGB(0, 0, 165));
    EXPECT_EQ(Cell(kColCode, 8), "");

    EXPECT_EQ(Cell(kColEnd, 6), Utf8(CUtils::FormatNumber(StoredBalance(customer), 2)))
        << "the last balance is what the customer owes";
    // Sale, two lines, receipt and order; neither the opening nor the totals row is counted.
    EXPECT_EQ(dlg->m_nBuiltRows, 5);
    EXPECT_EQ(dlg->m_nTotalsRow, 7);
    for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Active(), std::make_pair(1L, 1L));

    // A second build starts afresh: the bill rows' look and the totals row's go.
    Build(u"别家客户", start, end);
    // One bill with one line: opening, bill, line, totals.
    EXPECT_EQ(Cell(kColCode, 4), "合计");
    EXPECT_EQ(Cell(kColCode, 7), "");
    // Row 7 held the totals before. Its height and colours belong to the row and not to its text,
    // so clearing the cells alone would leave them behind.
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 7), 23);
    SSGetColor(grid, kColIncrease, 7, &back, &fore);
    EXPECT_EQ(back, RGB(255, 255, 255));
}

// Amounts sent with more decimals than cents are booked at cents (an opening of 0.3345
// at 0.33, each bill of 1.004 at 1.00); the statement closes on what the customer owes,
// its stored balance.
TEST_F(StatementPage, TheLastBalanceIsThePartnersStoredBalanceToTheFen)
{
    const int customer = NewPartner(1, "零头客户");
    StoreBill(true, customer, u"2026-02-01", {{cola, 1, 0.3345, 1}});
    for (const char16_t* date : {u"2026-03-02", u"2026-03-03", u"2026-03-04"})
        StoreBill(true, customer, date, {{cola, 1, 1.004, 1}});
    Open();
    Build(u"零头客户", start, end);
    // The opening is row 1, the bills are rows 2, 4 and 6, each with its line below, so the last
    // balance is in row 6.
    ASSERT_EQ(dlg->m_nTotalsRow, 8) << "opening, three bills with a line each, totals";
    EXPECT_EQ(Cell(kColEnd, 1), "0.33");
    // Adding the unrounded amounts would give 0.3345 + 3.012 = 3.3465, shown as 3.35. Each bill
    // has to be rounded before it is added.
    EXPECT_EQ(Cell(kColEnd, 6), "3.33") << "0.33 + 3 × 1.00";
    EXPECT_EQ(Cell(kColEnd, 6), Utf8(CUtils::FormatNumber(StoredBalance(customer), 2)));
    // The stored number itself is compared, not just its two-decimal text, so the balance is at
    // cents in the store as well.
    EXPECT_EQ(StoredBalance(customer), 3.33);
    EXPECT_EQ(Cell(kColIncrease, 8), "3.00");
}

TEST_F(StatementPage, ASuppliersNameOnTheReceivablePagePassesTheCheck)
{
    const int supplier = NewPartner(2, "对账供应商");
    // A purchase, so its id has to go with the purchase lines although the page is the receivable
    // one.
    const int purchase = StoreBill(false, supplier, u"2026-03-09", {{sprite, 1, 4, 6}});
    Open(u"应收");
    Build(u"对账供应商", start, end);
    EXPECT_EQ(CountSent("rpt.rece.stat.detail"), 1);
    // The name was resolved to the supplier's id; the receivable page does not limit the check to
    // customers.
    EXPECT_EQ(Request("rpt.rece.stat.detail")["company_id"].asInt(), supplier);
    EXPECT_EQ(Request("puritem.r")["bill_ids"].asString(), std::to_string(purchase));
    EXPECT_EQ(Cell(kColCode, 2).rfind("2026-03-09 进货单 JHD", 0), 0u) << Cell(kColCode, 2);
    EXPECT_EQ(Cell(kColName, 3), "雪碧");
    EXPECT_EQ(Cell(kColCode, 4), "合计");
}

TEST_F(StatementPage, APayableStatementReadsThePaidColumn)
{
    const int supplier = NewPartner(2, "应付供应商");
    StoreBill(false, supplier, u"2026-03-09", {{sprite, 1, 4, 6}}, 1, 10);
    StorePayment(4, supplier, u"2026-03-10", 5);
    Open(u"应付");
    Build(u"应付供应商", start, end);
    EXPECT_EQ(CountSent("rpt.paya.stat.detail"), 1);
    // The mode picks the report: the payable page must not ask for the receivable one as well.
    EXPECT_EQ(CountSent("rpt.rece.stat.detail"), 0);
    EXPECT_EQ(Cell(kColIncrease, 2), "24.00");
    EXPECT_EQ(Cell(kColPaid, 2), "10.00");
    EXPECT_EQ(Cell(kColCode, 4).rfind("2026-03-10 付款单 FKD", 0), 0u) << Cell(kColCode, 4);
    EXPECT_EQ(Cell(kColPaid, 4), "5.00");
    // 4 × 6 = 24, less 10 paid with the purchase and 5 by the payment, leaves 9. The payment is in
    // row 4 because the purchase's line takes row 3.
    EXPECT_EQ(Cell(kColEnd, 4), "9.00");
    EXPECT_EQ(Cell(kColEnd, 4), Utf8(CUtils::FormatNumber(StoredBalance(supplier), 2)));
}

TEST_F(StatementPage, AnUnknownNameLeavesTheGridEmptyWithoutAMessage)
{
    const int customer = NewPartner(1, "老客户");
    StoreBill(true, customer, u"2026-03-05", {{cola, 1, 10, 1}});
    Open();
    // A good statement first, so that there are rows to empty and enabled buttons to keep.
    Build(u"老客户", start, end);
    ASSERT_EQ(Cell(kColCode, 4), "合计");
    recorder->Clear();
    ShownText();

    Build(u"无此单位", start, end);
    // An id left from an earlier pick must not stand in for a name that is not found: the second
    // click has to drop it and send no report request.
    dlg->m_strPartnerId = u"7"; // as a pick would have left it
    Click(D::IDC_STATISTICS);
    Settle();
    EXPECT_EQ(Utf8(ShownText()), "");
    EXPECT_EQ(CountSent("rpt.rece.stat.detail"), 0);
    EXPECT_TRUE(dlg->m_strPartnerId.IsEmpty());
    // Rows 1 to 4 are the whole of the statement before, from its opening to its totals.
    for (long row = 1; row <= 4; ++row)
        EXPECT_EQ(Cell(kColCode, row), "") << row;
    // The buttons keep the state of the build before.
    EXPECT_TRUE(Enabled(D::IDC_PRINT));
}

TEST_F(StatementPage, APeriodWithoutBillsShowsTheOpeningAndTheTotals)
{
    const int customer = NewPartner(1, "静默客户");
    StoreBill(true, customer, u"2026-01-10", {{cola, 1, 12.5, 2}});
    Open();
    Build(u"静默客户", start, end);
    EXPECT_EQ(Cell(kColEnd, 1), "25.00");
    EXPECT_EQ(Cell(kColCode, 2), "合计");
    EXPECT_EQ(Cell(kColIncrease, 2), "0.00");
    EXPECT_EQ(Cell(kColPaid, 2), "0.00");
    // Zero built rows is still a statement: the opening and the totals are there, so print and
    // export are enabled.
    EXPECT_EQ(dlg->m_nBuiltRows, 0);
    EXPECT_TRUE(Enabled(D::IDC_PRINT));
    EXPECT_TRUE(Enabled(D::IDC_EXPORT));
}

TEST_F(StatementPage, TheStoreOptionsShapeTheColumns)
{
    const int customer = NewPartner(1, "选项客户");
    // The price has four decimals so that rounding shows: 2.1357 × 3 = 6.4071 gives 6.41, while
    // the displayed 2.14 × 3 would give 6.42.
    StoreBill(true, customer, u"2026-03-05", {{cola, 1, 2.1357, 3}});
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        // Set before the page opens, and a new page is opened for each value, so nothing here
        // covers an option changed under an open page.
        g_pMainDlg->m_nIsProdCode = option;
        g_pMainDlg->m_nIsUseEachDiscount = option;
        g_pMainDlg->m_nCountDecimals = option ? 3 : 2;
        g_pMainDlg->m_nPriceDecimals = option ? 4 : 2;
        Open();
        Build(u"选项客户", start, end);
        // A hidden code column keeps its number and has width 0, so the column constants hold
        // under both options.
        EXPECT_EQ(SSGetColWidthInPixels(grid, kColCode) > 0, option == 1);
        EXPECT_EQ(Cell(kColPrice, 0), option ? "折后价" : "原价");
        // The summary of a bill row stands over columns 1 to 5 whether or not 1 is shown.
        EXPECT_EQ(Cell(kColCode, 2).rfind("2026-03-05 销售单", 0), 0u);
        EXPECT_EQ(Cell(kColCode, 1), "2026-03-01 期初");
        EXPECT_EQ(Cell(kColQty, 3), option ? "3.000" : "3.00");
        EXPECT_EQ(Cell(kColPrice, 3), option ? "2.1357" : "2.14");
        // The same under both options: the decimals shape how the price is shown and not what the
        // amount is worked out from.
        EXPECT_EQ(Cell(kColAmount, 3), "6.41");
        dlg->DestroyWindow();
    }
}

TEST_F(StatementPage, MessagesFromThePickerAndFromThePartnerLists)
{
    const int customer = NewPartner(1, "名单客户");
    StoreBill(true, customer, u"2026-03-05", {{cola, 1, 10, 1}});
    Open();
    // The message carries bare pointers to the two texts. SendMessage returns after the handler
    // has run, so a local string lives long enough; a posted message would not give that.
    const CString id = u"42";
    EXPECT_EQ(dlg->SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(u"名单客户"),
                               reinterpret_cast<LPARAM>(id.GetString())),
              1);
    EXPECT_EQ(Utf8(dlg->m_strPartnerId), "42");

    // No name: nothing happens.
    EXPECT_EQ(dlg->SendMessage(D::WM_OPEN_STATEMENT, reinterpret_cast<WPARAM>(u"应收对账单"), 0), 0);
    Settle();
    EXPECT_TRUE(Sent().empty());

    // The message brings a name but no dates, so the period is set on the page beforehand.
    SetPeriod(start, end);
    const CString name = u"名单客户";
    EXPECT_EQ(dlg->SendMessage(D::WM_OPEN_STATEMENT, reinterpret_cast<WPARAM>(u"应收对账单"),
                               reinterpret_cast<LPARAM>(name.GetString())),
              0);
    Settle();
    EXPECT_EQ(Utf8(ItemText(D::IDC_PARTNER)), "名单客户");
    EXPECT_EQ(CountSent("rpt.rece.stat.detail"), 1);
    // The customer's own id and not the "42" the pick above left: opening by name looks the
    // partner up again.
    EXPECT_EQ(Request("rpt.rece.stat.detail")["company_id"].asInt(), customer);
    EXPECT_EQ(Cell(kColCode, 4), "合计");
}

TEST_F(StatementPage, TheLayoutPlacesTheBandsAndSizesTheGrid)
{
    Open(u"应收", 1000, 700);
    // The top band is laid out from the right: the query button ends 10 pixels before the edge and
    // the others follow to its left, all from 3 to 27 in height. The lower band starts from the
    // left.
    const struct {
        int id;
        CRect want;
    } placed[] = {
        {D::IDC_CAPTION, CRect(15, 3, 95, 27)},      {D::IDC_STATISTICS, CRect(930, 3, 990, 27)},
        {D::IDC_END_DATE, CRect(835, 3, 920, 27)},   {D::IDC_TO_LABEL, CRect(822, 3, 834, 27)},
        {D::IDC_START_DATE, CRect(736, 3, 821, 27)}, {D::IDC_PERIOD_DROP, CRect(711, 3, 736, 27)},
        {D::IDC_PERIOD, CRect(661, 3, 711, 27)},     {D::IDC_PARTNER_DROP, CRect(626, 3, 651, 27)},
        {D::IDC_PARTNER, CRect(426, 3, 626, 27)},    {D::IDC_PARTNER_LABEL, CRect(376, 3, 426, 27)},
        {D::IDC_EXPORT, CRect(10, 42, 60, 67)},      {D::IDC_PRINT, CRect(70, 42, 130, 67)},
        {D::IDC_PREVIEW, CRect(130, 42, 170, 67)},
    };
    for (const auto& p : placed)
        EXPECT_EQ(Placed(p.id), p.want) << p.id;
    // (700 - 15 - 77 - 26) / 23 rows fit.
    EXPECT_EQ(dlg->m_nVisibleRows, 25);
    EXPECT_EQ(SSGetMaxRows(grid), 25);
    // The height is the header's 26 plus whole rows, so the grid ends at 678 and not at the page's
    // lower edge.
    EXPECT_EQ(Placed(D::IDC_GRID), CRect(0, 77, 1000, 77 + 26 + 25 * 23));
    EXPECT_EQ(Cell(0, 25), "25");
    // With nothing built the rows fit the page and the drawn bar stands at the right edge, 15
    // wide, beside the grid's last column.
    EXPECT_TRUE(Visible(D::IDC_BAR));
    EXPECT_EQ(Placed(D::IDC_BAR_UP), CRect(985, 77, 1000, 95));
    EXPECT_EQ(Placed(D::IDC_BAR_DOWN).bottom, 77 + 26 + 25 * 23);

    // A statement longer than the page: the grid scrolls, one more row shows, no drawn bar.
    dlg->m_nDataRows = 40;
    // Row count and data count are set by hand and go together; LayoutPage then decides from them,
    // with no statement of 40 rows in the store.
    dlg->SetGridRows(40);
    dlg->LayoutPage();
    EXPECT_EQ(dlg->m_nVisibleRows, 26);
    EXPECT_EQ(SSGetMaxRows(grid), 40);
    EXPECT_FALSE(Visible(D::IDC_BAR));

    // The rights, at every layout.
    const struct {
        std::initializer_list<const char16_t*> rights;
        bool exportShown, printShown;
    } rights[] = {{{u"1902"}, true, false}, {{u"1901"}, false, true}, {{u"2001", u"2002"}, false, false}};
    // Right 1902 shows the export and 1901 the print and the preview together; holding other
    // rights shows none of the three. LayoutPage has to run after a change of rights for it to be
    // seen.
    for (const auto& r : rights) {
        OnlyRights(r.rights);
        dlg->LayoutPage();
        EXPECT_EQ(Visible(D::IDC_EXPORT), r.exportShown);
        EXPECT_EQ(Visible(D::IDC_PRINT), r.printShown);
        EXPECT_EQ(Visible(D::IDC_PREVIEW), r.printShown);
    }
}

TEST_F(StatementPage, KeysNeitherCloseThePageNorBuildFromThePartnerBox)
{
    Open();
    dlg->m_edPartner.SetFocus();
    dlg->m_edPartner.SetWindowText(u"某人"); // no partner matches: the picker stays closed
    Settle();
    recorder->Clear();
    // True means the page took the key itself. Left to the dialog, Enter and Escape would act as
    // its OK and Cancel.
    EXPECT_TRUE(KeyDown(VK_RETURN));
    EXPECT_TRUE(KeyDown(VK_ESCAPE));
    Settle();
    EXPECT_TRUE(Sent().empty()) << "Enter in the partner box without a picker does nothing";
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));

    ::SetFocus(grid);
    // Asserted because the arrow keys wrap only for a focus that counts as inside the grid;
    // without it the checks below would test nothing.
    ASSERT_TRUE(pagesteps::FocusInGrid(grid));
    const long last = SSGetMaxRows(grid);
    SSSetActiveCell(grid, 2, last);
    EXPECT_TRUE(KeyDown(VK_DOWN));
    // Pairs are column, row: the column stays at 2 while the row wraps.
    EXPECT_EQ(Active(), std::make_pair(2L, 1L)) << "from the last row to row 1";
    EXPECT_TRUE(KeyDown(VK_UP));
    EXPECT_EQ(Active(), std::make_pair(2L, last));

    // Enter on 统计 builds (here: asks for a partner).
    dlg->m_edPartner.SetWindowText(u"");
    // The same key as above with another focus. The balloon proves that the query ran, with no
    // partner or bill needed in the store.
    dlg->m_frame.m_btnQuery.SetFocus();
    EXPECT_TRUE(KeyDown(VK_RETURN));
    EXPECT_EQ(Utf8(dlg->m_partnerBalloon.GetShownText()), "请选择客户！");
}

TEST_F(StatementPage, DatesChangedByHandAreCorrectedAtTheStartOnly)
{
    Open();
    const struct {
        const char* name;
        bool bStart;
        CTime changed;
        CTime wantStart, wantEnd;
    } cases[] = {
        {"start in 1998", true, Day(1998, 5, 1), Day(1999, 12, 31), Day(2026, 3, 31)},
        {"start after the end", true, Day(2026, 4, 9), Day(2026, 3, 31), Day(2026, 3, 31)},
        {"end before the start", false, Day(2026, 2, 2), Day(2026, 3, 1), Day(2026, 3, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins from the whole of March, so the correction made in one does not carry
        // over to the next.
        SetPeriod(Day(2026, 3, 1), Day(2026, 3, 31));
        // Put back by hand, so the "自定义" expected below can come from this change alone.
        dlg->m_frame.m_edPeriod.SetWindowText(u"本月");
        recorder->Clear();
        ChangeDate(c.bStart, c.changed);
        EXPECT_EQ(DayText(dlg->m_frame.m_tmStart), DayText(c.wantStart));
        EXPECT_EQ(DayText(dlg->m_frame.m_tmEnd), DayText(c.wantEnd));
        CTime shown;
        dlg->m_frame.m_dtStart.GetTime(shown);
        // The corrected day has to reach the picker as well as the stored member, or the page
        // would show one period and query another.
        EXPECT_EQ(DayText(shown), DayText(c.wantStart));
        EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "自定义");
        EXPECT_TRUE(Sent().empty()) << "a date alone builds nothing";
    }
}

} // namespace
} // namespace oxa::test
