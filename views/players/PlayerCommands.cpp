// The player commands of the players view: properties, add, delete, merge, reset check-in, matches, the
// draws and the roster, fees and flags, and the dialogs of other parts that the "Player" menu opens.
#include "views/players/PlayersView.h"

#include "controls/UndoneCommand.h"
#include "database/DatamodSettings.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"
#include "views/players/PlayerDatabase.h"
#include "views/players/PlayerLaunchers.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QLineEdit>

namespace {
constexpr int KCheckInBits = 0x0F;

// The null test must come first, since the tournament pointer may be unset. AttachCommands wraps
// each handler in this check and UpdatePlayerActions uses it to enable the commands, so both agree
// on when a command may run.
bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// Tells what a command on the chosen players lacks: there are none yet, or none is chosen.
void TellNoPlayerChosen(const QString& none)
{
    // The text passed in is used only when a tournament exists and its player list is empty;
    // without a tournament, or with players but none selected, the general request to select one
    // is shown.
    ShowInformation(::Tournament && ::Tournament->Players->Count() == 0 ? none
                                                                        : QStringLiteral("Please select a player"));
}

} // namespace

// Binds the command names to this view's methods and ends by setting their enabled state. The
// stored handlers capture the view itself, so none of them may run after the view is gone.
void TPlayersView::AttachCommands()
{
    TActionManager& actions = FHost.Actions();
    // Wraps a handler so that it does nothing without an open tournament, even if the command is
    // triggered while still enabled. Handlers such as PlayerResetCheckin depend on this, as they
    // dereference the tournament without a test. Only names that the action manager accepted are
    // recorded in FAttached.
    const auto attach = [this, &actions](const char* name, std::function<void()> handler) {
        if (actions.Attach(QLatin1String(name), [handler = std::move(handler)] {
                if (TournamentOpen())
                    handler();
            }))
            FAttached << QLatin1String(name);
    };
    attach("PlayerProperties", [this] { PlayerProperties(); });
    attach("PlayerSearch", [this] { PlayerSearch(); });
    attach("PlayerAdd", [this] { PlayerAdd(); });
    attach("PlayerDelete", [this] { PlayerDelete(); });
    attach("PlayerMerge", [this] { PlayerMerge(); });
    attach("PlayerResetCheckin", [this] { PlayerResetCheckin(); });
    attach("PlayerShowMatches", [this] { ShowPlayerMatches(SelectedPlayer()); });
    attach("PlayerFind", [this] { FDraws.FindPlayerInDraws(SelectedPlayer()); });
    attach("PlayerShowInEntryList", [this] { FindPlayerInRoster(SelectedPlayer()); });
    // The chosen-player forms of the same commands (menu and keys).
    const auto chosen = [this](void (TPlayersView::*run)(TPlayer*)) {
        // The dialog fills the player through a reference. The method runs only if the dialog is
        // registered, was accepted and really returned a player; otherwise the command ends
        // silently.
        return [this, run] {
            TPlayer* player = nullptr;
            if (auto launcher = Launchers().Find<TSelectPlayerLauncher>(SelectPlayerName());
                launcher && (*launcher)(Window(), player) && player)
                (this->*run)(player);
        };
    };
    attach("PlayerMatches", chosen(&TPlayersView::ShowPlayerMatches));
    attach("PlayerFindInEntryList", chosen(&TPlayersView::FindPlayerInRoster));
    // Written out instead of using the helper above, because the target is a method of the draws
    // view and the helper takes only methods of this class.
    attach("PlayerFindInDraw", [this] {
        TPlayer* player = nullptr;
        if (auto launcher = Launchers().Find<TSelectPlayerLauncher>(SelectPlayerName());
            launcher && (*launcher)(Window(), player) && player)
            FDraws.FindPlayerInDraws(player);
    });
    attach("PlayersNotWarned", [this] { Launch<TPlainDialogLauncher>(PlayerNotWarnedName(), Window()); });
    // The reload and the redraw follow only when the dialog reports success, so a cancelled import
    // leaves the list and its selection as they were.
    attach("PlayersImportEntries", [this] {
        if (Launch<TPlainDialogLauncher>(ImportEntriesName(), Window())) {
            LoadPlayers();
            // The event trees and the roster follow the imported entries.
            FDraws.ShowDraws();
        }
    });
    // A repaint is enough here, as the same players stay in the list and only the values shown for
    // them can differ; a full reload is left to commands that add or remove players.
    attach("PlayersImportRanking", [this] {
        // The players' rankings are shown in the list.
        if (Launch<TPlainDialogLauncher>(ImportRankingName(), Window()))
            FList->viewport()->update();
    });
    attach("PlayersGenerateClieOp", [this] {
        if (Launch<TPlainDialogLauncher>(ClieOpPropertiesName(), Window()))
            FList->viewport()->update();
    });
    attach("PlayersGenerateSEPA", [this] {
        if (Launch<TPlainDialogLauncher>(SEPAPropertiesName(), Window()))
            FList->viewport()->update();
    });
    // The player database: a database error is told, never left to end the command's caller.
    const auto database = [&attach](const char* name, std::function<void()> handler) {
        // Goes through the ordinary wrapper, so the tournament check happens first and the try
        // block covers only the handler. Only errors derived from Exception are turned into a
        // message; other exception types still pass through.
        attach(name, [handler = std::move(handler)] {
            try {
                handler();
            } catch (const Exception& e) {
                ShowError(e.Message());
            }
        });
    };
    database("PlayersCopyToDatabase", [this] { FDatabase->DoExportToPlayerDatabase(); });
    database("PlayerExportPlayerDatabase", [this] { FDatabase->ExportPlayerDatabase(); });
    database("PlayersClearDatabase", [this] { FDatabase->ClearDatabase(); });
    database("PlayerExportClub", [this] { FDatabase->ExportClubs(); });
    database("PlayerDatabaseDownload", [this] { FDatabase->DownloadPlayerDatabase(); });
    attach("PlayersGetFromDatabase", [this] { PlayersGetFromDatabase(); });
    attach("PlayerValidatePlayerDB", [this] { Launch<TPlainDialogLauncher>(PlayerValidationDBName(), Window()); });
    attach("PlayersEmailDB", [this] { Launch<TPlainDialogLauncher>(EmailPlayerDatabaseName(), Window()); });
    attach("PlayersImport", [this] { Launch<TPlainDialogLauncher>(ImportToPlayerDatabaseName(), Window()); });
    UpdatePlayerActions();
}

