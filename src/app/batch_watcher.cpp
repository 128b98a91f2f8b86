/*
 * Reports each solve of a batch run as the script runs it. SolveBegun notes the message-box count
 * and the time; SolveEnded then judges whether the solve produced all it was asked for, prints its
 * answer block, appends a record to the results file, notes an open map once, and logs any failure
 * with its script line. FailureAt gives that logged reason back for a stopped line. Relaxing
 * prints progress no more often than ProgressInterval, and MapOpened warns of map colours missing
 * from the colour table.
 */
#include "app/batch_watcher.h"

#include "app/program.h"
#include "app/solve_record_of.h"
#include "map/unknown_colours.h"
#include "results/answer_block.h"
#include "support/data_text.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// Below this share of the field the far boundary changes C too little to be
// worth a word.
constexpr double FarReturnNoteShare = 0.01;

// True when either part gave a result, even if the other asked part did not.
bool Produced(const SolveTally& t) {
    return t.LrsSolved || t.CgpProduced;
}

// What is missing of what the command asked for.
std::string Shortfall(const SolveTally& t) {
    // Tested in order, so once every asked part is present only the convergence wording is left.
    if (!Produced(t)) return "ended without a result";
    if (t.AskedLrs && !t.LrsSolved) return "ended without its L and Rs result";
    if (t.AskedCgp && !t.CgpProduced) return "ended without its C and Gp result";
    return "ended before C converged";
}

std::string RgbText(std::uint32_t colour) {
    // Red is the low byte, then green, then blue: 0x0000FF prints (255, 0, 0).
    return "(" + IntText(colour & 0xFF) + ", " + IntText((colour >> 8) & 0xFF) + ", " +
           IntText((colour >> 16) & 0xFF) + ")";
}

std::string ClassText(int code) {
    switch (code) {
        case PixPlus: return "+1 V";
        case PixGround: return "0 V";
        case PixMinus: return "-1 V";
        case PixFloat: return "floating";
        default: return "insulator";
    }
}

std::string UnknownColourLine(const ColourTable& table, const UnknownColour& u) {
    std::string line =
        "  " + RgbText(u.Colour) + ": " + IntText(u.Pixels) + " pixel" + (u.Pixels == 1 ? "" : "s");
    // A negative Nearest means no table colour is named, and the line ends with the pixel count.
    if (u.Nearest >= 0) {
        const auto j = static_cast<std::size_t>(u.Nearest);
        line += "; nearest table colour " + RgbText(table.StdColor[j]) + ", " + table.StdName[j] +
                ", " + ClassText(table.StdCode[j]);
    }
    return line;
}

// The boxes a command showed, the first (the cause) first.
std::string BoxesSince(const std::vector<std::string>& boxes, std::size_t first) {
    // Needs first < boxes.size(); ReasonOf only calls this when boxes were shown after SolveBegun.
    std::string text = boxes[first];
    for (std::size_t i = first + 1; i < boxes.size(); ++i) text += "; then " + boxes[i];
    return text;
}

}  // namespace

BatchWatcher::BatchWatcher(HeadlessUi& ui, std::ostream& out, std::ostream& err,
                           std::optional<ResultsFile> results)
    : ui_(ui), out_(out), err_(err), results_(std::move(results)) {}

void BatchWatcher::SolveBegun(Program& prog) {
    // Lets ReasonOf pick out the boxes shown during this solve alone.
    boxesAtBegin_ = ui_.Boxes().size();
    lastProgress_ = prog.Now();
}

void BatchWatcher::SolveEnded(Program& prog, const SolveTally& tally) {
    // Complete only when something was produced, the solve was not busy, L and Rs solved if asked,
    // and C and Gp produced and converged if asked.
    const bool complete = Produced(tally) && !tally.Busy && (!tally.AskedLrs || tally.LrsSolved) &&
                          (!tally.AskedCgp || (tally.CgpProduced && tally.CgpConverged));
    const std::string reason = complete ? std::string() : ReasonOf(prog, tally);
    // A partial result is still printed and recorded, carrying the reason it fell short.
    if (Produced(tally)) Record(prog, tally, reason);
    if (tally.CgpProduced) NoteOpenBoundary(prog);
    if (!complete) ReportFailure(prog, tally, reason);
}

