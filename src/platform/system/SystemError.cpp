/*
 * Turns the errno of a failed system call into a Windows error code and records it as the last
 * error. FailWithErrno passes errno and the path through ErrorFromErrno to SetLastError, while
 * Fail records a code the caller already has. The path matters only for ENOENT, where the file
 * system is asked once more.
 */
#include "SystemError.h"

#include <platform/LastError.h>

#include <cerrno>
#include <sys/stat.h>

namespace platform::detail {

namespace {

// "/a/b/" is checked as "/a", "/file" as "/", and a bare "file" as the current folder.
bool ParentIsFolder(const std::string& native)
{
    std::string parent = native;
    while (!parent.empty() && parent.back() == '/')
        parent.pop_back();
    const std::size_t slash = parent.rfind('/');
    if (slash == std::string::npos)
        parent = ".";
    else
        parent.resize(slash == 0 ? 1 : slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

DWORD ErrorFromErrno(int error, const std::string& native)
{
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ParentIsFolder(native) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    default:  // EACCES, EPERM, EISDIR, EROFS and the rest
        return ERROR_ACCESS_DENIED;
    }
}

BOOL FailWithErrno(const std::string& native)
{
    // errno is passed by value, so the stat call in ParentIsFolder cannot disturb it.
    SetLastError(ErrorFromErrno(errno, native));
    return FALSE;
}

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

} // namespace platform::detail
