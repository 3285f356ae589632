// The one installed host of the client.
#include "client/ClientHost.h"

#include <atomic>

namespace {

std::atomic<CClientHost*> g_host{nullptr};

} // namespace

CClientHost* GetClientHost()
{
    return g_host.load();
}

void InstallClientHost(CClientHost* pHost)
{
    g_host.store(pHost);
}
