#pragma once
// A Ui for tests: records what the engine showed and asked, answers message
// boxes from a queue (OK when the queue is empty), and never waits.
#include <deque>
#include <string>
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
    int ShiftState = 0;
    std::uint64_t FreeMemory = 8ull << 30;

    void SetStatusLine(const std::string& text) override { StatusLines.push_back(text); }
    void ProcessMessages() override { ++MessagePumps; }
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
    void PanelChanged() override {}
    void ShowPanelWindow(bool) override { ++PanelShows; }
    void LayoutPanel() override { ++Layouts; }
    void RemovePanelFocus() override { ++Defocuses; }
    void RepaintMainWindow() override { ++Repaints; }
    std::optional<std::string> OpenFileDialog(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    bool ShellOpen(const std::string&, int) override { return false; }
    void SetWindowState(int) override {}
    void Terminate() override { Terminated = true; }
    std::uint64_t AvailablePhysicalMemory() override { return FreeMemory; }
    int KeyboardShiftState() override { return ShiftState; }

    // Text of the last status line, or empty.
    std::string LastStatus() const { return StatusLines.empty() ? "" : StatusLines.back(); }
};

}  // namespace zelko::test
