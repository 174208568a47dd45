/*
 * Takes a match through its result dialog and then runs the follow-up steps in a fixed order.
 * DoMatchProperties is the centre: it looks for a finished live-score match to pre-fill the
 * dialog, remembers the old winner, court and round state, opens the dialog, and compares those
 * with the match afterwards. An accepted dialog leads on to the court, the live-score server,
 * withdrawals, qualifying places, the draw check and the next Swiss round. Outside services are
 * reached through FHooks, where an empty hook skips its step or, for Log, falls back to the debug
 * log. Dialogs are found by name through launchers.
 */
#include "views/results/ResultEntry.h"

#include "dialogs/DialogLaunchers.h"
#include "dialogs/match/MatchProperties.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "network/ZJCommon.h"
#include "network/ZJLivescore.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"
#include "views/ViewTVHooks.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/matches/MatchesView.h"

#include <QGuiApplication>
#include <cmath>

namespace {

bool OneOf(int value, std::initializer_list<int> set)
{
    for (int item : set)
        if (item == value)
            return true;
    return false;
}

// Raises the television batch for the life of the object, so that a dialog that throws still lowers it.
class TTVBatch {
  public:
    // Keeps a reference to the hooks, so they must outlive the batch; the destructor reads them
    // again to call EndTVUpdate.
    explicit TTVBatch(const TViewTVHooks& hooks) : FHooks(hooks) { CallTVHook(FHooks.BeginTVUpdate); }
    ~TTVBatch() { CallTVHook(FHooks.EndTVUpdate); }
    // A copy would run the destructor a second time and lower a batch that was raised once.
    TTVBatch(const TTVBatch&) = delete;
    TTVBatch& operator=(const TTVBatch&) = delete;

  private:
    const TViewTVHooks& FHooks;
};

// Without an official the three strings stay as they were. An official without a country does
// clear the country, so a code left from an earlier official cannot remain beside the new name.
void CopyOfficial(const TOfficial* official, QString& name, QString& firstName, QString& country)
{
    if (!official)
        return;
    name = official->FName;
    firstName = official->FFirstName;
    country = official->FCountry ? official->FCountry->FCode : QString();
}

} // namespace

TResultEntry::TResultEntry(TViewHost& host, TMainViews& views, const TViewTVHooks& tvHooks)
    : FHost(host), FViews(views), FTVHooks(tvHooks)
{
}

QWidget* TResultEntry::Parent() const
{
    return MainForm();
}

void TResultEntry::Log(const QString& line) const
{
    if (FHooks.Log)
        FHooks.Log(line);
    else
        WriteDebugLog(line);
}

bool TResultEntry::AsksForWithdrawals(int organization)
{
    return OneOf(organization, {28, 31, 39, 57});
}

// This set holds all four organisations of AsksForWithdrawals and adds 41, 59 and 85.
bool TResultEntry::ChecksRoundRobinsOnly(int organization)
{
    return OneOf(organization, {28, 31, 39, 41, 57, 59, 85});
}

// Builds the result by value, so the dialog does not depend on the live-score item once this
// returns. Both branches fill at most seven sets, and a set or game without a recorded score
// leaves its slot untouched.
TLiveScoreResult TResultEntry::LiveScorePreFill(const ZJLivescore::TMatch& item, int sport)
{
    TLiveScoreResult result;
    if (sport == spTennis) {
        // A set's last game carries the running games of the set; its last rally is the tie-break.
        for (int q = 0; q < item.FSets.Count() && q < 7; ++q) {
            const ZJCommon::TGame* game = item.FSets.GetSet(q)->LastGame();
            if (!game)
                continue;
            // Sets are numbered from 1 here while q starts at 0; the second argument is the side,
            // and 3 holds the tie-break points of its loser. A set of 7-6 whose last rally stood
            // at 7-4 is stored as 7, 6 and 4.
            result.Score.Set(q + 1, 1, game->FTeam1Points);
            result.Score.Set(q + 1, 2, game->FTeam2Points);
            const bool tieBreak = (game->FTeam1Points == 6 && game->FTeam2Points == 7) ||
                                  (game->FTeam1Points == 7 && game->FTeam2Points == 6);
            if (const ZJCommon::TScore* rally = game->LastScore(); tieBreak && rally)
                if (rally->FTeam1Score != rally->FTeam2Score)
                    result.Score.Set(q + 1, 3, std::min(rally->FTeam1Score, rally->FTeam2Score));
        }
    } else if (item.FSets.Count() > 0) {
        // Rally sports count each game of the first live-score set as one of the match's sets.
        const ZJCommon::TSet* set = item.FSets.GetSet(0);
        for (int q = 0; q < set->FGames.Count() && q < 7; ++q)
            if (const ZJCommon::TScore* rally = set->FGames.GetGame(q)->LastScore()) {
                result.Score.Set(q + 1, 1, rally->FTeam1Score);
                result.Score.Set(q + 1, 2, rally->FTeam2Score);
            }
    }
    // These come from the match as a whole and are copied even when no set gave a score, as after
    // a walkover.
    result.Winner = item.FWinner;
    result.Duration = item.FDuration;
    result.Shuttles = item.FShuttlesUsed;
    result.ScoreStatus = item.FWinnerScoreStatus;
    return result;
}

