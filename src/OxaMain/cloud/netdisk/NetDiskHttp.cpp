// The cloud disk's HTTP transfers.
#include "cloud/netdisk/NetDiskHttp.h"

BOOL NetDiskHttpRequest(const CString&, const CString&, const CString&, INTERNET_PORT, CString&,
                        CString& strDiagnostic)
{
    strDiagnostic = u"not built";
    return FALSE;
}

BOOL NetDiskHttpRequest(const CString&, const CString&, const CString&, INTERNET_PORT, bool, CString&,
                        CString& strDiagnostic)
{
    strDiagnostic = u"not built";
    return FALSE;
}

BOOL NetDiskHttpGet(const CString&, Json::Value&) { return FALSE; }
BOOL NetDiskHttpPost(const CString&, Json::Value&) { return FALSE; }
BOOL NetDiskHttpDelete(const CString&, Json::Value&) { return FALSE; }

BOOL NetDiskPostMultipart(const CString&, int, const CString&, const BYTE*, DWORD, int, CString&, CString& strError)
{
    strError = u"服务器返回错误信息\r\n";
    return FALSE;
}

CString NetDiskUrlEncode(const CString&) { return CString(); }
