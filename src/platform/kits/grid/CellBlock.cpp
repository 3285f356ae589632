#include "CellBlock.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform::kits::grid::cellblock {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block stays on the heap: the mapping would cost more than it saves.
constexpr std::size_t kMappedFrom = 4 * kHugePage;

std::size_t MappedSize(std::size_t bytes)
{
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

} // namespace

void* Allocate(std::size_t bytes)
{
    if (bytes < kMappedFrom)
        return ::operator new(bytes);
    const std::size_t size = MappedSize(bytes);
    // One huge page more, so that the block can start on a huge page's boundary.
    const std::size_t reserved = size + kHugePage;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + reserved;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Only advice: where the system has no huge pages the block is paged as usual.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void Release(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes < kMappedFrom) {
        ::operator delete(block);
        return;
    }
    munmap(block, MappedSize(bytes));
}

} // namespace platform::kits::grid::cellblock
