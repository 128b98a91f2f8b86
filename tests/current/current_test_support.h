#pragma once
// Small maps drawn from text for the current solver's tests, and the map
// analysis every solve runs first.
#include <cstdint>
#include <string>
#include <vector>

#include "common/recording_hook.h"
#include "common/recording_ui.h"
#include "core/constants.h"
#include "core/core.h"
#include "current/current_state.h"
#include "current/lrs_solve.h"
#include "map/builder_primitives.h"
#include "map/colour_table.h"
#include "map/map_analysis.h"
#include "map/map_grid.h"
#include "map/map_options.h"
#include "results/result_record.h"
#include "support/number_text.h"
#include "support/units.h"

namespace zelko::test {

constexpr std::uint32_t ColourAluminiumFloat = 0xE0E01F;  // (31, 224, 224), floating
constexpr std::uint32_t ColourGoldFloat = 0xE0E000;       // (0, 224, 224), floating

// '.' vacuum, '+' copper at +1 V, '-' copper at -1 V, 'g' copper at 0 V,
// 'f' floating copper, 'a' floating aluminium, 'n' the no-current colour.
inline std::uint32_t ColourOfChar(char c) {
    switch (c) {
        case '+': return ColourRed;
        case '-': return ColourBlue;
        case 'g': return ColourGreen;
        case 'f': return ColourCyan;
        case 'a': return ColourAluminiumFloat;
        case 'n': return NoCurrentColour;
        default: return ColourBlack;
    }
}

template <class UiType>
struct CurrentFixture {
    UiType ui;
    Core core{ui};
    ColourTable table;
    MapGrid map;
    FieldRegions regions;
    ResultRecord results;
    CurrentState state;
    RecordingHook hook;
    ResistanceModelChoices model;  // the developer choices the solve is given
    std::uint64_t freeMemory = 8ull << 30;
    double clock = 100.0;

    CurrentFixture() {
        LoadBuiltInColours(table);
        core.Clock = [this] { return clock; };
        core.Omega = TwoPiMega;  // 1 MHz
        core.Panel.UpDown1.Position = 2;
    }

    void SetFrequencyMHz(double mhz) {
        core.Values.FrequencyMHz = mhz;
        core.Omega = mhz * TwoPiMega;
    }

    // Paints the rows (all of one length) into a fresh map with the given
    // pixel width; `extraColours` are registered in the palette as well
    // without being drawn (colours left over from an earlier build).
    void Draw(const std::vector<std::string>& rows, double pixelWidth,
              const std::vector<std::uint32_t>& extraColours = {}) {
        const int width = static_cast<int>(rows.at(0).size());
        const int height = static_cast<int>(rows.size());
        map.PalCount = 0;
        ResetMap(map, table, false);
        EXPECT_TRUE(AllocateMap(map, width, height));
        for (std::uint32_t c : extraColours) PaletteIndexOf(map, table, c);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t colour = ColourOfChar(rows[y].at(x));
                PaletteIndexOf(map, table, colour);
                map.MapColor[x + y * width] = colour;
            }
        BuildMaterials(map, table, false);
        map.SavedColor = map.MapColor;
        SetPixelWidth(map, pixelWidth);
        ShowPixelWidth();
    }

    // The pixel-width box as the panel shows a built map's width: Options()
    // reads whether it holds one.
    void ShowPixelWidth() {
        core.Panel.EditBoxPixelWidth.Text =
            map.PixelWidth > 0 ? FixedText(map.PixelWidth / MetresPerInch, 0, 8) + " in" : "";
    }

    // The map options the control layer would read from this fixture's panel.
    MapOptions PanelMapOptions() const { return {core.Panel.CheckBoxRestrict.Checked, core.Omega}; }

    // The options the control layer would give the solve for this fixture's
    // panel state: its thread count, frequency, model and pixel width.
    LrsOptions Options() const {
        LrsOptions options;
        options.Threads = core.Panel.UpDown1.Position;
        options.PixelWidthGiven = !core.Panel.EditBoxPixelWidth.Text.empty();
        options.Omega = core.Omega;
        options.Model = model;
        options.AvailableMemory = freeMemory;
        return options;
    }

    // The solve; a solved run's figures go into `results` as the control
    // layer writes them.
    LrsSummary SolveNow() {
        const LrsSummary summary = SolveLRs(Options(), map, table, state, hook);
        if (summary.Ended == LrsEnd::Solved) {
            results.InductanceL = summary.Figures.InductanceL;
            results.ResistanceRs = summary.Figures.ResistanceRs;
            if (summary.Figures.HasPlus) {
                results.PlusVoltError = summary.Figures.PlusVoltError;
                results.GroundReturn = summary.Figures.GroundReturn;
            }
        }
        return summary;
    }

    // What the solve commands run before SolveLRs.
    bool Analyse() {
        SilentHook analysis;  // the solve's own steps are numbered from 1 in `hook`
        if (!IndexMap(map, table, analysis).Accepted) return false;
        if (!FindFieldRegions(map, regions, RegionPaint{}, analysis).Accepted) return false;
        UnmarkRegions(map);
        return true;
    }

    // Index of the conductor list entry at (x, y), or -1.
    int PixelAt(int x, int y) const {
        for (int j = 0; j < map.CondCount; ++j)
            if (map.CondX[j] == x && map.CondY[j] == y) return j;
        return -1;
    }
};

using CurrentFixtureBase = CurrentFixture<RecordingUi>;

}  // namespace zelko::test
