#include "map/colour_table.h"

#include <cmath>
#include <string_view>

#include "support/number_text.h"
#include "support/text_input.h"
#include "support/token_reader.h"

namespace zelko {

namespace {

// The built-in constants were single-precision values; they are written as
// float literals so that the widened doubles match them bit for bit
// (air's 1.0006 is 1.000599980354309 as a double).
struct MetalGroup {
    const char* Name;
    float Rho;
    std::uint8_t Rgb[4][3];  // +1 V, 0 V, -1 V, floating
};

struct InsulatorRow {
    std::uint8_t R, G, B;
    float Eps;
    float TanD;
    const char* Name;
};

constexpr MetalGroup BuiltInMetals[] = {
    {"copper", 1.7241379f, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}}},
    {"aluminum", 2.62f, {{224, 31, 31}, {31, 224, 31}, {31, 31, 224}, {31, 224, 224}}},
    {"silver", 1.62f, {{224, 31, 0}, {31, 224, 0}, {31, 0, 224}, {31, 255, 224}}},
    {"gold", 2.44f, {{224, 0, 31}, {0, 224, 31}, {0, 31, 224}, {0, 224, 224}}},
    {"steel", 9.71f, {{224, 63, 63}, {63, 224, 63}, {63, 63, 224}, {63, 224, 224}}},
    {"tin", 11.4f, {{224, 0, 63}, {0, 224, 63}, {0, 63, 224}, {0, 255, 224}}},
    {"60/40 PbSn solder", 14.5f, {{224, 63, 0}, {63, 224, 0}, {63, 0, 224}, {63, 255, 224}}},
};

// Ends with the no-current colour, which must stay the last built-in row.
constexpr InsulatorRow BuiltInInsulators[] = {
    {0, 0, 0, 1.0f, 0.0f, "vacuum"},
    {255, 255, 255, 1.0f, 0.0f, "vacuum"},
    {255, 202, 202, 1.0006f, 0.0f, "air"},
    {130, 53, 239, 2.07f, 0.0002f, "teflon"},
    {142, 142, 142, 2.2f, 0.0009f, "duroid 5880"},
    {255, 0, 255, 2.26f, 0.00064f, "polyethelene"},
    {255, 255, 0, 2.5f, 0.00033f, "polystyrene"},
    {239, 204, 26, 4.5f, 0.011f, "polyvinylchloride"},
    {188, 127, 96, 3.335f, 0.03f, "epoxy resin"},
    {223, 247, 136, 3.7f, 0.018f, "FR4 PCB"},
    {26, 239, 179, 4.8f, 0.018f, "fiberglass/epoxy PCB"},
    {105, 105, 105, 6.15f, 0.0027f, "duroid 6006"},
    {220, 220, 220, 10.2f, 0.0023f, "duroid 6010"},
    {213, 160, 77, 100.0f, 0.0f, "Er=100"},
    {100, 200, 255, 75.0f, 0.157f, "distilled water"},
    {176, 224, 200, 3.78f, 0.00006f, "quartz"},
    {153, 255, 153, 5.0f, 0.0054f, "glass"},
    {25, 24, 23, 1.0f, 0.0f, "no-current metal"},
};

constexpr int MetalCodes[4] = {1, 0, -1, 2};

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}

static_assert(Rgb(25, 24, 23) == NoCurrentColour);

// Pixel code of a class keyword, or -128 for a word that is not one. Only
// a to z are raised, so a keyword in any case is accepted.
constexpr int UnknownClass = -128;

int ClassCode(std::string keyword) {
    for (char& c : keyword)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (keyword == "1" || keyword == "+1") return 1;
    if (keyword == "-1") return -1;
    if (keyword == "0") return 0;
    if (keyword == "INSUL") return 6;
    if (keyword == "FLOAT") return 2;
    return UnknownClass;
}

// Why a line's constants can belong to no material, or empty when they can:
// a permittivity or permeability of 0 or below leaves the field equations
// without a solution (the C solve would never settle), and an infinite or
// undefined number makes every figure that uses it meaningless.
std::string ConstantsProblem(double rho, double eps, double tanD, double mu) {
    const auto named = [](const char* name, double value, const char* rule) {
        return std::string("the ") + name + " " + CompactText(value) + " must be " + rule;
    };
    if (!std::isfinite(rho) || rho < 0)
        return named("resistivity", rho, "a finite number, 0 or above");
    if (!std::isfinite(eps) || eps <= 0)
        return named("permittivity", eps, "a finite number above 0");
    if (!std::isfinite(tanD) || tanD < 0)
        return named("loss tangent", tanD, "a finite number, 0 or above");
    if (!std::isfinite(mu) || mu <= 0) return named("permeability", mu, "a finite number above 0");
    return {};
}

