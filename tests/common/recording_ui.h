#pragma once
// A Ui for tests: records what the engine showed and asked, answers message
// boxes from a queue (OK when the queue is empty), and never waits.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui.h"

namespace zelko::test {

struct ShownBox {
    std::string Text;
    std::string Caption;
    MsgButtons Buttons;
};

class RecordingUi : public Ui {
public:
    std::vector<std::string> StatusLines;
    std::vector<std::string> Summaries;
    std::vector<ShownBox> Boxes;
    std::deque<MsgResult> BoxAnswers;
    std::vector<WaveImage> Waves;
    std::vector<bool> WaveLoops;
    std::vector<int> Pauses;
    int Beeps = 0;
    int MessagePumps = 0;
    int PanelShows = 0;
    int Layouts = 0;
    int Repaints = 0;
    int Defocuses = 0;
    bool Terminated = false;
    int MainWindowChanges = 0;
    std::vector<std::pair<int, int>> PointerMoves;
    std::vector<std::string> ShellOpened;
    bool ShellOpenAnswer = false;
    int ShiftState = 0;
    std::uint64_t FreeMemory = 8ull << 30;
    // The map view: off unless a test turns it on; the pictures shown are
    // counted and the last one kept, as is the last read-out.
    // Runs at every message pump, as events of the window system would.
    std::function<void()> OnProcessMessages;
    // The save dialog: what it was opened with, and the path it answers.
    std::string SaveDialogFolder, SaveDialogName;
    std::optional<std::string> SaveDialogAnswer;
    bool HasView = false;
    int Views = 0;
    ViewPicture LastView;
    ReadoutLabels LastReadout;
    int Readouts = 0;

    void SetStatusLine(const std::string& text) override { StatusLines.push_back(text); }
    void ProcessMessages() override {
        ++MessagePumps;
        if (OnProcessMessages) OnProcessMessages();
    }
    MsgResult MessageBox(const std::string& text, const std::string& caption,
                         MsgButtons buttons) override {
        Boxes.push_back({text, caption, buttons});
        if (BoxAnswers.empty()) return MsgResult::Ok;
        MsgResult answer = BoxAnswers.front();
        BoxAnswers.pop_front();
        return answer;
    }
    void SystemBeep() override { ++Beeps; }
    void PlayWave(WaveImage image, bool loop) override {
        Waves.push_back(std::move(image));
        WaveLoops.push_back(loop);
    }
    void Pause(int milliseconds) override { Pauses.push_back(milliseconds); }
    bool Interactive() const override { return false; }
    void ReportSummary(const std::string& line) override { Summaries.push_back(line); }
    bool ShowsView() const override { return HasView; }
    void ShowView(const ViewPicture& picture) override {
        ++Views;
        LastView = picture;
    }
    void ShowReadout(const ReadoutLabels& labels) override {
        ++Readouts;
        LastReadout = labels;
    }
    void PanelChanged() override {}
    void ShowPanelWindow(bool) override { ++PanelShows; }
    void LayoutPanel() override { ++Layouts; }
    void RemovePanelFocus() override { ++Defocuses; }
    void RepaintMainWindow() override { ++Repaints; }
    void MainWindowChanged() override { ++MainWindowChanges; }
    void MovePointer(int dx, int dy) override { PointerMoves.push_back({dx, dy}); }
    std::optional<std::string> OpenFileDialog(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileDialog(const std::string& folder, const std::string& name,
                                              const std::string&) override {
        SaveDialogFolder = folder;
        SaveDialogName = name;
        return SaveDialogAnswer;
    }
    bool ShellOpen(const std::string& target, int) override {
        ShellOpened.push_back(target);
        return ShellOpenAnswer;
    }
    void SetWindowState(int) override {}
    void Terminate() override { Terminated = true; }
    std::uint64_t AvailablePhysicalMemory() override { return FreeMemory; }
    int KeyboardShiftState() override { return ShiftState; }

    // Text of the last status line, or empty.
    std::string LastStatus() const { return StatusLines.empty() ? "" : StatusLines.back(); }
};

}  // namespace zelko::test
