// The single keys every order of entries and stage entries is chained from. Each key has a fixed
// direction and a fixed substitute for a missing value, so that it orders alike in every list that
// calls it.
#include "model/OrvaneTournament.h"
#include "model/core/ModelRoutines.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <cmath>

namespace {

// The substitutes stand in for missing values in ascending orders, so each has to stay above the
// real values it is compared with. They are small enough that subtracting two of them, or adding
// two as the pair levels do, stays well inside an int.
constexpr int SortRankSubstitute = 999999;
constexpr int SortNumberSubstitute = 99999;
constexpr int SortReserveSubstitute = 999;

// Zero means "not set": 0 becomes 99999 and sorts last, while 3 stays 3.
int NumberOrLast(int value)
{
    return value == 0 ? SortNumberSubstitute : value;
}

// Equal within 1e-12 of the smaller magnitude (at least 1e-12), else -1 or 1.
int CompareFloatKey(double a, double b)
{
    // The tolerance scales with the smaller value, so rounding noise counts as equal and the next
    // key of a chain gets its say. For 50 and 80 it is 5e-11. For 0 and 0.5 the product is 0, and
    // the floor of 1e-12 takes over.
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    if (std::fabs(a - b) <= tolerance)
        return 0;
    return a < b ? -1 : 1;
}

// Hands on the pointer unchecked. The keys that read through it need entries with a first player,
// unlike those that test FPlayer1 themselves.
const TPlayer* FirstOf(const TEntry* e)
{
    return e->FPlayer1;
}

// A missing country gives an empty code, which sorts ahead of real codes.
QString CodeOf(const TCountry* country)
{
    return country ? country->FCode : QString();
}

// Dates an entry by the later of its two players' values. The member pointer picks which date, so
// the entry date and the date of birth share this code. A missing first player counts as date 0
// and a missing second player adds nothing.
int LaterPlayerDate(const TEntry* e1, const TEntry* e2, TDateTime TPlayer::*field)
{
    const auto later = [field](const TEntry* e) {
        TDateTime value = e->FPlayer1 ? e->FPlayer1->*field : TDateTime(0);
        if (e->FPlayer2)
            value = std::max(value, e->FPlayer2->*field);
        return value;
    };
    return CompareDateTime(later(e1), later(e2));
}

// A missing player counts as 0, so an entry with one player is keyed by that player's ID alone.
int LargerPlayerID(const TEntry* e)
{
    const int first = e->FPlayer1 ? e->FPlayer1->FID : 0;
    return e->FPlayer2 ? std::max(first, e->FPlayer2->FID) : first;
}

// The two players' codes, the smaller first when the second is set and sorts before the first.
std::pair<QString, QString> OrderedCodePair(const TEntry* e, TCountry* TPlayer::*field)
{
    QString first = e->FPlayer1 ? CodeOf(e->FPlayer1->*field) : QString();
    QString second = e->FPlayer2 ? CodeOf(e->FPlayer2->*field) : QString();
    // Sorting within the pair makes NED/BEL and BEL/NED the same key. The empty test keeps a
    // missing second code in second place; without it, NED with no partner would become an empty
    // first code and move to the front.
    if (!second.isEmpty() && CompareStr(second, first) < 0)
        std::swap(first, second);
    return {first, second};
}

// The second codes matter only when the first ones match. NED/BEL becomes BEL, NED and BEL/GER
// stays BEL, GER, so the latter sorts first on its second code.
int CompareCodePairs(const TEntry* e1, const TEntry* e2, TCountry* TPlayer::*field)
{
    const auto a = OrderedCodePair(e1, field);
    const auto b = OrderedCodePair(e2, field);
    if (const int byFirst = CompareText(a.first, b.first))
        return byFirst;
    return CompareText(a.second, b.second);
}

// The better of the players' nonzero event rankings; the substitute when neither has one.
int BestPlayerEventRanking(const TEntry* e)
{
    int best = SortRankSubstitute;
    for (const TPlayer* p : {e->FPlayer1, e->FPlayer2}) {
        const int rank = p ? p->EventRanking(e->FEvent) : 0;
        // Zero means unranked and has to be skipped, or the minimum would pick it as the best.
        // Rankings 0 and 45 give 45.
        if (rank != 0)
            best = std::min(best, rank);
    }
    return best;
}

// Levels are ordered by their ID. A missing player and a player without a level of this match type
// both get 99999.
int PlayerLevelNumber(const TPlayer* p, int matchType)
{
    const TPlayerLevel* level = p ? p->FindPlayerLevel(1, matchType) : nullptr;
    return level ? level->ID() : SortNumberSubstitute;
}

// Adds both players' numbers, so a missing partner weighs as much as a missing level. Levels 3 and
// 4 give 7, level 4 with no partner gives 100003, and two missing levels give 199998, the very
// end.
int PairLevelNumber(const TEntry* e, int matchType)
{
    return PlayerLevelNumber(e->FPlayer1, matchType) + PlayerLevelNumber(e->FPlayer2, matchType);
}

// Turns the two statuses into one rank that does not depend on which player holds which. In order:
// 1 with 1, 1 with 4, 4 with 4, 1 with something else, 4 with something else, the rest. An entry
// with one player can reach ranks 4 to 6 at best, because the missing partner has status 0.
int UTRStatusPairCode(const TEntry* e)
{
    int ones = 0, fours = 0;
    for (const TPlayer* p : {e->FPlayer1, e->FPlayer2}) {
        const int status = p ? p->EventUTRStatus(e->FEvent) : 0;
        // The comparison adds 1 when true and 0 when false, so this counts matching players.
        ones += status == 1;
        fours += status == 4;
    }
    if (ones == 2)
        return 1;
    // Has to come before the tests for a single 1 or a single 4 below, which would also accept
    // this mixed pair and rank it too low.
    if (ones == 1 && fours == 1)
        return 2;
    if (fours == 2)
        return 3;
    if (ones == 1)
        return 4;
    if (fours == 1)
        return 5;
    return 6;
}

// Reads a figure of the entry through its first player. The match, set and game percentage keys
// differ only in the column number they pass.
double EntryStandingsFraction(const TEntry* e, int column)
{
    return e->GetFloatValue(column, e->FPlayer1, nullptr);
}

// Lower ranks sort first. Statuses 1 to 14 share rank 5, so 2 and 9 compare equal and leave the
// choice to the next key, while 0 falls to 10.
int SignedInOrder(int status, int stageType)
{
    // Tested before the range, so that this status gets its own rank whatever its number is. In
    // edition 5 it loses its lead for the main draw and joins the others at 5.
    if (status == sicApplySE)
        return Edition() == 5 && stageType == stMainDraw ? 5 : 1;
    if (status >= 1 && status <= 14)
        return 5;
    return 10;
}

// Accepts a narrower range than SignedInOrder, with no exception by edition or stage. Apart from
// sicApplySE, a status above 5 ranks 10 here, even where the other function gives 5.
int SignedInConsolationOrder(int status)
{
    if (status == sicApplySE)
        return 1;
    if (status >= 1 && status <= 5)
        return 5;
    return 10;
}

int StageTypeRank(const TEntry* e)
{
    // Only the first stage entry in the list decides. An entry without stage entries, or whose
    // first one has no stage, gets -1 and so rank 999, behind even the excluded ones at 99.
    const TStageEntry* se = e->FStageEntries->Count() > 0 ? e->FStageEntries->GetStageEntry(0) : nullptr;
    const int stageType = se && se->FStage ? se->FStage->FStageType : -1;
    switch (stageType) {
    case stMainDraw:
        return 1;
    case stQualifying:
        return 2;
    case stPreQualifying:
        return 3;
    case stAlternates:
        return 98;
    case stExclude:
        return 99;
    default:
        return 999;
    }
}

// Acceptance types not named here get 0 and therefore sort ahead of the named ones. The gap
// between 2 and 11 has no effect, since callers use the sign of the difference.
int VendraImportRank(int acceptType)
{
    switch (acceptType) {
    case acQualWildCardMain:
        return 1;
    case acQual:
        return 2;
    case acAltWildCardMain:
    case acAltWildCardQual:
        return 11;
    case acAlternate:
        return 12;
    default:
        return 0;
    }
}

// Whether both ages fall in the band of an event's maximum age.
bool InOwnAgeGroup(int maxAge, int age1, int age2)
{
    // Both players have to fit, bounds included. For a maximum age of 12 the band is 11 to 12, so
    // a player of 10 puts the whole pair outside it.
    const auto both = [&](int low, int high) { return age1 >= low && age1 <= high && age2 >= low && age2 <= high; };
    switch (maxAge) {
    case 0:
        // A maximum age of 0 stands for the band from 19 upwards. A missing partner counts as age
        // 0 and fails it.
        return age1 >= 19 && age2 >= 19;
    case 8:
        // The youngest band has no lower bound, so an age of 0 for a missing player passes here,
        // though it fails the other listed bands.
        return age1 <= 8 && age2 <= 8;
    case 9:
        return both(9, 9);
    case 10:
        return both(10, 10);
    case 12:
        return both(11, 12);
    case 14:
        return both(13, 14);
    case 16:
        return both(15, 16);
    case 18:
        return both(17, 18);
    default:
        // A maximum age without a band, such as 11, accepts everybody, so the key then separates
        // nobody.
        return true;
    }
}

bool EntryInOwnAgeGroup(const TEntry* e, int maxAge, bool doubles)
{
    const int age1 = e->FPlayer1 ? e->FPlayer1->SeasonAge() : 0;
    // Outside doubles the first player's age is used twice, which turns the two-player test into a
    // test of one player.
    const int age2 = doubles ? (e->FPlayer2 ? e->FPlayer2->SeasonAge() : 0) : age1;
    return InOwnAgeGroup(maxAge, age1, age2);
}

int CompareCountryAndRanking(const TPlayer* a, const TPlayer* b, int TPlayer::*ranking)
{
    const auto code = [](const TPlayer* p) {
        // ZZZ places players without a ranking country behind ordinary codes, where an empty code
        // would put them in front.
        return p->FRankingCountry ? p->FRankingCountry->FCode : QStringLiteral("ZZZ");
    };
    // Rankings are compared within one country only. Number 50 of BEL comes before number 1 of
    // NED.
    if (const int byCountry = CompareText(code(a), code(b)))
        return byCountry;
    return RankOrLast(a->*ranking) - RankOrLast(b->*ranking);
}

// The member pointer selects the ranking. The second player has no influence, even in a doubles
// entry.
int CompareFirstPlayersRanking(const TEntry* e1, const TEntry* e2, int TPlayer::*ranking)
{
    return RankOrLast(FirstOf(e1)->*ranking) - RankOrLast(FirstOf(e2)->*ranking);
}

// Takes a method of the entry rather than a player's field, so the entry itself decides how its
// players' rankings are combined.
int CompareEntryRankings(const TEntry* e1, const TEntry* e2, int (TEntry::*ranking)() const)
{
    return RankOrLast((e1->*ranking)()) - RankOrLast((e2->*ranking)());
}

QString AcceptMethodOrLast(const TEntry* e, int stageType)
{
    return AcceptCodeOrLast(e->AcceptMethod(stageType));
}

} // namespace

