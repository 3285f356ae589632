// The backup and restore page against a real service: the name rules, the
// local backup and its balloons, the refusals of files that cannot be
// restored (each leaves the store and the file as they were), the restores of
// both layouts, and kills during the service's takeover and the page's copy.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "OlderLayoutStore.h"
#include "StoreQueries.h"

#include "client/MVGetJsonData.h"
#include "maintenance/BackupDlg.h"
#include "maintenance/BackupFileCheck.h"
#include "maintenance/BackupRules.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <QImage>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <atomic>
#include <thread>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;
using namespace backuprules;

// Exercises the page that backs up the service's store to a file and restores it from one,
// including what is left on disk when a process dies midway. The helpers put a path into the
// page's edit and call its handler or RestoreThread directly, so a restore runs on the test's own
// thread unless the test starts a worker. ClientHarness collects the message boxes, which have to
// be taken after an action so that they are not counted with the next. Store gives the service's
// contents as text, and comparing it before and after shows whether a restore changed anything.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program's "\" form of a path.
CString Native(const fs::path& file)
{
    return platform::FromNativePath(file.string());
}

// The file as a person reads its name: as the file system spells it.
CString Shown(const fs::path& file)
{
    return CString(platform::Utf8ToWide(file.string()).c_str());
}

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The page on a host window, the owner signed in; the store's contents as the
// service has them, to compare.
class BackupRestore : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The global and the admin flag are set before the page is created, so page code that
        // looks at them finds this test's values from the start.
        g_pMainDlg = &h.Main();
        h.Main().m_bIsAdmin = 1;
        // Made without WS_VISIBLE, so the host and its page stay hidden until a test shows them.
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 900, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        m_page = std::make_unique<CBackupDlg>();
        ASSERT_TRUE(m_page->Create(CBackupDlg::IDD, CWnd::FromHandle(m_host)));
        // Drops boxes left from the creation, so that a test counts its own alone.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, so the page or its window may not exist here.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        DestroyWindow(m_host);
        // The answer is set on the class and not on one harness. A test that answered 2 would
        // otherwise leave that answer to the next one.
        ClientHarness::AnswerBoxesWith(1);
    }

    fs::path Folder() const { return fs::path(h.NativeWorkPath()); }

    std::string Store() { return StoreSummary(h); }
    void AddUnit(const CString& name) { ASSERT_TRUE(CMVGetJsonData().AddUnit(name)); }

    // A backup through the page's own button, with the name typed.
    void Backup(const fs::path& file)
    {
        m_page->m_editBackupPath.SetWindowText(Native(file));
        m_page->DoLocalBackup();
    }
    // Calls the worker function itself, not StartRestore, so no question is asked first. The tests
    // expect 1 for a restored store and 0 for a refusal. An empty path leaves the edit empty.
    UINT Restore(const fs::path& file)
    {
        m_page->m_editRestorePath.SetWindowText(file.empty() ? CString() : Native(file));
        return CBackupDlg::RestoreThread(m_page.get());
    }
    CString Text(CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    // After a refusal the page must be ready for another try: the button usable, the loading
    // picture and the progress bar hidden, and no restore marked as running.
    void ExpectIdle()
    {
        EXPECT_TRUE(m_page->m_btnStartRestore.IsWindowEnabled());
        EXPECT_FALSE(m_page->m_picRestoreLoading.IsWindowVisible());
        EXPECT_FALSE(m_page->m_progress.IsWindowVisible());
        EXPECT_FALSE(m_page->IsRestoring());
    }

    // Declared first and so destroyed last: the harness with its main window outlives the page
    // that was built on it.
    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<CBackupDlg> m_page;
};

