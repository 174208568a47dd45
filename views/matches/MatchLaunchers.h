#pragma once
// The dialogs and reports of other parts that the Matches view opens by name through the launcher registry
// (platform/ui/Launchers.h): their names and the signatures their launchers are registered with. A command
// whose launcher is not registered stays disabled.
#include <QString>

class TMatch;

// The planning dialog ("Planning") for one match, modal; true when it closed with OK. Registered by the main
// window under the name the dialog gives (scheduling/ui/Planning.h).
using TPlanMatchLauncher = bool(TMatch*);
inline QString PlanMatchLauncherName()
{
    return QStringLiteral("Plan Match");
}

// The preview of the match sign of one match.
using TMatchSignLauncher = void(TMatch*);
inline QString MatchSignLauncherName()
{
    return QStringLiteral("Match Sign");
}

// The score sheet of one match.
using TScoreSheetLauncher = void(TMatch*);
inline QString ScoreSheetLauncherName()
{
    return QStringLiteral("ScoreSheet");
}

// The "Print Matches" dialog, modal.
using TPrintMatchesLauncher = void();
inline QString PrintMatchesLauncherName()
{
    return QStringLiteral("Print Matches");
}
