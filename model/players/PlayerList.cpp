// The player list's member-ID finder and its sort orders: each order is a chain of key comparisons
// ending in a tie-break that makes it total, run through the list's quicksort.
#include "model/OrvaneTournament.h"
#include "model/core/ModelRoutines.h"

#include "foundation/Helpers.h"
#include "platform/rtl/QuickSort.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A missing ranking, rating or level sorts after every real one.
constexpr int KNoRanking = 999999;
// Level IDs must stay below this value, otherwise players without a level would no longer come
// last.
constexpr int KNoLevel = 99999;

// Treats 0 as missing. It only suits comparisons that put the lowest value first; with the highest
// first, the substitute would move to the front.
double ValueOrLast(double value)
{
    return value == 0 ? KNoRanking : value;
}

int ComparePlayerID(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FID, b->FID);
}

int CompareCompany(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FCompany, b->FCompany);
}

int CompareMemo(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FMemo, b->FMemo);
}

int CompareDrawID(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FDrawID, b->FDrawID);
}

int ComparePaymentIssued(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FPaymentIssued, b->FPaymentIssued);
}

// Players not checked in come first.
int CompareCheckedIn(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FCheckedIn, b->FCheckedIn);
}

// A player without the record gives 0, the same as an empty value, so ValueOrLast moves both to
// the end.
double QVROf(const TPlayer* player, bool doubles)
{
    if (!player->FTPlayerQVR)
        return 0;
    return doubles ? player->FTPlayerQVR->FQVRDoublesPoints : player->FTPlayerQVR->FQVRSinglesPoints;
}

int CompareQVR1(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(ValueOrLast(QVROf(a, false)), ValueOrLast(QVROf(b, false)));
}

int CompareQVR2(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(ValueOrLast(QVROf(a, true)), ValueOrLast(QVROf(b, true)));
}

// Highest first when the tournament's ratings run low to high, else lowest first; unrated last.
int CompareRatingOfMatchType(const TPlayer* a, const TPlayer* b, int matchType)
{
    const double ra = a->FindPlayerRating(1, matchType);
    const double rb = b->FindPlayerRating(1, matchType);
    // Negating the result puts the highest rating first, and the 0 of unrated players then falls
    // to the end by itself. ValueOrLast must stay out of this branch, since its 999999 would lead
    // the list.
    if (Tournament && Tournament->FRatingLowToHigh)
        return -CompareValues(ra, rb);
    return CompareValues(ValueOrLast(ra), ValueOrLast(rb));
}

// Levels are ordered by their ID, not by their name, so the IDs have to follow the intended order
// of strength.
int LevelIDOrLast(const TPlayer* player, int levelType, int matchType)
{
    const TPlayerLevel* level = player->FindPlayerLevel(levelType, matchType);
    return level ? level->FID : KNoLevel;
}

// Compares the text that GetStringValue gives for a column, so numbers within it are ordered as
// text. The text is fetched again for both players at each comparison.
int TextKeyOf(const TPlayer* a, const TPlayer* b, int column)
{
    return CompareText(a->GetStringValue(column), b->GetStringValue(column));
}

// A missing country or county counts as an empty code. Players without one therefore tie and are
// separated by the next key in the chain.
int CountryCodeKey(const TCountry* a, const TCountry* b)
{
    return CompareText(a ? a->FCode : QString(), b ? b->FCode : QString());
}

// The order of the keys is their precedence: the first that tells the players apart decides, and
// later ones are not called. A result of 0 means that all keys tie.
int ChainedPlayerKeys(const TPlayer* a, const TPlayer* b,
                      std::initializer_list<int (*)(const TPlayer*, const TPlayer*)> keys)
{
    for (const auto key : keys)
        if (const int result = key(a, b))
            return result;
    return 0;
}

} // namespace

TPlayer* TPlayerList::ItemByMemberID(const QString& memberID) const
{
    return ItemWithText(*this, memberID, &TPlayer::FMemberID);
}

// Reverses the whole chain when FSortAscending is off, tie-breaks included, so the descending
// order is the exact mirror of the ascending one. Missing values that ascending order puts last
// therefore come first.
template <class Chain> void TPlayerList::QuickSortDirected(Chain chain)
{
    const bool ascending = FSortAscending;
    RtlQuickSort(FItems, [&](const TPlayer* a, const TPlayer* b) {
        const int result = chain(a, b);
        return ascending ? result : -result;
    });
}