// Lets the user take players from the player database. The launcher returns one player to select
// afterwards, or null for none.
void TPlayersView::PlayersGetFromDatabase()
{
    auto launcher = Launchers().Find<TPlayerDatabaseLauncher>(PlayerDatabaseName());
    if (!launcher)
        return;
    FHost.ShowView(viPlayers);
    TPlayer* last = (*launcher)(Window());
    // Reloads whatever the dialog returned, and before selecting, so that the selection is made in
    // the refreshed list.
    LoadPlayers();
    if (last)
        SelectPlayer(last);
}

// Recomputes the commands' availability from three things: an open tournament, the registered
// dialogs and the selected player. It has to run again whenever one of these changes. PlayerDelete
// is not handled here; it checks the selection itself when it runs.
void TPlayersView::UpdatePlayerActions()
{
    TActionManager& actions = FHost.Actions();
    // Every player command works on an open tournament.
    const bool open = TournamentOpen();
    // A name that has no action is skipped, so the list below may mention commands that the
    // current menus lack. The open tournament is combined with each condition here and need not be
    // repeated in the calls.
    const auto enable = [&actions, open](const char* name, bool available) {
        if (TCommandAction* action = actions.Find(QLatin1String(name)))
            action->SetAvailable(open && available);
    };
    const TLaunchers& l = Launchers();
    TPlayer* player = SelectedPlayer();
    const bool properties = l.Has(PlayerPropertiesLauncherName());
    enable("PlayerProperties", properties);
    // Adding needs the properties dialog: a new player is never left without one.
    enable("PlayerAdd", properties);
    enable("PlayerMerge", l.Has(MergePlayerName()));
    // Two commands open the same matches dialog: this one takes the selected player, while
    // PlayerMatches asks for one and therefore needs the selection dialog as well.
    enable("PlayerShowMatches", player && l.Has(PlayerMatchesName()));
    enable("PlayerMatches", l.Has(PlayerMatchesName()) && l.Has(SelectPlayerName()));
    enable("PlayerFindInDraw", l.Has(SelectPlayerName()));
    // Showing a place in the roster needs the roster view.
    const bool roster = l.Has(FindPlayerInEntryListsName()) && bool(FOnShowPlayerInEntryList);
    enable("PlayerFindInEntryList", roster && l.Has(SelectPlayerName()));
    enable("PlayerShowInEntryList", player && roster);
    enable("PlayersNotWarned", l.Has(PlayerNotWarnedName()));
    enable("PlayersImportEntries", l.Has(ImportEntriesName()));
    enable("PlayersImportRanking", l.Has(ImportRankingName()));
    enable("PlayersGenerateClieOp", l.Has(ClieOpPropertiesName()));
    enable("PlayersGenerateSEPA", l.Has(SEPAPropertiesName()));
    enable("PlayersGetFromDatabase", l.Has(PlayerDatabaseName()));
    enable("PlayerValidatePlayerDB", l.Has(PlayerValidationDBName()));
    enable("PlayersEmailDB", l.Has(EmailPlayerDatabaseName()));
    enable("PlayersImport", l.Has(ImportToPlayerDatabaseName()));
    enable("PlayerDatabaseDownload", FDatabase->CanDownload());
    enable("PlayerSearch", true);
    // The popup's commands act on the selected player.
    enable("PlayerFind", player != nullptr);
    // An address or number made up only of spaces counts as missing, because the text is trimmed
    // before the test.
    enable("PlayerSendEmail", player && !player->FEmail.trimmed().isEmpty());
    enable("PlayerSendSMS", player && !player->FMobile.trimmed().isEmpty());
}

