// The clear-data page on a real service: the buttons follow their check boxes,
// each operation asks, backs the store up, has the service work, records its
// flag and restarts; a declined box, a taken name and a failed backup change
// nothing; a shop bound to the cloud is sent to its reports first.
#include "ClientHarness.h"
#include "StoreQueries.h"

#include "client/LocalService.h"
#include "maintenance/BackUpBeforExit.h"
#include "maintenance/ClearDataRules.h"
#include "maintenance/DlgClearData.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Profile.h>
#include <platform/Process.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;
using cleardata::Operation;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Boxes recorded and answered one by one: the answerer sees each box.
std::mutex g_lock;
// AnswerBox adds the boxes in the order they are shown and TakeBoxes empties the list, so a test
// sees only the boxes raised since its last take.
std::vector<ShownBox> g_boxes;
// While this is empty, each box is answered with 1. Tests put it back to nullptr so that an answer
// meant for one step does not reach the next.
std::function<int(const ShownBox&)> g_answerer;

int AnswerBox(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode)
{
    const ShownBox box{caption, text, iconKind, buttonMode};
    std::function<int(const ShownBox&)> answerer;
    {
        // The lock covers only the recording and the copying. The answerer runs on its copy after
        // the lock is released, because std::mutex is not recursive and an answerer that took the
        // boxes itself would otherwise lock it twice.
        std::lock_guard<std::mutex> lock(g_lock);
        g_boxes.push_back(box);
        answerer = g_answerer;
    }
    return answerer ? answerer(box) : 1;
}

std::vector<ShownBox> TakeBoxes()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return std::exchange(g_boxes, {});
}

// The page with its restart counted and, when told, a bound shop.
class TestClearPage : public CDlgClearData {
public:
    int restarts = 0;
    BOOL bound = FALSE;
    CString reportUrl;
    // The restart is only counted, so the test process lives on and can check the store and
    // settings after the operation.
    void RequestRestart() override { ++restarts; }
    BOOL GetCloudReportUrl(CString& strUrl) override
    {
        // With bound at FALSE the question goes to the real page, so the tests of an unbound shop
        // run its own lookup. Only a bound shop is simulated.
        if (!bound)
            return CDlgClearData::GetCloudReportUrl(strUrl);
        strUrl = reportUrl;
        return TRUE;
    }
};

