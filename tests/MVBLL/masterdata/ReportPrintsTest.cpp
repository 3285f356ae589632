// The report print writers of CPrintData, read back the way the print side reads them.
#include <MVBLL/Bound.h>
#include <MVBLL/PrintData.h>
#include <MVBLL/SysBLL.h>

#include <BothNumberColumns.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutSuite.h>
#include <PrintReadBack.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace oxa::test {
namespace {

// The BillType of the staged rows. The catalogue, the writers and the read-back must all use the
// same one.
constexpr const char16_t* kKind = u"报表";

// Each test fills the tables, runs one writer of CPrintData and looks at what it left in
// SysPrintData: through Read, value by value for a keyword, or through Staged, as the raw rows.
// The writers share print, err and count.
class LegacyReportPrints : public OlderLayoutSuite {
  protected:
    LegacyReportPrints()
    {
        // One list for all the writers tested here, with header, line and sum keywords together.
        PrintCatalogueAdd(db(), kKind,
                          {u"StoreName", u"StoreAddr", u"StoreLink", u"Contact", u"Tel", u"Fax", u"ProviderRemark", u"Email",
                           u"QQ", u"Address", u"PostCode", u"InitAmount", u"RowNo", u"SettleAcctName", u"BankName", u"BankNo", u"CurAmount",
                           u"ProductCode", u"ProductName", u"UnitName", u"HighLimit", u"LowLimit", u"CurCount",
                           u"Status", u"WarningCount", u"CompanyName", u"BillSdt", u"BillEdt", u"UserName",
                           u"BillAmount", u"DiscountAmount", u"RelBillAmount", u"SumBillAmount", u"SumDisAmount",
                           u"SumRelBillAmount", u"BillDate", u"BillCode", u"StartDate", u"EndDate", u"BillStatus",
                           u"GetAmount", u"Remark", u"SettleAcct", u"SumInAmount", u"SumGetAmount",
                           u"BillAmountRMB", u"ItemCount", u"FnshItemCount", u"Price", u"Amount", u"ItemRemark",
                           u"Count", u"SumFnshItemCount", u"AccountDesp", u"AccountDate", u"InAmount",
                           u"OutAmount", u"SumAmount", u"OutCount", u"SalePrice", u"SaleAmount", u"DisAmount",
                           u"AddAmount", u"EndAmount", u"SumAddAmount"});
        // The writers stage this name as StoreName, so reading 小铺 back shows that the store block
        // was written.
        store.Exec(u"UPDATE SystemInfo SET CompanyName = '小铺'");
    }

    // With the default entry of -1 the values of all entries come back joined by "|", for example
    // "1|2" for RowNo. A number from 1 on picks the value of that one line.
    std::string Read(const char16_t* keyword, long entry = -1) { return PrintReadBack(db(), kKind, keyword, entry); }
    // One line for each row: entry, keyword=value, value type and BillType. Unlike Read, it also
    // shows rows of another BillType.
    std::string Staged() { return PrintStagedRows(db()); }

    // A sale order with its lines (count, delivered, price) for the retail customer.
    long long AddOrder(const CString& code, const CString& date, int state,
                       std::initializer_list<std::array<double, 3>> lines)
    {
        // The bill amount is the sum of count times price: the lines {2, 1, 5} and {3, 3, 1.5}
        // give 10 + 4.5 = 14.5. The amount already paid is fixed at 10 for each order.
        double amount = 0;
        for (const auto& l : lines)
            amount += l[0] * l[2];
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBills (BillCode, BillDate, CompanyID, CompanyName, BillAmount, "
                        u"GetAmount, BillState, Remark, SettleAcctName) VALUES (?, ?, 1, '零售客户', ?, 10, ?, '急', '现金')",
                        code, date, amount, state);
        // Has to be read before the lines are inserted, because each insert of a line changes
        // last_insert_rowid().
        const long long id = mvbll::BoundScalar(db(), 0, u"SELECT last_insert_rowid()");
        for (const auto& l : lines)
            mvbll::BoundDML(db(),
                            u"INSERT INTO SaleOrderBillItems (SaleOrderID, BillCode, ProductName, ProductCode, "
                            u"ShowUnitName, ShowItemCount, FnshItemCount, ShowPrice, Amount, Remark) "
                            u"VALUES (?, ?, '甲', 'A1', '箱', ?, ?, ?, ?, '')",
                            id, code, l[0], l[1], l[2], l[0] * l[2]);
        return id;
    }

