#include "core/panel_values.h"

#include <array>

#include "core/value_entry.h"

namespace zelko {

namespace {

struct LengthBinding {
    EditBox PanelModel::*Box;
    double PanelValues::*Value;
};

// Length boxes and the parameters they feed, in the start-up reading order.
constexpr std::array<LengthBinding, 13> LengthBoxes{{
    {&PanelModel::EditBoxPixelWidth, &PanelValues::EnteredPixelWidth},
    {&PanelModel::EditBoxWireSeparation, &PanelValues::WireSeparation},
    {&PanelModel::EditBoxWireDiameter, &PanelValues::WireDiameter},
    {&PanelModel::EditBoxInsulationDiameter, &PanelValues::InsulationDiameter},
    {&PanelModel::EditBoxWireWidth, &PanelValues::WireWidth},
    {&PanelModel::EditBoxWireHeight, &PanelValues::WireHeight},
    {&PanelModel::EditBoxSideDistance, &PanelValues::SideDistance},
    {&PanelModel::EditBoxTopDistance, &PanelValues::TopDistance},
    {&PanelModel::EditBoxBottomDistance, &PanelValues::BottomDistance},
    {&PanelModel::EditBoxShieldOuterDia, &PanelValues::ShieldOuterDia},
    {&PanelModel::EditBoxShieldInnerDia, &PanelValues::ShieldInnerDia},
    {&PanelModel::EditBoxCenterConductorDia, &PanelValues::CenterConductorDia},
    {&PanelModel::EditBoxVerticalSkew, &PanelValues::VerticalSkew},
}};

const LengthBinding* LengthBindingOf(const Core& core, const EditBox& box) {
    for (const LengthBinding& binding : LengthBoxes)
        if (&(core.Panel.*binding.Box) == &box) return &binding;
    return nullptr;
}

}  // namespace

BoxKind KindOf(const Core& core, const EditBox& box) {
    if (LengthBindingOf(core, box) != nullptr) return BoxKind::Length;
    if (&box == &core.Panel.EditBoxFrequency) return BoxKind::Real;
    if (&box == &core.Panel.EditBoxTotalConductorPixels) return BoxKind::Integer;
    return BoxKind::Text;
}

void ReadPanelBox(Core& core, const EditBox& box) {
    if (const LengthBinding* binding = LengthBindingOf(core, box)) {
        core.Values.*binding->Value = ReadLength(core, &box);
    } else if (&box == &core.Panel.EditBoxFrequency) {
        core.Values.FrequencyMHz = ReadReal(box);
    } else if (&box == &core.Panel.EditBoxTotalConductorPixels) {
        core.Values.TotalConductorPixels = ReadInteger(box);
    }
}

void ReadAllPanelValues(Core& core) {
    ReadPanelBox(core, core.Panel.EditBoxTotalConductorPixels);
    ReadPanelBox(core, core.Panel.EditBoxFrequency);
    for (const LengthBinding& binding : LengthBoxes) ReadPanelBox(core, core.Panel.*binding.Box);
}

}  // namespace zelko
