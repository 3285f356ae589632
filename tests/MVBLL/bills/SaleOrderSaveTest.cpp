/*
 * Tests saving a sale order: what the deposit does to the account, the arrears and the journal,
 * how the customer and the products are found or made, which number is drawn and which input is
 * refused. The tests build an OrderArgs, save it through the rig and read the tables back with
 * SQL. Refused or failed saves are checked by comparing the whole file before and after. Store and
 * msg are shared by the passes of a loop, so loops that check messages empty msg first. The last
 * test calls the price rule directly, without a store.
 */
#include "../../../src/MVBLL/bills/OrderLineRules.h"
#include "BillsFixture.h"
#include "SaleOrderRig.h"

#include <PrintText.h>

#include <string>

namespace oxa::test {
namespace {

class LegacySaleOrder : public BillsSuite {
protected:
    int Save(const OrderArgs& args) { return SaveOrder(db(), args, msg); }
    // The cast makes text and numeric columns read alike, and the brackets let a complete SELECT
    // be passed as one value. std::stod throws on empty text, so the query has to find a row.
    double Number(const CString& sql) { return std::stod(Text(u"SELECT CAST((" + sql + u") AS REAL)")); }
    std::string Message() const { return Utf8(msg); }
};

TEST_P(LegacySaleOrder, DepositRaisesTheAccountLowersTheArrearsAndIsBookedAsOrderMoney)
{
    AddSettleAcct(db(), {.name = u"银行卡", .initAmount = 50});
    const int id = Save({.account = u"银行卡", .deposit = u"30"});
    ASSERT_GE(id, 1) << Message();
    EXPECT_TRUE(msg.IsEmpty());

    // The common tail of the queries below; it begins with a space because it is appended right
    // after a column name.
    CString order;
    order.Format(u" FROM SaleOrderBills WHERE SaleOrderID = %d", id);
    EXPECT_EQ(Text(u"SELECT BillCode || '|' || CompanyName || '|' || SettleAcctName || '|' || UserID || '|' || "
                   u"UserName || '|' || BillType || '|' || BillState" + order),
              "2024010001|张三|银行卡|0|admin|1|0");
    EXPECT_EQ(Count(u"SELECT SettleAcctID" + order),
              Count(u"SELECT SettleAcctID FROM SettleAcct WHERE SettleAcctName = '银行卡'"));
    EXPECT_DOUBLE_EQ(Number(u"SELECT GetAmount" + order), 30);
    EXPECT_DOUBLE_EQ(Number(u"SELECT BillAmount" + order), 100);
    // Where numbers are stored as text, the exact form counts as well: eight decimals.
    if (GetParam() == NumberColumns::Text) {
        EXPECT_EQ(Text(u"SELECT GetAmount" + order), "30.00000000");
    }

    // The deposit of 30 raises the account from 50 to 80. The customer, new in this store, goes
    // from 0 to -30: the order's 100 is not owed yet, just the deposit is held.
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurAmount FROM SettleAcct WHERE SettleAcctName = '银行卡'"), 80);
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurAmount FROM Companies WHERE CompanyName = '张三'"), -30);
    EXPECT_EQ(Text(u"SELECT ProjectName || '|' || AccountType || '|' || substr(AccountDate, 1, 10) FROM Account "
                   u"WHERE ProjectType = 1"),
              "收订金/欠款|收入|2024-01-15");
    EXPECT_DOUBLE_EQ(Number(u"SELECT SUM(CAST(InAmount AS REAL)) FROM Account WHERE ProjectType = 1"), 30);
    EXPECT_DOUBLE_EQ(Number(u"SELECT SUM(CAST(InAmount AS REAL)) FROM AccountMonth WHERE SettleAcctName = '银行卡'"),
                     30);
    // The first order of January 2024 moves the counter to 1, which gives the number 2024010001
    // above.
    EXPECT_EQ(Count(u"SELECT LastNO FROM BillCode WHERE BillType = 'XSDD' AND YearMonth = '202401'"), 1);
    // An order is no operation of the change journal, and neither a sale nor stock (a new
    // customer's opening-arrears bill is a system row).
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SaleBills WHERE IsSystem = 0") + Count(u"SELECT COUNT(*) FROM Stocks"), 0);
}

// The new account's opening amount must stay 0. With the deposit counted there too, the account
// would look as if it had held the money before the order.
TEST_P(LegacySaleOrder, AnAccountNamedForTheFirstTimeIsCreatedWithTheDeposit)
{
    ASSERT_GE(Save({.account = u"微信", .deposit = u"12.5"}), 1) << Message();
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurAmount FROM SettleAcct WHERE SettleAcctName = '微信'"), 12.5);
    EXPECT_DOUBLE_EQ(Number(u"SELECT InitAmount FROM SettleAcct WHERE SettleAcctName = '微信'"), 0);
}

// The customer starts at 7 so that a balance left alone can be told from one set to 0. A journal
// row is still written for the deposit of 0.
TEST_P(LegacySaleOrder, NoDepositNoAccountLeavesBalancesAloneButBooksTheDayEntry)
{
    const long long customer = AddPartner(db(), {.name = u"张三", .curAmount = 7});
    ASSERT_GE(Save({.due = u"0", .deposit = u"0"}), 1) << Message();
    EXPECT_EQ(Count(u"SELECT SettleAcctID FROM SaleOrderBills"), 0);
    EXPECT_EQ(Text(u"SELECT SettleAcctName FROM SaleOrderBills"), "");
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurAmount FROM Companies WHERE CompanyID = " + IdText(customer)), 7);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Account WHERE ProjectName = '收订金/欠款' AND ProjectType = 1"), 1);
}

