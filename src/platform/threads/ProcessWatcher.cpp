// One thread watches every process handle's process through its pidfd (epoll)
// and reaps our children as they end. Without pidfds it checks them every 100 ms.
#include "ProcessObject.h"

#include <platform/Sync.h>

#include <cerrno>
#include <map>
#include <thread>

#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::detail {
namespace {

// Runs one background thread that learns when processes end and marks their ProcessObjects exited.
// WatchProcess registers an object under a fresh id, in epoll when it has a usable pidfd and
// otherwise in a polled map; the thread then checks what epoll reports and what is polled, reaps
// children, stores the exit code and wakes waiters. m_lock guards the maps, and SyncLock is taken
// inside it, so code that holds SyncLock must not call in here. The maps hold plain pointers,
// which stay valid because an object's destructor unregisters it first.
constexpr int kPollMs = 100;

class Watcher {
public:
    static Watcher& Instance()
    {
        static Watcher* watcher = new Watcher;  // its thread runs to the end of the process
        return *watcher;
    }

    void Watch(ProcessObject* p)
    {
        std::lock_guard guard(m_lock);
        // Ids start at 1 and are not reused: 0 means "not watched" in the object and marks the
        // wake eventfd in epoll.
        p->watchId = ++m_nextId;
        m_watched.emplace(p->watchId, p);
        if (p->child) {
            // The started list owns this reference; MarkEnded hands it back when the child has
            // ended.
            p->AddRef();
            m_started.emplace(p->pid, p);
        }
        epoll_event ev {};
        ev.events = EPOLLIN;
        ev.data.u64 = p->watchId;
        // A process that has already ended is not missed: its pidfd is readable at once, and epoll
        // reports it on the next wait.
        if (p->pidfd < 0 || ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, p->pidfd, &ev) != 0)
            m_polled.emplace(p->watchId, p);
        // The thread may be blocked without a timeout; waking it makes it see a new m_polled entry
        // and switch to kPollMs.
        Wake();
    }

    void Unwatch(ProcessObject* p)
    {
        std::lock_guard guard(m_lock);
        Forget(p);
    }

    ProcessObject* FindChild(pid_t pid)
    {
        std::lock_guard guard(m_lock);
        auto it = m_started.find(pid);
        if (it == m_started.end())
            return nullptr;
        it->second->AddRef();
        return it->second;
    }

