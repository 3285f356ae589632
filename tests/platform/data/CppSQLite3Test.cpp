/*
 * Runs the SQLite wrapper against real database files: opening, executing, querying, binding,
 * whole-result tables, errors and ownership of cursors. Each fixture test gets a fresh folder and
 * an open m_db, and many fill it through makeGoods, whose rows and NULLs the expected numbers rely
 * on. Statements take their parameters by bind and are then run by execDML or execQuery; a query
 * stands on its first row at once and moves with nextRow until eof. Failures arrive as
 * CppSQLite3Exception, which Thrown catches so that its code and message can be checked.
 */
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A database file of its own in a fresh temporary folder.
class Sqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id in the folder name keep tests running in parallel processes
        // apart. A folder left by an earlier process with the same id is removed first.
        m_dir = fs::temp_directory_path() / (std::string("oxa-data-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_db.open(path(u"store.db"));
    }
    void TearDown() override
    {
        // The connection is closed before its folder is deleted, since Windows refuses to delete
        // an open file. One test closes m_db itself, so a second close has to be harmless.
        m_db.close();
        fs::remove_all(m_dir);
    }
    CString path(const char16_t* name) const
    {
        // Appending an empty path component adds the trailing separator, so the name can simply be
        // joined on. The name itself is passed through as written, which lets a test hand over
        // backslashes.
        return CString(platform::Utf8ToWide((m_dir / "").string())) + name;
    }
    void makeGoods()
    {
        // The rows get IDs 1 to 3. Row 2 has no price, row 3 has neither name nor quantity, and
        // Photo is NULL in all of them.
        m_db.execDML(u"create table Goods (ID integer primary key, Name text, Price real, Qty integer, Photo blob);"
                     u"insert into Goods (Name, Price, Qty) values ('纸箱', 2.5, 10);"
                     u"insert into Goods (Name, Price, Qty) values ('胶带', NULL, 3);"
                     u"insert into Goods (Name, Price, Qty) values (NULL, 7, NULL);");
    }

    fs::path m_dir;
    CppSQLite3DB m_db;
};

// Runs the action and hands back the wrapper's exception; fails when none is thrown.
CppSQLite3Exception Thrown(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CppSQLite3Exception& e) {
        return e;
    }
    // ADD_FAILURE does not stop the test, so a placeholder exception with code 0 is returned for
    // the caller's own checks to work on.
    ADD_FAILURE() << "no CppSQLite3Exception";
    return CppSQLite3Exception(0, u"");
}

CppSQLite3Query NamesOrderedById(CppSQLite3DB& db)
{
    return db.execQuery(u"select ID, Name from Goods order by ID");
}

