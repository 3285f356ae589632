/*
 * Keeps a per-thread last-error code, turns a fixed set of these codes into English text, and does
 * scaled integer division. FormatMessageW looks its text up in SystemText and reports failure by
 * returning 0 and storing a code through SetLastError. MulDiv stands apart from that state: it
 * signals failure only by its return value.
 */
#include <platform/LastError.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
// One copy per thread, so a failure on one thread can't overwrite the code another is about to
// read.
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

namespace {

const char16_t* SystemText(DWORD code)
{
    switch (code) {
    case ERROR_SUCCESS: return u"The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND: return u"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return u"The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED: return u"Access is denied.";
    case ERROR_INVALID_HANDLE: return u"The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY: return u"Not enough memory resources are available to process this command.";
    case ERROR_NOT_SAME_DEVICE: return u"The system cannot move the file to a different disk drive.";
    case ERROR_NO_MORE_FILES: return u"There are no more files.";
    case ERROR_SHARING_VIOLATION:
        return u"The process cannot access the file because it is being used by another process.";
    case ERROR_FILE_EXISTS: return u"The file exists.";
    case ERROR_INVALID_PARAMETER: return u"The parameter is incorrect.";
    case ERROR_DISK_FULL: return u"There is not enough space on the disk.";
    case ERROR_INSUFFICIENT_BUFFER: return u"The data area passed to a system call is too small.";
    case ERROR_DIR_NOT_EMPTY: return u"The directory is not empty.";
    case ERROR_ALREADY_EXISTS: return u"Cannot create a file when that file already exists.";
    case ERROR_MORE_DATA: return u"More data is available.";
    case ERROR_IO_PENDING: return u"Overlapped I/O operation is in progress.";
    case ERROR_NO_UNICODE_TRANSLATION:
        return u"No mapping for the Unicode character exists in the target multi-byte code page.";
    case ERROR_NO_ASSOCIATION: return u"No application is associated with the specified file for this operation.";
    default: return nullptr;
    }
}

} // namespace

DWORD FormatMessageW(DWORD flags, const void*, DWORD messageId, DWORD, char16_t* buffer, DWORD size, void*)
{
    // Only system messages copied into the caller's buffer are served; a request for an allocated
    // buffer ends as if the id had no text.
    const char16_t* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) != 0 && (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) == 0
                               ? SystemText(messageId)
                               : nullptr;
    if (text == nullptr || buffer == nullptr) {
        // Missing text is tested first, so an unknown id with a null buffer reports 317.
        SetLastError(text == nullptr ? 317 /* ERROR_MR_MID_NOT_FOUND */ : ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD length = 0;
    while (text[length] != u'\0')
        ++length;
    // size counts the terminator: a 10-character text needs size 11. Nothing is written when it
    // doesn't fit.
    if (length + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (DWORD i = 0; i <= length; ++i)
        buffer[i] = text[i];
    return length;
}

// Rounds halves away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3. A return
// of -1 can be a true quotient as well as a zero denominator or overflow.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Widened before taking the absolute value, because the smallest int has no positive int
    // counterpart.
    const std::int64_t divisor = std::llabs(static_cast<std::int64_t>(denominator));
    const std::int64_t magnitude = (std::llabs(product) + divisor / 2) / divisor;
    const std::int64_t result = ((product < 0) != (denominator < 0)) ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}
