// Every single key of the entry and stage-entry orders: its direction and what a missing value counts as.
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

#include <functional>

namespace {

using TEntryKey = std::function<int(const TEntry*, const TEntry*)>;
using TEntrySetup = std::function<void(TEntry*, TEntry*)>;

// One table row. The setup shapes two fresh entries, then the key is called on them in both
// orders. Only the sign of the result is compared, so expected has to be exactly -1, 0 or 1. A
// setup that touches the second player needs doubles to be true, because a singles entry is made
// without a partner.
struct EntryKeyCase {
    const char* name;
    bool doubles;
    TEntrySetup setup;
    TEntryKey key;
    int expected; // -1: the first entry first, 0: equal, 1: the second first
};

// Comparison keys promise a sign, not a size, so a result of -7 or -1 has to count as the same
// answer before it is compared with the table.
int SignOf(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Fixture with one singles and one doubles event that the tests fill with entries. The static
// helpers can be called from lambdas that capture nothing; Rate, Level and Code use the fixture's
// tournament, so lambdas that call them have to capture.
class EntrySortKeysTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines below already add events to T.
        ModelTest::SetUp();
        SetOrganizationDefaults(0, 0);
        Singles = T->Events->Add();
        Singles->FEventType = gtSingles;
        Doubles = T->Events->Add();
        Doubles->FEventType = gtDoubles;
    }

    // Both players are men, whichever event is chosen. The partner is named after the first player
    // with a 2 appended, and a singles entry gets a null partner.
    TEntry* NewEntry(bool doubles, const QString& name)
    {
        TEvent* event = doubles ? Doubles : Singles;
        return AddEntry(event, AddPlayer(name, gdMen), doubles ? AddPlayer(name + "2", gdMen) : nullptr);
    }

    // Entries are new for each case, but the tournament and its two events are shared by the whole
    // table. Whatever a setup changes there, such as a sort order on the event, is still in place
    // for the later cases, so a case may only rely on differences it makes between its own two
    // entries.
    void RunCases(const std::vector<EntryKeyCase>& cases)
    {
        for (const EntryKeyCase& c : cases) {
            TEntry* a = NewEntry(c.doubles, "Alpha");
            TEntry* b = NewEntry(c.doubles, "Beta");
            c.setup(a, b);
            EXPECT_EQ(SignOf(c.key(a, b)), c.expected) << c.name;
            // The swapped call checks that the key is antisymmetric, as sorting requires: an
            // expected 1 must turn into -1, and an expected 0 must stay 0.
            EXPECT_EQ(SignOf(c.key(b, a)), -c.expected) << c.name << " (reversed)";
        }
    }

    // Adds a new country on each call, even for a code used before. A setup that needs two players
    // in the same country must keep the pointer and assign it twice.
    TCountry* Code(const char* code)
    {
        TCountry* c = T->Countries->Add();
        c->FCode = code;
        return c;
    }

    // Both rating fields get the same value, so the outcome does not depend on which of the two a
    // key reads.
    void Rate(TPlayer* p, double rating)
    {
        TRatingEntry* r = T->RatingEntries->Add();
        r->FRatingType = 1;
        r->SetPlayer(p);
        r->FRating1 = rating;
        r->FRating2 = rating;
    }

    // Fills only the first level field and leaves the others unset. LevelVariantFollowsTheEvent
    // depends on that when it adds FLevel3 to the same entry later.
    void Level(TPlayer* p, int id)
    {
        TPlayerLevelEntry* entry = T->PlayerLevelEntries->Add();
        entry->SetPlayer(p);
        entry->FLevelType = 1;
        entry->FLevel1 = T->PlayerLevels->AddLevel(id, 1, QString::number(id));
    }

    // Adds a match row for the entry that carries the percentages in its own stats object. Being
    // static, it reaches the tournament through the global pointer instead of the fixture's T.
    static void GiveStandings(TEntry* e, double matchPct, double setPct, double gamePct)
    {
        TMatch* row = ::Tournament->Matches->Add();
        row->SetEntry(e);
        row->FEntryStats = std::make_unique<TEntryStats>();
        row->FEntryStats->FMatchPercentage = matchPct;
        row->FEntryStats->FSetPercentage = setPct;
        row->FEntryStats->FGamePercentage = gamePct;
    }

    // Replaces any object the player already had, so a second call starts again with only these
    // two values set. UTROf, in contrast, keeps what is there.
    static TPlayerQVR* QVROf(TPlayer* p, double points, int confidence)
    {
        p->FTPlayerQVR = std::make_unique<TPlayerQVR>();
        p->FTPlayerQVR->FQVRSinglesPoints = points;
        p->FTPlayerQVR->FQVRSinglesConfidence = confidence;
        return p->FTPlayerQVR.get();
    }

    static TPlayerUTR* UTROf(TPlayer* p)
    {
        // Creates the object only once, so several calls for one player can each set another field
        // without losing the earlier ones.
        if (!p->FTPlayerUTR)
            p->FTPlayerUTR = std::make_unique<TPlayerUTR>();
        return p->FTPlayerUTR.get();
    }

    void TearDown() override { SetOrganizationDefaults(0, 0); }

