// The owner backs the demo store up on 设置 → 数据备份与恢复 with the proposed
// name, changes the store and restores the backup: the program restarts, the
// change is gone and the remembered password forgotten. A text file named
// ".bak", a foreign SQLite file, a backup carrying a trigger and an older-layout
// file failing at a step are refused by name, the store unchanged; a good
// older-layout file converts at the next start.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "OlderLayoutStore.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"
#include "StoreDigestSteps.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"
#include "maintenance/BackupDlg.h"
#include "maintenance/BackupRules.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/QtText.h>
#include <platform/Time.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace oxa::scenario {
namespace {

namespace fs = std::filesystem;
using namespace settings;
using B = CBackupDlg;

QString Q(const fs::path& file)
{
    return QString::fromStdString(file.string());
}

CString Native(const fs::path& file)
{
    return platform::FromNativePath(file.string());
}

CString EditText(Driver& person, HWND page, int id)
{
    CString text;
    person.OnGui([&] {
        ::GetWindowTextW(::GetDlgItem(page, id), text.GetBuffer(1024), 1024);
        text.ReleaseBuffer();
    });
    return text;
}

HWND OpenBackupPage(Driver& person, HWND& main)
{
    main = person.SignIn();
    return main != nullptr ? OpenInstalledPage(person, setcenter::PAGE_BACKUP) : nullptr;
}

// 浏览 picks the file, 开始恢复 asks and is answered 确 定.
void ChooseAndRestore(Driver& person, HWND page, const fs::path& file)
{
    person.Click(person.Item(page, B::IDC_BROWSE_RESTORE));
    ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("打开"), Q(file)));
    // The chosen file as the file system names it.
    ASSERT_TRUE(person.WaitFor(
        [&] { return EditText(person, page, B::IDC_RESTORE_PATH) == platform::PathForPeople(Native(file)); }))
        << bills::Utf8(EditText(person, page, B::IDC_RESTORE_PATH));
    person.Click(person.Item(page, B::IDC_START_RESTORE));
    HWND ask = person.WaitMessageBox(backuprules::kRestoreConfirm);
    ASSERT_NE(ask, nullptr) << person.DescribeWindows();
    person.AnswerMessageBox(ask);
}

void WriteOlderLayout(const fs::path& file, bool failing)
{
    test::OlderLayoutStore older;
    older.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (71, 'LB71', '老版货品', '老版单位')");
    if (failing) {
        older.Exec(u"DROP TABLE PurBillItems");
        older.Exec(u"DROP TABLE PurBills");
    }
    older.db().close();
    fs::copy_file(older.path(), file, fs::copy_options::overwrite_existing);
}

