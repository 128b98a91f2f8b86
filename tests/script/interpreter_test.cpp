/*
 * Tests the script interpreter. RunScriptFile runs a job.txt written into the fixture's folder,
 * and ExecuteLine runs a single line with the fixture's ScriptRun. A failing line sets ErrorFlag
 * and records its number, text and reason in prog.Script, and no later line runs; the next script
 * clears the flag without reading any lines. Other tests cover yes/no words, thread stepping,
 * folders, the rebuild and tone at the end of a script, TER and ERA, line and length limits, and
 * unit words. They also cover sweep stepping through SweepPoint and SweepStepText, and the PCB
 * keywords checked through RebuildFromPanel.
 */
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include "app/pcb_panel.h"
#include "app/rebuild.h"
#include "common/program_fixture.h"
#include "script/script_commands.h"
#include "script/sweep_command.h"
#include "support/value_parse.h"

namespace zelko {
namespace {

struct InterpreterTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;
    // Script state that ExecuteLine needs to run one line outside a script file.
    ScriptRun run;

    ScriptOutcome Run(const std::string& text) {
        return RunScriptFile(prog, f.folder.Write("job.txt", text));
    }
};

TEST_F(InterpreterTest, CommentsBlankLinesAndKeywordCase) {
    // Keywords are taken in any case and may be written out in full (frequency, Sep), while the
    // two letters FR are refused below; blanks and tabs separate words, and text after | is
    // ignored.
    EXPECT_EQ(Run("| only a comment\n\t  \t\nfrequency 10 | trailing comment\nSep\t5mm\n"),
              ScriptOutcome::Ran);
    EXPECT_FALSE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Panel.EditBoxFrequency.Text, "10");
    EXPECT_DOUBLE_EQ(prog.Values.FrequencyMHz, 10);
    EXPECT_EQ(prog.Panel.EditBoxWireSeparation.Text, "5mm");
    // 5mm is read in metres: 0.005.
    EXPECT_NEAR(prog.Values.WireSeparation, 0.005, 1e-15);
}

TEST_F(InterpreterTest, AnErrorStopsBeforeTheNextLineAndIsRemembered) {
    for (const char* bad : {"FR 10", "XYZ 1", "DEB x Y", "DEB 50 Y", "BOX one Y", "THR many"}) {
        prog.Flags.ErrorFlag = false;
        prog.Switches.Set(Switch{7}, false);
        Run(std::string("BEE\n") + bad + "\nDEB 7 Y\n");
        EXPECT_TRUE(prog.Flags.ErrorFlag) << bad;
        EXPECT_FALSE(prog.Switches[Switch{7}]) << bad;
        EXPECT_EQ(prog.Script.FailedLine, 2) << bad;
        // FailedText holds the line as the script wrote it.
        EXPECT_EQ(prog.Script.FailedText, bad);
    }
    // A script started while the flag is still set reads no lines (and clears it).
    Run("DEB 7 Y\n");
    EXPECT_FALSE(prog.Switches[Switch{7}]);
    EXPECT_FALSE(prog.Flags.ErrorFlag);
}

TEST_F(InterpreterTest, YesNoBoxesAndSwitches) {
    // Only Y or T, in either case, turn a box or switch on: yes leaves the box unchecked, and n
    // clears one.
    Run("RES yes\n");
    EXPECT_FALSE(prog.Panel.CheckBoxRestrict.Checked);
    Run("RES Y\nBOX 30 n\nBOX 12 t\nDEB 24 T\nDEB 3 y\n");
    EXPECT_TRUE(prog.Panel.CheckBoxRestrict.Checked);
    EXPECT_FALSE(prog.Panel.CheckBoxAirDielectric.Checked);
    EXPECT_TRUE(prog.Panel.CheckBoxAddSidePlanes.Checked);
    // Label37 lists the switches that are on, lowest first, joined by commas.
    EXPECT_EQ(prog.Panel.Label37.Text, "3,24");

    // An unknown box number beeps, and the script goes on.
    int beeps = f.ui.Beeps;
    Run("BOX 5 Y\nDEB 4 Y\n");
    EXPECT_EQ(f.ui.Beeps, beeps + 1);
    EXPECT_TRUE(prog.Switches[Switch{4}]);
}