    // A member is constructed before SetUp runs, so edition 0 already applies while the events are
    // made. Tests that need another edition declare a local ScopedEdition on top of this one.
    ScopedEdition GeneralEdition{0};
    TEvent* Singles = nullptr;
    TEvent* Doubles = nullptr;
};

TEST_F(EntrySortKeysTest, KeysOnTwoEntries)
{
    const std::vector<EntryKeyCase> cases = {
        {"event order: sort order", false,
         [&](TEntry* a, TEntry* b) {
             // The first entry moves to a new event with sort order 2, while the second stays in
             // the shared singles event, which gets 1. Without the move both entries would sit in
             // the same event and tie.
             TEvent* later = T->Events->Add();
             later->FSortOrder = 2;
             a->SetEvent(later);
             b->FEvent->FSortOrder = 1;
         },
         CompareEntryEventOrder, 1},
        {"name ignores accents", false,
         [](TEntry* a, TEntry* b) {
             a->FPlayer1->FName = "Zeta";
             // The two escaped bytes are the UTF-8 form of A with an acute accent. By plain code
             // point that letter comes after Z and would put Zeta first; with the accent ignored,
             // Alvarez comes before Zeta and the result is 1.
             b->FPlayer1->FName = QString::fromUtf8("\xC3\x81lvarez");
         },
         CompareEntryName, 1},
        {"player ID: the larger of a pair", true,
         [](TEntry* a, TEntry* b) {
             // The larger IDs are 9 and 8, so the first pair comes second. The sums are both 10
             // and the smaller IDs are 1 and 2, so a key built on either of those would give
             // another result.
             a->FPlayer1->FID = 9;
             a->FPlayer2->FID = 1;
             b->FPlayer1->FID = 2;
             b->FPlayer2->FID = 8;
         },
         CompareEntryPlayerID, 1},
        {"player ID: no partner counts the first", false,
         [](TEntry* a, TEntry* b) {
             a->FPlayer1->FID = 3;
             b->FPlayer1->FID = 4;
         },
         CompareEntryPlayerID, -1},
        {"match percentage descending", false, [](TEntry* a, TEntry* b) { GiveStandings(a, 0.8, 0, 0), GiveStandings(b, 0.5, 0, 0); },
         CompareEntryMatchPercentage, -1},
        {"set percentage descending, none is 0", false, [](TEntry* a, TEntry*) { GiveStandings(a, 0, 0.1, 0); },
         CompareEntrySetPercentage, -1},
        {"game percentage equal within tolerance", false,
         [](TEntry* a, TEntry* b) { GiveStandings(a, 0, 0, 0.3), GiveStandings(b, 0, 0, 0.1 + 0.2); },
         CompareEntryGamePercentage, 0},
        {"rating ascending", false, [&](TEntry* a, TEntry* b) { Rate(a->FPlayer1, 3), Rate(b->FPlayer1, 5); },
         CompareEntryRating, -1},
        {"rating number ascending", false, [](TEntry* a, TEntry* b) { QVROf(a->FPlayer1, 8.5, 1), QVROf(b->FPlayer1, 7.25, 1); },
         CompareEntryQVR, 1},
        {"rating number equal: higher confidence first", false,
         [](TEntry* a, TEntry* b) { QVROf(a->FPlayer1, 8.5, 40), QVROf(b->FPlayer1, 8.5, 90); }, CompareEntryQVR, 1},
        {"colour-ball rating: none counts 99999", false, [](TEntry*, TEntry* b) { UTROf(b->FPlayer1)->FColorBallRatingValue = 500; },
         CompareEntryColorBallRating, 1},
        {"UTR descending", false,
         [](TEntry* a, TEntry* b) {
             // 9.25 comes before 7.5 because the order is descending, which puts the first entry
             // second.
             UTROf(a->FPlayer1)->FSinglesPoints = 7.5;
             UTROf(b->FPlayer1)->FSinglesPoints = 9.25;
         },
         CompareEntryUTR, 1},
        {"UTR status: two firm before one firm", true,
         [](TEntry* a, TEntry* b) {
             // The first pair has status 1 for both players. The second pair has it for one, and
             // its partner has no UTR object at all, so the key also has to cope with a missing
             // object.
             UTROf(a->FPlayer1)->FSinglesStatus = 1;
             UTROf(a->FPlayer2)->FSinglesStatus = 1;
             UTROf(b->FPlayer1)->FSinglesStatus = 1;
         },
         CompareEntryUTRStatus, -1},
        {"UTR status: one 4 before none", false, [](TEntry* a, TEntry*) { UTROf(a->FPlayer1)->FSinglesStatus = 4; },
         CompareEntryUTRStatus, -1},
        {"ranking: unranked last", false, [](TEntry* a, TEntry*) { a->FPlayer1->FRanking1 = 40; }, CompareEntryRanking, -1},
        {"ranking: equal pairs by the better player", true,
         [](TEntry* a, TEntry* b) {
             a->FPlayer2->FRanking2 = 5;  // 999999 + 5
             b->FPlayer1->FRanking2 = 6;
             // 6 + 999998 is 1000004, the same total as 999999 + 5 for the first pair. With the
             // totals tied, the better single player decides: 5 beats 6, so the first pair leads.
             b->FPlayer2->FRanking2 = 999998;
             // Guards the premise of the case. If the totals were not equal, the expected -1 could
             // come from the totals and the tie-break would go untested.
             EXPECT_EQ(a->Ranking(), b->Ranking());
         },
         CompareEntryRanking, -1},
        {"random tag ascending", false, [](TEntry* a, TEntry* b) { a->FRandomTag = 9, b->FRandomTag = 2; },
         CompareEntryRandomTag, 1},
        {"recent form descending", false, [](TEntry* a, TEntry* b) { a->FRecentForm = 5, b->FRecentForm = 2; },
         CompareEntryRecentForm, -1},
        {"points descending", false,
         [](TEntry* a, TEntry* b) {
             // 20 points come before 10, so the first entry is second.
             a->FPlayer1->FPoints1 = 10;
             b->FPlayer1->FPoints1 = 20;
         },
         CompareEntryPoints, 1},
        {"level: none counts 99999", false, [&](TEntry*, TEntry* b) { Level(b->FPlayer1, 4); }, CompareEntryLevel, 1},
        {"club: none is empty and first", false,
         [&](TEntry*, TEntry* b) {
             // Only the second entry gets a club. The first compares as an empty name, which sorts
             // before "alpha".
             b->FPlayer1->FClub = T->Clubs->Add();
             b->FPlayer1->FClub->FName = "alpha";
         },
         CompareEntryClub, -1},
        {"district by name", false,
         [&](TEntry* a, TEntry* b) {
             for (TEntry* e : {a, b}) {
                 // The district is reached through the club, so each player needs a club before a
                 // district can be set on it.
                 e->FPlayer1->FClub = T->Clubs->Add();
                 e->FPlayer1->FClub->FDistrict = T->Districts->Add();
             }
             a->FPlayer1->FClub->FDistrict->FName = "north";
             b->FPlayer1->FClub->FDistrict->FName = "East";
         },
         CompareEntryDistrict, 1},
        {"state folds case", false, [](TEntry* a, TEntry* b) { a->FPlayer1->FState = "ut", b->FPlayer1->FState = "UT"; },
         CompareEntryState, 0},
        {"country pair in either order", true,
         [&](TEntry* a, TEntry* b) {
             // Each country is created once and shared by both pairs. The pairs then differ only
             // in who holds which country, and that must not affect the order.
             TCountry* ned = Code("NED");
             TCountry* bel = Code("BEL");
             a->FPlayer1->FCountry = ned;
             a->FPlayer2->FCountry = bel;
             b->FPlayer1->FCountry = bel;
             b->FPlayer2->FCountry = ned;
         },
         CompareEntryCountry, 0},
        {"county: missing is empty", false, [&](TEntry* a, TEntry*) { a->FPlayer1->FCounty = Code("KNT"); },
         CompareEntryCounty, 1},
        {"entry date: the later of a pair", true,
         [](TEntry* a, TEntry* b) {
             // The later dates are 1 May and 1 April, so the first pair comes second. Going by the
             // first players alone, 1 March against 1 April, would give the opposite result. The
             // second pair's partner has no date, which must not count as later.
             a->FPlayer1->FEntryDate = EncodeDate(2026, 3, 1);
             a->FPlayer2->FEntryDate = EncodeDate(2026, 5, 1);
             b->FPlayer1->FEntryDate = EncodeDate(2026, 4, 1);
         },
         CompareEntryEntryDate, 1},
    };
    RunCases(cases);
    // True counts as the larger value, so an ascending sort on a flag puts the entries without it
    // first.
    EXPECT_EQ(CompareBoolean(true, false), 1);
    EXPECT_EQ(CompareBoolean(false, true), -1);
    EXPECT_EQ(CompareBoolean(true, true), 0);
    // Two null entries compare as equal, so the key must test its pointers before it reads the
    // tags.
    EXPECT_EQ(CompareEntryRandomTag(nullptr, nullptr), 0);
}

