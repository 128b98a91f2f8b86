#include "app/memory_limit.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace zelko {

namespace {

using Bound = std::optional<std::uint64_t>;

std::string FirstLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A whole decimal number at the start of the text, spaces before it skipped.
Bound NumberAt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end == text.data()) return std::nullopt;
    return value;
}

// The value of a "Key:   N kB" line of a /proc file, in bytes.
Bound KibField(const std::string& path, std::string_view key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0) continue;
        const Bound kib = NumberAt(std::string_view(line).substr(key.size()));
        if (!kib || *kib > UINT64_MAX / 1024) return std::nullopt;
        return *kib * 1024;
    }
    return std::nullopt;
}

Bound Smaller(Bound a, Bound b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// A limit file less its usage file in one control group folder. A limit of
// "max" (cgroup v2), or one beyond any real memory (cgroup v1 writes its
// "unlimited" as a huge number), is no bound.
Bound GroupRoom(const std::string& folder, const char* limitName, const char* usageName) {
    const Bound limit = NumberAt(FirstLineOf(folder + "/" + limitName));
    if (!limit || *limit >= (std::uint64_t{1} << 62)) return std::nullopt;
    const std::uint64_t used = NumberAt(FirstLineOf(folder + "/" + usageName)).value_or(0);
    return used >= *limit ? 0 : *limit - used;
}

// The group and every group above it bind: the smallest room among those
// whose files are there. A group path that the mount does not show (a
// container sees its own group as the mount's root) leaves the root's files.
Bound HierarchyRoom(const std::string& mount, std::string group, const char* limitName,
                    const char* usageName) {
    Bound room;
    while (true) {
        room = Smaller(room, GroupRoom(mount + group, limitName, usageName));
        if (group.empty() || group == "/") break;
        const std::size_t slash = group.find_last_of('/');
        group = slash == std::string::npos ? std::string() : group.substr(0, slash);
    }
    return room;
}

// The control groups of this process: "0::PATH" for cgroup v2,
// "N:memory,...:PATH" for the memory controller of cgroup v1.
Bound CgroupRoom(const MemorySources& s) {
    std::ifstream in(s.ProcRoot + "/self/cgroup");
    std::string line;
    Bound room;
    while (std::getline(in, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (!path.empty() && path.back() == '/') path.pop_back();
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            room = Smaller(room, HierarchyRoom(s.CgroupRoot, path, "memory.max", "memory.current"));
            continue;
        }
        std::stringstream list(controllers);
        std::string name;
        while (std::getline(list, name, ','))
            if (name == "memory")
                room =
                    Smaller(room, HierarchyRoom(s.CgroupRoot + "/memory", path,
                                                "memory.limit_in_bytes", "memory.usage_in_bytes"));
    }
    return room;
}

// Address space left under the limit: what the process has mapped counts,
// and so will what a solve maps besides the memory it asks for (worker
// stacks, per-thread heaps, the BLAS buffers), which is held back.
Bound AddressSpaceRoom(const MemorySources& s) {
    if (!s.AddressSpaceLimit) return std::nullopt;
    const std::uint64_t mapped =
        KibField(s.ProcRoot + "/self/status", "VmSize:").value_or(0) + AddressSpaceReserve;
    return mapped >= *s.AddressSpaceLimit ? 0 : *s.AddressSpaceLimit - mapped;
}

}  // namespace

MemorySources ProcessMemorySources() {
    MemorySources sources;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        sources.AddressSpaceLimit = static_cast<std::uint64_t>(limit.rlim_cur);
    return sources;
}

std::uint64_t ReadMemoryLimit(const MemorySources& sources) {
    Bound room = KibField(sources.ProcRoot + "/meminfo", "MemAvailable:");
    room = Smaller(room, CgroupRoom(sources));
    room = Smaller(room, AddressSpaceRoom(sources));
    return room.value_or(0);
}

}  // namespace zelko
