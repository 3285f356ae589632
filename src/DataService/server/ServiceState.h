#pragma once
// What commands may use of the running service beside the store.
#include "server/LoginThrottle.h"
#include "server/ServiceConfig.h"
#include "server/SessionTable.h"
#include "server/TaskTable.h"

#include <atomic>
#include <functional>

namespace msbd {

class StorePool;

class ServiceState {
public:
    ServiceState(ServiceConfig config, StorePool& store);

    const ServiceConfig& Config() const { return m_config; }
    SessionTable& Sessions() { return m_sessions; }
    LoginThrottle& Throttle() { return m_throttle; }
    TaskTable& Tasks() { return m_tasks; }
    StorePool& Store() { return m_store; }
    // Set while a data synchronisation with the cloud runs: one at a time.
    std::atomic<bool>& DataSyncRunning() { return m_dataSyncRunning; }

    // Asks the server to stop once the current answer has gone out.
    void RequestQuit();
    bool QuitRequested() const { return m_quit.load(); }
    void OnQuit(std::function<void()> handler) { m_onQuit = std::move(handler); }

private:
    ServiceConfig m_config;
    StorePool& m_store;
    SessionTable m_sessions;
    LoginThrottle m_throttle;
    std::atomic<bool> m_dataSyncRunning{false};  // cleared by a task, so kept until the tasks are gone
    TaskTable m_tasks;  // its threads stop before the sessions and the store go
    std::atomic<bool> m_quit{false};
    std::function<void()> m_onQuit;
};

}  // namespace msbd
