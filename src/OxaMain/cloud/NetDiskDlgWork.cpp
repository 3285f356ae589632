// CNetDiskDlg: the newest-backup lookup, the backup and the restore. Each
// runs on the dialog's worker and answers an Outcome for the window; only a
// restore's note ("下载文件完成…") is posted while it runs. A restore takes
// only what it can trust: the download lands in a folder of its own, the
// archive must hold one plain ".db" file and match the listed size, and the
// store changes only by the service's takeover.
#include "cloud/NetDiskDlg.h"

#include "client/MVGetJsonData.h"
#include "cloud/NetDiskList.h"
#include "cloud/netdisk/NetDiskClient.h"

#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/SuperLog.h>
#include <platform/Time.h>
#include <platform/kits/Packlet.h>

#include <filesystem>
#include <mutex>
#include <system_error>

using namespace netdiskbackup;

namespace {

namespace fs = std::filesystem;

// Guards g_takeOver, which SetTakeOver writes and a restore reads on its worker thread.
std::mutex g_takeOverLock;
// One handler for every dialog of the process. It is empty until SetTakeOver supplies one, and a
// restore that finds it empty stops with kRestoreError before the store is touched.
CNetDiskDlg::TakeOver g_takeOver;

void Log(const CString& strText)
{
    CSuperLog::WriteLog(strText, 1, true);
}

void RemoveFile(const CString& strPath)
{
    if (!strPath.IsEmpty())
        ::DeleteFile(strPath);
}

// The restore's own folder under the work path: made empty, removed on every way out.
class RestoreFolder {
public:
    // Clears first and creates second, so that files left by an interrupted restore cannot mix
    // with this download. Creation errors are dropped here, so the caller has to ask Exists()
    // before using Path().
    explicit RestoreFolder(const CString& strWorkPath) : m_path(strWorkPath + u"\\NetDiskRestore")
    {
        Remove();
        std::error_code error;
        fs::create_directories(fs::path(platform::NativePath(m_path)), error);
    }
    // Also deletes the downloaded archive and the extracted database, so nothing may use a path
    // inside the folder after this object is gone.
    ~RestoreFolder() { Remove(); }
    // A copy would remove the folder while the other object still relies on it.
    RestoreFolder(const RestoreFolder&) = delete;
    RestoreFolder& operator=(const RestoreFolder&) = delete;
    const CString& Path() const { return m_path; }
    // An error while asking counts as "not there", because is_directory returns false when it sets
    // the error code.
    bool Exists() const
    {
        std::error_code error;
        return fs::is_directory(fs::path(platform::NativePath(m_path)), error);
    }

private:
    // The error_code overload reports a failed removal instead of throwing filesystem_error, which
    // matters because the destructor calls this. A missing folder is no error.
    void Remove()
    {
        std::error_code error;
        fs::remove_all(fs::path(platform::NativePath(m_path)), error);
    }
    CString m_path;
};

// Returns -1 when the size can't be read, for instance for a missing file. No real file has that
// size, so comparing the result with a known size of zero or more also proves that the file
// exists.
long long FileSize(const CString& strPath)
{
    std::error_code error;
    const auto size = fs::file_size(fs::path(platform::NativePath(strPath)), error);
    return error ? -1 : static_cast<long long>(size);
}

// The one plain ".db" file of the archive, or empty when the archive holds
// anything else, is damaged or does not pass the zip check.
bool SingleDatabaseEntry(const CString& strArchive, PackletEntry& entry)
{
    // Exactly one entry is accepted: an empty archive and one with a second file beside the
    // database both fail.
    std::vector<PackletEntry> entries;
    if (!PackletListEntries(strArchive, entries) || entries.size() != 1)
        return false;
    // The entry is copied out before its name is checked, so the caller may use it only when the
    // result is true.
    entry = entries.front();
    const CString& name = entry.strName;
    // The caller appends this name to the restore folder's path. A separator or a colon could make
    // it point to another folder or drive.
    if (!entry.bRegular || name.Find(u'/') >= 0 || name.Find(u'\\') >= 0 || name.Find(u':') >= 0)
        return false;
    // The ending is compared in lower case, so "SHOP.DB" passes. The length test below turns away
    // a bare ".db", which has no base name.
    CString ending = name.Right(3);
    ending.MakeLower();
    return name.GetLength() > 3 && ending == u".db" && PlainBaseName(name) == name;
}

CString WithTitle(const char16_t* before, const CString& strTitle, const char16_t* after)
{
    return CString(before) + strTitle + after;
}

} // namespace

