#pragma once
// "QVF Results": sends the open tournament to the federation's tournament-management service. The first page
// takes the log-on and the order-of-play publication choice; the second lists the steps while they run: the
// results package, then for a complete tournament the players' code of conduct and the fines collected, and
// last an off-site copy of the tournament file on the federation's SFTP server.
//
// The publication choice is the file's "PublishScheduledMatches", which the online publication reads too
// (0 all, 1 none, n >= 2 up to and including tournament day n - 2). The list shows "None" first and "All"
// second, so its index and the stored value differ for those two items; ChoiceOfIndex and IndexOfChoice
// translate.
#include "controls/WizardForm.h"
#include "platform/rtl/DateTime.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TImageList;
class TTournamentDay;

class TfrmQVFResults : public TWizardForm {
    Q_OBJECT
  public:
    // The pictures are the main window's small ones; without them the publication days go without one, and
    // the match changes opened from here show their rows without one.
    explicit TfrmQVFResults(QWidget* parent = nullptr, const TImageList* images = nullptr);
    ~TfrmQVFResults() override;

    // The launcher of the main window's results command: the wizard, modally over the parent.
    static bool Execute(QWidget* parent, const TImageList* images = nullptr);

    // Consolation rows travel with the results (editions 6 and 8).
    bool UploadConsolation = false;
    // The task line being worked on; -1 before the first.
    int CurrentTask = -1;

    // The stored choice of the list's item and back; a list index above 255 is "None".
    static int ChoiceOfIndex(int index);
    static int IndexOfChoice(int choice);
    // The tournament day a stored choice publishes up to: the last day for "All", none for "None" or a day
    // the tournament does not have.
    static TTournamentDay* DayOfChoice(int choice);

    void ShowPage(int page);
    void UpdatePublicationWarning();
    // Writes the chosen item to the file; the choice is kept even when the submission then fails.
    void StorePublicationChoice();
    // Downloads the federation's match changes with the log-on typed here; true when there was at least one,
    // which are then shown for processing (before submitting, the user is first told that the upload must
    // wait). Asked from the button, no change is said to be none.
    bool CheckMatchUpdates(bool beforeSubmitting);
    void RunSubmission();
    // The progress page once the submission ended: whether everything was sent, nothing, or where it stopped.
    void ShowSubmissionEnd();
    // True when the submission counts as done, so that the backup follows.
    bool SubmitResults();
    // True when the archive reached the server.
    bool UploadBackup();

    // The task list: a line with its caption; the next line running; the running line done or failed (a
    // reason given follows the caption).
    void AddTask(const QString& caption);
    void StartNextTask();
    void FinishTask();
    void FailTask(const QString& reason = QString());
    // The state picture of a task line: -1 none, 0 done, 1 running, 2 failed.
    static constexpr int KTaskDone = 0;
    static constexpr int KTaskRunning = 1;
    static constexpr int KTaskFailed = 2;
    int TaskState(int line) const;

    void btnNextClick();
    void btnGetUpdateClick();
    void Button1Click(); // "Set Date"
    void Button2Click(); // "Clear Date"
    void btnResetClick();
    // Ctrl+Alt+Shift+I or Ctrl+Alt+Shift+F5 shows the published date tools.
    void ShowPublishedDate();

    QLineEdit* edtUsername = nullptr;
    QLineEdit* edtPassword = nullptr;
    QComboBox* cbDays = nullptr;
    QLabel* lblWarning = nullptr;
    // The progress page's text: a request to wait while the submission runs, its outcome afterwards.
    QLabel* lblProgress = nullptr;
    QCheckBox* cbIncludeNextDay = nullptr;
    QCheckBox* cbSubmitWithout = nullptr;
    QPushButton* btnGetUpdate = nullptr;
    QGroupBox* gbPublishedDate = nullptr;
    QLabel* lblPublishedDate = nullptr;
    QDateEdit* dtpPublished = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* btnReset = nullptr;
    QTreeWidget* lvTasks = nullptr;
    // Flags that are never shown.
    QCheckBox* cbUploadCodeOfConduct = nullptr;
    QCheckBox* cbUploadOfficials = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void LoadChoices();
    void UpdateButtons();
    void SetPublishedDate(TDateTime date);
    void RefreshPublishedDate();

    const TImageList* FImages;
};

// The box shown when the service cannot be reached or answers with something that is no reply of it.
QString ResultsConnectionFailureText();

// The federation's service answered that it takes no upload for the tournament now.
inline const QString kResultsNotAccepted =
    QStringLiteral("The QVF does not accept results for this tournament at the moment.");
