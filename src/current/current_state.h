#pragma once
// What the current solver keeps between solves: the pixel currents of the
// last completed solve, for the current image and the currents file; the
// calibration pair the goal searches set; the display's current-image choice.
#include <complex>
#include <cstdint>
#include <vector>

#include "current/blocked_lu.h"
#include "current/pixel_resistance.h"

namespace zelko {

struct CurrentState {
    // Current of each conductor pixel for the drive of the last completed
    // solve (amperes for the drive's volts per metre), in the order of the
    // conductor list of that solve. The list's positions and codes are kept
    // beside it, so the outputs still match the currents after a new map.
    std::vector<std::complex<double>> CondCurrent;
    std::vector<std::int32_t> CurrentX;
    std::vector<std::int32_t> CurrentY;
    std::vector<std::int8_t> CurrentCode;
    std::int32_t CurrentUwid = 0;  // size of the map the currents belong to
    std::int32_t CurrentUhei = 0;
    bool LrsSolved = false;

    // Set by the goal searches, for CalibCorrection and CalibDepth of the
    // resistance model.
    Calibration Calib;

    // Square-root brightness of the current image ("High intensity").
    bool HighIntensityOn = false;

    // Columns per LU panel: progress, messages and Stop come between panels.
    int PanelWidth = DefaultPanelWidth;
};

}  // namespace zelko
