#pragma once
// The Ui of the desktop face: what the engine and the control layer ask of
// the window system, answered with Qt Widgets on the main window.
#include <memory>

#include "core/ui.h"
#include "platform/wave_player.h"

namespace zelko {

class ControlPanel;
class MainWindow;

class QtUi : public Ui {
public:
    void Attach(MainWindow* window, ControlPanel* panel = nullptr) {
        window_ = window;
        panel_ = panel;
    }
    bool TerminateRequested() const { return terminate_; }
    // The longest time, in seconds, between two turns of the event loop
    // inside long work since the last reset: how long the window was frozen.
    double LongestEventGap() const { return longestGap_; }
    void ResetEventGaps() { longestGap_ = 0, lastTurn_ = -1; }

    void SetStatusLine(const std::string& text) override;
    void ProcessMessages() override;
    MsgResult MessageBox(const std::string& text, const std::string& caption,
                         MsgButtons buttons) override;
    void SystemBeep() override;
    void PlayWave(WaveImage image, bool loop) override;
    void Pause(int milliseconds) override;
    bool Interactive() const override { return true; }
    void ReportSummary(const std::string& line) override;
    bool ShowsView() const override { return window_ != nullptr; }
    void ShowView(const ViewPicture& picture) override;
    void ShowReadout(const ReadoutLabels& labels) override;
    void PanelChanged() override;
    void ShowPanelWindow(bool bringToFront) override;
    void LayoutPanel() override;
    void RemovePanelFocus() override;
    void RepaintMainWindow() override;
    void MainWindowChanged() override;
    void MovePointer(int dx, int dy) override;
    std::optional<std::string> OpenFileDialog(const std::string& folder,
                                              const std::string& filter) override;
    std::optional<std::string> SaveFileDialog(const std::string& folder, const std::string& name,
                                              const std::string& filter) override;
    bool ShellOpen(const std::string& target, int showMode) override;
    void SetWindowState(int state) override;
    void Terminate() override;
    std::uint64_t AvailablePhysicalMemory() override;
    int KeyboardShiftState() override;

private:
    MainWindow* window_ = nullptr;
    ControlPanel* panel_ = nullptr;
    std::unique_ptr<WavePlayer> player_;  // made at the first sound
    bool terminate_ = false;
    double longestGap_ = 0;
    double lastTurn_ = -1;  // seconds on a steady clock; negative before the first turn
};

}  // namespace zelko
