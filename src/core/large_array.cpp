#include "core/large_array.h"

#include <sys/mman.h>

#include <cstdint>

namespace zelko {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OwnMappings = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool OwnMappings = false;
#else
constexpr bool OwnMappings = true;
#endif
#else
constexpr bool OwnMappings = true;
#endif

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

bool Mapped(std::size_t bytes) {
    return OwnMappings && bytes >= LargeBlockBytes;
}

// Whole huge pages: the kernel backs only an aligned 2 MiB range that lies
// wholly inside the mapping with a huge page, so a block of 1.3 MiB mapped
// as it is would never get one. The rest of the last page is never touched
// unless the kernel does take a huge page for it.
std::size_t MappedLength(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    if (!Mapped(bytes)) return ::operator new(bytes);
    // Map a huge page more than needed, then give back the ends on either
    // side of the aligned block.
    const std::size_t length = MappedLength(bytes);
    void* raw = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~(HugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + length, rawEnd = start + length + HugePage;
    if (rawEnd > end) munmap(reinterpret_cast<void*>(end), rawEnd - end);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    (void)madvise(block, length, MADV_HUGEPAGE);  // a hint; refused, small pages serve
#endif
    return block;
}

void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (!Mapped(bytes)) {
        ::operator delete(block);
        return;
    }
    munmap(block, MappedLength(bytes));
}

}  // namespace zelko
