#pragma once
// The KNLTB acceptance list download: for tournaments whose entries the federation accepts, the organiser
// picks one of the tournament's federation numbers and the accepted entries are written into the tournament.
#include "controls/WizardForm.h"

class QCheckBox;
class QComboBox;
class TProgressBar;

class TfrmDownloadAcceptance : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmDownloadAcceptance(QWidget* parent = nullptr);

    // The main window's list of member numbers of online entrants the organiser deleted.
    QStringList* DeletedInternetPlayers = nullptr;

    void ShowPage(int page);
    void DownloadAcceptanceList();

    QComboBox* cbTournament = nullptr;
    QCheckBox* cbSaveFiles = nullptr;
    TProgressBar* pbProgress = nullptr;

  private:
    void NextClicked();
};
