// The L and Rs solve driver: refusals, a completed solve, the results it
// writes and keeps, and Stop between LU panels.
#include "current/lrs_solve.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "current/assembly.h"
#include "current/blocked_lu.h"
#include "current/pixel_resistance.h"
#include "current_test_support.h"

namespace zelko {
namespace {

using Complex = std::complex<double>;

const std::vector<std::string> SymmetricPair = {
    "............", ".+++....---.", ".+++....---.", ".+++....---.", "............",
};

// Percent of a progress line ("3. Solving 20 equations   45%..."), or -1.
int ProgressPercent(const std::string& line) {
    const std::size_t at = line.find(" equations   ");
    if (at == std::string::npos) return -1;
    const std::size_t end = line.find('%', at);
    if (end == std::string::npos) return -1;
    return std::stoi(line.substr(at + 13, end - at - 13));
}

std::vector<int> ProgressPercents(const std::vector<std::string>& lines) {
    std::vector<int> percents;
    for (const std::string& line : lines)
        if (int p = ProgressPercent(line); p >= 0) percents.push_back(p);
    return percents;
}

// The memory a solve of the 18 pixels of SymmetricPair asks for: the system
// of 20 unknowns with its pivots, and the pair-term table.
std::uint64_t SystemBytes(const MapGrid& map) {
    return DenseSolveBytes(20, 1) + OffsetTableBytes(map);
}

int ThreadsOfProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

class LrsSolveTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    void SetUp() override {
        SetFrequencyMHz(100);
        state.PanelWidth = 4;  // several panels even for a small system
        // Figures an earlier solve left; a solve that fails must keep them.
        results.InductanceL = 1.5e-6;
        results.ResistanceRs = 0.25;
        results.PlusVoltError = 0.125;
        results.GroundReturn = 0.0625;
        results.LrsSeconds = 7;
    }

