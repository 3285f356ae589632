// The allocator of a grid's cells: the cells of a long list are one block, and a
// block of some megabytes is mapped on its own and asked for huge pages, so that a
// report of 100,000 rows takes its memory in a few hundred faults, not 30,000.
// Small blocks come from the heap as usual.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace platform::kits::grid {

namespace cellblock {
// Raw storage of `bytes`; throws std::bad_alloc as operator new does.
void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;
} // namespace cellblock

template <typename T> struct CellBlockAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;

    CellBlockAllocator() = default;
    template <typename U> CellBlockAllocator(const CellBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(cellblock::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { cellblock::Release(p, n * sizeof(T)); }

    template <typename U> bool operator==(const CellBlockAllocator<U>&) const noexcept { return true; }
};

} // namespace platform::kits::grid
