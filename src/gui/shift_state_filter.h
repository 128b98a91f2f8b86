#pragma once
// Keeps PanelShiftState current: every key pressed or released in any of the
// program's windows stores the keyboard's shift state, which is how a
// program-error box dismissed with Alt held silences the ones that follow
// until the next key event.
#include <QObject>

#include "app/program.h"

namespace zelko {

// The ShiftBits of Qt's modifiers.
int ShiftBitsOf(Qt::KeyboardModifiers modifiers);

class ShiftStateFilter : public QObject {
public:
    ShiftStateFilter(Program& prog, QObject* parent) : QObject(parent), prog_(prog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& prog_;
};

}  // namespace zelko
