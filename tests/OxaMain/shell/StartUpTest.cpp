// The main window after sign-in on a fresh store: the shop record, the display
// settings, operators, and a service that dies under it.
#include "ClientHarness.h"
#include "ShellTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace oxa::test {
namespace {

// The main window of these tests, counting the first-run wizards it would run.
class CountingMainDlg : public CMVMainDlg {
public:
    int wizards = 0;

protected:
    BOOL RunFirstRunWizard() override
    {
        ++wizards;
        return TRUE;
    }
};

// Takes over the harness's session, as the one main window of the process.
void TakeOverSession(ClientHarness& harness, CMVMainDlg& main)
{
    main.SetSid(harness.Main().GetSid());
    main.m_strUserName = harness.Main().m_strUserName;
    main.m_strUserId = harness.Main().m_strUserId;
    main.m_bIsAdmin = harness.Main().m_bIsAdmin;
}

void WriteOption(const ClientHarness& harness, const char* key, const char* value)
{
    Json::Value write;
    write["cmd"] = "kv.w";
    write["key"] = key;
    write["val"] = value;
    ASSERT_EQ(harness.Raw(write)["rst"].asInt(), 1) << key;
}

Json::Value SelectRow(const ClientHarness& harness, const char* sql)
{
    Json::Value select;
    select["cmd"] = "sele_sql";
    select["sql"] = sql;
    return harness.Raw(select)["rows"][0];
}

bool Lists(const CStringArray& rows, const CString& name)
{
    return std::any_of(rows.begin(), rows.end(), [&](const CString& row) { return row.Find(u";" + name + u";") >= 0; });
}

TEST(StartUpTest, SignsInReadsTheStoreAddsOperatorsAndSurvivesAKilledService)
{
    ClientHarness::Options fresh;
    fresh.shopSetUp = false;
    ClientHarness harness(fresh);
    CountingMainDlg main;
    TakeOverSession(harness, main);

    // A fresh store: no industry yet, so the first-run wizard runs.
    ASSERT_TRUE(main.LoadShopInfo());
    EXPECT_EQ(main.wizards, 1);
    EXPECT_FALSE(main.m_strShopGuid.IsEmpty());
    EXPECT_TRUE(main.m_strShopName.IsEmpty());

    main.LoadShopSettings();
    EXPECT_EQ(main.m_nPriceDecimals, 2);
    EXPECT_EQ(main.m_strPriceFormat, CString(u"%.02f"));
    EXPECT_EQ(main.m_nIsUseCustPrice, 1);

    CMVGetJsonData data;
    Json::Value added;
    ASSERT_TRUE(data.AddUser(u"收银员", added));
    EXPECT_GT(JsonInt(JsonMember(added, "id")), 1);
    CStringArray users;
    ASSERT_TRUE(data.QueryUsers(users));
    EXPECT_TRUE(Lists(users, u"老板"));
    EXPECT_TRUE(Lists(users, u"收银员"));

    // The service dies: the next request starts it again, signs in and is answered.
    const DWORD before = harness.ServicePid();
    const CString sidBefore = main.GetSid();
    harness.KillService();
    ASSERT_EQ(harness.ServicePid(), 0u);

    ASSERT_TRUE(data.AddUser(u"库管", added));
    EXPECT_NE(harness.ServicePid(), 0u);
    EXPECT_NE(harness.ServicePid(), before);
    EXPECT_NE(main.GetSid(), sidBefore);
    users.RemoveAll();
    ASSERT_TRUE(data.QueryUsers(users));
    EXPECT_TRUE(Lists(users, u"收银员"));
    EXPECT_TRUE(Lists(users, u"库管"));

    ASSERT_TRUE(data.UpdateShopInfo(u"服装", u"零售", u"青禾小店", u"", u"", u"", u""));
    ASSERT_TRUE(main.LoadShopInfo());
    EXPECT_EQ(main.m_strShopName, CString(u"青禾小店"));
    EXPECT_EQ(main.m_strIndustry, CString(u"服装"));
    EXPECT_EQ(main.wizards, 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(LoadShopSettingsTest, BuildsTheFormatsFromTheDecimalOptions)
{
    ClientHarness harness;
    WriteOption(harness, "cfg.PriceDecimalDot", "4");
    WriteOption(harness, "cfg.CountDecimalDot", "0");
    CMVMainDlg& main = harness.Main();

    main.LoadShopSettings();
    EXPECT_EQ(main.m_strPriceFormat, CString(u"%.04f"));
    EXPECT_EQ(main.m_strMoneyFormat, CString(u"%.02f"));
    EXPECT_EQ(main.m_strCountFormat, CString(u"%.00f"));
    EXPECT_EQ(main.m_strRateFormat, CString(u"%.02f"));
}

TEST(LoadShopSettingsTest, MissingCustomerPriceOptionIsWrittenAsOn)
{
    ClientHarness harness;
    Json::Value drop;
    drop["cmd"] = "exec_sql";
    drop["sql"] = "DELETE FROM kvs WHERE k='cfg.IsUseCustPrice'";
    ASSERT_EQ(harness.Raw(drop)["rst"].asInt(), 1);
    CMVMainDlg& main = harness.Main();
    main.m_nIsUseCustPrice = 0;

    main.LoadShopSettings();
    EXPECT_EQ(main.m_nIsUseCustPrice, 1);
    const Json::Value row = SelectRow(harness, "SELECT v, remark FROM kvs WHERE k='cfg.IsUseCustPrice'");
    EXPECT_EQ(row[0].asString(), "1");
    EXPECT_EQ(row[1].asString(), "使用大客户价");
}

TEST(LoadShopSettingsTest, CustomerPriceOptionOffIsRead)
{
    ClientHarness harness;
    WriteOption(harness, "cfg.IsUseCustPrice", "0");
    CMVMainDlg& main = harness.Main();

    main.LoadShopSettings();
    EXPECT_EQ(main.m_nIsUseCustPrice, 0);
}

TEST(LoadShopSettingsTest, FailedOptionsKeepTheFormats)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    main.m_nPriceDecimals = 3;
    // Killed first: a process whose executable is gone is no longer found at its path.
    harness.KillService();
    harness.RemoveServiceExecutable();

    main.LoadShopSettings();
    EXPECT_EQ(main.m_strPriceFormat, CString(u"%.02f"));
}

TEST(LoadShopInfoTest, FailedReadAnswersFalseAndKeepsTheFields)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    main.m_strShopName = u"旧名";
    // Killed first: a process whose executable is gone is no longer found at its path.
    harness.KillService();
    harness.RemoveServiceExecutable();

    EXPECT_FALSE(main.LoadShopInfo());
    EXPECT_EQ(main.m_strShopName, CString(u"旧名"));
}

} // namespace
} // namespace oxa::test
