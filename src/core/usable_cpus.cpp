/*
 * Counts the processors this process may use. It starts from the affinity mask, or the hardware
 * count when that cannot be read, then cuts it by the tightest CPU quota in the cgroup hierarchies
 * listed in /proc/self/cgroup. For each cgroup line it walks from the process's folder up to the
 * mount root. At every level it reads cpu.max (v2) or the cfs quota and period (v1). Throughout, 0
 * means no limit, so a missing or unreadable file adds nothing.
 */
#include "core/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace zelko {

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    // Only the first line is read; a file that cannot be opened gives an empty string, which reads
    // as no limit.
    std::getline(in, text);
    return text;
}

// A whole positive integer, else 0.
long long PositiveNumber(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text, words such as "max", zero and negative values all give 0, which means no
    // limit.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return 0;
    return value;
}

// The tighter of two limits, where 0 is none.
int Tighter(int a, int b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return std::min(a, b);
}

// The limit of `folder` (a cgroup's folder) and of every folder above it up
// to `top`, read by `limitAt`.
template <class LimitAt>
int LimitUpTo(const std::string& top, std::string path, LimitAt limitAt) {
    int limit = 0;
    for (;;) {
        limit = Tighter(limit, limitAt(top + path));
        // The walk includes the mount root itself: for path "/a/b" it reads top + "/a/b", then top
        // + "/a", then top alone, so every ancestor's limit counts.
        if (path.empty() || path == "/") return limit;
        path.erase(path.find_last_of('/'));
    }
}

int V2Limit(const std::string& folder) {
    const std::string text = FileText(folder + "/cpu.max");
    // cpu.max holds "quota period", such as "150000 100000" or "max 100000"; text without a space
    // reads as no limit.
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return 0;
    return ProcessorsOfQuota(std::string_view(text).substr(0, space),
                             std::string_view(text).substr(space + 1));
}

int V1Limit(const std::string& folder) {
    return ProcessorsOfQuota(FileText(folder + "/cpu.cfs_quota_us"),
                             FileText(folder + "/cpu.cfs_period_us"));
}

bool NamesCpuController(std::string_view controllers) {
    while (!controllers.empty()) {
        // Each comma-separated name must equal "cpu" exactly, so "cpu,cpuacct" matches and
        // "cpuacct" alone does not.
        const std::size_t comma = std::min(controllers.find(','), controllers.size());
        if (controllers.substr(0, comma) == "cpu") return true;
        controllers.remove_prefix(std::min(comma + 1, controllers.size()));
    }
    return false;
}

int AffinityProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // A failing call gives 0, which the caller replaces by the hardware count.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

}  // namespace

int ProcessorsOfQuota(std::string_view quota, std::string_view period) {
    const long long q = PositiveNumber(quota);
    const long long p = PositiveNumber(period);
    if (q == 0 || p == 0) return 0;
    // Rounds up and is capped at 2^20: quota 150000 over period 100000 gives (150000 + 99999) /
    // 100000 = 2 processors.
    return static_cast<int>(std::min<long long>((q + p - 1) / p, 1 << 20));
}

int CgroupProcessorLimit(const std::string& root, const std::string& selfCgroup) {
    // Lines "hierarchy:controllers:path"; v2's has no controllers.
    std::istringstream lines(selfCgroup);
    std::string line;
    int limit = 0;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        // Lines without two colons are skipped.
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (controllers.empty()) {
            // The v2 hierarchy is looked for both at the root and under root/unified; a location
            // without files reads as no limit.
            limit = Tighter(limit, LimitUpTo(root, path, V2Limit));
            limit = Tighter(limit, LimitUpTo(root + "/unified", path, V2Limit));
        } else if (NamesCpuController(controllers)) {
            // A v1 hierarchy is looked for under the controller list exactly as the line names it,
            // such as root/cpu,cpuacct.
            limit = Tighter(limit, LimitUpTo(root + "/" + controllers, path, V1Limit));
        }
    }
    return limit;
}

int UsableProcessorCount() {
    int count = AffinityProcessorCount();
    // hardware_concurrency may give 0; the final max still keeps the result at least 1.
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    std::ifstream self("/proc/self/cgroup");
    std::stringstream text;
    text << self.rdbuf();
    count = Tighter(count, CgroupProcessorLimit("/sys/fs/cgroup", text.str()));
    return std::max(count, 1);
}

}  // namespace zelko
