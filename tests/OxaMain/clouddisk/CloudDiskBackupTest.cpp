// The cloud-disk backup and restore: the rules of names, dates and the
// newest backup without a service; the backup, the restore and their
// refusals against a real service over a cloud disk of the test's own; the
// dialog's window (labels, keys, the close while busy, the restore question).
#include "ClientHarness.h"
#include "CloudDiskFake.h"
#include "GuiWait.h"
#include "OlderLayoutStore.h"
#include "ZipFiles.h"
#include "maintenance/StoreQueries.h"
#include "netdisk/NetDiskStandIn.h"

#include "client/MVGetJsonData.h"
#include "cloud/NetDiskBackupRules.h"
#include "cloud/NetDiskDlg.h"
#include "cloud/netdisk/NetDiskClient.h"
#include "maintenance/StoreTakeOver.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/Paths.h>

#include <ByteFiles.h>
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;
using namespace netdiskbackup;
using oxa::test::NetDiskStandIn;

// The guid is part of the backup names and is pasted unescaped into regular expressions below, so
// it must not contain characters with a meaning there; hyphens outside brackets are literal.
constexpr const char16_t* kGuid = u"3f2a-11-7c-shop";

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString Native(const fs::path& file)
{
    return platform::FromNativePath(file.string());
}

std::string Bytes(const fs::path& file)
{
    return ReadFileBytes(file);
}

// Binary mode keeps line-end bytes from being translated, and truncation makes the file really
// shorter when a cut copy is written over a longer one.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The restore's and the backup's leftovers in the folder.
std::vector<std::string> Leftovers(const fs::path& folder)
{
    // The prefix check is a search anchored at position 0. The folder is not walked into its
    // subfolders, so the files on the test's disk under "cloud" do not count. The tests give their
    // own working files names such as "case.zip" or "other.db", which do not match either.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("data_", 0) == 0 || name == "NetDiskRestore" || name == "datatemp.db" || name == "dataold.tmp")
            names.push_back(name);
    }
    return names;
}

// The rules run without a service; the service, the main window and the disk
// are made on first use.
class CloudDiskBackup : public ::testing::Test {
protected:
    // Order matters here: the harness comes first, then the main window's values, then the disk,
    // whose folder lies inside the harness's work folder. Later calls return the same harness.
    ClientHarness& H()
    {
        if (!m_h) {
            m_h = std::make_unique<ClientHarness>();
            g_pMainDlg = &m_h->Main();
            m_h->Main().m_bIsAdmin = 1;
            m_h->Main().m_strShopGuid = kGuid;
            m_h->Main().m_strCloudAccount = u"owner@shop";
            // The restore hands databases of the older layout to this function. It is set on the
            // class, not on one dialog, so it holds for the dialogs that tests create themselves
            // too.
            CNetDiskDlg::SetTakeOver(&oldledger::TakeOverCloudBackup);
            // Folder() calls H() again. That inner call returns at once because m_h is already
            // set; filling m_h after this line would recurse without end.
            m_disk = std::make_unique<CloudDiskFake>(Folder() / "cloud");
            ClientHarness::TakeBoxes();
        }
        return *m_h;
    }
    // The answer to message boxes is set through a static function and would carry over into the
    // next test, so it goes back to 1. Tests of the plain rules have made no harness and skip
    // this.
    void TearDown() override
    {
        if (m_h)
            ClientHarness::AnswerBoxesWith(1);
    }
    fs::path Folder() { return fs::path(H().NativeWorkPath()); }
    CloudDiskFake& Disk()
    {
        // Makes sure that the disk exists before it is dereferenced, whichever helper a test calls
        // first.
        H();
        return *m_disk;
    }

    // A dialog object over the test's disk, not shown: its work runs on the test's thread.
    std::unique_ptr<CNetDiskDlg> Dialog()
    {
        // The main window has to carry the shop's guid and account before a dialog is built over
        // it.
        H();
        auto dlg = std::make_unique<CNetDiskDlg>();
        // Replacing the operations is what puts the dialog on the test's disk; a dialog made
        // without this line talks to the cloud client.
        dlg->m_ops = Disk().Ops();
        return dlg;
    }

    // A text picture of the store's contents. Comparing it before and after a step is how the
    // tests tell whether the store was changed, replaced or left alone.
    std::string Store() { return StoreSummary(H()); }
    // Serves as a small visible change of the store. A failed assert leaves only this helper, so
    // the test itself goes on.
    void AddUnit(const CString& name) { ASSERT_TRUE(CMVGetJsonData().AddUnit(name)); }

