/*
 * Ranks a stage's entries by the rules of an edition number and stores seed numbers and tie-break
 * marks on them. CalculateSeeds is the automatic path: it sorts, counts the seeds, clears the old
 * ones and then numbers by position. The manual path checks a typed seed with ReadSeed and moves
 * an entry with ChangeSeed. Comparisons are lists of keys tried in turn, some of them bound to a
 * list object that carries the stage and that the sorting functions build for themselves.
 */
#include "federation/QVFDrawSeeding.h"

#include "model/OrvaneTournament.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace qvf_seeding {

namespace {

using TEntryKey = std::function<int(const TEntry*, const TEntry*)>;

constexpr int Unranked = 999999;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Both 0 and values from 999999 up stand for a missing rank, so neither may be treated as a real
// position.
bool NoRank(int rank)
{
    return rank == 0 || rank >= Unranked;
}

const TDraw* FirstDraw(const TStage& stage)
{
    return stage.FDrawList && stage.FDrawList->Count() > 0 ? stage.FDrawList->GetDraw(0) : nullptr;
}

bool FirstDrawIsRoundRobin(const TStage& stage)
{
    const TDraw* first = FirstDraw(stage);
    return first && first->FDrawType == dtRoundRobin;
}

int EntryCount(const TStage& stage)
{
    return stage.FStageEntryList ? stage.FStageEntryList->Count() : 0;
}

// The draw size and end size the count reads.
std::pair<int, int> SeedingSizes(const TStage& stage, bool qualifying)
{
    const TEvent* event = stage.FEvent;
    const TDraw* first = FirstDraw(stage);
    const int firstEnd = first ? first->FDrawEndSize : 0;
    // A qualifying round robin followed by a play-off is counted on the event's sizes.
    if (qualifying && event && event->FMainDrawComposition != 1)
        return {first ? first->FDrawSize : 0, firstEnd};
    if (stage.FStageType == stConsolation)
        return {event ? event->FConsolationSize : 0, 0};
    return {event ? event->FMainDrawSize : 0, firstEnd};
}

bool IsDoubles(const TEntry& entry)
{
    return entry.FEvent && entry.FEvent->IsDoubles();
}

// The edition's keys, best first; the random tags settle what they leave equal.
std::vector<TEntryKey> SeedingKeys(int edition, bool doubles, const TEntryList& list)
{
    // Binds a comparison method to the list by reference, so the returned keys must not outlive
    // that list.
    const auto member = [&list](int (TEntryList::*key)(const TEntry*, const TEntry*) const) -> TEntryKey {
        return [&list, key](const TEntry* a, const TEntry* b) { return (list.*key)(a, b); };
    };
    std::vector<TEntryKey> keys;
    switch (edition) {
    case 1:
        if (doubles)
            keys = {member(&TEntryList::CompareSeedRankingPROQvfDoubles)};
        else
            keys = {member(&TEntryList::CompareSeedRankingPROQvf)};
        break;
    case 2:
        if (doubles)
            keys = {member(&TEntryList::CompareVirtualJuniorDoublesSeedRanking)};
        else
            keys = {&TEntryList::CompareSeedRankingJunior};
        break;
    case 5:
        if (doubles)
            keys = {member(&TEntryList::CompareJuniorDoublesSeedRanking)};
        else
            keys = {&TEntryList::CompareSeedRankingJunior};
        break;
    case 6:
        if (doubles)
            keys = {member(&TEntryList::CompareSeedPointsSeniorDoubles)};
        else
            keys = {member(&TEntryList::CompareSeedPointsSenior), CompareEntryRanking,
                    member(&TEntryList::CompareAgeGroup), member(&TEntryList::CompareSeedRankingSenior)};
        break;
    case 7:
        if (doubles)
            keys = {member(&TEntryList::CompareSeedRankWheelDoubles)};
        else
            keys = {member(&TEntryList::CompareSeedRankWheel)};
        break;
    case 8:
        // Beach singles are seeded by their rank as the pairs are, not by lot.
        if (doubles)
            keys = {member(&TEntryList::CompareSeedRankBeachDoubles)};
        else
            keys = {member(&TEntryList::CompareSeedRankBeach)};
        break;
    default:
        break;
    }
    // Random tags come last so that they decide only between entries the ranking leaves level; an
    // edition without a case above is ordered by them alone.
    keys.push_back(member(&TEntryList::CompareRandom));
    return keys;
}

int FirstDifference(const std::vector<TEntryKey>& keys, const TEntry* a, const TEntry* b)
{
    // The first key that tells the entries apart decides, and later ones are not consulted; 0
    // means level on all of them.
    for (const TEntryKey& key : keys)
        if (const int result = key(a, b))
            return result;
    return 0;
}

bool StageEntryDoubles(const TStage& stage)
{
    return stage.FEvent && stage.FEvent->IsDoubles();
}

} // namespace

