#pragma once
// Small-signal runs of ngspice on a written model: the netlist drives the
// model's terminals and writes the node voltages at each asked frequency to
// a data file, read back here as complex numbers.
#include <charconv>
#include <complex>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"

namespace zelko::test {

constexpr const char* NgspiceProgram = "/usr/bin/ngspice";

// Exact decimal text of x (shortest round trip, C locale form).
inline std::string NetlistNumber(double x) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// The control block of a netlist: one AC sweep of `perDecade` points to a
// decade from lowHz to highHz (one sweep: ngspice sets the circuit up again
// for every analysis, which for a model of thousands of elements costs far
// more than the points), writing the listed node voltages to `dataFile`.
inline std::string AcControl(double lowHz, double highHz, int perDecade,
                             const std::vector<std::string>& nodes, const std::string& dataFile) {
    std::string vectors;
    for (const std::string& node : nodes) vectors += " v(" + node + ")";
    return ".control\nset wr_singlescale\nac dec " + std::to_string(perDecade) + " " +
           NetlistNumber(lowHz) + " " + NetlistNumber(highHz) + "\nwrdata " + dataFile + vectors +
           "\n.endc\n";
}

// Per frequency, the voltages of the nodes in the order asked.
struct AcVoltages {
    std::string Log;  // ngspice's own output, for a failure's message
    std::vector<double> Hz;
    std::vector<std::vector<std::complex<double>>> Volts;
};

// Rows of the data file: the frequency, then the real and imaginary component
// of each voltage. Lines that are not numbers (headers) are passed over.
inline void ReadRows(const std::string& text, std::size_t nodes, AcVoltages& out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<double> values;
        for (double v; fields >> v;) values.push_back(v);
        if (values.size() != 1 + 2 * nodes) continue;
        out.Hz.push_back(values[0]);
        std::vector<std::complex<double>> volts;
        for (std::size_t n = 0; n < nodes; ++n)
            volts.emplace_back(values[1 + 2 * n], values[2 + 2 * n]);
        out.Volts.push_back(volts);
    }
}

// Writes `model` beside a netlist made of `circuit` (which instantiates the
// model) and the AC control block, runs ngspice in batch mode, and reads
// the voltages back. ngspice's exit status says nothing here (batch mode
// with a control block ends in 1 on success too): a run that failed leaves
// no rows, and its log says why.
inline AcVoltages RunAc(const TempFolder& folder, const std::string& model,
                        const std::string& circuit, double lowHz, double highHz, int perDecade,
                        const std::vector<std::string>& nodes) {
    const std::string modelPath = folder.Write("model.cir", model);
    const std::string dataPath = folder.PathOf("voltages.txt");
    const std::string netlist = "* model under test\n.include " + modelPath + "\n" + circuit +
                                AcControl(lowHz, highHz, perDecade, nodes, dataPath) + ".end\n";
    const std::string netlistPath = folder.Write("run.cir", netlist);
    const std::string command = std::string(NgspiceProgram) + " -b " + netlistPath + " > " +
                                folder.PathOf("log.txt") + " 2>&1";
    AcVoltages out;
    (void)std::system(command.c_str());
    out.Log = folder.Read("log.txt");
    ReadRows(folder.Read("voltages.txt"), nodes.size(), out);
    return out;
}

}  // namespace zelko::test
