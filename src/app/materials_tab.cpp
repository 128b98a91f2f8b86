#include "app/materials_tab.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/range_error.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "support/data_text.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::uint32_t TabBackground = 0xF0F0F0;  // (240, 240, 240)
constexpr int SwatchRows = 5;
constexpr int SwatchPitch = 20;
constexpr int SwatchSide = 15;
constexpr int SwatchLeft = 5;
constexpr int SwatchTop = 3;
constexpr int ClickLeft = 4;
constexpr int ClickTop = 2;
constexpr int LargeLeft = 300, LargeTop = 30, LargeRight = 340, LargeBottom = 70;
constexpr double ZeroResistivity = 1e-20;  // at or below it the conductivity is "infinity"

// The code each class radio button stands for.
RadioButton* RadioOfCode(PanelModel& panel, int code) {
    switch (code) {
        case PixPlus: return &panel.RadioButton1;
        case PixGround: return &panel.RadioButton2;
        case PixMinus: return &panel.RadioButton3;
        case PixFloat: return &panel.RadioButton4;
        case PixInsul: return &panel.RadioButton5;
        default: return nullptr;
    }
}

bool TableMode(const Core& core) {
    return core.Panel.CheckBoxShowStandardColors.Checked;
}

int EntryCount(const Core& core, const MapGrid& map, const ColourTable& table) {
    return TableMode(core) ? std::clamp(table.StdCount, 0, StdTableCapacity)
                           : std::clamp(map.PalCount, 0, PaletteCapacity);
}

bool HasSelection(const Core& core, const MaterialsTab& tab, const MapGrid& map,
                  const ColourTable& table) {
    return tab.Selected >= 0 && tab.Selected < EntryCount(core, map, table);
}

// Panel scaling of a design unit: round half to even, as the layout does.
int Scaled(const Core& core, int v) {
    return static_cast<int>(std::lrint(v * core.PanelScale));
}

// The constants are kept as doubles, but the built-in ones are single-
// precision values widened (0.018f is 0.017999999225... as a double): a
// value a float holds exactly is shown as the shortest text that reads back
// to that float ("0.018"), any other as the shortest that reads back to the
// double. Either way the box shows no digit the value does not have and
// drops none that it has.
bool HeldByFloat(double v) {
    return std::fabs(v) <= std::numeric_limits<float>::max() &&
           static_cast<double>(static_cast<float>(v)) == v;
}

std::string ConstantText(double v) {
    return HeldByFloat(v) ? PlainRoundTripFloatText(static_cast<float>(v)) : PlainRoundTripText(v);
}

// The conductivity is worked out at the resistivity's own precision, so
// copper's 1.7241379f shows as 0.58, not 0.5800000096797945.
std::string RhoText(double rho, bool conductivity) {
    if (!conductivity) return ConstantText(rho);
    if (std::fabs(rho) <= ZeroResistivity) return "infinity";
    if (HeldByFloat(rho)) return PlainRoundTripFloatText(1.0f / static_cast<float>(rho));
    return PlainRoundTripText(1 / rho);
}

// "#RRGGBB", red first as paint programs write it. The stored value is
// R + 256 G + 65536 B, whose own hexadecimal would read blue first.
std::string HexColourText(int red, int green, int blue) {
    return "#" + HexByte(red) + HexByte(green) + HexByte(blue);
}

struct EntryView {
    std::uint32_t Colour = 0;
    int Code = PixInsul;
    std::string Name;
    double Rho = 0, Eps = 1, TanD = 0;
};

// A palette entry's material. Before materials are built (a map just reset)
// the tab shows what BuildMaterials will give the entry.
MaterialRec PaletteMaterial(const MapGrid& map, const ColourTable& table, int i) {
    if (static_cast<std::size_t>(i) < map.Materials.size()) return map.Materials[i];
    MaterialRec material;
    material.Permittivity = 1;
    material.Permeability = 1;
    int j = map.PalStd[i];
    if (j != NotInStdTable) {
        material.Resistivity = At(table.StdRho, j, "StdRho");
        material.Permittivity = At(table.StdEps, j, "StdEps");
        material.TanDelta = At(table.StdTanD, j, "StdTanD");
    }
    return material;
}

// The selected entry; the caller has checked that the selection is valid.
EntryView ViewOfSelection(const Core& core, const MaterialsTab& tab, const MapGrid& map,
                          const ColourTable& table) {
    EntryView view;
    int i = tab.Selected;
    if (TableMode(core)) {
        view.Colour = table.StdColor[i];
        view.Code = table.StdCode[i];
        view.Name = table.StdName[i];
        view.Rho = table.StdRho[i];
        view.Eps = table.StdEps[i];
        view.TanD = table.StdTanD[i];
        return view;
    }
    view.Colour = map.PalColor[i];
    view.Code = map.PalCode[i];
    int j = map.PalStd[i];
    view.Name = j == NotInStdTable ? "unnamed " + IntText(i) : At(table.StdName, j, "StdName");
    MaterialRec material = PaletteMaterial(map, table, i);
    view.Rho = material.Resistivity;
    view.Eps = material.Permittivity;
    view.TanD = material.TanDelta;
    return view;
}

