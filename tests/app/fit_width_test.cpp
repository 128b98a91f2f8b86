// The PCB tab's "Fit width" button: the search and solve a script's FIT TRW
// runs, its refusals in a box, the box of the width left as it was.
#include <gtest/gtest.h>

#include "app/fit_and_solve.h"
#include "app/pcb_panel.h"
#include "common/program_fixture.h"
#include "core/panel_values.h"

namespace zelko {
namespace {

TEST(FitWidth, FindsTheWidthOrSaysWhyNot) {
    test::ProgramFixture f;
    Program& prog = f.prog;
    // The default map is a twin lead: nothing to fit.
    PressFitWidth(prog);
    ASSERT_EQ(f.ui.Boxes.size(), 1u);
    EXPECT_NE(f.ui.Boxes[0].Text.find("The width was not fitted: FIT needs a PCB line"),
              std::string::npos)
        << f.ui.Boxes[0].Text;

    SelectPcbStructure(prog, PcbStructure::Microstrip);
    prog.Panel.EditBoxTotalConductorPixels.Text = "100";
    prog.Panel.EditBoxTargetZo.Text = "500";
    const std::string before = prog.Panel.EditBoxTraceWidth.Text;
    PressFitWidth(prog);
    ASSERT_EQ(f.ui.Boxes.size(), 2u);
    EXPECT_NE(f.ui.Boxes[1].Text.find("is out of reach: TRW from"), std::string::npos)
        << f.ui.Boxes[1].Text;
    EXPECT_EQ(prog.Panel.EditBoxTraceWidth.Text, before);

    prog.Panel.EditBoxTargetZo.Text = "60";
    PressFitWidth(prog);
    EXPECT_EQ(f.ui.Boxes.size(), 2u);
    EXPECT_NE(prog.Panel.EditBoxTraceWidth.Text, before);
    ReadAllPanelValues(prog);
    // 12 mil on 6.3 mil of er 4.3 is near 50 ohms: 60 wants it narrower.
    EXPECT_LT(prog.Values.TraceWidth, 0.012 * 0.0254);
    ASSERT_FALSE(f.ui.Summaries.empty());
    bool announced = false;
    for (const std::string& line : f.ui.Summaries) announced |= line.rfind("Fit: TRW = ", 0) == 0;
    EXPECT_TRUE(announced);
}

}  // namespace
}  // namespace zelko
