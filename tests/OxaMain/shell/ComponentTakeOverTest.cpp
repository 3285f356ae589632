// The installation's start-up steps: the component probes, the nearly-empty
// store, the uninstall entry and the take-over of an earlier installation's store.
#include "ClientHarness.h"
#include "TestMainDlg.h"

#include "client/MVGetJsonData.h"
#include "maintenance/LegacyPictureSeam.h"
#include "products/ProductPictures.h"
#include "receivables/ProfitListDlg.h"

#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <QByteArray>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// Runs the start-up steps on ProbeMainDlg, a second main window that borrows the session of the
// harness's own. The take-over tests write the uninstall entries under the two keys below, call
// ImportEarlierInstallation and then compare the message boxes, the counted program starts and
// exits, and the store. ProcessHook records those starts and exits, so a test goes on after the
// program would have ended. The store is read through the service with Kv while that is up, and
// straight from the file with Count where the service may be stopped.
const CString kOwnKey = CString(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
                        + oxa::build::kInstallerId + u"_is1";
// Inno Setup names its uninstall key after the installer's id with "_is1" at the end. The two ids
// keep the product's own entry apart from that of the older edition.
const CString kOldKey = CString(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
                        + oxa::build::kOldEditionInstallerId + u"_is1";

// The main window of these tests: the probes answer as told and are counted.
class ProbeMainDlg : public CMVMainDlg {
public:
    // Both answers start as TRUE, so a test changes only the probe it wants to fail.
    BOOL printComesUp = TRUE;
    BOOL chartComesUp = TRUE;
    int printProbes = 0;
    int chartProbes = 0;
    // RegisterComponents reaches these overrides through the virtual call, so the outcome does not
    // depend on a real control.
    BOOL ProbePrintDesigner() override
    {
        ++printProbes;
        return printComesUp;
    }
    BOOL ProbeProfitReport() override
    {
        ++chartProbes;
        return chartComesUp;
    }
};

class ComponentTakeOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry store is a per-user file: each test gets its own.
        m_config = fs::path(m_harness.NativeWorkPath()) / "config";
        fs::create_directories(m_config);
        ::setenv("OXA_CONFIG_DIR", m_config.c_str(), 1);
        // The session id and the user's values are copied because m_main does not sign in itself;
        // its requests then run as the user already signed in by the harness.
        m_main.SetSid(m_harness.Main().GetSid());
        m_main.m_strUserName = m_harness.Main().m_strUserName;
        m_main.m_strUserId = m_harness.Main().m_strUserId;
        m_main.m_bIsAdmin = m_harness.Main().m_bIsAdmin;
        // Drops the boxes left from setting up, so that the tests count only their own, and
        // answers later ones with button 1 so that none waits.
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
    }
    // The variable names a folder of this test's harness and must not stay behind for the next
    // test in the process.
    void TearDown() override { ::unsetenv("OXA_CONFIG_DIR"); }

    // Goes through the running service and not the file, so it works only while the service is up.
    // A failed assertion here leaves this helper only; the calling test goes on.
    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        ASSERT_EQ(m_harness.Raw(request)["rst"].asInt(), 1) << sql;
    }
    CString Kv(const char16_t* key)
    {
        CString value;
        EXPECT_TRUE(CMVGetJsonData().AccessKeyValue(0, key, u"", u"", value)) << CStringA(key).GetString();
        return value;
    }
    // The size counts the closing zero, as REG_SZ expects: "\somewhere\" has 11 characters, so (11
    // + 1) * 2 = 24 bytes are stored. An empty folder still stores 2 bytes, so the value exists
    // and is empty, which is not the same as having no entry.
    void SetAppPath(const CString& key, const CString& folder)
    {
        HKEY hkey = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                    nullptr, &hkey, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(hkey, u"Inno Setup: App Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                         static_cast<DWORD>((folder.GetLength() + 1) * sizeof(char16_t)));
        ::RegCloseKey(hkey);
    }
    // A missing key gives "<no key>", while a missing value leaves the zeroed buffer and reads as
    // empty.
    CString ReadValue(const CString& key, const char16_t* name)
    {
        HKEY hkey = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &hkey) != ERROR_SUCCESS)
            return u"<no key>";
        char16_t buffer[512] = {};
        // Keeps the last character of the buffer out of reach: 1022 of 1024 bytes are offered, so
        // the text ends even when the stored value has no closing zero.
        DWORD size = sizeof(buffer) - 2;
        DWORD type = 0;
        ::RegQueryValueExW(hkey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        ::RegCloseKey(hkey);
        return CString(buffer);
    }
    // An earlier installation's folder (with the trailing backslash, as the
    // installer writes it) whose tlxd/data.db the caller fills.
    CString EarlierFolder()
    {
        const fs::path earlier = fs::path(m_harness.NativeWorkPath()) / "earlier";
        fs::create_directories(earlier / "tlxd");
        return platform::FromNativePath(earlier.string()) + u"\\";
    }
    // Has to name the same folders as EarlierFolder, which creates them. This form of the path is
    // for sqlite and the file streams, the other for the registry.
    std::string EarlierStore() const
    {
        return (fs::path(m_harness.NativeWorkPath()) / "earlier" / "tlxd" / "data.db").string();
    }
    std::string OurStore() const { return (fs::path(m_harness.NativeWorkPath()) / "tlxd" / "data.db").string(); }
    // Gives -1 when the file cannot be opened or the query fails, so a failure cannot pass for a
    // count of 0. Opening read-only also keeps sqlite from creating a missing file.
    static long long Count(const std::string& file, const char* sql)
    {
        sqlite3* db = nullptr;
        long long n = -1;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            // The statement has to go before the connection, which does not close while one is
            // open. Both calls accept null, and the handle is closed after a failed open too,
            // since sqlite may have allocated it.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }

    // Comes first so that it exists before m_main is built and is destroyed after it.
    ClientHarness m_harness;
    ProbeMainDlg m_main;
    ProcessHook m_process;
    fs::path m_config;
};