// 网络备份 is a picture button with no caption of its own: its pictures carry its
// words and are made at the size of its place, so they are drawn whole.
TEST_F(BackupRestore, TheNetworkBackupPicturesFitTheButton)
{
    // The page places its buttons when it is painted.
    ::ShowWindow(m_host, SW_SHOW);
    // A hidden window gets no paint, so the host and the page are both shown before UpdateWindow
    // asks for one. The button's size read below depends on that paint.
    m_page->ShowWindow(SW_SHOW);
    m_page->UpdateWindow();
    Settle();
    CRect button;
    m_page->m_btnNetworkBackup.GetClientRect(&button);
    // A button that was not placed would have an empty rectangle. It is reported here and not as
    // three pictures of the wrong size.
    ASSERT_FALSE(button.IsRectEmpty());
    for (const char* state : {"normal", "press", "on"}) {
        const CString file = CVantorWTS().GetWorkPath(0) + u"\\skin2\\SetCenter\\setcenter_back_" +
                             CString(platform::Utf8ToWide(state).c_str()) + u".bmp";
        // NativePath turns the program's backslash form into a path that Qt can open on this
        // system.
        const QImage picture(QString::fromStdString(platform::NativePath(file)));
        ASSERT_FALSE(picture.isNull()) << state;
        EXPECT_EQ(picture.size(), QSize(button.Width(), button.Height())) << state;
    }
}

TEST_F(BackupRestore, BackupNamesAreCheckedAsTypedAndRememberedWithSingleSeparators)
{
    ClientHarness& harness = h;
    const CString folder = harness.WorkPath();
    // A bare data.bak and one straight under a backslash have a good name and still count as a
    // missing folder. Letter case matters in the ending, so data.BAK is refused, while shop.db.old
    // passes because .db occurs inside it.
    struct Case {
        CString path;
        BackupPathProblem problem;
    } cases[] = {
        {CString(), BackupPathProblem::Empty},
        {folder + u"\\missing\\data.bak", BackupPathProblem::FolderMissing},
        {u"\\data.bak", BackupPathProblem::FolderMissing},
        {u"data.bak", BackupPathProblem::FolderMissing},
        {folder + u"\\data.BAK", BackupPathProblem::WrongName},
        {folder + u"\\data.txt", BackupPathProblem::WrongName},
        {folder + u"\\data.bak", BackupPathProblem::None},
        {folder + u"\\shop.db.old", BackupPathProblem::None},  // the ending is looked for anywhere
        {folder + u"\\x.qor", BackupPathProblem::None},
        {folder + u"\\\\x.bak", BackupPathProblem::None},  // a doubled separator before the name
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckBackupPath(c.path), c.problem) << Utf8(c.path);

    // Runs of two and of four separators both shrink to one.
    EXPECT_EQ(SingleBackslashes(u"D:\\\\shop\\\\\\\\x.bak"), CString(u"D:\\shop\\x.bak"));
    const CTime when(2024, 5, 16, 9, 30, 12);
    // The time becomes fourteen digits, year first, so 2024-05-16 09:30:12 gives 20240516093012
    // and the file names sort by time.
    EXPECT_EQ(ProposedBackupFile(u"D:\\bak", when), CString(u"D:\\bak\\data_20240516093012.bak"));
    // The remembered restore file's folder, unless it has no separator after its first character.
    EXPECT_EQ(InitialBackupFile(u"E:\\keep\\old.bak", u"D:\\T", when), CString(u"E:\\keep\\data_20240516093012.bak"));
    // The one separator here is the first character, so no folder is taken from it and the default
    // D:\T is used, just as for an empty value.
    EXPECT_EQ(InitialBackupFile(u"\\old.bak", u"D:\\T", when), CString(u"D:\\T\\data_20240516093012.bak"));
    EXPECT_EQ(InitialBackupFile(CString(), u"D:\\T", when), CString(u"D:\\T\\data_20240516093012.bak"));
    // A position of 0 means that the folder begins with the harness's backup root, so the tests'
    // backups stay under it.
    EXPECT_EQ(DefaultBackupFolder().Find(harness.BackupRoot()), 0);
    EXPECT_EQ(DefaultBackupFolder().Right(15), CString(u"\\TlmsDataBackup"));
}

