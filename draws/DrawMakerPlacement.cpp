// One try of the lottery after its orders are made: seed groups, the seeds, the byes and every other
// entry, each into a position that keeps entries of one separation value apart, with the errors that
// score the try.
#include "draws/DrawMakerEngine.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <unordered_map>

namespace {

// A seed in "First Round" mode ignores separation while it is placed.
constexpr int IgnoredSeparationKey = -1;

// Used by MergeSeedGroups alone to pick its knock-out rules. The placing methods ask
// IsElimination() or FirstDrawIsElimination() instead, so a draw type added here changes the seed
// grouping but not the way its entries are placed.
bool IsEliminationKind(int drawType)
{
    switch (drawType) {
    case dtElimination:
    case dtMonrad:
    case dtCompass:
    case dtMatchplay:
    case dtContinuousFeedIn:
    case dtAMT:
    case dtRankingSystem16_5:
    case dtDoubleElimination:
        return true;
    default:
        return false;
    }
}

// The entry at the position has the placed entry's separation value, ignoring case.
bool HoldsSameSeparation(const TMatchPlaceHolder* position, const TEntryPlaceHolder* entry)
{
    // Key 0 stands for no separation value and matches nobody. A seed placed under
    // IgnoredSeparationKey matches nobody either, because PlaceSeeds puts the real key back before
    // the next seed is placed.
    const TEntryPlaceHolder* other = position->FEntryPlaceHolder;
    return other && entry->FSeparationKey != 0 && other->FSeparationKey == entry->FSeparationKey;
}

// Compares FSeparationExact instead of FSeparationKey. Section counts, group counts and
// CountPairError go by this id, while the spread over the halves of a knock-out counts by
// FSeparationKey through CountHeld.
bool HoldsExactSeparation(const TMatchPlaceHolder* position, const TEntryPlaceHolder* entry)
{
    const TEntryPlaceHolder* other = position->FEntryPlaceHolder;
    return other && entry->FSeparationExact != 0 && other->FSeparationExact == entry->FSeparationExact;
}

bool HoldsSameSeparation2(const TMatchPlaceHolder* position, const TEntryPlaceHolder* entry)
{
    const TEntryPlaceHolder* other = position->FEntryPlaceHolder;
    return other && entry->FSeparation2Key != 0 && other->FSeparation2Key == entry->FSeparation2Key;
}

// The numbers of one separation value a block of lines can hold with its halves at most one apart (seeds
// included); empty when Min > Max.
struct TCountRange {
    // The defaults make an empty range, so returning {} or filling a vector with TCountRange{}
    // means that no count is possible. An exact count of zero has to be written {0, 0}.
    int Min = 0;
    int Max = -1;
    bool IsEmpty() const { return Min > Max; }
};

// Ranges that do not overlap come out with Min above Max, and an empty operand keeps the result
// empty, so calls can be chained without a check in between.
TCountRange Intersect(TCountRange a, TCountRange b)
{
    return {std::max(a.Min, b.Min), std::min(a.Max, b.Max)};
}

// A block of two halves that can hold a and b: the sums of one count of each at most one apart.
TCountRange JoinHalves(TCountRange a, TCountRange b)
{
    // When the ranges lie more than one apart, no pair of counts differs by at most one: {0, 1}
    // and {3, 4} give an empty result because 3 > 1 + 1.
    if (a.IsEmpty() || b.IsEmpty() || a.Min > b.Max + 1 || b.Min > a.Max + 1)
        return {};
    // The half with the larger minimum sets the least sum, and the other half may stay one below
    // it. For a = {0, 2} and b = {2, 3} the least is 2 + max(0, 1) = 3 and the most is 2 + min(3,
    // 3) = 5.
    const int least = a.Min <= b.Min ? b.Min + std::max(a.Min, b.Min - 1) : a.Min + std::max(b.Min, a.Min - 1);
    const int most = a.Max >= b.Max ? b.Max + std::min(a.Max, b.Max + 1) : a.Max + std::min(b.Max, a.Max + 1);
    return {least, most};
}

// Rounds towards minus infinity, where plain integer division rounds towards zero: -3 gives -2 and
// not -1. ShareOut needs this because its excess goes negative when the lower half already holds
// more of a value.
int FloorHalf(int value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// An entry place that has no entry yet but is fed by a link is named after the link. With neither,
// the text is a null string, which still fits into the error line.
QString PlacedCaption(const TEntryPlaceHolder* entry)
{
    if (entry->FEntry)
        return entry->FEntry->Caption(false);
    return entry->FLink ? entry->FLink->FName : QString();
}

QString PlanningText(const TMatchPlaceHolder* position)
{
    return position->FMatch ? QString::number(position->FMatch->FPlanning) : QStringLiteral("NO MATCH");
}

} // namespace

// Filled by GetGroupOrder and read by the group searches. The places follow the lines of the
// knock-out draw that the winners enter, so halving the places halves that later draw.
struct TDrawMaker::TGroupOrder {
    std::vector<const TDraw*> Groups; // by place; nil where a line of the target has no group winner
    // Null when the groups do not all feed one knock-out draw. Groups then has the plain list
    // order, and FindGroupPlaces evens out counts per group instead of halving the places.
    const TDraw* Target = nullptr;
};

// --- seed groups and byes

void TDrawMaker::MergeSeedGroups(int numSeeds)
{
    // Gives positions a common FSeedGroup so that PlaceSeeds draws their seeds together. The
    // indexes below are zero-based places in the fill order, so index 4 belongs to the fifth seed.
    // PlaceSeeds reads a group's number as the one-based place of its first member, which is why
    // later positions join the first one and not the other way round.
    const TTournament* t = Stage->GetTournament();
    const int sport = t ? int(t->FSport) : int(spTennis);
    const int profile = t ? t->FOrganization : 0;
    const int edition = Edition();
    const int count = RandomFillOrder.Count();
    const std::vector<TMatchPlaceHolder*>& positions = RandomFillOrder.Items();
    const auto join = [&](int q, int p) {
        // The bounds check lets the rules below name fixed indexes such as 31 in a small draw: a
        // join that falls outside the order does nothing. The number is copied as it stands now,
        // so an earlier join of p is passed on.
        if (q >= 0 && q < count && p >= 0 && p < count)
            positions[size_t(q)]->FSeedGroup = positions[size_t(p)]->FSeedGroup;
    };
    // The seeded positions from..to (below NumSeeds) join position p.
    const auto joinSeeded = [&](int from, int to, int p) {
        // Stops at the last seed. With 6 seeds, joinSeeded(5, 7, 4) joins only index 5, and
        // indexes 6 and 7 keep their own numbers.
        for (int q = from; q <= to && q < numSeeds; ++q)
            join(q, p);
    };
    const TDrawList& draws = *Stage->FDrawList;
    const TDraw* first = draws.GetDraw(0);
    const int numDraws = draws.Count();
    // The first draw is read without a null check here and below, so the stage must have at least
    // one draw when this runs.
    const bool oneElimination = numDraws == 1 && IsEliminationKind(first->FDrawType);
    const bool severalRoundRobins = numDraws > 1 && first->IsRoundRobin() && first->FDrawType != dtSwissLadder;
    const bool tennis = sport == spTennis || sport == spPadel;

    bool skipTennis = false;
    if (numDraws > 1 || first->FDrawType == dtQualifying) {
        if (IsEliminationKind(first->FDrawType)) {
            // The first seed of each draw keeps its own group, and the next round of seeds is
            // paired. With 4 draws, index 5 joins 4 and index 7 joins 6.
            for (int q = numDraws; q < 2 * numDraws; ++q)
                if (q % 2 == 1 && q < numSeeds)
                    join(q, q - 1);
        } else if (first->FDrawType == dtQualifying) {
            const int sections = first->FDrawEndSize;
            if (profile == 1 || profile == 104) {
                // One seed per section stays fixed and the seeds after them go in pairs. With 4
                // sections and 8 seeds, index 5 joins 4 and index 7 joins 6.
                for (int q = sections; q < numSeeds; ++q)
                    if (q % 2 == 1)
                        join(q, q - 1);
            } else if (edition == 0 && profile != 17 && profile != 31 && profile != 69 && profile != 99 && !tennis) {
                if (sections > 1 && UseSeedGroups)
                    for (int q = sections; q < numSeeds; ++q)
                        if (q % 2 == 1)
                            join(q, q - 1);
                skipTennis = true;
            } else {
                // Every seed after the first one of each section goes into a single group. With 4
                // sections and 12 seeds, indexes 4 to 11 share one group of 8, so PlaceSeeds may
                // draw each of them to any of those eight positions.
                for (int q = sections; q < numSeeds; ++q)
                    join(q, sections);
            }
        }
    }

    if (tennis && !skipTennis) {
        if (oneElimination) {
            if (numSeeds > 3)
                join(3, 2);
            joinSeeded(5, 7, 4);
            if (profile == 57 || profile == 99) {
                // Seeds 9 to 16 form one group and 17 to 32 another. The other profiles split them
                // into 9-12, 13-16, 17-24 and 25-32, so their seeds keep closer to their rank.
                joinSeeded(9, 15, 8);
                joinSeeded(17, 31, 16);
            } else {
                joinSeeded(9, 11, 8);
                joinSeeded(13, 15, 12);
                joinSeeded(17, 23, 16);
                joinSeeded(25, 31, 24);
            }
        } else if (severalRoundRobins) {
            if (numDraws == 9 && Stage->FEvent && Stage->FEvent->FDraws->Count() == 27) {
                // Nine groups in an event of 27 draws: after the first three positions come two
                // groups of three, indexes 3 to 5 and 6 to 8.
                join(4, 3);
                join(5, 3);
                join(7, 6);
                join(8, 6);
            } else if (profile == 31) {
                if (numSeeds > 3)
                    join(3, 2);
                if (numSeeds > 7) {
                    // With eight groups, seeds 5 to 8 are drawn as one group. With another number
                    // of groups they go in pairs, 5 with 6 and 7 with 8.
                    if (numDraws == 8) {
                        for (int q = 5; q <= 7; ++q)
                            join(q, 4);
                    } else {
                        join(5, 4);
                        join(7, 6);
                    }
                }
                if (numSeeds >= 16) {
                    for (int q = 9; q <= 11; ++q)
                        join(q, 8);
                    for (int q = 13; q <= 15; ++q)
                        join(q, 12);
                }
            } else {
                const bool firstRoundApart = profile == 17 || profile == 39 || profile == 131;
                for (int q = 0; q < numSeeds; ++q) {
                    // From the second round of the groups on, a whole round is one seed group, and
                    // the rounded index is its first position. With 4 groups, index 6 joins 4 * (6
                    // / 4) = 4.
                    if (q >= numDraws)
                        join(q, numDraws * (q / numDraws));
                    else if (!firstRoundApart && q >= 2 && q <= 15)
                        join(q, q < 4 ? 2 : (q < 8 ? 4 : (q < 12 ? 8 : 12)));
                }
            }
        }
    } else if (sport == spBadminton && oneElimination) {
        // For profile 2 under optimization 2 the third and fourth positions keep separate numbers
        // here, yet PlaceSeeds sets the size of group 3 to two itself once there are four seeds.
        if (!(profile == 2 && SeparationOptimization == 2))
            joinSeeded(3, 3, 2);
        if (numSeeds > 6)
            joinSeeded(5, 7, 4);
        else
            joinSeeded(5, 5, 4);
        joinSeeded(9, 15, 8);
        joinSeeded(17, 31, 16);
        // Must follow the joins above, because it looks for equal seeds only among positions that
        // already share a group.
        if (profile == 16)
            GroupEqualSeeds();
    } else if ((sport == spTableTennis || (sport == spSquash && UseSeedGroups)) && oneElimination) {
        // Draw size decides here and not the number of seeds, so positions beyond the last seed
        // join too. In a draw of 16 with 5 seeds, indexes 4 to 7 form a group, and PlaceSeeds then
        // places the entries at list indexes 4 to 7 through it, seeded or not.
        const int size = first->FDrawSize;
        if (size > 7)
            join(3, 2);
        if (size > 15)
            for (int q = 5; q <= 7; ++q)
                join(q, 4);
        if (size > 31)
            for (int q = 9; q <= 15; ++q)
                join(q, 8);
        if (size > 63)
            for (int q = 17; q <= 31; ++q)
                join(q, 16);
    } else if (sport == spTableTennis && severalRoundRobins) {
        // Blocks of groups: after the first round the lines of one block are drawn among the block.
        std::vector<int> blocks;
        if (numDraws <= 5) {
            blocks = {numDraws};
        } else if (numDraws == 6) {
            blocks = {3, 3};
        } else {
            // Blocks of four, with the remainder spread so that no block is smaller than three: 7
            // groups give 4 + 3, 9 give 4 + 5, 10 give 5 + 5 and 11 give 4 + 4 + 3.
            blocks.assign(size_t(numDraws / 4), 4);
            const int rest = numDraws % 4;
            if (rest == 1)
                blocks.back() = 5;
            else if (rest == 2 && blocks.size() >= 2)
                blocks[blocks.size() - 1] = blocks[blocks.size() - 2] = 5;
            else if (rest == 3)
                blocks.push_back(3);
        }
        // Blocks are filled with draws in list order, so neighbouring groups of the stage share a
        // block.
        std::unordered_map<const TDraw*, int> blockOf;
        int drawIndex = 0;
        for (int b = 0; b < int(blocks.size()); ++b)
            for (int i = 0; i < blocks[size_t(b)] && drawIndex < numDraws; ++i)
                blockOf[draws.GetDraw(drawIndex++)] = b;
        std::map<std::pair<int, int>, int> firstOfBlock;
        for (int q = 0; q < count; ++q) {
            const TMatchPlaceHolder* position = positions[size_t(q)];
            if (!position->FMatch || position->FLine < 2)
                continue;
            const auto key = std::make_pair(position->FLine, blockOf[position->FMatch->FDraw]);
            const auto [it, added] = firstOfBlock.emplace(key, q);
            if (!added)
                join(q, it->second);
        }
    }
}

void TDrawMaker::GroupEqualSeeds()
{
    // Entry i and position i are taken as a pair, so both lists must still be in seed order when
    // this is called.
    const std::vector<TEntryPlaceHolder*>& entries = EntryPlaceHolderList.Items();
    const std::vector<TMatchPlaceHolder*>& positions = RandomFillOrder.Items();
    const int count = std::min(int(entries.size()), int(positions.size()));
    for (int i = 0; i < count; ++i) {
        const TEntryPlaceHolder* entry = entries[size_t(i)];
        // Seed numbers from 1 to 998 take part; 0 and below, and 999 and above, count as not
        // seeded.
        if (!entry->FEntry || entry->FSeed1 <= 0 || entry->FSeed1 >= 999)
            continue;
        int equal = 0;
        for (int j = i + 1; j < count; ++j)
            if (entries[size_t(j)]->FSeed1 == entry->FSeed1 &&
                positions[size_t(j)]->FSeedGroup == positions[size_t(i)]->FSeedGroup)
                ++equal;
        // The counted equals are taken to stand directly after entry i. In a group of indexes 4 to
        // 7 with seeds 5, 5, 7, 7, indexes 4 and 5 get number 5, and then 6 and 7 get number 7.
        // That matches the rule that a group's number is the one-based place of its first member,
        // as long as tied seeds carry the lowest place they share.
        for (int k = i; k <= i + equal && k < count; ++k)
            positions[size_t(k)]->FSeedGroup = entry->FSeed1;
    }
}

void TDrawMaker::GiveByesToSeeds(int byes, int numSeeds)
{
    // Byes are the positions at the end of RandomFillOrder, from index FEntryCount on, so a bye is
    // moved by reordering that list. It runs after the seeds are placed, since it finds their
    // lines through FPlacedAt.
    if (!FirstDrawIsElimination() || byes <= 0 || numSeeds <= 0)
        return;
    // Too few byes for all seeds: the best seeds get them in rank order, each by sending the other
    // line of its first-round match to the end of the fill order. Where several entries carry one
    // seed number, only the first placed one is served.
    if (byes < numSeeds) {
        for (int seed = 1; seed <= byes; ++seed)
            for (const TEntryPlaceHolder* entry : EntryPlaceHolderList)
                if (entry->FSeed1 == seed && entry->FPlacedAt) {
                    MoveFirstRoundPartnerToEnd(entry->FPlacedAt);
                    break;
                }
        return;
    }
    // With a bye for every seed the fill order already meant to put one beside each, but a seed of a group
    // it does not fill may have been drawn onto another line of the group than the one whose partner is a
    // bye: the byes then go with the seeds, and the byes left over stay where the fill order put them.
    std::vector<TMatchPlaceHolder*> seedPartners;
    // Collects the line opposite each placed seed. A seed whose position has no partner adds
    // nothing, so its bye is left to the other lines.
    for (int seed = 1; seed <= numSeeds; ++seed)
        for (const TEntryPlaceHolder* entry : EntryPlaceHolderList)
            if (entry->FSeed1 == seed && entry->FPlacedAt) {
                if (TMatchPlaceHolder* partner = entry->FPlacedAt->FPartner)
                    seedPartners.push_back(partner);
                break;
            }
    const std::vector<TMatchPlaceHolder*>& positions = RandomFillOrder.Items();
    const int count = int(positions.size());
    // The length of the bye tail. With 32 positions and 27 entries it is 5, and indexes 27 to 31
    // are byes. More entries than positions give 0.
    const int empty = std::max(0, count - FEntryCount);
    const auto isBye = [&](const TMatchPlaceHolder* position) {
        const int index = RandomFillOrder.IndexOf(position);
        return index >= count - empty;
    };
    // True for an empty list as well, so the order is left alone when no seed has a partner line.
    if (std::all_of(seedPartners.begin(), seedPartners.end(), isBye))
        return;

    // From here the tail is built anew: seed partners are certain of a bye, and the remaining
    // places are refilled with free positions.
    std::vector<TMatchPlaceHolder*> chosen = seedPartners;
    const auto isChosen = [&](const TMatchPlaceHolder* position) {
        return std::find(chosen.begin(), chosen.end(), position) != chosen.end();
    };
    std::vector<TMatchPlaceHolder*> further;
    // First only positions whose match keeps an entry; with more byes than matches some must share one.
    for (const bool shareAMatch : {false, true})
        for (int i = count - 1; i >= 0 && int(chosen.size()) < empty; --i) {
            // Going back from the end takes the positions that the fill order had already meant as
            // byes before any others.
            TMatchPlaceHolder* position = positions[size_t(i)];
            if (position->FEntryPlaceHolder || isChosen(position) ||
                (!shareAMatch && position->FPartner && isChosen(position->FPartner)))
                continue;
            chosen.push_back(position);
            further.push_back(position);
        }
    // Positions that are to receive entries come first and keep their relative order, so the
    // randomness already in the fill order is preserved for them.
    std::vector<TMatchPlaceHolder*> order;
    for (TMatchPlaceHolder* position : positions)
        if (!isChosen(position))
            order.push_back(position);
    // These were gathered from the end forwards. Adding them in reverse puts the first one
    // gathered nearest to the end again.
    for (auto it = further.rbegin(); it != further.rend(); ++it)
        order.push_back(*it);
    order.insert(order.end(), seedPartners.begin(), seedPartners.end());
    // The list is emptied and refilled with the same positions, since each is either chosen or
    // not. Dropping or doubling one would shift the border at FEntryCount between entries and
    // byes.
    RandomFillOrder.Clear();
    for (TMatchPlaceHolder* position : order)
        RandomFillOrder.Add(position);
}

void TDrawMaker::SpreadByes(int byes, int numSeeds)
{
    // Handles only the byes left after each seed has one. The first numSeeds places of the tail
    // are taken as already settled, so GiveByesToSeeds has to come before.
    if (!FirstDrawIsElimination() || numSeeds >= byes)
        return;
    const int lines = FirstDraw()->FDrawSize;
    std::vector<TMatchPlaceHolder*> candidates;
    // a is the number of byes settled so far, counted from the end of the fill order. Each turn
    // settles one more, and the next turn counts it when it looks for the emptier half.
    for (int a = numSeeds; a < byes; ++a) {
        candidates.clear();
        FindByeCandidates(a, 0, lines - 1, candidates);
        // Without a candidate the position that stands at this place of the tail stays a bye and
        // is counted as one in the next turn.
        if (candidates.empty())
            continue;
        const int from = RandomFillOrder.IndexOf(candidates[size_t(Random(int(candidates.size())))]);
        // The place just before the settled tail: with 32 positions and a = 4 the chosen position
        // goes to index 27, and 28 to 31 stay untouched.
        const int to = RandomFillOrder.Count() - 1 - a;
        if (from >= 0 && to >= 0)
            RandomFillOrder.Exchange(from, to);
    }
}

void TDrawMaker::FindByeCandidates(int a, int lo, int hi, std::vector<TMatchPlaceHolder*>& candidates)
{
    // Walks down the halves of the draw towards the part with the fewest byes. Both bounds are
    // zero-based and inclusive. A single line that is already a bye leads to an empty upper half
    // and ends here without a candidate.
    if (lo > hi)
        return;
    const int mid = lo + (hi - lo) / 2;
    const int count = RandomFillOrder.Count();
    const std::vector<TMatchPlaceHolder*>& positions = RandomFillOrder.Items();
    int first = 0, second = 0;
    for (int i = std::max(0, count - a); i < count; ++i) {
        const int line = positions[size_t(i)]->FLine;
        if (line >= lo + 1 && line <= mid + 1)
            ++first;
        else if (line >= mid + 2 && line <= hi + 1)
            ++second;
    }
    if (first == 0 && second == 0) {
        // A part without a bye offers its empty lines, but only those from the back half of the
        // fill order.
        for (int i = count / 2; i < count; ++i) {
            TMatchPlaceHolder* position = positions[size_t(i)];
            if (!position->FEntryPlaceHolder && position->FLine >= lo + 1 && position->FLine <= hi + 1)
                candidates.push_back(position);
        }
    } else if (first == second) {
        // Equal numbers above zero favour neither half, so both are searched and the random pick
        // in SpreadByes decides between them.
        FindByeCandidates(a, lo, mid, candidates);
        FindByeCandidates(a, mid + 1, hi, candidates);
    } else if (first < second) {
        FindByeCandidates(a, lo, mid, candidates);
    } else {
        FindByeCandidates(a, mid + 1, hi, candidates);
    }
}

// --- placing

int TDrawMaker::NumSections() const
{
    // A qualifying draw counts once per section, as each section has its own winner, and other
    // draws count once. FilterTopX starts from this number of parts.
    int sections = 0;
    for (const TDraw* draw : *Stage->FDrawList)
        sections += draw->FDrawType == dtQualifying ? draw->FDrawEndSize : 1;
    return sections;
}

// A slot is a run of places in LotteryFillOrder, start included and start + count excluded. It
// confines a seed to its group's positions; -1 lifts the limit for unseeded entries.
bool TDrawMaker::InSlot(const TMatchPlaceHolder* position, int slotCount, int slotStart) const
{
    return slotStart == -1 || (position->FFillIndex >= slotStart && position->FFillIndex < slotStart + slotCount);
}

// A position is listed once per search. Each search raises FMark first, so marks of earlier
// searches go stale without being cleared, and PlaceEntry can recognise a candidate by its mark
// alone.
void TDrawMaker::AddCandidate(TMatchPlaceHolder* position)
{
    if (position->FCandidateMark == FMark)
        return;
    position->FCandidateMark = FMark;
    FCandidates.push_back(position);
}

// Takes out the half-open index range from..to. The mark must go as well: PlaceEntry picks by
// mark, so a dropped position that kept it could still be chosen, and AddCandidate would refuse to
// list it again.
void TDrawMaker::DropCandidates(size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        FCandidates[i]->FCandidateMark = 0;
    FCandidates.erase(FCandidates.begin() + std::ptrdiff_t(from), FCandidates.begin() + std::ptrdiff_t(to));
}

// The single way an entry gets its position, keeping both links, the per-value lists and the free
// tree in step. FPlacedAt has to be set before NoteHeld, which reads it. During seeding the free
// tree is empty and its update does nothing.
void TDrawMaker::Place(TEntryPlaceHolder* entry, TMatchPlaceHolder* position)
{
    position->FEntryPlaceHolder = entry;
    entry->FPlacedAt = position;
    NoteHeld(entry);
    TakeFromFreeTree(position);
}

// A binary tree over the draw order: node 1 is the root, the children of i are 2i and 2i + 1, and
// leaf k stands at FFreeLeaves + k. Each node has the lowest fill-order index and the number of
// free positions below it. Five positions give 8 leaves and 16 slots.
void TDrawMaker::BuildFreeTree()
{
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    FFreeLeaves = 1;
    while (FFreeLeaves < positions.size())
        FFreeLeaves *= 2;
    // INT_MAX marks a leaf that is taken, is a bye or only pads the tree, so it never wins a
    // minimum.
    FFreeTree.assign(2 * FFreeLeaves, INT_MAX);
    FFreeCount.assign(2 * FFreeLeaves, 0);
    for (size_t k = 0; k < positions.size(); ++k) {
        const TMatchPlaceHolder* position = positions[k];
        // Free means empty and before index FEntryCount in the fill order; later positions are the
        // byes of this try. FRandomIndex must therefore match the current RandomFillOrder, after
        // all moving of byes.
        if (!position->FEntryPlaceHolder && position->FRandomIndex < FEntryCount) {
            FFreeTree[FFreeLeaves + k] = position->FRandomIndex;
            FFreeCount[FFreeLeaves + k] = 1;
        }
    }
    // Runs from the lowest inner nodes up, so both children are final when they are read. With one
    // leaf the loop starts at 0 and does nothing.
    for (size_t i = FFreeLeaves - 1; i >= 1; --i) {
        FFreeTree[i] = std::min(FFreeTree[2 * i], FFreeTree[2 * i + 1]);
        FFreeCount[i] = FFreeCount[2 * i] + FFreeCount[2 * i + 1];
    }
}

void TDrawMaker::TakeFromFreeTree(const TMatchPlaceHolder* position)
{
    // An empty tree means that the seeds are being placed, before PlaceEntries builds it.
    if (FFreeTree.empty() || position->FDrawIndex < 0 || size_t(position->FDrawIndex) >= FFreeLeaves)
        return;
    size_t i = FFreeLeaves + size_t(position->FDrawIndex);
    FFreeTree[i] = INT_MAX;
    FFreeCount[i] = 0;
    // Only the ancestors of the leaf can change, so a placement costs one walk to the root.
    // Halving 1 gives 0, which ends the loop.
    for (i /= 2; i >= 1; i /= 2) {
        FFreeTree[i] = std::min(FFreeTree[2 * i], FFreeTree[2 * i + 1]);
        FFreeCount[i] = FFreeCount[2 * i] + FFreeCount[2 * i + 1];
    }
}

// Lowest fill-order index of a free position among draw places lo to hi, or INT_MAX when there is
// none. PlaceEntry takes the earliest candidate in fill order, so this minimum is the same choice
// without a list.
int TDrawMaker::FirstFreeIn(int lo, int hi) const
{
    int best = INT_MAX;
    if (lo > hi)
        return best;
    // Covers the range with few nodes. With 8 leaves and places 1 to 4, l = 9 and r = 13: nodes 9
    // and 12 are taken, then node 5 for places 2 and 3, and the ends meet.
    for (size_t l = FFreeLeaves + size_t(lo), r = FFreeLeaves + size_t(hi) + 1; l < r; l /= 2, r /= 2) {
        if (l & 1)
            best = std::min(best, FFreeTree[l++]);
        if (r & 1)
            best = std::min(best, FFreeTree[--r]);
    }
    return best;
}

// The same walk as FirstFreeIn, adding counts instead of taking the minimum. The plan uses it to
// learn how many entries a half can still take.
int TDrawMaker::FreeCountIn(int lo, int hi) const
{
    int count = 0;
    if (lo > hi)
        return count;
    for (size_t l = FFreeLeaves + size_t(lo), r = FFreeLeaves + size_t(hi) + 1; l < r; l /= 2, r /= 2) {
        if (l & 1)
            count += FFreeCount[l++];
        if (r & 1)
            count += FFreeCount[--r];
    }
    return count;
}

// Keeps, per separation value, the sorted draw places of its placed entries, so CountHeld can use
// binary search. It adds without looking for duplicates, so it may take effect only once per
// placement.
void TDrawMaker::NoteHeld(const TEntryPlaceHolder* entry)
{
    const int key = entry->FSeparationKey;
    // Entries without a value (0) and seeds under the ignored key (-1) are left out; PlaceSeeds
    // notes the latter itself once the real key is back.
    if (key <= 0 || !entry->FPlacedAt)
        return;
    if (size_t(key) >= FHeldByKey.size())
        FHeldByKey.resize(size_t(key) + 1);
    std::vector<int>& held = FHeldByKey[size_t(key)];
    held.insert(std::upper_bound(held.begin(), held.end(), entry->FPlacedAt->FDrawIndex), entry->FPlacedAt->FDrawIndex);
}

// Both bounds are included. With places {2, 5, 9}, lo = 3 and hi = 9 the result is 3 - 1 = 2. A
// key of 0 or below gives 0, so such an entry sees every block as free of its value.
int TDrawMaker::CountHeld(int key, int lo, int hi) const
{
    if (key <= 0 || size_t(key) >= FHeldByKey.size())
        return 0;
    const std::vector<int>& held = FHeldByKey[size_t(key)];
    return int(std::upper_bound(held.begin(), held.end(), hi) - std::lower_bound(held.begin(), held.end(), lo));
}

// Goes through the seed groups in rank order. A group of one goes straight to its slot; the seeds
// of a larger group are placed one by one, each on a random candidate among the group's slots that
// keeps the spread. Entry index and slot index run in parallel, both from g - 1.
void TDrawMaker::PlaceSeeds(int numSeeds, int& errors, QString& errorText)
{
    const TTournament* t = Stage->GetTournament();
    const int sport = t ? int(t->FSport) : int(spTennis);
    const int profile = t ? t->FOrganization : 0;
    const TDraw* first = FirstDraw();
    const bool elimination = first->IsElimination();
    const std::vector<TEntryPlaceHolder*>& entries = EntryPlaceHolderList.Items();
    const int numPositions = LotteryFillOrder.Count();

    for (int g = 1; g <= numSeeds;) {
        int n = 0;
        for (const TMatchPlaceHolder* position : LotteryFillOrder)
            if (position->FSeedGroup == g)
                ++n;
        // Numbers swallowed by a merged group have no positions of their own and are skipped.
        if (n == 0) {
            ++g;
            continue;
        }
        // Fixed group sizes once the group is full of seeds, whatever number of positions carries
        // the group number.
        if (sport == spBadminton) {
            if (g == 3 && numSeeds >= 4)
                n = 2;
            else if (g == 5 && numSeeds >= 8)
                n = 4;
            else if (g == 9 && numSeeds >= 16)
                n = 8;
        }
        if ((sport == spTennis || sport == spPadel) && UseSeedGroups && first->FDrawType != dtQualifying) {
            // Seeds that do not fill their group may land on any line of it.
            int lo = 0, hi = -1;
            if (g >= 3 && g <= 4 && numSeeds < 4) {
                lo = 2;
                hi = 3;
            } else if (g >= 5 && g <= 8 && numSeeds < 8) {
                lo = 4;
                hi = 7;
            } else if (g >= 9 && g <= 16 && numSeeds < 16) {
                lo = 8;
                hi = 15;
            }
            // Here the shuffle stays within the seeds' own slots, so lines meant for unseeded
            // entries are not mixed in.
            if (profile == 72 || (profile == 104 && first->IsRoundRobin()))
                hi = std::min(hi, numSeeds - 1);
            // Twenty random swaps mix the slots before the group is placed. With 6 seeds and g =
            // 5, slots 4 to 7 are mixed, so the two seeds that go into slots 4 and 5 can land on
            // any of the four lines.
            if (hi > lo)
                for (int i = 0; i < 20; ++i) {
                    const int a = lo + Random(hi - lo + 1);
                    const int b = lo + Random(hi - lo + 1);
                    if (a != b && a < numPositions && b < numPositions) {
                        LotteryFillOrder.Exchange(a, b);
                        // InSlot compares FFillIndex, so it must follow the swap or the slots
                        // would still mean the old positions.
                        LotteryFillOrder.Items()[size_t(a)]->FFillIndex = a;
                        LotteryFillOrder.Items()[size_t(b)]->FFillIndex = b;
                    }
                }
        }

        if (n == 1) {
            if (g - 1 < int(entries.size()) && g - 1 < numPositions) {
                if (FLogging)
                    LotteryLog << QStringLiteral("PlaceSeedInDraw: ") + entries[size_t(g - 1)]->Caption(Stage);
                Place(entries[size_t(g - 1)], LotteryFillOrder.Items()[size_t(g - 1)]);
            }
        } else {
            for (int j = g - 1; j <= g + n - 2 && j < int(entries.size()); ++j) {
                TEntryPlaceHolder* entry = entries[size_t(j)];
                if (FLogging)
                    LotteryLog << QStringLiteral("PlaceSeedInDraw: ") + entry->Caption(Stage);
                // The real values are saved because the seed may be searched for without them;
                // they are put back after placing.
                const QString separation = entry->FSeparation;
                const int key = entry->FSeparationKey;
                const int exact = entry->FSeparationExact;
                if (SeparationOptimization == 1 && profile != 16 && sport != spTableTennis &&
                    !entry->HasTopXRanking()) {
                    // An ignored value finds no holder in any block, so all free slots of the
                    // group become candidates. Seeds with a top-X ranking keep their value, since
                    // FilterTopX compares it.
                    entry->FSeparation = QStringLiteral("*-=-*");
                    entry->FSeparationKey = IgnoredSeparationKey;
                    entry->FSeparationExact = IgnoredSeparationKey;
                }
                // A new mark has to go with the cleared list, or AddCandidate would skip positions
                // still marked from the seed before.
                ++FMark;
                FCandidates.clear();
                if (elimination) {
                    if (Stage->FDrawList->Count() == 1 && first->FDrawType == dtQualifying)
                        FindQualifyingPlaces(entry, n, g - 1, errors);
                    else
                        FindSpreadPlaces(entry, n, g - 1, 0, LotteryDrawOrder.Count() - 1, errors);
                    FilterTopX(entry, NumSections());
                } else {
                    FindGroupPlaces(entry, n, g - 1);
                }
                if (FLogging)
                    LotteryLog << CandidatesText();
                if (!FCandidates.empty()) {
                    Place(entry, FCandidates[size_t(Random(int(FCandidates.size())))]);
                } else {
                    // A hundred per seed without a proper place outweighs the single errors of
                    // unseeded entries, so such a try loses against most others.
                    errors += 100;
                    if (FLogging) {
                        const QString seed = entry->FEntry ? entry->FEntry->StageSeed(Stage) : QString();
                        errorText += QStringLiteral("-") + QStringLiteral("Seed %1").arg(seed) + QStringLiteral(": ") +
                                     QStringLiteral("%1 [%2]").arg(PlacedCaption(entry), separation) +
                                     QStringLiteral("\r\n");
                    }
                    // The seed still gets the first empty position in fill order, so that every
                    // later step can rely on it being placed.
                    for (TMatchPlaceHolder* position : LotteryFillOrder)
                        if (!position->FEntryPlaceHolder) {
                            Place(entry, position);
                            break;
                        }
                }
                // Has to be read before the key is restored on the next lines.
                const bool ignored = entry->FSeparationKey == IgnoredSeparationKey;
                entry->FSeparation = separation;
                entry->FSeparationKey = key;
                entry->FSeparationExact = exact;
                // Place could not register this seed under the ignored key. Doing it now lets
                // later entries of the same value keep away from it; doing it for the other seeds
                // would count them twice.
                if (ignored)
                    NoteHeld(entry);
            }
        }
        g += n;
    }
}

void TDrawMaker::PlaceEntries(int tryNr, int& errors, QString& errorText)
{
    // Built once the seeds and byes are settled. A filled tree also tells the searches that
    // unseeded entries are being placed, which allows them to break the spread at a price.
    BuildFreeTree();
    FSpreadPlanned = CanPlanSpread();
    // Blocks that the plan cannot keep spread are charged here at once, since placing along the
    // plan no longer reports them.
    if (FSpreadPlanned)
        errors += PlanSpread(errorText);
    // Tries in the second half put the top-X entries down first, while there are still many free
    // positions. With 100 tries that is from try 51 on.
    if (SeparateTopX > 0 && tryNr > FNumTries / 2)
        for (TEntryPlaceHolder* entry : EntryPlaceHolderList)
            if (!entry->FPlacedAt && entry->FTopXRanking <= SeparateTopX)
                PlaceEntry(entry, errors, errorText);
    // PlaceEntryQuickly returns false only when it does not cover the settings. When it finds no
    // position it counts an error and returns true, leaving the entry unplaced for the last loop.
    for (TEntryPlaceHolder* entry : EntryPlaceHolderList)
        if (!entry->FPlacedAt && !PlaceEntryQuickly(entry, errors))
            PlaceEntry(entry, errors, errorText);
    // Each way of leaving an entry unplaced adds an error first, so without errors there is
    // nothing left to force.
    if (errors > 0)
        for (TEntryPlaceHolder* entry : EntryPlaceHolderList)
            if (!entry->FPlacedAt)
                ForceEntry(entry, errors);
    // An empty tree stops the seed searches of a following try from breaking the spread and turns
    // the quick path off.
    FFreeTree.clear();
    FSpreadPlanned = false;
}

// Last resort: takes the first free position in fill order without regard to separation. Its error
// comes on top of the one counted when the normal placing failed.
void TDrawMaker::ForceEntry(TEntryPlaceHolder* entry, int& errors)
{
    if (FLogging)
        LotteryLog << QStringLiteral("**ForceEntryInDraw: ") + entry->Caption(Stage);
    const int eligible = std::min(FEntryCount, RandomFillOrder.Count());
    for (int i = 0; i < eligible; ++i) {
        TMatchPlaceHolder* position = RandomFillOrder.Items()[size_t(i)];
        if (position->FEntryPlaceHolder)
            continue;
        ++errors;
        // Has to come before Place. Afterwards the position holds the entry itself, which would
        // match its own separation value.
        CountPairError(entry, position, errors);
        Place(entry, position);
        if (FLogging)
            LotteryLog << QStringLiteral("Entry placed at: ") + PlanningText(position);
        return;
    }
}

// Full search for one unseeded entry: list the candidates by the rule that fits the draw and
// settings, filter them, then take the one that comes first in RandomFillOrder. The chance thus
// lies in that order and not in a new random number. An entry without a candidate stays unplaced
// for ForceEntry.
void TDrawMaker::PlaceEntry(TEntryPlaceHolder* entry, int& errors, QString& errorText)
{
    if (FLogging)
        LotteryLog << QStringLiteral("PlaceEntryInDraw: ") + entry->Caption(Stage);
    ++FMark;
    FCandidates.clear();
    int breaks = 0;
    if (FirstDrawIsElimination()) {
        // With a plan the breaks were already charged in PlaceEntries, so breaks stays 0 on this
        // path.
        if (FSpreadPlanned)
            AddPlannedCandidates(entry);
        else if (IsQualifyingLottery())
            breaks = FindSectionPlaces(entry, errors);
        else if (SeparationOptimization == 1)
            FindFirstRoundPlaces(entry, 0, LotteryDrawOrder.Count() - 1);
        else
            breaks = FindSpreadPlaces(entry, 0, -1, 0, LotteryDrawOrder.Count() - 1, errors);
        FilterTopX(entry, NumSections());
    } else {
        FindGroupPlaces(entry, 0, -1);
    }
    if (SeparateDoublesPartners)
        FilterPartners(entry);
    if (FLogging)
        LotteryLog << CandidatesText();

    // An entry ranked 1 to SeparateTopX that finds no place costs 101 instead of 1, which steers
    // the lottery away from such tries.
    const int penalty = entry->FTopXRanking >= 1 && entry->FTopXRanking <= SeparateTopX ? 100 : 0;
    const auto errorLine = [&] {
        if (FLogging)
            errorText += QStringLiteral("-") + QStringLiteral("%1 [%2]").arg(PlacedCaption(entry), entry->FSeparation) +
                         QStringLiteral("\r\n");
    };
    if (FCandidates.empty()) {
        errors += 1 + penalty;
        if (entry->FEntry)
            errorLine();
        return;
    }
    // No free position kept the spread: the candidates break it in the fewest blocks, each an error.
    if (breaks > 0 && breaks != NoSpreadPlace) {
        errors += breaks;
        errorLine();
    }
    const int eligible = std::min(FEntryCount, RandomFillOrder.Count());
    for (int i = 0; i < eligible; ++i) {
        TMatchPlaceHolder* position = RandomFillOrder.Items()[size_t(i)];
        // The filters clear the marks of what they remove, so the mark alone tells whether a
        // position is still a candidate.
        if (position->FCandidateMark != FMark || position->FEntryPlaceHolder)
            continue;
        CountPairError(entry, position, errors);
        Place(entry, position);
        if (FLogging)
            LotteryLog << QStringLiteral("Entry placed at: ") + PlanningText(position);
        return;
    }
    // Reached when all remaining candidates are byes. FindFirstRoundPlaces and FindGroupPlaces
    // list empty positions without looking at the fill order, so this can happen there.
    errors += 1 + penalty;
    errorLine();
    if (FLogging)
        LotteryLog << QStringLiteral("!!! ERROR : Entry not placed placed");
}

// Under optimization 2, charges one error when the entry would meet its own exact value in the
// first round. The position itself is tested too, but the error is counted once at most.
void TDrawMaker::CountPairError(const TEntryPlaceHolder* entry, const TMatchPlaceHolder* position, int& errors) const
{
    if (SeparationOptimization != 2 || !FirstDrawIsElimination())
        return;
    if (HoldsExactSeparation(position, entry) ||
        (position->FPartner && HoldsExactSeparation(position->FPartner, entry)))
        ++errors;
}

// --- candidate searches

int TDrawMaker::FindSpreadPlaces(const TEntryPlaceHolder* entry, int slotCount, int slotStart, int lo, int hi,
                                 int& errors)
{
    // Goes down the halves of the draw order towards the one with fewer holders of the entry's
    // value and lists free positions once a block has no holder. The result is the number of
    // blocks whose spread is broken: 0 when it is kept, NoSpreadPlace when nothing was found.
    if (lo > hi)
        return NoSpreadPlace;
    // While the unseeded entries are placed, a half that the spread asks for but that is already full gives
    // way to the other half, at the price of one break: the try then scores it rather than passing for
    // perfect, and the lottery goes on looking for a try without.
    const bool breakable = slotStart == -1 && !FFreeTree.empty();
    // Also ends the recursion. For a single held line mid equals hi, so the way back to the lower
    // half would call the same range again; as the line is not free, the search returns here
    // first.
    if (breakable && FirstFreeIn(lo, hi) == INT_MAX)
        return NoSpreadPlace;
    const int mid = lo + (hi - lo) / 2;
    const int first = CountHeld(entry->FSeparationKey, lo, mid);
    const int second = CountHeld(entry->FSeparationKey, mid + 1, hi);
    // Both halves hold equally many, so one more may go into either. The half with fewer breaks
    // wins, and with equal breaks the candidates of both stay.
    if (first == second && first > 0) {
        const size_t start = FCandidates.size();
        const int low = FindSpreadPlaces(entry, slotCount, slotStart, lo, mid, errors);
        const size_t split = FCandidates.size();
        const int high = FindSpreadPlaces(entry, slotCount, slotStart, mid + 1, hi, errors);
        if (high < low) {
            DropCandidates(start, split);
            return high;
        }
        if (low < high)
            DropCandidates(split, FCandidates.size());
        return low;
    }
    if (first == 0 && second == 0) {
        const size_t before = FCandidates.size();
        // Within a block free of the first value the second separation decides. If it leaves no
        // position, the try pays one error and all free positions of the block count.
        if (SeparationType2 != 0) {
            FindSpreadPlaces2(entry, slotCount, slotStart, lo, hi);
            if (FCandidates.size() > before)
                return 0;
            ++errors;
        }
        AddFreeSpreadCandidates(slotCount, slotStart, lo, hi);
        return FCandidates.size() > before ? 0 : NoSpreadPlace;
    }
    const bool lowNear = first < second;
    const size_t start = FCandidates.size();
    const int nearBreaks = lowNear ? FindSpreadPlaces(entry, slotCount, slotStart, lo, mid, errors)
                                   : FindSpreadPlaces(entry, slotCount, slotStart, mid + 1, hi, errors);
    // A near half without a break cannot be beaten, as the far half costs at least one. Seeds stop
    // here in any case, even with nothing found, and PlaceSeeds then falls back itself.
    if (nearBreaks == 0 || !breakable)
        return nearBreaks;
    const size_t split = FCandidates.size();
    int farBreaks = lowNear ? FindSpreadPlaces(entry, slotCount, slotStart, mid + 1, hi, errors)
                            : FindSpreadPlaces(entry, slotCount, slotStart, lo, mid, errors);
    // Going to the fuller half breaks the spread of this block, on top of the breaks further down.
    if (farBreaks != NoSpreadPlace)
        ++farBreaks;
    // With equal cost the near half wins: near 1 against far 0 + 1 keeps the near candidates only.
    if (nearBreaks <= farBreaks) {
        DropCandidates(split, FCandidates.size());
        return nearBreaks;
    }
    DropCandidates(start, split);
    return farBreaks;
}

// Makes the same decisions as FindSpreadPlaces for unseeded entries, but returns just the breaks
// and the lowest fill-order index. The two must stay in step, or a try with the log on would be
// placed differently from one without.
TDrawMaker::TSpreadPlace TDrawMaker::BestSpreadPlace(int key, int lo, int hi) const
{
    if (lo > hi || FirstFreeIn(lo, hi) == INT_MAX)
        return {NoSpreadPlace, INT_MAX};
    const int mid = lo + (hi - lo) / 2;
    const int first = CountHeld(key, lo, mid);
    const int second = CountHeld(key, mid + 1, hi);
    // Nothing of this value in the block: each free position keeps the spread, and the lowest
    // index is the one that PlaceEntry would take first.
    if (first == 0 && second == 0)
        return {0, FirstFreeIn(lo, hi)};
    if (first == second) {
        const TSpreadPlace low = BestSpreadPlace(key, lo, mid);
        const TSpreadPlace high = BestSpreadPlace(key, mid + 1, hi);
        // Fewer breaks come first; only then does the earlier place in the fill order decide.
        if (low.Breaks != high.Breaks)
            return low.Breaks < high.Breaks ? low : high;
        return low.Index < high.Index ? low : high;
    }
    const bool lowNear = first < second;
    const TSpreadPlace nearPlace = lowNear ? BestSpreadPlace(key, lo, mid) : BestSpreadPlace(key, mid + 1, hi);
    if (nearPlace.Breaks == 0)
        return nearPlace;
    TSpreadPlace farPlace = lowNear ? BestSpreadPlace(key, mid + 1, hi) : BestSpreadPlace(key, lo, mid);
    if (farPlace.Breaks != NoSpreadPlace)
        ++farPlace.Breaks;
    return nearPlace.Breaks <= farPlace.Breaks ? nearPlace : farPlace;
}

// The common case of the optimal spread in a knock-out without a second separation, top-X or partner rule
// and without the log: the position the listed candidates would lead to, found without listing them.
bool TDrawMaker::PlaceEntryQuickly(TEntryPlaceHolder* entry, int& errors)
{
    // Each of these settings needs the candidate list itself, for filters, the second separation
    // or the log, so false sends the entry to PlaceEntry.
    if (FLogging || FFreeTree.empty() || SeparationType2 != 0 || SeparationOptimization == 1 ||
        SeparateDoublesPartners || entry->HasTopXRanking() || !FirstDrawIsElimination() || IsQualifyingLottery())
        return false;
    if (FSpreadPlanned) {
        TMatchPlaceHolder* position = NextPlannedPlace(entry);
        if (!position) {
            // The entry stays unplaced and true still ends its turn; ForceEntry deals with it
            // after the others.
            ++errors;
            return true;
        }
        CountPairError(entry, position, errors);
        Place(entry, position);
        return true;
    }
    const TSpreadPlace place = BestSpreadPlace(entry->FSeparationKey, 0, LotteryDrawOrder.Count() - 1);
    if (place.Breaks == NoSpreadPlace) {
        ++errors;
        return true;
    }
    errors += place.Breaks;
    // Index is a place in RandomFillOrder, as the free tree stores FRandomIndex.
    TMatchPlaceHolder* position = RandomFillOrder.Items()[size_t(place.Index)];
    CountPairError(entry, position, errors);
    Place(entry, position);
    return true;
}

// --- the spread planned for the whole try

struct TDrawMaker::TSpreadPlan {
    // By block (1 the whole draw-place order, 2n and 2n+1 the halves of n): what a value without a seed in
    // the block can hold, and what each value with a seed can.
    std::vector<TCountRange> Unseeded;
    std::unordered_map<int, std::vector<TCountRange>> Seeded;
    std::vector<int> BrokenKeys;  // a value for every block whose spread the plan breaks

