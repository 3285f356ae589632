// Starting, opening, ending and querying processes.
#include "ProcessObject.h"
#include "ProgramPath.h"

#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/Process.h>

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

// Starts programs with posix_spawn, opens running ones by pid, ends them and reports their pid and
// exit code, all through process handles. Both started and opened processes are passed to
// WatchProcess, and later calls read the recorded exit state under SyncLock. A function that looks
// up a handle holds one reference meanwhile and releases it on each path, after leaving SyncLock.
// Failures are reported through SetLastError.
extern char** environ;

using namespace platform::detail;

namespace {

// Together the two limits bound the waiting in TerminateProcess to about 2000 + 5000 = 7000 ms.
constexpr DWORD kGraceMs = 2000;     // after SIGTERM, before SIGKILL
constexpr DWORD kKillWaitMs = 5000;  // after SIGKILL

// Takes the error as a parameter because posix_spawn returns its code instead of setting errno.
DWORD ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
    case EAGAIN:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

ProcessObject* ProcessOf(HANDLE handle)
{
    return static_cast<ProcessObject*>(LookupHandle(handle, ObjectKind::Process));
}

// Owns the spawn attributes and file actions, so every return path of StartProcess destroys them.
// It must outlive the spawn call that reads them.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup()
    {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

// Detached from our terminal and session, no signal blocked, the usual signals
// back at their defaults (a SIG_IGN of ours would otherwise be inherited). The
// standard streams go to /dev/null, as a program started hidden has no console:
// a child that outlives us must not hold our output pipe open.
bool PrepareSpawn(SpawnSetup& s, const std::string& folder)
{
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
        sigaddset(&defaults, sig);
    // The flags switch on the mask and defaults set next; without them posix_spawn ignores both
    // sets. The file actions run in the child, so our own streams and working folder stay as they
    // are.
    return posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
           posix_spawnattr_setsigmask(&s.attr, &none) == 0 &&
           posix_spawnattr_setsigdefault(&s.attr, &defaults) == 0 &&
           posix_spawn_file_actions_addopen(&s.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&s.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&s.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
           (folder.empty() || posix_spawn_file_actions_addchdir_np(&s.actions, folder.c_str()) == 0);
}

} // namespace

namespace platform {

HANDLE StartProcess(const CString& executable, const std::vector<CString>& arguments, const CString& workFolder,
                    DWORD* processId)
{
    // Cleared first, so the caller sees 0 on every failure.
    if (processId)
        *processId = 0;
    if (executable.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    const std::string program = ProgramPath(executable);
    const std::string folder = workFolder.IsEmpty() ? std::string() : NativePath(workFolder);

    std::vector<std::string> args{program};
    for (const CString& a : arguments)
        args.push_back(WideToUtf8(a.str()));
    // Filled only once `args` is complete: these pointers lead into its strings, and a later
    // push_back could move them. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (!PrepareSpawn(setup, folder)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    pid_t pid = 0;
    // A bare name such as "tool" is looked up in PATH, while "./tool" or "/opt/tool" is used as it
    // stands.
    const bool search = program.find('/') == std::string::npos;
    const int rc = search ? posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), environ)
                          : posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    if (rc != 0) {
        SetLastError(ErrorFromErrno(rc));
        return nullptr;
    }
    // Only our watcher reaps it, so the pid cannot be reused before this.
    auto* process = new ProcessObject(pid, OpenPidfd(pid), true);
    WatchProcess(process);
    if (processId)
        *processId = static_cast<DWORD>(pid);
    SetLastError(ERROR_SUCCESS);
    return MakeHandle(process);
}

std::vector<DWORD> StartedProcessIds() { return StartedChildIds(); }

BOOL KillProcess(DWORD processId, UINT exitCode)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    if (!process)
        return FALSE;
    const BOOL ended = TerminateProcess(process, exitCode);
    CloseHandle(process);
    return ended;
}

} // namespace platform

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    const auto pid = static_cast<pid_t>(processId);
    // Zero and negative values address process groups in kill(), so they must not get through. An
    // id of 0xFFFFFFFF turns into -1 here, which would mean every process we may signal.
    if (pid <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A child we started keeps its existing object, so no second one is made or watched for it.
    if (ProcessObject* child = FindStartedChild(pid))
        return MakeHandle(child);
    const int pidfd = OpenPidfd(pid);
    // Failing to get a pidfd does not prove that the process is gone. Signal 0 only tests for
    // existence, and just ESRCH counts as absent: with EPERM the process exists, and the object is
    // made without a pidfd.
    if (pidfd < 0 && (errno == ESRCH || (::kill(pid, 0) != 0 && errno == ESRCH))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* process = new ProcessObject(pid, pidfd, false);
    WatchProcess(process);
    return MakeHandle(process);
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode)
{
    ProcessObject* process = ProcessOf(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool exited = false;
    {
        std::lock_guard lock(SyncLock());
        exited = process->exited;
        // Stored before the signal goes out, as the process may end right after it.
        if (!exited)
            process->terminateCode = exitCode;
    }
    KernelObject* object = process;
    int error = 0;
    // ESRCH means the process has already gone and its exit may not be recorded yet, so that case
    // goes on to the wait. Any other failure takes the stored code back.
    if (!exited && !process->Signal(SIGTERM, error) && error != ESRCH) {
        std::lock_guard lock(SyncLock());
        process->terminateCode.reset();
    } else if (!exited && WaitObjects(&object, 1, false, kGraceMs) == WAIT_TIMEOUT) {
        // SIGKILL cannot be caught or ignored, but the exit still has to be noticed, hence the
        // second wait.
        process->Signal(SIGKILL, error);
        WaitObjects(&object, 1, false, kKillWaitMs);
    }
    {
        std::lock_guard lock(SyncLock());
        // Success depends on the recorded exit and not on the wait results, so an exit noticed
        // just after a timeout still counts.
        exited = process->exited;
    }
    process->Release();
    if (!exited)
        SetLastError(error == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return exited ? TRUE : FALSE;
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode)
{
    ProcessObject* process = ProcessOf(handle);
    if (!process || !exitCode) {
        if (process)
            process->Release();
        SetLastError(process ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        // Both fields are read under one lock, so a set `exited` is never paired with a code from
        // before the exit.
        std::lock_guard lock(SyncLock());
        *exitCode = process->exited ? process->exitCode : STILL_ACTIVE;
    }
    process->Release();
    return TRUE;
}

DWORD GetProcessId(HANDLE handle)
{
    ProcessObject* process = ProcessOf(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const auto pid = static_cast<DWORD>(process->pid);
    process->Release();
    return pid;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
