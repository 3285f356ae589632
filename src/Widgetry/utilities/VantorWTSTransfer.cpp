// CVantorWTS: whole files over HTTP, downloaded to a local path or uploaded from one.
#include "HttpSupport.h"

#include <Widgetry/DownLoadTask.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>
#include <platform/File.h>
#include <platform/FileSystem.h>
#include <platform/InternetSession.h>
#include <platform/Sync.h>
#include <platform/WinInet.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace widgetry::http;

namespace {

constexpr DWORD kDownloadStep = 16384;
constexpr std::size_t kDownloadBuffer = 65536;
// The wait follows each chunk and lasts this long unless a stop is signalled, so it also sets the
// pace of a download with a stop event: at most 16384 bytes per 300 ms.
constexpr DWORD kStopPollMs = 300;
constexpr UINT kUploadStep = 32768;
constexpr DWORD kUploadReplyCap = 32768;
// The limit in bytes for the form text before the file and, separately, for the text after it.
constexpr int kFormPartCap = 1023;
constexpr DWORD kUploadConnectTimeout = 5000;
constexpr char16_t kBoundary[] = u"---------------------------7b4a6d158c9";

// The download is written beside the target and renamed over it only once it is
// whole, so a failed or stopped download leaves the old file (or none) in place.
class PartFile {
public:
    // The part file lies in the target's own folder: a.zip is written as a.zip.part.
    explicit PartFile(const CString& target) : m_target(target), m_part(target + u".part") {}
    ~PartFile()
    {
        // Closed before the deletion, because Windows does not delete a file that is still open
        // here. This runs on each early return of Download once the part file exists.
        m_file.Close();
        if (!m_kept)
            DeleteFile(m_part);
    }
    bool Open() { return m_file.Open(m_part, CFile::modeCreate | CFile::modeWrite) != FALSE; }
    bool Write(const void* data, UINT size) { return m_file.Write(data, size) != FALSE; }
    bool Keep()
    {
        m_file.Close();
        // If the move fails, m_kept stays false and the destructor removes the part file. The file
        // must be closed before it can be renamed.
        m_kept = MoveFileEx(m_part, m_target, MOVEFILE_REPLACE_EXISTING) != FALSE;
        return m_kept;
    }

private:
    CString m_target;
    CString m_part;
    CFile m_file;
    bool m_kept = false;
};

struct UrlHandles {
    HINTERNET session = nullptr;
    HINTERNET file = nullptr;
    ~UrlHandles()
    {
        // The URL handle was opened from the session, so it is closed first.
        if (file != nullptr)
            InternetCloseHandle(file);
        if (session != nullptr)
            InternetCloseHandle(session);
    }
};

// The number flag makes WinINet convert the header to a DWORD instead of returning text. False
// also covers a missing header.
bool QueryNumber(HINTERNET file, DWORD info, DWORD& value)
{
    DWORD size = sizeof value;
    return HttpQueryInfo(file, info | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
}

// Gives 1 only when the whole body has been written and renamed into place. Each earlier return
// gives 0 and leaves the cleaning up to UrlHandles and PartFile. task may be null; then there is
// no progress and no way to stop.
int Download(const CString& url, const CString& localPath, CDownLoadTask* task)
{
    DWORD state = 0;
    InternetGetConnectedState(&state, 0);
    if (state == 0 && !LoopbackUrl(url))
        return 0;
    UrlHandles handles;
    handles.session = InternetOpen(u"", AccessTypeFor(state), nullptr, nullptr, 0);
    if (handles.session == nullptr)
        return 0;
    handles.file = InternetOpenUrl(handles.session, url, kAcceptAll, static_cast<DWORD>(-1), kUrlOpenFlags, 0);
    if (handles.file == nullptr)
        return 0;
    DWORD status = 0;
    // Tested before the part file is opened, so an error page is never stored as the download.
    if (!QueryNumber(handles.file, HTTP_QUERY_STATUS_CODE, status) || status != 200)
        return 0;
    if (task != nullptr) {
        DWORD length = 0;
        // A total of 0 tells the task that the length is unknown.
        if (!QueryNumber(handles.file, HTTP_QUERY_CONTENT_LENGTH, length))
            length = 0;
        task->m_strUrl = url;
        task->m_strLocalPath = localPath;
        task->m_dwTotalSize = length;
    }

    PartFile part(localPath);
    if (!part.Open())
        return 0;
    std::vector<char> buffer(kDownloadBuffer);
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(handles.file, buffer.data(), kDownloadStep, &read))
            return 0;
        // A successful read of 0 bytes is the end of the body; a failed read has already returned
        // 0 above.
        if (read == 0)
            break;
        if (!part.Write(buffer.data(), read))
            return 0;
        if (task != nullptr) {
            // Only added to, never reset here, so the task must come with its starting value.
            task->m_dwDoneSize += read;
            // A stopped download is not a download: nothing of it is kept.
            if (task->m_hStopEvent != nullptr && WaitForSingleObject(task->m_hStopEvent, kStopPollMs) == WAIT_OBJECT_0)
                return 0;
        }
    }
    return part.Keep() ? 1 : 0;
}

