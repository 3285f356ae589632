#include "ErrorText.h"

#include <platform/CodePage.h>
#include <platform/InternetSession.h>
#include <platform/LastError.h>

#include <algorithm>

CInternetException::CInternetException(DWORD error, DWORD_PTR context)
    : m_dwError(error), m_dwContext(context), m_what(platform::WideToUtf8(platform::net::ErrorText(error)))
{
}

BOOL CInternetException::GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext) const
{
    if (helpContext != nullptr)
        *helpContext = 0;
    if (buffer == nullptr || maxChars == 0)
        return FALSE;
    const std::u16string text = platform::net::ErrorText(m_dwError);
    const std::size_t n = std::min<std::size_t>(text.size(), maxChars - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = u'\0';
    return TRUE;
}

CString CInternetException::GetErrorMessage() const { return CString(platform::net::ErrorText(m_dwError)); }

const char* CInternetException::what() const noexcept { return m_what.c_str(); }

void AfxThrowInternetException(DWORD_PTR context, DWORD error)
{
    throw CInternetException(error != 0 ? error : GetLastError(), context);
}