class ClearData : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        SetMessageBoxHook(&AnswerBox);
        g_answerer = nullptr;
        // The host window is created without WS_VISIBLE, so it stays hidden. It only serves as the
        // parent of the page.
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 800, 500, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        m_page = std::make_unique<TestClearPage>();
        ASSERT_TRUE(m_page->Create(CDlgClearData::IDD, CWnd::FromHandle(m_host)));
        // Product 77 and memo 1 are the two rows by which the tests tell a changed store from an
        // untouched one.
        Exec("insert into products(id, name, cur_stock) values(77, '可乐', 5)");
        Exec("insert into x_ActiveNotes(ActiveNoteID, ActiveContent) values(1, '回电话')");
        // Boxes raised while the page was being created are dropped, so each test counts its own
        // from zero.
        TakeBoxes();
    }
    void TearDown() override
    {
        // The hook of the bound shop test refers to a local vector of that test, so it must not
        // stay installed after it.
        platform::SetShellOpenHook({});
        // The page window goes before its C++ object, and both go before the host that is their
        // parent.
        m_page->DestroyWindow();
        m_page.reset();
        ::DestroyWindow(m_host);
        g_answerer = nullptr;
    }

    void Exec(const std::string& sql) { StoreExec(h, sql); }
    std::string StoreValue(const std::string& sql) { return StoreCell(h, sql); }
    // Only the command is sent, without mouse input. SendMessage returns after the page has
    // handled it, boxes included, so results can be checked on the next line. It also reaches the
    // page while the button is disabled.
    void Click(int id) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_page->GetSafeHwnd(), id)) != FALSE; }
    static int CheckOf(Operation op) { return op == Operation::Clear ? D::IDC_CHECK_CLEAR : D::IDC_CHECK_CARRY; }
    static int ButtonOf(Operation op) { return op == Operation::Clear ? D::IDC_CLEAR : D::IDC_CARRY; }
    static fs::path Folder()
    {
        // A trailing separator leaves the last path part empty, and then the parent is the folder
        // itself: "x/TlmsDataBackup/" becomes "x/TlmsDataBackup". One test writes a plain file at
        // this path, which needs the form without the separator.
        fs::path folder = fs::path(platform::NativePath(CBackUpBeforExit::BackupFolder())).lexically_normal();
        return folder.has_filename() ? folder : folder.parent_path();
    }
    std::vector<fs::path> Backups() const
    {
        // A folder that is missing, or a plain file in its place, gives an empty list. Without the
        // check the directory iterator would throw.
        std::vector<fs::path> files;
        if (fs::is_directory(Folder()))
            for (const auto& entry : fs::directory_iterator(Folder()))
                files.push_back(entry.path());
        return files;
    }
    CString UserSetting(const char16_t* section, const char16_t* key)
    {
        char16_t value[64] = {};
        ::GetPrivateProfileStringW(section, key, u"<none>", value, 64, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
        return value;
    }
    // The store as clearing finds it: nothing changed.
    void ExpectStoreAsItWas()
    {
        EXPECT_EQ(StoreValue("select name from products where id = 77"), "可乐");
        EXPECT_EQ(StoreValue("select count(*) from x_ActiveNotes"), "1");
    }

    using D = CDlgClearData;
    // The harness is declared before the page, so it is built first and destroyed last.
    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<TestClearPage> m_page;
};

TEST_F(ClearData, SafetyBackupNamesAndTheCloudReportAddress)
{
    // Month, hour, minute and second have one digit each, so the expected names also prove the
    // zero padding: 9:03:07 becomes 09-03-07.
    const CTime when(2024, 5, 16, 9, 3, 7);
    EXPECT_EQ(cleardata::SafetyBackupFile(u"R\\TlmsDataBackup\\", Operation::Clear, when),
              CString(u"R\\TlmsDataBackup\\cleardata2024-05-16-09-03-07.bak"));
    EXPECT_EQ(cleardata::SafetyBackupFile(u"R\\TlmsDataBackup\\", Operation::CarryForward, when),
              CString(u"R\\TlmsDataBackup\\recdata2024-05-16-09-03-07.bak"));
    // Without a site or without an id there is no address at all, not a half-built one.
    EXPECT_EQ(cleardata::CloudReportAddress(u"", u"S1"), CString());
    EXPECT_EQ(cleardata::CloudReportAddress(u"https://reports.example", u""), CString());
    // The id is one query value: it can add no parameter and change no path.
    for (const char16_t* id : {u"S1", u"a&b=c/ d?#"}) {
        // The second id packs together the characters that would start a parameter, a path step or
        // a fragment, and a blank.
        const CString address = cleardata::CloudReportAddress(u"https://reports.example", id);
        const CString prefix = u"https://reports.example/index.html?server_id=";
        ASSERT_EQ(address.Left(prefix.GetLength()), prefix) << Utf8(address);
        const CString value = address.Mid(prefix.GetLength());
        EXPECT_EQ(value.FindOneOf(u"&=/ ?#"), -1) << Utf8(value);
        // A form value: "+" is a blank.
        const QByteArray decoded = QByteArray::fromPercentEncoding(QByteArray::fromStdString(Utf8(value)).replace('+', ' '));
        // Decoding must give the id back unchanged. The plus signs are replaced before the percent
        // decoding, so a plus encoded as %2B would still come out as a plus.
        EXPECT_EQ(decoded.toStdString(), Utf8(id)) << Utf8(value);
    }
    EXPECT_EQ(CString(cleardata::TextsOf(Operation::Clear).settingValue), CString(u"1"));
    EXPECT_EQ(CString(cleardata::TextsOf(Operation::CarryForward).settingValue), CString(u"0"));
}

