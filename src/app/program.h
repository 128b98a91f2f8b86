#pragma once
// The whole state of one run of the program. Only the control layer works on
// it as a whole; subsystems get the narrowest part they need.
#include <string>

#include "app/line_history.h"
#include "app/materials_tab.h"
#include "app/solve_report.h"
#include "core/core.h"
#include "core/draw_list.h"
#include "current/current_state.h"
#include "display/display_state.h"
#include "estatic/estatic_state.h"
#include "map/colour_table.h"
#include "map/map_analysis.h"
#include "map/map_grid.h"
#include "map/map_import.h"
#include "results/result_record.h"

namespace zelko {

// The line a script runs, and where the last script stopped on an error and
// why, for the batch face to report.
struct ScriptState {
    int CurrentLine = 0;      // from 1; 0 outside a script
    std::string CurrentText;  // that line as written
    int FailedLine = 0;
    std::string FailedText;
    std::string FailedReason;  // "unknown keyword", "not a number"...; may be empty
    std::string LineReason;    // the reason noted while the current line runs
};

// The edit box the user is typing in, and its text before the first
// keystroke: an entry refused when the box is left goes back to it.
struct BoxEdit {
    const EditBox* Box = nullptr;
    std::string TextBefore;
};

// The key handler's pending prefix (a space when none).
struct KeyState {
    char KeyMode = ' ';
    char LastKeyMode = ' ';
};

struct Program : Core {
    explicit Program(Ui& ui);

    MapGrid Map;
    ColourTable StdTable;
    MaterialsTab Materials;
    ResultRecord Results;
    FieldRegions Regions;
    UserMapImage UserMap;
    EstaticState Estatic;
    CurrentState Current;
    DrawList ResultsImage;      // the results tab
    DrawList ConvergenceGraph;  // the converging tab's graph
    DisplayState Display;
    // Where a picture saved without the dialog goes: the process's current
    // folder when empty (the desktop); the batch face sets the script's folder.
    std::string SaveFolder;
    // The folder of the example usermaps (ends in a separator).
    std::string ExampleDir;
    // The users manual's first page: a local path or an address.
    std::string ManualAddress;
    // Where Home and End stand among the panel's scale steps (1.0 is the third).
    int PanelScaleStep = 2;
    ScriptState Script;
    int ScriptDepth = 0;  // script runs on the stack, nested ones (KEY F8) included
    KeyState Keys;
    BoxEdit Editing;
    SolveReports Reports;
    LineHistory History;  // the solves a line model is made from
};

}  // namespace zelko