// False sorts before true. Callers that want the true ones in front negate the result.
int CompareBoolean(bool value1, bool value2)
{
    if (value1 == value2)
        return 0;
    return value1 ? 1 : -1;
}

int CompareEntryEventOrder(const TEntry* Entry1, const TEntry* Entry2)
{
    const TEvent* a = Entry1->FEvent;
    const TEvent* b = Entry2->FEvent;
    if (const int bySortOrder = CompareValues(a ? a->FSortOrder : 0, b ? b->FSortOrder : 0))
        return bySortOrder;
    // The ID separates events that share a sort order, so their entries do not mix in the list. An
    // entry without an event counts as 0 on both keys.
    return CompareValues(a ? a->FID : 0, b ? b->FID : 0);
}

int CompareEntryName(const TEntry* Entry1, const TEntry* Entry2)
{
    return CompareTextIgnoreAccents(FirstOf(Entry1)->LFName(), FirstOf(Entry2)->LFName());
}

int CompareEntryPlayerID(const TEntry* Entry1, const TEntry* Entry2)
{
    return CompareValues(LargerPlayerID(Entry1), LargerPlayerID(Entry2));
}

int CompareEntryMatchPercentage(const TEntry* Entry1, const TEntry* Entry2)
{
    // The minus sign puts the highest percentage first; the set and game keys below do the same.
    return -CompareFloatKey(EntryStandingsFraction(Entry1, 121), EntryStandingsFraction(Entry2, 121));
}