TEST_P(LegacySaleOrder, NoStockMovesAndTheLinesCarryTheProductsData)
{
    const long long cola = AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitId = 5, .unitName = u"瓶",
                                             .openingCount = 10});
    store.Exec(u"UPDATE Products SET SecUnitID = 7 WHERE ProductID = " + IdText(cola));
    // Taken after the product is set up, because its opening count of 10 may have stock rows of
    // its own.
    const std::string before = DumpGolden(db(), {u"ProductStock", u"Stocks"});

    const int id = Save({.lines = {
                             // The base unit: coefficient 1 whatever the row says; the stored code and
                             // unit replace the row's.
                             {.code = u"", .name = u"可乐", .unit = u"听", .coefficient = u"6"},
                             {.code = u"P01", .name = u"可乐", .price = u"30", .count = u"24", .amount = u"60",
                              .showUnit = u"箱", .coefficient = u"12", .showCount = u"2", .showPrice = u"30"},
                         }});
    ASSERT_GE(id, 1) << Message();
    EXPECT_EQ(DumpGolden(db(), {u"ProductStock", u"Stocks"}), before);
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurStock FROM Products"), 10);
    // The line's price fills the still-empty wholesale price (an ordinary customer).
    EXPECT_DOUBLE_EQ(Number(u"SELECT WholesalePrice FROM Products"), 2.5);
    // The first row asks for 听 with coefficient 6 and is stored as 瓶 with 1, the product's base
    // unit. The second names the product's second unit, so it gets ShowUnitID 7 and keeps 12: 2
    // boxes shown, 24 bottles counted.
    EXPECT_EQ(Joined(db().execQuery(u"SELECT ProductID || ',' || ProductCode || ',' || UnitID || ',' || UnitName || "
                                    u"',' || ShowUnitID || ',' || ShowUnitName || ',' || Coefficient || ',' || "
                                    u"CAST(ItemCount AS REAL) || ',' || CAST(ShowItemCount AS REAL) || ',' || "
                                    u"CAST(ShowPrice AS REAL) || ',' || CAST(Price AS REAL) || ',' || BillCode AS r "
                                    u"FROM SaleOrderBillItems ORDER BY SaleOrderItemID"),
                     u"r"),
              std::to_string(cola) + ",P01,5,瓶,5,瓶,1,4.0,4.0,2.5,2.5,2024010001|" + std::to_string(cola) +
                  ",P01,5,瓶,7,箱,12,24.0,2.0,30.0,30.0,2024010001");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SaleOrderBillItems WHERE SaleOrderID = " +
                    IdText(id)),
              2);
}