// Copying an initializer_list copies only a reference to the caller's keys. That is enough here
// because the sort finishes before SortKeys returns; a lambda kept for later use would point at
// keys that no longer exist.
void TPlayerList::SortKeys(std::initializer_list<TPlayerKey> keys)
{
    QuickSortDirected([keys](const TPlayer* a, const TPlayer* b) { return ChainedPlayerKeys(a, b, keys); });
}

// ---- key comparers

int TPlayerList::CompareName(const TPlayer* a, const TPlayer* b)
{
    // The first name is consulted only when FName is equal.
    if (const int byLast = CompareText(a->FName, b->FName))
        return byLast;
    return CompareText(a->FFirstName, b->FFirstName);
}

int TPlayerList::CompareBackNr(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FBackNr, b->FBackNr);
}

int TPlayerList::ComparePostalCode(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FPostalCode, b->FPostalCode);
}

int TPlayerList::CompareTeam(const TPlayer* a, const TPlayer* b)
{
    // Sorts on the team text of the player rather than on a team object, since GetStringValue
    // supplies the key.
    return TextKeyOf(a, b, 94);
}

int TPlayerList::CompareNumPlayers(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FTeamPlayers->Count(), b->FTeamPlayers->Count());
}

int TPlayerList::CompareMatchCount(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FSubMatches->Count(), b->FSubMatches->Count());
}

int TPlayerList::CompareMemberID(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FMemberID, b->FMemberID);
}

int TPlayerList::CompareForeignID(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FForeignID, b->FForeignID);
}

int TPlayerList::CompareContact(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FContact, b->FContact);
}

int TPlayerList::ComparePhoneHome(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FPhone, b->FPhone);
}

int TPlayerList::ComparePhoneOffice(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FPhoneOffice, b->FPhoneOffice);
}

int TPlayerList::CompareMobile(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FMobile, b->FMobile);
}

int TPlayerList::CompareEmail(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FEmail, b->FEmail);
}

int TPlayerList::CompareState(const TPlayer* a, const TPlayer* b)
{
    return CompareText(a->FState, b->FState);
}

int TPlayerList::CompareGender(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FGender, b->FGender);
}

int TPlayerList::CompareEntryDate(const TPlayer* a, const TPlayer* b)
{
    return CompareDateTime(a->FEntryDate, b->FEntryDate);
}

int TPlayerList::CompareEvents(const TPlayer* a, const TPlayer* b)
{
    // Players are ordered by their events as one text, so those with the same text end up
    // together.
    return TextKeyOf(a, b, 99);
}

int TPlayerList::CompareCountry(const TPlayer* a, const TPlayer* b)
{
    // The key is the country's code, so the order can differ from one by country name.
    return CountryCodeKey(a->FCountry, b->FCountry);
}

int TPlayerList::CompareCounty(const TPlayer* a, const TPlayer* b)
{
    return CountryCodeKey(a->FCounty, b->FCounty);
}

int TPlayerList::CompareClub(const TPlayer* a, const TPlayer* b)
{
    // Clubs are compared by name, so two club records with the same name form one group. Players
    // without a club count as having an empty name.
    return CompareText(a->FClub ? a->FClub->FName : QString(), b->FClub ? b->FClub->FName : QString());
}

int TPlayerList::CompareTotalFee(const TPlayer* a, const TPlayer* b)
{
    // The fee is worked out anew for each comparison, so nothing may change it while a sort is
    // running.
    return CompareValues(a->TotalFee(), b->TotalFee());
}

int TPlayerList::CompareAmountDue(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->AmountDue(), b->AmountDue());
}

int TPlayerList::ComparePaid(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FPayments->Total(), b->FPayments->Total());
}

// Reads a tag stored with the player. Drawing a random number here instead would give
// contradictory answers for the same pair and break the quicksort. The tags have to be set before
// a random order is asked for.
int TPlayerList::CompareRandom(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(a->FRandomTag, b->FRandomTag);
}

int TPlayerList::CompareRanking1(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(RankOrLast(a->FRanking1), RankOrLast(b->FRanking1));
}

int TPlayerList::CompareRating1(const TPlayer* a, const TPlayer* b)
{
    // The direction depends on the tournament's FRatingLowToHigh, so the same sort can start with
    // the highest or the lowest rating.
    return CompareRatingOfMatchType(a, b, 1);
}

int TPlayerList::CompareRating2(const TPlayer* a, const TPlayer* b)
{
    return CompareRatingOfMatchType(a, b, 2);
}

int TPlayerList::CompareRating3(const TPlayer* a, const TPlayer* b)
{
    return CompareRatingOfMatchType(a, b, 3);
}

