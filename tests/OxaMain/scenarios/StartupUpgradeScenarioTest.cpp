// The first start over the older edition: its uninstall entry names a folder with
// "data.qor" and the store is nearly empty, so after the sign-in the window
// "数据升级" converts the older data, the store is marked taken over and the
// program restarts. A "data.qor" of neither layout is refused with its box, the
// program ends with exit code 0 and the store stays as it was.
#include "OlderLayoutStore.h"
#include "ScenarioHarness.h"

#include "OxaBuildSettings.h"
#include "maintenance/BackUpBeforExit.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/Paths.h>
#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

namespace oxa::scenario {
namespace {

namespace fs = std::filesystem;

const CString kUpgradeTitle = u"数据升级";
const CString kNotThisProduct = u"该数据库版本不是门市版版本，请重新选择！";

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString UninstallKey(const char16_t* installerId)
{
    return CString(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + installerId + u"_is1";
}

// The registry is the process's own and outlives a test: the older edition's
// folder is taken back when the test ends, and the folder of the product's own
// entry (written at every start, by another test's too) goes first, so that only
// the older edition's entry names a folder.
class OlderEditionEntry {
public:
    explicit OlderEditionEntry(const CString& folder)
    {
        ForgetFolder(oxa::build::kInstallerId);
        HKEY key = nullptr;
        EXPECT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, UninstallKey(oxa::build::kOldEditionInstallerId), 0, nullptr,
                                    REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, kAppPath, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                         static_cast<DWORD>((folder.GetLength() + 1) * sizeof(char16_t)));
        ::RegCloseKey(key);
    }
    ~OlderEditionEntry()
    {
        ForgetFolder(oxa::build::kOldEditionInstallerId);
        ForgetFolder(oxa::build::kInstallerId);
    }

private:
    static constexpr const char16_t* kAppPath = u"Inno Setup: App Path";
    static void ForgetFolder(const char16_t* installerId)
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey(installerId), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return;
        ::RegDeleteValueW(key, kAppPath);
        ::RegCloseKey(key);
    }
};

// The data service stands still while it is held, so the window stays for its picture.
class HeldService {
public:
    explicit HeldService(int pid) : m_pid(pid)
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~HeldService()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }

private:
    int m_pid;
};

class StartupUpgradeScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_older = fs::path(harness.Folder()) / "older";
        fs::create_directories(m_older);
        // Nearly empty: no product and fewer than four partners.
        harness.PrepareStore([](const auto& request) {
            for (const char* sql : {"delete from products", "delete from companies where ifnull(is_sys, 0) <> 1"}) {
                Json::Value exec;
                exec["cmd"] = "exec_sql";
                exec["sql"] = sql;
                ASSERT_EQ(request(exec)["rst"].asInt(), 1) << sql;
            }
        });
    }

    fs::path DataFile() const { return m_older / "data.qor"; }
    // The folder as the uninstall entry names it, with its closing separator.
    CString FolderText() const { return platform::FromNativePath(m_older.string()) + u"\\"; }

    // The store's file, read while no service runs.
    std::string Store(const char16_t* sql)
    {
        CppSQLite3DB db;
        db.open(platform::FromNativePath(harness.Folder() + "/tlxd/data.db").GetString());
        const std::string value = Utf8(db.execScalarStr(sql));
        db.close();
        return value;
    }
    // What a conversion or a clear would change, in one text.
    std::string Digest()
    {
        return Store(u"SELECT (SELECT COUNT(*) FROM products) || '/' || (SELECT COUNT(*) FROM companies) || '/' ||"
                     u" (SELECT COUNT(*) FROM sales) || '/' || (SELECT COUNT(*) FROM users) || '/' ||"
                     u" (SELECT COUNT(*) FROM accts) || '/' || (SELECT ifnull(name, '') FROM sysinfo LIMIT 1) || '/' ||"
                     u" (SELECT COUNT(*) FROM kvs WHERE k = 'oldata.update.flag')");
    }

    ScenarioHarness harness;
    fs::path m_older;
};