// Opens the properties for a given player, optionally in the context of an event, and tells the
// caller whether the dialog was accepted. Unlike PlayerProperties, it reloads the list only in
// that case.
bool TPlayersView::DoPlayerProperties(TPlayer* player, TEvent* event)
{
    if (!player)
        return false;
    auto launcher = Launchers().Find<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName());
    if (!launcher || !(*launcher)(Window(), player, event))
        return false;
    LoadPlayers();
    return true;
}

void TPlayersView::ShowPlayerCodeViolations(TPlayer* player)
{
    if (player)
        Launch<TPlayerCodeViolationsLauncher>(PlayerCodeViolationsName(), Window(), player);
}

void TPlayersView::PlayerProperties()
{
    TPlayer* player = SelectedPlayer();
    if (!player) {
        TellNoPlayerChosen(QStringLiteral("The tournament has no players yet: add a player first."));
        return;
    }
    auto launcher = Launchers().Find<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName());
    if (!launcher)
        return;
    (*launcher)(Window(), player, nullptr);
    // Whatever the dialog's result: it may have changed related records.
    LoadPlayers();
}

// The new player is created and saved before the dialog opens, and deleted again if the dialog is
// cancelled or fails.
void TPlayersView::PlayerAdd()
{
    auto launcher = Launchers().Find<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName());
    if (!launcher || !TournamentOpen())
        return;
    FHost.ShowView(viPlayers);
    TTournament& t = *::Tournament;
    TPlayer* player = t.Players->Add();
    player->FEntryDate = Now();
    player->CopyToPlayersList();
    player->FSanctioned = true;
    const int edition = Edition();
    // Marks the fee as not yet obtained and sets its amount. Editions without a branch below never
    // call it, so their players keep the values that Add gave them.
    const auto fee = [player](double amount) {
        player->FQVFIDObtained = false;
        player->FQVFIDFee = Currency::FromDouble(amount);
    };
    if (edition == 1)
        fee(65.00);
    else if (edition == 7)
        fee(10.00);
    else if (edition == 8)
        fee(25.00);
    player->Save();
    if (!(*launcher)(Window(), player, nullptr)) {
        // Deletes the record directly instead of through DeletePlayer, so a cancelled addition is
        // never noted among the deleted internet players.
        player->Delete();
        LoadPlayers();
        return;
    }
    LoadPlayers();
    SelectPlayer(player);
    if (edition == 1 || edition == 2 || edition == 6 || edition == 7 || edition == 8)
        ShowInformation(QStringLiteral("Please do not forget to insert this player into a roster."));
}