    LrsSummary Solve(const std::vector<std::string>& rows, double pixelWidth = 1e-4) {
        Draw(rows, pixelWidth);
        EXPECT_TRUE(Analyse());
        return SolveNow();
    }
};

TEST_F(LrsSolveTest, RefusalsSayWhyAndSetNothingUp) {
    struct Case {
        const char* name;
        std::function<void(LrsSolveTest&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no pixel width", [](LrsSolveTest& t) { t.core.Panel.EditBoxPixelWidth.Text.clear(); },
         "Pixel width not supplied"},
        {"zero pixel width",
         [](LrsSolveTest& t) {
             t.core.Panel.EditBoxPixelWidth.Text = "0";
             t.map.PixelWidth = 0;
         },
         "Pixel width not supplied"},
        {"one byte too little memory",
         [](LrsSolveTest& t) { t.freeMemory = SystemBytes(t.map) - 1; }, "Memory request denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freeMemory = 8ull << 30;
        Draw(SymmetricPair, 1e-4);
        ASSERT_TRUE(Analyse());
        c.spoil(*this);
        const LrsSummary summary = SolveNow();
        EXPECT_EQ(summary.Ended, LrsEnd::Refused);
        EXPECT_EQ(summary.Message, c.message);
        EXPECT_EQ(summary.Caption, "Solving for L and Rs");
        // Refused before the system was set up: nothing was classified.
        for (char16_t letter : map.CondShape) EXPECT_EQ(letter, 0);
        EXPECT_TRUE(state.CondCurrent.empty());
    }
}

TEST_F(LrsSolveTest, EnoughMemoryForTheSystemIsEnough) {
    Draw(SymmetricPair, 1e-4);
    ASSERT_TRUE(Analyse());
    freeMemory = SystemBytes(map);
    const LrsSummary summary = SolveNow();
    EXPECT_EQ(summary.Ended, LrsEnd::Solved);
    EXPECT_TRUE(summary.Message.empty());
}

TEST_F(LrsSolveTest, CompletedSolveGivesFiguresKeepsCurrentsAndReportsSteps) {
    const LrsSummary summary = Solve(SymmetricPair);
    ASSERT_EQ(summary.Ended, LrsEnd::Solved);
    EXPECT_EQ(summary.Equations, 20);
    EXPECT_EQ(summary.PanelsDone, 5);
    EXPECT_TRUE(state.LrsSolved);
    EXPECT_TRUE(summary.Message.empty());

    // Two equal conductors driven at +1 V and -1 V: the plus group sits at
    // +1 V, nothing returns through ground, and L and Rs are positive.
    EXPECT_NEAR(results.PlusVoltError, 0.0, 1e-9);
    EXPECT_EQ(results.GroundReturn, 0.0);
    EXPECT_GT(results.InductanceL, 0.0);
    EXPECT_GT(results.ResistanceRs, 0.0);

    // The currents are kept and sum to zero, plus against minus.
    ASSERT_EQ(state.CondCurrent.size(), 18u);
    Complex sum, plus;
    for (std::size_t j = 0; j < 18; ++j) {
        sum += state.CondCurrent[j];
        if (state.CurrentCode[j] == PixPlus) plus += state.CondCurrent[j];
    }
    EXPECT_LT(std::abs(sum), 1e-9 * std::abs(plus));
    // Z = 2 V over the plus current.
    const Complex z(results.ResistanceRs, results.InductanceL * core.Omega);
    EXPECT_NEAR(std::abs(z * plus - Complex(2, 0)), 0.0, 1e-9);

    // The status steps, in order; the progress lines repeat the number of
    // the "Solving" step.
    EXPECT_EQ(hook.Steps, (std::vector<std::string>{"Create 20 equations", "Solving 20 equations",
                                                    "Building current density maps"}));
    ASSERT_FALSE(hook.StatusLines.empty());
    EXPECT_EQ(hook.StatusLines.front().rfind("2. Solving 20 equations   ", 0), 0u);
    // Progress from 0 % at the start to 100 % after the last of 5 panels.
    const std::vector<int> percents = ProgressPercents(hook.StatusLines);
    ASSERT_GE(percents.size(), 3u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // The current image covers the conductor pixels.
    EXPECT_NE(map.SavedColor[1 + 1 * map.Uwid], ColourRed);
}

TEST_F(LrsSolveTest, PlusAndGroundOnlyGiveZFromThePlusCurrent) {
    results.PlusVoltError = 99;
    const LrsSummary summary = Solve({
        ".............",
        ".ggggggggggg.",
        ".g.........g.",
        ".g...+++...g.",
        ".g...+++...g.",
        ".g.........g.",
        ".ggggggggggg.",
        ".............",
    });
    ASSERT_EQ(summary.Ended, LrsEnd::Solved);
    Complex plus, ground;
    for (std::size_t j = 0; j < state.CondCurrent.size(); ++j)
        (state.CurrentCode[j] == PixPlus ? plus : ground) += state.CondCurrent[j];
    // The pixel currents sum to zero, so Z = 1 V / I+.
    const Complex z(results.ResistanceRs, results.InductanceL * core.Omega);
    EXPECT_NEAR(std::abs(z * plus - Complex(1, 0)), 0.0, 1e-9);
    // All the current returns through the ground conductor.
    EXPECT_NEAR(results.GroundReturn, 1.0, 1e-9);
    // Written, though with only the difference of the two voltages fixed it
    // is no measure of the drive here.
    EXPECT_NE(results.PlusVoltError, 99.0);
}

TEST_F(LrsSolveTest, GroundAndMinusOnlyKeepThePlusFigures) {
    ASSERT_EQ(Solve({
                        "............",
                        ".ggg....---.",
                        ".ggg....---.",
                        "............",
                    })
                  .Ended,
              LrsEnd::Solved);
    EXPECT_GT(results.InductanceL, 0.0);
    EXPECT_EQ(results.PlusVoltError, 0.125);
    EXPECT_EQ(results.GroundReturn, 0.0625);
}

TEST_F(LrsSolveTest, FloatingConductorCarriesNoNetCurrent) {
    ASSERT_EQ(Solve({
                        "..............",
                        ".+++..ff..---.",
                        ".+++..ff..---.",
                        ".+++......---.",
                        "..............",
                    })
                  .Ended,
              LrsEnd::Solved);
    Complex floating;
    double largest = 0;
    for (std::size_t j = 0; j < state.CondCurrent.size(); ++j) {
        largest = std::max(largest, std::abs(state.CondCurrent[j]));
        if (state.CurrentCode[j] == PixFloat) floating += state.CondCurrent[j];
    }
    EXPECT_LT(std::abs(floating), 1e-9 * largest);
}

class LrsStopTest : public LrsSolveTest {};

TEST_F(LrsStopTest, StopBetweenPanelsEndsWithoutResultAndKeepsTheCurrents) {
    ASSERT_EQ(Solve(SymmetricPair).Ended, LrsEnd::Solved);
    const std::vector<Complex> earlierCurrents = state.CondCurrent;
    const int threadsAfterSolve = ThreadsOfProcess();

    // The first poll comes before the first panel, the second after it.
    hook = test::RecordingHook{};
    hook.StopAtPoll = 1;
    SetFrequencyMHz(200);  // a different answer, were it to be kept
    ASSERT_TRUE(Analyse());
    const LrsSummary summary = SolveNow();

    EXPECT_EQ(summary.Ended, LrsEnd::Stopped);
    EXPECT_EQ(summary.PanelsDone, 1);
    EXPECT_TRUE(summary.Message.empty());
    // Stopped after the first of five panels: one progress line beyond 0 %.
    const std::vector<int> percents = ProgressPercents(hook.StatusLines);
    ASSERT_EQ(percents.size(), 2u);
    EXPECT_EQ(percents[0], 0);
    EXPECT_GT(percents[1], 0);
    EXPECT_LT(percents[1], 100);
    EXPECT_EQ(state.CondCurrent, earlierCurrents);
    // No worker of the assembly is left running.
    EXPECT_EQ(ThreadsOfProcess(), threadsAfterSolve);
}

}  // namespace
}  // namespace zelko
