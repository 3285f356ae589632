/*
 * Checks how changes to master data and bills are recorded for later sending, against a fresh
 * older-layout store built in each test that needs one. Deletions leave rows in UpLoadList,
 * holding a table code, the deleted key, a fixed text and two equal times. Changes to a partner
 * instead clear the IsSend flag on its own row and queue nothing. The tests write through the
 * library's calls, then read the tables back with plain SQL, so the stored values are compared and
 * not just the return codes.
 */
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/Savepoint.h>

#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using oxa::test::OlderLayoutStore;

// Gives std::string on both sides of a comparison, so Chinese text can also be streamed into a
// failure message.
std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }

TEST(LegacyChangeTracking, EachDeletionQueuesOneRowWithItsCodeTextAndTime)
{
    OlderLayoutStore store;
    mvbll::QueueDeletions(store.db(), mvbll::QueueTable::SaleBillItems, {11, 12, 13});
    mvbll::QueueDeletion(store.db(), mvbll::QueueTable::PurBill, 5);
    // The inner SELECT sorts by ID so that the text joined by group_concat follows the order of
    // queueing.
    EXPECT_EQ(store.ScalarText(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName, ' ') FROM "
                               u"(SELECT * FROM UpLoadList ORDER BY ID)"),
              CString(u"6:11:SaleBillItems 6:12:SaleBillItems 6:13:SaleBillItems 9:5:PurBill"));
    // All 4 rows (three items and one bill) must carry equal times of 19 characters, the length of
    // "2024-01-01 08:00:00".
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE CreateDate = LastUpdateDate AND "
                           u"length(CreateDate) = 19"),
              4);
    // An empty key list is valid and adds nothing, so the count stays at 4.
    mvbll::QueueDeletions(store.db(), mvbll::QueueTable::Stocks, {});
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 4);
}

TEST(LegacyChangeTracking, EveryCodeCarriesItsFixedText)
{
    using mvbll::QueueTable;
    // Listed in code order without gaps, because the loop below derives each expected code from
    // the position.
    const std::pair<QueueTable, const char*> codes[] = {
        {QueueTable::User, "User"},
        {QueueTable::Project, "Project"},
        {QueueTable::Products, "Products"},
        {QueueTable::Companies, "Companies"},
        {QueueTable::SettleAcct, "SettleAcct"},
        {QueueTable::SaleBillItems, "SaleBillItems"},
        {QueueTable::SaleBills, "SaleBills"},
        {QueueTable::PurBillItems, "PurBillItems"},
        {QueueTable::PurBill, "PurBill"}, // not the table's name
        {QueueTable::Account, "Account"},
        {QueueTable::Stocks, "Stocks"},
        {QueueTable::SaleOrderBillItems, "SaleOrderBillItems"},
        {QueueTable::SaleOrderBills, "SaleOrderBills"},
    };
    // Incremented before each comparison: User must be 1, SaleBillItems 6 and SaleOrderBills 13.
    // An entry inserted in the middle shifts every code after it.
    int code = 0;
    for (const auto& [table, text] : codes) {
        EXPECT_EQ(static_cast<int>(table), ++code);
        EXPECT_EQ(Utf8(mvbll::QueueTableName(table)), text);
    }
}