TEST_F(BackupRestore, AChosenFileIsToldByItsTablesWithoutBeingWritten)
{
    ClientHarness& harness = h;
    const fs::path folder(harness.NativeWorkPath());
    // Builds a real SQLite file holding just the given tables. It is closed before the check, so
    // that an open handle of the test cannot affect the result.
    auto sqlite = [&](const char* name, const char16_t* sql) {
        CppSQLite3DB db;
        db.open(Native(folder / name));
        db.execDML(sql);
        db.close();
        return folder / name;
    };
    // One table decides the layout: vers marks the current one and Warehouse the older one. A file
    // with neither is a sound database but not this product's.
    const fs::path current = sqlite("current.bak", u"CREATE TABLE vers (v TEXT)");
    const fs::path older = sqlite("older.db", u"CREATE TABLE Warehouse (ID INTEGER)");
    const fs::path foreign = sqlite("foreign.db", u"CREATE TABLE notes (t TEXT)");
    const fs::path text = folder / "text.bak";
    std::ofstream(text) << "这不是数据库\n";
    const fs::path cut = folder / "cut.bak";
    {
        const std::string whole = Bytes(sqlite("whole.db", u"CREATE TABLE vers (v TEXT); CREATE TABLE t (x BLOB)"));
        // The first 1024 bytes stay, and with them SQLite's 100-byte header; the rest is replaced
        // by 2048 bytes of filler. The file still looks like a database at its start, so the
        // damage is found only by reading further.
        std::ofstream(cut, std::ios::binary) << whole.substr(0, 1024) << std::string(2048, '\x5A');
    }
    struct Case {
        fs::path file;
        RestoreLayout layout;
        const char16_t* reason;
    } cases[] = {
        {current, RestoreLayout::Current, u""},
        {older, RestoreLayout::Older, u""},
        {foreign, RestoreLayout::Unreadable, kNotThisProduct},
        {text, RestoreLayout::Unreadable, u"备份文件不是数据库文件"},
        {cut, RestoreLayout::Unreadable, u"备份文件已损坏"},
        {folder / "gone.bak", RestoreLayout::Unreadable, u"备份文件不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string before = Bytes(c.file);
        CString reason;
        EXPECT_EQ(ClassifyRestoreFile(Native(c.file), reason), c.layout);
        EXPECT_EQ(reason, CString(c.reason));
        // Bytes gives an empty text for a missing file, so for gone.bak this compares empty with
        // empty; the check after the loop covers that case.
        EXPECT_EQ(Bytes(c.file), before);
        // A journal beside the file would show that the check had opened it for writing.
        EXPECT_FALSE(fs::exists(c.file.string() + "-journal"));
    }
    // Opening a missing file with SQLite can create it, so the check must find out that the file
    // is absent without leaving an empty one behind.
    EXPECT_FALSE(fs::exists(folder / "gone.bak"));
    const CString text2 = RefusalText(u"备份文件已损坏", u"\\tmp\\x.bak");
    // The path is given in the backslash form, and the text has to show it with slashes.
    EXPECT_GE(text2.Find(u"文件：/tmp/x.bak\n"), 0) << Utf8(text2);
    EXPECT_GE(text2.Find(u"备份文件已损坏"), 0);
}

TEST_F(BackupRestore, TheProposedBackupIsAStoreAndIsRememberedForTheRestore)
{
    // Shown in this system's own form: no backslash, the folder as the file system names it.
    const CString proposed = Text(m_page->m_editBackupPath);
    // A position of 0 means the proposal begins with the default folder; the time that follows in
    // the name is left open.
    ASSERT_EQ(proposed.Find(platform::PathForPeople(DefaultBackupFolder()) + u"/data_"), 0) << Utf8(proposed);
    EXPECT_EQ(proposed.Find(u'\\'), -1) << Utf8(proposed);
    EXPECT_EQ(proposed.Left(1), CString(u"/")) << Utf8(proposed);
    // Nothing is typed, so the backup goes to the name the page itself proposed.
    m_page->DoLocalBackup();
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"数据已备份至：\n" + proposed);
    EXPECT_EQ(boxes[0].caption, CString(u"备份恢复"));
    EXPECT_EQ(boxes[0].iconKind, 16);
    CString reason;
    // The check gets the slash form here and the backslash form in the overwrite test, and has to
    // accept both.
    EXPECT_TRUE(VerifyBackupFile(proposed, reason)) << Utf8(reason);
    EXPECT_EQ(Text(m_page->m_editRestorePath), proposed);
    char16_t value[MAX_PATH] = {};
    ::GetPrivateProfileStringW(u"DataBackup", u"PATH", u"", value, MAX_PATH, m_page->SettingsFile());
    EXPECT_EQ(Utf8(value), Utf8(platform::PathFromPeople(proposed))) << "the setting keeps the layer's form";
    ::GetPrivateProfileStringW(u"DataBackup", u"BAKUPTIME", u"", value, MAX_PATH, m_page->SettingsFile());
    EXPECT_EQ(Utf8(value), Utf8(CSysBLL().CTime2CString(CTime::GetCurrentTime())));

    // Doubled separators: backed up as typed, remembered single.
    CString doubled = Native(Folder() / "twice.bak");
    // Doubles each separator in the path, not just the last. The file system takes such a path as
    // the same file, so the backup must land in twice.bak.
    doubled.Replace(u"\\", u"\\\\");
    m_page->m_editBackupPath.SetWindowText(doubled);
    m_page->DoLocalBackup();
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Text(m_page->m_editRestorePath), Shown(Folder() / "twice.bak"));
    EXPECT_TRUE(fs::exists(Folder() / "twice.bak"));
}