int CompareEntrySetPercentage(const TEntry* Entry1, const TEntry* Entry2)
{
    return -CompareFloatKey(EntryStandingsFraction(Entry1, 122), EntryStandingsFraction(Entry2, 122));
}

int CompareEntryGamePercentage(const TEntry* Entry1, const TEntry* Entry2)
{
    return -CompareFloatKey(EntryStandingsFraction(Entry1, 123), EntryStandingsFraction(Entry2, 123));
}

int CompareEntryRating(const TEntry* Entry1, const TEntry* Entry2)
{
    const TTournament* t = Entry1->GetTournament();
    const int result = CompareFloatKey(Entry1->Rating(), Entry2->Rating());
    // The flag reverses the otherwise ascending order. It is read from the first entry's
    // tournament, so both entries have to belong to the same one, or the answer would depend on
    // which is passed first.
    return t && t->FRatingLowToHigh ? -result : result;
}

int CompareEntryQVR(const TEntry* Entry1, const TEntry* Entry2)
{
    if (const int byRating = CompareFloatKey(Entry1->QVR(), Entry2->QVR()))
        return byRating;
    // Ratings run upwards but confidence runs downwards: of two entries rated 5.2, the one with
    // confidence 80 comes before the one with 60.
    return -CompareValues(Entry1->QVRConfidence(), Entry2->QVRConfidence());
}