    const std::vector<TCountRange>& RangesOf(int key) const
    {
        // Only values that have a placed entry and entries still to come get ranges of their own;
        // the others share one set, since for them a held line is just a line they cannot use.
        const auto it = Seeded.find(key);
        return it == Seeded.end() ? Unseeded : it->second;
    }
};

// The plan knows one separation value per entry and nothing of the other rules, so a second
// separation, partners, sections or an unplaced top-X entry rule it out. It is also skipped when
// no unplaced entry has a value to keep apart.
bool TDrawMaker::CanPlanSpread() const
{
    if (SeparationOptimization == 1 || SeparationType2 != 0 || SeparateDoublesPartners || !FirstDrawIsElimination() ||
        IsQualifyingLottery() || LotteryDrawOrder.Count() == 0)
        return false;
    bool separated = false;
    for (const TEntryPlaceHolder* entry : EntryPlaceHolderList) {
        if (entry->FPlacedAt)
            continue;
        if (entry->HasTopXRanking())
            return false;
        separated = separated || entry->FSeparationKey > 0;
    }
    return separated;
}

// Decides beforehand which separation value goes on which free line, from the whole draw down to
// single lines, and returns the number of blocks whose spread had to be broken. Entries then fill
// the lines of their own value. It needs the free tree and the places of the seeds.
int TDrawMaker::PlanSpread(QString& errorText)
{
    const int count = LotteryDrawOrder.Count();
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    // One key per draw place: -1 for no entry planned, 0 for an entry without a separation value,
    // above 0 the value itself.
    FPlannedKey.assign(size_t(count), -1);

    std::map<int, int> demand;
    int wanted = 0;
    for (const TEntryPlaceHolder* entry : EntryPlaceHolderList)
        if (!entry->FPlacedAt) {
            ++demand[std::max(0, entry->FSeparationKey)];
            ++wanted;
        }
    const int free = FreeCountIn(0, count - 1);
    // More entries than free positions (never in a sound try): those beyond stay without a plan and count as
    // errors when they find no position.
    for (auto it = demand.begin(); wanted > free && it != demand.end(); ++it) {
        // The map runs from the lowest key up, so entries without a value lose their plan first.
        // With demand {0: 3, 5: 4} and 5 free positions, key 0 drops to 1 and key 5 stays whole.
        const int cut = std::min(it->second, wanted - free);
        it->second -= cut;
        wanted -= cut;
    }
    std::vector<TShare> shares;
    for (const auto& [key, number] : demand)
        if (number > 0)
            shares.push_back({key, number});
    // Spare positions become a share of their own under key -1. The shares then add up exactly to
    // the free positions, which ShareOut relies on in every block.
    if (free > wanted)
        shares.push_back({-1, free - wanted});

    TSpreadPlan plan;
    size_t blocks = 2;
    // The lowest power of two that is at least twice the number of positions, so that the node
    // numbers 2n and 2n + 1 of all halvings fit into the range vectors.
    while (blocks < size_t(2 * count))
        blocks *= 2;
    const auto fill = [&](const auto& leaf, std::vector<TCountRange>& ranges) {
        ranges.assign(2 * blocks, TCountRange{});
        // The lambda is passed to itself, which is how it can recurse. It halves just as ShareOut
        // does, so a node number means the same lines in both.
        const auto walk = [&](const auto& self, size_t node, int lo, int hi) -> TCountRange {
            TCountRange range;
            if (lo == hi) {
                range = leaf(positions[size_t(lo)]);
            } else {
                const int mid = lo + (hi - lo) / 2;
                range = JoinHalves(self(self, 2 * node, lo, mid), self(self, 2 * node + 1, mid + 1, hi));
                // Two of one value on the lines of a first-round match keep the spread but meet at once.
                if (hi == lo + 1 && !range.IsEmpty())
                    range.Max = std::max(range.Min, std::min(range.Max, 1));
            }
            ranges[node] = range;
            return range;
        };
        walk(walk, 1, 0, count - 1);
    };
    const auto isFree = [this](const TMatchPlaceHolder* position) {
        return !position->FEntryPlaceHolder && position->FRandomIndex < FEntryCount;
    };
    // For a value without a seed a free line can hold one or none, and a taken line or a bye holds
    // none.
    fill([&](const TMatchPlaceHolder* position) { return isFree(position) ? TCountRange{0, 1} : TCountRange{0, 0}; },
         plan.Unseeded);
    for (const TEntryPlaceHolder* entry : EntryPlaceHolderList) {
        const int key = entry->FSeparationKey;
        // The ranges are worked out once per value, at its first placed entry, and only if more
        // entries of it are waiting.
        if (!entry->FPlacedAt || key <= 0 || !demand.count(key) || plan.Seeded.count(key))
            continue;
        fill(
            [&](const TMatchPlaceHolder* position) {
                // A line held by this value counts as exactly one, so the ranges of seeded values
                // include the seeds.
                if (const TEntryPlaceHolder* held = position->FEntryPlaceHolder)
                    return held->FSeparationKey == key ? TCountRange{1, 1} : TCountRange{0, 0};
                return isFree(position) ? TCountRange{0, 1} : TCountRange{0, 0};
            },
            plan.Seeded[key]);
    }

    ShareOut(plan, 1, 0, count - 1, shares);

    int maxKey = 0;
    for (const int key : FPlannedKey)
        maxKey = std::max(maxKey, key);
    // Turns the plan by line into a list per key for NextPlannedPlace. Key 0 has a list too, while
    // the spare lines under -1 are left out.
    FPlannedByKey.assign(size_t(maxKey) + 1, {});
    FPlannedNext.assign(size_t(maxKey) + 1, 0);
    for (int k = 0; k < count; ++k)
        if (FPlannedKey[size_t(k)] >= 0)
            FPlannedByKey[size_t(FPlannedKey[size_t(k)])].push_back(positions[size_t(k)]->FRandomIndex);
    // Sorted by place in the fill order, so NextPlannedPlace hands out the same position that
    // PlaceEntry finds by scanning that order.
    for (std::vector<int>& indexes : FPlannedByKey)
        std::sort(indexes.begin(), indexes.end());

    if (FLogging)
        for (const int key : plan.BrokenKeys)
            for (const TEntryPlaceHolder* entry : EntryPlaceHolderList)
                if (!entry->FPlacedAt && entry->FSeparationKey == key) {
                    errorText += QStringLiteral("-") +
                                 QStringLiteral("%1 [%2]").arg(PlacedCaption(entry), entry->FSeparation) +
                                 QStringLiteral("\r\n");
                    break;
                }
    return int(plan.BrokenKeys.size());
}

// Shares the free positions of the block lo..hi out among the values: how many of each go into its lower
// half follows from the value's count in the block and its seeds in each half (at most one apart), from what
// each half can hold of it, and from the free positions of each half; where several values may take one
// more, the lottery's random source chooses.
void TDrawMaker::ShareOut(TSpreadPlan& plan, int node, int lo, int hi, const std::vector<TShare>& shares)
{
    // Expects shares that add up to the free positions of the block, so an empty list means that
    // the block has no free line.
    if (shares.empty())
        return;
    if (lo == hi) {
        const TMatchPlaceHolder* position = LotteryDrawOrder.Items()[size_t(lo)];
        // One free line leaves one share with a count of 1. Its key may be -1, which keeps the
        // line without an entry.
        if (!position->FEntryPlaceHolder && position->FRandomIndex < FEntryCount)
            FPlannedKey[size_t(lo)] = shares.front().Key;
        return;
    }
    const int mid = lo + (hi - lo) / 2;
    const int lowFree = FreeCountIn(lo, mid);
    const int highFree = FreeCountIn(mid + 1, hi);
    const size_t n = shares.size();
    // Per share the count for the lower half and three widening ranges for it: the one that keeps this
    // block and the blocks below spread, the one that keeps this block spread, the one the free lines allow.
    std::vector<int> low(n);
    std::vector<std::array<TCountRange, 3>> ranges(n);
    std::vector<TCountRange> rule(n);
    for (size_t i = 0; i < n; ++i) {
        const int key = shares[i].Key;
        const int number = shares[i].Count;
        // What does not fit into the upper half must go low, and the lower half takes no more than
        // its free lines. With 3 entries, 4 free low and 2 free high the range is {1, 3}.
        const TCountRange room{std::max(0, number - highFree), std::min(number, lowFree)};
        TCountRange spread = room;
        TCountRange below = room;
        if (key > 0) {
            const int lowHeld = CountHeld(key, lo, mid);
            const int highHeld = CountHeld(key, mid + 1, hi);
            // With x going low, the halves differ by 2x - excess, which must lie between -1 and 1.
            // Three entries and no seeds give excess 3 and x from 1 to 2; with one seed in the
            // lower half excess is 2 and x is exactly 1.
            const int excess = number + highHeld - lowHeld;
            spread = Intersect(room, {-FloorHalf(1 - excess), FloorHalf(excess + 1)});
            const std::vector<TCountRange>& holds = plan.RangesOf(key);
            const TCountRange lowHolds = holds[size_t(2 * node)];
            const TCountRange highHolds = holds[size_t(2 * node + 1)];
            // Turns what each half can hold, seeds included, into limits for x. The lower half
            // gives them directly; the upper half receives highHeld + number - x, so its limits
            // swap sides.
            below = lowHolds.IsEmpty() || highHolds.IsEmpty()
                        ? TCountRange{}
                        : Intersect({lowHolds.Min - lowHeld, lowHolds.Max - lowHeld},
                                    {highHeld + number - highHolds.Max, highHeld + number - highHolds.Min});
            // The measure for a broken block. If no count can keep the spread it is an empty
            // range, so whatever is chosen counts as a break.
            rule[i] = {spread.IsEmpty() ? 0 : spread.Min, spread.IsEmpty() ? -1 : spread.Max};
        } else {
            rule[i] = room;
        }
        // Prefers to keep this block and those below spread, then this block alone, then those
        // below alone, and last takes whatever the free lines allow.
        TCountRange best = Intersect(spread, below);
        if (best.IsEmpty())
            best = spread.IsEmpty() ? Intersect(room, below) : spread;
        if (best.IsEmpty())
            best = room;
        // Each range contains the one before, so moving to a later stage only adds freedom and the
        // counts chosen so far stay valid.
        ranges[i] = {best, spread.IsEmpty() ? room : spread, room};
        // Starts at the least, so the first stage can only add. Counts go down in the later stages
        // when the minimums together exceed the free lines.
        low[i] = best.Min;
    }
    int sum = 0;
    for (const int value : low)
        sum += value;
    // Where the counts do not add up to the lower half's free positions, single positions move, drawn at
    // random, first within the narrowest ranges.
    for (size_t stage = 0; stage < 3 && sum != lowFree; ++stage) {
        const bool up = sum < lowFree;
        while (sum != lowFree) {
            int pool = 0;
            // The pool counts the single steps still open over all shares, so a share with more
            // room is more likely to be moved. With rooms 1 and 2 the pool is 3: pick 0 moves the
            // first share, picks 1 and 2 the second.
            for (size_t i = 0; i < n; ++i)
                pool += up ? std::max(0, ranges[i][stage].Max - low[i]) : std::max(0, low[i] - ranges[i][stage].Min);
            // No step is left within these ranges, so the next wider stage goes on. In the last
            // stage the shares adding up to the free lines ensures that the sum can be reached.
            if (pool == 0)
                break;
            int pick = Random(pool);
            for (size_t i = 0; i < n; ++i) {
                const int units =
                    up ? std::max(0, ranges[i][stage].Max - low[i]) : std::max(0, low[i] - ranges[i][stage].Min);
                if (pick < units) {
                    low[i] += up ? 1 : -1;
                    sum += up ? 1 : -1;
                    break;
                }
                pick -= units;
            }
        }
    }
    std::vector<TShare> lower, upper;
    for (size_t i = 0; i < n; ++i) {
        // Recorded once per value and block, and PlanSpread returns the length of this list as
        // errors. Entries without a value and spare lines cannot break anything.
        if (shares[i].Key > 0 && (low[i] < rule[i].Min || low[i] > rule[i].Max))
            plan.BrokenKeys.push_back(shares[i].Key);
        // The parts add up to the free lines of their halves again, as the next level expects, and
        // shares of zero are dropped.
        if (low[i] > 0)
            lower.push_back({shares[i].Key, low[i]});
        if (shares[i].Count - low[i] > 0)
            upper.push_back({shares[i].Key, shares[i].Count - low[i]});
    }
    ShareOut(plan, 2 * node, lo, mid, lower);
    ShareOut(plan, 2 * node + 1, mid + 1, hi, upper);
}

// Lists the free lines planned for the entry's value, so any entry of that value may take any of
// them. Entries without a value use the lines under key 0.
void TDrawMaker::AddPlannedCandidates(const TEntryPlaceHolder* entry)
{
    const int key = std::max(0, entry->FSeparationKey);
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    for (size_t k = 0; k < positions.size() && k < FPlannedKey.size(); ++k)
        if (FPlannedKey[k] == key && !positions[k]->FEntryPlaceHolder)
            AddCandidate(positions[k]);
}

TMatchPlaceHolder* TDrawMaker::NextPlannedPlace(const TEntryPlaceHolder* entry)
{
    const size_t key = size_t(std::max(0, entry->FSeparationKey));
    // A key above all planned ones has no line, for example when its entries were cut from the
    // demand.
    if (key >= FPlannedByKey.size())
        return nullptr;
    const std::vector<int>& indexes = FPlannedByKey[key];
    size_t& next = FPlannedNext[key];
    // The cursor skips lines that are taken and stays on the one returned until it is filled.
    // Nothing empties a position while entries are being placed, so it does not have to go back.
    while (next < indexes.size()) {
        TMatchPlaceHolder* position = RandomFillOrder.Items()[size_t(indexes[next])];
        if (!position->FEntryPlaceHolder)
            return position;
        ++next;
    }
    return nullptr;
}

// The free positions of the range that can take an entry this try and lie in the slots.
void TDrawMaker::AddFreeSpreadCandidates(int slotCount, int slotStart, int lo, int hi)
{
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    for (int k = lo; k <= hi; ++k) {
        TMatchPlaceHolder* position = positions[size_t(k)];
        // The test against FEntryCount keeps this try's byes out of the list, for seeds as well as
        // for unseeded entries.
        if (!position->FEntryPlaceHolder && position->FRandomIndex < FEntryCount &&
            InSlot(position, slotCount, slotStart))
            AddCandidate(position);
    }
}

void TDrawMaker::FindSpreadPlaces2(const TEntryPlaceHolder* entry, int slotCount, int slotStart, int lo, int hi)
{
    if (lo > hi)
        return;
    // Descends like FindSpreadPlaces but by the second separation value, counting holders line by
    // line. It does not turn back to a fuller half, so it may add nothing, and the caller then
    // pays an error and takes the whole block.
    const int mid = lo + (hi - lo) / 2;
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    int first = 0, second = 0;
    if (entry->FSeparation2Key != 0)
        for (int k = lo; k <= hi; ++k)
            if (HoldsSameSeparation2(positions[size_t(k)], entry))
                ++(k <= mid ? first : second);
    if (first == second && first > 0) {
        FindSpreadPlaces2(entry, slotCount, slotStart, lo, mid);
        FindSpreadPlaces2(entry, slotCount, slotStart, mid + 1, hi);
    } else if (first == 0 && second == 0) {
        AddFreeSpreadCandidates(slotCount, slotStart, lo, hi);
    } else if (first < second) {
        FindSpreadPlaces2(entry, slotCount, slotStart, lo, mid);
    } else {
        FindSpreadPlaces2(entry, slotCount, slotStart, mid + 1, hi);
    }
}

void TDrawMaker::FindFirstRoundPlaces(const TEntryPlaceHolder* entry, int lo, int hi)
{
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    // Takes neighbouring places as the two lines of a first-round match, so lo has to be the first
    // line of a match. Only the two lines themselves are checked; the rest of the draw does not
    // matter in this mode.
    for (int k = lo; k < hi; k += 2) {
        TMatchPlaceHolder* a = positions[size_t(k)];
        TMatchPlaceHolder* b = positions[size_t(k + 1)];
        if (HoldsSameSeparation(a, entry) || HoldsSameSeparation(b, entry))
            continue;
        if (!a->FEntryPlaceHolder)
            AddCandidate(a);
        if (!b->FEntryPlaceHolder)
            AddCandidate(b);
    }
}

int TDrawMaker::FindSectionPlaces(const TEntryPlaceHolder* entry, int& errors)
{
    const TDraw* draw = FirstDraw();
    const int sections = std::max(1, draw->FDrawEndSize);
    const int perSection = std::max(1, draw->FDrawSize / sections);
    const int byes = RandomFillOrder.Count() - FEntryCount;
    // The tail of the fill order from FEntryCount on holds the byes; they are flagged each time an
    // entry is searched for.
    for (int i = std::max(0, RandomFillOrder.Count() - byes); i < RandomFillOrder.Count(); ++i)
        RandomFillOrder.Items()[size_t(i)]->FHasBye = 1;

    std::vector<int> counts(size_t(sections), 0), from(size_t(sections), -1), to(size_t(sections), -1);
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    for (int k = 0; k < int(positions.size()); ++k) {
        const int section = std::clamp((positions[size_t(k)]->FLine - 1) / perSection, 0, sections - 1);
        if (from[size_t(section)] < 0)
            from[size_t(section)] = k;
        // from and to are handed on as one block, so the positions of a section have to lie next
        // to each other in the draw order.
        to[size_t(section)] = k;
        if (HoldsExactSeparation(positions[size_t(k)], entry))
            ++counts[size_t(section)];
    }
    const int fewest = *std::min_element(counts.begin(), counts.end());
    // The sections that keep the spread, or else those that break it in the fewest blocks.
    int breaks = 0;
    if (SeparationOptimization != 1)
        breaks = NoSpreadPlace;
    for (int s = 0; s < sections; ++s) {
        if (from[size_t(s)] < 0)
            continue;
        if (SeparationOptimization == 1) {
            FindFirstRoundPlaces(entry, from[size_t(s)], to[size_t(s)]);
        } else if (counts[size_t(s)] == fewest) {
            const size_t start = FCandidates.size();
            const int sectionBreaks = FindSpreadPlaces(entry, 0, -1, from[size_t(s)], to[size_t(s)], errors);
            // Fewer breaks than so far throw out all earlier candidates, more breaks throw out the
            // new ones, and equal breaks keep both, so the final choice is open between equally
            // good sections.
            if (sectionBreaks < breaks) {
                DropCandidates(0, start);
                breaks = sectionBreaks;
            } else if (sectionBreaks > breaks) {
                DropCandidates(start, FCandidates.size());
            }
        }
    }
    return breaks;
}

void TDrawMaker::FindQualifyingPlaces(const TEntryPlaceHolder* entry, int slotCount, int slotStart, int& errors)
{
    const TDraw* draw = FirstDraw();
    const int sections = std::max(1, draw->FDrawEndSize);
    // The sections are cut out of the draw order by index here, not by line number as in
    // FindSectionPlaces.
    int perSection = std::max(1, draw->FDrawSize / sections);
    if (Consolation)
        perSection = std::max(1, perSection / 2);
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    const int count = int(positions.size());
    std::vector<int> counts(size_t(sections), 0);
    for (int s = 0; s < sections; ++s)
        for (int k = perSection * s; k < std::min(count, perSection * (s + 1)); ++k)
            if (HoldsSameSeparation(positions[size_t(k)], entry))
                ++counts[size_t(s)];
    // Tries sections from the fewest holders of the value upwards and stops at the first level
    // that gives a candidate. Counts 0, 1, 1, 2 try level 0 and then 1; the fullest level is left
    // out, and PlaceSeeds falls back instead.
    const int lo = *std::min_element(counts.begin(), counts.end());
    int hi = *std::max_element(counts.begin(), counts.end());
    // With equal counts the loop below would not run at all; the added one lets it try that single
    // level.
    if (hi == lo)
        hi = lo + 1;
    for (int k = lo; k < hi && FCandidates.empty(); ++k)
        for (int s = 0; s < sections; ++s)
            if (counts[size_t(s)] == k)
                FindSpreadPlaces(entry, slotCount, slotStart, perSection * s, std::min(count, perSection * (s + 1)) - 1,
                                 errors);
}

void TDrawMaker::GetGroupOrder(TGroupOrder& order) const
{
    const TDrawList& draws = *Stage->FDrawList;
    order.Groups.clear();
    order.Target = nullptr;
    if (draws.Count() > 1) {
        // The groups feed one knock-out draw when each winner is linked into it.
        std::unordered_map<const TMatch*, const TDraw*> winnerLines;
        bool oneTarget = true;
        for (const TDraw* draw : draws) {
            // A group without links neither helps nor prevents a common target.
            if (draw->FLinks->IsEmpty())
                continue;
            const TLink* winner = draw->FLinks->FindRanking(1);
            if (!winner || winner->FMatches->IsEmpty()) {
                oneTarget = false;
                break;
            }
            for (const TMatch* row : *winner->FMatches) {
                // One winner line outside a knock-out draw, or in a second one, is enough to give
                // up the order by target.
                if (!row->FDraw || !row->FDraw->IsElimination() || (order.Target && order.Target != row->FDraw)) {
                    oneTarget = false;
                    break;
                }
                order.Target = row->FDraw;
                winnerLines[row] = draw;
            }
        }
        if (oneTarget && order.Target) {
            // Walks the target by line, so the places of the groups follow the knock-out draw and
            // not the order of the groups in the stage.
            for (int line = 1; line <= order.Target->FDrawSize; ++line)
                if (const TMatch* row = order.Target->EntryMatchByLineNr(line)) {
                    const auto it = winnerLines.find(row);
                    order.Groups.push_back(it == winnerLines.end() ? nullptr : it->second);
                }
            return;
        }
        // May already have been set by groups checked before the one that failed, and callers take
        // a non-null Target as the sign of a common draw.
        order.Target = nullptr;
    }
    order.Groups.assign(draws.begin(), draws.end());
}

void TDrawMaker::FindGroupPlaces(const TEntryPlaceHolder* entry, int slotCount, int slotStart)
{
    TGroupOrder order;
    GetGroupOrder(order);
    // With a common knock-out draw the entries of one value go to groups whose winners meet late;
    // otherwise it is enough to even out their number per group.
    if (order.Target && Edition() != 6) {
        FindGroupSpreadPlaces(entry, order, slotCount, slotStart, 0, int(order.Groups.size()) - 1);
        return;
    }
    const std::vector<TMatchPlaceHolder*>& all = RandomFillOrder.Items();
    int from = 0, to = int(all.size()) - 1;
    if (slotStart >= 1) {
        // Seeds are limited to the run of fill-order places of their group, which also limits the
        // draws that are compared.
        from = slotStart;
        to = std::min(to, slotStart + slotCount - 1);
    }
    // Only draws that occur in the range get a counter, so groups without a slot for this seed do
    // not lower the minimum.
    std::unordered_map<const TDraw*, int> counts;
    for (int i = from; i <= to; ++i)
        if (all[size_t(i)]->FMatch)
            counts.emplace(all[size_t(i)]->FMatch->FDraw, 0);
    if (counts.empty())
        return;
    // Counts over all positions, not just those in the range, as a group's earlier entries may
    // stand outside the slots.
    for (const TMatchPlaceHolder* position : LotteryDrawOrder)
        if (position->FMatch && HoldsExactSeparation(position, entry)) {
            const auto it = counts.find(position->FMatch->FDraw);
            if (it != counts.end())
                ++it->second;
        }
    int lo = INT_MAX, hi = 0;
    for (const auto& [draw, count] : counts) {
        lo = std::min(lo, count);
        hi = std::max(hi, count);
    }
    if (hi == lo)
        hi = lo + 1;
    // Goes from the groups with the fewest holders upwards until one has an empty position. Groups
    // at the highest count are tried only when all counts are equal.
    for (int k = lo; k < hi && FCandidates.empty(); ++k)
        for (int i = from; i <= to; ++i) {
            TMatchPlaceHolder* position = all[size_t(i)];
            if (!position->FEntryPlaceHolder && position->FMatch && counts[position->FMatch->FDraw] == k)
                AddCandidate(position);
        }
}

// The halving of FindSpreadPlaces applied to places of groups instead of lines. A single group
// that already holds the value leads to an empty upper half and gives no candidate, so the caller
// counts an error.
void TDrawMaker::FindGroupSpreadPlaces(const TEntryPlaceHolder* entry, const TGroupOrder& order, int slotCount,
                                       int slotStart, int lo, int hi)
{
    if (lo > hi)
        return;
    const int mid = lo + (hi - lo) / 2;
    const auto placeOf = [&](const TDraw* draw) {
        const auto it = std::find(order.Groups.begin(), order.Groups.end(), draw);
        // A group that is not in the order gets -1, which falls into neither half and is never in
        // lo..hi.
        return it == order.Groups.end() ? -1 : int(it - order.Groups.begin());
    };
    int first = 0, second = 0;
    // Without a separation type both counts stay 0, so all empty positions within the slots and
    // places qualify.
    if (SeparationType != 0)
        for (const TMatchPlaceHolder* position : LotteryDrawOrder)
            if (position->FMatch && HoldsExactSeparation(position, entry)) {
                const int place = placeOf(position->FMatch->FDraw);
                if (place >= lo && place <= mid)
                    ++first;
                else if (place > mid && place <= hi)
                    ++second;
            }
    if (first == second && first > 0) {
        FindGroupSpreadPlaces(entry, order, slotCount, slotStart, lo, mid);
        FindGroupSpreadPlaces(entry, order, slotCount, slotStart, mid + 1, hi);
    } else if (first == 0 && second == 0) {
        for (TMatchPlaceHolder* position : LotteryDrawOrder) {
            if (position->FEntryPlaceHolder || !position->FMatch || !InSlot(position, slotCount, slotStart))
                continue;
            const int place = placeOf(position->FMatch->FDraw);
            if (place >= lo && place <= hi)
                AddCandidate(position);
        }
    } else if (first < second) {
        FindGroupSpreadPlaces(entry, order, slotCount, slotStart, lo, mid);
    } else {
        FindGroupSpreadPlaces(entry, order, slotCount, slotStart, mid + 1, hi);
    }
}

// --- filters

void TDrawMaker::FilterTopX(const TEntryPlaceHolder* entry, int sections)
{
    // Keeps top-ranked entries of one separation value in different parts of the draw. It may
    // remove every candidate, which the caller then scores as an entry without a place.
    if (!entry->HasTopXRanking() || FCandidates.empty())
        return;
    const int total = LotteryFillOrder.Count();
    int parts = std::max(2, sections);
    // Five rounds with parts of half the size each time. With 64 positions and ranking 3, the
    // halves are skipped as 3 > 2; then quarters of 16 positions are barred if they hold an entry
    // of the same value ranked 4 or better, then eighths against the best 8.
    for (int round = 0; round < 5; ++round, parts *= 2) {
        const int partSize = total / parts;
        if (partSize <= 1 || entry->FTopXRanking > parts)
            continue;
        // One more element than full parts, because the rest of an uneven division falls behind
        // them: 10 positions in parts of 2 can give index 4, and in parts of 3 index 3.
        std::vector<bool> marked(size_t(total / partSize + 1), false);
        for (const TMatchPlaceHolder* position : LotteryDrawOrder) {
            const TEntryPlaceHolder* other = position->FEntryPlaceHolder;
            if (other && HoldsSameSeparation(position, entry) && other->HasTopXRanking() &&
                other->FTopXRanking <= parts)
                marked[size_t(position->FDrawIndex / partSize)] = true;
        }
        std::erase_if(FCandidates, [&](TMatchPlaceHolder* position) {
            if (!marked[size_t(position->FDrawIndex / partSize)])
                return false;
            // Without this PlaceEntry would still accept the removed position, as it looks at the
            // mark and not at the list.
            position->FCandidateMark = 0;
            return true;
        });
    }
}

void TDrawMaker::FilterPartners(const TEntryPlaceHolder* entry)
{
    // Works from the entry's first player; an entry place without one is not filtered.
    const TPlayer* player = entry->FEntry ? entry->FEntry->FPlayer1 : nullptr;
    if (!player || FCandidates.empty())
        return;
    std::vector<const TPlayer*> partners;
    // Gathers both players of every entry that this player has, which covers the partners. The
    // player is in the list too.
    for (const TEntry* own : *player->FEntries) {
        if (own->FPlayer1)
            partners.push_back(own->FPlayer1);
        if (own->FPlayer2)
            partners.push_back(own->FPlayer2);
    }
    const std::vector<TMatchPlaceHolder*>& positions = LotteryDrawOrder.Items();
    std::erase_if(FCandidates, [&](TMatchPlaceHolder* position) {
        const int index = position->FDrawIndex;
        // The lines of a first-round match are an even index and the next odd one, so 6 and 7 face
        // each other. A last line without a counterpart is kept.
        const int opponentIndex = index % 2 == 1 ? index - 1 : index + 1;
        if (opponentIndex < 0 || opponentIndex >= int(positions.size()))
            return false;
        // Only an opponent already placed can be checked. When the partner is placed later, the
        // same test runs from the other side.
        const TEntryPlaceHolder* opponent = positions[size_t(opponentIndex)]->FEntryPlaceHolder;
        const TPlayer* opponentPlayer = opponent && opponent->FEntry ? opponent->FEntry->FPlayer1 : nullptr;
        if (!opponentPlayer || std::find(partners.begin(), partners.end(), opponentPlayer) == partners.end())
            return false;
        position->FCandidateMark = 0;
        return true;
    });
}