// Deletes the selected players after one confirmation, and reports at the end how many were
// refused because of draws. Example: of five players in edition 1, one has a cash payment and two
// are in draws; the first gets its own message, two are deleted, and the final message counts two.
void TPlayersView::PlayerDelete()
{
    if (!TournamentOpen())
        return;
    // A copy of the selection, so the loop keeps its own list of pointers while the model is
    // refilled under it.
    const QList<TPlayer*> players = SelectedPlayers();
    if (players.isEmpty()) {
        TellNoPlayerChosen(QStringLiteral("The tournament has no players to delete."));
        return;
    }
    const QString question = players.size() == 1
                                 ? QStringLiteral("Delete player %1?").arg(players.first()->FormatName())
                                 : QStringLiteral("Delete %1 players?").arg(players.size());
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    int refused = 0;
    for (int i = int(players.size()) - 1; i >= 0; --i) {
        TPlayer* player = players[i];
        // Checked before CanDelete, and such a player is skipped without raising the refused
        // count, since this message already names the player and the reason.
        if (Edition() == 1 && (player->FPaidInCash.Raw() != 0 || player->FPrizeMoneyDeductionUSD.Raw() != 0)) {
            ShowError(player->FormatName() + QStringLiteral(" cannot be deleted. This player is listed on the fines report."));
            continue;
        }
        if (player->CanDelete()) {
            DeletePlayer(player);
            // Refilled after every deletion, so the model does not keep a deleted player while a
            // later message box lets the list repaint.
            FModel.Refill();
        } else
            ++refused;
    }
    LoadPlayers();
    if (refused == 1)
        ShowError(QStringLiteral("This player cannot be deleted. This player still is in 1 or more draws"));
    else if (refused > 1)
        ShowError(QStringLiteral("%1 players could not be deleted. These players are still in 1 or more draws").arg(refused));
}

// Deletes one player without asking or checking for draws; callers do that first. A player with
// entry method 1 and a member ID is first noted in the DeletedInternetPlayers setting.
void TPlayersView::DeletePlayer(TPlayer* player)
{
    if (!player)
        return;
    if (player->FEntryMethod == 1 && !player->FMemberID.isEmpty()) {
        QStringList own;
        // Uses the shared list when one is set, so additions stay visible to its owner; otherwise
        // the stored setting is read into a local list. Either way the whole list is written back,
        // so earlier IDs are kept.
        QStringList& deleted = FDeletedInternetPlayers ? *FDeletedInternetPlayers : own;
        if (!FDeletedInternetPlayers) {
            TStringList stored;
            ReadSettingMemo(QStringLiteral("DeletedInternetPlayers"), stored);
            for (int i = 0; i < stored.Count(); ++i)
                own << stored.Strings(i);
        }
        // An ID already in the list is neither added twice nor written again.
        if (!deleted.contains(player->FMemberID)) {
            deleted << player->FMemberID;
            WriteSettingMemo(QStringLiteral("DeletedInternetPlayers"), TStringList(deleted));
        }
    }
    // Comes last, because the member ID is still read from the player above.
    player->Delete();
}

void TPlayersView::PlayerMerge()
{
    const QList<TPlayer*> players = SelectedPlayers();
    if (players.size() != 2) {
        ShowError(QStringLiteral("You must select 2 players for a merge."));
        return;
    }
    TPlayer* first = players[0];
    TPlayer* second = players[1];
    // Compares every entry of one player with every entry of the other. Entries without an event
    // are ignored, so two of them do not count as the same event. The first shared event stops the
    // merge before the dialog opens.
    for (TEntry* a : *first->FEntries)
        for (TEntry* b : *second->FEntries)
            if (a->FEvent && a->FEvent == b->FEvent) {
                ShowError(QStringLiteral("These players cannot be merged, because they are entered in the same event(%1).")
                              .arg(a->FEvent->FullName()));
                return;
            }
    if (!Launch<TMergePlayerLauncher>(MergePlayerName(), Window(), first, second))
        return;
    LoadPlayers();
}

