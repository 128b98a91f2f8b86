#pragma once
// What each solve command produced, for a face that reports every solve on
// its own: the batch face records it, prints its answer and counts a solve
// that gave no result as a failure. The desktop sets no watcher and sees
// nothing of this.
//
// A solve command (SolveFully, SolveForLRs, SolveForCGp, one SweepSolve)
// opens a SolveScope; the solvers note into its tally what they produced;
// when the outermost scope closes, the watcher hears of the whole command.
#include <cstdint>
#include <optional>
#include <string>

namespace zelko {

struct Program;
struct EditBox;

struct SolveTally {
    bool AskedLrs = false;
    bool AskedCgp = false;
    bool LrsSolved = false;     // the L and Rs solve wrote its results
    bool CgpProduced = false;   // the C and Gp solve wrote its figures
    bool CgpConverged = false;  // ... and its history had settled
    std::uint32_t CgpCycles = 0;
    // The command found a solve state still set and did nothing.
    bool Busy = false;
    // Why the command did nothing when it showed no box: an invalid panel
    // with no rebuild pending is refused silently.
    std::string Refusal;
};

class SolveWatcher {
public:
    virtual ~SolveWatcher() = default;
    // A solve command starts / has ended with `tally`.
    virtual void SolveBegun(Program& prog) = 0;
    virtual void SolveEnded(Program& prog, const SolveTally& tally) = 0;
    // A relaxation cycle of the C and Gp solve ended with capacitance c (F/m).
    virtual void Relaxing(Program& prog, std::uint32_t cycles, double c) = 0;
    // A user map was opened (its palette and pixel indices are fresh).
    virtual void MapOpened(Program& prog) = 0;
    // A command ran fewer solves than it asked for without an error of its
    // own (a sweep that a stop still set kept from its steps); `reason` says so.
    virtual void CommandFellShort(Program& prog, const std::string& reason) = 0;
};

struct SolveReports {
    SolveWatcher* Watcher = nullptr;
    int Depth = 0;  // open scopes; a solve inside another reports with it
    SolveTally Tally;
    // The sweep that runs the current command, its step (from 1) and the
    // box it steps, whose value each step's record carries.
    std::string Sweep;
    int SweepStep = 0;
    const EditBox* SweepBox = nullptr;
    // The dimension a FIT set before its solve, and the value it found
    // (metres for a length).
    std::string FitKeyword;
    std::optional<double> FitValue;
};

class SolveScope {
public:
    SolveScope(Program& prog, bool lrs, bool cgp);
    ~SolveScope();
    SolveScope(const SolveScope&) = delete;
    SolveScope& operator=(const SolveScope&) = delete;

    // The command did nothing: a solve state was still set, or the panel
    // was refused without a box. Only the outermost command's tally counts.
    void Busy();
    void Refused(const std::string& reason);

private:
    Program& prog_;
    bool outermost_;
    int exceptions_;  // exceptions unwinding when the command began
};

// Notes of the solvers; each does nothing outside a scope.
void NoteLrsSolved(Program& prog);
void NoteCgpProduced(Program& prog, bool converged, std::uint32_t cycles);
// Passed to the watcher at once, inside a scope or not.
void NoteRelaxing(Program& prog, std::uint32_t cycles, double c);
void NoteMapOpened(Program& prog);
void NoteCommandFellShort(Program& prog, const std::string& reason);

}  // namespace zelko
