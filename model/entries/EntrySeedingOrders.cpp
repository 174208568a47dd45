// The orders that choose an event's seeds, and the orders of the entry views and printed lists.
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <cmath>

namespace {

// Compares entries two at a time, where a negative result puts the first entry ahead and zero
// passes the decision to the next key. The Compare methods each hold one seeding rule, built on
// small helpers that read ranks or points from the players. The Sort methods chain such rules,
// many of them with the event as first key, and hand the chain to ExchangeSort, which reorders the
// list itself. Lower ranks go first but higher points do, so the order of the operands matters in
// each rule. Orders that respect existing seeds share SortEntrySeedsThen.
constexpr int SeedingRankSubstitute = 999999;

bool EntryIsDoubles(const TEntry* e)
{
    return e->FEvent && e->FEvent->IsDoubles();
}

// The larger first; equal within 1e-16 of the smaller magnitude (at least 1e-16).
int CompareLargerPointsFirst(double a, double b)
{
    // When one value is 0 the smaller magnitude is 0 too, and the outer max keeps the tolerance at
    // 1e-16.
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-16, 1e-16);
    if (std::fabs(a - b) <= tolerance)
        return 0;
    // The sign is the reverse of a rank comparison: 12.5 against 10 gives -1, so the higher points
    // lead.
    return a > b ? -1 : 1;
}

// The three steps of a pair's seed rank: more ranked players first, then the lower sum, then the better
// single rank. `unranked` stands for a missing rank in the sum and in the best rank.
int ComparePairSeedRanks(int a1, int a2, int b1, int b2, int unrankedInSum)
{
    // Only a positive rank counts as ranked; zero stands for a missing rank or a missing player.
    const auto ranked = [](int r1, int r2) { return int(r1 > 0) + int(r2 > 0); };
    const auto inSum = [unrankedInSum](int r) { return r > 0 ? r : unrankedInSum; };
    const auto best = [](int r1, int r2) {
        return std::min(r1 > 0 ? r1 : SeedingRankSubstitute, r2 > 0 ? r2 : SeedingRankSubstitute);
    };
    // The second pair is passed first so that the higher count leads: ranks 800 and 900 go ahead
    // of rank 1 with an unranked partner.
    if (const int byRanked = CompareValues(ranked(b1, b2), ranked(a1, a2)))
        return byRanked;
    // Both pairs have equally many ranked players by now, so the substitute adds the same amount
    // to either sum and only the real ranks decide.
    if (const int bySum = CompareValues(inSum(a1) + inSum(a2), inSum(b1) + inSum(b2)))
        return bySum;
    // Settles equal sums: 10 and 30 go ahead of 20 and 20, because the best single rank is 10
    // against 20.
    return CompareValues(best(a1, a2), best(b1, b2));
}

// Calls the given player method with the entry's event. A missing partner yields 0, which
// ComparePairSeedRanks takes as unranked.
int PairPlayerValue(const TEntry* e, const TPlayer* p, int (TPlayer::*value)(const TEvent*) const)
{
    return p ? (p->*value)(e->FEvent) : 0;
}

// 1 pro-ranked, 2 ranked by the federation only, 999 neither.
int SeedRankingSource(const TPlayer* p)
{
    // The professional rank is tested first, so a player holding both kinds belongs to source 1
    // even when the federation rank is the better number.
    if (p->FProRanking1 > 0)
        return 1;
    if (p->FRanking1 > 0)
        return 2;
    return 999;
}

// The pair's sum that orders pairs of one professional doubles seeding priority.
int DoublesSeedPrioritySum(const TEntry* e, const QString& priority)
{
    // Adds one value per player, with 0 for an empty place, so the branches below differ only in
    // which rank they read.
    const auto sum = [e](const auto& value) {
        return (e->FPlayer1 ? value(e->FPlayer1) : 0) + (e->FPlayer2 ? value(e->FPlayer2) : 0);
    };
    if (priority == QLatin1String("A"))
        return sum([](const TPlayer* p) { return p->FProRanking2; });
    // The fallback is chosen per player: a professional rank of 40 and a partner with none but a
    // federation rank of 12 sum to 52.
    if (priority == QLatin1String("B"))
        return sum([](const TPlayer* p) { return p->FProRanking2 != 0 ? p->FProRanking2 : p->FRanking2; });
    if (priority == QLatin1String("C"))
        return sum([](const TPlayer* p) { return p->FRanking2; });
    // For any other priority the sums are equal, and such pairs tie.
    return 0;
}

