/*
 * Builds, links, saves and deletes a tournament's scoring formats, match rows and rubbers. A match
 * or rubber save either joins the transaction's queue or goes straight to a tournament handler; a
 * match then reclassifies itself and the rows that depend on it and brings its event's status up
 * to date. The reference setters change the pointer here and the list on the partner together, and
 * the deletes run through them so that an object is detached before its collection drops it.
 * Counting methods walk back through a row's two sources to tell whether a match can still get two
 * participants.
 */
#include "model/OrvaneTournament.h"
#include "model/core/UtcTime.h"
#include "model/matches/MatchByes.h"

#include "platform/system/Services.h"

#include <QDateTime>

using namespace model;

// --- scoring formats

TScoringFormat::TScoringFormat(TModelCollectionBase* collection)
    : FLeagueScoringFormatItems(std::make_unique<TLeagueScoringFormatItemList>()),
      FStages(std::make_unique<TStageList>()),
      FConsStages(std::make_unique<TStageList>())
{
    // The collection's tournament wins over the global one; with neither, the score and number of
    // sets stay 0.
    if (TTournament* t = collection && collection->FTournament ? collection->FTournament : ::Tournament) {
        FScore = t->DefaultScore;
        FNumSets = t->NumSets;
    }
}

TScoringFormat::~TScoringFormat() = default;

void TScoringFormat::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveScoringFormat, this);
}

