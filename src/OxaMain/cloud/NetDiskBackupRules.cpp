/*
 * Builds and recognises backup names, turns listed texts into times, sizes and dialog wording, and
 * searches a paged folder listing for one shop's newest backup. The search gets its pages through
 * a callback and does no network work itself; an entry goes from Json into a BackupRecord, is
 * filtered by IsShopBackup and then compared by mtime. Listed numbers stay texts until WholeNumber
 * reads them, with -1 for unreadable. The functions share no state and need no order of calls.
 */
#include "cloud/NetDiskBackupRules.h"

#include "client/JsonAccess.h"

#include <cstdlib>
#include <string>

namespace netdiskbackup {

namespace {

// The whole text as a non-negative decimal number; -1 otherwise.
long long WholeNumber(const CString& strText)
{
    CString text = strText;
    text.Trim();
    // Eighteen digits stay below 10^18, which fits a long long, so the loop below cannot overflow.
    if (text.IsEmpty() || text.GetLength() > 18)
        return -1;
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

BackupRecord RecordOf(const Json::Value& entry)
{
    BackupRecord record;
    record.skey = JsonText(JsonMember(entry, "skey"));
    record.mtime = JsonText(JsonMember(entry, "mtime"));
    record.name = JsonText(JsonMember(entry, "name"));
    record.fileId = JsonText(JsonMember(entry, "file_id"));
    record.size = JsonText(JsonMember(entry, "size"));
    record.ext = JsonText(JsonMember(entry, "ext"));
    return record;
}

} // namespace

CString BackupName(const CTime& when, const CString& strGuid)
{
    CString name;
    name.Format(u"data_%04d%02d%02d%02d%02d%02d_%s", when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(),
                when.GetMinute(), when.GetSecond(), strGuid.GetString());
    return name;
}

bool IsShopBackup(const CString& strName, const CString& strGuid)
{
    // An empty guid must stop here: the search text would be just "_", which the "data_" prefix
    // itself contains, so every shop's backup would match.
    if (strGuid.IsEmpty() || strName.Left(5) != u"data_")
        return false;
    return strName.Find(CString(u"_") + strGuid) >= 0;
}

CString KeepThroughLast(const CString& strText, char16_t ch)
{
    const int at = strText.ReverseFind(ch);
    return at < 0 ? strText : strText.Left(at + 1);
}

CTime ParseDateTime(const CString& strText)
{
    int parts[6] = {0, 0, 0, 0, 0, 0};
    // Numbers separated by anything else, as the "%d-%d-%d %d:%d:%d" reading takes them.
    int n = 0;
    int i = 0;
    const int length = strText.GetLength();
    while (n < 6 && i < length) {
        while (i < length && (strText[i] < u'0' || strText[i] > u'9'))
            ++i;
        if (i >= length)
            break;
        long value = 0;
        // The bound ends a number after six digits, at most 999999, so the value fits an int.
        while (i < length && strText[i] >= u'0' && strText[i] <= u'9' && value < 100000)
            value = value * 10 + (strText[i++] - u'0');
        parts[n++] = static_cast<int>(value);
    }
    // A text without digits leaves zeros and fails on the year. Only the time of day may be
    // missing: "2024-03-05" gives midnight.
    if (parts[0] < 1970 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return CTime();
    return CTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

CString ListedTimeText(const CString& strSeconds)
{
    const long long seconds = WholeNumber(strSeconds);
    if (seconds < 0)
        return {};
    return CTime(static_cast<std::time_t>(seconds)).Format(u"%Y-%m-%d %H:%M:%S");
}

CString ReminderText(long long nAgeSeconds)
{
    // 259199 seconds give 2 days and read as recent; 259200 give 3 and are counted out in the
    // text.
    const long long days = nAgeSeconds / 86400;
    if (days < 3)
        return kRecent;
    CString text;
    text.Format(kDaysAgo, static_cast<int>(days));
    return text;
}

CString PlainBaseName(const CString& strName)
{
    // Without any separator both searches give -1, and Mid(0) keeps the whole name; "a\b/c.zip"
    // gives "c.zip".
    const int cut = std::max(strName.ReverseFind(u'\\'), strName.ReverseFind(u'/'));
    CString base = strName.Mid(cut + 1);
    base.Trim();
    if (base.IsEmpty() || base == u"." || base == u"..")
        return {};
    return base;
}

CString DownloadName(const BackupRecord& record)
{
    const CString base = PlainBaseName(record.name);
    if (base.IsEmpty())
        return {};
    return record.ext.IsEmpty() ? base + u".zip" : base;
}

long long ListedSize(const CString& strSize)
{
    return WholeNumber(strSize);
}

BOOL FindNewestBackup(const PageFetcher& fetch, const CString& strGuid, BackupRecord& record, CString& strError)
{
    // Clears what an earlier search left. A failure on a later page can still leave a candidate
    // here, so the return value decides, not the record.
    record = BackupRecord();
    long long newest = -1;
    int offset = 0;
    for (int page = 0; page < kMaxPages; ++page) {
        Json::Value reply;
        CString error;
        if (!fetch(offset, kPageSize, reply, error)) {
            strError = error.IsEmpty() ? CString(kListFailed) : error;
            return FALSE;
        }
        if (JsonInt(JsonMember(reply, "errcode")) != 0) {
            strError = JsonText(JsonMember(reply, "description"));
            if (strError.IsEmpty())
                strError = kListFailed;
            return FALSE;
        }
        const Json::Value& data = JsonMember(reply, "data");
        if (JsonInt(JsonMember(reply, "count")) == 0 || !data.isArray() || data.empty())
            return TRUE;
        for (const Json::Value& entry : data) {
            if (JsonInt(JsonMember(entry, "is_dir")) != 0)
                continue;
            BackupRecord candidate = RecordOf(entry);
            if (candidate.fileId.IsEmpty() || !IsShopBackup(candidate.name, strGuid))
                continue;
            const long long when = WholeNumber(candidate.mtime);
            // The first match is taken even when its mtime is unreadable (-1); any readable time
            // then replaces it. The strict comparison keeps the earlier listed of two equal times.
            if (when > newest || record.fileId.IsEmpty()) {
                newest = when;
                record = std::move(candidate);
            }
        }
        // Only an empty page ends the listing: "count" may be the page's or the folder's.
        offset += kPageSize;
    }
    return TRUE;
}

} // namespace netdiskbackup
