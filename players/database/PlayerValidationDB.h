#pragma once
// "Player Validation": every tournament player is looked up in the player database by the exact member ID;
// found players get their missing gender and date of birth and the database's club, and in organisation 52
// the ranking-group data. The players are saved in one batch of the data model, committed whatever happens.
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;
class TDBConnection;
class TPlayer;
class TTournament;

struct TPlayerValidationRow {
    TPlayer* Player = nullptr;
    QString Name;
    QString MemberID;
    QString Status;
};

// Runs the validation over the tournament's players in name order; one row per player.
QList<TPlayerValidationRow> ValidatePlayersAgainstDB(TTournament& tournament, TDBConnection* connection);

class TfrmPlayerValidationDB : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerValidationDB(QWidget* parent = nullptr);
    // The run of this opening; a second call does nothing.
    void Run();

    QTreeWidget* lvPlayer;
    QPushButton* btnNext;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool FDone = false;
};