TEST_F(EntrySortKeysTest, RatingTurnsWithLowToHigh)
{
    TEntry* a = NewEntry(false, "A");
    TEntry* b = NewEntry(false, "B");
    Rate(a->FPlayer1, 3);
    Rate(b->FPlayer1, 5);
    EXPECT_LT(CompareEntryRating(a, b), 0);
    // The same two ratings, 3 and 5, now sort the other way round: 3 came first with the flag off,
    // and 5 comes first with it on.
    T->FRatingLowToHigh = true;
    EXPECT_GT(CompareEntryRating(a, b), 0);
    EXPECT_LT(CompareEntryRating(b, a), 0);
}

TEST_F(EntrySortKeysTest, CombinedPairRankingsPutUnrankedPairsLast)
{
    ScopedEdition edition(2);
    TEntryList list;
    TEntry* a = NewEntry(true, "A");
    TEntry* b = NewEntry(true, "B");
    // Only the first pair has rankings here, 10 and 20. The second has none and must come last
    // instead of winning with a total of 0.
    a->FPlayer1->FRankingDo7Day = 10;
    a->FPlayer2->FRankingDo7Day = 20;
    EXPECT_LT(list.CompareCombinedRanking(a, b), 0);
    EXPECT_GT(list.CompareCombinedRanking(b, a), 0);
    // The seed key goes by other values. The first pair's 7-day rankings do not help it here, so
    // the pair with 3 and 4 moves ahead and the first pair is now the unranked one.
    b->FPlayer1->FRanking2 = 3;
    b->FPlayer2->FRanking2 = 4;
    EXPECT_GT(list.CompareCombinedSeedRanking(a, b), 0);
}

