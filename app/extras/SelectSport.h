#pragma once
// "Select Sport": the sports the program has words and pictures for, the current one selected. The main
// window runs the change of sport when the dialog closes with OK.
#include "model/core/ModelTypes.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TfrmSelectSport : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectSport(int currentSport, QWidget* parent = nullptr);

    // The sport chosen; -1 while none is.
    int SelectedSport = -1;
    QListWidget* lvSport;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Selects the sport's line; false when the list has none for it.
    bool SelectSport(int sport);
    // OK and a double click: the selected sport, and the dialog closes with OK; nothing without one.
    void ChooseSelected();
};
