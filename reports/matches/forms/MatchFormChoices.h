#pragma once
// What the results form and the match form dialogs share: the tournament days with today chosen, the time
// window kept per file as "MatchFormTime1"/"MatchFormTime2", the locations, and the choice of the day's
// matches still to be played.
#include <QTime>

class QComboBox;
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
