// The comparison chains of the roster's stage lists, edition by edition.
#include "views/roster/RosterOrdering.h"

#include "model/OrvaneTournament.h"

#include <initializer_list>

namespace {
using K = TRosterKey;

// A linear search through a short list of literals. An empty list gives false, and the braces at
// the call sites keep the column IDs readable beside the rule that uses them.
bool IsIn(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// Leaves out mtcQuadSingles and mtcSingles. Chains that ask this function before adding an
// acceptance key therefore get no such key for those two types.
bool SinglesGroup(int mt)
{
    return IsIn(mt, {mtcMenSingles, mtcWomenSingles, mtcBoysSingles, mtcGirlsSingles});
}

// Mixed doubles counts here, but mtcQuadDoubles and mtcDoubles do not. Rules that must leave out
// mixed doubles spell out their own four types instead of calling this.
bool DoublesGroup(int mt)
{
    return IsIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcMixedDoubles, mtcBoysDoubles, mtcGirlsDoubles});
}

// "Doubles events" where a rule names no match types: every match type played in pairs.
bool DoublesEvent(int mt)
{
    return DoublesGroup(mt) || mt == mtcQuadDoubles || mt == mtcDoubles;
}

// Shared by the name columns of the editions, and appended as the last tie-break in one
// professional chain. QList shares its data until a copy is changed, so returning it by value
// costs little.
const TRosterKeyChain NameKeys = {K::Name};
// The order column's chain, the same in each edition. A caller that wants more keys has to copy it
// first, because the constant cannot be appended to.
const TRosterKeyChain OrderKeys = {K::QVFOrder, K::AcceptType, K::AcceptPosition};

// The tests run from top to bottom and the first that matches returns. An ID belongs to one test
// only, so a new ID should go into a single list. The stage type matters to the seed columns
// alone. An ID without a rule gives an empty chain, which leaves two entries equal.
TRosterKeyChain Professional(int id, int mt, int stageType)
{
    // Four match types have an acceptance key of their own. Mixed doubles, for example, gets an
    // empty chain, so column 22 sorts nothing there and column 203 shrinks to StatusOrder, Name.
    const auto acceptance = [mt]() -> TRosterKeyChain {
        switch (mt) {
        case mtcMenSingles:
            return {K::AcceptMethodMS};
        case mtcWomenSingles:
            return {K::AcceptMethodWS};
        case mtcMenDoubles:
            return {K::AcceptMethodMD};
        case mtcWomenDoubles:
            return {K::AcceptMethodWD};
        default:
            return {};
        }
    };
    if (IsIn(id, {1, 3, 4, 57, 70, 93}))
        return NameKeys;
    if (IsIn(id, {11, 25, 43, 109, 202})) {
        // The seed key depends on singles or doubles, and a qualifying stage puts the status order
        // before the name. Column 25 for men's singles in qualifying gives SeedRankingPROQvf,
        // SeedTB, StatusOrder, Name, Country; in another stage the same chain comes without
        // StatusOrder.
        TRosterKeyChain chain = {DoublesEvent(mt) ? K::SeedRankingPROQvfDoubles : K::SeedRankingPROQvf, K::SeedTB};
        if (stageType == stQualifying)
            chain << K::StatusOrder;
        return chain << K::Name << K::Country;
    }
    if (id == 13)
        return {K::Gender};
    if (id == 14)
        return {K::DOB};
    if (id == 19)
        return {K::Country};
    if (IsIn(id, {22, 24, 26, 27, 28, 33, 38, 39, 40, 42, 44, 45, 46, 64, 65, 68, 69, 110, 111, 115, 210}))
        return acceptance();
    if (id == 29)
        return OrderKeys;
    if (id == 201)
        return {K::Chip};
    // The first operand names its type because a bare braced list cannot stand beside a plus sign.
    // For women's doubles the result is StatusOrder, AcceptMethodWD, Name.
    if (IsIn(id, {203, 207, 208}))
        return TRosterKeyChain{K::StatusOrder} + acceptance() + NameKeys;
    // The round of the loss decides first. The ranking group only separates entries that lost in
    // the same round, and SeedTB and the name settle what is left.
    if (id == 205 || id == 206)
        return {K::LostInRoundReversed, DoublesEvent(mt) ? K::RankedFirstCombinedRanking : K::RankedFirstProThenRanking,
                K::SeedTB, K::Name};
    return {};
}

