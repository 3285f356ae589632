#pragma once
// The phone sync's program folder: a main window (no service: the sync reads
// only the window's session and the older-layout "data.qor"), the stand-in
// named as the phone-sync and SMS service, a signed-in online account, and the
// store file built from the older layout's script.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "LogCapture.h"
#include "OlderLayoutStore.h"
#include "PhoneSyncStandIn.h"

#include "MainWithTabs.h"
#include "WindowShots.h"

#include "appcentre/DlgAdvanceStore.h"
#include "cloud/MobDataSyncMain.h"
#include "cloud/MobDataSyncUseDlg.h"
#include "cloud/OpearteData.h"
#include "cloud/RemoteServices.h"

#include <platform/Process.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {

inline std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline CString W(const std::string& text)
{
    return CString(platform::Utf8ToWide(text).c_str());
}

class PhoneSync : public ::testing::Test {
  protected:
    static constexpr const char* kAccount = "shop&owner=1";
    static constexpr const char* kPassword = "pw&x=2 #secret";
    static constexpr const char* kGuid = "3f2a-guid";

    PhoneSync() : m_harness(ClientHarness::Options{false, false, {}, false})
    {
        WriteServices(m_standIn.Base());
        CMVMainDlg& main = m_harness.Main();
        main.m_strCloudAccount = W(kAccount);
        main.m_strCloudPassword = W(kPassword);
        main.m_strShopGuid = W(kGuid);
    }

    void TearDown() override
    {
        platform::SetShellOpenHook({});
        CloseMainWindow(m_harness.Main());
    }

