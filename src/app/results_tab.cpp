/*
 * Builds a ResultsLook from the decimals switch and panel scale, then draws the results image.
 */
#include "app/results_tab.h"

#include "results/results_text.h"

namespace zelko {

void RedrawResults(Program& prog) {
    ResultsLook look;
    look.ExtraDecimals = prog.Switches[Switch::ExtraDecimals] ? 3 : 1;
    look.Scale = prog.PanelScale;
    ShowResults(look, prog.Map, prog.Results, prog.ResultsImage);
}

}  // namespace zelko