// May be called while a restore runs: that restore works with the copy it took under the same
// lock, and a later one sees the new handler.
void CNetDiskDlg::SetTakeOver(TakeOver takeOver)
{
    const std::lock_guard<std::mutex> lock(g_takeOverLock);
    g_takeOver = std::move(takeOver);
}

// Binds the real cloud client to the operations the dialog works with. Each entry passes its
// arguments and result through unchanged; the jobs below reach the disk only through m_ops.
CNetDiskDlg::DiskOps CNetDiskDlg::ClientDiskOps()
{
    DiskOps ops;
    ops.login = [](int nKind, CString& strError) { return NetDiskLogin(nKind, strError); };
    ops.list = [](int nKind, const CString& strKeyword, BackupRecord& record, CString& strError) {
        return NetDiskListFiles(nKind, strKeyword, record, strError);
    };
    ops.upload = [](int nKind, const CString& strPath, const CString& strName, CString& strFolderId,
                    CString& strFileId, CString& strError) {
        return NetDiskUploadFile(nKind, strPath, strName, strFolderId, strFileId, strError);
    };
    ops.download = [](int nKind, const CString& strFileId, const CString& strPath, CString& strError) {
        return NetDiskDownloadFile(nKind, strFileId, strPath, strError);
    };
    return ops;
}

// Signs in and then lists, in that order because the listing needs a signed-in session. TRUE means
// only that the question was answered: with no backup on the disk m_newest.fileId stays empty, and
// each caller must check that separately from a failure.
BOOL CNetDiskDlg::FindNewestBackup(int nKind, CString& strError)
{
    // Reset before the sign-in, so that a failed lookup can't leave an earlier record behind to be
    // shown or restored.
    m_newest = BackupRecord();
    strError.Empty();
    if (!m_ops.login(nKind, strError))
        return FALSE;
    // Only this shop's backups: the listing is narrowed by the GUID and checked name by name.
    return m_ops.list(nKind, m_strShopGuid, m_newest, strError);
}

// Keeps three results apart: a failed lookup fills the box text, a disk without a backup still
// counts as success with its own reminder, and a found backup gives its time and age.
CNetDiskDlg::Outcome CNetDiskDlg::LoadBackupInfo()
{
    Outcome outcome;
    outcome.job = Outcome::Info;
    CString error;
    if (!FindNewestBackup(kNetDiskDataFolder, error)) {
        outcome.strBoxCaption = kDiskName;
        outcome.strBoxText = error;
        Log(u"登录云盘失败.");
        return outcome;
    }
    outcome.bOk = true;
    outcome.bHasBackup = !m_newest.fileId.IsEmpty();
    if (!outcome.bHasBackup) {
        outcome.strReminder = kNoBackupReminder;
        outcome.strLastBackup = kNoBackupLast;
    } else {
        // The listed time is turned into display text once and stored back, so the label and the
        // age below are both taken from the same text.
        m_newest.mtime = ListedTimeText(m_newest.mtime);
        Log(u"获取云盘文件信息成功.");
        outcome.strLastBackup = CString(kLastBackup) + m_newest.mtime;
        const CTime now = CTime::GetCurrentTime();
        const CTime made = ParseDateTime(m_newest.mtime);
        CVantorWTS wts;
        // Both times go through the same conversion to seconds, so their difference is the
        // backup's age in seconds.
        const long long age =
            static_cast<long long>(wts.GetSecondTime(now)) - static_cast<long long>(wts.GetSecondTime(made));
        // The listed time may lie ahead of this computer's clock. A backup made 10 seconds "in the
        // future" gives -10 and is treated as age 0.
        outcome.strReminder = ReminderText(age < 0 ? 0 : age);
    }
    Log(u"登录岚舟云盘成功！");
    return outcome;
}