// Works like Professional, but the stage type plays no part, so one column and match type give the
// same chain in qualifying and in the main draw.
TRosterKeyChain Juniors(int id, int mt)
{
    // Spells out four doubles types rather than calling DoublesGroup, since that would also give
    // mixed doubles an acceptance key. Mixed doubles ends in the empty chain here.
    const auto acceptance = [mt]() -> TRosterKeyChain {
        if (SinglesGroup(mt))
            return {K::JuniorAcceptMethod};
        if (IsIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcBoysDoubles, mtcGirlsDoubles}))
            return {K::JuniorAcceptMethodDoubles};
        return {};
    };
    if (IsIn(id, {1, 3, 4, 57, 70, 93}))
        return NameKeys;
    if (id == 14)
        return {K::DOB};
    if (id == 19)
        return {K::Country};
    if (IsIn(id, {22, 24, 34, 47, 60, 61, 64, 65, 66, 68, 69}))
        return acceptance();
    if (IsIn(id, {25, 62, 63, 202}))
        return {DoublesEvent(mt) ? K::VirtualJuniorDoublesSeedRanking : K::SeedRankingJunior, K::SeedTB, K::Name,
                K::Country};
    if (id == 29)
        return OrderKeys;
    // Girls' singles gives StatusOrder, JuniorAcceptMethod, AcceptTB, SignedIn,
    // AcceptRankingJunior, AcceptRankingPro, Name. For mixed doubles the acceptance part is empty
    // and AcceptTB follows StatusOrder directly.
    if (IsIn(id, {203, 207, 208}))
        return TRosterKeyChain{K::StatusOrder} + acceptance() +
               TRosterKeyChain{K::AcceptTB, K::SignedIn, K::AcceptRankingJunior, K::AcceptRankingPro, K::Name};
    if (id == 205 || id == 206)
        return {K::LostInRoundReversed,
                DoublesEvent(mt) ? K::RankedFirstJuniorRankingGroup : K::RankedFirstVirtualSeedRanking, K::SeedTB,
                K::Name};
    return {};
}

// Keeps two acceptance rules side by side: the Vendra keys sort the acceptance columns, while the
// junior keys serve inside the status columns 203, 207 and 208. Swapping the two lambdas would
// compile and silently change the order.
TRosterKeyChain RegionalFederation(int id, int mt)
{
    // Worked out once because both lambdas below test it. They capture by reference, which is fine
    // as neither outlives this call.
    const bool doublesFour = IsIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcBoysDoubles, mtcGirlsDoubles});
    const auto acceptance = [&]() -> TRosterKeyChain {
        if (SinglesGroup(mt))
            return {K::VendraAcceptMethod};
        if (doublesFour)
            return {K::VendraAcceptMethodDoubles};
        return {};
    };
    const auto juniorAcceptance = [&]() -> TRosterKeyChain {
        if (SinglesGroup(mt))
            return {K::JuniorAcceptMethod};
        if (doublesFour)
            return {K::JuniorAcceptMethodDoubles};
        return {};
    };
    if (IsIn(id, {1, 4, 7, 57, 70, 93}))
        return NameKeys;
    if (id == 14)
        return {K::DOB};
    if (id == 19)
        return {K::Country};
    if (IsIn(id, {22, 24, 26, 34, 47, 48, 60, 61, 64, 65, 66, 68, 69}))
        return acceptance();
    // The seed itself comes before the seed ranking, so the ranking decides only between entries
    // the Seed key finds equal.
    if (IsIn(id, {25, 43, 62, 63, 202}))
        return {K::Seed, DoublesEvent(mt) ? K::JuniorDoublesSeedRanking : K::SeedRankingJunior, K::SeedTB, K::Name,
                K::Country};
    if (id == 29)
        return OrderKeys;
    // The common start of the three status columns, which differ only in the rankings after it.
    // Boys' singles gives StatusOrder, JuniorAcceptMethod, AcceptTB, SignedIn. A change here
    // reaches 203, 207 and 208 together.
    const TRosterKeyChain upToSignIn =
        TRosterKeyChain{K::StatusOrder} + juniorAcceptance() + TRosterKeyChain{K::AcceptTB, K::SignedIn};
    if (id == 203 || id == 208)
        return upToSignIn + TRosterKeyChain{K::AcceptRankingJunior, K::AcceptRankingPro, K::Name};
    if (id == 207)
        return upToSignIn + TRosterKeyChain{K::CombinedRankingJunior, K::Name};
    if (id == 205 || id == 206)
        return {K::LostInRound, DoublesEvent(mt) ? K::RankedFirstCombinedJuniorRanking : K::RankedFirstEventRanking,
                K::SeedTB, K::Name};
    return {};
}

