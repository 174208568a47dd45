#pragma once
// "Fill Order of Play": puts the opener's matches, one after another, into the free cells of an order of play
// (scheduling/PlanOOPEngine.h), keeping a number of lines between a player's matches.
#include "model/core/ModelTypes.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;
class QSpinBox;
class TImageList;

class TfrmFillOOP : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmFillOOP(QWidget* AOwner = nullptr, TImageList* Images = nullptr);
    ~TfrmFillOOP() override;

    void btnOKClick();

    std::unique_ptr<TMatchList> MatchList; // filled by the opener
    TOrderOfPlay* OrderOfPlay = nullptr;   // set by the opener
    int Placed = 0;

    QComboBox* cbLocation;
    QSpinBox* udRoundsBetweenMatches;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
