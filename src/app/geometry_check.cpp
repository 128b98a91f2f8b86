#include "app/geometry_check.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "app/map_panel.h"
#include "app/pcb_panel.h"
#include "core/panel_values.h"
#include "map/twin_map_sizing.h"
#include "support/units.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// The first letter raised and a full stop added: a reason is shown in a box
// of its own.
std::string Sentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

// A box as a reason names it: its quantity and its text as typed, with
// "in" after a length written without a unit word, which is inches.
std::string Named(const Program& prog, const EditBox& box) {
    std::string text = box.Text;
    if (KindOf(prog, box) == BoxKind::Length && ParseLength(text).UnitText.empty()) text += " in";
    return "the " + std::string(QuantityOf(prog, box)) + " " + text;
}

// Four significant digits, with the leading zero a reader expects ("0.025").
std::string Figure(double x) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 4);
    return std::string(text, end.ptr);
}

// A length worked out from the boxes, in the unit `like` is written in, so
// that it reads beside that box's text; inches for none or a gauge.
std::string LengthLike(double metres, const EditBox& like) {
    const LengthReading reading = ParseLength(like.Text);
    if (reading.UnitText.empty() || reading.UnitText == "AWG")
        return Figure(metres / MetresPerInch) + " in";
    return Figure(metres / ParseLength("1" + reading.UnitText).Metres) + " " + reading.TypedUnit;
}

// A place across from the middle: "0.125 in left", "0.075 in right".
std::string SideLike(double x, const EditBox& like) {
    return LengthLike(std::fabs(x), like) + (x < 0 ? " left" : " right");
}

// A height from the wires' centre line: "0.025 in above", "0.025 in below".
std::string HeightLike(double up, const EditBox& like) {
    return LengthLike(std::fabs(up), like) + (up < 0 ? " below" : " above");
}

// Why the box's text is no value of its quantity, or empty when it is one.
// Each of these reads as -1, which a box that may hold a negative value would
// take as meant.
std::string UnreadableBox(const Program& prog, const EditBox& box) {
    const std::string what = "The " + std::string(QuantityOf(prog, box)) + " \"" + box.Text + "\"";
    switch (ValueTextFault(prog, box, box.Text)) {
        case ValueFault::NotANumber: return what + " is not a number.";
        case ValueFault::UnknownUnit:
            return what + " does not end in a unit of length (" + LengthUnitWords + ").";
        case ValueFault::OutOfRange: return what + " is too large to hold as a length.";
        case ValueFault::None: return "";
    }
    return "";
}

// Reads the boxes into their values; the first that holds no value is the reason.
std::string ReadBoxes(Program& prog, std::initializer_list<EditBox*> boxes) {
    for (EditBox* box : boxes) ReadPanelBox(prog, *box);
    for (EditBox* box : boxes) {
        std::string why = UnreadableBox(prog, *box);
        if (!why.empty()) return why;
    }
    return "";
}

std::string FirstOf(std::initializer_list<std::string> reasons) {
    for (const std::string& reason : reasons)
        if (!reason.empty()) return reason;
    return "";
}

std::string Positive(const Program& prog, const EditBox& box, double value) {
    return value > 0 ? "" : Sentence(Named(prog, box) + " is not larger than 0");
}

std::string NotNegative(const Program& prog, const EditBox& box, double value) {
    return value >= 0 ? "" : Sentence(Named(prog, box) + " is negative");
}

// ---------------------------------------------------------------------------
// Twinleads

// A conductor of a twinlead, in metres: its centre across from the map's
// middle column and up from the wires' centre row, where the builders put
// it before rounding to pixels.
struct Wire {
    const char* Name;
    double X = 0;
    double Up = 0;
    bool Driven = true;  // at +1 V or -1 V: a ground plane must keep clear of it
};

// The wires a twinlead build draws: the pair (or one wire), and on the round
// twinlead the grounded wire below the left one and the floating wire below
// the right one, one wire separation down. The coil arrangements of the
// option switches are left to the check of the drawn map.
std::vector<Wire> TwinleadWires(const PanelValues& v, const PanelModel& p, bool round) {
    const bool floating = round && p.CheckBoxAddFloatingWire.Checked;
    const bool grounded = round && p.CheckboxAddGroundedWire.Checked;
    const bool oneWire = p.CheckBoxOneWire.Checked;
    // One wire sits on the middle column, unless a floating wire keeps the pair's places.
    const bool single = oneWire && !floating;
    const double half = single ? 0 : v.WireSeparation / 2;
    const double drop = floating || grounded ? v.WireSeparation : 0;
    const double leftUp = -(single ? 0 : v.VerticalSkew / 2) + drop / 2;
    const double rightUp = leftUp + v.VerticalSkew;
    std::vector<Wire> wires{{"+1 V wire", -half, leftUp}};
    if (!oneWire) wires.push_back({"-1 V wire", half, rightUp});
    if (grounded) wires.push_back({"grounded wire", -half, leftUp - drop, false});
    if (floating) wires.push_back({"floating wire", half, rightUp - drop, false});
    return wires;
}

