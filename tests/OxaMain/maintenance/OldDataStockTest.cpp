// The stock-ledger step: rows of opening stock, purchases and sales into
// `stocks` with their kind, bill and line, costed as the cost run left them,
// the out-of-range cost and closing values bounded; and the failure texts of
// the stock and money steps on an id that is no integer.
#include "ConversionRig.h"
#include "OlderLayoutRows.h"

#include <MVBLL/StocksBLL.h>
#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Reads one row of the converted copy, picked by its id. CopyRows joins the columns with "|", so
// an expected row is written in the order of `columns`.
CString StockRow(ConversionRig& rig, const CString& columns, long long id)
{
    CString sql;
    sql.Format(u"SELECT %s FROM stocks WHERE id=%lld", columns, id);
    return rig.CopyRows(sql);
}

TEST(OldDataConvert, StockRowsKeepTheirKindBillAndLineAsTheCostRunLeftThem)
{
    ConversionRig rig;
    // The ledger holds an opening of 5 at 2, a purchase of 10 at 3 and a later sale of 4 at 5. The
    // purchase comes before the sale by date, so the sale has stock to be costed from.
    CppSQLite3DB& old = rig.Old();
    const long long product = AddProduct(old, {.name = u"可乐", .openingCount = 5, .openingPrice = 2});
    const long long pur = AddBill(old, {.kind = BillKind::Purchase, .date = u"2024-01-10",
                                        .lines = {{.productId = product, .count = 10, .price = 3}}});
    const long long sale = AddBill(old, {.kind = BillKind::Sale, .date = u"2024-01-20",
                                         .lines = {{.productId = product, .count = 4, .price = 5}}});
    // A purchase row whose line is gone, an opening row with a date, a row of another kind.
    rig.Ledger().Exec(u"INSERT INTO Stocks(StockID,BillDate,BillType,BillCode,ProductID,CompanyID,InCount,InPrice,"
                      u"InAmount,BillItemID) VALUES(50,'2024-01-12','进货','JHD9',1,2,1.23456,3,3.7,999)");
    // This opening row has a date of its own, 2023-05-01, yet it is expected on the copy with
    // 1970-01-01, the date every opening row gets.
    rig.Ledger().Exec(u"INSERT INTO Stocks(StockID,BillDate,BillType,ProductID,InCount,InPrice,InAmount) "
                      u"VALUES(51,'2023-05-01','期初',99,1,1,1)");
    // '调拨' is neither opening, purchase nor sale, so this row must not produce a statement.
    rig.Ledger().Exec(u"INSERT INTO Stocks(StockID,BillDate,BillType,ProductID) VALUES(52,'2024-01-13','调拨',1)");
    CStocksBLL costs;
    // The cost run must come before the import: the step carries over the running values it finds
    // in the ledger, and this call is what fills them in.
    ASSERT_EQ(costs.CaculateCost(old), 1);

    COXAUpdateDlg& conversion = rig.Conversion();
    // Set by hand because the settings step, which would read the places from the ledger, is not
    // run here. Three places turn 1.23456 into 1.235 below.
    conversion.m_strCountFormat = u"%.03f";
    ASSERT_TRUE(conversion.ImportStockFlow(old, rig.List()));
    // Three rows come from the helpers (opening, purchase, sale), and 50 and 51 were added by
    // hand, which makes five; 52 is left out.
    ASSERT_EQ(rig.List().GetSize(), 5) << "the other kind stays behind";
    ASSERT_EQ(Utf8(rig.RunList()), "");

    // Two opening rows match, the product's own and 51; the order makes the lower id the one that
    // is read.
    const long long opening = rig.Ledger().Scalar(u"SELECT StockID FROM Stocks WHERE BillType='期初' ORDER BY StockID");
    // Row 50 is excluded by id because its code JHD9 matches the same pattern as the real
    // purchase.
    const long long purRow = rig.Ledger().Scalar(u"SELECT StockID FROM Stocks WHERE BillCode LIKE 'JHD%' AND StockID<>50");
    const long long saleRow = rig.Ledger().Scalar(u"SELECT StockID FROM Stocks WHERE BillType='出货'");
    const long long purLine = rig.Ledger().Scalar(u"SELECT PurItemID FROM PurBillItems");
    const long long saleLine = rig.Ledger().Scalar(u"SELECT SaleItemID FROM SaleBillItems");
    const CString kinds = u"opt_on, tye, bill_id, item_id, is_calc";
    const struct {
        long long id;
        std::string row;
    } cases[] = {
        {opening, "1970-01-01|1|0|0|1"},
        {51, "1970-01-01|1|0|0|1"},
        {purRow, "2024-01-10|2|" + std::to_string(pur) + "|" + std::to_string(purLine) + "|1"},
        {50, "2024-01-12|2|0|999|1"},
        {saleRow, "2024-01-20|3|" + std::to_string(sale) + "|" + std::to_string(saleLine) + "|1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(StockRow(rig, kinds, c.id)), c.row) << "row " << c.id;
    // Only the quantity is rounded to the count places; the amount 3.7 comes through as it was.
    EXPECT_EQ(Utf8(StockRow(rig, u"in_qty, in_amt", 50)), "1.235|3.7") << "counts with the count places";

    // The running values are the cost run's: msbd continues from the last row.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM stocks WHERE seq < 1"), 0);
    // The highest seq of the product is its latest row, the sale of 20 January. Its closing
    // quantity must equal the one the cost run left in the ledger, printed here with the same
    // three places the step writes.
    CString last;
    last.Format(u"SELECT last_qty FROM stocks WHERE product_id=%lld ORDER BY seq DESC LIMIT 1", product);
    EXPECT_EQ(Utf8(rig.CopyText(last)), Utf8(rig.Ledger().ScalarText(
                                             u"SELECT printf('%.3f', LastCount) FROM Stocks WHERE BillType='出货'")));
    // Five rows with five different values: no two rows share a sync_g.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT sync_g) FROM stocks"), 5);
}

TEST(OldDataConvert, StockCostAndClosingValuesOutOfRangeAreBounded)
{
    ConversionRig rig;
    // The two pairs are bounded separately. A cost price of -5 or 0.0000001, or a cost amount of
    // 1000000000, clears both cost values and leaves 3 and 30 alone. A closing price of 1000000000
    // or -1000000000 is replaced while the amount 50 stays, but a closing price of 0 or a closing
    // amount of 1000000000 clears both closing values.
    const struct {
        double outPrice, outAmount, lastPrice, lastAmount;
        const char* expected;  // cost_prc|cost_amt|last_prc|last_amt
    } cases[] = {
        {-5, 10, 3, 30, "0.0|0.0|3.0|30.0"},
        {0.0000001, 10, 3, 30, "0.0|0.0|3.0|30.0"},
        {2, 1000000000, 3, 30, "0.0|0.0|3.0|30.0"},
        {2, 20, 3, 30, "2.0|20.0|3.0|30.0"},
        {2, 20, 1000000000, 50, "2.0|20.0|0.0|50.0"},  // the price becomes 0.000001, shown 0.00
        {2, 20, -1000000000, 50, "2.0|20.0|0.0|50.0"},
        {2, 20, 0, 50, "2.0|20.0|0.0|0.0"},
        {2, 20, 3, 1000000000, "2.0|20.0|0.0|0.0"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CString sql;
        // The id is the case index plus one, which is how the loop below finds its row again. The
        // cost price needs seven places: with six, 0.0000001 would be written as zero and the case
        // would test something else.
        sql.Format(u"INSERT INTO Stocks(StockID,BillDate,BillType,ProductID,OutCount,OutPrice,OutAmount,LastCount,"
                   u"LastPrice,LastAmount) VALUES(%d,'2024-01-05','出货',1,1,%.7f,%.2f,1,%.2f,%.2f)",
                   static_cast<int>(i + 1), cases[i].outPrice, cases[i].outAmount, cases[i].lastPrice,
                   cases[i].lastAmount);
        rig.Ledger().Exec(sql);
    }
    // No cost run comes first here, so the planted values reach the step exactly as inserted.
    ASSERT_TRUE(rig.Conversion().ImportStockFlow(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8(rig.RunList()), "");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Utf8(StockRow(rig, u"cost_prc, cost_amt, last_prc, last_amt", static_cast<long long>(i + 1))),
                  cases[i].expected)
            << "case " << i;
}

TEST(OldDataConvert, StockAndMoneyStepsFailWithTheirTextsOnAnIdThatIsNoInteger)
{
    // SQLite keeps a text it cannot convert even in an integer column, so these inserts succeed
    // and the bad id is met only when the step reads it. '1.5' covers a value that is numeric but
    // not whole.
    const struct {
        const char16_t* setup;
        // The steps differ in their parameters (the receipts and payments step also takes 1 or 2),
        // so each is wrapped to one common signature. The dialog and ledger are passed in because
        // every case builds its own.
        std::function<BOOL(COXAUpdateDlg&, CppSQLite3DB&, CStringArray&)> step;
        const char* text;
    } cases[] = {
        {u"INSERT INTO Stocks(StockID,BillType,ProductID) VALUES(1,'期初','第一')",
         [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportStockFlow(db, l); },
         "导入货品库存出错！错误："},
        {u"INSERT INTO Account(AccountID,AccountCode,ProjectType,CompanyID) VALUES(1,'SKD1',2,'某人')",
         [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportReceiptsPayments(db, 1, l); },
         "导入收付款单信息出错！错误："},
        {u"INSERT INTO Account(AccountID,AccountCode,ProjectType,SettleAcctID) VALUES(1,'FKD1',2,'1.5')",
         [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportReceiptsPayments(db, 2, l); },
         "导入收付款单信息出错！错误："},
        {u"INSERT INTO Account(AccountID,AccountCode,ProjectType,ProjectID) VALUES(1,'SZD1',3,'x')",
         [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportIncomeExpense(db, l); },
         "导入收入支出信息出错！错误："},
        {u"INSERT INTO Account(AccountID,AccountCode,ProjectType,SettleAcctID) VALUES(1,'ZKD1',7,'银行')",
         [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportFundTransfers(db, l); },
         "导入资金转入转出信息出错！错误："},
    };
    for (const auto& c : cases) {
        // A new rig per case keeps the bad row of one case out of the next.
        ConversionRig rig;
        rig.Ledger().Exec(c.setup);
        EXPECT_FALSE(c.step(rig.Conversion(), rig.Old(), rig.List())) << c.text;
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // One box exactly: the step reports its failure once, and taking the boxes leaves none for
        // the next case.
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        // rfind from position 0 is a starts-with test. What follows the prefix is the error's own
        // wording and is not pinned.
        EXPECT_EQ(Utf8(boxes[0].text).rfind(c.text, 0), 0u) << Utf8(boxes[0].text);
        EXPECT_EQ(boxes[0].iconKind, 96);
    }
}

} // namespace
} // namespace oxa::test
