// The run of every caller: all or nothing. A step failing halfway, a stop and a
// list that fails leave the store, the chosen file and the work folder as they
// were; a run that ends well swaps the converted copy in, with the scripts'
// changes read from the private copy of the ledger.
#include "ClientHarness.h"
#include "OlderLayoutStore.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "maintenance/OXAUpdateDlg.h"

#include <Widgetry/Base64.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first value of a query on the live store, through the service.
std::string StoreValue(ClientHarness& h, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = sql;
    request["$flag"] = 1;
    const Json::Value reply = h.Raw(request);
    if (!reply["rows"].isArray() || reply["rows"].empty())
        return "";
    return reply["rows"][0][0].asString();
}

// An update script the run must apply to its private copy of the ledger.
void WriteScript(const std::string& name, const std::string& sql)
{
    CBase64 encoder;
    encoder.Encode(reinterpret_cast<const BYTE*>(sql.data()), static_cast<UINT>(sql.size()));
    const std::string base64 = reinterpret_cast<const char*>(encoder.EncodedMessage());
    const fs::path dir = fs::path(platform::NativePath(g_strWorkPath + u"\\scripts_tlx"));
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary);
    out << '\xFF' << '\xFE';
    for (char c : base64)
        out << c << '\0';
}

class RunRig {
public:
    RunRig()
    {
        CMVGetJsonData client;
        Json::Value reply;
        EXPECT_TRUE(client.ExecSql(u"insert into products(id, name) values(77, '原有货品')", reply));
        m_ledger.Exec(u"UPDATE SystemInfo SET CompanyName='旧账套小店'");
        m_ledger.Exec(u"INSERT INTO Products(ProductID, ProductName) VALUES(5, '账套货品')");
        m_ledger.db().close();
        m_ledgerPath = CString(platform::Utf8ToWide(m_ledger.path().string()).c_str());
        m_before = FileBytes(m_ledger.path());
        ClientHarness::TakeBoxes();
    }
    ClientHarness& Harness() { return m_harness; }
    OlderLayoutStore& Ledger() { return m_ledger; }
    const CString& LedgerPath() const { return m_ledgerPath; }
    // A change of the chosen file made before the run: the file as the run must leave it.
    void ChangeLedger(const char16_t* sql)
    {
        CppSQLite3DB db;
        db.open(m_ledgerPath);
        db.execDML(sql);
        db.close();
        m_before = FileBytes(m_ledger.path());
    }
    // The chosen file and the work folder as before the run, the store untouched.
    void ExpectNothingChanged()
    {
        EXPECT_EQ(FileBytes(m_ledger.path()), m_before) << "the chosen file is never written";
        const fs::path work = m_harness.NativeWorkPath();
        EXPECT_FALSE(fs::exists(work / "datatemp.db"));
        EXPECT_FALSE(fs::exists(work / "dataold.tmp"));
        EXPECT_EQ(StoreValue(m_harness, "select name from products where id = 77"), "原有货品");
        EXPECT_EQ(StoreValue(m_harness, "select count(*) from products where id = 5"), "0");
    }

private:
    ClientHarness m_harness;
    OlderLayoutStore m_ledger;
    CString m_ledgerPath;
    std::string m_before;
};

TEST(OldDataConvert, RunThatFailsOrStopsHalfwayLeavesTheStoreTheFileAndTheFolderAsTheyWere)
{
    struct Case {
        const char* what;
        const char16_t* change;  // on the ledger before the run
        int stopAt;              // the progress at which the sink stops the run; 0 never
        const char* step;        // named in the reason
    } cases[] = {
        {"a step fails", u"DROP TABLE Companies", 0, "导入往来单位信息"},
        {"the run is stopped", nullptr, 52, "导入会员管理信息"},
        {"the list fails", u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES('XSD', 'XS', '202401', 1)",
         0, "导入BillCode信息"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRig rig;
        if (c.change != nullptr)
            rig.ChangeLedger(c.change);
        const std::string before = FileBytes(rig.Ledger().path());
        COXAUpdateDlg dlg(nullptr);
        CString reason;
        const BOOL ok = dlg.RunConversion(
            rig.LedgerPath(), COXAUpdateDlg::Caller::ImportWorker,
            [&](int progress) {
                if (c.stopAt != 0 && progress >= c.stopAt)
                    return false;
                // The counters' statements then find no table on the copy.
                if (std::string(c.what) == "the list fails" && progress == 28 && dlg.m_pStore != nullptr)
                    dlg.m_pStore->Exec(u"DROP TABLE billcodes");
                return true;
            },
            reason);
        EXPECT_FALSE(ok);
        EXPECT_EQ(FileBytes(rig.Ledger().path()), before);
        const std::string text = Utf8(reason);
        EXPECT_NE(text.find(fs::path(rig.Ledger().path()).filename().string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.step), std::string::npos) << text;
        EXPECT_NE(text.find("当前数据没有改变"), std::string::npos) << text;
        EXPECT_EQ(dlg.m_pStore, nullptr);
        rig.ExpectNothingChanged();
    }
}

TEST(OldDataConvert, RunThatEndsWellSwapsTheConvertedCopyInWithTheScriptsChanges)
{
    RunRig rig;
    WriteScript("9.0.0.1.sql", "UPDATE SystemInfo SET Contact = 'script';");
    const std::string before = FileBytes(rig.Ledger().path());
    COXAUpdateDlg dlg(nullptr);
    std::vector<int> seen;
    CString reason;
    ASSERT_TRUE(dlg.RunConversion(rig.LedgerPath(), COXAUpdateDlg::Caller::ImportWorker,
                                  [&](int progress) {
                                      seen.push_back(progress);
                                      return true;
                                  },
                                  reason))
        << Utf8(reason) << " boxes: " << ClientHarness::TakeBoxes().size();
    EXPECT_EQ(FileBytes(rig.Ledger().path()), before) << "the scripts ran on the private copy";
    const fs::path work = rig.Harness().NativeWorkPath();
    EXPECT_FALSE(fs::exists(work / "datatemp.db"));
    EXPECT_FALSE(fs::exists(work / "dataold.tmp"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 4);
    EXPECT_EQ(seen.back(), 84);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // The store is the converted one now.
    ASSERT_TRUE(rig.Harness().SignIn(u"admin", u"")) << "the converted operators sign in";
    EXPECT_EQ(StoreValue(rig.Harness(), "select count(*) from products where id = 77"), "0");
    EXPECT_EQ(StoreValue(rig.Harness(), "select name from products where id = 5"), "账套货品");
    EXPECT_EQ(StoreValue(rig.Harness(), "select name || '/' || contact from sysinfo where id = 1"), "旧账套小店/script");
    char16_t names[256] = {};
    ::GetPrivateProfileString(u"UserInfo", u"UserName", u"", names, 256, g_strWorkPath + u"\\UserCfg\\UserInfo.ini");
    EXPECT_NE(Utf8(CString(names)).find("admin"), std::string::npos);
}

} // namespace
} // namespace oxa::test
