#pragma once
// During relaxation every slot reads and writes the potential arrays at once,
// without locks (asynchronous relaxation). Each access must still be one
// untorn 64-bit load or store; a relaxed atomic gives exactly that and, on
// 64-bit processors, compiles to a plain move. Outside the parallel cycles
// the arrays are used directly.
#include <atomic>

namespace zelko {

static_assert(std::atomic_ref<double>::is_always_lock_free,
              "potentials must be read and written without locks");

inline double LoadPotential(const double& v) {
    // The arrays are never const objects; the cast only lets read-only code
    // share this helper.
    return std::atomic_ref<double>(const_cast<double&>(v)).load(std::memory_order_relaxed);
}

inline void StorePotential(double& v, double value) {
    std::atomic_ref<double>(v).store(value, std::memory_order_relaxed);
}

}  // namespace zelko