// Mixed doubles does get an acceptance key here, because the lambda asks DoublesGroup. Quad and
// plain doubles still get none.
TRosterKeyChain Seniors(int id, int mt)
{
    const auto acceptance = [mt]() -> TRosterKeyChain {
        if (SinglesGroup(mt))
            return {K::SeniorAcceptMethod};
        if (DoublesGroup(mt))
            return {K::SeniorAcceptMethodDoubles};
        return {};
    };
    if (IsIn(id, {1, 3, 4, 57, 70, 93}))
        return NameKeys;
    if (id == 14)
        return {K::DOB};
    if (id == 19)
        return {K::Country};
    if (IsIn(id, {22, 24, 47, 71, 72}))
        return acceptance();
    if (IsIn(id, {25, 73, 74, 75, 76, 77, 202})) {
        // Doubles adds one points key, singles four keys that narrow step by step. Men's singles
        // ends as Seed, SeedPointsSenior, Ranking, AgeGroup, SeedRankingSenior, SeedTB, Name,
        // Country; mixed doubles as Seed, SeedPointsSeniorDoubles, SeedTB, Name, Country.
        TRosterKeyChain chain = {K::Seed};
        if (DoublesEvent(mt))
            chain << K::SeedPointsSeniorDoubles;
        else
            chain << K::SeedPointsSenior << K::Ranking << K::AgeGroup << K::SeedRankingSenior;
        return chain << K::SeedTB << K::Name << K::Country;
    }
    if (id == 29)
        return OrderKeys;
    if (id == 83)
        return {K::AgeGroup};
    if (id == 203)
        return TRosterKeyChain{K::StatusOrder} + acceptance() +
               TRosterKeyChain{K::AcceptTB, K::SignedIn, K::AcceptRankingJunior, K::AcceptRankingPro, K::Name};
    // The same start as column 203, but without the junior and pro rankings: entries still equal
    // after SignedIn go straight to the name.
    if (id == 207 || id == 208)
        return TRosterKeyChain{K::StatusOrder} + acceptance() + TRosterKeyChain{K::AcceptTB, K::SignedIn, K::Name};
    if (id == 205 || id == 206)
        return {K::LostInRoundReversed, DoublesEvent(mt) ? K::SeedPointsSeniorDoubles : K::SeedPointsSenior, K::SeedTB,
                K::Name};
    return {};
}

