#pragma once
// One turn of a busy wait. Tells the processor we are spinning: the sibling
// hyperthread gets the execution units, and leaving the loop does not stall
// on a memory-order mis-speculation.

namespace zelko {

inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace zelko