TEST_F(EntrySortKeysTest, LevelVariantFollowsTheEvent)
{
    TEntry* a = NewEntry(true, "A");
    TEntry* b = NewEntry(true, "B");
    Level(a->FPlayer1, 1);  // singles level only: both pairs count 2 x 99999 in doubles
    EXPECT_EQ(CompareEntryLevel(a, b), 0);
    // Finds the entry that Level created, which is stored under level type 1, so the mixed level
    // is added to the same record and not to a second one.
    TPlayerLevelEntry* entry = a->FPlayer1->FPlayerLevelEntries->FindPlayerLevelType(1);
    entry->FLevel3 = T->PlayerLevels->AddLevel(2, 1, "Mixed");
    EXPECT_EQ(CompareEntryLevel(a, b), 0) << "mixed levels only count in a mixed event with mixed levels on";
    // The order changes once the setting is on and the event is mixed. The first player's mixed
    // level then replaces one of the two 99999 values, so the first pair has the lower total.
    T->FUseMixedLevel = true;
    Doubles->FGender = gdMixed;
    EXPECT_LT(CompareEntryLevel(a, b), 0);
}

TEST_F(EntrySortKeysTest, KeysOfTheEntryList)
{
    TEntryList list;
    // Turns a member function of the list into the same callable type as the free keys. The list
    // is captured by reference and so must outlive the table; the method pointer is copied,
    // because the parameter is gone once this lambda returns. Keys that are static members go into
    // the table directly.
    const auto key = [&list](int (TEntryList::*method)(const TEntry*, const TEntry*) const) -> TEntryKey {
        return [&list, method](const TEntry* a, const TEntry* b) { return (list.*method)(a, b); };
    };
    const std::vector<EntryKeyCase> cases = {
        {"gender", false, [](TEntry* a, TEntry*) { a->FPlayer1->FGender = gdWomen; }, key(&TEntryList::CompareGender), 1},
        {"entry type", false, [](TEntry* a, TEntry*) { a->FEntryType = 2; }, key(&TEntryList::CompareEntryType), 1},
        {"date of birth: the later of a pair", true,
         [](TEntry* a, TEntry* b) {
             // The later dates are 2000, held by the first pair's partner, and 1990. The players
             // left without a date must not decide the order.
             a->FPlayer2->FDateOfBirth = EncodeDate(2000, 1, 1);
             b->FPlayer1->FDateOfBirth = EncodeDate(1990, 1, 1);
         },
         key(&TEntryList::CompareDOB), 1},
        {"number of events", true, [&](TEntry* a, TEntry*) { AddEntry(Singles, a->FPlayer2); },
         key(&TEntryList::CompareNumEvents), 1},
        {"random", false, [](TEntry* a, TEntry* b) { a->FRandomTag = 1, b->FRandomTag = 2; }, key(&TEntryList::CompareRandom), -1},
        {"member ID folds case", false, [](TEntry* a, TEntry* b) { a->FPlayer1->FMemberID = "b1", b->FPlayer1->FMemberID = "A9"; },
         key(&TEntryList::CompareMemberID), 1},
        {"pseudo-rating compares the rating", false, [&](TEntry* a, TEntry* b) { Rate(a->FPlayer1, 5), Rate(b->FPlayer1, 3); },
         key(&TEntryList::CompareLTAPseudoRating), 1},
        {"average rating of a pair", true,
         [&](TEntry* a, TEntry* b) {
             // The averages are 4 and 3, so the first pair comes second. Its first player alone, 2
             // against 3, would have put it first.
             Rate(a->FPlayer1, 2), Rate(a->FPlayer2, 6);
             Rate(b->FPlayer1, 3), Rate(b->FPlayer2, 3);
         },
         key(&TEntryList::CompareAvgRating), 1},
        {"recent form descending", false, [](TEntry* a, TEntry*) { a->FRecentForm = 1; }, key(&TEntryList::CompareRecentForm), -1},
        {"reserve: none counts 999", false, [](TEntry* a, TEntry*) { a->FReserve = 998; }, key(&TEntryList::CompareReserve), -1},
        {"junior ranking group: none last", false, [](TEntry*, TEntry* b) { b->FPlayer1->FDTBRGJUAK = 500000; },
         key(&TEntryList::CompareRGJUAK), 1},
        {"senior ranking group", false, [](TEntry* a, TEntry* b) { a->FPlayer1->FDTBRGSEN = 3, b->FPlayer1->FDTBRGSEN = 2; },
         key(&TEntryList::CompareRGSEN), 1},
        {"wins ascending", false, [](TEntry* a, TEntry*) { a->FPlayer1->FNumWins = 3; }, key(&TEntryList::CompareNumWins), 1},
        {"matches ascending", false, [](TEntry*, TEntry* b) { b->FPlayer1->FNumMatches = 3; },
         key(&TEntryList::CompareNumMatches), -1},
        {"weight ascending", false, [](TEntry* a, TEntry* b) { a->FPlayer1->FWeight = 66.5, b->FPlayer1->FWeight2 = 60; },
         key(&TEntryList::CompareWeight), 1},
        {"stage type: no stage entry last", false, [&](TEntry* a, TEntry*) { PutOnStage(a, stExclude); },
         key(&TEntryList::CompareStagetype), -1},
        {"stage type: qualifying before pre-qualifying", false,
         [&](TEntry* a, TEntry* b) { PutOnStage(a, stPreQualifying), PutOnStage(b, stQualifying); },
         key(&TEntryList::CompareStagetype), 1},
        {"final position: last place, then first", false,
         [](TEntry* a, TEntry* b) {
             // The last places are both 4, so the first places decide: 3 comes before 4.
             a->FPosition1 = 3, a->FPosition2 = 4;
             b->FPosition1 = 4, b->FPosition2 = 4;
         },
         key(&TEntryList::CompareFinalPosition), -1},
        {"event index", false, [&](TEntry* a, TEntry*) { a->SetEvent(Doubles); }, key(&TEntryList::CompareEventIndex), 1},
        {"accept tie-break", false, [](TEntry* a, TEntry*) { a->FAcceptTieBreak = 1; }, key(&TEntryList::CompareAcceptTB), 1},
        {"entered after not entered", false, [](TEntry* a, TEntry*) { a->FEntered = true; }, key(&TEntryList::CompareEntered), 1},
        {"sign-in consolation: Apply SE first", false,
         [](TEntry* a, TEntry* b) { a->FSignedInConsolation = 2, b->FSignedInConsolation = 3; },
         key(&TEntryList::CompareSignedInConsolation), 1},
        {"sign-in consolation: out of range counts 10", false,
         [](TEntry* a, TEntry*) { a->FSignedInConsolation = 6; }, key(&TEntryList::CompareSignedInConsolation), 0},
        {"national ranking: no country counts ZZZ", false,
         [&](TEntry* a, TEntry* b) {
             // The country is compared before the ranking. The first entry has ranking 1 but no
             // country, so it counts as ZZZ and falls behind NED, although the other player has no
             // ranking.
             a->FPlayer1->FNationalRanking = 1;
             b->FPlayer1->FRankingCountry = Code("NED");
         },
         key(&TEntryList::CompareNationalRanking), 1},
        {"accept national ranking: 0 last in one country", false,
         [&](TEntry* a, TEntry* b) {
             // Both players share one country object, so the country ties and the ranking decides.
             // The first player's missing ranking then goes behind 40.
             TCountry* ned = Code("NED");
             a->FPlayer1->FRankingCountry = ned;
             b->FPlayer1->FRankingCountry = ned;
             b->FPlayer1->FAcceptNationalRanking = 40;
         },
         key(&TEntryList::CompareAcceptNationalRanking), 1},
        {"acceptance pro ranking: 0 last", false, [](TEntry* a, TEntry*) { a->FPlayer1->FAcceptProRanking = 900; },
         key(&TEntryList::CompareAcceptanceProRanking), -1},
        {"acceptance ranking", false, [](TEntry* a, TEntry* b) { a->FPlayer1->FAcceptRanking = 9, b->FPlayer1->FAcceptRanking = 8; },
         key(&TEntryList::CompareAcceptanceRanking), 1},
        {"7-day pro ranking: 0 last", false, [](TEntry*, TEntry* b) { b->FPlayer1->FProRankingSi7Day = 2; },
         key(&TEntryList::CompareProRanking7Day), 1},
        {"7-day ranking", false, [](TEntry* a, TEntry*) { a->FPlayer1->FRankingSi7Day = 2; },
         key(&TEntryList::CompareRanking7Day), -1},
        {"best pro or federation ranking: 0 last", true,
         [](TEntry* a, TEntry*) { a->FPlayer1->FRankingSi7Day = 10, a->FPlayer2->FRankingSi7Day = 20; },
         key(&TEntryList::CompareBestPro_or_QVFRanking), -1},
        {"best pro ranking: 0 last", true, [](TEntry*, TEntry* b) { b->FPlayer1->FProRankingSi7Day = 10, b->FPlayer2->FProRankingSi7Day = 20; },
         key(&TEntryList::CompareBestProRanking), 1},
        {"best singles ranking: 0 last", true, [](TEntry* a, TEntry*) { a->FPlayer1->FRankingSi7Day = 10; },
         key(&TEntryList::CompareBestSinglesRanking), -1},
        {"best doubles ranking: 0 last", true, [](TEntry* a, TEntry*) { a->FPlayer2->FRankingDo7Day = 10; },
         key(&TEntryList::CompareBestDoublesRanking), -1},
        {"accept ranking pro: 0 last", false, [](TEntry*, TEntry* b) { b->FPlayer1->FAcceptRankingPro = 3; },
         key(&TEntryList::CompareAcceptRankingPro), 1},
        {"seed ranking pro: unranked last", false, [](TEntry* a, TEntry*) { a->FPlayer1->FSeedRankingPro = 1; },
         key(&TEntryList::CompareSeedRankingQVFPro), -1},
        {"seed ranking junior: 0 last", false, [](TEntry*, TEntry* b) { b->FPlayer1->FSeedRankingJunior = 4; },
         key(&TEntryList::CompareSeedRankingQVFJunior), 1},
        {"federation order: 0 counts 99999", false, [](TEntry* a, TEntry*) { a->FQVFOrder = 99998; },
         key(&TEntryList::CompareQVFOrder), -1},
        {"on-site wild cards first", false, [](TEntry* a, TEntry* b) { a->FAcceptType = acMain, b->FAcceptType = acOnSiteWildCard; },
         key(&TEntryList::CompareHasOSWC), 1},
        {"accept position: on-site types equal", false,
         [](TEntry* a, TEntry* b) {
             // Positions 2 and 7 differ, yet the result is 0: between two on-site types the
             // position is not looked at.
             a->FAcceptType = acOnSiteAlternate, a->FAcceptPosition = 2;
             b->FAcceptType = acOnSiteWildCard, b->FAcceptPosition = 7;
         },
         TEntryList::CompareAcceptPosition, 0},
        {"accept position: 0 last", false, [](TEntry*, TEntry* b) { b->FAcceptPosition = 3; }, TEntryList::CompareAcceptPosition, 1},
        {"accept type: none last", false, [](TEntry* a, TEntry*) { a->FAcceptType = acOnSiteWildCard; }, TEntryList::CompareAcceptType, -1},
        {"accept type: alternate wild card with alternates", false,
         [](TEntry* a, TEntry* b) { a->FAcceptType = acAltWildCardQual, b->FAcceptType = acQualWildCardMain; },
         TEntryList::CompareAcceptType, 1},
        {"import rank: Q WCM first, other types 0", false,
         [](TEntry* a, TEntry* b) { a->FAcceptType = acQualWildCardMain, b->FAcceptType = acMain; },
         key(&TEntryList::CompareAcceptTypeVendraImport), 1},
        {"import rank: A WCQ before Alt", false, [](TEntry* a, TEntry* b) { a->FAcceptType = acAltWildCardQual, b->FAcceptType = acAlternate; },
         key(&TEntryList::CompareAcceptTypeVendraImport), -1},
        {"first player's rating number: none last", false, [](TEntry*, TEntry* b) { QVROf(b->FPlayer1, 12, 0); },
         key(&TEntryList::CompareQVR), 1},
        {"quad players last", false, [](TEntry* a, TEntry*) { a->FPlayer1->FQuadPlayer = true; }, key(&TEntryList::CompareQuad), 1},
        {"virtual junior pair seed ranking: ranked pair first", true,
         [](TEntry*, TEntry* b) { b->FPlayer1->FSeedRankingJunior = 3, b->FPlayer2->FSeedRankingJunior = 4; },
         key(&TEntryList::CompareVirtualJuniorDoublesSeedRanking), 1},
        {"virtual junior pair seed ranking: no partner counts 999999", true,
         [](TEntry* a, TEntry* b) {
             // Leaves the entry in the doubles event without a partner, so the key has to handle a
             // null second player. The complete pair with rankings 3 and 4 goes ahead.
             a->SetPlayer2(nullptr);
             b->FPlayer1->FSeedRankingJunior = 3, b->FPlayer2->FSeedRankingJunior = 4;
         },
         key(&TEntryList::CompareVirtualJuniorDoublesSeedRanking), 1},
        {"not available: fewer away slots first", false,
         [&](TEntry* a, TEntry*) {
             // The days belong to the shared tournament, so they are added only if no earlier case
             // has done so.
             if (T->TournamentDays->Count() == 0)
                 AddDaysOfEightSlots(1);
             MarkAway(a->FPlayer1, EncodeDate(2026, 5, 1), 9);
         },
         key(&TEntryList::CompareNotAvailable), 1},
        {"team rating ascending", false,
         [&](TEntry* a, TEntry* b) {
             // Both entries are in the singles event, so one rubber on that event serves both
             // teams.
             TEventSubMatch* rubber = T->EventSubMatches->Add();
             rubber->FMatchType = mtcMenSingles;
             rubber->SetEvent(a->FEvent);
             // A team is itself a player record: the entry's first player is the team, and the
             // rated member is linked to it through a team-player row.
             for (auto [team, rating] : {std::pair{a->FPlayer1, 1.1}, std::pair{b->FPlayer1, 2.1}}) {
                 TPlayer* member = AddPlayer("Member", gdMen);
                 Rate(member, rating);
                 TTeamPlayer* tp = T->TeamPlayers->Add();
                 tp->SetTeam(team);
                 tp->SetPlayer(member);
             }
             // The team rating runs against the members' ratings: the team with the 1.1 member has
             // the higher one. That is why an ascending key puts the first entry second.
             EXPECT_GT(a->TeamRating(), b->TeamRating());
         },
         key(&TEntryList::CompareTeamRating), 1},
        {"age group ascending", false,
         [](TEntry* a, TEntry* b) {
             a->FPlayer1->FDateOfBirth = EncodeDate(1960, 6, 1);
             b->FPlayer1->FDateOfBirth = EncodeDate(1980, 6, 1);
             // Shows that the earlier birth year gives the higher age group, which the expected 1
             // rests on.
             EXPECT_GT(a->FPlayer1->entryAgeGroup(), b->FPlayer1->entryAgeGroup());
         },
         key(&TEntryList::CompareAgeGroup), 1},
        {"age group: the same group is equal", false,
         [](TEntry* a, TEntry* b) {
             // The birth dates are seven months apart but fall in one group, so the key must
             // compare groups and not dates.
             a->FPlayer1->FDateOfBirth = EncodeDate(1980, 2, 1);
             b->FPlayer1->FDateOfBirth = EncodeDate(1980, 9, 1);
         },
         key(&TEntryList::CompareAgeGroup), 0},
    };
    RunCases(cases);
}

