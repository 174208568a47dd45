#pragma once
// "Scoringformat Properties": the name of a scoring format, the number of sets, the kind of set played and,
// in tennis and padel, the kind of the deciding last set; for custom sets the score that wins a set.
// The set types offered and the caption of type 0 follow the tournament's sport.
#include "setup/SetupForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TScoringFormat;

class TfrmScoreFormatProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmScoreFormatProperties(QWidget* parent = nullptr);

    // The set types of the sport, by code with their captions, in the order offered.
    static QList<std::pair<int, QString>> SetTypes(int sport);
    // The last-set types of tennis and padel; none for the other sports.
    static QList<std::pair<int, QString>> LastSetTypes(int sport);

    void SetScoreFormat(TScoringFormat* aScoringFormat);
    // Checks and stores; false when a check fails.
    bool ApplyScoringFormat();

    TScoringFormat* ScoringFormat = nullptr; // not owned
    QLineEdit* edtName;
    QSpinBox* edtNumSets;
    QComboBox* cbSetType;
    QComboBox* cbLastSetType;
    QSpinBox* edtScore;
    QLabel* lblLastSetType;
    QLabel* lblScore;

  protected:
    bool ApplyChanges() override { return ApplyScoringFormat(); }

  private:
    bool HasLastSet() const;
    // The set type the dialog stands for: the selected one, else the format's own code that the list
    // does not offer.
    int CurrentSetType() const;
    void UpdateVisibility();
    int FSport = 0;
};
