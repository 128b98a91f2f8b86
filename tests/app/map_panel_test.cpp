// How the map shows on the panel: the pixel-width box, the conductor total,
// a finished map, and how far an unfinished build got.
#include "app/map_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/rebuild.h"
#include "app/region_paint.h"
#include "common/program_fixture.h"
#include "core/panel_values.h"
#include "support/number_text.h"

namespace zelko {
namespace {

// Metres in an inch; pixel widths are stored in metres and shown in inches.
constexpr double Inch = 0.0254;

// Before a build, the four readout labels are set to "stale". This lets the tests tell whether the
// build cleared every one of them.
class MapPanelTest : public ::testing::Test, public test::ProgramFixture {
protected:
    void StaleReadouts() {
        for (TextLabel* label :
             {&prog.Panel.Label17, &prog.Panel.Label36, &prog.Panel.Label39, &prog.Panel.Label40})
            label->Text = "stale";
    }
    bool ReadoutsCleared() const {
        const PanelModel& p = prog.Panel;
        return p.Label17.Text.empty() && p.Label36.Text.empty() && p.Label39.Text.empty() &&
               p.Label40.Text.empty();
    }
};

TEST_F(MapPanelTest, PixelWidthIsShownInInchesOnlyForBuiltMaps) {
    struct Case {
        double width;
        bool editable;
        const char* boxBefore;
        double stored;
        const char* boxAfter;
    };
    // Worked rows: 0.0254*0.0125 m is 0.0125 in, shown with eight decimals as 0.01250000 in, and
    // 0.001 m / 0.0254 gives 0.03937008 in. A zero width blanks the box, and a negative one is
    // stored as 0 and blanks it too. An editable positive width leaves the typed text untouched.
    const Case cases[] = {
        {0.0254 * 0.0125, false, "x", 0.0254 * 0.0125, "0.01250000 in"},
        {0.001, false, "x", 0.001, "0.03937008 in"},
        {0.0, false, "x", 0.0, ""},
        {-0.5, true, "x", 0.0, ""},
        {0.0001, true, "0.1mm", 0.0001, "0.1mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxAfter);
        prog.Panel.EditBoxPixelWidth.Text = c.boxBefore;
        ApplyPixelWidth(prog, c.width, c.editable);
        EXPECT_EQ(prog.Map.PixelWidth, c.stored);
        EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, c.boxAfter);
        // The box is enabled exactly when the width is editable, meaning no built map has fixed
        // it.
        EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Enabled, c.editable);
    }
}

TEST_F(MapPanelTest, ACompletedMapIsRedrawnAndShowsItsConductorTotal) {
    int redraws = 0;
    // RefreshDisplay is replaced by a counter so the test sees exactly one redraw.
    prog.RefreshDisplay = [&] { ++redraws; };
    prog.Panel.TabIndex = TabCoaxial;
    const int shows = ui.PanelShows;
    prog.Map.CondCount = 1234;
    ShowCompletedMap(prog);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ui.PanelShows, shows + 1);
    // Showing a completed map leaves the tab where it was.
    EXPECT_EQ(prog.Panel.TabIndex, TabCoaxial);
    EXPECT_EQ(prog.Panel.Label31.Text, "1234");
}

TEST_F(MapPanelTest, ARebuildShowsTheLockedPixelWidthTheTotalAndClearsTheReadouts) {
    prog.Panel.CheckBoxRestrict.Checked = false;
    StaleReadouts();
    ASSERT_EQ(RebuildFromPanel(prog), PanelValid);
    // The default round twinlead at 1000 pixels: 13 pixels to the radius.
    EXPECT_DOUBLE_EQ(prog.Map.PixelWidth, 0.025 * Inch / 13);
    EXPECT_FALSE(prog.Panel.EditBoxPixelWidth.Enabled);
    // The width locked by the build is shown in inches with eight decimals, and the box is
    // disabled so it cannot be edited against the built map.
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text,
              FixedText(prog.Map.PixelWidth / Inch, 0, 8) + " in");
    EXPECT_EQ(prog.Panel.Label31.Text, std::to_string(prog.Map.CondCount));
    EXPECT_TRUE(ReadoutsCleared());
    EXPECT_EQ(prog.Map.SavedColor, prog.Map.MapColor);
}

TEST_F(MapPanelTest, AnUnfinishedBuildShowsWhatItGotToAndFailsTheCommand) {
    const char* rangeError = "Range check error: MapColor[-1] outside 0..9";
    struct Case {
        BuildOutcome outcome;
        bool widthShown;
        bool readoutsCleared;
        const char* caption;  // of the one box shown
    };
    // BuildStep records how far the build got. At Started nothing is shown, Scaled shows the pixel
    // width but keeps the readouts, and Sizing also clears them. The third field is a caption:
    // when it is empty the box reads "Internal error", otherwise the given caption is used.
    const Case cases[] = {
        {{BuildStep::Started, rangeError, ""}, false, false, "Internal error"},
        {{BuildStep::Scaled, rangeError, ""}, true, false, "Internal error"},
        {{BuildStep::Sizing, rangeError, ""}, true, true, "Internal error"},
        {{BuildStep::Scaled, "A map of 9 GB would not fit.", "Map too large"},
         true,
         false,
         "Map too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.Message);
        // Once the width is shown, 0.001 m appears as 0.03937008 in. The conductor total is never
        // updated by an unfinished build, and every case sets ErrorFlag and shows one box.
        prog.Map.PixelWidth = 0.001;
        prog.Panel.EditBoxPixelWidth.Text = "typed";
        prog.Panel.EditBoxPixelWidth.Enabled = true;
        prog.Panel.Label31.Text = "old total";
        prog.Flags.ErrorFlag = false;
        ui.Boxes.clear();
        StaleReadouts();
        EXPECT_FALSE(ShowBuild(prog, c.outcome));
        EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, c.widthShown ? "0.03937008 in" : "typed");
        EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Enabled, !c.widthShown);
        EXPECT_EQ(ReadoutsCleared(), c.readoutsCleared);
        EXPECT_EQ(prog.Panel.Label31.Text, "old total");
        ASSERT_EQ(ui.Boxes.size(), 1u);
        EXPECT_EQ(ui.Boxes[0].Caption, c.caption);
        EXPECT_EQ(ui.Boxes[0].Text, c.outcome.Message);
        EXPECT_TRUE(prog.Flags.ErrorFlag);
    }
}