// The rows call the store nearly empty only when it has no product and no partner beyond the three
// built-in ones. One product or one more partner is enough to make it a store in use.
TEST_F(ComponentTakeOver, NearlyEmptyStoreByTheCountsOfProductsAndPartners)
{
    // A fresh store has the three built-in partners and no product.
    struct Case {
        const char* what;
        int products;
        int extraPartners;
        BOOL nearlyEmpty;
    } cases[] = {
        {"fresh store: no product, three partners", 0, 0, TRUE},
        {"one product", 1, 0, FALSE},
        {"a fourth partner", 0, 1, FALSE},
        // equal counts: a plain union would fold them into one row and read the store as empty
        {"three products and three partners", 3, 0, FALSE},
        {"four of each", 4, 1, FALSE},
    };
    for (const Case& c : cases) {
        // Brings the store back to its fresh state for each row, keeping the partners with ids 1
        // to 3. The last row thus has 4 products and 3 + 1 = 4 partners.
        Sql("delete from products; delete from companies where id > 3");
        for (int i = 0; i < c.products; ++i)
            Sql("insert into products(name) values('货品" + std::to_string(i) + "')");
        for (int i = 0; i < c.extraPartners; ++i)
            Sql("insert into companies(tye, name) values(1, '客户" + std::to_string(i) + "')");
        EXPECT_EQ(m_main.IsStoreNearlyEmpty(), c.nearlyEmpty) << c.what;
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ComponentTakeOver, AWindowThatDoesNotComeUpIsReportedAndAFailedPrintControlStopsTheCheck)
{
    // The print designer is probed first. When it fails, its message is the only one and
    // chartProbes stays 0; a failing chart brings just its own message.
    struct Case {
        const char* what;
        BOOL print;
        BOOL chart;
        int chartProbes;
        std::vector<CString> boxes;
    } cases[] = {
        {"both come up", TRUE, TRUE, 1, {}},
        {"the chart does not", TRUE, FALSE, 1, {u"MSCHRT20.OCX注册失败!"}},
        // registration always fails here, so the chart is not tested in the same start
        {"the print designer does not", FALSE, TRUE, 0, {u"DIRuvi.ocx注册失败!"}},
    };
    for (const Case& c : cases) {
        m_main.printComesUp = c.print;
        m_main.chartComesUp = c.chart;
        // The window is shared by all rows, so the count has to start again for each.
        m_main.chartProbes = 0;
        m_main.RegisterComponents();
        EXPECT_EQ(m_main.chartProbes, c.chartProbes) << c.what;
        std::vector<CString> texts;
        for (const ShownBox& box : ClientHarness::TakeBoxes()) {
            texts.push_back(box.text);
            EXPECT_EQ(box.caption, CString(u"系统提示"));
            // 64 is MB_ICONINFORMATION.
            EXPECT_EQ(box.iconKind, 64);
        }
        // Comparing whole lists checks the number and order of the messages along with their text.
        EXPECT_EQ(texts, c.boxes) << c.what;
    }
}

TEST_F(ComponentTakeOver, TheRealProbesComeUpWithTheirControls)
{
    // The qualified name goes past the override in ProbeMainDlg and calls the real probe of the
    // base class.
    EXPECT_TRUE(m_main.CMVMainDlg::ProbePrintDesigner());
    EXPECT_TRUE(m_main.CMVMainDlg::ProbeProfitReport());

    CProfitListDlg report(nullptr);
    // Has to be set before DoModal: nothing in this test closes the dialog, so it must come back
    // by itself.
    report.m_probeOnly = 1;
    report.DoModal();
    EXPECT_EQ(report.m_initialised, 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ComponentTakeOver, RecordInstallPathWritesTheUninstallEntryAndTheOldDataMark)
{
    m_main.RecordInstallPath(FALSE);
    const CString folder = m_main.GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), CString(u"\\"));
    EXPECT_EQ(ReadValue(kOwnKey, u"Inno Setup: App Path"), folder);
    const CString program = ReadValue(kOwnKey, u"Run App Path");
    // The program's path must begin with the folder and be longer, so it names something inside
    // it. The backslash at the end of the folder keeps a neighbour whose name merely starts the
    // same from matching.
    EXPECT_EQ(program.Left(folder.GetLength()), folder);
    EXPECT_GT(program.GetLength(), folder.GetLength());
    EXPECT_NE(Kv(u"oldata.update.flag"), CString(u"Y"));

    // Only a call with TRUE sets the old-data mark; the call with FALSE above wrote the entry and
    // left the mark alone.
    m_main.RecordInstallPath(TRUE);
    EXPECT_EQ(Kv(u"oldata.update.flag"), CString(u"Y"));
}

