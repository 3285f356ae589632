/*
 * Keeps one maker of web-app hosts under a lock; registering replaces it, and readers get their
 * own copy.
 */
#include "appcentre/WebAppWindow.h"

#include <mutex>

namespace webapphost {
namespace {

std::mutex g_lock;
Factory g_factory;

} // namespace

void RegisterFactory(Factory factory)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_factory = std::move(factory);
}

Factory RegisteredFactory()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_factory;
}

} // namespace webapphost
