#pragma once
// The row lists the main window hands to the find pickers, and the registration of the players' launchers
// (the signatures are listed in MainPlayerDialogs.cpp).
#include <QString>
#include <tuple>
#include <utility>
#include <vector>

class TMatch;
class TCommandHost;
class TOrderOfPlayItem;
class TStageEntry;

// Per draw: its name and the player's row in it.
using TFindDrawRows = std::vector<std::pair<QString, TMatch*>>;
// Per order-of-play line: the match text, the time text and the line.
using TFindOOPRows = std::vector<std::tuple<QString, QString, TOrderOfPlayItem*>>;
// Per entry list: the event's full name, the stage's name and the player's place in it.
using TFindEntryListRows = std::vector<std::tuple<QString, QString, TStageEntry*>>;

// Once per run; a second call changes nothing.
void RegisterPlayerLaunchers();
// Registers the launchers, lends the players' pictures and the player picker, and attaches "Clubs..." and
// "Withdrawals && Retirements...", whose windows open over the window.
void AttachPlayerDialogs(TCommandHost& window);
