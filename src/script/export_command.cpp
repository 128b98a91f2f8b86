#include "script/export_command.h"

#include "app/line_model_export.h"
#include "script/script_commands.h"

namespace zelko {

// Runs the EXP keyword. The rest of the line is read as a file name, resolved with the program
// folder, and its model is written there.
void ExportCommand(Program& prog, TokenReader& reader) {
    const std::string path = reader.RestOfLineAsFile(prog.ProgDir);
    const ExportOutcome outcome = ExportLineModel(prog, path);
    // On failure the line is failed with the export's message, and the summary report is skipped.
    if (!outcome.Written) return FailScriptLine(prog, outcome.Message);
    prog.ui.ReportSummary(outcome.Message);
}

}  // namespace zelko
