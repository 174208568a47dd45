#pragma once
// The dialogs of other parts that the players view opens by name through the launcher registry
// (platform/ui/Launchers.h): their names and the signatures their launchers are registered with. A parent
// window comes first; a bool result is true when the dialog closed with OK. A command whose launcher is not
// registered stays disabled.
#include "views/draws/DrawLaunchers.h"

#include <QString>

class QWidget;
class TEvent;
class TMatchList;
class TPlayer;

// The same dialog opened on its "Code Violations" page.
using TPlayerCodeViolationsLauncher = void(QWidget*, TPlayer*);
inline QString PlayerCodeViolationsName()
{
    return QStringLiteral("PlayerCodeViolations");
}
// A player chosen from every player of the tournament (registered by the main window).
using TSelectPlayerLauncher = bool(QWidget*, TPlayer*&);
inline QString SelectPlayerName()
{
    return QStringLiteral("SelectPlayer");
}
// The matches a player still has to play, sorted.
using TPlayerMatchesLauncher = void(QWidget*, TPlayer*, TMatchList*);
inline QString PlayerMatchesName()
{
    return QStringLiteral("PlayerMatches");
}
// Merging the second player into the first.
using TMergePlayerLauncher = bool(QWidget*, TPlayer*, TPlayer*);
inline QString MergePlayerName()
{
    return QStringLiteral("MergePlayer");
}
// The fees and flags dialogs of the editions.
using TPlayerFlagsLauncher = void(QWidget*, TPlayer*);
inline QString PlayerQVFFlagsName()
{
    return QStringLiteral("PlayerQVFFlags");
}
inline QString PlayerQVFSeniorsFlagsName()
{
    return QStringLiteral("PlayerQVFSeniorsFlags");
}
inline QString PlayerQVFJuniorsFlagsName()
{
    return QStringLiteral("PlayerQVFJuniorsFlags");
}
// Dialogs that only need their parent: run modally, the view refreshes afterwards.
using TPlainDialogLauncher = void(QWidget*);
inline QString PlayerNotWarnedName()
{
    return QStringLiteral("PlayerNotWarned");
}
inline QString ImportEntriesName()
{
    return QStringLiteral("ImportEntries");
}
inline QString ImportRankingName()
{
    return QStringLiteral("ImportRanking");
}
inline QString ClieOpPropertiesName()
{
    return QStringLiteral("ClieOpProperties");
}
inline QString SEPAPropertiesName()
{
    return QStringLiteral("SEPAProperties");
}
inline QString PlayerValidationDBName()
{
    return QStringLiteral("PlayerValidationDB");
}
inline QString EmailPlayerDatabaseName()
{
    return QStringLiteral("EmailPlayerDatabase");
}
inline QString ImportToPlayerDatabaseName()
{
    return QStringLiteral("ImportToPlayerDatabase");
}
// "Select Players" from the player database; the last player it added, none when it added nothing.
using TPlayerDatabaseLauncher = TPlayer*(QWidget*);
inline QString PlayerDatabaseName()
{
    return QStringLiteral("PlayerDatabase");
}
// The download of the player database (the tournament wizard's master list, run without showing it); true
// when the download succeeded, else the error to show.
using TDownloadMasterListLauncher = bool(QWidget*, QString& error);
inline QString DownloadMasterListName()
{
    return QStringLiteral("DownloadMasterList");
}
// A player's prize money: the professional edition's dialog, else the generic one.
using TPrizeMoneyLauncher = void(QWidget*, TPlayer*);
inline QString QVFPrizeMoneyPropertiesName()
{
    return QStringLiteral("QVFPrizeMoneyProperties");
}
inline QString PrizeMoneyPropertiesName()
{
    return QStringLiteral("PrizeMoneyProperties");
}

// The entry lists a player stands in, one row each (the event's full name, the stage's name, the place);
// the chosen place. The main window registers it; the type is the one it registers with.
#include <tuple>
#include <vector>
class TStageEntry;
using TPlayerEntryListRows = std::vector<std::tuple<QString, QString, TStageEntry*>>;
using TFindPlayerInEntryListsLauncher = bool(QWidget*, const TPlayerEntryListRows&, TStageEntry*&);
inline QString FindPlayerInEntryListsName()
{
    return QStringLiteral("FindPlayerInEntryLists");
}