// Half the width and half the height of a wire's outline.
struct WireSize {
    double HalfWidth = 0;
    double HalfHeight = 0;
    bool Round = true;
};

// Outlines that overlap: round wires closer than a diameter, bars whose
// boxes share more than an edge. Wires that only touch are drawn as they
// are; the C and Gp solve refuses them as a short, while L and Rs are found
// for them (the &L sweep measures touching square wires).
bool Overlap(const Wire& a, const Wire& b, const WireSize& size) {
    const double dx = std::fabs(a.X - b.X);
    const double dy = std::fabs(a.Up - b.Up);
    if (size.Round) return std::hypot(dx, dy) < 2 * size.HalfWidth;
    return dx < 2 * size.HalfWidth && dy < 2 * size.HalfHeight;
}

std::string OverlappingWires(const Program& prog, const std::vector<Wire>& wires,
                             const WireSize& size) {
    const PanelModel& p = prog.Panel;
    const std::string sizes =
        size.Round ? Named(prog, p.EditBoxWireDiameter)
                   : Named(prog, p.EditBoxWireWidth) + " and " + Named(prog, p.EditBoxWireHeight);
    for (std::size_t i = 0; i < wires.size(); ++i)
        for (std::size_t j = i + 1; j < wires.size(); ++j)
            if (Overlap(wires[i], wires[j], size))
                return Sentence("the " + std::string(wires[i].Name) + " and the " + wires[j].Name +
                                " would overlap: " + Named(prog, p.EditBoxWireSeparation) +
                                " and " + Named(prog, p.EditBoxVerticalSkew) +
                                " put their centres too close for " + sizes);
    return "";
}

// A stretch of one coordinate. A plane passes through a wire when it lies
// inside the wire's stretch, not on its end: a plane along a wire's edge
// touches it, which only the C and Gp solve refuses.
struct Span {
    double Low = -INFINITY;
    double High = INFINITY;
    bool Inside(double x) const { return x > Low && x < High; }
    bool Overlaps(const Span& other) const { return Low < other.High && other.Low < High; }
};

// Where the twinlead's ground planes lie, in the wires' coordinates. Each
// plane reaches as far as the planes across it, or to the map's edge.
struct Planes {
    bool Top = false, Bottom = false, Sides = false;
    double TopUp = 0, BottomUp = 0, Side = 0;
    Span Across;   // what the top and bottom planes cover
    Span Upright;  // what the side planes cover
};

Planes PlanesOf(const PanelValues& v, const PanelModel& p) {
    Planes planes;
    planes.Top = p.CheckBoxAddTopPlane.Checked;
    planes.Bottom = p.CheckBoxAddBottomPlane.Checked;
    planes.Sides = p.CheckBoxAddSidePlanes.Checked;
    planes.TopUp = v.TopDistance;
    planes.BottomUp = -v.BottomDistance;
    planes.Side = std::fabs(v.SideDistance);
    if (planes.Sides) planes.Across = {-planes.Side, planes.Side};
    if (planes.Top) planes.Upright.High = planes.TopUp;
    if (planes.Bottom) planes.Upright.Low = planes.BottomUp;
    return planes;
}

// The plane (a grounded conductor) that passes through a wire at +1 V or
// -1 V, as a reason naming its distance; empty when none does.
std::string PlaneThroughWire(const Program& prog, const Wire& wire, const WireSize& size,
                             const Planes& planes) {
    const PanelModel& p = prog.Panel;
    const Span across{wire.X - size.HalfWidth, wire.X + size.HalfWidth};
    const Span upright{wire.Up - size.HalfHeight, wire.Up + size.HalfHeight};
    const std::string passes = " would pass through the " + std::string(wire.Name) + ": ";
    auto acrossWire = [&](const EditBox& box) {
        return passes + Named(prog, box) + " puts it across the wire, which lies from " +
               HeightLike(upright.Low, box) + " to " + HeightLike(upright.High, box) +
               " the wires' centre line";
    };
    if (planes.Top && upright.Inside(planes.TopUp) && planes.Across.Overlaps(across))
        return Sentence("the top plane" + acrossWire(p.EditBoxTopDistance));
    if (planes.Bottom && upright.Inside(planes.BottomUp) && planes.Across.Overlaps(across))
        return Sentence("the bottom plane" + acrossWire(p.EditBoxBottomDistance));
    if (planes.Sides && (across.Inside(planes.Side) || across.Inside(-planes.Side)) &&
        planes.Upright.Overlaps(upright)) {
        const EditBox& box = p.EditBoxSideDistance;
        return Sentence("a side plane" + passes + Named(prog, box) +
                        " puts it across the wire, which lies from " + SideLike(across.Low, box) +
                        " to " + SideLike(across.High, box) + " of the middle");
    }
    return "";
}

