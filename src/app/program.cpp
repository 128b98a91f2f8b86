#include "app/program.h"

#include "app/refresh_display.h"
#include "results/results_text.h"
#include "results/summary.h"

namespace zelko {

Program::Program(Ui& ui) : Core(ui) {
    // Every part of the engine asks for a redraw through Core; this is it.
    RefreshDisplay = [this] { zelko::RefreshDisplay(*this); };
    // The C and Gp solve hands its finished figures to the results tab, the
    // summary and the log through this hook.
    Estatic.Hooks.OnResults = [this] {
        ShowResults(*this, Map, Results, ResultsImage);
        this->ui.PanelChanged();
        SummariseCgp(*this, Map, Results);
    };
}

}  // namespace zelko
