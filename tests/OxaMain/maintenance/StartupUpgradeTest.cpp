// The start-up upgrade window in its upgrade mode against a real service: the
// older edition's file converted with the restore's scripts on a private copy,
// a current-layout file taking only the pictures, a file of neither layout and
// a failing step ending the program with the store and the file as they were.
#include "ClientHarness.h"
#include "StoreQueries.h"
#include "OlderLayoutStore.h"
#include "shell/TestMainDlg.h"

#include "client/MVGetJsonData.h"
#include "client/LocalService.h"
#include "maintenance/BackUpBeforExit.h"
#include "maintenance/LegacyPictureSeam.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Registry.h>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so that two calls compare a file byte for byte before and
// after a run. A file that cannot be opened gives an empty string, not a failure.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An update script as the scripts ship: UTF-16 holding the Base64 of the SQL.
void PutScript(const std::string& folder, const std::string& name, const std::string& sql)
{
    // The folder lies under the global work path, so a harness must have set that path before a
    // script is put there.
    const fs::path dir = fs::path(platform::NativePath(g_strWorkPath)) / folder;
    fs::create_directories(dir);
    // The SQL's bytes are encoded as they are, without the GB18030 conversion that WriteScript
    // makes, so statements passed here should be plain ASCII, which is the same in both. Base64 is
    // ASCII too, so fromLatin1 turns each byte into exactly one UTF-16 unit.
    const QString base64 = QString::fromLatin1(QByteArray::fromStdString(sql).toBase64());
    std::ofstream out(dir / name, std::ios::binary);
    // The little-endian mark comes first, then two bytes for each unit: a Base64 text starting
    // "VV" is written as FF FE 56 00 56 00. utf16() gives the host's byte order, so the mark is
    // right on a little-endian machine.
    out.write("\xFF\xFE", 2);
    out.write(reinterpret_cast<const char*>(base64.utf16()), base64.size() * 2);
}

// Two products tell the databases apart in these tests: 77 exists only in the live store, 5 only
// in the older edition's file. A test builds data.qor in m_folder, runs the window on that folder,
// and then looks at which of the two products the store holds, what the process hook recorded and
// which boxes were shown.
class StartupUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        m_folder = fs::path(h.NativeWorkPath()) / "older";
        fs::create_directories(m_folder);
        Exec("insert into products(id, name) values(77, '原有货品')");
        // A counter stands in for the real picture conversion and reports success, so a test sees
        // whether that step was reached without needing any pictures.
        oldledger::SetLegacyPictureConversion([this] {
            ++m_pictureRuns;
            return TRUE;
        });
        // Drops whatever boxes the set-up left, so that a later TakeBoxes returns only those of
        // the run under test.
        ClientHarness::TakeBoxes();
    }
    // The conversion set in SetUp captures this fixture, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { oldledger::SetLegacyPictureConversion({}); }

    void Exec(const std::string& sql) { StoreExec(h, sql); }
    std::string StoreValue(const std::string& sql) { return StoreCell(h, sql); }
    fs::path DataFile() const { return m_folder / "data.qor"; }
    // The older edition's file: the older layout with its table Warehouse.
    void OlderEditionFile(const char16_t* change = nullptr)
    {
        // Builds the file in a store of its own and copies it to data.qor. The optional statement
        // runs last, so a case can damage an otherwise complete file, for example by dropping a
        // table.
        OlderLayoutStore ledger;
        ledger.Exec(u"UPDATE SystemInfo SET CompanyName='老门市店'");
        ledger.Exec(u"INSERT INTO Products(ProductID, ProductName) VALUES(5, '老版货品')");
        if (change != nullptr)
            ledger.Exec(change);
        // Closed before the copy, so that everything written is in the file when it is copied.
        ledger.db().close();
        fs::copy_file(ledger.path(), DataFile(), fs::copy_options::overwrite_existing);
    }
    // Makes data.qor from plain SQL. SQLite opens a file that already exists, so callers with
    // CREATE TABLE statements remove the old one first. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void SqliteFile(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DataFile().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Mode and folder are set before DoModal, which returns only when the window has closed. In
    // these tests IDABORT comes together with a recorded program exit and IDCANCEL with none.
    INT_PTR RunWindow(const CString& folder)
    {
        CBackUpBeforExit upgrade(nullptr);
        upgrade.m_nMode = CBackUpBeforExit::kUpgrade;
        upgrade.m_strOldDataFolder = folder;
        return upgrade.DoModal();
    }
    // The folder as the uninstall entry names it, with its trailing separator.
    CString FolderText() const { return platform::FromNativePath(m_folder.string()) + u"\\"; }
    // Product 77 shows that the store was not replaced, the absence of product 5 that nothing was
    // merged into it, and the last two checks that no working file stays behind.
    void ExpectStoreUntouched()
    {
        EXPECT_EQ(StoreValue("select name from products where id = 77"), "原有货品");
        EXPECT_EQ(StoreValue("select count(*) from products where id = 5"), "0");
        EXPECT_FALSE(fs::exists(fs::path(h.NativeWorkPath()) / "datatemp.db"));
        EXPECT_FALSE(fs::exists(fs::path(h.NativeWorkPath()) / "dataold.tmp"));
    }

    ClientHarness h;
    // Records exits and starts instead of carrying them out, so the test goes on after the program
    // has asked to end.
    ProcessHook m_process;
    fs::path m_folder;
    // Atomic, so that the count is right whichever thread calls the conversion.
    std::atomic<int> m_pictureRuns{0};
};