int SinglesMainDrawPlaces(const TEntry* e)
{
    int mainDraw = 0;
    int qualOrWildCard = 0;
    // The call fills both counts by reference; only the main draw count serves as a key here.
    e->JuniorDoublesNumMainDraw(mainDraw, qualOrWildCard);
    return mainDraw;
}

// Senior seeding: pairs by their points; singles by points, age group and senior rank.
int CompareSeniorSeeding(const TEntryList& list, const TEntry* a, const TEntry* b)
{
    // The first entry alone picks the branch, so both entries must be of the same kind, singles or
    // doubles.
    if (EntryIsDoubles(a))
        return list.CompareSeedPointsSeniorDoubles(a, b);
    // Age group and senior rank are consulted only while the earlier key ties, so they never
    // override a difference in points.
    int result = list.CompareSeedPointsSenior(a, b);
    if (result == 0)
        result = list.CompareAgeGroup(a, b);
    return result != 0 ? result : list.CompareSeedRankingSenior(a, b);
}

int CompareSeedInListStage(const TEntryList& list, const TEntry* a, const TEntry* b)
{
    return list.CompareInStage(a, b, CompareStageEntrySeed);
}

// The event order, the seeds of the list's stage (unseeded last), then the method's own keys.
template <class... Keys> void SortEntrySeedsThen(TEntryList& list, Keys... keys)
{
    // CompareInStage belongs to the list, so the seed key captures the list to fit the two-entry
    // form of the other keys.
    const auto seed = [&list](const TEntry* a, const TEntry* b) { return CompareSeedInListStage(list, a, b); };
    // The keys are tried in the order given and the first difference wins. The caller's keys
    // therefore matter only between entries of equal event order and equal seed.
    list.ExchangeSort([seed, keys...](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, seed, keys...);
    });
}

} // namespace

// Both entries must have a first player. Equal ranks for their events are settled by gender.
int TEntryList::CompareSeedRankWheel(const TEntry* Entry1, const TEntry* Entry2) const
{
    const auto rank = [](const TEntry* e) { return RankOrLast(e->FPlayer1->WheelSeedRank(e->FEvent)); };
    if (const int byRank = CompareValues(rank(Entry1), rank(Entry2)))
        return byRank;
    return CompareGender(Entry1, Entry2);
}

// Reads both players' wheel ranks for the entry's event and leaves the order to the three pair
// steps, with 0 for a missing rank in the sum.
int TEntryList::CompareSeedRankWheelDoubles(const TEntry* Entry1, const TEntry* Entry2) const
{
    const auto rank = [](const TEntry* e, const TPlayer* p) { return PairPlayerValue(e, p, &TPlayer::WheelSeedRank); };
    return ComparePairSeedRanks(rank(Entry1, Entry1->FPlayer1), rank(Entry1, Entry1->FPlayer2),
                                rank(Entry2, Entry2->FPlayer1), rank(Entry2, Entry2->FPlayer2), 0);
}

int TEntryList::CompareSeedRankBeach(const TEntry* Entry1, const TEntry* Entry2) const
{
    const auto rank = [](const TEntry* e) {
        // An entry without a player gets 999999 and so falls behind the ordinary ranks.
        return e->FPlayer1 ? RankOrLast(e->FPlayer1->BeachSeedRank(e->FEvent)) : SeedingRankSubstitute;
    };
    return CompareValues(rank(Entry1), rank(Entry2));
}

