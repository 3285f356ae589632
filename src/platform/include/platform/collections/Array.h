// CArray: a growable array of values with MFC's members.
// A bad index never touches memory outside the array: reads answer a default
// element, writes through GetAt/operator[]/ElementAt go to a scratch element,
// SetAt and RemoveAt do nothing, and RemoveAt stops at the end of the array.
#pragma once

#include <platform/Types.h>
#include <platform/collections/BadElement.h>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
    static_assert(!std::is_same_v<TYPE, bool>, "elements must be addressable; use BOOL or BYTE");

public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // Growing adds default elements; a negative size empties the array.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) { m_data.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0); }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return Has(index) ? m_data[Slot(index)] : platform::detail::BadRead<TYPE>(); }
    TYPE& GetAt(INT_PTR index) { return Has(index) ? m_data[Slot(index)] : platform::detail::BadWrite<TYPE>(); }
    const TYPE& ElementAt(INT_PTR index) const { return GetAt(index); }
    TYPE& ElementAt(INT_PTR index) { return GetAt(index); }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAt(INT_PTR index, ARG_TYPE value)
    {
        if (Has(index))
            m_data[Slot(index)] = value;
    }
    // Grows the array to hold index; a negative index does nothing.
    void SetAtGrow(INT_PTR index, ARG_TYPE value)
    {
        if (index < 0)
            return;
        TYPE copy(value);  // value may be an element that the growth moves
        if (index >= GetSize())
            m_data.resize(Slot(index) + 1);
        m_data[Slot(index)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE value)
    {
        m_data.push_back(value);
        return GetUpperBound();
    }
    // Answers the index of the first element appended.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR first = GetSize();
        InsertAt(first, &src);
        return first;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // Inserting past the end first grows the array with default elements, as
    // MFC does; a negative index or a count below 1 does nothing.
    void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1)
    {
        if (index < 0 || count <= 0)
            return;
        TYPE copy(value);
        GrowTo(index);
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), copy);
    }
    void InsertAt(INT_PTR start, const CArray* src)
    {
        if (!src || start < 0 || src->IsEmpty())
            return;
        const std::vector<TYPE> own = src == this ? m_data : std::vector<TYPE>();
        const std::vector<TYPE>& items = src == this ? own : src->m_data;
        GrowTo(start);
        m_data.insert(m_data.begin() + start, items.begin(), items.end());
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (!Has(index) || count <= 0)
            return;
        const INT_PTR n = std::min(count, GetSize() - index);
        m_data.erase(m_data.begin() + index, m_data.begin() + index + n);
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

private:
    bool Has(INT_PTR index) const { return index >= 0 && index < GetSize(); }
    static std::size_t Slot(INT_PTR index) { return static_cast<std::size_t>(index); }
    void GrowTo(INT_PTR size)
    {
        if (size > GetSize())
            m_data.resize(Slot(size));
    }

    std::vector<TYPE> m_data;
};
