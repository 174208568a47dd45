// The final places of an event's entries over all its draws and stages: the knock-out rows and their
// consolations by planning number, qualifying draws by the level an entry reached, and round robins and
// the other draws by the places their own final positions give. Main draws come before the stages played
// earlier, whose places follow on after the last stage's places.
#include "model/draws/DrawGeneratorRows.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"

#include <algorithm>

using namespace model;

namespace {

// The range already stored stays when it is better on both ends or narrower than the new one.
void SetEntryPosition(TEntry* entry, int low, int high)
{
    // Position 0 means not placed yet, so the first range is stored as it is. After that 3-4 stays
    // against 5-8 (better) and against 1-8 (narrower), while 5-8 gives way to 5-6.
    if (entry->FPosition1 != 0) {
        const bool better = entry->FPosition1 < low && entry->FPosition2 < high;
        const bool narrower = entry->FPosition2 - entry->FPosition1 < high - low;
        if (better || narrower)
            return;
    }
    entry->FPosition1 = low;
    entry->FPosition2 = high;
}

// Levels 1, 2, 3, 4 give 1, 2, 4, 8 places. A level outside 1 to 30 gives 0, which keeps the shift
// within an int and tells callers that there is no block.
int PlacesOfLevel(int level)
{
    return level >= 1 && level <= 30 ? 1 << (level - 1) : 0;
}

// The places a knock-out row decides between: the block of 2^(level-1) places that holds its position.
struct TPlaceBlock {
    // Stays 0 when the level is out of range; Low and High then mean nothing.
    int Size = 0;
    int Low = 0;
    int High = 0;

    // Once the row's next match is decided: the lower half of the places for its loser, the upper half for
    // its winner.
    void TakeLoserHalf() { Low = High - Size / 2 + 1; }
    // Of the block 5-8 the loser takes 7-8 and the winner 5-6. Both need a block of at least two
    // places.
    void TakeWinnerHalf() { High = Low + Size / 2 - 1; }
};

TPlaceBlock PlaceBlockOf(int level, int position)
{
    TPlaceBlock block;
    block.Size = PlacesOfLevel(level);
    if (block.Size == 0)
        return block;
    // Position counts from 1. Level 3 has blocks of 4, so positions 1 to 4 give places 1-4 and
    // position 5 gives 5-8.
    const int k = (position - 1) / block.Size + 1;
    block.Low = k * block.Size - block.Size + 1;
    block.High = k * block.Size;
    return block;
}

bool HasConsolationRow(const TEntry* entry)
{
    for (const TMatch* m : *entry->FMatches)
        if (m->MatchDrawType() == mdtConsolation)
            return true;
    return false;
}

// The places of a full feed-in consolation row by the last feed-in round (2, 4, 8, and 16 or 32) and the
// consolation round.
enum TFeedInPlaceKind { fpFixed, fpLine, fpBlock, fpBlockLoser };
// Low and High count for fpFixed alone. fpLine takes the row's own position, fpBlock its place
// block, and fpBlockLoser the lower half of that block once the next match is decided.
// PlaceConsolationRow then shifts all of them past the places of the main draw.
struct TFeedInPlace {
    TFeedInPlaceKind Kind;
    int Low;
    int High;
};
constexpr TFeedInPlace kFeedInLine{fpLine, 0, 0};
constexpr TFeedInPlace kFeedInBlock{fpBlock, 0, 0};
constexpr TFeedInPlace kFeedInBlockLoser{fpBlockLoser, 0, 0};
// The first index is the consolation round, 0 being the row of the consolation winner, and the
// second comes from FeedInColumn. With last feed-in round 4, round 2 holds 3-4; the shift of 2
// makes that places 5-6.
constexpr TFeedInPlace kFeedInPlaces[9][4] = {
    {kFeedInLine, kFeedInBlock, kFeedInBlock, kFeedInBlock},
    {{fpFixed, 2, 2}, kFeedInBlockLoser, kFeedInBlockLoser, kFeedInBlockLoser},
    {{fpFixed, 3, 3}, {fpFixed, 3, 4}, kFeedInBlockLoser, kFeedInBlockLoser},
    {{fpFixed, 4, 5}, {fpFixed, 5, 6}, {fpFixed, 5, 8}, kFeedInBlockLoser},
    {{fpFixed, 6, 7}, {fpFixed, 7, 10}, {fpFixed, 9, 12}, {fpFixed, 9, 16}},
    {{fpFixed, 8, 11}, {fpFixed, 11, 14}, {fpFixed, 13, 20}, {fpFixed, 17, 24}},
    {{fpFixed, 12, 15}, {fpFixed, 15, 22}, {fpFixed, 21, 28}, {fpFixed, 25, 40}},
    {{fpFixed, 16, 23}, {fpFixed, 23, 30}, {fpFixed, 29, 44}, {fpFixed, 41, 56}},
    {{fpFixed, 24, 31}, {fpFixed, 31, 46}, {fpFixed, 45, 60}, {fpFixed, 57, 88}},
};

int FeedInColumn(int lastFeedInRound)
{
    switch (lastFeedInRound) {
    case 2:
        return 0;
    case 4:
        return 1;
    case 8:
        return 2;
    case 16:
    case 32:
        return 3;
    default:
        return -1;
    }
}

// The all-rounds repechage places by consolation round.
constexpr std::pair<int, int> kRepechagePlaces[11] = {{3, 3},   {5, 5},   {7, 8},   {9, 12},  {13, 16}, {17, 24},
                                                      {25, 32}, {33, 48}, {49, 64}, {65, 96}, {97, 128}};

// The working state of one event's calculation.
class TEventPlacing {
  public:
    TEventPlacing(TEvent& event, TEntryList& placed) : Event(event), Placed(placed) {}

