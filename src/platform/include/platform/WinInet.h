// The internet handle functions (sessions, connections, requests) over libcurl.
// Each request runs on its own worker thread with one curl easy handle; the
// reply body streams through a bounded buffer, so a download never needs the
// whole body in memory. Differences from the Windows originals are noted at
// each function; docs/platform.md has the overview.
#pragma once

#include <platform/Types.h>

#ifndef CALLBACK
#define CALLBACK
#endif

using HINTERNET = void*;
using INTERNET_PORT = WORD;

inline constexpr INTERNET_PORT INTERNET_INVALID_PORT_NUMBER = 0;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

// Access types of InternetOpen. "Preconfigured" means the proxy of the
// environment (http_proxy, https_proxy, no_proxy); loopback never goes through one.
inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
inline constexpr DWORD INTERNET_OPEN_TYPE_PROXY = 3;
inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY = 4;

inline constexpr DWORD INTERNET_SERVICE_FTP = 1;
inline constexpr DWORD INTERNET_SERVICE_GOPHER = 2;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;

// Flags of sessions and requests. There is no cache and no cookie store, so the
// cache and cookie flags are accepted and change nothing; PRAGMA_NOCACHE adds a
// "Pragma: no-cache" line so that a proxy asks the origin server.
inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_RAW_DATA = 0x40000000;
inline constexpr DWORD INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;
inline constexpr DWORD INTERNET_FLAG_ASYNC = 0x10000000;
inline constexpr DWORD INTERNET_FLAG_PASSIVE = 0x08000000;
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
inline constexpr DWORD INTERNET_FLAG_DONT_CACHE = INTERNET_FLAG_NO_CACHE_WRITE;
inline constexpr DWORD INTERNET_FLAG_MAKE_PERSISTENT = 0x02000000;
inline constexpr DWORD INTERNET_FLAG_OFFLINE = 0x01000000;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x00400000;
inline constexpr DWORD INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000;
inline constexpr DWORD INTERNET_FLAG_READ_PREFETCH = 0x00100000;
inline constexpr DWORD INTERNET_FLAG_NO_COOKIES = 0x00080000;
inline constexpr DWORD INTERNET_FLAG_NO_AUTH = 0x00040000;
inline constexpr DWORD INTERNET_FLAG_CACHE_IF_NET_FAIL = 0x00010000;
inline constexpr DWORD INTERNET_FLAG_RESYNCHRONIZE = 0x00000800;
inline constexpr DWORD INTERNET_FLAG_HYPERLINK = 0x00000400;
inline constexpr DWORD INTERNET_FLAG_NO_UI = 0x00000200;
inline constexpr DWORD INTERNET_FLAG_PRAGMA_NOCACHE = 0x00000100;
inline constexpr DWORD INTERNET_FLAG_TRANSFER_ASCII = 0x00000001;
inline constexpr DWORD INTERNET_FLAG_TRANSFER_BINARY = 0x00000002;

// Options (all DWORD values; time-outs in milliseconds, 0 or INFINITE = none).
// A handle inherits what its parents set until it sets its own. The send and
// receive time-outs measure silence of the server (to within about a second
// when nobody is waiting on the request); the data forms, when set, apply to the
// body. CONNECT_RETRIES is kept and reported, but each address is tried once.
inline constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;
inline constexpr DWORD INTERNET_OPTION_CONNECT_RETRIES = 3;
inline constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
inline constexpr DWORD INTERNET_OPTION_CONTROL_SEND_TIMEOUT = INTERNET_OPTION_SEND_TIMEOUT;
inline constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
inline constexpr DWORD INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT = INTERNET_OPTION_RECEIVE_TIMEOUT;
inline constexpr DWORD INTERNET_OPTION_DATA_SEND_TIMEOUT = 7;
inline constexpr DWORD INTERNET_OPTION_DATA_RECEIVE_TIMEOUT = 8;
inline constexpr DWORD INTERNET_OPTION_CONTEXT_VALUE = 45;

// Queries of HttpQueryInfo; the flags combine with the query number.
inline constexpr DWORD HTTP_QUERY_CONTENT_TYPE = 1;
inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_CONTENT_LANGUAGE = 6;
inline constexpr DWORD HTTP_QUERY_DATE = 9;
inline constexpr DWORD HTTP_QUERY_EXPIRES = 10;
inline constexpr DWORD HTTP_QUERY_LAST_MODIFIED = 11;
inline constexpr DWORD HTTP_QUERY_PRAGMA = 17;
inline constexpr DWORD HTTP_QUERY_VERSION = 18;
inline constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
inline constexpr DWORD HTTP_QUERY_STATUS_TEXT = 20;
inline constexpr DWORD HTTP_QUERY_RAW_HEADERS = 21;
inline constexpr DWORD HTTP_QUERY_RAW_HEADERS_CRLF = 22;
inline constexpr DWORD HTTP_QUERY_CONNECTION = 23;
inline constexpr DWORD HTTP_QUERY_ACCEPT = 24;
inline constexpr DWORD HTTP_QUERY_CONTENT_ENCODING = 29;
inline constexpr DWORD HTTP_QUERY_LOCATION = 33;
inline constexpr DWORD HTTP_QUERY_SERVER = 37;
inline constexpr DWORD HTTP_QUERY_USER_AGENT = 39;
inline constexpr DWORD HTTP_QUERY_ACCEPT_RANGES = 42;
inline constexpr DWORD HTTP_QUERY_SET_COOKIE = 43;
inline constexpr DWORD HTTP_QUERY_COOKIE = 44;
inline constexpr DWORD HTTP_QUERY_TRANSFER_ENCODING = 63;
inline constexpr DWORD HTTP_QUERY_CUSTOM = 65535;  // the buffer holds the header name on entry
inline constexpr DWORD HTTP_QUERY_FLAG_REQUEST_HEADERS = 0x80000000;
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;
inline constexpr DWORD HTTP_QUERY_MODIFIER_FLAGS_MASK = 0xFFFF0000;