TEST_F(BackupRestore, BadBackupPathsGetTheirBalloonAndWriteNothing)
{
    struct Case {
        CString path;
        const char16_t* balloon;
    } cases[] = {
        {CString(), kBackupEmpty},
        {Native(Folder() / "nowhere" / "a.bak"), kBackupFolderMissing},
        {Native(Folder() / "a.BAK"), kBackupWrongName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        m_page->m_editBackupPath.SetWindowText(c.path);
        m_page->DoLocalBackup();
        // The balloon has to contain the text and may hold more around it.
        EXPECT_GE(m_page->m_tooltip.GetShownText().Find(c.balloon), 0) << Utf8(m_page->m_tooltip.GetShownText());
        // A bad path is told by the balloon alone, without a box.
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        // An empty path names no file to look for.
        if (!c.path.IsEmpty()) {
            EXPECT_FALSE(::PathFileExistsW(c.path));
        }
    }
}

TEST_F(BackupRestore, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    const fs::path file = Folder() / "keep.bak";
    std::ofstream(file) << "earlier";
    // An answer of 2 declines, and the file must keep its earlier text.
    ClientHarness::AnswerBoxesWith(2);
    Backup(file);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(kBackupExists));
    EXPECT_EQ(boxes[0].buttonMode, 4);
    EXPECT_EQ(Bytes(file), "earlier");

    ClientHarness::AnswerBoxesWith(1);
    Backup(file);
    boxes = ClientHarness::TakeBoxes();
    // The question comes first and the message about the finished backup second, so the second box
    // is the one checked.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].iconKind, 16);
    CString reason;
    // Shows that the old text was replaced by a complete store and not written over in part.
    EXPECT_TRUE(VerifyBackupFile(Native(file), reason)) << Utf8(reason);
}

