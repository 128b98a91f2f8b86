/*
 * Checks that AnswerBlock prints only the figures a solve produced, marks a one-sided Zo as
 * assumed from the dielectric's vf, and gives a failed sweep step's step number, value and ending.
 * RecordOf builds each record the same way and fills the answer from AnswerOf, so the block
 * follows the line-answer rules.
 */
#include "results/answer_block.h"

#include <gtest/gtest.h>

namespace zelko {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// L and Rs are set only when l is true, and C and Gp only when c is; DielectricVF is always 0.5,
// and it matters only when one half is missing.
SolveRecord RecordOf(bool l, bool c) {
    SolveRecord r;
    r.ScriptLine = 4;
    r.Command = "SOL";
    r.FrequencyHz = 2.5e6;
    if (l) {
        r.Halves.L = 250e-9;
        r.Halves.Rs = 1.0;
    }
    if (c) {
        r.Halves.C = 100e-12;
        r.Halves.Gp = 1e-4;
    }
    r.Halves.DielectricVF = 0.5;
    r.Answer = AnswerOf(r.Halves);
    return r;
}

TEST(AnswerBlockTest, OnlyWhatTheSolveProduced) {
    struct Case {
        bool L, C;
        std::vector<std::string> Shown, Absent;
    };
    // With both halves, Zo = sqrt(250e-9 / 100e-12) = 50 ohm, conductor loss is 1 / (2 * 50) =
    // 0.01 Np/m = 0.086859 dB/m, and dielectric loss is 1e-4 * 50 / 2 = 0.0025 Np/m = 0.021715
    // dB/m.
    const Case cases[] = {
        {true,
         true,
         {"Answer (line 4: SOL) at 2.5 MHz:\n", "  Zo      = 50 ohm\n", "  vf      = 0.66713\n",
          "  eps_eff = 2.2469\n", "  L       = 0.25 uH/m\n", "  C       = 100 pF/m\n",
          "  R       = 1 ohm/m\n", "  G       = 0.0001 S/m\n",
          "  loss    = 0.10857 dB/m  (conductor 0.086859, dielectric 0.021715)\n"},
         {"assumed"}},
        // L c0 vf = 37.474 ohm with the dielectric's vf of 0.5.
        {true,
         false,
         {"  Zo      = 37.474 ohm  (from L and the dielectric's vf = 0.5, assumed)\n",
          "  L       = 0.25 uH/m\n", "dB/m  (conductor only)\n"},
         {"vf      =", "eps_eff", "C       =", "G       ="}},
        {false,
         true,
         {"  C       = 100 pF/m\n", "(dielectric only)\n", "from C and"},
         {"L       =", "R       ="}},
    };
    for (const Case& c : cases) {
        const std::string block = AnswerBlock(RecordOf(c.L, c.C));
        SCOPED_TRACE(block);
        for (const std::string& part : c.Shown) EXPECT_TRUE(Has(block, part)) << part;
        for (const std::string& part : c.Absent) EXPECT_FALSE(Has(block, part)) << part;
        EXPECT_FALSE(Has(block, "ended"));
    }
}

TEST(AnswerBlockTest, ASolveThatEndedShortSaysHow) {
    SolveRecord r = RecordOf(true, false);
    r.Sweep = "SWE DIA";
    r.SweepStep = 3;
    r.SweepValue = 0.00125;
    r.SweepUnit = "m";
    r.Ending = SolveEnding::Failed;
    r.Message = "Aborted.  Usermap too large.";
    const std::string block = AnswerBlock(r);
    EXPECT_TRUE(Has(block, "Answer (line 4: SWE DIA, step 3, 0.00125 m) at 2.5 MHz:\n")) << block;
    EXPECT_TRUE(Has(block, "  ended   = failed: Aborted.  Usermap too large.\n")) << block;
}

}  // namespace
}  // namespace zelko
