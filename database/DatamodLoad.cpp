// Loading a tournament file into the empty model: every table in one fixed order, the passes that
// complete the references of tables read before their partners, and the steps after the last table.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/ShellHelpers.h"
#include "model/core/Countries.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <memory>

namespace {

// In the QVF editions every match carries a code, which files of older versions may lack.
void GiveMatchesCodes()
{
    // Only the code column of the queued matches is written; the saved matches are classified once at
    // the end.
    TTournament& t = *::Tournament;
    RunInClassifyBatch(&t, [&] {
        TDM::CommitMatchSaves(*t.Transaction(), mltCode, [&] {
            for (TMatch* match : *t.Matches)
                if (match->FCode.isEmpty()) {
                    match->FCode = NewGUIDString();
                    match->Save();
                }
        });
    });
}

} // namespace

void TDM::LoadTournamentTables(TDBQuery& Q)
{
    TTournament& t = *::Tournament;
    FillCounties();
    FillCountries();

    LoadScoringFormats(Q);
    LoadTournamentInformation(Q);
    LoadLocations(Q);
    LoadCourtTypes(Q);
    LoadCourts(Q);
    LoadEntryFormItems(Q);
    LoadAvailabilities(Q, 3);
    // A day gets its time slots when it is added, so the number must be known before the first day.
    t.TournamentDays->SetNrOfTimesPerDay(ReadSettingInteger(QStringLiteral("NrTimes"), 10));
    LoadTournamentDays(Q);
    LoadTournamentTimes(Q);
    LoadDistricts(Q);
    LoadClubs(Q);
    LoadPlayerLevels(Q);
    // A replaced scale rewrites the level definitions only; the players' level records, read later,
    // keep the level ids they hold.
    CheckFederationData(t.FOrganization);
    LoadParaClasses(Q);
    LoadOfficials(Q);
    LoadOfficialFunctions(Q);
    LoadPlayers(Q);
    LoadTeamPlayers(Q);
    LoadAvailabilities(Q, 1);
    LoadDrawFormats(Q);
    LoadDrawFormatItems(Q);
    if (t.DrawFormats->Count() == 0)
        InitDrawFormats();
    LoadSeedingRules(Q);
    LoadSeedingRuleItems(Q);
    if (t.SeedingRules->Count() == 0)
        InitSeedingRules();
    LoadLeagues(Q);
    LoadLeagueScoringFormats(Q);
    LoadLeagueScoringFormatItems(Q);
    LoadEvents(Q);
    LoadStages(Q);
    LoadEventSubMatches(Q);
    LoadAvailabilities(Q, 4);
    LoadEventPrizeMoney(Q);
    LoadFixtureTemplates(Q);
    LoadFixtureTemplateItems(Q);
    LoadFixtures(Q);
    LoadFixtureItems(Q);
    LoadEntries(Q);
    LoadStageEntries(Q);
    LoadOnlineEntries(Q);
    LoadPlayerEntryFormItems(Q);
    LoadPayments(Q);
    LoadPlayerLevelEntries(Q);
    LoadRatingEntries(Q);
    LoadRankingCategories(Q);
    LoadRankingEntries(Q);
    LoadPlayerQVRs(Q);
    LoadPlayerUTRs(Q);
    // The links come before the draws they feed from; the link pass below sets their source draws.
    LoadLinks(Q);
    LoadDraws(Q);
    LoadDraw(nullptr);

    // The courts were read before the matches: their current match is set now.
    LoadRows(Q, QStringLiteral("select id,playermatch from court"), [&] {
        if (TCourt* court = t.Courts->ItemByID(FieldOf(Q, "id").AsInteger()))
            court->FMatch = t.Matches->ItemByID(FieldOf(Q, "playermatch").AsInteger());
    });
    LoadRows(
        Q, QStringLiteral("select id,src_draw,src_pos,name from link"),
        [&] {
            if (TLink* link = t.Links->ItemByID(FieldOf(Q, "id").AsInteger()))
                link->SetSourceDraw(t.Draws->ItemByID(FieldOf(Q, "src_draw").AsInteger()));
        },
        false);
    LoadSubMatches(Q);

    LoadNotes(Q);
    LoadIncome(Q);
    LoadOrdersOfPlay(Q);
    LoadOrderOfPlayItems(Q);
    LoadPlayerPrizeMoney(Q);
    LoadCodeViolations(Q);
    LoadWithdrawals(Q);
    LoadMessages(Q);
    LoadMessageMatches(Q);
    LoadMatchWarnings(Q);
    LoadReplacements(Q);
    LoadRatingSections(Q);
    LoadTournamentFiles(Q);
    LoadMailTemplates(Q);
    LoadTournamentSchedules(Q);

    // The mat schedule exists in judo only; in other sports its tables stay unread.
    if (t.FSport != spJudo)
        return;
    LoadEventSchedules(Q);
    LoadEventScheduleBlocks(Q);
    LoadEventScheduleItems(Q);
    LoadEventParts(Q);
    // The events were read before the blocks: their block is set now.
    LoadRows(Q, QStringLiteral("select * from event"), [&] {
        if (TEvent* event = t.Events->ItemByID(FieldOf(Q, "id").AsInteger()))
            event->SetBlock(t.EventScheduleBlocks->ItemByID(FieldOf(Q, "block").AsInteger()));
    });
}

int TDM::OpenTournament(int AttemptNr)
{
    TTournament& t = *::Tournament;
    // The grids of the file read before go with its orders of play, which the empty model no longer has.
    FOrderOfPlayViews.clear();
    // Status and value notifications wait until everything is read.
    t.BeginUpdate();
    // Our query reads all rows when it opens, so there is no row cache or control link to set.
    std::unique_ptr<TDBQuery> Q;
    const auto fail = [&](int result, const QString& message) {
        if (result == -2)
            ShowMessage(message);
        Q.reset();
        t.EndUpdate();
        return result;
    };
    // An error of the engine or of the data access layer on a first attempt usually means a file of an
    // older structure: nothing is shown, and the caller upgrades the file and tries again.
    try {
        Q = std::make_unique<TDBQuery>(&ADOConnection1);
        LoadTournamentTables(*Q);
    } catch (const EProviderError& e) {
        return AttemptNr == 1 ? fail(-1, QString()) : fail(-2, e.Message());
    } catch (const EDatabaseError& e) {
        return AttemptNr == 1 ? fail(-1, QString()) : fail(-2, e.Message());
    } catch (const Exception& e) {
        return fail(-2, e.Message());
    } catch (const std::exception& e) {
        return fail(-2, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(-2, QStringLiteral("Unknown Error"));
    }
    Q.reset();
    t.EndUpdate();

    // Errors from here on are the caller's.
    t.ClassifyAllMatches();
    if (IsQVFEdition(Edition()))
        GiveMatchesCodes();
    for (TEvent* event : *t.Events) {
        event->FDraws->Sort();
        event->FStages->Sort();
        event->FStages->CheckDisplayOrder();
        event->UpdateStatus();
    }
    // Every table is read: each grid can now mark the items that share a player.
    for (TOrderOfPlay* oop : *t.OrderOfPlays)
        if (oop->FOrvaneOrderOfPlay)
            oop->FOrvaneOrderOfPlay->CheckConflicts();
    return 0;
}
