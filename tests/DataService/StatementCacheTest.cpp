// Statements kept prepared on a connection: handed out again only reset, with no
// bindings left over, never to two users at once, and never across a reopening.
#include "store/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace msbd {
namespace {

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("stmtcache-") + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(db.Open(File("a.db")));
        ASSERT_TRUE(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t(v) VALUES('a'), ('b');"));
    }
    void TearDown() override
    {
        db.Close();
        std::filesystem::remove_all(dir);
    }
    std::string File(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    Database db;
};

TEST_F(StatementCacheTest, AStatementLeftMidRowsHoldsNoSnapshot)
{
    {
        Statement st = db.Cached("SELECT v FROM t ORDER BY id");
        ASSERT_TRUE(st.Step());  // one row of two read, then given back
    }
    Database other;
    ASSERT_TRUE(other.Open(File("a.db")));
    ASSERT_TRUE(other.Run("INSERT INTO t(v) VALUES('c')"));
    // A statement given back unreset would keep its read transaction, and the
    // connection would go on seeing the store as it was.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM t"), 3);
    Statement again = db.Cached("SELECT v FROM t ORDER BY id");
    int rows = 0;
    while (again.Step())
        ++rows;
    EXPECT_EQ(rows, 3);
}

TEST_F(StatementCacheTest, BindingsDoNotCarryOverAndOneTextServesTwoUsers)
{
    {
        Statement st = db.Cached("SELECT ?1");
        st.Bind(1, 7);
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.Int(0), 7);
    }
    Statement unbound = db.Cached("SELECT ?1");
    ASSERT_TRUE(unbound.Step());
    EXPECT_TRUE(unbound.IsNull(0));

    // Both open at once over the same text: each walks its own rows.
    Statement outer = db.Cached("SELECT v FROM t WHERE id >= ? ORDER BY id");
    Statement inner = db.Cached("SELECT v FROM t WHERE id >= ? ORDER BY id");
    outer.Bind(1, 1);
    inner.Bind(1, 2);
    ASSERT_TRUE(outer.Step());
    ASSERT_TRUE(inner.Step());
    EXPECT_EQ(outer.Text(0), "a");
    EXPECT_EQ(inner.Text(0), "b");
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(outer.Text(0), "b");
}

TEST_F(StatementCacheTest, ReopeningAnotherFileLeavesNoStatementOfTheOldOne)
{
    ASSERT_EQ(db.QueryText("SELECT v FROM t WHERE id = ?", 1), "a");
    Statement held = db.Cached("SELECT v FROM t WHERE id = ?");

    Database seed;
    ASSERT_TRUE(seed.Open(File("b.db")));
    ASSERT_TRUE(seed.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t(v) VALUES('other');"));
    seed.Close();

    ASSERT_TRUE(db.Open(File("b.db")));
    EXPECT_EQ(db.QueryText("SELECT v FROM t WHERE id = ?", 1), "other");
    // Given back after the reopening: dropped, not handed out on the new file.
    held = Statement();
    EXPECT_EQ(db.QueryText("SELECT v FROM t WHERE id = ?", 1), "other");
    Statement fresh = db.Cached("SELECT v FROM t WHERE id = ?");
    fresh.Bind(1, 1);
    ASSERT_TRUE(fresh.Step());
    EXPECT_EQ(fresh.Text(0), "other");
}

}  // namespace
}  // namespace msbd
