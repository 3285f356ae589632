// The staged rows of the journal's print fills and of the partner list, read back
// the way the print side reads them.
#include <OlderLayoutSuite.h>
#include <PrintReadBack.h>

#include <MVBLL/AccountBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/CustomerBLL.h>

namespace oxa::test {
namespace {

// Stages the journal prints and the partner list in SysPrintData and checks them, mostly through
// the reading helpers of the print side. Entry writes journal rows; a test then registers the
// value names under the print's kind, calls the fill and reads the names back under that same
// kind. The fills report through the shared count and message. The partner list is read with plain
// SQL instead, as its entry and record numbers are what matters there.
class LegacyAccountPrints : public OlderLayoutSuite {
protected:
    LegacyAccountPrints()
    {
        // These three values feed the store header that the prints stage beside their rows.
        store.Exec(u"UPDATE SystemInfo SET CompanyName = '小店', StoreAddress = '东街1号', Contact = '王'");
    }
    void Entry(const char16_t* date, const char16_t* code, int projectId, const char16_t* item, int type,
               const char16_t* kind, double in, double out)
    {
        // The new ID is one above the highest, and IFNULL makes the first one 1 in an empty table.
        // Partner and settlement account are fixed, so the entries differ just in date, code,
        // item, kinds and amounts.
        mvbll::BoundDML(db(),
                        u"INSERT INTO Account (AccountID, AccountDate, AccountCode, CompanyName, SettleAcctName, "
                        u"ProjectID, ProjectName, ProjectType, AccountType, InAmount, OutAmount, AccountDesp) "
                        u"VALUES ((SELECT IFNULL(MAX(AccountID), 0) + 1 FROM Account), ?, ?, '甲公司', '现金', ?, ?, "
                        u"?, ?, ?, ?, '')",
                        date, code, projectId, item, type, kind, in, out);
    }
    long long Staged() { return store.Scalar(u"SELECT COUNT(*) FROM SysPrintData"); }

    CAccountBLL journal;
    CString msg;
    // The start value differs from any expected count, so a fill without rows must still write its
    // 0.
    int count = -1;
};

TEST_P(LegacyAccountPrints, ReceiptListWithoutRowsStagesNothing)
{
    // An empty range stages no header either, unlike the stock bill reports, which still stage
    // theirs.
    journal.InsertAccBillListPrintData(db(), 1, u"", u"2015-03-01", u"2015-03-31", count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Staged(), 0);
}

TEST_P(LegacyAccountPrints, ReceiptListTotalsItsVouchers)
{
    Entry(u"2015-03-12", u"SK001", 3, u"收订金/欠款", 2, u"收入", 100, 0);
    Entry(u"2015-03-13", u"SK002", 3, u"收订金/欠款", 2, u"收入", 50.5, 0);
    PrintCatalogueAdd(db(), u"收款单列表",
                      {u"StoreName", u"StoreAddr", u"StoreLink", u"BeginDate", u"EndDate", u"RowNo", u"BillDate",
                       u"BillCode", u"CompanyName", u"Remark", u"ItemAmount", u"TotalAmount"});
    journal.InsertAccBillListPrintData(db(), 1, u"", u"2015-03-01", u"2015-03-31", count);
    EXPECT_EQ(count, 2);
    // The two vouchers make 100 + 50.5 = 150.5, and the total is staged once, not once for each
    // voucher.
    EXPECT_EQ(PrintReadBack(db(), u"收款单列表", u"TotalAmount"), "150.50000000");
    EXPECT_EQ(PrintReadBack(db(), u"收款单列表", u"BillCode"), "SK001|SK002");
    // The header values stand at entry 1 here, together with the first voucher, and not at an
    // entry of their own.
    EXPECT_EQ(PrintReadBack(db(), u"收款单列表", u"BeginDate", 1), "2015-03-01");
    // An empty answer means that the reader finds all the staged rows, so the names registered
    // above have to cover what the fill writes.
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), u"收款单列表"), "");
}

