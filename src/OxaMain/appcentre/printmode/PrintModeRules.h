// The print-template service's rules without a window: which page a stored
// order opens on, the review page's texts, the attachment's names, the form's
// body, and the service's file list and history read from their replies.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <string>
#include <vector>

namespace printmode {

// The wizard's steps.
enum Step { kIntro = 0, kForm = 1, kReview = 2, kFinished = 3, kHistory = 4, kBack = 5 };
// What a status request asks the frame (message 2337).
inline constexpr int kRefreshRequest = 911;

// The page a stored order opens on: the review page for -1, 1, 2, 3, the
// finished templates for 4, the intro (after a reset) for 5 and below -1, and
// -1 (no page) for anything else.
int StepForStoredStatus(int nStatus);
// Whether the status worker asks the service about an order in this state.
bool IsFollowedStatus(int nStatus);

// The review page's state text (after "订单状态：") and processing text (after "处理信息：").
CString StateText(int nStatus);
CString ProcessText(int nStatus, const CString& strAuditRemark);

// The attachment's file name: the path's text after its last "\" or "/".
CString AttachmentName(const CString& strPath);
// The name the attachment is uploaded under: the order number, "." and the
// path's extension; a path without one uploads as the order number alone.
CString UploadName(const CString& strOrderCode, const CString& strPath);
// Files this big or bigger are refused.
inline constexpr ULONGLONG kAttachmentLimit = 5ull * 1024 * 1024;

// "odm.orderNumb=…&odm.userName=…&odm.phoneNumb=…&odm.qq=…&odm.userRemark=…&odm.serviceType=1&odm.orderType=1",
// every value URL-encoded from UTF-8.
std::string SubmitBody(const CString& strOrderCode, const CString& strUser, const CString& strMobile,
                       const CString& strQq, const CString& strRemark);

// The web order API's addresses below its base ([OnlineServices] PrintOrderService); empty without it.
CString UploadAddress(const CString& strOrderCode, const CString& strUser);
CString SubmitAddress();
CString FileListAddress(const CString& strOrderCode);
CString DownloadAddress(const CString& strOrderCode, const CString& strUser, const CString& strFileName);
CString FileViewAddress(const CString& strOrderCode, const CString& strUser);
CString HistoryAddress(const CString& strUser);

// One finished file of an order's list: its name and, where the list has one, its MD5.
struct ListedFile {
    CString strName;
    CString strMd5;
};
// The list's "contents" array; false when the reply is no JSON or has none.
// Elements without a name are left out.
bool ReadFileList(const CString& strReply, std::vector<ListedFile>& files);
// The names joined with ",".
CString JoinedNames(const std::vector<ListedFile>& files);
// Why a listed name is not downloaded: empty for a plain "*.ndf" name.
CString NameRefusal(const CString& strName);

// One completed order of the history.
struct HistoryRow {
    CString strOrder;
    CString strDate;
    CString strRemark;
    CString strAuditDate;
    CString strAuditInfo;
};
// The history's "contents" array; false when the reply is no JSON or has none,
// or a member is not text.
bool ReadHistory(const CString& strReply, std::vector<HistoryRow>& rows);

} // namespace printmode