TEST(BackupRestoreScenario, TheOwnerBacksUpRestoresAndBadFilesAreRefusedByName)
{
    ScenarioHarness harness;
    const fs::path folder = fs::path(harness.Folder()) / "files";
    fs::create_directories(folder);
    const fs::path text = folder / "说明.bak";
    std::ofstream(text) << "not a store\n";
    const fs::path foreign = folder / "别的程序.db";
    {
        CppSQLite3DB db;
        db.open(Native(foreign));
        db.execDML(u"CREATE TABLE notes (t TEXT)");
        db.close();
    }
    const fs::path failing = folder / "老版坏账.qor";
    const fs::path good = folder / "老版好账.qor";
    WriteOlderLayout(failing, true);
    WriteOlderLayout(good, false);
    const fs::path trigger = folder / "带触发器.bak";
    CString backupFile;
    std::string backedUp;

    harness.Run([&](Driver& person) {
        HWND main = nullptr;
        HWND page = OpenBackupPage(person, main);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();

        // 开始备份 with the proposed name.
        backupFile = EditText(person, page, B::IDC_BACKUP_PATH);
        ASSERT_GE(backupFile.Find(u"TlmsDataBackup"), 0) << bills::Utf8(backupFile);
        person.Click(person.Item(page, B::IDC_START_BACKUP));
        HWND done = person.WaitMessageBox(u"数据已备份至：");
        ASSERT_NE(done, nullptr) << person.DescribeWindows();
        EXPECT_GE(person.MessageBoxText(done).Find(backupFile), 0);
        person.Shot(main, QStringLiteral("backup-page"), {done});
        person.AnswerMessageBox(done);
        ASSERT_TRUE(::PathFileExistsW(backupFile));
        EXPECT_EQ(EditText(person, page, B::IDC_RESTORE_PATH), backupFile);

        // The same backup with a trigger in it.
        fs::copy_file(platform::NativePath(backupFile), trigger, fs::copy_options::overwrite_existing);
        {
            CppSQLite3DB db;
            db.open(Native(trigger));
            db.execDML(u"CREATE TRIGGER t AFTER INSERT ON punits BEGIN DELETE FROM punits; END");
            db.close();
        }

        // A sale after the backup.
        backedUp = StoreDigest(person);
        ASSERT_TRUE(PostSale(person)) << "the sale was not saved";
        const std::string changed = StoreDigest(person);
        ASSERT_NE(changed, backedUp) << "the sale did not reach the store";

        // The refusals: each names its file; the store stays as it is.
        for (const fs::path& bad : {text, foreign, trigger, failing}) {
            SCOPED_TRACE(bad.string());
            ASSERT_NO_FATAL_FAILURE(ChooseAndRestore(person, page, bad));
            HWND box = person.WaitMessageBox(Native(bad.filename()), 60000);
            ASSERT_NE(box, nullptr) << person.DescribeWindows();
            if (bad == trigger)
                person.Shot(main, QStringLiteral("restore-refused"), {box});
            person.AnswerMessageBox(box);
            ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(person.Item(page, B::IDC_START_RESTORE)) != 0; }));
            EXPECT_EQ(StoreDigest(person), changed) << "a refusal changed the store";
        }

        // The remembered password, to be forgotten by the restart.
        harness.WriteSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"IsRemberPsw", u"1");
        harness.WriteSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"Password", u"remembered");
        ASSERT_NO_FATAL_FAILURE(ChooseAndRestore(person, page, fs::path(platform::NativePath(backupFile))));
        HWND restored = person.WaitMessageBox(backuprules::kRestored, 60000);
        ASSERT_NE(restored, nullptr) << person.DescribeWindows();
        person.Shot(main, QStringLiteral("restore-done"), {restored});
        person.AnswerMessageBox(restored);
        ASSERT_TRUE(person.WaitFor([&] { return !harness.ExitCodes().empty() || harness.CopiesStarted() > 0; }, 30000))
            << "the program did not restart";
    });
    EXPECT_GE(harness.CopiesStarted(), 1);
    EXPECT_TRUE(harness.ReadSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"Password").IsEmpty());
    EXPECT_TRUE(harness.ReadSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"IsRemberPsw").IsEmpty());
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"RESTART"), CString(u"1"));
    // The page showed the file in this system's own form; the setting keeps the layer's.
    EXPECT_EQ(backupFile.Find(u'\\'), -1) << bills::Utf8(backupFile);
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"DataBackup", u"PATH"),
              platform::PathFromPeople(backupFile));

    // The next start: the sale is gone; a good older-layout file converts.
    const int copies = harness.CopiesStarted();
    harness.Run([&](Driver& person) {
        HWND main = nullptr;
        HWND page = OpenBackupPage(person, main);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        EXPECT_EQ(StoreDigest(person), backedUp) << "the store is not the backed-up one";
        ASSERT_NO_FATAL_FAILURE(ChooseAndRestore(person, page, good));
        HWND restored = person.WaitMessageBox(backuprules::kRestored, 60000);
        ASSERT_NE(restored, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(restored);
        std::string digest;
        person.OnGui([&] {
            Json::Value reply;
            CMVGetJsonData().SelectSql(u"SELECT code FROM products WHERE code = 'LB71'", reply);
            digest = reply.toStyledString();
        });
        EXPECT_NE(digest.find("LB71"), std::string::npos) << digest;
        ASSERT_TRUE(person.WaitFor([&] { return harness.CopiesStarted() > copies; }, 30000));
    });
}

} // namespace
} // namespace oxa::scenario
