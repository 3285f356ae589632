// Binding to the online account and cloud shop, synchronisation runs, and the
// progress of the service's long tasks. The callers report failures from the
// reply themselves, so most requests carry "$flag" 1.
#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"

// Turns each operation on the online account, the cloud shop and the long tasks into one JSON
// request. Most go through SendFlagged, which sets the flag on its own copy and returns the result
// of Exec, with the details left in the caller's reply. The progress reads share
// TaskProgressRequest and differ only in flag and sender. The table checks at the end take another
// path: they query the store through SelectSql and judge the count it returns.
BOOL CMVGetJsonData::SendFlagged(Json::Value request, Json::Value& reply)
{
    request["$flag"] = 1;
    return Exec(request, reply);
}

// Only builds the request and sends nothing, so each progress read can still choose its own flag
// and "sid".
Json::Value CMVGetJsonData::TaskProgressRequest(const CString& strTaskId)
{
    Json::Value request = NewRequest(u"task.prog");
    PutText(request, "task_id", strTaskId);
    return request;
}

BOOL CMVGetJsonData::BindNetId(CString strNetId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sync.netid.bind");
    PutText(request, "netid", strNetId);
    return SendFlagged(request, reply);
}

BOOL CMVGetJsonData::QueryCloudShops(CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sync.shop.q");
    // Sent even when empty, unlike the field list in QueryUserList, which is then left out.
    PutText(request, "flds", strFields);
    request["ptype"] = 1;
    return SendFlagged(request, reply);
}

BOOL CMVGetJsonData::BindCloudShop(CString strGuid, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sync.shop.bind", 2);
    PutText(request, "guid", strGuid);
    return SendFlagged(request, reply);
}

BOOL CMVGetJsonData::SyncDataIncremental(Json::Value& reply)
{
    return SendFlagged(NewRequest(u"sync.data.incr", 2), reply);
}

BOOL CMVGetJsonData::SyncDataDiff(Json::Value& reply)
{
    return SendFlagged(NewRequest(u"sync.data.diff", 2), reply);
}

BOOL CMVGetJsonData::DownloadReplaceData(Json::Value& reply)
{
    return SendFlagged(NewRequest(u"sync.download.repl", 2), reply);
}

BOOL CMVGetJsonData::ReadLastSyncTime(Json::Value& reply)
{
    return SendFlagged(NewRequest(u"sync.lastime.r"), reply);
}

BOOL CMVGetJsonData::ReadShopBindState(Json::Value& reply)
{
    return SendFlagged(NewRequest(u"sync.state.bind.shop"), reply);
}

BOOL CMVGetJsonData::ReadSyncState(Json::Value& reply)
{
    return SendFlagged(NewRequest(u"sync.state"), reply);
}

// All four texts are sent, empty ones included, so the service sees which of them the user left
// blank.
BOOL CMVGetJsonData::BindAccountToNetId(CString strMail, CString strUser, CString strPwd, CString strMobile,
                                        Json::Value& reply)
{
    Json::Value request = NewRequest(u"sync.mvusr.bind.netid", 2);
    PutText(request, "mail", strMail);
    PutText(request, "usr", strUser);
    PutText(request, "pwd", strPwd);
    PutText(request, "mobile", strMobile);
    return SendFlagged(request, reply);
}

// Sends the command UpdateShopInfo also uses, but with the caller's "ptype" instead of a fixed 1.
// An empty strNetId is left out, so the request then changes no account id.
BOOL CMVGetJsonData::UpdateShopNetId(int nShopType, CString strNetId)
{
    Json::Value request = NewRequest(u"shop.u");
    request["ptype"] = nShopType;
    PutTextIfAny(request, "netid", strNetId);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::GetSyncTaskProgress(CString strTaskId, Json::Value& reply)
{
    return SendFlagged(TaskProgressRequest(strTaskId), reply);
}

// Same request as GetSyncTaskProgress, but the flag is not set here.
BOOL CMVGetJsonData::GetTaskProgress(CString strTaskId, Json::Value& reply)
{
    return Exec(TaskProgressRequest(strTaskId), reply);
}

BOOL CMVGetJsonData::GetTaskProgressAsPc(CString strTaskId, Json::Value& reply)
{
    // Sent as the pc even while an operator is signed in.
    Json::Value request = TaskProgressRequest(strTaskId);
    // NewRequest has already filled in a "sid", so this must come after the request is built in
    // order to replace it.
    PutText(request, "sid", g_strPcSid);
    return SendFlagged(request, reply);
}

// FALSE means either that the table is absent or that the query failed; the two cannot be told
// apart. The name is spliced between quotes, so it must hold none itself.
BOOL CMVGetJsonData::HasStoreTable(const CString& strTable)
{
    Json::Value reply;
    if (!SelectSql(u"SELECT COUNT(*) as CNT FROM sqlite_master where type='table' and name='" + strTable + u"'",
                   reply))
        return FALSE;
    // Rows are arrays of cells, so the count is the first cell of the first row: [[1]] gives TRUE,
    // [[0]] FALSE. The shape is checked before indexing.
    const Json::Value& rows = JsonMember(reply, "rows");
    if (!rows.isArray() || rows.empty() || !rows[0].isArray() || rows[0].empty())
        return FALSE;
    return JsonInt(rows[0][0]) > 0;
}

BOOL CMVGetJsonData::HasOldStockTables()
{
    // Both tables must exist. If the first is not found, the second query is not sent.
    return HasStoreTable(u"y_stocks") && HasStoreTable(u"y_users");
}
