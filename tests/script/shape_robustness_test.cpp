// Cross sections that cannot be built, and values beyond what the program can
// hold, as a script gives them: each solve is refused with a box that names
// the values, never solved as the shape the builder happened to draw and
// never ended by a range error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_fixture.h"
#include "common/rgb_image_of.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

// A script in a fresh program, with a small pixel total so that a solve the
// program should have refused is quick to find out.
struct JobRun {
    test::ProgramFixture f;

    explicit JobRun(const std::string& text) {
        f.prog.Flags.StartupScriptChecked = true;
        RunScriptFile(f.prog, f.folder.Write("job.txt", "TOT 60\n" + text));
    }

    // The boxes shown with this caption, in order.
    std::vector<std::string> Boxes(const std::string& caption) const {
        std::vector<std::string> texts;
        for (const test::ShownBox& box : f.ui.Boxes)
            if (box.Caption == caption) texts.push_back(box.Text);
        return texts;
    }
    bool InternalError() const {
        return !Boxes("Internal error").empty() ||
               f.prog.Script.FailedReason.find("internal error") != std::string::npos;
    }
};

struct ShapeCase {
    const char* script;
    const char* lead;  // the box's caption and the words before its reason
    const char* box;
};

// "CAPTION: TEXT", or TEXT alone under no caption.
std::string Shown(const test::ShownBox& box) {
    return box.Caption.empty() ? box.Text : box.Caption + ": " + box.Text;
}

void ExpectRefused(const ShapeCase& c) {
    SCOPED_TRACE(c.script);
    JobRun run(c.script);
    std::vector<std::string> boxes;
    for (const test::ShownBox& box : run.f.ui.Boxes) boxes.push_back(Shown(box));
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(c.lead) + c.box});
    EXPECT_FALSE(run.InternalError()) << run.f.prog.Script.FailedReason;
    EXPECT_FALSE(run.f.prog.Flags.SolveSucceeded);
    EXPECT_TRUE(run.f.ui.Summaries.empty());
}

// Wires drawn over each other, planes through wires and a coaxial centre
// through its shield used to solve to figures like any other line's.
TEST(ShapeRobustnessTest, ShapesThatCannotBeBuiltAreRefusedNamingTheirValues) {
    const char* geometry = "Invalid geometry: Error in dimension: ";
    const ShapeCase cases[] = {
        {"TWI\nDIA 10mm\nSEP 5mm\nSOL\n", geometry,
         "The +1 V wire and the -1 V wire would overlap: the wire separation 5mm and the vertical "
         "skew 0.0 in put their centres too close for the wire diameter 10mm."},
        {"TWI\nSEP -1\nSOL\n", geometry, "The wire separation -1 in is negative."},
        {"TWI\nBOX 15 Y\nBOX 21 Y\nSEP 0.04\nSOL\n", geometry,
         "The +1 V wire and the grounded wire would overlap: the wire separation 0.04 in and the "
         "vertical skew 0.0 in put their centres too close for the wire diameter 0.05 in."},
        {"SQU\nSEP 0.05\nSOL\n", geometry,
         "The +1 V wire and the -1 V wire would overlap: the wire separation 0.05 in and the "
         "vertical skew 0.0 in put their centres too close for the wire width 0.06 in and the wire "
         "height 0.02 in."},
        {"TWI\nBOX 10 Y\nTOP 0\nSOL\n", geometry,
         "The top plane would pass through the +1 V wire: the top distance 0 in puts it across "
         "the wire, which lies from 0.025 in below to 0.025 in above the wires' centre line."},
        {"SQU\nBOX 12 Y\nSID 2.5mm\nSOL\n", geometry,
         "A side plane would pass through the +1 V wire: the side distance 2.5mm puts it across "
         "the wire, which lies from 3.302 mm left to 1.778 mm left of the middle."},
        {"COA\nCEN 1mm\nINN 3mm\nOUT 4mm\nSKE 2mm\nSOL\n", geometry,
         "The centre conductor would pass into the shield: the vertical skew 2mm moves it off the "
         "axis by more than the room around it, half of the shield inner diameter 3mm less half "
         "of the centre conductor diameter 1mm."},
        {"COA\nBOX 15 Y\nSKE 0.05\nSOL\n", geometry,
         "The two centre conductors would overlap: with \"2 wire\" ticked each lies the vertical "
         "skew 0.05 in off the axis, which must be at least half of the centre conductor "
         "diameter 0.2 in (or 0, for one centre)."},
    };
    for (const ShapeCase& c : cases) ExpectRefused(c);
}