// The status bar is refreshed even when the item has no match and no dialog opened.
void TResultEntry::DoOOPMatchProperties(TOrderOfPlayItem* item)
{
    if (item && item->FMatch)
        DoMatchProperties(item->FMatch);
    FHost.UpdateStatusBar();
}

void TResultEntry::DoMatchProperties(TMatch* match)
{
    // A match that ForwardBye reports gets no dialog, and without a tournament the steps below
    // would have nothing to work on.
    if (!match || match->ForwardBye())
        return;
    TTournament* t = match->GetTournament();
    if (!t)
        return;

    TZJLivescore* client = FHooks.LiveScoreClient ? FHooks.LiveScoreClient() : nullptr;
    // Points into the client's list. ConsumeFinishedMatch deletes that entry later, so after the
    // dialog this pointer must not be read; the dialog gets the copy in preFill.
    const ZJLivescore::TMatch* finished = nullptr;
    if (client)
        for (int i = 0; i < client->FinishedMatches().Count() && !finished; ++i)
            if (client->FinishedMatches()[i]->FID == match->FID)
                finished = client->FinishedMatches()[i];
    TLiveScoreResult preFill;
    if (finished)
        preFill = LiveScorePreFill(*finished, t->FSport);

    bool accepted = false;
    // Read before the dialog, which edits the match itself; afterwards the old values could not be
    // recovered.
    const int oldWinner = match->FWinner;
    TCourt* oldCourt = match->FCourt;
    {
        // The batch spans the dialog and all that follows it. It ends with this block, after
        // SendTournamentTV has been called.
        TTVBatch batch(FTVHooks);
        const int oldStatus = match->FScoreStatus;
        TDraw* draw = match->FDraw;
        // Kept so that the Swiss question comes when this result completes the round, and not
        // again when a result in an already complete round is edited.
        const bool roundWasComplete = draw && draw->IsRoundCompleted(match->FRoundNr);
        match->CacheUpdate();

        // Without a registered launcher accepted stays false, and the follow-up steps are skipped
        // as for a cancelled dialog.
        if (auto launcher = Launchers().Find<TMatchDialogLauncher>(MatchPropertiesLauncher))
            accepted = (*launcher)(Parent(), match, finished ? &preFill : nullptr);

        if (accepted) {
            // A decided match leaves its court and its finished live-score entry is dropped, so
            // the next opening is not pre-filled from it. The walkover goes out when the winner
            // changed in this dialog, so accepting the same result again does not send it twice.
            if (match->FWinner != wnNone) {
                FViews.MatchOffCourt(match);
                if (client) {
                    ConsumeFinishedMatch(match->FID);
                    if (match->FWinner != oldWinner && match->FScoreStatus == ssWalkover)
                        ReportWalkover(match);
                }
            } else {
                // An undecided match may still be on a live-score court, so changes to its
                // officials are passed on.
                UpdateLivescoreOfficials(match);
            }
            if (Edition() == 1) {
                if (match->FScoreStatus != oldStatus &&
                    OneOf(match->FScoreStatus, {ssWalkover, ssAbandoned, ssDefault, ssNotPlayed, ssDefaultMisconduct,
                                                ssDefaultOther, ssWalkoverMedical}))
                    t->UpdateStatus(21, match);
                // floor drops the fraction, so whole play-time numbers are compared: published
                // until 100.25 covers a next match at 100.75 but not one at 101.0.
                if (match->FWinner != oldWinner && match->FWinnerTo &&
                    std::floor(t->FPublishedUntil) >= std::floor(match->FWinnerTo->FPlayTime))
                    t->UpdateStatus(22, match->FWinnerTo);
            }
            if (AsksForWithdrawals(t->FOrganization))
                AskForWithdrawals(match);
            if (Edition() == 0)
                ForwardQualifyingPlaces(match);
            // CheckDraw reads match->FDraw without testing it, so the draw must be checked here.
            // For the listed organisations it runs when the draw is a round robin.
            if (draw && (!ChecksRoundRobinsOnly(t->FOrganization) || draw->FDrawType == dtRoundRobin))
                CheckDraw(match, oldWinner);
            // The last round is excluded because no round follows it: in a draw of 5 rounds,
            // completing round 4 offers round 5, and completing round 5 asks nothing.
            if (draw && draw->FDrawType == dtSwissLadder && match->FRoundNr < draw->FDrawRounds &&
                draw->IsRoundCompleted(match->FRoundNr) && !roundWasComplete &&
                AskYesNo(QStringLiteral("Round %1 of draw %2 is complete. Do you want to generate the next swiss "
                                        "ladder round?")
                             .arg(match->FRoundNr)
                             .arg(draw->FName)))
                GenerateSwissLadderRound(draw, match->FRoundNr + 1);
        }

        // Stands outside the accepted block, so a winner that changed is logged whatever the
        // dialog returned. The same holds for the refresh and the television feed below.
        if (match->FWinner != oldWinner) {
            Log(QStringLiteral("Match winner updated (old:%1)").arg(oldWinner) + match->LogInfo());
            // The court is looked up afresh and compared with the one held before the dialog,
            // which shows whether the steps above moved the match.
            TCourt* playing = t->Courts ? t->Courts->FindMatch(match->FID) : nullptr;
            if (playing != oldCourt) {
                if (oldCourt)
                    Log(QStringLiteral("Court %1 free by match winner ").arg(oldCourt->FName) + match->LogInfo());
                else
                    Log(QStringLiteral("Court free by match winner") + match->LogInfo());
            }
        }
        t->InitIsPlaying();
        FViews.MatchesView().RepaintScheduled();
        CallTVHook(FTVHooks.SendTournamentTV);
    }
}

