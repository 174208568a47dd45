#pragma once
// "Online Results": the scores entered on the online service for matches that have no winner yet, fetched
// whenever the window becomes active (and on "Download"), and written into the tournament on "Process".
#include "online/OnlineResults.h"
#include "online/XZJSync.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QPushButton;
class QTreeWidget;

class TfrmOnlineResults : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmOnlineResults(QWidget* owner = nullptr);

    // Fetches the results and lists those of matches that exist and have no winner yet.
    void DownloadResults();
    // Writes the results of the last download into the tournament; the ones refused are shown in one warning.
    void ProcessResults();

    QTreeWidget* lvResults;
    QCheckBox* chkSaveFiles;
    QPushButton* btnDownload;
    QPushButton* btnProcess;
    QPushButton* btnCancel;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Kept from one download to the next, so "Process" works on what the list shows.
    TXZJSync FSync;
    std::vector<TOnlineResult> FResults;
    bool FDownloading = false;
};
