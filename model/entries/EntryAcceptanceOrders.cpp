// Which entries of an event get the places of the main draw, the qualifying and the alternates list, in
// the order of the federation whose rules the build follows; and the lucky-loser and chip lists.
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <iterator>

namespace {

using TEntryListKey = int (TEntryList::*)(const TEntry*, const TEntry*) const;
using TAcceptComparer = int (TEntryList::*)(const TEntry*, const TEntry*, int, int) const;

// True only when both entries carry the entered flag. The comparers use it as a gate: if either
// entry lacks the flag, the list-order key is skipped and the next key decides.
bool BothEntered(const TEntry* a, const TEntry* b)
{
    return a->FEntered && b->FEntered;
}

// Both entries must have exactly this sign-in status. Comparers call it after the sign-in
// comparison has tied, to pick the extra key that applies to one particular status.
bool BothSignedInAs(const TEntry* a, const TEntry* b, int status)
{
    return a->FSignedIn == status && b->FSignedIn == status;
}

// Codes compare as text, ignoring case, after AcceptCodeOrLast has been applied to each side. Text
// order puts D1 after D and before E, so a new code sorts by its spelling with no table to extend.
int CompareAcceptCodes(const QString& code1, const QString& code2)
{
    return CompareText(AcceptCodeOrLast(code1), AcceptCodeOrLast(code2));
}

// The stage type the orders work in: that of the list's stage, the main draw when it has none.
int ListStageType(const TEntryList& list)
{
    return list.FStage ? list.FStage->FStageType : stMainDraw;
}

// Only the first entry is asked, so the callers rely on the whole list belonging to one event. The
// result is null for an empty list and also when the first entry has no event; callers must handle
// both.
const TEvent* FirstEntryEvent(const TEntryList& list)
{
    return list.First() ? list.First()->FEvent : nullptr;
}

// SortAcceptMethod uses this and its doubles counterpart as a filter: under editions 2, 5 and 6 a
// match type that neither accepts leaves the list in its present order.
bool IsSinglesAcceptMatchType(int matchType)
{
    return matchType == mtcMenSingles || matchType == mtcWomenSingles || matchType == mtcBoysSingles ||
           matchType == mtcGirlsSingles;
}

bool IsDoublesAcceptMatchType(int matchType)
{
    return matchType == mtcMenDoubles || matchType == mtcWomenDoubles || matchType == mtcBoysDoubles ||
           matchType == mtcGirlsDoubles;
}

// Within one acceptance code the professional singles rank by the ranking that gave them the code.
struct AcceptCodeKey {
    // Matched exactly, including case, against the code that AcceptMethod returns for the stage.
    const char* code;
    TEntryListKey key;
};

// A row matters only when both entries have that same code, so the order of the rows has no effect
// on the result; precedence between different codes comes from CompareAcceptMethod or
// CompareQAcceptMethod. The keys are member functions and run on the list being sorted.
const AcceptCodeKey MensSinglesCodeKeys[] = {
    {"A", &TEntryList::CompareAcceptanceProRanking},
    {"B", &TEntryList::CompareAcceptanceRanking},
    {"C", &TEntryList::CompareQVR},
    {"D1", &TEntryList::CompareAcceptNationalRanking},
    {"F", &TEntryList::CompareProRanking7Day},
    {"G", &TEntryList::CompareRanking7Day},
    {"H", &TEntryList::CompareQVR},
};

// The women's table has rows of its own; a code without a row falls through to the tie-breaks.
const AcceptCodeKey WomensSinglesCodeKeys[] = {
    {"A", &TEntryList::CompareAcceptanceProRanking},
    {"B", &TEntryList::CompareAcceptanceRanking},
    {"C1", &TEntryList::CompareAcceptNationalRanking},
    {"E", &TEntryList::CompareProRanking7Day},
    {"F", &TEntryList::CompareRanking7Day},
};

// The shared chain behind the men's and women's singles comparers. As in the other comparers, a
// negative result puts e1 first, zero passes the pair to the next key, and the first non-zero key
// is final. The table is taken by array reference so that N is deduced, 7 rows for men and 5 for
// women, and the loop needs no separate length.
template <size_t N>
int CompareProfessionalSingles(const TEntryList& list, const TEntry* e1, const TEntry* e2, int listType, int stageType,
                               const AcceptCodeKey (&codeKeys)[N])
{
    int result = 0;
    // Qualifying puts sign-in status ahead of the acceptance code, so an entry with a better code
    // can still rank lower if its sign-in status is worse. The other stages do not look at sign-in
    // here.
    if (stageType == stQualifying) {
        result = list.CompareSignedIn(e1, e2, listType, stageType);
        if (result == 0 && BothSignedInAs(e1, e2, sicNone))
            result = list.CompareHasOSWC(e1, e2);
        // Entries that both have the sicApplySE status are separated by entry ranking before their
        // acceptance codes are looked at.
        if (result == 0 && BothSignedInAs(e1, e2, sicApplySE))
            result = CompareEntryRanking(e1, e2);
        if (result == 0)
            result = list.CompareQAcceptMethod(e1, e2);
        // The list order counts only between two entered entries; otherwise the code keys and
        // tie-breaks below settle the pair.
        if (result == 0 && BothEntered(e1, e2))
            result = list.CompareQVFOrder(e1, e2);
    } else {
        result = list.CompareAcceptMethod(e1, e2);
        // For the alternates the list order comes before the ranking that belongs to the code. A
        // main draw pair skips this step and goes straight to the code keys.
        if (result == 0 && stageType == stAlternates && BothEntered(e1, e2))
            result = list.CompareQVFOrder(e1, e2);
    }
    if (result == 0) {
        // The codes are asked for the stage being ordered, since the same entry may be given a
        // different code for another stage type.
        const QString code1 = e1->AcceptMethod(stageType);
        const QString code2 = e2->AcceptMethod(stageType);
        for (const AcceptCodeKey& row : codeKeys)
            if (code1 == QLatin1String(row.code) && code2 == QLatin1String(row.code)) {
                // The first matching row decides and the search stops. If its key also ties, the
                // result stays zero and the general tie-breaks below still run.
                result = (list.*row.key)(e1, e2);
                break;
            }
    }
    if (result == 0)
        result = list.CompareAcceptTB(e1, e2);
    if (result == 0)
        result = list.CompareNationalRanking(e1, e2);
    if (result == 0)
        result = TEntryList::CompareAcceptType(e1, e2);
    return result;
}

// One chain serves men's and women's doubles. The stage changes only the first key; qualifying has
// no sign-in step here, unlike singles.
int CompareProfessionalDoubles(const TEntryList& list, const TEntry* e1, const TEntry* e2, int stageType)
{
    int result = stageType == stQualifying ? list.CompareQAcceptMethod(e1, e2) : list.CompareAcceptMethod(e1, e2);
    if (result == 0)
        result = list.CompareBestPro_or_QVFRanking(e1, e2);
    if (result == 0)
        result = list.CompareBestDoublesAcceptRanking(e1, e2);
    if (result == 0)
        result = list.CompareAcceptTB(e1, e2);
    return result;
}

// The chain of the senior and wheelchair rules: the acceptance code, the place on the acceptance list
// when both are entered (singles only), the rule set's seeding key, the tie-break.
int CompareCodePlaceAndSeeding(const TEntryList& list, const TEntry* e1, const TEntry* e2,
                               QString (TEntry::*code)() const, bool byPlace, TEntryListKey seeding)
{
    int result = CompareAcceptCodes((e1->*code)(), (e2->*code)());
    // Acceptance type is compared before position, so positions are weighed only between entries
    // of the same type. Doubles callers pass byPlace as false and go from the code straight to the
    // seeding key.
    if (result == 0 && byPlace && BothEntered(e1, e2))
        result = FirstKeyDifference(e1, e2, TEntryList::CompareAcceptType, TEntryList::CompareAcceptPosition);
    if (result == 0)
        result = (list.*seeding)(e1, e2);
    if (result == 0)
        result = list.CompareAcceptTB(e1, e2);
    return result;
}

// The order of the junior acceptance codes; the codes compare ignoring case.
int JuniorAcceptCodeRank(const QString& code)
{
    // The position in this array is the rank, starting at 1: bM gives 1, A gives 2, bQ gives 3 and
    // F gives 7. Inserting a code shifts those after it, which is harmless because only
    // differences between ranks are used.
    static const char* const ranked[] = {"bM", "A", "bQ", "C", "D", "E", "F"};
    for (size_t i = 0; i < std::size(ranked); ++i)
        if (SameText(code, QLatin1String(ranked[i])))
            return int(i) + 1;
    // Codes outside the table share rank 99, behind the listed ones. Two of them tie with each
    // other and are left to the later keys, even when their texts differ.
    return 99;
}

// Gives 0, 1 or 2. The flags are converted to int so that two pairs can be compared by subtracting
// their counts.
int ProtectedDoublesRankingsUsed(const TEntry* e)
{
    return int(e->FProtectedRanking1D) + int(e->FProtectedRanking2D);
}

// The better of the pair's two rankings of that kind; a missing partner counts as unranked.
int BestPairAcceptRanking(const TEntry* e, int TPlayer::*ranking)
{
    // A missing partner is passed on as ranking 0, the same path as a player whose stored ranking
    // is 0. The minimum can then come from the other partner, and a pair with no players still
    // gets a usable value.
    const int first = e->FPlayer1 ? RankOrLast(e->FPlayer1->*ranking) : RankOrLast(0);
    const int second = e->FPlayer2 ? RankOrLast(e->FPlayer2->*ranking) : RankOrLast(0);
    return std::min(first, second);
}

// Holds the results of one merit calculation for a pair, so that CompareNumRankingsMD can read
// several of them without calculating again for each key.
struct DoublesMerits {
    int bestSinglesRankingUsed = 0;
    int combinedMerit = 0;
    int bestMerit = 0;
    bool protected1 = false;
    bool protected2 = false;