std::string PlanesThroughWires(const Program& prog, const std::vector<Wire>& wires,
                               const WireSize& size) {
    const Planes planes = PlanesOf(prog.Values, prog.Panel);
    for (const Wire& wire : wires) {
        if (!wire.Driven) continue;
        std::string why = PlaneThroughWire(prog, wire, size, planes);
        if (!why.empty()) return why;
    }
    return "";
}

// The wires, apart from each other and from the planes. Under a coil
// switch the side distance is the coil's pitch and the wires repeat: the
// drawn map's own check covers those.
std::string WiresApart(const Program& prog, bool round, const WireSize& size) {
    const PanelModel& p = prog.Panel;
    const std::vector<Wire> wires = TwinleadWires(prog.Values, p, round);
    if (wires.size() > 1) {
        std::string why = NotNegative(prog, p.EditBoxWireSeparation, prog.Values.WireSeparation);
        if (!why.empty()) return why;
    }
    if (CoilArrangement(MapOptionsFromPanel(prog))) return "";
    return FirstOf({OverlappingWires(prog, wires, size), PlanesThroughWires(prog, wires, size)});
}

std::string RoundTwinleadProblem(Program& prog) {
    PanelModel& p = prog.Panel;
    const PanelValues& v = prog.Values;
    std::string why =
        ReadBoxes(prog, {&p.EditBoxWireSeparation, &p.EditBoxWireDiameter,
                         &p.EditBoxInsulationDiameter, &p.EditBoxVerticalSkew,
                         &p.EditBoxSideDistance, &p.EditBoxTopDistance, &p.EditBoxBottomDistance});
    if (!why.empty()) return why;
    why = FirstOf({Positive(prog, p.EditBoxWireDiameter, v.WireDiameter),
                   NotNegative(prog, p.EditBoxInsulationDiameter, v.InsulationDiameter)});
    if (!why.empty()) return why;
    const double radius = v.WireDiameter / 2;
    return WiresApart(prog, true, {radius, radius, true});
}

std::string SquareTwinleadProblem(Program& prog) {
    PanelModel& p = prog.Panel;
    const PanelValues& v = prog.Values;
    std::string why =
        ReadBoxes(prog, {&p.EditBoxWireSeparation, &p.EditBoxWireWidth, &p.EditBoxWireHeight,
                         &p.EditBoxTopDistance, &p.EditBoxBottomDistance, &p.EditBoxVerticalSkew,
                         &p.EditBoxSideDistance});
    if (!why.empty()) return why;
    why = FirstOf({Positive(prog, p.EditBoxWireWidth, v.WireWidth),
                   Positive(prog, p.EditBoxWireHeight, v.WireHeight),
                   NotNegative(prog, p.EditBoxBottomDistance, v.BottomDistance)});
    if (!why.empty()) return why;
    return WiresApart(prog, false, {v.WireWidth / 2, v.WireHeight / 2, false});
}

// ---------------------------------------------------------------------------
// Coaxial line

std::string CentreInsideShield(const Program& prog) {
    const PanelModel& p = prog.Panel;
    const PanelValues& v = prog.Values;
    if (std::fabs(v.VerticalSkew) <= (v.ShieldInnerDia - v.CenterConductorDia) / 2) return "";
    return Sentence(
        "the centre conductor would pass into the shield: " + Named(prog, p.EditBoxVerticalSkew) +
        " moves it off the axis by more than the room around it, half of " +
        Named(prog, p.EditBoxShieldInnerDia) + " less half of " +
        Named(prog, p.EditBoxCenterConductorDia));
}

// With "2 wire" ticked the two centre conductors lie the skew above and
// below the axis. At no skew the -1 V centre is drawn over the +1 V one and
// the line is a plain coax (the &L sweep's first step); a skew below half
// the diameter leaves them overlapping.
std::string CentresApart(const Program& prog) {
    const PanelModel& p = prog.Panel;
    const double skew = std::fabs(prog.Values.VerticalSkew);
    if (!p.CheckBoxOneWire.Checked || skew == 0 || skew >= prog.Values.CenterConductorDia / 2)
        return "";
    return Sentence("the two centre conductors would overlap: with \"2 wire\" ticked each lies " +
                    Named(prog, p.EditBoxVerticalSkew) +
                    " off the axis, which must be at least half of " +
                    Named(prog, p.EditBoxCenterConductorDia) + " (or 0, for one centre)");
}

