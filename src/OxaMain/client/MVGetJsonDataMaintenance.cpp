// Data maintenance (backup, clearing, carrying forward, restore) and the end of
// the session at exit.
#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/Marlow.h"

#include <Widgetry/Base64.h>
#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/InternetSession.h>
#include <platform/Paths.h>

#include <zlib.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// zlib's one-call compression at its default level, then Base64; FALSE when
// zlib fails (or the input is beyond what one call takes).
BOOL PackForRestore(const std::string& bytes, CString& packed)
{
    if (bytes.size() > UINT_MAX)
        return FALSE;
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> compressed(length);
    if (compress(compressed.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK)
        return FALSE;
    CBase64 base64;
    base64.Encode(compressed.data(), static_cast<UINT>(length));
    packed = CString(reinterpret_cast<const char*>(base64.EncodedMessage()));
    return TRUE;
}

} // namespace

BOOL CMVGetJsonData::BackupData(CString strDestPath, Json::Value& reply, int nClearAll)
{
    Json::Value request = NewRequest(u"data.backup");
    request["$flag"] = 1;
    if (nClearAll > 0)
        request["clear_all"] = 1;
    // The caller shows the reply's "msg" when the service refused.
    if (!Exec(request, reply) || reply.isNull())
        return FALSE;
    reply.clear();

    const CString source =
        g_strWorkPath + (nClearAll > 0 ? u"\\tlxd\\baks\\cleared_tmp.bak" : u"\\tlxd\\baks\\backup_tmp.bak");
    // Whole or not at all: an earlier backup of that name survives a kill or a full disk.
    if (!CopyFileWhole(source, strDestPath)) {
        ShowMessageBox(nullptr, u"拷贝备份数据失败 , 请更换目录重试！", 96, 0, nullptr);
        return FALSE;
    }
    return TRUE;
}

BOOL CMVGetJsonData::ClearData(int nClearAll, Json::Value& reply)
{
    Json::Value request = NewRequest(u"data.clear");
    if (nClearAll > 0)
        request["clear_all"] = nClearAll;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::CarryForwardData(Json::Value& reply)
{
    return Exec(NewRequest(u"data.reclear"), reply);
}

BOOL CMVGetJsonData::CopyBackupForRestore(CString strBackupPath, Json::Value& reply, int nFlag)
{
    Json::Value request = NewRequest(u"data.restore.copy");
    if (nFlag != 0)
        request["$flag"] = nFlag;
    // The service opens the file itself, so it gets the file system's own form of the path.
    PutText(request, "strbak", CString(platform::Utf8ToWide(platform::NativePath(strBackupPath))));
    return Exec(request, reply);
}

BOOL CMVGetJsonData::UpdateRestoredData(Json::Value& reply)
{
    return Exec(NewRequest(u"data.restore.update"), reply);
}

BOOL CMVGetJsonData::RestoreData(CString strData, Json::Value& reply)
{
    Json::Value request = NewRequest(u"data.restore");
    PutText(request, "data", strData);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::RestoreDataFromSqls(const CStringArray& sqls, Json::Value& reply)
{
    Json::Value list;  // stays null for an empty list
    for (INT_PTR i = 0; i < sqls.GetSize(); ++i)
        list["sqls"].append(ToJsonString(sqls[i]));
    // Written as a request body is (with its backslash step), so characters whose
    // code-page form ends in a backslash byte arrive whole in the UTF-8 text.
    CString packed;
    if (!PackForRestore(CMarlow::RequestBody(list), packed)) {
        ShowMessageBox(u"温馨提示", u"压缩文件数据失败!\n", 48, 0, nullptr);
        return FALSE;
    }
    Json::Value request = NewRequest(u"data.restore0");
    PutText(request, "data", packed);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::LogoutOrQuit()
{
    DWORD serviceType = 0;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(LocalServiceUrl.GetString(), serviceType, server, object, port)) {
        ShowMessageBox(u"温馨提示", u"亲！主服务器URL分析失败，请重新启动程序^_^！\n", 48, 0, nullptr);
        return FALSE;
    }
    // Straight posts on this thread: at exit nothing is started, checked or signed in again.
    CString strReply;
    CString strError;
    if (!g_Marlow.HttpPost(server, object, NewRequest(u"sys.logout"), strReply, strError, FALSE, port))
        return FALSE;
    if (!g_Marlow.HttpPost(server, object, NewRequest(u"sys.quit"), strReply, strError, FALSE, port))
        return FALSE;
    // Without a session (the login's close) the service refuses to quit: the
    // service this program started is ended at its own path instead, so that it
    // does not outlive the program.
    Json::Value reply;
    if (CMarlow::ParseReply(strReply, reply) && JsonInt(JsonMember(reply, "rst")) == 1)
        return TRUE;
    const DWORD pid = g_Marlow.FindProcess(g_strServiceExePath);
    return pid == 0 || g_Marlow.KillProcess(pid);
}
