#include <platform/InternetSession.h>
#include <platform/LastError.h>

#include <iterator>

CHttpConnection::CHttpConnection(CInternetSession* session, LPCTSTR server, INTERNET_PORT port, LPCTSTR user,
                                 LPCTSTR password, DWORD flags)
    : m_strServerName(server), m_dwContext(session != nullptr ? session->GetContext() : 1)
{
    if (session != nullptr)
        m_hConnection = InternetConnect(*session, server, port, user, password, INTERNET_SERVICE_HTTP, flags,
                                        m_dwContext);
    if (m_hConnection == nullptr)
        AfxThrowInternetException(m_dwContext, session != nullptr ? 0 : ERROR_INVALID_HANDLE);
}

CHttpConnection::~CHttpConnection() { Close(); }

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR verb, LPCTSTR object, LPCTSTR referer, DWORD_PTR context,
                                        LPCTSTR* acceptTypes, LPCTSTR version, DWORD flags)
{
    HINTERNET request = HttpOpenRequest(m_hConnection, verb, object, version, referer, acceptTypes, flags, context);
    if (request == nullptr)
        AfxThrowInternetException(context);
    return new CHttpFile(request, context);
}

CHttpFile* CHttpConnection::OpenRequest(int verb, LPCTSTR object, LPCTSTR referer, DWORD_PTR context,
                                        LPCTSTR* acceptTypes, LPCTSTR version, DWORD flags)
{
    static const char16_t* const verbs[] = {u"POST", u"GET", u"HEAD", u"PUT", u"LINK", u"DELETE", u"UNLINK"};
    if (verb < 0 || verb >= static_cast<int>(std::size(verbs)))
        AfxThrowInternetException(context, ERROR_INVALID_PARAMETER);
    return OpenRequest(verbs[verb], object, referer, context, acceptTypes, version, flags);
}

void CHttpConnection::Close()
{
    if (m_hConnection != nullptr) {
        InternetCloseHandle(m_hConnection);
        m_hConnection = nullptr;
    }
}
