// The print data of the receivable and payable reports and statements, read back
// the way the print side reads them.
#include "RecPayFixture.h"

#include <PrintReadBack.h>

namespace oxa::test {
namespace {

// Fills SysPrintData through the four print writers of CRecPayBLL and reads the staged values back
// by report kind and keyword. SetUp puts the shop's own data and the keyword catalogue on top of
// the ledger, Fill runs one writer, over February 2024 unless told otherwise, and Read picks the
// values out again. A new fill of a kind replaces its earlier rows, so a test reads one result
// before it asks for the next. The outcome lies in the fixture's count and err: a writer answers 0
// even when its database work failed.
constexpr const char16_t* kStart = u"2024-02-01";
constexpr const char16_t* kEnd = u"2024-02-29";
constexpr const char16_t* kReport = u"应收应付报表";
constexpr const char16_t* kStatement = u"应收应付明细";

class LegacyRecPayPrints : public RecPayLedgerSuite {
  protected:
    void SetUp() override
    {
        // The base loads the ledger; without this call the writers would find no partners and no
        // bills.
        RecPayLedgerSuite::SetUp();
        store.Exec(u"UPDATE SystemInfo SET CompanyName = '河西小铺', StoreAddress = '河西路 8 号', "
                   u"Contact = '0571-1234'");
        // The receivable and the payable report share this kind and its keywords.
        // PrintRowsTheReaderMisses is later expected to be empty for it, so a keyword added to a
        // report writer needs its entry here too.
        PrintCatalogueAdd(db(), kReport,
                          {u"StoreName", u"StoreAddr", u"StoreLink", u"CompanyName", u"InitAmount", u"AddAmount",
                           u"GetAmount", u"Balance", u"RowNo", u"BillSdt", u"BillEdt", u"SumInitAmount",
                           u"SumGetAmount", u"SumAddAmount", u"SumBalance"});
        PrintCatalogueAdd(db(), kStatement,
                          {u"StoreName", u"StoreAddr", u"StoreLink", u"BillDate", u"BillCode", u"Note", u"OweAmount",
                           u"InAmount", u"Amount", u"RowNo", u"CompanyName", u"BillSdt", u"BillEdt", u"SumOweAmount",
                           u"SumInAmount", u"SumAmount"});
    }

    // With entry left at -1 the values of a keyword come joined with "|", one for each entry; a
    // value of the header or the sums comes alone. Entries count from 1, so entry 1 of a statement
    // is its opening line.
    std::string Read(const CString& kind, const char16_t* keyword, long entry = -1)
    {
        return PrintReadBack(db(), kind, keyword, entry);
    }

    using Writer = int (CRecPayBLL::*)(CppSQLite3DB&, CString, CString, CString, CString, long, CString, long&,
                                       CString&);
    int Fill(Writer writer, const char16_t* code, const char16_t* name, long passes = 1, const char16_t* start = kStart,
             const char16_t* end = kEnd)
    {
        // The kind follows from the writer: the two list writers stage a report, the two item
        // writers a statement. A further list writer has to be added to this test, or its rows go
        // under the statement's kind.
        const bool report = writer == &CRecPayBLL::InsertRecPrintData || writer == &CRecPayBLL::InsertPayPrintData;
        return (recPay.*writer)(db(), code, name, start, end, passes, report ? kReport : kStatement, count, err);
    }
};

TEST_P(LegacyRecPayPrints, AReportStagesEveryPartnerWithItsBalanceAndTheSums)
{
    ASSERT_EQ(Fill(&CRecPayBLL::InsertRecPrintData, u"", u""), 0);
    EXPECT_TRUE(err.IsEmpty()) << Utf8(err);
    EXPECT_EQ(count, 6);
    // Partners come in the order of their codes. 孙七 is staged although his balance is 0, because
    // he has a part in the ledger.
    EXPECT_EQ(Read(kReport, u"CompanyName"), "张三|李四|赵六|孙七|七个字的客户名|六个字的客户");
    EXPECT_EQ(Read(kReport, u"Balance"), "160.00000000|80.00000000|300.00000000|0.00000000|70.00000000|60.00000000");
    EXPECT_EQ(Read(kReport, u"RowNo"), "1|2|3|4|5|6");
    EXPECT_EQ(Read(kReport, u"AddAmount", 1), "250.00000000");
    // The sums keep the rule of each row, opening plus added minus received: 160 + 680 - 170 =
    // 670, which is also the total of the six balances above.
    EXPECT_EQ(Read(kReport, u"SumInitAmount") + "|" + Read(kReport, u"SumAddAmount") + "|" +
                  Read(kReport, u"SumGetAmount") + "|" + Read(kReport, u"SumBalance"),
              "160.00000000|680.00000000|170.00000000|670.00000000");
    EXPECT_EQ(Read(kReport, u"BillSdt") + "|" + Read(kReport, u"BillEdt"), "2024-02-01|2024-02-29");
    EXPECT_EQ(Read(kReport, u"StoreName"), "河西小铺");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kReport), "");