TEST_F(Sqlite, OpensWindowsFormPathsAndSqlitesOwnNames)
{
    fs::create_directories(m_dir / "Data");
    CppSQLite3DB db;
    // The backslash has to act as a folder separator on this platform too, so the file is expected
    // inside Data and not as one file with a backslash in its name.
    db.open(path(u"Data\\Shop.db"));
    db.execDML(u"create table T (A)");
    db.close();
    EXPECT_TRUE(fs::exists(m_dir / "Data" / "Shop.db"));

    db.open(u":memory:");
    // SQLite's special name must reach it unchanged. The check after close confirms that no file
    // of that name was made.
    EXPECT_EQ(db.execDML(u"create table T (A); insert into T values (1);"), 1);
    db.close();
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST_F(Sqlite, ExecDmlCountsOnlyTheRowsItsOwnStatementsChange)
{
    EXPECT_FALSE(m_db.tableExists(u"Goods"));
    makeGoods();
    EXPECT_TRUE(m_db.tableExists(u"Goods"));
    EXPECT_TRUE(m_db.tableExists(u"goods"));  // table names are case-blind in SQL
    // The quote and comment marks are part of the name looked up, so they neither match Goods nor
    // break the SQL.
    EXPECT_FALSE(m_db.tableExists(u"Goods'--"));
    EXPECT_EQ(m_db.lastRowId(), 3);

    // Row 3 has a NULL quantity, so two of the three rows change.
    EXPECT_EQ(m_db.execDML(u"update Goods set Qty = 0 where Qty is not null"), 2);
    // Statements that change nothing must not report the previous statement's rows.
    EXPECT_EQ(m_db.execDML(u"create index GoodsName on Goods (Name)"), 0);
    EXPECT_EQ(m_db.execDML(u"begin; commit;"), 0);
    EXPECT_EQ(m_db.execDML(u"update Goods set Qty = 1 where ID = 99"), 0);
    // The counts of all statements in a batch are added up: 1 + 1. Row 3 is the one left for the
    // count at the end of the test.
    EXPECT_EQ(m_db.execDML(u"delete from Goods where ID = 1; delete from Goods where ID = 2;"), 2);
    EXPECT_EQ(m_db.execDML(u"  ;  -- nothing to run\n"), 0);
    EXPECT_EQ(m_db.execScalar(u"select count(*) from Goods"), 1);
}

TEST_F(Sqlite, QueryWalksRowsAndDescribesColumns)
{
    makeGoods();
    CppSQLite3Query q = m_db.execQuery(u"select ID, Name, Price, Qty from Goods order by ID");
    ASSERT_EQ(q.numFields(), 4);
    EXPECT_EQ(CString(q.fieldName(1)), u"Name");
    EXPECT_EQ(q.fieldIndex(u"Qty"), 3);
    // The declared type comes from the table definition, while fieldDataType below reports how the
    // value in the current row is stored.
    EXPECT_EQ(CString(q.fieldDeclType(2)).CompareNoCase(u"real"), 0);
    EXPECT_EQ(q.fieldDataType(0), SQLITE_INTEGER);
    EXPECT_EQ(q.fieldDataType(1), SQLITE_TEXT);

    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.getIntField(u"ID"), 1);
    EXPECT_EQ(CString(q.fieldValue(u"Name")), u"纸箱");
    EXPECT_DOUBLE_EQ(q.getFloatField(u"Price"), 2.5);
    EXPECT_EQ(CString(q.fieldValue(2)), u"2.5");  // numbers read as text too
    EXPECT_EQ(q.getIntField(2), 2);
    q.nextRow();
    EXPECT_EQ(CString(q.getStringField(1)), u"胶带");
    q.nextRow();
    // The first of these two steps reaches row 3 and the second runs off the end.
    q.nextRow();
    EXPECT_TRUE(q.eof());
    q.nextRow();  // stepping on at the end must not start the result over
    EXPECT_TRUE(q.eof());
    // With no row, existing columns read as NULL; unknown ones still throw.
    EXPECT_TRUE(q.fieldIsNull(u"Name"));
    EXPECT_EQ(q.getIntField(u"Qty", -5), -5);
    EXPECT_EQ(Thrown([&] { q.fieldValue(u"Nope"); }).errorCode(), CPPSQLITE_ERROR);
}