int CompareEntryColorBallRating(const TEntry* Entry1, const TEntry* Entry2)
{
    const auto value = [](const TEntry* e) {
        // A player without this record and one whose value is 0 are treated alike: both get 99999
        // and sort last.
        const TPlayerUTR* utr = FirstOf(e)->FTPlayerUTR.get();
        return NumberOrLast(utr ? utr->FColorBallRatingValue : 0);
    };
    return CompareValues(value(Entry1), value(Entry2));
}

int CompareEntryUTR(const TEntry* Entry1, const TEntry* Entry2)
{
    return -CompareFloatKey(Entry1->UTR(), Entry2->UTR());
}

int CompareEntryUTRStatus(const TEntry* Entry1, const TEntry* Entry2)
{
    return CompareValues(UTRStatusPairCode(Entry1), UTRStatusPairCode(Entry2));
}

int CompareEntryRanking(const TEntry* Entry1, const TEntry* Entry2)
{
    if (const int byRanking = Entry1->Ranking() - Entry2->Ranking())
        return byRanking;
    // Equal entry rankings are final outside doubles. In doubles the better of the two players
    // decides: pairs both ranked 120, with best players at 30 and 45, sort the 30 first. The first
    // entry's event answers for both.
    if (!Entry1->FEvent || !Entry1->FEvent->IsDoubles())
        return 0;
    return CompareValues(BestPlayerEventRanking(Entry1), BestPlayerEventRanking(Entry2));
}

// A missing entry counts as tag 0 instead of failing. The tags have to be drawn beforehand, since
// nothing here draws them.
int CompareEntryRandomTag(const TEntry* Entry1, const TEntry* Entry2)
{
    return (Entry1 ? Entry1->FRandomTag : 0) - (Entry2 ? Entry2->FRandomTag : 0);
}

int CompareEntryRecentForm(const TEntry* Entry1, const TEntry* Entry2)
{
    // The operands are swapped on purpose, so the higher form sorts first.
    return Entry2->FRecentForm - Entry1->FRecentForm;
}

int CompareEntryPoints(const TEntry* Entry1, const TEntry* Entry2)
{
    return -CompareFloatKey(Entry1->Points(), Entry2->Points());
}

// Lower level IDs come first and players without a singles level last. The second player is
// ignored.
int CompareEntrySinglesLevel(const TEntry* Entry1, const TEntry* Entry2)
{
    return PlayerLevelNumber(Entry1->FPlayer1, 1) - PlayerLevelNumber(Entry2->FPlayer1, 1);
}

int CompareEntryDoublesLevel(const TEntry* Entry1, const TEntry* Entry2)
{
    return PairLevelNumber(Entry1, 2) - PairLevelNumber(Entry2, 2);
}

