#include "platform/ui/KeyboardState.h"

#include <QGuiApplication>

TShiftState TGuiKeyboardState::ShiftState()
{
    // Asked of the window system, not taken from the last input event: a command run from a menu or a
    // double click must see the keys as they are when it runs.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    TShiftState state = 0;
    if (held & Qt::ShiftModifier)
        state |= ssShift;
    if (held & Qt::AltModifier)
        state |= ssAlt;
    if (held & Qt::ControlModifier)
        state |= ssCtrl;
    return state;
}
