// A second process for the mutex tests. Answers through its exit code:
//   check <name>  CreateMutex: 0 new, 1 the name existed
//   open <name>   OpenMutex: 0 not found, 1 opened
//   hold <name> <ready file>  takes the name, creates the file, waits to be killed
#include <platform/CString.h>
#include <platform/LastError.h>
#include <platform/Sync.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const CString name(platform::Utf8ToWide(argv[2]));
    if (std::strcmp(argv[1], "check") == 0) {
        HANDLE m = CreateMutex(nullptr, FALSE, name);
        return m && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : (m ? 0 : 2);
    }
    if (std::strcmp(argv[1], "open") == 0)
        return OpenMutex(MUTEX_ALL_ACCESS, FALSE, name) ? 1 : 0;
    if (std::strcmp(argv[1], "hold") == 0 && argc > 3) {
        HANDLE m = CreateMutex(nullptr, TRUE, name);
        if (!m)
            return 2;
        if (FILE* ready = std::fopen(argv[3], "w"))
            std::fclose(ready);
        Sleep(INFINITE);
    }
    return 2;
}
