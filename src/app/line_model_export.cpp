/*
 * Writes a line model file in the format named by the path's extension. ExportLineModel first
 * checks the panel values that format needs. It then builds the model table from the program's
 * history, using settings from the panel and the map's first +1 V material, and checks the pair or
 * single line against the .s2p or .s4p port count. Finally it renders the text, writes it through
 * a FileWriter and returns a message whether or not anything was written. PressExportModel asks
 * for the path, suggesting a name, and shows the outcome on the status line or in a box.
 */
#include "app/line_model_export.h"

#include <algorithm>
#include <filesystem>

#include "app/line_model_table.h"
#include "core/ui_helpers.h"
#include "model/rlgc_table.h"
#include "model/spice_subcircuit.h"
#include "model/touchstone_file.h"
#include "support/data_text.h"
#include "support/file_write.h"
#include "support/number_text.h"

namespace zelko {

namespace {

enum class ModelFormat { None, Rlgc, Touchstone2, Touchstone4, Spice };

std::string LowerExtension(const std::string& path) {
    // Only ASCII capitals are lowered, so ".S2P" becomes ".s2p"; a path with no extension gives an
    // empty string, which FormatOf maps to None.
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

ModelFormat FormatOf(const std::string& ext) {
    if (ext == ".rlgc") return ModelFormat::Rlgc;
    if (ext == ".s2p") return ModelFormat::Touchstone2;
    if (ext == ".s4p") return ModelFormat::Touchstone4;
    if (ext == ".cir") return ModelFormat::Spice;
    return ModelFormat::None;
}

// "1 frequency", "13 frequencies".
std::string FrequencyCount(std::size_t n) {
    return IntText(static_cast<long long>(n)) + (n == 1 ? " frequency" : " frequencies");
}

// The material of the first +1 V conductor: its roughness is the line's.
ModelSettings SettingsOf(const Program& prog) {
    // Resistivity stays 0 and permeability 1 when the materials are unbuilt or no palette entry is
    // +1 V.
    ModelSettings s;
    s.RoughnessRms = prog.Values.Roughness;
    s.WidebandDielectric = prog.Panel.CheckBoxWideband.Checked;
    const MapGrid& map = prog.Map;
    for (std::size_t i = 0; map.MaterialsBuilt && i < map.Materials.size(); ++i)
        if (map.PalCode[i] == PixPlus) {
            // Scaled by 1e-8 into the ohm m that ModelSettings holds.
            s.Resistivity = map.Materials[i].Resistivity * 1e-8;
            s.Permeability = map.Materials[i].Permeability;
            break;
        }
    return s;
}

// The format is checked first, so a wrong extension is reported before any value. LEN is needed by
// every format except the per-metre .rlgc table, and REF only by Touchstone. Testing !(x > 0) also
// refuses NaN.
std::string SettingsRefusal(const Program& prog, ModelFormat format) {
    const PanelValues& v = prog.Values;
    if (format == ModelFormat::None)
        return "the file's extension picks the model: .rlgc, .s2p, .s4p or .cir";
    if (!(v.LineLength > 0) && format != ModelFormat::Rlgc)
        return "the line length (LEN) must be above zero";
    if (!(v.ReferenceOhms > 0) &&
        (format == ModelFormat::Touchstone2 || format == ModelFormat::Touchstone4))
        return "the reference impedance (REF) must be above zero";
    if (!(v.Roughness >= 0)) return "the surface roughness (ROU) cannot be negative";
    return {};
}

std::vector<std::string> CommentsOf(const Program& prog, const ModelTable& m) {
    const PanelValues& v = prog.Values;
    const LineTable& t = *m.Table;
    // The frequency range reads the first and last entries of t.Hz, which is non-empty and
    // ascending because ModelTableOf builds it only from a non-empty, sorted L and Rs history.
    std::vector<std::string> c{
        "zelko line model of " + prog.Panel.EditBoxName.Text +
            (t.Conductors == 2 ? " (a pair: conductors 1 and 2 over the common return)" : ""),
        "R and L solved at " + FrequencyCount(t.Frequencies()) + " from " +
            SignificantText(t.Hz.front(), 6) + " to " + SignificantText(t.Hz.back(), 6) +
            " Hz; C and G at " + SignificantText(m.CgpHz, 6) + " Hz, " +
            (prog.Panel.CheckBoxWideband.Checked ? "carried by a wideband (Djordjevic-Sarkar) law"
                                                 : "G carried at a constant loss tangent")};
    if (v.Roughness > 0)
        c.push_back("R raised by the Hammerstad-Jensen factor of " +
                    SignificantText(v.Roughness * 1e6, 6) + " um rms roughness");
    return c;
}

// The run's name as a subcircuit's: every character but a letter, a digit
// or "_" taken to "_", and a letter in front of one that does not start
// with a letter ("Microstrip 50" is "Microstrip_50", "50 ohm" "L50_ohm").
std::string SubcircuitName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out += word ? c : '_';
    }
    // An empty name becomes "L".
    if (out.empty() || !((out[0] >= 'a' && out[0] <= 'z') || (out[0] >= 'A' && out[0] <= 'Z')))
        out.insert(out.begin(), 'L');
    return out;
}

struct ModelText {
    std::string Text;
    std::string Note;  // what the status line adds
};

ModelText TextOf(const Program& prog, ModelFormat format, const ModelTable& m) {
    const LineTable& t = *m.Table;
    const PanelValues& v = prog.Values;
    std::vector<std::string> comments = CommentsOf(prog, m);
    switch (format) {
        case ModelFormat::Rlgc: return {RlgcTableText(t, comments), {}};
        case ModelFormat::Touchstone2:
        case ModelFormat::Touchstone4:
            // Touchstone files alone state the length and the port impedance, since their
            // S-parameters depend on both.
            comments.push_back("length " + SignificantText(v.LineLength, 8) + " m, ports of " +
                               SignificantText(v.ReferenceOhms, 8) + " ohm");
            return {TouchstoneText(t, v.LineLength, v.ReferenceOhms, comments), {}};
        case ModelFormat::Spice: {
            SpiceOptions options;
            options.Name = SubcircuitName(prog.Panel.EditBoxName.Text);
            options.Length = v.LineLength;
            const SpiceModel model = SpiceSubcircuitOf(t, options);
            // An empty subcircuit passes its Error back as the note, and ExportLineModel turns the
            // resulting empty text into a refusal.
            if (model.Text.empty()) return {{}, model.Error};
            // The fit error is a fraction, so 0.034 reads "3.4 %".
            return {model.Text, "worst fit error " + SignificantText(model.WorstFitError * 100, 2) +
                                    " %, " + IntText(model.Segments) + " segments"};
        }
        case ModelFormat::None: break;
    }
    // None never reaches here, because SettingsRefusal refuses it first.
    return {};
}

ExportOutcome Refused(const std::string& why) {
    return {false, "No line model written: " + why + "."};
}

}  // namespace