    // One journal row of a receipt or payment bill, straight into Account.
    void AddBillRow(const CString& code, const CString& partner, const CString& account, const CString& inAmount,
                    const CString& outAmount)
    {
        // Every row gets AccountID 1 and the same date, so the rows differ only in bill number,
        // partner, account and amounts. The amounts are passed as text.
        mvbll::BoundDML(db(),
                        u"INSERT INTO Account (AccountID, AccountDate, AccountCode, CompanyName, SettleAcctName, "
                        u"ProjectType, InAmount, OutAmount, AccountDesp) VALUES (1, '2024-01-20', ?, ?, ?, 2, ?, ?, "
                        u"'还款')",
                        code, partner, account, inAmount, outAmount);
    }

    CPrintData print;
    CString err;
    // Starts at -7, which no writer answers in these tests. A test can therefore tell an untouched
    // count from one set to 0 or -1.
    long count = -7;
};

// The bank account is inserted first, yet 现金 comes out first; it has the lower search code and is
// also the system account.
TEST_P(LegacyReportPrints, SettlementAccountsOneEntryEach)
{
    // Removes the accounts the database starts with, so that the count and the row numbers are
    // exact.
    store.Exec(u"DELETE FROM SettleAcct");
    AddSettleAcct(db(), {.name = u"银行卡", .searchCode = u"b", .bankName = u"工行", .bankNo = u"6222", .initAmount = 100});
    AddSettleAcct(db(), {.name = u"现金", .searchCode = u"a", .initAmount = 5, .system = true});
    EXPECT_EQ(print.InsertClearanceAccountPrintData(db(), count, kKind, err), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(u"SettleAcctName"), "现金|银行卡");
    // The bank number belongs to the second entry, in line with the order of the names.
    EXPECT_EQ(Read(u"BankNo", 2), "6222");
    EXPECT_EQ(Read(u"RowNo"), "1|2");
    EXPECT_EQ(Read(u"StoreName"), "小铺");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");

    // Without accounts not even the store block.
    store.Exec(u"DELETE FROM SettleAcct");
    // The rows of the first pass have to go, or Staged could not show that the second pass wrote
    // nothing.
    store.Exec(u"DELETE FROM SysPrintData");
    EXPECT_EQ(print.InsertClearanceAccountPrintData(db(), count, kKind, err), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Staged(), "");
}

// The warning count is the distance to the limit that was crossed: 22.5 - 20 = 2.50 over, 5 - 2 =
// 3.00 short, and 10 - (-1) = 11.00 short for the negative stock.
TEST_P(LegacyReportPrints, StockWarningStatusAndCount)
{
    const auto watch = [&](const CString& name, double high, double low, double stock) {
        const long long id = AddProduct(db(), {.name = name});
        mvbll::BoundDML(db(), u"UPDATE ProductStock SET HighLimit = ?, LowLimit = ?, CurStock = ? WHERE ProductID = ?",
                        high, low, stock, id);
    };
    watch(u"超出", 20, 5, 22.5);
    watch(u"短缺", 20, 5, 2);
    // With two equal limits it is the negative stock that brings the row in.
    watch(u"负数", 10, 10, -1);
    // The 0 at the end asks for both kinds, stock above the high limit and stock that is short.
    EXPECT_EQ(print.InsertStockWarningPrintData(db(), count, kKind, err, 0), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Read(u"ProductName"), "超出|短缺|负数");
    EXPECT_EQ(Read(u"Status"), "超|短|短");
    EXPECT_EQ(Read(u"WarningCount"), "2.50|3.00|11.00");
    EXPECT_EQ(Read(u"StoreName"), "小铺");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
}

TEST_P(LegacyReportPrints, AStockEqualToALimitHasNoStatus)
{
    // Equal to a limit is no warning of its own; a negative stock brings the row in.
    const long long id = AddProduct(db(), {.name = u"恰好"});
    // The stock of -1 equals the high limit and lies above the low limit of -5, so neither
    // comparison gives a status and the distance is 0.00.
    mvbll::BoundDML(db(), u"UPDATE ProductStock SET HighLimit = -1, LowLimit = -5, CurStock = -1 WHERE ProductID = ?",
                    id);
    EXPECT_EQ(print.InsertStockWarningPrintData(db(), count, kKind, err, 2), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Read(u"Status", 1), "");
    EXPECT_EQ(Read(u"WarningCount", 1), "0.00");
}

// Gives one entry for each salesperson and the sums once for the whole sheet: 100 + 50.5 =
// 150.50000000.
TEST_P(LegacyReportPrints, SalesPerSalespersonWithTheirSums)
{
    const long long product = AddProduct(db(), {.name = u"甲"});
    AddBill(db(), {.userName = u"张三", .lines = {{.productId = product, .count = 1, .price = 100}}});
    AddBill(db(), {.userName = u"李四", .lines = {{.productId = product, .count = 1, .price = 50.5}}});
    // The empty name leaves the list open to every salesperson.
    EXPECT_EQ(print.InsertSellerListPrintData(db(), u"2024-01-01", u"2024-01-31", u"", kKind, count, err), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(u"UserName"), "张三|李四");
    EXPECT_EQ(Read(u"SumBillAmount"), "150.50000000");
    EXPECT_EQ(Read(u"BillSdt") + " " + Read(u"BillEdt"), "2024-01-01 2024-01-31");

    // No salesperson in the range: the header and sums of 0, no entry.
    store.Exec(u"DELETE FROM SysPrintData");
    EXPECT_EQ(print.InsertSellerListPrintData(db(), u"2025-01-01", u"2025-01-31", u"", kKind, count, err), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Read(u"SumBillAmount") + " " + Read(u"SumDisAmount") + " " + Read(u"SumRelBillAmount"),
              "0.00000000 0.00000000 0.00000000");
    EXPECT_EQ(Read(u"RowNo"), "");
}

// The sums run over the lines: 2 + 3 = 5 ordered, 1 + 3 = 4 delivered and 10 + 4.5 = 14.50 in
// money.
TEST_P(LegacyReportPrints, OneSaleOrderWithItsLines)
{
    const long long id = AddOrder(u"XSDD001", u"2024-01-10", 0, {{2, 1, 5}, {3, 3, 1.5}});
    EXPECT_EQ(print.InsertSaleOrderPrintData(db(), kKind, u"零售客户", static_cast<int>(id), count, err), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(u"BillCode"), "XSDD001");
    EXPECT_EQ(Read(u"ItemCount"), "2.00000000|3.00000000");
    EXPECT_EQ(Read(u"FnshItemCount", 2), "3.00000000");
    EXPECT_EQ(Read(u"Count") + " " + Read(u"SumFnshItemCount"), "5.00000000 4.00000000");
    EXPECT_EQ(Read(u"BillAmount"), "14.50000000");
    EXPECT_EQ(Read(u"RowNo"), "1|2");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
}

// An ID without an order is no failure: the answer is 0 and the count is 0. The two count sums are
// still written at entry -1, but no store block and no bill header.
TEST_P(LegacyReportPrints, AnUnknownSaleOrderStagesOnlyZeroCounts)
{
    EXPECT_EQ(print.InsertSaleOrderPrintData(db(), kKind, u"零售客户", 4711, count, err), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Staged(), "-1 Count=0.00000000 varCountfloat 报表\n"
                        "-1 SumFnshItemCount=0.00000000 varCountfloat 报表\n");
}

// State 0 prints as 执行中 and state 2 as 已关闭. The order of the 12th is inserted last and comes out
// first.
TEST_P(LegacyReportPrints, TheSaleOrderListNewestFirstWithStateWords)
{
    AddOrder(u"XSDD001", u"2024-01-10", 0, {{2, 0, 5}});
    AddOrder(u"XSDD002", u"2024-01-12", 2, {{1, 1, 4}});
    // With 3 as the state argument, the orders of states 0, 1 and 2 used in these tests all get
    // into the list.
    EXPECT_EQ(print.InsertSaleOrderListPrintData(db(), kKind, 3, u"2024-01-01", u"2024-01-31", u"", count, err), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(u"BillCode"), "XSDD002|XSDD001");
    EXPECT_EQ(Read(u"BillStatus"), "已关闭|执行中");
    // This list keeps its date range in entry 1, along with the first order.
    EXPECT_EQ(Read(u"StartDate", 1), "2024-01-01");
    // The bill amounts give 10 + 4 = 14; the paid amounts are the fixed 10 of each order, together
    // 20.
    EXPECT_EQ(Read(u"SumInAmount") + " " + Read(u"SumGetAmount"), "14.00000000 20.00000000");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
}

// A query that cannot run is answered differently from a failed write: the result is 0 and the
// count stays untouched, so only the message in err tells the caller.
TEST_P(LegacyReportPrints, AnOrderListWithoutACursorStagesNothing)
{
    store.Exec(u"DROP TABLE SaleOrderBills");
    EXPECT_EQ(print.InsertSaleOrderListPrintData(db(), kKind, 3, u"2024-01-01", u"2024-01-31", u"", count, err), 0);
    EXPECT_EQ(count, -7);
    EXPECT_NE(Utf8(err), "");
    EXPECT_EQ(Staged(), "");
}

// A second pass has to give exactly the same rows, in the same order and with the same row
// numbers, so nothing may carry over from the first.
TEST_P(LegacyReportPrints, TwoPassesAfterAClearGiveOneSet)
{
    AddOrder(u"XSDD001", u"2024-01-10", 1, {{2, 2, 5}});
    ASSERT_EQ(print.InsertSaleOrderListPrintData(db(), kKind, 3, u"2024-01-01", u"2024-01-31", u"", count, err), 0);
    const std::string first = Staged();
    store.Exec(u"DELETE FROM SysPrintData");
    ASSERT_EQ(print.InsertSaleOrderListPrintData(db(), kKind, 3, u"2024-01-01", u"2024-01-31", u"", count, err), 0);
    EXPECT_EQ(Staged(), first);
    // State 1 prints as 已完成.
    EXPECT_EQ(Read(u"BillStatus"), "已完成");
}

// Both writers take the rows of one partner under one bill number. They differ in the amount
// column they print and in the partner type they look up.
TEST_P(LegacyReportPrints, ReceiptAndPaymentBillsWithTheirBanksAndSum)
{
    AddSettleAcct(db(), {.name = u"银行卡", .bankName = u"工行", .bankNo = u"6222"});
    // The same name exists as type 1 and as type 2. The receipt must show the 7 of the first and
    // the payment the 9 of the second, so a lookup by name alone would not do.
    AddPartner(db(), {.name = u"甲公司", .type = 1, .curAmount = 7});
    AddPartner(db(), {.name = u"甲公司", .type = 2, .curAmount = 9});
    struct Case {
        const char* name;
        // The receipt and payment writers have the same signature, so a pointer to member lets one
        // loop run both.
        int (CPrintData::*writer)(CppSQLite3DB&, long&, CString, CString, CString, CString&);
        const char16_t* code;
        const char16_t* amountColumn;
        const char* partnerCurAmount;
    } cases[] = {
        {"receipt", &CPrintData::InsertRecAccountBillPrintData, u"SK001", u"InAmount", "7.00000000"},
        {"payment", &CPrintData::InsertPayAccountBillPrintData, u"FK001", u"OutAmount", "9.00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.Exec(u"DELETE FROM SysPrintData");
        store.Exec(u"DELETE FROM Account");
        // Decides which column gets the amount; the other one gets 0.
        const bool in = CString(c.amountColumn) == u"InAmount";
        // The second account is no longer in SettleAcct, the third names none.
        AddBillRow(c.code, u"甲公司", u"银行卡", in ? u"100" : u"0", in ? u"0" : u"100");
        AddBillRow(c.code, u"甲公司", u"旧账户", in ? u"50.5" : u"0", in ? u"0" : u"50.5");
        AddBillRow(c.code, u"甲公司", u"", in ? u"0.004" : u"0", in ? u"0" : u"0.004");
        // Another partner under the same bill number, with 1000 in both columns. It would show in
        // the count and in the sum if the writer went by the number alone.
        AddBillRow(c.code, u"乙公司", u"银行卡", u"1000", u"1000");
        // A text that must still be there afterwards: a fill that succeeds does not touch err.
        err = u"kept";
        EXPECT_EQ((print.*c.writer)(db(), count, u"甲公司", c.code, kKind, err), 0);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(Utf8(err), "kept");
        EXPECT_EQ(Read(u"BillCode") + " " + Read(u"AccountDesp") + " " + Read(u"AccountDate") + " " +
                      Read(u"CompanyName"),
                  Utf8(c.code) + " 还款 2024-01-20 甲公司");
        // The row without an account still gives a value, an empty one, hence the "|" at the end.
        EXPECT_EQ(Read(u"SettleAcctName"), "银行卡|旧账户|");
        // Only the account found in SettleAcct gives bank values. The other two rows stage none,
        // so nothing is joined here.
        EXPECT_EQ(Read(u"BankName") + " " + Read(u"BankNo"), "工行 6222");
        EXPECT_EQ(Read(c.amountColumn), "100|50.5|0.004");
        // Each step of the sum is kept on two places: 0.004 adds nothing.
        EXPECT_EQ(Read(u"SumAmount"), "150.50");
        // The amount in words comes from the rounded sum, so it has to match the words for 150.5.
        EXPECT_EQ(Read(u"BillAmountRMB"), Utf8(CSysBLL().Double2RMB(150.5)));
        EXPECT_EQ(Read(u"CurAmount"), c.partnerCurAmount);
        EXPECT_EQ(Read(u"StoreName"), "小铺");
        EXPECT_EQ(Read(u"RowNo"), "1|2|3");
        EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
    }
}

// When no row fits, the answer is 0 with a count of -1, unlike the other writers here, which give
// 0 for an empty result.
TEST_P(LegacyReportPrints, ABillNumberWithoutRowsStagesNothing)
{
    AddBillRow(u"SK001", u"甲公司", u"现金", u"10", u"0");
    err = u"kept";
    EXPECT_EQ(print.InsertRecAccountBillPrintData(db(), count, u"甲公司", u"SK999", kKind, err), 0);
    EXPECT_EQ(count, -1);
    // Set back so that the second -1 can only come from the second call.
    count = -7;
    // Here the bill number exists, but it belongs to another partner.
    EXPECT_EQ(print.InsertPayAccountBillPrintData(db(), count, u"乙公司", u"SK001", kKind, err), 0);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(Utf8(err), "kept");
    EXPECT_EQ(Staged(), "");
}

// Customers and suppliers follow the same course: an opening line, then a line for each bill with
// its product lines under it, then the money rows. Only the opening, bill and money lines carry a
// balance.
TEST_P(LegacyReportPrints, StatementsCarryTheBalanceOnTheBillLines)
{
    const long long product = AddProduct(db(), {.name = u"甲"});
    struct Case {
        const char* name;
        int type;
        BillKind kind;
        long long moneyItem;
        int (CPrintData::*writer)(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&);
        const char* lineNames;
    } cases[] = {
        {"customer", 1, BillKind::Sale, 3, &CPrintData::InsertStatementAccountByCust,
         "期初|2024-01-15 销售 D002|甲|甲|2024-01-20 收款 SK001"},
        {"supplier", 2, BillKind::Purchase, 4, &CPrintData::InsertStatementAccountBySupply,
         "期初|2024-01-15 进货 D002|甲|甲|2024-01-20 付款 SK001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a partner name of its own, so the second statement cannot pick up bills of
        // the first.
        const CString partner = c.type == 1 ? u"伙伴一" : u"伙伴二";
        // A partner whose name contains this one's must not lend it its opening balance.
        const long long other = AddPartner(db(), {.name = partner + u"乙", .type = c.type, .code = CString(u"A") + partner});
        const long long id = AddPartner(db(), {.name = partner, .type = c.type, .code = CString(u"B") + partner});
        // This 999 belongs to the partner with the longer name. It would show in the opening
        // balance if the name were matched in part.
        AddBill(db(), {.kind = c.kind, .code = u"D000", .date = u"2024-01-03", .companyId = other,
                       .lines = {{.productId = product, .count = 1, .price = 999}}});
        // Dated before the start of 2024-01-10, so it gets no line and goes into the opening
        // balance as 40.
        AddBill(db(), {.kind = c.kind, .code = u"D001", .date = u"2024-01-05", .companyId = id,
                       .lines = {{.productId = product, .count = 1, .price = 40}}});
        // The bill comes to 2 * 10 + 5.5 = 25.50, with 5 paid on it at once.
        AddBill(db(), {.kind = c.kind, .code = u"D002", .date = u"2024-01-15", .companyId = id, .getAmount = 5,
                       .lines = {{.productId = product, .count = 2, .price = 10},
                                 {.productId = product, .count = 1, .price = 5.5}}});
        AddJournalRow(db(), {.date = u"2024-01-20", .code = u"SK001", .projectId = c.moneyItem, .projectType = 2,
                             .companyId = id, .settleAcctId = 1, .amount = 10});
        store.Exec(u"DELETE FROM SysPrintData");
        EXPECT_EQ((print.*c.writer)(db(), u"2024-01-10", u"2024-01-31", partner, kKind, count, err), 0);
        // The opening line counts too: opening, bill, two products and one money row make 5.
        EXPECT_EQ(count, 5);
        EXPECT_EQ(Read(u"CompanyName") + " " + Read(u"BillSdt") + " " + Read(u"BillEdt"),
                  Utf8(partner) + " 2024-01-10 2024-01-31");
        EXPECT_EQ(Read(u"RowNo"), "1|2|3|4|5");
        EXPECT_EQ(Read(u"ProductName"), c.lineNames);
        // Opening 40, the bill adds 25.50 and takes 5, the money row takes 10.
        EXPECT_EQ(Read(u"EndAmount"), "40.00|60.50|50.50");
        // Item values as read: their text follows the file's number column.
        EXPECT_EQ(Read(u"UnitName"), "个|个");
        // Entries 3 and 4 are the two product lines, after the opening line and the bill line.
        EXPECT_DOUBLE_EQ(std::stod(Read(u"OutCount", 3)), 2.0);
        EXPECT_DOUBLE_EQ(std::stod(Read(u"SalePrice", 4)), 5.5);
        // The additions are the 25.50 of the bill. The other sum takes the 5 paid with the bill
        // and the 10 of the money row.
        EXPECT_EQ(Read(u"SumAddAmount") + " " + Read(u"SumGetAmount"), "25.50 15.00");
        EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
    }
}

// An unknown partner is no failure. The header, the opening line and two zero sums are staged in
// that order, and the opening line makes the count 1.
TEST_P(LegacyReportPrints, AStatementWithoutLinesHasTheOpeningRowOnly)
{
    // No row in the receivables list: the opening shows "0.0".
    EXPECT_EQ(print.InsertStatementAccountByCust(db(), u"2024-01-01", u"2024-01-31", u"无此客户", kKind, count, err),
              0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Staged(), "-1 StoreName=小铺 varchar 报表\n"
                        "-1 StoreAddr= varchar 报表\n"
                        "-1 StoreLink= varchar 报表\n"
                        "-1 CompanyName=无此客户 varchar 报表\n"
                        "-1 BillSdt=2024-01-01 varchar 报表\n"
                        "-1 BillEdt=2024-01-31 varchar 报表\n"
                        "1 RowNo=1 varchar 报表\n"
                        "1 ProductName=期初 varchar 报表\n"
                        "1 EndAmount=0.0 varMoneyfloat 报表\n"
                        "-1 SumAddAmount=0.00 varMoneyfloat 报表\n"
                        "-1 SumGetAmount=0.00 varMoneyfloat 报表\n");
}

// Every writer has to put its rows in as one unit: after a failed insert SysPrintData reads
// exactly as before, the count is 0 and the answer is -1.
TEST_P(LegacyReportPrints, APlantedFailureRollsTheFillBack)
{
    // A row that was there before the fill. It must survive, which a cleanup by deleting all
    // staged rows would not allow.
    store.Exec(u"INSERT INTO SysPrintData (EntryNo, KeyWordName, KeyWordValue, BillType) VALUES (-1, 'Old', 'x', 'k')");
    const long long id = AddOrder(u"XSDD001", u"2024-01-10", 0, {{2, 1, 5}});
    AddBillRow(u"SK001", u"甲公司", u"现金", u"10", u"0");
    AddBillRow(u"FK001", u"乙公司", u"现金", u"0", u"10");
    const std::string before = Staged();
    // The lambdas capture by reference, so they write to the same err and count that the loop sets
    // back before each case.
    struct Case {
        const char* name;
        std::function<int()> fill;
        const char* message;
    } cases[] = {
        {"settlement accounts", [&] { return print.InsertClearanceAccountPrintData(db(), count, kKind, err); },
         "planted failure"},
        {"stock warnings", [&] { return print.InsertStockWarningPrintData(db(), count, kKind, err, 0); },
         "planted failure"},
        {"salespersons",
         [&] { return print.InsertSellerListPrintData(db(), u"2024-01-01", u"2024-01-31", u"", kKind, count, err); },
         "planted failure"},
        {"sale order",
         [&] { return print.InsertSaleOrderPrintData(db(), kKind, u"零售客户", static_cast<int>(id), count, err); },
         "SalePrintErr:planted failure"},
        {"receipt bill", [&] { return print.InsertRecAccountBillPrintData(db(), count, u"甲公司", u"SK001", kKind, err); },
         "planted failure"},
        {"payment bill", [&] { return print.InsertPayAccountBillPrintData(db(), count, u"乙公司", u"FK001", kKind, err); },
         "planted failure"},
        {"customer statement",
         [&] {
             return print.InsertStatementAccountByCust(db(), u"2024-01-01", u"2024-01-31", u"甲公司", kKind, count, err);
         },
         "planted failure"},
        {"supplier statement",
         [&] {
             return print.InsertStatementAccountBySupply(db(), u"2024-01-01", u"2024-01-31", u"乙公司", kKind, count,
                                                         err);
         },
         "planted failure"},
        {"sale order list",
         [&] {
             return print.InsertSaleOrderListPrintData(db(), kKind, 3, u"2024-01-01", u"2024-01-31", u"", count, err);
         },
         "planted failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        err.Empty();
        count = -7;
        // Failing the second insert means that one row is already in and has to be undone.
        // Salespersons and statements need no data of their own for this, since their header alone
        // has more than one row.
        store.FailNthWrite(u"SysPrintData", 2, WriteKind::Insert);
        EXPECT_EQ(c.fill(), -1);
        EXPECT_EQ(count, 0);
        // rfind with position 0 looks only at the start, so this checks that the message begins
        // with the expected text. The sale order writer puts its own prefix in front.
        EXPECT_EQ(Utf8(err).rfind(c.message, 0), 0u) << Utf8(err);
        EXPECT_EQ(Staged(), before);
        store.ClearPlantedFailures();
    }
}

// Runs each test above once for every number declaration. Without this line the TEST_P bodies
// would be compiled but not run.
INSTANTIATE_TEST_SUITE_P(Both, LegacyReportPrints, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
