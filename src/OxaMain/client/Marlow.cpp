// The transport object: its lock and the address of the service.
#include "client/Marlow.h"

#include "client/LocalService.h"

#include <platform/InternetSession.h>

CMarlow::CMarlow()
{
    InitializeCriticalSection(&m_cs);
}

CMarlow::~CMarlow()
{
    DeleteCriticalSection(&m_cs);
}

BOOL CMarlow::SplitServiceUrl(CString& strServer, CString& strObject, INTERNET_PORT& nPort)
{
    DWORD serviceType = 0;
    return AfxParseURL(LocalServiceUrl, serviceType, strServer, strObject, nPort);
}
