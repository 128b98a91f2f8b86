#pragma once
// The state every subsystem shares: the window system, the panel model, the
// control flags, the option switches and the program folder. The Program
// aggregate of the control layer derives from it and adds the subsystems.
#include <functional>
#include <string>

#include "core/constants.h"
#include "core/flags.h"
#include "core/image_codec.h"
#include "core/option_switches.h"
#include "core/panel.h"
#include "core/ui.h"

namespace zelko {

struct StatusState {
    std::string LastStatus;  // kept so a repaint can restore the status line
    int NumberedStep = 1;    // next step number of ShowNumberedStatus
    std::string ErrorCaption = "zelko stop";
    // Why ErrorFlag was last set by ReportFailure; a failing script line
    // quotes it when the line has no reason of its own.
    std::string FailureReason;
};

struct ValueEntryState {
    std::string LastNumberText;  // number part of the last length read
    std::string LastUnitText;    // its unit word in capitals
    std::string NameLengthText;  // length text taken from a map file name
};

struct Core {
    explicit Core(Ui& ui);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    Ui& ui;
    PanelModel Panel;
    PanelValues Values;
    ControlFlags Flags;
    TimerState Timer;
    StatusState Status;
    ValueEntryState Entry;
    OptionSwitches Switches{};

    std::string ProgDir;  // ends in a separator, or is empty
    int ProcessorCount = 1;
    double Omega = InitialOmega;  // rad/s
    double PanelScale = 1.0;

    // Image files; the faces plug in the Qt codec. Null until one is set.
    ImageCodec* Codec = nullptr;

    // Seconds on a monotonic clock; tests replace it.
    std::function<double()> Clock;
    // Redraws the display image and the map view; wired by the control layer.
    std::function<void()> RefreshDisplay;

    double Now() const { return Clock(); }
};

}  // namespace zelko
