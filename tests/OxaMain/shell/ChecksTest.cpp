// The main window's checks against a real store: the saved online accounts,
// the stock warnings and whether memos exist.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "StandInService.h"

#include "client/ProtectedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Stores the value through the service itself, so the window reads it back the same way as real
// data. The ASSERT leaves just this helper when it fails; the calling test is marked as failed but
// goes on.
void WriteKv(ClientHarness& harness, const std::string& key, const CString& value)
{
    Json::Value write;
    write["cmd"] = "kv.w";
    write["key"] = key;
    write["val"] = Utf8(value);
    ASSERT_EQ(harness.Raw(write)["rst"].asInt(), 1);
}

// Runs the statement against the harness's store and expects 1 as the result code. As in WriteKv,
// a failure does not end the calling test.
void ExecSql(ClientHarness& harness, const std::string& sql)
{
    Json::Value exec;
    exec["cmd"] = "exec_sql";
    exec["sql"] = sql;
    ASSERT_EQ(harness.Raw(exec)["rst"].asInt(), 1) << sql;
}

// The stored value is a list of entries separated by semicolons, each made of the account, the
// protected password and a further field, separated by bars. A semicolon at the end does not count
// as an empty last entry: the second case still picks shop2.
TEST(MainWindowChecks, SavedCloudAccountPicksTheAdministratorsEntryOrTheLast)
{
    ClientHarness harness;
    const CString first = protected_text::Protect(u"pw-one");
    const CString second = protected_text::Protect(u"pw-二");
    // An empty protected text would make the first password field empty and the cases below
    // meaningless.
    ASSERT_FALSE(first.IsEmpty());

    struct Case {
        const char* what;
        CString value;
        CString account;
        CString password;
    };
    const std::vector<Case> cases = {
        {"second entry names the administrator", u"shop1|" + first + u"|x;老板的店|" + second + u"|y", u"老板的店",
         u"pw-二"},
        {"no entry names him: the last", u"shop1|" + first + u"|x;shop2|" + second + u"|y;", u"shop2", u"pw-二"},
        {"no second bar: no password", u"shop3|" + first, u"shop3", u""},
        {"a clear-text password is none", u"shop4|secret|z", u"shop4", u""},
    };
    for (const Case& c : cases) {
        WriteKv(harness, "OnlineUser", c.value);
        // Both outputs start with a text that no case expects, so an expected empty password
        // proves that it was cleared and not merely left alone.
        CString account = u"unchanged";
        CString password = u"unchanged";
        harness.Main().LoadOnlineAccount(account, password, 1);
        EXPECT_EQ(account, c.account) << c.what;
        EXPECT_EQ(password, c.password) << c.what;
    }
    // The last case is still stored here. Its password could not be used, so an account alone is
    // enough for a yes.
    EXPECT_TRUE(harness.Main().HasCloudAccount());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// When nothing is found the outputs keep the caller's values instead of being cleared, so a caller
// cannot tell a miss by looking for empty strings.
TEST(MainWindowChecks, NoSavedAccountLeavesTheOutputs)
{
    ClientHarness harness;
    EXPECT_FALSE(harness.Main().HasCloudAccount());
    CString account = u"a";
    CString password = u"p";
    harness.Main().LoadOnlineAccount(account, password, 1);
    EXPECT_EQ(account, CString(u"a"));
    EXPECT_EQ(password, CString(u"p"));

    // The Nimbrook account counts only when its key holds a value.
    harness.Main().m_strNimbrookAccount = u"nb-acc";
    harness.Main().m_strNimbrookPassword = u"nb-pw";
    harness.Main().LoadOnlineAccount(account, password, 0);
    EXPECT_EQ(account, CString(u"a"));
    // The key is the account name itself. Before it was written the account in the members was
    // ignored, and with a value under it both members are copied out.
    WriteKv(harness, "nb-acc", u"1");
    harness.Main().LoadOnlineAccount(account, password, 0);
    EXPECT_EQ(account, CString(u"nb-acc"));
    EXPECT_EQ(password, CString(u"nb-pw"));
}

TEST(MainWindowChecks, StockWarningsCountProductsOutOfBounds)
{
    ClientHarness harness;
    // name, max, min, stock, counted
    ExecSql(harness, "insert into products(name,pinyin,max_stock,min_stock,cur_stock) values"
                     "('负库存','a',0,0,-2),"   // counted: below 0
                     "('无界','b',0,0,5),"      // no bounds, positive: not counted
                     "('超上限','c',10,0,11),"  // counted
                     "('低下限','d',0,3,2),"    // counted
                     "('正常','e',10,3,5),"     // inside
                     "('正好','f',10,3,10)");   // at the maximum: inside
    // A bound of 0 means that there is none, so a stock of 5 with the maximum 0 is fine. The three
    // that count are -2, which is below zero, 11 over the maximum 10, and 2 under the minimum 3. A
    // stock equal to its maximum is still inside.
    EXPECT_EQ(harness.Main().LoadStockWarnings(), 3);
    EXPECT_EQ(harness.Main().m_nStockWarningCount, 3);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(MainWindowChecks, StockWarningFailuresAnswerWithoutCounting)
{
    ClientHarness harness;
    // A value that neither failure could produce, so the check at the end shows that the old count
    // was kept.
    harness.Main().m_nStockWarningCount = 7;
    {
        StandInService standIn(500, "");
        standIn.PointClientHere();
        // A failed request answers -1.
        EXPECT_EQ(harness.Main().LoadStockWarnings(), -1);
        ClientHarness::TakeBoxes();  // the gateway's own message, if any
    }
    {
        // The reply reports success but its content is no usable table. The answer is then 1,
        // which is not a count of products, so the number of warnings has to be taken from
        // m_nStockWarningCount.
        StandInService standIn(200, R"({"rst":1,"cnt":"broken"})");
        standIn.PointClientHere();
        EXPECT_EQ(harness.Main().LoadStockWarnings(), 1);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString(u"库存预警信息"));
        // Find returning 0 means that the text begins with this line; whatever follows it is left
        // open.
        EXPECT_EQ(boxes[0].text.Find(u"获取库存预警信息Json错误!\r\n"), 0);
        EXPECT_EQ(boxes[0].iconKind, 48);
    }
    // Neither failure passes for a count.
    EXPECT_EQ(harness.Main().m_nStockWarningCount, 7);
    PointClientAtPort(harness.Port());
}

TEST(MainWindowChecks, HasMemosFollowsTheCount)
{
    ClientHarness harness;
    EXPECT_FALSE(harness.Main().HasMemos());
    ExecSql(harness, "insert into x_ActiveNotes(ActiveContent,UserName) values('进货','老板')");
    EXPECT_TRUE(harness.Main().HasMemos());
    {
        StandInService standIn(200, R"({"rst":1,"flds":["rowcount"],"rows":[]})");
        standIn.PointClientHere();
        EXPECT_TRUE(harness.Main().HasMemos());  // an empty reply counts as memos
    }
    {
        StandInService standIn(500, "");
        standIn.PointClientHere();
        // A failed request counts as no memos, unlike the empty but successful reply above.
        EXPECT_FALSE(harness.Main().HasMemos());
    }
    PointClientAtPort(harness.Port());
    // Takes whatever the failed request may have shown, so that no box is left over for the next
    // test.
    ClientHarness::TakeBoxes();
}

} // namespace
} // namespace oxa::test
