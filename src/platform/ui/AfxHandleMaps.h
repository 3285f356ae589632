// The wrappers FromHandle gives out: attached objects first, else a temporary
// wrapper per handle that is dropped once its handle has died. Internal.
#pragma once

#include <platform/Types.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform::ui::afx {

// Attached wrappers of one family (GDI objects or DCs), by handle.
template <typename Base>
class AttachedMap {
public:
    void Add(const void* handle, Base* object)
    {
        std::lock_guard lock(m_mutex);
        m_map[handle] = object;
    }
    void Remove(const void* handle, const Base* object)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_map.find(handle);
        if (it != m_map.end() && it->second == object)
            m_map.erase(it);
    }
    Base* Find(const void* handle) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_map.find(handle);
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const void*, Base*> m_map;
};

// Temporary wrappers of type T. alive(handle) says whether a handle still lives;
// release(object) takes the handle out of a wrapper before it is destroyed.
template <typename T>
class TemporaryMap {
public:
    template <typename Alive, typename Attach, typename Release>
    T* Get(void* handle, Alive alive, Attach attach, Release release)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_map.find(handle);
        if (it != m_map.end())
            return it->second.get();
        if (m_map.size() >= m_pruneAt) {
            for (auto entry = m_map.begin(); entry != m_map.end();) {
                if (!alive(entry->first)) {
                    release(*entry->second);
                    entry = m_map.erase(entry);
                } else {
                    ++entry;
                }
            }
            m_pruneAt = std::max<std::size_t>(64, m_map.size() * 2);
        }
        auto object = std::make_unique<T>();
        attach(*object, handle);
        T* raw = object.get();
        m_map.emplace(handle, std::move(object));
        return raw;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<void*, std::unique_ptr<T>> m_map;
    std::size_t m_pruneAt = 64;
};

} // namespace platform::ui::afx