// Modifiers of HttpAddRequestHeaders.
inline constexpr DWORD HTTP_ADDREQ_FLAG_ADD_IF_NEW = 0x10000000;
inline constexpr DWORD HTTP_ADDREQ_FLAG_ADD = 0x20000000;
inline constexpr DWORD HTTP_ADDREQ_FLAG_COALESCE_WITH_COMMA = 0x40000000;
inline constexpr DWORD HTTP_ADDREQ_FLAG_COALESCE_WITH_SEMICOLON = 0x01000000;
inline constexpr DWORD HTTP_ADDREQ_FLAG_COALESCE = HTTP_ADDREQ_FLAG_COALESCE_WITH_COMMA;
inline constexpr DWORD HTTP_ADDREQ_FLAG_REPLACE = 0x80000000;

// Flags of HttpSendRequestEx and HttpEndRequest: uploads always run synchronously.
inline constexpr DWORD HSR_ASYNC = 0x00000001;
inline constexpr DWORD HSR_SYNC = 0x00000004;
inline constexpr DWORD HSR_USE_CONTEXT = 0x00000008;
inline constexpr DWORD HSR_INITIATE = 0x00000008;

// Connected-state flags and the connection check.
inline constexpr DWORD INTERNET_CONNECTION_MODEM = 0x01;
inline constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;
inline constexpr DWORD INTERNET_CONNECTION_PROXY = 0x04;
inline constexpr DWORD INTERNET_CONNECTION_MODEM_BUSY = 0x08;
inline constexpr DWORD INTERNET_CONNECTION_OFFLINE = 0x20;
inline constexpr DWORD INTERNET_CONNECTION_CONFIGURED = 0x40;
inline constexpr DWORD FLAG_ICC_FORCE_CONNECTION = 0x00000001;

// Status callback of asynchronous sessions.
inline constexpr DWORD INTERNET_STATUS_HANDLE_CREATED = 60;
inline constexpr DWORD INTERNET_STATUS_REQUEST_COMPLETE = 100;

struct INTERNET_ASYNC_RESULT {
    DWORD_PTR dwResult;
    DWORD dwError;
};
using LPINTERNET_ASYNC_RESULT = INTERNET_ASYNC_RESULT*;

using INTERNET_STATUS_CALLBACK = void(CALLBACK*)(HINTERNET handle, DWORD_PTR context, DWORD status,
                                                 LPVOID statusInformation, DWORD statusInformationLength);
#define INTERNET_INVALID_STATUS_CALLBACK (reinterpret_cast<INTERNET_STATUS_CALLBACK>(static_cast<std::intptr_t>(-1)))

struct INTERNET_BUFFERS {
    DWORD dwStructSize = sizeof(INTERNET_BUFFERS);
    INTERNET_BUFFERS* Next = nullptr;
    LPCTSTR lpcszHeader = nullptr;
    DWORD dwHeadersLength = 0;
    DWORD dwHeadersTotal = 0;
    LPVOID lpvBuffer = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBufferTotal = 0;  // the whole body length announced by HttpSendRequestEx
    DWORD dwOffsetLow = 0;
    DWORD dwOffsetHigh = 0;
};
using LPINTERNET_BUFFERS = INTERNET_BUFFERS*;

// Error codes reported through GetLastError (and CInternetException::m_dwError).
inline constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
inline constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr DWORD ERROR_INTERNET_INVALID_OPTION = 12009;
inline constexpr DWORD ERROR_INTERNET_BAD_OPTION_LENGTH = 12010;
inline constexpr DWORD ERROR_INTERNET_OPERATION_CANCELLED = 12017;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019;
inline constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
inline constexpr DWORD ERROR_INTERNET_SEC_CERT_ERRORS = 12055;
inline constexpr DWORD ERROR_INTERNET_SECURE_FAILURE = 12175;
inline constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
inline constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
inline constexpr DWORD ERROR_HTTP_INVALID_HEADER = 12153;
inline constexpr DWORD ERROR_HTTP_INVALID_QUERY_REQUEST = 12154;
inline constexpr DWORD ERROR_HTTP_HEADER_ALREADY_EXISTS = 12155;
inline constexpr DWORD ERROR_HTTP_REDIRECT_FAILED = 12156;
inline constexpr DWORD ERROR_INTERNET_DISCONNECTED = 12163;