TEST_F(StartupUpgradeScenario, TheOlderEditionsDataIsConvertedAtTheFirstStartAndTheProgramRestarts)
{
    {
        test::OlderLayoutStore ledger;
        ledger.Exec(u"UPDATE SystemInfo SET CompanyName='老门市店'");
        ledger.Exec(u"INSERT INTO Products(ProductID, ProductName) VALUES(5, '老版货品')");
        ledger.db().close();
        fs::copy_file(ledger.path(), DataFile(), fs::copy_options::overwrite_existing);
    }
    const auto written = fs::last_write_time(DataFile());
    OlderEditionEntry entry(FolderText());

    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr) << "the login never came";
        person.Key(login, Qt::Key_Return);
        HWND upgrade = person.WaitWindow(kUpgradeTitle);
        ASSERT_NE(upgrade, nullptr) << person.DescribeWindows();
        {
            HeldService held(harness.ServicePid());
            EXPECT_FALSE(person.Shot(upgrade, QStringLiteral("startup-upgrade")).isEmpty());
        }
        EXPECT_TRUE(person.WaitGone(upgrade, 60000)) << "the conversion never ended: " << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([&] { return harness.CopiesStarted() > 0 || !harness.ExitCodes().empty(); }))
            << "the program did not restart: " << person.DescribeWindows();
    });
    EXPECT_GE(harness.CopiesStarted(), 1) << "the restart started no copy";
    EXPECT_EQ(fs::last_write_time(DataFile()), written) << "the older file was written";

    ASSERT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    EXPECT_EQ(Store(u"SELECT v FROM kvs WHERE k = 'oldata.update.flag'"), "Y");
    EXPECT_EQ(Store(u"SELECT name FROM products WHERE id = 5"), "老版货品");
    EXPECT_EQ(Store(u"SELECT name FROM sysinfo WHERE id = 1"), "老门市店");
    EXPECT_EQ(Store(u"SELECT COUNT(*) FROM sales WHERE remark = '示例单据'"), "0") << "the demo bills stayed";
    EXPECT_FALSE(fs::exists(fs::path(harness.Folder()) / "datatemp.db"));
}

TEST_F(StartupUpgradeScenario, ADataFileOfNeitherLayoutIsRefusedAndTheProgramEndsWithTheStoreAsItWas)
{
    {
        CppSQLite3DB db;
        db.open(platform::FromNativePath(DataFile().string()).GetString());
        db.execDML(u"CREATE TABLE Products(ProductID INTEGER)");
        db.execDML(u"INSERT INTO Products VALUES(1)");
        db.close();
    }
    const auto written = fs::last_write_time(DataFile());
    const std::string before = Digest();
    OlderEditionEntry entry(FolderText());

    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr) << "the login never came";
        person.Key(login, Qt::Key_Return);
        HWND box = person.WaitMessageBox(kNotThisProduct, 60000);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        EXPECT_NE(person.WaitWindow(kUpgradeTitle), nullptr) << "the box came without the upgrade window";
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitFor([&] { return !harness.ExitCodes().empty(); })) << person.DescribeWindows();
    });
    ASSERT_FALSE(harness.ExitCodes().empty());
    EXPECT_EQ(harness.ExitCodes().front(), 0);
    EXPECT_EQ(harness.CopiesStarted(), 0) << "a refused file restarted the program";
    EXPECT_EQ(fs::last_write_time(DataFile()), written) << "the refused file was written";

    ASSERT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    EXPECT_EQ(Digest(), before) << "the store changed";
    EXPECT_EQ(Store(u"SELECT COUNT(*) FROM kvs WHERE k = 'oldata.update.flag' AND v = 'Y'"), "0");
}

} // namespace
} // namespace oxa::scenario