int CompareEntryMixedLevel(const TEntry* Entry1, const TEntry* Entry2)
{
    return PairLevelNumber(Entry1, 3) - PairLevelNumber(Entry2, 3);
}

// Picks the level key by the first entry's event, so both entries should be of the same event.
// Without an event, or outside doubles, the singles levels count.
int CompareEntryLevel(const TEntry* Entry1, const TEntry* Entry2)
{
    const TEvent* event = Entry1->FEvent;
    if (!event || !event->IsDoubles())
        return CompareEntrySinglesLevel(Entry1, Entry2);
    const TTournament* t = Entry1->GetTournament();
    // Mixed levels need both the tournament's setting and a mixed event. With the setting off, a
    // mixed event is ordered by doubles levels.
    if (t && t->FUseMixedLevel && event->FGender == gdMixed)
        return CompareEntryMixedLevel(Entry1, Entry2);
    return CompareEntryDoublesLevel(Entry1, Entry2);
}

int CompareEntryClub(const TEntry* Entry1, const TEntry* Entry2)
{
    // The first player's club stands for the entry. Without a club the name is empty and the entry
    // sorts in front.
    const auto name = [](const TEntry* e) { return FirstOf(e)->FClub ? FirstOf(e)->FClub->FName : QString(); };
    return CompareText(name(Entry1), name(Entry2));
}

int CompareEntryDistrict(const TEntry* Entry1, const TEntry* Entry2)
{
    const auto name = [](const TEntry* e) {
        // The district is reached through the first player's club, so a player without a club has
        // no district either and sorts in front with an empty name.
        const TClub* club = FirstOf(e)->FClub;
        return club && club->FDistrict ? club->FDistrict->FName : QString();
    };
    return CompareText(name(Entry1), name(Entry2));
}

int CompareEntryState(const TEntry* Entry1, const TEntry* Entry2)
{
    return CompareText(FirstOf(Entry1)->FState, FirstOf(Entry2)->FState);
}

int CompareEntryCountry(const TEntry* Entry1, const TEntry* Entry2)
{
    return CompareCodePairs(Entry1, Entry2, &TPlayer::FCountry);
}

int CompareEntryCounty(const TEntry* Entry1, const TEntry* Entry2)
{
    return CompareCodePairs(Entry1, Entry2, &TPlayer::FCounty);
}

int CompareEntryEntryDate(const TEntry* Entry1, const TEntry* Entry2)
{
    return LaterPlayerDate(Entry1, Entry2, &TPlayer::FEntryDate);
}

int CompareEntryAcceptTypeVendraImport(const TEntry* Entry1, const TEntry* Entry2)
{
    return VendraImportRank(Entry1->FAcceptType) - VendraImportRank(Entry2->FAcceptType);
}

// Stage-entry keys.

int CompareStageEntrySeed(const TStageEntry* Item1, const TStageEntry* Item2)
{
    // A missing item compares equal to whatever it meets, which leaves its place to the keys that
    // follow.
    if (!Item1 || !Item2)
        return 0;
    // Unseeded items become 99999, so seed 8 against no seed gives a negative difference and comes
    // first. Two unseeded items cancel out and go on to the second seed.
    if (const int bySeed = NumberOrLast(Item1->FSeed1) - NumberOrLast(Item2->FSeed1))
        return bySeed;
    return NumberOrLast(Item1->FSeed2) - NumberOrLast(Item2->FSeed2);
}

int CompareStageEntrySeedTB(const TStageEntry* Item1, const TStageEntry* Item2)
{
    // A missing stage entry counts as one without a tie-break rather than failing.
    return (Item1 ? Item1->FSeedTB : 0) - (Item2 ? Item2->FSeedTB : 0);
}

int CompareStageEntryChip(const TStageEntry* Item1, const TStageEntry* Item2)
{
    if (!Item1 || !Item2)
        return 0;
    return NumberOrLast(Item1->FChip) - NumberOrLast(Item2->FChip);
}

int CompareStageEntryStatus(const TStageEntry* Item1, const TStageEntry* Item2)
{
    if (!Item1 || !Item2)
        return 0;
    // Uses the raw status numbers. CompareStageEntryStatusOrder goes through the rank table of
    // EntryStatusOrder instead, and the two can order the same items differently.
    return Item1->FStatus - Item2->FStatus;
}

