// The roster's entry commands: the operations on the selected rows of the active stage list and the
// dialogs of the selected event.
#include "views/roster/RosterEntryCommands.h"

#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "model/events/EventSources.h"
#include "platform/report/Printers.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/roster/RosterLaunchers.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QTabWidget>
#include <vector>

namespace {

// `::Tournament` is a global pointer that can be null, so the pointer is tested before `Active()`.
// The handlers attached in the constructor ask this first, at the moment the command is triggered,
// and do nothing when it is false.
bool RosterTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

bool EntryIn(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The hourglass while a loop over many entries runs; the cursor before it comes back on every path.
class TEntryWaitCursor {
  public:
    // The initialiser reads the current cursor before the body sets the hourglass. The other order
    // would store the hourglass and leave it on screen for good.
    TEntryWaitCursor() : FPrevious(ScreenCursor()) { SetScreenCursor(Qt::WaitCursor); }
    ~TEntryWaitCursor() { SetScreenCursor(FPrevious); }

  private:
    Qt::CursorShape FPrevious;
};

// A list's painting is held while its rows change, and given back on every path.
class TEntryListUpdateLock {
  public:
    // The list must not be null. Callers meet this by returning first when no rows are selected,
    // which is also what a null list gives. Locks on one list must not be nested, because the
    // inner destructor switches painting on again while the outer one still counts on it being
    // off.
    explicit TEntryListUpdateLock(TOrvaneListview* list) : FList(list) { FList->setUpdatesEnabled(false); }
    ~TEntryListUpdateLock() { FList->setUpdatesEnabled(true); }

  private:
    TOrvaneListview* FList;
};

// Runs the loop in one transaction committed with its entry-list kind; a loop that ends by an exception is
// rolled back whole, and the exception goes on to the caller.
template <class Loop> void InEntryTransaction(TEntryListType kind, Loop loop)
{
    // The loop takes no arguments and its result is not used, so whatever it has to report leaves
    // through captured references, as the count in `SetEntryStatus` does. The kind is set after
    // the loop and just before the commit, so it is not touched when the loop throws.
    TTransactionGuard transaction(::Tournament);
    loop();
    transaction->EntryListType = kind;
    transaction.Commit();
}

// Counts the matches of one stage, not of the whole event: an entry with two main draw matches and
// one qualifying match gives 2 for the main draw stage and 1 for the qualifying stage. A match
// that belongs to no draw is passed over.
int EntryMatchesInStage(const TEntry* entry, const TStage* stage)
{
    int count = 0;
    for (const TMatch* match : *entry->FMatches)
        if (match->FDraw && match->FDraw->FStage == stage)
            ++count;
    return count;
}

// The acceptance type the entries of a stage's list are numbered in; 0 for a list that is not numbered.
int RenumberAcceptType(int stageType)
{
    switch (stageType) {
    case stMainDraw:
        return acMain;
    case stQualifying:
        return acQual;
    case stPreQualifying:
        return 12; // "PreQ"
    case stAlternates:
        return acAlternate;
    // Lists such as lucky losers or consolation end here. `entryRenumberExecute` takes the 0 as a
    // sign to leave the list alone.
    default:
        return 0;
    }
}

// A partner pushed out of a pair keeps playing the event alone, in every stage the pair stood in.
void GivePartnerOwnEntry(const TEntry* entry, TPlayer* player)
{
    // The entry left behind supplies the event and the stages, so it must still stand in them when
    // this runs. `SetEntryPartner` calls it after the player has been taken off that entry and the
    // change saved, so the player does not stand in two entries of the event at once.
    TEntry* own = ::Tournament->Entries->Add();
    own->SetEvent(entry->FEvent);
    own->SetPlayer1(player);
    own->Save();
    // The stages are gathered before the first `AddToStage`, so the walk over the old entry's
    // stage entries has ended before any stage gets a new one.
    std::vector<TStage*> stages;
    for (TStageEntry* stageEntry : *entry->FStageEntries)
        stages.push_back(stageEntry->FStage);
    for (TStage* stage : stages)
        own->AddToStage(stage);
}

// Tells the user itself when there is no printer, so a caller that gets false just returns.
bool EntryPrintersAvailable()
{
    if (!PrinterService().PrinterNames().isEmpty())
        return true;
    ShowInformation(QStringLiteral("No printers are installed on this computer"));
    return false;
}

// Only `mrYes` counts as consent; any other result of the dialog reads as no, and the callers then
// stop before changing anything.
bool EntryConfirmed(const QString& question)
{
    return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// The names `UpdateEntryActions` switches on before it narrows them down. They have to match the
// names attached in the constructor, including the small first letter of `entryRenumber`: a name
// the action manager cannot find is passed over without a message. A new command needs an entry
// here and an `Attach` there.
const char* const KEntryCommands[] = {
    "EntryPrintThis",
    "entryRenumber",
    "EntryReValidate",
    "EntrySelectNationalRanking",
    "EntrySignInConsolationNone",
    "EntrySignInConsolationSignedIn",
    "EntrySplitEvent",
    "EntrySwitch12",
    "EntryMoveToEvent",
    "EntryCopyToEvent",
    "EntryAutoAccept",
    "EntryAutoSeed",
    "EntryDeleteEntry",
    "EntryInsertEntry",
    "EntryCopyQualifyingFinalists",
    "EntryMakeDraw",
    "EntryChipNumbers",
};

} // namespace

// Attaches a handler to each entry command and then sets which of them are available. The handlers
// capture `this`, and both they and the destructor go through the host, so the host and the views
// have to outlive this object.
TRosterEntryCommands::TRosterEntryCommands(TViewHost& host, TMainViews& views) : FHost(host), FViews(views)
{
    using TRun = void (TRosterEntryCommands::*)();
    // Commands that need no argument, each name paired with the method it runs. The two
    // consolation sign-in commands are attached separately below because they share one method and
    // differ in the value they pass.
    const std::pair<const char*, TRun> commands[] = {
        {"EntryPrintThis", &TRosterEntryCommands::EntryPrintThisExecute},
        {"entryRenumber", &TRosterEntryCommands::entryRenumberExecute},
        {"EntryReValidate", &TRosterEntryCommands::EntryReValidateExecute},
        {"EntrySelectNationalRanking", &TRosterEntryCommands::EntrySelectNationalRankingExecute},
        {"EntrySplitEvent", &TRosterEntryCommands::EntrySplitEventExecute},
        {"EntrySwitch12", &TRosterEntryCommands::EntrySwitch12Execute},
        {"EntryMoveToEvent", &TRosterEntryCommands::EntryMoveToEventExecute},
        {"EntryCopyToEvent", &TRosterEntryCommands::EntryCopyToEventExecute},
        {"EntryAutoAccept", &TRosterEntryCommands::EntryAutoAcceptExecute},
        {"EntryAutoSeed", &TRosterEntryCommands::EntryAutoSeedExecute},
        {"EntryDeleteEntry", &TRosterEntryCommands::EntryDeleteEntryExecute},
        {"EntryInsertEntry", &TRosterEntryCommands::EntryInsertEntryExecute},
        {"EntryCopyQualifyingFinalists", &TRosterEntryCommands::EntryCopyQualifyingFinalistsExecute},
        {"EntryMakeDraw", &TRosterEntryCommands::EntryMakeDrawExecute},
        {"EntryChipNumbers", &TRosterEntryCommands::EntryChipNumbersExecute},
    };
    TActionManager& actions = FHost.Actions();
    // `run` is copied into the handler, since the table is a local array that is gone once the
    // constructor returns. Only names whose `Attach` succeeded go into `FAttached`, so the
    // destructor does not detach a handler that was not set here.
    for (const auto& [name, run] : commands)
        if (actions.Attach(QLatin1String(name), [this, run = run] {
                if (RosterTournamentOpen())
                    (this->*run)();
            }))
            FAttached << QLatin1String(name);
    // `EntriesChosen` comes first because it tells the user what is missing, while
    // `SetEntrySignInConsolation` returns silently when no row is selected. The values are 0 for
    // none and 1 for signed in.
    if (actions.Attach(QStringLiteral("EntrySignInConsolationNone"), [this] {
            if (RosterTournamentOpen() && EntriesChosen(GetActiveEntryListview(), true))
                SetEntrySignInConsolation(GetActiveEntryListview(), 0);
        }))
        FAttached << QStringLiteral("EntrySignInConsolationNone");
    if (actions.Attach(QStringLiteral("EntrySignInConsolationSignedIn"), [this] {
            if (RosterTournamentOpen() && EntriesChosen(GetActiveEntryListview(), true))
                SetEntrySignInConsolation(GetActiveEntryListview(), 1);
        }))
        FAttached << QStringLiteral("EntrySignInConsolationSignedIn");
    UpdateEntryActions();
}

TRosterEntryCommands::~TRosterEntryCommands()
{
    // The handlers hold a pointer to this object, so they have to be gone before it is: a command
    // triggered later would otherwise call into freed memory.
    for (const QString& name : std::as_const(FAttached))
        FHost.Actions().Detach(name);
}

// Works in two passes whose order matters. The loop offers all the entry commands, then the lines
// below take back those whose dialog is not registered; run the other way round, the loop would
// undo them. Commands without a dialog of their own, such as renumbering, switching and deleting,
// keep the value from the loop.
void TRosterEntryCommands::UpdateEntryActions()
{
    const TLaunchers& l = Launchers();
    const int edition = Edition();
    const bool open = RosterTournamentOpen();
    // Availability is combined with an open tournament here, in one place, so without one the
    // commands named below all go off whatever their dialogs say. A name without an action is
    // skipped.
    const auto enable = [this, open](const char* name, bool available) {
        if (TCommandAction* action = FHost.Actions().Find(QLatin1String(name)))
            action->SetAvailable(open && available);
    };
    for (const char* name : KEntryCommands)
        enable(name, true);
    // A command whose dialog has not landed offers nothing.
    enable("EntryPrintThis",
           l.Has(IsFederationEdition(edition) ? PrintQVFListLauncherName() : PrintEntriesLauncherName()));
    enable("EntryReValidate", l.Has(ValidatePlayersLauncherName()));
    enable("EntrySelectNationalRanking", l.Has(SelectNationalRankingLauncherName()));
    enable("EntrySplitEvent", l.Has(SplitEventLauncherName()));
    enable("EntryMoveToEvent", l.Has(SelectEventLauncherName()));
    enable("EntryCopyToEvent", l.Has(SelectEventLauncherName()));
    enable("EntryAutoAccept", l.Has(AutoAcceptLauncherName()));
    enable("EntryAutoSeed", l.Has(AutoSeedLauncherName()));
    enable("EntryInsertEntry", l.Has(InsertPlayerLauncherName()));
    enable("EntryMakeDraw", l.Has(MakeDrawQVFLauncherName()));
    // The entry's properties are the edition's own dialog: without it the command would do nothing.
    enable("EntryListProperties", l.Has(EntryPropertiesLauncherName(edition)));
    enable("EntryChipNumbers", l.Has(ChipListLauncherName()));
}

// ==== What the commands work on ====

TEvent* TRosterEntryCommands::GetSelectedEvent() const
{
    return TEventTrees::GetSelectedEvent(FViews.EventTrees().RosterTree());
}

TStage* TRosterEntryCommands::GetSelectedStage() const
{
    return FViews.RosterView().GetSelectedStage();
}

TOrvaneListview* TRosterEntryCommands::GetActiveEntryListview() const
{
    return FViews.RosterView().GetActiveEntryListview();
}

// Collects the selected top-level rows from the bottom up: with rows 0, 2 and 5 selected the
// result is 5, 2, 0. Callers that treat a single row rely on this order and take `last()`, the
// topmost selected row. A null list gives an empty result.
QList<QTreeWidgetItem*> TRosterEntryCommands::SelectedItemsBackwards(const TOrvaneListview* list)
{
    QList<QTreeWidgetItem*> items;
    if (!list)
        return items;
    for (int row = list->topLevelItemCount() - 1; row >= 0; --row)
        if (QTreeWidgetItem* item = list->topLevelItem(row); item->isSelected())
            items << item;
    return items;
}

// The entries of the list in row order, selected or not. Rows that carry no entry are left out,
// and a null list gives an empty result through the loop condition.
QList<TEntry*> TRosterEntryCommands::ListEntries(const TOrvaneListview* list)
{
    QList<TEntry*> entries;
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        if (TEntry* entry = TRosterView::ItemEntry(list->topLevelItem(row)))
            entries << entry;
    return entries;
}

void TRosterEntryCommands::RefreshStageEntryLists()
{
    FViews.RosterView().RefreshStageEntryLists();
}

void TRosterEntryCommands::ShowEntrySummary()
{
    if (FOnShowEntrySummary)
        FOnShowEntrySummary();
}

// An entry can have a row in several stage lists, so all of them are searched. Rows are walked
// from the bottom because taking one out moves the rows below it up: after row 4 is removed, rows
// 3 to 0 still have their numbers. The row items are freed here, so a caller must not touch an
// item of this entry afterwards.
void TRosterEntryCommands::RemoveFromEntryListviews(const TEntry* entry)
{
    for (TOrvaneListview* list : FViews.RosterView().EntryListviews()) {
        if (!list)
            continue;
        for (int row = list->topLevelItemCount() - 1; row >= 0; --row)
            if (TRosterView::ItemEntry(list->topLevelItem(row)) == entry)
                delete list->takeTopLevelItem(row);
    }
}

// With `chosenRows` at least one row has to be selected; without it, it is enough that the list
// holds an entry. On failure exactly one message is shown, picked from the most basic lack to the
// least: no events, no event or list chosen, an empty list, and last no selection. A caller that
// gets false returns without a message of its own.
bool TRosterEntryCommands::EntriesChosen(const TOrvaneListview* list, bool chosenRows) const
{
    const int rows = list ? list->topLevelItemCount() : 0;
    if (chosenRows ? !SelectedItemsBackwards(list).isEmpty() : !ListEntries(list).isEmpty())
        return true;
    // The commands are offered before there is anything to act on: each says what is missing.
    if (!::Tournament || ::Tournament->Events->Count() == 0)
        ShowInformation(QStringLiteral("The tournament has no events, so there are no entries."));
    else if (!list || !GetSelectedEvent())
        ShowInformation(QStringLiteral("Please select an event in the Roster view and its entries in the entry list."));
    else if (rows == 0)
        ShowInformation(QStringLiteral("There are no entries in the shown list."));
    else
        ShowInformation(QStringLiteral("Please select one or more entries in the entry list."));
    return false;
}

// True when the roster is the active view and its first page is in front. Inserting and deleting
// ask this so that they do not act on a list the user is not looking at.
bool TRosterEntryCommands::OnEntriesPage() const
{
    const QTabWidget* pages = FViews.RosterView().PageControl4();
    return FHost.ActiveView() == viRoster && pages && pages->currentIndex() == 0;
}

// ==== Operations other parts reach ====

void TRosterEntryCommands::EntryProperties(TEntry* entry)
{
    if (!entry)
        return;
    const int edition = Edition();
    // The dialog gets the active list only outside the federation editions and only while the main
    // window is the active one; in the other cases it gets null.
    QTreeWidget* list = nullptr;
    if (!IsFederationEdition(edition) && MainForm() && QApplication::activeWindow() == MainForm())
        list = GetActiveEntryListview();
    auto launcher = Launchers().Find<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(edition));
    // The lists are rebuilt only when the dialog was found and returned true, so a cancelled
    // dialog leaves the selection and scroll position as they were.
    if (launcher && (*launcher)(MainForm(), entry, list))
        RefreshStageEntryLists();
}

void TRosterEntryCommands::DoReplacePartner(TMatch* match)
{
    if (match)
        Launch<TReplacePartnerLauncher>(ReplacePartnerLauncherName(), MainForm(), match);
}

// `player` is the one who stays in the entry and `newPartner` the one placed beside them; a null
// `newPartner` leaves the player alone. The work goes in this order: entries the new partner has
// in the same event are checked and deleted, the pair is changed and saved, and a partner who was
// pushed out gets an entry of their own.
void TRosterEntryCommands::SetEntryPartner(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner)
{
    if (!entry || !player || !::Tournament)
        return;
    if (newPartner) {
        // Gathered into a separate list first, because deleting an entry changes the player's own
        // entry list, which could not be walked at the same time. Entries in other events are left
        // alone.
        QList<TEntry*> others;
        for (TEntry* other : *newPartner->FEntries)
            if (other != entry && other->FEvent == entry->FEvent)
                others << other;
        // A partner's entry that stands in a draw keeps its rows and results: the change is refused whole.
        for (TEntry* other : std::as_const(others))
            if (!other->FMatches->IsEmpty()) {
                ShowError(QStringLiteral("%1 cannot be deleted. This entry is still in 1 or more matches")
                              .arg(other->Caption(false)));
                return;
            }
        for (TEntry* other : std::as_const(others)) {
            // The rows go before the entry does, since each row refers to the entry and would
            // otherwise point at something deleted.
            RemoveFromEntryListviews(other);
            other->Delete();
        }
    }
    if (entry->FPlayer1 == player) {
        TPlayer* former = entry->FPlayer2;
        entry->SetPlayer2(newPartner);
        entry->FPartnerWanted = partnerWanted;
        entry->Save();
        // Choosing the partner who is already there pushes nobody out, so no extra entry is made.
        // An empty slot has no former partner to look after either.
        if (former && former != newPartner)
            GivePartnerOwnEntry(entry, former);
    } else if (entry->FPlayer2 == player) {
        TPlayer* former = entry->FPlayer1;
        if (newPartner) {
            entry->SetPlayer1(newPartner);
        } else {
            // Without a new partner the remaining player moves up to the first slot, so that a
            // lone player stands as player 1. Both slots are emptied first, so the player is not
            // in both at once. For a pair A and B where B stays alone, the entry ends as B with no
            // partner, and A gets an own entry.
            entry->SetPlayer1(nullptr);
            entry->SetPlayer2(nullptr);
            entry->SetPlayer1(player);
        }
        entry->FPartnerWanted = partnerWanted;
        entry->Save();
        if (former && former != newPartner)
            GivePartnerOwnEntry(entry, former);
    }
}

// Sets the status of the selected rows in the selected stage and returns how many stage entries
// were changed. Refused entries and entries that do not stand in that stage are not counted, so 5
// selected rows with one still in the draw give 4.
int TRosterEntryCommands::SetEntryStatus(TOrvaneListview* list, int status)
{
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    if (items.isEmpty() || !::Tournament)
        return 0;
    TStage* stage = GetSelectedStage();
    int changed = 0;
    {
        TEntryListUpdateLock lock(list);
        TEntryWaitCursor wait;
        InEntryTransaction(eltStatusListType, [&] {
            for (QTreeWidgetItem* item : items) {
                TEntry* entry = TRosterView::ItemEntry(item);
                if (!entry)
                    continue;
                // Matches of the selected stage alone decide. An entry with matches in the
                // qualifying draw can still be set to the alternates list from a stage where it
                // has none.
                const int inDraw = EntryMatchesInStage(entry, stage);
                if (status == escToAlternateList && inDraw > 0) {
                    ShowInformation(entry->Caption(false) +
                                    QStringLiteral(" is still in the draw and cannot be set to alternates list."));
                    continue;
                }
                if (status == escToQualifyingList && inDraw > 0) {
                    ShowInformation(entry->Caption(false) +
                                    QStringLiteral(" is still in the draw and cannot be set to qualifying list."));
                    continue;
                }
                if (TStageEntry* stageEntry = entry->FStageEntries->FindStage(stage)) {
                    stageEntry->FStatus = status;
                    stageEntry->Save();
                    ++changed;
                }
            }
        });
    }
    // The block above has ended, so painting is on again. A repaint asked for while updates are
    // disabled would be ignored by Qt.
    list->viewport()->update();
    ShowEntrySummary();
    return changed;
}

// Works like `SetEntryStatus`, but the value is kept on the entry and not on its place in a stage,
// so it holds for the entry in whichever stage list it is shown.
void TRosterEntryCommands::SetEntrySignInConsolation(TOrvaneListview* list, int value)
{
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    if (items.isEmpty() || !::Tournament)
        return;
    {
        TEntryListUpdateLock lock(list);
        TEntryWaitCursor wait;
        InEntryTransaction(eltSignIn, [&] {
            for (QTreeWidgetItem* item : items)
                if (TEntry* entry = TRosterView::ItemEntry(item)) {
                    entry->FSignedInConsolation = value;
                    entry->Save();
                }
        });
    }
    list->viewport()->update();
    ShowEntrySummary();
}

// ==== The commands ====

void TRosterEntryCommands::EntryPrintThisExecute()
{
    if (!EntryPrintersAvailable())
        return;
    TEvent* event = GetSelectedEvent();
    // The same edition test decides in `UpdateEntryActions` which print dialog has to be
    // registered. The two must be kept in step, or the command would be offered for a dialog other
    // than the one it opens.
    if (IsFederationEdition(Edition()))
        Launch<TPrintQVFListLauncher>(PrintQVFListLauncherName(), MainForm(), event, 0);
    else
        Launch<TPrintEntriesLauncher>(PrintEntriesLauncherName(), MainForm(), event);
}

// Closes the gaps in the acceptance positions of the shown list. Positions 1, 3 and 4 become 1, 2
// and 3. Entries of another acceptance type and entries at position 0 are passed over: they keep
// what they have and use up no number.
void TRosterEntryCommands::entryRenumberExecute()
{
    TStage* stage = GetSelectedStage();
    if (!GetSelectedEvent() || !stage || stage->FStageEntryList->IsEmpty())
        return;
    const int acceptType = RenumberAcceptType(stage->FStageType);
    if (acceptType == 0)
        return;
    // The new numbers follow the order of the walk, so the list has to be sorted before the loop.
    stage->FStageEntryList->SortAcceptType();
    int position = 1;
    for (TStageEntry* stageEntry : *stage->FStageEntryList) {
        TEntry* entry = stageEntry->FEntry;
        if (!entry || entry->FAcceptType != acceptType || entry->FAcceptPosition == 0)
            continue;
        // Only entries whose number changes are saved: for 1, 3, 4 that is two saves, not three.
        // The counter below moves on in either case.
        if (entry->FAcceptPosition != position) {
            entry->FAcceptPosition = position;
            entry->Save();
        }
        ++position;
    }
    if (TOrvaneListview* list = GetActiveEntryListview(); list && !list->selectedItems().isEmpty())
        list->viewport()->update();
}

void TRosterEntryCommands::EntryReValidateExecute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    if (!EntriesChosen(list, true))
        return;
    // The row the command works on is the first selected one.
    TEntry* entry = TRosterView::ItemEntry(items.last());
    if (!entry)
        return;
    // The two containers are filled under the same test, so index i means the same player in both
    // even when the entry has no first or no second player.
    TPlayerList players;
    std::vector<bool> validated;
    for (TPlayer* player : {entry->FPlayer1, entry->FPlayer2})
        if (player) {
            players.Add(player);
            validated.push_back(player->FValidated);
            // Cleared in memory only, so that after the dialog a set flag means this check
            // confirmed the player. The old value is kept in `validated` for the loop below to
            // restore.
            player->FValidated = false;
        }
    Launch<TValidatePlayersLauncher>(ValidatePlayersLauncherName(), MainForm(), &players);
    // A check that could not confirm a player does not take away what was confirmed before.
    for (int i = 0; i < players.Count(); ++i) {
        TPlayer* player = players[i];
        if (validated[size_t(i)] && !player->FValidated) {
            player->FValidated = true;
            player->Save();
        }
    }
    list->viewport()->update();
}

