#pragma once
// The dialogs and reports of other parts that the Matches view opens by name through the launcher registry
// (platform/ui/Launchers.h): their names and the signatures their launchers are registered with. A command
// whose launcher is not registered stays disabled.
#include <QString>

class TMatch;

// The planning dialog ("Planning") for one match, modal.
using TPlanMatchLauncher = void(TMatch*);
inline QString PlanMatchLauncherName()
{
    return QStringLiteral("PlanMatch");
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
