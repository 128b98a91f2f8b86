// The tree's field against the direct sum over every charge.
#include "estatic/charge_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "estatic/field_at.h"

namespace zelko {
namespace {

SurfaceRecord Charge(int x, int y, double q, int links, std::int8_t type = PixPlus) {
    SurfaceRecord s;
    s.conX = static_cast<std::int16_t>(x);
    s.conY = static_cast<std::int16_t>(y);
    s.sCharge = q;
    s.surfaces = static_cast<std::int8_t>(links);
    s.sType = type;
    return s;
}

// Charges as surfaces lie: round a wire of either sign and along a plane.
SurfaceList WiresOverPlane() {
    SurfaceList list;
    for (int k = 0; k < 700; ++k) {
        const double a = 2 * M_PI * k / 700;
        list.Surfaces.push_back(Charge(static_cast<int>(std::lround(120 + 60 * std::cos(a))),
                                       static_cast<int>(std::lround(100 + 60 * std::sin(a))),
                                       0.001 * (1 + std::cos(a)), 1 + k % 2));
        list.Surfaces.push_back(Charge(static_cast<int>(std::lround(330 + 40 * std::cos(a))),
                                       static_cast<int>(std::lround(100 + 40 * std::sin(a))),
                                       -0.0015, 1, PixMinus));
    }
    for (int x = 0; x < 450; ++x) list.Surfaces.push_back(Charge(x, 230, 0.0004, 1, PixGround));
    return list;
}

SurfaceList RandomCloud() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 90), y(0, 60), links(1, 3);
    std::uniform_real_distribution<double> q(-1.0, 1.0);
    SurfaceList list;
    for (int k = 0; k < 4000; ++k)
        list.Surfaces.push_back(Charge(x(random), y(random), q(random), links(random)));
    return list;
}

// Many charges on a few nodes: boxes that no split can part.
SurfaceList Coincident() {
    SurfaceList list;
    for (int k = 0; k < 300; ++k) list.Surfaces.push_back(Charge(10 + k % 3, 20, 0.01 * k, 1));
    return list;
}

// Sum of |q| / r over the charges: the size of the field's terms at the point.
double TermScale(const SurfaceList& list, double x, double y) {
    double s = 0;
    for (const SurfaceRecord& r : list.Surfaces) {
        const double d = std::hypot(x - r.conX, y - r.conY);
        if (d > 0) s += std::fabs(r.sCharge) / d;
    }
    return s;
}

const double Truncation = 3 * std::ldexp(1.0, -ChargeTree::ExpansionTerms);

TEST(ChargeTree, TheFieldIsTheDirectSumsToWithinTheExpansionsTruncation) {
    struct Case {
        const char* name;
        SurfaceList list;
        int x0, y0, x1, y1, step;  // points on and off the charges, inside and far out
    };
    const Case cases[] = {
        {"wires over a plane", WiresOverPlane(), -400, -300, 900, 600, 7},
        {"random cloud", RandomCloud(), -40, -40, 130, 100, 1},
        {"coincident charges", Coincident(), -30, -10, 50, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChargeTree tree;
        tree.Build(c.list, true);
        int singularPoints = 0;
        for (int y = c.y0; y <= c.y1; y += c.step)
            for (int x = c.x0; x <= c.x1; x += c.step) {
                // Off the lattice as well: a quarter node to the right.
                for (const double dx : {0.0, 0.25}) {
                    bool directSingular = false, treeSingular = false;
                    const FieldVector d = DirectField(c.list, x + dx, y, directSingular);
                    const FieldVector t = tree.FieldAt(x + dx, y, treeSingular);
                    ASSERT_EQ(treeSingular, directSingular) << x + dx << ", " << y;
                    singularPoints += treeSingular;
                    // A box of radius R seen from d >= 2 R leaves out
                    // terms below 2 (R/d)^P |q| / d; its charges lie within
                    // 1.5 d, so that is 3 2^-P of their |q| / r.
                    const double bound = Truncation * TermScale(c.list, x + dx, y);
                    ASSERT_NEAR(t.Ex, d.Ex, bound) << x + dx << ", " << y;
                    ASSERT_NEAR(t.Ey, d.Ey, bound) << x + dx << ", " << y;
                }
            }
        EXPECT_GT(singularPoints, 0);
    }
}

TEST(ChargeTree, APairLeavesOtherTypesOutAndTakesNoEdgeWeights) {
    const SurfaceList all = WiresOverPlane();
    SurfaceList pair;
    for (SurfaceRecord s : all.Surfaces)
        if (s.sType != PixGround) {
            s.surfaces = 2;  // no edge weight in the direct sum
            pair.Surfaces.push_back(s);
        }
    ChargeTree tree;
    tree.Build(all, false, PixPlus, PixMinus);
    for (const SurfaceRecord& s : pair.Surfaces) {
        bool a = false, b = false;
        const FieldVector t = tree.FieldAt(s.conX, s.conY, a);
        const FieldVector d = DirectField(pair, s.conX, s.conY, b);
        const double bound = Truncation * TermScale(pair, s.conX, s.conY);
        ASSERT_NEAR(t.Ex, d.Ex, bound);
        ASSERT_NEAR(t.Ey, d.Ey, bound);
    }
}

}  // namespace
}  // namespace zelko
