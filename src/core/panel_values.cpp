/*
 * Reads and checks the panel's parameter boxes by linking each box to its field in core.Values.
 * Two tables of member pointers do the linking. The first holds length boxes, which are parsed
 * with units into metres. The second holds plain number boxes. The frequency and conductor pixel
 * boxes are handled by name. A box is found by comparing its address with the box each entry names
 * inside core.Panel, so a copy, or a box of another panel, matches nothing. ReadPanelBox writes
 * one value, and ReadAllPanelValues reads every box.
 */
#include "core/panel_values.h"

#include <array>
#include <cmath>

#include "core/value_entry.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// A length box and the value it fills, as member pointers applied to core.Panel and core.Values.
struct LengthBinding {
    EditBox PanelModel::*Box;
    double PanelValues::*Value;
    const char* Quantity;  // what the box holds, as messages name it
};

// Length boxes and the parameters they feed, in the start-up reading order.
constexpr std::array<LengthBinding, 21> LengthBoxes{{
    {&PanelModel::EditBoxPixelWidth, &PanelValues::EnteredPixelWidth, "pixel width"},
    {&PanelModel::EditBoxWireSeparation, &PanelValues::WireSeparation, "wire separation"},
    {&PanelModel::EditBoxWireDiameter, &PanelValues::WireDiameter, "wire diameter"},
    {&PanelModel::EditBoxInsulationDiameter, &PanelValues::InsulationDiameter,
     "insulation diameter"},
    {&PanelModel::EditBoxWireWidth, &PanelValues::WireWidth, "wire width"},
    {&PanelModel::EditBoxWireHeight, &PanelValues::WireHeight, "wire height"},
    {&PanelModel::EditBoxSideDistance, &PanelValues::SideDistance, "side distance"},
    {&PanelModel::EditBoxTopDistance, &PanelValues::TopDistance, "top distance"},
    {&PanelModel::EditBoxBottomDistance, &PanelValues::BottomDistance, "bottom distance"},
    {&PanelModel::EditBoxShieldOuterDia, &PanelValues::ShieldOuterDia, "shield outer diameter"},
    {&PanelModel::EditBoxShieldInnerDia, &PanelValues::ShieldInnerDia, "shield inner diameter"},
    {&PanelModel::EditBoxCenterConductorDia, &PanelValues::CenterConductorDia,
     "centre conductor diameter"},
    {&PanelModel::EditBoxVerticalSkew, &PanelValues::VerticalSkew, "vertical skew"},
    {&PanelModel::EditBoxTraceWidth, &PanelValues::TraceWidth, "trace width"},
    {&PanelModel::EditBoxTraceThickness, &PanelValues::TraceThickness, "trace thickness"},
    {&PanelModel::EditBoxSubstrate, &PanelValues::Substrate, "substrate height"},
    {&PanelModel::EditBoxAbove, &PanelValues::Above, "height above the trace"},
    {&PanelModel::EditBoxGap, &PanelValues::Gap, "gap"},
    {&PanelModel::EditBoxMaskThickness, &PanelValues::MaskThickness, "solder mask thickness"},
    {&PanelModel::EditBoxLineLength, &PanelValues::LineLength, "line length"},
    {&PanelModel::EditBoxRoughness, &PanelValues::Roughness, "surface roughness"},
}};

// The same pairing for unitless numbers, read with ReadReal rather than as lengths.
struct NumberBinding {
    EditBox PanelModel::*Box;
    double PanelValues::*Value;
    const char* Quantity;
};

// Plain numbers: the PCB dielectric's and mask's constants, the etch angle
// FIT's target and the line model's reference impedance.
constexpr std::array<NumberBinding, 6> NumberBoxes{{
    {&PanelModel::EditBoxPcbPermittivity, &PanelValues::PcbPermittivity, "relative permittivity"},
    {&PanelModel::EditBoxPcbTanDelta, &PanelValues::PcbTanDelta, "loss tangent"},
    {&PanelModel::EditBoxTargetZo, &PanelValues::TargetZo, "target impedance"},
    {&PanelModel::EditBoxEtchAngle, &PanelValues::EtchAngle, "etch angle"},
    {&PanelModel::EditBoxMaskPermittivity, &PanelValues::MaskPermittivity,
     "solder mask permittivity"},
    {&PanelModel::EditBoxReference, &PanelValues::ReferenceOhms, "reference impedance"},
}};

