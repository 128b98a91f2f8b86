#pragma once
// The S-parameters of a length of line as a Touchstone file (version 1.1),
// the form circuit simulators and network analysers exchange measured and
// modelled networks in: "!" comment lines, the option line
// "# HZ S MA R <reference>", then one record per frequency of magnitude and
// angle (degrees) pairs. A 2-port's record is one line "f S11 S21 S12 S22";
// a 4-port's is four lines of four pairs, row by row, the first starting
// with f.
//
// The numbers are written without the C or C++ locale ("." always) with nine
// significant digits: far finer than the 0.001 dB and 0.001 degree a reader
// compares at, yet short enough to read. The frequency is written with the
// shortest digits that read back as exactly the table's.
#include <string>
#include <vector>

#include "model/line_table.h"

namespace zelko {

// The file's text for `length` metres of the line of t, at every frequency of
// t, between ports of `reference` ohms; each entry of `comments` becomes a
// "! " line (one per line of the entry) ahead of the option line. Empty when
// LineSParameters cannot give S at some frequency of t.
std::string TouchstoneText(const LineTable& t, double length, double reference,
                           const std::vector<std::string>& comments);

}  // namespace zelko