void TRosterEntryCommands::EntrySelectNationalRankingExecute()
{
    TEvent* event = GetSelectedEvent();
    if (!event) {
        ShowError(QStringLiteral("Please select an event"));
        return;
    }
    Launch<TSelectNationalRankingLauncher>(SelectNationalRankingLauncherName(), MainForm(), event);
    if (TOrvaneListview* list = GetActiveEntryListview())
        list->viewport()->update();
}

void TRosterEntryCommands::EntrySplitEventExecute()
{
    TEvent* event = GetSelectedEvent();
    if (!event)
        return;
    // An event that came out of another is not split again; the message sends the user to its
    // parent.
    if (event->FParentEvent) {
        ShowError(
            QStringLiteral("You cannot split this event.\r\nPlease use event %1.").arg(event->FParentEvent->FName));
        return;
    }
    Launch<TSplitEventLauncher>(SplitEventLauncherName(), MainForm(), event);
    // The result of the dialog is not looked at, so both calls are made even when the user
    // cancelled.
    FViews.ShowEvents();
    FViews.ShowEntries();
}

void TRosterEntryCommands::EntrySwitch12Execute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    if (!EntriesChosen(list, true))
        return;
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    // However many rows are selected, one entry is switched: the topmost, which is last in the
    // backwards list. `EntriesChosen` has made sure that the list is not empty, which `last()`
    // requires.
    if (TEntry* entry = TRosterView::ItemEntry(items.last())) {
        entry->Switch();
        RefreshStageEntryLists();
    }
}

