// The cloud disk's three calls, answered by the installed disk (the open-API
// client once the main window installed it, or a test's), and the plain
// download of an address into a file over the layer's HTTP client.
#include "cloud/NetDisk.h"

#include "cloud/netdisk/InternetHandle.h"

#include <platform/FileSystem.h>
#include <platform/Files.h>
#include <platform/Internet.h>
#include <platform/LastError.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<INetDisk*> g_pNetDisk{nullptr};

constexpr netdisk::Timeouts kDownloadTimeouts{5000, 1, 25000, 25000};
constexpr DWORD kBlockSize = 32 * 1024;
constexpr const char16_t* kDownloadHeaders = u"Accept-Language: zh-cn,en-us;q=0.5\r\n"
                                             u"Content-Type: application/x-www-form-urlencoded;charset=UTF-8\r\n"
                                             u"Proxy-Connection: Keep-Alive\r\n\r\n";

// The body goes to a file beside the target, renamed over it only once whole: a
// broken download leaves the earlier picture (or none) in place.
class PartFile {
  public:
    explicit PartFile(const CString& strTarget) : m_strTarget(strTarget)
    {
        // Two downloads of one picture (the worker and the panel) each have their own.
        static std::atomic<unsigned> s_nNext{0};
        m_strPart.Format(u"%s.%u.dl.part", strTarget.GetString(), s_nNext.fetch_add(1) + 1);
    }
    ~PartFile()
    {
        m_file.Close();
        if (!m_bKept)
            DeleteFile(m_strPart);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    bool Open() { return m_file.Open(m_strPart, CFile::modeCreate | CFile::modeWrite) != FALSE; }
    bool Write(const void* pData, UINT nSize) { return m_file.Write(pData, nSize) != FALSE; }
    bool Keep()
    {
        m_file.Close();
        m_bKept = MoveFileEx(m_strPart, m_strTarget, MOVEFILE_REPLACE_EXISTING) != FALSE;
        return m_bKept;
    }

  private:
    CString m_strTarget;
    CString m_strPart;
    CFile m_file;
    bool m_bKept = false;
};

// Refused or unreachable; a time-out is not tried again, so a silent server costs one wait.
bool CannotConnect(DWORD dwError)
{
    return dwError == ERROR_INTERNET_CANNOT_CONNECT;
}

} // namespace

using netdisk::InternetHandle;

INetDisk* SetNetDisk(INetDisk* pDisk)
{
    return g_pNetDisk.exchange(pDisk);
}

BOOL NetDiskGetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError)
{
    if (INetDisk* pDisk = g_pNetDisk.load())
        return pDisk->GetPublicUrl(strFileId, strUrl, strError);
    strError = u"获取图片公共URL失败，请检查网络是否畅通！\n";
    return FALSE;
}

BOOL NetDiskUploadPicture(int nKind, const CString& strLocalPath, const CString& strCloudName, CString& strFolderId,
                          CString& strFileId, CString& strUrl, CString& strError)
{
    if (INetDisk* pDisk = g_pNetDisk.load())
        return pDisk->UploadPicture(nKind, strLocalPath, strCloudName, strFolderId, strFileId, strUrl, strError);
    strError = u"上传图片失败，请检查网络是否畅通！\n";
    return FALSE;
}

BOOL NetDiskDeleteFile(int nKind, const CString& strFileId, CString& strError)
{
    if (INetDisk* pDisk = g_pNetDisk.load())
        return pDisk->DeleteFile(nKind, strFileId, strError);
    strError = u"删除文件失败，请检查网络是否畅通！\n";
    return FALSE;
}

BOOL HttpDownloadToFile(const CString& strUrl, const CString& strLocalPath, CString& strError)
{
    const InternetHandle session(InternetOpen(u"", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (session.Get() == nullptr) {
        strError = u"未知错误";
        return FALSE;
    }
    netdisk::SetTimeouts(session.Get(), kDownloadTimeouts);
    DWORD dwService = 0;
    CString strServer, strObject;
    INTERNET_PORT nPort = 0;
    if (!AfxParseURL(strUrl, dwService, strServer, strObject, nPort) ||
        (dwService != AFX_INET_SERVICE_HTTP && dwService != AFX_INET_SERVICE_HTTPS) || strServer.IsEmpty()) {
        strError = u"主服务器分析URL失败";
        return FALSE;
    }
    const InternetHandle connection(
        InternetConnect(session.Get(), strServer, nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (connection.Get() == nullptr) {
        strError = u"发送请求失败";
        return FALSE;
    }
    const DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION |
                          (dwService == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0);
    const InternetHandle request(
        HttpOpenRequest(connection.Get(), u"GET", strObject, nullptr, nullptr, nullptr, dwFlags, 0));
    if (request.Get() == nullptr) {
        strError = u"发送请求失败";
        return FALSE;
    }
    HttpAddRequestHeaders(request.Get(), kDownloadHeaders, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    // One more try when the connection could not be made at all.
    BOOL bSent = HttpSendRequest(request.Get(), nullptr, 0, nullptr, 0);
    if (!bSent && CannotConnect(GetLastError()))
        bSent = HttpSendRequest(request.Get(), nullptr, 0, nullptr, 0);
    if (!bSent) {
        strError = u"发送请求失败";
        return FALSE;
    }
    DWORD dwStatus = 0;
    DWORD dwSize = sizeof dwStatus;
    if (!HttpQueryInfo(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize, nullptr)) {
        strError = u"发送请求失败";
        return FALSE;
    }
    if (dwStatus != 200) {
        strError.Format(u"服务器返回错误，错误码：%d", static_cast<int>(dwStatus));
        return FALSE;
    }
    // A declared length lets a cut body be told from a whole one.
    ULONGLONG nDeclared = 0;
    bool bDeclared = false;
    {
        char16_t text[32] = {};
        DWORD dwTextSize = sizeof text;
        if (HttpQueryInfo(request.Get(), HTTP_QUERY_CONTENT_LENGTH, text, &dwTextSize, nullptr)) {
            bDeclared = true;
            for (const char16_t* p = text; *p >= u'0' && *p <= u'9'; ++p)
                nDeclared = nDeclared * 10 + static_cast<ULONGLONG>(*p - u'0');
        }
    }
    PartFile part(strLocalPath);
    if (!part.Open()) {
        strError.Format(u"无法写入文件%s", strLocalPath.GetString());
        return FALSE;
    }
    std::vector<char> block(kBlockSize);
    ULONGLONG nReceived = 0;
    for (;;) {
        DWORD dwRead = 0;
        if (!InternetReadFile(request.Get(), block.data(), kBlockSize, &dwRead)) {
            strError = netdisk::FailureText(GetLastError(), 63);
            return FALSE;
        }
        if (dwRead == 0)
            break;
        if (!part.Write(block.data(), dwRead)) {
            strError.Format(u"无法写入文件%s", strLocalPath.GetString());
            return FALSE;
        }
        nReceived += dwRead;
    }
    if (bDeclared && nReceived != nDeclared) {
        strError = netdisk::FailureText(ERROR_INTERNET_CONNECTION_ABORTED, 63);
        return FALSE;
    }
    if (!part.Keep()) {
        strError.Format(u"无法写入文件%s", strLocalPath.GetString());
        return FALSE;
    }
    return TRUE;
}