// Statuses that share a rank compare equal and leave the choice to later keys. A status without a
// case gets 100 and sorts behind the listed ones, so a new one has to be added here to take
// another place.
int EntryStatusOrder(int status)
{
    switch (status) {
    case escToMainDraw:
        return 0;
    case escDirectAcceptance:
    case escQualifyingAcceptance:
    case escProtectedRanking:
    case escSpecialRanking:
        return 1;
    case escQVRDA:
        return 2;
    case escU16QVRRR:
        return 3;
    case escJuniorReserved:
    case escIR:
    case escJuniorRegionalReserved:
        return 4;
    case escSpecialExempt:
    case escFeedUp:
        return 5;
    case escJuniorExempt:
    case escUnder16Exempt:
    case escJuniorGrandSlamExempt:
        return 6;
    case escQualifier:
        return 7;
    case escLuckyLoser:
    case escAlternate:
        return 8;
    case escWildCard:
        return 9;
    case escToAlternateList:
        return 10;
    case escToQualifyingList:
        return 11;
    case escToWithdrew:
        return 12;
    case escToMedical:
        return 13;
    default:
        return 100;
    }
}

int CompareStageEntryStatusOrder(const TStageEntry* Item1, const TStageEntry* Item2)
{
    if (!Item1 || !Item2)
        return 0;
    return EntryStatusOrder(Item1->FStatus) - EntryStatusOrder(Item2->FStatus);
}

// Keys of the entry list.

int TEntryList::CompareGender(const TEntry* Entry1, const TEntry* Entry2) const
{
    return FirstOf(Entry1)->FGender - FirstOf(Entry2)->FGender;
}

int TEntryList::CompareEntryType(const TEntry* Entry1, const TEntry* Entry2) const
{
    return Entry1->FEntryType - Entry2->FEntryType;
}

int TEntryList::CompareDOB(const TEntry* Entry1, const TEntry* Entry2) const
{
    // The later date of birth belongs to the younger player, so a pair is placed by that one and
    // the oldest come first.
    return LaterPlayerDate(Entry1, Entry2, &TPlayer::FDateOfBirth);
}

int TEntryList::CompareNotAvailable(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareValues(Entry1->NotAvailablePercentage(0), Entry2->NotAvailablePercentage(0));
}

// Adds up the entries of both players, so a pair whose players have 2 and 3 entries counts as 5.
int TEntryList::CompareNumEvents(const TEntry* Entry1, const TEntry* Entry2) const
{
    const auto count = [](const TEntry* e) {
        int n = e->FPlayer1 ? e->FPlayer1->FEntries->Count() : 0;
        if (e->FPlayer2)
            n += e->FPlayer2->FEntries->Count();
        return n;
    };
    return CompareValues(count(Entry1), count(Entry2));
}

int TEntryList::CompareRandom(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRandomTag(Entry1, Entry2);
}

int TEntryList::CompareMemberID(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareText(FirstOf(Entry1)->FMemberID, FirstOf(Entry2)->FMemberID);
}

int TEntryList::CompareLTAPseudoRating(const TEntry* Entry1, const TEntry* Entry2) const
{
    // Orders by the entry's rating itself, not by its pseudo-rating index.
    return CompareFloatKey(Entry1->Rating(), Entry2->Rating());
}

int TEntryList::CompareAvgRating(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFloatKey(Entry1->AvgRating(), Entry2->AvgRating());
}

int TEntryList::CompareTeamRating(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFloatKey(Entry1->TeamRating(), Entry2->TeamRating());
}

int TEntryList::CompareRecentForm(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRecentForm(Entry1, Entry2);
}

int TEntryList::CompareOwnAgeGroup(const TEntry* Entry1, const TEntry* Entry2) const
{
    const TEvent* event = Entry1->FEvent;
    int maxAge = event ? event->FMaxAge : 0;
    // Maximum ages from 20 upwards use the band of 0, which means 19 and over. Without this, an
    // event for 35 would match no band and accept everybody.
    if (maxAge >= 20)
        maxAge = 0;
    const bool doubles = event && event->IsDoubles();
    // Both entries are judged by the first one's event. The minus sign brings those inside the age
    // group to the front.
    return -CompareBoolean(EntryInOwnAgeGroup(Entry1, maxAge, doubles), EntryInOwnAgeGroup(Entry2, maxAge, doubles));
}