// What a user types into a box is read as -1 when it is not a number, which
// the skew and a plane's distance took as meant.
TEST(ShapeRobustnessTest, BoxesThatHoldNoNumberAreRefusedNotReadAsMinusOne) {
    struct Case {
        EditBox PanelModel::*box;
        const char* typed;
        const char* script;
        const char* text;
    };
    const Case cases[] = {
        {&PanelModel::EditBoxVerticalSkew, "1-2", "TWI\nSOL\n",
         "The vertical skew \"1-2\" is not a number."},
        {&PanelModel::EditBoxTopDistance, "x1", "TWI\nBOX 10 Y\nSOL\n",
         "The top distance \"x1\" is not a number."},
        {&PanelModel::EditBoxWireSeparation, "--1", "SQU\nSOL\n",
         "The wire separation \"--1\" is not a number."},
        {&PanelModel::EditBoxVerticalSkew, "1.2.3mm", "COA\nSOL\n",
         "The vertical skew \"1.2.3mm\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::ProgramFixture f;
        f.prog.Flags.StartupScriptChecked = true;
        (f.prog.Panel.*c.box).Text = c.typed;
        RunScriptFile(f.prog, f.folder.Write("job.txt", std::string("TOT 60\n") + c.script));
        std::vector<std::string> boxes;
        for (const test::ShownBox& box : f.ui.Boxes) boxes.push_back(Shown(box));
        EXPECT_EQ(boxes, std::vector<std::string>{std::string("Invalid geometry: Error in "
                                                              "dimension: ") +
                                                  c.text});
        EXPECT_TRUE(f.ui.Summaries.empty());
    }
}

// Values the arithmetic of a build cannot take ended in range errors
// ("pixel count[0] outside 0..-1"); each is refused with what to change.
TEST(ShapeRobustnessTest, ValuesBeyondWhatABuildCanTakeAreRefusedNotRangeErrors) {
    const char* tooLarge =
        "A length of the cross section would be more than 2147483647 pixels long at the pixel "
        "width its conductors set: its lengths lie too far apart for one map.";
    const ShapeCase cases[] = {
        {"COA\nCEN 1mm\nINN 3mm\nOUT 2mm\nSOL\n", "Invalid geometry: Error in dimension: ",
         "The shield outer diameter 2mm is not larger than the shield inner diameter 3mm."},
        {"FRE 1e308\nSOL\n", "Invalid frequency: ",
         "The frequency 1e308 MHz is out of range: it must lie between 1e-20 and 1e20 MHz."},
        {"TWI\nDIA 1e-308\nSOL\n", "Map too large: ", tooLarge},
        {"TWI\nSEP -1000 awg\nSOL\n", "Map too large: ", tooLarge},
    };
    for (const ShapeCase& c : cases) ExpectRefused(c);
}

// A sweep step rebuilds the map from the panel. A refused rebuild used to
// leave the step to analyse whatever map was left (a second, misleading box,
// or a range error), or to solve a user map at any frequency; the step now
// gives no result, writes nothing, and shows the panel's box alone.
TEST(SweepRobustnessTest, ARefusedSweepStepSolvesNothingAndWritesNothing) {
    struct Case {
        const char* script;
        const char* file;  // a result file the step must not write
        const char* box;   // the one box shown: "CAPTION: TEXT"
    };
    const Case cases[] = {
        {"DIA 0\nLRS\n", "Default Inductances.txt",
         "Invalid geometry: Error in dimension: The wire diameter 0 in is not larger than 0."},
        {"NAM -15\nKEY &T\n", "Twinlead Inductances -15.txt",
         "Invalid geometry: Error in dimension: The wire separation -5mm is negative."},
        {"NAM -4\nKEY &T\n", "Twinlead Inductances -4.txt",
         "Invalid geometry: Error in dimension: The +1 V wire and the -1 V wire would overlap: "
         "the wire separation 6mm and the vertical skew 0.0 in put their centres too close for the "
         "wire diameter "
         "10mm."},
        {"OPE %Usermap Pair (0.1mm).bmp\nFRE 1e30\nLRS\n", "Default Inductances.txt",
         "Invalid frequency: The frequency 1e30 MHz is out of range: it must lie between 1e-20 "
         "and 1e20 MHz."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ProgramFixture f;
        f.prog.Flags.StartupScriptChecked = true;
        // A red and a blue wire apart on white.
        const std::uint32_t W = 0xFFFFFF, R = ColourRed, B = ColourBlue;
        ASSERT_TRUE(
            f.codec.Encode(test::ImageOf(5, 3, {W, W, W, W, W, W, R, W, B, W, W, W, W, W, W}),
                           f.folder.PathOf("Usermap Pair (0.1mm).bmp"), ImageFormat::Bmp));
        RunScriptFile(f.prog, f.folder.Write("job.txt", std::string("TOT 60\n") + c.script));
        std::vector<std::string> boxes;
        for (const test::ShownBox& box : f.ui.Boxes) boxes.push_back(Shown(box));
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(f.folder.Exists(c.file));
        EXPECT_TRUE(f.ui.Summaries.empty());
    }
}

}  // namespace
}  // namespace zelko