int SeedCount(int edition, const TStage& stage, bool qualifying, int qualifierPlaces)
{
    const auto [drawSize, endSize] = SeedingSizes(stage, qualifying);
    // Places still to be filled by qualifiers count like entries: 18 entries and 4 qualifier
    // places make 22, which outside a round robin is 8 seeds in edition 6.
    const int c = qualifierPlaces + EntryCount(stage);
    switch (edition) {
    case 1:
        if (qualifying)
            return 16;
        switch (drawSize) {
        case 4:
        case 8:
            return 2;
        case 16:
            return 4;
        case 32:
            return 8;
        case 64:
            return 16;
        default:
            return 0;
        }
    case 6:
        if (FirstDrawIsRoundRobin(stage))
            return c == 6 || c == 7 ? 2 : 0;
        if (InRange(c, 1, 10))
            return 2;
        if (InRange(c, 11, 20))
            return 4;
        if (InRange(c, 21, 40))
            return 8;
        if (InRange(c, 41, 80))
            return 16;
        if (InRange(c, 81, 128))
            return 32;
        return 0;
    case 7:
        if (InRange(c, 4, 8))
            return 2;
        if (InRange(c, 9, 16))
            return 4;
        if (InRange(c, 17, 32))
            return 8;
        if (InRange(c, 33, 64))
            return 16;
        return 0;
    case 8:
        // Qualifying gives two seeds per draw when the first is a round robin, so three draws make
        // 6, and otherwise two per place to be won, so an end size of 4 makes 8.
        if (qualifying)
            return FirstDrawIsRoundRobin(stage) ? 2 * (stage.FDrawList ? stage.FDrawList->Count() : 0) : 2 * endSize;
        if (InRange(c, 0, 3))
            return 1;
        if (InRange(c, 4, 8))
            return 2;
        if (InRange(c, 9, 16))
            return 4;
        if (InRange(c, 17, 32))
            return 8;
        if (InRange(c, 33, 64))
            return 16;
        return 0;
    default:
        if (qualifying) {
            // Twice the end size, but only for 2, 4, 6 and 8; an end size of 3 gives no seeds.
            switch (endSize) {
            case 2:
                return 4;
            case 4:
                return 8;
            case 6:
                return 12;
            case 8:
                return 16;
            default:
                return 0;
            }
        }
        switch (drawSize) {
        case 8:
            return 2;
        case 16:
            return 4;
        case 24:
        case 32:
            return 8;
        case 48:
        case 64:
        case 96:
        case 128:
            return 16;
        default:
            return 0;
        }
    }
}

void SortSeedOrder(TStageEntryList& list, int edition)
{
    TEntryList context;
    bool doubles = false;
    // The first row with a stage sets the comparison stage and the choice between singles and
    // doubles for the whole list, so the rows should all come from one stage. The keys refer to
    // context, which has to live until the sort is done.
    for (const TStageEntry* stageEntry : list)
        if (stageEntry->FStage) {
            context.FStage = stageEntry->FStage;
            doubles = StageEntryDoubles(*stageEntry->FStage);
            break;
        }
    const std::vector<TEntryKey> keys = SeedingKeys(edition, doubles, context);
    list.ExchangeSort([&keys](const TStageEntry* a, const TStageEntry* b) {
        if (!a->FEntry || !b->FEntry)
            return 0;
        return FirstDifference(keys, a->FEntry, b->FEntry);
    });
}

// An entry for which this returns true gets neither a seed nor a tie-break mark of its own in
// NumberSeeds. Doubles in editions 1, 2 and 7 are not held back here; edition 5 wants both
// partners ranked, and edition 8 wants both present and ranked.
bool HasNoSeedValue(int edition, const TEntry& entry)
{
    const TEvent* event = entry.FEvent;
    const TPlayer* p1 = entry.FPlayer1;
    const TPlayer* p2 = entry.FPlayer2;
    const bool doubles = IsDoubles(entry);
    switch (edition) {
    case 5:
        if (doubles)
            return entry.JuniorDoublesNumRanked() < 2;
        return !p1 || p1->EventRanking(event) == 0;
    case 1:
        // Either ranking is enough in singles: a player whose FProRanking1 is 0 but whose
        // FRanking1 is 300 still has a value.
        return !doubles && (!p1 || (p1->FProRanking1 == 0 && p1->FRanking1 == 0));
    case 2:
        return !doubles && (!p1 || NoRank(p1->VirtualSeedRanking(event)));
    case 6:
        return SeedTieValue(edition, entry) == 0;
    case 7:
        return !doubles && (!p1 || NoRank(p1->WheelSeedRank(event)));
    case 8:
        if (doubles)
            return !p1 || !p2 || NoRank(p1->EventRanking(event)) || NoRank(p2->EventRanking(event));
        return !p1 || NoRank(p1->EventRanking(event));
    default:
        return false;
    }
}