// Moves the selected entries to an event picked in a dialog. Each entry is judged on its own, so
// one that is refused gets its message and the rest still move.
void TRosterEntryCommands::EntryMoveToEventExecute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    if (!EntriesChosen(list, true))
        return;
    const bool seniors = Edition() == 6;
    if (seniors &&
        !EntryConfirmed(QStringLiteral("You must not move a player to another age group event, unless this has "
                                       "been approved by the QVF. Are you sure that you want to move this "
                                       "player/team?")))
        return;
    // The source event is read from the first row of the list, selected or not. `EntriesChosen`
    // has already made sure that there is a row.
    TEntry* first = TRosterView::ItemEntry(list->topLevelItem(0));
    TEvent* source = first ? first->FEvent : nullptr;
    TEvent* target = nullptr;
    auto select = Launchers().Find<TSelectEventLauncher>(SelectEventLauncherName());
    // Three things have to hold: the dialog exists, it was accepted, and it filled in `target`.
    if (select && (*select)(source, target) && target) {
        for (QTreeWidgetItem* item : items) {
            TEntry* entry = TRosterView::ItemEntry(item);
            if (!entry)
                continue;
            if (!entry->FMatches->IsEmpty()) {
                ShowError(QStringLiteral("You can not move %1. This team is in one or more draws")
                              .arg(entry->Caption(false)));
                continue;
            }
            if (seniors) {
                bool young = false;
                // One player below the minimum age is enough to refuse the entry: with a minimum
                // of 35, a player at 34 is refused and one at 35 passes. The `!young` test stops
                // after the first such player, so a pair gets one message and not two.
                for (TPlayer* player : {entry->FPlayer1, entry->FPlayer2})
                    if (!young && player && player->entryAgeGroup() < target->FMinAge) {
                        ShowError(
                            QStringLiteral("%1 is too young for event %2.").arg(player->FLName(), target->FullName()));
                        young = true;
                    }
                // The `continue` has to stand outside the player loop: inside it, it would only go
                // on to the partner and the entry would still be moved.
                if (young)
                    continue;
            }
            entry->MoveTo(target);
        }
    }
    if (source)
        source->UpdateStatus();
    RefreshStageEntryLists();
}

