#pragma once
// Scenario tests drive the real program as a person would. The harness lays out a
// program folder of the test's own (the data service, the skin pictures, settings,
// a hard link of the program with its libraries for a second copy), gives the
// process a home, a configuration folder (registry store, protection key, device
// cache) and a runtime folder (single-instance lock, window sockets) of its own, each
// test a home of its own for the exit backups ("TlmsDataBackup" below BackupRoot()), a
// demo (or fresh) store on a free loopback port, and runs the program's own start-up on this
// thread while a script plays the person on another thread: it finds windows by
// title, class and id, clicks, presses keys, types Chinese text, answers real
// message boxes, waits with bounds and writes window shots to build/shots/.
// Ending the program and starting a copy are taken over: they are recorded, and an
// ending closes the program's windows so that its start-up returns.
#include "ScenarioDriver.h"

#include <json/value.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace oxa::scenario {

class ScenarioHarness {
public:
    // The demo store is past its first run (its shop has an industry); a fresh
    // store's shop has an empty name and industry, so the program starts with
    // the first-run wizard.
    enum class Store { Demo, Fresh };
    explicit ScenarioHarness(Store store = Store::Demo);
    ~ScenarioHarness();
    ScenarioHarness(const ScenarioHarness&) = delete;
    ScenarioHarness& operator=(const ScenarioHarness&) = delete;

    const std::string& Folder() const { return m_root; }
    CString WorkPath() const;
    int Port() const { return m_port; }
    std::string ServicePath() const { return m_root + "/tlxd/msbd"; }
    // The test's own home for the exit backups: "TlmsDataBackup" lies below it.
    std::string BackupRoot() const { return m_root + "/home"; }

    // Runs the data service on its own for set-up work before the program starts;
    // request posts one JSON command (signed in as 老板, "sid" added) and answers the reply.
    void PrepareStore(const std::function<void(const std::function<Json::Value(Json::Value)>& request)>& work);

    // Runs the program's start-up on this thread with script playing the person on
    // another. Returns when the program has ended (the script must end it; when the
    // script returns first, the program's windows are closed). A hooked end returns
    // to the code that asked for it, which may go on and start the data service
    // again; a process that had really ended would not have, so after such an end
    // the service at the folder's path is stopped.
    void Run(const std::function<void(Driver&)>& script);

    // What the program asked for: exit codes and starts of a copy, in order.
    std::vector<int> ExitCodes() const;
    int CopiesStarted() const { return m_copies.load(); }

    // A second copy as a process of its own (the program's hard link in the folder),
    // with this process's environment; its id.
    int StartSecondCopy();
    // Waits for it to end; its exit code, or nullopt after the time.
    std::optional<int> WaitSecondCopy(int pid, int timeoutMs);

    // The service process at the folder's path (0 when none).
    int ServicePid() const;
    bool WaitServiceGone(int timeoutMs);
    // Waits until the service process pid is gone (another may run at the path).
    bool WaitServiceGone(int pid, int timeoutMs);

    std::string ReadFile(const std::string& relative) const;
    CString ReadSetting(const CString& file, const CString& section, const CString& key) const;
    void WriteSetting(const CString& file, const CString& section, const CString& key, const CString& value) const;

private:
    void CloseProgramWindows();

    std::string m_root;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::vector<int> m_exitCodes;
    std::atomic<int> m_copies{0};
    bool m_running = false;  // the program's start-up runs (GUI thread only)
};

} // namespace oxa::scenario
