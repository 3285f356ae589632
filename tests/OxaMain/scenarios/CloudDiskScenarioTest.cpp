// The cloud disk as the owner meets it: 网络备份 on the backup page without an
// online account asks for the sign-in first, then the dialog shows that only
// another shop's backup lies on the disk; 备份 uploads the store, a sale
// follows, a damaged copy on the disk is refused with the store unchanged, and
// 恢复 brings the backup back with a restart: the next start has no such sale.
// The open API, the portal and the engine are loopback stand-ins.
#include "OnlineAccountSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"
#include "StoreDigestSteps.h"

#include "EngineStandIn.h"
#include "netdisk/NetDiskStandIn.h"
#include "OlderLayoutStore.h"
#include "clouddisk/ZipFiles.h"

#include "cloud/NetDiskBackupRules.h"
#include "cloud/NetDiskDlg.h"
#include "cloud/UserRegDlg.h"
#include "host/MainHost.h"
#include "maintenance/BackupDlg.h"

#include <platform/Paths.h>
#include <platform/kits/Packlet.h>

#include <ByteFiles.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <regex>
#include <string>

namespace oxa::scenario {
namespace {

using namespace online;
using namespace settings;
using N = CNetDiskDlg;
namespace fs = std::filesystem;

CString Native(const fs::path& file)
{
    return platform::FromNativePath(file.string());
}

// The id of this shop's backup on the disk, empty while there is none.
std::string ShopBackup(const test::NetDiskStandIn& disk, const CString& guid, std::string* name = nullptr)
{
    for (const auto& [id, file] : disk.Files())
        if (!guid.IsEmpty() && file.name.find(Utf8(guid)) != std::string::npos) {
            if (name != nullptr)
                *name = file.name;
            return id;
        }
    return {};
}

// 恢复, the question answered 是.
void AskRestore(Driver& person, HWND dlg)
{
    person.Click(person.Item(dlg, N::IDC_RESTORE));
    HWND ask = person.WaitMessageBox(u"恢复您最近备份的数据到");
    ASSERT_NE(ask, nullptr) << person.DescribeWindows();
    person.AnswerMessageBox(ask);
}

TEST(CloudDiskScenario, TheOwnerBacksUpToTheCloudDiskAndRestoresTheNewestBackup)
{
    test::EngineStandIn engine;
    engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"tok-disk"})");
    test::NetDiskStandIn disk;
    ScenarioHarness harness;
    PortalStandIns portals(harness);
    const CString online = u"\\SysCfg\\SysSetting.ini";
    harness.WriteSetting(online, u"OnlineServices", u"CloudEngineAddress", Wide(engine.Base()));
    harness.WriteSetting(online, u"OnlineServices", u"NetDiskApiAddress", Wide(disk.ApiBase()));
    harness.WriteSetting(online, u"OnlineServices", u"NetDiskClientId", Wide(test::NetDiskStandIn::kClientId));
    harness.WriteSetting(online, u"OnlineServices", u"NetDiskClientSecret",
                         Wide(test::NetDiskStandIn::kClientSecret));
    harness.WriteSetting(online, u"OnlineServices", u"NetDiskClientIp", u"192.168.10.20");
    // Another shop's backup, newer than any this run makes.
    disk.AddFile("data", "data_20991231000000_another-shop.zip", "PK not ours", "4102358400");

    std::string backedUp;
    CString guid;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        person.OnGui([&] { guid = g_pMainDlg->m_strShopGuid; });
        ASSERT_FALSE(guid.IsEmpty()) << "the shop record has no guid";
        HWND page = OpenInstalledPage(person, setcenter::PAGE_BACKUP);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();

