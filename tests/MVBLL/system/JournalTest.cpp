/*
 * Checks how AddOperateData journals changes of a record in OperateData and folds successive
 * changes of the same record together. The tests build a store, write the IsUseDataSync setting,
 * and pass a table, key column, key value and change letter. They then read the journal back with
 * plain SQL. The setting has to be in place before the call, because without it the call still
 * reports 1 but writes nothing.
 */
#include <MVBLL/SysBLL.h>

#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/CodePage.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::OlderLayoutStore;
using oxa::test::Presets;

// Ordering by rowid returns the letters in the order they were inserted, which the two-row cases
// depend on. The key is pasted into the SQL, so it must not contain a quote.
std::vector<CString> JournalOf(OlderLayoutStore& store, const CString& key)
{
    std::vector<CString> kinds;
    CppSQLite3Query q = store.db().execQuery(
        u"SELECT OType FROM OperateData WHERE TName = 'Companies' AND CName = 'CompanyID' AND CValue = '" + key +
        u"' ORDER BY rowid");
    for (; !q.eof(); q.nextRow())
        kinds.push_back(q.getStringField(0));
    return kinds;
}

void SetSync(OlderLayoutStore& store, const char16_t* value) { oxa::test::SetSysSetting(store.db(), u"IsUseDataSync", value); }

TEST(LegacyClearing, JournalMergesChangesOfOneRecord)
{
    struct Case {
        std::vector<const char16_t*> changes;
        std::vector<CString> rows;
    };
    // A later change normally replaces the earlier one: A then D leaves one D. D then U becomes A,
    // while D then A keeps both rows. A, D, A therefore folds to D first and then gains an A. The
    // unknown letter X is appended unmerged.
    const std::vector<Case> cases = {
        {{u"A"}, {u"A"}},
        {{u"A", u"A"}, {u"A"}},
        {{u"A", u"U"}, {u"A"}},
        {{u"A", u"D"}, {u"D"}},
        {{u"U", u"U"}, {u"U"}},
        {{u"U", u"A"}, {u"A"}},
        {{u"U", u"D"}, {u"D"}},
        {{u"D", u"U"}, {u"A"}},
        {{u"D", u"A"}, {u"D", u"A"}},
        {{u"A", u"D", u"A"}, {u"D", u"A"}},
        {{u"A", u"X"}, {u"A", u"X"}},
    };
    for (const Case& c : cases) {
        // A new store per case keeps the previous case's rows for key 7 from merging into this
        // one.
        OlderLayoutStore store(Presets::Built);
        SetSync(store, u"1");
        CSysBLL bll;
        std::string trace;
        for (const char16_t* change : c.changes) {
            trace += platform::WideToUtf8(change);
            EXPECT_EQ(bll.AddOperateData(store.db(), u"Companies", u"CompanyID", u"7", change), 1);
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(JournalOf(store, u"7"), c.rows);
    }
}

TEST(LegacyClearing, JournalKeepsRecordsApartAndBindsTheirTexts)
{
    OlderLayoutStore store(Presets::Built);
    SetSync(store, u"1");
    CSysBLL bll;
    bll.AddOperateData(store.db(), u"Companies", u"CompanyID", u"7", u"A");
    bll.AddOperateData(store.db(), u"Companies", u"CompanyID", u"8", u"D");
    bll.AddOperateData(store.db(), u"SaleBills", u"BillCode", u"XS'2014", u"U");
    bll.AddOperateData(store.db(), u"SaleBills", u"BillCode", u"XS'2014", u"D");
    EXPECT_EQ(JournalOf(store, u"7"), std::vector<CString>{u"A"});
    EXPECT_EQ(JournalOf(store, u"8"), std::vector<CString>{u"D"});
    // The doubled quote is SQL's spelling of one quote, so a match means the key was stored
    // unchanged.
    EXPECT_EQ(store.ScalarText(u"SELECT OType FROM OperateData WHERE CValue = 'XS''2014'"), u"D");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateData"), 3);
}

TEST(LegacyClearing, JournalIsSilentWhileSyncIsOff)
{
    for (const char16_t* value : {static_cast<const char16_t*>(nullptr), u"0"}) {
        SCOPED_TRACE(value ? "\"0\"" : "no row");
        OlderLayoutStore store(Presets::Built);
        SetSync(store, value);
        CSysBLL bll;
        EXPECT_EQ(bll.AddOperateData(store.db(), u"Companies", u"CompanyID", u"7", u"A"), 1);
        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateData"), 0);
    }
}

TEST(LegacyClearing, JournalErrorsReachTheCallerWithTheLockFree)
{
    OlderLayoutStore store(Presets::Built);
    SetSync(store, u"1");
    store.Exec(u"DROP TABLE OperateData");
    CSysBLL bll;
    EXPECT_THROW(bll.AddOperateData(store.db(), u"Companies", u"CompanyID", u"7", u"A"), CppSQLite3Exception);
    // The exception must not leave the lock entered.
    EXPECT_EQ(CSysBLL::m_lock.LockCount(), 0);
}

} // namespace