void BatchWatcher::Relaxing(Program& prog, std::uint32_t cycles, double c) {
    const double now = prog.Now();
    // The first line waits a full interval after SolveBegun, since that sets lastProgress_.
    if (now - lastProgress_ < ProgressInterval) return;
    lastProgress_ = now;
    out_ << "Relaxing: cycle " << cycles << ", C = " << FixedText(c * 1e12, 0, 4) << " pF/m\n"
         << std::flush;
}

void BatchWatcher::MapOpened(Program& prog) {
    const std::vector<UnknownColour> unknown = UnknownColours(prog.Map, prog.StdTable);
    if (unknown.empty()) return;
    err_ << "zelko: warning: " << unknown.size() << " colour" << (unknown.size() == 1 ? "" : "s")
         << " of the map " << (unknown.size() == 1 ? "is" : "are")
         << " not in the colour table; the program reads each as an insulator of"
            " permittivity 1 without loss (vacuum):\n";
    for (const UnknownColour& u : unknown) err_ << UnknownColourLine(prog.StdTable, u) << '\n';
    err_.flush();
}

std::string BatchWatcher::FailureAt(int line) const {
    // The first failure logged for the line wins; an empty string means none.
    for (const SolveFailure& f : failures_)
        if (f.Line == line) return f.Reason;
    return {};
}

std::string BatchWatcher::ReasonOf(const Program& prog, const SolveTally& t) const {
    // Causes are taken in this order: busy state, boxes shown, the tally's refusal, the
    // analyse-only switch, and only then a plain stop.
    if (t.Busy)
        return "it did nothing: the solve state of an earlier LRS, CGP or SWE line lasts to the "
               "end of the script";
    if (ui_.Boxes().size() > boxesAtBegin_) return BoxesSince(ui_.Boxes(), boxesAtBegin_);
    if (!t.Refusal.empty()) return t.Refusal;
    if (prog.Switches[Switch::AnalyseOnly])
        return "option switch 24 (analyse only) is on: the map was analysed, not solved";
    return "stopped";
}

void BatchWatcher::Record(const Program& prog, const SolveTally& tally, const std::string& reason) {
    const SolveRecord record = SolveRecordOf(prog, tally, reason);
    out_ << AnswerBlock(record) << std::flush;
    // After one failed append no more are tried, so the error is printed once while answer blocks
    // still go to out_.
    if (!results_ || resultsFailed_) return;
    if (AppendRecord(results_->Path, results_->Form, record)) return;
    resultsFailed_ = true;
    err_ << "zelko: cannot write the results file " << results_->Path << '\n' << std::flush;
}

void BatchWatcher::ReportFailure(const Program& prog, const SolveTally& tally,
                                 const std::string& reason) {
    AddFailure(prog, "the solve " + Shortfall(tally), reason);
}

void BatchWatcher::CommandFellShort(Program& prog, const std::string& reason) {
    AddFailure(prog, "the command fell short", reason);
}

void BatchWatcher::AddFailure(const Program& prog, const std::string& what,
                              const std::string& reason) {
    SolveFailure failure{prog.Script.CurrentLine, prog.Script.CurrentText, reason};
    err_ << "zelko: ";
    // A line number of 0 or less prints the failure without a line prefix.
    if (failure.Line > 0) err_ << "line " << failure.Line << ": " << failure.LineText << ": ";
    err_ << what << " (" << reason << ")\n" << std::flush;
    failures_.push_back(std::move(failure));
}

void BatchWatcher::NoteOpenBoundary(const Program& prog) {
    const double share = prog.Results.FarReturn;
    // The negated comparison also skips a NaN share; the note is printed at most once per watcher.
    if (boundaryNoted_ || !prog.Regions.OpenField || !(share > FarReturnNoteShare)) return;
    boundaryNoted_ = true;
    out_ << "Note: this map is open (its field reaches the map border), and "
         << SignificantText(share * 100, 2)
         << " % of the field of\n"
            "the +1 V conductors ends on the far boundary of the solve rather than on a\n"
            "drawn conductor. C then includes a return path that is not drawn. A balanced\n"
            "pair in open space is drawn +1 V and -1 V (red and blue); a ground plane\n"
            "drawn wider, or a closed shield, keeps the field on the conductors.\n\n"
         << std::flush;
}

}  // namespace zelko
