// The commands, keys and popup of the match lists, the check-in and highlight of a match, and the court
// commands with the court overview's events.
#include "views/ViewIds.h"
#include "views/matches/MatchesView.h"

#include "controls/CourtOverview.h"
#include "controls/OrvaneDraw.h"
#include "foundation/FitColumns.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/PopupIcons.h"
#include "views/ViewHost.h"
#include "views/draws/DrawLaunchers.h"
#include "views/matches/MatchLaunchers.h"
#include "views/matches/MatchRules.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <utility>

namespace {

// Positions run from 1 to 4. Another number gives null, as does a position whose player is not
// set, so callers test the result before they use it.
TPlayer* PlayerAt(const TMatch* match, int position)
{
    switch (position) {
    case 1:
        return match->Player1();
    case 2:
        return match->Player2();
    case 3:
        return match->Player3();
    case 4:
        return match->Player4();
    default:
        return nullptr;
    }
}

// The commands of the view, made on a host that does not have them (a standalone host).
const char* const MatchCommands[] = {
    "MatchShowInDraw", "MatchSchedule",          "MatchSign",
    "MatchPrint",      "MatchScoreSheet",        "MatchMoveUp",
    "MatchMoveDown",   "MatchPropertiesLV",      "MatchToCourt",
    "MatchFreeCourt",  "MatchAllMatchesOnCourt", "CourtOverviewFreeCourt",
    "MatchSwitch12",
};
} // namespace

// Missing commands are added first, because the handlers are then attached by name. Each match
// handler looks up the selection when it runs, not now, so attaching once is enough however often
// the selection changes. UpdateMatchActions at the end gives the commands their first state.
void TMatchesView::AttachActions()
{
    TActionManager& actions = FHost.Actions();
    // A command the host already has is left as it is; it only gets its handler below.
    for (const char* name : MatchCommands)
        if (!actions.Find(QLatin1String(name)))
            actions.Add(QLatin1String(name), QStringLiteral("Match"));
    const auto attach = [&actions](const char* name, std::function<void()> handler) {
        actions.Attach(QLatin1String(name), std::move(handler));
    };
    attach("MatchShowInDraw", [this] {
        if (TMatch* match = SelectedMatchOfActiveList())
            match->ShowInDraw();
    });
    attach("MatchSchedule", [this] {
        if (TMatch* match = SelectedMatchOfActiveList())
            match->Plan();
    });
    attach("MatchSign", [this] {
        if (TMatch* match = SelectedMatchOfActiveList())
            Launch<TMatchSignLauncher>(MatchSignLauncherName(), match);
    });
    attach("MatchScoreSheet", [this] {
        if (TMatch* match = SelectedMatchOfActiveList())
            Launch<TScoreSheetLauncher>(ScoreSheetLauncherName(), match);
    });
    attach("MatchPrint", [] { Launch<TPrintMatchesLauncher>(PrintMatchesLauncherName()); });
    attach("MatchMoveUp", [this] { MoveSelected(true); });
    attach("MatchMoveDown", [this] { MoveSelected(false); });
    attach("MatchPropertiesLV", [this] {
        if (TMatch* match = SelectedMatchOfActiveList())
            match->Properties();
    });
    attach("MatchToCourt", [this] { MatchToCourtExecute(); });
    attach("MatchFreeCourt", [this] { MatchFreeCourtExecute(); });
    attach("MatchAllMatchesOnCourt", [this] { AllMatchesOnCourtExecute(); });
    attach("CourtOverviewFreeCourt", [this] { OverviewFreeCourt(); });
    // The pair of the match chosen in the active draw view; the draws view enables the command.
    attach("MatchSwitch12", [] {
        // Both the main views and an active draw view may be absent; the command then does
        // nothing.
        if (TOrvaneDraw* view = MainViews() ? MainViews()->GetActiveDrawView() : nullptr)
            view->Switch12();
    });
    // Starts switched off. UpdateMatchActions does not touch this command, so the state stays
    // until the draws view changes it.
    if (TCommandAction* switch12 = actions.Find(QStringLiteral("MatchSwitch12")))
        switch12->SetAvailable(false);
    UpdateMatchActions();
}