// Linear search by address over the six entries; nullptr when the box is in neither table.
const NumberBinding* NumberBindingOf(const Core& core, const EditBox& box) {
    for (const NumberBinding& binding : NumberBoxes)
        if (&(core.Panel.*binding.Box) == &box) return &binding;
    return nullptr;
}

const LengthBinding* LengthBindingOf(const Core& core, const EditBox& box) {
    for (const LengthBinding& binding : LengthBoxes)
        if (&(core.Panel.*binding.Box) == &box) return &binding;
    return nullptr;
}

}  // namespace

// Tables first, then the two single boxes; EditBoxGap, for one, gives "gap".
const char* QuantityOf(const Core& core, const EditBox& box) {
    if (const LengthBinding* binding = LengthBindingOf(core, box)) return binding->Quantity;
    if (const NumberBinding* binding = NumberBindingOf(core, box)) return binding->Quantity;
    if (&box == &core.Panel.EditBoxFrequency) return "frequency";
    if (&box == &core.Panel.EditBoxTotalConductorPixels) return "conductor pixel total";
    return "";
}

std::optional<std::string> UnknownLengthUnit(const Core& core, const EditBox& box,
                                             std::string_view text) {
    // A box outside the length table never reports a unit, whatever its text holds.
    if (LengthBindingOf(core, box) == nullptr) return std::nullopt;
    LengthReading reading = ParseLength(text);
    if (reading.UnitKnown) return std::nullopt;
    // The reading is local, so its unit word can be moved out.
    return std::move(reading.TypedUnit);
}

ValueFault ValueTextFault(const Core& core, const EditBox& box, std::string_view text) {
    // Length texts are checked for unit, then number, then range, so a text failing several
    // reports the first.
    switch (KindOf(core, box)) {
        case BoxKind::Length: {
            const LengthReading reading = ParseLength(text);
            if (!reading.UnitKnown) return ValueFault::UnknownUnit;
            if (!reading.NumberRead) return ValueFault::NotANumber;
            // Metres must be finite; a value ParseLength carried to infinity is OutOfRange.
            return std::isfinite(reading.Metres) ? ValueFault::None : ValueFault::OutOfRange;
        }
        case BoxKind::Real:
        // Real and Number share one test: a fault only when ParseReal yields nothing.
        case BoxKind::Number: return ParseReal(text) ? ValueFault::None : ValueFault::NotANumber;
        case BoxKind::Integer:
            return ParseInteger(text) ? ValueFault::None : ValueFault::NotANumber;
        case BoxKind::Text: return ValueFault::None;
    }
    // Reached only for a value outside the enumerators; it keeps every path returning.
    return ValueFault::None;
}

BoxKind KindOf(const Core& core, const EditBox& box) {
    // Boxes in neither table and neither single box are Text, the same boxes for which QuantityOf
    // gives "".
    if (LengthBindingOf(core, box) != nullptr) return BoxKind::Length;
    if (&box == &core.Panel.EditBoxFrequency) return BoxKind::Real;
    if (&box == &core.Panel.EditBoxTotalConductorPixels) return BoxKind::Integer;
    if (NumberBindingOf(core, box) != nullptr) return BoxKind::Number;
    return BoxKind::Text;
}

void ReadPanelBox(Core& core, const EditBox& box) {
    if (const LengthBinding* binding = LengthBindingOf(core, box)) {
        // ReadLength takes the core and the box's address; its result goes through the member
        // pointer into core.Values.
        core.Values.*binding->Value = ReadLength(core, &box);
    } else if (&box == &core.Panel.EditBoxFrequency) {
        core.Values.FrequencyMHz = ReadReal(box);
    } else if (&box == &core.Panel.EditBoxTotalConductorPixels) {
        core.Values.TotalConductorPixels = ReadInteger(box);
    } else if (const NumberBinding* number = NumberBindingOf(core, box)) {
        core.Values.*number->Value = ReadReal(box);
    }
}

void ReadAllPanelValues(Core& core) {
    // Fixed order: pixel total, frequency, the length table from the pixel width down, then the
    // number table.
    ReadPanelBox(core, core.Panel.EditBoxTotalConductorPixels);
    ReadPanelBox(core, core.Panel.EditBoxFrequency);
    for (const LengthBinding& binding : LengthBoxes) ReadPanelBox(core, core.Panel.*binding.Box);
    for (const NumberBinding& binding : NumberBoxes) ReadPanelBox(core, core.Panel.*binding.Box);
}

}  // namespace zelko