// A bill deleted by its condition: the keys are read first, one queue row each.
TEST(LegacyChangeTracking, ABillDeletionQueuesEachLineAndTheBill)
{
    OlderLayoutStore store;
    CppSQLite3DB& db = store.db();
    const long long product = oxa::test::AddProduct(db, {.name = u"苹果"});
    auto lines = [&](int n) {
        std::vector<oxa::test::NewBillLine> list(n, {.productId = product, .count = 1, .price = 2});
        return list;
    };
    // Without a surviving bill, a queue that wrongly took in other bills' lines would go
    // unnoticed.
    oxa::test::AddBill(db, {.kind = oxa::test::BillKind::Sale, .lines = lines(2)}); // stays
    const long long sale = oxa::test::AddBill(db, {.kind = oxa::test::BillKind::Sale, .lines = lines(3)});
    const long long purchase = oxa::test::AddBill(db, {.kind = oxa::test::BillKind::Purchase, .lines = lines(1)});

    {
        mvbll::CSavepoint unit(db, u"DeleteSale");
        // Must run before the DELETE below: afterwards the same SELECT would match no line and the
        // answer would be 0, not 3.
        EXPECT_EQ(mvbll::QueueDeletionsOf(db, mvbll::QueueTable::SaleBillItems,
                                          u"SELECT SaleItemID FROM SaleBillItems WHERE SaleID = ? ORDER BY SaleItemID",
                                          sale),
                  3);
        mvbll::QueueDeletion(db, mvbll::QueueTable::SaleBills, sale);
        mvbll::BoundDML(db, u"DELETE FROM SaleBillItems WHERE SaleID = ?", sale);
        mvbll::BoundDML(db, u"DELETE FROM SaleBills WHERE SaleID = ?", sale);
        unit.Commit();
    }
    EXPECT_EQ(store.ScalarText(u"SELECT group_concat(TableID || ':' || TableName, ' ') FROM (SELECT * FROM UpLoadList "
                               u"ORDER BY ID)"),
              CString(u"6:SaleBillItems 6:SaleBillItems 6:SaleBillItems 7:SaleBills"));
    // The keys are the deleted rows' own, the times the deletion's.
    mvbll::BoundDML(db, u"CREATE TEMP TABLE Kept AS SELECT SaleItemID FROM SaleBillItems");
    // Kept now holds just the lines of the bill that stays, so none of the three queued keys may
    // appear in it.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE TableID = 6 AND RecID NOT IN (SELECT SaleItemID "
                           u"FROM Kept)"),
              3);
    // Three different keys, not one key queued three times.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(DISTINCT RecID) FROM UpLoadList WHERE TableID = 6"), 3);
    EXPECT_EQ(store.Scalar(u"SELECT RecID FROM UpLoadList WHERE TableID = 7"), sale);
    // Three lines and the bill make 4. Each "_" stands for any one character, so this checks the
    // shape of the time, not its digits.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE CreateDate = LastUpdateDate AND "
                           u"CreateDate LIKE '____-__-__ __:__:__'"),
              4);

    // A purchase bill is queued as "PurBill"; a condition matching nothing queues nothing.
    mvbll::QueueDeletion(db, mvbll::QueueTable::PurBill, purchase);
    EXPECT_EQ(mvbll::QueueDeletionsOf(db, mvbll::QueueTable::PurBillItems,
                                      u"SELECT PurItemID FROM PurBillItems WHERE PurID = ?", 999LL),
              0);
    // The newest row is still the purchase bill's, so the call that matched nothing added no row
    // after it.
    EXPECT_EQ(store.ScalarText(u"SELECT TableID || ':' || RecID || ':' || TableName FROM UpLoadList ORDER BY ID DESC "
                               u"LIMIT 1"),
              CString(u"9:") + CString(std::to_string(purchase).c_str()) + u":PurBill");
}

// Changing what a partner owes marks the partner, never the arrears' own flag.
TEST(LegacyChangeTracking, PartnerWritesClearIsSendButNotTheArrearsFlag)
{
    OlderLayoutStore store;
    CppSQLite3DB& db = store.db();
    const long long id = oxa::test::AddPartner(db, {.name = u"客户甲", .type = 1, .initAmount = 10, .curAmount = 10});
    const int who = static_cast<int>(id);
    CCustomerBLL partners;
    CString msg;
    struct Case {
        const char* what;
        std::function<int()> write;
        const char* amount;
    };
    // The cases build on each other's amount: 10 + 5 = 15, 15 - 7.5 = 7.5, then raising the
    // opening amount from 10 to 12 adds the difference of 2 for 9.5, which disabling leaves alone.
    // Reordering them changes the expected amounts.
    const Case cases[] = {
        {"arrears up", [&] { return partners.AddCurrentAmount(db, who, 5, msg); }, "15.00"},
        {"arrears down", [&] { return partners.DecCurrentAmount(db, who, 7.5, msg); }, "7.50"},
        {"opening changed",
         [&] {
             return partners.UpdateCompany(db, who, u"客户甲", u"", u"KH9", u"", u"", u"", u"", u"", u"", u"", u"12",
                                           u"", 0, msg);
         },
         "9.50"},
        {"disabled", [&] { return partners.SetEnableByID(db, who, 1, msg); }, "9.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are set on every partner before each write, so a 0 found afterwards comes
        // from that write alone.
        store.Exec(u"UPDATE Companies SET IsSend = 1, IsSend_CurAmount = 1");
        // Stops the test on failure, since the later amounts would be wrong as well.
        ASSERT_EQ(c.write(), 1) << Utf8(msg);
        EXPECT_EQ(Utf8(store.ScalarText(u"SELECT IsSend || ':' || IsSend_CurAmount || ':' || printf('%.2f', CurAmount) "
                                        u"FROM Companies WHERE CompanyID = " +
                                        CString(std::to_string(id).c_str()))),
                  std::string("0:1:") + c.amount);
        // Other partners are not marked.
        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Companies WHERE IsSend = 0"), 1);
    }
    // These writes are updates, and the queue takes deletions only.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 0);
}

} // namespace
