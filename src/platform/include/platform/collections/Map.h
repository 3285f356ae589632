// CMap: a hash map with MFC's members, walked with POSITION values in an
// unspecified order (here: the order of insertion, with reuse of freed places).
// During a walk the element just returned may be removed; other changes may
// end the walk early or show an element added since, never reach freed memory.
#pragma once

#include <platform/collections/SlotChain.h>

#include <functional>
#include <unordered_map>
#include <utility>

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
public:
    CMap() = default;
    explicit CMap(INT_PTR blockSize) {}

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_chain.Count()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_chain.Count() == 0; }
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) { m_index.reserve(hashSize); }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        const auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        value = m_chain.Value(it->second).second;
        return TRUE;
    }
    // Adds the key with a default value when it is missing.
    VALUE& operator[](ARG_KEY key)
    {
        KEY k(key);
        const auto it = m_index.find(k);
        if (it != m_index.end())
            return m_chain.Value(it->second).second;
        const std::size_t slot = m_chain.LinkBefore(platform::detail::kNoSlot, {k, VALUE{}});
        m_index.emplace(std::move(k), slot);
        return m_chain.Value(slot).second;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key)
    {
        const auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        m_chain.Unlink(it->second);
        m_index.erase(it);
        return TRUE;
    }
    void RemoveAll()
    {
        m_chain.Clear();
        m_index.clear();
    }

    POSITION GetStartPosition() const { return platform::detail::ToPosition(m_chain.Head()); }
    // A null or stale position leaves key and value alone and becomes null.
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        const std::size_t slot = platform::detail::FromPosition(pos);
        if (!m_chain.IsLive(slot)) {
            pos = nullptr;
            return;
        }
        key = m_chain.Value(slot).first;
        value = m_chain.Value(slot).second;
        pos = platform::detail::ToPosition(m_chain.Next(slot));
    }

private:
    platform::detail::SlotChain<std::pair<KEY, VALUE>> m_chain;
    std::unordered_map<KEY, std::size_t> m_index;
};
