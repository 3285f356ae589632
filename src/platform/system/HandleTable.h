// Handles given out to callers: a handle is only taken back while it is live,
// so a closed, foreign or made-up handle is refused instead of followed.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform::detail {

template <typename T>
class HandleTable {
public:
    void* Add(std::shared_ptr<T> object)
    {
        void* handle = object.get();
        std::lock_guard lock(m_mutex);
        m_live.emplace(handle, std::move(object));
        return handle;
    }
    std::shared_ptr<T> Get(const void* handle) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_live.find(handle);
        return it == m_live.end() ? nullptr : it->second;
    }
    bool Remove(const void* handle)
    {
        std::lock_guard lock(m_mutex);
        return m_live.erase(handle) > 0;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const void*, std::shared_ptr<T>> m_live;
};

} // namespace platform::detail
