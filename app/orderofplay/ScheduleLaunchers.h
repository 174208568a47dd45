#pragma once
// The planning dialogs that the main window and the views open, registered by name with the launcher
// registry (platform/ui/Launchers.h). Each runs modally over the main window (or the parent given):
//   "Plan Match"            bool(TMatch* match)   true when the plan dialog closed with OK (the match is saved then)
//   "Plan Round"            views/draws/DrawCommandLaunchers.h: round planning of the given matches
//   "Schedule Tournament"   views/draws/DrawCommandLaunchers.h: the automatic scheduling wizard (nothing in judo)
// ==== Schedule checks and urgent matches ====
//   "Conflicts", "Check Rest Time", "Singles After Doubles", "Validate Schedule", "Urgent Matches"
//                  bool(QWidget* parent)   the check lists, the schedule validation and the urgent matches
// ==== end Schedule checks and urgent matches ====
//   "Schedule Per Day"      views/draws/DrawCommandLaunchers.h: the schedule per day
// and the dialogs of the day's schedule and order of play:
#include "views/oop/OOPLaunchers.h"

#include <QString>

class QWidget;
class TMatchList;
class TOrderOfPlay;
class TTournamentDay;
class TTournamentSchedule;

// "Generate Daily Schedule" of the day's rows, on times (type 0) or on the day's order of play (type 1).
inline const QString GenerateTournamentScheduleLauncher = QStringLiteral("Generate Tournament Schedule");
using TGenerateTournamentScheduleLaunch = bool(QWidget*, TTournamentDay*, int ScheduleType);
// The match filter of one schedule row.
inline const QString TournamentSchedulePropertiesLauncher = QStringLiteral("Tournament Schedule Properties");
using TTournamentSchedulePropertiesLaunch = bool(QWidget*, TTournamentSchedule*);
// The order-of-play view's dialogs are named in views/oop/OOPLaunchers.h. "Fill Order Of Play" places the
// rows of the view's match list ("lvOOPMatch" under the given parent) that have no cell yet; "Fill Order Of
// Play Matches" places the matches given.
inline const QString FillOrderOfPlayMatchesLauncher = QStringLiteral("Fill Order Of Play Matches");
using TFillOrderOfPlayMatchesLaunch = bool(QWidget*, TOrderOfPlay*, TMatchList*);

// Registers them, and gives the main window (when one is up) Ctrl+Alt+Shift+C for the conversion; a name that
// has a launcher already keeps it.
void RegisterScheduleLaunchers();
