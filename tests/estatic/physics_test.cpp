#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TEST(Explore, CoaxConverges) {
    for (int pixels : {300, 1000}) {
        EstaticRig rig;
        rig.Coax(0.2, 0.4, 0.45, pixels);
        auto t0 = std::chrono::steady_clock::now();
        rig.Solve();
        std::printf("coax %d px: C=%.4f exact %.4f err %.3f%% cycles %u time %.2fs core %dx%d apron %d\n",
                    pixels, rig.Cpf(), CoaxPf(2, 1), 100 * (rig.Cpf() / CoaxPf(2, 1) - 1),
                    rig.state.CycleCount, Seconds(t0), rig.state.Grids.Cwid, rig.state.Grids.Chei,
                    rig.state.Grids.Awid);
    }
}

TEST(Explore, TwinConverges) {
    for (double sep : {0.1, 0.2}) {
        for (int pixels : {300, 1000}) {
            EstaticRig rig(2);
            rig.Twin(sep, 0.05, pixels);
            auto t0 = std::chrono::steady_clock::now();
            rig.Solve();
            double exact = TwinPf(sep / 0.05);
            std::printf("twin s/d %.0f %d px: C=%.4f exact %.4f err %.3f%% cycles %u time %.2fs core %dx%d Vo %.4f\n",
                        sep / 0.05, pixels, rig.Cpf(), exact, 100 * (rig.Cpf() / exact - 1),
                        rig.state.CycleCount, Seconds(t0), rig.state.Grids.Cwid, rig.state.Grids.Chei,
                        rig.results.Vo);
        }
    }
}

}  // namespace
}  // namespace zelko