void TResultEntry::ConsumeFinishedMatch(int matchID)
{
    TZJLivescore* client = FHooks.LiveScoreClient ? FHooks.LiveScoreClient() : nullptr;
    if (!client)
        return;
    ZJLivescore::TMatches& list = client->FinishedMatches();
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->FID == matchID) {
            // Deleting shifts the later entries, so the loop stops at the first match found
            // instead of going on with a stale index.
            list.Delete(i);
            return;
        }
}

void TResultEntry::ReportWalkover(TMatch* match)
{
    if (!FHooks.SetMatchWalkover)
        return;
    // The walkover goes through a court of its own, which the server knows by its name and ID.
    ZJCommon::TCourt court;
    court.FID = -1;
    court.FName = QStringLiteral("None");
    TCourtAssignment::FillLivescoreCourt(match, court);
    // Takes one override cursor off the stack before sending, so an error box does not appear
    // under it.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (!FHooks.SetMatchWalkover(court, match->FWinner, match->FScoreStatus))
        ShowError(QStringLiteral("Livescore match walkover Failed"));
}

// Does nothing unless a live-score court carries the match. The court record is changed in place,
// even when the hook that sends it is empty.
void TResultEntry::UpdateLivescoreOfficials(TMatch* match)
{
    ILivescoreCourts* courts = FHooks.LiveScoreCourts ? FHooks.LiveScoreCourts() : nullptr;
    if (!courts || !match)
        return;
    ZJCommon::TCourt* court = courts->FindMatch(match->FID);
    if (!court)
        return;
    CopyOfficial(match->FOfficial1, court->FOfficial1Name, court->FOfficial1FirstName, court->FOfficial1Country);
    CopyOfficial(match->FOfficial2, court->FOfficial2Name, court->FOfficial2FirstName, court->FOfficial2Country);
    if (FHooks.UpdateMatchInformation)
        FHooks.UpdateMatchInformation(*court);
}

void TResultEntry::AskForWithdrawals(TMatch* match)
{
    if (match->FWinner == wnNone || !OneOf(match->FScoreStatus, {ssWalkover, ssRetired, ssWalkoverMedical}))
        return;
    // The loser is the side opposite the winner; any other winner value gives no loser and ends
    // the step.
    TEntry* loser = match->FWinner == wnSide1 ? match->Entry2() : match->FWinner == wnSide2 ? match->Entry1() : nullptr;
    if (!loser)
        return;
    TTournament* t = match->GetTournament();
    // The draw's event comes first; a match without a draw falls back to the event of the losing
    // entry.
    TEvent* event = match->FDraw ? match->FDraw->FEvent : loser->FEvent;
    for (TPlayer* player : {loser->FPlayer1, loser->FPlayer2}) {
        if (!player)
            continue;
        // A withdrawal already recorded for this player and event is not asked for again, but its
        // dialog still opens. Partners are handled one by one, so one may be recorded and the
        // other declined.
        TWithDrawal* withdrawal = t->Withdrawals->ItemByPlayerEvent(player, event);
        if (!withdrawal) {
            const QString question = match->FScoreStatus == ssWalkover
                                         ? QStringLiteral("Do you want to record a withdrawal for %1?")
                                         : QStringLiteral("Do you want to record a retirement for %1?");
            if (AskYesNo(question.arg(player->FormatName()))) {
                withdrawal = t->Withdrawals->Add();
                withdrawal->SetPlayer(player);
                withdrawal->SetEvent(event);
                withdrawal->FDate = Now();
                withdrawal->FRound = match->ShortEventName() + QStringLiteral(" ") + match->FRoundName;
                // Only a retirement sets the type; for both kinds of walkover the new record keeps
                // the one it was created with.
                if (match->FScoreStatus == ssRetired)
                    withdrawal->FWithdrawalType = 2;
                // Saved before the properties dialog opens, whose answer is not read here.
                withdrawal->Save();
            }
        }
        if (withdrawal)
            ShowWithdrawalProperties(withdrawal);
    }
}

