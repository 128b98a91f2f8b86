#include "app/materials_tab.h"

#include <gtest/gtest.h>

#include "common/recording_ui.h"
#include "map/map_test_support.h"
#include "support/value_parse.h"

namespace zelko {
namespace {

using test::Rgb;

constexpr int TeflonIndex = 31;

class MaterialsTabTest : public ::testing::Test {
protected:
    MaterialsTabTest() : core(ui) {
        LoadBuiltInColours(table);
        // A small map palette: black, red, blue, then a colour the table lacks.
        ResetMap(map, table, false);
        PaletteIndexOf(map, table, test::Unknown(4));
    }

    void TableMode(bool on) { core.Panel.CheckBoxShowStandardColors.Checked = on; }

    // Code of the one checked radio button, or 99 for none and -99 for several.
    int CheckedCode() const {
        const PanelModel& p = core.Panel;
        const std::pair<const RadioButton*, int> radios[] = {{&p.RadioButton1, 1},
                                                             {&p.RadioButton2, 0},
                                                             {&p.RadioButton3, -1},
                                                             {&p.RadioButton4, 2},
                                                             {&p.RadioButton5, 6}};
        int code = 99;
        for (const auto& [radio, value] : radios) {
            if (!radio->Checked) continue;
            if (code != 99) return -99;
            code = value;
        }
        return code;
    }

