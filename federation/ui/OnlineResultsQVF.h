#pragma once
// "Online Results": downloads the changes the federation's system holds for the tournament's matches since the
// last accepted download, lists them with the values that differ from the local data in bold, and on "Process"
// writes the results and chair umpires into the matches. Courts are only shown: the order of play stays the
// user's to change.
#include "federation/QVFMatchChanges.h"
#include "platform/rtl/DateTime.h"

#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TImageList;

// The per-file setting that holds the UTC date and time from which the next download asks for changes.
inline const QString kQVFChangeDeltaDownload = QStringLiteral("QVFChangeDeltaDownload");

class TfrmOnlineResultsQVF : public QDialog {
    Q_OBJECT
  public:
    // The pictures are the main window's small ones; without them the rows go without a picture.
    explicit TfrmOnlineResultsQVF(QWidget* parent = nullptr, const TImageList* images = nullptr);
    ~TfrmOnlineResultsQVF() override;

    // Log-on and the tournament keys of the men's and the women's tournament; an empty key is not asked for.
    QString UserName;
    QString Password;
    QString MensTournamentKey;
    QString WomensTournamentKey;
    // The UTC time at which the last download began, and the checkpoint it sent.
    TDateTime LastUpdated = 0;
    TDateTime LastDownload = 0;
    int NumUpdates = 0;

    // Asks for the changes of both keys; the lists are filled afresh.
    void DownloadResults();
    void FillLists();
    // Writes the downloaded changes into the matches; called by "Process". The results refused because their
    // players have played on are named in one message; false when there were any.
    bool ApplyChanges();
    const TQVFMatchChanges& Changes() const { return FChanges; }
    bool Downloading() const { return FDownloading; }
    // The change a list row carries; none for the row that says nothing was found.
    static TQVFMatchChange* RowChange(const class QTreeWidgetItem* row);

    void btnDownloadClick();
    void Button1Click();
    void Button2Click();

    QTabWidget* pcMain = nullptr;
    QLineEdit* edtUsername = nullptr;
    QLineEdit* edtPassword = nullptr;
    QPushButton* btnDownload = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblUTCTime = nullptr;
    QDateTimeEdit* dtpUTCTime = nullptr;
    QTreeWidget* lvResults = nullptr;
    QTreeWidget* lvSchedule = nullptr;
    QLabel* pnlCourts = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    // One key's changes; false when the download failed (its message has been shown).
    bool DownloadFromQVF(const QString& key);
    void ReportFailure(std::exception_ptr failure);
    void SetDownloading(bool downloading);

    const TImageList* FImages;
    TQVFMatchChanges FChanges;
    bool FDownloading = false;
    // Every key of the last download came down whole: only then may the checkpoint pass it.
    bool FDownloadComplete = false;
};