int TPlayerList::ComparePoints1(const TPlayer* a, const TPlayer* b)
{
    // The operands are swapped on purpose: more points come first, and players with 0 fall behind
    // those with points without a substitute value. The other two points comparers do the same.
    return CompareValues(b->FPoints1, a->FPoints1);
}

int TPlayerList::ComparePoints2(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(b->FPoints2, a->FPoints2);
}

int TPlayerList::ComparePoints3(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(b->FPoints3, a->FPoints3);
}

int TPlayerList::CompareLevel1(const TPlayer* a, const TPlayer* b)
{
    // Levels 1 to 3 are the three match types of level type 1; CompareLevelKids reads level type
    // 2.
    return CompareValues(LevelIDOrLast(a, 1, 1), LevelIDOrLast(b, 1, 1));
}

int TPlayerList::CompareLevel2(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(LevelIDOrLast(a, 1, 2), LevelIDOrLast(b, 1, 2));
}

int TPlayerList::CompareLevel3(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(LevelIDOrLast(a, 1, 3), LevelIDOrLast(b, 1, 3));
}

int TPlayerList::CompareLevelKids(const TPlayer* a, const TPlayer* b)
{
    return CompareValues(LevelIDOrLast(a, 2, 1), LevelIDOrLast(b, 2, 1));
}

int TPlayerList::CompareDOB(const TPlayer* a, const TPlayer* b)
{
    return CompareDateTime(a->FDateOfBirth, b->FDateOfBirth);
}

int TPlayerList::CompareYOB(const TPlayer* a, const TPlayer* b)
{
    // Only the year counts, so players born on 1 January and 31 December of one year tie, which
    // lets SortYOBRandom shuffle them within that year.
    return CompareValues(YearOf(a->FDateOfBirth), YearOf(b->FDateOfBirth));
}

// ---- orders

void TPlayerList::SortName()
{
    // The ID as last key separates players with identical names, so the result does not depend on
    // the order the list had before.
    SortKeys({CompareName, ComparePlayerID});
}

void TPlayerList::SortNr()
{
    SortKeys({ComparePlayerID});
}

void TPlayerList::SortPostalCode()
{
    // The chain goes straight to ExchangeSort, so the reversal in QuickSortDirected plays no part
    // here.
    ExchangeSort([](const TPlayer* a, const TPlayer* b) {
        return ChainedPlayerKeys(a, b, {ComparePostalCode, ComparePlayerID});
    });
}

void TPlayerList::SortCompany()
{
    // Bypasses QuickSortDirected, so this order is ascending whatever FSortAscending says.
    RtlQuickSort(FItems, [](const TPlayer* a, const TPlayer* b) {
        return ChainedPlayerKeys(a, b, {CompareCompany, CompareName});
    });
}

void TPlayerList::SortClub()
{
    SortKeys({CompareClub, CompareName, ComparePlayerID});
}

void TPlayerList::SortClubRandom()
{
    // Keeps the players of a club together and mixes them by their tag within it. The ID settles
    // equal tags, so the same tags give the same order each time.
    SortKeys({CompareClub, CompareRandom, ComparePlayerID});
}

void TPlayerList::SortYOBRandom()
{
    SortKeys({CompareYOB, CompareRandom, ComparePlayerID});
}

void TPlayerList::SortGenderRandom()
{
    SortKeys({CompareGender, CompareRandom, ComparePlayerID});
}

void TPlayerList::SortLevelRandom()
{
    // Groups by the singles level, with players without a level as the last group in ascending
    // order, and mixes within each group.
    SortKeys({CompareLevel1, CompareRandom, ComparePlayerID});
}

void TPlayerList::SortState()
{
    SortKeys({CompareState, CompareName, ComparePlayerID});
}

void TPlayerList::SortMemo()
{
    SortKeys({CompareMemo, CompareName, ComparePlayerID});
}

void TPlayerList::SortTotalFee()
{
    SortKeys({CompareTotalFee, CompareName, ComparePlayerID});
}

void TPlayerList::SortAmountDue()
{
    SortKeys({CompareAmountDue, CompareName, ComparePlayerID});
}

void TPlayerList::SortEvents()
{
    SortKeys({CompareEvents, CompareName, ComparePlayerID});
}

void TPlayerList::SortCountry()
{
    SortKeys({CompareCountry, CompareName, ComparePlayerID});
}

void TPlayerList::SortCounty()
{
    SortKeys({CompareCounty, CompareName, ComparePlayerID});
}

void TPlayerList::SortDOB()
{
    SortKeys({CompareDOB, CompareName, ComparePlayerID});
}

void TPlayerList::SortDraw()
{
    // Names matter only between players with the same draw ID.
    SortKeys({CompareDrawID, CompareName});
}

