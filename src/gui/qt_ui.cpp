/*
 * Implements the Ui interface with Qt on the main window and control panel set by Attach; methods
 * that touch either one do nothing until it is attached. ProcessMessages turns the Qt event loop
 * and records the longest time between two turns, which LongestEventGap reports and ResetEventGaps
 * clears. Pause keeps turning the loop while it waits, so its waits count in that gap too.
 */
#include "gui/qt_ui.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <chrono>

#include "app/headless_ui.h"
#include "gui/control_panel.h"
#include "gui/main_window.h"
#include "gui/shift_state_filter.h"

namespace zelko {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

void QtUi::SetStatusLine(const std::string& text) {
    if (window_) window_->SetStatus(Q(text));
}

void QtUi::ProcessMessages() {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // After a reset lastTurn_ is negative, so the first turn only starts the clock; turns at 10.0
    // s and then 10.4 s record a gap of 0.4.
    if (lastTurn_ >= 0) longestGap_ = std::max(longestGap_, now - lastTurn_);
    lastTurn_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

MsgResult QtUi::MessageBox(const std::string& text, const std::string& caption,
                           MsgButtons buttons) {
    const auto choice = buttons == MsgButtons::OkCancel
                            ? QMessageBox::Ok | QMessageBox::Cancel
                            : QMessageBox::StandardButtons(QMessageBox::Ok);
    const int answer = QMessageBox::information(window_, Q(caption), Q(text), choice);
    // Any answer other than Cancel counts as Ok.
    return answer == QMessageBox::Cancel ? MsgResult::Cancel : MsgResult::Ok;
}

void QtUi::SystemBeep() {
    QApplication::beep();
}

void QtUi::PlayWave(WaveImage image, bool loop) {
    // The player is made at the first sound and reused after that.
    if (!player_) player_ = std::make_unique<WavePlayer>();
    player_->Play(image, loop);
}

void QtUi::Pause(int milliseconds) {
    // Events keep running, so Stop and repaints work during a scripted pause.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        ProcessMessages();
        // Sleeping 1 ms between turns keeps the wait from spinning a core, so the loop turns at
        // most about once a millisecond.
        QThread::msleep(1);
    }
}

void QtUi::ReportSummary(const std::string& line) {
    SetStatusLine(line);
}

void QtUi::ShowView(const ViewPicture& picture) {
    if (!window_) return;
    window_->View().Show(picture);
    window_->MirrorPan();
}

void QtUi::ShowReadout(const ReadoutLabels& labels) {
    if (window_) window_->ShowReadout(labels);
}

void QtUi::PanelChanged() {
    if (panel_) panel_->Mirror();
}

void QtUi::ShowPanelWindow(bool bringToFront) {
    if (!panel_) return;
    panel_->setEnabled(true);
    panel_->show();
    if (bringToFront) panel_->raise();
}

void QtUi::LayoutPanel() {
    if (panel_) panel_->Layout();
}

// Typing then reaches the key handler instead of the last edit box.
void QtUi::RemovePanelFocus() {
    if (panel_ && panel_->focusWidget()) panel_->focusWidget()->clearFocus();
}

void QtUi::RepaintMainWindow() {
    if (window_) window_->update();
}

void QtUi::MainWindowChanged() {
    if (window_) window_->Mirror();
}

void QtUi::MovePointer(int dx, int dy) {
    // The move is relative to where the cursor is now, in screen coordinates.
    QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
}

std::optional<std::string> QtUi::OpenFileDialog(const std::string& folder,
                                                const std::string& filter) {
    const QString path = QFileDialog::getOpenFileName(window_, "Open", Q(folder), Q(filter));
    // The dialog gives an empty path when it is cancelled, and this becomes no value.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUi::SaveFileDialog(const std::string& folder, const std::string& name,
                                                const std::string& filter) {
    const QString path =
        QFileDialog::getSaveFileName(window_, "Save", Q(folder) + "/" + Q(name), Q(filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

// The show mode is ignored.
bool QtUi::ShellOpen(const std::string& target, int) {
    // Handed to the desktop as a file or an address, never to a shell.
    const QUrl url = QUrl::fromUserInput(Q(target), QString(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

void QtUi::SetWindowState(int state) {
    if (!window_) return;
    // 1 minimizes, 2 maximizes, and any other value restores the normal size.
    if (state == 1)
        window_->showMinimized();
    else if (state == 2)
        window_->showMaximized();
    else
        window_->showNormal();
}

void QtUi::Terminate() {
    // The flag lets long work that polls TerminateRequested stop, since quit only ends an event
    // loop that is running.
    terminate_ = true;
    QCoreApplication::quit();
}

std::uint64_t QtUi::AvailablePhysicalMemory() {
    return ReadAvailableMemory();
}

int QtUi::KeyboardShiftState() {
    // This reads the keys held now, not those of the last key event.
    return ShiftBitsOf(QGuiApplication::queryKeyboardModifiers());
}

}  // namespace zelko
