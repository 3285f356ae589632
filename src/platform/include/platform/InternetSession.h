// The framework's internet classes (session, HTTP connection, HTTP request file,
// exception) and the URL splitter, over the handle functions of WinInet.h.
//
// These classes are the one place of the platform layer that throws: as in the
// framework, a failed session, connection, request, send, read or write throws
// CInternetException, and the system's code is written around catching it. The
// exception is thrown by value: catch (const CInternetException& e).
#pragma once

#include <platform/CString.h>
#include <platform/WinInet.h>

#include <exception>
#include <string>

class CInternetException : public std::exception {
public:
    explicit CInternetException(DWORD error, DWORD_PTR context = 0);

    // Copies the text of the error (at most maxChars - 1 characters and a zero).
    BOOL GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    CString GetErrorMessage() const;
    const char* what() const noexcept override;  // the text in UTF-8

    DWORD m_dwError;
    DWORD_PTR m_dwContext;

private:
    std::string m_what;
};

// Throws CInternetException with the error (0: the calling thread's last error).
[[noreturn]] void AfxThrowInternetException(DWORD_PTR context, DWORD error = 0);

// Access types of the session constructor.
inline constexpr DWORD PRE_CONFIG_INTERNET_ACCESS = INTERNET_OPEN_TYPE_PRECONFIG;
inline constexpr DWORD LOCAL_INTERNET_ACCESS = INTERNET_OPEN_TYPE_DIRECT;
inline constexpr DWORD CERN_PROXY_INTERNET_ACCESS = INTERNET_OPEN_TYPE_PROXY;

// Service types of AfxParseURL.
inline constexpr DWORD AFX_INET_SERVICE_FTP = INTERNET_SERVICE_FTP;
inline constexpr DWORD AFX_INET_SERVICE_GOPHER = INTERNET_SERVICE_GOPHER;
inline constexpr DWORD AFX_INET_SERVICE_HTTP = INTERNET_SERVICE_HTTP;
inline constexpr DWORD AFX_INET_SERVICE_UNK = 0x1000;
inline constexpr DWORD AFX_INET_SERVICE_FILE = 0x1001;
inline constexpr DWORD AFX_INET_SERVICE_HTTPS = 0x100B;

// Splits "scheme://[user[:password]@]server[:port][/object]". The object keeps
// path, query and fragment and is "/" when absent; the port is the scheme's
// default when absent. FALSE (service AFX_INET_SERVICE_UNK) when the text has no
// scheme, no server or a bad port.
BOOL AfxParseURL(LPCTSTR url, DWORD& serviceType, CString& server, CString& object, INTERNET_PORT& port);

// Verbs of CHttpConnection::OpenRequest(int, ...).
inline constexpr int HTTP_VERB_POST = 0;
inline constexpr int HTTP_VERB_GET = 1;
inline constexpr int HTTP_VERB_HEAD = 2;
inline constexpr int HTTP_VERB_PUT = 3;
inline constexpr int HTTP_VERB_DELETE = 5;

class CHttpConnection;
class CHttpFile;

class CInternetSession {
public:
    // agent null: the program's own name. Throws when the session cannot be opened.
    explicit CInternetSession(LPCTSTR agent = nullptr, DWORD_PTR context = 1,
                              DWORD accessType = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR proxyName = nullptr,
                              LPCTSTR proxyBypass = nullptr, DWORD flags = 0);
    virtual ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    BOOL SetOption(DWORD option, DWORD value, DWORD flags = 0);
    BOOL QueryOption(DWORD option, DWORD& value) const;

    // The caller deletes the returned objects (before the session). Both throw on failure.
    CHttpConnection* GetHttpConnection(LPCTSTR server, INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR user = nullptr, LPCTSTR password = nullptr);
    CHttpConnection* GetHttpConnection(LPCTSTR server, DWORD flags, INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR user = nullptr, LPCTSTR password = nullptr);
    // A GET of an http(s) URL, already sent; the framework's CStdioFile* is a CHttpFile* here.
    CHttpFile* OpenURL(LPCTSTR url, DWORD_PTR context = 1, DWORD flags = INTERNET_FLAG_TRANSFER_ASCII,
                       LPCTSTR headers = nullptr, DWORD headersLength = 0);

