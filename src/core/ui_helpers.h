#pragma once
// How every subsystem reports to the user. Each helper lets the window system
// run once before it returns, so the text is seen at once.
#include <string>

#include "core/core.h"

namespace zelko {

void ShowStatus(Core& core, const std::string& text);
// Step number, ". " and the text; the step number grows by one.
void ShowNumberedStatus(Core& core, const std::string& text);
void ShowStage(Core& core, const std::string& text);      // Label17, first 32 characters
void ShowDrawStage(Core& core, const std::string& text);  // Label18, only with switch 9 on
void ClearStageLabels(Core& core);                        // surface, time, float v, stage
void InfoBox(Core& core, const std::string& text, const std::string& caption);
// A failed operation: a box with `reason`, ErrorFlag set and the reason kept
// for the stop line of a running script.
void ReportFailure(Core& core, const std::string& reason);
// "Program error N." box with OK and Cancel; Cancel stops the running work.
// Suppressed while Alt is held in the last key event's shift state.
void ProgramError(Core& core, int number);
// As ProgramError, captioned with the map position: (x, y) are core-grid
// coordinates and (offsetX, offsetY) the core grid's offsets to the map.
void ProgramErrorAt(Core& core, int number, int x, int y, int offsetX, int offsetY);
// Selects a tab (tab >= 0) and shows the control panel.
void ShowPanel(Core& core, int tab);
void ShowThreadCount(Core& core, int count);  // Label43
void ShowSwitches(Core& core);                // Label37
void SetOptionSwitch(Core& core, int index, bool on);
// Ends the program (TER, ERA, the X key) and notes it, so that a script
// running, nested or not, stops before its next line.
void EndProgram(Core& core);

}  // namespace zelko
