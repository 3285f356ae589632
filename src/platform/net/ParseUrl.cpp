#include "UrlParts.h"

#include <platform/InternetSession.h>

BOOL AfxParseURL(LPCTSTR url, DWORD& serviceType, CString& server, CString& object, INTERNET_PORT& port)
{
    serviceType = AFX_INET_SERVICE_UNK;
    platform::net::UrlParts parts;
    if (url == nullptr || !platform::net::SplitUrl(url, parts))
        return FALSE;
    if (parts.scheme == u"http")
        serviceType = AFX_INET_SERVICE_HTTP;
    else if (parts.scheme == u"https")
        serviceType = AFX_INET_SERVICE_HTTPS;
    else if (parts.scheme == u"ftp")
        serviceType = AFX_INET_SERVICE_FTP;
    else if (parts.scheme == u"gopher")
        serviceType = AFX_INET_SERVICE_GOPHER;
    else if (parts.scheme == u"file")
        serviceType = AFX_INET_SERVICE_FILE;
    else
        return FALSE;
    server = CString(parts.host);
    object = CString(parts.object);
    port = parts.port;
    return TRUE;
}
