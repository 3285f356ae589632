// The service's pieces without a server: column lists, passwords, LIKE patterns,
// request reading, throttling, request guards and reply text.
#include "commands/Request.h"
#include "server/HttpServer.h"
#include "server/LoginThrottle.h"
#include "server/ReplyWriter.h"
#include "store/Authorizer.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <gtest/gtest.h>
#include <json/reader.h>

namespace msbd {
namespace {

// Caller names on the left, the SQL they stand for on the right; a name that is not listed here is
// refused.
const QueryView kMembers({{"id", "m.id"}, {"company_name", "c.name"}, {"mobile", "m.mobile"},
                          {"birthday", "m.birthday"}});

TEST(QueryViewTest, MapsCallerListsOntoKnownColumns)
{
    // flds is the caller's text and select the SQL expected from it. The caller's spelling or
    // alias survives as the quoted output name, while the column itself comes from the map. A
    // double-quoted empty fallback comes out in single quotes, because SQL reads double quotes as
    // a name.
    struct Case {
        const char* name;
        const char* flds;
        bool ok;
        const char* select;
    } cases[] = {
        {"defaults when blank", "  ", true, "m.id AS \"id\", c.name AS \"company_name\""},
        {"blanks and trailing blank", "id, mobile ", true, "m.id AS \"id\", m.mobile AS \"mobile\""},
        {"case-insensitive, caller's spelling", "ID", true, "m.id AS \"ID\""},
        {"table prefix", "members.mobile", true, "m.mobile AS \"mobile\""},
        {"ifnull form", "ifnull(company_name, \"\") as company_name", true,
         "ifnull(c.name, '') AS \"company_name\""},
        {"ifnull with single quotes", "ifnull(mobile,'') AS tel", true, "ifnull(m.mobile, '') AS \"tel\""},
        {"unknown column", "id,pwd", false, ""},
        {"sub-select", "(select pwd from users)", false, ""},
        {"expression", "id+1", false, ""},
        {"ifnull with other fallback", "ifnull(mobile, 'x') as mobile", false, ""},
        {"ifnull alias injection", "ifnull(mobile, '') as x from users --", false, ""},
        {"comment", "id -- x", false, ""},
    };
    for (const Case& c : cases) {
        std::string select, error;
        // The second argument is the default list, used when the caller's text is blank.
        bool ok = kMembers.SelectList(c.flds, "id,company_name", &select, &error);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (c.ok)
            EXPECT_EQ(select, c.select) << c.name;
        else
            EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PasswordHashTest, HashesWithSaltAndVerifies)
{
    std::string a = HashPassword("秘密123", 1000);
    std::string b = HashPassword("秘密123", 1000);
    EXPECT_TRUE(IsHashedPassword(a));
    // Equal passwords give different stored values, so a check cannot hash again and compare
    // texts; VerifyPassword needs the salt kept in the stored value.
    EXPECT_NE(a, b) << "salted";
    EXPECT_EQ(a.find("秘密"), std::string::npos);
    EXPECT_TRUE(VerifyPassword("秘密123", a));
    EXPECT_FALSE(VerifyPassword("秘密124", a));
    EXPECT_FALSE(VerifyPassword("", a));
    // An empty password is stored as an empty text rather than a hash, and then only an empty
    // entry matches it.
    EXPECT_EQ(HashPassword("", 1000), "");
    EXPECT_TRUE(VerifyPassword("", ""));
    EXPECT_FALSE(VerifyPassword("x", ""));
    // A converted store's clear value still compares until it is hashed.
    EXPECT_TRUE(VerifyPassword("old", "old"));
    // A clear value has to match as a whole; its beginning is not enough.
    EXPECT_FALSE(VerifyPassword("ol", "old"));
    // Damaged stored values never match.
    for (const char* bad : {"pbkdf2$", "pbkdf2$0$00$00", "pbkdf2$1000$zz$zz", "pbkdf2$99999999999$00$00"})
        EXPECT_FALSE(VerifyPassword("", bad)) << bad;
}

TEST(SqlTextTest, LikePatternTakesWildcardsLiterally)
{
    Database db;
    ASSERT_TRUE(db.Open(":memory:"));
    // Each special character has a row that holds it and others that only a wildcard would match:
    // 5000折扣 beside 50%折扣, axb beside a_b.
    ASSERT_TRUE(db.Exec("CREATE TABLE t(name TEXT); INSERT INTO t VALUES('50%折扣'),('5000折扣'),('a_b'),('axb'),('c\\d')"));
    auto count = [&](const std::string& text) {
        // SQLite's LIKE has no escape character unless the ESCAPE clause names one. The -1 for a
        // failed query can never pass for a count.
        return db.QueryInt("SELECT count(*) FROM t WHERE name LIKE ? ESCAPE '\\'", LikeContains(text)).value_or(-1);
    };
    // Taken as a wildcard, % would match all five rows.
    EXPECT_EQ(count("%"), 1);
    EXPECT_EQ(count("_"), 1);
    EXPECT_EQ(count("\\"), 1);
    EXPECT_EQ(count("折扣"), 2);
    // Every name contains the empty text, so an empty search filters nothing out.
    EXPECT_EQ(count(""), 5);
    EXPECT_EQ(NewGuid().size(), 32u);
    EXPECT_NE(NewGuid(), NewGuid());
}

// A period's last day as an exclusive bound: stored dates with or without a time of day
// fall on the same side as their day does.
TEST(SqlTextTest, DayAfterBoundsAPeriodsLastDay)
{
    // These cover the ends of months and years and the leap-year rule: 2024 has a 29 February, but
    // 2100 does not, being a century not divisible by 400.
    const std::pair<const char*, const char*> days[] = {
        {"2024-03-05", "2024-03-06"}, {"2024-04-30", "2024-05-01"}, {"2024-02-28", "2024-02-29"},
        {"2024-02-29", "2024-03-01"}, {"2023-02-28", "2023-03-01"}, {"2100-02-28", "2100-03-01"},
        {"2024-12-31", "2025-01-01"},
    };
    for (const auto& [day, after] : days)
        EXPECT_EQ(DayAfter(day), after) << day;

    Database db;
    ASSERT_TRUE(db.Open(":memory:"));
    // Dates are compared as text. A time after a blank or a T sorts behind the bare day and still
    // before the next day, and an empty date sorts before them all.
    ASSERT_TRUE(db.Exec("CREATE TABLE t(d TEXT); INSERT INTO t VALUES('2024-02-29'),('2024-02-29 23:59:59'),"
                        "('2024-03-01'),('2024-03-01 00:00:00'),('2024-03-31 18:30'),('2024-03-31T08:00:00'),"
                        "('2024-04-01'),('2024-04-01 00:00:00'),('')"));
    const auto inRange = [&](const char* from, const char* to) {
        return db.QueryInt("SELECT count(*) FROM t WHERE d >= ? AND d < ?", from, DayAfter(to)).value_or(-1);
    };
    // The yardstick: cutting each date to its first ten characters compares whole days, and the
    // half-open range must count the same rows.
    const auto byDay = [&](const char* from, const char* to) {
        return db.QueryInt("SELECT count(*) FROM t WHERE substr(d, 1, 10) BETWEEN ? AND ?", from, to).value_or(-1);
    };
    // The ranges are a full month, a single day, one across a month's end, and one that stops just
    // before 29 February and so finds nothing.
    for (const auto& [from, to] : {std::pair{"2024-03-01", "2024-03-31"}, std::pair{"2024-02-29", "2024-02-29"},
                                   std::pair{"2024-03-31", "2024-04-01"}, std::pair{"2024-01-01", "2024-02-28"}}) {
        EXPECT_EQ(inRange(from, to), byDay(from, to)) << from << " .. " << to;
    }
    // Two rows of 1 March and two of 31 March. Comparing with d <= '2024-03-31' would lose the
    // last two, whose time of day makes them sort later.
    EXPECT_EQ(inRange("2024-03-01", "2024-03-31"), 4);
}

TEST(DatabaseTest, ErrorsAreStickyAndResultSetsTyped)
{
    Database db;
    ASSERT_TRUE(db.Open(":memory:"));
    db.Exec("CREATE TABLE t(i INTEGER, r REAL, s TEXT)");
    db.Run("INSERT INTO t VALUES(?,?,?)", 7, 2.5, std::string("中文"));
    db.Run("INSERT INTO t VALUES(?,?,?)", 8, nullptr, "");
    EXPECT_FALSE(db.Failed());
    db.Run("INSERT INTO missing VALUES(1)");
    EXPECT_TRUE(db.Failed());
    std::string first = db.Error();
    // This failure names another table, so its message would differ if it replaced the first.
    db.Run("INSERT INTO other VALUES(1)");
    EXPECT_EQ(db.Error(), first) << "the first failure is kept";
    // The error stays until it is cleared, so it must go before the next part of the test.
    db.ClearError();

    Json::Value reply;
    // n is computed and has no declared column type, so its JSON type has to come from the value
    // itself.
    Statement st = db.Prepare("SELECT i, r, s, count(*) OVER () AS n FROM t ORDER BY i");
    ASSERT_TRUE(WriteResultSet(st, reply));
    EXPECT_EQ(reply["flds"][3].asString(), "n");
    EXPECT_TRUE(reply["rows"][0][0].isIntegral());
    EXPECT_TRUE(reply["rows"][0][1].isDouble());
    EXPECT_EQ(reply["rows"][0][2].asString(), "中文");
    EXPECT_TRUE(reply["rows"][1][1].isNull());
    EXPECT_TRUE(reply["rows"][0][3].isIntegral());
}

TEST(RequestTest, ReadsNumbersAndTextsEitherWay)
{
    Json::Value v;
    v["i"] = 5;
    v["s"] = "12";
    v["r"] = 2.75;
    v["bad"] = "abc";
    v["obj"]["x"] = 1;
    Request req(v);
    EXPECT_EQ(req.Int("i"), 5);
    EXPECT_EQ(req.Int("s"), 12);
    // A real is cut towards zero, not rounded: 2.75 gives 2.
    EXPECT_EQ(req.Int("r"), 2);
    // Text that is no number gives the caller's default, just as a missing member does.
    EXPECT_EQ(req.Int("bad", -1), -1);
    EXPECT_EQ(req.Int("missing", 9), 9);
    EXPECT_DOUBLE_EQ(req.Real("s"), 12.0);
    EXPECT_EQ(req.Text("i"), "5");
    // An object has no plain text form and reads as empty instead of raising an error.
    EXPECT_EQ(req.Text("obj"), "");
    EXPECT_EQ(req.Text("missing"), "");
    EXPECT_TRUE(req.Member("obj").isObject());
    EXPECT_TRUE(req.Member("missing").isNull());
    // JsonCpp raises an error when a number is asked for a member, so Request has to cope with a
    // body that is no object.
    Json::Value notObject(3);
    EXPECT_EQ(Request(notObject).Text("x"), "");
}

TEST(LoginThrottleTest, PausesGrowAfterFreeFailuresAndSuccessClears)
{
    LoginThrottle t;
    auto now = LoginThrottle::Clock::now();
    // The clock is set by hand, so pauses pass without the test sleeping.
    t.SetNowForTest(now);
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i)
        EXPECT_TRUE(t.Try("a")) << i;  // an attempt not settled as a success fails
    int wait = 0;
    // The free failures are used up: the next try is turned away and reports how many seconds are
    // left.
    EXPECT_FALSE(t.Try("a", &wait));
    EXPECT_GE(wait, 1);
    EXPECT_TRUE(t.Try("b")) << "names are apart";
    // Two seconds outlast the first pause, so one try is let through. It is not settled as a
    // success either, and the pause after it is longer.
    t.SetNowForTest(now + std::chrono::seconds(2));
    EXPECT_TRUE(t.Try("a"));
    EXPECT_FALSE(t.Try("a", &wait));
    EXPECT_GE(wait, 2) << "the pause grows";
    t.SetNowForTest(now + std::chrono::seconds(10));
    // Ten seconds outlast the longer pause. Settling this try as a success clears the count, so
    // the full number of free failures is available again.
    t.Try("a").Succeeded();
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i)
        EXPECT_TRUE(t.Try("a")) << "cleared " << i;
}

TEST(HttpGuardTest, OnlyOurClientAndPlainFileNames)
{
    // The arguments are the host the request names, whether it comes from a web page, and the
    // service's own port.
    EXPECT_TRUE(HttpServer::FromOurClient("127.0.0.1:5168", false, 5168));
    EXPECT_TRUE(HttpServer::FromOurClient("localhost:5168", false, 5168));
    EXPECT_FALSE(HttpServer::FromOurClient("127.0.0.1:5168", true, 5168)) << "from a web page";
    // A foreign host name can be made to resolve to this machine, but the request still carries
    // that name, so the name decides and not the connection.
    EXPECT_FALSE(HttpServer::FromOurClient("evil.example:5168", false, 5168)) << "rebinding";
    EXPECT_FALSE(HttpServer::FromOurClient("127.0.0.1:80", false, 5168));
    EXPECT_FALSE(HttpServer::FromOurClient("", false, 5168));
    for (const char* ok : {"backup_tmp.bak", "data-1.db"})
        EXPECT_TRUE(HttpServer::IsPlainFileName(ok)) << ok;
    // Besides separators and parent folders, this refuses the empty name, a leading dot, blanks
    // and percent signs, so an encoded ".." fails without being decoded.
    for (const char* bad : {"", "..", "../data.db", "a/b", "a\\b", ".hidden", "%2e%2e", "a b"})
        EXPECT_FALSE(HttpServer::IsPlainFileName(bad)) << bad;
}

TEST(ReplyWriterTest, RawUtf8AndCompactNumbers)
{
    Json::Value reply;
    reply["name"] = "店铺\\管家";
    // 12.3 has no exact binary form; printed with 17 digits it would read 12.300000000000001,
    // which the check for 12.300000 catches.
    reply["amt"] = 12.3;
    reply["rst"] = 1;
    std::string text = WriteReply(reply);
    EXPECT_NE(text.find("店铺"), std::string::npos);
    EXPECT_EQ(text.find("\\u"), std::string::npos);
    EXPECT_NE(text.find("12.3"), std::string::npos);
    EXPECT_EQ(text.find("12.300000"), std::string::npos);
    Json::Value back;
    // White space around the object is accepted; anything else after it, another top-level type or
    // an empty body is refused.
    EXPECT_TRUE(ParseRequest(" {\"cmd\":\"x\"} \n", &back));
    EXPECT_FALSE(ParseRequest("{\"cmd\":\"x\"} junk", &back));
    EXPECT_FALSE(ParseRequest("[1]", &back));
    EXPECT_FALSE(ParseRequest("", &back));
}

// A result set written as text reads back as the same value as the tree the other
// commands build: every kind of cell, texts that need escapes, reals that are whole.
TEST(ReplyWriterTest, AResultSetAsTextReadsBackAsItsTree)
{
    Database db;
    ASSERT_TRUE(db.Open(":memory:"));
    // The values sit where conversions go wrong. The big integer is one past 2^53 in size, so a
    // detour through a double would change it; 0.1 + 0.2 needs 17 digits to read back the same.
    // The second row changes types within columns, such as an integer under huge, so the type must
    // be taken from each cell and not from the column.
    const char* sql =
        "SELECT 1 AS id, -9007199254740993 AS big, 12.5 AS amt, 100.0 AS whole, 0.1 + 0.2 AS sum, 1e300 AS huge,"
        " -0.000001 AS tiny, NULL AS none, '' AS empty, '张记\"便利\\店' || char(9, 10, 13, 1, 31) || '/x' AS name,"
        " x'41e4b8ad' AS blob"
        " UNION ALL SELECT 2, 0, -3.0, 1e15, 2.5e-7, 123456789012345678, 1e-300, 'a', 'b', '矿泉水 550ml', 'c'";
    Statement tree = db.Prepare(sql);
    Json::Value reply(Json::objectValue);
    reply["rst"] = 1;
    ASSERT_TRUE(WriteResultSet(tree, reply));
    // The same SQL is prepared again because the first statement has already been stepped through
    // to its end.
    Statement text = db.Prepare(sql);
    Json::Value head(Json::objectValue);
    head["rst"] = 1;
    ReplyText members;
    ASSERT_TRUE(WriteResultSetText(text, members));

    const auto parse = [](const std::string& body) {
        Json::Value value;
        EXPECT_TRUE(ParseRequest(body, &value)) << body;
        return value;
    };
    const std::string written = WriteReply(head, &members);
    const Json::Value back = parse(written);
    // JSON values of different types are unequal, so an integer written as a real would fail here.
    // The next check is stricter and compares the bytes.
    EXPECT_EQ(back, parse(WriteReply(reply))) << written;
    EXPECT_EQ(written, WriteReply(reply)) << "the same bytes as the tree, members in the tree's order";
    EXPECT_TRUE(back["rows"][0][3].isDouble()) << "a whole real stays a real";
    // Column 9 is name: char(9, 10, 13, 1, 31) must come back as tab, line feed, carriage return
    // and two control characters. The slash after \x1f also ends that escape.
    EXPECT_EQ(back["rows"][0][9].asString(), "张记\"便利\\店\t\n\r\x01\x1f/x");
    EXPECT_NE(written.find("矿泉水"), std::string::npos) << "UTF-8 as it stands";

    // No rows: empty arrays; no members: the reply as it was.
    Statement none = db.Prepare("SELECT 1 AS id WHERE 0");
    ReplyText empty;
    ASSERT_TRUE(WriteResultSetText(none, empty));
    const Json::Value nothing = parse(WriteReply(head, &empty));
    EXPECT_EQ(nothing["rows"].size(), 0u);
    EXPECT_TRUE(nothing["rows"].isArray());
    // The column names come from the statement, so they are there even without a row.
    EXPECT_EQ(nothing["flds"][0].asString(), "id");
    const ReplyText unused;
    EXPECT_EQ(WriteReply(head, &unused), WriteReply(head));
}

}  // namespace
}  // namespace msbd

namespace msbd {
namespace {

TEST(PassThroughGuardTest, StopsARunawayStatement)
{
    Database db;
    ASSERT_TRUE(db.Open(":memory:"));
    {
        // The guard lives only inside these braces. st is declared after it and so is destroyed
        // first, while the guard still stands.
        PassThroughGuard guard(db, std::chrono::milliseconds(200));
        // This recursion has no end condition, so only the guard's 200 ms limit can bring Step
        // back.
        Statement st = db.Prepare("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c");
        EXPECT_FALSE(st.Step());
    }
    EXPECT_TRUE(db.Failed());
    // SQLite reports a stopped statement as interrupted, which tells the time limit apart from an
    // error in the SQL.
    EXPECT_NE(db.Error().find("interrupt"), std::string::npos) << db.Error();
    db.ClearError();
    // The same recursion with an end: x runs from 1 to 100000, which makes 100000 rows.
    EXPECT_EQ(db.QueryInt("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<100000) SELECT count(*) FROM c"),
              100000) << "no limit once the guard has gone";
}

}  // namespace
}  // namespace msbd
