#pragma once
// The draw lottery wizard: fills the existing draws of one stage of an event by lottery. Pages: 0 event
// and stage, 1 second stage, 2 qualifiers, 3 separation, 4 the lottery's result, 5 saving. Each lottery
// runs on the wizard's one engine; nothing reaches the draws before Finish.
#include "controls/WizardForm.h"

#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TDraw;
class TDrawMaker;
class TEvent;
class TImageList;
class TLinkList;
class TLotteryResultList;
class TProgressBar;
class TStage;

class TfrmAutoLoot : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmAutoLoot(QWidget* parent = nullptr);
    ~TfrmAutoLoot() override;

    // Selects the stage's event and then the stage; none selects nothing.
    void SetStage(TStage* stage);
    // Keeps the draw and selects its event and stage.
    void SetDraw(TDraw* draw);
    // The developer run of the command line: Next four times, then one row of the drawn lines of the two
    // test members appended to "BWFDrawTest.csv" in the log folder.
    void RunBWFSimulation();

    void btnNextClick();
    void btnBackClick();
    // "Re-make Draw": asks, then makes a new lottery.
    void Button2Click();
    // Makes a lottery with the choices of the pages and shows it.
    void MakeLottery();
    // Ctrl+Alt+Shift+S: the engine's log to a dated file in the log folder; the file's name, empty when it
    // could not be written.
    QString SaveDrawLog();
    // Makes that many lotteries and counts the lines the first test member is drawn on, shown in lblBWF.
    void CountTestMemberLines(int lotteries);
    TDrawMaker& DrawMaker() const { return *FDrawMaker; }
    // The stage selected on the first page; none when none is.
    TStage* SelectedStage() const;
    // The "DrawSeparation" value of the checked separation button.
    int SeparationSetting() const;

    // The members whose drawn lines the developer functions count.
    static constexpr const char* TestMember1 = "BWFTEST1";
    static constexpr const char* TestMember2 = "BWFTEST2";
    static constexpr const char* SimulationFileName = "BWFDrawTest.csv";

    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    std::unique_ptr<TLinkList> LinkList;
    bool ShowSecondStage = false;
    bool RunSecondStage = false;
    bool ShowQualifiers = false;
    int EntrySortColumn = 2;
    bool HideWarnings = false;
    bool Simulation = false;
    // The small images of the main window (status and draw pictures); none draws none.
    TImageList* Images = nullptr;

    QTreeWidget* lvEvent;
    QTreeWidget* lvStage;
    QTreeWidget* lvDraws;
    QCheckBox* chkConsolation;
    QRadioButton* rbStandardDraw;
    QRadioButton* rbSecondStageDraw;
    QComboBox* cbSeparation2;
    QTreeWidget* lvLink;
    QCheckBox* chkSeparateQualifiers;
    QLabel* lblQLL;
    QSpinBox* edtQLL;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    QRadioButton* rbPostalcode;
    QRadioButton* rgOptimalSeparation;
    QRadioButton* rgFirstRoundSeparation;
    QCheckBox* chkSeparateOddCouples;
    QCheckBox* chkSeparateDoublesPartners;
    QComboBox* cbTopX;
    QComboBox* cbTopXType;
    QCheckBox* chkSeedGroups;
    TLotteryResultList* lvLottery;
    QPushButton* Button2;
    QLabel* lblStatus;
    TProgressBar* pbSave;
    QPushButton* btnBWFdraw;
    QLabel* lblBWF;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    void FillEvents();
    void EventSelected();
    void StageSelected();
    void ReadSettings();
    void WriteSettings();
    void SeparationClick(QAbstractButton* button);
    void FillTopX(const QString& region);
    // Next on the first page: false when the user keeps the page.
    bool PrepareStage();
    void FillLinks();
    void AddQualifierLuckyLoserLinks();
    void SaveDraws();
    // The drawn line of the member's entry in the shown lottery; 0 when not drawn.
    int TestMemberLine(const QString& memberID) const;
    QList<QRadioButton*> SeparationButtons() const;

    std::unique_ptr<TDrawMaker> FDrawMaker;
    bool FSaving = false;
};