// A session. agent null or empty: no User-Agent line. With INTERNET_FLAG_ASYNC
// the requests of the session run in the background and report through the
// status callback (only HANDLE_CREATED and REQUEST_COMPLETE are sent).
HINTERNET InternetOpen(LPCTSTR agent, DWORD accessType, LPCTSTR proxy, LPCTSTR proxyBypass, DWORD flags);
// No network traffic: only remembers server, port (0 = the scheme's default), user and password.
HINTERNET InternetConnect(HINTERNET session, LPCTSTR server, INTERNET_PORT port, LPCTSTR user,
                          LPCTSTR password, DWORD service, DWORD flags, DWORD_PTR context);
// A GET of an http:// or https:// URL, sent at once. headersLength in characters, -1 = up to the zero.
// Asynchronous session: returns null with ERROR_IO_PENDING; HANDLE_CREATED carries the
// handle (delivered before this returns), REQUEST_COMPLETE follows when the reply head is in.
HINTERNET InternetOpenUrl(HINTERNET session, LPCTSTR url, LPCTSTR headers, DWORD headersLength, DWORD flags,
                          DWORD_PTR context);
// verb null = "GET"; object null = "/"; version "HTTP/1.0" or null (HTTP/1.1).
// The request is secure when the connection or the request has INTERNET_FLAG_SECURE.
// Non-ASCII characters and blanks of the object are sent percent-encoded as UTF-8.
HINTERNET HttpOpenRequest(HINTERNET connection, LPCTSTR verb, LPCTSTR object, LPCTSTR version, LPCTSTR referer,
                          LPCTSTR* acceptTypes, DWORD flags, DWORD_PTR context);
// Header lines end with "\r\n" or "\n"; text is sent in the ANSI code page (936).
BOOL HttpAddRequestHeaders(HINTERNET request, LPCTSTR headers, DWORD headersLength, DWORD modifiers);
// Sends the request with the optional body and waits for the reply head (status
// and headers); a status such as 404 is a success here. Sending again restarts.
BOOL HttpSendRequest(HINTERNET request, LPCTSTR headers, DWORD headersLength, LPVOID optional,
                     DWORD optionalLength);
// Streamed upload: announce dwBufferTotal bytes, write them with InternetWriteFile,
// then HttpEndRequest waits for the reply head. Writing more or fewer bytes than
// announced fails with ERROR_INVALID_PARAMETER.
BOOL HttpSendRequestEx(HINTERNET request, LPINTERNET_BUFFERS buffersIn, LPINTERNET_BUFFERS buffersOut,
                       DWORD flags, DWORD_PTR context);
BOOL InternetWriteFile(HINTERNET request, LPCVOID buffer, DWORD length, DWORD* written);
BOOL HttpEndRequest(HINTERNET request, LPINTERNET_BUFFERS buffersOut, DWORD flags, DWORD_PTR context);
// Text results are UTF-16 and *bufferLength counts bytes; with HTTP_QUERY_FLAG_NUMBER
// the buffer is a DWORD. index (may be null) picks the n-th header of that name
// and is advanced on success. Before the reply head is in: ERROR_INTERNET_INCORRECT_HANDLE_STATE.
BOOL HttpQueryInfo(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* bufferLength, DWORD* index);
// Synchronous: waits until the reply is complete or 256 KiB of it are buffered,
// so a small reply is reported whole; 0 at the end of the body.
BOOL InternetQueryDataAvailable(HINTERNET request, DWORD* available, DWORD flags, DWORD_PTR context);
// Synchronous: fills the buffer unless the body ends first; 0 bytes at the end.
// Asynchronous: what is buffered comes back at once; with nothing buffered the read
// fails with ERROR_IO_PENDING, fills buffer and *read later and REQUEST_COMPLETE follows.
BOOL InternetReadFile(HINTERNET request, LPVOID buffer, DWORD toRead, DWORD* read);
BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength);
BOOL InternetQueryOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD* bufferLength);
// Closing a handle closes its children and stops their transfers; once it returns,
// no status callback of those handles runs any more. A transfer caught in the
// middle of connecting takes up to about a second to let go.
BOOL InternetCloseHandle(HINTERNET handle);
// Returns the previous callback, INTERNET_INVALID_STATUS_CALLBACK for a bad handle.
// Handles created afterwards under this one inherit it.
INTERNET_STATUS_CALLBACK InternetSetStatusCallback(HINTERNET handle, INTERNET_STATUS_CALLBACK callback);
// Connected when a network interface other than loopback is up and has an address:
// INTERNET_CONNECTION_LAN, plus INTERNET_CONNECTION_PROXY when the environment names a proxy.
BOOL InternetGetConnectedState(DWORD* flags, DWORD reserved);
// A real TCP connection to the URL's host and port (the scheme's default when
// none is given), 5 seconds at most, without proxy; closed again at once.
BOOL InternetCheckConnection(LPCTSTR url, DWORD flags, DWORD reserved);