// Follows the pattern of the other editions. Column 89, which sorts by the Quad key and then the
// name, has a rule in this edition alone.
TRosterKeyChain Wheelchair(int id, int mt)
{
    const auto acceptance = [mt]() -> TRosterKeyChain {
        if (SinglesGroup(mt))
            return {K::WheelsAcceptMethod};
        if (DoublesGroup(mt))
            return {K::WheelsAcceptMethodDoubles};
        return {};
    };
    if (IsIn(id, {1, 3, 4, 57, 70, 93}))
        return NameKeys;
    if (id == 14)
        return {K::DOB};
    if (id == 19)
        return {K::Country};
    if (IsIn(id, {22, 24, 47, 71, 72}))
        return acceptance();
    if (IsIn(id, {25, 73, 74, 87, 105, 202})) {
        // Starts empty because the match type may add nothing: a type in neither list, such as
        // mixed doubles, is sorted by SeedTB, Name, Country alone. Quad singles gives
        // SeedRankWheel ahead of those three.
        TRosterKeyChain chain;
        if (IsIn(mt, {mtcMenSingles, mtcWomenSingles, mtcQuadSingles, mtcBoysSingles, mtcGirlsSingles, mtcSingles}))
            chain << K::SeedRankWheel;
        else if (IsIn(mt,
                      {mtcMenDoubles, mtcWomenDoubles, mtcBoysDoubles, mtcGirlsDoubles, mtcQuadDoubles, mtcDoubles}))
            chain << K::SeedRankWheelDoubles;
        return chain << K::SeedTB << K::Name << K::Country;
    }
    if (id == 29)
        return OrderKeys;
    if (id == 89)
        return {K::Quad, K::Name};
    // Quad and plain match types fall outside SinglesGroup and DoublesGroup, so their chain is
    // StatusOrder, AcceptTB, SignedIn, Name.
    if (IsIn(id, {203, 207, 208}))
        return TRosterKeyChain{K::StatusOrder} + acceptance() + TRosterKeyChain{K::AcceptTB, K::SignedIn, K::Name};
    if (id == 205 || id == 206)
        return {K::LostInRoundReversed,
                DoublesEvent(mt) ? K::RankedFirstJuniorRankingGroup : K::RankedFirstEventRanking, K::SeedTB, K::Name};
    return {};
}

TRosterKeyChain Beach(int id, int mt)
{
    const bool beachDoubles = IsIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcMixedDoubles, mtcBoysDoubles,
                                        mtcGirlsDoubles, mtcQuadDoubles, mtcDoubles});
    if (IsIn(id, {1, 3, 4, 57, 70, 93}))
        return NameKeys;
    if (IsIn(id, {11, 12, 25, 202})) {
        // There is no seed ranking key for singles here: men's singles begins with SeedTB, men's
        // doubles with SeedRankBeachDoubles and then SeedTB.
        TRosterKeyChain chain;
        if (beachDoubles)
            chain << K::SeedRankBeachDoubles;
        return chain << K::SeedTB << K::Name << K::Country;
    }
    if (id == 14)
        return {K::DOB};
    if (id == 19)
        return {K::Country};
    // A two-way choice with no empty case: a match type that is not a doubles event takes the
    // singles key.
    if (IsIn(id, {22, 24, 28, 47}))
        return {DoublesEvent(mt) ? K::BeachAcceptMethodDoubles : K::BeachAcceptMethod};
    if (id == 29)
        return OrderKeys;
    if (id == 41) {
        // Copies the constant before appending. The first append detaches the copy's data, so
        // OrderKeys itself keeps its three keys.
        TRosterKeyChain chain = OrderKeys;
        if (IsIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcBoysDoubles, mtcGirlsDoubles, mtcQuadDoubles, mtcDoubles}))
            chain << K::SeedRankBeachDoubles;
        return chain << K::SeedTB << K::Name << K::Country;
    }
    if (IsIn(id, {203, 207, 208})) {
        // Unlike column 22 above, this distinguishes three cases: quad and plain types match
        // neither group and go from StatusOrder straight to AcceptTB.
        TRosterKeyChain chain = {K::StatusOrder};
        if (SinglesGroup(mt))
            chain << K::BeachAcceptMethod;
        else if (DoublesGroup(mt))
            chain << K::BeachAcceptMethodDoubles;
        return chain << K::AcceptTB << K::SignedIn << K::Name;
    }
    if (id == 205 || id == 206)
        return {K::LostInRoundReversed, K::MorePlayersWithEventPoints, K::SeedTB, K::Name};
    return {};
}

