#pragma once
// How many processors this process may actually run on. The machine's count
// overstates it inside a container or under `taskset`: threads beyond it
// only wait for one another.
#include <string>
#include <string_view>

namespace zelko {

// The processors of this thread's affinity mask, cut by the CPU quota of its
// cgroup (v1 or v2); the machine's count when neither can be read; at least 1.
int UsableProcessorCount();

// Processors a CPU quota allows, rounded up: quota "max" (v2) or "-1" (v1),
// or text that is not a positive number, is no limit and gives 0.
int ProcessorsOfQuota(std::string_view quota, std::string_view period);

// The tightest CPU quota on the way from this process's cgroup to the root,
// in processors; 0 when there is none. `root` is where the cgroup file
// systems are mounted (v2 there or under "unified", v1 under the names of
// its controllers), `selfCgroup` the text of /proc/self/cgroup.
int CgroupProcessorLimit(const std::string& root, const std::string& selfCgroup);

}  // namespace zelko
