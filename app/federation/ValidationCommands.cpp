/*
 * Connects the main window's actions to the player validation and to the federation's import,
 * results submission and match changes. The federation's windows are opened by launcher name, the
 * two other validation dialogs are built here. Each command is attached together with a test for
 * what it opens, and that test keeps it disabled while the launcher is missing. Submission and the
 * entry check first look at the tournament and then run the validation's action, which leads to
 * ValidatePlayers. The handlers share the global tournament and test that it is open on each run.
 */
#include "app/federation/ValidationCommands.h"

#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "federation/ui/FederationLaunchers.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/finance/TournamentInformation.h"
#include "online/ui/PlayerValidation.h"
#include "online/ui/PlayerValidation2.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/roster/RosterLaunchers.h"

#include <functional>

namespace {
// In editions without the federation's own validation, this organisation gets TfrmPlayerValidation
// and the others get TfrmPlayerValidation2.
constexpr int KOrganizationInteractiveValidation = 16;
// CheckEntries takes an information record of this type as a tournament definition, provided the
// record is the KNLTB's too.
constexpr int DownloadedInformationType = 5;

bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// The editions with the federation's own validation and results submission.
bool FederationValidationEdition(int edition)
{
    return edition == 1 || edition == 2 || edition == 6 || edition == 7 || edition == 8;
}

// The player validation opens the federation's window in its editions; the others have theirs here.
bool ValidationLauncherMissing()
{
    return FederationValidationEdition(Edition()) && !Launchers().Has(QVFValidationLauncherName());
}

// A command is not available while what it opens is missing, whatever the availability rules say: whenever
// the action turns enabled the check runs again (the rules make every command available anew on each pass).
void DisableWhile(TCommandHost& window, const char* name, std::function<bool()> missing)
{
    TCommandAction* action = window.Action(QLatin1String(name));
    if (!action)
        return;
    const auto enforce = [action, missing] {
        // Links to the command (the overview's) read the mark to say why nothing opens.
        action->setProperty("windowMissing", missing());
        // Disabling the action can emit changed and so bring this check in again; the test on
        // isEnabled then ends the round. Setting the property above does not emit changed.
        if (action->isEnabled() && missing())
            action->SetAvailable(false);
    };
    // With the action as context the connection ends when the action is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(action, &QAction::changed, action, enforce);
    // The first check is made by hand, since the state at attaching brings no signal.
    enforce();
    // A command whose availability the rules leave alone is offered again once its window is there.
    if (window.KeepsAvailability(action->objectName()))
        window.OnMenuStatesApplied(action, [action, missing] {
            action->setProperty("windowMissing", missing());
            action->SetAvailable(!missing());
        });
    else
        // The rules may leave an enabled command as it was, which changes nothing; a window that has gone
        // since is noticed all the same.
        window.OnMenuStatesApplied(action, enforce);
}

// The test is kept and asked again at each check, not once here, so a launcher registered after
// the command was attached still counts.
void Attach(TCommandHost& window, const char* name, std::function<void()> handler, std::function<bool()> missing)
{
    window.ActionManager().Attach(QLatin1String(name), std::move(handler));
    DisableWhile(window, name, std::move(missing));
}

// Counts by entries, not matches: a player who is entered but not drawn yet still calls for
// validation. SubmitQVFResults goes by matches instead.
int UnvalidatedPlayersWithEntries(const TTournament& t)
{
    int count = 0;
    for (const TPlayer* player : *t.Players)
        if (!player->FValidated && player->FEntries->Count() > 0)
            ++count;
    return count;
}

void ImportQVFData(TCommandHost& window, bool reDownload)
{
    if (!TournamentOpen())
        return;
    // When the launcher reports false, the window keeps its settings and views as they are.
    if (!Launch<TImportQVFLauncher>(ImportQVFLauncherName(), window.DialogOwner(), reDownload))
        return;
    if (reDownload)
        return;
    // The import may have brought settings, events, courts and players; the overview counts them and names
    // the tournament, which the import renames.
    window.LoadTournamentSettings();
    // The overview comes last because it must show the settings and players that the calls before
    // it reload.
    window.Views().TournamentSetupChanged();
    window.Views().LoadPlayers();
    window.ShowOverviewHTML();
}

void SubmitQVFResults(TCommandHost& window)
{
    if (!TournamentOpen())
        return;
    const TTournament& t = *::Tournament;
    const int edition = Edition();
    // The count is taken anew at every submission, so validating the last player is enough to pass
    // the next time.
    if (FederationValidationEdition(edition) && UnvalidatedPlayersWithMatches(t, edition) > 0) {
        if (MessageDlg(QStringLiteral("Some players in this tournament are not validated.\r\nAll players must be "
                                      "validated before you can upload results.\r\n\r\nDo you want to validate now?"),
                       TMsgDlgType::mtInformation, mbYes | mbNo) == mrYes)
            if (TCommandAction* validation = window.Action(QStringLiteral("TournamentPlayerValidation")))
                validation->Run();
        // The submission ends here after either answer. Even after a validation the user has to
        // start the command again, which repeats the checks.
        return;
    }
    // Byes in round robins stop the submission in editions 6 and 8 only. The message names the
    // first such draw, so a second one shows up at the next attempt.
    if (edition == 6 || edition == 8)
        if (const TDraw* draw = FirstRoundRobinWithByes(t)) {
            ShowError(QStringLiteral("You have 1 or more round robin draws with byes. This is not allowed when "
                                     "submitting results to the QVF.") +
                      QStringLiteral("\r\n") + draw->FullDrawName());
            return;
        }
    Launch<TQVFResultsLauncher>(QVFResultsLauncherName(), window.DialogOwner());
}

void ValidateAllPlayers(TCommandHost& window)
{
    if (!TournamentOpen())
        return;
    // The list is local and only its address is passed on, so whoever receives it must be done
    // with it when ValidatePlayers returns.
    TPlayerList players;
    for (TPlayer* player : *::Tournament->Players)
        players.Add(player);
    ValidatePlayers(window, &players);
}

void CheckEntries(TCommandHost& window)
{
    if (!TournamentOpen())
        return;
    const TTournament& t = *::Tournament;
    // A KNLTB tournament needs one record that matches on both type and organisation; a type 5
    // record of another organisation does not count. Tournaments of other organisations skip this
    // check.
    if (t.FOrganization == KOrganizationKNLTB) {
        bool definition = false;
        for (const TTournamentInformation* info : *t.TournamentInformations)
            if (info->FTournamentInformationType == DownloadedInformationType &&
                info->FOrganization == KOrganizationKNLTB)
                definition = true;
        if (!definition) {
            ShowInformation(QStringLiteral("De inschrijf-controle is alleen beschikbaar voor toernooien met een KNLTB "
                                           "toernooi-definitie.\r\n\r\nVoor vragen over toernooi-definities kunt u "
                                           "contact opnemen met de KNLTB."));
            return;
        }
    }
    // Running the action gives this command the same path as "Player Validation...".
    if (TCommandAction* validation = window.Action(QStringLiteral("TournamentPlayerValidation")))
        validation->Run();
}
} // namespace