    // The payable report, its store block after the sums.
    ASSERT_EQ(Fill(&CRecPayBLL::InsertPayPrintData, u"", u""), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(kReport, u"CompanyName"), "王五|赵六");
    EXPECT_EQ(Read(kReport, u"Balance"), "230.00000000|-300.00000000");
    EXPECT_EQ(Read(kReport, u"SumBalance"), "-70.00000000");
    // The highest ID is the row written last. Here it belongs to the store block, while the
    // receivable report writes that block first and ends with its sums.
    EXPECT_EQ(store.ScalarText(u"SELECT KeyWordName FROM SysPrintData ORDER BY ID DESC LIMIT 1"),
              CString(u"StoreLink"));
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kReport), "");
}

// Before every bill of the ledger: no partner has a part yet.
TEST_P(LegacyRecPayPrints, AReportWithoutPartnersStagesTheHeaderAndZeroSums)
{
    ASSERT_EQ(Fill(&CRecPayBLL::InsertRecPrintData, u"", u"", 1, u"2020-01-01", u"2020-01-31"), 0);
    EXPECT_EQ(count, 0);
    // Header values and sums are staged under entry -1, partners under their row number. With no
    // partner just these nine rows remain, and the sums are written as zeros, not left out.
    EXPECT_EQ(PrintStagedRows(db()), "-1 StoreName=河西小铺 varchar 应收应付报表\n"
                                     "-1 StoreAddr=河西路 8 号 varchar 应收应付报表\n"
                                     "-1 StoreLink=0571-1234 varchar 应收应付报表\n"
                                     "-1 BillSdt=2020-01-01 varchar 应收应付报表\n"
                                     "-1 BillEdt=2020-01-31 varchar 应收应付报表\n"
                                     "-1 SumInitAmount=0.00000000 varMoneyfloat 应收应付报表\n"
                                     "-1 SumGetAmount=0.00000000 varMoneyfloat 应收应付报表\n"
                                     "-1 SumAddAmount=0.00000000 varMoneyfloat 应收应付报表\n"
                                     "-1 SumBalance=0.00000000 varMoneyfloat 应收应付报表\n");
}

TEST_P(LegacyRecPayPrints, AStatementRunsTheBalanceFromTheOpeningEntry)
{
    ASSERT_EQ(Fill(&CRecPayBLL::InsertRecItemPrintData, u"KH0003", u"张三"), 0);
    EXPECT_TRUE(err.IsEmpty()) << Utf8(err);
    EXPECT_EQ(count, 5);
    // The opening line counts as an entry, so the four bills of 张三 give a count of 5.
    EXPECT_EQ(Read(kStatement, u"Note"), "期初结存|销售出货|销售订单|收款|销售退货");
    EXPECT_EQ(Read(kStatement, u"BillDate", 1) + "|" + Read(kStatement, u"BillCode", 1), "2024-02-01|");
    // The opening line has an empty owed amount, not a zero, and a return is a negative one.
    EXPECT_EQ(Read(kStatement, u"OweAmount"), "|300.00000000|0.00000000|0.00000000|-50.00000000");
    // Each balance is the one before plus the owed and minus the received amount: 30 + 300 = 330,
    // less 20 from the order is 310, less the receipt of 100 is 210, less the return of 50 is 160.
    EXPECT_EQ(Read(kStatement, u"Amount"), "30.00000000|330.00000000|310.00000000|210.00000000|160.00000000");
    // SumAmount is the last running balance, not the total of the Amount column: 30 + 250 - 120 =
    // 160.
    EXPECT_EQ(Read(kStatement, u"SumOweAmount") + "|" + Read(kStatement, u"SumInAmount") + "|" +
                  Read(kStatement, u"SumAmount"),
              "250.00000000|120.00000000|160.00000000");
    EXPECT_EQ(Read(kStatement, u"CompanyName"), "张三");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kStatement), "");

    // The payable statement of 赵六 goes below zero.
    ASSERT_EQ(Fill(&CRecPayBLL::InsertPayItemPrintData, u"", u"赵六"), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Read(kStatement, u"Amount"), "0.00000000|-500.00000000|-300.00000000");
    EXPECT_EQ(Read(kStatement, u"SumAmount"), "-300.00000000");
}