    // ---- the pages, as tabs of the shown main window ----
    void OpenPhonePage()
    {
        ASSERT_TRUE(ShowMainWithTabs(m_harness.Main()));
        m_harness.Main().OpenPageByTitle(u"手机数据同步");
        // Phone sync is a page of the value-added services' tab.
        auto* store = dynamic_cast<CDlgAdvanceStore*>(m_harness.Main().FindPage(u"高级服务"));
        host = store == nullptr ? nullptr : store->m_pMobDataSync;
        ASSERT_NE(host, nullptr);
        // The size the window's layout gives a tab page.
        host->MoveWindow(0, 0, 900, 560);
        page = host->Page();
        ASSERT_NE(page, nullptr);
        ClientHarness::TakeBoxes();
        Settle();
    }
    void OpenRemoteHelp()
    {
        ASSERT_TRUE(ShowMainWithTabs(m_harness.Main()));
        m_harness.Main().OpenPageByTitle(u"远程服务");
        help = dynamic_cast<CRemoteServices*>(m_harness.Main().FindPage(u"远程服务"));
        ASSERT_NE(help, nullptr);
        platform::SetShellOpenHook([this](const CString& path) {
            opened.push_back(U8(path));
            return true;
        });
        ClientHarness::TakeBoxes();
    }
    // A click, then the worker's answer.
    void Click(int id)
    {
        ::SendMessageW(page->GetDlgItem(id)->GetSafeHwnd(), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitFor([this] { return !page->IsBusy(); }, 30000));
        Settle();
    }
    bool Shown(int id) { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    void Timer(UINT_PTR id) { ::SendMessageW(page->GetSafeHwnd(), WM_TIMER, id, 0); }
    std::vector<ShownBox> Boxes() { return ClientHarness::TakeBoxes(); }
    size_t Checks() { return m_standIn.RequestsTo("/tlxService/pcDbVersionCheck").size(); }
    size_t Uploads() { return m_standIn.RequestsTo("/tlxService/pcUpload").size(); }
    // Pixels that are not white in the page's picture within the rectangle.
    int Inked(const CRect& rc)
    {
        const QImage image = GrabWindow(page->GetSafeHwnd());
        int inked = 0;
        for (int y = std::max(0, int(rc.top)); y < std::min(image.height(), int(rc.bottom)); ++y)
            for (int x = std::max(0, int(rc.left)); x < std::min(image.width(), int(rc.right)); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return inked;
    }
    CRect Client()
    {
        CRect rc;
        page->GetClientRect(&rc);
        return rc;
    }
    void ConfigureRemoteHelp(const std::string& address)
    {
        std::ofstream(Work() / "SysCfg" / "SysSetting.ini") << "[OnlineServices]\nRemoteHelpAddress=" << address << "\n";
    }
    void PressRemoteHelp()
    {
        ::SendMessageW(help->GetDlgItem(CRemoteServices::IDC_REMOTE_HELP)->GetSafeHwnd(), BM_CLICK, 0, 0);
        Settle();
    }

    std::filesystem::path Work() const { return m_harness.NativeWorkPath(); }
    std::filesystem::path StoreFile() const { return Work() / "data.qor"; }
    std::filesystem::path Folder() const { return Work() / "OperateData"; }

    void WriteServices(const std::string& base)
    {
        std::ofstream(Work() / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nPhoneSyncAddress=" << base << "\nSmsService=" << base << "\n";
    }

    // The older-layout store, with the built-in rows.
    void MakeStore()
    {
        CppSQLite3DB db;
        db.open(W(StoreFile().string()));
        db.execDML(W(OlderLayoutSchemaScript()));
        db.execDML(W(OlderLayoutPresetsScript()));
    }
    void Exec(const std::string& sql)
    {
        CppSQLite3DB db;
        db.open(W(StoreFile().string()));
        db.execDML(W(sql));
    }
    int Scalar(const std::string& sql)
    {
        CppSQLite3DB db;
        db.open(W(StoreFile().string()));
        return db.execScalar(W(sql));
    }

    // The tables of a database file's bytes (an uploaded copy), in name order.
    std::vector<std::string> TablesOf(const std::string& bytes)
    {
        const std::filesystem::path copy = Work() / "uploaded.db";
        std::ofstream(copy, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::vector<std::string> names;
        CppSQLite3DB db;
        db.open(W(copy.string()));
        CppSQLite3Query q = db.execQuery(u"select name from sqlite_master where type='table' order by name");
        for (; !q.eof(); q.nextRow())
            names.push_back(U8(q.getStringField(0)));
        return names;
    }

    static std::string ReadText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string LastTime() { return U8(phonesync::ReadLastSyncTime()); }

    // The store with a sale of two lines (and a line of another bill) and a purchase of one.
    void MakeStoreWithBills()
    {
        MakeStore();
        Exec("INSERT INTO SaleBills (BillCode) VALUES ('XS-1');"
             "INSERT INTO SaleBillItems (BillCode, ItemCount) VALUES ('XS-1', 2), ('XS-1', 3), ('XS-2', 9);"
             "INSERT INTO PurBillItems (BillCode, ItemCount) VALUES ('JH-1', 4);");
    }
    // The file table as an earlier installation's store holds it.
    void MakeFileTable()
    {
        Exec("CREATE TABLE IF NOT EXISTS OperateFile (ID INTEGER PRIMARY KEY AUTOINCREMENT, CreateTime TEXT, "
             "FileName TEXT, DBVersion TEXT, UpTime TEXT, Status INTEGER DEFAULT 0)");
    }
    void Change(const std::string& table, const std::string& key, const std::string& value, const std::string& type)
    {
        Exec("INSERT INTO OperateData (TName, CName, CValue, OType) VALUES ('" + table + "','" + key + "','" + value +
             "','" + type + "')");
    }
    struct ChangeFile {
        std::string name;
        std::string text;
        Json::Value json;
    };
    // The change files in the folder.
    std::vector<ChangeFile> Files()
    {
        std::vector<ChangeFile> files;
        if (!std::filesystem::exists(Folder()))
            return files;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            if (entry.path().extension() != ".json")
                continue;
            ChangeFile file{entry.path().filename().string(), ReadText(entry.path()), {}};
            Json::Reader().parse(file.text, file.json);
            files.push_back(file);
        }
        return files;
    }

    ClientHarness m_harness;
    PhoneSyncStandIn m_standIn;
    CMobDataSyncMain* host = nullptr;
    CMobDataSyncUseDlg* page = nullptr;
    CRemoteServices* help = nullptr;
    std::vector<std::string> opened; // what the desktop was asked to open
};

} // namespace oxa::test
