#pragma once
// The results file's two forms: CSV with a header row, and JSON Lines (one
// object a line). Both carry the same fields in the same order; the units
// are part of the field names. A quantity the solve did not compute is an
// empty CSV cell and a JSON null.
#include <string>
#include <vector>

#include "results/solve_record.h"

namespace zelko {

// The header row and one record as a CSV row, each with its line end.
std::string CsvHeader();
std::string CsvRow(const SolveRecord& record);
// One record as a JSON object on one line, with its line end.
std::string JsonLine(const SolveRecord& record);

}  // namespace zelko
