/*
 * Runs CSysBLL's clearing, carrying forward, flag reset and import removal against a database that
 * OlderLayoutStore builds, and checks what is left in the tables. Most tests share the
 * LegacyClearing fixture, which loads the same books for each test and repeats it for each number
 * column variant; the last two tests build small stores of their own. Results are compared in
 * three ways: with golden files, with direct SQL counts, and with a text dump taken before and
 * after a planted failure. A failure has to be planted after the books are loaded, because rows
 * count from the moment of the plan. LogCapture supplies the lines logged meanwhile, so a test can
 * also demand silence.
 */
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include <BothNumberColumns.h>
#include <Golden.h>
#include <LogCapture.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/Time.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using oxa::test::LoadGolden;
using oxa::test::LogCapture;
using oxa::test::MatchesGolden;
using oxa::test::NumberColumns;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;
using oxa::test::WriteKind;

// A shop's books in a period: partners and accounts with balances (the built-in ones
// too), bills with lines, the stock ledger, the journal, and every row marked sent.
void LoadBooks(OlderLayoutStore& store)
{
    LoadGolden(store.db(), "clearing/books.golden");
    // These statements address rows by id, and an UPDATE that matches no row raises no error, so
    // companies 1 and 2 and account 1 must already be in the store. The IsSend flags have to end
    // up nonzero, or the flag test below stops at its precondition.
    store.Exec(u"UPDATE Companies SET InitAmount = 10, CurAmount = 55, IsSend = 1, IsSend_CurAmount = 1 WHERE CompanyID = 1;"
               u"UPDATE Companies SET InitAmount = 0, CurAmount = 66, IsSend = 1, IsSend_CurAmount = 1 WHERE CompanyID = 2;"
               u"UPDATE SettleAcct SET InitAmount = 100, CurAmount = 800, IsSend = 1 WHERE SettleAcctID = 1;"
               u"UPDATE Project SET IsSend = 1; UPDATE SystemInfo SET IsSend = 1; UPDATE User SET IsSend = 1;");
}

// Names come from the schema itself, so a table added to the layout is covered by Dump and by the
// clearing check without a change here. SQLite's own sqlite_sequence is listed too when a table
// uses AUTOINCREMENT. The fixed order by name keeps two dumps comparable.
std::vector<CString> Tables(OlderLayoutStore& store)
{
    std::vector<CString> names;
    CppSQLite3Query q = store.db().execQuery(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !q.eof(); q.nextRow())
        names.push_back(q.getStringField(0));
    return names;
}

// Every row of every table, as text: a file left exactly as it was compares equal.
std::string Dump(OlderLayoutStore& store)
{
    // Each table gives its name in brackets and then one line per row, with a tab after every
    // cell. A NULL is written as <null>, so it differs from an empty text: a row of 1 and NULL
    // becomes "1", tab, "<null>", tab. Ordering by rowid makes the result independent of the query
    // plan, but needs every table to have a rowid.
    std::string text;
    for (const CString& table : Tables(store)) {
        text += "[" + platform::WideToUtf8(table.str()) + "]\n";
        CppSQLite3Query q = store.db().execQuery(u"SELECT * FROM \"" + table + u"\" ORDER BY rowid");
        for (; !q.eof(); q.nextRow()) {
            for (int i = 0; i < q.numFields(); ++i)
                text += platform::WideToUtf8(q.fieldIsNull(i) ? u"<null>" : q.fieldValue(i)) + "\t";
            text += "\n";
        }
    }
    return text;
}

// The name is quoted so that a table whose name is also an SQL word can be counted.
int Rows(OlderLayoutStore& store, const CString& table)
{
    return store.Scalar(u"SELECT COUNT(*) FROM \"" + table + u"\"");
}

// The tables a clearing keeps whole, and those where only the built-in rows stay.
const std::set<CString> kKeptWhole = {u"User",     u"SystemInfo", u"SysSetting",     u"UserResource", u"Resource",
                                      u"NoteType", u"NoteCitation", u"SystemProdType", u"Warehouse"};
