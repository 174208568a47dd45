#pragma once
// The court planner, match numbering, draw locations and day properties, registered by name with the
// launcher registry (platform/ui/Launchers.h). Each runs modally over the parent given (else the main window):
//   "Court Planning"             bool(QWidget* parent)                       also on Ctrl+Alt+Shift+P of the main
//                                                                            window while "AllowCourtPlan" is on
//   "Match Numbers", "Draw Location"   views/draws/DrawCommandLaunchers.h: bool(QWidget* parent)
//   "Tournament Day Properties"  bool(QWidget* parent, TTournamentDay* day)  true when closed with OK (the day
//                                                                            is saved then); the online publish
//                                                                            dialog's day list opens it
#include <QString>

class QWidget;
class TTournamentDay;

inline const QString CourtPlanningLauncher = QStringLiteral("Court Planning");
using TCourtPlanningLaunch = bool(QWidget*);
inline const QString TournamentDayPropertiesLauncher = QStringLiteral("Tournament Day Properties");
using TTournamentDayPropertiesLaunch = bool(QWidget*, TTournamentDay*);

// Registers them, and gives the main window (when one is up) its court planner key; a name that has a
// launcher already keeps it.
void RegisterCourtPlanningLaunchers();
