#pragma once
// The Ui of the batch face: no window, no sound, no pauses. Status lines go
// to one stream, message boxes to another as "CAPTION: TEXT".
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ui.h"

namespace zelko {

class HeadlessUi : public Ui {
public:
    HeadlessUi(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    bool TerminateRequested() const { return terminate_; }
    // Every message box shown so far, as it was printed.
    const std::vector<std::string>& Boxes() const { return boxes_; }

    void SetStatusLine(const std::string& text) override;
    void ProcessMessages() override {
        if (pump_) pump_();
    }
    // What the face does at each message pump (the batch face: act on a
    // stop signal).
    void SetMessagePump(std::function<void()> pump) { pump_ = std::move(pump); }
    MsgResult MessageBox(const std::string& text, const std::string& caption,
                         MsgButtons buttons) override;
    void SystemBeep() override {}
    void PlayWave(WaveImage, bool) override {}
    void Pause(int) override {}
    bool Interactive() const override { return false; }
    void ReportSummary(const std::string& line) override;
    bool ShowsView() const override { return false; }
    void ShowView(const ViewPicture&) override {}
    void ShowReadout(const ReadoutLabels&) override {}
    void PanelChanged() override {}
    void ShowPanelWindow(bool) override {}
    void LayoutPanel() override {}
    void RemovePanelFocus() override {}
    void RepaintMainWindow() override {}
    void MainWindowChanged() override {}
    void MovePointer(int, int) override {}
    std::optional<std::string> OpenFileDialog(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    bool ShellOpen(const std::string& target, int showMode) override;
    void SetWindowState(int) override {}
    void Terminate() override { terminate_ = true; }
    std::uint64_t AvailablePhysicalMemory() override;
    int KeyboardShiftState() override { return 0; }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool terminate_ = false;
    std::function<void()> pump_;
    std::vector<std::string> boxes_;
};

// The memory this process may still take, in bytes: the smallest of the
// machine's available memory, its control group's room and its address-space
// room; 0 when none can be read.
std::uint64_t ReadAvailableMemory();

}  // namespace zelko
