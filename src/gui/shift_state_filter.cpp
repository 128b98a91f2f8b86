/*
 * Maps Qt's modifiers onto the program's ShiftBits and, as an event filter, stores them in
 * PanelShiftState on each key press or release.
 */
#include "gui/shift_state_filter.h"

#include <QKeyEvent>

namespace zelko {

int ShiftBitsOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? ShiftBit : 0) | (m & Qt::AltModifier ? AltBit : 0) |
           (m & Qt::ControlModifier ? CtrlBit : 0);
}

bool ShiftStateFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        prog_.Flags.PanelShiftState = ShiftBitsOf(static_cast<QKeyEvent*>(event)->modifiers());
    // Hands the event on to the base class, which returns false, so no key event is swallowed.
    return QObject::eventFilter(watched, event);
}

}  // namespace zelko