TEST_F(BackupRestore, FilesThatCannotBeRestoredAreRefusedByNameAndChangeNothing)
{
    // A current-layout backup carrying a trigger, which the service refuses.
    const fs::path trigger = Folder() / "trigger.bak";
    // Starts from a genuine backup and adds the trigger afterwards, so that nothing but the
    // trigger can be the reason for the refusal.
    Backup(trigger);
    ClientHarness::TakeBoxes();
    {
        CppSQLite3DB db;
        db.open(Native(trigger));
        db.execDML(u"CREATE TRIGGER t AFTER INSERT ON punits BEGIN DELETE FROM punits; END");
        db.close();
    }
    const fs::path text = Folder() / "text.bak";
    std::ofstream(text) << "hello\n";
    const fs::path foreign = Folder() / "foreign.db";
    {
        CppSQLite3DB db;
        db.open(Native(foreign));
        db.execDML(u"CREATE TABLE notes (t TEXT)");
        db.close();
    }
    // Added after the backup was made. If trigger.bak were restored after all, this unit would be
    // gone and the store's text would differ.
    AddUnit(u"恢复前");
    const std::string before = Store();

    struct Case {
        fs::path file;
        const char16_t* says;  // a part of the box's text
        // False for the empty path and the wrong ending, which are refused for the path as typed;
        // the other refusals must show the file's name.
        bool namesFile;
    } cases[] = {
        {fs::path(), kNoPath, false},
        {Folder() / "x.txt", kWrongEnding, false},
        {text, u"不是数据库", true},
        {foreign, kNotThisProduct, true},
        {trigger, u"备份文件无效", true},
        {Folder() / "gone.bak", u"不存在", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Read before the restore and compared after it, so a refusal that wrote to the file would
        // be seen.
        const std::string bytes = c.file.empty() ? std::string() : Bytes(c.file);
        EXPECT_EQ(Restore(c.file), 0u);
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_GE(boxes[0].text.Find(c.says), 0) << Utf8(boxes[0].text);
        // The box must carry a sentence for the user and not an error text marked with this
        // prefix.
        EXPECT_EQ(boxes[0].text.Find(u"Error:"), -1);
        if (c.namesFile) {
            EXPECT_GE(boxes[0].text.Find(Shown(c.file)), 0) << Utf8(boxes[0].text);
        }
        EXPECT_EQ(boxes[0].caption, CString(kCaption));
        ExpectIdle();
        if (!c.file.empty()) {
            EXPECT_EQ(Bytes(c.file), bytes);
        }
        // Compared after each case and not once at the end, so that a failure points to the file
        // that caused it.
        EXPECT_EQ(Store(), before);
    }
}

TEST_F(BackupRestore, ACurrentBackupComesBackWholeAndTheFileIsOnlyRead)
{
    AddUnit(u"备份时有");
    const fs::path file = Folder() / "current.bak";
    Backup(file);
    ClientHarness::TakeBoxes();
    // Taken between the two units: it has 备份时有 but not 备份后加, and the restore must come back to
    // exactly this.
    const std::string backedUp = Store();
    AddUnit(u"备份后加");
    // Proves that the summary sees an added unit. Without it, equal texts after the restore would
    // show nothing.
    ASSERT_NE(Store(), backedUp);
    const std::string bytes = Bytes(file);

    EXPECT_EQ(Restore(file), 1u);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    // Other boxes may come before it; the last one gives the outcome.
    EXPECT_EQ(boxes.back().text, CString(kRestored));
    EXPECT_EQ(boxes.back().iconKind, 16);
    EXPECT_EQ(Store(), backedUp);
    EXPECT_EQ(Bytes(file), bytes) << "the chosen file is only read";
    EXPECT_EQ(m_page->m_progress.GetPos(), 100);
    EXPECT_TRUE(m_page->m_btnStartRestore.IsWindowEnabled());
}

TEST_F(BackupRestore, AnOlderFileConvertsAndOneFailingAtAStepLeavesTheStore)
{
    // The older store is closed before it is copied, so that the copied file is complete. The
    // store object ends with the lambda, and the tests work on the copy.
    auto ledger = [&](const char* name, const std::function<void(OlderLayoutStore&)>& rows) {
        OlderLayoutStore older;  // the older layout, Warehouse and all
        rows(older);
        older.db().close();
        const fs::path file = Folder() / name;
        fs::copy_file(older.path(), file, fs::copy_options::overwrite_existing);
        return file;
    };
    const fs::path good = ledger("older.qor", [](OlderLayoutStore& l) {
        l.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (7, 'R7', '旧版货品', '旧单位')");
    });
    // The product is there, but the two purchase tables are dropped, so the step of the conversion
    // that needs them fails.
    const fs::path failing = ledger("failing.qor", [](OlderLayoutStore& l) {
        l.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (8, 'R8', '半途货品', '个')");
        l.Exec(u"DROP TABLE PurBillItems");
        l.Exec(u"DROP TABLE PurBills");
    });
    AddUnit(u"原有单位");
    const std::string before = Store();
    const std::string failingBytes = Bytes(failing);
    // The failing file goes first, while the store still holds 原有单位; a successful restore before
    // it would have replaced the contents to compare with.
    EXPECT_EQ(Restore(failing), 0u);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_GE(boxes.back().text.Find(u"failing.qor"), 0) << Utf8(boxes.back().text);
    ExpectIdle();
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(Bytes(failing), failingBytes);
    // The conversion's work file must be gone after a failure as well.
    EXPECT_FALSE(fs::exists(Folder() / "datatemp.db"));

    const std::string goodBytes = Bytes(good);
    EXPECT_EQ(Restore(good), 1u);
    boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString(kRestored));
    const std::string after = Store();
    // A restore replaces the store and does not merge with it, so the unit added before must be
    // gone.
    EXPECT_EQ(after.find("原有单位"), std::string::npos) << "the converted store replaced the old one";
    Json::Value request;
    request["cmd"] = "sele_sql";
    // Asks the service itself whether the older ProductCode R7 has arrived as a code in products.
    request["sql"] = "SELECT code FROM products WHERE code = 'R7'";
    EXPECT_NE(h.Raw(request).toStyledString().find("R7"), std::string::npos);
    EXPECT_EQ(Bytes(good), goodBytes) << "the scripts ran on a private copy";
}

