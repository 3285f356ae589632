// The owner clears the demo store and, on another demo store, carries it forward:
// 系统设置 → the clear page, the box ticked, the button, the confirmation and the
// closing box naming the backup folder; the safety backup holds the store as it
// was, the program restarts, and the store keeps what each operation keeps.
#include "ScenarioHarness.h"
#include "SettingsSteps.h"

#include "maintenance/DlgClearData.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

namespace fs = std::filesystem;
using namespace settings;
using C = CDlgClearData;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The store's file, read once the program and its service have gone.
std::string StoreFile(const ScenarioHarness& harness)
{
    return harness.Folder() + "/tlxd/data.db";
}

void Open(CppSQLite3DB& db, const std::string& file)
{
    db.open(platform::FromNativePath(file).GetString());
}

int Count(CppSQLite3DB& db, const char16_t* sql)
{
    return db.execScalar(sql);
}

// id → one number of a table's rows.
std::map<long long, double> Column(CppSQLite3DB& db, const char16_t* sql)
{
    std::map<long long, double> values;
    CppSQLite3Query rows = db.execQuery(sql);
    for (; !rows.eof(); rows.nextRow())
        values[rows.getInt64Field(0)] = rows.getFloatField(1);
    return values;
}

// The safety backups the page wrote into the test's own backup folder.
std::vector<fs::path> SafetyBackups(const ScenarioHarness& harness, const std::string& prefix)
{
    std::vector<fs::path> files;
    const fs::path folder = fs::path(harness.BackupRoot()) / "TlmsDataBackup";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0 && entry.path().extension() == ".bak")
            files.push_back(entry.path());
    return files;
}

// The demo store's bills and money rows, as a backup of it must hold them.
void ExpectDemoBills(const fs::path& file)
{
    CppSQLite3DB db;
    Open(db, file.string());
    EXPECT_EQ(db.execScalarStr(u"PRAGMA quick_check"), CString(u"ok"));
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM sales WHERE remark = '示例单据'"), 11) << file;
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM purs WHERE remark = '示例单据'"), 3) << file;
    EXPECT_GT(Count(db, u"SELECT COUNT(*) FROM products"), 0) << file;
    db.close();
}

// The page of the settings centre, opened by its item (the owner is an administrator).
CDlgClearData* OpenClearPage(Driver& person)
{
    CDlgSetCenter* centre = OpenCentre(person);
    EXPECT_NE(centre, nullptr);
    if (centre == nullptr)
        return nullptr;
    if (!ChooseItem(person, centre, setcenter::PAGE_CLEAR)) {
        std::string items;
        for (const std::string& item : ShownItems(person, centre))
            items += item + "|";
        ADD_FAILURE() << "the centre's item for the page did not open it; items: " << items;
        return nullptr;
    }
    CDlgClearData* page = nullptr;
    person.WaitFor([&] {
        page = dynamic_cast<CDlgClearData*>(centre->ShownPage());
        return page != nullptr && ::IsWindowVisible(page->GetSafeHwnd());
    });
    return page;
}

bool Enabled(Driver& person, HWND hwnd)
{
    bool enabled = false;
    person.OnGui([&] { enabled = ::IsWindowEnabled(hwnd) != FALSE; });
    return enabled;
}

// Ticks the operation's box, presses its button and answers the confirmation;
// the closing box, or null.
HWND TickAndPress(Driver& person, HWND main, HWND page, int check, int button, const CString& confirmText,
                  const CString& doneText, const QString& pageShot)
{
    HWND pressed = person.Item(page, button);
    EXPECT_FALSE(Enabled(person, pressed)) << "the button works before its box is ticked";
    person.Click(person.Item(page, check));
    EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(pressed) != FALSE; }))
        << "ticking the box left its button disabled";
    if (!pageShot.isEmpty())
        person.Shot(main, pageShot);
    person.Click(pressed);
    HWND confirm = person.WaitMessageBox(confirmText);
    EXPECT_NE(confirm, nullptr) << person.DescribeWindows();
    if (confirm == nullptr)
        return nullptr;
    person.AnswerMessageBox(confirm);
    HWND done = person.WaitMessageBox(doneText, 60000);
    EXPECT_NE(done, nullptr) << person.DescribeWindows();
    return done;
}

// The done box names the backup folder below the backup root.
void ExpectNamesBackupFolder(Driver& person, HWND done, const ScenarioHarness& harness)
{
    const CString text = person.MessageBoxText(done);
    const CString folder = platform::PathForPeople(platform::FromNativePath(harness.BackupRoot()) + u"\\TlmsDataBackup");
    EXPECT_GE(text.Find(folder), 0) << Utf8(text);
    EXPECT_GE(text.Find(u"门市版软件稍后会重新启动！"), 0) << Utf8(text);
}

void ExpectRestart(Driver& person, ScenarioHarness& harness)
{
    EXPECT_TRUE(person.WaitFor([&] { return !harness.ExitCodes().empty() || harness.CopiesStarted() > 0; }))
        << "the program did not restart: " << person.DescribeWindows();
}

// After the program's end: the restart, the operation's flag, one safety backup of
// the store as it was; the service gone, so that the store's file can be read.
void ExpectRestartedAfterOneBackup(ScenarioHarness& harness, const CString& flag, const CString& value,
                                   const std::string& prefix)
{
    EXPECT_GE(harness.CopiesStarted(), 1) << "the restart started no copy";
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SysSetting", flag), value) << Utf8(flag);
    const std::vector<fs::path> backups = SafetyBackups(harness, prefix);
    ASSERT_EQ(backups.size(), 1u) << "one safety backup, named " << prefix << "<time>.bak";
    ExpectDemoBills(backups[0]);
    ASSERT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
}

