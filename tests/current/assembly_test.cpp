// The assembled system against a slow reference written straight from the
// equations, on a map with all three groups and two islands.
#include "current/assembly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "current/classification.h"
#include "current/pixel_resistance.h"
#include "current/system_layout.h"
#include "current_test_support.h"

namespace zelko {
namespace {

using Complex = std::complex<double>;

class AssemblyTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    void SetUp() override {
        SetFrequencyMHz(10);
        // The gold floating colour is left over from an earlier build: it
        // is in the palette but owns no pixel.
        Draw(
            {
                "...............",
                ".+++....---....",
                ".+++....---..f.",
                "........---..f.",
                ".aa............",
                "..........ggggg",
            },
            2e-4, {test::ColourGoldFloat});
        ASSERT_TRUE(Analyse());
        ClassifyConductorPixels(map, model.AllLetterC);
        BuildPixelResistances(map, table, core.Omega, model, Calibration{});
        layout = CountUnknowns(map);
        for (int j = 0; j < map.CondCount; ++j) self.push_back(SelfImpedance(map, model, j));
    }

    // (N + 1) columns of N, the right-hand side last, from the equations.
    std::vector<Complex> Reference() const {
        const int p = map.CondCount;
        const std::size_t n = static_cast<std::size_t>(layout.N);
        std::vector<Complex> m(n * (n + 1));
        auto at = [&](std::size_t r, std::size_t c) -> Complex& { return m[c * n + r]; };
        const PairModel model = MakePairModel();
        for (int r = 0; r < p; ++r) {
            for (int c = 0; c < p; ++c) {
                at(r, c) = r == c
                               ? self[r]
                               : Complex(0, (-core.Omega / 2) *
                                                PairInductance(model, map.CondX[c] - map.CondX[r],
                                                               map.CondY[c] - map.CondY[r]));
            }
            at(r, layout.VoltageColumn[r]) = -1;
            at(p, r) = 1;  // currents sum to zero
        }
        // Plus, minus and ground present: drive +1 V against -1 V, ground
        // is the reference.
        at(p + 1, layout.ColPlus) = 1;
        at(p + 1, layout.ColMinus) = -1;
        at(p + 1, n) = 2;
        at(p + 2, layout.ColGround) = 1;
        for (int r = 0; r < p; ++r)
            if (map.CondCode[r] == PixFloat) at(p + 2 + layout.PixelIsland[r], r) = 1;
        return m;
    }

    // Assembles into memory full of NaN, so an element left unwritten shows.
    std::vector<Complex> Assemble(int threads, PairTerms terms) {
        const std::size_t n = static_cast<std::size_t>(layout.N);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        std::vector<Complex> m(n * (n + 1), Complex(nan, nan));
        WorkerPool pool(threads);
        AssembleSystem(pool, map, layout, MakePairModel(), self, core.Omega, m.data(),
                       m.data() + n * n, terms);
        return m;
    }

    SystemLayout layout;
    std::vector<Complex> self;
};

TEST_F(AssemblyTest, UnknownsAreGroupsThenIslandsWithPixels) {
    // 6 + 9 + 2 + 5 + 2 pixels; groups +, -, 0; the copper and aluminium
    // islands, not the gold entry without pixels.
    EXPECT_EQ(map.CondCount, 24);
    EXPECT_EQ(layout.Groups, 3);
    EXPECT_EQ(layout.Islands, 2);
    EXPECT_EQ(layout.N, 24 + 3 + 2);
    EXPECT_EQ(layout.ColPlus, 24);
    EXPECT_EQ(layout.ColMinus, 25);
    EXPECT_EQ(layout.ColGround, 26);
    // Islands are numbered from the highest palette index down.
    const int cyan = PaletteIndexOf(map, table, ColourCyan);
    const int aluminium = PaletteIndexOf(map, table, test::ColourAluminiumFloat);
    const int gold = PaletteIndexOf(map, table, test::ColourGoldFloat);
    EXPECT_EQ(layout.IslandOf[gold], 0);
    EXPECT_EQ(layout.IslandOf[std::max(cyan, aluminium)], 1);
    EXPECT_EQ(layout.IslandOf[std::min(cyan, aluminium)], 2);
}

TEST_F(AssemblyTest, MatchesTheEquationsWithEitherPairSourceAndAnyThreadCount) {
    const std::vector<Complex> reference = Reference();
    struct Case {
        int threads;
        PairTerms terms;
    };
    for (const Case c : {Case{1, PairTerms::Direct}, Case{2, PairTerms::Direct},
                         Case{1, PairTerms::OffsetTable}, Case{2, PairTerms::OffsetTable}}) {
        SCOPED_TRACE(testing::Message()
                     << c.threads << " threads, table " << (c.terms == PairTerms::OffsetTable));
        const std::vector<Complex> m = Assemble(c.threads, c.terms);
        int mismatches = 0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double scale = std::max(1.0, std::abs(reference[i]));
            if (!(std::abs(m[i] - reference[i]) <= 1e-15 * scale) && ++mismatches < 5)
                ADD_FAILURE() << "element " << i % layout.N << ", " << i / layout.N << ": " << m[i]
                              << " against " << reference[i];
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(AssemblyTest, TwoGroupsHaveNoReferenceRow) {
    Draw(
        {
            "...........",
            ".gg.....---",
            ".gg.....---",
        },
        2e-4);
    ASSERT_TRUE(Analyse());
    ClassifyConductorPixels(map, model.AllLetterC);
    BuildPixelResistances(map, table, core.Omega, model, Calibration{});
    layout = CountUnknowns(map);
    self.clear();
    for (int j = 0; j < map.CondCount; ++j) self.push_back(SelfImpedance(map, model, j));
    ASSERT_EQ(layout.N, 10 + 2);
    EXPECT_EQ(layout.ReferenceRow, -1);
    const std::vector<Complex> m = Assemble(2, PairTerms::Automatic);
    const std::size_t n = 12;
    // Ground minus -1 V is 1 V.
    EXPECT_EQ(m[layout.ColGround * n + 11], Complex(1, 0));
    EXPECT_EQ(m[layout.ColMinus * n + 11], Complex(-1, 0));
    EXPECT_EQ(m[n * n + 11], Complex(1, 0));
    for (Complex z : m) EXPECT_FALSE(std::isnan(z.real()));
}

}  // namespace
}  // namespace zelko
