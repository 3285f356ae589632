#pragma once
// Long tasks (cost recalculation over every product): a command starts one and answers
// its id at once; "task.prog" reads how far it got. A task runs on a thread of its own
// and opens its own transactions through the store pool.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace msbd {

class TaskHandle {
public:
    // prog 0..100 (100 = finished); remark as the caller reads it (for example the count done).
    void Report(int prog, std::string remark);
    // Ends the task as failed; task.prog then answers rst -1 with the message.
    void Fail(std::string message);
    bool StopRequested() const { return m_stop.load(); }

private:
    friend class TaskTable;
    std::mutex m_mutex;
    int m_prog = 0;
    std::string m_remark;
    bool m_failed = false;
    std::string m_message;
    std::atomic<bool> m_stop{false};
};

class TaskTable {
public:
    struct Progress {
        int prog = 0;
        std::string remark;
        bool failed = false;
        std::string message;
    };

    ~TaskTable();

    // Starts fn on its own thread; the task id (32 hex digits).
    std::string Start(std::function<void(TaskHandle&)> fn);
    // A task that is over when it is named: its id, answered at 100 with the remark.
    std::string Finished(std::string remark);
    std::optional<Progress> Get(const std::string& id) const;
    // Asks every task to stop and waits for them (at the end of the process).
    void StopAll();

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<TaskHandle>> m_tasks;
    std::vector<std::thread> m_threads;
};

}  // namespace msbd