int TEntryList::CompareReserve(const TEntry* Entry1, const TEntry* Entry2) const
{
    // Zero means no reserve number, so it becomes 999 and goes behind the numbered reserves.
    const auto reserve = [](const TEntry* e) { return e->FReserve == 0 ? SortReserveSubstitute : e->FReserve; };
    return reserve(Entry1) - reserve(Entry2);
}

int TEntryList::CompareRGJUAK(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FDTBRGJUAK);
}

int TEntryList::CompareRGSEN(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FDTBRGSEN);
}

int TEntryList::CompareNumWins(const TEntry* Entry1, const TEntry* Entry2) const
{
    return FirstOf(Entry1)->FNumWins - FirstOf(Entry2)->FNumWins;
}

int TEntryList::CompareNumMatches(const TEntry* Entry1, const TEntry* Entry2) const
{
    return FirstOf(Entry1)->FNumMatches - FirstOf(Entry2)->FNumMatches;
}

int TEntryList::CompareWeight(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFloatKey(FirstOf(Entry1)->CurrentWeight(), FirstOf(Entry2)->CurrentWeight());
}

int TEntryList::CompareStagetype(const TEntry* Entry1, const TEntry* Entry2) const
{
    return StageTypeRank(Entry1) - StageTypeRank(Entry2);
}

int TEntryList::CompareFinalPosition(const TEntry* Entry1, const TEntry* Entry2) const
{
    // The lower end of the position range decides first. Positions 5 to 6 come before 5 to 8, and
    // 5 to 8 before 7 to 8 on the second comparison.
    if (const int byLast = Entry1->FPosition2 - Entry2->FPosition2)
        return byLast;
    return Entry1->FPosition1 - Entry2->FPosition1;
}

int TEntryList::CompareAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareText(AcceptMethodOrLast(Entry1, stMainDraw), AcceptMethodOrLast(Entry2, stMainDraw));
}

int TEntryList::CompareQAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareText(AcceptMethodOrLast(Entry1, stQualifying), AcceptMethodOrLast(Entry2, stQualifying));
}

int TEntryList::CompareQVR(const TEntry* Entry1, const TEntry* Entry2) const
{
    const auto qvr = [](const TEntry* e) {
        const double value = FirstOf(e)->EventQVR(e->FEvent);
        // Zero counts as no value and goes last. Unlike CompareEntryQVR, this reads the first
        // player's figure for the event and has no confidence to break ties.
        return value == 0 ? double(SortRankSubstitute) : value;
    };
    return CompareFloatKey(qvr(Entry1), qvr(Entry2));
}

int TEntryList::CompareAcceptTB(const TEntry* Entry1, const TEntry* Entry2) const
{
    return Entry1->FAcceptTieBreak - Entry2->FAcceptTieBreak;
}

int TEntryList::CompareEntered(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareBoolean(Entry1->FEntered, Entry2->FEntered);
}

int TEntryList::CompareLostInRound(const TEntry* Entry1, const TEntry* Entry2) const
{
    const auto round = [this](const TEntry* e) {
        const int value = e->GetIntegerValue(205, nullptr, FStage);
        // Here -1 marks the missing value, so NumberOrLast would not do: it would send a real 0 to
        // the end and leave -1 in front. The value is asked for this list's own stage, so another
        // stage can give another order.
        return value == -1 ? SortNumberSubstitute : value;
    };
    return round(Entry1) - round(Entry2);
}

int TEntryList::CompareSignedIn(const TEntry* Entry1, const TEntry* Entry2, int /*listType*/, int stageType) const
{
    // The list type plays no part. The stage type matters only for the edition 5 exception in
    // SignedInOrder.
    return SignedInOrder(Entry1->FSignedIn, stageType) - SignedInOrder(Entry2->FSignedIn, stageType);
}

int TEntryList::CompareSignedInConsolation(const TEntry* Entry1, const TEntry* Entry2) const
{
    return SignedInConsolationOrder(Entry1->FSignedInConsolation) -
           SignedInConsolationOrder(Entry2->FSignedInConsolation);
}

