// Golden files: loading, comparing, the diff, malformed files and the writer,
// on tables the tests create with their number columns NUMERIC or TEXT.
#include <Golden.h>
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace oxa::test;

// Tests loop over these two instead of using test parameters, so one failing variant is told from
// the other by its SCOPED_TRACE.
const NumberColumns kBothVariants[] = {NumberColumns::Numeric, NumberColumns::Text};

const char* VariantName(NumberColumns numbers)
{
    return numbers == NumberColumns::Text ? "TEXT" : "NUMERIC";
}

// The two tables of fixture/sample.golden, with the number columns as the variant declares them.
void CreateSampleTables(OlderLayoutStore& store, NumberColumns numbers)
{
    // The declared type decides what SQLite stores. A NUMERIC column turns the text 12.50000000
    // into the number 12.5, while a TEXT column keeps it as written.
    const CString number = numbers == NumberColumns::Text ? u"TEXT" : u"NUMERIC";
    store.Exec(u"CREATE TABLE Partner(ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL, Amount " + number +
               u", Remark TEXT, Photo BLOB)");
    // The pair of Code and Line must be unique, which one of the load tests uses to have a row
    // refused.
    store.Exec(u"CREATE TABLE Entry(Code TEXT, Line INTEGER, Amount " + number + u", UNIQUE(Code, Line))");
}

// A check's value as UTF-8, so a failure prints it readably.
std::string Text(OlderLayoutStore& store, const char16_t* sql)
{
    return platform::WideToUtf8(store.ScalarText(sql).str());
}

// Prints both texts on failure, since a bare comparison with npos would not show what was
// searched.
void ExpectContains(const std::string& text, const std::string& part)
{
    EXPECT_NE(text.find(part), std::string::npos) << "expected to find\n  " << part << "\nin\n" << text;
}