// Goes through the draws in their stored order and returns at the first bye found, so one bye is
// enough. The result points to a draw of the tournament itself, and callers must allow for null.
TDraw* FirstRoundRobinWithByes(const TTournament& t)
{
    for (TDraw* draw : *t.Draws) {
        if (!draw->IsRoundRobin())
            continue;
        for (const TMatch* match : *draw->FMatches)
            if (match->IsBye())
                return draw;
    }
    return nullptr;
}

// Counts players, not entries. In edition 8 a player with matches in two beach events adds 1, and
// one whose matches are all in other events adds 0; an entry without an event is passed over. In
// the other editions any match will do.
int UnvalidatedPlayersWithMatches(const TTournament& t, int edition)
{
    int count = 0;
    for (const TPlayer* player : *t.Players) {
        if (player->FValidated)
            continue;
        bool counts = false;
        if (edition == 8) {
            for (const TEntry* entry : *player->FEntries)
                if (entry->FEvent && entry->FEvent->QVFBeachEvent() && entry->FMatches->Count() > 0)
                    counts = true;
        } else {
            counts = player->HasMatches();
        }
        if (counts)
            ++count;
    }
    return count;
}

void ValidatePlayers(TCommandHost& window, TPlayerList* players)
{
    if (!TournamentOpen())
        return;
    const TTournament& t = *::Tournament;
    if (FederationValidationEdition(Edition())) {
        // Looks at the whole tournament, not at the list passed in. When nobody with entries is
        // left to validate, the window is not opened and the views are not refreshed.
        if (UnvalidatedPlayersWithEntries(t) == 0) {
            ShowInformation(QStringLiteral("All players in this tournament are validated."));
            return;
        }
        Launch<TQVFValidationLauncher>(QVFValidationLauncherName(), window.DialogOwner(), players);
    } else if (t.FOrganization == KOrganizationInteractiveValidation) {
        TfrmPlayerValidation dialog(window.DialogOwner());
        dialog.SetMemberIDCaption(MemberIDCaption);
        dialog.exec();
    } else {
        TfrmPlayerValidation2 dialog(window.DialogOwner());
        dialog.lvValidate->headerItem()->setText(1, MemberIDCaption);
        dialog.SetPlayerList(players);
        dialog.exec();
    }
    // The window's views are touched only when the main views exist, so the validation can also
    // run without them.
    if (!MainViews())
        return;
    window.Views().LoadPlayers();
    // There may be no active entry list. The update only repaints the rows and does not load them
    // again.
    if (TOrvaneListview* entries = window.Views().GetActiveEntryListview())
        entries->viewport()->update();
}

