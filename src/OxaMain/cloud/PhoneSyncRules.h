// The phone sync's rules over plain values: what a version answer asks for, the
// request addresses (every value URL-encoded), the tables the phone keeps, the
// names of the copies and change files, and the page's geometry.
#pragma once

#include <platform/CString.h>
#include <platform/Geometry.h>
#include <platform/Time.h>

#include <span>

namespace phonesync {

// What the service's version answer asks for.
enum class VersionAction {
    Changes,     // "1": the service's copy is current, upload the changes
    Full,        // "2": upload the trimmed copy
    AskThenFull, // "0": the copies differ; replace the service's copy once the owner agrees
    Fail,        // anything else ("Offline", "Error", empty): nothing is uploaded
};
VersionAction ActionForAnswer(const CString& strAnswer);

// "<base>/tlxService/pcDbVersionCheck?userName=..&dbBaseVesion=..&userType=..&prodType=msb".
CString VersionCheckUrl(const CString& strBase, const CString& strUser, const CString& strBaseVersion,
                        const CString& strUserType);
struct UploadQuery {
    CString strUser;
    CString strBaseVersion;
    CString strCurVersion;
    CString strPassword;
    CString strIsDb; // "1" the database copy, "0" a change file
    CString strGuid;
    CString strUserType;
};
// "<base>/tlxService/pcUpload?userName=..&dbBaseVesion=..&dbCurVesion=..&password=..&isDb=..&guid=..&userType=..&prodType=msb".
CString UploadUrl(const CString& strBase, const UploadQuery& query);
// The address as a log may show it: the password's value left out.
CString UrlForLog(const CString& strUrl);

// The 14 tables the phone app reads; compared exactly, case counting.
std::span<const char16_t* const> KeptTables();
bool IsKeptTable(const CString& strName);

// "<work>\OperateData\" and the day's trimmed copy "<work>\OperateData\<yyyy-mm-dd>_data.db".
CString OperateFolder(const CString& strWorkPath);
CString TrimmedCopyPath(const CString& strWorkPath, const CString& strToday);
// A change file's name: "<yyyymmddhhmmss>_<n>.json".
CString ChangeFileName(const CTime& tmWritten, int nNumber);
// A recorded file name that stays inside the folder: no separators, no "..", not empty.
bool IsPlainFileName(const CString& strName);
// The item table whose records a change row of a bill table carries ("SaleBills" ->
// "SaleBillItems", "PurBills" -> "PurBillItems"); empty for any other table.
CString ItemTableFor(const CString& strTable);

// The phone app's download address for an SMS: "<base>/tlx/msb.apk", empty without a base.
CString AppDownloadUrl(const CString& strBase);
// The SMS's text with the download address.
CString DownloadSmsText(const CString& strUrl);
// A phone number the page sends to: at least 11 characters once blanks are trimmed.
bool PhoneNumberAccepted(const CString& strText);

// The page's left column: (width - 530) / 2, rounded toward zero (negative on a narrow page).
int PageColumn(int nWidth);
// The rectangles of the page's controls by control id for the client size (empty for other ids).
CRect PageControlRect(int nId, int nWidth, int nHeight);

// Remote help: the centre picture's origin (0 on an axis where the client is smaller
// than 660 x 400) and the help button's rectangle from there.
CPoint RemoteHelpOrigin(int nWidth, int nHeight);
CRect RemoteHelpButtonRect(CPoint ptOrigin);

} // namespace phonesync