// Gives the loader's message so that tests can compare it as text. Only GoldenFileError is caught;
// another exception leaves the helper and fails the test. The text for no error contains none of
// the expected messages, so a load that wrongly succeeds is reported too.
std::string ErrorOfLoad(CppSQLite3DB& db, const std::string& text)
{
    try {
        LoadGoldenText(db, text, "bad.golden");
    } catch (const GoldenFileError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(LegacyFixture, GoldenFileLoadsEveryKindOfCellAndMatchesItselfOnBothVariants)
{
    for (const NumberColumns numbers : kBothVariants) {
        SCOPED_TRACE(VariantName(numbers));
        // Started without presets, so the store's tables are those the test creates itself.
        OlderLayoutStore store(Presets::None, numbers);
        CreateSampleTables(store, numbers);
        LoadGolden(store.db(), "fixture/sample.golden");

        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Partner"), 3);
        EXPECT_EQ(Text(store, u"SELECT Name FROM Partner WHERE ID = 1"), "零售客户");
        // The cell contains a real tab and a real line break, the characters that otherwise
        // separate cells and rows in the file.
        EXPECT_EQ(Text(store, u"SELECT Name FROM Partner WHERE ID = 2"), "tab\there, line\nbreak");
        EXPECT_EQ(Text(store, u"SELECT Name FROM Partner WHERE ID = 3"), "back\\slash");
        // \N is NULL, an empty cell the empty text; "0012" stays a text.
        EXPECT_EQ(Text(store, u"SELECT group_concat(ID || ':' || quote(Remark), ' ') FROM Partner"),
                  "1:NULL 2:'' 3:'0012'");
        EXPECT_EQ(Text(store, u"SELECT group_concat(quote(Photo) || '/' || typeof(Photo), ' ') FROM Partner"),
                  "NULL/null X'00FF10'/blob X''/blob");
        // Codes that begin with # or [ must arrive as data, although such characters also start
        // comment lines and table lines in a golden file.
        EXPECT_EQ(Text(store, u"SELECT group_concat(Code || Line, ' ') FROM Entry"), "#A1 #A2 [B]1");
        // Numbers keep their text in a TEXT column and become numbers in a NUMERIC one.
        EXPECT_EQ(Text(store, u"SELECT typeof(Amount) || ' ' || Amount FROM Entry WHERE Line = 1 AND Code = '#A'"),
                  numbers == NumberColumns::Text ? "text 12.50000000" : "real 12.5");

        // A freshly loaded store must match its own file in both variants, even though the amounts
        // are stored as different types.
        EXPECT_TRUE(MatchesGolden(store.db(), "fixture/sample.golden"));
        // As the library writes amounts: "%.08lf" texts, equal to the file's 12.5 and -3.25.
        store.Exec(u"UPDATE Partner SET Amount = printf('%.8f', Amount)");
        // Numbers are compared by value, so in the TEXT variant "12.50000000" still equals the
        // file's 12.5. A NUMERIC column turns the printed text back into a number anyway.
        EXPECT_TRUE(MatchesGolden(store.db(), "fixture/sample.golden"));
    }
}

// Each case makes one change to a freshly loaded sample and lists the diff lines it must produce.
// 12.50001 is 0.00001 away from 12.5 and is reported, while 12.5000004 is only 0.0000004 away and
// passes. "0012" and "12" differ although they are equal as numbers, because codes are compared as
// text.
TEST(LegacyFixture, GoldenDiffNamesTableKeyColumnExpectedAndActual)
{
    struct Case {
        const char* name;
        const char16_t* change;
        // Each entry is the start of a diff line. A case may leave out the end, as the one with
        // the changed key does for its missing row.
        std::vector<std::string> lines; // none: the tables still match
    };
    const Case cases[] = {
        {"a text differs",
         u"UPDATE Partner SET Name = '零售' WHERE ID = 1",
         {"[Partner] ID=1: Name expected \"零售客户\", actual \"零售\""}},
        {"a number beyond 1e-6",
         u"UPDATE Partner SET Amount = 12.50001 WHERE ID = 2",
         {"[Partner] ID=2: Amount expected \"12.5\", actual \"12.50001\""}},
        {"a number within 1e-6", u"UPDATE Partner SET Amount = 12.5000004 WHERE ID = 2", {}},
        {"NULL is not the empty text",
         u"UPDATE Partner SET Remark = NULL WHERE ID = 2",
         {"[Partner] ID=2: Remark expected \"\", actual \\N"}},
        {"the empty text is not NULL",
         u"UPDATE Partner SET Remark = '' WHERE ID = 1",
         {"[Partner] ID=1: Remark expected \\N, actual \"\""}},
        {"a code is no number",
         u"UPDATE Partner SET Remark = '12' WHERE ID = 3",
         {"[Partner] ID=3: Remark expected \"0012\", actual \"12\""}},
        {"a blob differs",
         u"UPDATE Partner SET Photo = X'00FF11' WHERE ID = 2",
         {"[Partner] ID=2: Photo expected \\x00ff10, actual \\x00ff11"}},
        {"a row is missing",
         u"DELETE FROM Entry WHERE Line = 2",
         {"[Entry] missing row Code=#A, Line=2 (line 13): \\#A\t2\t0.1"}},
        {"a row is extra",
         u"INSERT INTO Entry(Code, Line, Amount) VALUES ('C', 1, 5)",
         {"[Entry] extra row Code=C, Line=1: C\t1\t5"}},
        {"a changed key is a missing and an extra row",
         u"UPDATE Entry SET Line = 3 WHERE Line = 2",
         {"[Entry] missing row Code=#A, Line=2", "[Entry] extra row Code=#A, Line=3: \\#A\t3\t0.1"}},
        {"a table that cannot be read", u"DROP TABLE Entry", {"[Entry] cannot be read: no such table: Entry"}},
    };
    for (const NumberColumns numbers : kBothVariants) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(VariantName(numbers)) + ": " + c.name);
            // The change stays in the store, so each case needs a new one.
            OlderLayoutStore store(Presets::None, numbers);
            CreateSampleTables(store, numbers);
            LoadGolden(store.db(), "fixture/sample.golden");
            store.Exec(c.change);
            const auto result = MatchesGolden(store.db(), "fixture/sample.golden");
            // With no lines listed, the change is small enough that the comparison must still
            // succeed.
            if (c.lines.empty()) {
                EXPECT_TRUE(result);
                continue;
            }
            ASSERT_FALSE(result);
            const std::string diff = result.message();
            // The full count is part of the search, closing bracket included, so a difference
            // beyond those listed is noticed even though the lines are only searched for. It also
            // checks the singular for a count of 1.
            const std::string count =
                std::to_string(c.lines.size()) + (c.lines.size() == 1 ? " difference)" : " differences)");
            ExpectContains(diff, "the tables differ from fixture/sample.golden (" + count);
            // The line break and two blanks in front tie each text to the beginning of a diff
            // line.
            for (const auto& line : c.lines)
                ExpectContains(diff, "\n  " + line);
        }
    }
}

