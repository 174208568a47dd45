#pragma once
// "Draw Format Properties" of one item of a draw format: up to how many entries it applies, the draw it
// makes, and the consolation, play-off, groups and qualifiers that go with that draw. Which of these can be
// set follows the draw type. Apply and OK save the item.
#include "setup/SetupForm.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TDrawFormatItem;

class TfrmDrawFormatItemProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmDrawFormatItemProperties(QWidget* parent = nullptr);

    // The draw types an item of the stage type may have, in the order offered, for the tournament's sport
    // and organisation.
    static QList<int> DrawTypes(int stageType);

    void SetDrawFormatItem(TDrawFormatItem* aDrawFormatItem);
    // Checks and stores; false when a check fails.
    bool ApplyDrawFormatItem();
    // "Sizes": the group-sizes table for the current grouping and size, which it may change.
    void btnSizesClick();

    TDrawFormatItem* DrawFormatItem = nullptr; // not owned
    QSpinBox* edtMaxEntries;
    QComboBox* cbDrawType;
    QComboBox* cbConsolation;
    QComboBox* cbPlayoff;
    QComboBox* cbGroupMethod;
    QSpinBox* edtMaxGroupSize;
    QComboBox* cbNumToPlayoff;
    QComboBox* cbNumQualifiers;
    QPushButton* btnSizes;
    QLabel* lblConsolation;
    QLabel* lblPlayoff;
    QLabel* lblGroupMethod;
    QLabel* lblMaxGroupSize;
    QLabel* lblNumToPlayoff;
    QLabel* lblNumQualifiers;
    QLabel* lblQualifyingDraw;

  protected:
    bool ApplyChanges() override { return ApplyDrawFormatItem(); }

  private:
    // Enables what the selected draw type uses; run on filling and on every change of the draw type.
    void EnableForDrawType();
};
