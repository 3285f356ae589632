#include <platform/CodePage.h>
#include <platform/InternetSession.h>
#include <platform/LastError.h>

#include <cerrno>

namespace {

// The framework names a session after the program when it is given no agent.
std::u16string ProgramName()
{
    const char* name = program_invocation_short_name;
    return platform::Utf8ToWide(name != nullptr ? name : "");
}

} // namespace

CInternetSession::CInternetSession(LPCTSTR agent, DWORD_PTR context, DWORD accessType, LPCTSTR proxyName,
                                   LPCTSTR proxyBypass, DWORD flags)
    : m_dwContext(context)
{
    const std::u16string programName = agent == nullptr ? ProgramName() : std::u16string();
    m_hSession = InternetOpen(agent != nullptr ? agent : programName.c_str(), accessType, proxyName, proxyBypass,
                              flags);
    if (m_hSession == nullptr)
        AfxThrowInternetException(m_dwContext);
}

CInternetSession::~CInternetSession() { Close(); }

BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD flags)
{
    return InternetSetOption(m_hSession, option, &value, sizeof value);
}

BOOL CInternetSession::QueryOption(DWORD option, DWORD& value) const
{
    DWORD length = sizeof value;
    return InternetQueryOption(m_hSession, option, &value, &length);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, INTERNET_PORT port, LPCTSTR user,
                                                     LPCTSTR password)
{
    return new CHttpConnection(this, server, port, user, password, 0);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, DWORD flags, INTERNET_PORT port, LPCTSTR user,
                                                     LPCTSTR password)
{
    return new CHttpConnection(this, server, port, user, password, flags);
}

CHttpFile* CInternetSession::OpenURL(LPCTSTR url, DWORD_PTR context, DWORD flags, LPCTSTR headers,
                                     DWORD headersLength)
{
    HINTERNET file = InternetOpenUrl(m_hSession, url, headers, headersLength, flags, context);
    if (file == nullptr)
        AfxThrowInternetException(context);
    return new CHttpFile(file, context);
}

void CInternetSession::Close()
{
    if (m_hSession != nullptr) {
        InternetCloseHandle(m_hSession);
        m_hSession = nullptr;
    }
}
