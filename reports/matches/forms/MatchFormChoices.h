#pragma once
// What the results form and the match form dialogs share: the tournament days with today chosen, the time
// window kept per file as "MatchFormTime1"/"MatchFormTime2", the locations, and the choice of the day's
// matches still to be played.
#include <QDialog>
#include <QTime>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QTreeWidget;
class TLocation;
class TMatchList;
class TTournamentDay;

// A time typed as "hh:nn"; false for a text that is none.
bool ParseFormTime(const QString& text, QTime& time);

// One line per tournament day (the day in the item's data), the day that is today chosen.
void FillFormDays(QTreeWidget& list);
TTournamentDay* FormDay(const QTreeWidget& list);
// "<All>" first and chosen, then every location by name.
void FillFormLocations(QComboBox& list);
const TLocation* FormLocation(const QComboBox& list);

// The stored window into the edits (00:00 and 23:59 when none is stored), and back into the file.
void LoadFormTimes(QLineEdit& from, QLineEdit& to);
void SaveFormTimes(const QTime& from, const QTime& to);

// The day's matches that are not completed, planned within from..to (both inclusive, to the millisecond)
// and, with a location, played there.
void SelectFormMatches(const TTournamentDay* day, const QTime& from, const QTime& to, const TLocation* location,
                       TMatchList& matches);

// The dialog both forms are: the days at the left; the time window, the location and what the cards show at
// the right, then a row of the form's own; "Print" and "Close" at the foot.
class TMatchFormDialog : public QDialog {
    Q_OBJECT
  public:
    TMatchFormDialog(QWidget* parent, const QString& name, const QString& caption);

    // "Print": false without a day or with a time that is none (then nothing is stored or printed).
    virtual bool Print() = 0;

  protected:
    // Puts the form's own choice in the row under "Show:", with its label when it has one.
    void AddOwnChoice(QWidget* label, QWidget* choice);
    // The chosen day's matches still to be played in the window, with the window and the "Show" choice
    // stored; false (and nothing stored) without a day or with a time that is none, which is said.
    bool ChooseMatches(TMatchList& matches);

    QTreeWidget* lvDay = nullptr;
    QLineEdit* Time1 = nullptr;
    QLineEdit* Time2 = nullptr;
    QComboBox* cbLocation = nullptr;
    QComboBox* cbShow = nullptr;

  private:
    QGridLayout* FGrid = nullptr;
    QWidget* FPrintButton = nullptr;
};
