#pragma once
// How the batch face follows the solves of a script: after each solve
// command it prints the plain answer and appends a record to the results
// file; a solve that gave no result (a refusal, an error box, a stop, a
// command that did nothing) is reported on stderr and remembered, so that
// the run ends with status 1. It also prints the relaxation's progress
// every two seconds, warns of map colours the colour table lacks, and notes
// once when the far boundary of an open map takes part of the return.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless_ui.h"
#include "app/solve_report.h"
#include "results/record_file.h"

namespace zelko {

struct ResultsFile {
    std::string Path;
    RecordForm Form = RecordForm::Csv;
};

// A solve command that ended without the result it asked for.
struct SolveFailure {
    int Line = 0;  // script line; 0 outside a script
    std::string LineText;
    std::string Reason;
};

class BatchWatcher final : public SolveWatcher {
public:
    // Seconds between two progress lines of the relaxation.
    static constexpr double ProgressInterval = 2.0;

    BatchWatcher(HeadlessUi& ui, std::ostream& out, std::ostream& err,
                 std::optional<ResultsFile> results);

    void SolveBegun(Program& prog) override;
    void SolveEnded(Program& prog, const SolveTally& tally) override;
    void Relaxing(Program& prog, std::uint32_t cycles, double c) override;
    void MapOpened(Program& prog) override;
    void CommandFellShort(Program& prog, const std::string& reason) override;

    const std::vector<SolveFailure>& Failures() const { return failures_; }
    // The reason of a failure noted for script line `line`; empty when none.
    std::string FailureAt(int line) const;
    // A record could not be appended to the results file.
    bool ResultsFileFailed() const { return resultsFailed_; }

private:
    std::string ReasonOf(const Program& prog, const SolveTally& tally) const;
    void Record(const Program& prog, const SolveTally& tally, const std::string& reason);
    void ReportFailure(const Program& prog, const SolveTally& tally, const std::string& reason);
    void AddFailure(const Program& prog, const std::string& what, const std::string& reason);
    void NoteOpenBoundary(const Program& prog);

    HeadlessUi& ui_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<ResultsFile> results_;
    std::size_t boxesAtBegin_ = 0;
    double lastProgress_ = 0;
    bool boundaryNoted_ = false;
    bool resultsFailed_ = false;
    std::vector<SolveFailure> failures_;
};

}  // namespace zelko