    explicit DoublesMerits(const TEntry* e)
    {
        // The members are filled as output arguments, matched by position. Three are int and two
        // are bool, so swapping two of the same type would still compile but would mix up the
        // merits.
        e->CalculateMeritsMD(bestSinglesRankingUsed, combinedMerit, bestMerit, protected1, protected2);
    }
    int ProtectedUsed() const { return int(protected1) + int(protected2); }
};

// The professional comparer of the match type; none for the match types the rules do not order.
TAcceptComparer ProfessionalComparer(int matchType)
{
    // Callers must test for null: SortAcceptMethod then leaves the list as it is, while the status
    // order carries on with its other keys.
    switch (matchType) {
    case mtcMenSingles:
        return &TEntryList::CompareAcceptMethodMS;
    case mtcWomenSingles:
        return &TEntryList::CompareAcceptMethodWS;
    case mtcMenDoubles:
        return &TEntryList::CompareAcceptMethodMD;
    case mtcWomenDoubles:
        return &TEntryList::CompareAcceptMethodWD;
    default:
        return nullptr;
    }
}

// The comparer must not be null, as it is called through the member pointer for each comparison.
// List type and stage type are fixed before sorting, so every pair is judged under the same
// conditions.
void ExchangeByAcceptComparer(TEntryList& list, TAcceptComparer comparer, int stageType)
{
    const int listType = list.FEntryListType;
    list.ExchangeSort([&](const TEntry* a, const TEntry* b) { return (list.*comparer)(a, b, listType, stageType); });
}

void ExchangeByListKey(TEntryList& list, TEntryListKey key)
{
    list.ExchangeSort([&](const TEntry* a, const TEntry* b) { return (list.*key)(a, b); });
}

// Fallback order for editions without a chain of their own, and the main order of SortAcceptType.
void ExchangeByAcceptTypeAndPosition(TEntryList& list)
{
    list.ExchangeSort([](const TEntry* a, const TEntry* b) {
        return FirstKeyDifference(a, b, TEntryList::CompareAcceptType, TEntryList::CompareAcceptPosition);
    });
}

// The status lists: in the professional edition the stage-entry status leads, the name follows in the
// full list.
void SortStatusAcceptOrder(TEntryList& list, bool byName)
{
    if (list.IsEmpty())
        return;
    const TEvent* event = FirstEntryEvent(list);
    const int matchType = event ? event->MatchType() : 0;
    const bool doubles = event && event->IsDoubles();
    const int stageType = ListStageType(list);
    switch (Edition()) {
    case 1: {
        // May be null here. The status and, if requested, the name then order the list without an
        // acceptance comparison.
        const TAcceptComparer comparer = ProfessionalComparer(matchType);
        const int listType = list.FEntryListType;
        list.ExchangeSort([&](const TEntry* a, const TEntry* b) {
            // Yields zero when the list has no stage or either entry is not in it, so such pairs
            // are ordered by the acceptance comparer instead.
            int result = list.CompareInStage(a, b, CompareStageEntryStatusOrder);
            if (result == 0 && comparer)
                result = (list.*comparer)(a, b, listType, stageType);
            if (result == 0 && byName)
                result = CompareEntryName(a, b);
            return result;
        });
        return;
    }
    case 2:
        // The choice between singles and doubles follows the event itself, not the match type
        // filter of SortAcceptMethod, so the status lists are sorted for other match types too.
        // The byName flag has no effect outside edition 1.
        ExchangeByAcceptComparer(
            list, doubles ? &TEntryList::CompareJuniorAcceptMethodDoubles : &TEntryList::CompareJuniorAcceptMethod,
            stageType);
        return;
    case 5:
        ExchangeByAcceptComparer(
            list, doubles ? &TEntryList::CompareVendraAcceptMethodDoubles : &TEntryList::CompareVendraAcceptMethod,
            stageType);
        return;
    default:
        ExchangeByAcceptTypeAndPosition(list);
        return;
    }
}

// A lucky loser's class under the edition's rules; the larger class comes first.
int LuckyLoserClass(const TEntry* e, int edition, bool doubles)
{
    const TPlayer* p = e->FPlayer1;
    // Reduces a ranking to ranked or not: 57 becomes 1 and 0 stays 0, so two ranked players tie
    // here whatever their rankings. Without a first player the class is 0.
    const auto rankedInEvent = [&] { return p ? std::min(p->EventRanking(e->FEvent), 1) : 0; };
    switch (edition) {
    case 1: {
        if (doubles) {
            const int combined = e->CombinedRanking();
            // Positive combined rankings collapse to 1; zero or a negative value is kept, and
            // therefore falls behind.
            return combined >= 1 ? 1 : combined;
        }
        if (!p)
            return 0;
        // Three steps: 2 with a professional ranking, 1 with only the other ranking, 0 with
        // neither. A professional ranking of 900 thus beats a player who has only an FRanking1 of
        // 5.
        return p->FProRanking1 > 0 ? 2 : (p->FRanking1 > 0 ? 1 : 0);
    }
    case 2: {
        if (!doubles)
            return rankedInEvent();
        // Pairs without a ranking group go before ranked pairs.
        const int group = e->CombinedJuniorRankingGroup();
        // Groups 1 to 998 give class 1 and anything else gives 999. For a in group 999 and b in
        // group 12 the comparison is 1 - 999 = -998, so a goes first.
        return group >= 1 && group <= 998 ? 1 : 999;
    }
    case 5:
        return doubles ? std::min(e->CombinedRankingJunior(), 1) : rankedInEvent();
    // Other editions put everyone in the same class, which leaves the decision to the stage seed
    // tie-break and the name.
    default:
        return 0;
    }
}

int CompareLuckyLoserClass(const TEntryList& list, const TEntry* a, const TEntry* b, int edition, bool doubles)
{
    // Edition 6 has no classes; seeding points decide directly, with separate comparisons for
    // players and pairs.
    if (edition == 6)
        return doubles ? list.CompareSeedPointsSeniorDoubles(a, b) : list.CompareSeedPointsSenior(a, b);
    // Subtracting a from b reverses the usual direction so that the larger class leads: a in class
    // 2 against b in class 0 gives -2, and a goes first.
    return LuckyLoserClass(b, edition, doubles) - LuckyLoserClass(a, edition, doubles);
}

} // namespace