TEST_F(ClearData, EachButtonIsOnExactlyWhileItsCheckBoxIsTicked)
{
    EXPECT_FALSE(Enabled(D::IDC_CLEAR));
    EXPECT_FALSE(Enabled(D::IDC_CARRY));
    for (Operation op : {Operation::Clear, Operation::CarryForward}) {
        const int other = ButtonOf(op == Operation::Clear ? Operation::CarryForward : Operation::Clear);
        Click(CheckOf(op));
        EXPECT_TRUE(Enabled(ButtonOf(op)));
        // The two pairs are independent: ticking one box must not turn on the button of the other.
        EXPECT_FALSE(Enabled(other));
        // The second click unticks the box, so the next operation starts with both buttons off.
        Click(CheckOf(op));
        EXPECT_FALSE(Enabled(ButtonOf(op)));
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ClearData, AnOperationWhileItsBoxIsUntickedOnlyExplains)
{
    struct Case {
        Operation op;
        const char16_t* caption;
        const char16_t* text;
    } cases[] = {
        {Operation::Clear, u"清空数据", u"您是否了解门市版清除数据操作？如果已经了解，请选中，然后单击清除数据按钮"},
        {Operation::CarryForward, u"门市版", u"您是否了解门市版结转数据操作？如果已经了解，请选中，然后单击结转数据按钮"},
    };
    for (const Case& c : cases) {
        // No box is ticked here and the button is disabled, but the command still arrives, so this
        // reaches the handler's own check of the tick.
        Click(ButtonOf(c.op));
        const std::vector<ShownBox> boxes = TakeBoxes();
        // The default answer of 1 accepts the box, yet nothing follows it: neither the
        // confirmation nor the backup is reached.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString(c.caption));
        EXPECT_EQ(boxes[0].text, CString(c.text));
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 4);
    }
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(m_page->restarts, 0);
    ExpectStoreAsItWas();
}