TEST_F(ComponentTakeOver, AFreshStoreCarriesThePictureMarkAndAStoreWithOlderPicturesIsConvertedOnce)
{
    EXPECT_EQ(Kv(u"pic.update.flag"), CString(u"Y"));

    // Data already taken over (a store copied from an earlier installation), its
    // pictures still of the older layout: the upgrade run converts them, then the restart.
    oldledger::SetLegacyPictureConversion([] { return ConvertLegacyProductPictures(); });
    if (g_pMainDlg->m_strShopGuid.IsEmpty())
        g_pMainDlg->m_strShopGuid = u"shop-1";  // the pictures' folder is the shop's
    std::vector<int> ids;
    // The product is stored first because the picture needs the id it is given; the ids are kept
    // to find the converted files later.
    for (const char* name : {"旧图一", "旧图二"}) {
        Json::Value product;
        product["cmd"] = "product.i";
        product["name"] = name;
        product["unit"] = "个";
        const Json::Value made = m_harness.Raw(product);
        ASSERT_EQ(made["rst"].asInt(), 1) << made.toStyledString();
        ids.push_back(made["id"].asInt());
        Json::Value picture;
        picture["cmd"] = "product.picture.w";
        picture["product_id"] = ids.back();
        // The picture's bytes are only the product's name in base64. That is enough here, as the
        // test checks that the files exist and not what they show.
        picture["max_pic"] = QByteArray(name).toBase64().toStdString();
        picture["min_pic"] = "";
        ASSERT_EQ(m_harness.Raw(picture)["rst"].asInt(), 1);
    }
    // Together the two marks describe the state after a copy: old data is present and its pictures
    // are not converted yet.
    Sql("update kvs set v = 'N' where k = 'pic.update.flag'");
    Sql("insert into kvs(k, v, remark) values('oldata.update.flag', 'Y', '升级旧版数据标志')");
    // No data.db is put into the earlier folder, so the pictures found below come from the
    // conversion and not from a copy.
    SetAppPath(kOwnKey, EarlierFolder());
    SetAppPath(kOldKey, u"\\somewhere\\");
    m_main.ImportEarlierInstallation();
    EXPECT_EQ(Kv(u"pic.update.flag"), CString(u"Y"));
    EXPECT_EQ(Count(OurStore(), "select count(*) from pics"), 2);
    ASSERT_FALSE(ProductPictureFolder().IsEmpty());
    // Each picture is expected as a file named after its product id, for example 7.jpg for id 7,
    // while its row stays in pics.
    for (int id : ids) {
        CString file;
        file.Format(u"%s\\%d.jpg", ProductPictureFolder().GetString(), id);
        EXPECT_TRUE(::PathFileExistsW(file)) << id;
    }
    EXPECT_EQ(m_process.starts, 1);
    EXPECT_EQ(m_process.exits, std::vector<UINT>{0});

    // Once: the next start converts nothing and restarts nothing.
    m_main.ImportEarlierInstallation();
    // The hook counts on from the first call, so a total that is still 1 means there was no second
    // restart.
    EXPECT_EQ(Count(OurStore(), "select count(*) from pics"), 2);
    EXPECT_EQ(m_process.starts, 1);
    // Takes the conversion out again so that it does not stay installed for the tests that follow.
    oldledger::SetLegacyPictureConversion({});
}

