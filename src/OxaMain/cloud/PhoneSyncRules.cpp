/*
 * Fixes the rules the phone sync follows: which tables go to the phone, how the service's answers
 * are read, how addresses, paths and file names are formed, and where the page's controls lie. The
 * functions keep no state and touch neither files nor the network, so each result depends only on
 * its arguments and the constants here. The full upload uses the table list and the copy's path,
 * while the change files use the item tables and the file-name rules. Both build their address
 * with UploadUrl.
 */
#include "cloud/PhoneSyncRules.h"

#include <Widgetry/VantorWTS.h>

#include <array>

namespace phonesync {
namespace {

// TrimCopy drops every table not named here. sqlite_sequence has to stay in the list because
// SQLite refuses to drop it, which would make the whole trim fail. The size must match the names:
// a larger one would leave null pointers at the end for IsKeptTable to compare with.
constexpr std::array<const char16_t*, 14> kKeptTables = {
    u"Account",  u"Companies",     u"CompPrice",     u"SysSetting",      u"Products",
    u"PurBillItems", u"PurBills",  u"SaleBillItems", u"SaleBills",       u"sqlite_sequence",
    u"AdvancedBaseData", u"BaseData", u"SettleAcct", u"AccountMonth",
};

constexpr int kPageWidth = 530;

// Keeps a value from breaking the query: an unencoded "&" in a user name would start a new
// parameter.
CString Encoded(const CString& strValue)
{
    return CVantorWTS().URLEncode(strValue);
}

} // namespace

// Surrounding blanks and line ends are ignored. Whatever isn't exactly one of the three digits, an
// empty answer included, counts as a failure, so an error text never starts an upload.
VersionAction ActionForAnswer(const CString& strAnswer)
{
    CString strText = strAnswer;
    strText.Trim();
    if (strText == u"1")
        return VersionAction::Changes;
    if (strText == u"2")
        return VersionAction::Full;
    if (strText == u"0")
        return VersionAction::AskThenFull;
    return VersionAction::Fail;
}

// The parameter names are part of the request, so their spelling must stay as it is.
CString VersionCheckUrl(const CString& strBase, const CString& strUser, const CString& strBaseVersion,
                        const CString& strUserType)
{
    CString strUrl;
    strUrl.Format(u"%s/tlxService/pcDbVersionCheck?userName=%s&dbBaseVesion=%s&userType=%s&prodType=msb",
                  strBase.GetString(), Encoded(strUser).GetString(), Encoded(strBaseVersion).GetString(),
                  Encoded(strUserType).GetString());
    return strUrl;
}

// The result contains the password, so it must pass through UrlForLog before being logged.
CString UploadUrl(const CString& strBase, const UploadQuery& query)
{
    CString strUrl;
    strUrl.Format(u"%s/tlxService/pcUpload?userName=%s&dbBaseVesion=%s&dbCurVesion=%s&password=%s&isDb=%s&guid=%s"
                  u"&userType=%s&prodType=msb",
                  strBase.GetString(), Encoded(query.strUser).GetString(), Encoded(query.strBaseVersion).GetString(),
                  Encoded(query.strCurVersion).GetString(), Encoded(query.strPassword).GetString(),
                  Encoded(query.strIsDb).GetString(), Encoded(query.strGuid).GetString(),
                  Encoded(query.strUserType).GetString());
    return strUrl;
}

// Empties the password's value and keeps the rest: "u?a=1&password=xy&isDb=1" becomes
// "u?a=1&password=&isDb=1". The key is searched with its leading "?" or "&", so a parameter whose
// name merely ends in "password" isn't taken for it.
CString UrlForLog(const CString& strUrl)
{
    const CString strKey = u"password=";
    int at = strUrl.Find(u"?" + strKey);
    if (at < 0)
        at = strUrl.Find(u"&" + strKey);
    if (at < 0)
        return strUrl;
    // Skips the "?" or "&" and the key. The value ends at the next "&" or at the end of the text;
    // an "&" inside the password doesn't end it early, since UploadUrl encodes the values.
    const int valueAt = at + 1 + strKey.GetLength();
    const int end = strUrl.Find(u'&', valueAt);
    return strUrl.Left(valueAt) + (end < 0 ? CString() : strUrl.Mid(end));
}

std::span<const char16_t* const> KeptTables()
{
    return kKeptTables;
}

bool IsKeptTable(const CString& strName)
{
    for (const char16_t* name : kKeptTables) {
        if (strName == name)
            return true;
    }
    return false;
}

// Ends in a backslash, so callers append a file name directly.
CString OperateFolder(const CString& strWorkPath)
{
    CString strFolder;
    strFolder.Format(u"%s\\OperateData\\", strWorkPath.GetString());
    return strFolder;
}

// Must name the same folder as OperateFolder, because SendDBFile creates that one before copying
// to this path. A second copy on the same day gets the same name.
CString TrimmedCopyPath(const CString& strWorkPath, const CString& strToday)
{
    CString strPath;
    strPath.Format(u"%s\\OperateData\\%s_data.db", strWorkPath.GetString(), strToday.GetString());
    return strPath;
}

// The time is written as 14 digits from year to second, so the names sort in the order of writing.
CString ChangeFileName(const CTime& tmWritten, int nNumber)
{
    CString strName;
    strName.Format(u"%s_%d.json", tmWritten.Format(u"%Y%m%d%H%M%S").GetString(), nNumber);
    return strName;
}

// Guards names that are joined to the folder's path. The test for ".." is broad and also refuses a
// name such as "a..json".
bool IsPlainFileName(const CString& strName)
{
    return !strName.IsEmpty() && strName.Find(u'\\') < 0 && strName.Find(u'/') < 0 && strName.Find(u':') < 0 &&
           strName.Find(u"..") < 0;
}

// Empty for any other table, which tells BuildChangeDocument to send nothing for that row.
CString ItemTableFor(const CString& strTable)
{
    if (strTable == u"SaleBills")
        return u"SaleBillItems";
    if (strTable == u"PurBills")
        return u"PurBillItems";
    return CString();
}

CString AppDownloadUrl(const CString& strBase)
{
    return strBase.IsEmpty() ? CString() : strBase + u"/tlx/msb.apk";
}

CString DownloadSmsText(const CString& strUrl)
{
    return u"青禾门市版Andriod版下载地址：" + strUrl;
}

// Only the length without surrounding blanks is tested: 10 characters are refused, 11 or more
// accepted.
bool PhoneNumberAccepted(const CString& strText)
{
    CString strNumber = strText;
    strNumber.Trim();
    return strNumber.GetLength() >= 11;
}

// Centres the 530-wide page: a width of 930 gives 200. A window narrower than the page gives a
// negative column, for example -50 at 430.
int PageColumn(int nWidth)
{
    return (nWidth - kPageWidth) / 2;
}

// The first three controls hang from the top edge, the others from the bottom. At a width of 930
// the column is 200, so control 2431 gets {363, 60, 566, 135}. An unknown id gives an empty
// rectangle.
CRect PageControlRect(int nId, int nWidth, int nHeight)
{
    const int x = PageColumn(nWidth);
    const int h = nHeight;
    switch (nId) {
    case 2431: return {x + 163, 60, x + 366, 135};
    case 2606: return {x + 376, 110, x + 481, 135};
    case 2607: return {x + 163, 155, x + 283, 175};
    case 2609: return {x + 200, h - 135, x + 310, h - 105};
    case 2610: return {x + 200, h - 65, x + 310, h - 35};
    case 2612: return {x + 200, h - 65, x + 400, h - 40};
    case 2611: return {x + 400, h - 65, x + 460, h - 40};
    case 1535: return {x + 462, h - 65, x + 522, h - 40};
    default: return {};
    }
}

CPoint RemoteHelpOrigin(int nWidth, int nHeight)
{
    // Centres a 660 by 400 area, so a width of 860 gives 100. In a smaller window the origin stays
    // at 0 and the area's top left corner remains visible.
    return {nWidth < 660 ? 0 : (nWidth - 660) / 2, nHeight < 400 ? 0 : (nHeight - 400) / 2};
}

// Placed relative to the origin from RemoteHelpOrigin, so it moves with the area. For the origin
// (100, 0) it is {330, 310, 529, 352}.
CRect RemoteHelpButtonRect(CPoint ptOrigin)
{
    return {ptOrigin.x + 230, ptOrigin.y + 310, ptOrigin.x + 429, ptOrigin.y + 352};
}

} // namespace phonesync
