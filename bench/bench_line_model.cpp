// The line model of the default twinlead: a 13-frequency sweep of L and Rs
// with one C and Gp solve, alone and followed by the export of the table,
// the Touchstone file and the ngspice subcircuit, on one thread. The sweep
// alone is the reference: the ratio is what writing the models adds.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/batch_face.h"
#include "common/temp_folder.h"
#include "platform/qt_image_codec.h"
#include "support/number_text.h"

namespace zelko {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Sweep = "NAM twin\nTWI\nFRE 1\nSWE FRE 13 4\nCGP\n";
constexpr const char* Export = "LEN 1m\nEXP %twin.rlgc\nEXP %twin.s2p\nEXP %twin.cir\n";

// Seconds of one batch run of `script`, best of `runs` (the machine is shared).
double BestSeconds(const std::string& script, int runs) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        test::TempFolder folder;
        QtImageCodec codec;
        std::ostringstream out, err;
        const auto start = Clock::now();
        const int code = RunBatch({folder.Write("job.txt", script), 1, &codec, {}}, out, err);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        if (code != 0) std::fprintf(stderr, "run failed: %s\n", err.str().c_str());
        best = std::min(best, s);
    }
    return best;
}

}  // namespace
}  // namespace zelko

int main() {
    using namespace zelko;
    const double sweep = BestSeconds(Sweep, 3);
    const double both = BestSeconds(std::string(Sweep) + Export, 3);
    std::printf("line model, default twinlead, 1 thread, best of 3\n");
    std::printf("  sweep of 13 frequencies and CGP      %s s\n", FixedText(sweep, 0, 3).c_str());
    std::printf("  the same and EXP .rlgc .s2p .cir     %s s  (%sx the sweep)\n",
                FixedText(both, 0, 3).c_str(), FixedText(both / sweep, 0, 3).c_str());
    return 0;
}