TEST_F(ComponentTakeOver, NothingIsTakenOverFromTheCurrentFolderOrWithoutTheEntries)
{
    // The entries pile up, as no row removes one: first none, then the product's own, then both. A
    // row without entries placed later would still find those written before it. The last row has
    // all that a take-over needs except another folder, and nothing is copied from the program's
    // own folder onto itself.
    struct Case {
        const char* what;
        bool ownKey;
        bool oldKey;
    } cases[] = {
        {"no entries at all", false, false},
        {"only the product's own entry", true, false},
        {"the own entry names the running program's folder", true, true},
    };
    for (const Case& c : cases) {
        if (c.ownKey)
            SetAppPath(kOwnKey, m_main.GetProgramFolder());
        if (c.oldKey)
            SetAppPath(kOldKey, u"\\somewhere\\");
        m_main.ImportEarlierInstallation();
        EXPECT_TRUE(m_process.exits.empty()) << c.what;
        EXPECT_EQ(m_process.starts, 0) << c.what;
        EXPECT_EQ(Kv(u"pic.update.flag"), CString(u"Y")) << c.what;
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ComponentTakeOver, AnEmptyOlderEditionPathEndsTheProgramAfterItsMessage)
{
    // The entry is there but holds an empty path. With no entry at all the start simply goes on;
    // with an empty one it stops after a single message and exit code 0.
    SetAppPath(kOldKey, u"");
    m_main.ImportEarlierInstallation();
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"信息提示"));
    EXPECT_EQ(boxes[0].text, CString(u"旧门市版本的文件路径为空！"));
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(m_process.exits, std::vector<UINT>{0});
}

TEST_F(ComponentTakeOver, AWalModeSourceIsCopiedWithItsLastRowsAndTheProgramRestarts)
{
    const CString earlier = EarlierFolder();
    // The earlier installation's store, still open, its last rows only in the log.
    sqlite3* source = nullptr;
    // This connection stays open across the take-over. Closing the last one would move the log
    // into data.db and remove it, and the case would be lost.
    ASSERT_EQ(sqlite3_open(EarlierStore().c_str(), &source), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(source,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE products(id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO products(name) VALUES('早先一'), ('早先二');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // With automatic checkpoints off, this row stays in the log, so copying data.db by itself
    // would miss it.
    ASSERT_EQ(sqlite3_exec(source, "INSERT INTO products(name) VALUES('最后一行')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Makes sure that the log really holds data; otherwise the test could pass without having
    // tried it.
    ASSERT_GT(fs::file_size(EarlierStore() + "-wal"), 0u);

    SetAppPath(kOwnKey, earlier);
    SetAppPath(kOldKey, u"\\somewhere\\");
    m_main.ImportEarlierInstallation();
    sqlite3_close(source);

    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(m_process.starts, 1);
    EXPECT_EQ(m_process.exits, std::vector<UINT>{0});
    EXPECT_EQ(m_harness.ServicePid(), 0u) << "the service was stopped before the copy";
    // Two rows from the first statement and one from the second. The service is stopped by now, so
    // the file is read directly.
    EXPECT_EQ(Count(OurStore(), "select count(*) from products"), 3);
    EXPECT_EQ(Count(OurStore(), "select count(*) from products where name = '最后一行'"), 1);
    // A log left from the former store would not belong to the new file, so neither it nor the
    // ".takeover" file may remain.
    EXPECT_FALSE(fs::exists(OurStore() + "-wal"));
    EXPECT_FALSE(fs::exists(OurStore() + ".takeover"));
}

TEST_F(ComponentTakeOver, AFailedCopyLeavesOurStoreSaysWhyAndTheStartGoesOn)
{
    const CString earlier = EarlierFolder();
    {
        // The block closes the stream, so the whole text is on disk before the take-over reads it.
        std::ofstream garbage(EarlierStore(), std::ios::binary);
        garbage << "this is not a database file, only some text that is long enough to be read";
    }
    // A mark known only to our store; finding it afterwards shows that the store was neither
    // replaced nor emptied.
    Sql("insert into kvs(k, v, remark) values('our.mark', 'kept', '')");
    SetAppPath(kOwnKey, earlier);
    SetAppPath(kOldKey, u"\\somewhere\\");
    m_main.ImportEarlierInstallation();

    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Position 0 means that the message begins with this text, and the length check after it means
    // that a reason follows.
    EXPECT_EQ(boxes[0].text.Find(u"接管旧安装的数据失败："), 0) << CStringA(boxes[0].text).GetString();
    EXPECT_GT(boxes[0].text.GetLength(), CString(u"接管旧安装的数据失败：").GetLength());
    // Unlike the successful copy, a failed one neither ends nor restarts the program.
    EXPECT_TRUE(m_process.exits.empty());
    EXPECT_EQ(m_process.starts, 0);
    // The service is back, signed in, with our store as it was.
    EXPECT_EQ(Kv(u"our.mark"), CString(u"kept"));
    EXPECT_FALSE(fs::exists(OurStore() + ".takeover"));
}

} // namespace
} // namespace oxa::test
