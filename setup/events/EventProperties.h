#pragma once
// "Event Properties": edits one event in place (name, type, gender, limits, fee, stages, grading,
// availability, prize money and dates) and saves it. Apply, OK, Previous and Next store; a later Cancel
// keeps what they stored, and the stage and prize-money commands act on the model at once.
#include "setup/SetupForm.h"
#include "setup/events/EventGradings.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QShortcut;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class TAvailabilityGrid;
class TEvent;
class TImageList;
class TStage;
class TEventPrizeMoney;

class TfrmEventProperties : public TSetupForm {
    Q_OBJECT
  public:
    // The pictures of the buttons and rows come from the main window's small images; none shows none.
    explicit TfrmEventProperties(QWidget* parent = nullptr, TImageList* images = nullptr);
    ~TfrmEventProperties() override;

    // Loads the event; called before showing and again by Previous and Next.
    void SetEvent(TEvent* aEvent);

    // The caller's event list (rows carry their event as the data of role Qt::UserRole) that Previous and
    // Next walk; none when adding.
    QTreeWidget* LV = nullptr;
    TEvent* Event = nullptr; // not owned
    QString CheckSum;        // the event's description for the change log when it was loaded
    bool AvailabilityChanged = false;

    TEventGradings EventGradings;
    TEventSubGradings EventSubGradings;
    TEventSubGrading2s EventSubGrading2s;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabStages;
    QWidget* TabGrading;
    QWidget* tabAvailability;
    QWidget* TabPrizeMoney;
    QWidget* tabDates;
    QWidget* TabDraws;
    QPushButton* btnPrevious;
    QPushButton* btnNext;

    // General
    QLineEdit* edtName;
    QComboBox* cbType;
    QComboBox* cbGender;
    QComboBox* cbLevel;
    QSpinBox* edtMinAge;
    QSpinBox* edtMaxAge;
    QLineEdit* edtFee;
    QCheckBox* chkSeparateSeeding;
    QSpinBox* edtMinWeight;
    QSpinBox* edtMaxWeight;
    QSpinBox* edtMaxEntries;
    QCheckBox* chkReserveList;
    QComboBox* cbParaClass;
    QLabel* lblName;
    QLabel* lblType;
    QLabel* lblGender;
    QLabel* lblLevel;
    QLabel* lblMinAge;
    QLabel* lblMaxAge;
    QLabel* lblFee;
    QLabel* lblSeparateSeeding;
    QLabel* lblMinWeight;
    QLabel* lblMaxWeight;
    QLabel* lblMaxEntries;
    QLabel* lblParaClass;

    // Stages
    QTreeWidget* lvStages;
    QPushButton* btnAddStage;
    QPushButton* btnEditStage;
    QPushButton* btnDeleteStage;
    QToolButton* btnStageUp;
    QToolButton* btnStageDown;

    // Grading
    QComboBox* cbGrading;
    QComboBox* cbSubGrading;
    QComboBox* cbSubGrading2;
    QLabel* lblGrading;
    QLabel* lblSubGrading;
    QLabel* lblSubGrading2;
    QLineEdit* edtPoints1;
    QLineEdit* edtPoints2;
    QLabel* lblPoints1;
    QLabel* lblPoints2;

    // Draws (federation editions): every item carries its value as its data.
    QComboBox* cbMainDraw;
    QComboBox* cbMainDrawComposition;
    QComboBox* cbQualifying;
    QComboBox* cbQualComposition;
    QComboBox* cbConsolation;
    QLabel* lblMainDraw;
    QLabel* lblMainDrawComposition;
    QLabel* lblQualifying;
    QLabel* lblQualComposition;
    QLabel* lblConsolation;
    QLabel* lblConsolationCaption;

    // Availability
    TAvailabilityGrid* AvailabilityGrid;
    QToolButton* btnZoom15;
    QToolButton* btnZoom30;
    QToolButton* btnZoom60;
    QPushButton* btnCopyFrom;
    QAction* actAvailable;
    QAction* actNotAvailable;

    // Prize money
    QTreeWidget* lvPrizeMoney;
    QPushButton* btnAddPrizeMoney;
    QPushButton* btnEditPrizeMoney;
    QPushButton* btnDeletePrizeMoney;

    // Dates
    QCheckBox* chkStartDate;
    QCheckBox* chkEndDate;
    QDateEdit* dtpStartDate;
    QDateEdit* dtpEndDate;
    QDateEdit* dtpEntryStartDate;
    QDateEdit* dtpEntryEndDate;
    QDateEdit* dtpWithdrawalDate;
    QLineEdit* edtEntryStartTime;
    QLineEdit* edtEntryEndTime;
    QLineEdit* edtWithdrawalTime;
    QComboBox* cbLTAEntryRestrictions;
    QLabel* lblEntryStartDate;
    QLabel* lblEntryEndDate;
    QLabel* lblWithdrawalDate;
    QLabel* lblLTAEntryRestrictions;

    // The commands of the pages, as their buttons run them.
    void btnPreviousClick();
    void btnNextClick();
    void btnAddStageClick();
    void btnEditStageClick();
    void btnDeleteStageClick();
    void btnStageUpClick();
    void btnStageDownClick();
    void btnAddPrizeMoneyClick();
    void btnEditPrizeMoneyClick();
    void btnDeletePrizeMoneyClick();
    void btnCopyFromClick();
    void cbGradingSelect();
    void cbSubGradingSelect();
    void chkStartDateClick();
    void chkEndDateClick();
    void cbMainDrawChange();
    void cbQualifyingChange();
    bool BlockEdit() const { return FBlockEdit; }

    // Page Up runs Previous, Page Down Next; Ctrl+Alt+Shift+E unlocks the fields some organisations lock.
    QShortcut* scPrevious;
    QShortcut* scNext;
    QShortcut* scUnlock;

  protected:
    bool ApplyChanges() override;

  private:
    QWidget* BuildGeneralPage();
    QWidget* BuildStagesPage();
    QWidget* BuildGradingPage();
    QWidget* BuildAvailabilityPage();
    QWidget* BuildPrizeMoneyPage();
    QWidget* BuildDatesPage();
    QWidget* BuildDrawsPage();
    void FillDrawLists();
    void LoadDrawSettings();
    // Shows the event's own sizes, draw types and consolation after the lists' rules have run.
    void ShowOwnDrawSettings(int main, int qualifying);
    // Confirms and stores the draw sizes; false when the user refused a change, with nothing stored.
    bool StoreDrawSettings();
    QString DrawSizeText(int size, int numQualifiers) const;
    void GetQualifyingSize(int& size, int& numQualifiers) const;
    void FillLists();
    void InitGradings();
    void FillGradingLists();
    void SetBlockEdit(bool value);
    void SaveAvailability();
    void LoadStages();
    void LoadPrizeMoney();
    void SelectStage(const TStage* stage);
    void SelectPrizeMoney(const TEventPrizeMoney* prizeMoney);
    TStage* SelectedStage() const;
    TEventPrizeMoney* SelectedPrizeMoney() const;
    void SetPageVisible(QWidget* page, bool visible);
    void MarkAvailability(bool notAvailable);
    void WalkList(int step);
    void ToggleLockedControls();
    // The identity fields: locked for the dialog's life by the LTA link, per event by its information record.
    void ApplyIdentityLocks(bool eventLocked);

    TImageList* FImages;
    bool FBlockEdit = false;
    bool FEventLocked = false;
};