        // 网络备份 without an online account: the sign-in comes first.
        person.Click(person.Item(page, CBackupDlg::IDC_NETWORK_BACKUP));
        HWND account = person.WaitWindow(u"会员注册与登录");
        ASSERT_NE(account, nullptr) << person.DescribeWindows();
        portals.api.Answer("<r><returnCode>0</returnCode></r>");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(account, CUserRegDlg::IDC_LOGIN_ACCOUNT),
                                         QString::fromUtf8(test::NetDiskStandIn::kAccount)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(account, CUserRegDlg::IDC_LOGIN_PASSWORD),
                                         QString::fromUtf8(test::NetDiskStandIn::kPassword)));
        person.Click(person.Item(account, CUserRegDlg::IDC_SUBMIT));
        ASSERT_TRUE(AnswerBox(person, u"登录成功!")) << person.DescribeWindows();

        HWND dlg = person.WaitWindow(netdiskbackup::kTitle);
        ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
        HWND reminder = person.Item(dlg, N::IDC_REMINDER);
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(reminder) == netdiskbackup::kNoBackupReminder; }))
            << Utf8(person.Text(reminder)) << person.DescribeWindows();
        EXPECT_EQ(person.Text(person.Item(dlg, N::IDC_LAST_BACKUP)), CString(netdiskbackup::kNoBackupLast))
            << "another shop's backup is not offered";
        EXPECT_EQ(person.Text(person.Item(dlg, N::IDC_ACCOUNT)), Wide(test::NetDiskStandIn::kAccount));
        person.Shot(dlg, QStringLiteral("cloud-disk"));

        // 备份: the store zipped into the shop's data folder.
        person.Click(person.Item(dlg, N::IDC_BACKUP));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(reminder) == netdiskbackup::kJustBackedUp; }, 60000))
            << person.DescribeWindows();
        std::string name;
        const std::string backupId = ShopBackup(disk, guid, &name);
        ASSERT_FALSE(backupId.empty());
        EXPECT_TRUE(std::regex_match(name, std::regex("data_[0-9]{14}_" + Utf8(guid) + "\\.zip"))) << name;
        backedUp = StoreDigest(person);

        // A sale after the backup.
        ASSERT_TRUE(PostSale(person));
        const std::string changed = StoreDigest(person);
        ASSERT_NE(changed, backedUp);

        // A damaged copy on the disk: a flipped byte, a cut file, an entry with a path; each refused, the
        // store unchanged; the entry's folder part never reaches the disk outside the restore's folder.
        const std::string good = disk.Files()[backupId].bytes;
        std::string flipped = good;
        flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x21);
        const fs::path pathEntry = fs::path(harness.Folder()) / "path-entry.zip";
        ASSERT_NO_FATAL_FAILURE(test::MakeZip(pathEntry, {{"../" + name.substr(0, name.size() - 4) + ".db", good}}));
        const std::string pathBytes = test::ReadFileBytes(pathEntry);
        for (const std::string& bad : {flipped, good.substr(0, good.size() / 2), pathBytes}) {
            disk.ReplaceFileBytes(backupId, bad);
            ASSERT_NO_FATAL_FAILURE(AskRestore(person, dlg));
            HWND refused = person.WaitMessageBox(netdiskbackup::kDamaged, 60000);
            ASSERT_NE(refused, nullptr) << person.DescribeWindows();
            if (bad == flipped)
                person.Shot(dlg, QStringLiteral("cloud-disk-damaged"), {refused});
            person.AnswerMessageBox(refused);
            ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(person.Item(dlg, N::IDC_RESTORE)) != 0; }));
            EXPECT_EQ(StoreDigest(person), changed) << "a refused restore changed the store";
            const fs::path work(platform::NativePath(harness.WorkPath()));
            EXPECT_FALSE(fs::exists(work / (name.substr(0, name.size() - 4) + ".db")));
            EXPECT_FALSE(fs::exists(work / "NetDiskRestore"));
        }

        // The good copy: restored, the program restarts.
        disk.ReplaceFileBytes(backupId, good);
        ASSERT_NO_FATAL_FAILURE(AskRestore(person, dlg));
        HWND restored = person.WaitMessageBox(u"数据恢复成功！", 60000);
        ASSERT_NE(restored, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(restored);
        ASSERT_TRUE(person.WaitFor([&] { return !harness.ExitCodes().empty() || harness.CopiesStarted() > 0; }, 30000))
            << "the program did not restart";
    });
    EXPECT_GE(harness.CopiesStarted(), 1);

    // A 青禾簿 ledger as this shop's newest backup.
    fs::path ledgerZip;
    {
        test::OlderLayoutStore older;
        older.Exec(u"DROP TABLE Warehouse");
        older.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (71, 'YD71', "
                   u"'云盘旧账货品', '个')");
        older.db().close();
        const std::string entry = "data_20300101000000_" + Utf8(guid) + ".db";
        ledgerZip = fs::path(harness.Folder()) / "ledger.zip";
        // The archive's entry is named as the backup's.
        const fs::path renamed = fs::path(harness.Folder()) / entry;
        fs::copy_file(older.path(), renamed, fs::copy_options::overwrite_existing);
        ASSERT_NE(PackletCompress(Native(renamed), Native(ledgerZip)), 0);
        fs::remove(renamed);
    }
    disk.AddFile("data", "data_20300101000000_" + Utf8(guid) + ".zip", test::ReadFileBytes(ledgerZip), "1893456000");

    // The next start works on the restored store: the sale is gone; then the ledger converts.
    const int copies = harness.CopiesStarted();
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(StoreDigest(person), backedUp) << "the store is not the backed-up one";
        HWND page = OpenInstalledPage(person, setcenter::PAGE_BACKUP);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        person.Click(person.Item(page, CBackupDlg::IDC_NETWORK_BACKUP));
        HWND dlg = person.WaitWindow(netdiskbackup::kTitle);
        ASSERT_NE(dlg, nullptr) << "the saved account opens the dialog at once" << person.DescribeWindows();
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(person.Item(dlg, N::IDC_RESTORE)) != 0; }));
        ASSERT_NO_FATAL_FAILURE(AskRestore(person, dlg));
        HWND restored = person.WaitMessageBox(u"数据恢复成功！", 60000);
        ASSERT_NE(restored, nullptr) << person.DescribeWindows();
        std::string codes;
        person.OnGui([&] {
            Json::Value reply;
            CMVGetJsonData().SelectSql(u"SELECT code FROM products WHERE code = 'YD71'", reply);
            codes = reply.toStyledString();
        });
        EXPECT_NE(codes.find("YD71"), std::string::npos) << codes;
        person.AnswerMessageBox(restored);
        ASSERT_TRUE(person.WaitFor([&] { return harness.CopiesStarted() > copies; }, 30000));
    });
}

} // namespace
} // namespace oxa::scenario
