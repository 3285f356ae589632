// Saving purchase bills: the golden cases, the purchase price of a line, the
// failures that write nothing, and the unit inside a caller's transaction.
#include "BillGolden.h"
#include "BillsFixture.h"
#include "PurBillCalls.h"

#include <MVBLL/PurBLL.h>

#include <MessageAnswerer.h>
#include <PrintText.h>


namespace oxa::test {
namespace {

class LegacyPurBill : public BillsSuite {
protected:
    // Loads the case, saves its bill and compares the tables; the new PurID.
    int SaveGolden(const char* file)
    {
        const BillCase c = LoadBillCase(std::string("bills/purchases/") + file);
        LoadBefore(db(), c);
        const int id = PurCall::Of(c).Insert(db(), msg);
        EXPECT_TRUE(MatchesExpected(db(), c));
        return id;
    }
};

TEST_P(LegacyPurBill, DefaultSupplierTakesABillThatOwesNothing)
{
    EXPECT_EQ(SaveGolden("default_supplier.golden"), 1) << Utf8(msg);
}

TEST_P(LegacyPurBill, SecondUnitNamedSupplierAndNewAccount)
{
    EXPECT_EQ(SaveGolden("second_unit.golden"), 1) << Utf8(msg);
}

TEST_P(LegacyPurBill, CustomerNamedAsSupplierOwesTheOtherWay)
{
    EXPECT_EQ(SaveGolden("customer_as_supplier.golden"), 1) << Utf8(msg);
}

// One line of product 1 (base unit 瓶, second unit 箱, purchase price 5 before).
struct PriceCase {
    const char16_t* shownUnit;
    const char16_t* coefficient;
    const char16_t* shownPrice;
    double inPrice;
    const char* storedCoefficient;
};

TEST_P(LegacyPurBill, PurchasePriceIsTheEnteredPriceOverTheCoefficient)
{
    const PriceCase cases[] = {
        {u"箱", u"12", u"24", 2, "12"},
        // No usable coefficient divides by 1.
        {u"箱", u"0", u"24", 24, "0"},
        {u"箱", u"-3", u"24", 24, "-3"},
        {u"箱", u"abc", u"24", 24, "abc"},
        // Entered in the base unit: "1" is stored and divides, whatever the row said.
        {u"瓶", u"6", u"24", 24, "1"},
        // Nothing at or below 1e-8 replaces the price.
        {u"箱", u"12", u"0", 5, "12"},
        {u"箱", u"1000", u"0.000004", 5, "1000"},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.shownUnit) + u" " + c.coefficient + u" " + c.shownPrice));
        OlderLayoutStore fresh(Presets::Built, GetParam());
        const long long product =
            AddProduct(fresh.db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶", .inPrice = 5});
        PurCall call;
        call.lines = {PurLine(u"P01", u"可乐", u"瓶", u"2", u"12", u"24", c.shownUnit, c.coefficient, u"1",
                              c.shownPrice)};
        call.billAmount = call.due = call.paid = u"24";
        ASSERT_EQ(call.Insert(fresh.db(), msg), 1) << Utf8(msg);
        CString sql;
        sql.Format(u"SELECT CAST(InPrice AS REAL) FROM Products WHERE ProductID = %lld", product);
        CppSQLite3Query row = fresh.db().execQuery(sql);
        EXPECT_NEAR(row.getFloatField(0), c.inPrice, 1e-9);
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT Coefficient FROM PurBillItems")), c.storedCoefficient);
    }
}

