#pragma once
// The dialogs of other parts that the draws view opens by name through the launcher registry
// (platform/ui/Launchers.h): their names and the signatures their launchers are registered with.
#include <QList>
#include <QString>

class TEntry;
class TLink;
class TLinkList;
class TMatch;
class TStageEntryList;

// "Select Entry": what goes into a draw position. The dialog is given the position, the entries of the
// draw's stage, all entries of the event (none on the consolation path) and the links (none hides them).
// True when it closed with OK, with the choice filled in.
struct TSelectEntryChoice {
    TEntry* Entry = nullptr;     // an entry was chosen
    TLink* Link = nullptr;       // else a link was chosen (or made)
    bool ByeSelected = false;    // else the bye
    bool SwitchPlayer12 = false; // the chosen entry's players are to be swapped
    bool LuckyLoser = false;     // the entry is the Lucky Losers list's next, to go on the line with Link
};
using TSelectEntryLauncher = bool(TMatch*, TStageEntryList*, TStageEntryList*, TLinkList*, TSelectEntryChoice&);
inline QString SelectEntryLauncherName()
{
    return QStringLiteral("Select Entry");
}

// "Select Draw": the draws in which a player stands, one row each; the chosen row's match, or none when
// the dialog was cancelled. The row of SelectedRow is selected and focused when the dialog opens.
struct TSelectDrawRow {
    QString Caption;
    int ImageIndex = -1;
    TMatch* Match = nullptr;
};
using TSelectDrawLauncher = TMatch*(const QList<TSelectDrawRow>&, int SelectedRow);
inline QString SelectDrawLauncherName()
{
    return QStringLiteral("Select Draw");
}

// The player's properties, on the page of an event when one is given (the players view's commands and the
// player buttons of the draw popup); true when the dialog closed with OK.
class QWidget;
class TEvent;
class TPlayer;
using TPlayerPropertiesLauncher = bool(QWidget*, TPlayer*, TEvent*);
inline QString PlayerPropertiesLauncherName()
{
    return QStringLiteral("Player Properties");
}