TEST_F(EntrySortKeysTest, AcceptanceMethodCodesPutAnEmptyCodeLast)
{
    ScopedEdition edition(0);
    TEntryList list;
    TEntry* a = NewEntry(false, "A");
    TEntry* b = NewEntry(false, "B");
    a->FAcceptType = acMain;
    // These assertions stop the test when its premise fails: one entry has a code, the other has
    // none, and the code sorts before "zzzz". Plain text comparison would put the empty code
    // first, so the results below show that it gets special treatment.
    ASSERT_FALSE(a->AcceptMethod(stMainDraw).isEmpty());
    ASSERT_TRUE(b->AcceptMethod(stMainDraw).isEmpty());
    ASSERT_LT(CompareText(a->AcceptMethod(stMainDraw), "zzzz"), 0);
    EXPECT_LT(list.CompareAcceptMethod(a, b), 0);
    EXPECT_GT(list.CompareAcceptMethod(b, a), 0);
    EXPECT_EQ(list.CompareQAcceptMethod(b, b), 0);
}

TEST_F(EntrySortKeysTest, SignInOrderDependsOnEditionAndStageType)
{
    TEntryList list;
    TEntry* applySE = NewEntry(false, "A");
    TEntry* signedIn = NewEntry(false, "B");
    TEntry* none = NewEntry(false, "C");
    // The values are chosen so that numeric order would be wrong: 3 has to come before 1, and 15
    // lies outside the valid range.
    applySE->FSignedIn = 3;
    signedIn->FSignedIn = 1;
    none->FSignedIn = 15;
    {
        // The inner block ends edition 5 before edition 0 is set below. In edition 5 the values 3
        // and 1 tie for the main draw and differ only for qualifying; in edition 0 they differ for
        // the main draw as well.
        ScopedEdition edition(5);
        EXPECT_EQ(list.CompareSignedIn(applySE, signedIn, eltComplete, stMainDraw), 0);
        EXPECT_LT(list.CompareSignedIn(applySE, signedIn, eltComplete, stQualifying), 0);
    }
    ScopedEdition edition(0);
    EXPECT_LT(list.CompareSignedIn(applySE, signedIn, eltComplete, stMainDraw), 0);
    EXPECT_LT(list.CompareSignedIn(signedIn, none, eltComplete, stMainDraw), 0) << "out of range counts 10";
}