// The loop in the ClearData test makes no row count check for these tables; their content is left
// to the golden comparison. A table in neither set must be empty after a clearing.
const std::set<CString> kBuiltInsOnly = {u"Companies", u"SettleAcct", u"Project", u"AdvancedBaseData"};

// GoogleTest builds a new fixture for each test and each parameter, so no test sees what another
// did to the books. The constructor body runs after all members exist, which means the capture is
// already there while the books load. A test that expects an exact number of log lines therefore
// relies on loading to log nothing.
class LegacyClearing : public ::testing::TestWithParam<NumberColumns> {
protected:
    LegacyClearing() : store(Presets::Built, GetParam()) { LoadBooks(store); }

    OlderLayoutStore store;
    LogCapture log;
    CSysBLL bll;
};

TEST_P(LegacyClearing, ClearDataKeepsTheBuiltInRowsAndEmptiesTheRest)
{
    // The counts must be taken before the call, since afterwards nothing would show how many rows
    // there had been.
    std::map<CString, int> keptRows;
    for (const CString& table : kKeptWhole)
        keptRows[table] = Rows(store, table);

    // The text starts non-empty so that the check for an empty one proves the call itself reset it
    // on success.
    CString error = u"left over";
    EXPECT_EQ(bll.ClearData(store.db(), error), 1);
    EXPECT_EQ(error, u"");
    EXPECT_TRUE(MatchesGolden(store.db(), "clearing/clear_data.golden"));
    // The list is read again after the clearing, so a dropped table would simply be absent from
    // the loop and pass unnoticed. The two tableExists checks further down guard against that.
    for (const CString& table : Tables(store)) {
        SCOPED_TRACE(platform::WideToUtf8(table.str()));
        if (kKeptWhole.count(table)) {
            EXPECT_EQ(Rows(store, table), keptRows[table]);
        } else if (!kBuiltInsOnly.count(table)) {
            EXPECT_EQ(Rows(store, table), 0);
        }
    }
    // Every table is still there, and ids count on from the kept rows.
    EXPECT_TRUE(store.db().tableExists(u"Products"));
    EXPECT_TRUE(store.db().tableExists(u"Stocks"));
    // Companies 1 and 2 stay, so the next id has to be 3. The loaded books hold six companies, and
    // a counter left standing from them would give a higher id. Products is empty by now, so its
    // first new row gets 1.
    store.Exec(u"INSERT INTO Companies(CompanyName, CompanyType) VALUES ('新客户', 1)");
    EXPECT_EQ(store.Scalar(u"SELECT MAX(CompanyID) FROM Companies"), 3);
    store.Exec(u"INSERT INTO Products(ProductName) VALUES ('新商品')");
    EXPECT_EQ(store.Scalar(u"SELECT MAX(ProductID) FROM Products"), 1);
    // A successful clearing logs nothing, which also shows that compacting raised no complaint.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(LegacyClearing, RecDataCarriesBalancesStockAndOpeningBillsForward)
{
    CString error = u"left over";
    // This is today's date as it stood before the call, not yesterday's. Together with the date
    // read after the call it allows for midnight passing in between: an entry dated with either
    // day is accepted.
    const CString dayBefore = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    EXPECT_EQ(bll.RecData(store.db(), error), 1);
    EXPECT_EQ(error, u"");
    // The golden file covers the carried balances and stock as a whole; the counts after it spell
    // out which tables must end up empty.
    EXPECT_TRUE(MatchesGolden(store.db(), "clearing/rec_data.golden"));
    for (const char16_t* table : {u"AccountMonth", u"OperateData", u"SaleBillItems", u"PurBillItems", u"SaleOrderBills",
                                  u"SaleOrderBillItems"})
        EXPECT_EQ(Rows(store, table), 0) << platform::WideToUtf8(table);
    // Each account's opening balance is mirrored by its one opening entry, dated today.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SettleAcct s WHERE (SELECT COUNT(*) FROM Account a "
                           u"WHERE a.SettleAcctID = s.SettleAcctID AND a.ProjectType = 4 "
                           u"AND ABS(CAST(a.InAmount AS REAL) - CAST(s.InitAmount AS REAL)) < 1e-6) = 1"),
              2);
    // Dates written as year, month and day sort the same as text and as dates, so MIN gives the
    // earliest entry. An entry left over from the old period would show here as an older date.
    const CString date = store.ScalarText(u"SELECT MIN(AccountDate) FROM Account");
    EXPECT_TRUE(date == dayBefore || date == CTime::GetCurrentTime().Format(u"%Y-%m-%d")) << ::testing::PrintToString(date);
    // The unit opened by the call must be closed again, or the next caller would unknowingly work
    // inside it.
    EXPECT_FALSE(mvbll::InTransaction(store.db()));
    EXPECT_TRUE(log.Lines().empty());
}