// Refusals before or during the save: -1 (or -2) with the message, and the file as it was.
TEST_P(LegacyPurBill, AFailedSaveWritesNothing)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const auto line = [](const CString& name) {
        return PurLine(u"P01", name, u"瓶", u"2", u"3", u"6", u"瓶", u"1", u"3", u"2");
    };
    struct Case {
        const char* what;
        PurCall call;
        const char16_t* setup;
        int result;
        const char* message;
    };
    PurCall owing;
    owing.lines = {line(u"可乐")};
    owing.due = u"6";
    PurCall tooMany = owing;
    tooMany.paid = u"6";
    tooMany.count = 2;
    PurCall shortRow = tooMany;
    shortRow.count = -1;
    shortRow.lines.front().pop_back();
    PurCall noDefault = shortRow;
    noDefault.lines = owing.lines;
    // A product that cannot be made, after a new supplier, account and number: all of it goes.
    PurCall noProduct = tooMany;
    noProduct.count = -1;
    noProduct.supplier = u"新供应商";
    noProduct.account = u"新账户";
    noProduct.lines.push_back(line(u""));
    const Case cases[] = {
        {"owed without supplier", owing, nullptr, -1, "该单存在欠款，必须选择一个确定的供应商!"},
        {"count above the rows", tooMany, nullptr, -1, "明细行数[2]超过明细数据的行数[1]!"},
        {"short row", shortRow, nullptr, -1, "第1行明细数据不完整!"},
        {"no default supplier", noDefault, u"UPDATE Companies SET IsSystem = 0 WHERE CompanyID = 2", -1,
         "默认供应商资料不存在!"},
        {"product neither found nor made", noProduct, nullptr, -2, "P01~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup)
            store.Exec(c.setup);
        const FileTables before = WholeFile(db());
        msg = u"before";
        EXPECT_EQ(c.call.Insert(db(), msg), c.result);
        EXPECT_EQ(Utf8(msg), c.message);
        EXPECT_TRUE(SameFile(before, db()));
    }
}

// Every step that writes, failing once: the save answers -1 and nothing of it stays,
// neither the supplier, account and product made on the way nor the number's count.
TEST_P(LegacyPurBill, APlantedFailureAnywhereLeavesNothing)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    PurCall call;
    call.supplier = u"新供应商";
    call.account = u"新账户";
    call.billAmount = call.due = u"20";
    call.paid = u"5";
    call.lines = {PurLine(u"P01", u"可乐", u"瓶", u"2", u"3", u"6", u"瓶", u"1", u"3", u"2"),
                  PurLine(u"", u"雪碧", u"听", u"2", u"2", u"4", u"听", u"1", u"2", u"2"),
                  PurLine(u"P01", u"可乐", u"瓶", u"2", u"5", u"10", u"箱", u"5", u"1", u"10")};
    struct Case {
        const char16_t* table;
        int n;
        WriteKind kind;
    };
    const Case cases[] = {
        {u"Companies", 1, WriteKind::Insert},     {u"SettleAcct", 1, WriteKind::Insert},
        {u"SettleAcct", 1, WriteKind::Update},
        {u"PurBills", 1, WriteKind::Insert},      {u"Products", 1, WriteKind::Insert},
        {u"PurBillItems", 3, WriteKind::Insert},  {u"Products", 3, WriteKind::Update},
        {u"ProductStock", 1, WriteKind::Update},  {u"Account", 2, WriteKind::Insert},
        {u"Stocks", 3, WriteKind::Insert},        {u"Companies", 1, WriteKind::Update},
        {u"BillCode", 1, WriteKind::Update},      {u"OperateData", 4, WriteKind::Insert},
    };
    // A failed account or number shows its box (answered here).
    MessageAnswerer boxes;
    const FileTables before = WholeFile(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table) + " " + std::to_string(c.n));
        store.FailNthWrite(c.table, c.n, c.kind);
        msg.Empty();
        EXPECT_EQ(call.Insert(db(), msg), -1);
        EXPECT_FALSE(msg.IsEmpty());
        EXPECT_TRUE(SameFile(before, db()));
        store.ClearPlantedFailures();
    }
    // The same call goes through once nothing fails.
    EXPECT_GT(call.Insert(db(), msg), 0) << Utf8(msg);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM PurBillItems"), 3);
}

// The unit nests in a caller's transaction: the caller's rollback takes the bill too,
// and a failed save leaves the caller's own rows and transaction as they were.
TEST_P(LegacyPurBill, ACallersTransactionWrapsTheSave)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    PurCall call;
    call.billAmount = call.due = call.paid = u"6";
    call.lines = {PurLine(u"P01", u"可乐", u"瓶", u"2", u"3", u"6", u"瓶", u"1", u"3", u"2")};

    store.Exec(u"BEGIN");
    EXPECT_EQ(call.Insert(db(), msg), 1) << Utf8(msg);
    store.Exec(u"ROLLBACK");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM PurBills"), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Stocks WHERE BillType = '进货'"), 0);

    store.Exec(u"BEGIN");
    store.Exec(u"INSERT INTO Companies (CompanyName, CompanyType) VALUES ('调用方', 2)");
    store.FailNthWrite(u"Stocks", 1, WriteKind::Insert);
    EXPECT_EQ(call.Insert(db(), msg), -1);
    store.Exec(u"COMMIT");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyName = '调用方'"), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM PurBills"), 0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Both, LegacyPurBill, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