// Compares two entries by their records in the list's own stage. Zero means a tie or that no
// comparison was possible, either because the list has no stage or because one of the entries has
// no record in it, so callers need a further key after it.
int TEntryList::CompareInStage(const TEntry* Entry1, const TEntry* Entry2,
                               int (*key)(const TStageEntry*, const TStageEntry*)) const
{
    if (!FStage)
        return 0;
    const TStageEntry* se1 = Entry1->FStageEntries->FindStage(FStage);
    const TStageEntry* se2 = Entry2->FStageEntries->FindStage(FStage);
    return se1 && se2 ? key(se1, se2) : 0;
}

int TEntryList::CompareAcceptMethodMS(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const
{
    return CompareProfessionalSingles(*this, Entry1, Entry2, listType, stageType, MensSinglesCodeKeys);
}

int TEntryList::CompareAcceptMethodWS(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const
{
    return CompareProfessionalSingles(*this, Entry1, Entry2, listType, stageType, WomensSinglesCodeKeys);
}

// The list type is not used, but the parameter must stay: the signature has to match
// TAcceptComparer for ProfessionalComparer to return this method.
int TEntryList::CompareAcceptMethodMD(const TEntry* Entry1, const TEntry* Entry2, int /*listType*/, int stageType) const
{
    return CompareProfessionalDoubles(*this, Entry1, Entry2, stageType);
}

int TEntryList::CompareAcceptMethodWD(const TEntry* Entry1, const TEntry* Entry2, int /*listType*/, int stageType) const
{
    return CompareProfessionalDoubles(*this, Entry1, Entry2, stageType);
}

// Pairs using fewer protected rankings come first; 0 against 1 gives -1. After that the better
// partner's rankings are compared kind by kind in the listed order, and once one differs the
// remaining rounds change nothing.
int TEntryList::CompareBestDoublesAcceptRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    int result = ProtectedDoublesRankingsUsed(Entry1) - ProtectedDoublesRankingsUsed(Entry2);
    for (int TPlayer::*ranking :
         {&TPlayer::FProRankingSi7Day, &TPlayer::FProRankingDo7Day, &TPlayer::FRankingSi7Day, &TPlayer::FRankingDo7Day})
        if (result == 0)
            result = BestPairAcceptRanking(Entry1, ranking) - BestPairAcceptRanking(Entry2, ranking);
    return result;
}

// Compares pairs by merit, but only when both have main draw code A or both have code B. Different
// codes, or another shared code, return zero, so this cannot replace the comparison of the codes
// themselves.
int TEntryList::CompareNumRankingsMD(const TEntry* Entry1, const TEntry* Entry2) const
{
    const QString code1 = Entry1->AcceptMethod(stMainDraw);
    const QString code2 = Entry2->AcceptMethod(stMainDraw);
    const DoublesMerits m1(Entry1);
    const DoublesMerits m2(Entry2);
    int result = 0;
    if (code1 == QLatin1String("A") && code2 == QLatin1String("A")) {
        result = m1.ProtectedUsed() - m2.ProtectedUsed();
        if (result == 0)
            result = m1.combinedMerit - m2.combinedMerit;
        // Testing m1 alone is enough, because at this point the combined merits are known to be
        // equal. Merits 2 and 3 are split by the best singles ranking used and merit 4 by doubles
        // ranking; other values stay tied.
        if (result == 0 && (m1.combinedMerit == 2 || m1.combinedMerit == 3))
            result = m1.bestSinglesRankingUsed - m2.bestSinglesRankingUsed;
        else if (result == 0 && m1.combinedMerit == 4)
            result = CompareBestDoublesRanking(Entry1, Entry2);
    } else if (code1 == QLatin1String("B") && code2 == QLatin1String("B")) {
        // Under code B the best merit replaces the combined one, and the singles ranking breaks
        // the tie whatever the merit is.
        result = m1.ProtectedUsed() - m2.ProtectedUsed();
        if (result == 0)
            result = m1.bestMerit - m2.bestMerit;
        if (result == 0)
            result = m1.bestSinglesRankingUsed - m2.bestSinglesRankingUsed;
    }
    return result;
}

int TEntryList::CompareJuniorAcceptMethod(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const
{
    int result = 0;
    // Only qualifying puts sign-in first. For the other stages it is consulted further down, after
    // the code, the list order and the tie-break.
    if (stageType == stQualifying) {
        result = CompareSignedIn(Entry1, Entry2, listType, stageType);
        if (result == 0 && BothSignedInAs(Entry1, Entry2, sicApplySE))
            result = CompareEntryRanking(Entry1, Entry2);
    }
    // Uses the rank table, not text order: bM against A gives 1 - 2 = -1, so bM goes first
    // although its text would sort after A.
    if (result == 0)
        result = JuniorAcceptCodeRank(AcceptCodeOrLast(Entry1->JuniorAcceptMethod())) -
                 JuniorAcceptCodeRank(AcceptCodeOrLast(Entry2->JuniorAcceptMethod()));
    if (result == 0 && BothEntered(Entry1, Entry2))
        result = CompareQVFOrder(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    if (result == 0)
        result = CompareSignedIn(Entry1, Entry2, listType, stageType);
    // Junior ranking goes before professional ranking, and the CompareQVR key is reached only when
    // both tie.
    if (result == 0)
        result = CompareAcceptRankingJunior(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptRankingPro(Entry1, Entry2);
    if (result == 0)
        result = CompareQVR(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    return result;
}

// Unlike the singles chain, the codes compare as text here and not through JuniorAcceptCodeRank,
// so changing that table does not affect pairs. Sign-in comes after the tie-break, also in
// qualifying.
int TEntryList::CompareJuniorAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2, int listType,
                                                 int stageType) const
{
    int result = CompareAcceptCodes(Entry1->JuniorAcceptMethodDoubles(), Entry2->JuniorAcceptMethodDoubles());
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    if (result == 0)
        result = CompareSignedIn(Entry1, Entry2, listType, stageType);
    if (result == 0)
        result = CompareVirtualJuniorDoublesSeedRanking(Entry1, Entry2);
    return result;
}

int TEntryList::CompareSeniorAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareCodePlaceAndSeeding(*this, Entry1, Entry2, &TEntry::SeniorAcceptMethod, true,
                                      &TEntryList::CompareSeedPointsSenior);
}

// Passes false for the place on the acceptance list, so entered pairs with equal codes go directly
// to seeding points.
int TEntryList::CompareSeniorAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareCodePlaceAndSeeding(*this, Entry1, Entry2, &TEntry::SeniorAcceptMethodDoubles, false,
                                      &TEntryList::CompareSeedPointsSeniorDoubles);
}

int TEntryList::CompareWheelsAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareCodePlaceAndSeeding(*this, Entry1, Entry2, &TEntry::WheelAcceptMethod, true,
                                      &TEntryList::CompareSeedRankWheel);
}

int TEntryList::CompareWheelsAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareCodePlaceAndSeeding(*this, Entry1, Entry2, &TEntry::WheelAcceptMethodDoubles, false,
                                      &TEntryList::CompareSeedRankWheelDoubles);
}