    virtual void Close();
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }

private:
    HINTERNET m_hSession = nullptr;
    DWORD_PTR m_dwContext;
};

class CHttpConnection {
public:
    CHttpConnection(CInternetSession* session, LPCTSTR server, INTERNET_PORT port, LPCTSTR user, LPCTSTR password,
                    DWORD flags);
    virtual ~CHttpConnection();
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;

    // Not sent yet: add headers, then SendRequest or SendRequestEx. Throws on failure.
    CHttpFile* OpenRequest(LPCTSTR verb, LPCTSTR object, LPCTSTR referer = nullptr, DWORD_PTR context = 1,
                           LPCTSTR* acceptTypes = nullptr, LPCTSTR version = nullptr,
                           DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
    CHttpFile* OpenRequest(int verb, LPCTSTR object, LPCTSTR referer = nullptr, DWORD_PTR context = 1,
                           LPCTSTR* acceptTypes = nullptr, LPCTSTR version = nullptr,
                           DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);

    virtual void Close();
    CString GetServerName() const { return m_strServerName; }
    operator HINTERNET() const { return m_hConnection; }

private:
    HINTERNET m_hConnection = nullptr;
    CString m_strServerName;
    DWORD_PTR m_dwContext;
};

class CHttpFile {
public:
    // Takes over an open request handle.
    CHttpFile(HINTERNET request, DWORD_PTR context);
    virtual ~CHttpFile();
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    BOOL AddRequestHeaders(LPCTSTR headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int length = -1);
    BOOL AddRequestHeaders(CString& headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW);

    // Send and wait for the reply head; throw on failure (a 404 is not a failure).
    BOOL SendRequest(LPCTSTR headers = nullptr, DWORD headersLength = 0, LPVOID optional = nullptr,
                     DWORD optionalLength = 0);
    BOOL SendRequest(CString& headers, LPVOID optional = nullptr, DWORD optionalLength = 0);
    // Streamed upload of totalLength bytes: Write them, then EndRequest. Throw on failure.
    BOOL SendRequestEx(DWORD totalLength, DWORD flags = HSR_INITIATE, DWORD_PTR context = 1);
    BOOL SendRequestEx(LPINTERNET_BUFFERS buffersIn, LPINTERNET_BUFFERS buffersOut = nullptr,
                       DWORD flags = HSR_INITIATE, DWORD_PTR context = 1);
    void Write(const void* buffer, UINT count);
    BOOL EndRequest(DWORD flags = 0, LPINTERNET_BUFFERS buffersOut = nullptr, DWORD_PTR context = 1);

    // FALSE when the reply has no such header or it is not a number.
    BOOL QueryInfoStatusCode(DWORD& statusCode) const;
    BOOL QueryInfo(DWORD infoLevel, DWORD& result, DWORD* index = nullptr) const;  // adds HTTP_QUERY_FLAG_NUMBER
    BOOL QueryInfo(DWORD infoLevel, CString& result, DWORD* index = nullptr) const;
    BOOL QueryInfo(DWORD infoLevel, LPVOID buffer, DWORD* bufferLength, DWORD* index = nullptr) const;

    // Up to count bytes of the body, fewer only at its end (0 there). Throws on failure.
    UINT Read(void* buffer, UINT count);
    // One line without its "\n" (a "\r" before it stays); FALSE at the end of the body.
    // The CString form reads the bytes through the ANSI code page (936). Throw on failure.
    BOOL ReadString(CStringA& line);
    BOOL ReadString(CString& line);
    // Bytes that can be read now (see InternetQueryDataAvailable); 0 on failure.
    ULONGLONG GetLength() const;

    virtual void Close();
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hFile; }

private:
    bool FillReadBuffer();

    HINTERNET m_hFile = nullptr;
    DWORD_PTR m_dwContext;
    std::string m_readBuffer;  // bytes read ahead by ReadString, served first by Read
    std::size_t m_readPos = 0;
};