TEST_F(InterpreterTest, ThreadCountIsClampedAndSteps) {
    struct Case {
        const char* Line;
        int Threads;
    };
    // The fixture's machine has 2 processors.
    for (Case c : {Case{"THR 0", 1}, Case{"THR 500", 2}, Case{"THR 1", 1}, Case{"THR +", 2},
                   Case{"THR +", 2}, Case{"THR -", 1}, Case{"THR -", 1}}) {
        // The fixture has 2 processors, so THR 0 gives 1 and THR 500 gives 2, + stops at 2 and -
        // stops at 1; the DEB 1 Y after the THR line shows the script went on.
        Run(std::string(c.Line) + "\nDEB 1 Y\n");
        EXPECT_FALSE(prog.Flags.ErrorFlag) << c.Line;
        EXPECT_EQ(prog.Panel.UpDown1.Position, c.Threads) << c.Line;
        EXPECT_TRUE(prog.Switches[Switch{1}]);
        prog.Switches.Set(Switch{1}, false);
    }
    EXPECT_EQ(prog.Panel.Label43.Text, " - 1 thread");
}

TEST_F(InterpreterTest, NamesFoldersAndPercentPaths) {
    // NAM keeps the blank inside the name; FOL appends / when the folder has no trailing
    // separator, keeps a trailing backslash as given, and with no word empties ProgDir.
    Run("NAM my line\nFOL /data/runs\n");
    EXPECT_EQ(prog.Panel.EditBoxName.Text, "my line");
    EXPECT_EQ(prog.ProgDir, "/data/runs/");
    Run("FOL C:\\runs\\\n");
    EXPECT_EQ(prog.ProgDir, "C:\\runs\\");
    Run("FOL\n");
    EXPECT_EQ(prog.ProgDir, "");
}

TEST_F(InterpreterTest, TheEndOfAScriptRebuildsAndSoundsItsTone) {
    prog.Flags.RebuildPending = false;
    // FRE 2 changes the frequency box only, so Omega keeps the 2 pi x 1e7 it had before.
    Run("FRE 2\nDEB 3 Y\n");
    EXPECT_FALSE(prog.Flags.ScriptRunning);
    // The stale map was not marked by FRE, so no rebuild set Omega.
    EXPECT_DOUBLE_EQ(prog.Omega, 62831853.071795866);
    ASSERT_FALSE(f.ui.Waves.empty());
    // 90 Hz looping tone, then the 1 ms tone that ends it.
    EXPECT_EQ(f.ui.Waves[f.ui.Waves.size() - 2]->size(), 46u + 11025u);
    // The end of a script also sets the main repaint countdown to 2.
    EXPECT_EQ(f.prog.Timer.MainRepaintCountdown, 2);

    // DIA marks the map stale, so the rebuild at the end of the script sets Omega from the box's 2
    // MHz: 2 x TwoPiMega.
    Run("DIA 0.04\n");
    EXPECT_FALSE(prog.Flags.RebuildPending);
    EXPECT_DOUBLE_EQ(prog.Omega, 2 * TwoPiMega);
}

TEST_F(InterpreterTest, TerminateAndEraseEndTheProgramAtOnce) {
    size_t waves = f.ui.Waves.size();
    // TER ends the run before the next line and sounds no end tone.
    EXPECT_EQ(Run("TER\nDEB 3 Y\n"), ScriptOutcome::Ended);
    EXPECT_TRUE(f.ui.Terminated);
    EXPECT_FALSE(prog.Switches[Switch{3}]);
    EXPECT_EQ(f.ui.Waves.size(), waves);

    // ERA deletes the running script file itself; the lines before it have already run.
    EXPECT_EQ(Run("DEB 2 Y\nERA\n"), ScriptOutcome::Ended);
    EXPECT_FALSE(f.folder.Exists("job.txt"));
    EXPECT_TRUE(prog.Switches[Switch{2}]);
}