// Sign-in leads at every stage, not just in qualifying as in the junior and professional chains.
// Acceptance type and position are used only between two entered entries whose list order ties.
int TEntryList::CompareBeachAcceptMethod(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const
{
    int result = CompareSignedIn(Entry1, Entry2, listType, stageType);
    if (result == 0 && BothSignedInAs(Entry1, Entry2, sicNone))
        result = CompareHasOSWC(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptCodes(Entry1->BeachAcceptMethod(), Entry2->BeachAcceptMethod());
    if (result == 0 && BothEntered(Entry1, Entry2)) {
        result = CompareQVFOrder(Entry1, Entry2);
        if (result == 0)
            result = FirstKeyDifference(Entry1, Entry2, CompareAcceptType, CompareAcceptPosition);
    }
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    return result;
}

int TEntryList::CompareBeachAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2, int listType,
                                                int stageType) const
{
    int result = CompareSignedIn(Entry1, Entry2, listType, stageType);
    if (result == 0 && BothSignedInAs(Entry1, Entry2, sicNone))
        result = CompareHasOSWC(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptCodes(Entry1->BeachAcceptMethod(), Entry2->BeachAcceptMethod());
    // For pairs the list order is compared without requiring both to be entered, and acceptance
    // type and position are not used at all.
    if (result == 0)
        result = CompareQVFOrder(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    return result;
}

// The list order stands ahead of the acceptance code here, so a code can decide only between
// entries that tie on sign-in and list order.
int TEntryList::CompareVendraAcceptMethod(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const
{
    int result = CompareSignedIn(Entry1, Entry2, listType, stageType);
    if (result == 0)
        result = CompareQVFOrder(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptCodes(Entry1->VendraAcceptMethod(), Entry2->VendraAcceptMethod());
    if (result == 0)
        result = CompareAcceptRankingJunior(Entry1, Entry2);
    // Junior seed ranking is an extra key for two on-site alternates only. If just one entry is an
    // on-site alternate, the pair goes straight to the tie-break.
    if (result == 0 && Entry1->FAcceptType == acOnSiteAlternate && Entry2->FAcceptType == acOnSiteAlternate)
        result = CompareSeedRankingJunior(Entry1, Entry2);
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    return result;
}

// Pairs start with the acceptance code and look at sign-in second, the reverse of the singles
// chain. The lower combined junior ranking then leads, and type and position come last.
int TEntryList::CompareVendraAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2, int listType,
                                                 int stageType) const
{
    int result = CompareAcceptCodes(Entry1->VendraAcceptMethodDoubles(), Entry2->VendraAcceptMethodDoubles());
    if (result == 0)
        result = CompareSignedIn(Entry1, Entry2, listType, stageType);
    if (result == 0)
        result = Entry1->CombinedRankingJunior() - Entry2->CombinedRankingJunior();
    if (result == 0)
        result = CompareAcceptTB(Entry1, Entry2);
    if (result == 0)
        result = FirstKeyDifference(Entry1, Entry2, CompareAcceptType, CompareAcceptPosition);
    return result;
}

// Picks the chain by edition and then by match type. An unsupported combination returns without
// sorting, so callers must not assume that the list has been reordered.
void TEntryList::SortAcceptMethod()
{
    if (IsEmpty())
        return;
    const TEvent* event = FirstEntryEvent(*this);
    const int matchType = event ? event->MatchType() : 0;
    const bool singles = IsSinglesAcceptMatchType(matchType);
    const bool doubles = IsDoublesAcceptMatchType(matchType);
    // A list without a stage is ordered for the main draw, as the status orders are.
    const int stageType = ListStageType(*this);
    switch (Edition()) {
    case 1:
        if (const TAcceptComparer comparer = ProfessionalComparer(matchType))
            ExchangeByAcceptComparer(*this, comparer, stageType);
        return;
    case 2:
        if (singles || doubles)
            ExchangeByAcceptComparer(
                *this, singles ? &TEntryList::CompareJuniorAcceptMethod : &TEntryList::CompareJuniorAcceptMethodDoubles,
                stageType);
        return;
    case 5:
        if (singles || doubles)
            ExchangeByAcceptComparer(
                *this, singles ? &TEntryList::CompareVendraAcceptMethod : &TEntryList::CompareVendraAcceptMethodDoubles,
                stageType);
        return;
    // The senior comparers take neither list type nor stage type, so this order is the same for
    // each stage.
    case 6:
        if (singles || doubles)
            ExchangeByListKey(*this, singles ? &TEntryList::CompareSeniorAcceptMethod
                                             : &TEntryList::CompareSeniorAcceptMethodDoubles);
        return;
    case 7:
    case 8:
        // Their comparers serve the entry views only.
        return;
    default:
        // Works for every match type, since its keys make no difference between singles and
        // doubles; entry ranking separates entries equal in type and position.
        ExchangeSort([](const TEntry* a, const TEntry* b) {
            return FirstKeyDifference(a, b, CompareAcceptType, CompareAcceptPosition, CompareEntryRanking);
        });
        return;
    }
}

void TEntryList::SortStatusAcceptMethod()
{
    SortStatusAcceptOrder(*this, true);
}

// Same as the full status list but without the name as last key, so entries that tie on status and
// acceptance stay tied.
void TEntryList::SortQStatusAcceptMethod()
{
    SortStatusAcceptOrder(*this, false);
}

void TEntryList::SortAcceptType()
{
    if (Edition() != 5) {
        ExchangeByAcceptTypeAndPosition(*this);
        return;
    }
    // Edition 5 adds one more key, consulted only when type and position are both equal.
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        int result = FirstKeyDifference(a, b, CompareAcceptType, CompareAcceptPosition);
        return result != 0 ? result : CompareAcceptTypeVendraImport(a, b);
    });
}

// Grouping by stage type comes first, so list orders are compared only within one stage type;
// acceptance type and position settle what remains.
void TEntryList::SortQVFOrder()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        int result = CompareStagetype(a, b);
        if (result == 0)
            result = CompareQVFOrder(a, b);
        return result != 0 ? result : FirstKeyDifference(a, b, CompareAcceptType, CompareAcceptPosition);
    });
}