TEST_F(EntrySortKeysTest, AcceptRankingJuniorByEdition)
{
    TEntryList list;
    TEntry* a = NewEntry(false, "A");
    TEntry* b = NewEntry(false, "B");
    a->FPlayer1->FAcceptRankingJunior = 9;
    // In edition 2 a 0 means no ranking and goes behind 9. In edition 0 the same two values
    // compare as equal.
    b->FPlayer1->FAcceptRankingJunior = 0;
    {
        ScopedEdition edition(2);
        EXPECT_LT(list.CompareAcceptRankingJunior(a, b), 0);
    }
    ScopedEdition edition(0);
    EXPECT_EQ(list.CompareAcceptRankingJunior(a, b), 0);
}

TEST_F(EntrySortKeysTest, OwnAgeGroupFirst)
{
    TEntryList list;
    Singles->FMaxAge = 12;
    TEntry* own = NewEntry(false, "A");
    TEntry* older = NewEntry(false, "B");
    // The season age needs a tournament date, so a day has to exist before the ages are compared.
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1);
    own->FPlayer1->FDateOfBirth = EncodeDate(2014, 6, 1);
    older->FPlayer1->FDateOfBirth = EncodeDate(2012, 6, 1);
    // 2026 - 2014 is 12, although on 1 May the player has not yet had that year's birthday: the
    // season age goes by the year. The other player comes to 14, above the event's maximum of 12.
    ASSERT_EQ(own->FPlayer1->SeasonAge(), 12);
    EXPECT_LT(list.CompareOwnAgeGroup(own, older), 0);
    EXPECT_GT(list.CompareOwnAgeGroup(older, own), 0);
    // With this limit the ages 12 and 14 fall on the same side, so neither player has an
    // advantage.
    Singles->FMaxAge = 35;  // counts as open: everybody from 19
    EXPECT_EQ(list.CompareOwnAgeGroup(own, older), 0);
}