TEST_P(LegacyRecPayPrints, AStatementWithoutLinesHasTheOpeningEntryAlone)
{
    ASSERT_EQ(Fill(&CRecPayBLL::InsertRecItemPrintData, u"", u"李四"), 0);
    // A statement has at least its opening line, so the count is 1 here, where a report without
    // partners gives 0.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Read(kStatement, u"Note"), "期初结存");
    EXPECT_EQ(Read(kStatement, u"Amount"), "80.00000000");
    EXPECT_EQ(Read(kStatement, u"SumAmount"), "80.00000000");
    EXPECT_EQ(Read(kStatement, u"SumOweAmount"), "0.00000000");
    EXPECT_EQ(Read(kStatement, u"RowNo"), "1");
}

TEST_P(LegacyRecPayPrints, MorePassesGiveOneSetAndNoneOnlyClears)
{
    using Writer =
        int (CRecPayBLL::*)(CppSQLite3DB&, CString, CString, CString, CString, long, CString, long&, CString&);
    for (Writer writer : {&CRecPayBLL::InsertRecPrintData, &CRecPayBLL::InsertPayPrintData,
                          &CRecPayBLL::InsertRecItemPrintData, &CRecPayBLL::InsertPayItemPrintData}) {
        // The code is that of 张三 and the name is another partner's. 张三 has no payables, so his
        // keys alone would leave the payable report empty; 赵六 stands on both sides.
        ASSERT_EQ(Fill(writer, u"KH0003", u"赵六", 1), 0);
        const std::string once = PrintStagedRows(db());
        const long entries = count;
        // A second pass must neither double the rows nor the count.
        ASSERT_EQ(Fill(writer, u"KH0003", u"赵六", 2), 0);
        EXPECT_EQ(PrintStagedRows(db()), once);
        EXPECT_EQ(count, entries);
        // Zero passes still clear the rows of the fill before, and that counts as success.
        ASSERT_EQ(Fill(writer, u"KH0003", u"赵六", 0), 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(PrintStagedRows(db()), "");
    }
}

TEST_P(LegacyRecPayPrints, APartnerKeyWithAQuoteIsStagedAsItIs)
{
    const long long id = AddPartner(db(), {.name = u"O'Neil", .code = u"KH'09"});
    // The bill is added without lines, and the update below gives it the 45 that the statement
    // must show. Its date lies inside February, so it becomes a line and not a part of the opening
    // balance.
    AddBill(db(), {.kind = BillKind::Sale,
                   .code = u"XS'50",
                   .date = u"2024-02-14",
                   .companyId = id,
                   .lines = {},
                   .ledgerRows = false});
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET OweAmount = 45 WHERE BillCode = ?", u"XS'50");

    ASSERT_EQ(Fill(&CRecPayBLL::InsertRecItemPrintData, u"KH'09", u"O'Neil"), 0);
    EXPECT_TRUE(err.IsEmpty()) << Utf8(err);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(kStatement, u"CompanyName"), "O'Neil");
    EXPECT_EQ(Read(kStatement, u"BillCode", 2), "XS'50");
    EXPECT_EQ(Read(kStatement, u"SumAmount"), "45.00000000");

    // A report filters by containment, and the new partner alone has a quote in his code or name,
    // so the count is 1.
    ASSERT_EQ(Fill(&CRecPayBLL::InsertRecPrintData, u"'", u"'"), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Read(kReport, u"CompanyName"), "O'Neil");
}

TEST_P(LegacyRecPayPrints, AFailureKeepsTheOldRowsAndReportsTheMessage)
{
    ASSERT_EQ(Fill(&CRecPayBLL::InsertPayPrintData, u"", u""), 0);
    const std::string old = PrintStagedRows(db());
    // Two empty texts would compare equal below and prove nothing, so there must be old rows to
    // keep.
    ASSERT_NE(old, "");

    // The fifth staged value fails: the clearing is undone with the rows before it.
    store.FailNthWrite(u"SysPrintData", 5, WriteKind::Insert);
    // The count was 2 after the first fill, so the 0 below shows that the failed call resets it.
    // The return value stays 0; the message is what tells the caller.
    EXPECT_EQ(Fill(&CRecPayBLL::InsertRecItemPrintData, u"KH0003", u"张三"), 0);
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(PrintStagedRows(db()), old);
    // The planted failure has to go first, so that the next error can come from the dropped table
    // alone.
    store.ClearPlantedFailures();

    // A source query that fails stages nothing either.
    store.Exec(u"DROP TABLE SaleOrderBills");
    EXPECT_EQ(Fill(&CRecPayBLL::InsertRecPrintData, u"", u""), 0);
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(PrintStagedRows(db()), old);
}

// The expected texts, with their eight decimals, must come out the same on each declaration of the
// number columns.
INSTANTIATE_TEST_SUITE_P(Both, LegacyRecPayPrints, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
