#pragma once
// One-line summaries of each solve, and the log that keeps the results of
// long runs: "zelko log.txt" in the program folder, appended after solves
// of a minute or more.
#include <ctime>
#include <string>

#include "core/core.h"
#include "map/map_grid.h"
#include "results/result_record.h"

namespace zelko {

constexpr std::size_t SummaryCapacity = 255;
constexpr int LogThresholdSeconds = 60;

// Composes the L and Rs summary into LastSummary, reports it and logs it.
void SummariseLrs(Core& core, const MapGrid& map, ResultRecord& results);
// Composes the C and Gp summary into LastSummary, reports it and logs it.
// A zero capacitance at this point is a program error, not a result.
void SummariseCgp(Core& core, const MapGrid& map, ResultRecord& results);
// "Combined: Zo=..., vf=..." when both halves are known, else empty.
std::string CombinedLine(const ResultRecord& results);
// Appends the entry for a solve of `seconds` to the log when it took a
// minute or more; `now` is the time written with it. A log that cannot be
// written is reported on its own (ErrorFlag set); the solve's results stand.
void LogResult(Core& core, const ResultRecord& results, int seconds, std::time_t now);
// The date and time written before a log entry: "2026-12-16 10:31:03".
std::string LogTimeText(std::time_t now);

}  // namespace zelko