    // The store as a current-layout file, the way the service backs it up.
    fs::path StoreCopy(const char* name)
    {
        const fs::path file = Folder() / name;
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().BackupData(Native(file), reply));
        return file;
    }
    // A file of this shop's backups on the disk, with the bytes of source.
    std::string AddBackup(const fs::path& source, long long mtime, CloudDiskFake::File file = {})
    {
        // The default name has the same date for each file that uses it. That does no harm,
        // because the newest backup is chosen by mtime and not by the date in its name.
        if (file.name.empty())
            file.name = "data_20240105093012_" + Utf8(kGuid) + ".zip";
        file.mtime = mtime;
        return Disk().Add(source, file);
    }

    // Members are destroyed in reverse order, so the disk goes before the harness that owns the
    // folder it lies in.
    std::unique_ptr<ClientHarness> m_h;
    std::unique_ptr<CloudDiskFake> m_disk;
};

TEST_F(CloudDiskBackup, NamesDatesAndRemindersFollowTheirRules)
{
    // The stamp has two digits for month, day and hour, so 5 January, 9:30:12 becomes
    // 20240105093012. The extension is not part of this name.
    EXPECT_EQ(BackupName(CTime(2024, 1, 5, 9, 30, 12), u"abc"), CString(u"data_20240105093012_abc"));
    EXPECT_EQ(KeepThroughLast(u"C:\\w\\data_1.zip", u'.'), CString(u"C:\\w\\data_1."));
    EXPECT_EQ(KeepThroughLast(u"C:\\w\\data_1.zip", u'\\'), CString(u"C:\\w\\"));
    // Without the separator the whole text comes back, not an empty one.
    EXPECT_EQ(KeepThroughLast(u"nodot", u'.'), CString(u"nodot"));

    const CTime parsed = ParseDateTime(u"2024-01-05 09:30:12");
    EXPECT_EQ(parsed.Format(u"%Y-%m-%d %H:%M:%S"), CString(u"2024-01-05 09:30:12"));
    EXPECT_EQ(ParseDateTime(u"2024-01-05").Format(u"%H:%M:%S"), CString(u"00:00:00")) << "missing numbers are 0";
    EXPECT_EQ(ListedTimeText(u"not a number"), CString());
    // The expected text and the seconds come from the same local time, so the check holds in
    // whatever time zone it runs.
    const CTime stamp(2024, 3, 1, 8, 0, 0);
    EXPECT_EQ(ListedTimeText(CString(std::to_string(stamp.GetTime()).c_str())), CString(u"2024-03-01 08:00:00"));

    // Whole days are counted and the rest dropped: 3 days and 1 hour read as 3 days, while 2 days
    // and 23 hours, still 2 whole days, count as recent.
    struct Age {
        long long seconds;
        CString text;
    } ages[] = {
        {60, kRecent},
        {2 * 86400 + 23 * 3600, kRecent},
        {3 * 86400 + 3600, u"您已经有3天没有备份数据了！请及时备份数据！"},
        {40 * 86400, u"您已经有40天没有备份数据了！请及时备份数据！"},
    };
    for (const Age& age : ages)
        EXPECT_EQ(ReminderText(age.seconds), age.text) << age.seconds;

    // Two conditions have to meet: the name starts with "data_", and the guid occurs in it. The
    // start is strict, the guid is looked for anywhere, which is why the longer "abcd" also
    // matches "abc".
    struct Name {
        CString name;
        CString guid;
        bool shop;
    } names[] = {
        {u"data_20240105093012_abc.zip", u"abc", true},
        {u"data_20240105093012_abcd.zip", u"abc", true},  // the guid is looked for, as the disk's keyword
        {u"data_20240105093012_xyz.zip", u"abc", false},  // another shop's
        {u"photo_abc.zip", u"abc", false},                 // no backup
        {u"xdata_1_abc.zip", u"abc", false},
        {u"data_20240105093012_.zip", u"", false},         // without a guid nothing is this shop's
    };
    for (const Name& n : names)
        EXPECT_EQ(IsShopBackup(n.name, n.guid), n.shop) << Utf8(n.name);

    // The name comes from the disk's list and becomes a local file name. What stands before the
    // last slash or backslash is cut off, so the download stays in its folder. If ".." or nothing
    // remains, the result is empty and there is no file to write.
    struct Download {
        CString name;
        CString ext;
        CString file;
    } downloads[] = {
        {u"data_1_abc.zip", u"zip", u"data_1_abc.zip"},
        {u"data_1_abc", u"", u"data_1_abc.zip"},           // no "ext": ".zip" added
        {u"..\\..\\data_1_abc.zip", u"zip", u"data_1_abc.zip"},
        {u"sub/../data_1_abc.zip", u"zip", u"data_1_abc.zip"},
        {u"data/..", u"zip", u""},
        {u"dir/", u"zip", u""},
    };
    for (const Download& d : downloads) {
        BackupRecord record;
        record.name = d.name;
        record.ext = d.ext;
        EXPECT_EQ(DownloadName(record), d.file) << Utf8(d.name);
    }
    EXPECT_EQ(ListedSize(u"1024"), 1024);
    // A size of -1 means unknown. "12kb" is unknown as a whole and is not read as 12.
    EXPECT_EQ(ListedSize(u"-1"), -1);
    EXPECT_EQ(ListedSize(u"12kb"), -1);
}

