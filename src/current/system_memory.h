#pragma once
// The memory of the dense current system: one block, released as soon as
// the solve ends, left uncleared (the assembly writes every element).
#include <complex>
#include <cstddef>
#include <memory>

namespace zelko {

struct ReleaseSystemBlock {
    void operator()(std::complex<double>* p) const;
};
using SystemBlock = std::unique_ptr<std::complex<double>, ReleaseSystemBlock>;

// Room for `elements` complex numbers, or null when the memory cannot be
// had. The block is aligned to 2 MiB and asks the kernel for huge pages:
// for a system of hundreds of megabytes that turns some hundred thousand
// page faults on first touch into a few hundred, and spares the
// factorisation most of its TLB misses. Where huge pages are not available
// the request is ignored and ordinary pages are used.
SystemBlock AllocateSystemBlock(std::size_t elements);

}  // namespace zelko