void TScoringFormat::Delete()
{
    TTournament* t = GetTournament();
    DetachAll(*FLeagueScoringFormatItems, [&](TLeagueScoringFormatItem* item) {
        item->SetScoringFormat(nullptr);
    });
    // The setup refuses to delete a format in use; whatever still uses it must not keep it.
    DetachAll(*FStages, [&](TStage* s) {
        s->SetScoringFormat(nullptr);
    });
    DetachAll(*FConsStages, [&](TStage* s) {
        s->SetScoringFormatCons(nullptr);
    });
    // Matches and rubbers are in none of the format's own lists, so the whole collections are
    // searched. A row left without a format falls back on the one derived for it, as
    // GetMatchScoringFormat describes.
    if (t) {
        for (TMatch* m : *t->Matches)
            if (m->FScoringFormat == this)
                m->FScoringFormat = nullptr;
        for (TSubMatch* sm : *t->SubMatches)
            if (sm->FScoringFormat == this)
                sm->FScoringFormat = nullptr;
        Fire(t->FOnDeleteScoringFormat, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

// --- matches

TMatch::TMatch(TModelCollectionBase* collection)
{
    (void)collection;
    FID = -1;
    FUpdatePreviousPlayTime = true;
}

TMatch::~TMatch() = default;

// The time stamp is set before the row is handed over, so that it belongs to what is stored. The
// transaction's queue takes the row once, however often it is saved.
void TMatch::Save()
{
    TTournament* t = GetTournament();
    FLastUpdatedUTC = NowUTC();
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        if (tr->Queues())
            AddOnce<TMatch>(*tr->MatchListSave, this);
        else
            Fire(t->FOnSaveMatch, this);
    }
    FModified = false;
    ClassifyPath();
    if (FDraw && FDraw->FEvent) {
        // Inside a transaction the many saves of a draw or a plan recompute the status once, at the commit.
        if (t && t->Transaction()->InTransaction())
            t->Transaction()->UpdateEventStatusAtCommit(t, FDraw->FEvent);
        else
            FDraw->FEvent->UpdateStatus();
    }
    NoticeChange();
}

// In an elimination draw the walk follows FWinnerTo and FLoserTo until both are empty, so these
// links must never form a circle. A row that can be reached by two paths is simply classified
// twice. In a round robin only a draw line spreads the change, to the matches it plays in; a grid
// cell classifies itself alone.
void TMatch::ClassifyPath()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    t->ClassifyMatch(this);
    if (FDraw && FDraw->IsRoundRobin()) {
        if (!FSource1 && !FSource2) {
            TMatchList group;
            GetPouleMatches(&group);
            for (TMatch* m : group)
                t->ClassifyMatch(m);
        }
    } else {
        if (FWinnerTo)
            FWinnerTo->ClassifyPath();
        if (FLoserTo)
            FLoserTo->ClassifyPath();
    }
}

// Works from the outside in: first whatever points at the row, then its own references, then the
// records that belong to it, and last the collection. Changing this order can leave a pointer to a
// row that no longer exists.
void TMatch::Delete()
{
    TTournament* t = GetTournament();
    if (t)
        for (TCourt* court : *t->Courts)
            if (court->FMatch == this) {
                court->FMatch = nullptr;
                court->Save();
            }
    // Rows of the draw that name this row as source or target must not keep it: the callers
    // delete whole parts of a draw row by row, and a later row's delete reads its sources.
    if (FDraw)
        for (TMatch* m : *FDraw->FMatches)
            if (m != this) {
                if (m->FSource1 == this) m->FSource1 = nullptr;
                if (m->FSource2 == this) m->FSource2 = nullptr;
                if (m->FWinnerTo == this) m->FWinnerTo = nullptr;
                if (m->FLoserTo == this) m->FLoserTo = nullptr;
            }
    // The walk above sees only rows of the same draw and is skipped when there is none, so the
    // direct sources are released separately.
    for (TMatch* source : {FSource1, FSource2})
        if (source) {
            if (source->FWinnerTo == this) source->FWinnerTo = nullptr;
            if (source->FLoserTo == this) source->FLoserTo = nullptr;
        }
    SetEntry(nullptr);
    SetLink(nullptr);
    if (FDraw)
        FDraw->FRankingList->Remove(this);
    // The draw goes only now: the walk over its rows and the ranking list need FDraw, and SetEntry
    // and SetLink report their change to it.
    SetDraw(nullptr);
    SetCourt(nullptr);
    SetLocation(nullptr);
    SetOfficial1(nullptr);
    SetOfficial2(nullptr);

    if (FTournamentSchedule)
        FTournamentSchedule->Delete();
    DeleteAll(*FMatchOfficials);
    DeleteAll(*FSubMatches);
    DeleteAll(*FCodeViolations);
    DeleteAll(*FMessageMatches);
    // The order-of-play cells outlive the match; each is saved again without it.
    DetachAll(*FOrderOfPlayItems, [&](TOrderOfPlayItem* item) {
        item->SetMatch(nullptr);
        item->Save();
    });
    if (t) {
        // Runs backwards and checks the index again, because a Delete shortens the list and may
        // take out more than the one record.
        for (int i = t->TournamentSchedules->Count() - 1; i >= 0; --i)
            if (i < t->TournamentSchedules->Count() && t->TournamentSchedules->GetItem(i)->FMatch == this)
                t->TournamentSchedules->GetItem(i)->Delete();
    }
    // A notification already sent stays (without its match); a new one goes.
    DetachAll(*FMatchWarnings, [](TMatchWarning* w) {
        if (w->FStatus != mwsNew) {
            w->SetMatch(nullptr);
            w->Save();
        } else {
            w->Delete();
        }
    });
    if (t) {
        t->FilteredScheduledMatches->Remove(this);
        t->FilteredUnscheduledMatches->Remove(this);
        t->FilteredFinishedMatches->Remove(this);
        // Only a list that really held the match is announced as changed.
        for (TMatchList* list : {t->ScheduledMatches.get(), t->UnscheduledMatches.get(), t->FinishedMatches.get()})
            if (list->Remove(this) >= 0)
                Fire(t->FOnUpdateMatchList, list);
        // Neither the classify batch nor the save queue may keep the freed row.
        RemoveAll<TMatch>(*t->ClassifyBatch->MatchListSave, this);
        TOrvaneTransaction* tr = t->Transaction();
        RemoveAll<TMatch>(*tr->MatchListSave, this);
        // The first-match records of players and teams stay and merely lose their match.
        for (TPlayers* players : {t->Players.get(), t->Teams.get()})
            for (TPlayer* p : *players)
                for (auto& fm : p->FirstMatches)
                    if (fm->FMatch == this)
                        fm->FMatch = nullptr;
        // The queue for deletions keeps the ID and not the row, since the row is gone by the time
        // of the commit.
        if (tr->Queues())
            AddIDOnce(tr->MatchListDelete, FID);
        else
            Fire(t->FOnDeleteMatch, this);
    }
    // Must stay last: nothing may use the row after its collection has let it go.
    if (Collection())
        Collection()->Remove(this);
}

void TMatch::SetDraw(TDraw* value)
{
    SetRef(this, FDraw, value, &TDraw::FMatches);
}

void TMatch::SetCourt(TCourt* value)
{
    SetRef(this, FCourt, value, &TCourt::FMatches);
}

void TMatch::SetLocation(TLocation* value)
{
    SetRef(this, FLocation, value, &TLocation::FMatches);
}

// The row leaves the old entry's list before it joins the new one's, so setting the same entry
// again does not list it twice. Reprinting is asked for only when the entry really changes. The
// draw structure is updated last because it has to see the new entry.
void TMatch::SetEntry(TEntry* value)
{
    if (FEntry)
        FEntry->FMatches->Remove(this);
    // A round-robin grid cell never holds an entry.
    if (FDraw && FDraw->FDrawType == dtRoundRobin && FSource1)
        value = nullptr;
    else if (value != FEntry && FDraw)
        FDraw->SetPrintModified(true);
    FEntry = value;
    if (value) {
        value->FMatches->Add(this);
        FShowBye = false;
    }
    // Where a loser goes next can depend on who stands in the row.
    if (FDraw)
        FDraw->UpdateDrawStructure();
}

// Follows the pattern of SetEntry, grid cells included, but marks the draw for reprinting even
// when the link stays the same.
void TMatch::SetLink(TLink* value)
{
    if (FLink)
        FLink->FMatches->Remove(this);
    if (FDraw && FDraw->FDrawType == dtRoundRobin && FSource1)
        value = nullptr;
    FLink = value;
    if (value)
        value->FMatches->Add(this);
    if (FDraw) {
        FDraw->UpdateDrawStructure();
        FDraw->SetPrintModified(true);
    }
}

void TMatch::SetOfficial1(TOfficial* value)
{
    SetRef(this, FOfficial1, value, &TOfficial::FMatches);
}

void TMatch::SetOfficial2(TOfficial* value)
{
    SetRef(this, FOfficial2, value, &TOfficial::FMatches);
}

bool TMatch::IsLoser() const
{
    return (FSource1 && FSource1->FLoserTo == this) || (FSource2 && FSource2->FLoserTo == this);
}

// A pairing appears twice in a grid, and the cell whose first source has the higher planning
// number is the mirrored one. In the types that repeat the round robin, mirrored cells count up to
// a column limit: with a draw size of 4, a mirrored cell in column 4 is a match and one in column
// 5 is not for three times, while for five times the limit is column 8.
bool TMatch::IsMatch() const
{
    if (!FSource1 || !FSource2)
        return false;
    if (FDraw) {
        const int type = FDraw->FDrawType;
        const int column = FPlanning % 1000;
        const bool mirrored = FSource1->FPlanning > FSource2->FPlanning;
        if ((type == dtRoundRobin || type == dtSwissLadder) && mirrored)
            return false;
        if (type == dtRoundRobin3Times && mirrored && column > FDraw->FDrawSize)
            return false;
        if (type == dtRoundRobin5Times && mirrored && column > 2 * FDraw->FDrawSize)
            return false;
    }
    return !IsLoser();
}

int TMatch::ReachableEntryCount() const
{
    // A held-back loser may still be placed on his row: the match it leads to stays on the lists. Once given up,
    // he lost that match by the referee's walkover, which stands on the lists of finished matches.
    if (FEntry || FLink || AwaitsHeldBackLoser(*this) || HeldBackLoserGivenUp(*this))
        return 1;
    // A winner without an entry or link on the row means that nobody comes from here, whatever the
    // sources still hold.
    if (FWinner != wnNone)
        return 0;
    int count = (FSource1 ? FSource1->ReachableEntryCount() : 0) + (FSource2 ? FSource2->ReachableEntryCount() : 0);
    // A loser row has the same two sources as the match it depends on, and one of their
    // participants goes on as the winner. Two entries give 2 - 1 = 1 loser, an entry and a bye 1 -
    // 1 = 0, and two byes -1, so callers must test for 0 or less and not just for 0.
    if (IsLoser())
        --count;
    return count;
}

// A source decided with a score status other than normal counts once and its own sources are not
// looked at. Any other source adds one for each of its feeding rows that has neither entry nor
// link; a draw line adds nothing.
int TMatch::FeederByeCount() const
{
    int count = 0;
    for (const TMatch* x : {FSource1, FSource2}) {
        if (!x)
            continue;
        if (x->FWinner != wnNone && x->FScoreStatus != ssNormal) {
            ++count;
        } else if (x->FSource1 || x->FSource2) {
            for (const TMatch* s : {x->FSource1, x->FSource2})
                if (s && !s->FEntry && !s->FLink)
                    ++count;
        }
    }
    return count;
}

bool TMatch::IsPlayable() const
{
    if (!FSource1 || !FSource2)
        return false;
    // Nobody plays the deciding match of a double elimination whose final decided the draw.
    if (IsDecidedByFinal())
        return false;
    if (FSource1->ReachableEntryCount() <= 0 || FSource2->ReachableEntryCount() <= 0)
        return false;
    // Applies where the second side is a loser row fed from beyond the first round, since its
    // source has a source itself. Such a loser plays here only if a bye or a result that was not
    // played normally lies on the way; otherwise the match is left out.
    if (FPlanning > 100000 && FDraw && FDraw->FConsolation == ctFirstMatch && FSource2->IsLoser() &&
        FSource2->FSource1 && FSource2->FSource1->FSource1)
        return FSource2->FeederByeCount() != 0;
    return true;
}

TLocation* TMatch::CalcLocation() const
{
    if (FCourt && FCourt->FLocation)
        return FCourt->FLocation;
    if (FLocation)
        return FLocation;
    if (FDraw && FDraw->FCourt && FDraw->FCourt->FLocation)
        return FDraw->FCourt->FLocation;
    return FDraw ? FDraw->FLocation : nullptr;
}

// The list is emptied first, so earlier contents are lost and a row outside a round robin yields
// an empty list.
void TMatch::GetPouleMatches(TMatchList* matchList) const
{
    matchList->Clear();
    if (!FDraw || !FDraw->IsRoundRobin())
        return;
    for (TMatch* m : *FDraw->FMatches)
        if (m->IsMatch() && (m->FSource1 == this || m->FSource2 == this))
            matchList->Add(m);
}

// Existing statistics are kept, so repeated calls do no harm to them.
void TMatch::AddRankingStats()
{
    if (!FEntryStats)
        FEntryStats = std::make_unique<TEntryStats>();
}

TMatch* TMatchList::ItemByID(int id) const
{
    if (id == 0)
        return nullptr;
    for (TMatch* m : *this)
        if (m->FID == id)
            return m;
    return nullptr;
}

// --- rubbers

TSubMatch::TSubMatch(TModelCollectionBase* collection)
    : FCodeViolations(std::make_unique<TCodeViolationList>()),
      FOrderOfPlayItems(std::make_unique<TOrderOfPlayItemList>())
{
    // Tournaments of categories 19 and 20 follow every rubber live and stream it from the start.
    const TTournament* t = collection ? collection->FTournament : ::Tournament;
    // A category that is not a number counts as 0 and leaves both live states off.
    const int category = t ? StrToIntDef(t->FCategory, 0) : 0;
    if (category == 19 || category == 20) {
        FLivescore = 1;
        FVideoStreaming = 1;
    }
}

TSubMatch::~TSubMatch() = default;

// The upload notices go out at once, even when the save itself is only queued. They need a
// snapshot from CacheUpdate that differs from the present result.
void TSubMatch::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->SubMatchListSave->Add(this);  // appended at each save
    else
        Fire(t->FOnSaveSubMatch, this);
    // Without a snapshot nobody asked to compare, and nothing is uploaded.
    if (!FCacheString.isEmpty() && FCacheString != CacheText() && t->FOnUploadSubMatch) {
        Fire(t->FOnUploadSubMatch, this);
        Fire(t->FOnUploadMatch, FMatch);
    }
    // The snapshot serves one save; the next comparison needs a new CacheUpdate.
    FCacheString.clear();
}