// Copies the selected entries to an event picked in a dialog. Unlike a move, an entry that stands
// in a draw is not refused, and the source event's status is not updated.
void TRosterEntryCommands::EntryCopyToEventExecute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    if (!EntriesChosen(list, true))
        return;
    if (Edition() == 6 &&
        !EntryConfirmed(QStringLiteral("You must not copy a player to another age group event, unless "
                                       "this has been approved by the QVF. Are you sure that you want to "
                                       "move this player/team?")))
        return;
    TEntry* first = TRosterView::ItemEntry(list->topLevelItem(0));
    TEvent* target = nullptr;
    auto select = Launchers().Find<TSelectEventLauncher>(SelectEventLauncherName());
    if (select && (*select)(first ? first->FEvent : nullptr, target) && target)
        for (QTreeWidgetItem* item : items)
            if (TEntry* entry = TRosterView::ItemEntry(item))
                entry->CopyTo(target);
    RefreshStageEntryLists();
}

void TRosterEntryCommands::EntryAutoAcceptExecute()
{
    TEvent* event = GetSelectedEvent();
    if (!event) {
        ShowError(QStringLiteral("Please select an event"));
        return;
    }
    Launch<TAutoAcceptLauncher>(AutoAcceptLauncherName(), MainForm(), event);
    RefreshStageEntryLists();
}