TEST_F(ClearData, EachOperationBacksUpHasTheServiceWorkRecordsItsFlagAndRestarts)
{
    struct Case {
        Operation op;
        const char* prefix;
        const char16_t* confirmCaption;
        const char16_t* confirmText;
        const char* doneText;
        const char16_t* key;
        const char16_t* value;
        const char* productsLeft;
    } cases[] = {
        {Operation::Clear, "cleardata", u"清空数据", u"您确认要清空数据吗？", "数据清空成功！数据备份路径：", u"IsClearData",
         u"1", "0"},
        {Operation::CarryForward, "recdata", u"门市版", u"您确认要结转数据吗？", "结转数据成功！数据备份路径：",
         u"IsRecClearData", u"0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Both rounds share one store. In the first the row from SetUp exists and the insert is
        // ignored; in the second it puts back the product that the clear removed, so that the
        // carry forward has something to keep.
        Exec("insert or ignore into products(id, name, cur_stock) values(77, '可乐', 5)");
        m_page->restarts = 0;
        Click(CheckOf(c.op));
        Click(ButtonOf(c.op));

        const std::vector<ShownBox> boxes = TakeBoxes();
        // The last box is printed on failure because it usually carries the reason. The check for
        // an empty list keeps back() from being called on nothing.
        ASSERT_EQ(boxes.size(), 2u) << (boxes.empty() ? "" : Utf8(boxes.back().text));
        EXPECT_EQ(boxes[0].caption, CString(c.confirmCaption));
        EXPECT_EQ(boxes[0].text, CString(c.confirmText));
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 4);
        EXPECT_EQ(boxes[1].caption, CString(u"提示信息"));
        const std::string done = Utf8(boxes[1].text);
        EXPECT_EQ(done.find(c.doneText), 0u) << done;
        EXPECT_NE(done.find("TlmsDataBackup \r\n门市版软件稍后会重新启动！"), std::string::npos) << done;
        // The folder as a person finds it on this system.
        EXPECT_NE(done.find(Utf8(platform::PathForPeople(platform::BackupRootFolder())) + "TlmsDataBackup \r\n"),
                  std::string::npos)
            << done;
        EXPECT_EQ(done.find('\\'), std::string::npos) << done;
        EXPECT_EQ(boxes[1].iconKind, 16);
        EXPECT_EQ(m_page->restarts, 1);

        // The safety backup is the store before the operation.
        const CString backup = m_page->m_strLastBackup;
        // The page remembers the file of its latest backup. In the second round a name left from
        // the first would fail the prefix check below, since "cleardata" is not "recdata".
        ASSERT_FALSE(backup.IsEmpty());
        const fs::path file(platform::NativePath(backup));
        EXPECT_EQ(file.filename().string().rfind(c.prefix, 0), 0u) << file;
        // The directories themselves are compared, so two spellings of the same path count as
        // equal.
        EXPECT_TRUE(fs::equivalent(file.parent_path(), Folder())) << file;
        sqlite3* db = nullptr;
        // Opening read-only does not create a missing file, so a backup that was never written
        // fails here and does not pass as an empty database.
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "select name from products where id = 77", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // After a clear the product is gone from the store but must still be in the backup, which
        // shows that the copy was made first.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "可乐");
        // The statement must be finalized first, as sqlite3_close refuses to close a connection
        // that still has one open.
        sqlite3_finalize(st);
        sqlite3_close(db);

        EXPECT_EQ(StoreValue("select count(*) from products where id = 77"), c.productsLeft);
        // A plain clear keeps the memos, as only the full clear of the conversion removes them.
        EXPECT_EQ(StoreValue("select count(*) from x_ActiveNotes"), "1");
        // Each operation has its own key, and the values differ: a clear writes IsClearData=1, a
        // carry forward writes IsRecClearData=0.
        EXPECT_EQ(UserSetting(u"SysSetting", c.key), CString(c.value));
        EXPECT_EQ(UserSetting(u"AutoSync", u"bAutoSync"), CString(u"<none>")) << "a shop not bound keeps its sync";
        EXPECT_TRUE(Enabled(D::IDC_CHECK_CARRY));
        Click(CheckOf(c.op));
    }
}