// Works on matches of a qualifying draw in a qualifying stage that lead to no further match.
void TResultEntry::ForwardQualifyingPlaces(TMatch* match)
{
    TDraw* draw = match->FDraw;
    if (!draw || draw->FDrawType != dtQualifying || !draw->FStage || draw->FStage->FStageType != stQualifying ||
        match->FWinnerTo)
        return;
    // The last three digits of the planning number are the place: 3002 gives 2, so links with
    // source ranking 2 and then -2 are forwarded.
    const int place = match->FPlanning % 1000;
    for (int ranking : {place, -place})
        for (TLink* link : *draw->FLinks)
            if (link->FSourceRanking == ranking)
                link->AutoForward(false);
}

// Needs a draw and a tournament, which DoMatchProperties has checked. A finished draw is offered
// one correction and the method returns; otherwise it turns to the winner's next match.
void TResultEntry::CheckDraw(TMatch* match, int oldWinner)
{
    TDraw* draw = match->FDraw;
    TTournament* t = match->GetTournament();
    if (draw->Ready() && match->MatchDrawType() != mdtConsolation) {
        // Ties are settled first, and links are looked at when the ranking is unique. A Swiss
        // ladder skips the tie question and goes straight to its links.
        if (!draw->IsRankingUnique() && draw->FDrawType != dtSwissLadder) {
            if (AskYesNo(QStringLiteral("This round robin group is finished and some players/teams are tied.\r\n"
                                        "Would you like to manually adjust the final standings?")))
                ShowStandingsForDraw(draw);
        } else if (draw->InCorrectLinks() >= 1) {
            if (AskYesNo(QStringLiteral("This draw is finished. There are incorrect players forwarded.\r\n"
                                        "Would you like to correct them?")))
                for (TLink* link : *draw->FLinks)
                    link->AutoForward(false);
        } else {
            // With 4 links in use and 3 forwarded the question comes; with 4 of 4, or with no link
            // in use, it does not. A yes runs AutoForward over all links of the draw.
            int linked = 0;
            int forwarded = 0;
            for (TLink* link : *draw->FLinks)
                if (link->Linked()) {
                    ++linked;
                    if (link->Forwarded())
                        ++forwarded;
                }
            if (linked > 0 && forwarded < linked &&
                AskYesNo(QStringLiteral("This draw is finished. There are unforwarded players.\r\n"
                                        "Would you like to forward them?")))
                for (TLink* link : *draw->FLinks)
                    link->AutoForward(false);
        }
        return;
    }
    const bool toSide = match->FWinner == wnSide1 || match->FWinner == wnSide2;
    TMatch* next = match->FWinnerTo;
    // The next match matters when this dialog changed the winner to one of the two sides and that
    // next match is itself still undecided.
    if (match->FWinner == oldWinner || !toSide || !next || next->FWinner != wnNone)
        return;
    if (next->FPlayTime == 0 && t->FCheckNextMatchScheduled &&
        AskYesNo(QStringLiteral("The following match is not scheduled. Do you want to do this now?"))) {
        FViews.ShowMatchInDraw(next);
        next->Plan();
    }
    // The play time is read again because Plan may just have set it, so scheduling the match can
    // lead straight on to the warning.
    if (next->FPlayTime != 0 && t->FCheckNextMatchWarned && FHooks.ShowNextMatchWarned)
        FHooks.ShowNextMatchWarned(match);
}

void TResultEntry::ShowWithdrawalProperties(TWithDrawal* withdrawal)
{
    Launch<bool(QWidget*, TWithDrawal*)>(QStringLiteral("WithdrawalProperties"), Parent(), withdrawal);
}

void TResultEntry::ShowStandingsForDraw(TDraw* draw)
{
    Launch<TStandingsLauncher>(StandingsLauncherName(), Parent(), draw);
}

void TResultEntry::GenerateSwissLadderRound(TDraw* draw, int round)
{
    Launch<TSwissLadderRoundLauncher>(SwissLadderRoundLauncherName(), Parent(), draw, round);
}
