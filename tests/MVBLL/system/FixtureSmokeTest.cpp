/*
 * Tries a planted write failure, a savepoint and LIKE escaping together on a bare one-table store.
 * The second insert fails, the exception leaves the block before Commit, and the savepoint takes
 * the first row back as well. The planted failure is cleared before the later inserts.
 */
#include <MVBLL/Bound.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Savepoint.h>

#include <OlderLayoutStore.h>

#include <gtest/gtest.h>

namespace {

using oxa::test::OlderLayoutStore;
using oxa::test::Presets;

TEST(LegacyFixture, PlantedFailureAbortsTheNthRowAndSavepointRollsBack)
{
    OlderLayoutStore store(Presets::None);
    store.Exec(u"CREATE TABLE T(ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)");
    store.FailNthWrite(u"T", 2, oxa::test::WriteKind::Insert);
    EXPECT_THROW(
        {
            mvbll::CSavepoint unit(store.db(), u"Two");
            mvbll::BoundDML(store.db(), u"INSERT INTO T(Name) VALUES (?)", CString(u"a"));
            mvbll::BoundDML(store.db(), u"INSERT INTO T(Name) VALUES (?)", CString(u"b"));
            unit.Commit();
        },
        CppSQLite3Exception);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM T"), 0);
    EXPECT_FALSE(mvbll::InTransaction(store.db()));
    store.ClearPlantedFailures();
    mvbll::BoundDML(store.db(), u"INSERT INTO T(Name) VALUES (?)", CString(u"50%_off"));
    mvbll::BoundDML(store.db(), u"INSERT INTO T(Name) VALUES (?)", CString(u"500 off"));
    // Unescaped, the % and _ would act as wildcards and "500 off" would match too, giving 2.
    EXPECT_EQ(mvbll::BoundScalar(store.db(), -1, u"SELECT COUNT(*) FROM T WHERE Name LIKE ? ESCAPE '\\'",
                                 mvbll::LikeContains(u"0%_")),
              1);
}

} // namespace