// Two conditions drive the states: a match selected in whichever list is active, and a match
// selected in list 0 while that list is active. Moving and court commands need the second, since
// their handlers work on list 0.
void TMatchesView::UpdateMatchActions()
{
    TActionManager& actions = FHost.Actions();
    const auto enable = [&actions](const char* name, bool available) {
        if (TCommandAction* action = actions.Find(QLatin1String(name)))
            action->SetAvailable(available);
    };
    // The test on the first list comes before the selection is asked for, so the method can run
    // while the lists do not exist yet and simply disables these commands.
    const bool selected = FLists[0] && SelectedMatchOfActiveList();
    const bool scheduled = FLists[0] && ActiveList() == 0 && SelectedMatch(0);
    for (const char* name : {"MatchShowInDraw", "MatchSchedule", "MatchPropertiesLV"})
        enable(name, selected);
    for (const char* name :
         {"MatchMoveUp", "MatchMoveDown", "MatchToCourt", "MatchFreeCourt", "MatchAllMatchesOnCourt"})
        enable(name, scheduled);
    // The commands of other parts' windows wait for their launchers.
    enable("MatchSign", selected && Launchers().Has(MatchSignLauncherName()));
    enable("MatchScoreSheet", selected && Launchers().Has(ScoreSheetLauncherName()));
    enable("MatchPrint", Launchers().Has(PrintMatchesLauncherName()));
    // Only over a court of the overview, set when its menu opens.
    enable("CourtOverviewFreeCourt", false);
}

