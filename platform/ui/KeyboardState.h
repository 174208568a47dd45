#pragma once
// The program's keyboard state: the modifier keys the window system reports as held down right now.
#include "platform/system/Services.h"

class TGuiKeyboardState : public IKeyboardState {
public:
    TShiftState ShiftState() override;
};
