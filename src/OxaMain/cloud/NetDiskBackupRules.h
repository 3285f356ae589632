// The cloud-disk backup and restore's rules without a window: the backup's
// name, which listed files are this shop's backups and which is the newest,
// where a download may go, and the dialog's reminder texts.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/Types.h>

#include <json/value.h>

#include <functional>

namespace netdiskbackup {

// One entry of a folder listing, its texts as the listing names them. An
// empty fileId means that no backup was found.
struct BackupRecord {
    CString skey;
    CString mtime;
    CString name;
    CString fileId;
    CString size;
    CString ext;
};

// "data_YYYYMMDDhhmmss_<guid>" of the local time.
CString BackupName(const CTime& when, const CString& strGuid);
// A backup of this shop: the name starts with "data_" and carries "_<guid>"; never for an empty guid.
bool IsShopBackup(const CString& strName, const CString& strGuid);
// The text up to and including the last ch; the whole text without one.
CString KeepThroughLast(const CString& strText, char16_t ch);
// "%d-%d-%d %d:%d:%d" as local time, missing numbers 0.
CTime ParseDateTime(const CString& strText);
// A listed "mtime" (seconds since 1970) as "%Y-%m-%d %H:%M:%S" local time; empty when it is no number.
CString ListedTimeText(const CString& strSeconds);
// The reminder for a backup of that age (a fraction of a day dropped; fewer than 3 days is recent).
CString ReminderText(long long nAgeSeconds);

// The record's name without any folder part; empty when nothing usable is left.
CString PlainBaseName(const CString& strName);
// The download's file name: the plain base name, ".zip" added when the record has no "ext".
CString DownloadName(const BackupRecord& record);
// The listed "size" as a byte count; -1 when it is no whole number.
long long ListedSize(const CString& strSize);

// One page of a folder listing: FALSE with strError when the request or the
// disk failed, else the reply ("errcode", "description", "count", "data").
using PageFetcher =
    std::function<BOOL(int nOffset, int nLimit, Json::Value& reply, CString& strError)>;
inline constexpr int kPageSize = 20;
// A listing this long is taken as a fault of the disk, not walked further.
inline constexpr int kMaxPages = 500;
// Walks the listing page by page and keeps in record the newest file (by
// "mtime") that is this shop's backup; record.fileId stays empty without one.
BOOL FindNewestBackup(const PageFetcher& fetch, const CString& strGuid, BackupRecord& record,
                      CString& strError);

// The texts of the dialog and its workers.
inline constexpr const char16_t* kDiskName = u"岚舟云盘";
inline constexpr const char16_t* kTitle = u"云盘数据备份/恢复";
inline constexpr const char16_t* kListFailed = u"获取岚舟云盘组织文件列表失败,请检查网络是否畅通！\n";
inline constexpr const char16_t* kNoBackupReminder = u"岚舟云盘为您提供安全的网络数据备份，现在马上备份吧！";
inline constexpr const char16_t* kNoBackupLast = u"您还没有备份过数据到岚舟云盘！要勤快点哦！";
inline constexpr const char16_t* kLastBackup = u"您上一次备份的时间是：";
inline constexpr const char16_t* kRecent = u"最近您已经备份了数据，请保持这种好的习惯！";
inline constexpr const char16_t* kDaysAgo = u"您已经有%d天没有备份数据了！请及时备份数据！";
inline constexpr const char16_t* kJustBackedUp = u"您已经及时备份了数据，请保持这种好的习惯！";
inline constexpr const char16_t* kSignInFailed = u"登陆岚舟云盘失败！\n";
inline constexpr const char16_t* kNoBackupBalloon = u"您还没有备份过的数据到岚舟云盘!";
inline constexpr const char16_t* kBackingUp = u"正在备份数据！请稍候。";
inline constexpr const char16_t* kRestoring = u"正在恢复数据！请稍候。";
inline constexpr const char16_t* kRestoreCaption = u"恢复数据";
inline constexpr const char16_t* kCompressFailed = u"压缩数据库失败!\n";
inline constexpr const char16_t* kUploaded = u"上传文件到岚舟云盘完成！";
inline constexpr const char16_t* kDownloaded = u"下载文件完成，现在开始恢复数据！";
inline constexpr const char16_t* kDamaged = u"云盘备份文件已损坏，未恢复任何数据";
inline constexpr const char16_t* kNoShopGuid = u"未读取到店铺标识，无法备份到岚舟云盘！";
inline constexpr const char16_t* kRestoreError = u"从岚舟云盘恢复数据发生错误!";

} // namespace netdiskbackup