// Checks for each unit that a failed write gives the answer 0, two log lines and a file equal to
// the one before. The dump spans all tables, so a single row left changed anywhere is found.
TEST_P(LegacyClearing, EachRollsBackWholeOnAFailure)
{
    struct Case {
        // Used for the trace, and also to pick out the one call that has no error text to compare.
        const char* name;
        const char16_t* failingTable;
        // Counts rows written to the failing table from the moment the plan is made, starting at
        // 1.
        int failingRow;
        // The first logged line must equal this text exactly; the database's own message is
        // expected on the second.
        const char* head;
        // The three calls differ in their parameters, so each is wrapped to one signature.
        // ClearSendFlag takes no error text, and its wrapper leaves the argument untouched.
        std::function<int(CSysBLL&, CppSQLite3DB&, CString&)> run;
    };
    // Each failure comes late in its unit, after most of the file was already changed.
    const std::vector<Case> cases = {
        {"ClearData", u"Stocks", 3, "清空数据失败!",
         [](CSysBLL& bll, CppSQLite3DB& db, CString& error) { return bll.ClearData(db, error); }},
        {"RecData", u"Stocks", 2, "结转数据失败!",
         [](CSysBLL& bll, CppSQLite3DB& db, CString& error) { return bll.RecData(db, error); }},
        {"ClearSendFlag", u"User", 1, "清空flag数据失败!",
         [](CSysBLL& bll, CppSQLite3DB& db, CString&) { return bll.ClearSendFlag(db); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store, so neither its plan nor its changes can reach the next
        // case.
        OlderLayoutStore books(Presets::Built, GetParam());
        LoadBooks(books);
        LogCapture caseLog;
        books.FailNthWrite(c.failingTable, c.failingRow);
        // The plan is made before this dump without disturbing it: plans are temporary triggers,
        // which sqlite_master does not list. Dump only reads, so it uses up none of the counted
        // writes either.
        const std::string before = Dump(books);
        CString error;
        EXPECT_EQ(c.run(bll, books.db(), error), 0);
        const std::vector<std::string> lines = caseLog.Lines();
        // An ASSERT is needed because the next lines index into the vector. When it fails the
        // whole test ends, so the remaining cases are not run.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.head);
        EXPECT_NE(lines[1].find("planted failure"), std::string::npos);
        // The conversion to std::string makes this a comparison of texts; two plain char pointers
        // would be compared by address.
        if (c.name != std::string("ClearSendFlag")) {
            EXPECT_EQ(platform::WideToUtf8(error.str()), lines[1]);
        }
        EXPECT_FALSE(mvbll::InTransaction(books.db()));
        EXPECT_EQ(Dump(books), before);
    }
}

TEST_P(LegacyClearing, ClearSendFlagMarksEveryFollowedRowUnsent)
{
    // Companies and Products appear twice because each has a second flag, one for the current
    // amount and one for the current stock. A table that gains a flag needs a new pair here to be
    // covered.
    const std::vector<std::pair<const char16_t*, const char16_t*>> flags = {
        {u"Account", u"IsSend"},      {u"AccountMonth", u"IsSend"},    {u"Companies", u"IsSend"},
        {u"Companies", u"IsSend_CurAmount"}, {u"Products", u"IsSend"}, {u"Products", u"IsSend_CurStock"},
        {u"Project", u"IsSend"},      {u"PurBills", u"IsSend"},        {u"PurBillItems", u"IsSend"},
        {u"SaleBills", u"IsSend"},    {u"SaleBillItems", u"IsSend"},   {u"SettleAcct", u"IsSend"},
        {u"Stocks", u"IsSend"},       {u"SystemInfo", u"IsSend"},      {u"User", u"IsSend"},
        {u"UpLoadList", u"IsSend"},
    };
    // Counts the rows whose flag is anything but 0. A NULL flag is not counted, because in SQL a
    // comparison with NULL is not true.
    const auto sent = [&](const char16_t* table, const char16_t* column) {
        return store.Scalar(CString(u"SELECT COUNT(*) FROM \"") + table + u"\" WHERE " + column + u" <> 0");
    };
    // Without at least one sent row per flag, the zero expected after the call would hold even if
    // the call did nothing.
    for (const auto& [table, column] : flags)
        ASSERT_GT(sent(table, column), 0) << platform::WideToUtf8(table);
    EXPECT_EQ(bll.ClearSendFlag(store.db()), 1);
    for (const auto& [table, column] : flags)
        EXPECT_EQ(sent(table, column), 0) << platform::WideToUtf8(table) << "." << platform::WideToUtf8(column);
    EXPECT_FALSE(mvbll::InTransaction(store.db()));
}

TEST_P(LegacyClearing, CompactingThatFailsAfterTheCommitIsOnlyLogged)
{
    // A query still being read on the connection keeps VACUUM from running.
    CppSQLite3Query reading = store.db().execQuery(u"SELECT CompanyID FROM Companies");
    // The statement has to stand on a row: only a read that has begun and not finished counts as
    // in progress for VACUUM.
    ASSERT_FALSE(reading.eof());
    // The answer is 1 although compacting fails, because the flags were already committed by then.
    EXPECT_EQ(bll.ClearSendFlag(store.db()), 1);
    CString error = u"left over";
    EXPECT_EQ(bll.RecData(store.db(), error), 1);
    EXPECT_EQ(error, u"");
    // Ends the read once both calls have run; finalizing it earlier would let the second VACUUM
    // succeed and leave only one line in the log.
    reading.finalize();
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix. The rest of the line is the reason for the failure and is left open.
    EXPECT_EQ(lines[0].rfind("ClearSendFlag vacuum Err:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("RecData vacuum Err:", 0), 0u) << lines[1];
    // Both units' work is in the file: the flags are reset and the bill lines are gone, despite
    // the failed compacting.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE IsSend <> 0"), 0);
    EXPECT_EQ(Rows(store, u"SaleBillItems"), 0);
}

TEST_P(LegacyClearing, InsideACallersTransactionTheyAreItsSavepoints)
{
    // With a transaction already open, the call may only release its own savepoint. If it
    // committed instead, the ROLLBACK below could not bring the six sent companies back.
    store.Exec(u"BEGIN");
    EXPECT_EQ(bll.ClearSendFlag(store.db()), 1);
    EXPECT_TRUE(mvbll::InTransaction(store.db()));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Companies WHERE IsSend <> 0"), 0);
    store.Exec(u"ROLLBACK");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Companies WHERE IsSend <> 0"), 6);

    // A failing unit goes back alone; the caller's own change and transaction stay.
    store.Exec(u"BEGIN");
    store.Exec(u"UPDATE Companies SET CompanyName = '张三丰' WHERE CompanyID = 3");
    // Only deletes count towards this plan, so the first row removed from Stocks fails, whatever
    // was inserted or updated there earlier.
    store.FailNthWrite(u"Stocks", 1, WriteKind::Delete);
    CString error;
    EXPECT_EQ(bll.RecData(store.db(), error), 0);
    EXPECT_TRUE(mvbll::InTransaction(store.db()));
    // Commits what the caller did by itself: the new name is kept, while the bill line that
    // RecData would have removed is still there.
    store.Exec(u"COMMIT");
    // Removes the plan's trigger, so the second RecData below runs with no plan in place.
    store.ClearPlantedFailures();
    EXPECT_EQ(store.ScalarText(u"SELECT CompanyName FROM Companies WHERE CompanyID = 3"), u"张三丰");
    EXPECT_EQ(Rows(store, u"SaleBillItems"), 1);

    store.Exec(u"BEGIN");
    EXPECT_EQ(bll.RecData(store.db(), error), 1);
    store.Exec(u"COMMIT");
    EXPECT_EQ(Rows(store, u"SaleBillItems"), 0);
}

// Runs each TEST_P above once per number column variant. The prefix makes their suite
// Both/LegacyClearing, so the plain tests below can use the bare name although they have no
// fixture.
INSTANTIATE_TEST_SUITE_P(Both, LegacyClearing, oxa::test::BothNumberColumns(), oxa::test::NumberColumnsName);

TEST(LegacyClearing, DeleteImportDataRemovesTheIndustrysLibraryAndQueuesIt)
{
    OlderLayoutStore store(Presets::Built);
    // For this industry two types have IsImport 0, fruit with products 21, 22 and 25 and
    // vegetables with 23. Product 25 stays because it is local, and 24 because its type has
    // IsImport 1. That leaves 21, 22 and 23 to be deleted and queued.
    store.Exec(u"INSERT INTO UserSelProdType(TypeName, Industry, IsImport) VALUES "
               u"('水果', '零售', 0), ('蔬菜', '零售', 0), ('饮料', '零售', 1), ('水果', '餐饮', 0);"
               u"INSERT INTO Products(ProductID, ProductName, TypeName, IsLocal) VALUES "
               u"(21, '苹果', '水果', 0), (22, '梨', '水果', 0), (23, '白菜', '蔬菜', 0), (24, '可乐', '饮料', 0),"
               u"(25, '自家苹果', '水果', 1);");
    CSysBLL bll;
    // The answer is the last type's delete: one cabbage.
    EXPECT_EQ(bll.DeleteImportData(store.db(), u"零售"), 1);
    // The inner query sorts the ids first, since GROUP_CONCAT by itself promises no order.
    EXPECT_EQ(store.ScalarText(u"SELECT GROUP_CONCAT(ProductID) FROM (SELECT ProductID FROM Products ORDER BY ProductID)"),
              u"24,25");
    EXPECT_EQ(store.ScalarText(u"SELECT GROUP_CONCAT(RecID) FROM (SELECT RecID FROM UpLoadList "
                               u"WHERE TableID = '3' AND TableName = 'Products' ORDER BY RecID)"),
              u"21,22,23");
    // A date with time to the second, such as "2014-05-06 08:30:15", has 19 characters. All three
    // queued rows must carry such a stamp, the same in both columns.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE CreateDate = LastUpdateDate AND LENGTH(CreateDate) = 19"),
              3);
    // An industry without any types is no error; there is nothing to delete and the answer is 0.
    EXPECT_EQ(bll.DeleteImportData(store.db(), u"旅游"), 0);

    // A failure leaves neither products gone unqueued nor queued and kept.
    store.Exec(u"INSERT INTO Products(ProductID, ProductName, TypeName, IsLocal) VALUES (26, '香蕉', '水果', 0)");
    store.FailNthWrite(u"Products", 1, WriteKind::Delete);
    // Unlike ClearData, RecData and ClearSendFlag, which answer 0, this call lets the exception
    // through to its caller.
    EXPECT_THROW(bll.DeleteImportData(store.db(), u"餐饮"), CppSQLite3Exception);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Products WHERE ProductID = 26"), 1);
    // The three rows are those queued by the successful call above, so nothing was added for
    // product 26.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 3);
    EXPECT_FALSE(mvbll::InTransaction(store.db()));
}

TEST(LegacyClearing, NetProductFlagOfTheSystemInformation)
{
    OlderLayoutStore store(Presets::Built);
    CSysBLL bll;
    EXPECT_EQ(bll.GetIsIncludeNetProd(store.db()), 0);
    EXPECT_EQ(bll.UpdateIsIncludeNetProd(store.db(), 1), 1);
    EXPECT_EQ(bll.GetIsIncludeNetProd(store.db()), 1);
    // With no row left, the read answers 0 just as for a flag that is off, and the update reports
    // 0 because there was nothing to change.
    store.Exec(u"DELETE FROM SystemInfo");
    EXPECT_EQ(bll.GetIsIncludeNetProd(store.db()), 0);
    EXPECT_EQ(bll.UpdateIsIncludeNetProd(store.db(), 1), 0);
}

} // namespace
