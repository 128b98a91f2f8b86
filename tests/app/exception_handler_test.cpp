// What a range error that ends a command tells the user: its own text in a
// box, on the desktop as in the batch face, whether it was thrown through the
// command or met by a build that reports it.
#include "app/exception_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/timer.h"
#include "common/program_fixture.h"
#include "core/panel_values.h"
#include "core/range_error.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

// One wire with a jacket and a skew that moves the second jacket out of the
// map: the rebuild draws outside its map and ends with a range error.
void DrawOutsideTheMap(Program& prog) {
    prog.Panel.CheckBoxOneWire.Checked = true;
    prog.Panel.EditBoxInsulationDiameter.Text = "0.08";
    prog.Panel.EditBoxVerticalSkew.Text = "0.5";
    ReadAllPanelValues(prog);
}

TEST(ExceptionHandlerTest, ARangeErrorEndsTheCommandWithItsText) {
    struct Case {
        const char* Name;
        std::function<void(test::ProgramFixture&)> Command;
        bool Handled;  // ended by the handler alone, which clears the stop it asked for
    };
    const Case cases[] = {
        // The desktop's timer rebuilds a stale map, guarded as every command is.
        {"timer tick",
         [](test::ProgramFixture& f) {
             f.prog.Flags.RebuildPending = true;
             Guarded(f.prog, [&] { TimerTick(f.prog); });
         },
         true},
        // "Run script" on the desktop: the line stops the script, and the
        // desktop, which prints no stop line, is told why by the box.
        {"script line",
         [](test::ProgramFixture& f) {
             RunScriptFile(f.prog,
                           f.folder.Write("job.txt", "BOX 15 Y\nINS 0.08\nSKE 0.5\nLRS\nCGP\n"));
             EXPECT_EQ(f.prog.Script.FailedLine, 4);
         },
         false},
        // Any command that throws one, inside a solve.
        {"thrown",
         [](test::ProgramFixture& f) {
             Guarded(f.prog, [&] {
                 f.prog.Flags.SolveInProgress = true;
                 throw RangeError("Range check error: MapColor[3] outside 0..2");
             });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::ProgramFixture f;
        f.prog.Flags.WindowsReady = true;
        f.prog.Flags.StartupScriptChecked = true;
        DrawOutsideTheMap(f.prog);
        f.ui.Boxes.clear();
        c.Command(f);
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        EXPECT_EQ(f.ui.Boxes[0].Caption, InternalErrorCaption);
        EXPECT_EQ(f.ui.Boxes[0].Text.rfind("Range check error: MapColor[", 0), 0u)
            << f.ui.Boxes[0].Text;
        EXPECT_FALSE(f.prog.Flags.SolveInProgress);
        if (c.Handled) EXPECT_FALSE(f.prog.Flags.StopRequested);
    }
}

}  // namespace
}  // namespace zelko