TEST_F(InterpreterTest, LineLimits) {
    std::string lines;
    for (int i = 0; i < 1001; ++i) lines += "DEB 3 Y\n";
    // 1001 lines is one too many: the whole script is refused before any line runs, so switch 3
    // stays off.
    EXPECT_EQ(Run(lines), ScriptOutcome::TooLong);
    EXPECT_FALSE(prog.Switches[Switch{3}]);
    EXPECT_EQ(RunScriptFile(prog, f.folder.PathOf("missing.txt")), ScriptOutcome::Unreadable);
    // A line holds 255 characters: one whose name runs past them stops the
    // script there, where the name was cut to the 251 characters that fit.
    Run("NAM " + std::string(251, 'n') + "XYZ\n");
    // NAM and 251 n's fill the 255 characters; the extra XYZ refuses the line, so the name box
    // keeps Default.
    EXPECT_EQ(prog.Panel.EditBoxName.Text, "Default");
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_NE(prog.Script.FailedReason.find("the line is longer than 255 characters"),
              std::string::npos)
        << prog.Script.FailedReason;
}

TEST_F(InterpreterTest, RunScriptTakesTheFileNamedInThePanel) {
    f.folder.Write("StartupScript.txt", "DEB 11 Y\n");
    f.folder.Write("Default.txt", "DEB 12 Y\n");
    prog.Flags.StartupScriptChecked = false;
    // With the startup box unchecked, RunScript runs StartupScript.txt; with it checked, it runs
    // Default.txt.
    RunScript(prog);
    EXPECT_TRUE(prog.Switches[Switch{11}]);
    prog.Flags.StartupScriptChecked = true;
    RunScript(prog);
    EXPECT_TRUE(prog.Switches[Switch{12}]);

    // Refused while a solve runs, and while another script runs.
    prog.Switches.Set(Switch{12}, false);
    // Neither refusal runs the file; only the running-script case is checked for its message box.
    prog.Flags.SolveInProgress = true;
    RunScript(prog);
    EXPECT_FALSE(prog.Switches[Switch{12}]);
    prog.Flags.SolveInProgress = false;
    prog.Flags.ScriptRunning = true;
    RunScript(prog);
    EXPECT_FALSE(prog.Switches[Switch{12}]);
    EXPECT_EQ(f.ui.Boxes.back().Text, "Denied.  A script is running.");
}

TEST_F(InterpreterTest, OpeningAMapForgetsTheOldResultsUnlessTheFileCannotBeRead) {
    prog.Results.InductanceL = 1e-6;
    prog.Results.CValue = 1e-10;
    prog.Results.ResistanceRs = 2;
    prog.Flags.RebuildPending = false;
    // A missing image sets the error and leaves the results and the current map as they were.
    Run("OPE %Usermap Missing.bmp\n");
    EXPECT_EQ(prog.Results.InductanceL, 1e-6);
    // The map that stays keeps its kind: taken for a user map, it would be
    // rebuilt from an image that was never read.
    EXPECT_EQ(prog.Map.MapKind, MapKindRoundTwinlead);
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    prog.Flags.ErrorFlag = false;

    // A 4 x 3 image with three bytes per pixel, all 255: white.
    RgbImage image{4, 3, std::vector<std::uint8_t>(4 * 3 * 3, 255)};
    ASSERT_TRUE(f.codec.Encode(image, f.folder.PathOf("Usermap White.bmp"), ImageFormat::Bmp));
    Run("OPE %Usermap White.bmp\n");
    // The title is the file name after Usermap, without its extension; opening clears L and C but
    // keeps Rs.
    EXPECT_EQ(prog.Map.MapTitle, "White");
    EXPECT_EQ(prog.Results.InductanceL, 0);
    EXPECT_EQ(prog.Results.CValue, 0);
    EXPECT_EQ(prog.Results.ResistanceRs, 2);
}

TEST(SweepStepTextTest, TenDecimalsCutToElevenCharactersThenTheUnit) {
    struct Case {
        double V;
        const char* Unit;
        bool Integer;
        const char* Text;
    };
    // 1.2589254117941673 with ten decimals is 1.2589254117, cut to eleven characters as
    // 1.258925411 before MM; 10.0 loses two decimals to the cut; the integer form rounds 1258.9254
    // to 1259.
    for (Case c : {Case{1.0, "MM", false, "1.000000000MM"},
                   Case{1.2589254117941673, "MM", false, "1.258925411MM"},
                   Case{10.0, "", false, "10.00000000"}, Case{0.05, "IN", false, "0.050000000IN"},
                   Case{1258.9254, "", true, "1259"}}) {
        EXPECT_EQ(SweepStepText(c.V, c.Unit, c.Integer), c.Text);
    }
}