// Serves the edition numbers without rules of their own and looks at neither match type nor stage
// type. Most columns have one key, so entries with equal values stay equal here instead of falling
// back on the name.
TRosterKeyChain General(int id)
{
    if (IsIn(id, {1, 2, 3, 4, 57, 70, 93, 98}))
        return NameKeys;
    switch (id) {
    case 7:
        return {K::MemberID};
    case 9:
        return {K::Level};
    case 10:
        // Rating decides and ranking breaks the tie. Column 11 uses the same two keys the other
        // way round.
        return {K::Rating, K::Ranking};
    case 11:
        return {K::Ranking, K::Rating};
    case 12:
        return {K::Points, K::Ranking};
    case 13:
        return {K::Gender};
    case 14:
        return {K::DOB};
    case 15:
        return {K::Club};
    case 16:
        return {K::District};
    case 17:
        return {K::State};
    case 19:
        return {K::Country};
    case 20:
        return {K::EntryDate};
    case 22:
        return {K::SignedIn};
    case 24:
    case 29:
        return OrderKeys;
    case 26:
        return {K::NationalRanking};
    case 27:
        return {K::AcceptanceRanking};
    case 28:
        return {K::AcceptMethodMS};
    case 40:
        return {K::CombinedRanking, K::BestSinglesRanking};
    case 47:
        return {K::SignedInConsolation};
    case 49:
        return {K::Weight};
    case 59:
        return {K::County};
    case 62:
        return {K::SeedRankingQVFJunior};
    case 63:
        return {K::SeedRankingQVFPro};
    case 81:
        return {K::NumMatches};
    case 82:
        return {K::NumWins};
    case 84:
        return {K::Rating, K::RecentForm};
    case 91:
        return {K::RGJUAK};
    case 92:
        return {K::RGSEN};
    case 115:
    case 116:
        return {K::QVR};
    case 117:
        return {K::UTRStatus, K::UTR};
    case 119:
        return {K::ColorBall};
    // Four columns share one chain: equal match percentages are split by sets, and equal set
    // percentages by games.
    case 120:
    case 121:
    case 122:
    case 123:
        return {K::MatchPercentage, K::SetPercentage, K::GamePercentage};
    case 202:
        return {K::Seed, K::Rating, K::Ranking, K::Name};
    case 203:
        return {K::Status, K::Name};
    case 209:
        return {K::Reserve, K::Name};
    default:
        return {};
    }
}

// Turns a yes or no into a sort position: the lower number comes first, so a true condition gives
// 0.
int Rank(bool first)
{
    return first ? 0 : 1;
}

// Gives the number of the group an entry belongs to, not its place within the group. Two entries
// in the same group come out equal, and the next key of the chain decides between them.
int RankedFirst(K key, const TEvent& event, const TEntry* e)
{
    // An entry may have no first player. The cases that read the player then place the entry in
    // their last group.
    const TPlayer* p = e->FPlayer1;
    switch (key) {
    case K::RankedFirstCombinedRanking:
        return Rank(e->CombinedRanking() >= 1);
    case K::RankedFirstProThenRanking:
        // Three groups instead of two. A pro ranking of 250 gives 0; no pro ranking but an event
        // ranking of 40 gives 1; neither, or no first player, gives 2.
        if (p && p->FProRanking1 > 0)
            return 0;
        return p && p->EventRanking(&event) > 0 ? 1 : 2;
    case K::RankedFirstJuniorRankingGroup: {
        // Both ends of the range count: 1 and 998 give position 0, while 0 and 999 give position
        // 1.
        const int group = e->CombinedJuniorRankingGroup();
        return Rank(group >= 1 && group <= 998);
    }
    case K::RankedFirstVirtualSeedRanking: {
        // A missing player is read as ranking 0, which lies below the range and so lands in the
        // last group.
        const int ranking = p ? p->VirtualSeedRanking(&event) : 0;
        return Rank(ranking >= 1 && ranking <= 999998);
    }
    case K::RankedFirstCombinedJuniorRanking:
        return Rank(e->CombinedRankingJunior() >= 1);
    case K::RankedFirstEventRanking:
        return Rank(p && p->EventRanking(&event) >= 1);
    default:
        return 0;
    }
}