// Gives the number by which NumberSeeds recognises a tie, with 0 meaning that no tie is to be
// marked. Editions 2, 5 and 7 add up the partners' ranks, so a pair of 30 and 50 ties with a pair
// of 40 and 40, both at 80. Edition 8 and doubles in edition 1 yield 0 and therefore get no
// tie-break marks.
double SeedTieValue(int edition, const TEntry& entry)
{
    const TEvent* event = entry.FEvent;
    const TPlayer* p1 = entry.FPlayer1;
    const TPlayer* p2 = entry.FPlayer2;
    const bool doubles = IsDoubles(entry);
    const auto sum = [&](auto value) {
        double total = p1 ? double(value(p1)) : 0;
        if (doubles && p2)
            total += double(value(p2));
        return total;
    };
    switch (edition) {
    case 6:
        if (doubles)
            return (p1 ? p1->SeniorSeedPointsDoubles(event) : 0) + (p2 ? p2->SeniorSeedPointsDoubles(event) : 0);
        return p1 ? p1->SeniorSeedPoints(event) : 0;
    case 2:
    case 5:
        return sum([event](const TPlayer* p) { return p->EventRanking(event); });
    case 7:
        return sum([event](const TPlayer* p) { return p->WheelSeedRank(event); });
    case 1:
        if (doubles || !p1)
            return 0;
        return p1->FProRanking1 != 0 ? p1->FProRanking1 : p1->FRanking1;
    default:
        return 0;
    }
}

void ClearSeeds(const TStage& stage)
{
    if (!stage.FStageEntryList)
        return;
    for (TStageEntry* stageEntry : *stage.FStageEntryList) {
        if (stageEntry->FSeed1 == 0 && stageEntry->FSeed2 == 0)
            continue;
        stageEntry->FSeed1 = 0;
        stageEntry->FSeed2 = 0;
        stageEntry->Save();
    }
}

// Expects the list in seed order, since the seed is simply the position plus one.
void NumberSeeds(const TStageEntryList& sorted, int numSeeds, int edition)
{
    TStageEntry* previous = nullptr;
    double previousValue = 0;
    int tieBreak = 0;
    for (int p = 0; p < sorted.Count(); ++p) {
        TStageEntry* stageEntry = sorted.GetStageEntry(p);
        if (!stageEntry->FEntry || HasNoSeedValue(edition, *stageEntry->FEntry))
            continue;
        // Rows past the count get no number, yet they go through the tie check below and are saved
        // too.
        if (p < numSeeds) {
            stageEntry->FSeed1 = p + 1;
            stageEntry->FSeed2 = 0;
        }
        const double value = SeedTieValue(edition, *stageEntry->FEntry);
        // Equal neighbours are numbered from 1, and the first is marked only once the second shows
        // up, which is why the previous row is saved again. Values 10, 20, 20, 20, 30 give marks
        // 1, 2 and 3 to the three middle rows, and the 30 ends the run.
        if (value != 0 && previous && value == previousValue) {
            if (tieBreak == 0) {
                previous->FSeedTB = 1;
                previous->Save();
                tieBreak = 2;
            } else
                ++tieBreak;
            stageEntry->FSeedTB = tieBreak;
        } else
            tieBreak = 0;
        stageEntry->Save();
        previous = stageEntry;
        previousValue = value;
    }
}

int CalculateSeeds(TStage& stage, bool qualifying, int qualifierPlaces, int edition)
{
    if (!stage.FStageEntryList)
        return 0;
    SortSeedOrder(*stage.FStageEntryList, edition);
    const int numSeeds = SeedCount(edition, stage, qualifying, qualifierPlaces);
    // NumberSeeds writes a seed only to rows within the count, so an entry that has dropped below
    // it would keep its old number without this step.
    ClearSeeds(stage);
    NumberSeeds(*stage.FStageEntryList, numSeeds, edition);
    // The count is what the rules allow; fewer seeds are handed out when the stage has fewer
    // entries with a seed value.
    return numSeeds;
}

