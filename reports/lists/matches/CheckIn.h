#pragma once
// The sign-in sheet of a day: every player who still has a match to play that day (at one location or all),
// alphabetically in two columns with a box to sign, and the dialog that picks the day and the location.
#include "reports/framework/ListReportBase.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TLocation;
class TMatchList;
class TPlayerList;
class TTournament;
class TTournamentDay;

// The players of the matches without a winner, both partners of each side, each once, sorted by name.
void CollectSignInPlayers(const TMatchList& matches, TPlayerList& players);
// The day's scheduled and finished matches, at the location when one is given.
void SignInMatches(const TTournament& tournament, const TTournamentDay& day, const TLocation* location,
                   TMatchList& matches);

class TqrCheckIn : public TListReportBase {
  public:
    TqrCheckIn();
    void Init(const TPlayerList* playerList) { PlayerList = playerList; }

    const TPlayerList* PlayerList = nullptr;
    TQRCustomLabel* lblPlayer = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
};

class TfrmCheckIn : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCheckIn(QWidget* owner = nullptr);
    void Button1Click();

    QTreeWidget* lvDay = nullptr;
    QComboBox* cbLocation = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};
