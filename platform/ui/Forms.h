#pragma once
// Program-wide window services: the main form, the screen cursor and the message pump that long
// operations on the main thread call so that their windows stay current and Cancel buttons work.
#include <Qt>

class QWidget;

// Handles pending window events (painting, input, timers) and returns; long operations on the main
// thread call it between steps.
void ProcessMessages();

// The program-wide cursor: anything but the arrow shows over every window of the program until the
// arrow is set again. Setting it twice to the same shape needs only one reset.
void SetScreenCursor(Qt::CursorShape shape);
Qt::CursorShape ScreenCursor();

// The hourglass for the length of a scope; the cursor there was before comes back at its end, so a wait
// inside another ends with the outer one.
class TScreenWaitCursor {
  public:
    TScreenWaitCursor() : FPrevious(ScreenCursor()) { SetScreenCursor(Qt::WaitCursor); }
    ~TScreenWaitCursor() { SetScreenCursor(FPrevious); }
    TScreenWaitCursor(const TScreenWaitCursor&) = delete;
    TScreenWaitCursor& operator=(const TScreenWaitCursor&) = delete;

  private:
    Qt::CursorShape FPrevious;
};

// The main window, which dialogs are centred on. None until the frame installs it.
QWidget* MainForm();
void SetMainForm(QWidget* form);
// Moves a top-level window to the centre of the main window (of the screen when there is none).
void CenterOnMainForm(QWidget* form);