TEST_F(BackupRestore, StartRestoreChecksThePathAndAsksFirst)
{
    const fs::path file = Folder() / "caps.BAK";
    std::ofstream(file) << "x";
    // An existing file whose endings are all capitals: nothing at all happens.
    m_page->m_editRestorePath.SetWindowText(Native(file));
    m_page->StartRestore();
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_FALSE(m_page->IsRestoring());

    m_page->m_editRestorePath.SetWindowText(Native(Folder() / "missing.bak"));
    // A missing file is told by the balloon, and the question is not asked at all.
    m_page->StartRestore();
    EXPECT_GE(m_page->m_tooltip.GetShownText().Find(kRestorePathWrong), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // The question answered with cancel starts nothing.
    const fs::path real = Folder() / "real.bak";
    // One letter is no database, but the content does not matter here: the question comes before
    // the file is read.
    std::ofstream(real) << "x";
    ClientHarness::AnswerBoxesWith(2);
    m_page->m_editRestorePath.SetWindowText(Native(real));
    m_page->StartRestore();
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(kRestoreConfirm));
    EXPECT_EQ(boxes[0].buttonMode, 1);
    EXPECT_FALSE(m_page->IsRestoring());
}

// The service's store file (the database under tlxd that is no backup).
fs::path StoreFile(const fs::path& work)
{
    // Passes over the baks folder and names containing restore, so that neither a backup nor the
    // takeover's copy is taken for the store. Returns the first match, or an empty path if there
    // is none.
    for (const auto& entry : fs::recursive_directory_iterator(work / "tlxd")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".db" && entry.path().parent_path().filename() != "baks"
            && name.find("restore") == std::string::npos)
            return entry.path();
    }
    return {};
}