// Answers only whether there is something to restore. RestoreFromNetDisk looks again by itself, so
// it does not depend on this result still being current.
CNetDiskDlg::Outcome CNetDiskDlg::LookUpForRestore()
{
    Outcome outcome;
    outcome.job = Outcome::Lookup;
    CString error;
    if (!FindNewestBackup(kNetDiskDataFolder, error)) {
        outcome.strBoxCaption = kDiskName;
        outcome.strBoxText = error;
        return outcome;
    }
    outcome.bOk = true;
    outcome.bHasBackup = !m_newest.fileId.IsEmpty();
    if (!outcome.bHasBackup) {
        outcome.strBalloon = kNoBackupBalloon;
        outcome.nBalloonAt = IDC_RESTORE;
    }
    return outcome;
}

// Has the store copied by BackupData, compresses the copy and uploads the archive. Each step
// returns early with its own text, and bOk is set only after the upload has succeeded.
CNetDiskDlg::Outcome CNetDiskDlg::BackupToNetDisk()
{
    Outcome outcome;
    outcome.job = Outcome::Backup;
    outcome.strBoxCaption = kDiskName;
    if (m_strShopGuid.IsEmpty()) {
        // A backup without the shop's GUID could never be found again.
        outcome.strBoxText = kNoShopGuid;
        return outcome;
    }
    // One name serves the copy, the archive and the uploaded file. It is built with the shop's
    // GUID, by which FindNewestBackup later picks out this shop's files.
    const CString name = BackupName(CTime::GetCurrentTime(), m_strShopGuid);
    const CString copy = m_strWorkPath + u"\\" + name + u".db";
    const CString archive = m_strWorkPath + u"\\" + name + u".zip";
    // Removes both local files on every return below, including those taken before the archive
    // exists. It holds references, so the two strings must be declared before it and thus outlive
    // it.
    struct Cleanup {
        const CString& copy;
        const CString& archive;
        ~Cleanup()
        {
            RemoveFile(copy);
            RemoveFile(archive);
        }
    } cleanup{copy, archive};

    // The reply is tested for being an object before it is indexed, since JsonCpp doesn't allow a
    // string key on an array or a plain value. Without a text in "msg" the box text stays empty.
    Json::Value reply;
    if (!CMVGetJsonData().BackupData(copy, reply)) {
        if (reply.isObject() && reply["msg"].isString())
            outcome.strBoxText = CString(reply["msg"].asString().c_str());
        return outcome;
    }
    Log(u"压缩数据库，file= " + archive);
    if (PackletCompress(copy, archive) == 0) {
        outcome.strBoxText = kCompressFailed;
        return outcome;
    }
    Log(u"岚舟云盘上传任务开始，file= " + archive);
    m_nWorkerKind = 1;
    CString folderId, fileId, error;
    if (!m_ops.upload(kNetDiskDataFolder, archive, name + u".zip", folderId, fileId, error)) {
        outcome.strBoxText = error;
        return outcome;
    }
    m_nWorkerKind = 0;
    Log(u"岚舟云盘上传任务完成!");
    outcome.bOk = true;
    outcome.strBoxText.Empty();
    outcome.strBalloon = kUploaded;
    outcome.nBalloonAt = IDC_BACKUP;
    // Taken from the local clock after the upload; the disk is not listed again for it.
    outcome.strLastBackup = CString(kLastBackup) + CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
    outcome.strReminder = kJustBackedUp;
    return outcome;
}