std::string CoaxProblem(Program& prog) {
    PanelModel& p = prog.Panel;
    const PanelValues& v = prog.Values;
    std::string why = ReadBoxes(prog, {&p.EditBoxShieldOuterDia, &p.EditBoxShieldInnerDia,
                                       &p.EditBoxCenterConductorDia, &p.EditBoxVerticalSkew});
    if (!why.empty()) return why;
    why = Positive(prog, p.EditBoxCenterConductorDia, v.CenterConductorDia);
    if (!why.empty()) return why;
    if (!(v.CenterConductorDia < v.ShieldInnerDia))
        return Sentence(Named(prog, p.EditBoxCenterConductorDia) + " is not smaller than " +
                        Named(prog, p.EditBoxShieldInnerDia));
    if (!(v.ShieldOuterDia > v.ShieldInnerDia))
        return Sentence(Named(prog, p.EditBoxShieldOuterDia) + " is not larger than " +
                        Named(prog, p.EditBoxShieldInnerDia));
    return FirstOf({CentreInsideShield(prog), CentresApart(prog)});
}

// ---------------------------------------------------------------------------
// PCB lines

std::string AtLeastOne(const Program& prog, const EditBox& box, double value) {
    return value >= 1 ? "" : Sentence(Named(prog, box) + " is below 1");
}

std::string EtchProblem(const Program& prog, const PcbInputs& in) {
    const PanelModel& p = prog.Panel;
    if (!(in.EtchAngle > 0 && in.EtchAngle <= 90))
        return Sentence(Named(prog, p.EditBoxEtchAngle) +
                        " degrees is outside 0 to 90 (90 draws upright sides)");
    if (in.TraceWidth > 2 * in.TraceThickness / std::tan(in.EtchAngle * std::numbers::pi / 180))
        return "";
    return Sentence(Named(prog, p.EditBoxEtchAngle) + " degrees leaves the trace no top: " +
                    Named(prog, p.EditBoxTraceWidth) + " is not more than twice " +
                    Named(prog, p.EditBoxTraceThickness) + " over the tangent of the angle");
}

// The first value of the PCB line that PcbGeometryInvalid refuses, named.
std::string PcbValueProblem(const Program& prog, const PcbInputs& in) {
    const PanelModel& p = prog.Panel;
    const bool gap = in.Pair || in.Structure == PcbStructure::Coplanar;
    return FirstOf(
        {Positive(prog, p.EditBoxTraceWidth, in.TraceWidth),
         Positive(prog, p.EditBoxTraceThickness, in.TraceThickness),
         Positive(prog, p.EditBoxSubstrate, in.Substrate),
         in.Structure == PcbStructure::Stripline ? Positive(prog, p.EditBoxAbove, in.Above) : "",
         gap ? Positive(prog, p.EditBoxGap, in.Gap) : "",
         AtLeastOne(prog, p.EditBoxPcbPermittivity, in.Permittivity),
         NotNegative(prog, p.EditBoxPcbTanDelta, in.TanDelta),
         NotNegative(prog, p.EditBoxMaskThickness, in.MaskThickness),
         AtLeastOne(prog, p.EditBoxMaskPermittivity, in.MaskPermittivity), EtchProblem(prog, in)});
}

std::string PcbProblem(Program& prog) {
    PanelModel& p = prog.Panel;
    std::string why = ReadBoxes(
        prog, {&p.EditBoxTraceWidth, &p.EditBoxTraceThickness, &p.EditBoxSubstrate, &p.EditBoxAbove,
               &p.EditBoxGap, &p.EditBoxPcbPermittivity, &p.EditBoxPcbTanDelta, &p.EditBoxEtchAngle,
               &p.EditBoxMaskThickness, &p.EditBoxMaskPermittivity});
    if (!why.empty()) return why;
    const PcbInputs in = PcbFromPanel(prog.Values, p);
    if (!PcbGeometryInvalid(in)) return "";
    why = PcbValueProblem(prog, in);
    return why.empty() ? "The PCB line's values leave no line to draw." : why;
}

}  // namespace

std::string GeometryProblem(Program& prog) {
    switch (prog.Map.MapKind) {
        case MapKindRoundTwinlead: return RoundTwinleadProblem(prog);
        case MapKindSquareTwinlead: return SquareTwinleadProblem(prog);
        case MapKindCoaxial: return CoaxProblem(prog);
        case MapKindPcbLine: return PcbProblem(prog);
        default: return "";
    }
}

}  // namespace zelko