// A star in the header marks a key column. Here every listed column is marked and the id is left
// out, so rows with equal content share a key and are paired off one by one.
TEST(LegacyFixture, GoldenRowsOfEqualKeyPairInOrder)
{
    OlderLayoutStore store(Presets::None);
    store.Exec(u"CREATE TABLE Journal(ID INTEGER PRIMARY KEY, TName TEXT, OType TEXT)");
    store.Exec(u"INSERT INTO Journal(TName, OType) VALUES ('Project', 'U'), ('Project', 'U'), ('User', 'A')");
    // Every column but the id marked: the rows compare as a multiset, ids aside.
    const std::string two = "[Journal]\n*TName\t*OType\nUser\tA\nProject\tU\nProject\tU\n";
    // The file names User first although it was inserted last, so the order between different keys
    // does not matter.
    EXPECT_TRUE(MatchesGoldenText(store.db(), two));
    // Two of the three equal rows now find a partner in the file, and the one left over must be
    // reported as a single extra row.
    store.Exec(u"INSERT INTO Journal(TName, OType) VALUES ('Project', 'U')");
    const auto third = MatchesGoldenText(store.db(), two, "journal");
    ASSERT_FALSE(third);
    ExpectContains(third.message(), "(1 difference):\n  [Journal] extra row TName=Project, OType=U: Project\tU");
}

// The table is empty, so each of the 100 rows in the text is missing. The diff prints 40 of them
// and sums up the other 60 in its last line, while the count at the top stays 100.
TEST(LegacyFixture, GoldenDiffIsCappedAndCountsTheRest)
{
    OlderLayoutStore store(Presets::None);
    store.Exec(u"CREATE TABLE T(ID INTEGER PRIMARY KEY, Name TEXT)");
    std::string text = "[T]\nID\tName\n";
    for (int i = 1; i <= 100; ++i)
        text += std::to_string(i) + "\tname\n";
    const auto result = MatchesGoldenText(store.db(), text);
    ASSERT_FALSE(result);
    const std::string diff = result.message();
    ExpectContains(diff, "(100 differences):");
    ExpectContains(diff, "[T] missing row ID=40 ");
    // The blank after the number ends it, so the search finds row 41 itself and no longer number
    // that begins with 41.
    EXPECT_EQ(diff.find("[T] missing row ID=41 "), std::string::npos);
    ExpectContains(diff, "\n  ... and 60 more");
}

// The same texts go to the loader and to the comparison. Loading throws GoldenFileError, while
// comparing returns a failed result with the same message, so a broken file never counts as a
// match.
TEST(LegacyFixture, MalformedGoldenFilesNameTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1\t2\n", "bad.golden:1: a row before the first [Table] line"},
        {"[T]\n\n# no header here\n[U]\nA\n", "bad.golden:4: [T] has no header line"},
        {"[T]\n", "bad.golden:1: [T] has no header line"},
        {"[T]\nA\tB\n1\n", "bad.golden:3: [T] row has 1 cells, the header 2 columns"},
        {"[T]\nA\tB\n1\t2\t\n", "bad.golden:3: [T] row has 3 cells, the header 2 columns"},
        {"[T]\nA\t*A\n", "bad.golden:2: [T] header names column A twice"},
        {"[T]\nA\t\tB\n", "bad.golden:2: [T] header has an empty column name"},
        {"[T]\nA\nx\\qy\n", "bad.golden:3: cell \"x\\qy\" holds the unknown escape \\q"},
        {"[T]\nA\nx\\\n", "bad.golden:3: cell \"x\\\" ends in a lone backslash"},
        {"[T]\nA\n\\x0\n", "bad.golden:3: blob cell \"\\x0\" has an odd number of hex digits"},
        {"[T]\nA\n\\xzz\n", "bad.golden:3: blob cell \"\\xzz\" holds a character that is no hex digit"},
        {"[T]\nA\n[T]\nA\n", "bad.golden:3: [T] appears twice"},
        {"[]\nA\n", "bad.golden:1: bad table name in []"},
        {"[T]\nA\n\xff\xfe\n", "bad.golden:1: the file is not UTF-8"},
    };
    OlderLayoutStore store(Presets::None);
    // Table T exists with both columns, so the errors come from the text's format and not from the
    // database.
    store.Exec(u"CREATE TABLE T(A TEXT, B TEXT)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectContains(ErrorOfLoad(store.db(), c.text), c.message);
        const auto compared = MatchesGoldenText(store.db(), c.text, "bad.golden");
        EXPECT_FALSE(compared);
        ExpectContains(compared.message(), c.message);
    }
    // None of the refused texts may have left a row behind, not even those with a valid part.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM T"), 0);

    // A file that cannot be read follows the same split: the comparison fails with a message, the
    // loader throws.
    const auto missing = MatchesGolden(store.db(), "fixture/no-such.golden");
    EXPECT_FALSE(missing);
    ExpectContains(missing.message(), "cannot read golden file");
    EXPECT_THROW(LoadGolden(store.db(), "fixture/no-such.golden"), GoldenFileError);
}