void DrawSwatches(Core& core, MaterialsTab& tab, const MapGrid& map, const ColourTable& table) {
    DrawList& image = tab.Swatches;
    image.Clear(Scaled(core, PanelImageWidth), Scaled(core, PanelImageHeight), TabBackground);
    int count = std::min(EntryCount(core, map, table), SwatchLimit);
    bool tableMode = TableMode(core);
    for (int n = 0; n < count; ++n) {
        int row = n % SwatchRows;
        int column = n / SwatchRows;
        int left = SwatchPitch * column + SwatchLeft;
        int top = SwatchPitch * row + SwatchTop;
        image.Rects.push_back({Scaled(core, left), Scaled(core, top),
                               Scaled(core, left + SwatchSide), Scaled(core, top + SwatchSide),
                               tableMode ? table.StdColor[n] : map.PalColor[n]});
    }
}

void SetBox(EditBox& box, std::string text, bool enabled) {
    box.Text = std::move(text);
    box.Enabled = enabled;
}

void ShowValues(Core& core, const MaterialsTab& tab, const EntryView& view) {
    PanelModel& panel = core.Panel;
    SetBox(panel.EditBoxMu, "", false);
    if (view.Code == PixInsul) {
        SetBox(panel.EditBoxRho, "", false);
        SetBox(panel.EditBoxEpsilon, ConstantText(view.Eps), true);
        SetBox(panel.EditBoxTd, ConstantText(view.TanD), true);
    } else {
        SetBox(panel.EditBoxEpsilon, "", false);
        SetBox(panel.EditBoxTd, "", false);
        SetBox(panel.EditBoxRho, RhoText(view.Rho, tab.ShowConductivity), true);
    }
}

void ShowSelection(Core& core, MaterialsTab& tab, const EntryView& view) {
    PanelModel& panel = core.Panel;
    tab.Swatches.Rects.push_back({Scaled(core, LargeLeft), Scaled(core, LargeTop),
                                  Scaled(core, LargeRight), Scaled(core, LargeBottom),
                                  view.Colour});
    int red = view.Colour & 0xFF;
    int green = (view.Colour >> 8) & 0xFF;
    int blue = (view.Colour >> 16) & 0xFF;
    panel.Label10.Text = view.Name;
    panel.Label7.Text = IntText(red);
    panel.Label8.Text = IntText(green);
    panel.Label9.Text = IntText(blue);
    panel.Label32.Text = HexColourText(red, green, blue);
    if (RadioButton* radio = RadioOfCode(panel, view.Code)) radio->Checked = true;
    ShowValues(core, tab, view);
}

void ShowNoSelection(Core& core) {
    PanelModel& panel = core.Panel;
    for (EditBox* box :
         {&panel.EditBoxRho, &panel.EditBoxEpsilon, &panel.EditBoxTd, &panel.EditBoxMu})
        box->Text.clear();
    for (TextLabel* label :
         {&panel.Label10, &panel.Label7, &panel.Label8, &panel.Label9, &panel.Label32})
        label->Text.clear();
}

void UncheckRadios(PanelModel& panel) {
    for (RadioButton* radio : {&panel.RadioButton1, &panel.RadioButton2, &panel.RadioButton3,
                               &panel.RadioButton4, &panel.RadioButton5})
        radio->Checked = false;
}

// Clears the repaint mark however the repaint ends.
struct RepaintScope {
    explicit RepaintScope(MaterialsTab& tab) : Tab(tab) { Tab.Repainting = true; }
    ~RepaintScope() { Tab.Repainting = false; }
    MaterialsTab& Tab;
};

// Where an edit of the selected entry goes: the table's arrays in table mode,
// the entry's material in palette mode.
struct EditTarget {
    int Code = PixInsul;
    double* Rho = nullptr;
    double* Eps = nullptr;
    double* TanD = nullptr;
};

std::optional<EditTarget> TargetOfSelection(const Core& core, const MaterialsTab& tab, MapGrid& map,
                                            ColourTable& table) {
    if (!HasSelection(core, tab, map, table)) return std::nullopt;
    int i = tab.Selected;
    if (TableMode(core))
        return EditTarget{table.StdCode[i], &table.StdRho[i], &table.StdEps[i], &table.StdTanD[i]};
    // A palette entry without a material yet has nothing to edit; the next
    // BuildMaterials fills it from the table.
    if (static_cast<std::size_t>(i) >= map.Materials.size()) return std::nullopt;
    MaterialRec& material = map.Materials[i];
    return EditTarget{map.PalCode[i], &material.Resistivity, &material.Permittivity,
                      &material.TanDelta};
}