// Watches the overview for drags, and the lists and their viewports for first show, keys and right
// clicks. Returning true swallows the event; false lets the watched widget handle it as usual.
bool TMatchesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FOverview &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        // One cast serves the three event types, because Qt derives the drag enter and drag move
        // events from QDropEvent.
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        // Kept for OverviewDragOver, which falls back on it when a drag has no source object. The
        // filter sees the event before the overview does, so the flag is current by the time the
        // overview asks.
        FDragHasMatch = data && data->hasFormat(QLatin1String(MatchDragMimeType));
        return false;
    }
    for (int i = 0; i < ListCount; ++i) {
        QTableView* list = FLists[i];
        if (!list)
            continue;
        // The exchange clears the flag as it reads it, so the columns are fitted at the first show
        // after it was set and widths the user drags later survive. It stands last in the
        // condition so that other events do not use the flag up.
        if (watched == list && event->type() == QEvent::Show && std::exchange(FFitPending[i], false))
            FitColumnsToContents(list);
        if (watched == list && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            return ListKey(list, key->key(), key->modifiers());
        }
        if (watched == FViewports[i] && event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // Mouse presses reach the viewport, not the table, so the position is already in
                // the coordinates that indexAt expects in PopupMatch.
                PopupMatch(list, mouse->position().toPoint());
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// True means the key is used up, false that the table still gets it. Ctrl+Up and Ctrl+Down are
// used up even when nothing moves, for otherwise the table would also move its own cursor.
bool TMatchesView::ListKey(QTableView* list, int key, Qt::KeyboardModifiers modifiers)
{
    const int index = ListOf(list);
    if (index < 0)
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (ctrl && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        MoveSelected(key == Qt::Key_Up);
        return true;
    }
    TActionManager& actions = FHost.Actions();
    const auto run = [&actions](const char* name) {
        if (TCommandAction* action = actions.Find(QLatin1String(name)))
            action->Execute();
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the match of the list that received the key, while F6 and F7 run commands
        // that take the match from the active list.
        if (TMatch* match = SelectedMatch(index))
            match->Properties();
        break;
    case Qt::Key_F6:
        run("MatchShowInDraw");
        break;
    case Qt::Key_F7:
        run("MatchSchedule");
        break;
    default:
        break;
    }
    return false;
}

// Builds the menu for the row under the mouse, runs it and takes it apart again, so that the same
// QMenu can be filled afresh for the next match.
void TMatchesView::PopupMatch(QTableView* list, const QPoint& position)
{
    const int index = ListOf(list);
    if (index < 0)
        return;
    const QModelIndex row = list->indexAt(position);
    // A click below the last row gives an invalid index, hence no match and no menu.
    TMatch* match = row.isValid() ? FModels[index]->MatchAt(row.row()) : nullptr;
    if (!match)
        return;
    // The menu works on the selected row: the row under the mouse becomes it.
    SelectRow(index, row.row());
    QMenu* popup = FHost.Popup(QStringLiteral("PopupMatch"));
    if (!popup) {
        // Made once and reused when the host has no such popup; the view keeps ownership.
        if (!FOwnPopup) {
            FOwnPopup = std::make_unique<QMenu>();
            FOwnPopup->setObjectName(QStringLiteral("PopupMatch"));
        }
        popup = FOwnPopup.get();
    }
    QList<QAction*> made;
    AddPopupItems(popup, match, index, made);
    // Guarded pointers, because an item may already be gone when the menu is taken down; its
    // pointer is then null and deleting null does nothing.
    QList<QPointer<QObject>> owned;
    for (QAction* action : made)
        owned << action;
    // The clean-up follows directly after this call, so it counts on the menu being finished with
    // when RunPopup returns.
    FHost.RunPopup(popup, list->viewport()->mapToGlobal(position));
    // Taken down again: the items made for this match go, the commands stay with the window.
    for (QAction* action : popup->actions())
        if (!made.contains(action))
            popup->removeAction(action);
    for (const QPointer<QObject>& object : owned)
        delete object.data();
    // Deleting a submenu's action does not delete the QMenu behind it, which is a child of the
    // popup. Without this step two more submenus would pile up with every right click.
    for (const char* name : {"dxBarSubMatchCheckIn", "dxBarSubMatchHighlight"})
        delete popup->findChild<QMenu*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Whatever is created for this match goes into made, which the caller deletes. Shared commands are
// deliberately left out of it, and entries inside a submenu go with their submenu.
void TMatchesView::AddPopupItems(QMenu* popup, TMatch* match, int list, QList<QAction*>& made)
{
    // Without a tournament the type is 0, which CheckIn treats as check-in per match.
    const int checkInType = ::Tournament ? ::Tournament->FCheckInType : 0;
    QMenu* checkIn = popup->addMenu(QStringLiteral("Checkin"));
    checkIn->setObjectName(QStringLiteral("dxBarSubMatchCheckIn"));
    made << checkIn->menuAction();
    // The position travels with the player because empty positions are skipped: with players at 1
    // and 3 the list has two entries, yet the second must still check in position 3.
    QList<std::pair<int, TPlayer*>> players;
    for (int position = 1; position <= 4; ++position)
        if (TPlayer* player = PlayerAt(match, position))
            players.append({position, player});
    for (const auto& [position, player] : players) {
        QAction* item = checkIn->addAction(player->FormatName());
        item->setObjectName(QStringLiteral("PopupMatchCheckin%1").arg(position));
        item->setCheckable(true);
        item->setChecked(MatchRules::IsCheckedIn(*match, position, *player, checkInType));
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20;
        // target below is there for the same reason.
        const int p = position;
        connect(item, &QAction::triggered, this, [this, match, p] { CheckIn(match, p); });
    }
    TOrvaneDraw* drawView = MainViews() ? MainViews()->GetActiveDrawView() : nullptr;
    // The event comes from the active draw view, not from the match, and is null when no draw is
    // open there.
    TEvent* event = drawView && drawView->FDraw ? drawView->FDraw->FEvent : nullptr;
    const bool canOpen = Launchers().Has(PlayerPropertiesLauncherName());
    for (const auto& [position, player] : players) {
        QAction* item = popup->addAction(player->FormatName());
        item->setObjectName(QStringLiteral("PopupMatchPlayer%1").arg(position));
        if (!player->FMemo.trimmed().isEmpty())
            item->setIcon(PopupIcon(FHost.SmallImages(), NoteImageIndex));
        item->setEnabled(canOpen);
        TPlayer* target = player;
        connect(item, &QAction::triggered, this, [this, target, event] {
            Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), FHost.ViewPage(viMatches), target, event);
        });
        made << item;
    }
    TActionManager& actions = FHost.Actions();
    // The separator belongs to this menu and is recorded for deletion; the command's action is
    // not, or it would be destroyed for the whole window.
    const auto command = [&](const char* name, bool newGroup) {
        if (newGroup)
            made << popup->addSeparator();
        if (TCommandAction* action = actions.Find(QLatin1String(name)))
            popup->addAction(action);
    };
    command("MatchAllMatchesOnCourt", true);
    command("MatchSchedule", true);
    command("MatchShowInDraw", true);
    command("MatchScoreSheet", false);
    command("MatchSign", false);
    command("MatchPropertiesLV", true);
    QMenu* highlight = popup->addMenu(QStringLiteral("Highlight"));
    highlight->setObjectName(QStringLiteral("dxBarSubMatchHighlight"));
    made << highlight->menuAction();
    // Runs from 0 up to and including the count. Entry 0 has no icon, and colour 1 takes the first
    // highlight image: colour 3 uses the image at the base index plus 2.
    for (int colour = 0; colour <= HighlightColourCount; ++colour) {
        QAction* item = highlight->addAction(QString());
        item->setObjectName(QStringLiteral("PopupMatchHighlight%1").arg(colour));
        if (colour > 0)
            item->setIcon(PopupIcon(FHost.SmallImages(), FHost.HighlightImageIndex() + colour - 1));
        item->setData(colour);
        item->setCheckable(true);
        item->setChecked(colour == match->FHighlight);
        // Works on the selected match instead of a captured one, which is right because PopupMatch
        // selected the clicked row first.
        connect(item, &QAction::triggered, this, [this, colour] { SetListMatchHighlight(colour); });
    }
    if (list == 0) {
        command("MatchMoveUp", true);
        command("MatchMoveDown", false);
    }
}

// Toggles the check-in of one position. With type 1 the mark is kept on the player, otherwise as a
// bit in the match's status.
void TMatchesView::CheckIn(TMatch* match, int position)
{
    if (!match || !::Tournament)
        return;
    TPlayer* player = PlayerAt(match, position);
    if (!player)
        return;
    if (::Tournament->FCheckInType == 1) {
        player->FCheckedIn = !player->FCheckedIn;
        player->Save();
    } else {
        // Exclusive or flips just this position's bit. If the bit were 4, status 5 would become 1
        // and a second call would make it 5 again.
        const int status = match->FStatus ^ MatchRules::CheckInBit(position);
        // A bit of 0 changes nothing, and then nothing is saved.
        if (status != match->FStatus) {
            match->FStatus = status;
            match->Save();
        }
    }
    // In tennis the matches whose players are all there go first within their time.
    if (::Tournament->FSport == spTennis) {
        // Asked after the toggle is stored, so that the move follows the new state, be it a
        // check-in or a check-out.
        if (match->IsComplete())
            match->MoveCompleteMatch();
        else
            match->MoveIncompleteMatch();
    }
    GetActiveMatchListview()->viewport()->update();
}

void TMatchesView::SetListMatchHighlight(int highlight)
{
    TMatch* match = SelectedMatchOfActiveList();
    if (!match)
        return;
    match->FHighlight = highlight;
    match->Save();
    GetActiveMatchListview()->viewport()->update();
}

// Works on list 0 alone, so Ctrl+Up or Ctrl+Down in another list has no effect. When the match
// itself reports no move, selection and focus stay untouched.
void TMatchesView::MoveSelected(bool up)
{
    if (ActiveList() != 0)
        return;
    TMatch* match = SelectedMatch(0);
    if (!match)
        return;
    const bool moved = up ? match->MoveUp() : match->MoveDown();
    if (!moved)
        return;
    FModels[0]->Reload();
    // Row numbers from before the reload no longer hold, so the match is looked up again to keep
    // the selection on it.
    const int row = FModels[0]->RowOf(match);
    if (row >= 0)
        SelectRow(0, row);
    Scheduled()->setFocus();
    RepaintScheduled();
}

// A match with a scheduled court goes straight to that court; one without gets the menu of courts
// at the mouse pointer. Both need a selection in list 0.
void TMatchesView::MatchToCourtExecute()
{
    TMatch* match = SelectedMatch(0);
    if (!match)
        return;
    if (match->FCourt) {
        FCourts.DoMatchToCourt(match, match->FCourt, true);
        return;
    }
    // The list of courts to choose from would drop down empty.
    if (!::Tournament || ::Tournament->Courts->Count() == 0) {
        ShowInformation(QStringLiteral("The tournament has no %1 to put the match on.").arg(CourtTerms[3]));
        return;
    }
    if (QMenu* courts = FHost.Popup(QStringLiteral("PopupCourts")))
        FHost.RunPopup(courts, QCursor::pos());
}

namespace {
// Gives null without a tournament or when no court has the ID, which makes the two commands below
// do nothing.
TCourt* CourtByID(int id)
{
    if (!::Tournament)
        return nullptr;
    for (TCourt* court : *::Tournament->Courts)
        if (court->ID() == id)
            return court;
    return nullptr;
}
} // namespace

void TMatchesView::MatchToCourtByID(int courtID)
{
    TMatch* match = SelectedMatch(0);
    TCourt* court = CourtByID(courtID);
    if (match && court)
        FCourts.DoMatchToCourt(match, court, true);
}

// Asks the user to confirm, unlike OverviewFreeCourt, which frees the court at once.
void TMatchesView::FreeCourtByID(int courtID)
{
    if (TCourt* court = CourtByID(courtID))
        FCourts.FreeCourt(court, true);
}

// The message appears when a match is selected but has no scheduled court. Without a selection the
// null match is passed on, so FreeScheduledCourt has to accept null.
void TMatchesView::MatchFreeCourtExecute()
{
    TMatch* match = SelectedMatch(0);
    if (match && !match->FCourt) {
        ShowInformation(QStringLiteral("The match has no %1, so there is no %1 to free.").arg(CourtTerms[1]));
        return;
    }
    FCourts.FreeScheduledCourt(match);
}

void TMatchesView::AllMatchesOnCourtExecute()
{
    FCourts.AllMatchesOnCourt(SelectedMatch(0));
}

void TMatchesView::OverviewClick(TCourt* court)
{
    if (!court || !court->FMatch)
        return;
    // Looked up before the tab is switched, so a click on a court whose match is not in the
    // Scheduled list leaves the user where they are.
    const int row = FModels[0]->RowOf(court->FMatch);
    if (row < 0)
        return;
    // The tab is changed before the row is selected and focused, so that the list is the visible
    // one by then.
    TabSetMatchesChange(0);
    SelectRow(0, row);
    Scheduled()->setFocus();
}

void TMatchesView::OverviewDblClick(TCourt* court)
{
    if (!court || !court->FMatch || FModels[0]->RowOf(court->FMatch) < 0)
        return;
    // Held in a local, so that the properties open for the match that was double-clicked even if
    // selecting the row changes what the court holds.
    TMatch* match = court->FMatch;
    OverviewClick(court);
    match->Properties();
}

bool TMatchesView::OverviewDragOver(QObject* source) const
{
    // Only the Scheduled list's rows, which alone carry the match's mark.
    if (source)
        return source == Scheduled() || source == Scheduled()->viewport();
    // No source object is known here, so the answer rests on the mime data eventFilter saw in the
    // latest drag event.
    return FDragHasMatch;
}

// The dropped data is not read: the match is the one selected in list 0, so the dragged row has to
// be the selected row. A drop beside the courts does nothing, and the checks of DoMatchToCourt may
// still refuse.
void TMatchesView::OverviewDrop(QObject* source, int x, int y)
{
    if (!OverviewDragOver(source))
        return;
    TCourt* court = FOverview->ItemAt(x, y);
    TMatch* match = SelectedMatch(0);
    if (court && match)
        FCourts.DoMatchToCourt(match, court, true);
}

void TMatchesView::OverviewRightClick(const QPoint& position)
{
    // Stored before the menu opens, because OverviewFreeCourt receives no position and finds its
    // court through this point.
    FCourtOverviewPos = position;
    // Available over a court even when no match is on it; elsewhere in the overview it is switched
    // off.
    if (TCommandAction* free = FHost.Actions().Find(QStringLiteral("CourtOverviewFreeCourt")))
        free->SetAvailable(FOverview->ItemAt(position.x(), position.y()) != nullptr);
    if (QMenu* popup = FHost.Popup(QStringLiteral("PopupCourtoverview")))
        FHost.RunPopup(popup, FOverview->mapToGlobal(position));
}

// Finds the court again when the command runs, from the point of the last right click. If no court
// lies there, nothing is freed.
void TMatchesView::OverviewFreeCourt()
{
    if (TCourt* court = FOverview->ItemAt(FCourtOverviewPos.x(), FCourtOverviewPos.y()))
        FCourts.FreeCourt(court, false);
}