TEST_F(StartupUpgrade, TheOlderEditionIsConvertedWithTheRestoreScriptsOnAPrivateCopy)
{
    OlderEditionFile();
    // Only the restore's scripts apply to the start-up upgrade.
    PutScript("scripts_msb", "9.0.0.1.sql", "UPDATE SystemInfo SET Contact = 'msb';");
    // Both scripts write the same field. This one has the higher version, so if its folder were
    // used as well it would run last and "tlx" would be read at the end.
    PutScript("scripts_tlx", "9.0.0.2.sql", "UPDATE SystemInfo SET Contact = 'tlx';");
    const std::string before = Bytes(DataFile());

    EXPECT_EQ(RunWindow(FolderText()), IDCANCEL);
    EXPECT_TRUE(m_process.exits.empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(Bytes(DataFile()), before) << "the older file is never written";
    EXPECT_EQ(m_pictureRuns.load(), 1);

    ASSERT_TRUE(h.SignIn(u"admin", u"")) << "the converted operators sign in";
    // The conversion replaces the store's contents and does not add to them: 77 is gone and 5 has
    // come in.
    EXPECT_EQ(StoreValue("select count(*) from products where id = 77"), "0");
    EXPECT_EQ(StoreValue("select name from products where id = 5"), "老版货品");
    // The name was set in the older file and the contact only by the script, so "msb" here proves
    // that the script ran before SystemInfo was carried over.
    EXPECT_EQ(StoreValue("select name || '/' || contact from sysinfo where id = 1"), "老门市店/msb");
    EXPECT_FALSE(fs::exists(fs::path(h.NativeWorkPath()) / "datatemp.db"));
}

TEST_F(StartupUpgrade, ACurrentLayoutFileOnlyHasItsPicturesConverted)
{
    // The table vers has no row: its presence alone marks the current layout. Product 9 is there
    // to show that no data is taken from such a file.
    SqliteFile("CREATE TABLE vers(v TEXT); CREATE TABLE products(id INTEGER, name TEXT);"
               "INSERT INTO products VALUES(9, '新版货品');");
    EXPECT_EQ(RunWindow(FolderText()), IDCANCEL);
    EXPECT_TRUE(m_process.exits.empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(m_pictureRuns.load(), 1);
    EXPECT_EQ(StoreValue("select name from products where id = 77"), "原有货品");
    EXPECT_EQ(StoreValue("select count(*) from products where id = 9"), "0");
}

TEST_F(StartupUpgrade, FailuresAfterTheChecksEndTheProgramWithTheStoreAndTheFileAsTheyWere)
{
    // olderEdition decides which field is used: change for an older file, sql for a file built
    // from scratch. The other one stays null.
    struct Case {
        const char* what;
        bool olderEdition;
        const char16_t* change;  // on the older file
        const char* sql;         // or a file of its own
        const char* boxText;     // a part of the one box's text
    } cases[] = {
        {"neither vers nor Warehouse", false, nullptr, "CREATE TABLE Products(ProductID INTEGER);",
         "该数据库版本不是门市版版本，请重新选择！"},
        {"a step fails", true, u"DROP TABLE Companies", nullptr, "导入往来单位信息"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the file, the recorded exits and the picture count are
        // all reset for each of them.
        fs::remove(DataFile());
        if (c.olderEdition)
            OlderEditionFile(c.change);
        else
            SqliteFile(c.sql);
        const std::string before = Bytes(DataFile());
        m_process.exits.clear();
        m_pictureRuns = 0;

        EXPECT_EQ(RunWindow(FolderText()), IDABORT);
        EXPECT_EQ(m_process.exits, std::vector<UINT>{0});
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // ASSERT and not EXPECT, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString(u"岚舟青禾门市版"));
        EXPECT_NE(platform::WideToUtf8(boxes[0].text.str()).find(c.boxText), std::string::npos)
            << platform::WideToUtf8(boxes[0].text.str());
        EXPECT_EQ(boxes[0].iconKind, 96);
        EXPECT_EQ(boxes[0].buttonMode, 0);
        EXPECT_EQ(Bytes(DataFile()), before);
        // Pictures come only after a conversion that succeeded, so a failed run never reaches
        // them.
        EXPECT_EQ(m_pictureRuns.load(), 0);
        // With Companies dropped the failure comes in the middle of the conversion, so this also
        // shows that the steps before it left nothing in the store.
        ExpectStoreUntouched();
    }
}

TEST_F(StartupUpgrade, AFileThatCannotBeReadEndsTheRunSilentlyAndAMissingFolderEndsTheProgram)
{
    struct Case {
        const char* what;
        const char* content;  // of data.qor; null: no file
        // Means that an empty path is handed over, not that the folder has no files; the latter is
        // the second case.
        bool emptyFolder;
        INT_PTR result;
        std::vector<UINT> exits;
    } cases[] = {
        {"a text file", "not a database at all, only text", false, IDCANCEL, {}},
        {"no file in the folder", nullptr, false, IDCANCEL, {}},
        {"no folder handed over", nullptr, true, IDABORT, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(DataFile());
        if (c.content != nullptr)
            std::ofstream(DataFile(), std::ios::binary) << c.content;
        m_process.exits.clear();
        EXPECT_EQ(RunWindow(c.emptyFolder ? CString() : FolderText()), c.result);
        EXPECT_EQ(m_process.exits, c.exits);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        // SQLite creates a missing file when it opens one by default, so the absence of data.qor
        // afterwards is checked as well.
        if (c.content != nullptr)
            EXPECT_EQ(Bytes(DataFile()), c.content);
        else
            EXPECT_FALSE(fs::exists(DataFile())) << "no file is made where none was";
        ExpectStoreUntouched();
    }
    m_process.exits.clear();
    // Without its argument the thread function returns 0 and asks for one exit with code 0.
    EXPECT_EQ(CBackUpBeforExit::UpgradeThread(nullptr), 0u);
    EXPECT_EQ(m_process.exits, std::vector<UINT>{0});
}

// The main window's take-over: the older edition's entry and its "data.qor"
// beside a nearly empty store are converted, marked and followed by a restart;
// a conversion that ended the program marks nothing.
TEST_F(StartupUpgrade, TheTakeOverConvertsTheOlderEditionMarksItAndRestarts)
{
    const fs::path config = fs::path(h.NativeWorkPath()) / "config";
    fs::create_directories(config);
    ::setenv("OXA_CONFIG_DIR", config.c_str(), 1);
    HKEY key = nullptr;
    // Inno Setup names its uninstall key after the application's id with "_is1" added.
    const CString oldKey = CString(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
                           + oxa::build::kOldEditionInstallerId + u"_is1";
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, oldKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Kept in a variable because the registry call takes a pointer into it. The size is in bytes
    // and counts the terminating null: a path of 10 characters gives 22.
    const CString folder = FolderText();
    ::RegSetValueExW(key, u"Inno Setup: App Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                     static_cast<DWORD>((folder.GetLength() + 1) * sizeof(char16_t)));
    ::RegCloseKey(key);
    // Removes product 77 from SetUp, as the take-over is meant for a nearly empty store.
    Exec("delete from products");
    auto flag = [] {
        CString value;
        CMVGetJsonData().AccessKeyValue(0, u"oldata.update.flag", u"", u"", value);
        return platform::WideToUtf8(value.str());
    };

    // The order matters: the failing case leaves neither a mark nor older data, so the take-over
    // can be tried again. After the successful one the flag is "Y" and the store is filled.
    struct Case {
        const char* what;
        const char16_t* change;
        std::vector<UINT> exits;
        int starts;
        const char* flag;
    } cases[] = {
        {"a step fails", u"DROP TABLE Companies", {0}, 0, ""},
        {"the conversion succeeds", nullptr, {}, 1, "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OlderEditionFile(c.change);
        m_process.exits.clear();
        m_process.starts = 0;
        h.Main().ImportEarlierInstallation();
        EXPECT_EQ(m_process.exits, c.exits);
        EXPECT_EQ(m_process.starts, c.starts);
        EXPECT_EQ(flag(), c.flag);
        ClientHarness::TakeBoxes();
    }
    EXPECT_EQ(StoreValue("select name from products where id = 5"), "老版货品");
    ::unsetenv("OXA_CONFIG_DIR");
}

} // namespace
} // namespace oxa::test