TEST(LegacyFixture, GoldenLoadIsAllOrNothingAndNamesTheRefusedRow)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a constraint refuses a row", "[Partner]\nID\tName\n1\tA\n\n[Entry]\nCode\tLine\nX\t1\nX\t1\n",
         "bad.golden:8: [Entry] UNIQUE constraint failed"},
        {"NULL into NOT NULL", "[Partner]\nID\tName\n1\tA\n2\t\\N\n",
         "bad.golden:4: [Partner] NOT NULL constraint failed"},
        {"an unknown column", "[Partner]\nID\tName\n1\tA\n\n[Entry]\nCode\tColour\n",
         "bad.golden:5: [Entry] table Entry has no column named Colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderLayoutStore store(Presets::None);
        CreateSampleTables(store, NumberColumns::Numeric);
        ExpectContains(ErrorOfLoad(store.db(), c.text), c.message);
        // Adding both counts shows that the Partner row, accepted before the failure, was taken
        // back as well.
        EXPECT_EQ(store.Scalar(u"SELECT (SELECT COUNT(*) FROM Partner) + (SELECT COUNT(*) FROM Entry)"), 0);
    }
}

// A dump must carry everything the sample holds, so it is loaded into a second store and checked
// both against the original file and against its source.
TEST(LegacyFixture, GoldenDumpLoadsBackToTheSameRows)
{
    for (const NumberColumns numbers : kBothVariants) {
        SCOPED_TRACE(VariantName(numbers));
        OlderLayoutStore source(Presets::None, numbers);
        CreateSampleTables(source, numbers);
        LoadGolden(source.db(), "fixture/sample.golden");
        const std::string dump = DumpGolden(source.db(), {u"Partner", u"Entry"});
        // Both NULL cells of the first partner are dumped as \N, which keeps them apart from empty
        // texts.
        ExpectContains(dump, "[Partner]\nID\tName\tAmount\tRemark\tPhoto\n1\t零售客户\t0\t\\N\t\\N\n");
        // The leading # is escaped, because otherwise the row would read as a comment when loaded.
        // The search stops before the amount, whose text depends on the variant.
        ExpectContains(dump, "[Entry]\nCode\tLine\tAmount\n\\#A\t1\t");

        OlderLayoutStore copy(Presets::None, numbers);
        CreateSampleTables(copy, numbers);
        LoadGoldenText(copy.db(), dump, "dump");
        EXPECT_TRUE(MatchesGolden(copy.db(), "fixture/sample.golden"));
        EXPECT_TRUE(MatchesGoldenText(source.db(), dump, "dump"));

        // The suffix is added to a copy of the store's own path, without a directory separator, so
        // the file lies beside the database and differs from store to store.
        auto file = source.path();
        file += ".golden";
        WriteGolden(source.db(), file, {u"Partner", u"Entry"});
        // A full path is accepted here as well as a name such as fixture/sample.golden. An EXPECT
        // does not end the test, so the file is removed even after a mismatch.
        EXPECT_TRUE(MatchesGolden(copy.db(), file));
        std::filesystem::remove(file);
    }
}

} // namespace