// The name a form announces: quotes and line breaks would end the parameter early.
CString FormFileName(const CString& name)
{
    CString escaped;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t c = name[i];
        // For example, a"b.txt is announced as a%22b.txt.
        if (c == u'"')
            escaped += u"%22";
        else if (c == u'\r')
            escaped += u"%0D";
        else if (c == u'\n')
            escaped += u"%0A";
        else
            escaped += c;
    }
    return escaped;
}

CString BaseName(const CString& path)
{
    // ReverseFind gives -1 when nothing is found, so the later of the two separators wins, and a
    // path with neither is returned whole, from index 0.
    const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    return path.Mid(slash + 1);
}

} // namespace

int CVantorWTS::HttpDownLoadFile(CString url, CString localPath) { return Download(url, localPath, nullptr); }

int CVantorWTS::HttpDownLoadFile(CString url, CString localPath, CDownLoadTask* task)
{
    return Download(url, localPath, task);
}

// Posts the file as the bare request body, without a form around it. 1 means that everything was
// sent; neither the status nor the reply is read.
int CVantorWTS::HttpUpLoadFile(CString server, int port, CString object, CString localPath)
{
    if (port <= 0 || port > 65535)
        return 0;
    try {
        CInternetSession session(u"mysession ", 1, PRE_CONFIG_INTERNET_ACCESS);
        std::unique_ptr<CHttpConnection> connection(
            session.GetHttpConnection(server, static_cast<INTERNET_PORT>(port)));
        std::unique_ptr<CHttpFile> request(
            connection->OpenRequest(u"POST", object, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_NO_CACHE_WRITE));
        CFile file;
        if (!file.Open(localPath, CFile::modeRead | CFile::shareDenyNone))
            return 0;
        const ULONGLONG length = file.GetLength();
        // The length is announced as a 32-bit number, so a larger file cannot be sent.
        if (length > 0xFFFFFFFFull)
            return 0;
        // Announces the length; the Write calls must then supply exactly that many bytes before
        // EndRequest completes the request.
        request->SendRequestEx(static_cast<DWORD>(length), HSR_INITIATE);
        // Sent in pieces rather than held whole: the body is the same bytes.
        std::vector<char> chunk(kUploadStep);
        // 70000 bytes go out as 32768, 32768 and 4464.
        while (UINT n = file.Read(chunk.data(), kUploadStep))
            request->Write(chunk.data(), n);
        request->EndRequest();
        return 1;
    } catch (const std::exception&) {  // CInternetException among them
        return 0;
    }
}