void TRosterEntryCommands::EntryAutoSeedExecute()
{
    TEvent* event = GetSelectedEvent();
    if (!event) {
        ShowError(QStringLiteral("Please select an event"));
        return;
    }
    Launch<TAutoSeedLauncher>(AutoSeedLauncherName(), MainForm(), event, GetSelectedStage());
    // The dialog changed the seeds, by which the list is ordered and which its summary counts.
    RefreshStageEntryLists();
}

namespace {
// How a message names an entry: its caption, or for a player the master list gave no name, the member id.
QString EntryTitle(const TEntry* entry)
{
    const QString caption = entry->Caption(false).trimmed();
    if (!caption.isEmpty())
        return caption;
    const TPlayer* player = entry->FPlayer1;
    if (player && !player->FMemberID.trimmed().isEmpty())
        return QStringLiteral("the player with member ID %1").arg(player->FMemberID.trimmed());
    return QStringLiteral("the entry without a name");
}

// The entry's name at the start of a sentence.
QString EntryTitleFirst(const TEntry* entry)
{
    QString title = EntryTitle(entry);
    if (!title.isEmpty() && entry->Caption(false).trimmed().isEmpty())
        title[0] = title[0].toUpper();
    return title;
}
} // namespace

// The steps run from checks to question to change: a selection that would be refused whole is
// turned down first, then the user is asked once for all rows, and then the rows are treated one
// by one. The refusals are tested again for each row, because a mixed selection gets past the
// first check.
void TRosterEntryCommands::EntryDeleteEntryExecute()
{
    TEvent* event = GetSelectedEvent();
    TOrvaneListview* list = GetActiveEntryListview();
    const QList<QTreeWidgetItem*> items = SelectedItemsBackwards(list);
    if (!EntriesChosen(list, true))
        return;
    if (!OnEntriesPage() || !event) {
        ShowInformation(QStringLiteral("Entries are deleted from an entry list of the Roster view: show the "
                                       "event's entry lists there first."));
        return;
    }
    TStage* stage = GetSelectedStage();
    // On the lists that take entries of other lists (lucky losers, consolations) a delete only takes the
    // entry off that list while it stands on another.
    const bool sideList = stage && EntryIn(stage->FStageType, {stLuckyLosers, stConsolation, stQConsolation});
    const int edition = Edition();
    // Why an entry is not deleted from the event; empty when it can be.
    const auto refusal = [edition](TEntry* entry) -> QString {
        if (!entry->FMatches->IsEmpty())
            return QStringLiteral("%1 cannot be deleted. This entry is still in 1 or more matches")
                .arg(EntryTitleFirst(entry));
        const bool online = EntryIn(entry->FAcceptType, {acMain, acQual, acAlternate, acQualWildCardMain,
                                                         acAltWildCardMain, acAltWildCardQual});
        if (online &&
            (EntryIn(edition, {1, 2, 5, 7, 8}) || (edition == 6 && entry->FEvent && !entry->FEvent->IsDoubles())))
            return QStringLiteral("%1 cannot be deleted. This is an online entry.").arg(EntryTitleFirst(entry));
        return QString();
    };
    // Nothing is asked about entries that will all be refused: the answer would change nothing.
    if (!sideList) {
        QStringList refused;
        for (QTreeWidgetItem* item : items)
            if (TEntry* entry = TRosterView::ItemEntry(item); entry && !refusal(entry).isEmpty())
                refused << refusal(entry);
        // With three rows selected and two of them refused, the sizes differ and the question is
        // still asked; the loop below then reports those two and deletes the third. Side lists
        // skip this check because their entries may just come off the list, which the refusals do
        // not forbid.
        if (refused.size() == items.size()) {
            ShowError(refused.join(QStringLiteral("\r\n")));
            return;
        }
    }
    QString question;
    if (items.size() == 1) {
        TEntry* entry = TRosterView::ItemEntry(items.first());
        const QString caption = entry ? EntryTitle(entry) : QString();
        question = sideList
                       ? QStringLiteral("Are you sure you want to remove %1 from the %2?").arg(caption, stage->FName)
                       : QStringLiteral("Are you sure you want to remove %1 from the event %2?")
                             .arg(caption, entry && entry->FEvent ? entry->FEvent->FullName() : QString());
    } else {
        question = sideList ? QStringLiteral("Are you sure you want to remove %1 entries from the %2?")
                                  .arg(items.size())
                                  .arg(stage->FName)
                            : QStringLiteral("Are you sure you want to remove %1 entries from the event %2?")
                                  .arg(items.size())
                                  .arg(event->FullName());
    }
    if (!EntryConfirmed(question))
        return;
    QString errors;
    for (QTreeWidgetItem* item : items) {
        TEntry* entry = TRosterView::ItemEntry(item);
        if (!entry)
            continue;
        if (sideList) {
            TStageEntry* stageEntry = entry->FStageEntries->FindStage(stage);
            // A count above 1 means the entry still stands on another list, so only this place and
            // this row go. An entry whose last place is the side list falls through and is deleted
            // from the event, with the same refusals as anywhere else.
            if (stageEntry && entry->FStageEntries->Count() > 1) {
                stageEntry->Delete();
                delete item;
                continue;
            }
        }
        if (const QString refused = refusal(entry); !refused.isEmpty()) {
            // Entries in matches are collected into one message shown after the loop, while a
            // refused online entry is reported at once.
            if (!entry->FMatches->IsEmpty())
                errors += refused + QStringLiteral("\r\n");
            else
                ShowError(refused);
            continue;
        }
        // The players are noted before the delete, since the entry cannot be read after it. The
        // call that follows also frees the current `item`, which must not be used from there on.
        TPlayer* players[] = {entry->FPlayer1, entry->FPlayer2};
        RemoveFromEntryListviews(entry);
        entry->Delete();
        for (TPlayer* player : players) {
            // Someone who still has an entry, in this event or another, is not asked about. The
            // test comes after the delete, so the entry just removed no longer counts.
            if (!player || !player->FEntries->IsEmpty())
                continue;
            const QString name = player->FormatName();
            if (EntryConfirmed(QStringLiteral("%1 is not in any event. Do you want to delete %1 from the tournament?")
                                   .arg(name))) {
                FViews.DeletePlayer(player);
                FViews.LoadPlayers();
            }
        }
    }
    if (!errors.isEmpty())
        ShowError(errors);
    // The selected rows are gone by now. Selecting the row that became current lets the user carry
    // on from the same place in the list.
    if (QTreeWidgetItem* focused = list->currentItem())
        focused->setSelected(true);
    ShowEntrySummary();
    FHost.UpdateStatusBar();
    FViews.RosterView().UpdateStageTabCaptions();
    event->UpdateStatus();
}

