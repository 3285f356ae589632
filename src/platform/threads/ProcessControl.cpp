// Ending the program and starting it again, through a hook a test harness may take.
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include <limits.h>
#include <unistd.h>

namespace {

// Ends this process or starts another copy of it, with an installed hook able to replace either
// step. The hook is copied out under the lock and called without it, so a hook may itself call
// SetProcessControlHook. A restart takes the arguments and the executable path from /proc and
// passes them to StartProcess; it does not end the current process.
struct ControlState {
    std::mutex lock;
    platform::ProcessControlHook hook;
};

ControlState& State()
{
    static ControlState* state = new ControlState; // used by threads that end the program at exit
    return *state;
}

platform::ProcessControlHook CurrentHook()
{
    ControlState& s = State();
    std::lock_guard guard(s.lock);
    return s.hook;
}

// This process's arguments after the program name, as it was started.
std::vector<CString> OwnArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<CString> arguments;
    std::size_t start = all.find('\0');
    if (start == std::string::npos)
        return arguments;
    // Each argument ends with a NUL, and empty ones are kept: "app\0-x\0\0" gives "-x" and "". A
    // last argument without its NUL runs to the end of the data.
    for (++start; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        arguments.emplace_back(platform::Utf8ToWide(all.substr(start, stop - start)));
        start = stop + 1;
    }
    return arguments;
}

std::string OwnExecutable()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

namespace platform {

void SetProcessControlHook(ProcessControlHook hook)
{
    ControlState& s = State();
    std::lock_guard guard(s.lock);
    s.hook = std::move(hook);
}

bool StartSelfAgain()
{
    const std::vector<CString> arguments = OwnArguments();
    const ProcessControlHook hook = CurrentHook();
    if (hook.startSelf)
        return hook.startSelf(arguments);
    // The real program, never a harness's module-name override.
    const std::string executable = OwnExecutable();
    if (executable.empty())
        return false;
    HANDLE process = StartProcess(FromNativePath(executable), arguments);
    if (!process)
        return false;
    CloseHandle(process);
    return true;
}

} // namespace platform

void ExitProcess(UINT exitCode)
{
    const platform::ProcessControlHook hook = CurrentHook();
    if (hook.exit) {
        hook.exit(exitCode);
        // With a hook installed this function can return, so callers must not rely on it ending
        // the thread.
        return;
    }
    // _exit skips exit handlers, static destructors and stdio flushing, so buffered output is
    // written first. Only the low eight bits of the code are passed on: 256 becomes 0.
    CSuperLog::Flush();
    std::fflush(nullptr);
    ::_exit(static_cast<int>(exitCode & 0xFF));
}