bool HasRestoreCopy(const fs::path& work)
{
    std::error_code ec;
    // The service makes and removes files while this walk runs, so errors go to the error code and
    // do not throw. A walk that breaks off counts as not found, and the caller's wait looks again.
    for (fs::recursive_directory_iterator it(work / "tlxd", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(".restore.") != std::string::npos)
            return true;
    return false;
}

TEST_F(BackupRestore, TheServiceKilledDuringTheTakeoverLeavesTheOldOrTheNewStoreWhole)
{
    AddUnit(u"旧库标记");
    const fs::path file = Folder() / "large.bak";
    Backup(file);
    ClientHarness::TakeBoxes();
    {
        // A large current-layout file: the new store's mark and many pages of data.
        CppSQLite3DB db;
        db.open(Native(file));
        // Renames the mark in the backup file alone. The old store then holds 旧库标记 and the new one
        // 新库标记, and the name found at the end tells which of them survived.
        db.execDML(u"UPDATE punits SET name = '新库标记' WHERE name = '旧库标记'");
        db.execDML(u"CREATE TABLE bulk (x BLOB)");
        // 20000 rows of 4000 random bytes make about 80 MB, so that the takeover lasts long enough
        // for the kill to fall inside it.
        db.execDML(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                   u" INSERT INTO bulk SELECT randomblob(4000) FROM n");
        db.close();
    }
    // Looked up before the restore starts, so that a file made by the takeover cannot be picked by
    // mistake.
    const fs::path store = StoreFile(Folder());
    ASSERT_FALSE(store.empty());

    m_page->m_editRestorePath.SetWindowText(Native(file));
    // Set by the worker and polled by this thread, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        CBackupDlg::RestoreThread(m_page.get());
        done = true;
    });
    // The copy beside the store shows the takeover has begun; kill then (or at
    // the latest once the worker is done).
    WaitFor([&] { return HasRestoreCopy(Folder()) || done.load(); }, 60000);
    h.KillService();
    // The worker's calls to the page are served while it ends.
    WaitFor([&] { return done.load(); }, 60000);
    worker.join();
    // The outcome depends on when the kill falls, so the boxes are dropped without a check.
    ClientHarness::TakeBoxes();

    CppSQLite3DB db;
    // The service is dead, so the file is opened directly. If a journal of an unfinished change
    // lies beside it, SQLite rolls that change back when it first reads the file, and the checks
    // see the recovered store.
    db.open(Native(store));
    EXPECT_EQ(db.execScalarStr(u"PRAGMA integrity_check"), CString(u"ok"));
    const long long oldMark = db.execScalar(u"SELECT count(*) FROM punits WHERE name = '旧库标记'");
    const long long newMark = db.execScalar(u"SELECT count(*) FROM punits WHERE name = '新库标记'");
    // Either 1 and 0 or 0 and 1 is right. A sum of 0 would mean lost data, and 2 a mixture of both
    // stores.
    EXPECT_EQ(oldMark + newMark, 1) << "old " << oldMark << ", new " << newMark;
    db.close();
}

TEST_F(BackupRestore, ThePagesCopyKilledLeavesTheEarlierFileWhole)
{
    ClientHarness& harness = h;
    const fs::path folder(harness.NativeWorkPath());
    const fs::path source = folder / "service_copy.bak";
    {
        std::ofstream out(source, std::ios::binary);
        const std::string block(1 << 20, '\x42');
        // 192 blocks of 1 MiB, or 201326592 bytes, keep the copy busy long enough to be caught
        // midway.
        for (int i = 0; i < 192; ++i)
            out << block;
    }
    const fs::path target = folder / "mine.bak";
    std::ofstream(target) << "the earlier backup";

    // The copy runs in a process of its own, so that it can be killed while the test lives on. The
    // child leaves through _exit, which skips the exit handlers and the destructors of the fixture
    // it shares by copy.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::CopyFileWhole(Native(source), Native(target));
        ::_exit(0);
    }
    // Killed as soon as the part file shows, or after the copy if it was quicker.
    bool reaped = false;
    // With WNOHANG, waitpid gives 0 while the child runs and its id once it has ended. The result
    // is kept in reaped because a child can be collected just once.
    WaitFor([&] {
        reaped = reaped || ::waitpid(child, nullptr, WNOHANG) == child;
        return reaped || fs::exists(target.string() + ".part");
    }, 60000);
    // The second wait makes sure that the child is really gone, so that nothing still writes when
    // the target is read below.
    if (!reaped) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    const std::string now = Bytes(target);
    // Both outcomes are right: the earlier text if the kill came in time, or a file of the
    // source's full size if the copy was quicker. Anything between would be a backup cut short.
    EXPECT_TRUE(now == "the earlier backup" || now.size() == fs::file_size(source))
        << "a cut file in place of the backup: " << now.size() << " bytes";
}

} // namespace
} // namespace oxa::test