// The checks run from the widest to the narrowest: an event, the entry page with a stage, then a
// stage type that takes new entries. Nothing is opened until all of them pass.
void TRosterEntryCommands::EntryInsertEntryExecute()
{
    TEvent* event = GetSelectedEvent();
    TStage* stage = GetSelectedStage();
    // Each refusal says what is missing: the command is offered before there is anything to insert into.
    if (!event) {
        if (::Tournament && ::Tournament->Events->Count() > 0) {
            ShowInformation(QStringLiteral("Please select the event to insert the entry into."));
            return;
        }
        // The federation editions have no command to add an event: the message says where theirs come from.
        const QString federation = NoEventsFromTheFederationText(Edition(), QStringLiteral("inserting entries"));
        ShowInformation(!federation.isEmpty()
                            ? federation
                            : QStringLiteral("The tournament has no events: add an event before inserting entries."));
        return;
    }
    if (!OnEntriesPage() || !stage) {
        ShowInformation(QStringLiteral("Entries are inserted into an entry list of the Roster view: show the "
                                       "event's entry lists there first."));
        return;
    }
    if (!EntryIn(stage->FStageType, {stMainDraw, stQualifying, stPreQualifying})) {
        ShowInformation(QStringLiteral("Entries can only be inserted into the main draw, qualifying or "
                                       "pre-qualifying list."));
        return;
    }
    TOrvaneListview* list = GetActiveEntryListview();
    // The list carries the ID of its stage in its `Tag` property; the selected stage supplies the
    // ID when there is no list.
    const int stageID = list ? list->property("Tag").toInt() : stage->ID();
    TEntry* inserted = nullptr;
    auto launcher = Launchers().Find<TInsertPlayerLauncher>(InsertPlayerLauncherName());
    if (launcher && (*launcher)(MainForm(), event, stageID, stage, inserted)) {
        FViews.LoadPlayers();
        RefreshStageEntryLists();
        // The refresh may have changed the lists, so the active one is asked for again and the new
        // row is found by its entry, not by a remembered position. If the entry is not in the
        // shown list, the selection stays as it is.
        if (TOrvaneListview* active = GetActiveEntryListview(); active && inserted)
            for (int row = 0; row < active->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = active->topLevelItem(row);
                if (TRosterView::ItemEntry(item) != inserted)
                    continue;
                // Cleared first, so that the inserted entry ends up as the only selected row and
                // the next command does not also act on rows chosen earlier.
                active->clearSelection();
                active->setCurrentItem(item);
                item->setSelected(true);
                active->scrollToItem(item);
                break;
            }
    }
    FViews.RosterView().UpdateStageTabCaptions();
}