TEST_F(InterpreterTest, SweepArgumentsAreChecked) {
    // SWE takes a keyword, a count of steps and the steps per decade; a keyword that cannot be
    // swept, a count or per-decade value of 0 or less, or a word in place of a number stops the
    // line and leaves the box unchanged.
    for (const char* bad :
         {"SWE NAM 5 10", "SWE DIA 0 10", "SWE DIA 5 -1", "SWE DIA 5 0", "SWE DIA x 10"}) {
        prog.Flags.ErrorFlag = false;
        Run(std::string(bad) + "\n");
        EXPECT_TRUE(prog.Flags.ErrorFlag) << bad;
        EXPECT_EQ(prog.Panel.EditBoxWireDiameter.Text, "0.05") << bad;
    }
    // A negative value in the box runs no step.
    prog.Flags.ErrorFlag = false;
    // The sweep starts from the box's value, and a negative skew there stops it before any step.
    Run("SKE -0.1\nSWE SKE 5 10\n");
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Panel.EditBoxVerticalSkew.Text, "-0.1");
}

// A unit the box does not take stops its own line, glued to the number or
// apart, with the box a panel entry gets: it names the quantity and the unit.
// Read on as -1 inch it would have failed later, or not at all for a skew.
TEST_F(InterpreterTest, AnUnknownUnitStopsItsOwnLineNamingTheQuantity) {
    struct Case {
        const char* Line;
        const EditBox PanelModel::*Box;
        const char* Quantity;
        const char* Unit;
    };
    const Case cases[] = {
        {"CEN 36furlong", &PanelModel::EditBoxCenterConductorDia, "centre conductor diameter",
         "furlong"},
        {"CEN 36 furlong", &PanelModel::EditBoxCenterConductorDia, "centre conductor diameter",
         "furlong"},
        {"SKE -2ft", &PanelModel::EditBoxVerticalSkew, "vertical skew", "ft"},
        {"PIX 0.1 nm", &PanelModel::EditBoxPixelWidth, "pixel width", "nm"},
        {"SEP 2.4GHz", &PanelModel::EditBoxWireSeparation, "wire separation", "GHz"},
        {"FRE 2.4 THz", &PanelModel::EditBoxFrequency, "frequency", "THz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        prog.Flags.ErrorFlag = false;
        f.ui.Boxes.clear();
        // The box text before the line, compared with the text after it.
        const std::string before = (prog.Panel.*c.Box).Text;
        Run(std::string("BEE\n") + c.Line + "\nBEE\n");
        EXPECT_EQ(prog.Script.FailedLine, 2);
        EXPECT_NE(prog.Script.FailedReason.find(std::string("not a unit word: ") + c.Unit +
                                                "; the " + c.Quantity + " takes "),
                  std::string::npos)
            << prog.Script.FailedReason;
        // The failed-line reason and the single message box, captioned Unknown unit, both name the
        // quantity and the unit.
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        EXPECT_EQ(f.ui.Boxes[0].Caption, "Unknown unit");
        EXPECT_EQ(f.ui.Boxes[0].Text.rfind(std::string("The ") + c.Quantity + " \"", 0), 0u)
            << f.ui.Boxes[0].Text;
        EXPECT_NE(f.ui.Boxes[0].Text.find(std::string("ends in \"") + c.Unit + "\""),
                  std::string::npos)
            << f.ui.Boxes[0].Text;
        EXPECT_EQ((prog.Panel.*c.Box).Text, before);
    }
}

// Sweep steps on whole decades are the start's decimal moved, exactly: the
// factor multiplied up twenty times made 99999.99999 of 100000.
TEST(SweepPointTest, WholeDecadesAreExact) {
    struct Case {
        double Start;
        int Step;
        double PerDecade;
        double Value;
    };
    // For {7, 15, 2.5}, 15 / 2.5 = 6 whole decades, so 7e6; for {1e-6, 12, 2}, 6 decades give
    // exactly 1.
    const Case cases[] = {
        {1, 0, 4, 1},      {1, 4, 4, 10},     {1, 20, 4, 1e5},   {1, 24, 4, 1e6},
        {1, 36, 6, 1e6},   {0.3, 3, 3, 3},    {2.4, 10, 5, 240}, {1000, 9, 3, 1e6},
        {7, 15, 2.5, 7e6}, {50, 40, 10, 5e5}, {1e-6, 12, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " step " << c.Step << " of " << c.PerDecade);
        EXPECT_EQ(SweepPoint(c.Start, c.Step, c.PerDecade), c.Value);
    }
    // Between decades: the power of ten, to the last bit or so.
    EXPECT_NEAR(SweepPoint(1, 3, 4), 5.623413251903491, 1e-15);
    EXPECT_NEAR(SweepPoint(1, 23, 4), 562341.3251903491, 1e-9);
    // The exact 1e5 prints as 100000.0000, eleven characters.
    EXPECT_EQ(SweepStepText(SweepPoint(1, 20, 4), "", false), "100000.0000");
}

// The PCB keywords choose the structure and fill the PCB line tab; the next
// rebuild draws the line, or refuses dimensions it cannot draw.
TEST_F(InterpreterTest, PcbKeywordsChooseTheStructureAndItsDimensions) {
    struct Case {
        const char* keyword;
        PcbStructure structure;
    };
    for (const Case& c : {Case{"STR", PcbStructure::Stripline}, Case{"CPW", PcbStructure::Coplanar},
                          Case{"MIC", PcbStructure::Microstrip}}) {
        SCOPED_TRACE(c.keyword);
        // Each keyword on its own line switches the map to a PCB line of its structure.
        Run(std::string(c.keyword) + "\n");
        EXPECT_EQ(prog.Map.MapKind, MapKindPcbLine);
        EXPECT_EQ(PcbStructureOf(prog.Panel), c.structure);
    }
    // ABO 8mil is 8 x 25.4e-6 m and MAS 1mil is 25.4e-6 m; TAR sets the target impedance.
    Run("TRW 0.3mm\nTRT 35um\nSUB 0.16mm\nABO 8mil\nGAP 0.2mm\nEPS 3.5\nTAN 0.004\nPAI Y\nTOT 100\n"
        "ETC 60\nMAS 1mil\nMAE 3.8\nTAR 85\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag) << prog.Script.FailedReason;
    const PcbInputs in = PcbFromPanel(prog.Values, prog.Panel);
    EXPECT_NEAR(in.TraceWidth, 0.3e-3, 1e-15);
    EXPECT_NEAR(in.TraceThickness, 35e-6, 1e-15);
    EXPECT_NEAR(in.Substrate, 0.16e-3, 1e-15);
    EXPECT_NEAR(in.Above, 8 * 25.4e-6, 1e-15);
    EXPECT_NEAR(in.Gap, 0.2e-3, 1e-15);
    EXPECT_EQ(in.Permittivity, 3.5);
    EXPECT_EQ(in.TanDelta, 0.004);
    EXPECT_TRUE(in.Pair);
    EXPECT_EQ(in.EtchAngle, 60);
    EXPECT_NEAR(in.MaskThickness, 25.4e-6, 1e-15);
    EXPECT_EQ(in.MaskPermittivity, 3.8);
    EXPECT_EQ(prog.Values.TargetZo, 85);
    // With these values the rebuild draws conductors at the pixel width that PcbPixelWidth gives
    // for them.
    EXPECT_EQ(RebuildFromPanel(prog), PanelValid);
    EXPECT_GT(prog.Map.CondCount, 0);
    EXPECT_NEAR(prog.Map.PixelWidth, PcbPixelWidth(in), 1e-18);

    // An etch that leaves no top: 0.3 mm is not wider than 2 x 35 um / tan 5 degrees.
    for (const char* bad : {"TRW 0", "SUB -1mm", "EPS 0.5", "TAN -0.1", "ETC 0", "ETC 95", "ETC 5",
                            "MAS -1um", "MAE 0.9"}) {
        SCOPED_TRACE(bad);
        // Each bad value is the last line after the same base values, and the rebuild returns
        // InvalidGeometry for it.
        Run(std::string("TRW 0.3mm\nSUB 0.16mm\nEPS 3.5\nTAN 0.004\nETC 90\nMAS 0\nMAE 3.5\n") +
            bad + "\n");
        EXPECT_EQ(RebuildFromPanel(prog), InvalidGeometry);
    }
}

// A long frequency sweep reaches its last decade exactly in the box.
TEST_F(InterpreterTest, ALongFrequencySweepEndsOnItsDecade) {
    // TOT 20 keeps each solve small; 21 steps at 4 per decade from 1 MHz end at step 20, five
    // decades up: 1e5 MHz.
    Run("COA\nRES N\nTOT 20\nCEN 1mm\nINN 4mm\nOUT 5mm\nFRE 1\nSWE FRE 21 4\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag) << prog.Script.FailedReason;
    EXPECT_EQ(prog.Panel.EditBoxFrequency.Text, "100000.0000");
    EXPECT_EQ(prog.Values.FrequencyMHz, 1e5);
}

TEST_F(InterpreterTest, AnalyseOnlySweepRunsOneStepAndWritesNothing) {
    Run("DIA 1mm\nDEB 24 T\nSWE DIA 5 10\nDEB 3 Y\n");
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Script.FailedLine, 3);
    EXPECT_EQ(prog.Panel.EditBoxWireDiameter.Text, "1.000000000MM");
    EXPECT_FALSE(prog.Switches[Switch{3}]);
    EXPECT_FALSE(f.folder.Exists("Default Inductances.txt"));
}

TEST_F(InterpreterTest, AUnitWordMayStandAsATokenOfItsOwn) {
    struct Case {
        const char* Line;
        EditBox PanelModel::*Box;
        const char* Text;  // the box's text afterwards
        double PanelValues::*Value;
        double Metres;  // the value read from it (MHz for the frequency)
    };
    const Case cases[] = {
        {"DIA 1 mm", &PanelModel::EditBoxWireDiameter, "1 mm", &PanelValues::WireDiameter, 0.001},
        {"DIA 1mm", &PanelModel::EditBoxWireDiameter, "1mm", &PanelValues::WireDiameter, 0.001},
        {"SEP 0.5 CM", &PanelModel::EditBoxWireSeparation, "0.5 CM", &PanelValues::WireSeparation,
         0.005},
        {"SKE -2 in", &PanelModel::EditBoxVerticalSkew, "-2 in", &PanelValues::VerticalSkew,
         -0.0508},
        {"TOP 20 awg", &PanelModel::EditBoxTopDistance, "20 awg", &PanelValues::TopDistance,
         GaugeToDiameter(20) * 0.0254},
        {"FRE 10 MHz", &PanelModel::EditBoxFrequency, "10", &PanelValues::FrequencyMHz, 10},
        {"CEN 36 mil", &PanelModel::EditBoxCenterConductorDia, "36 mil",
         &PanelValues::CenterConductorDia, 36 * 0.0000254},
        {"CEN 36mil", &PanelModel::EditBoxCenterConductorDia, "36mil",
         &PanelValues::CenterConductorDia, 36 * 0.0000254},
        {"INN 5 thou", &PanelModel::EditBoxShieldInnerDia, "5 thou", &PanelValues::ShieldInnerDia,
         5 * 0.0000254},
        {"WID 35 \xC2\xB5m", &PanelModel::EditBoxWireWidth, "35 \xC2\xB5m", &PanelValues::WireWidth,
         35e-6},
        {"HEI 35um", &PanelModel::EditBoxWireHeight, "35um", &PanelValues::WireHeight, 35e-6},
        // The frequency box holds MHz: another unit moves the decimal point.
        {"FRE 1 GHz", &PanelModel::EditBoxFrequency, "1000", &PanelValues::FrequencyMHz, 1000},
        {"FRE 2.4GHz", &PanelModel::EditBoxFrequency, "2400", &PanelValues::FrequencyMHz, 2400},
        {"FRE 100 kHz", &PanelModel::EditBoxFrequency, "0.1", &PanelValues::FrequencyMHz, 0.1},
        {"FRE 50 Hz", &PanelModel::EditBoxFrequency, "5e-05", &PanelValues::FrequencyMHz, 5e-5},
        {"FRE 10mhz", &PanelModel::EditBoxFrequency, "10", &PanelValues::FrequencyMHz, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        prog.Flags.ErrorFlag = false;
        prog.Flags.RebuildPending = false;
        // Runs the single line with the fixture's ScriptRun, outside a script file.
        ExecuteLine(prog, run, c.Line);
        EXPECT_FALSE(prog.Flags.ErrorFlag);
        // A length box keeps the text as written; the frequency box gets its value in MHz, so 1
        // GHz becomes 1000 and 50 Hz becomes 5e-05.
        EXPECT_EQ((prog.Panel.*c.Box).Text, c.Text);
        EXPECT_NEAR(prog.Values.*c.Value, c.Metres, 1e-12);
        // A decade in another unit is the decade exactly.
        if (c.Value == &PanelValues::FrequencyMHz) EXPECT_EQ(prog.Values.*c.Value, c.Metres);
        // A length marks the map stale as a one-token value does; the frequency does not.
        EXPECT_EQ(prog.Flags.RebuildPending, c.Value != &PanelValues::FrequencyMHz);
    }
    // PIX reads 0.1 mm into the entered pixel width: 1e-4 m.
    ExecuteLine(prog, run, "PIX 0.1 mm");
    EXPECT_NEAR(prog.Values.EnteredPixelWidth, 0.0001, 1e-15);
    // A sweep steps such a box from its number in its own unit.
    Run("DIA 1 mm\nDEB 24 T\nSWE DIA 2 10\n");
    // The sweep steps 1 mm as the number 1 and writes it back with MM.
    EXPECT_EQ(prog.Panel.EditBoxWireDiameter.Text, "1.000000000MM");
}

TEST_F(InterpreterTest, AFailedLineSaysWhy) {
    struct Case {
        const char* Line;
        const char* Reason;  // how FailedReason begins
    };
    const Case cases[] = {
        {"FR 10", "unknown keyword"},
        {"DEB x Y", "not a number"},
        {"DEB 50 Y", "value out of range"},
        {"BOX one Y", "not a number"},
        {"DIA 1 2", "not a unit word: 2"},
        {"DIA 1 inches", "not a unit word: inches"},
        {"DIA 1 mm more", "unexpected text after the value"},
        {"DIA 1mm mm", "unexpected text after the value: mm"},
        {"FRE 10 THz", "not a unit word: THz; the frequency takes Hz, kHz, MHz or GHz"},
        {"FRE 10THz", "not a unit word: THz; the frequency takes Hz, kHz, MHz or GHz"},
        {"DIA 36furlong", "not a unit word: furlong; the wire diameter takes in, mil"},
        {"TOT 100 pixels", "unexpected text after the value: pixels"},
        {"DIA", "missing value"},
        {"SWE NAM 5 10", "not a sweepable keyword: NAM"},
        {"SWE XYZ 5 10", "unknown keyword: XYZ"},
        {"SWE DIA 0 10", "value out of range"},
        {"SWE DIA 5 ten", "not a number"},
        {"OPE %Usermap Missing.bmp", "no such file: "},
        {"OPE %job.txt", "not a readable image: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        prog.Flags.ErrorFlag = false;
        Run(std::string("BEE\n") + c.Line + "\nBEE\n");
        EXPECT_TRUE(prog.Flags.ErrorFlag);
        EXPECT_EQ(prog.Script.FailedLine, 2);
        EXPECT_EQ(prog.Script.FailedReason.rfind(c.Reason, 0), 0u) << prog.Script.FailedReason;
        // The faulty value reached no box.
        EXPECT_EQ(prog.Panel.EditBoxWireDiameter.Text, "0.05");
    }
    prog.Flags.ErrorFlag = false;
    // A script that runs without an error leaves FailedReason empty.
    Run("BEE\n");
    EXPECT_EQ(prog.Script.FailedReason, "");
}

}  // namespace
}  // namespace zelko
