#pragma once
// "Tournament Online": everything the organiser sets for the online side of one tournament (what the public
// pages show, online entry, online results, the events open for entry, regulations, availability rules,
// online payments, a factsheet). Every value is a setting of the tournament file, read into the controls when
// the dialog opens and written back by "Close" or before a publication. Which pages and options show depends
// on the organisation, its profile switches, the edition and the sport.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TfrmPublish;

// The publication run, which the dialog's "Publish" button starts; the button stays disabled until a
// launcher of this name is registered. It stores the settings itself first.
using TPublicationRunLauncher = void(TfrmPublish*);
inline QString PublicationRunName()
{
    return QStringLiteral("PublicationRun");
}
// The Stripe account's status check and its connect link; their buttons stay disabled without them. The
// dialog reads its settings again afterwards, as both may change them.
using TStripeActionLauncher = void(TfrmPublish*);
inline QString StripeStatusName()
{
    return QStringLiteral("StripeStatus");
}
inline QString StripeLinkName()
{
    return QStringLiteral("StripeLink");
}
// The day properties dialog that the day list opens (true after OK, the day saved).
using TDayPropertiesLauncher = bool(QWidget*, class TTournamentDay*);
inline QString DayPropertiesName()
{
    return QStringLiteral("Tournament Day Properties");
}

class TfrmPublish : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPublish(QWidget* owner = nullptr);
    ~TfrmPublish() override;

    // Checks every value first; only when all pass are the settings written (all of them). False, with the
    // reason shown, when a check failed.
    bool StoreSettings();
    // Reads every setting into the controls.
    void ShowSettings();
    void FillCurrencies(int provider);
    void FillDisplayOptions();
    void ShowDays();
    void ShowOnlineEvents();

    // Which display options are offered.
    bool ShowOnlineFlags = true;
    bool ShowOnlineState = true;
    bool ShowOnlineClub = true;
    bool ShowOnlineRanking = false;
    bool ShowOnlineRating = false;
    bool ShowOnlineLevel = false;
    bool ShowOnlineReferee = false;
    bool ShowFirstMatchTimes = false;
    bool ShowHidePlayers = true;
    // The publication's diagnostic switch (Ctrl+Alt+Shift+F5) and its current step.
    bool SavePublish = false;
    int CurrentTask = 0;

    // The publication's task list on the General page: a row per step, pending until started, then
    // "Executing" and at last "OK" or "Failed". Each repaints the list at once, as the run blocks meanwhile.
    void AddTask(const QString& task);
    void StartNextTask();
    void TaskDone();
    void TaskFailed();

    QLabel* imgHeader;
    QTabWidget* pcPublish;
    QWidget* tsGeneral;
    QWidget* tsOnlineEntry;
    QWidget* tsOnlineResults;
    QWidget* tsEvents;
    QWidget* tsRegulations;
    QWidget* tsAvailability;
    QWidget* tsPayments;
    QWidget* tsFactsheet;

    // General
    QComboBox* cbScheduledMatches;
    QPlainTextEdit* memDescription;
    QCheckBox* chkAutoUpload;
    QListWidget* lvDisplayOptions;
    QTreeWidget* lvTasks;
    // Online Entry
    QLabel* lblOnlineEntry;
    QComboBox* cbOnlineEntry;
    QLabel* lblStartEntry;
    QDateEdit* edtStartEntry;
    QLineEdit* edtStartEntryTime;
    QLabel* lblFinalEntry;
    QDateEdit* edtFinalEntry;
    QLineEdit* edtFinalEntryTime;
    QLabel* lblWithdrawal;
    QDateEdit* edtWithdrawal;
    QLineEdit* edtWithdrawalTime;
    QLabel* lblMaxEntries;
    QComboBox* cbMaxEntries;
    QLabel* lblMaxSingles;
    QComboBox* cbMaxSingles;
    QLabel* lblMaxDoubles;
    QComboBox* cbMaxDoubles;
    QLabel* lblMaxMixed;
    QComboBox* cbMaxMixed;
    QCheckBox* chkMemberID;
    QCheckBox* chkShowExtras;
    QCheckBox* chkPreviousWeek;
    QCheckBox* chkOneAgeGroup;
    QCheckBox* chkPartnerRequired;
    QCheckBox* chkShowRemarks;
    QPushButton* btnStructure;
    // Online Results
    QComboBox* cbOnlineResults;
    QLineEdit* edtOnlineResultsPassword;
    QLabel* lblInfoOnlineResults;
    // Events
    QTreeWidget* lvEvents;
    // Regulations
    QPlainTextEdit* memRegulations;
    QPushButton* btnLoadText;
    // Availability
    QComboBox* cbMaxDaysNotAvailable;
    QLabel* lblWorkingTimes;
    QComboBox* cbWorkingTimes;
    QComboBox* cbFreeUntil;
    QTreeWidget* lvDay;
    // Payments
    QComboBox* cbOnlinePaymentMethod;
    QComboBox* cbCurrency;
    QLabel* lblPaypalEmail;
    QLineEdit* edtPaypalEmail;
    QLabel* lblPaypalCertificate;
    QLineEdit* edtPaypalCertificate;
    QLabel* lblDescriptor;
    QLineEdit* edtDescriptor;
    QLabel* lblSEPAIncasso;
    QComboBox* cbSEPAIncasso;
    QLabel* lblStripeAccountName;
    QLineEdit* edtStripeAccountName;
    QLabel* lblStripeAccount;
    QLineEdit* edtStripeAccount;
    QCheckBox* chkEarlyBird;
    QLabel* lblEarlyBirdDate;
    QDateEdit* edtEarlyBirdDate;
    QLabel* lblEarlyBirdAmount;
    QLineEdit* edtEarlyBirdAmount;
    QLabel* lblInfo;
    QPushButton* btnStripeStatus;
    QPushButton* btnStripeLink;
    // Factsheet
    QLineEdit* edtFactsheet;
    QPushButton* btnFactsheetBrowse;
    QPushButton* btnUpload;
    // Below the pages
    QPushButton* btnPDF;
    QPushButton* btnClose;
    QPushButton* btnPublish;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildPages();
    void BuildLists();
    void ApplyVariations();
    void ApplyOnlineEntryRules();
    void ApplyProviderRules();
    void FillProviders();
    void SetPageVisible(QWidget* page, bool visible);
    bool PageVisible(QWidget* page) const;
    int Organization() const;
    int ProviderNumber() const;

    void CloseClick();
    void PublishClick();
    void LoadTextClick();
    void FactsheetBrowseClick();
    void UploadFactsheet();
    void InfoClick();
    void InfoOnlineResultsClick();
    void DayDoubleClick();
    void RunStripeAction(const QString& name);
    void SetOnlineEntryPagesEnabled(bool enabled);

    bool FPagesEnabled = true;
};
