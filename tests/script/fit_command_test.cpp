// FIT through the batch face: the dimension found, the line printed, the
// solve that follows at the value found, and the targets it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "common/batch_answers.h"

namespace zelko {
namespace {

using test::AnswersOf;
using test::RunScript;
using test::ScriptRun;

// "Fit: TRW = 0.28298 mm gives Zo = 50.086 ohm": the value text and the Zo.
struct FitLine {
    std::string Value;
    double Zo = 0;
};
std::optional<FitLine> FitLineOf(const std::string& out) {
    const std::regex pattern(R"(Fit: ([A-Z]{3}) = (\S+(?: \S+)?) gives Zo = (\S+) ohm)");
    std::smatch m;
    if (!std::regex_search(out, m, pattern)) return std::nullopt;
    return FitLine{m[2].str(), std::stod(m[3].str())};
}

// The lossless Zo the answer gives in brackets after sqrt(L / C).
double LosslessZo(const std::string& zoLine) {
    const std::size_t at = zoLine.find("C_air: ");
    return at == std::string::npos ? 0 : std::stod(zoLine.substr(at + 7));
}

// A drawn line's Zo moves in steps of about half a pixel of width; at 100
// conductor pixels the trace is about 40 pixels wide, so a step is near
// 1.3 % and the fit lands within half of one.
TEST(FitCommand, FindsTheDimensionAndSolvesThere) {
    struct Case {
        const char* Line;
        const char* Fit;
        double Target;
    };
    const std::string dims = "TRW 0.2mm\nTRT 35um\nSUB 0.16mm\nGAP 0.2mm\nABO 0.16mm\nEPS 4.3\n";
    for (const Case& c :
         {Case{"MIC\n", "TRW", 50}, Case{"MIC\n", "EPS", 60}, Case{"MIC\n", "SUB", 45},
          Case{"STR\nPAI Y\n", "GAP", 65}, Case{"CPW\n", "TRW", 45}}) {
        SCOPED_TRACE(std::string(c.Line) + c.Fit);
        test::TempFolder folder;
        const std::string results = folder.PathOf("fit.csv");
        const ScriptRun run = RunScript(folder,
                                        std::string(c.Line) + dims + "TOT 100\nFRE 100\nTAR " +
                                            std::to_string(c.Target) + "\nFIT " + c.Fit + "\n",
                                        results);
        ASSERT_EQ(run.Code, 0) << run.Err << run.Out;
        const std::optional<FitLine> fit = FitLineOf(run.Out);
        ASSERT_TRUE(fit) << run.Out;
        EXPECT_NEAR(fit->Zo / c.Target, 1, 0.01) << run.Out;
        // The solve that follows is of the line found: the same C and C_air.
        const auto answers = AnswersOf(run.Out);
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_FALSE(answers[0].Lines.empty());
        const auto& [name, zoLine] = answers[0].Lines.front();
        EXPECT_EQ(name, "Zo");
        EXPECT_NEAR(LosslessZo(zoLine), fit->Zo, 1e-3 * fit->Zo) << zoLine;
        std::ifstream in(results);
        std::string header, record;
        std::getline(in, header);
        std::getline(in, record);
        EXPECT_NE(header.find("fit_keyword,fit_value"), std::string::npos);
        EXPECT_NE(record.find(std::string(",") + c.Fit + ","), std::string::npos) << record;
    }
}

TEST(FitCommand, RefusesWhatItCannotFit) {
    struct Case {
        const char* Script;
        const char* Reason;
    };
    for (const Case& c : {
             Case{"MIC\nTOT 100\nTAR 5\nFIT TRW\n", "target 5 ohm is out of reach: TRW from"},
             Case{"MIC\nTOT 100\nTAR 50\nFIT ABO\n", "ABO sets nothing on this line"},
             Case{"MIC\nTAR 50\nFIT TOT\n", "not a dimension FIT can set: TOT"},
             Case{"COA\nTAR 50\nFIT TRW\n", "FIT needs a PCB line"},
         }) {
        SCOPED_TRACE(c.Script);
        test::TempFolder folder;
        const ScriptRun run = RunScript(folder, c.Script);
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
        EXPECT_FALSE(FitLineOf(run.Out));
        EXPECT_TRUE(AnswersOf(run.Out).empty());
    }
}

}  // namespace
}  // namespace zelko