int TEntryList::CompareNationalRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareCountryAndRanking(FirstOf(Entry1), FirstOf(Entry2), &TPlayer::FNationalRanking);
}

int TEntryList::CompareAcceptNationalRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareCountryAndRanking(FirstOf(Entry1), FirstOf(Entry2), &TPlayer::FAcceptNationalRanking);
}

int TEntryList::CompareAcceptanceProRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FAcceptProRanking);
}

int TEntryList::CompareAcceptanceRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FAcceptRanking);
}

int TEntryList::CompareProRanking7Day(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FProRankingSi7Day);
}

int TEntryList::CompareRanking7Day(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FRankingSi7Day);
}

int TEntryList::CompareBestPro_or_QVFRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::CombinedPro_or_QVFRanking);
}

int TEntryList::CompareBestProRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::CombinedProRanking);
}

int TEntryList::CompareCombinedRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::CombinedRanking);
}

int TEntryList::CompareCombinedSeedRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::CombinedSeedRanking);
}

int TEntryList::CompareBestSinglesRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::BestSinglesRanking);
}

int TEntryList::CompareBestDoublesRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::BestDoublesRanking);
}

int TEntryList::CompareAcceptRankingJunior(const TEntry* Entry1, const TEntry* Entry2) const
{
    // Edition 5 asks the player for a ranking that depends on the entry's event, while edition 2
    // reads a stored field. Elsewhere the key finds all entries equal, and the next key in a chain
    // decides.
    switch (Edition()) {
    case 5:
        return RankOrLast(FirstOf(Entry1)->EventAcceptRanking(Entry1->FEvent)) -
               RankOrLast(FirstOf(Entry2)->EventAcceptRanking(Entry2->FEvent));
    case 2:
        return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FAcceptRankingJunior);
    default:
        return 0;
    }
}

int TEntryList::CompareAcceptRankingPro(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FAcceptRankingPro);
}

int TEntryList::CompareSeedRankingQVFPro(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FSeedRankingPro);
}

int TEntryList::CompareSeedRankingQVFJunior(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareFirstPlayersRanking(Entry1, Entry2, &TPlayer::FSeedRankingJunior);
}

int TEntryList::CompareVirtualJuniorDoublesSeedRanking(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryRankings(Entry1, Entry2, &TEntry::VirtualSeedRankingJunior);
}

int TEntryList::CompareQVFOrder(const TEntry* Entry1, const TEntry* Entry2) const
{
    return NumberOrLast(Entry1->FQVFOrder) - NumberOrLast(Entry2->FQVFOrder);
}

int TEntryList::CompareHasOSWC(const TEntry* Entry1, const TEntry* Entry2) const
{
    // Two ranks are enough: on-site wild cards go first, and the rest compare equal.
    const auto rank = [](const TEntry* e) { return e->FAcceptType == acOnSiteWildCard ? 1 : 999; };
    return rank(Entry1) - rank(Entry2);
}

int TEntryList::CompareAcceptTypeVendraImport(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareEntryAcceptTypeVendraImport(Entry1, Entry2);
}

int TEntryList::CompareQuad(const TEntry* Entry1, const TEntry* Entry2) const
{
    // False sorts before true, so players with the flag set come last.
    return CompareBoolean(FirstOf(Entry1)->FQuadPlayer, FirstOf(Entry2)->FQuadPlayer);
}

int TEntryList::CompareAgeGroup(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareValues(FirstOf(Entry1)->entryAgeGroup(), FirstOf(Entry2)->entryAgeGroup());
}

int TEntryList::CompareSeedPointsSenior(const TEntry* Entry1, const TEntry* Entry2) const
{
    // More points come first, hence the minus sign; the senior rank below runs upwards without
    // one. Each player is asked about the event of their own entry.
    return -CompareFloatKey(FirstOf(Entry1)->SeniorSeedPoints(Entry1->FEvent),
                            FirstOf(Entry2)->SeniorSeedPoints(Entry2->FEvent));
}

int TEntryList::CompareSeedRankingSenior(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareValues(FirstOf(Entry1)->SeniorSeedRank(Entry1->FEvent),
                         FirstOf(Entry2)->SeniorSeedRank(Entry2->FEvent));
}