// Clears the check-in state in two passes: first the players, in one transaction inside an
// undoable command, then the matches. If the first pass fails, the matches are left untouched.
void TPlayersView::PlayerResetCheckin()
{
    if (MessageDlg(QStringLiteral("Are you sure what want to reset the check-in status for all players?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TTournament& t = *::Tournament;
    ShowProgressWindow(QString());
    const int players = t.Players->Count();
    if (!RunUndoableCommand([&t, players] {
            // The busy window stays up for the matches below unless the players could not be saved.
            auto closeOnError = qScopeGuard(CloseProgressWindow);
            TTransactionGuard transaction(&t);
            for (int i = 0; i < players; ++i) {
                // Integer percentage: player 50 of 200 gives 25. With no players the loop body
                // never runs, so there is no division by zero; the match loop works the same way.
                SetProgressPosition(i * 100 / players);
                TPlayer* player = (*t.Players)[i];
                // Only players who are checked in are changed and saved, which spares needless
                // writes.
                if (player->FCheckedIn) {
                    player->FCheckedIn = false;
                    player->Save();
                }
            }
            transaction->PlayerListType = pltCheckIn;
            transaction.Commit();
            // Must follow the commit: until then, leaving the block through an exception closes
            // the progress window.
            closeOnError.dismiss();
        }))
        return;
    const int matches = t.Matches->Count();
    for (int i = 0; i < matches; ++i) {
        SetProgressPosition(i * 100 / matches);
        TMatch* match = (*t.Matches)[i];
        // Clears the lowest four bits and keeps the rest: 0x25 becomes 0x20, and 0x20 stays as it
        // is and is not saved.
        const int status = match->FStatus & ~KCheckInBits;
        if (status != match->FStatus) {
            match->FStatus = status;
            match->Save();
        }
    }
    CloseProgressWindow();
    FList->viewport()->update();
}

void TPlayersView::ShowPlayerMatches(TPlayer* player)
{
    auto launcher = Launchers().Find<TPlayerMatchesLauncher>(PlayerMatchesName());
    if (!player || !launcher)
        return;
    // The list lives on the stack, so the dialog may use the pointer only for the duration of the
    // call.
    TMatchList list;
    player->MatchesToPlay(&list, false, false);
    list.Sort();
    (*launcher)(Window(), player, &list);
}

// Shows the player's place in the roster. A player may have several, one for each stage entry of
// each event entry, so the user chooses when there is more than one.
void TPlayersView::FindPlayerInRoster(TPlayer* player)
{
    if (!player)
        return;
    if (player->FEntries->Count() == 0) {
        ShowInformation(QStringLiteral("This player is not entered in any event"));
        return;
    }
    TPlayerEntryListRows rows;
    for (TEntry* entry : *player->FEntries)
        for (TStageEntry* stageEntry : *entry->FStageEntries)
            rows.emplace_back(entry->FEvent ? entry->FEvent->FullName() : QString(),
                              stageEntry->FStage ? stageEntry->FStage->FName : QString(), stageEntry);
    // Reached when the player has entries but none of them has a stage entry; there is nothing to
    // show and no message appears.
    if (rows.empty())
        return;
    TStageEntry* chosen = nullptr;
    if (rows.size() == 1)
        chosen = std::get<2>(rows.front());
    else {
        auto launcher = Launchers().Find<TFindPlayerInEntryListsLauncher>(FindPlayerInEntryListsName());
        if (!launcher || !(*launcher)(Window(), rows, chosen))
            return;
    }
    // The dialog can be accepted without a choice, leaving the pointer null, and the callback may
    // not be set; both are tested before the call.
    if (chosen && FOnShowPlayerInEntryList)
        FOnShowPlayerInEntryList(chosen);
}

// Chooses the flags dialog by edition first and then by the tournament's organization.
void TPlayersView::ShowPlayerFlags(TPlayer* player)
{
    if (!player)
        return;
    const int edition = Edition();
    if (edition == 1)
        Launch<TPlayerFlagsLauncher>(PlayerQVFFlagsName(), Window(), player);
    else if (edition == 6)
        Launch<TPlayerFlagsLauncher>(PlayerQVFSeniorsFlagsName(), Window(), player);
    else if (edition == 2 || edition == 5 || edition == 7 || edition == 8) {
        Launch<TPlayerFlagsLauncher>(PlayerQVFJuniorsFlagsName(), Window(), player);
        // Returns here so that the organization check below cannot open the same juniors dialog a
        // second time. Editions 1 and 6 do go on: edition 1 with organization 83 opens its own
        // dialog and then the juniors one.
        return;
    }
    const int organization = ::Tournament ? ::Tournament->FOrganization : 0;
    if (organization == 83 || organization == 102 || organization == 126 || organization == 141)
        Launch<TPlayerFlagsLauncher>(PlayerQVFJuniorsFlagsName(), Window(), player);
}
