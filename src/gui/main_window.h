#pragma once
// The main window: the map view with its status strip above, and the main
// menu. Every command goes to the control layer; the window only turns Qt
// events into its calls.
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>
#include <array>

#include "app/program.h"
#include "core/readout_labels.h"
#include "display/display_options.h"
#include "gui/map_view.h"

namespace zelko {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Program& prog);

    MapView& View() { return *view_; }
    void SetStatus(const QString& text) { status_->setText(text); }
    void ShowReadout(const ReadoutLabels& labels);
    // Sets the scroll bars to the view's pan and its limits.
    void MirrorPan();
    // Takes the caption, the Rescale menu's state and the menus' check
    // marks from the program.
    void Mirror();
    // Runs the 200 ms tick of the control layer.
    void StartTimer() { timer_.start(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void BuildPanning();
    template <class Command>
    QAction* Item(QMenu* menu, const QString& caption, Command command);
    // A checkable item, one of `group`'s radio items when a group is given.
    template <class Command>
    QAction* Choice(QMenu* menu, QActionGroup* group, const QString& caption, Command command);

    static constexpr int ZoomCount = 6;
    static constexpr int RescaleCount = 4;

    Program& prog_;
    MapView* view_;
    QLabel* status_;                    // Label1
    std::array<QLabel*, 6> readout_{};  // LabelM1 ... LabelM5, Label3
    QTimer timer_;
    QMenu* rescale_ = nullptr;
    std::array<QAction*, FieldModeCount> modeItems_{};
    std::array<QAction*, ZoomCount> zoomItems_{};
    std::array<QAction*, RescaleCount> rescaleItems_{};
    QAction* plotCurrents_ = nullptr;
    QAction* highIntensity_ = nullptr;
    QAction* annotate_ = nullptr;
    QScrollBar* panX_ = nullptr;
    QScrollBar* panY_ = nullptr;
    int dragPanX_ = 0, dragPanY_ = 0;  // the pan where a drag began
};

// The key handler's code of a Qt key event: the character typed, or
// SpecialKeyBase plus the virtual-key code for PageUp ... Delete and F1 ... F11;
// 0 for keys the program does not take.
int KeyCodeOf(int qtKey, const QString& text);

}  // namespace zelko