TEST_F(CloudDiskBackup, TheNewestOfThisShopsBackupsIsFoundOverEveryPage)
{
    // A page of folders, then files: another shop's newer backup, a file that is
    // no backup, two of this shop's on different pages.
    struct Entry {
        bool folder;
        const char* name;
        long long mtime;
    };
    // The list has 44 entries: folders at 0 to 19, three files at 20 to 22, folders at 23 to 42
    // and the wanted backup at 43. The first page thus holds no file at all, and the newest backup
    // lies on the third page.
    std::vector<Entry> entries;
    for (int i = 0; i < 20; ++i)
        entries.push_back({true, "folder", 0});
    // The highest mtime belongs to another shop, so a search that compared times before names
    // would pick this entry.
    entries.push_back({false, "data_20240101000000_other.zip", 900});
    entries.push_back({false, "notes_abc.txt", 800});
    entries.push_back({false, "data_20240102000000_abc.zip", 200});
    for (int i = 0; i < 20; ++i)
        entries.push_back({true, "folder", 0});
    entries.push_back({false, "data_20240103000000_abc.zip", 300});

    std::vector<int> offsets;
    // Plays the disk's list call and notes the offset of each request. The fields follow the
    // reply's mixed form: is_dir is a number, mtime and size are texts.
    auto fetch = [&](int offset, int limit, Json::Value& reply, CString&) -> BOOL {
        offsets.push_back(offset);
        reply["errcode"] = 0;
        reply["count"] = static_cast<int>(entries.size());
        reply["data"] = Json::Value(Json::arrayValue);
        // An offset beyond the list leaves "data" an empty array, the page on which the search
        // stops.
        for (int at = offset; at < offset + limit && at < static_cast<int>(entries.size()); ++at) {
            Json::Value entry;
            entry["is_dir"] = entries[at].folder ? 1 : 0;
            entry["name"] = entries[at].name;
            entry["file_id"] = std::string("id-") + entries[at].name;
            entry["mtime"] = std::to_string(entries[at].mtime);
            entry["size"] = "10";
            entry["ext"] = "zip";
            reply["data"].append(entry);
        }
        return TRUE;
    };
    BackupRecord record;
    CString error;
    ASSERT_TRUE(FindNewestBackup(fetch, u"abc", record, error));
    EXPECT_EQ(record.name, CString(u"data_20240103000000_abc.zip"));
    EXPECT_EQ(record.fileId, CString(u"id-data_20240103000000_abc.zip"));
    // With 20 entries a page, the third page holds just 4 of the 44 entries. The request at 60
    // shows that neither a short page nor the reply's count ends the walk.
    EXPECT_EQ(offsets, (std::vector<int>{0, 20, 40, 60})) << "pages of folders are walked on until an empty page";

    // The record still holds the backup found above, so the empty id shows that a search without a
    // match clears it.
    ASSERT_TRUE(FindNewestBackup(fetch, u"nobody", record, error));
    EXPECT_TRUE(record.fileId.IsEmpty()) << "only another shop's backups: nothing is offered";
    ASSERT_TRUE(FindNewestBackup(fetch, CString(), record, error));
    EXPECT_TRUE(record.fileId.IsEmpty()) << "without the shop's guid nothing is offered";

    // The three ways a list can fail: the request did not go through, the disk refused with words
    // of its own, or it refused without any. The general text stands in where the disk gave none.
    struct Failure {
        BOOL sent;
        int errcode;
        const char* description;
        CString text;
    } failures[] = {
        {FALSE, 0, "", kListFailed},
        {TRUE, 7, "令牌已失效", u"令牌已失效"},
        {TRUE, 7, "", kListFailed},
    };
    for (const Failure& f : failures) {
        auto failing = [&](int, int, Json::Value& reply, CString&) -> BOOL {
            reply["errcode"] = f.errcode;
            // Texts of a parsed reply are bytes of code page 936.
            reply["description"] = platform::ToBytes(platform::Utf8ToWide(f.description), 936);
            return f.sent;
        };
        // The text of the row before must not pass for this row's answer.
        error.Empty();
        EXPECT_FALSE(FindNewestBackup(failing, u"abc", record, error));
        EXPECT_EQ(error, f.text) << Utf8(error);
        EXPECT_TRUE(record.fileId.IsEmpty());
    }
}