TEST_F(Sqlite, NullsReadAsTheCallersDefault)
{
    makeGoods();
    CppSQLite3Query q = m_db.execQuery(u"select Name, Price, Qty, Photo from Goods where ID = 3");
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.fieldIsNull(u"Name"));
    EXPECT_EQ(q.fieldDataType(0), SQLITE_NULL);
    // NULL reads as an empty string and not as a null pointer, so callers that must tell the two
    // apart need fieldIsNull.
    ASSERT_NE(q.fieldValue(u"Name"), nullptr);
    EXPECT_EQ(CString(q.fieldValue(u"Name")), u"");
    EXPECT_EQ(CString(q.getStringField(u"Name", u"无")), u"无");
    EXPECT_EQ(q.getIntField(u"Qty", -1), -1);
    EXPECT_EQ(q.getInt64Field(u"Qty", -2), -2);
    EXPECT_FALSE(q.fieldIsNull(u"Price"));
    // The default applies to NULL alone. This price is 7, so the -1 is ignored.
    EXPECT_DOUBLE_EQ(q.getFloatField(u"Price", -1), 7.0);
    // The odd starting value proves that the call resets the length even when there is no blob.
    int length = 99;
    EXPECT_EQ(q.getBlobField(u"Photo", length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(Sqlite, WideTextIsStoredAsUtf8AndComesBackWhole)
{
    m_db.execDML(u"create table T (V text)");
    const CString text(u"收银台 – 青菜 ¥3.50 😀");
    CppSQLite3Statement insert = m_db.compileStatement(u"insert into T values (?)");
    insert.bind(1, text);
    EXPECT_EQ(insert.execDML(), 1);
    // The first row went in as a bound parameter. This one is a literal in the SQL text, so both
    // routes from UTF-16 to UTF-8 are covered.
    m_db.execDML(u"insert into T values ('店铺')");

    CppSQLite3Query q = m_db.execQuery(u"select V, hex(V), length(V) from T order by rowid");
    EXPECT_EQ(CString(q.fieldValue(0)), text);
    // The emoji takes two UTF-16 units, so the same text is 17 units long in the CString but 16
    // characters to SQLite.
    EXPECT_EQ(q.getIntField(2), 16);  // characters, the emoji counting once
    q.nextRow();
    EXPECT_EQ(CString(q.fieldValue(0)), u"店铺");
    EXPECT_EQ(CString(q.fieldValue(1)), u"E5BA97E993BA");  // the UTF-8 bytes
}

TEST_F(Sqlite, BoundTextIsStoredLiterallyAndStatementsAreReused)
{
    m_db.execDML(u"create table Notes (ID integer primary key, Body text)");
    struct Case {
        const char* name;
        const char16_t* text;
    };
    const Case cases[] = {
        {"single quote", u"O'Brien's"},
        {"closing quote and drop", u"x'); drop table Notes; --"},
        {"or always true", u"' or '1'='1"},
        {"format directives", u"%s%d%n"},
        {"backslash", u"C:\\Shop\\data"},
        {"chinese", u"备注：\"引号\""},
        {"empty", u""},
    };
    // One compiled statement serves all cases. The texts would end a string literal or add SQL if
    // pasted into the command, but as bound values they are just data.
    CppSQLite3Statement insert = m_db.compileStatement(u"insert into Notes (ID, Body) values (?, ?)");
    int id = 0;
    for (const Case& c : cases) {
        insert.bind(1, ++id);
        insert.bind(2, c.text);
        EXPECT_EQ(insert.execDML(), 1) << c.name;
        insert.reset();
    }
    ASSERT_TRUE(m_db.tableExists(u"Notes"));

    CppSQLite3Statement select = m_db.compileStatement(u"select ID from Notes where Body = ?");
    id = 0;
    for (const Case& c : cases) {
        select.bind(1, c.text);
        CppSQLite3Query q = select.execQuery();
        ASSERT_FALSE(q.eof()) << c.name;
        // Finding each text again by equality, under the ID it was given, shows that it was stored
        // unchanged.
        EXPECT_EQ(q.getIntField(0), ++id) << c.name;
        q.finalize();  // gives the statement back for the next binding
    }
}

TEST_F(Sqlite, BindsEachValueType)
{
    m_db.execDML(u"create table V (A, B, C, D, E, F)");
    CppSQLite3Statement st = m_db.compileStatement(u"insert into V values (?, ?, ?, ?, ?, ?)");
    // Zero bytes at the start and end prove that blobs go by their length and are not cut at a
    // terminator.
    const unsigned char bytes[] = {0, 1, 0xFF, 0};
    st.bind(1, 42);
    // This is 2^53 + 1, which a double cannot represent, so a detour through floating point would
    // change it.
    st.bind(2, 9007199254740993LL);
    st.bind(3, 0.125);
    st.bind(4, bytes, 4);
    // A null text pointer is stored as NULL.
    st.bind(5, static_cast<const char16_t*>(nullptr));
    st.bind(6, 7L);  // other integer types take the 64-bit form
    st.execDML();
    // The parameters that are not bound again keep their values, so the second row repeats the
    // first. Binding text and then NULL to the same parameter shows that the last binding counts.
    st.bind(5, u"x");
    st.bindNull(5);
    st.execDML();

    CppSQLite3Query q = m_db.execQuery(u"select * from V");
    for (int row = 0; row < 2; ++row, q.nextRow()) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.getIntField(0), 42);
        EXPECT_EQ(q.getInt64Field(1), 9007199254740993LL);
        EXPECT_DOUBLE_EQ(q.getFloatField(2), 0.125);
        int length = 0;
        const unsigned char* blob = q.getBlobField(3, length);
        ASSERT_EQ(length, 4);
        // The length is passed explicitly because the text constructor would stop at the first
        // zero byte.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob), 4), std::string("\0\1\xFF\0", 4));
        EXPECT_TRUE(q.fieldIsNull(4)) << "row " << row;
        EXPECT_EQ(q.getIntField(5), 7);
    }
    EXPECT_TRUE(q.eof());
}

TEST_F(Sqlite, ScalarTakesFirstColumnOfFirstRow)
{
    makeGoods();
    EXPECT_EQ(m_db.execScalar(u"select count(*) from Goods"), 3);
    EXPECT_EQ(m_db.execScalar(u"select Qty, ID from Goods order by ID"), 10);
    // An aggregate over no rows still returns one row, holding NULL, which reads as 0. The last
    // check in this test has no row at all, and that throws.
    EXPECT_EQ(m_db.execScalar(u"select max(ID) from Goods where ID > 100"), 0);  // NULL
    EXPECT_EQ(m_db.execScalarStr(u"select Name from Goods where ID = 2"), u"胶带");
    EXPECT_EQ(Thrown([&] { m_db.execScalar(u"select ID from Goods where Name = '无此'"); }).errorCode(),
              CPPSQLITE_ERROR);
}

