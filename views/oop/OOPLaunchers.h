#pragma once
// The dialogs and reports of other parts that the order-of-play and officials views open by name through
// the launcher registry (platform/ui/Launchers.h): their names and the signatures their launchers are
// registered with. A command whose launcher is not registered stays disabled.
#include <QString>
#include <tuple>
#include <vector>

class QWidget;
class TMatch;
class TMatchList;
class TOrderOfPlay;
class TOrderOfPlayItem;

// "Fill Order of Play" on the day, modal; true when it closed with OK.
using TFillOrderOfPlayLauncher = bool(QWidget*, TOrderOfPlay*);
inline QString FillOrderOfPlayLauncherName()
{
    return QStringLiteral("Fill Order Of Play");
}

// The conversion of the day's order of play, modal; true when it closed with OK.
using TConvertOrderOfPlayLauncher = bool(QWidget*, TOrderOfPlay*);
inline QString ConvertOrderOfPlayLauncherName()
{
    return QStringLiteral("Convert Order Of Play");
}

// "Order of Play Properties" of the day, modal; true when it closed with OK.
using TOrderOfPlayPropertiesLauncher = bool(QWidget*, TOrderOfPlay*);
inline QString OrderOfPlayPropertiesLauncherName()
{
    return QStringLiteral("Order Of Play Properties");
}

// "Cell Properties" of one cell of the day, modal; true when it closed with OK. The cell is named by Col, the
// 0-based index of its court in the day's court list (TOrderOfPlay::FCourts), and Row, its line on that
// court (1 for the first match, the cell code div 1000), so that
// OrderOfPlay->FOrderOfPlayItems->ItemByCourtRound(OrderOfPlay->FCourts->GetCourt(Col), Row) is the cell.
using TOrderOfPlayItemPropertiesLauncher = bool(QWidget*, TOrderOfPlay*, int Col, int Row);
inline QString OrderOfPlayItemPropertiesLauncherName()
{
    return QStringLiteral("Order Of Play Item Properties");
}

// "Print Order of Play" with the day chosen, modal.
using TPrintOrderOfPlayLauncher = void(QWidget*, TOrderOfPlay*);
inline QString PrintOrderOfPlayLauncherName()
{
    return QStringLiteral("Print Order Of Play");
}

// The preview of the match signs of every match of the list, in the list's order.
using TMatchSignsLauncher = void(TMatchList*);
inline QString MatchSignsLauncherName()
{
    return QStringLiteral("Match Signs");
}

// "Select Order Of Play": one of several cells of a found player, modal; true (and the cell set) on OK. Each
// row: the draw's name, the match's play time, the cell. Registered by the main window with the players'
// dialogs (app/players/MainPlayerDialogs.h spells the same row type).
using TFindOOPRowList = std::vector<std::tuple<QString, QString, TOrderOfPlayItem*>>;
using TSelectOrderOfPlayItemLauncher = bool(QWidget*, const TFindOOPRowList&, TOrderOfPlayItem*&);
inline QString SelectOrderOfPlayItemLauncherName()
{
    return QStringLiteral("FindPlayerInOOP");
}

// The match sign ("Match Sign", void(TMatch*)), the score sheet ("ScoreSheet", void(TMatch*)) and the player
// chooser ("SelectPlayer", bool(QWidget*, TPlayer*&)) are the ones of the matches and players views
// (views/matches/MatchLaunchers.h, views/players/PlayerLaunchers.h).

// What printing the order of play says when the view shows no day to print.
inline QString NoOrderOfPlayToPrintText()
{
    return QStringLiteral("There is no order of play to print: the tournament has no days.");
}
