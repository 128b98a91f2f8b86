#pragma once
// The standard colour table: every colour the program knows, with its pixel
// code, name and constants. Filled at start-up from the built-in list and the
// user's "MoreColors.txt"; lives for the whole run.
#include <array>
#include <cstdint>
#include <string>

namespace zelko {

constexpr int StdTableCapacity = 500;
constexpr std::size_t StdNameCapacity = 32;

// Conductor interior deeper than the skin-depth limit is repainted with this
// colour, (25, 24, 23). It is an insulator entry so neither solver counts it.
constexpr std::uint32_t NoCurrentColour = 0x171819;

struct ColourTable {
    int StdCount = 0;
    std::array<std::uint32_t, StdTableCapacity> StdColor{};
    std::array<std::int8_t, StdTableCapacity> StdCode{};
    std::array<double, StdTableCapacity> StdRho{};  // micro-ohm centimetres
    std::array<double, StdTableCapacity> StdEps{};
    std::array<double, StdTableCapacity> StdTanD{};
    std::array<double, StdTableCapacity> StdMu{};
    std::array<std::string, StdTableCapacity> StdName{};
};

// Index of the first entry holding `colour`, or -1.
int FindStdColor(const ColourTable& table, std::uint32_t colour);

// Overwrites the entry of `colour` (the lowest one when several match) or adds
// it at the end. An empty name keeps the entry's old name. Returns false, and
// writes nothing, when the table is full or the code does not fit a byte.
bool AddStdColor(ColourTable& table, std::uint32_t colour, int code, double resistivity,
                 double permittivity, double tanDelta, double permeability,
                 const std::string& name);

// The 46 built-in rows: seven metals in groups of +1, 0, -1 and floating,
// seventeen insulators, then the no-current colour.
void LoadBuiltInColours(ColourTable& table);

// What reading the colour file came to: faulty lines are skipped, and the
// user is told once with Message under Caption.
struct [[nodiscard]] ColourFileOutcome {
    bool Faulty = false;
    std::string Message;
    std::string Caption;
};

// Adds the rows of a colour file. A missing file is not an error.
ColourFileOutcome ReadMoreColors(ColourTable& table, const std::string& path);

// Start-up fill: the built-in rows, then `folder` + "MoreColors.txt"; the
// folder ends in a separator or is empty.
ColourFileOutcome LoadStdTable(ColourTable& table, const std::string& folder);

}  // namespace zelko
