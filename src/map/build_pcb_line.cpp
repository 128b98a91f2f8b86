#include "map/build_pcb_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "map/builder_primitives.h"
#include "support/data_text.h"

namespace zelko {

namespace {

constexpr const char* DielectricName = "PCB dielectric";
constexpr const char* MaskName = "solder mask";
constexpr double Degree = std::numbers::pi / 180;

// Room around a line, in its own measure: the fine grid reaches this far
// beside and above the traces, and the solve's coarse outer grid beyond.
// The field of a microstrip or coplanar line dies away within a few
// substrate heights of the trace; that of a stripline falls by e^-pi for
// every plane spacing beside it.
constexpr int OpenRoom = 4;       // substrate heights beside and above
constexpr int StriplineRoom = 4;  // plane spacings beside

int Traces(const PcbInputs& in) {
    return in.Pair ? 2 : 1;
}

bool HasGap(const PcbInputs& in) {
    return in.Pair || in.Structure == PcbStructure::Coplanar;
}

// Pixel quantities of a build (all rounded half to even).
struct PcbLayout {
    int TraceW = 0, TraceT = 0;  // each trace
    int SubstrateH = 0, AboveH = 0, GapW = 0;
    int PlaneT = 0;   // every plane and coplanar ground as thick as the trace
    int MaskT = 0;    // solder mask; 0 for none
    int Side = 0;     // from the map's edge to the outermost trace (or its ground's gap)
    int AirTop = 0;   // air above the traces (microstrip and coplanar)
    int TraceX0 = 0;  // left column of the first trace
    int TraceY0 = 0;  // top row of the traces
};

// Columns from the first trace's left edge to the last one's right edge.
int TracesSpan(const PcbLayout& l, int traces) {
    return traces * l.TraceW + (traces - 1) * l.GapW;
}

// The layout the inputs give at the pixel width.
PcbLayout PcbPixels(const PcbInputs& in, double pixelWidth) {
    const auto px = [&](double length) { return RoundPx(length / pixelWidth); };
    PcbLayout l;
    l.TraceW = std::max(1, px(in.TraceWidth));
    l.TraceT = std::max(1, px(in.TraceThickness));
    l.SubstrateH = std::max(1, px(in.Substrate));
    l.AboveH = in.Structure == PcbStructure::Stripline ? std::max(1, px(in.Above)) : 0;
    l.GapW = HasGap(in) ? std::max(1, px(in.Gap)) : 0;
    l.PlaneT = l.TraceT;
    if (in.MaskThickness > 0 && in.Structure != PcbStructure::Stripline)
        l.MaskT = std::max(1, px(in.MaskThickness));
    const int span = TracesSpan(l, Traces(in));
    const int layers = l.SubstrateH + l.TraceT;
    switch (in.Structure) {
        case PcbStructure::Microstrip:
            l.Side = std::max(OpenRoom * layers, span);
            l.AirTop = l.Side;
            l.TraceX0 = l.Side;
            l.TraceY0 = l.AirTop;
            break;
        case PcbStructure::Stripline:
            l.Side = StriplineRoom * (layers + l.AboveH);
            l.TraceX0 = l.Side;
            l.TraceY0 = l.PlaneT + l.AboveH;
            break;
        case PcbStructure::Coplanar:
            // The coplanar grounds reach from their gaps to the map's edges.
            l.Side = l.GapW + std::max(OpenRoom * layers, span + 2 * l.GapW);
            l.AirTop = l.Side;
            l.TraceX0 = l.Side;
            l.TraceY0 = l.AirTop;
            break;
    }
    return l;
}

void EnterDielectric(ColourTable& table, const PcbInputs& in) {
    AddStdColor(table, ColourPcbDielectric, PixInsul, 0.0, in.Permittivity, in.TanDelta, 1.0,
                DielectricName);
    AddStdColor(table, ColourSolderMask, PixInsul, 0.0, in.MaskPermittivity, MaskTanDelta, 1.0,
                MaskName);
}

// Rounds to the nearest whole number, halves to even, so that a trace's
// set-ins add up to its sloped area. A half that tan() leaves a hair off
// (1 / tan 45 degrees is 1.0000000000000002) still counts as a half.
int HalfToEven(double x) {
    const double below = std::floor(x);
    if (std::fabs(x - below - 0.5) < 1e-9) {
        const int n = static_cast<int>(below);
        return n % 2 == 0 ? n : n + 1;
    }
    return static_cast<int>(std::lround(x));
}

// A trace row by row from its top, each row set in from both sides by what
// the etch angle takes at the row's middle height above the base.
void DrawTrace(Painter& paint, const PcbLayout& l, double etchAngle, int x0, std::uint32_t colour) {
    const double setIn = etchAngle < 90 ? 1 / std::tan(etchAngle * Degree) : 0;
    paint.Use(colour);
    for (int row = 0; row < l.TraceT; ++row) {
        const int y = l.TraceY0 + row;
        const int above = l.TraceT - 1 - row;  // rows between this one and the base
        const int inset = std::min(HalfToEven((above + 0.5) * setIn), (l.TraceW - 1) / 2);
        paint.FillBox(x0 + inset, y, x0 + l.TraceW - inset, y + 1);
        paint.CountColor(x0 + inset, x0 + l.TraceW - inset - 1, y, y, colour);
    }
}

// The mask: every air pixel within MaskT pixels (across, down or
// diagonally) of a trace, a ground or the substrate, so that it follows
// them as a coat of even thickness. Only the rows from MaskT above the
// traces down to the substrate's top can hold such a pixel.
void CoatWithMask(MapGrid& map, Painter& paint, const PcbLayout& l) {
    const int t = l.MaskT;
    const int width = map.Uwid;
    const int substrateTop = l.TraceY0 + l.TraceT;
    const auto at = [&](int x, int y) {
        return map.MapColor[x + static_cast<std::size_t>(y) * width];
    };
    std::vector<std::pair<int, int>> coat;
    for (int y = std::max(0, l.TraceY0 - t); y < substrateTop; ++y)
        for (int x = 0; x < width; ++x) {
            if (at(x, y) != ColourBlack) continue;
            bool near = false;
            for (int v = y; v <= std::min(y + t, substrateTop) && !near; ++v)
                for (int u = std::max(0, x - t); u <= std::min(width - 1, x + t) && !near; ++u)
                    near = at(u, v) != ColourBlack && at(u, v) != ColourSolderMask;
            if (near) coat.emplace_back(x, y);
        }
    paint.Use(ColourSolderMask);
    for (const auto& [x, y] : coat) paint.FillBox(x, y, x + 1, y + 1);
}

void DrawLine(const MapOptions& options, const PcbInputs& in, MapGrid& map, ColourTable& table,
              BuildStep& reached) {
    EnterDielectric(table, in);
    ResetMap(map, table, options.FiveSkinDepths);
    Painter paint(map, table);
    SetBuildScale(map, PcbPixelWidth(in), reached);
    const PcbLayout l = PcbPixels(in, map.PixelWidth);
    const int traces = Traces(in), span = TracesSpan(l, traces);
    const bool strip = in.Structure == PcbStructure::Stripline;
    const int width = 2 * l.Side + span;
    const int height = strip ? 2 * l.PlaneT + l.AboveH + l.TraceT + l.SubstrateH
                             : l.AirTop + l.TraceT + l.SubstrateH + l.PlaneT;
    SizeBuildMap(map, width, height, options.MemoryLimit, reached);

    paint.Use(ColourBlack);
    paint.FillBox(0, 0, width, height);
    const int traceEnd = l.TraceY0 + l.TraceT;
    // The dielectric: between the planes of a stripline, below the traces
    // otherwise.
    paint.Use(ColourPcbDielectric);
    paint.FillBox(0, strip ? l.PlaneT : traceEnd, width, height - l.PlaneT);
    paint.Use(ColourGreen);
    paint.FillBox(0, height - l.PlaneT, width, height);
    if (strip) paint.FillBox(0, 0, width, l.PlaneT);
    if (in.Structure == PcbStructure::Coplanar) {
        paint.FillBox(0, l.TraceY0, l.TraceX0 - l.GapW, traceEnd);
        paint.FillBox(l.TraceX0 + span + l.GapW, l.TraceY0, width, traceEnd);
    }
    for (int k = 0; k < traces; ++k)
        DrawTrace(paint, l, in.EtchAngle, l.TraceX0 + k * (l.TraceW + l.GapW),
                  k == 0 ? ColourRed : ColourBlue);
    if (l.MaskT > 0) CoatWithMask(map, paint, l);
    BuildMaterials(map, table, options.RestrictToSkinDepth);
    CompleteBuiltMap(map);
}

}  // namespace

double PcbPixelWidth(const PcbInputs& in) {
    const double area = Traces(in) * in.TraceWidth * in.TraceThickness;
    double p = std::sqrt(area / std::max(in.TotalConductorPixels, 1));
    p = std::min(p, in.TraceThickness / MinThicknessPx);
    p = std::min(p, in.Substrate / MinLayerPx);
    if (in.Structure == PcbStructure::Stripline) p = std::min(p, in.Above / MinLayerPx);
    if (HasGap(in)) p = std::min(p, in.Gap / MinGapPx);
    // The substrate a whole number of pixels high: its height sets Zo most
    // of all, and a height rounded to the nearest pixel would move Zo in
    // steps as the other dimensions change the pixel width (2 % steps on a
    // substrate 50 pixels high), which no search over a width could settle.
    return in.Substrate / std::ceil(in.Substrate / p * (1 - 1e-12));
}

std::string PcbBuildSummary(const MapGrid& map) {
    const double mm = map.PixelWidth * 1e3;
    return "PCB line: " + SignificantText(map.PixelWidth * 1e6, 5) + " um pixels, map " +
           std::to_string(map.Uwid) + " x " + std::to_string(map.Uhei) + " (" +
           SignificantText(map.Uwid * mm, 4) + " x " + SignificantText(map.Uhei * mm, 4) + " mm)";
}

BuildOutcome BuildPcbLine(const MapOptions& options, const PcbInputs& in, MapGrid& map,
                          ColourTable& table) {
    return RunBuild([&](BuildStep& reached) { DrawLine(options, in, map, table, reached); });
}

}  // namespace zelko
