// CStdioFile: CFile with a read-ahead buffer for lines of text.
#include <platform/File.h>

#include "SystemError.h"

#include <algorithm>
#include <unistd.h>

namespace {

constexpr std::size_t chunkSize = 65536;
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

} // namespace

// Read-ahead left from an earlier file must not show up as the start of this one.
BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    m_buffer.clear();
    m_used = 0;
    return CFile::Open(fileName, openFlags, error);
}

void CStdioFile::Close()
{
    m_buffer.clear();
    m_used = 0;
    CFile::Close();
}

UINT CStdioFile::TextCodePage() const { return (m_flags & typeUtf8) ? CP_UTF8 : CP_GBK; }

// Drops the bytes already consumed and appends up to 65536 more, so 10 unread bytes stay at the
// front. The descriptor then stands ahead of the caller by the unread count, which DropBuffer and
// GetPosition make up for. False means that nothing was added, at the end of the file or on
// failure.
bool CStdioFile::FillBuffer()
{
    if (m_fd < 0)
        return false;
    m_buffer.erase(0, m_used);
    m_used = 0;
    const std::size_t had = m_buffer.size();
    m_buffer.resize(had + chunkSize);
    // The qualified call reads the file itself; this class's own Read would serve from the buffer
    // being filled.
    const UINT n = CFile::Read(m_buffer.data() + had, static_cast<UINT>(chunkSize));
    m_buffer.resize(had + n);
    return n > 0;
}

// Puts the descriptor back where the caller is, before anything but reading.
void CStdioFile::DropBuffer()
{
    // If 65536 bytes were read ahead and 100 used, the descriptor moves back by 65436.
    const std::size_t unread = m_buffer.size() - m_used;
    if (unread > 0 && m_fd >= 0)
        ::lseek(m_fd, -static_cast<off_t>(unread), SEEK_CUR);
    m_buffer.clear();
    m_used = 0;
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    if (m_fd < 0)
        return FALSE;
    // Tested by position, so the mark is skipped again after a seek back to the start. A read may
    // bring fewer than three bytes, hence the loop.
    if ((m_flags & typeUtf8) && GetPosition() == 0) {
        while (m_buffer.size() - m_used < utf8Bom.size() && FillBuffer()) {
        }
        if (std::string_view(m_buffer).substr(m_used, utf8Bom.size()) == utf8Bom)
            m_used += utf8Bom.size();
    }
    std::string bytes;
    bool any = false;
    for (;;) {
        const std::size_t newline = m_buffer.find('\n', m_used);
        if (newline != std::string::npos) {
            bytes.append(m_buffer, m_used, newline - m_used);
            m_used = newline + 1;
            any = true;
            break;
        }
        // Tells a last line without a newline, which is returned, from the end of the file, which
        // gives FALSE.
        any = any || m_used < m_buffer.size();
        bytes.append(m_buffer, m_used, std::string::npos);
        m_used = m_buffer.size();
        if (!FillBuffer())
            break;
    }
    if (!any)
        return FALSE;
    // Done on the joined line, so a "\r\n" split between two fills is still recognised. Decoding
    // waits for the whole line too, which keeps split characters intact.
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    line = CString(platform::ToWide(bytes, TextCodePage()));
    return TRUE;
}

BOOL CStdioFile::WriteString(LPCTSTR text)
{
    if (!text)
        return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    std::string bytes = platform::ToBytes(text, TextCodePage());
    if (!(m_flags & typeBinary)) {
        std::string translated;
        translated.reserve(bytes.size() + bytes.size() / 16);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // "a\nb" becomes "a\r\nb", while a "\r\n" already in the text stays as it is.
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
                translated += '\r';
            translated += bytes[i];
        }
        bytes.swap(translated);
    }
    return Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (!buffer)
        return CFile::Read(buffer, count);
    // Buffered bytes come first because they precede the descriptor's position; only the remainder
    // is read from the file.
    const std::size_t buffered = std::min<std::size_t>(count, m_buffer.size() - m_used);
    std::copy_n(m_buffer.data() + m_used, buffered, static_cast<char*>(buffer));
    m_used += buffered;
    if (buffered == count)
        return static_cast<UINT>(buffered);
    return static_cast<UINT>(buffered) + CFile::Read(static_cast<char*>(buffer) + buffered, count - static_cast<UINT>(buffered));
}

BOOL CStdioFile::Write(const void* buffer, UINT count)
{
    // Without this the data would land after the read-ahead, not where the caller stopped reading.
    DropBuffer();
    return CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    // A seek relative to the current position must start from the caller's place.
    DropBuffer();
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const
{
    const ULONGLONG position = CFile::GetPosition();
    const std::size_t unread = m_buffer.size() - m_used;
    return position >= unread ? position - unread : 0;
}

BOOL CStdioFile::SetLength(ULONGLONG length)
{
    DropBuffer();
    return CFile::SetLength(length);
}
