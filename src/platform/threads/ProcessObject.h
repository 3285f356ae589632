// Internal: the waitable object behind a process handle, and the watcher that
// notices when processes end (and reaps our children).
#pragma once

#include "KernelObject.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace platform::detail {

class ProcessObject : public KernelObject {
public:
    // pidfd: the process's pidfd, or -1 when none could be had. child: started by us.
    ProcessObject(pid_t pid, int pidfd, bool child);
    ~ProcessObject() override;

    bool IsSignalledFor(DWORD) const override { return exited; }

    // Sends a signal through the pidfd when there is one (no pid reuse race).
    bool Signal(int signal, int& error) const;

    const pid_t pid;
    const int pidfd;
    const bool child;

    // Under SyncLock.
    bool exited = false;
    DWORD exitCode = 0;
    std::optional<DWORD> terminateCode;  // set by TerminateProcess

    std::uint64_t watchId = 0;  // the watcher's key, 0 while not watched
};

// A pidfd for the process, or -1 (the kernel has none, or the process is gone: errno).
int OpenPidfd(pid_t pid);

// Watches the process until it ends, then marks it exited (reaping it first when
// it is our child). Children are also entered into the started list, which keeps
// them alive until they end.
void WatchProcess(ProcessObject* process);
// The started child with that id, with a new reference, or nullptr.
ProcessObject* FindStartedChild(pid_t pid);
std::vector<DWORD> StartedChildIds();

} // namespace platform::detail
