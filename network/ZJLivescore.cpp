/*
 * Turns a court's live state into a finished-match record that stays valid when the court moves
 * on. When a court reports its match finished, its fields and sets are copied under the court's
 * lock into a new entry of the list, and only then does the base class get the call. Both this
 * path and the copying of one finished match to another use the same set copier, which reduces
 * each game to its last score.
 */
#include "network/ZJLivescore.h"

#include "network/LivescoreCourtLock.h"

using namespace ZJCommon;

namespace ZJLivescore {

namespace {

// The sets as the finished match keeps them: points, winner and the extension choice of each set, and of
// each game only its last score.
void CopySets(const TSets& ASource, TSets& ATarget)
{
    // Emptying the target first makes the copy replace old sets instead of adding to them. Source
    // and target must be different lists, or the sets would be gone before they are read.
    ATarget.Clear();
    for (const TSet* set : ASource) {
        TSet* copy = ATarget.Add();
        copy->FTeam1Points = set->FTeam1Points;
        copy->FTeam2Points = set->FTeam2Points;
        copy->FWinner = set->FWinner;
        copy->SetVerlengen(set->Verlengen());
        for (const TGame* game : set->FGames) {
            TGame* gameCopy = copy->FGames.Add();
            gameCopy->FTeam1Points = game->FTeam1Points;
            gameCopy->FTeam2Points = game->FTeam2Points;
            gameCopy->FWinner = game->FWinner;
            // A game scored 0-0, 1-0 and so on to 21-15 keeps the single entry 21-15. A game
            // without any score keeps an empty score list.
            if (const TScore* last = game->LastScore()) {
                TScore* score = gameCopy->FScores.Add();
                score->FTeam1Score = last->FTeam1Score;
                score->FTeam2Score = last->FTeam2Score;
            }
        }
    }
}

} // namespace

// Overwrites the data fields one by one, so a field added to the class must be added here too, or
// SetItem leaves the old value in place.
void TMatch::Assign(const TMatch& ASource)
{
    FID = ASource.FID;
    FCourtID = ASource.FCourtID;
    FCourtCode = ASource.FCourtCode;
    FRound = ASource.FRound;
    FPlannedTime = ASource.FPlannedTime;
    FEvent = ASource.FEvent;
    FEventGender = ASource.FEventGender;
    FDoubleEvent = ASource.FDoubleEvent;
    FOfficial1 = ASource.FOfficial1;
    FOfficial2 = ASource.FOfficial2;
    FTeam1 = ASource.FTeam1;
    FTeam2 = ASource.FTeam2;
    FTeam1Flag = ASource.FTeam1Flag;
    FTeam2Flag = ASource.FTeam2Flag;
    FTeam1XZJID = ASource.FTeam1XZJID;
    FTeam2XZJID = ASource.FTeam2XZJID;
    FTeam1Points = ASource.FTeam1Points;
    FTeam2Points = ASource.FTeam2Points;
    FTeam1Player1 = ASource.FTeam1Player1;
    FTeam1Player2 = ASource.FTeam1Player2;
    FTeam2Player1 = ASource.FTeam2Player1;
    FTeam2Player2 = ASource.FTeam2Player2;
    FTeam1Player1XZJID = ASource.FTeam1Player1XZJID;
    FTeam1Player2XZJID = ASource.FTeam1Player2XZJID;
    FTeam2Player1XZJID = ASource.FTeam2Player1XZJID;
    FTeam2Player2XZJID = ASource.FTeam2Player2XZJID;
    FTeam1Player1MemberID = ASource.FTeam1Player1MemberID;
    FTeam1Player2MemberID = ASource.FTeam1Player2MemberID;
    FTeam2Player1MemberID = ASource.FTeam2Player1MemberID;
    FTeam2Player2MemberID = ASource.FTeam2Player2MemberID;
    FTeam1Player1Number = ASource.FTeam1Player1Number;
    FTeam1Player2Number = ASource.FTeam1Player2Number;
    FTeam2Player1Number = ASource.FTeam2Player1Number;
    FTeam2Player2Number = ASource.FTeam2Player2Number;
    FWinner = ASource.FWinner;
    FWinnerScoreStatus = ASource.FWinnerScoreStatus;
    FDuration = ASource.FDuration;
    FShuttlesUsed = ASource.FShuttlesUsed;
    // A copy of a copy: each game holds one score already.
    CopySets(ASource.FSets, FSets);
}

} // namespace ZJLivescore

// The list is created before the body runs and is released only in the destructor, so
// FinishedMatches() can dereference it without a null check.
TZJLivescore::TZJLivescore(int ASportID) : FFinishedMatches(std::make_unique<ZJLivescore::TMatches>())
{
    SetSportID(ASportID);
}

TZJLivescore::~TZJLivescore()
{
    // Must come before the list is released, because DoMatchFinished writes to it. The base
    // destructor would be too late: it runs after this class's members are gone.
    StopServing();
    FFinishedMatches.reset();
}

void TZJLivescore::DoMatchFinished(TCourt& ACourt)
{
    {
        // Held while the fields and sets are read, so that the copy shows one state of the court.
        // The inner block releases it before the base class is called.
        TItemLock lock(ACourt);
        // Each call appends without looking for the same FID, so a match reported twice is held
        // twice. Fields not set below, such as FRound, FPlannedTime and the officials, keep their
        // empty or zero defaults.
        ZJLivescore::TMatch* match = FFinishedMatches->Add();
        match->FID = ACourt.FMatchID;
        match->FCourtID = ACourt.FID;
        match->FCourtCode = ACourt.FCode;
        match->FEvent = ACourt.FEvent;
        match->FEventGender = ACourt.FEventGender;
        match->FDoubleEvent = ACourt.FDoubleEvent;
        match->FTeam1 = ACourt.FTeam1;
        match->FTeam2 = ACourt.FTeam2;
        match->FTeam1Points = ACourt.FTeam1Points;
        match->FTeam2Points = ACourt.FTeam2Points;
        match->FTeam1Player1 = ACourt.Team1Player1Name();
        match->FTeam1Player2 = ACourt.Team1Player2Name();
        match->FTeam2Player1 = ACourt.Team2Player1Name();
        match->FTeam2Player2 = ACourt.Team2Player2Name();
        match->FWinner = ACourt.FWinner;
        match->FWinnerScoreStatus = ACourt.FWinnerScoreStatus;
        match->FDuration = ACourt.FDuration;
        match->FShuttlesUsed = ACourt.FShuttlesUsed;
        ZJLivescore::CopySets(ACourt.FSets, match->FSets);
    }
    // Comes last so that a handler of the event already finds the match at the end of
    // FinishedMatches().
    TZJCBrackora::DoMatchFinished(ACourt);
}