void TPlayerList::SortBackNr()
{
    SortKeys({CompareBackNr, CompareName, ComparePlayerID});
}

void TPlayerList::SortEntryDate()
{
    SortKeys({CompareEntryDate, CompareName, ComparePlayerID});
}

void TPlayerList::SortEmail()
{
    SortKeys({CompareEmail, CompareName, ComparePlayerID});
}

void TPlayerList::SortTeam()
{
    SortKeys({CompareTeam, CompareName, ComparePlayerID});
}

void TPlayerList::SortContact()
{
    SortKeys({CompareContact, CompareName, ComparePlayerID});
}

void TPlayerList::SortPhoneHome()
{
    SortKeys({ComparePhoneHome, CompareName, ComparePlayerID});
}

void TPlayerList::SortPhoneOffice()
{
    SortKeys({ComparePhoneOffice, CompareName, ComparePlayerID});
}

void TPlayerList::SortMobile()
{
    SortKeys({CompareMobile, CompareName, ComparePlayerID});
}

void TPlayerList::SortNumPlayers()
{
    SortKeys({CompareNumPlayers, CompareName, ComparePlayerID});
}

void TPlayerList::SortGender()
{
    SortKeys({CompareGender, CompareName, ComparePlayerID});
}

void TPlayerList::SortGenderIssued()
{
    // The payment state orders players within a gender, not across the list; names follow within
    // each state.
    SortKeys({CompareGender, ComparePaymentIssued, CompareName, ComparePlayerID});
}

void TPlayerList::SortRanking1()
{
    // Uses the first ranking field as it stands, whereas SortEventRanking asks for the ranking
    // that counts for one event.
    SortKeys({CompareRanking1, CompareName, ComparePlayerID});
}

void TPlayerList::SortEventRanking(TEvent* event)
{
    // The event stays recorded after the sort, while the comparison below works with its own
    // captured copy of the pointer.
    RankingEvent = event;
    // EventRanking is evaluated for both players at each comparison, so event, tournament and
    // ranking settings must not change during the sort. Without an event the list is simply
    // ordered by name and ID.
    QuickSortDirected([event](const TPlayer* a, const TPlayer* b) {
        if (event)
            if (const int byRanking =
                    CompareValues(RankOrLast(a->EventRanking(event)), RankOrLast(b->EventRanking(event))))
                return byRanking;
        return ChainedPlayerKeys(a, b, {CompareName, ComparePlayerID});
    });
}

void TPlayerList::SortQVR1()
{
    // The lowest number comes first in ascending order, and players without one are at the end.
    SortKeys({CompareQVR1, CompareName, ComparePlayerID});
}

void TPlayerList::SortQVR2()
{
    SortKeys({CompareQVR2, CompareName, ComparePlayerID});
}

void TPlayerList::SortRating1()
{
    // LTATeamRating relies on this order to choose which members count. Two settings affect it:
    // FRatingLowToHigh turns the rating key alone, while FSortAscending turns the whole chain,
    // names included.
    SortKeys({CompareRating1, CompareName, ComparePlayerID});
}

void TPlayerList::SortRating2()
{
    SortKeys({CompareRating2, CompareName, ComparePlayerID});
}

void TPlayerList::SortRating3()
{
    SortKeys({CompareRating3, CompareName, ComparePlayerID});
}

void TPlayerList::SortLevel1()
{
    // Players without a level share one substitute value, so they form a block at the end in
    // ascending order, sorted by name.
    SortKeys({CompareLevel1, CompareName, ComparePlayerID});
}

void TPlayerList::SortLevel2()
{
    SortKeys({CompareLevel2, CompareName, ComparePlayerID});
}

void TPlayerList::SortLevel3()
{
    SortKeys({CompareLevel3, CompareName, ComparePlayerID});
}

void TPlayerList::SortLevelKids()
{
    SortKeys({CompareLevelKids, CompareName, ComparePlayerID});
}

void TPlayerList::SortMatchCount()
{
    // Counts the entries of FSubMatches; players with equal counts, such as those with none yet,
    // are listed by name.
    SortKeys({CompareMatchCount, CompareName, ComparePlayerID});
}

void TPlayerList::SortCheckedIn()
{
    SortKeys({CompareCheckedIn, CompareName, ComparePlayerID});
}

void TPlayerList::SortMemberID()
{
    SortKeys({CompareMemberID, CompareName, ComparePlayerID});
}

void TPlayerList::SortForeignID()
{
    SortKeys({CompareForeignID, CompareName, ComparePlayerID});
}
