#pragma once
// What the batch face prints, read back as numbers: the summary line of
// every solve, in the order of the solves, and the exact values of the
// results tab printed after "Results:".
#include <string>
#include <vector>

namespace zelko::worked {

// "L= 0.246 uH, Rs= 3.88215 Ohms. If vf=..."
struct LrsSummary {
    double LuH;
    double Rs;
};

// "C=105.21pF, Gp=0.000423065173. If vf=..."
struct CgpSummary {
    double CpF;
    double Gp;
};

// "Combined: Zo=  48.4, vf=0.656"
struct CombinedSummary {
    double Zo;
    double Vf;
};

// The results tab's own figures, not its "if vf=" estimates; NaN where the
// tab shows no such figure.
struct ResultsTab {
    double LuH;
    double Rs;
    double CpF;
    double Gp;
    double Zo;
    double Vf;
};

struct BatchOutput {
    std::vector<LrsSummary> Lrs;
    std::vector<CgpSummary> Cgp;
    std::vector<CombinedSummary> Combined;
    ResultsTab Results;
};

BatchOutput ParseBatchOutput(const std::string& text);

}  // namespace zelko::worked
