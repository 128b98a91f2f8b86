// The field of a volt of Vo on maps with ground as well: how much the far
// edge answers, and that measuring it leaves the solve as it was.
#include "estatic/offset_response.h"

#include <gtest/gtest.h>

#include "estatic/conductor_potentials.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

using namespace test;

TEST(OffsetResponse, TheEdgeAnswersUnlessPlanesScreenItAndThePotentialsStay) {
    struct Case {
        const char* name;
        void (*paint)(PredictionRig&);
        double low, high;  // bounds of the edge's answer to a volt of Vo
    };
    const Case cases[] = {
        // Planes that reach the map's edge run on to the apron's edge: the
        // pair's field dies away between them long before.
        {"pair between side planes",
         [](PredictionRig& r) {
             r.PaintShapes(70, 24, {{Red, 26, 12, 4.3}, {Blue, 44, 12, 4.3}},
                           {{Green, 0, 0, 2, 24}, {Green, 68, 0, 70, 24}});
         },
         -MinOffsetResponse, MinOffsetResponse},
        // A plane that ends inside the map: the common field reaches the
        // edge, which the soft boundary holds near 0 V (measured: 0.048).
        {"pair over a short plane",
         [](PredictionRig& r) {
             r.PaintShapes(90, 40, {{Red, 35, 16, 4.3}, {Blue, 55, 16, 4.3}},
                           {{Green, 25, 28, 65, 30}});
         },
         10 * MinOffsetResponse, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PredictionRig rig(2);
        c.paint(rig);
        rig.options.HoldVo = true;  // Vo stays 0
        rig.StopAfter(1);
        rig.Solve();
        ASSERT_TRUE(rig.g.ApronOn);
        ASSERT_TRUE(rig.map.AllThree);
        const LargeArray<double> core = rig.g.Cvolts, apron = rig.g.Avolts;
        WorkerPool pool(2);
        const OffsetField field = MeasureOffsetField(pool, rig.map, rig.state);
        EXPECT_GT(field.Response, c.low);
        EXPECT_LT(field.Response, c.high);
        EXPECT_EQ(rig.g.Cvolts, core);
        EXPECT_EQ(rig.g.Avolts, apron);
        ASSERT_EQ(field.Core.size(), core.size());
        // 1 V on the driven conductors, 0 V on ground.
        for (std::size_t i = 0; i < core.size(); ++i) {
            if (!(rig.g.CoreClass[i] & ClassConductor)) continue;
            EXPECT_EQ(field.Core[i], core[i] == 0 ? 0.0 : 1.0) << i;
        }
    }
}

}  // namespace
}  // namespace zelko