TEST_F(ClearData, ADeclinedBoxATakenNameOrAFailedBackupClearsNothing)
{
    // A null prepare is skipped and a null answer accepts each box. A null lastCaption means the
    // case ends with the message of the failed copy, which is then compared by its text.
    struct Case {
        const char* what;
        std::function<void(ClearData&)> prepare;
        std::function<int(const ShownBox&)> answer;
        // The captions are easily confused: 清空数据 is the confirmation, 数据清空 the box about the taken
        // name. The second case accepts the former and answers 2 only to the latter.
        const char16_t* lastCaption;  // of the last box shown
    } cases[] = {
        {"the confirmation declined", nullptr, [](const ShownBox&) { return 2; }, u"清空数据"},
        {"a backup of this second exists and is kept",
         [](ClearData& t) {
             // The names of this second and the next few, so the clock cannot pass them by.
             fs::create_directories(t.Folder());
             const CTime now = CTime::GetCurrentTime();
             for (int s = 0; s < 5; ++s) {
                 // The names come from the same function the page's backups are checked against,
                 // so the files sit where the backup would go.
                 const CString name = cleardata::SafetyBackupFile(CBackUpBeforExit::BackupFolder(), Operation::Clear,
                                                                  CTime(now.GetTime() + s));
                 std::ofstream(platform::NativePath(name)) << "earlier";
             }
         },
         [](const ShownBox& box) { return box.caption == CString(u"数据清空") ? 2 : 1; }, u"数据清空"},
        {"the backup folder cannot be made",
         [](ClearData& t) {
             // With a plain file at the folder's path the directory cannot be created, so the
             // backup has to fail.
             fs::remove_all(t.Folder());
             std::ofstream(t.Folder()) << "a file in the folder's place";
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare)
            c.prepare(*this);
        // The list is taken after prepare, so files placed by the case itself belong to the state
        // that must be kept.
        const std::vector<fs::path> before = Backups();
        g_answerer = c.answer;
        m_page->restarts = 0;
        Click(D::IDC_CHECK_CLEAR);
        Click(D::IDC_CLEAR);
        g_answerer = nullptr;
        const std::vector<ShownBox> boxes = TakeBoxes();
        ASSERT_FALSE(boxes.empty());
        if (c.lastCaption != nullptr)
            EXPECT_EQ(boxes.back().caption, CString(c.lastCaption)) << Utf8(boxes.back().text);
        else
            EXPECT_EQ(boxes.back().text, CString(u"拷贝备份数据失败 , 请更换目录重试！"));
        EXPECT_EQ(m_page->restarts, 0);
        EXPECT_EQ(Backups(), before);
        for (const fs::path& file : Backups())
            if (fs::is_regular_file(file)) {
                // Seven bytes is the length of "earlier". An overwritten file would keep its name
                // and pass the comparison of the lists, so its size is checked too.
                EXPECT_EQ(fs::file_size(file), 7u) << file;
            }
        EXPECT_EQ(UserSetting(u"SysSetting", u"IsClearData"), CString(u"<none>"));
        ExpectStoreAsItWas();
        // The tick survives a run that was broken off. Without this click the next round's first
        // click would untick the box, and only the explanation would appear.
        Click(D::IDC_CHECK_CLEAR);
        // This removes the folder or the file put in its place, and does nothing if neither
        // exists, so the next case starts without backups.
        fs::remove_all(Folder());
    }
}

TEST_F(ClearData, ABoundShopIsSentToItsCloudReportsFirstAndLosesItsAutomaticSync)
{
    m_page->bound = TRUE;
    m_page->reportUrl = u"https://reports.example/index.html?server_id=S-1";
    std::vector<CString> opened;
    // The address is recorded and success reported, so no browser is started.
    platform::SetShellOpenHook([&](const CString& path) {
        opened.push_back(path);
        return true;
    });

    // The cloud box cancelled: nothing happens.
    g_answerer = [](const ShownBox& box) { return box.buttonMode == 146 ? 2 : 1; };
    Click(D::IDC_CHECK_CLEAR);
    Click(D::IDC_CLEAR);
    std::vector<ShownBox> boxes = TakeBoxes();
    // The answerer returns 2 only for the box with button mode 146. A single box shows that the
    // cloud question comes before the confirmation and that cancelling it ends the run.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"提示信息"));
    EXPECT_EQ(boxes[0].text, CString(u"清空数据前请先删除云报表中店铺数据，\r\n点击登录删除！"));
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(m_page->restarts, 0);
    ExpectStoreAsItWas();

    // Signed in: the reports open, the clear goes on and automatic sync is turned off.
    g_answerer = nullptr;
    // The check box is still ticked from the cancelled try, so only the button is clicked; another
    // click on the box would untick it.
    Click(D::IDC_CLEAR);
    boxes = TakeBoxes();
    // The three boxes are the cloud question, the confirmation and the closing message.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, CString(u"您确认要清空数据吗？"));
    EXPECT_EQ(opened, std::vector<CString>{m_page->reportUrl});
    EXPECT_EQ(m_page->restarts, 1);
    EXPECT_EQ(StoreValue("select count(*) from products"), "0");
    // For a shop that is not bound this key stays unwritten, so the 0 comes from the binding.
    EXPECT_EQ(UserSetting(u"AutoSync", u"bAutoSync"), CString(u"0"));
}

} // namespace
} // namespace oxa::test
