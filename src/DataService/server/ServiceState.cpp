/*
 * Passes a quit request to the handler at most once, since exchange lets only the first caller
 * through.
 */
#include "server/ServiceState.h"

namespace msbd {

ServiceState::ServiceState(ServiceConfig config, StorePool& store)
    : m_config(std::move(config)), m_store(store)
{
}

void ServiceState::RequestQuit()
{
    if (!m_quit.exchange(true) && m_onQuit)
        m_onQuit();
}

}  // namespace msbd
