// The storage behind CList and CMap: a doubly linked chain over numbered slots.
// A POSITION is a slot number, so a stale or foreign one is detected instead
// of followed, and elements never move while others come and go.
#pragma once

#include <platform/Types.h>
#include <platform/collections/BadElement.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

struct OpaquePosition;
using POSITION = OpaquePosition*;

namespace platform::detail {

inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

inline POSITION ToPosition(std::size_t slot)
{
    return slot == kNoSlot ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(slot) + 1);
}

inline std::size_t FromPosition(POSITION pos)
{
    return pos ? static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos) - 1) : kNoSlot;
}

template <typename T>
class SlotChain {
public:
    std::size_t Count() const { return m_count; }
    std::size_t Head() const { return m_head; }
    std::size_t Tail() const { return m_tail; }
    bool IsLive(std::size_t slot) const { return slot < m_slots.size() && m_slots[slot].live; }
    std::size_t Next(std::size_t slot) const { return IsLive(slot) ? m_slots[slot].next : kNoSlot; }
    std::size_t Prev(std::size_t slot) const { return IsLive(slot) ? m_slots[slot].prev : kNoSlot; }
    // Only for live slots.
    T& Value(std::size_t slot) { return m_slots[slot].value; }
    const T& Value(std::size_t slot) const { return m_slots[slot].value; }

    // After `at`, or first when `at` is kNoSlot.
    std::size_t LinkAfter(std::size_t at, T value) { return Link(at, at == kNoSlot ? m_head : m_slots[at].next, std::move(value)); }
    // Before `at`, or last when `at` is kNoSlot.
    std::size_t LinkBefore(std::size_t at, T value) { return Link(at == kNoSlot ? m_tail : m_slots[at].prev, at, std::move(value)); }

    void Unlink(std::size_t slot)
    {
        if (!IsLive(slot))
            return;
        Slot& s = m_slots[slot];
        (s.prev == kNoSlot ? m_head : m_slots[s.prev].next) = s.next;
        (s.next == kNoSlot ? m_tail : m_slots[s.next].prev) = s.prev;
        s = Slot{};
        m_free.push_back(slot);
        --m_count;
    }

    void Clear()
    {
        m_slots.clear();
        m_free.clear();
        m_head = m_tail = kNoSlot;
        m_count = 0;
    }

private:
    struct Slot {
        T value{};
        std::size_t prev = kNoSlot;
        std::size_t next = kNoSlot;
        bool live = false;
    };

    std::size_t Link(std::size_t prev, std::size_t next, T value)
    {
        std::size_t slot;
        if (m_free.empty()) {
            slot = m_slots.size();
            m_slots.emplace_back();
        } else {
            slot = m_free.back();
            m_free.pop_back();
        }
        Slot& s = m_slots[slot];
        s.value = std::move(value);
        s.prev = prev;
        s.next = next;
        s.live = true;
        (prev == kNoSlot ? m_head : m_slots[prev].next) = slot;
        (next == kNoSlot ? m_tail : m_slots[next].prev) = slot;
        ++m_count;
        return slot;
    }

    std::deque<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_head = kNoSlot;
    std::size_t m_tail = kNoSlot;
    std::size_t m_count = 0;
};

} // namespace platform::detail
