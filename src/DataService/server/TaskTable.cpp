/*
 * Runs each long task on its own thread and lets callers poll it by id. Thread and table share a
 * TaskHandle: the task's function reports into it and Get copies the progress out. The table's
 * mutex guards the task map and thread list, the handle's mutex one task's progress. An entry
 * stays after its task ends, so a late poll still gets the result.
 */
#include "server/TaskTable.h"

#include "store/SqlText.h"

#include <algorithm>
#include <exception>

namespace msbd {

void TaskHandle::Report(int prog, std::string remark)
{
    std::lock_guard lock(m_mutex);
    m_prog = std::clamp(prog, 0, 100);
    m_remark = std::move(remark);
}

void TaskHandle::Fail(std::string message)
{
    std::lock_guard lock(m_mutex);
    m_failed = true;
    m_message = message.empty() ? std::string("任务执行失败") : std::move(message);
}

TaskTable::~TaskTable()
{
    StopAll();
}

std::string TaskTable::Start(std::function<void(TaskHandle&)> fn)
{
    auto handle = std::make_shared<TaskHandle>();
    const std::string id = NewGuid();
    std::lock_guard lock(m_mutex);
    m_tasks[id] = handle;
    m_threads.emplace_back([handle, fn = std::move(fn)] {
        try {
            fn(*handle);
        } catch (const std::exception& e) {
            handle->Fail(std::string("任务执行失败：") + e.what());
        } catch (...) {
            handle->Fail("任务执行失败");
        }
        // A task that ends without saying so has still ended: no caller may poll forever.
        std::lock_guard inner(handle->m_mutex);
        // A function that returns with progress at 99 has failed, so it must report 100 to
        // succeed; a failure already set keeps its message.
        if (!handle->m_failed && handle->m_prog < 100) {
            handle->m_failed = true;
            handle->m_message = "任务意外结束";
        }
    });
    return id;
}

std::string TaskTable::Finished(std::string remark)
{
    auto handle = std::make_shared<TaskHandle>();
    handle->Report(100, std::move(remark));
    const std::string id = NewGuid();
    std::lock_guard lock(m_mutex);
    m_tasks[id] = handle;
    return id;
}

std::optional<TaskTable::Progress> TaskTable::Get(const std::string& id) const
{
    std::shared_ptr<TaskHandle> handle;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_tasks.find(id);
        if (it == m_tasks.end())
            return std::nullopt;
        // The shared pointer keeps the handle alive once the table's lock is released, so the two
        // locks are not held together here.
        handle = it->second;
    }
    std::lock_guard lock(handle->m_mutex);
    return Progress{handle->m_prog, handle->m_remark, handle->m_failed, handle->m_message};
}

void TaskTable::StopAll()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, handle] : m_tasks)
            handle->m_stop = true;
        // Taking the threads out lets the joins run unlocked, so a task that needs the table can
        // still finish. A second call finds none to join.
        threads.swap(m_threads);
    }
    for (auto& t : threads)
        if (t.joinable())
            t.join();
}

}  // namespace msbd