TEST_F(CloudDiskBackup, ABackupUploadsTheZippedStoreUnderItsNameAndLeavesNoFile)
{
    // The work functions return an Outcome that says what to show: a balloon with the control it
    // points at, a box, or new label texts. That lets the tests check the result without a window.
    auto dlg = Dialog();
    CNetDiskDlg::Outcome outcome = dlg->BackupToNetDisk();
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    EXPECT_EQ(outcome.strBalloon, CString(kUploaded));
    EXPECT_EQ(outcome.nBalloonAt, CNetDiskDlg::IDC_BACKUP);
    EXPECT_EQ(outcome.strReminder, CString(kJustBackedUp));
    EXPECT_EQ(outcome.strLastBackup.Find(kLastBackup), 0);
    ASSERT_EQ(Disk().uploadedNames.size(), 1u);
    const std::string name = Disk().uploadedNames.front();
    // The fourteen digits are year, month, day, hour, minute and second.
    EXPECT_TRUE(std::regex_match(name, std::regex("data_[0-9]{14}_" + Utf8(kGuid) + "\\.zip"))) << name;
    EXPECT_TRUE(Leftovers(Folder()).empty());

    // The archive holds the store's copy alone, named as the backup.
    const fs::path stored = Disk().StoredPath("f1");
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with its directory on opening, so a
    // badly formed archive already fails here.
    zip_t* archive = zip_open(stored.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 1);
    // Cuts the four characters of ".zip" and puts ".db" in their place, so the entry and the
    // archive share one base name.
    EXPECT_EQ(std::string(zip_get_name(archive, 0, 0)), name.substr(0, name.size() - 4) + ".db");
    zip_close(archive);

    // A refused upload shows the disk's words and leaves nothing behind.
    Disk().bUploadFails = true;
    Disk().uploadError = u"上传失败：空间不足";
    outcome = dlg->BackupToNetDisk();
    EXPECT_FALSE(outcome.bOk);
    EXPECT_EQ(outcome.strBoxText, CString(u"上传失败：空间不足"));
    EXPECT_EQ(outcome.strBoxCaption, CString(kDiskName));
    EXPECT_TRUE(Leftovers(Folder()).empty());

    // Without the shop's guid the backup could never be found: it is not made.
    dlg->m_strShopGuid.Empty();
    outcome = dlg->BackupToNetDisk();
    EXPECT_FALSE(outcome.bOk);
    EXPECT_EQ(outcome.strBoxText, CString(kNoShopGuid));
    // The refused upload was counted as well, so 2 means one stored and one refused. A third would
    // show that the backup without a guid had reached the disk.
    EXPECT_EQ(Disk().uploadedNames.size(), 2u);
}

