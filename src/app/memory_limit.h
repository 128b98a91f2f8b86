#pragma once
// How much memory this process may still take. The machine's available
// memory is one bound; a memory-limited control group (a container) and an
// address-space limit (ulimit -v) are others, and whichever is smallest is
// the one that ends a process that crosses it. Each bound is read as room
// left: the limit less what is already used.
#include <cstdint>
#include <optional>
#include <string>

namespace zelko {

// Where the bounds are read from; tests point these at fake folders.
struct MemorySources {
    std::string ProcRoot = "/proc";             // meminfo, self/cgroup, self/status
    std::string CgroupRoot = "/sys/fs/cgroup";  // the control group mount
    // The soft address-space limit in bytes; nullopt when unlimited.
    std::optional<std::uint64_t> AddressSpaceLimit;
};

// Address space held back under an address-space limit for what a solve maps
// besides the memory it asks for.
constexpr std::uint64_t AddressSpaceReserve = std::uint64_t{256} << 20;

// The sources of this process, the address-space limit read from the system.
MemorySources ProcessMemorySources();

// The smallest room of every bound that can be read, in bytes; 0 when none
// can be read.
std::uint64_t ReadMemoryLimit(const MemorySources& sources);

}  // namespace zelko
