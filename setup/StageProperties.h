#pragma once
// "Stage Properties": the name and type of one stage of an event and the scoring formats of its main and
// consolation draws. Apply and OK store and save the stage; a later Cancel does not undo that.
#include "setup/SetupForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TScoringFormat;
class TStage;

class TfrmStageProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmStageProperties(QWidget* parent = nullptr);

    // Shows the stage; the main draw, alternates and exclude stages keep their type and name.
    void SetStage(TStage* aStage);

    TStage* Stage = nullptr; // not owned
    QLineEdit* edtName;
    QComboBox* cbType;
    QComboBox* cbScoringFormatMain;
    QComboBox* cbScoringFormatCons;
    QLabel* lblType;
    QLabel* lblScoringFormatMain;
    QLabel* lblScoringFormatCons;

  protected:
    bool ApplyChanges() override;

  private:
    void FillScoringFormats();
    // The selected format of the box; the stage's current one when the box shows none (its format is
    // no longer in the tournament's list).
    TScoringFormat* SelectedFormat(const QComboBox* box, TScoringFormat* current) const;
};
