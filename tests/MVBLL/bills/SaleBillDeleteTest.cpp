// Deleting and changing sales bills: the sale's effects taken back, as one unit.
#include "BillsFixture.h"
#include "SaleCases.h"

#include <MVBLL/SaleBLL.h>

#include <PrintText.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace oxa::test {
namespace {

// The count goes into the fifth text (base unit) and the eleventh (shown unit), and these agree
// because the coefficient is 1. The amount text stays 20 whatever count is passed.
BillLineRows OneLine(const char16_t* count = u"4")
{
    return {{u"P02", u"饼干", u"包", u"5", count, u"20", u"", u"-", u"包", u"1", count, u"5", u"5", u"1"}};
}

// The due text is passed as the bill amount too, so due less get is what the partner still owes:
// 20 and 5 leave 15. With an empty code the bill draws the next number of the month's counter.
int Save(CppSQLite3DB& db, const CString& customer, const CString& due, const CString& get, CString& msg,
         const CString& code = u"")
{
    return CSaleBLL().InsertBill(db, code, u"现金", u"2024-03-05", customer, due, due, u"100", get, u"", OneLine(),
                                 1, u"", u"admin", msg, u"1");
}

// The golden file holds the tables as they must look after saving and deleting, so it records both
// what comes back and what stays behind, such as queue rows or a moved counter.
TEST_P(LegacyBillDelete, ASaleSavedAndDeletedLeavesOnlyItsDocumentedTraces)
{
    LoadSaleShop(db());
    const BillCase c = LoadBillCase("bills/sales/delete_roundtrip.golden");
    LoadBefore(db(), c);
    const int id = SaveSale(db(), c, msg);
    ASSERT_GT(id, 0) << Utf8(msg);
    // Makes sure there are points to take back before the deletion is judged.
    ASSERT_EQ(Count(u"SELECT COUNT(*) FROM VipScores"), 2);

    EXPECT_EQ(CSaleBLL().DeleteBillByID(db(), id, msg), 1) << Utf8(msg);
    EXPECT_TRUE(msg.IsEmpty()) << Utf8(msg);
    // With SALE_DUMP set to a folder, the tables as they really came out are written there in
    // golden form, ready to compare with the expected file.
    if (const char* folder = std::getenv("SALE_DUMP"))
        std::ofstream(std::string(folder) + "/delete_roundtrip.dump")
            << DumpGolden(db(), {u"SaleBills", u"SaleBillItems", u"Products", u"ProductStock", u"Stocks", u"Account",
                                 u"AccountMonth", u"SettleAcct", u"Companies", u"CompPrice", u"VipScores",
                                 u"VipMember", u"BillCode", u"UpLoadList", u"OperateData"});
    EXPECT_TRUE(MatchesExpected(db(), c));
}

// Both partners run on the same store, so the second pass also depends on the first leaving no
// arrears behind. The test asks for "not 0" and not for an amount, because the sign may differ
// between a customer and a supplier.
TEST_P(LegacyBillDelete, ASalesBillsArrearsComeBackWithThePartnersSign)
{
    LoadSaleShop(db());
    // 张三 a customer, 零散供应商 the preset supplier: both owe nothing again.
    for (const char16_t* partner : {u"张三", u"零散供应商"}) {
        SCOPED_TRACE(Utf8(partner));
        const int id = Save(db(), partner, u"20", u"5", msg);
        ASSERT_GT(id, 0) << Utf8(msg);
        ASSERT_NE(Count(u"SELECT COUNT(*) FROM Companies WHERE CAST(CurAmount AS REAL) <> 0"), 0);
        EXPECT_EQ(CSaleBLL().DeleteBillByID(db(), id, msg), 1) << Utf8(msg);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CAST(CurAmount AS REAL) <> 0"), 0);
    }
}

// The level converts 1 to 1, so receipts of 20 and 7 give 27 points. Deleting the first bill must
// leave the second one's score row, number XS2024030006, and a total of 7.
TEST_P(LegacyBillDelete, ASalesBillsPointsGoWithItAndTheTotalIsCountedAgain)
{
    LoadSaleShop(db());
    store.Exec(u"INSERT INTO VipLevelSet (ID, Level, LevelName, discount, Conversion) VALUES (1, 1, '金卡', 1, 1)");
    store.Exec(u"INSERT INTO VipMember (ID, CompanyID, MemberName, MemberCode, LevelName, VipCore) "
               u"VALUES (1, 3, '张三', 'VIP001', '金卡', 0)");
    const int first = Save(db(), u"张三", u"20", u"20", msg);
    const int second = Save(db(), u"张三", u"20", u"7", msg);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_EQ(Count(u"SELECT CAST(VipCore AS INTEGER) FROM VipMember"), 27);

    EXPECT_EQ(CSaleBLL().DeleteBillByID(db(), first, msg), 1) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT group_concat(ScoreDocument) FROM VipScores"), "XS2024030006");
    EXPECT_EQ(Count(u"SELECT CAST(VipCore AS INTEGER) FROM VipMember"), 7);
}

// A real bill is saved first, so the snapshot has stock, arrears and journal rows that a wrong
// deletion would disturb.
TEST_P(LegacyBillDelete, AnIdThatNamesNoSalesBillWritesNothing)
{
    LoadSaleShop(db());
    ASSERT_GT(Save(db(), u"张三", u"20", u"5", msg), 0);
    const FileTables before = WholeFile(db());
    EXPECT_EQ(CSaleBLL().DeleteBillByID(db(), 99, msg), -1);
    EXPECT_EQ(msg, u"读取单据数据失败");
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(LegacyBillDelete, AChangedSalesBillKeepsItsNumberOrDrawsANewOne)
{
    struct Case {
        const char16_t* number; // passed to the change
        const char* kept;       // the changed bill's number
        int counter;            // the month's LastNO after the change
    };
    // The shop's counter stands at 4, so the first save takes 5. Handing the old number back keeps
    // it and leaves the counter at 5; an empty number draws 6. Each pass needs its own store, or
    // the counter would carry over.
    for (const Case& c : {Case{u"XS2024030005", "XS2024030005", 5}, Case{u"", "XS2024030006", 6}}) {
        SCOPED_TRACE(c.kept);
        OlderLayoutStore fresh(Presets::Built, GetParam());
        CppSQLite3DB& db = fresh.db();
        LoadSaleShop(db);
        const int id = Save(db, u"张三", u"20", u"5", msg);
        ASSERT_GT(id, 0) << Utf8(msg);
        const int changed = CSaleBLL().UpdateBillByID(db, id, c.number, u"1", u"现金", u"2024-03-06", u"张三", u"10",
                                                      u"10", u"100", u"10", u"改", OneLine(u"2"), 1, u"", u"admin",
                                                      msg);
        // A change deletes the old bill and saves a new one, so the id grows while the table still
        // holds one bill.
        EXPECT_GT(changed, id) << Utf8(msg);
        EXPECT_EQ(fresh.Scalar(u"SELECT COUNT(*) FROM SaleBills"), 1);
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT BillCode || ' ' || BillDate || ' ' || Remark FROM SaleBills")),
                  std::string(c.kept) + " 2024-03-06 改");
        EXPECT_EQ(fresh.Scalar(u"SELECT CAST(LastNO AS INTEGER) FROM BillCode"), c.counter);
        // Stock and arrears are the new bill's alone.
        EXPECT_EQ(fresh.Scalar(u"SELECT CAST(CurStock AS INTEGER) FROM Products WHERE ProductID = 2"), 48);
        // The new bill is paid in full, 10 of 10, so a balance other than 0 would be the 15 owed
        // on the old one.
        EXPECT_EQ(fresh.Scalar(u"SELECT CAST(CurAmount AS INTEGER) FROM Companies WHERE CompanyID = 3"), 0);
    }
}

} // namespace

// This line also runs the LegacyBillDelete tests of SaleOrderChangeTest.cpp when both are linked
// into one program, since googletest collects a suite's tests by its name. A second instantiation
// there would run them twice.
INSTANTIATE_TEST_SUITE_P(Both, LegacyBillDelete, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