// The product is made from the line's texts alone. Opening rows (期初) are left out of the count, so
// the check is that the order itself moved no stock.
TEST_P(LegacySaleOrder, ANewProductIsMadeWithoutStock)
{
    ASSERT_GE(Save({.lines = {{.code = u"N9", .name = u"雪碧", .unit = u"瓶"}}}), 1) << Message();
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName = '雪碧'"), 1);
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurStock FROM Products WHERE ProductName = '雪碧'"), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Stocks WHERE BillType <> '期初'"), 0);
}

TEST_P(LegacySaleOrder, TheNewestPartnerOfTheNameIsUsedWhateverItsKindAndTakenUpAgain)
{
    AddPartner(db(), {.name = u"李四", .type = 1});
    const long long contact = AddPartner(db(), {.name = u"李四", .type = 3, .disabled = true});
    // Sets the flags on both partners of the name, so the choice between them cannot rest on one
    // being deleted.
    store.Exec(u"UPDATE Companies SET IsDelete = 1, IsSend = 1 WHERE CompanyName = '李四'");
    const int partners = Count(u"SELECT COUNT(*) FROM Companies");

    ASSERT_GE(Save({.customer = u"李四", .deposit = u"20"}), 1) << Message();
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies"), partners);
    EXPECT_EQ(Count(u"SELECT CompanyID FROM SaleOrderBills"), contact);
    // The three digits are IsDisable, IsDelete and IsSend. All were 1 before the save, and 000
    // shows that the partner is in use again and marked as not sent; -20 is the deposit.
    EXPECT_EQ(Text(u"SELECT IsDisable || IsDelete || IsSend || ',' || CAST(CurAmount AS REAL) FROM Companies "
                   u"WHERE CompanyID = " + IdText(contact)),
              "000,-20.0");
    EXPECT_DOUBLE_EQ(Number(u"SELECT CurAmount FROM Companies WHERE CompanyName = '李四' AND CompanyType = 1"), 0);
}

TEST_P(LegacySaleOrder, NoCustomerNamed)
{
    struct Case {
        const char16_t* due;
        int result;
        const char* message;
    };
    // The two sides of the limit: with 30 paid, a due of 30 leaves nothing owed and the order goes
    // to the retail customer, while 30.01 leaves one cent that nobody could be asked for.
    for (const Case c : {Case{u"30", 1, ""}, Case{u"30.01", -1, "该单存在欠款，必须选择一个确定的客户！"}}) {
        SCOPED_TRACE(Utf8(c.due));
        msg.Empty();
        const FileTables before = WholeFile(db());
        const int id = Save({.customer = u"", .due = c.due, .deposit = u"30"});
        // Turns any new id into 1, so that one expected value serves for success and -1 still
        // shows as itself.
        EXPECT_EQ(id >= 1 ? 1 : id, c.result);
        EXPECT_EQ(Message(), c.message);
        if (id >= 1) {
            EXPECT_EQ(Text(u"SELECT CompanyID || CompanyName || CompanyCode FROM SaleOrderBills"), "1零售客户KH0001");
            // The query above reads the table without an id, so the row is removed before another
            // pass.
            store.Exec(u"DELETE FROM SaleOrderBills");
        } else {
            EXPECT_TRUE(SameFile(before, db()));
        }
    }
}