    std::vector<DWORD> ChildIds()
    {
        std::lock_guard guard(m_lock);
        std::vector<DWORD> ids;
        for (const auto& [pid, p] : m_started)
            ids.push_back(static_cast<DWORD>(pid));
        return ids;
    }

private:
    Watcher()
    {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        epoll_event ev {};
        ev.events = EPOLLIN;
        ev.data.u64 = 0;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev);
        std::thread([this] { Run(); }).detach();
    }

    void Wake()
    {
        const std::uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
    }

    // Under m_lock.
    void Forget(ProcessObject* p)
    {
        if (p->watchId == 0)
            return;
        // An ended process's pidfd stays readable while the object keeps it open, so leaving it in
        // epoll would make every epoll_wait return at once. For a polled object the call may fail,
        // which does no harm.
        if (p->pidfd >= 0)
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, p->pidfd, nullptr);
        m_watched.erase(p->watchId);
        m_polled.erase(p->watchId);
        p->watchId = 0;
    }

    // Under m_lock: has it ended? Reaps a child and gives its status.
    static bool HasEnded(ProcessObject* p, bool notified, int& status, bool& haveStatus)
    {
        haveStatus = false;
        if (p->child) {
            // For a child only waitpid decides, whatever epoll reported; WNOHANG gives 0 while it
            // still runs, so the watcher never blocks here with m_lock held.
            const pid_t r = ::waitpid(p->pid, &status, WNOHANG);
            if (r == p->pid)
                haveStatus = true;
            // ECHILD: someone else reaped it (SIGCHLD ignored); it has ended all the same.
            return r == p->pid || (r < 0 && errno == ECHILD);
        }
        // Signal 0 only tests for existence. EPERM means the process is there but belongs to
        // someone else, so only ESRCH counts as ended.
        return notified || (::kill(p->pid, 0) != 0 && errno == ESRCH);
    }

    // Under m_lock; returns the reference to drop outside the lock, if any.
    ProcessObject* MarkEnded(ProcessObject* p, int status, bool haveStatus)
    {
        {
            std::lock_guard sync(SyncLock());
            // The code given to TerminateProcess wins over the real status. Otherwise exit(3)
            // gives 3 and death by signal 9 gives 128 + 9 = 137; without a status, exitCode stays
            // as it was.
            if (p->terminateCode)
                p->exitCode = *p->terminateCode;
            else if (haveStatus && WIFEXITED(status))
                p->exitCode = static_cast<DWORD>(WEXITSTATUS(status));
            else if (haveStatus && WIFSIGNALED(status))
                p->exitCode = 128u + static_cast<DWORD>(WTERMSIG(status));
            p->exited = true;
            p->WakeWaiters();
        }
        Forget(p);
        // The list's reference goes to the caller instead of being released here: a last Release
        // runs the destructor, whose Unwatch would lock m_lock a second time.
        if (p->child && m_started.erase(p->pid))
            return p;
        return nullptr;
    }

    void Check(ProcessObject* p, bool notified, std::vector<ProcessObject*>& drop)
    {
        int status = 0;
        bool haveStatus = false;
        if (HasEnded(p, notified, status, haveStatus))
            if (ProcessObject* ref = MarkEnded(p, status, haveStatus))
                drop.push_back(ref);
    }

    void Run()
    {
        epoll_event events[16];
        for (;;) {
            int timeout = -1;
            {
                std::lock_guard guard(m_lock);
                if (!m_polled.empty())
                    timeout = kPollMs;
            }
            // On a timeout (0) or EINTR (-1) the event loop below does nothing, but the polled
            // objects are still checked.
            const int n = ::epoll_wait(m_epoll, events, 16, timeout);
            if (n < 0 && errno != EINTR)
                return;
            std::vector<ProcessObject*> drop;
            {
                std::lock_guard guard(m_lock);
                for (int i = 0; i < n; ++i) {
                    const std::uint64_t id = events[i].data.u64;
                    if (id == 0) {
                        // Reading resets the eventfd's counter; otherwise it would stay readable
                        // and the loop would spin.
                        std::uint64_t count;
                        (void)!::read(m_wake, &count, sizeof count);
                        continue;
                    }
                    // The object may have been unwatched between epoll_wait and taking the lock.
                    // Looking up the id, rather than keeping a pointer in the event, makes such a
                    // late event harmless.
                    if (auto it = m_watched.find(id); it != m_watched.end())
                        Check(it->second, true, drop);
                }
                for (auto it = m_polled.begin(); it != m_polled.end();) {
                    ProcessObject* p = (it++)->second;  // Check may erase the entry
                    Check(p, false, drop);
                }
            }
            for (ProcessObject* p : drop)
                p->Release();
        }
    }

    std::mutex m_lock;
    int m_epoll = -1;
    int m_wake = -1;
    std::uint64_t m_nextId = 0;
    std::map<std::uint64_t, ProcessObject*> m_watched;
    std::map<std::uint64_t, ProcessObject*> m_polled;  // no pidfd: checked every kPollMs
    std::map<pid_t, ProcessObject*> m_started;         // our children, each with a reference
};

} // namespace

ProcessObject::ProcessObject(pid_t pid, int pidfd, bool child)
    : KernelObject(ObjectKind::Process), pid(pid), pidfd(pidfd), child(child) {}

ProcessObject::~ProcessObject()
{
    // Must come before the close: Forget removes the pidfd from epoll by its number, which the
    // system may give to another file once closed.
    Watcher::Instance().Unwatch(this);
    if (pidfd >= 0)
        ::close(pidfd);
}

bool ProcessObject::Signal(int signal, int& error) const
{
    // Called through syscall: the C library's declarations of the pidfd calls lack C linkage.
    const int rc = pidfd >= 0 ? static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0))
                              : ::kill(pid, signal);
    error = rc == 0 ? 0 : errno;
    return rc == 0;
}

int OpenPidfd(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));  // close-on-exec by definition
}

void WatchProcess(ProcessObject* process) { Watcher::Instance().Watch(process); }

ProcessObject* FindStartedChild(pid_t pid) { return Watcher::Instance().FindChild(pid); }

std::vector<DWORD> StartedChildIds() { return Watcher::Instance().ChildIds(); }

} // namespace platform::detail
