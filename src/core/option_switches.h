#pragma once
// The 50 developer option switches. Code names the switches it reads through
// `Switch`; a bare number appears only where a person types one (the switch
// keys, the script's DEB and the Label37 list), and goes through
// SwitchFromNumber, which refuses numbers outside 0..49.
#include <array>
#include <optional>

namespace zelko {

constexpr int SwitchCount = 50;

enum class Switch : int {
    NoIslands = 0,         // no islands and no field prediction
    ShowBareMap = 1,       // stop the prediction with the starting potentials shown
    StopAfterCharges = 2,  // stop after the charge distribution
    StopAfterFill = 3,     // stop after the predicted fill, keep its marks, skip relaxation
    PermittivityWalk = 7,  // walks and fills weight each step by the permittivity
    // Developer mode: switch entry from the keyboard, the draw-stage label,
    // the stage read-outs and the panel-scale keys.
    DeveloperMode = 9,
    PauseBeforeSweepStep = 10,
    DebugOverlay = 11,  // class and surface overlay; redraws during the prediction
    ApronMarks = 12,
    RedrawSurfaces = 13,
    PaintVisitedPixels = 14,  // map analysis paints every pixel a fill passes
    PaintActiveRegions = 15,  // map analysis paints the active regions
    ColourWheel = 16,
    LineFunctionView = 17,
    ReadAnywhereInCore = 19,
    AppendResults = 23,  // result step 1 appends instead of starting afresh
    AnalyseOnly = 24,    // analyse the map, solve nothing, write no result
    HoldVo = 26,         // the offset Vo stays where it is
    ExtraDecimals = 29,  // two more decimals in every formatted result
    DirectField = 30,    // every predicted field value by a direct sum
    DcResistance = 31,   // every conductor pixel at its DC resistance
    AllLetterC = 32,     // every conductor pixel classed as letter C
    // CalibValue is the skin correction of CalibLetter; the skin-depth
    // restriction also keeps 5 skin depths instead of 3.
    CalibCorrection = 33,
    NoSkinCorrection = 34,
    SkipLowSearchSteps = 35,
    CalibDepth = 36,  // CalibValue is the depth factor of CalibLetter
    MarkCorner = 37,  // an opened image gets a magenta pixel at (0, 0)
    CoilTurns = 38,
    StackedPairs = 39,
    // The C and Gp solve builds the alternative surface list; the L and Rs
    // solve gives every one of the 32 depth layers a resistance of its own.
    AlternativeModels = 44,
    SurfaceLayerOnly = 46,  // with 44: every pixel at its surface-layer value
};

// A typed switch number, or nothing when it is not one of the 50.
constexpr std::optional<Switch> SwitchFromNumber(int number) {
    if (number < 0 || number >= SwitchCount) return std::nullopt;
    return static_cast<Switch>(number);
}

constexpr int SwitchNumber(Switch s) {
    return static_cast<int>(s);
}

class OptionSwitches {
public:
    constexpr bool operator[](Switch s) const { return on_[Index(s)]; }
    constexpr void Set(Switch s, bool on) { on_[Index(s)] = on; }
    constexpr void Toggle(Switch s) { Set(s, !(*this)[s]); }

private:
    static constexpr std::size_t Index(Switch s) {
        return static_cast<std::size_t>(SwitchNumber(s));
    }
    std::array<bool, SwitchCount> on_{};
};

static_assert(SwitchNumber(Switch::SurfaceLayerOnly) < SwitchCount);
static_assert(!SwitchFromNumber(SwitchCount) && !SwitchFromNumber(-1));

}  // namespace zelko