// One line of the colour file; false when the line is faulty. An empty or
// comment-only line is not faulty. `problem` gets why a line that reads
// well was refused for its constants.
bool ReadColourLine(ColourTable& table, std::string_view rawLine, std::string& problem) {
    std::string line = CleanScriptLine(rawLine);
    if (line.empty()) return true;
    bool error = false;
    TokenReader reader(line, error);
    int r = reader.NextByte();
    int g = reader.NextByte();
    int b = reader.NextByte();
    int code = ClassCode(reader.NextToken());
    if (code == UnknownClass) error = true;
    double rho = reader.NextReal();
    double eps = reader.NextReal();
    double tanD = reader.NextReal();
    double mu = reader.NextReal();
    std::string name = reader.RestOfLine();
    if (error) return false;
    problem = ConstantsProblem(rho, eps, tanD, mu);
    if (!problem.empty()) return false;
    // A new colour beyond the table's capacity counts as a faulty line: the
    // user is told once, and the lines that follow (which may redefine
    // existing colours) are still read.
    return AddStdColor(table, Rgb(r, g, b), code, rho, eps, tanD, mu, name);
}

}  // namespace

int FindStdColor(const ColourTable& table, std::uint32_t colour) {
    for (int j = 0; j < table.StdCount; ++j)
        if (table.StdColor[j] == colour) return j;
    return -1;
}

bool AddStdColor(ColourTable& table, std::uint32_t colour, int code, double resistivity,
                 double permittivity, double tanDelta, double permeability,
                 const std::string& name) {
    int index = FindStdColor(table, colour);
    if (index < 0) index = table.StdCount;
    if (index >= StdTableCapacity || code < -128 || code > 127) return false;
    if (index == table.StdCount) ++table.StdCount;
    table.StdColor[index] = colour;
    table.StdCode[index] = static_cast<std::int8_t>(code);
    table.StdRho[index] = resistivity;
    table.StdMu[index] = permeability;
    table.StdEps[index] = permittivity;
    table.StdTanD[index] = tanDelta;
    if (!name.empty()) table.StdName[index] = name.substr(0, StdNameCapacity);
    return true;
}

void LoadBuiltInColours(ColourTable& table) {
    for (const MetalGroup& metal : BuiltInMetals)
        for (int k = 0; k < 4; ++k)
            AddStdColor(table, Rgb(metal.Rgb[k][0], metal.Rgb[k][1], metal.Rgb[k][2]),
                        MetalCodes[k], metal.Rho, 1.0f, 0.0f, 1.0f, metal.Name);
    for (const InsulatorRow& row : BuiltInInsulators)
        AddStdColor(table, Rgb(row.R, row.G, row.B), 6, 0.0f, row.Eps, row.TanD, 1.0f, row.Name);
}

ColourFileOutcome ReadMoreColors(ColourTable& table, const std::string& path) {
    ColourFileOutcome outcome;
    const TextInput input = ReadTextInput(path);
    if (input.Fault == InputFault::Missing) return outcome;
    if (input.Fault != InputFault::None) {
        // A pipe, a device or gigabytes under the name would hold the start
        // or exhaust the memory: none of it is read, and the built-in
        // colours serve.
        outcome.Faulty = true;
        outcome.Message =
            "MoreColors.txt was not read: " + input.Reason + "; the built-in colours serve.";
        outcome.Caption = "Startup";
        return outcome;
    }
    const std::string& text = input.Text;
    std::size_t start = 0;
    int number = 0;
    std::string firstProblem;  // the first faulty line, when its constants were the fault
    while (start < text.size()) {
        ++number;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string problem;
        if (!ReadColourLine(table, line, problem)) {
            if (!outcome.Faulty && !problem.empty())
                firstProblem = " at line " + IntText(number) + ": " + problem + ".";
            outcome.Faulty = true;
        }
        start = end + 1;
    }
    if (outcome.Faulty) {
        outcome.Message = "An error was found in MoreColors.txt" + firstProblem;
        outcome.Caption = "Startup";
    }
    return outcome;
}

ColourFileOutcome LoadStdTable(ColourTable& table, const std::string& folder) {
    LoadBuiltInColours(table);
    return ReadMoreColors(table, folder + "MoreColors.txt");
}

}  // namespace zelko
