// The HTTP exchanges with the service: the POST of a request, the download of
// a file it serves, and the text path through the utility object.
#include "client/Marlow.h"

#include "client/LocalService.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/File.h>
#include <platform/FileSystem.h>
#include <platform/InternetSession.h>
#include <platform/LastError.h>
#include <platform/SuperLog.h>
#include <platform/afxwin.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr const char16_t* kPostHeaders = u"Accept-Language: zh-cn,en-us;q=0.5\n"
                                         u"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\n"
                                         u"Proxy-Connection: Keep-Alive\n"
                                         u"\r\n";
constexpr const char16_t* kGetHeaders = u"Accept-Language: zh-cn,en-us;q=0.5\r\n"
                                        u"Content-Type: application/x-www-form-urlencoded;charset=UTF-8\r\n"
                                        u"Proxy-Connection: Keep-Alive\r\n\r\n";
constexpr UINT kPostBlock = 64 * 1024;
constexpr UINT kDownloadBlock = 32768;
constexpr DWORD kReserveAtMost = 64 * 1024 * 1024; // a length header is taken on trust only so far

CString StatusText(DWORD status)
{
    CString text;
    text.Format(u"服务器返回错误，错误码：%d", static_cast<int>(status));
    return text;
}

CString ExceptionText(const CInternetException& e, int maxChars)
{
    return e.GetErrorMessage().Left(maxChars);
}

// The session, connection and request of one exchange; members go in reverse
// order, so each closes before what it was opened from.
struct Exchange {
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CHttpConnection> connection;
    std::unique_ptr<CHttpFile> request;
};

} // namespace

// TRUE does not promise a reply text. A status other than 200 returns TRUE with strReply untouched
// and the reason in strError, so callers such as SendChecked and ReLogin test strReply for empty
// before they parse it. The caught exceptions end as FALSE with their text in strError.
BOOL CMarlow::HttpPost(CString strServer, CString strObject, const Json::Value& request, CString& strReply,
                       CString& strError, BOOL bSecure, INTERNET_PORT nPort)
{
    try {
        // Declared inside the try block, so the request, connection and session are already closed
        // when a catch handler runs.
        Exchange x;
        x.session = std::make_unique<CInternetSession>(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS);
        x.session->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 20000);
        x.session->SetOption(INTERNET_OPTION_CONNECT_RETRIES, 3);
        x.session->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 100000);
        x.session->SetOption(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, 100000);
        x.connection.reset(x.session->GetHttpConnection(strServer, nPort));
        const DWORD flags = INTERNET_FLAG_EXISTING_CONNECT | (bSecure ? INTERNET_FLAG_SECURE : 0);
        x.request.reset(x.connection->OpenRequest(HTTP_VERB_POST, strObject, nullptr, 1, nullptr, nullptr, flags));

        // The body has to stay alive until SendRequest returns, because the call gets a pointer
        // into it. The size is passed explicitly and counts UTF-8 bytes, not characters.
        std::string body = RequestBody(request);
        CString headers(kPostHeaders);
        x.request->SendRequest(headers, body.data(), static_cast<DWORD>(body.size()));

        // With a length of 0 the read loop keeps nothing: the first block already exceeds it. The
        // exchange then returns TRUE with an empty strReply, and the strError set here tells the
        // caller why there is no text.
        DWORD length = 0;
        if (!x.request->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length)) {
            strError.Format(u"QueryInfo error!error code:\r\n%d", static_cast<int>(GetLastError()));
            WriteMaskedLog(strError, enLogError);
        } else if (length == 0) {
            strError = u"QueryInfo length error!";
            WriteMaskedLog(strError, enLogError);
        }

        // Starts at 0 so that a status that could not be read is handled like any other answer
        // than 200. StatusText then replaces whatever the length query left in strError.
        DWORD status = 0;
        x.request->QueryInfoStatusCode(status);
        if (status != 200) {
            strError = StatusText(status);
            return TRUE;
        }
        // Only what fits within Content-Length is kept, block by block.
        std::string bytes;
        // The reservation saves regrowing the string and does not limit the reply. A length of 200
        // MB reserves 64 MB, and the string grows on its own beyond that.
        bytes.reserve(std::min<DWORD>(length, kReserveAtMost));
        const std::unique_ptr<char[]> block(new char[kPostBlock]);
        unsigned long long total = 0;
        for (;;) {
            const UINT read = x.request->Read(block.get(), kPostBlock);
            if (read == 0)
                break;
            // The total is compared before the block is appended, so a block that crosses the
            // limit is dropped whole, not cut. With a length of 100000, reads of 65536 and 34464
            // bytes are both kept, and one more byte after them ends the loop. The 64-bit sum
            // cannot wrap where a 32-bit length could.
            total += read;
            if (total > length)
                break;
            bytes.append(block.get(), read);
        }
        // Converted once, after the last block: a UTF-8 character may be split between two reads,
        // and decoding each block alone would break it.
        strReply = CString(platform::Utf8ToWide(bytes));
        return TRUE;
    } catch (const CInternetException& e) {
        strError = ExceptionText(e, 1024);
    } catch (const std::bad_alloc&) {
        // This handler stands before the one for std::exception because bad_alloc derives from it
        // and would be caught there instead. The box holds up the calling thread until it is
        // answered.
        const int answer = AfxMessageBox(u"内存不足。", MB_ICONEXCLAMATION);
        strError.Format(u"Marlow MemoryException occur!\r\n%d", answer);
    } catch (const std::exception& e) {
        strError = CString(platform::Utf8ToWide(e.what())).Left(1024);
    } catch (...) {
        strError.Format(u"Marlow Unknown Exception occur!\r\n%d", static_cast<int>(GetLastError()));
    }
    WriteMaskedLog(strError, enLogError);
    return FALSE;
}

