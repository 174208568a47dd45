#pragma once
// The restore wizard: tests a backup file, proposes where its tournament goes, writes the tournament file
// there and opens it.
#include "controls/WizardForm.h"

class TfrmMain;

class TfrmRestoreWizard : public TWizardForm {
    Q_OBJECT
  public:
    // The wizard closes the main window's tournament and opens the restored one.
    explicit TfrmRestoreWizard(TfrmMain& main);

    // Pages: 0 backup file, 1 testing, 2 target file, 3 restoring. Page 2 proposes the target each time.
    void ShowPage(int page);
    // Whether every entry of the backup in edtBackupFileName extracts to its recorded size; a file that is
    // no archive at all fails too. A failure has been shown to the user.
    bool TestBackup();
    // Sets TournamentFileName to the tournament folder joined with the backup's one entry; an empty
    // tournament folder gives an empty name. A backup without exactly one plain file name in it is
    // reported and the name is left as it was; false then.
    bool ProposeFileName();
    // Writes the backup's tournament to TournamentFileName and opens it. A backup that is no valid
    // tournament backup is refused before the open tournament is closed or any file is written; false then.
    // The tournament is written beside the target and opened there first: one that does not open leaves the
    // target as it was, the user is told, and the tournament that was open is opened again.
    bool RestoreBackup();

    void btnNextClick();
    void btnBackClick();
    void Button3Click();
    void Button4Click();

    QString TournamentFileName;
    QLineEdit* edtBackupFileName;
    QPushButton* Button3;
    TProgressBar* Animate1;
    QLineEdit* edtTournamentFileName;
    QPushButton* Button4;
    TProgressBar* Animate2;

  private:
    // Opens the file as the tournament and closes it again, the recent files left as they were; whether it
    // opened.
    bool OpensAsTournament(const QString& fileName);

    TfrmMain& FMain;
};