// Looks up, downloads, checks, extracts and hands over, in that order. Every check comes before
// the takeover, so an earlier return leaves the store as it was.
CNetDiskDlg::Outcome CNetDiskDlg::RestoreFromNetDisk()
{
    Outcome outcome;
    outcome.job = Outcome::Restore;
    outcome.strBoxCaption = kRestoreCaption;
    outcome.nBoxIcon = 64;
    CString error;
    if (!FindNewestBackup(kNetDiskDataFolder, error)) {
        outcome.strBoxCaption = kDiskName;
        outcome.strBoxText = error;
        outcome.nBoxIcon = 48;
        return outcome;
    }
    if (m_newest.fileId.IsEmpty()) {
        outcome.strBalloon = WithTitle(u"您还没有在岚舟云盘备份过", m_strProgramTitle, u"数据！");
        outcome.nBalloonAt = IDC_RESTORE;
        return outcome;
    }
    const CString downloadName = DownloadName(m_newest);
    // Lives until the function returns, and so through the takeover call. The takeover has to be
    // finished with the database file when it returns, because the folder is removed right after.
    RestoreFolder folder(m_strWorkPath);
    if (downloadName.IsEmpty() || !folder.Exists()) {
        outcome.strBoxText = kDamaged;
        return outcome;
    }
    const CString download = folder.Path() + u"\\" + downloadName;

    Log(u"正在下载数据");
    if (!m_ops.download(kNetDiskDataFolder, m_newest.fileId, download, error)) {
        outcome.strBalloon = error.IsEmpty() ? CString(kRestoreError) : error;
        outcome.nBalloonAt = IDC_BACKUP;
        return outcome;
    }
    PostNote(IDC_RESTORE, kDownloaded);
    m_nWorkerKind = 0;
    Log(u"岚舟云盘下载任务完成，开始恢复数据！");

    // The archive as listed, then its one database file, extracted into the restore's folder only.
    const long long listed = ListedSize(m_newest.size);
    // The negative case is tested on its own: FileSize gives -1 for a missing file, so an unusable
    // listed size of -1 would otherwise match a download that isn't there.
    if (listed < 0 || FileSize(download) != listed) {
        outcome.strBoxText = kDamaged;
        return outcome;
    }
    // A backup whose extension doesn't contain "zip" is handed over as downloaded; otherwise this
    // path is replaced by the extracted file's.
    CString database = download;
    if (m_newest.ext.Find(u"zip") >= 0) {
        PackletEntry entry;
        if (!SingleDatabaseEntry(download, entry)) {
            outcome.strBoxText = kDamaged;
            return outcome;
        }
        database = folder.Path() + u"\\" + entry.strName;
        Log(u"解压数据库，file= " + database);
        // A nonzero result alone isn't enough: the file must also be at the expected path with the
        // size the archive's listing gave. If nothing was written there, FileSize gives -1 and the
        // test fails.
        if (PackletExtract(download, folder.Path() + u"\\") == 0
            || FileSize(database) != static_cast<long long>(entry.nSize)) {
            outcome.strBoxText = kDamaged;
            return outcome;
        }
    }

    // The handler is copied under the lock and called outside it, so a long takeover doesn't block
    // SetTakeOver.
    TakeOver takeOver;
    {
        const std::lock_guard<std::mutex> lock(g_takeOverLock);
        takeOver = g_takeOver;
    }
    CString text;
    if (!takeOver) {
        outcome.strBoxText = kRestoreError;
        return outcome;
    }
    if (!takeOver(database, text)) {
        outcome.strBoxText = text;
        return outcome;
    }
    outcome.bOk = true;
    outcome.strBoxCaption = u"提示信息";
    outcome.strBoxText = WithTitle(u"数据恢复成功！", m_strProgramTitle, u"软件稍后会重新启动！");
    outcome.nBoxIcon = 16;
    // Set on this path only, after the takeover has reported success.
    outcome.bRestart = true;
    return outcome;
}