void AttachValidationCommands(TCommandHost& window)
{
    // Registered once for the program; it works on whichever main window is open then.
    Launchers().Register<TValidatePlayersLauncher>(ValidatePlayersLauncherName(), [](QWidget*, TPlayerList* players) {
        auto* main = MainCommandHost();
        // With no main window open the launcher returns false and validates nothing.
        if (!main)
            return false;
        ValidatePlayers(*main, players);
        return true;
    });
    // Turns a launcher's name function into a test that asks the registry each time it is called.
    const auto missing = [](std::function<QString()> name) { return [name] { return !Launchers().Has(name()); }; };
    // The handlers below hold the window by reference, so it has to outlive every run of these
    // actions.
    Attach(
        window, "ImportQVFData", [&window] { ImportQVFData(window, false); }, missing(ImportQVFLauncherName));
    Attach(
        window, "actQVFReDownload", [&window] { ImportQVFData(window, true); }, missing(ImportQVFLauncherName));
    Attach(
        window, "TournamentQVFResults", [&window] { SubmitQVFResults(window); }, missing(QVFResultsLauncherName));
    Attach(
        window, "TournamentQVFUpdates",
        [&window] {
            // Reached by its key even with no file open, where nothing else would tell the user why.
            if (!TournamentOpen()) {
                ShowInformation(QStringLiteral("Open a tournament first: its match changes are downloaded."));
                return;
            }
            Launch<TQVFMatchUpdatesLauncher>(QVFMatchUpdatesLauncherName(), window.DialogOwner());
        },
        missing(QVFMatchUpdatesLauncherName));
    // Both validation commands depend on a launcher only in the federation's editions; elsewhere
    // the dialogs are built in ValidatePlayers.
    Attach(
        window, "TournamentPlayerValidation", [&window] { ValidateAllPlayers(window); }, ValidationLauncherMissing);
    Attach(
        window, "KNLTBControleerInschrijvingen", [&window] { CheckEntries(window); }, ValidationLauncherMissing);
}
