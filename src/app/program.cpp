#include "app/program.h"

#include "results/results_text.h"
#include "results/summary.h"

namespace zelko {

Program::Program(Ui& ui) : Core(ui) {
    // The solvers hand their finished figures to the results tab, the
    // summary and the log through these hooks.
    Estatic.Hooks.OnResults = [this] {
        ShowResults(*this, Map, Results, ResultsImage);
        this->ui.PanelChanged();
        SummariseCgp(*this, Map, Results);
    };
    Current.ReportResults = [this] {
        ShowResults(*this, Map, Results, ResultsImage);
        this->ui.PanelChanged();
        SummariseLrs(*this, Map, Results);
    };
}

}  // namespace zelko
