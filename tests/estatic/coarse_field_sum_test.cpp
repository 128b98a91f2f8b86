// The prediction's coarse field summed by transforms against the direct sum
// at every coarse point.
#include "estatic/coarse_field_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/worker_pool.h"
#include "estatic/field_at.h"
#include "estatic/prediction_state.h"

namespace zelko {
namespace {

TEST(CoarseFieldSum, EveryPointIsTheDirectSumToWithinRounding) {
    struct Case {
        int coreW, coreH, surfaces;
    };
    // Cores whose sides fall on, just past and just short of the coarse
    // lattice; charges of both signs, some on shared nodes, some with a
    // single free link, so the near-edge weights and the point on a charge
    // are both met.
    // Enough surfaces that the transforms pay.
    for (const Case& c : {Case{61, 40, 30000}, Case{47, 62, 24000}, Case{8, 8, 8000}}) {
        SCOPED_TRACE(testing::Message() << c.coreW << " x " << c.coreH);
        std::mt19937 random(static_cast<unsigned>(c.coreW * 100 + c.coreH));
        std::uniform_int_distribution<int> x(0, c.coreW - 1), y(0, c.coreH - 1), links(1, 3);
        std::uniform_real_distribution<double> charge(-1.0, 1.0);
        SurfaceList list;
        for (int k = 0; k < c.surfaces; ++k) {
            SurfaceRecord s;
            s.conX = static_cast<std::int16_t>(x(random));
            s.conY = static_cast<std::int16_t>(y(random));
            s.surfaces = static_cast<std::int8_t>(links(random));
            s.sCharge = charge(random);
            list.Surfaces.push_back(s);
        }
        const int coarseW = c.coreW / CoarseSpacing + 2, coarseH = c.coreH / CoarseSpacing + 2;
        std::vector<double> ex, ey;
        for (int threads : {1, 2}) {
            WorkerPool pool(threads);
            ASSERT_TRUE(SumCoarseField(pool, list, coarseW, coarseH, c.coreW, c.coreH, ex, ey,
                                       [] { return true; }));
            double largest = 0, worst = 0;
            for (int j = 0; j < coarseH; ++j)
                for (int i = 0; i < coarseW; ++i) {
                    bool singular = false;
                    const FieldVector e =
                        DirectField(list, CoarseSpacing * i, CoarseSpacing * j, singular);
                    const std::size_t k = static_cast<std::size_t>(i + j * coarseW);
                    largest = std::max({largest, std::fabs(e.Ex), std::fabs(e.Ey)});
                    worst = std::max({worst, std::fabs(ex[k] - e.Ex), std::fabs(ey[k] - e.Ey)});
                }
            EXPECT_GT(largest, 0);
            EXPECT_LT(worst, 1e-12 * largest);
        }
    }
}

TEST(CoarseFieldSum, AGridTooLargeForItsMemoryOrTooFewSurfacesAreLeftToTheDirectSum) {
    struct Case {
        const char* name;
        int coarseSide, coreSide, surfaces;
    };
    // 4096 x 4096 transforms take 512 MB; 128 x 128 ones cost more than
    // 400 points of 100 surfaces.
    for (const Case& c :
         {Case{"too large", 1100, 3200, 100000}, Case{"too few surfaces", 20, 57, 100}}) {
        SCOPED_TRACE(c.name);
        SurfaceList list;
        list.Surfaces.resize(static_cast<std::size_t>(c.surfaces));
        WorkerPool pool(1);
        std::vector<double> ex{1.0}, ey{2.0};
        EXPECT_FALSE(SumCoarseField(pool, list, c.coarseSide, c.coarseSide, c.coreSide, c.coreSide,
                                    ex, ey, [] { return true; }));
        EXPECT_EQ(ex, std::vector<double>{1.0});
    }
}

}  // namespace
}  // namespace zelko