TEST_F(CloudDiskBackup, TheRestoreBringsBackTheNewestBackupAndRestarts)
{
    auto dlg = Dialog();
    AddUnit(u"备份前单位");
    // A fixed upload time makes this backup older than the one added below with 2000, whatever the
    // clock says.
    Disk().uploadTime = 1000;
    ASSERT_TRUE(dlg->BackupToNetDisk().bOk);
    const std::string backedUp = Store();
    AddUnit(u"备份后单位");
    // Shows that the summary notices an added unit. Without that, the comparison after the restore
    // would prove nothing.
    ASSERT_NE(Store(), backedUp);

    CNetDiskDlg::Outcome outcome = dlg->RestoreFromNetDisk();
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    EXPECT_TRUE(outcome.bRestart);
    EXPECT_EQ(outcome.strBoxCaption, CString(u"提示信息"));
    EXPECT_EQ(outcome.strBoxText, CString(u"数据恢复成功！") + dlg->m_strProgramTitle + u"软件稍后会重新启动！");
    EXPECT_EQ(Store(), backedUp);
    EXPECT_TRUE(Leftovers(Folder()).empty()) << "the download and its folder are gone";

    // A record without "ext" is the database itself, not an archive.
    AddUnit(u"裸库后单位");
    CloudDiskFake::File bare;
    // This name has no ".zip" either, as the shop's own backups have. Its date is older than the
    // upload's, but its mtime of 2000 against 1000 makes it the newest.
    bare.name = "data_20240106000000_" + Utf8(kGuid);
    bare.ext = "";
    AddBackup(StoreCopy("bare.db"), 2000, bare);
    // Nothing changes the store between the copy and this summary, so the text describes what the
    // copy holds.
    const std::string bareStore = Store();
    AddUnit(u"裸库之后");
    outcome = dlg->RestoreFromNetDisk();
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    EXPECT_EQ(Store(), bareStore);
    fs::remove(Folder() / "bare.db");
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

TEST_F(CloudDiskBackup, ADamagedOrStrangeDownloadIsRefusedAndTheStoreStays)
{
    const fs::path copy = StoreCopy("good.db");
    const std::string db = Bytes(copy);
    const fs::path good = Folder() / "good.zip";
    MakeZip(good, {{"data_20240105093012_" + Utf8(kGuid) + ".db", db}});
    const std::string zipBytes = Bytes(good);
    // The unit is added after the copy was made, so the store differs from the archived one and a
    // restore that went through by mistake would show.
    AddUnit(u"恢复前单位");
    const std::string before = Store();

    // A case damages the backup in one of two ways: it builds an archive with the given entries,
    // or it takes the good archive and changes the file once it has been downloaded.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;  // empty: the good archive
        std::function<void(const fs::path&)> change;
        long long listedSize = -1;
    } cases[] = {
        {"a flipped byte", {}, [&](const fs::path& f) {
             std::string bytes = zipBytes;
             // An exclusive or with a non-zero value changes the byte whatever it was, and the
             // file keeps its length, so comparing sizes cannot find the damage.
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
             WriteBytes(f, bytes);
         }},
        {"a cut file", {}, [&](const fs::path& f) { WriteBytes(f, zipBytes.substr(0, zipBytes.size() / 2)); }},
        {"a cut file at its listed size", {}, [&](const fs::path& f) { WriteBytes(f, zipBytes.substr(0, 300)); }, 300},
        {"a path entry", {{"../data_x.db", db}}, {}},
        {"a folder entry", {{"sub/data_x.db", db}}, {}},
        {"two entries", {{"data_x.db", db}, {"data_y.db", db}}, {}},
        {"no database entry", {{"data_x.txt", db}}, {}},
        {"no database inside", {{"data_x.db", std::string(4096, 'x')}}, {}},
        {"a damaged database", {{"data_x.db", db.substr(0, db.size() / 2)}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path archive = Folder() / "case.zip";
        if (c.entries.empty())
            fs::copy_file(good, archive, fs::copy_options::overwrite_existing);
        else
            MakeZip(archive, c.entries);
        CloudDiskFake::File file;
        file.listedSize = c.listedSize;
        // Files of earlier cases stay on the disk. The mtime grows with the index, from 5000 to
        // 5008 over the nine cases, so the current one is the newest and gets restored.
        AddBackup(archive, 5000 + (&c - cases), file);
        // Replaces the change of the case before; cases with their own entries have an empty
        // function, so their download stays as it was stored.
        Disk().changeDownload = c.change;
        auto dlg = Dialog();
        const CNetDiskDlg::Outcome outcome = dlg->RestoreFromNetDisk();
        EXPECT_FALSE(outcome.bOk);
        EXPECT_FALSE(outcome.bRestart);
        EXPECT_EQ(outcome.strBoxText, CString(kDamaged));
        EXPECT_EQ(Store(), before);
        fs::remove(archive);
        const std::vector<std::string> left = Leftovers(Folder());
        // The message is evaluated only when the check fails, and then the list has a first
        // element; for an empty list front() is not reached.
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

TEST_F(CloudDiskBackup, OtherEditionsAreRefusedAndAnOldLedgerConverts)
{
    H();
    AddUnit(u"原有单位");
    const std::string before = Store();
    // Builds a database of the older layout and packs it. A Warehouse table marks an edition that
    // the restore refuses, so the ledgers that are meant to get further have it dropped.
    auto ledger = [&](const char* name, bool keepWarehouse, const std::function<void(OlderLayoutStore&)>& rows) {
        OlderLayoutStore older;
        if (!keepWarehouse)
            older.Exec(u"DROP TABLE Warehouse");
        rows(older);
        // The database is closed before its file is copied, so that the copy holds all the rows
        // written above.
        older.db().close();
        const fs::path db = Folder() / (std::string(name) + ".db");
        fs::copy_file(older.path(), db, fs::copy_options::overwrite_existing);
        const fs::path archive = Folder() / (std::string(name) + ".zip");
        MakeZip(archive, {{std::string(name) + ".db", Bytes(db)}});
        fs::remove(db);
        return archive;
    };
    // Puts the archive on the disk and restores with a new dialog. The callers pass 100, 200 and
    // 300, so the ledger just added is the newest although they share one name. The disk has its
    // own copy, so the local archive can go first.
    auto restore = [&](const fs::path& archive, long long mtime) {
        AddBackup(archive, mtime);
        fs::remove(archive);
        return Dialog()->RestoreFromNetDisk();
    };

    CNetDiskDlg::Outcome outcome = restore(ledger("warehouse", true, [](OlderLayoutStore&) {}), 100);
    EXPECT_FALSE(outcome.bOk);
    EXPECT_EQ(outcome.strBoxText, CString(oldledger::kCloudNotThisProduct));
    EXPECT_EQ(Store(), before);

    // This ledger passes the edition check, but its two purchase tables are missing, so the
    // failure comes from within the conversion. The store has to survive that as well as an early
    // refusal.
    outcome = restore(ledger("failing", false, [](OlderLayoutStore& l) {
                          l.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (8, "
                                 u"'R8', '半途货品', '个')");
                          l.Exec(u"DROP TABLE PurBillItems");
                          l.Exec(u"DROP TABLE PurBills");
                      }),
                      200);
    EXPECT_FALSE(outcome.bOk);
    EXPECT_GE(outcome.strBoxText.Find(u"当前数据没有改变"), 0) << Utf8(outcome.strBoxText);
    EXPECT_EQ(Store(), before) << "a failing step leaves the store as it was";
    EXPECT_TRUE(Leftovers(Folder()).empty());

    outcome = restore(ledger("ledger", false, [](OlderLayoutStore& l) {
                          l.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (7, "
                                 u"'R7', '旧账货品', '旧单位')");
                      }),
                      300);
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    EXPECT_TRUE(outcome.bRestart);
    Json::Value request;
    // The query goes straight to the service, so it shows that the converted product is in the
    // store now being served.
    request["cmd"] = "sele_sql";
    request["sql"] = "SELECT code FROM products WHERE code = 'R7'";
    EXPECT_NE(H().Raw(request).toStyledString().find("R7"), std::string::npos);
    // The conversion replaces the store and does not merge into it: the unit added at the start is
    // gone.
    EXPECT_EQ(Store().find("原有单位"), std::string::npos) << "the converted ledger replaced the store";
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

TEST_F(CloudDiskBackup, WithoutThisShopsBackupNothingIsRestored)
{
    // Only another shop's backup and a file that is no backup lie in the folder.
    const fs::path copy = StoreCopy("other.db");
    const fs::path archive = Folder() / "other.zip";
    // The archive is a good one and is stored under both names, so nothing but the names can keep
    // it from being restored.
    MakeZip(archive, {{"data_20240105093012_other.db", Bytes(copy)}});
    CloudDiskFake::File other;
    other.name = "data_20240105093012_other.zip";
    AddBackup(archive, 100, other);
    CloudDiskFake::File notes;
    notes.name = "notes.txt";
    AddBackup(archive, 200, notes);
    fs::remove(archive);
    fs::remove(copy);
    const std::string before = Store();

    auto dlg = Dialog();
    // Having no backup is a normal result of a lookup: bOk is true and bHasBackup is false. The
    // restore itself reports the same state with bOk false, so a caller has to look at both flags.
    CNetDiskDlg::Outcome outcome = dlg->LoadBackupInfo();
    ASSERT_TRUE(outcome.bOk);
    EXPECT_FALSE(outcome.bHasBackup);
    EXPECT_EQ(outcome.strReminder, CString(kNoBackupReminder));
    EXPECT_EQ(outcome.strLastBackup, CString(kNoBackupLast));

    outcome = dlg->LookUpForRestore();
    EXPECT_TRUE(outcome.bOk);
    EXPECT_FALSE(outcome.bHasBackup);
    EXPECT_EQ(outcome.strBalloon, CString(kNoBackupBalloon));

    outcome = dlg->RestoreFromNetDisk();
    EXPECT_FALSE(outcome.bOk);
    // This refusal comes as a balloon at the restore button, while failures of the disk come as a
    // box.
    EXPECT_EQ(outcome.strBalloon, CString(u"您还没有在岚舟云盘备份过") + dlg->m_strProgramTitle + u"数据！");
    EXPECT_EQ(outcome.nBalloonAt, CNetDiskDlg::IDC_RESTORE);
    EXPECT_EQ(Store(), before);

    // A failed sign-in reaches the box with the disk's words.
    Disk().bLoginFails = true;
    Disk().loginError = u"登陆岚舟云盘失败，请检查网络是否畅通！\n";
    outcome = dlg->LoadBackupInfo();
    EXPECT_FALSE(outcome.bOk);
    EXPECT_EQ(outcome.strBoxCaption, CString(kDiskName));
    EXPECT_EQ(outcome.strBoxText, Disk().loginError);
}

// The dialog over the client and the open API's stand-in: the backup lands in
// the shop's data folder, its restore brings the store back, a damaged copy on
// the disk and another shop's backup are not restored.
TEST_F(CloudDiskBackup, TheClientCarriesTheBackupToTheDiskAndBack)
{
    // The main window and the work folder have to be ready first; this test builds its dialog
    // without the helper that would otherwise see to it.
    H();
    NetDiskStandIn api;
    NetDiskSession::Instance().Reset();
    SetNetDiskConfig({CString(platform::Utf8ToWide(api.ApiBase())), CString(platform::Utf8ToWide(NetDiskStandIn::kClientId)),
                      CString(platform::Utf8ToWide(NetDiskStandIn::kClientSecret)), u"192.168.10.20"});
    // Supplies the account, the password and the shop's guid that the client signs in with, in
    // place of the program's own source.
    SetNetDiskIdentitySource([](int) {
        return NetDiskIdentity{CString(platform::Utf8ToWide(NetDiskStandIn::kAccount)),
                               CString(platform::Utf8ToWide(NetDiskStandIn::kPassword)), kGuid, CString()};
    });
    struct Reset {
        ~Reset()
        {
            SetNetDiskIdentitySource({});
            SetNetDiskConfig({});
            NetDiskSession::Instance().Reset();
        }
    } reset;

    // Another shop's newer backup lies in the folder from the start.
    const fs::path other = StoreCopy("other.db");
    const fs::path otherZip = Folder() / "other.zip";
    MakeZip(otherZip, {{"data_20991231000000_other.db", Bytes(other)}});
    // The mtime is 31 December 2099, later than a backup made today. A search that ignored the
    // guid would choose this file.
    api.AddFile("data", "data_20991231000000_other.zip", Bytes(otherZip), "4102358400");
    fs::remove(other);
    fs::remove(otherZip);

    auto dlg = std::make_unique<CNetDiskDlg>();
    CNetDiskDlg::Outcome outcome = dlg->LoadBackupInfo();
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    EXPECT_FALSE(outcome.bHasBackup) << "another shop's backup is not offered";

    AddUnit(u"云盘前单位");
    outcome = dlg->BackupToNetDisk();
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    // The backup does not change the store, so the summary taken right after it also describes the
    // uploaded copy.
    const std::string backedUp = Store();
    std::string backupId;
    for (const auto& [id, file] : api.Files())
        if (file.name.find(Utf8(kGuid)) != std::string::npos) {
            backupId = id;
            EXPECT_EQ(file.folderId, api.FolderIdOf("data"));
            EXPECT_TRUE(std::regex_match(file.name, std::regex("data_[0-9]{14}_" + Utf8(kGuid) + "\\.zip")))
                << file.name;
        }
    ASSERT_FALSE(backupId.empty());
    AddUnit(u"云盘后单位");

    // A flipped byte on the disk: refused, the store as it is.
    const std::string good = api.Files()[backupId].bytes;
    std::string flipped = good;
    // The length stays the same, so a comparison with the listed size passes and the refusal has
    // to come from the contents.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x21);
    api.ReplaceFileBytes(backupId, flipped);
    const std::string changed = Store();
    outcome = dlg->RestoreFromNetDisk();
    EXPECT_FALSE(outcome.bOk);
    EXPECT_EQ(outcome.strBoxText, CString(kDamaged));
    EXPECT_EQ(Store(), changed);
    EXPECT_TRUE(Leftovers(Folder()).empty());

    // The same dialog is used again, which shows that a refused restore does not stand in the way
    // of the next one.
    api.ReplaceFileBytes(backupId, good);
    outcome = dlg->RestoreFromNetDisk();
    ASSERT_TRUE(outcome.bOk) << Utf8(outcome.strBoxText);
    EXPECT_TRUE(outcome.bRestart);
    EXPECT_EQ(Store(), backedUp);
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

// The dialog's window over the test's disk: made modeless, its start job run.
TEST_F(CloudDiskBackup, TheWindowShowsTheLastBackupAndGuardsItsWork)
{
    const fs::path copy = StoreCopy("recent.db");
    const fs::path archive = Folder() / "recent.zip";
    MakeZip(archive, {{"data_x.db", Bytes(copy)}});
    // The time is taken from the clock, since a fixed date would grow older than the recent range
    // and change the label.
    AddBackup(archive, static_cast<long long>(std::time(nullptr)) - 60);

    auto dlg = Dialog();
    ASSERT_TRUE(dlg->Create(CNetDiskDlg::IDD, nullptr));
    // Checked right after the window is made, before the test waits for the lookup to end.
    EXPECT_EQ(dlg->BusyFlag(), 0) << "the start's lookup leaves the dialog closable";
    // The restore button comes on when the lookup has finished, so it serves as the sign that the
    // labels below have their final texts.
    ASSERT_TRUE(WaitFor([&] { return dlg->GetDlgItem(CNetDiskDlg::IDC_RESTORE)->IsWindowEnabled() != FALSE; }));
    CString text;
    dlg->GetDlgItem(CNetDiskDlg::IDC_REMINDER)->GetWindowText(text);
    EXPECT_EQ(text, CString(kRecent)) << "a backup made a minute ago is recent";
    dlg->GetDlgItem(CNetDiskDlg::IDC_LAST_BACKUP)->GetWindowText(text);
    EXPECT_EQ(text.Find(kLastBackup), 0);
    dlg->GetDlgItem(CNetDiskDlg::IDC_ACCOUNT)->GetWindowText(text);
    EXPECT_EQ(text, CString(u"owner@shop"));
    // Reads the control's own visible bit. IsWindowVisible would also depend on whether the parent
    // is shown.
    EXPECT_NE(dlg->GetDlgItem(CNetDiskDlg::IDC_BACKUP)->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_TRUE(dlg->GetDlgItem(CNetDiskDlg::IDC_RESTORE)->IsWindowEnabled());
    EXPECT_EQ(dlg->GetDlgItem(CNetDiskDlg::IDC_LOADING)->GetStyle() & WS_VISIBLE, 0u) << "the animation is hidden again";

    // Escape and Return are swallowed.
    for (WPARAM key : {static_cast<WPARAM>(VK_ESCAPE), static_cast<WPARAM>(VK_RETURN)}) {
        MSG msg{};
        msg.hwnd = dlg->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(dlg->PreTranslateMessage(&msg));
    }

    // No to the restore question: both buttons back on, nothing restored, the dialog closable.
    ClientHarness::TakeBoxes();
    // The answer is set before the button's handler runs, because the question comes up while the
    // test is waiting for the work to end.
    ClientHarness::AnswerBoxesWith(2);
    dlg->OnRestore();
    ASSERT_TRUE(WaitFor([&] { return dlg->BusyFlag() == 0; }));
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(kRestoreCaption));
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(boxes[0].buttonMode, 4);
    EXPECT_TRUE(dlg->GetDlgItem(CNetDiskDlg::IDC_RESTORE)->IsWindowEnabled());
    EXPECT_TRUE(dlg->GetDlgItem(CNetDiskDlg::IDC_BACKUP)->IsWindowEnabled());

    // The close while a backup runs warns and stays; a failed backup leaves the dialog closable.
    Disk().bUploadFails = true;
    Disk().uploadError = u"上传失败";
    // The handler returns while the backup is still under way. The checks up to the next wait rely
    // on that: the flag is 1, the button is off and a close is refused.
    dlg->OnBackup();
    EXPECT_EQ(dlg->BusyFlag(), 1);
    EXPECT_FALSE(dlg->GetDlgItem(CNetDiskDlg::IDC_BACKUP)->IsWindowEnabled());
    dlg->OnCloseButton();
    // Takes the warning out of the record, so the count after the wait covers the failed upload's
    // box alone.
    boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, CString(kBackingUp));
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
    ASSERT_TRUE(WaitFor([&] { return dlg->BusyFlag() == 0; }));
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"上传失败"));
    EXPECT_TRUE(dlg->GetDlgItem(CNetDiskDlg::IDC_BACKUP)->IsWindowEnabled());

    // A failed sign-in at the restore button: its box, the dialog ready and closable.
    Disk().bLoginFails = true;
    Disk().loginError = u"登陆岚舟云盘失败，请检查网络是否畅通！\n";
    dlg->OnRestore();
    ASSERT_TRUE(WaitFor([&] { return dlg->BusyFlag() == 0; }));
    // A single box means that the restore question did not come up: the disk is asked first, and
    // its failure ends the work.
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(kDiskName));
    EXPECT_EQ(boxes[0].text, Disk().loginError);
    EXPECT_TRUE(dlg->GetDlgItem(CNetDiskDlg::IDC_RESTORE)->IsWindowEnabled());
    // A modeless window does not end with a return value as a modal one does, so it is destroyed
    // here while its dialog object is still alive.
    dlg->DestroyWindow();
}

} // namespace
} // namespace oxa::test
