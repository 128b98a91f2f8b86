// A length typed into a panel box with a unit no length takes is refused when
// the box is left: a box names the quantity and the unit, and the box goes
// back to what it held before the typing.
#include <gtest/gtest.h>

#include <string>

#include "app/panel_events.h"
#include "app/unit_refusal.h"
#include "common/program_fixture.h"
#include "support/value_parse.h"

namespace zelko {
namespace {

// Types `text` into the box a character at a time, as the desktop hands on
// every edit, then leaves the box.
void TypeAndLeave(Program& prog, EditBox& box, const std::string& text) {
    for (std::size_t n = 1; n <= text.size(); ++n) TypeEditText(prog, box, text.substr(0, n));
    EditBoxLeft(prog, box);
}

struct BoxUnitsTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;
};

TEST_F(BoxUnitsTest, ALengthWithAnUnknownUnitIsRefusedWhenTheBoxIsLeft) {
    struct Case {
        EditBox PanelModel::*Box;
        double PanelValues::*Value;
        const char* Before;
        const char* Typed;
        const char* Quantity;
        const char* Unit;
    };
    const Case cases[] = {
        {&PanelModel::EditBoxCenterConductorDia, &PanelValues::CenterConductorDia, "0.04",
         "36 furlong", "centre conductor diameter", "furlong"},
        // A skew may be negative: -1 inch from the unknown unit would have
        // built a map silently.
        {&PanelModel::EditBoxVerticalSkew, &PanelValues::VerticalSkew, "0", "-2ft", "vertical skew",
         "ft"},
        {&PanelModel::EditBoxWireSeparation, &PanelValues::WireSeparation, "5mm", "2.4GHz",
         "wire separation", "GHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        EditBox& box = prog.Panel.*c.Box;
        SetEditText(prog, box, c.Before);
        const double before = prog.Values.*c.Value;
        prog.Flags.RebuildPending = false;
        f.ui.Boxes.clear();
        TypeAndLeave(prog, box, c.Typed);
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        EXPECT_EQ(f.ui.Boxes[0].Caption, UnknownUnitCaption);
        EXPECT_EQ(f.ui.Boxes[0].Text,
                  UnknownUnitText(prog, box, c.Typed, c.Unit,
                                  std::string("The box is back to \"") + c.Before + "\"."));
        EXPECT_EQ(f.ui.Boxes[0].Text.rfind(std::string("The ") + c.Quantity + " \"" + c.Typed +
                                               "\" ends in \"" + c.Unit + "\"",
                                           0),
                  0u)
            << f.ui.Boxes[0].Text;
        EXPECT_EQ(box.Text, c.Before);
        EXPECT_EQ(prog.Values.*c.Value, before);
        EXPECT_FALSE(prog.Flags.RebuildPending);
    }
}

TEST_F(BoxUnitsTest, KnownUnitsAreTakenAndMarkTheMapStale) {
    for (const char* typed : {"36 mil", "36mils", "2thou", "35um", "35 \xC2\xB5m", "1mm", "0.2"}) {
        SCOPED_TRACE(typed);
        prog.Flags.RebuildPending = false;
        f.ui.Boxes.clear();
        TypeAndLeave(prog, prog.Panel.EditBoxCenterConductorDia, typed);
        EXPECT_TRUE(f.ui.Boxes.empty());
        EXPECT_EQ(prog.Panel.EditBoxCenterConductorDia.Text, typed);
        EXPECT_EQ(prog.Values.CenterConductorDia, ParseLength(typed).Metres);
        EXPECT_GT(prog.Values.CenterConductorDia, 0);
        EXPECT_TRUE(prog.Flags.RebuildPending);
    }
}

}  // namespace
}  // namespace zelko