// Posts a multipart form made of head, file bytes and tail. Success means that the reply text
// starts with "000"; any other reply returns 0 but is still stored in reply.
int CVantorWTS::HttpUpLoadFile(const char16_t* url, const char16_t* localPath, CString& reply, CString fileName)
{
    if (url == nullptr || localPath == nullptr)
        return 0;
    // Without a name from the caller, the last part of the local path is announced.
    const CString name = FormFileName(fileName.IsEmpty() ? BaseName(localPath) : fileName);
    try {
        CInternetSession session;
        DWORD service = 0;
        CString server;
        CString object;
        INTERNET_PORT port = 0;
        if (!AfxParseURL(url, service, server, object, port)
            || (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS))
            return 0;
        CFile file;
        // Leaves room for the largest head and tail, so that the total computed below fits in 32
        // bits. An empty file is refused.
        if (!file.Open(localPath, CFile::modeRead | CFile::shareDenyNone) || file.GetLength() == 0
            || file.GetLength() > 0xFFFFFFFFull - 2 * kFormPartCap)
            return 0;

        CString head;
        head.Format(u"--%s\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"%s\"", kBoundary, name);
        head += u"\r\n";
        head += u"Content-Type: application/octet-stream";
        head += u"\r\n\r\n";
        // The line break belongs to the boundary that ends the file part, not to the file. A
        // second field, "submitted", follows, and the last boundary carries two more dashes to
        // close the form.
        CString tail = u"\r\n";
        CString line;
        line.Format(u"--%s", kBoundary);
        tail += line;
        tail += u"\r\n";
        tail += u"Content-Disposition: form-data; name=\"submitted\"";
        tail += u"\r\n\r\n";
        tail += u"hello";
        tail += u"\r\n";
        line.Format(u"--%s--", kBoundary);
        tail += line;
        tail += u"\r\n";
        // Measured in code-page bytes, because a Chinese file name takes more bytes than
        // characters. The same conversion fills the buffers below, so they fit exactly.
        const int headLength = GetStringLength(head);
        const int tailLength = GetStringLength(tail);
        if (headLength > kFormPartCap || tailLength > kFormPartCap)
            return 0;
        std::string headBytes(static_cast<std::size_t>(headLength), '\0');
        std::string tailBytes(static_cast<std::size_t>(tailLength), '\0');
        UnicodeStringToAnsiString(head, headBytes.data());
        UnicodeStringToAnsiString(tail, tailBytes.data());

        session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kUploadConnectTimeout);
        session.SetOption(INTERNET_OPTION_CONNECT_RETRIES, 1);
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(
            server, service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0, port));
        std::unique_ptr<CHttpFile> request(connection->OpenRequest(u"POST", object));
        CString contentType;
        // The header names the boundary as it is; in the body each use has two dashes in front.
        contentType.Format(u"Content-Type: multipart/form-data; boundary=%s\r\n", kBoundary);
        request->AddRequestHeaders(contentType, HTTP_ADDREQ_FLAG_ADD_IF_NEW);

        // Must equal the sum of the three parts written below, since it is announced before any of
        // them is sent.
        const DWORD total = static_cast<DWORD>(headLength + file.GetLength() + tailLength);
        request->SendRequestEx(total, HSR_SYNC | HSR_INITIATE);
        request->Write(headBytes.data(), static_cast<UINT>(headBytes.size()));
        std::vector<char> chunk(kUploadStep);
        while (UINT n = file.Read(chunk.data(), kUploadStep))
            request->Write(chunk.data(), n);
        request->Write(tailBytes.data(), static_cast<UINT>(tailBytes.size()));
        request->EndRequest(HSR_SYNC);

        const ULONGLONG available = request->GetLength();
        // An empty reply or one above the cap returns 0 and leaves reply untouched.
        if (available == 0 || available > kUploadReplyCap)
            return 0;
        std::vector<char> bytes(static_cast<std::size_t>(available));
        const UINT n = request->Read(bytes.data(), static_cast<UINT>(available));
        reply = CString(platform::Utf8ToWide(std::string_view(bytes.data(), n)));
        return reply.Left(3) == u"000" ? 1 : 0;
    } catch (const std::exception&) {  // CInternetException among them
        return 0;
    }
}
