#pragma once
// "Draw Wizard": plans the empty draws of one event (a draw structure, then the settings of each of its
// stages, the consolation and the layout), shows the draws the plan will give and makes them. Nothing in
// the model changes before the last page.
#include "controls/WizardForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class TDrawColumns;
class TEvent;
class TEventSettings;
class TStage;

class TfrmDrawWizard : public TWizardForm {
    Q_OBJECT
  public:
    enum TPage {
        pgDrawType,
        pgQualification,
        pgQualifying,
        pgLinks,
        pgMainDraw,
        pgConsolation,
        pgLayout,
        pgDrawList,
        pgBusy
    };

    explicit TfrmDrawWizard(QWidget* parent = nullptr);
    ~TfrmDrawWizard() override;

    void SetEvent(TEvent* event);
    void ShowPage(int page);
    void btnNextClick();
    void btnBackClick();
    // Chooses the structure (its number) and applies its defaults.
    void SelectStructure(int structure);
    void cbDrawSelectionSelect();
    void cbMainDrawSizeChange();
    void UpdateConsolationScreen();
    // Fills "Last feed-in:" with the rounds the main draw has.
    void OfferLastFeedInRounds();
    void CollectSettings();
    // The structure numbers in the list's order.
    QList<int> Structures() const;
    // The consolation kind of the checked radio button: 0 None ... 5 Triple Plate.
    int ConsolationKind() const;

    TEvent* Event = nullptr;
    std::unique_ptr<TEventSettings> EventSettings;
    std::unique_ptr<TDrawColumns> DrawColumns;
    bool ShowConsolationScreen = false;
    int MyDrawSelection = -1;

    QLabel* lblEventInfo;
    QComboBox* cbDrawSelection;
    QLabel* imgDrawType;
    QLabel* lblDrawDescription;
    QSpinBox* edtNumGroups;
    QComboBox* cbGroupSize;
    QLineEdit* edtQualificationName;
    QRadioButton* rgLetters;
    QRadioButton* rgNumbers;
    QLabel* lblSample;
    QLabel* lblMaxEntries;
    QComboBox* cbGroupStage;
    QComboBox* cbQualifyingsize;
    QLineEdit* edtQualifyingName;
    QComboBox* cbQualifyingStage;
    QRadioButton* rbLink1PerGroup;
    QRadioButton* rbLink2PerGroup;
    QCheckBox* chkSetupLinks;
    QCheckBox* chkExtraPlayoffs;
    QCheckBox* chkLinkBestNr2;
    QCheckBox* chkLinkBestNr3;
    QComboBox* cbMainStage;
    QComboBox* cbMainDrawSize;
    QLineEdit* edtMainDrawName;
    QLabel* lblPlayoffSize;
    QComboBox* cbPlayoffSize;
    QCheckBox* chkPlayoffGroups;
    QLabel* lblDrawRounds;
    QComboBox* cbDrawRounds;
    QSpinBox* UdPosition;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QLabel* lblTriplePlate;
    QLabel* lblLastFeedIn;
    QComboBox* cbLastFeedIn;
    QComboBox* cbConsolationPlayoffSize;
    QComboBox* cbFooter;
    QTreeWidget* lvColumns;
    QTreeWidget* lvDraw;
    TProgressBar* pbBusy;

  private:
    void FillStructureLists();
    void ShowStructurePicture();
    void ConsolationClick();
    void LinksClick();
    void UpdateSample();
    void UpdateMaxEntries();
    bool CheckMainPage();
    bool CheckConsolationPage();
    void FillSummary();
    void MakeTheDraws();
    void ReadSettings();
    void WriteSettings();
    TStage* StageOf(const QComboBox* combo) const;
    void SelectStage(QComboBox* combo, const TStage* stage);
    QList<QRadioButton*> ConsolationButtons() const;
    bool FUpdating = false;
};
