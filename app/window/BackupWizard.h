#pragma once
// The backup wizard: packs the open tournament, compacted, into a backup file of the program's own
// archive format and records when the tournament was last backed up.
#include "controls/WizardForm.h"

#include <QDateTime>

class QGroupBox;
class TfrmMain;

class TfrmBackupWizard : public TWizardForm {
    Q_OBJECT
  public:
    // The wizard compacts and reopens the main window's open tournament.
    explicit TfrmBackupWizard(TfrmMain& main);

    // The proposed backup: "Backup of <name>-yyyymmdd-hhnn.ZJBackup" in the folder, the name without the
    // characters file names cannot hold.
    static QString DefaultBackupFileName(const QString& tournamentName, const QString& backupFolder,
                                         const QDateTime& now);

    // Pages: 0 file, 1 working, 2 result.
    void ShowPage(int page);
    // Closes the tournament, compacts its file, packs it into BackupFileName and reopens it; "LastBackup"
    // is written only when both the compaction and the archive succeeded. False when either failed (the
    // user has been told).
    bool MakeBackup();

    void btnNextClick();
    void btnBackClick();
    void Button3Click();

    QString BackupFileName;
    QLineEdit* edtTournament;
    QLineEdit* edtTournamentFileName;
    QLineEdit* edtBackupFileName;
    QPushButton* Button3;
    TProgressBar* Animate1;
    QLabel* lblResult;
    QLabel* Label5;

  private:
    // A read-only, grey edit that the tab key passes by: it only shows what the backup is made of.
    static QLineEdit* AddShownValue(QGroupBox* box, const char* caption, const char* name);

    TfrmMain& FMain;
    // The name the save dialog starts with: "Backup of <name>".
    QString FSaveDialogFileName;
};