// Fetches a file with GET straight into strFile and returns TRUE once the body has been read to
// its end and each write succeeded. The early returns all come before the file is open, so they
// need no cleanup and leave an existing file at that path as it was.
BOOL CMarlow::DownloadFile(CString strUrl, CString strFile, CString& strError, BOOL bSecure)
{
    // Lives outside the try block so that the cleanup at the end can still close it and delete the
    // partial file after an exception.
    CFile file;
    BOOL done = FALSE;
    try {
        Exchange x;
        x.session = std::make_unique<CInternetSession>(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS);
        x.session->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 5000);
        x.session->SetOption(INTERNET_OPTION_CONNECT_RETRIES, 1);

        DWORD serviceType = 0;
        CString server;
        CString object;
        INTERNET_PORT port = 0;
        if (!AfxParseURL(strUrl, serviceType, server, object, port)) {
            strError = u"主服务器分析URL失败";
            return FALSE;
        }
        x.connection.reset(x.session->GetHttpConnection(server, port));
        const DWORD flags = INTERNET_FLAG_EXISTING_CONNECT | (bSecure ? INTERNET_FLAG_SECURE : 0);
        x.request.reset(x.connection->OpenRequest(HTTP_VERB_GET, object, nullptr, 1, nullptr, nullptr, flags));
        x.request->AddRequestHeaders(kGetHeaders, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
        if (!x.request->SendRequest()) {
            strError = u"发送请求失败";
            return FALSE;
        }
        DWORD status = 0;
        x.request->QueryInfoStatusCode(status);
        // Checked before the file is created, because modeCreate empties an existing file: an
        // error answer must not cost the user the old copy.
        if (status != 200) {
            strError = StatusText(status);
            return FALSE;
        }
        const std::unique_ptr<char[]> buffer(new char[kDownloadBlock]);
        if (!file.Open(strFile, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            strError = u"请确认是否有权限创建/写文件";
            return FALSE;
        }
        BOOL written = TRUE;
        // The test of written comes before the next read, so a failed write stops the transfer. A
        // body of zero bytes never enters the loop and counts as a complete, empty file.
        for (UINT read; written && (read = x.request->Read(buffer.get(), kDownloadBlock)) > 0;)
            written = file.Write(buffer.get(), read);
        if (!written)
            strError = u"请确认是否有权限创建/写文件";
        // Set only after the loop. An exception from Read or Write skips this line, done stays
        // FALSE, and the partial file is removed below.
        done = written;
    } catch (const CInternetException& e) {
        strError = ExceptionText(e, 31);
    } catch (const std::bad_alloc&) {
        strError = u"系统内存不足";
    } catch (const std::exception& e) {
        strError = CString(platform::Utf8ToWide(e.what())).Left(1024);
    } catch (...) {
        strError = u"未知错误";
    }
    // A file that did not come whole is not left behind.
    if (file.IsOpen()) {
        // Closed before the deletion, since Windows normally refuses to delete a file that is
        // still open.
        file.Close();
        if (!done)
            DeleteFile(strFile);
    }
    return done;
}

// Bypasses RequestCycle: no process check, no sign-in and no second send for an expired session.
// An empty result stands for a zero return of the utility object and for an exception alike, with
// no error text to tell them apart.
CString CMarlow::PostViaWidgetry(CString strJson)
{
    CString reply;
    try {
        CVantorWTS wts;
        const int port = _wtoi(g_strServicePort);
        if (wts.PostRequestAndGetResponseUtf8(u"127.0.0.1", u"/tlxd", strJson, strJson.GetLength(), reply, 0, port,
                                              1) == 0)
            return CString();
    } catch (...) {
        return CString();
    }
    return reply;
}