int TEntryList::CompareSeedRankBeachDoubles(const TEntry* Entry1, const TEntry* Entry2) const
{
    // Pairs are ranked by EventRanking, whereas the singles comparison above reads BeachSeedRank;
    // a change to one does not carry over to the other.
    const auto rank = [](const TEntry* e, const TPlayer* p) { return PairPlayerValue(e, p, &TPlayer::EventRanking); };
    return ComparePairSeedRanks(rank(Entry1, Entry1->FPlayer1), rank(Entry1, Entry1->FPlayer2),
                                rank(Entry2, Entry2->FPlayer1), rank(Entry2, Entry2->FPlayer2), SeedingRankSubstitute);
}

// Orders pairs by their summed points and then by how many of the two hold points. Pairs of 30 and
// 30 and of 60 and 0 both sum to 60, but the first leads with two holders against one.
int TEntryList::CompareSeedPointsSeniorDoubles(const TEntry* Entry1, const TEntry* Entry2) const
{
    struct PairPoints {
        double sum = 0;
        int holders = 0;
    };
    const auto points = [](const TEntry* e) {
        PairPoints result;
        for (const TPlayer* p : {e->FPlayer1, e->FPlayer2}) {
            const double value = p ? p->SeniorSeedPointsDoubles(e->FEvent) : 0;
            result.sum += value;
            // The comparison adds 1 for a player with points and 0 otherwise.
            result.holders += value > 0;
        }
        return result;
    };
    const PairPoints a = points(Entry1);
    const PairPoints b = points(Entry2);
    if (const int bySum = CompareLargerPointsFirst(a.sum, b.sum))
        return bySum;
    return CompareValues(b.holders, a.holders);
}

// Has no key of its own, so any change to CompareSeedRankingBySource changes this order as well.
int TEntryList::CompareSeedRankingPROQvf(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareSeedRankingBySource(Entry1, Entry2);
}

int TEntryList::CompareSeedRankingBySource(const TEntry* Entry1, const TEntry* Entry2) const
{
    const TPlayer* p1 = Entry1->FPlayer1;
    const TPlayer* p2 = Entry2->FPlayer1;
    const int source = SeedRankingSource(p1);
    // Ranks from different lists are never weighed against each other: professional rank 400 goes
    // ahead of federation rank 3, since 1 - 2 is negative.
    if (const int bySource = source - SeedRankingSource(p2))
        return bySource;
    switch (source) {
    case 1:
        return RankOrLast(p1->FProRanking1) - RankOrLast(p2->FProRanking1);
    case 2:
        return RankOrLast(p1->FRanking1) - RankOrLast(p2->FRanking1);
    // Neither player is ranked, so the entries tie and a later key has to separate them.
    default:
        return 0;
    }
}

// Orders pairs by priority text, A before B before C, and within one priority by the lower sum.
int TEntryList::CompareSeedRankingPROQvfDoubles(const TEntry* Entry1, const TEntry* Entry2) const
{
    const QString priority = Entry1->QVFProDoublesSeedPrio();
    if (const int byPriority = CompareText(priority, Entry2->QVFProDoublesSeedPrio()))
        return byPriority;
    // The priorities are equal here, so the first entry's priority selects the ranks for both
    // sums.
    return DoublesSeedPrioritySum(Entry1, priority) - DoublesSeedPrioritySum(Entry2, priority);
}

int TEntryList::CompareJuniorDoublesSeedRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    // Outside edition 2 the combined junior rank is the only key; edition 2 puts the ranking group
    // before it and the combined professional rank after it.
    if (Edition() != 2)
        return RankOrLast(Entry1->CombinedRankingJunior()) - RankOrLast(Entry2->CombinedRankingJunior());
    int result = Entry1->CombinedJuniorRankingGroup() - Entry2->CombinedJuniorRankingGroup();
    if (result == 0)
        result = Entry1->CombinedRankingJunior() - Entry2->CombinedRankingJunior();
    if (result == 0)
        result = Entry1->CombinedRankingPro() - Entry2->CombinedRankingPro();
    return result;
}

int TEntryList::CompareJuniorDoublesGroupRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    // The operands are swapped in this key and the next so that the larger count leads: two main
    // draw places against one give 1 - 2, which is negative.
    int result = SinglesMainDrawPlaces(Entry2) - SinglesMainDrawPlaces(Entry1);
    if (result == 0)
        result = Entry2->JuniorDoublesNumRanked() - Entry1->JuniorDoublesNumRanked();
    // From here on lower values lead. These last three keys are the values SeedTieBreakKeyOf takes
    // for a pair, so pairs still equal at the end also share a tie-break key.
    if (result == 0)
        result = Entry1->CombinedJuniorRankingGroup() - Entry2->CombinedJuniorRankingGroup();
    if (result == 0)
        result = Entry1->CombinedSeedRankingJunior() - Entry2->CombinedSeedRankingJunior();
    if (result == 0)
        result = Entry1->CombinedSeedRankingPro() - Entry2->CombinedSeedRankingPro();
    return result;
}

// Seeding orders.

void TEntryList::SortSeedRanking()
{
    // Seeded entries keep their place at the head of the event; ranking, then rating, orders those
    // without a seed.
    SortEntrySeedsThen(*this, CompareEntryRanking, CompareEntryRating);
}

void TEntryList::SortSeedPoints()
{
    // Here ranking separates equal points, while SortPoints, which ignores seeds, uses the rating
    // for that.
    SortEntrySeedsThen(*this, CompareEntryPoints, CompareEntryRanking);
}

void TEntryList::SortSeedRating()
{
    SortEntrySeedsThen(*this, CompareEntryRating, CompareEntryRanking);
}

// Keeps existing seeds in front and applies the senior rules behind them, unlike
// SortSeniorSeedPoints, which does not look at the seeds.
void TEntryList::SortSeedSeniorPoints()
{
    const auto senior = [this](const TEntry* a, const TEntry* b) { return CompareSeniorSeeding(*this, a, b); };
    SortEntrySeedsThen(*this, senior, CompareEntryName);
}

// Orders purely by the senior rules, without event or existing seeds, so the list should hold
// entries of one kind.
void TEntryList::SortSeniorSeedPoints()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        int result = CompareSeniorSeeding(*this, a, b);
        // The stage's tie-break decides only between entries the senior rules leave equal; the
        // name comes last, to keep remaining ties in a repeatable order.
        if (result == 0)
            result = CompareInStage(a, b, CompareStageEntrySeedTB);
        return result != 0 ? result : CompareEntryName(a, b);
    });
}

void TEntryList::SortVendraSeedOrder()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        // Pairs use the junior doubles rule, which itself depends on the edition; singles use the
        // junior seed rank. The event is not a key.
        const int result = EntryIsDoubles(a) ? CompareJuniorDoublesSeedRanking(a, b) : CompareSeedRankingJunior(a, b);
        return result != 0 ? result : CompareEntryName(a, b);
    });
}

void TEntryList::SortQVFRanking()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        // There is no further key, so entries equal in this ranking stay tied.
        return EntryIsDoubles(a) ? CompareCombinedSeedRanking(a, b) : CompareEntryRanking(a, b);
    });
}

void TEntryList::SortTSACombinedRanking()
{
    // The category is taken from the first entry, so an empty list has to leave before First is
    // used.
    if (IsEmpty())
        return;
    const TTournament* t = First()->GetTournament();
    const TEvent* event = First()->FEvent;
    // One category, found by the gender of the first entry's event, serves the whole list; entries
    // of other events are ranked by it too.
    const TRankingCategory* category =
        t && event ? t->RankingCategories->FindCategory(event->FGender, 0, 0, 0, 0, 0, nullptr, nullptr) : nullptr;
    const auto rank = [category](const TEntry* e) {
        const TRankingEntry* found = e->FPlayer1 ? e->FPlayer1->FRankingEntries->FindCategory(category) : nullptr;
        // An entry with no player or no ranking in the category gets 999999 and sorts behind the
        // ranked ones of its event.
        return found ? found->FRank : SeedingRankSubstitute;
    };
    ExchangeSort([&rank](const TEntry* a, const TEntry* b) {
        const int result = CompareEntryEventOrder(a, b);
        return result != 0 ? result : CompareValues(rank(a), rank(b));
    });
}

void TEntryList::SortRanking()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryRanking, CompareEntryRating);
    });
}