TEST(ClearDataScenario, TheOwnerClearsTheStoreAfterASafetyBackupAndTheBuiltInsStay)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CDlgClearData* page = OpenClearPage(person);
        ASSERT_NE(page, nullptr) << "the clear page never showed";
        HWND done = TickAndPress(person, main, page->GetSafeHwnd(), C::IDC_CHECK_CLEAR, C::IDC_CLEAR,
                                 u"您确认要清空数据吗？", u"数据清空成功！数据备份路径：",
                                 QStringLiteral("clear-page"));
        ASSERT_NE(done, nullptr);
        ExpectNamesBackupFolder(person, done, harness);
        person.AnswerMessageBox(done);
        ExpectRestart(person, harness);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectRestartedAfterOneBackup(harness, u"IsClearData", u"1", "cleardata"));

    // Bills, money, the ledger and the master data went; the shop, its operators
    // and the built-in rows stayed, the built-in balances at 0.
    CppSQLite3DB db;
    Open(db, StoreFile(harness));
    for (const char16_t* table : {u"sales", u"purs", u"funds", u"stocks", u"products"}) {
        CString sql;
        sql.Format(u"SELECT COUNT(*) FROM %s", table);
        EXPECT_EQ(Count(db, sql), 0) << Utf8(table);
    }
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM companies WHERE ifnull(is_sys, 0) <> 1"), 0);
    EXPECT_GT(Count(db, u"SELECT COUNT(*) FROM companies"), 0) << "the built-in partners went";
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM accts WHERE ifnull(is_sys, 0) <> 1"), 0);
    EXPECT_GT(Count(db, u"SELECT COUNT(*) FROM accts"), 0) << "the built-in accounts went";
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM companies WHERE cur_amt <> 0 OR init_amt <> 0"), 0);
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM accts WHERE cur_amt <> 0 OR init_amt <> 0"), 0);
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM ptypes WHERE id IN (1, 2)"), 2) << "the built-in categories";
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM ptypes"), 2);
    EXPECT_EQ(Count(db, u"SELECT COUNT(*) FROM users WHERE usr = '老板'"), 1) << "the owner went";
    EXPECT_NE(db.execScalarStr(u"SELECT ifnull(name, '') FROM sysinfo LIMIT 1"), CString()) << "the shop went";
    db.close();
}

TEST(ClearDataScenario, TheOwnerCarriesTheStoreForwardAndStockAndBalancesBecomeTheOpening)
{
    ScenarioHarness harness;
    // What the demo store holds now becomes the opening of the new books.
    std::map<long long, double> stock, companies, accounts;
    {
        CppSQLite3DB db;
        Open(db, StoreFile(harness));
        stock = Column(db, u"SELECT id, ifnull(cur_stock, 0) FROM products");
        companies = Column(db, u"SELECT id, ifnull(cur_amt, 0) FROM companies");
        accounts = Column(db, u"SELECT id, ifnull(cur_amt, 0) FROM accts");
        db.close();
    }
    ASSERT_FALSE(stock.empty());
    auto nonZero = [](const std::map<long long, double>& values) {
        for (const auto& [id, value] : values)
            if (value != 0)
                return true;
        return false;
    };
    ASSERT_TRUE(nonZero(stock) && nonZero(companies)) << "the demo store has no stock or balances to carry";

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CDlgClearData* page = OpenClearPage(person);
        ASSERT_NE(page, nullptr) << "the clear page never showed";
        HWND done = TickAndPress(person, main, page->GetSafeHwnd(), C::IDC_CHECK_CARRY, C::IDC_CARRY,
                                 u"您确认要结转数据吗？", u"结转数据成功！数据备份路径：", QString());
        ASSERT_NE(done, nullptr);
        person.Shot(main, QStringLiteral("clear-done"), {done});
        ExpectNamesBackupFolder(person, done, harness);
        // The carry-forward box is back once the service has done its work.
        EXPECT_TRUE(Enabled(person, person.Item(page->GetSafeHwnd(), C::IDC_CHECK_CARRY)));
        person.AnswerMessageBox(done);
        ExpectRestart(person, harness);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectRestartedAfterOneBackup(harness, u"IsRecClearData", u"0", "recdata"));

    CppSQLite3DB db;
    Open(db, StoreFile(harness));
    for (const char16_t* table : {u"sales", u"purs", u"funds"}) {
        CString sql;
        sql.Format(u"SELECT COUNT(*) FROM %s", table);
        EXPECT_EQ(Count(db, sql), 0) << Utf8(table);
    }
    // Each product keeps its stock as its opening, with one opening ledger row
    // where it holds stock; partners and accounts open with their balances.
    const auto opening = Column(db, u"SELECT id, ifnull(init_stock, 0) FROM products");
    const auto current = Column(db, u"SELECT id, ifnull(cur_stock, 0) FROM products");
    ASSERT_EQ(opening.size(), stock.size()) << "products went";
    for (const auto& [id, count] : stock) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(opening.at(id), count, 1e-6);
        EXPECT_NEAR(current.at(id), count, 1e-6);
        CString sql;
        sql.Format(u"SELECT COUNT(*) FROM stocks WHERE product_id = %lld", id);
        EXPECT_EQ(Count(db, sql), count != 0 ? 1 : 0);
    }
    const auto companyOpening = Column(db, u"SELECT id, ifnull(init_amt, 0) FROM companies");
    for (const auto& [id, amount] : companies)
        EXPECT_NEAR(companyOpening.at(id), amount, 1e-6) << "partner " << id;
    const auto accountOpening = Column(db, u"SELECT id, ifnull(init_amt, 0) FROM accts");
    for (const auto& [id, amount] : accounts)
        EXPECT_NEAR(accountOpening.at(id), amount, 1e-6) << "account " << id;
    db.close();
}

} // namespace
} // namespace oxa::scenario
