#pragma once
// One-line summaries of each solve, and the log that keeps the results of
// long runs: "zelko log.txt" in the program folder, appended after solves
// of a minute or more. The control layer reports them; these only compose
// and write.
#include <ctime>
#include <string>

#include "map/map_grid.h"
#include "results/result_record.h"

namespace zelko {

constexpr std::size_t SummaryCapacity = 255;
constexpr int LogThresholdSeconds = 60;
constexpr const char* LogName = "zelko log.txt";

// The L and Rs summary of `results`, ending in the run's `name`, cut to
// SummaryCapacity.
std::string LrsSummaryLine(const MapGrid& map, const ResultRecord& results,
                           const std::string& name);
// The C and Gp summary, with every floating conductor's potential.
std::string CgpSummaryLine(const MapGrid& map, const ResultRecord& results,
                           const std::string& name);
// "Combined: Zo=..., vf=..." when both halves are known, else empty.
std::string CombinedLine(const ResultRecord& results);
// Appends the entry for a solve of `seconds` to the log in `folder` when it
// took a minute or more; `now` is the time written with it. Empty when
// written (or not due), else why the log could not be written.
std::string LogResult(const std::string& folder, const ResultRecord& results, int seconds,
                      std::time_t now);
// The date and time written before a log entry: "2026-12-16 10:31:03".
std::string LogTimeText(std::time_t now);

}  // namespace zelko
