/*
 * Reads a cloud-disk folder over HTTP and finds the newest backup in it. The function here
 * supplies only the fetching of one page; the shared search calls it for the pages and chooses the
 * record.
 */
#include "cloud/NetDiskList.h"

#include "cloud/netdisk/NetDiskClient.h"

BOOL NetDiskListFiles(int nKind, const CString& strKeyword, netdiskbackup::BackupRecord& record, CString& strError)
{
    // One snapshot serves all pages, so the token and user stay the same throughout the search.
    const NetDiskSession::State session = NetDiskSession::Instance().Snapshot();
    CString uid;
    uid.Format(u"%d", session.nUserId);
    auto fetch = [&](int nOffset, int nLimit, Json::Value& reply, CString& error) -> BOOL {
        CString offset, limit;
        offset.Format(u"%d", nOffset);
        limit.Format(u"%d", nLimit);
        const CString url = NetDiskAddress(u"mvdrive/org/file/list", {{u"access_token", session.strAccessToken},
                                                                      {u"uid", uid},
                                                                      {u"pfolder_id", session.FolderId(nKind)},
                                                                      {u"keyword", strKeyword},
                                                                      {u"offset", offset},
                                                                      {u"limit", limit}});
        error.Empty();
        // An empty address ends the page as a failure without a request.
        return !url.IsEmpty() && NetDiskHttpGet(url, reply);
    };
    return netdiskbackup::FindNewestBackup(fetch, strKeyword, record, strError);
}