TEST_P(LegacySaleOrder, CustomerPricesAreKeptOnlyForOrdinaryCustomersAndKindsOtherThan3And4)
{
    SetSysSetting(db(), u"AccountMode", u"1");
    // Takes up id 3, so that 王五 gets 4, the first id here for which a price is kept. The
    // placeholder is then used as the customer that gets none.
    AddPartner(db(), {.name = u"占位"}); // id 3: still a preset-sized id
    AddPartner(db(), {.name = u"王五"});  // id 4
    struct Case {
        const char16_t* customer;
        const char16_t* kind;
        int prices;
    };
    for (const Case c : {Case{u"王五", u"1", 1}, Case{u"王五", u"3", 0}, Case{u"王五", u"4", 0},
                         Case{u"占位", u"1", 0}}) {
        SCOPED_TRACE(Utf8(CString(c.customer) + u" kind " + c.kind));
        // The passes share the store, so prices kept by an earlier one would be counted again.
        store.Exec(u"DELETE FROM CompPrice");
        // The shown price is 2.8 while the line's price stays 2.5, so the values read below tell
        // which of the two is kept.
        const int id = Save({.customer = c.customer, .lines = {{.showPrice = u"2.8"}}, .kind = c.kind});
        ASSERT_GE(id, 1) << Message();
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM CompPrice"), c.prices);
        if (c.prices) {
            EXPECT_EQ(Text(u"SELECT CompanyName || ',' || ProductName || ',' || UnitName || ',' || "
                           u"CAST(Price AS REAL) FROM CompPrice"),
                      "王五,可乐,瓶,2.8");
        }
        // The product's still-empty wholesale price is filled in every case.
        EXPECT_DOUBLE_EQ(Number(u"SELECT WholesalePrice FROM Products WHERE ProductName = '可乐'"), 2.8);
    }
}

TEST_P(LegacySaleOrder, APriceTextThatIsNoNumberFailsTheSaveWithNothingWritten)
{
    // Letters, a decimal comma, an empty text and a number with a unit behind it. The bad price is
    // on the second line, so the first line and its new product are already handled when the save
    // fails and must be taken back too.
    for (const char16_t* price : {u"abc", u"12,5", u"", u"2.5元"}) {
        SCOPED_TRACE(Utf8(price));
        msg.Empty();
        // Clears the log, so the search further down cannot find the entry of an earlier pass.
        log.Forget();
        const FileTables before = WholeFile(db());
        EXPECT_EQ(Save({.lines = {{.name = u"可乐"}, {.name = u"雪碧", .price = price}}}), -1);
        // rfind with position 0 matches at the start of the text or not at all, so this checks how
        // the message begins.
        EXPECT_EQ(Message().rfind("写入明细失败！\r\n", 0), 0u) << Message();
        EXPECT_NE(Message().find("INSERT INTO SaleOrderBillItems"), std::string::npos) << Message();
        EXPECT_NE(log.All().find("写入明细失败！"), std::string::npos);
        EXPECT_TRUE(SameFile(before, db()));
    }
    // Blanks around the number and a trailing zero are no fault: " 2.50 " is stored as 2.5.
    ASSERT_GE(Save({.lines = {{.price = u" 2.50 "}}}), 1) << Message();
    EXPECT_DOUBLE_EQ(Number(u"SELECT Price FROM SaleOrderBillItems"), 2.5);
}