// Stored seeds take precedence over the edition's ranking, and the name settles what is left,
// where SortSeedOrder uses the random tags. Only the order of the pointers changes; nothing is
// saved.
void SortSeedsPage(std::vector<TStageEntry*>& rows, int edition, bool consolation)
{
    using TRowKey = std::function<int(const TStageEntry*, const TStageEntry*)>;
    TEntryList context;
    bool doubles = false;
    for (const TStageEntry* row : rows)
        if (row->FStage) {
            context.FStage = row->FStage;
            doubles = StageEntryDoubles(*row->FStage);
            break;
        }
    const auto entries = [&context](int (TEntryList::*key)(const TEntry*, const TEntry*) const) -> TRowKey {
        return [&context, key](const TStageEntry* a, const TStageEntry* b) {
            return a->FEntry && b->FEntry ? (context.*key)(a->FEntry, b->FEntry) : 0;
        };
    };
    const auto plain = [](int (*key)(const TEntry*, const TEntry*)) -> TRowKey {
        return [key](const TStageEntry* a, const TStageEntry* b) {
            return a->FEntry && b->FEntry ? key(a->FEntry, b->FEntry) : 0;
        };
    };
    std::vector<TRowKey> keys;
    if (consolation)
        keys = {CompareStageEntrySeed, CompareStageEntrySeedTB};
    else
        keys = {&TStageEntryList::CompareSeed, &TStageEntryList::CompareSeedTB};
    switch (edition) {
    case 5:
        keys.push_back(doubles ? entries(&TEntryList::CompareJuniorDoublesSeedRanking)
                               : plain(&TEntryList::CompareSeedRankingJunior));
        break;
    case 1:
        keys.push_back(doubles ? entries(&TEntryList::CompareSeedRankingPROQvfDoubles)
                               : entries(&TEntryList::CompareSeedRankingPROQvf));
        break;
    case 6:
        if (doubles)
            keys.push_back(entries(&TEntryList::CompareSeedPointsSeniorDoubles));
        else {
            keys.push_back(entries(&TEntryList::CompareSeedPointsSenior));
            keys.push_back(entries(&TEntryList::CompareAgeGroup));
            keys.push_back(entries(&TEntryList::CompareSeedRankingSenior));
        }
        break;
    case 7:
        keys.push_back(doubles ? entries(&TEntryList::CompareSeedRankWheelDoubles)
                               : entries(&TEntryList::CompareSeedRankWheel));
        break;
    case 8:
        keys.push_back(doubles ? entries(&TEntryList::CompareSeedRankBeachDoubles)
                               : entries(&TEntryList::CompareSeedRankBeach));
        keys.push_back(&TStageEntryList::CompareSeedTB);
        break;
    default:
        break;
    }
    keys.push_back(plain(CompareEntryName));
    // A row without an entry can compare as equal to two rows that differ from each other, an
    // ordering std::sort does not allow; this exchange loop stays within bounds regardless.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j) {
            int result = 0;
            for (const TRowKey& key : keys)
                if ((result = key(rows[i], rows[j])) != 0)
                    break;
            if (result > 0)
                std::swap(rows[i], rows[j]);
        }
}

TSeedInput ReadSeed(const QString& text, int numSeeds, int seededOthers)
{
    TSeedInput input;
    bool number = false;
    input.Seed = text.trimmed().toInt(&number);
    if (!number) {
        input.Error = text + QStringLiteral(" is not a valid seed value.");
        return input;
    }
    // The cap keeps the seeds free of gaps: with 8 allowed and 3 others seeded, the highest is 4.
    // After a range error Seed still holds the rejected number, so Error has to be looked at
    // first.
    const int highest = std::min(numSeeds, seededOthers + 1);
    if (input.Seed < 1 || input.Seed > highest)
        input.Error = QStringLiteral("The seed value should be between 1 and %1.").arg(highest);
    return input;
}

// Rows must already be in seed order, because the other seeds keep the order in which they appear
// there. Moving C to 1 among A, B and C gives C 1, A 2 and B 3.
void ChangeSeed(const std::vector<TStageEntry*>& rows, TStageEntry* selected, int seed, int numSeeds)
{
    if (!selected || seed < 1)
        return;
    std::vector<TStageEntry*> seeds;
    for (TStageEntry* row : rows)
        if (row->FSeed1 != 0 && row != selected)
            seeds.push_back(row);
    // A seed beyond the end is clamped, so 9 with three others seeded lands in fourth place.
    seeds.insert(seeds.begin() + std::min<size_t>(size_t(seed - 1), seeds.size()), selected);
    for (size_t i = 0; i < seeds.size(); ++i) {
        const int number = int(i) + 1;
        // An insertion can push the last seed past the count: with 3 allowed, placing D second
        // makes A, D, B, C, and C loses its seed.
        seeds[i]->FSeed1 = number > numSeeds ? 0 : number;
        seeds[i]->Save();
    }
}

} // namespace qvf_seeding
