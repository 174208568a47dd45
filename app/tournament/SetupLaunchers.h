#pragma once
// The set-up dialogs that the views and draw making open, registered by name with the launcher registry
// (platform/ui/Launchers.h). Each runs modally over the main window:
//   "Stage Properties"       bool(TStage* stage)                         true when closed with OK (the stage
//                                                                          is stored then)
//   "Select Event"           bool(TEvent* sourceEvent, TEvent*& chosen)  true and the chosen event on OK; the
//                                                                          source (none for every event) picks
//                                                                          which events are listed
//   "Draw Format Properties" bool(TDrawFormat* format)                   true when closed with OK
//   "Event Properties"       bool(TEvent* event, QTreeWidget* list)      true when closed with OK; the list
//                                                                          (none when adding) is the caller's
//                                                                          event list that Previous and Next
//                                                                          walk, its rows carrying their event
#include <QString>

class TDrawFormat;
class TEvent;
class TStage;
class QTreeWidget;

inline const QString StagePropertiesLauncher = QStringLiteral("Stage Properties");
inline const QString SelectEventLauncher = QStringLiteral("Select Event");
inline const QString DrawFormatPropertiesLauncher = QStringLiteral("Draw Format Properties");
inline const QString EventPropertiesLauncher = QStringLiteral("Event Properties");

using TStagePropertiesLaunch = bool(TStage*);
using TSelectEventLaunch = bool(TEvent*, TEvent*&);
using TDrawFormatPropertiesLaunch = bool(TDrawFormat*);
using TEventPropertiesLaunch = bool(TEvent*, QTreeWidget*);

// --- tournament properties
// "Tournament Properties" (the general edition's dialog) and "QVF Tournament Properties" (the federation
// editions'): bool(int page), opened on the page, true when closed with OK.
inline const QString TournamentPropertiesLauncher = QStringLiteral("Tournament Properties");
inline const QString QVFTournamentPropertiesLauncher = QStringLiteral("QVF Tournament Properties");
using TTournamentPropertiesLaunch = bool(int page);
// The name the edition opens.
inline const QString& TournamentPropertiesLauncherOf(bool federation)
{
    return federation ? QVFTournamentPropertiesLauncher : TournamentPropertiesLauncher;
}
// --- end tournament properties

// Registers the four; a name that has a launcher already keeps it.
void RegisterSetupLaunchers();
