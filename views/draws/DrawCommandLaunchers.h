#pragma once
// The dialogs that the Draw menu, the draw toolbar, the draw popups and the roster's event commands open by
// name through the launcher registry (platform/ui/Launchers.h). Each dialog's own part registers its window
// under the name below with exactly this signature; a command whose launcher is not registered stays
// disabled. Every launcher shows its dialog modally over the given parent and returns true when it closed
// with OK (the live draw window, which is modeless, returns whether it is showing).
#include <QString>

class QWidget;
class TDraw;
class TEvent;
class TMatch;
class TMatchList;
class TStage;

// Draw making.
using TMakeAllDrawsLauncher = bool(QWidget*);
inline QString MakeAllDrawsLauncherName()
{
    return QStringLiteral("Make All Draws");
}

// The draw's properties. ConsolationChanged comes back true when an apply changed the consolation or its
// last feed-in, so the caller reprocesses the winners.
using TDrawPropertiesLauncher = bool(QWidget*, TDraw*, bool& ConsolationChanged);
inline QString DrawPropertiesLauncherName()
{
    return QStringLiteral("Draw Properties");
}

// Clearing and laying out draws; the draw is the active view's (or none) and is preselected.
using TDrawClearLauncher = bool(QWidget*, TDraw*);
inline QString DrawClearLauncherName()
{
    return QStringLiteral("Clear Draws");
}
using TDrawLayoutLauncher = bool(QWidget*, TDraw*);
inline QString DrawLayoutLauncherName()
{
    return QStringLiteral("Draw Layout");
}

// The draw wizard for one event, and the calculation of many events' draws by field size.
using TDrawWizardLauncher = bool(QWidget*, TEvent*);
inline QString DrawWizardLauncherName()
{
    return QStringLiteral("Draw Wizard");
}
using TDrawCalculationLauncher = bool(QWidget*);
inline QString DrawCalculationLauncherName()
{
    return QStringLiteral("Draw Calculation");
}

// Links, with a draw to preselect (or none); the live draw window; one Swiss ladder round of a draw.
using TDrawLinksLauncher = bool(QWidget*, TDraw*);
inline QString DrawLinksLauncherName()
{
    return QStringLiteral("Draw Links");
}
using TLiveDrawLauncher = bool(QWidget*);
inline QString LiveDrawLauncherName()
{
    return QStringLiteral("Live Draw");
}
using TSwissLadderRoundLauncher = bool(QWidget*, TDraw*, int Round);
inline QString SwissLadderRoundLauncherName()
{
    return QStringLiteral("Swiss Ladder Round");
}

// The roster's event commands: seeding takes the active stage (or none), acceptance, splitting and the
// exclusion take the event.
using TAutoSeedLauncher = bool(QWidget*, TEvent*, TStage*);
inline QString AutoSeedLauncherName()
{
    return QStringLiteral("Automatic Seeding");
}
using TAutoAcceptLauncher = bool(QWidget*, TEvent*);
inline QString AutoAcceptLauncherName()
{
    return QStringLiteral("Automatic Acceptance");
}
using TSplitEventLauncher = bool(QWidget*, TEvent*);
inline QString SplitEventLauncherName()
{
    return QStringLiteral("Split Event");
}
using TEntryExcludeLauncher = bool(QWidget*, TEvent*);
inline QString EntryExcludeLauncherName()
{
    return QStringLiteral("Exclude Players");
}

// Round planning: the selected match and the matches to plan (the opener has checked the tournament's days
// where its path asks for them); plan type 0 plans a round, 1 a round robin.
using TPlanRoundLauncher = bool(QWidget*, TMatch*, TMatchList*, int PlanType);
inline QString PlanRoundLauncherName()
{
    return QStringLiteral("Plan Round");
}

// Dialogs over the whole tournament, opened without preconditions.
using TTournamentDialogLauncher = bool(QWidget*);
inline QString AutoPlanLauncherName()
{
    return QStringLiteral("Schedule Tournament");
}
inline QString PlanMultiRoundLauncherName()
{
    return QStringLiteral("Schedule Per Day");
}
inline QString ScheduleValidationLauncherName()
{
    return QStringLiteral("Validate Schedule");
}
inline QString ConflictsLauncherName()
{
    return QStringLiteral("Conflicts");
}
inline QString PlayerRestTimeLauncherName()
{
    return QStringLiteral("Check Rest Time");
}
inline QString ConflictSingleDoubleLauncherName()
{
    return QStringLiteral("Singles After Doubles");
}
inline QString MatchPrioritiesLauncherName()
{
    return QStringLiteral("Urgent Matches");
}
inline QString MatchNumbersLauncherName()
{
    return QStringLiteral("Match Numbers");
}
inline QString DrawLocationLauncherName()
{
    return QStringLiteral("Draw Location");
}
inline QString FixturesLauncherName()
{
    return QStringLiteral("Fixtures");
}
inline QString RatingSectionsLauncherName()
{
    return QStringLiteral("Rating Sections");
}

// Standings of one draw, with the draw preselected (none: the dialog's own choice).
using TStandingsLauncher = bool(QWidget*, TDraw*);
inline QString StandingsLauncherName()
{
    return QStringLiteral("Adjust Standings");
}