// The general tie-break comes before the name, so names decide only between entries that are equal
// on both.
void TEntryList::SortNationalRanking()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        int result = CompareNationalRanking(a, b);
        if (result == 0)
            result = CompareAcceptTB(a, b);
        return result != 0 ? result : CompareEntryName(a, b);
    });
}

void TEntryList::SortLuckyLoser()
{
    if (IsEmpty())
        return;
    // Event and edition are looked up once before sorting and apply to every pair; without an
    // event the singles classes are used.
    const TEvent* event = FirstEntryEvent(*this);
    const bool doubles = event && event->IsDoubles();
    const int edition = Edition();
    ExchangeSort([&](const TEntry* a, const TEntry* b) {
        // The later a candidate lost in qualifying the better; one without qualifying matches first.
        int result = -CompareLostInRound(a, b);
        if (result == 0)
            result = CompareLuckyLoserClass(*this, a, b, edition, doubles);
        if (result == 0)
            result = CompareInStage(a, b, CompareStageEntrySeedTB);
        return result != 0 ? result : CompareEntryName(a, b);
    });
}

// The chip value and the seed tie-break both come from the list's stage. Without a stage both give
// zero, and entry ranking alone orders the list.
void TEntryList::SortChip()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        int result = CompareInStage(a, b, CompareStageEntryChip);
        if (result == 0)
            result = CompareEntryRanking(a, b);
        return result != 0 ? result : CompareInStage(a, b, CompareStageEntrySeedTB);
    });
}

void TEntryList::SortQChip()
{
    // The caller has set the qualifying stage; the order is the main draw's.
    SortChip();
}