TEST_F(Sqlite, TableHoldsWholeResult)
{
    makeGoods();
    // The table keeps all rows in memory, so setRow can jump to any of them, backwards too. It
    // starts on row 0.
    CppSQLite3Table t = m_db.getTable(u"select Name, Price, Qty from Goods order by ID");
    ASSERT_EQ(t.numRows(), 3);
    ASSERT_EQ(t.numFields(), 3);
    EXPECT_EQ(CString(t.fieldName(2)), u"Qty");
    EXPECT_EQ(CString(t.fieldValue(u"Name")), u"纸箱");
    t.setRow(2);
    EXPECT_TRUE(t.fieldIsNull(0));
    EXPECT_EQ(CString(t.getStringField(u"Name", u"?")), u"?");
    EXPECT_DOUBLE_EQ(t.getFloatField(u"Price"), 7.0);
    t.setRow(1);
    EXPECT_EQ(t.getIntField(u"Qty"), 3);
    // The price in this row is NULL, so the default comes back.
    EXPECT_DOUBLE_EQ(t.getFloatField(1, -1.0), -1.0);
    EXPECT_EQ(Thrown([&] { t.setRow(3); }).errorCode(), CPPSQLITE_ERROR);
    EXPECT_EQ(Thrown([&] { t.getIntField(u"Missing"); }).errorCode(), CPPSQLITE_ERROR);

    CppSQLite3Table none = m_db.getTable(u"select Name from Goods where 0");
    EXPECT_EQ(none.numRows(), 0);
    // With no rows, a column that exists reads as NULL instead of throwing.
    EXPECT_TRUE(none.fieldIsNull(0));
    t.finalize();
    EXPECT_EQ(t.numRows(), 0);
    EXPECT_EQ(t.numFields(), 0);
}

TEST_F(Sqlite, EveryErrorThrowsWithCodeAndMessage)
{
    makeGoods();
    // This connection stays unopened. The "not open" case relies on that, and the last case tries
    // to open it and must fail.
    CppSQLite3DB closed;
    struct Case {
        const char* name;
        std::function<void()> action;
        int code;
        const char16_t* inMessage;
    };
    // Errors found by SQLite keep its own code, and those the wrapper detects itself carry
    // CPPSQLITE_ERROR. The unknown column throws although a default is given, because defaults
    // cover NULL values and not wrong names. An empty command is an error for execQuery, while
    // execDML accepts it and returns 0.
    const Case cases[] = {
        {"syntax", [&] { m_db.execDML(u"selec * from Goods"); }, SQLITE_ERROR, u"syntax error"},
        {"missing table", [&] { m_db.execQuery(u"select * from Nowhere"); }, SQLITE_ERROR, u"Nowhere"},
        {"constraint", [&] { m_db.execDML(u"insert into Goods (ID) values (1)"); }, SQLITE_CONSTRAINT, u"UNIQUE"},
        {"later statement of a batch", [&] { m_db.execDML(u"update Goods set Qty = 5; bad sql"); }, SQLITE_ERROR,
         u"syntax error"},
        {"unknown column", [&] { m_db.execQuery(u"select ID from Goods").getIntField(u"IsAdmin", 0); },
         CPPSQLITE_ERROR, u"IsAdmin"},
        {"index past the end", [&] { m_db.execQuery(u"select ID from Goods").fieldValue(1); }, CPPSQLITE_ERROR,
         u"index"},
        {"negative index", [&] { m_db.getTable(u"select ID from Goods").fieldValue(-1); }, CPPSQLITE_ERROR, u"index"},
        {"no statement", [&] { m_db.execQuery(u" ; "); }, CPPSQLITE_ERROR, u"No SQL"},
        {"empty query", [&] { CppSQLite3Query().fieldValue(0); }, CPPSQLITE_ERROR, u"index"},
        {"finalized statement", [&] { CppSQLite3Statement().execDML(); }, CPPSQLITE_ERROR, u"statement"},
        {"parameter out of range", [&] { m_db.compileStatement(u"select ?").bind(2, 1); }, SQLITE_RANGE, u"range"},
        {"not open", [&] { closed.execDML(u"select 1"); }, CPPSQLITE_ERROR, u"not open"},
        {"open in a missing folder", [&] { closed.open(path(u"no/such/folder/x.db")); }, SQLITE_CANTOPEN, u"open"},
    };
    for (const Case& c : cases) {
        const CppSQLite3Exception e = Thrown(c.action);
        EXPECT_EQ(e.errorCode(), c.code) << c.name;
        // Find returns -1 when the text is absent, so this checks a fragment and not the full
        // wording of the message.
        EXPECT_NE(CString(e.errorMessage()).Find(c.inMessage), -1) << c.name << ": " << e.what();
    }
    // The batch stopped at its bad statement, keeping what ran before it.
    EXPECT_EQ(m_db.execScalar(u"select count(*) from Goods where Qty = 5"), 3);
}