// The steps run in this order because whether the line is a pair is known only once the table is
// built. A model whose text came out empty is refused before FileWriter is opened on the path.
ExportOutcome ExportLineModel(Program& prog, const std::string& path) {
    const ModelFormat format = FormatOf(LowerExtension(path));
    if (std::string why = SettingsRefusal(prog, format); !why.empty()) return Refused(why);
    const ModelTable m = ModelTableOf(prog.History, SettingsOf(prog));
    if (!m.Table) return Refused(m.Refusal);
    const bool pair = m.Table->Conductors == 2;
    if (format == ModelFormat::Touchstone2 && pair)
        return Refused("a pair's Touchstone file has four ports: name it .s4p");
    if (format == ModelFormat::Touchstone4 && !pair)
        return Refused("a single line's Touchstone file has two ports: name it .s2p");
    const ModelText model = TextOf(prog, format, m);
    if (model.Text.empty()) return Refused(model.Note);
    FileWriter file(path, WriteMode::Replace);
    file.Write(model.Text);
    if (std::string failure = file.Finish(); !failure.empty())
        return Refused("cannot write " + path + ": " + failure);
    std::string message =
        "Line model written: " + path + " (" + FrequencyCount(m.Table->Frequencies());
    if (!model.Note.empty()) message += ", " + model.Note;
    return {true, message + ")"};
}

void PressExportModel(Program& prog) {
    // Suggests .s4p when the latest C and Gp point carries an even drive, otherwise .s2p,
    // including when no C and Gp solve exists yet.
    const std::string name = prog.Panel.EditBoxName.Text +
                             (prog.History.Cgp && prog.History.Cgp->Even ? ".s4p" : ".s2p");
    const auto path = prog.ui.SaveFileDialog(
        prog.ProgDir, name, "line models (*.rlgc *.s2p *.s4p *.cir);;all files (*)");
    // A cancelled dialog writes nothing and says nothing.
    if (!path) return;
    const ExportOutcome outcome = ExportLineModel(prog, *path);
    if (!outcome.Written) return InfoBox(prog, outcome.Message, "Export line model");
    ShowStatus(prog, outcome.Message);
}

}  // namespace zelko
