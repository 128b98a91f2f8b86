#pragma once
// Storage for the solvers' large grids. A fresh grid of a few megabytes is
// mostly the cost of its first touch: on small pages the kernel takes a
// fault for every 4 KiB, and on a virtual machine each fault is dear (about
// 2.5 ms per megabyte measured on our build machines, more than the sweep
// that fills the grid). Blocks of LargeBlockBytes and more are therefore
// mapped on their own, in whole huge pages of 2 MiB, and the kernel is asked
// to back them with huge pages where it allows that; it may decline, and the
// block then behaves as any other memory. A block so costs up to 2 MiB more
// than it holds: a few dozen megabytes over a solve's grids, for a first
// touch ten times cheaper (measured on a whole microstrip solve: 18 MB more
// at the peak, 10 ms less). Smaller blocks, and every block in a sanitizer
// build (whose checks need its own allocator), come from operator new.
#include <cstddef>
#include <new>
#include <vector>

namespace zelko {

constexpr std::size_t LargeBlockBytes = std::size_t{256} << 10;

// Raw blocks: throws std::bad_alloc when the system has no room.
void* AllocateLargeBlock(std::size_t bytes);
void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { ReleaseLargeBlock(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

// A flat grid array: a std::vector whose large blocks take huge pages.
template <class T>
using LargeArray = std::vector<T, LargeBlockAllocator<T>>;

}  // namespace zelko