TEST_F(EntrySortKeysTest, LostInRoundReadsQualifyingRowsOfTheListStage)
{
    BuildGraph();
    // The stage has to be a qualifying stage before the first comparison, because only qualifying
    // rows supply a round. With rounds 2 and 1, the first entry sorts after the second.
    Stage->FStageType = stQualifying;
    TEntryList list;
    TEntry* a = EntryList[0];
    TEntry* b = EntryList[1];
    Lines[0]->FRoundNr = 2;
    Lines[1]->FRoundNr = 1;
    EXPECT_GT(list.CompareLostInRound(a, b), 0);
    // The rounds on the lines stay as they are; changing the stage type alone takes them out of
    // consideration.
    Stage->FStageType = stMainDraw;
    EXPECT_EQ(list.CompareLostInRound(a, b), 0) << "no qualifying rows: both count 99999";
}

TEST_F(EntrySortKeysTest, KeysOnStageEntries)
{
    TEntry* e = NewEntry(false, "A");
    // One entry is placed on two stages, which gives two separate stage entries to compare.
    TStageEntry* a = PutOnStage(e, stMainDraw);
    TStageEntry* b = PutOnStage(e, stQualifying);
    struct Case {
        const char* name;
        std::function<void()> setup;
        int (*key)(const TStageEntry*, const TStageEntry*);
        int expected;
    };
    const Case cases[] = {
        {"seed: 0 last", [&] { a->FSeed1 = 0, b->FSeed1 = 3; }, CompareStageEntrySeed, 1},
        {"seed: second seed decides", [&] { a->FSeed1 = 3, a->FSeed2 = 4, b->FSeed2 = 0; }, CompareStageEntrySeed, -1},
        {"seed tie-break ascending", [&] { a->FSeedTB = 2, b->FSeedTB = 1; }, CompareStageEntrySeedTB, 1},
        {"chip: none after 500", [&] { a->FChip = 0, b->FChip = 500; }, CompareStageEntryChip, 1},
        {"status ascending", [&] { a->FStatus = escWildCard, b->FStatus = escQualifier; }, CompareStageEntryStatus, -1},
        {"status order: >MD before WC", [&] { a->FStatus = escWildCard, b->FStatus = escToMainDraw; },
         CompareStageEntryStatusOrder, 1},
        {"status order: outside the table last", [&] { a->FStatus = escDisqualified, b->FStatus = escToMedical; },
         CompareStageEntryStatusOrder, 1},
    };
    // Unlike in RunCases, the same two stage entries go through every case, so the order of the
    // table matters. The second seed case relies on the first having left FSeed1 at 3 on b: it
    // sets a to 3 as well, and the tie passes to the second seed, where 4 comes before 0.
    for (const Case& c : cases) {
        c.setup();
        EXPECT_EQ(SignOf(c.key(a, b)), c.expected) << c.name;
        EXPECT_EQ(SignOf(c.key(b, a)), -c.expected) << c.name;
    }
    // A null on either side makes the stage-entry keys return 0 instead of reading a field.
    EXPECT_EQ(CompareStageEntryChip(a, nullptr), 0);
    EXPECT_EQ(CompareStageEntrySeed(nullptr, b), 0);
    EXPECT_EQ(EntryStatusOrder(escPromotedToMainDraw), 100);
    EXPECT_EQ(EntryStatusOrder(escIR), 4);
}

