// The logger: one whole line per call, appended to the day's file under "<program folder>/Log".
#include <platform/SuperLog.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns each log call into one UTF-8 line and appends it to a file named after the local date. One
// state for the whole process holds the chosen folder and the mutex that orders writes, folder
// changes and path queries. The file is opened and closed for each line, so a new day or folder
// takes effect without a rotation step. A line whose file cannot be opened is dropped silently.
struct LogState {
    std::mutex lock;
    std::string folder;  // empty: the default folder
};

LogState& State()
{
    static LogState* state = new LogState;  // outlives threads that log at exit
    return *state;
}

std::string ProgramFolder()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string exe(path, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    // For "/prog" this is an empty string, so the default log folder becomes "/Log".
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

// The caller holds s.lock, since SetLogFolder may replace the string at any time.
std::string FolderLocked(const LogState& s)
{
    return s.folder.empty() ? ProgramFolder() + "/Log" : s.folder;
}

// Both texts come from one clock reading, so a line logged around midnight lands in the file of
// the date it shows.
struct Stamp {
    char date[48];
    char time[96];
};

Stamp Now()
{
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm local {};
    ::localtime_r(&ts.tv_sec, &local);
    Stamp s {};
    std::snprintf(s.date, sizeof s.date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::snprintf(s.time, sizeof s.time, "%s %02d:%02d:%02d.%03ld", s.date, local.tm_hour, local.tm_min,
                  local.tm_sec, ts.tv_nsec / 1000000);
    return s;
}

// One call is one line: trailing line breaks go, inner ones become spaces.
std::string LineText(const CString& text)
{
    std::string utf8 = platform::WideToUtf8(text.str());
    while (!utf8.empty() && (utf8.back() == '\r' || utf8.back() == '\n'))
        utf8.pop_back();
    for (char& c : utf8)
        if (c == '\r' || c == '\n')
            c = ' ';
    return utf8;
}

bool WriteAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    // write may take less than asked: if 60 of 100 bytes go out, the next round sends the other
    // 40. An interrupted call is simply repeated.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int OpenAppend(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

} // namespace

// Every line is written at once, whatever the flag asks.
void CSuperLog::WriteLog(const CString& text, int level, bool)
{
    try {
        const Stamp stamp = Now();
        std::string line = stamp.time;
        line += " [" + std::to_string(level) + "] " + LineText(text) + "\n";

        LogState& s = State();
        std::lock_guard guard(s.lock);
        const std::string folder = FolderLocked(s);
        const std::string path = folder + "/" + stamp.date + ".log";
        int fd = OpenAppend(path);
        // ENOENT means the folder is missing. Only its last component is created; if that fails,
        // the second open fails too and the line is dropped.
        if (fd < 0 && errno == ENOENT) {
            ::mkdir(folder.c_str(), 0755);
            fd = OpenAppend(path);
        }
        if (fd < 0)
            return;
        WriteAll(fd, line);  // O_APPEND and one write: lines of other processes never interleave
        ::close(fd);
    } catch (...) {
        // Logging never fails its caller.
    }
}

CString CSuperLog::GetLogFilePath()
{
    try {
        LogState& s = State();
        std::lock_guard guard(s.lock);
        return CString(platform::Utf8ToWide(FolderLocked(s) + "/" + Now().date + ".log"));
    } catch (...) {
        return {};
    }
}

void CSuperLog::SetLogFolder(const CString& folder)
{
    try {
        std::string utf8 = platform::WideToUtf8(folder.str());
        // "/var/log//" becomes "/var/log", while "/" alone is kept. An empty folder selects the
        // default again.
        while (utf8.size() > 1 && utf8.back() == '/')
            utf8.pop_back();
        LogState& s = State();
        std::lock_guard guard(s.lock);
        s.folder = std::move(utf8);
    } catch (...) {
    }
}

void CSuperLog::Flush()
{
    // Nothing is buffered between calls; taking the lock just waits for a line that is being
    // written.
    std::lock_guard guard(State().lock);
}
