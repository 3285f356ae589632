// CList: a doubly linked list walked with POSITION values, with MFC's members.
// A null, stale or foreign POSITION is a programming error in MFC; here it reads
// a default element, writes to a scratch one, ends a walk (GetNext/GetPrev set
// it to null) and changes nothing. Removing from an empty list answers a
// default element.
#pragma once

#include <platform/collections/SlotChain.h>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList {
public:
    CList() = default;
    explicit CList(INT_PTR blockSize) {}

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_chain.Count()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_chain.Count() == 0; }

    TYPE& GetHead() { return At(m_chain.Head()); }
    const TYPE& GetHead() const { return At(m_chain.Head()); }
    TYPE& GetTail() { return At(m_chain.Tail()); }
    const TYPE& GetTail() const { return At(m_chain.Tail()); }
    POSITION GetHeadPosition() const { return platform::detail::ToPosition(m_chain.Head()); }
    POSITION GetTailPosition() const { return platform::detail::ToPosition(m_chain.Tail()); }

    TYPE& GetNext(POSITION& pos) { return Step(pos, true); }
    const TYPE& GetNext(POSITION& pos) const { return const_cast<CList*>(this)->Step(pos, true); }
    TYPE& GetPrev(POSITION& pos) { return Step(pos, false); }
    const TYPE& GetPrev(POSITION& pos) const { return const_cast<CList*>(this)->Step(pos, false); }
    TYPE& GetAt(POSITION pos) { return At(platform::detail::FromPosition(pos)); }
    const TYPE& GetAt(POSITION pos) const { return At(platform::detail::FromPosition(pos)); }
    void SetAt(POSITION pos, ARG_TYPE value)
    {
        const std::size_t slot = platform::detail::FromPosition(pos);
        if (m_chain.IsLive(slot))
            m_chain.Value(slot) = value;
    }

    POSITION AddHead(ARG_TYPE value) { return Link(m_chain.LinkAfter(platform::detail::kNoSlot, TYPE(value))); }
    POSITION AddTail(ARG_TYPE value) { return Link(m_chain.LinkBefore(platform::detail::kNoSlot, TYPE(value))); }
    // The other list's elements keep their order; a list may add itself.
    void AddHead(const CList* other)
    {
        if (!other)
            return;
        CList own;
        const CList* source = other == this ? &(own = *this) : other;
        for (std::size_t s = source->m_chain.Tail(); s != platform::detail::kNoSlot; s = source->m_chain.Prev(s))
            m_chain.LinkAfter(platform::detail::kNoSlot, source->m_chain.Value(s));
    }
    void AddTail(const CList* other)
    {
        if (!other)
            return;
        CList own;
        const CList* source = other == this ? &(own = *this) : other;
        for (std::size_t s = source->m_chain.Head(); s != platform::detail::kNoSlot; s = source->m_chain.Next(s))
            m_chain.LinkBefore(platform::detail::kNoSlot, source->m_chain.Value(s));
    }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter),
    // as MFC does; a stale one inserts nothing and answers null.
    POSITION InsertBefore(POSITION pos, ARG_TYPE value)
    {
        if (!pos)
            return AddHead(value);
        const std::size_t slot = platform::detail::FromPosition(pos);
        return m_chain.IsLive(slot) ? Link(m_chain.LinkBefore(slot, TYPE(value))) : nullptr;
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE value)
    {
        if (!pos)
            return AddTail(value);
        const std::size_t slot = platform::detail::FromPosition(pos);
        return m_chain.IsLive(slot) ? Link(m_chain.LinkAfter(slot, TYPE(value))) : nullptr;
    }

    TYPE RemoveHead() { return Take(m_chain.Head()); }
    TYPE RemoveTail() { return Take(m_chain.Tail()); }
    void RemoveAt(POSITION pos) { m_chain.Unlink(platform::detail::FromPosition(pos)); }
    void RemoveAll() { m_chain.Clear(); }

    // The first element equal to value after startAfter (from the head when null).
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        std::size_t s = m_chain.Head();
        if (startAfter) {
            const std::size_t after = platform::detail::FromPosition(startAfter);
            s = m_chain.IsLive(after) ? m_chain.Next(after) : platform::detail::kNoSlot;
        }
        for (; s != platform::detail::kNoSlot; s = m_chain.Next(s))
            if (m_chain.Value(s) == value)
                return platform::detail::ToPosition(s);
        return nullptr;
    }
    // Null for an index outside 0..GetCount()-1.
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= GetCount())
            return nullptr;
        std::size_t s = m_chain.Head();
        while (index-- > 0)
            s = m_chain.Next(s);
        return platform::detail::ToPosition(s);
    }

private:
    static POSITION Link(std::size_t slot) { return platform::detail::ToPosition(slot); }
    TYPE& At(std::size_t slot) { return m_chain.IsLive(slot) ? m_chain.Value(slot) : platform::detail::BadWrite<TYPE>(); }
    const TYPE& At(std::size_t slot) const { return m_chain.IsLive(slot) ? m_chain.Value(slot) : platform::detail::BadRead<TYPE>(); }
    TYPE& Step(POSITION& pos, bool forward)
    {
        const std::size_t slot = platform::detail::FromPosition(pos);
        if (!m_chain.IsLive(slot)) {
            pos = nullptr;
            return platform::detail::BadWrite<TYPE>();
        }
        pos = platform::detail::ToPosition(forward ? m_chain.Next(slot) : m_chain.Prev(slot));
        return m_chain.Value(slot);
    }
    TYPE Take(std::size_t slot)
    {
        if (!m_chain.IsLive(slot))
            return TYPE{};
        TYPE value = std::move(m_chain.Value(slot));
        m_chain.Unlink(slot);
        return value;
    }

    platform::detail::SlotChain<TYPE> m_chain;
};