TEST_F(EntrySortKeysTest, SeniorKeysPutTheUnrankedFirstAndMorePointsFirst)
{
    T->FUseSeniorRanking = true;
    // The event and the ranking category have to agree on gender, game type and minimum age, so
    // that the rank stored under the category is found for this event.
    Singles->FGender = gdMen;
    Singles->FMinAge = 45;
    TRankingCategory* c45 = T->RankingCategories->Add();
    c45->FGender = gdMen;
    c45->FGameType = gtSingles;
    c45->FMinAge = 45;
    TEntry* unranked = NewEntry(false, "A");
    TEntry* first = NewEntry(false, "B");
    TRankingEntry* re = T->RankingEntries->Add();
    re->SetRankingCategory(c45);
    re->SetPlayer(first->FPlayer1);
    re->FRank = 1;
    re->FPoints = 300;
    // Proves that the rank is found through the category. Otherwise both players would be unranked
    // and the comparisons below would say nothing.
    ASSERT_EQ(first->FPlayer1->SeniorSeedRank(Singles), 1);
    TEntryList list;
    // Contrary to the other seed ranking keys tested here, a missing senior rank sorts ahead of
    // rank 1.
    EXPECT_LT(list.CompareSeedRankingSenior(unranked, first), 0);
    EXPECT_GT(list.CompareSeedRankingSenior(first, unranked), 0);
    // Points run the other way: 300 comes before none, so the same two entries change places.
    EXPECT_GT(list.CompareSeedPointsSenior(unranked, first), 0);
    EXPECT_LT(list.CompareSeedPointsSenior(first, unranked), 0);
}

} // namespace