TEST_F(Sqlite, QueryReturnedByValueAndCopiedKeepsOneOwner)
{
    makeGoods();
    CppSQLite3Query first = NamesOrderedById(m_db);
    ASSERT_FALSE(first.eof());
    first.nextRow();

    CppSQLite3Query copy(first);  // hands the cursor over, where it stood
    // Copying moves ownership: the source becomes null, reads as ended and has no columns, so a
    // single object is left to finalize the cursor.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(first.eof());
    EXPECT_EQ(first.numFields(), 0);
    EXPECT_EQ(copy.getIntField(u"ID"), 2);

    CppSQLite3Query assigned;
    EXPECT_TRUE(assigned.eof());
    assigned = copy;
    // Self-assignment must not release the cursor before taking it over. The checks below still
    // find row 2.
    assigned = assigned;
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(CString(assigned.fieldValue(u"Name")), u"胶带");
    assigned = NamesOrderedById(m_db);  // the old cursor ends, the new one starts at the top
    EXPECT_EQ(assigned.getIntField(u"ID"), 1);

    // A query may outlive its connection.
    m_db.close();
    EXPECT_EQ(assigned.getIntField(u"ID"), 1);
    assigned.finalize();
    EXPECT_TRUE(assigned.isNull());
}

TEST_F(Sqlite, StatementQueryIsNotResetByAnEarlierQuery)
{
    makeGoods();
    m_db.execDML(u"insert into Goods (Name, Qty) values ('纸箱', 11)");
    CppSQLite3Statement st = m_db.compileStatement(u"select Qty from Goods where Name = ? order by Qty");
    st.bind(1, u"胶带");
    CppSQLite3Query q = st.execQuery();
    EXPECT_EQ(q.getIntField(0), 3);

    // The old query still stands on a row, and SQLite refuses new bindings on a statement that has
    // been stepped and not reset.
    st.reset();
    st.bind(1, u"纸箱");
    // Both queries run on the same compiled statement. If the old one reset it on being replaced,
    // the new result would lose its place, so the two rows 10 and 11 are read through to the end.
    q = st.execQuery();  // the old query ends after the new one has started
    EXPECT_EQ(q.getIntField(0), 10);
    q.nextRow();
    EXPECT_EQ(q.getIntField(0), 11);
    q.nextRow();
    EXPECT_TRUE(q.eof());
}

TEST_F(Sqlite, InterruptStopsTheRunningStatement)
{
    makeGoods();
    CppSQLite3Query q = NamesOrderedById(m_db);
    ASSERT_FALSE(q.eof());
    // The query is in the middle of its rows, so the interrupt strikes at its next step. Once no
    // statement is running, the connection accepts new work, as the count below shows.
    m_db.interrupt();
    EXPECT_EQ(Thrown([&] { q.nextRow(); }).errorCode(), SQLITE_INTERRUPT);
    q.finalize();
    EXPECT_EQ(m_db.execScalar(u"select count(*) from Goods"), 3);  // usable again
}

TEST_F(Sqlite, BusyConnectionGivesUpAfterItsTimeout)
{
    makeGoods();
    CppSQLite3DB other;
    other.open(path(u"store.db"));
    // A timeout of 0 makes the locked database fail at once instead of after a wait.
    other.setBusyTimeout(0);
    // An immediate transaction takes the write lock straight away, before any row is changed. The
    // commit below releases it, and the same delete then removes all three rows.
    m_db.execDML(u"begin immediate");
    EXPECT_EQ(Thrown([&] { other.execDML(u"delete from Goods"); }).errorCode(), SQLITE_BUSY);
    m_db.execDML(u"commit");
    EXPECT_EQ(other.execDML(u"delete from Goods"), 3);
}

TEST(SqliteVersion, NamesTheLinkedLibrary)
{
    // Checking just the major version lets the test pass with any SQLite 3 release.
    EXPECT_EQ(CString(CppSQLite3DB::SQLiteVersion()).Left(2), u"3.");
}

} // namespace
