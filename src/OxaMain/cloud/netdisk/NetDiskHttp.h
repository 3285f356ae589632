#pragma once
// The cloud disk's HTTP transfers: a JSON request without a body, one chunk of
// an upload as a multipart POST, and the form encoding of a text. Each call has
// its own session and connection and keeps no state; all of them block.
// (The download of an address into a file is HttpDownloadToFile, cloud/NetDisk.h.)
#include <platform/CString.h>
#include <platform/InternetSession.h>
#include <platform/Types.h>

#include <json/value.h>

// The fixed multipart boundary.
inline constexpr const char16_t* kNetDiskBoundary = u"----WebKitFormBoundaryGvknVmZ4j2kAGxIN";

// One request ("GET", "POST" or "DELETE") without a body. TRUE with the body
// (UTF-8 decoded) in strReply only for status 200 with a Content-Length that
// the body fills; anything else is FALSE with the reason in strDiagnostic.
// The reply itself is never logged.
BOOL NetDiskHttpRequest(const CString& strMethod, const CString& strServer, const CString& strObject,
                        INTERNET_PORT nPort, CString& strReply, CString& strDiagnostic);
BOOL NetDiskHttpRequest(const CString& strMethod, const CString& strServer, const CString& strObject,
                        INTERNET_PORT nPort, bool bSecure, CString& strReply, CString& strDiagnostic);

// The JSON request: FALSE for an address that cannot be split, a failed
// request, or a reply that is not a JSON object; the value is the caller's.
BOOL NetDiskHttpGet(const CString& strUrl, Json::Value& value);
BOOL NetDiskHttpPost(const CString& strUrl, Json::Value& value);
BOOL NetDiskHttpDelete(const CString& strUrl, Json::Value& value);

// Posts one chunk: the fields "number" and "status" (1, or 2 for the last
// chunk) and the part "newfile" with the chunk's bytes. TRUE with the reply
// text when the server answers 1 to 1024 bytes.
BOOL NetDiskPostMultipart(const CString& strUrl, int nChunkNumber, const CString& strFileName, const BYTE* pData,
                          DWORD nSize, int nStatus, CString& strReply, CString& strError);

// The form encoding: UTF-8 bytes, letters and digits kept, a space as "+",
// every other byte as "%XX".
CString NetDiskUrlEncode(const CString& strText);
