// The journal's balance, lists, chart, vouchers, statements and transfers over a
// small month of bills and entries (golden input), on both number declarations.
#include <Golden.h>
#include <OlderLayoutSuite.h>

#include <MVBLL/AccountBLL.h>

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>

namespace oxa::test {
namespace {

class LegacyAccountReports : public OlderLayoutSuite {
protected:
    void LoadMarch() { LoadGolden(db(), "reports/accounts/march.golden"); }
    double BalanceAt(const char16_t* date, const char16_t* account)
    {
        CppSQLite3Query row = journal.GetAccountHeader(db(), date, err, account);
        EXPECT_FALSE(row.isNull()) << Utf8(err);
        return row.isNull() || row.eof() ? -1.0 : row.getFloatField(u"Balance", -1.0);
    }

    CAccountBLL journal;
    CString err;
    int count = -1;
};

TEST_P(LegacyAccountReports, NoMovementGivesOneRowOfBalanceZero)
{
    EXPECT_DOUBLE_EQ(BalanceAt(u"2015-03-15", u""), 0.0);
}

TEST_P(LegacyAccountReports, BalanceAtTheStartOfADay)
{
    LoadMarch();
    // Opening 1000 and the sale of 200 received on the 10th.
    EXPECT_DOUBLE_EQ(BalanceAt(u"2015-03-10", u"银行"), 1000.0);
    EXPECT_DOUBLE_EQ(BalanceAt(u"2015-03-15", u"银行"), 1200.0);
    // The first of a month: closed months and openings only (March's own month row is not read).
    EXPECT_DOUBLE_EQ(BalanceAt(u"2015-03-01", u"现金"), 300.0);
    EXPECT_DOUBLE_EQ(BalanceAt(u"2015-03-01", u""), 1300.0);
}

TEST_P(LegacyAccountReports, ItemChartFillsItsSlotsAndCountsEveryItem)
{
    LoadMarch();
    CString rows[2][2];
    EXPECT_EQ(journal.GetAccReportChartData(db(), 2, u"支出", u"", u"2015-03-01", u"2015-03-20", rows, err), 5);
    EXPECT_EQ(Utf8(rows[0][0]), "[员工工资和奖...]");
    EXPECT_EQ(Utf8(rows[0][1]), "500.00000000");
    EXPECT_EQ(Utf8(rows[1][0]), "[房租]");
    EXPECT_EQ(Utf8(rows[1][1]), "300.00000000");
}

TEST_P(LegacyAccountReports, CustomerStatementLeavesOutAPaidBillButListsEveryReceipt)
{
    LoadMarch();
    CppSQLite3Query lines = journal.GetStatementAccountByCust(db(), u"2015-03-01", u"2015-03-31", u"甲公司", count, err);
    ASSERT_FALSE(lines.isNull()) << Utf8(err);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Joined(lines, u"ProductCode"),
              "2015-03-12 收款 SK001|2015-03-13 收款 SK002|2015-03-14 收款 SK003|2015-03-16 销售 XSD101|SP1");
    lines = journal.GetStatementAccountByCust(db(), u"2015-03-16", u"2015-03-16", u"", count, err);
    ASSERT_FALSE(lines.eof());
    EXPECT_DOUBLE_EQ(lines.getFloatField(u"DisAmount"), 290.0);
    EXPECT_DOUBLE_EQ(lines.getFloatField(u"AddAmount"), 10.0);
    EXPECT_DOUBLE_EQ(lines.getFloatField(u"PayAmount"), 90.0);
    EXPECT_DOUBLE_EQ(lines.getFloatField(u"EndAmount"), 200.0);
    // The supplier's side of the same sale carries the signs turned.
    lines = journal.GetStatementAccountBySupply(db(), u"2015-03-16", u"2015-03-16", u"", count, err);
    ASSERT_FALSE(lines.eof());
    EXPECT_DOUBLE_EQ(lines.getFloatField(u"EndAmount"), -200.0);
}

TEST_P(LegacyAccountReports, VoucherListSumsPerVoucherWithoutDetail)
{
    LoadMarch();
    CppSQLite3Query vouchers = journal.GetAccBillList(db(), 1, u"", u"2015-03-01", u"2015-03-31", count, 0);
    ASSERT_FALSE(vouchers.isNull());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Joined(vouchers, u"AccountCode"), "SK001|SK002|SK003");
    vouchers = journal.GetAccBillList(db(), 1, u"SK003", u"2015-03-01", u"2015-03-31", count, 0);
    ASSERT_FALSE(vouchers.eof());
    EXPECT_DOUBLE_EQ(vouchers.getFloatField(u"InAmount"), 50.0);
    vouchers = journal.GetAccBillList(db(), 1, u"", u"2015-03-01", u"2015-03-31", count, 1);
    EXPECT_EQ(count, 4);
    // A search word is literal: "%" matches no voucher.
    journal.GetAccBillList(db(), 1, u"%", u"2015-03-01", u"2015-03-31", count, 0);
    EXPECT_EQ(count, 0);
}

TEST_P(LegacyAccountReports, TransferDetailsGiveBothAccounts)
{
    LoadMarch();
    CString amount, in, out;
    EXPECT_EQ(journal.GetZJZKInfo(db(), 12, amount, in, out, err), 1);
    EXPECT_EQ(Utf8(in), "现金");
    EXPECT_EQ(Utf8(out), "银行");
    EXPECT_DOUBLE_EQ(_wtof(amount), 400.0);
}

TEST_P(LegacyAccountReports, ListsCountTheirRows)
{
    LoadMarch();
    CppSQLite3Query rows = journal.GetAccountListDetail(db(), u"2015-03-10", u"2015-03-10", u"银行", count, err);
    ASSERT_FALSE(rows.isNull()) << Utf8(err);
    EXPECT_EQ(count, 1); // the paid sale; its day entry is not a journal row of the book
    EXPECT_EQ(Joined(rows, u"ProjectName"), "销售收入");
    rows = journal.GetAccReportList(db(), u"支出", u"", u"2015-03-01", u"2015-03-31", count, err);
    EXPECT_EQ(count, 5); // transfers left out
    rows = journal.GetAccReportDetailList(db(), u"", u"房", u"2015-03-01", u"2015-03-31", count, err);
    EXPECT_EQ(Joined(rows, u"ProjectName"), "房租");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyAccountReports, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