void TEntryList::SortRatingRanking()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryRating, CompareEntryRanking);
    });
}

void TEntryList::SortRatingRecentForm()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        const int result = FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryRating);
        // Recent form counts only between entries of the same event order and equal rating.
        return result != 0 ? result : CompareRecentForm(a, b);
    });
}

void TEntryList::SortAvgRating()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        int result = CompareEntryEventOrder(a, b);
        if (result == 0)
            result = CompareAvgRating(a, b);
        // The entry ranking separates equal averages within an event.
        return result != 0 ? result : CompareEntryRanking(a, b);
    });
}

void TEntryList::SortPoints()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryPoints, CompareEntryRating);
    });
}

void TEntryList::SortQVR()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryQVR);
    });
}

void TEntryList::SortLevel()
{
    // The level orders only entries that the seeds leave equal; a seeded entry stays ahead of an
    // unseeded one of any level.
    SortEntrySeedsThen(*this, CompareEntryLevel);
}

// List orders.

void TEntryList::SortName()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        // The player ID separates namesakes within an event.
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryName, CompareEntryPlayerID);
    });
}

// Leaves the event out, so the entries of one player in several events come together.
void TEntryList::SortPlayerName()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryName, CompareEntryPlayerID);
    });
}

void TEntryList::SortNr()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryPlayerID);
    });
}

void TEntryList::SortState()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryState, CompareEntryName);
    });
}

void TEntryList::SortEntryDate()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        // Entries made on the same date follow the player ID rather than the name.
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryEntryDate, CompareEntryPlayerID);
    });
}

void TEntryList::SortClub()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryClub, CompareEntryName);
    });
}

void TEntryList::SortClubPlayer()
{
    // Across events: a club's players stand together whatever they entered.
    ExchangeSort(
        [](const TEntry* a, const TEntry* b) { return FirstKeyDifference(a, b, CompareEntryClub, CompareEntryName); });
}

// CalculateNationalOrder numbers entries in this order, so a change to these keys changes the
// national order numbers. Ranking stands directly after country for that reason: it sets who comes
// first within a country.
void TEntryList::SortCountry()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryCountry, CompareEntryRanking,
                                  CompareEntryState, CompareEntryName);
    });
}

// The same chain as SortCountry with the county in place of the country.
void TEntryList::SortCounty()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryCounty, CompareEntryRanking,
                                  CompareEntryState, CompareEntryName);
    });
}

void TEntryList::SortDistrict()
{
    ExchangeSort([](const TEntry* a, const TEntry* b) {
        // Clubs are kept together within their district, and names are ordered within the club.
        return FirstKeyDifference(a, b, CompareEntryEventOrder, CompareEntryDistrict, CompareEntryClub,
                                  CompareEntryName);
    });
}

void TEntryList::SortFinalPosition()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        const int result = CompareEntryEventOrder(a, b);
        return result != 0 ? result : CompareFinalPosition(a, b);
    });
}

void TEntryList::SortDrawFinalPosition(const TStage* Stage)
{
    ExchangeSort([Stage](const TEntry* a, const TEntry* b) {
        const TDrawFinalPosition* pa = a ? a->StageFinalPosition(Stage) : nullptr;
        const TDrawFinalPosition* pb = b ? b->StageFinalPosition(Stage) : nullptr;
        if (!pa || !pb)
            return 0;
        // Position1 decides first and Position2 only when it is equal: with 5 on both sides, an
        // entry with Position2 6 goes ahead of one with 8.
        if (const int byFirst = pa->Position1 - pb->Position1)
            return byFirst;
        return pa->Position2 - pb->Position2;
    });
}

void TEntryList::SortRoundRobinRanking(const TStage* DrawStage)
{
    ExchangeSort([DrawStage](const TEntry* a, const TEntry* b) {
        // Each entry is asked for its ranking in the given stage, and the lower value leads. The
        // event is not a key, so entries of several events would be mixed.
        return CompareValues(a->RoundRobinRanking(DrawStage), b->RoundRobinRanking(DrawStage));
    });
}
