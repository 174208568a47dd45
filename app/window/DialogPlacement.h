#pragma once
// Dialogs open on the screen: a dialog placed beyond the screen's free area (centred over a window near
// its edge, remembered from a larger screen, or larger than the screen) is moved, and shrunk where it
// may be, into that area when it shows.
#include <QObject>

class QWidget;

// Moves a top-level window into its screen's free area, first shrinking it to that area as far as its
// minimum size allows. A window already inside is left where it is.
void FitWindowOnScreen(QWidget* window);

// Watches every dialog of the program while it lives.
class TDialogPlacement : public QObject {
  public:
    explicit TDialogPlacement(QObject* parent = nullptr);
    ~TDialogPlacement() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
