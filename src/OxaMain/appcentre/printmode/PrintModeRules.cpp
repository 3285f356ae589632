/*
 * Maps order statuses to steps and texts, builds the order API's addresses and form body, and
 * reads its replies, keeping no state between calls. Addresses are joined to the configured base
 * by Below, and values are URL-encoded before they go in. Replies pass through Contents, which
 * finds the array, and Text, which reads one member. The two readers differ in strictness: the
 * file list skips an element it cannot use, while the history gives up on the whole reply.
 */
#include "appcentre/printmode/PrintModeRules.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>

#include <algorithm>

namespace printmode {
namespace {

CString Base()
{
    return host::ReadServiceAddress(u"PrintOrderService");
}

CString Encoded(const CString& strValue)
{
    return CVantorWTS().URLEncode(strValue);
}

CString Below(const CString& strPath)
{
    // Without a base the result is empty rather than a bare path, so a caller can test IsEmpty
    // before sending anything.
    const CString strBase = Base();
    return strBase.IsEmpty() ? CString() : strBase + strPath;
}

// A member read as text; another type than text (or null) is no answer.
bool Text(const Json::Value& object, const char* key, CString& strText)
{
    const Json::Value& value = JsonMember(object, key);
    // A number such as 20 in place of text fails here, before strText is written, so the caller's
    // value stays as it was.
    if (!value.isNull() && !value.isString())
        return false;
    strText = JsonText(value);
    return true;
}

// The returned pointer points into root, so root must outlive its use; that is why the callers
// declare it themselves.
const Json::Value* Contents(const CString& strReply, Json::Value& root)
{
    root = CUtils::ParseJsonData(strReply);
    if (!root.isObject())
        return nullptr;
    const Json::Value& contents = JsonMember(root, "contents");
    return contents.isArray() ? &contents : nullptr;
}

} // namespace

int StepForStoredStatus(int nStatus)
{
    if (nStatus == -1 || nStatus == 1 || nStatus == 2 || nStatus == 3)
        return kReview;
    if (nStatus == 4)
        return kFinished;
    if (nStatus == 5 || nStatus < -1)
        return kIntro;
    // Reached for 0 and for 6 and above. This -1 means no page and is not the status -1, which
    // went to the review page above.
    return -1;
}

bool IsFollowedStatus(int nStatus)
{
    // For the rest, such as 0 and 5, StartStatusWorker returns without starting a thread.
    return nStatus == 1 || nStatus == 2 || nStatus == 3 || nStatus == 4 || nStatus == -1;
}

CString StateText(int nStatus)
{
    switch (nStatus) {
    case 1:
        return u"审核中";
    case -1:
        return u"被驳回";
    case 2:
        return u"审核通过，等待付款（如果已经付款，请耐心等待工作人员确认）";
    case 3:
        return u"付款已确认，打印模板制作中（打印模版将在1-2工作日内完成，请耐心等待）";
    default:
        return CString();
    }
}

CString ProcessText(int nStatus, const CString& strAuditRemark)
{
    if (nStatus == 1)
        return u"工作人员将在1-2个工作日内完成审核，请耐心等待；\r\n\r\n如有疑问，请点击下面的“QQ在线客服”咨询；";
    if (nStatus == -1 || nStatus == 2 || nStatus == 3) {
        CString strText;
        // The remark is an argument and not part of the format, so a "%" in it is shown as it
        // stands.
        strText.Format(u"%s\r\n\r\n如有疑问，请点击下面的“QQ在线客服”咨询；", strAuditRemark.GetString());
        return strText;
    }
    return CString();
}

CString AttachmentName(const CString& strPath)
{
    // ReverseFind gives -1 when nothing is found, so a path without separators is kept whole from
    // 0. In "C:\in/a.bmp" the cuts are 2 and 5; the later one wins and leaves "a.bmp".
    const int nCut = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return strPath.Mid(nCut + 1);
}

CString UploadName(const CString& strOrderCode, const CString& strPath)
{
    const CString strName = AttachmentName(strPath);
    // Looked for in the name only, so the dot of a folder does not count: "D:\v1.2\scan" uploads
    // as the order number alone, "a.tar.gz" with ".gz".
    const int nDot = strName.ReverseFind(u'.');
    if (nDot < 0)
        return strOrderCode;
    return strOrderCode + u"." + strName.Mid(nDot + 1);
}

std::string SubmitBody(const CString& strOrderCode, const CString& strUser, const CString& strMobile,
                       const CString& strQq, const CString& strRemark)
{
    CString strBody;
    // Encoding each value keeps an "&" or "=" typed into the remark from starting another field.
    strBody.Format(u"odm.orderNumb=%s&odm.userName=%s&odm.phoneNumb=%s&odm.qq=%s&odm.userRemark=%s"
                   u"&odm.serviceType=1&odm.orderType=1",
                   Encoded(strOrderCode).GetString(), Encoded(strUser).GetString(), Encoded(strMobile).GetString(),
                   Encoded(strQq).GetString(), Encoded(strRemark).GetString());
    return platform::WideToUtf8(strBody.str());
}

CString UploadAddress(const CString& strOrderCode, const CString& strUser)
{
    CString strPath;
    strPath.Format(u"/tlx/sc/orderUpload?odm.orderNumb=%s&odm.userName=%s&odm.fileType=1&upload=",
                   Encoded(strOrderCode).GetString(), Encoded(strUser).GetString());
    return Below(strPath);
}

CString SubmitAddress()
{
    return Below(u"/tlx/sc/ajax_addOrder?");
}

CString FileListAddress(const CString& strOrderCode)
{
    return Below(u"/tlx/sc/ajax_fileList?orderNumb=" + Encoded(strOrderCode));
}

CString DownloadAddress(const CString& strOrderCode, const CString& strUser, const CString& strFileName)
{
    CString strPath;
    strPath.Format(u"/tlx/sc/downLoadFile?orderNumb=%s&userName=%s&downloadFileNames=%s",
                   Encoded(strOrderCode).GetString(), Encoded(strUser).GetString(), Encoded(strFileName).GetString());
    return Below(strPath);
}

CString FileViewAddress(const CString& strOrderCode, const CString& strUser)
{
    CString strPath;
    strPath.Format(u"/tlx/sc/fileView?orderNumb=%s&odm.userName=%s", Encoded(strOrderCode).GetString(),
                   Encoded(strUser).GetString());
    return Below(strPath);
}

CString HistoryAddress(const CString& strUser)
{
    CString strPath;
    // Status 5 is the one at which the wizard resets its own record, so such orders are found
    // again only through this list.
    strPath.Format(u"/tlx/sc/ajax_queryOrderHistoryIntf?odm.userName=%s&odm.serviceType=%s&odm.status=%s",
                   Encoded(strUser).GetString(), u"1", u"5");
    return Below(strPath);
}

bool ReadFileList(const CString& strReply, std::vector<ListedFile>& files)
{
    files.clear();
    Json::Value root;
    const Json::Value* contents = Contents(strReply, root);
    if (contents == nullptr)
        return false;
    for (const Json::Value& element : *contents) {
        ListedFile file;
        if (!element.isObject() || !Text(element, "fileName", file.strName) || file.strName.IsEmpty())
            continue;
        // The MD5 is optional: the result is ignored, and a file whose member is not text stays in
        // the list with an empty one.
        Text(element, "md5", file.strMd5);
        file.strMd5.Trim();
        files.push_back(file);
    }
    // True also for an array that yields no file; the caller has to check for an empty list.
    return true;
}

CString JoinedNames(const std::vector<ListedFile>& files)
{
    CString strJoined;
    for (const ListedFile& file : files) {
        // The comma goes before each name but the first: "a.ndf" and "b.ndf" give "a.ndf,b.ndf".
        if (!strJoined.IsEmpty())
            strJoined += u",";
        strJoined += file.strName;
    }
    return strJoined;
}

CString NameRefusal(const CString& strName)
{
    // A comma is refused because JoinedNames separates with it, and one name would read as two.
    if (!CUtils::IsPlainFileName(strName) || strName == u"." || strName.Find(u',') >= 0)
        return u"文件名不可用";
    CString strLower = strName;
    strLower.MakeLower();
    // The length test refuses a bare ".ndf", which has an extension but no name; "A.NDF" has 5
    // characters and passes once lowered.
    if (strLower.GetLength() <= 4 || strLower.Right(4) != u".ndf")
        return u"不是打印模版文件";
    return CString();
}

bool ReadHistory(const CString& strReply, std::vector<HistoryRow>& rows)
{
    rows.clear();
    Json::Value root;
    const Json::Value* contents = Contents(strReply, root);
    if (contents == nullptr)
        return false;
    for (const Json::Value& element : *contents) {
        HistoryRow row;
        if (!element.isObject())
            return false;
        // One member of another type fails the whole history. Rows read before it are still in the
        // vector, so use them only when the result is true.
        if (!Text(element, "orderNumb", row.strOrder) || !Text(element, "orderDate", row.strDate) ||
            !Text(element, "userRemark", row.strRemark) || !Text(element, "auditDate", row.strAuditDate) ||
            !Text(element, "auditInfo", row.strAuditInfo))
            return false;
        rows.push_back(row);
    }
    return true;
}

} // namespace printmode