TEST_P(LegacyAccountPrints, SummaryRunsTheBalanceDownItsItems)
{
    Entry(u"2015-03-05", u"", 20, u"服务费", 3, u"收入", 100, 0);
    Entry(u"2015-03-06", u"", 21, u"房租", 3, u"支出", 0, 30);
    PrintCatalogueAdd(db(), u"收支汇总",
                      {u"ProjectName", u"InAmount", u"OutAmount", u"Balance", u"RowNo", u"StoreName", u"StoreAddr",
                       u"StoreLink", u"AccountSdt", u"AccountEdt", u"AccountType", u"AccProType", u"SumInAmount",
                       u"SumOutAmount", u"SumBalance"});
    journal.InsertAccReportPrintData(db(), u"", u"", u"2015-03-01", u"2015-03-31", 0, u"收支汇总", count, msg);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(PrintReadBack(db(), u"收支汇总", u"ProjectName"), "服务费|房租");
    // The balance runs on from item to item: income of 100 gives 100, and the expense of 30 leaves
    // 70, which is also the final sum.
    EXPECT_EQ(PrintReadBack(db(), u"收支汇总", u"Balance"), "100.00000000|70.00000000");
    EXPECT_EQ(PrintReadBack(db(), u"收支汇总", u"SumBalance"), "70.00000000");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), u"收支汇总"), "");
}

TEST_P(LegacyAccountPrints, JournalWithoutAnOpeningBalanceStartsAtZero)
{
    Entry(u"2015-03-05", u"", 20, u"服务费", 3, u"收入", 100, 0);
    // No month sums to read: the opening balance is empty.
    store.Exec(u"DROP TABLE AccountMonth");
    PrintCatalogueAdd(db(), u"日记账", {u"AccountDesp", u"Balance", u"SumBalance"});
    journal.InsertPrintData(db(), u"2015-03-01", u"2015-03-31", 0, 0, u"日记账", count, msg, u"");
    // The opening line counts as an entry, so one journal row gives 2.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(PrintReadBack(db(), u"日记账", u"AccountDesp", 1), "期初结存");
    // The opening balance without a source is written as 0.00, with two decimals, while computed
    // balances have eight.
    EXPECT_EQ(PrintReadBack(db(), u"日记账", u"Balance", 1), "0.00");
    EXPECT_EQ(PrintReadBack(db(), u"日记账", u"Balance", 2), "100.00000000");
    EXPECT_EQ(PrintReadBack(db(), u"日记账", u"SumBalance"), "100.00000000");
}

TEST_P(LegacyAccountPrints, PartnerListStagesThePartnersOnceAndTheHeaderPerRecord)
{
    mvbll::BoundDML(db(), u"INSERT INTO Companies (CompanyName, CompanyCode, CompanyType, CurAmount, IsSystem, "
                          u"IsDisable) VALUES ('甲公司', 'KH0010', 1, 12.5, 0, 0)");
    CCustomerBLL partners;
    // The 2 asks for two records. The partner is staged once between their headers, so the last
    // entry number is 2.
    partners.InsertPrintData(db(), u"", 1, false, u"客户列表", 2, count);
    // Header at entry 0, the partner at 1, the second header at 2.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Text(u"SELECT group_concat(EntryNo || ':' || RecordNo, ',') FROM SysPrintData "
                   u"WHERE KeyWordName = 'StoreName'"),
              "0:1,2:2");
    EXPECT_EQ(Text(u"SELECT group_concat(EntryNo || '=' || KeyWordValue, ',') FROM SysPrintData "
                   u"WHERE KeyWordName = 'CompanyName'"),
              "1=甲公司");
    // The partner's own rows have no record number; the headers are numbered 1 and 2.
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM SysPrintData WHERE EntryNo = 1 AND RecordNo IS NOT NULL"), "0");
}

TEST_P(LegacyAccountPrints, PlantedFailureStagesNothing)
{
    Entry(u"2015-03-05", u"", 20, u"服务费", 3, u"收入", 100, 0);
    // The third insert fails after two rows are written, so an empty table afterwards proves that
    // those two were taken back.
    store.FailNthWrite(u"SysPrintData", 3, WriteKind::Insert);
    journal.InsertAccReportPrintData(db(), u"", u"", u"2015-03-01", u"2015-03-31", 0, u"收支汇总", count, msg);
    EXPECT_EQ(Staged(), 0);
    // The count is set to 0 rather than left at -1, and the message is the sign that tells this
    // failure from an empty report.
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(msg.IsEmpty());
}

// Each print is checked for both number column layouts with the same expected texts.
INSTANTIATE_TEST_SUITE_P(Both, LegacyAccountPrints, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
