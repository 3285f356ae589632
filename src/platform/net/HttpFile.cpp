#include <platform/CodePage.h>
#include <platform/InternetSession.h>
#include <platform/LastError.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kReadAhead = 4096;

} // namespace

CHttpFile::CHttpFile(HINTERNET request, DWORD_PTR context) : m_hFile(request), m_dwContext(context) {}

CHttpFile::~CHttpFile() { Close(); }

BOOL CHttpFile::AddRequestHeaders(LPCTSTR headers, DWORD flags, int length)
{
    return HttpAddRequestHeaders(m_hFile, headers, static_cast<DWORD>(length), flags);
}

BOOL CHttpFile::AddRequestHeaders(CString& headers, DWORD flags)
{
    return HttpAddRequestHeaders(m_hFile, headers, static_cast<DWORD>(headers.GetLength()), flags);
}

BOOL CHttpFile::SendRequest(LPCTSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength)
{
    if (!HttpSendRequest(m_hFile, headers, headersLength, optional, optionalLength))
        AfxThrowInternetException(m_dwContext);
    return TRUE;
}

BOOL CHttpFile::SendRequest(CString& headers, LPVOID optional, DWORD optionalLength)
{
    return SendRequest(headers, static_cast<DWORD>(headers.GetLength()), optional, optionalLength);
}

BOOL CHttpFile::SendRequestEx(DWORD totalLength, DWORD flags, DWORD_PTR context)
{
    INTERNET_BUFFERS buffers;
    buffers.dwBufferTotal = totalLength;
    return SendRequestEx(&buffers, nullptr, flags, context);
}

BOOL CHttpFile::SendRequestEx(LPINTERNET_BUFFERS buffersIn, LPINTERNET_BUFFERS buffersOut, DWORD flags,
                              DWORD_PTR context)
{
    if (!HttpSendRequestEx(m_hFile, buffersIn, buffersOut, flags, context))
        AfxThrowInternetException(context);
    return TRUE;
}

void CHttpFile::Write(const void* buffer, UINT count)
{
    DWORD written = 0;
    if (!InternetWriteFile(m_hFile, buffer, count, &written))
        AfxThrowInternetException(m_dwContext);
}

BOOL CHttpFile::EndRequest(DWORD flags, LPINTERNET_BUFFERS buffersOut, DWORD_PTR context)
{
    if (!HttpEndRequest(m_hFile, buffersOut, flags, context))
        AfxThrowInternetException(context);
    return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const
{
    return QueryInfo(HTTP_QUERY_STATUS_CODE, statusCode);
}

BOOL CHttpFile::QueryInfo(DWORD infoLevel, DWORD& result, DWORD* index) const
{
    DWORD length = sizeof result;
    return HttpQueryInfo(m_hFile, infoLevel | HTTP_QUERY_FLAG_NUMBER, &result, &length, index);
}

BOOL CHttpFile::QueryInfo(DWORD infoLevel, CString& result, DWORD* index) const
{
    DWORD length = 0;
    DWORD probeIndex = index != nullptr ? *index : 0;
    if (HttpQueryInfo(m_hFile, infoLevel, nullptr, &length, &probeIndex) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return FALSE;
    std::vector<char16_t> text(length / sizeof(char16_t) + 1, u'\0');
    if (!HttpQueryInfo(m_hFile, infoLevel, text.data(), &length, index))
        return FALSE;
    result = CString(text.data(), static_cast<int>(length / sizeof(char16_t)));
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD infoLevel, LPVOID buffer, DWORD* bufferLength, DWORD* index) const
{
    return HttpQueryInfo(m_hFile, infoLevel, buffer, bufferLength, index);
}

UINT CHttpFile::Read(void* buffer, UINT count)
{
    UINT done = 0;
    if (m_readPos < m_readBuffer.size()) {
        done = static_cast<UINT>(std::min<std::size_t>(count, m_readBuffer.size() - m_readPos));
        std::memcpy(buffer, m_readBuffer.data() + m_readPos, done);
        m_readPos += done;
    }
    if (done < count) {
        DWORD read = 0;
        if (!InternetReadFile(m_hFile, static_cast<char*>(buffer) + done, count - done, &read))
            AfxThrowInternetException(m_dwContext);
        done += read;
    }
    return done;
}

bool CHttpFile::FillReadBuffer()
{
    DWORD available = 0;
    if (!InternetQueryDataAvailable(m_hFile, &available, 0, m_dwContext))
        AfxThrowInternetException(m_dwContext);
    if (available == 0)
        return false;
    m_readBuffer.resize(std::min(available, kReadAhead));
    DWORD read = 0;
    if (!InternetReadFile(m_hFile, m_readBuffer.data(), static_cast<DWORD>(m_readBuffer.size()), &read))
        AfxThrowInternetException(m_dwContext);
    m_readBuffer.resize(read);
    m_readPos = 0;
    return read > 0;
}

BOOL CHttpFile::ReadString(CStringA& line)
{
    line.Empty();
    bool any = false;
    for (;;) {
        if (m_readPos == m_readBuffer.size() && !FillReadBuffer())
            return any ? TRUE : FALSE;
        any = true;
        const std::size_t newline = m_readBuffer.find('\n', m_readPos);
        const std::size_t end = newline == std::string::npos ? m_readBuffer.size() : newline;
        line.Append(m_readBuffer.data() + m_readPos, static_cast<int>(end - m_readPos));
        m_readPos = newline == std::string::npos ? end : newline + 1;
        if (newline != std::string::npos)
            return TRUE;
    }
}

BOOL CHttpFile::ReadString(CString& line)
{
    CStringA bytes;
    const BOOL ok = ReadString(bytes);
    line = CString(platform::ToWide(bytes.str(), CP_ACP));
    return ok;
}

ULONGLONG CHttpFile::GetLength() const
{
    DWORD available = 0;
    if (!InternetQueryDataAvailable(m_hFile, &available, 0, m_dwContext))
        return 0;
    return static_cast<ULONGLONG>(m_readBuffer.size() - m_readPos) + available;
}

void CHttpFile::Close()
{
    if (m_hFile != nullptr) {
        InternetCloseHandle(m_hFile);
        m_hFile = nullptr;
    }
}