void TSubMatch::Delete()
{
    TTournament* t = GetTournament();
    DeleteAll(*FCodeViolations);
    SetMatch(nullptr);
    SetTeam1Player1(nullptr);
    SetTeam1Player2(nullptr);
    SetTeam1Player3(nullptr);
    SetTeam2Player1(nullptr);
    SetTeam2Player2(nullptr);
    SetTeam2Player3(nullptr);
    SetOfficial1(nullptr);
    SetOfficial2(nullptr);
    SetCourt(nullptr);
    DetachAll(*FOrderOfPlayItems, [&](TOrderOfPlayItem* item) {
        item->SetSubMatch(nullptr);
        item->Save();
    });
    if (t) {
        for (TCourt* court : *t->Courts)
            if (court->FSubMatch == this)
                court->FSubMatch = nullptr;
        // Save may have queued the rubber several times, so every occurrence is removed. This has
        // to follow the player setters, which can queue it once more through ArrangePartners.
        RemoveAll<TSubMatch>(*t->Transaction()->SubMatchListSave, this);
        Fire(t->FOnDeleteSubMatch, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TSubMatch::SetMatch(TMatch* value)
{
    SetRef(this, FMatch, value, &TMatch::FSubMatches);
    // Detaching keeps the last match ID, so the handler that Delete calls afterwards can still
    // read it. The ID is a copy and does not follow a later change of the match's ID.
    if (value)
        FMatchID = value->FID;
}

void TSubMatch::SetTeam1Player1(TPlayer* value) { SetPlayerSlot(FTeam1Player1, value); }
void TSubMatch::SetTeam1Player2(TPlayer* value) { SetPlayerSlot(FTeam1Player2, value); }
void TSubMatch::SetTeam1Player3(TPlayer* value) { SetPlayerSlot(FTeam1Player3, value); }
void TSubMatch::SetTeam2Player1(TPlayer* value) { SetPlayerSlot(FTeam2Player1, value); }
void TSubMatch::SetTeam2Player2(TPlayer* value) { SetPlayerSlot(FTeam2Player2, value); }
void TSubMatch::SetTeam2Player3(TPlayer* value) { SetPlayerSlot(FTeam2Player3, value); }

// Partners are arranged after each single write unless an update is open, so replacing both needs
// BeginUpdatePlayers. With alphabetical order and A, C in the slots, setting D first gives D, C
// and is swapped to C, D; setting B second then overwrites D and ends as B, C. Inside an update
// the slots become D, B and are arranged once to B, D.
void TSubMatch::SetPlayerSlot(TPlayer*& slot, TPlayer* value)
{
    SetRef(this, slot, value, &TPlayer::FSubMatches);
    if (FUpdatePlayers < 1)
        ArrangePartners();
}

// Each BeginUpdatePlayers needs exactly one call of this; inner ends only lower the depth.
void TSubMatch::EndUpdatePlayers()
{
    --FUpdatePlayers;
    if (FUpdatePlayers == 0)
        ArrangePartners();
}

// Only the first two players of a side are compared; the third keeps its slot. A side with an
// empty slot among those two is left as it is.
void TSubMatch::ArrangePartners()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    bool swapped = false;
    // A swap exchanges only the slots: each player keeps the rubber in its back list.
    const auto swapSide = [&](TPlayer*& first, TPlayer*& second) {
        std::swap(first, second);
        swapped = true;
    };
    // Holds the addresses of the slots, so that a swap changes the rubber's own fields.
    std::array<std::pair<TPlayer**, TPlayer**>, 2> sides = {
        std::pair{&FTeam1Player1, &FTeam1Player2}, std::pair{&FTeam2Player1, &FTeam2Player2}};
    if (FMatchType == mtcMixedDoubles) {
        // 1 puts women first and 2 men; any other value leaves mixed pairs in the order entered.
        if (t->FShowWomenFirst == 1 || t->FShowWomenFirst == 2) {
            const int firstGender = t->FShowWomenFirst == 1 ? gdWomen : gdMen;
            const int otherGender = t->FShowWomenFirst == 1 ? gdMen : gdWomen;
            for (auto [first, second] : sides) {
                if (!*first || !*second)
                    continue;
                // With women first, man and woman are swapped, and so are man and a player without
                // gender, who is taken to be the woman. A woman already in front stays there, as
                // does a player without gender before a man.
                if ((*second)->FGender == firstGender && (*first)->FGender != firstGender)
                    swapSide(*first, *second);
                else if ((*second)->FGender == gdNone && (*first)->FGender == otherGender)
                    swapSide(*first, *second);
            }
        }
    } else if (t->FShowPartnersAlpha) {
        for (auto [first, second] : sides) {
            if (!*first || !*second || *first == *second)
                continue;
            if (ComparePartnerNames(*first, *second) > 0)
                swapSide(*first, *second);
        }
    }
    // A rubber without a positive ID is not stored yet and is left for its creator to save. Save
    // does not arrange partners, so this cannot loop.
    if (swapped && FID > 0)
        Save();
}
void TSubMatch::SetOfficial1(TOfficial* value) { SetRef(this, FOfficial1, value, &TOfficial::FSubMatches); }
void TSubMatch::SetOfficial2(TOfficial* value) { SetRef(this, FOfficial2, value, &TOfficial::FSubMatches); }
void TSubMatch::SetCourt(TCourt* value) { SetRef(this, FCourt, value, &TCourt::FSubMatches); }
