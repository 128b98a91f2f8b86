#pragma once
// Everything the engine asks of the window system. The desktop face implements
// it with Qt widgets, the batch face and the tests without any window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/readout_labels.h"
#include "core/view_picture.h"

namespace zelko {

enum class MsgButtons { Ok, OkCancel };
enum class MsgResult { Ok, Cancel };

// Keyboard shift state bits, as kept in PanelShiftState and StartShiftState.
enum ShiftBits : int { ShiftBit = 1, AltBit = 2, CtrlBit = 4 };

using WaveImage = std::shared_ptr<const std::vector<std::uint8_t>>;

class Ui {
public:
    virtual ~Ui() = default;

    // Label1 of the main window.
    virtual void SetStatusLine(const std::string& text) = 0;
    // Lets the window system run once: repaints, button clicks, timer ticks.
    virtual void ProcessMessages() = 0;
    // Modal box; the batch face answers OK at once.
    virtual MsgResult MessageBox(const std::string& text, const std::string& caption,
                                 MsgButtons buttons) = 0;
    virtual void SystemBeep() = 0;
    // Plays a WAVE image asynchronously; a new image replaces the one playing.
    // The face keeps the image alive for as long as it plays.
    virtual void PlayWave(WaveImage image, bool loop) = 0;
    // A pause that only matters to a person watching or listening (numbered
    // status steps, the length of a tone). Faces without a viewer skip it.
    virtual void Pause(int milliseconds) = 0;
    // True when a person can act on the windows (press a key, clear a switch).
    virtual bool Interactive() const = 0;

    // A solve's one-line summary (and the combined line): the batch face
    // prints it, the desktop shows it on the results tab already.
    virtual void ReportSummary(const std::string& line) = 0;

    // The map view. A face without one (the batch face) says so, and the
    // display then paints only for an export. ShowView hands over a new
    // picture; ShowReadout the labels above it.
    virtual bool ShowsView() const = 0;
    virtual void ShowView(const ViewPicture& picture) = 0;
    virtual void ShowReadout(const ReadoutLabels& labels) = 0;

    // The panel model changed: mirror it into the widgets.
    virtual void PanelChanged() = 0;
    // Show the control panel, in front unless `bringToFront` is false, enabled.
    virtual void ShowPanelWindow(bool bringToFront) = 0;
    virtual void LayoutPanel() = 0;
    virtual void RemovePanelFocus() = 0;
    virtual void RepaintMainWindow() = 0;
    // The main window's caption or the Rescale menu's state changed (they
    // follow the map: see UserMapImage).
    virtual void MainWindowChanged() = 0;
    // Moves the mouse pointer by screen pixels (the arrow keys).
    virtual void MovePointer(int dx, int dy) = 0;

    virtual std::optional<std::string> OpenFileDialog(const std::string& folder,
                                                      const std::string& filter) = 0;
    virtual std::optional<std::string> SaveFileDialog(const std::string& folder,
                                                      const std::string& fileName,
                                                      const std::string& filter) = 0;
    // Asks the desktop to open a file or address; false when that failed.
    virtual bool ShellOpen(const std::string& target, int showMode) = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual void SetWindowState(int state) = 0;
    // Ends the application once control returns to the event loop.
    virtual void Terminate() = 0;

    virtual std::uint64_t AvailablePhysicalMemory() = 0;
    virtual int KeyboardShiftState() = 0;
};

}  // namespace zelko
