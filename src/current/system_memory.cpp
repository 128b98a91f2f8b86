#include "current/system_memory.h"

#include <sys/mman.h>

#include <new>

namespace zelko {

namespace {
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
}  // namespace

void ReleaseSystemBlock::operator()(std::complex<double>* p) const {
    ::operator delete (p, std::align_val_t{HugePageBytes});
}

SystemBlock AllocateSystemBlock(std::size_t elements) {
    if (elements > (~std::size_t{0} - HugePageBytes) / sizeof(std::complex<double>)) return {};
    // Whole huge pages, so that the last one is eligible too.
    const std::size_t bytes = (elements * sizeof(std::complex<double>) + HugePageBytes - 1) /
                              HugePageBytes * HugePageBytes;
    void* p = ::operator new (bytes, std::align_val_t{HugePageBytes}, std::nothrow);
    if (!p) return {};
    madvise(p, bytes, MADV_HUGEPAGE);  // a hint: failure leaves ordinary pages
    // std::complex<double> has a trivial copy and destructor, so the raw
    // storage holds its elements as soon as the assembly writes them.
    return SystemBlock(static_cast<std::complex<double>*>(p));
}

}  // namespace zelko