// Each developer switch that changes how a map is drawn or analysed turns on
// its own option and no other.
TEST_F(MapPanelTest, EachMapSwitchTurnsOnItsOwnOption) {
    const std::pair<Switch, bool MapOptions::*> drawing[] = {
        {Switch::CalibCorrection, &MapOptions::FiveSkinDepths},
        {Switch::MarkCorner, &MapOptions::MarkCorner},
        {Switch::CoilTurns, &MapOptions::CoilTurns},
        {Switch::StackedPairs, &MapOptions::StackedPairs},
    };
    const std::pair<Switch, bool RegionPaint::*> analysis[] = {
        {Switch::PaintVisitedPixels, &RegionPaint::VisitedPixels},
        {Switch::PaintActiveRegions, &RegionPaint::ActiveRegions},
    };
    // All switches from both tables are gathered and each is checked against both option sets. A
    // drawing switch must set no paint option, and the other way round.
    std::vector<Switch> all;
    for (auto [s, field] : drawing) all.push_back(s);
    for (auto [s, field] : analysis) all.push_back(s);
    for (Switch on : all) {
        SCOPED_TRACE(SwitchNumber(on));
        prog.Switches = OptionSwitches{};
        prog.Switches.Set(on, true);
        const MapOptions options = MapOptionsFromPanel(prog);
        const RegionPaint paint = RegionPaintFromSwitches(prog);
        for (auto [s, field] : drawing) EXPECT_EQ(options.*field, s == on) << SwitchNumber(s);
        for (auto [s, field] : analysis) EXPECT_EQ(paint.*field, s == on) << SwitchNumber(s);
    }
}

TEST_F(MapPanelTest, ARebuildThatDrawsOutsideItsMapFailsAsARangeError) {
    // One wire with a jacket and a skew that moves the second jacket out of
    // the map: the scale was chosen and the map sized before the drawing met
    // the edge.
    prog.Panel.CheckBoxOneWire.Checked = true;
    prog.Panel.EditBoxInsulationDiameter.Text = "0.08";
    prog.Panel.EditBoxVerticalSkew.Text = "0.5";
    ReadAllPanelValues(prog);
    StaleReadouts();
    prog.Panel.Label31.Text = "old total";
    // The scale was chosen and the map sized before the error. So the width box shows the locked
    // width and the readouts are cleared, as at the Sizing step, while the conductor total keeps
    // its old text.
    EXPECT_EQ(RebuildFromPanel(prog), BuildFailed);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Caption, "Internal error");
    EXPECT_EQ(ui.Boxes[0].Text.rfind("Range check error: ", 0), 0u) << ui.Boxes[0].Text;
    EXPECT_FALSE(prog.Panel.EditBoxPixelWidth.Enabled);
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text,
              FixedText(prog.Map.PixelWidth / Inch, 0, 8) + " in");
    EXPECT_TRUE(ReadoutsCleared());
    EXPECT_EQ(prog.Panel.Label31.Text, "old total");
}

// A rebuild's check reports one box: bad geometry outranks a bad pixel
// total, which outranks a bad frequency. Each box keeps its own words and
// caption, and goes on to name the value it refuses.
TEST_F(MapPanelTest, ARefusedPanelShowsTheBoxOfTheWeightiestCheck) {
    struct Case {
        const char* diameter;
        const char* pixels;
        const char* frequency;
        int check;
        const char* caption;
        const char* text;
    };
    // The rows peel the checks from heaviest down. A zero diameter wins over a bad frequency, a
    // 1-pixel total wins over one too, and only then does the frequency itself refuse. Only the
    // geometry box carries a caption. 1e21 MHz lies just past the 1e20 MHz limit.
    const Case cases[] = {
        {"0", "1000", "0", InvalidGeometry, "Invalid geometry",
         "Error in dimension: The wire diameter 0 in is not larger than 0."},
        {"0.05", "1", "0", InvalidPixelTotal, "",
         "Invalid pixel total: The conductor pixel total 1 is below 2."},
        {"0.05", "1000", "abc", InvalidFrequency, "",
         "Invalid frequency: The frequency \"abc\" is not a number of MHz."},
        {"0.05", "1000", "1e21", InvalidFrequency, "",
         "Invalid frequency: The frequency 1e21 MHz is out of range: it must lie between 1e-20 "
         "and 1e20 MHz."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prog.Panel.EditBoxWireDiameter.Text = c.diameter;
        prog.Panel.EditBoxTotalConductorPixels.Text = c.pixels;
        prog.Panel.EditBoxFrequency.Text = c.frequency;
        ui.Boxes.clear();
        // RebuildFromPanel returns the code of the check that refused the panel.
        EXPECT_EQ(RebuildFromPanel(prog), c.check);
        ASSERT_EQ(ui.Boxes.size(), 1u);
        EXPECT_EQ(ui.Boxes[0].Caption, c.caption);
        EXPECT_EQ(ui.Boxes[0].Text, c.text);
    }
}

}  // namespace
}  // namespace zelko
