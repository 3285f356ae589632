// Processes: start hidden, find by name, wait for, end; ShellExecuteW.
//
// Programs are started with an argument vector (never through a shell), in a
// session of their own with the standard streams on /dev/null. Process handles are
// waitable (WaitForSingleObject) and closed with CloseHandle. Every child is
// reaped when it ends, whether or not a handle is still open.
#pragma once

#include <platform/CString.h>
#include <platform/ShowCommands.h>
#include <platform/Sync.h>
#include <platform/Types.h>

#include <functional>
#include <string_view>
#include <vector>

using HINSTANCE = void*;

inline constexpr DWORD PROCESS_TERMINATE = 0x0001u;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400u;
inline constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFFu;

// ShellExecute's failure results (success is above 32).
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;

namespace platform {

// Starts `executable` with `arguments` (each one argument, nothing split or
// quoted), in `workFolder` when given. A name without a separator is looked up
// in PATH; a path may be in Windows form, and "x.exe" that does not exist
// starts "x". Returns the process handle (the caller closes it) and its id, or
// nullptr with the error set.
HANDLE StartProcess(const CString& executable, const std::vector<CString>& arguments,
                    const CString& workFolder = CString(), DWORD* processId = nullptr);

// Ids of the processes this program started that have not ended yet.
std::vector<DWORD> StartedProcessIds();

// Ids of the running processes whose executable's base name is `name`, letters
// compared without case; "msbd.exe" and "msbd" name the same program. In
// ascending order.
std::vector<DWORD> FindProcessesByName(std::u16string_view name);

// Ids of the running processes started from the executable at `path` (symbolic
// links resolved; a Windows-form path is accepted; another hard link of the same
// file is another path). In ascending order; empty when the file does not exist.
std::vector<DWORD> FindProcessesByPath(const CString& path);
// Whether the process runs from the executable at `path` (as FindProcessesByPath
// would find it): the cheap check of one known id.
bool ProcessRunsFrom(DWORD processId, const CString& path);
// An absolute http:// or https:// address (scheme in any case) with a host part:
// the only texts this layer hands to the browser.
bool IsWebAddress(std::u16string_view text);

// Tests: while set, ShellExecuteW hands each document and web address it would open
// to the hook instead of the desktop's program or browser; the hook's answer says
// whether it was taken.
// An empty hook restores the desktop.
using ShellOpenHook = std::function<bool(const CString& path)>;
void SetShellOpenHook(ShellOpenHook hook);

// Ends the process: SIGTERM, then SIGKILL when it has not ended after a short
// grace. TRUE when it has ended (also when it was gone already, if it was ours).
BOOL KillProcess(DWORD processId, UINT exitCode = 1);

// Ending the program and starting it again, through one hook that a test
// harness may take over to record what happened instead.
struct ProcessControlHook {
    // Called instead of ending the process; ExitProcess then returns.
    std::function<void(UINT exitCode)> exit;
    // Called instead of starting a copy, with the arguments the copy would get
    // (this process's own, without the program name); answers whether it "started".
    std::function<bool(const std::vector<CString>& arguments)> startSelf;
};
// Installs the hook (any thread); a default-constructed one restores the real
// behaviour. A member left empty acts for real.
void SetProcessControlHook(ProcessControlHook hook);

// Starts a new copy of this program (its executable, its own arguments, the
// current folder, normal priority), as CreateProcess with GetCommandLine does.
// true when it started.
bool StartSelfAgain();

} // namespace platform

// Ends the process at once with the exit code (after the logger's last line and
// stdio are out; no destructors run). Under a process-control hook the hook is
// told and the call returns.
void ExitProcess(UINT exitCode);

// A handle for a running process; nullptr (ERROR_INVALID_PARAMETER) when there
// is none with that id. The access rights are not checked here: ending another
// user's process fails in TerminateProcess.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// Ends the process as platform::KillProcess does; afterwards its exit code is
// exitCode. Waits (at most a few seconds) until it has ended.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// STILL_ACTIVE while it runs. A child of ours gives its exit status (128 + the
// signal when a signal ended it); another process gives 0, as its status cannot
// be read. A process ended through TerminateProcess gives that call's code.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
DWORD GetProcessId(HANDLE process);
DWORD GetCurrentProcessId();

// verb "open" (or none): an absolute http:// or https:// address goes to the
// desktop's default browser (xdg-open, the address as one argument); an
// existing regular file that is not executable (a document) goes to the
// desktop's default program for it (xdg-open, the path as one argument); an
// executable file is started with `parameters` split as a Windows command line,
// in `directory` when given. Everything else fails with SE_ERR_FNF. The result is
// above 32 on success. showCommand (SW_*) is ignored: programs get no window of ours.
HINSTANCE ShellExecuteW(void* hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int showCommand);
inline HINSTANCE ShellExecute(void* hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                              int showCommand)
{
    return ShellExecuteW(hwnd, verb, file, parameters, directory, showCommand);
}
