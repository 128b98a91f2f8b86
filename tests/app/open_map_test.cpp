// Opening and rebuilding a user map as the commands run it: what the panel,
// the status line, the boxes, the flags and the results show of an import.
#include "app/open_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/program_fixture.h"
#include "common/rgb_image_of.h"

namespace zelko {
namespace {

constexpr std::uint32_t White = 0xFFFFFF;

using test::ImageOf;

// Red and blue conductors on white: two conductor pixels, three colours.
RgbImage SmallPair() {
    return ImageOf(3, 2, {ColourRed, White, White, White, White, ColourBlue});
}

class OpenMapTest : public ::testing::Test, public test::ProgramFixture {
protected:
    std::string Write(const std::string& name, const RgbImage& picture) {
        const std::string path = folder.PathOf(name);
        EXPECT_TRUE(codec.Encode(picture, path, ImageFormat::Bmp)) << name;
        return path;
    }
    void Forget() {
        ui.Boxes.clear();
        ui.StatusLines.clear();
        prog.Results.InductanceL = 1e-6;
        prog.Results.CValue = 1e-10;
    }
    bool StatusShown(const std::string& text) const {
        return std::find(ui.StatusLines.begin(), ui.StatusLines.end(), text) !=
               ui.StatusLines.end();
    }
};

TEST_F(OpenMapTest, AnOpenedMapShowsItsScaleTotalAndMaterials) {
    struct Case {
        const char* file;
        const char* box;  // EditBoxPixelWidth afterwards
        const char* number;
        const char* unit;
        double entered;  // EnteredPixelWidth: the box read as if typed (empty: -1 inch)
    };
    const Case cases[] = {
        {"Usermap Pair (0.1mm).bmp", "0.1mm", "0.1", "MM", 0.0001},
        {"Usermap Pair.bmp", "", "", "", -0.0254},
        {"Usermap Wire (3 furlongs).bmp", "", "3", "FURL", -0.0254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Forget();
        prog.Panel.EditBoxPixelWidth.Text = "typed";
        prog.Panel.EditBoxPixelWidth.Enabled = false;
        prog.Panel.TabIndex = TabRoundTwinlead;
        prog.Panel.Label17.Text = "stage";
        OpenMapFile(prog, Write(c.file, SmallPair()));
        EXPECT_TRUE(ui.Boxes.empty());
        EXPECT_FALSE(prog.Flags.ErrorFlag);
        EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, c.box);
        EXPECT_TRUE(prog.Panel.EditBoxPixelWidth.Enabled);
        EXPECT_EQ(prog.Entry.LastNumberText, c.number);
        EXPECT_EQ(prog.Entry.LastUnitText, c.unit);
        EXPECT_NEAR(prog.Values.EnteredPixelWidth, c.entered, 1e-12);
        EXPECT_EQ(prog.Panel.Label31.Text, "2");
        EXPECT_EQ(prog.Panel.Label17.Text, "");
        EXPECT_TRUE(StatusShown("Searching map"));
        // Its three colours and the no-current colour of the skin-depth restriction.
        EXPECT_EQ(ui.LastStatus(), "4 colors found");
        EXPECT_EQ(prog.Panel.TabIndex, TabMaterials);
        EXPECT_EQ(prog.Materials.Swatches.Rects.size(), 4u + 1u);  // and the large swatch
        EXPECT_EQ(prog.Results.InductanceL, 0);
        EXPECT_EQ(prog.Results.CValue, 0);
    }
}

TEST_F(OpenMapTest, AFileThatCannotBeReadKeepsTheMapItsScaleAndItsResults) {
    OpenMapFile(prog, Write("Usermap Good (1mm).bmp", SmallPair()));
    ASSERT_TRUE(ui.Boxes.empty());
    Forget();
    prog.Panel.Label17.Text = "stage";
    const std::string path = folder.PathOf("Usermap Missing (2mm).bmp");
    OpenMapFile(prog, path);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Text, "Exception Raised on file " + path);
    EXPECT_EQ(ui.Boxes[0].Caption, "zelko");
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Panel.Label17.Text, "");
    EXPECT_EQ(prog.Entry.NameLengthText, "1mm");
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, "1mm");
    EXPECT_EQ(prog.Results.InductanceL, 1e-6);
    EXPECT_EQ(prog.Results.CValue, 1e-10);
    EXPECT_FALSE(StatusShown("Searching map"));

    // A face without an imaging library reads no file at all.
    ui.Boxes.clear();
    prog.Codec = nullptr;
    const std::string good = folder.PathOf("Usermap Good (1mm).bmp");
    OpenMapFile(prog, good);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Text, "Exception Raised on file " + good);
}

// A map may hold 255 colours. An image of more is refused with a box naming
// the limit and ErrorFlag, and the map before it, its kind and its results
// stay. (It used to replace the map incompletely, which the next solve met
// as a range error.)
TEST_F(OpenMapTest, AMapWithMoreColoursThanAMapMayHoldIsRefusedAndTheOldMapStays) {
    std::vector<std::uint32_t> colours;
    for (int k = 0; k < 257; ++k) colours.push_back(static_cast<std::uint32_t>(k) * 40503u);
    OpenMapFile(prog, Write("Usermap Kept (1mm).bmp", SmallPair()));
    const std::vector<std::uint32_t> kept = prog.Map.MapColor;
    Forget();
    prog.Panel.TabIndex = TabRoundTwinlead;
    const std::string path = Write("Usermap Many (1mm).bmp", ImageOf(257, 1, colours));
    EXPECT_EQ(OpenMapFile(prog, path), OpenOutcome::TooManyColours);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Text.rfind("More than 255 colours in " + path +
                                         ": a map may hold at most 255 distinct colours.",
                                     0),
              0u);
    EXPECT_EQ(ui.Boxes[0].Caption, "zelko");
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Panel.TabIndex, TabRoundTwinlead);
    EXPECT_EQ(prog.Map.MapColor, kept);
    EXPECT_EQ(prog.Map.MapTitle, "Kept");
    EXPECT_EQ(prog.Results.InductanceL, 1e-6);
    EXPECT_EQ(prog.Results.CValue, 1e-10);
}

TEST_F(OpenMapTest, ARebuildUsesTheKeptImageAndShowsTheMaterials) {
    prog.Panel.TabIndex = TabResults;
    RebuildUserMap(prog);  // nothing kept yet
    EXPECT_EQ(prog.Panel.TabIndex, TabResults);
    EXPECT_TRUE(ui.Boxes.empty());

    OpenMapFile(prog, Write("Usermap Kept.bmp", SmallPair()));
    prog.Panel.TabIndex = TabResults;
    prog.Panel.Label31.Text.clear();
    prog.UserMap.RescaleIndex = Rescale200;
    RebuildUserMap(prog);
    EXPECT_EQ(prog.Map.Uwid, 6);
    EXPECT_EQ(prog.Panel.TabIndex, TabMaterials);
    EXPECT_EQ(prog.Panel.Label31.Text, std::to_string(prog.Map.CondCount));
    EXPECT_TRUE(ui.Boxes.empty());
}

}  // namespace
}  // namespace zelko