// The message carries the code of the line that failed, followed by "~". The first line's product
// is new as well, so the snapshot shows that it went with the failed save.
TEST_P(LegacySaleOrder, ALineWhoseProductCannotBeMadeAnswersMinus2WithNothingWritten)
{
    const FileTables before = WholeFile(db());
    EXPECT_EQ(Save({.lines = {{.name = u"可乐"}, {.code = u"P9", .name = u""}}}), -2);
    EXPECT_EQ(Message(), "P9~");
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(LegacySaleOrder, ALineTableThatDoesNotHoldTheRowsAskedForIsRefused)
{
    OrderArgs tooMany{.lines = {{}}, .count = 2};
    // Built by hand, since OrderLineRow gives twelve texts every time; taking one off the second
    // row leaves eleven, and the message must name that row.
    BillLineRows shortRow = OrderArgs{.lines = {{}, {}}}.Rows();
    shortRow[1].pop_back();
    // One snapshot serves both refusals, as neither may write anything.
    const FileTables before = WholeFile(db());

    EXPECT_EQ(Save(tooMany), -1);
    EXPECT_NE(Message().find("超过"), std::string::npos) << Message();
    msg.Empty();
    EXPECT_EQ(COrderSaleBLL().InsertBill(db(), u"", u"", u"2024-01-15", u"张三", u"100", u"100", u"", u"30", u"",
                                         shortRow, 2, u"admin", msg, u"1"),
              -1);
    EXPECT_NE(Message().find("第2行"), std::string::npos) << Message();
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(LegacySaleOrder, APlantedFailureLeavesNothing)
{
    // Customer and account exist beforehand, so the save works on stored rows and does not have to
    // create them.
    AddPartner(db(), {.name = u"张三"});
    AddSettleAcct(db(), {.name = u"银行卡", .initAmount = 50});
    struct Case {
        const char16_t* table;
        int n;
        WriteKind kind;
        const char* message; // how the message starts
    };
    // The cases run through the save: header, second line, journal, arrears, number counter and
    // account. The last has an empty text as its start, which matches any message, so the check
    // that msg is not empty is what counts there.
    const Case cases[] = {
        {u"SaleOrderBills", 1, WriteKind::Insert, "planted failure"},
        {u"SaleOrderBillItems", 2, WriteKind::Insert, "写入明细失败！"},
        {u"Account", 1, WriteKind::Insert, "更新收支帐失败 单据ID=[2024010001]"},
        {u"Companies", 2, WriteKind::Update, "更新客户应收款失败，单据编号:2024010001"},
        {u"BillCode", 1, WriteKind::Update, "planted failure"},
        {u"SettleAcct", 1, WriteKind::Update, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        msg.Empty();
        const FileTables before = WholeFile(db());
        store.FailNthWrite(c.table, c.n, c.kind);
        EXPECT_EQ(Save({.account = u"银行卡", .lines = {{.name = u"可乐"}, {.name = u"雪碧"}}}), -1);
        store.ClearPlantedFailures();
        EXPECT_EQ(Message().rfind(c.message, 0), 0u) << Message();
        EXPECT_FALSE(msg.IsEmpty());
        EXPECT_TRUE(SameFile(before, db()));
    }
    // And with nothing planted the same save goes through.
    EXPECT_GE(Save({.account = u"银行卡", .lines = {{.name = u"可乐"}, {.name = u"雪碧"}}}), 1) << Message();
}

// The save must not commit on its own inside a caller's transaction. If it did, the order would
// survive the ROLLBACK and the snapshot from before BEGIN would differ.
TEST_P(LegacySaleOrder, ACallersTransactionStillWrapsTheSave)
{
    const FileTables before = WholeFile(db());
    db().execDML(u"BEGIN");
    ASSERT_GE(Save({.lines = {{}}}), 1) << Message();
    db().execDML(u"ROLLBACK");
    EXPECT_TRUE(SameFile(before, db()));
}

// The blanks around the given number are dropped. The query for the counter accepts both no row
// and a row still at 0.
TEST_P(LegacySaleOrder, AGivenFreeNumberIsKeptAndTheCounterStays)
{
    ASSERT_GE(Save({.billCode = u" DD-7 "}), 1) << Message();
    EXPECT_EQ(Text(u"SELECT BillCode FROM SaleOrderBills"), "DD-7");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BillCode WHERE BillType = 'XSDD' AND CAST(LastNO AS INTEGER) > 0"), 0);
}

// Runs the suite's tests once for each kind of number column; GetParam tells a test which one it
// has.
INSTANTIATE_TEST_SUITE_P(Both, LegacySaleOrder, BothNumberColumns(), NumberColumnsName);

TEST(SaleOrderLineRules, APriceMustBeAWholeDecimalNumber)
{
    // A sign, blanks at the ends, digits missing on one side of the point and a complete exponent
    // are all accepted.
    for (const char16_t* yes : {u"2", u"2.5", u" -0.5 ", u".5", u"5.", u"+1e3", u"1E-2"})
        EXPECT_TRUE(mvbll::orders::IsDecimalNumber(yes)) << ::testing::PrintToString(CString(yes));
    // Refused are texts without a digit, an exponent without digits, hexadecimal, a comma, a
    // second point and anything left over after the number, as in "2元", of which a lenient parser
    // would take the 2.
    for (const char16_t* no : {u"", u" ", u".", u"-", u"1e", u"1e+", u"0x10", u"1,5", u"1.2.3", u"abc", u"2元"})
        EXPECT_FALSE(mvbll::orders::IsDecimalNumber(no)) << ::testing::PrintToString(CString(no));
}

} // namespace
} // namespace oxa::test
