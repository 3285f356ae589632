// Planted write failures: which row fails, of which kind, once, and how they are cleared.
#include <MVBLL/Bound.h>
#include <MVBLL/Savepoint.h>

#include <OlderLayoutStore.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace oxa::test;

// T holds rows 1..3 before any plan, U is a bystander.
void CreateTables(OlderLayoutStore& store)
{
    store.Exec(u"CREATE TABLE T(ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)");
    store.Exec(u"CREATE TABLE U(ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)");
    // These rows are written before any plan exists, so they never count towards one.
    store.Exec(u"INSERT INTO T(Name) VALUES ('a'), ('b'), ('c')");
}

// The index of the statement that failed with the planted failure, -1 when none did.
int RunUntilFailure(OlderLayoutStore& store, const std::vector<const char16_t*>& writes)
{
    // Runs the statements in order and stops at the first that throws, leaving the rest to the
    // caller. An exception with another message, such as a mistyped statement, fails the check
    // inside and cannot pass for the planted one.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        try {
            store.Exec(writes[i]);
        } catch (const CppSQLite3Exception& e) {
            EXPECT_NE(std::string(e.what()).find("planted failure"), std::string::npos) << e.what();
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives ids and names in one text such as "1a 2b 3c". group_concat over no rows is NULL, which
// ifnull turns into an empty text.
std::string Names(OlderLayoutStore& store, const char16_t* table)
{
    const CString sql = CString(u"SELECT ifnull(group_concat(ID || Name, ' '), '') FROM ") + table;
    return platform::WideToUtf8(store.ScalarText(sql).str());
}

// Each case plans one failure on T, runs its writes and compares both the failing statement and
// the rows left. In the third delete case, row 1 counts as the first, and the last statement
// reaches the third at row 3. SQLite undoes that whole statement, so row 2 is back too and "2b 3c
// 4d" remains.
TEST(LegacyFixture, PlantedFailureHitsTheNthRowOfItsKindOnce)
{
    struct Case {
        const char* name;
        WriteKind kind;
        // Counts rows and not statements: one UPDATE over four rows counts up to four times.
        int n;
        std::vector<const char16_t*> writes;
        // Index of the statement in writes, starting at 0.
        int fails;         // index of the failing write, -1 none
        const char* tRows; // T afterwards
    };
    const Case cases[] = {
        {"the next insert", WriteKind::Insert, 1, {u"INSERT INTO T(Name) VALUES ('d')"}, 0, "1a 2b 3c"},
        {"inserts alone count",
         WriteKind::Insert,
         2,
         {u"INSERT INTO T(Name) VALUES ('d')", u"UPDATE T SET Name = 'x' WHERE ID = 1", u"DELETE FROM T WHERE ID = 2",
          u"INSERT INTO T(Name) VALUES ('e')"},
         3,
         "1x 3c 4d"},
        {"updates count rows, an aborted statement changes none",
         WriteKind::Update,
         2,
         {u"INSERT INTO T(Name) VALUES ('d')", u"UPDATE T SET Name = 'x'"},
         1,
         "1a 2b 3c 4d"},
        {"the third delete",
         WriteKind::Delete,
         3,
         {u"DELETE FROM T WHERE ID = 1", u"INSERT INTO T(Name) VALUES ('d')", u"DELETE FROM T WHERE ID IN (2, 3)"},
         2,
         "2b 3c 4d"},
        {"any kind counts every row written",
         WriteKind::Any,
         3,
         {u"INSERT INTO T(Name) VALUES ('d')", u"UPDATE T SET Name = 'x' WHERE ID = 1", u"DELETE FROM T WHERE ID = 2"},
         2,
         "1x 2b 3c 4d"},
        {"another table's rows do not count",
         WriteKind::Any,
         1,
         {u"INSERT INTO U(Name) VALUES ('u')", u"DELETE FROM U"},
         -1,
         "1a 2b 3c"},
        {"the plan fails once: the row after the failed one is written",
         WriteKind::Insert,
         1,
         {u"INSERT INTO T(Name) VALUES ('d')", u"INSERT INTO T(Name) VALUES ('e')"},
         0,
         "1a 2b 3c 4e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderLayoutStore store(Presets::None);
        CreateTables(store);
        store.FailNthWrite(u"T", c.n, c.kind);
        const int failed = RunUntilFailure(store, c.writes);
        EXPECT_EQ(failed, c.fails);
        // The statements after the failed one are run as well and must all succeed, which shows
        // that a plan fires only once. The bound skips this when the failed statement was the
        // last.
        if (failed >= 0 && failed + 1 < static_cast<int>(c.writes.size())) {
            EXPECT_EQ(RunUntilFailure(store, {c.writes.begin() + failed + 1, c.writes.end()}), -1);
        }
        // In the last case "d" was refused and its id not used up, so "e" gets 4 and the text is
        // "1a 2b 3c 4e".
        EXPECT_EQ(Names(store, u"T"), c.tRows);
    }
}

TEST(LegacyFixture, ClearPlantedFailuresRemovesEveryPlanAndNewPlansCountAfresh)
{
    OlderLayoutStore store(Presets::None);
    CreateTables(store);
    // Plans for different kinds and tables stand side by side, and one call has to remove all
    // three.
    store.FailNthWrite(u"T", 1, WriteKind::Insert);
    store.FailNthWrite(u"T", 1, WriteKind::Delete);
    store.FailNthWrite(u"U", 2);
    store.Exec(u"INSERT INTO U(Name) VALUES ('u')"); // U's first write; the plan waits for the second
    store.ClearPlantedFailures();
    // Plans are held as temporary triggers, so an empty trigger list shows that none is left.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'trigger'"), 0);

    // The insert into U would be its second write since the plan, so it would fail if the old plan
    // or its count had survived.
    EXPECT_EQ(RunUntilFailure(store, {u"INSERT INTO T(Name) VALUES ('d')", u"DELETE FROM T WHERE ID = 1",
                                      u"INSERT INTO U(Name) VALUES ('v')"}),
              -1);
    EXPECT_EQ(Names(store, u"T"), "2b 3c 4d");
    EXPECT_EQ(Names(store, u"U"), "1u 2v");

    // Counting starts at the new plan, not at the writes before it.
    store.FailNthWrite(u"T", 2, WriteKind::Insert);
    // The answer 1 is the index of the second insert. The writes made before this plan, the
    // earlier insert of "d" among them, are not counted.
    EXPECT_EQ(RunUntilFailure(store, {u"INSERT INTO T(Name) VALUES ('e')", u"INSERT INTO T(Name) VALUES ('f')"}), 1);
    EXPECT_EQ(Names(store, u"T"), "2b 3c 4d 5e");
}

// The first try writes "x" as row one and fails at "y" as row two, and the savepoint then takes
// both back. The count is not taken back with them, so the plan is used up. If it were, the retry
// would fail at "y" each time.
TEST(LegacyFixture, PlantedFailureCountsRowsARollbackUndidSoARetryGetsThrough)
{
    OlderLayoutStore store(Presets::None);
    CreateTables(store);
    store.FailNthWrite(u"U", 2, WriteKind::Insert);
    const auto addTwo = [&store] {
        // The savepoint rolls back when it goes out of scope without Commit, which is what happens
        // when the second insert throws.
        mvbll::CSavepoint unit(store.db(), u"AddTwo");
        mvbll::BoundDML(store.db(), u"INSERT INTO U(Name) VALUES (?)", CString(u"x"));
        mvbll::BoundDML(store.db(), u"INSERT INTO U(Name) VALUES (?)", CString(u"y"));
        unit.Commit();
    };
    EXPECT_THROW(addTwo(), CppSQLite3Exception);
    // The first insert had succeeded by itself, so a count of 0 proves that the savepoint undid
    // it.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM U"), 0);
    addTwo();
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM U"), 2);
}

} // namespace
