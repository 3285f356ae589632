// CFile over a file descriptor.
#include <platform/File.h>
#include <platform/Paths.h>

#include "FileIo.h"
#include "SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Codes outside the five listed fall together into genericException, so a caller who needs the
// exact reason has to read m_lOsError, which Open fills with the unreduced code.
int CauseOf(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return CFileException::fileNotFound;
    case ERROR_PATH_NOT_FOUND: return CFileException::badPath;
    case ERROR_ACCESS_DENIED: return CFileException::accessDenied;
    case ERROR_SHARING_VIOLATION: return CFileException::sharingViolation;
    case ERROR_DISK_FULL: return CFileException::diskFull;
    default: return CFileException::genericException;
    }
}

int OpenFlagsOf(UINT flags)
{
    int result = O_RDONLY;
    // modeReadWrite is tested before modeWrite, so it wins if both bits are set; with neither, the
    // descriptor is read-only.
    if (flags & CFile::modeReadWrite)
        result = O_RDWR;
    else if (flags & CFile::modeWrite)
        result = O_WRONLY;
    // modeNoTruncate matters only together with modeCreate. For example, modeCreate with modeWrite
    // gives O_WRONLY | O_CREAT | O_TRUNC, and adding modeNoTruncate drops O_TRUNC so that existing
    // content stays.
    if (flags & CFile::modeCreate)
        result |= O_CREAT | ((flags & CFile::modeNoTruncate) ? 0 : O_TRUNC);
    return result;
}

} // namespace

// The result of Open is dropped and no exception object is passed, so a failed open shows only in
// the last error and in an object without a descriptor.
CFile::CFile(LPCTSTR fileName, UINT openFlags) { Open(fileName, openFlags); }

CFile::~CFile() { CFile::Close(); }

// Whatever was open is closed first, even if the new open then fails. The members are filled only
// after success, so a failed call leaves the object closed.
BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    Close();
    const std::string native = platform::NativePath(fileName);
    const int fd = native.empty() ? -1 : platform::detail::OpenFile(native, OpenFlagsOf(openFlags));
    if (fd < 0) {
        // OpenFile never ran for an empty path, so the last error has to be set here before it is
        // copied into the exception.
        if (native.empty())
            SetLastError(ERROR_PATH_NOT_FOUND);
        if (error) {
            error->m_lOsError = static_cast<LONG>(GetLastError());
            error->m_cause = CauseOf(GetLastError());
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_fd = fd;
    m_hFile = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
    m_flags = openFlags;
    m_path = fileName;
    return TRUE;
}

// Resetting m_fd to -1 makes a second call do nothing. Without it, the destructor could close a
// descriptor number that has since been given to another file.
void CFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_hFile = hFileNull;
    m_path.Empty();
}

// Loops because read may deliver less than asked. A result below count means end of file or an
// error: with count 10, reads of 6 and 4 return 10, while reads of 6 and 0 return 6.
UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0 || (!buffer && count > 0)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // The error goes to the last error only; the bytes that arrived before it are still
        // counted in the result.
        if (n < 0)
            platform::detail::FailWithErrno(platform::NativePath(m_path));
        if (n <= 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// Success means that all count bytes were written. On failure some of them may already be in the
// file, and the position has moved with them.
BOOL CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0 || (!buffer && count > 0))
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    return platform::detail::WriteAll(m_fd, static_cast<const char*>(buffer), count) ? TRUE : FALSE;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    // The nested choice falls back to SEEK_SET, so an origin above end is turned away in the next
    // statement instead of being taken as the beginning.
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t position = m_fd < 0 || from > end ? -1 : ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        SetLastError(m_fd < 0 ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return static_cast<ULONGLONG>(-1);
    }
    return static_cast<ULONGLONG>(position);
}

// Seeking by 0 from the current place reports the position without moving it. A closed file also
// gives 0, the same as the start of a file.
ULONGLONG CFile::GetPosition() const
{
    const off_t position = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
    return position < 0 ? 0 : static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? static_cast<ULONGLONG>(st.st_size) : 0;
}

// The file position does not move, so after shrinking it can lie beyond the new end.
BOOL CFile::SetLength(ULONGLONG length)
{
    if (m_fd < 0)
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return platform::detail::Fail(ERROR_ACCESS_DENIED);
    return TRUE;
}

BOOL CFile::Flush()
{
    if (m_fd < 0)
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    // fdatasync answers EINVAL for descriptors that cannot be synchronised, such as pipes; that
    // counts as success because there is nothing to push to a disk.
    return ::fdatasync(m_fd) == 0 || errno == EINVAL ? TRUE : platform::detail::Fail(ERROR_ACCESS_DENIED);
}

CString CFile::GetFileName() const
{
    // ReverseFind gives -1 when a separator is absent, so the larger result is the last separator
    // of either kind. For "a\b/c.txt" cut is 3 and the name starts at 4; with no separator it
    // starts at 0.
    const int cut = std::max(m_path.ReverseFind(u'\\'), m_path.ReverseFind(u'/'));
    return m_path.Mid(cut + 1);
}