    test::RecordingUi ui;
    Core core;
    ColourTable table;
    MapGrid map;
    MaterialsTab tab;
};

TEST_F(MaterialsTabTest, TableModeDrawsASwatchForEachOfThe46Entries) {
    TableMode(true);
    ShowMaterials(core, tab, map, table);
    const DrawList& image = tab.Swatches;
    EXPECT_EQ(image.Width, 350);
    EXPECT_EQ(image.Height, 101);
    EXPECT_EQ(image.Background, Rgb(240, 240, 240));
    ASSERT_EQ(image.Rects.size(), 47u);  // 46 swatches and the large one
    for (int n = 0; n < 46; ++n) {
        const DrawRect& r = image.Rects[n];
        EXPECT_EQ(r.Colour, table.StdColor[n]);
        EXPECT_EQ(r.Left, 20 * (n / 5) + 5);
        EXPECT_EQ(r.Top, 20 * (n % 5) + 3);
        EXPECT_EQ(r.Right - r.Left, 15);
        EXPECT_EQ(r.Bottom - r.Top, 15);
    }
    const DrawRect& large = image.Rects.back();
    EXPECT_EQ(large.Left, 300);
    EXPECT_EQ(large.Bottom, 70);
    EXPECT_EQ(large.Colour, table.StdColor[0]);

    TableMode(false);
    ShowMaterials(core, tab, map, table);
    EXPECT_EQ(tab.Swatches.Rects.size(), 5u);  // the 4 palette colours and the large one
}

TEST_F(MaterialsTabTest, SwatchesAndClicksFollowThePanelScale) {
    TableMode(true);
    core.PanelScale = 1.3;
    ShowMaterials(core, tab, map, table);
    EXPECT_EQ(tab.Swatches.Width, 455);
    EXPECT_EQ(tab.Swatches.Height, 131);
    // Swatch 7 (column 1, row 2) spans design units 25..40 by 43..58.
    const DrawRect& r = tab.Swatches.Rects[7];
    EXPECT_EQ(r.Left, 32);  // 32.5 rounds to even
    EXPECT_EQ(r.Top, 56);   // 55.9
    EXPECT_EQ(r.Right, 52);
    EXPECT_EQ(r.Bottom, 75);  // 75.4

    struct Click {
        int x, y;
        int selected;
    };
    const Click clicks[] = {
        {39, 62, 7},     // design (30, 48)
        {455, 60, 7},    // column 17 would be swatch 85: ignored
        {5, 5, 0},       // left of and above the first swatch
        {360, 125, 69},  // design (277, 96): the last swatch
    };
    for (const Click& c : clicks) {
        SelectSwatchAt(core, tab, map, table, c.x, c.y);
        EXPECT_EQ(tab.Selected, c.selected) << c.x << "," << c.y;
    }
}

TEST_F(MaterialsTabTest, AnInsulatorShowsPermittivityAndLossTangent) {
    TableMode(true);
    tab.Selected = TeflonIndex;
    ShowMaterials(core, tab, map, table);
    const PanelModel& p = core.Panel;
    EXPECT_EQ(p.Label10.Text, "teflon");
    EXPECT_EQ(p.Label7.Text, "130");
    EXPECT_EQ(p.Label8.Text, "53");
    EXPECT_EQ(p.Label9.Text, "239");
    EXPECT_EQ(p.Label32.Text, "#8235EF");
    EXPECT_EQ(CheckedCode(), 6);
    EXPECT_EQ(p.EditBoxEpsilon.Text, "2.07");
    EXPECT_TRUE(p.EditBoxEpsilon.Enabled);
    EXPECT_EQ(p.EditBoxTd.Text, "0.0002");
    EXPECT_TRUE(p.EditBoxTd.Enabled);
    EXPECT_EQ(p.EditBoxRho.Text, "");
    EXPECT_FALSE(p.EditBoxRho.Enabled);
    EXPECT_EQ(p.EditBoxMu.Text, "");
    EXPECT_FALSE(p.EditBoxMu.Enabled);
    EXPECT_FALSE(tab.Repainting);
}

TEST_F(MaterialsTabTest, AConductorShowsResistivityOrConductivity) {
    TableMode(true);
    AddStdColor(table, Rgb(1, 2, 3), 1, 0.0, 1, 0, 1, "ideal");
    struct Case {
        int selected;
        bool conductivity;
        const char* label;
        const char* rho;
        int code;
    };
    const Case cases[] = {
        {0, false, "rho", "1.7241379", 1},  {0, true, "sigma", "0.58", 1},
        {14, false, "rho", "2.44", -1},     {46, false, "rho", "0", 1},
        {46, true, "sigma", "infinity", 1},
    };
    for (const Case& c : cases) {
        tab.Selected = c.selected;
        tab.ShowConductivity = c.conductivity;
        ShowMaterials(core, tab, map, table);
        const PanelModel& p = core.Panel;
        EXPECT_EQ(p.LabelRhoSigma.Text, c.label);
        EXPECT_EQ(p.EditBoxRho.Text, c.rho);
        EXPECT_TRUE(p.EditBoxRho.Enabled);
        EXPECT_EQ(p.EditBoxEpsilon.Text, "");
        EXPECT_FALSE(p.EditBoxEpsilon.Enabled);
        EXPECT_EQ(p.EditBoxTd.Text, "");
        EXPECT_FALSE(p.EditBoxTd.Enabled);
        EXPECT_FALSE(p.EditBoxMu.Enabled);
        EXPECT_EQ(CheckedCode(), c.code);
    }
}

// A constant shows as the shortest text that reads back to it: a built-in
// one, a single-precision value, with the float's own digits (FR-4's tan d
// 0.018, not 0.0179999992), one typed as a double with all of its digits.
// The colour reads red first, as paint programs write it.
TEST_F(MaterialsTabTest, ConstantsShowTheShortestTextThatReadsBackAndColoursReadRedFirst) {
    TableMode(true);
    AddStdColor(table, Rgb(200, 180, 100), PixInsul, 0, 4.35, 0.0123456789012345, 1, "typed");
    const auto entry = [this](const char* name) {
        for (int i = 0; i < table.StdCount; ++i)
            if (table.StdName[i] == name) return i;
        ADD_FAILURE() << name;
        return 0;
    };
    struct Case {
        const char* name;
        const char* eps;
        const char* tanD;
        const char* hex;
    };
    const Case cases[] = {
        {"FR4 PCB", "3.7", "0.018", "#DFF788"},
        {"air", "1.0006", "0", "#FFCACA"},
        {"quartz", "3.78", "0.00006", "#B0E0C8"},
        {"Er=100", "100", "0", "#D5A04D"},
        {"typed", "4.35", "0.0123456789012345", "#C8B464"},
    };
    const PanelModel& p = core.Panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab.Selected = entry(c.name);
        ShowMaterials(core, tab, map, table);
        EXPECT_EQ(p.EditBoxEpsilon.Text, c.eps);
        EXPECT_EQ(p.EditBoxTd.Text, c.tanD);
        EXPECT_EQ(p.Label32.Text, c.hex);
    }
    // Every entry of the table: the shown text, read at the precision the
    // value has, is the stored value.
    for (int i = 0; i < table.StdCount; ++i) {
        tab.Selected = i;
        ShowMaterials(core, tab, map, table);
        const bool insulator = table.StdCode[i] == PixInsul;
        const double stored = insulator ? table.StdTanD[i] : table.StdRho[i];
        const double read = ParseReal(insulator ? p.EditBoxTd.Text : p.EditBoxRho.Text).value();
        const bool singlePrecision = static_cast<float>(stored) == stored;
        EXPECT_EQ(singlePrecision ? static_cast<float>(read) : read, stored) << table.StdName[i];
    }
}

TEST_F(MaterialsTabTest, PaletteModeNamesUnknownColoursByIndex) {
    struct Case {
        int selected;
        const char* name;
        const char* hex;
    };
    const Case cases[] = {
        {1, "copper", "#FF0000"}, {2, "copper", "#0000FF"}, {3, "unnamed 3", "#04014D"}};
    for (const Case& c : cases) {
        tab.Selected = c.selected;
        ShowMaterials(core, tab, map, table);
        EXPECT_EQ(core.Panel.Label10.Text, c.name);
        EXPECT_EQ(core.Panel.Label32.Text, c.hex);
    }
    // Not built yet, the unknown colour shows the default material.
    EXPECT_EQ(core.Panel.EditBoxEpsilon.Text, "1");
}

TEST_F(MaterialsTabTest, WithoutAValidSelectionEverythingIsEmpty) {
    tab.Selected = 2;
    ShowMaterials(core, tab, map, table);
    ASSERT_EQ(CheckedCode(), -1);
    tab.Selected = 4;  // the palette has 4 entries
    ShowMaterials(core, tab, map, table);
    const PanelModel& p = core.Panel;
    EXPECT_EQ(CheckedCode(), 99);
    for (const EditBox* box : {&p.EditBoxRho, &p.EditBoxEpsilon, &p.EditBoxTd, &p.EditBoxMu})
        EXPECT_EQ(box->Text, "");
    for (const TextLabel* label : {&p.Label10, &p.Label7, &p.Label8, &p.Label9, &p.Label32})
        EXPECT_EQ(label->Text, "");
    EXPECT_EQ(tab.Swatches.Rects.size(), 4u);  // no large swatch
}

TEST_F(MaterialsTabTest, AClassEditGoesToTheModesArrayAndMarksTheMapStale) {
    for (bool tableMode : {false, true}) {
        SCOPED_TRACE(tableMode ? "table mode" : "palette mode");
        core.Flags.RebuildPending = false;
        table.StdCode[1] = PixGround;
        map.PalCode[1] = PixPlus;
        TableMode(tableMode);
        tab.Selected = 1;
        SetSelectedCode(core, tab, map, table, PixFloat);
        EXPECT_TRUE(core.Flags.RebuildPending);
        EXPECT_EQ(tableMode ? table.StdCode[1] : map.PalCode[1], PixFloat);
        EXPECT_EQ(tableMode ? map.PalCode[1] : table.StdCode[1], tableMode ? PixPlus : PixGround);
        EXPECT_EQ(CheckedCode(), 2);
    }
    // The tab's own repaint does not count as a choice.
    core.Flags.RebuildPending = false;
    tab.Repainting = true;
    SetSelectedCode(core, tab, map, table, PixMinus);
    EXPECT_FALSE(core.Flags.RebuildPending);
    EXPECT_EQ(table.StdCode[1], PixFloat);
}

TEST_F(MaterialsTabTest, ValueEditsGoToTheTableOrToTheMapsMaterials) {
    // Table mode: the edited box is stored, the untouched one keeps its
    // exact value (0.0002f) rather than the text it shows ("0.0002", which
    // read as a double is another number).
    TableMode(true);
    tab.Selected = TeflonIndex;
    ShowMaterials(core, tab, map, table);
    const double tanD = table.StdTanD[TeflonIndex];
    core.Panel.EditBoxEpsilon.Text = "3.25";
    CommitMaterialEdit(core, tab, map, table);
    EXPECT_EQ(table.StdEps[TeflonIndex], 3.25);
    EXPECT_EQ(table.StdTanD[TeflonIndex], tanD);

    core.Panel.EditBoxEpsilon.Text = "abc";  // not a number: kept as it was
    CommitMaterialEdit(core, tab, map, table);
    EXPECT_EQ(table.StdEps[TeflonIndex], 3.25);

    // Palette mode after a build: Materials change, the table does not.
    TableMode(false);
    BuildMaterials(map, table, false);
    tab.Selected = 1;
    ShowMaterials(core, tab, map, table);
    core.Panel.EditBoxRho.Text = "3.5";
    CommitMaterialEdit(core, tab, map, table);
    EXPECT_EQ(map.Materials[1].Resistivity, 3.5);
    EXPECT_EQ(table.StdRho[0], static_cast<double>(1.7241379f));

    // Conductivity display: the typed value is inverted.
    ToggleRhoSigma(core, tab, map, table);
    EXPECT_EQ(core.Panel.EditBoxRho.Text, "0.2857143");
    core.Panel.EditBoxRho.Text = "4";
    CommitMaterialEdit(core, tab, map, table);
    EXPECT_EQ(map.Materials[1].Resistivity, 0.25);

    // Ignored while the tab repaints itself.
    core.Panel.EditBoxRho.Text = "8";
    tab.Repainting = true;
    CommitMaterialEdit(core, tab, map, table);
    EXPECT_EQ(map.Materials[1].Resistivity, 0.25);
}

TEST_F(MaterialsTabTest, ClickingAnotherSwatchCommitsThePendingEditFirst) {
    TableMode(true);
    tab.Selected = TeflonIndex;
    ShowMaterials(core, tab, map, table);
    core.Panel.EditBoxTd.Text = "0.5";
    SelectSwatchAt(core, tab, map, table, 10, 10);
    EXPECT_EQ(tab.Selected, 0);
    EXPECT_EQ(table.StdTanD[TeflonIndex], 0.5);
    EXPECT_EQ(core.Panel.EditBoxRho.Text, "1.7241379");

    // Browsing does not round the shown entry's constants.
    SelectSwatchAt(core, tab, map, table, 30, 10);
    EXPECT_EQ(table.StdRho[0], static_cast<double>(1.7241379f));
}

TEST_F(MaterialsTabTest, SwitchingModesSelectsTheFirstEntry) {
    tab.Selected = 3;
    TableMode(true);
    ShowStandardColorsChanged(core, tab, map, table);
    EXPECT_EQ(tab.Selected, 0);
    EXPECT_EQ(core.Panel.Label10.Text, "copper");
}

}  // namespace
}  // namespace zelko
