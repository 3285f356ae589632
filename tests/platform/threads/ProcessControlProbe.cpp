// A program for the tests of ending the process and starting it again.
//   exit <code> <log folder>    writes a log line, then ExitProcess(code)
//   restart <marker file> ...   the first copy notes "first" and starts itself
//                               again; the copy notes "again" and its arguments
#include <platform/CString.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

void Append(const char* file, const std::string& line)
{
    if (FILE* f = std::fopen(file, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "exit") == 0) {
        CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(argv[3])));
        CSuperLog::WriteLog(u"before the end", 1, true);
        ExitProcess(static_cast<UINT>(std::strtoul(argv[2], nullptr, 10)));
        return 99;
    }
    if (argc >= 3 && std::strcmp(argv[1], "restart") == 0) {
        if (::access(argv[2], F_OK) != 0) {
            // Noted before the copy starts: the copy tells itself apart by the marker.
            Append(argv[2], "first started");
            if (!platform::StartSelfAgain())
                Append(argv[2], "first failed");
            return 0;
        }
        std::string line = "again";
        for (int i = 1; i < argc; ++i)
            line += std::string("|") + argv[i];
        Append(argv[2], line);
        return 0;
    }
    return 2;
}