// What a constant must be to be stored; a value outside it is refused with
// a box naming the constant.
enum class Allowed { NonNegative, Positive };

// Stores a box's value unless the box still shows the stored value. A
// negative reading (text that is not a number) is not a material constant
// and is not stored. A value that no material has (an infinite one, or a
// permittivity of 0 that would leave the field equations without a
// solution) is refused with a box and not stored.
void StoreIfEdited(Core& core, const EditBox& box, const std::string& shownText, double& value,
                   Allowed allowed = Allowed::NonNegative, const char* name = nullptr) {
    if (box.Text == shownText) return;
    double typed = ReadReal(box);
    if (!(typed >= 0)) return;
    const bool valid = std::isfinite(typed) && (allowed == Allowed::NonNegative || typed > 0);
    if (!valid) {
        InfoBox(core,
                std::string(name ? name : "This constant") + " must be a finite number" +
                    (allowed == Allowed::Positive ? " above 0" : "") + "; " + box.Text +
                    " was not stored.",
                "Materials");
        return;
    }
    value = typed;
}

}  // namespace

void ShowMaterials(Core& core, MaterialsTab& tab, const MapGrid& map, const ColourTable& table) {
    RepaintScope scope(tab);
    core.Panel.LabelRhoSigma.Text = tab.ShowConductivity ? "sigma" : "rho";
    DrawSwatches(core, tab, map, table);
    UncheckRadios(core.Panel);
    if (HasSelection(core, tab, map, table))
        ShowSelection(core, tab, ViewOfSelection(core, tab, map, table));
    else
        ShowNoSelection(core);
    core.ui.PanelChanged();
}

void SelectSwatchAt(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table, int x, int y) {
    CommitMaterialEdit(core, tab, map, table);
    double scale = core.PanelScale > 0 ? core.PanelScale : 1.0;
    int designX = static_cast<int>(std::lrint(x / scale));
    int designY = static_cast<int>(std::lrint(y / scale));
    int n = ((designX - ClickLeft) / SwatchPitch) * SwatchRows + (designY - ClickTop) / SwatchPitch;
    if (n >= 0 && n < SwatchLimit) tab.Selected = n;
    ShowMaterials(core, tab, map, table);
}

void SetSelectedCode(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table, int code) {
    // The tab checks its own radio buttons while repainting; that is not a
    // choice of the user and must not mark the map stale.
    if (tab.Repainting || RadioOfCode(core.Panel, code) == nullptr) return;
    if (HasSelection(core, tab, map, table)) {
        if (TableMode(core))
            table.StdCode[tab.Selected] = static_cast<std::int8_t>(code);
        else
            map.PalCode[tab.Selected] = static_cast<std::int8_t>(code);
    }
    core.Flags.RebuildPending = true;
    ShowMaterials(core, tab, map, table);
}

void CommitMaterialEdit(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table) {
    if (tab.Repainting) return;
    std::optional<EditTarget> target = TargetOfSelection(core, tab, map, table);
    if (!target) return;
    const PanelModel& panel = core.Panel;
    if (target->Code == PixInsul) {
        StoreIfEdited(core, panel.EditBoxEpsilon, ConstantText(*target->Eps), *target->Eps,
                      Allowed::Positive, "The permittivity");
        StoreIfEdited(core, panel.EditBoxTd, ConstantText(*target->TanD), *target->TanD,
                      Allowed::NonNegative, "The loss tangent");
        return;
    }
    if (!tab.ShowConductivity) {
        StoreIfEdited(core, panel.EditBoxRho, RhoText(*target->Rho, false), *target->Rho,
                      Allowed::NonNegative, "The resistivity");
        return;
    }
    if (panel.EditBoxRho.Text == RhoText(*target->Rho, true)) return;
    double sigma = ReadReal(panel.EditBoxRho);
    if (sigma > 0 && std::isfinite(sigma)) *target->Rho = 1 / sigma;
}

void ToggleRhoSigma(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table) {
    CommitMaterialEdit(core, tab, map, table);
    tab.ShowConductivity = !tab.ShowConductivity;
    ShowMaterials(core, tab, map, table);
}

void ShowStandardColorsChanged(Core& core, MaterialsTab& tab, const MapGrid& map,
                               const ColourTable& table) {
    tab.Selected = 0;
    ShowMaterials(core, tab, map, table);
}

}  // namespace zelko
