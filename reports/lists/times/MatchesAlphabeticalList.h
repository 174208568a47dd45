#pragma once
// "Alphabetical List": the alphabetical list of players with their matches of one day, for the players of
// that day, of the whole tournament, or still active.
#include "model/OrvaneTournament.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QTimeEdit;

// The players of the choice, sorted by name: 1 those who can take part in an undecided match of the day
// (at the location when one is given), 2 every player, 3 every player with an active entry.
void GatherAlphabeticalListPlayers(const TTournament& tournament, int show, TDateTime day, const TLocation* location,
                                   TPlayerList& players);

// The day the dialog opens on: the day dated today, else the first; -1 without days.
int DefaultAlphabeticalListDay(const TTournamentDays& days, TDateTime today);

class TfrmMatchesAlphabeticalList : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchesAlphabeticalList(QWidget* parent = nullptr);

    QListWidget* lvDays = nullptr;
    QComboBox* cbLocation = nullptr;
    QCheckBox* cbShowLocation = nullptr;
    QLineEdit* edHeader = nullptr;
    QDateEdit* dtpReleasedDate = nullptr;
    QTimeEdit* dtpReleasedTime = nullptr;
    QComboBox* cbShow = nullptr;

    // The released date and time of the two pickers.
    TDateTime Released() const;
    // "Print": previews the list and stores the header and release time; nothing without a selected day.
    void btnPrintClick();
    // "Now": both pickers to the current date and time.
    void btnNowClick();
};