// Goes through the qualifying draws and puts the winners of their last matches on the main draw
// list and the losers on the lucky loser list. In a draw of 8 that yields 2 qualifiers, the 4
// first-round matches lead on and are skipped; the 2 after them give two winners and two losers.
// Matches without a decided winner are passed over.
void TRosterEntryCommands::EntryCopyQualifyingFinalistsExecute()
{
    TEvent* event = GetSelectedEvent();
    if (!GetActiveEntryListview() || !event) {
        ShowInformation(!::Tournament || ::Tournament->Events->Count() == 0
                            ? QStringLiteral("The tournament has no events, so there are no qualifying finalists.")
                            : QStringLiteral("Please select an event in the Roster view."));
        return;
    }
    bool qualifying = false;
    for (const TDraw* draw : *event->FDraws)
        qualifying = qualifying || draw->FDrawType == dtQualifying;
    if (!qualifying) {
        ShowInformation(QStringLiteral("The event %1 has no qualifying draw, so there are no qualifying finalists "
                                       "to copy.")
                            .arg(event->FullName()));
        return;
    }
    if (!EntryConfirmed(
            QStringLiteral("Are you sure you want to copy the qualifying winners to the main draw list and the "
                           "finals losers to the lucky loser list?")))
        return;
    // Looked up once for the event: without a lucky loser stage the losers are left where they
    // are, while the winners are still copied.
    const bool luckyLosers = event->FStages->ItemByStageType(stLuckyLosers) != nullptr;
    for (TDraw* draw : *event->FDraws) {
        if (draw->FDrawType != dtQualifying)
            continue;
        for (TMatch* match : *draw->FMatches) {
            // The finals are the rows whose winner goes nowhere further in this draw.
            if (match->FWinnerTo || !match->FSource1 || !match->FSource2 ||
                (match->FWinner != wnSide1 && match->FWinner != wnSide2))
                continue;
            const bool first = match->FWinner == wnSide1;
            TEntry* winner = (first ? match->FSource1 : match->FSource2)->FEntry;
            TEntry* loser = (first ? match->FSource2 : match->FSource1)->FEntry;
            if (winner)
                if (TStageEntry* stageEntry = winner->AddToStageType(stMainDraw);
                    stageEntry && stageEntry->FStatus == escNone) {
                    // Set only where no status stood before, so running the command again, or
                    // after a status was set by hand, does not overwrite it.
                    stageEntry->FStatus = escQualifier;
                    stageEntry->Save();
                }
            if (loser && luckyLosers) {
                loser->AddToStageType(stLuckyLosers);
                loser->Save();
            }
        }
    }
    RefreshStageEntryLists();
}

// Runs the validation through its action, so callers get the same behaviour as the command itself.
// The result is false when there is no such action or when its `Run` reports false.
bool TRosterEntryCommands::RunPlayerValidation()
{
    TCommandAction* action = FHost.Actions().Find(QStringLiteral("TournamentPlayerValidation"));
    return action && action->Run();
}
