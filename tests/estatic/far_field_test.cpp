// The far field fitted beyond the apron's edge: where it applies, and that
// the fit reads back a field that is a sum of its harmonics.
#include "estatic/relax/far_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "estatic/relax/flux_operator.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

using namespace test;

TEST(FarField, AppliesOnlyWhereTheSurroundingsAreOneMaterial) {
    struct Case {
        const char* name;
        void (*paint)(PredictionRig&);
        bool on;
    };
    const Case cases[] = {
        {"twin in open space", [](PredictionRig& r) { r.Twin(0.1, 0.05, 300); }, true},
        {"closed coax: no apron", [](PredictionRig& r) { r.Coax(0.2, 0.4, 0.45, 300); }, false},
        // Beyond the map the apron repeats its edge pixels, so a slab or a
        // plane that reaches the edge runs on to the apron's edge.
        {"wire over a slab that reaches the edge",
         [](PredictionRig& r) {
             r.PaintShapes(90, 50, {{Red, 45, 20, 5.3}},
                           {{Fr4, 0, 30, 90, 50}, {Green, 30, 30, 60, 32}});
         },
         false},
        {"pair between side planes",
         [](PredictionRig& r) {
             r.PaintShapes(70, 24, {{Red, 26, 12, 4.3}, {Blue, 44, 12, 4.3}},
                           {{Green, 0, 0, 2, 24}, {Green, 68, 0, 70, 24}});
         },
         false},
        {"wire over a plane that ends inside the map",
         [](PredictionRig& r) {
             r.PaintShapes(90, 50, {{Red, 45, 20, 5.3}}, {{Green, 20, 30, 70, 32}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PredictionRig rig(2);
        c.paint(rig);
        rig.Solve();
        ASSERT_EQ(rig.summary.Ended, CgpEnd::Converged);
        EXPECT_EQ(rig.state.Grids.Far.On, c.on);
    }
}

// A dipole and an octupole about the fit's centre, planted on every node of
// both grids: the fit finds their amplitudes, and each neighbour beyond the
// edge gets their value there less f times their value at the edge node.
TEST(FarField, TheFitReadsBackPlantedHarmonicsAndCarriesThemBeyondTheEdge) {
    PredictionRig rig(2);
    rig.Twin(0.1, 0.05, 300);
    rig.StopAfter(1);
    rig.Solve();
    EstaticGrids& g = rig.state.Grids;
    ASSERT_TRUE(g.Far.On);
    const double cx = g.Far.CentreX, cy = g.Far.CentreY, radius = g.Far.Radius;
    const std::complex<double> d1(0.3, -0.2), d3(0.05, 0.02);
    const auto planted = [&](double x, double y) {
        const std::complex<double> w = radius / std::complex<double>(x - cx, y - cy);
        return (d1 * w + d3 * w * w * w).real();
    };
    for (int y = 0; y < g.Chei; ++y)
        for (int x = 0; x < g.Cwid; ++x)
            g.Cvolts[x + static_cast<std::size_t>(y) * g.Cwid] = planted(x, y);
    for (int j = 0; j < g.Ahei; ++j)
        for (int i = 0; i < g.Awid; ++i)
            g.Avolts[i + static_cast<std::size_t>(j) * g.Awid] =
                planted(i * ApronSpacing + g.AtoCX, j * ApronSpacing + g.AtoCY);
    FitFarField(g);

    // Bilinear reads between nodes 8 pixels apart, on a circle some
    // hundreds of pixels out: the amplitudes come back within 1e-4.
    for (int n = 1; n <= g.Far.Terms; ++n) {
        SCOPED_TRACE(n);
        const std::complex<double> want = n == 1 ? d1 : (n == 3 ? d3 : 0.0);
        EXPECT_NEAR(g.Far.Cos[n - 1], want.real(), 1e-4);
        EXPECT_NEAR(g.Far.Sin[n - 1], want.imag(), 1e-4);
    }
    const double top = g.AtoCY, right = (g.Awid - 1) * ApronSpacing + g.AtoCX;
    for (int k : {0, g.Awid / 3, g.Awid - 1}) {
        const double x = k * ApronSpacing + g.AtoCX;
        const double f = g.EdgeFactor[k];
        EXPECT_NEAR(g.Far.Beyond[LinkUp][k], planted(x, top - ApronSpacing) - f * planted(x, top),
                    1e-5);
    }
    for (int k : {0, g.Ahei / 2}) {
        const double y = k * ApronSpacing + g.AtoCY;
        const double f = g.EdgeFactor[k];
        EXPECT_NEAR(g.Far.Beyond[LinkRight][k],
                    planted(right + ApronSpacing, y) - f * planted(right, y), 1e-5);
    }
    // The field beyond the edge holds energy, and the sum of C counts it.
    EXPECT_GT(g.Far.Energy, 0);
}

}  // namespace
}  // namespace zelko