// Gives 0, 1 or 2. A missing player is skipped, so a singles entry reaches 1 at most.
int PlayersWithEventPoints(const TEvent& event, const TEntry* e)
{
    int count = 0;
    for (const TPlayer* p : {e->FPlayer1, e->FPlayer2})
        if (p && p->EventPoints(&event) > 0)
            ++count;
    return count;
}

// Cuts a comparison down to -1, 0 or 1: 17 becomes 1 and -3 becomes -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

// Editions 1, 2 and 5 to 8 have their own rules; other numbers use the general ones. The result
// depends on the four arguments alone, so a caller may keep a chain for as long as they stay the
// same.
TRosterKeyChain RosterCompareChain(int edition, int columnID, int matchType, int stageType)
{
    switch (edition) {
    case 1:
        return Professional(columnID, matchType, stageType);
    case 2:
        return Juniors(columnID, matchType);
    case 5:
        return RegionalFederation(columnID, matchType);
    case 6:
        return Seniors(columnID, matchType);
    case 7:
        return Wheelchair(columnID, matchType);
    case 8:
        return Beach(columnID, matchType);
    default:
        return General(columnID);
    }
}

// Negative puts e1 first, positive e2, and the size of the number carries no meaning. Both entries
// must be non-null, and the list's FStage must already be set for the lost-in-round keys;
// CompareRosterEntries sees to both before it calls this.
int CompareRosterKey(TRosterKey key, TEntryList& keys, const TEvent& event, const TStage& stage, const TEntry* e1,
                     const TEntry* e2)
{
    const int listType = keys.FEntryListType;
    const int stageType = stage.FStageType;
    // Seed, status and chip are compared on the entry's record in this one stage, so those keys
    // look that record up first. The other keys compare the entries themselves.
    const auto inStage = [&stage](const TEntry* e) { return e->FStageEntries->FindStage(&stage); };
    switch (key) {
    case K::Name:
        return CompareEntryName(e1, e2);
    case K::Country:
        return CompareEntryCountry(e1, e2);
    case K::Seed:
        return CompareStageEntrySeed(inStage(e1), inStage(e2));
    case K::SeedTB:
        return CompareStageEntrySeedTB(inStage(e1), inStage(e2));
    case K::StatusOrder:
        return CompareStageEntryStatusOrder(inStage(e1), inStage(e2));
    case K::Status:
        return CompareStageEntryStatus(inStage(e1), inStage(e2));
    case K::Chip:
        return CompareStageEntryChip(inStage(e1), inStage(e2));
    case K::Ranking:
        return CompareEntryRanking(e1, e2);
    case K::Rating:
        return CompareEntryRating(e1, e2);
    case K::Points:
        return CompareEntryPoints(e1, e2);
    case K::Level:
        return CompareEntryLevel(e1, e2);
    case K::Club:
        return CompareEntryClub(e1, e2);
    case K::District:
        return CompareEntryDistrict(e1, e2);
    case K::State:
        return CompareEntryState(e1, e2);
    case K::County:
        return CompareEntryCounty(e1, e2);
    case K::EntryDate:
        return CompareEntryEntryDate(e1, e2);
    case K::QVR:
        return CompareEntryQVR(e1, e2);
    case K::UTRStatus:
        return CompareEntryUTRStatus(e1, e2);
    case K::UTR:
        return CompareEntryUTR(e1, e2);
    case K::ColorBall:
        return CompareEntryColorBallRating(e1, e2);
    case K::MatchPercentage:
        return CompareEntryMatchPercentage(e1, e2);
    case K::SetPercentage:
        return CompareEntrySetPercentage(e1, e2);
    case K::GamePercentage:
        return CompareEntryGamePercentage(e1, e2);
    case K::Gender:
        return keys.CompareGender(e1, e2);
    case K::DOB:
        return keys.CompareDOB(e1, e2);
    case K::MemberID:
        return keys.CompareMemberID(e1, e2);
    case K::QVFOrder:
        return keys.CompareQVFOrder(e1, e2);
    case K::AcceptType:
        return TEntryList::CompareAcceptType(e1, e2);
    case K::AcceptPosition:
        return TEntryList::CompareAcceptPosition(e1, e2);
    case K::AcceptTB:
        return keys.CompareAcceptTB(e1, e2);
    case K::SignedIn:
        return keys.CompareSignedIn(e1, e2, listType, stageType);
    case K::SignedInConsolation:
        return keys.CompareSignedInConsolation(e1, e2);
    case K::AcceptRankingJunior:
        return keys.CompareAcceptRankingJunior(e1, e2);
    case K::AcceptRankingPro:
        return keys.CompareAcceptRankingPro(e1, e2);
    case K::AcceptMethodMS:
        return keys.CompareAcceptMethodMS(e1, e2, listType, stageType);
    case K::AcceptMethodWS:
        return keys.CompareAcceptMethodWS(e1, e2, listType, stageType);
    case K::AcceptMethodMD:
        return keys.CompareAcceptMethodMD(e1, e2, listType, stageType);
    case K::AcceptMethodWD:
        return keys.CompareAcceptMethodWD(e1, e2, listType, stageType);
    case K::JuniorAcceptMethod:
        return keys.CompareJuniorAcceptMethod(e1, e2, listType, stageType);
    case K::JuniorAcceptMethodDoubles:
        return keys.CompareJuniorAcceptMethodDoubles(e1, e2, listType, stageType);
    case K::VendraAcceptMethod:
        return keys.CompareVendraAcceptMethod(e1, e2, listType, stageType);
    case K::VendraAcceptMethodDoubles:
        return keys.CompareVendraAcceptMethodDoubles(e1, e2, listType, stageType);
    case K::SeniorAcceptMethod:
        return keys.CompareSeniorAcceptMethod(e1, e2);
    case K::SeniorAcceptMethodDoubles:
        return keys.CompareSeniorAcceptMethodDoubles(e1, e2);
    case K::WheelsAcceptMethod:
        return keys.CompareWheelsAcceptMethod(e1, e2);
    case K::WheelsAcceptMethodDoubles:
        return keys.CompareWheelsAcceptMethodDoubles(e1, e2);
    case K::BeachAcceptMethod:
        return keys.CompareBeachAcceptMethod(e1, e2, listType, stageType);
    case K::BeachAcceptMethodDoubles:
        return keys.CompareBeachAcceptMethodDoubles(e1, e2, listType, stageType);
    case K::SeedRankingPROQvf:
        return keys.CompareSeedRankingPROQvf(e1, e2);
    case K::SeedRankingPROQvfDoubles:
        return keys.CompareSeedRankingPROQvfDoubles(e1, e2);
    case K::SeedRankingJunior:
        return TEntryList::CompareSeedRankingJunior(e1, e2);
    case K::VirtualJuniorDoublesSeedRanking:
        return keys.CompareVirtualJuniorDoublesSeedRanking(e1, e2);
    case K::JuniorDoublesSeedRanking:
        return keys.CompareJuniorDoublesSeedRanking(e1, e2);
    case K::SeedPointsSenior:
        return keys.CompareSeedPointsSenior(e1, e2);
    case K::SeedPointsSeniorDoubles:
        return keys.CompareSeedPointsSeniorDoubles(e1, e2);
    case K::SeedRankingSenior:
        return keys.CompareSeedRankingSenior(e1, e2);
    case K::AgeGroup:
        return keys.CompareAgeGroup(e1, e2);
    case K::SeedRankWheel:
        return keys.CompareSeedRankWheel(e1, e2);
    case K::SeedRankWheelDoubles:
        return keys.CompareSeedRankWheelDoubles(e1, e2);
    case K::SeedRankBeachDoubles:
        return keys.CompareSeedRankBeachDoubles(e1, e2);
    case K::Quad:
        return keys.CompareQuad(e1, e2);
    case K::NationalRanking:
        return keys.CompareNationalRanking(e1, e2);
    case K::AcceptanceRanking:
        return keys.CompareAcceptanceRanking(e1, e2);
    case K::CombinedRanking:
        return keys.CompareCombinedRanking(e1, e2);
    case K::BestSinglesRanking:
        return keys.CompareBestSinglesRanking(e1, e2);
    case K::Weight:
        return keys.CompareWeight(e1, e2);
    case K::SeedRankingQVFJunior:
        return keys.CompareSeedRankingQVFJunior(e1, e2);
    case K::SeedRankingQVFPro:
        return keys.CompareSeedRankingQVFPro(e1, e2);
    case K::NumMatches:
        return keys.CompareNumMatches(e1, e2);
    case K::NumWins:
        return keys.CompareNumWins(e1, e2);
    case K::RecentForm:
        return keys.CompareRecentForm(e1, e2);
    case K::RGJUAK:
        return keys.CompareRGJUAK(e1, e2);
    case K::RGSEN:
        return keys.CompareRGSEN(e1, e2);
    case K::Reserve:
        return keys.CompareReserve(e1, e2);
    case K::LostInRound:
        return keys.CompareLostInRound(e1, e2);
    case K::LostInRoundReversed:
        // The same comparison with its sign turned: where LostInRound gives -1, this gives 1. Only
        // this key is reversed, not the keys after it in the chain.
        return -keys.CompareLostInRound(e1, e2);
    case K::RankedFirstCombinedRanking:
    case K::RankedFirstProThenRanking:
    case K::RankedFirstJuniorRankingGroup:
    case K::RankedFirstVirtualSeedRanking:
    case K::RankedFirstCombinedJuniorRanking:
    case K::RankedFirstEventRanking:
        // Subtracts group numbers: group 0 against group 1 gives -1, so the first entry comes
        // first.
        return RankedFirst(key, event, e1) - RankedFirst(key, event, e2);
    case K::MorePlayersWithEventPoints:
        // The second count comes first in the subtraction because the higher count must lead: two
        // players with points against one gives 1 - 2 = -1 for the first entry.
        return PlayersWithEventPoints(event, e2) - PlayersWithEventPoints(event, e1);
    case K::CombinedRankingJunior:
        // The lower number leads: 75 against 100 gives -25.
        return e1->CombinedRankingJunior() - e2->CombinedRankingJunior();
    }
    return 0;
}

int CompareRosterEntries(const TRosterKeyChain& chain, TEntryList& keys, const TEvent& event, const TStage& stage,
                         const TEntry* entry1, const TEntry* entry2, bool ascending)
{
    // A missing entry makes the pair equal, before the list's stage is touched or a key
    // dereferences the entry.
    if (!entry1 || !entry2)
        return 0;
    // The lost-in-round key reads the stage from the list.
    keys.FStage = const_cast<TStage*>(&stage);
    // Stays 0 for an empty chain, so a column without a rule leaves the pair equal in both
    // directions.
    int result = 0;
    for (TRosterKey key : chain) {
        // The sign is taken at once, so that turning the result below works on -1, 0 or 1 whatever
        // number the comparison gave. The first key that is not 0 ends the loop: with Seed,
        // Rating, Name and equal seeds, a rating result of -20 becomes -1 and the name is not
        // compared.
        result = Sign(CompareRosterKey(key, keys, event, stage, entry1, entry2));
        if (result != 0)
            break;
    }
    // Descending turns the tie-breaks too: two entries equal on rating and ranking, and split by
    // name as -1, give 1.
    return ascending ? result : -result;
}