    void Run();

  private:
    // The null test keeps a draw without a stage from matching when there is no last stage either.
    bool InLastStage(const TDraw* draw) const { return LastStage && draw->FStage == LastStage; }
    // A draw of a qualifying or pre-qualifying stage at the first place, while a later stage has places.
    bool StartsBelowLastStage(const TDraw* draw) const
    {
        return draw->ShowAsQualification() && draw->FPosition == 1 && LastMax >= 1;
    }
    int PositionedInStage(const TDraw* draw) const;
    void PlaceKnockOut(TDraw* draw);
    void PlaceMainRow(TDraw* draw, TMatch* row, int maxP, int positioned);
    void PlaceConsolationRow(TDraw* draw, TMatch* row, int maxP);
    void PlaceQualifyingDraw(TDraw* draw);
    void PlaceByStandings(TDraw* draw);
    void DropUnplayed();

    TEvent& Event;
    // Shared by all the steps: the qualifying and standings steps skip an entry found here, so the
    // first draw that places an entry decides.
    TEntryList& Placed;
    TDrawList Work;
    const TStage* LastStage = nullptr;
    // The highest place the draws of the last stage give; places of earlier stages start after it.
    // 0 means there is nothing to follow.
    int LastMax = 0;
};

void TEventPlacing::Run()
{
    // SetEntryPosition weighs a new range against the stored one, so places of an earlier
    // calculation must be gone first.
    for (TEntry* e : *Event.FEntries) {
        e->FPosition1 = 0;
        e->FPosition2 = 0;
    }
    // PlaceByStandings reads the lists that this fills.
    for (TDraw* draw : *Event.FDraws)
        draw->CalculateFinalPositions();
    LastStage = Event.FStages->LastStage(true);
    if (LastStage)
        for (const TDraw* draw : *LastStage->FDrawList)
            LastMax = std::max(LastMax, draw->MaxPosition());
    // A lone draw has no other stage to follow, so its places start at 1.
    if (Event.FDraws->Count() == 1)
        LastMax = 0;

    const bool lta = TournamentOrganization() == 17;
    for (TDraw* draw : *Event.FDraws) {
        const int stageType = draw->FStage ? draw->FStage->FStageType : 0;
        if (stageType == stConsolation || (lta && stageType == stExtra))
            continue;
        Work.Add(draw);
    }
    // The order matters: a player who qualified must have a main draw place before the qualifying
    // draw is reached.
    Work.SortFinalPositions();

    for (TDraw* draw : Work) {
        const int type = draw->FDrawType;
        // Outside the last stage these draw types alone give places; the others, such as matchplay
        // or double elimination, place their entries just when they are the last stage.
        if (!InLastStage(draw) && type != dtElimination && type != dtRoundRobin && type != dtMonrad &&
            type != dtCompass && type != dtQualifying && type != dtSwissLadder)
            continue;
        // Low planning numbers are the latest rounds, so the furthest row of an entry comes first.
        // PlaceQualifyingDraw takes that row and skips the rest, and SetEntryPosition keeps it
        // against the worse places of earlier rounds.
        draw->FMatches->SortPlanningAsc();
        switch (type) {
        case dtElimination:
        case dtMonrad:
            PlaceKnockOut(draw);
            break;
        case dtQualifying:
            PlaceQualifyingDraw(draw);
            break;
        case dtRoundRobin:
        case dtRoundRobinHomeAndAway:
        case dtCompass:
        case dtMatchplay:
        case dtRoundRobin3Times:
        case dtRoundRobin4Times:
        case dtRoundRobin5Times:
        case dtRoundRobin6Times:
        case dtRankingSystem16_5:
        case dtSwissLadder:
        case dtDoubleElimination:
            PlaceByStandings(draw);
            break;
        default:
            break;
        }
    }
    // Has to wait until every draw has placed its entries, as it removes places again.
    DropUnplayed();
}

// Counts the different entries of the stage that already have a place, for instance the qualifiers
// placed by the main draw. PlaceKnockOut takes the count before it places anyone itself, so it
// stays the same for the whole draw.
int TEventPlacing::PositionedInStage(const TDraw* draw) const
{
    TEntryList seen;
    for (const TDraw* other : Work)
        if (other->IsSameStage(draw))
            for (const TMatch* row : *other->FMatches)
                if (row->FEntry && row->FEntry->FPosition1 != 0)
                    AddOnce(seen, row->FEntry);
    return seen.Count();
}

void TEventPlacing::PlaceKnockOut(TDraw* draw)
{
    int maxP = draw->MaxPosition();
    // The FDrawEndSize qualifiers hold places in the later stage already. A qualifying draw of 16
    // with 4 qualifiers behind a main draw of 32 ends at 16 + 32 - 4 = 44.
    if (StartsBelowLastStage(draw))
        maxP += LastMax - draw->FDrawEndSize;
    const int positioned = PositionedInStage(draw);
    for (TMatch* row : *draw->FMatches) {
        if (!row->FEntry)
            continue;
        // An entry has a row for each round it reached, hence AddOnce.
        AddOnce(Placed, row->FEntry);
        if (row->FPlanning < 100000)
            PlaceMainRow(draw, row, maxP, positioned);
        else
            PlaceConsolationRow(draw, row, maxP);
    }
}

void TEventPlacing::PlaceMainRow(TDraw* draw, TMatch* row, int maxP, int positioned)
{
    // The planning number is level times 1000 plus position: 3002 is level 3, position 2, the
    // places 1-4.
    TPlaceBlock block = PlaceBlockOf(row->FPlanning / 1000, row->FPlanning % 1000);
    if (block.Size == 0)
        return;
    // Where the entry also plays the consolation, the consolation places it for the early rounds.
    if (draw->FConsolation != ctNone && HasConsolationRow(row->FEntry)) {
        // Compares the size of the block with the rounds that feed the consolation. With last
        // feed-in round 8, blocks of 8 and more are left to the consolation rows; with a
        // first-round consolation in a draw of 16, so are blocks of 8 and 16.
        if (draw->FConsolation == ctFullFeedIn && block.Size >= draw->GetLastFeedInRound())
            return;
        if (draw->FConsolation == ctFirstRound && block.Size >= draw->FDrawSize / 2)
            return;
        if (draw->FConsolation == ctRepechageAllRounds)
            return;
    }
    // Until the next match is decided the entry keeps the whole block: 1-8 before a quarter-final,
    // then 5-8 for its loser and 1-4 for its winner.
    if (row->FWinnerTo && row->FWinnerTo->Completed()) {
        const TEntry* next = row->FWinnerTo->FEntry;
        if (next && next != row->FEntry)
            block.TakeLoserHalf();
        else
            block.TakeWinnerHalf();
    }
    // A draw for place 5 and below starts at 5. Behind a last stage of 32 with 4 entries already
    // placed the shift is 28, so the block 5-8 becomes 33-36.
    int shift = draw->FPosition - 1;
    if (StartsBelowLastStage(draw))
        shift += LastMax - positioned;
    int low = block.Low + shift;
    int high = block.High + shift;
    // A draw that is not full ends earlier: with 12 places the block 9-16 becomes 9-12.
    if (maxP < high) {
        high = maxP;
        low = std::min(low, high);
    }
    SetEntryPosition(row->FEntry, low, high);
}

void TEventPlacing::PlaceConsolationRow(TDraw* draw, TMatch* row, int maxP)
{
    const int planning = row->FPlanning;
    const int position = planning % 1000;
    // Consolation planning numbers start at 101001, the winner's row, which is round 0; 103002 is
    // round 2, level 3, position 2.
    const int round = planning / 1000 - 101;
    TPlaceBlock block = PlaceBlockOf((planning % 100000) / 1000, position);
    switch (draw->FConsolation) {
    case ctFirstRound: {
        // The winner's row is cut to the loser's half too. That does no harm, because the winner's
        // next row has a lower planning number and has stored a better place before.
        if (row->FWinnerTo && row->FWinnerTo->FEntry)
            block.TakeLoserHalf();
        // The consolation follows the upper half of the main draw: in a draw of 16 its winner gets
        // place 9 and the loser of its final 10.
        const int shift = draw->FPosition - 1 + draw->FDrawSize / 2;
        SetEntryPosition(row->FEntry, block.Low + shift, block.High + shift);
        break;
    }
    case ctFullFeedIn: {
        const int lastFeedIn = draw->GetLastFeedInRound();
        const int column = FeedInColumn(lastFeedIn);
        int low = 1;
        int high = 1;
        if (column >= 0 && round >= 0 && round <= 8) {
            const TFeedInPlace& place = kFeedInPlaces[round][column];
            switch (place.Kind) {
            case fpFixed:
                low = place.Low;
                high = place.High;
                break;
            case fpLine:
                low = high = position;
                break;
            case fpBlockLoser:
                if (row->FWinnerTo && row->FWinnerTo->Completed())
                    block.TakeLoserHalf();
                [[fallthrough]];
            case fpBlock:
                low = block.Low;
                high = block.High;
                break;
            }
        }
        // With last feed-in round 8 the first 4 places stay with the main draw, so the consolation
        // winner gets place 5.
        const int shift = draw->FPosition - 1 + lastFeedIn / 2;
        low += shift;
        high += shift;
        // A row whose places all lie past the end of the draw stores nothing; one that overlaps
        // the end is cut off there.
        if (low <= maxP || high <= maxP) {
            high = std::min(high, maxP);
            low = std::min(low, high);
            SetEntryPosition(row->FEntry, low, high);
        }
        break;
    }
    // A repechage row places only in the rounds its structure has; any other row would put a player
    // who lost early on the first place.
    case ctRepechageSemiFinalist:
        if (round == 0)
            SetEntryPosition(row->FEntry, 3, 3);
        else if (round == 1)
            SetEntryPosition(row->FEntry, 5, 5);
        break;
    case ctRepechageAllRounds:
        if (round >= 0 && round <= 10)
            SetEntryPosition(row->FEntry, kRepechagePlaces[round].first, kRepechagePlaces[round].second);
        break;
    default:
        break;
    }
}

void TEventPlacing::PlaceQualifyingDraw(TDraw* draw)
{
    const int endSize = draw->FDrawEndSize;
    // Also protects the division by endSize further down.
    if (endSize < 1)
        return;
    // The level at which the qualifiers stand: 4 qualifiers give level 3. Rows of lower levels are
    // skipped, and d below counts the rounds an entry fell short.
    const int endLevel = drawgen::CeilLog2(endSize) + 1;
    int maxP = draw->MaxPosition();
    if (StartsBelowLastStage(draw))
        maxP += LastMax - endSize;
    const bool qualifyingStage = draw->ShowAsQualification();
    for (TMatch* row : *draw->FMatches) {
        TEntry* entry = row->FEntry;
        const int level = row->FPlanning / 1000;
        if (!entry || row->FPlanning >= 100000 || level < endLevel || Placed.Contains(entry))
            continue;
        Placed.Add(entry);
        const int d = level - endLevel;
        int low;
        int high;
        if (qualifyingStage) {
            const int width = d > 0 ? endSize * PlacesOfLevel(d) : endSize;
            // Adds up the places of all levels down to this one. With 4 qualifiers and no later
            // stage, d = 0, 1, 2 give 1-4, 5-8 and 9-16.
            high = LastMax < 1 ? endSize : 0;
            for (int k = endLevel + 1; k <= level; ++k)
                high += endSize * PlacesOfLevel(k - endLevel);
            low = high - width + 1;
            // With a later stage the sum starts at 0, so 4 qualifiers at d = 0 would get -3 to 0;
            // this moves them to 1-4, the same range as d = 1. Behind 32 places both become 33-36,
            // and d = 2 becomes 37-44.
            if (low < 0) {
                high += -low + 1;
                low = 1;
            }
            if (LastMax >= 1 && draw->FPosition == 1) {
                low += LastMax;
                high += LastMax;
            }
            low += draw->FPosition - 1;
            high = std::min(high + draw->FPosition - 1, maxP);
        } else {
            // Outside a qualifying stage each section has its own run of places. In a draw of 16
            // with 4 winners, section 2 gives 5 to its winner, 6 to the loser of its final and 8
            // to both losers of the round before.
            const int section = draw->FDrawSize / endSize;
            const int step = PlacesOfLevel(d + 1);
            const int k = (row->FPlanning % 1000 - 1) / step + 1;
            low = high = (k - 1) * section + step + draw->FPosition - 1;
        }
        SetEntryPosition(entry, low, high);
    }
}

// Ranks the entries of all draws in the stage together, so the first draw handled places the whole
// stage and its other draws find their entries in Placed.
void TEventPlacing::PlaceByStandings(TDraw* draw)
{
    TDrawList sameStage;
    for (TDraw* other : *Event.FDraws)
        if (draw->IsSameStage(other))
            sameStage.Add(other);
    TEntryList candidates;
    int limit = 0;
    for (const TDraw* other : sameStage) {
        limit += other->MaxPosition();
        for (int i = 0; i < other->DrawFinalPositionList->Count(); ++i) {
            TEntry* entry = other->DrawFinalPositionList->Get(i)->Entry;
            if (entry && !Placed.Contains(entry))
                AddOnce(candidates, entry);
        }
    }
    const TStage* stage = draw->FStage;
    if (draw->FPosition == 1 && (!stage || stage->FStageType != stMainDraw))
        limit += LastMax;
    // Entries with equal places must stand next to each other, because the loop below collects
    // them as a run.
    candidates.SortDrawFinalPosition(stage);

    const auto samePlace = [stage](const TEntry* a, const TEntry* b) {
        const TDrawFinalPosition* pa = a->StageFinalPosition(stage);
        const TDrawFinalPosition* pb = b->StageFinalPosition(stage);
        // Two entries without a final position in this stage share a place; one with and one
        // without do not.
        if (!pa || !pb)
            return pa == pb;
        return pa->Position1 == pb->Position1 && pa->Position2 == pb->Position2;
    };
    for (int s = 0; s < candidates.Count();) {
        int e = s;
        while (e + 1 < candidates.Count() && samePlace(candidates[s], candidates[e + 1]))
            ++e;
        // The run gets the places of its indexes: third and fourth in the list share 3-4, or 35-36
        // in an earlier stage behind 32 places.
        int low = s + 1 + draw->FPosition - 1;
        int high = e + 1 + draw->FPosition - 1;
        if (!InLastStage(draw) && draw->FPosition == 1) {
            low += LastMax;
            high += LastMax;
        }
        high = std::min(high, limit);
        for (int i = s; i <= e; ++i) {
            // Every candidate is still unplaced and listed once.
            Placed.Add(candidates[i]);
            SetEntryPosition(candidates[i], low, high);
        }
        s = e + 1;
    }
}

// An entry that only had walkovers and byes has no place.
void TEventPlacing::DropUnplayed()
{
    // Runs backwards because Delete moves the later entries down. The places of the remaining
    // entries are not closed up.
    for (int i = Placed.Count() - 1; i >= 0; --i) {
        TEntry* entry = Placed[i];
        TMatchList matches;
        entry->GetMatchesToPlay(&matches, true, false);
        int played = 0;
        for (const TMatch* m : matches) {
            const int status = m->FScoreStatus;
            if (status == ssWalkover || status == ssNoMatch || status == ssWalkoverUnacceptable ||
                status == ssWalkoverMedical)
                continue;
            const TEntry* side1 = m->Entry1();
            const TEntry* side2 = m->Entry2();
            // A bye is a match with one side empty that the other side won; an open match with an
            // empty side still counts as played.
            const bool bye = (side1 && !side2 && m->FWinner == wnSide1) || (!side1 && side2 && m->FWinner == wnSide2);
            if (!bye)
                ++played;
        }
        if (played == 0) {
            entry->FPosition1 = 0;
            entry->FPosition2 = 0;
            Placed.Delete(i);
        }
    }
}

} // namespace

// EntryList may be null. When given, it receives the placed entries and is not cleared first, so
// it should come in empty: entries already in it would be passed over by the qualifying and
// standings steps.
void TEvent::CalculateFinalPositions(TEntryList* EntryList)
{
    TEntryList own;
    TEventPlacing placing(*this, EntryList ? *EntryList : own);
    placing.Run();
}
