#pragma once
// "Convert Order of Play": a maintenance tool that turns a day's timed schedule into that day's order of play
// (scheduling/ConvertOOP.h) for the courts checked and the slots inside a window of times.
#include "model/core/ModelTypes.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TImageList;

class TfrmConvertOOP : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmConvertOOP(QWidget* AOwner = nullptr, TImageList* Images = nullptr);
    ~TfrmConvertOOP() override;

    void cbDayChange();
    // "Do It !": the number of matches placed, -1 when nothing changed.
    int btnDoItClick();
    TTournamentDay* SelectedDay() const;

    QComboBox* cbDay;
    QTabWidget* PageControl1;
    QTreeWidget* lvCourt;
    QLineEdit* Time1;
    QLineEdit* Time2;
    QPushButton* btnDoIt;
    QComboBox* cbTime;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;

  private:
    TTournament* FTournament;
};
