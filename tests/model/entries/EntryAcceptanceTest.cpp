// An entry's acceptance-method codes and the rankings and ratings it combines over its players.
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Tests in this class set ranking, sign-in and stage fields on one or two players and read the
// resulting code or number straight from the entry, without sorting a list. Most change one field
// at a time on the same entry, so the steps inside a test depend on their order.
class EntryAcceptance : public ModelTest {
protected:
    // The organisation profile is program-wide: start from the general one.
    void SetUp() override
    {
        // An override replaces the base version, so the base set-up has to be called explicitly.
        ModelTest::SetUp();
        SetOrganizationDefaults(0, 0);
    }
    // The profile outlives the fixture object, so it is put back for whatever test runs next.
    void TearDown() override { SetOrganizationDefaults(0, 0); }

    TEvent* MakeAcceptEvent(int gender, int eventType, int maxAge = 0)
    {
        TEvent* e = T->Events->Add();
        e->FGender = gender;
        e->FEventType = eventType;
        e->FMaxAge = maxAge;
        return e;
    }

    // Leaving out p2 gives a singles entry or, in a doubles event, a pair whose partner is
    // missing.
    TEntry* MakeAcceptEntry(TEvent* event, TPlayer* p1, TPlayer* p2 = nullptr) { return AddEntry(event, p1, p2); }
};

} // namespace

TEST_F(EntryAcceptance, UnrankedPlayersTakeTheSubstitutes)
{
    ScopedEdition edition(0);
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TEntry* doubles = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtDoubles), a, b);
    TEntry* singles = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtSingles), a);
    TEntry* partnerless = MakeAcceptEntry(doubles->FEvent, a);
    // Each unranked player counts 999999, so a pair has 2 * 999999 = 1999998, and group 999 twice
    // gives 1998.
    EXPECT_EQ(doubles->Ranking(), 1999998);
    EXPECT_EQ(doubles->RankingGroup(), 1998);
    EXPECT_EQ(singles->Ranking(), 999999);
    EXPECT_EQ(singles->RankingGroup(), 999);
    EXPECT_EQ(singles->Level(), 2 * 99999) << "no level, and an empty second position";
    // The two rankings are read by match type: singles take 7 from FRanking1 and doubles take 30
    // from FRanking2.
    a->FRanking1 = 7;
    a->FRanking2 = 30;
    a->FSeedRankingJunior = 1;
    EXPECT_EQ(singles->Ranking(), 7);
    EXPECT_EQ(singles->RankingGroup(), 1);
    EXPECT_EQ(doubles->Ranking(), 30 + 999999);
    // A missing partner costs as much as an unranked one, so both pairs come to 1000029.
    EXPECT_EQ(partnerless->Ranking(), 30 + 999999);
}

TEST_F(EntryAcceptance, RatingOfAMissingValueDependsOnTheRatingDirection)
{
    ScopedEdition edition(0);
    TPlayer* a = AddPlayer("Ames", gdMen);
    TEntry* singles = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtSingles), a);
    // The substitute for a missing rating turns with this flag: 0 when it is set, 999999 when it
    // is not. A real rating replaces either.
    T->FRatingLowToHigh = true;
    EXPECT_DOUBLE_EQ(singles->Rating(), 0);
    T->FRatingLowToHigh = false;
    EXPECT_DOUBLE_EQ(singles->Rating(), 999999);
    TRatingEntry* r = T->RatingEntries->Add();
    r->FRatingType = 1;
    r->SetPlayer(a);
    r->FRating1 = 4.5;
    EXPECT_DOUBLE_EQ(singles->Rating(), 4.5);
    // With a single player the average is simply that player's own rating.
    EXPECT_DOUBLE_EQ(singles->AvgRating(), 4.5);
}

TEST_F(EntryAcceptance, CalculateMeritsMDPrefersSinglesOnATie)
{
    // Each player uses the better of two rankings, with merit 1 for singles and 2 for doubles, and
    // singles win a tie. In the second row 50/10 uses doubles and 30/0 singles, so the sum is 3
    // and the best singles ranking used is 30. In the third row both use doubles, so the 50 is
    // ignored and 999999 stands. With no rankings at all the tie again falls to singles.
    struct {
        int Si1, Do1, Si2, Do2;
        int BestSi, Combined, Best;
        bool Protected1, Protected2;
    } const cases[] = {
        {40, 40, 40, 40, 40, 2, 1, true, true},
        {50, 10, 30, 0, 30, 3, 1, false, true},
        {50, 10, 0, 20, 999999, 4, 2, false, false},
        {0, 0, 0, 0, 999999, 2, 1, true, true},
    };
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TEntry* e = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtDoubles), a, b);
    // Both singles flags stay set throughout, so a false result means that the player's merit came
    // from doubles and the flag was not used.
    e->FProtectedRanking1 = true;
    e->FProtectedRanking2 = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Si1 << "/" << c.Do1 << " " << c.Si2 << "/" << c.Do2);
        a->FRankingSi7Day = c.Si1;
        a->FRankingDo7Day = c.Do1;
        b->FRankingSi7Day = c.Si2;
        b->FRankingDo7Day = c.Do2;
        // The starting values cannot be valid results, so an output that was not written would
        // show up.
        int bestSi = -1, combined = -1, best = -1;
        bool p1 = false, p2 = false;
        e->CalculateMeritsMD(bestSi, combined, best, p1, p2);
        EXPECT_EQ(bestSi, c.BestSi);
        EXPECT_EQ(combined, c.Combined);
        EXPECT_EQ(best, c.Best);
        EXPECT_EQ(p1, c.Protected1);
        EXPECT_EQ(p2, c.Protected2);
    }
    int untouched = -1, alsoUntouched = -1, third = -1;
    bool f1 = false, f2 = false;
    // The call returns without a result, so callers have to initialise the outputs themselves.
    MakeAcceptEntry(e->FEvent, a)->CalculateMeritsMD(untouched, alsoUntouched, third, f1, f2);
    EXPECT_EQ(untouched, -1) << "nothing is written without a partner";
}

TEST_F(EntryAcceptance, GeneralAcceptMethodForDoublesGradesThePair)
{
    ScopedEdition edition(0);
    // The second letter grades the pair from "a" for two pro rankings, through pro with
    // federation, two federation, pro with unranked and one federation, down to "f" for none. An
    // entered pair gets a different code altogether, and its leading space is part of the expected
    // string.
    struct {
        const char* Name;
        bool Pro1, Fed1, Pro2, Fed2;
        int SignedIn;
        bool Entered;
        const char* Expected;
    } const cases[] = {
        {"pro and unranked", true, false, false, false, 1, false, "Ad"},
        {"entered", true, false, false, false, 1, true, " ADE"},
        {"two pros", true, false, true, false, 1, false, "Aa"},
        {"pro and federation", true, false, false, true, 1, false, "Ab"},
        {"two federation", false, true, false, true, 1, false, "Ac"},
        {"one federation", false, true, false, false, 1, false, "Ae"},
        {"unranked pair", false, false, false, false, 1, false, "Af"},
        {"not signed in", true, false, false, false, 0, false, ""},
    };
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TEntry* e = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtDoubles), a, b);
    e->FAcceptType = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two players get their rankings from opposite fields, one from doubles where the
        // other has singles, so either kind has to count for the grade.
        a->FProRankingDo7Day = c.Pro1 ? 80 : 0;
        a->FRankingSi7Day = c.Fed1 ? 5 : 0;
        b->FProRankingSi7Day = c.Pro2 ? 90 : 0;
        b->FRankingDo7Day = c.Fed2 ? 6 : 0;
        e->FSignedIn = c.SignedIn;
        e->FEntered = c.Entered;
        EXPECT_EQ(e->AcceptMethod(stMainDraw), c.Expected);
    }
    // The last row left the pair not signed in, which alone empties the code. Signing it in again
    // makes the missing accept type the only possible cause.
    e->FSignedIn = 1;
    e->FAcceptType = 0;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "") << "no accept type";
}

TEST_F(EntryAcceptance, GeneralAcceptMethodForSingles)
{
    ScopedEdition edition(0);
    TPlayer* a = AddPlayer("Ames", gdMen);
    TEntry* e = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtSingles), a);
    e->FAcceptType = 1;
    e->FEntered = true;
    // From here each step adds a stronger ground and keeps the weaker ones, so the code climbs D2,
    // D1, C, B, A and the strongest ground present wins. Reordering the steps would hide the
    // weaker codes.
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "D2");
    a->FAcceptNationalRanking = 4;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "D1");
    // The rating object does not exist until this line, so the two checks above also cover a
    // player without one.
    a->FTPlayerQVR = std::make_unique<TPlayerQVR>();
    a->FTPlayerQVR->FQVRSinglesPoints = 3.5;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "C");
    a->FAcceptRanking = 9;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "B");
    a->FAcceptProRanking = 120;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "A") << "the main list needs no sign-in";
    EXPECT_EQ(e->AcceptMethod(stQualifying), "") << "qualifying needs a sign-in";
    // The status on the stage row overrides the acceptance ranking, which is still set and gave
    // "A" a moment ago.
    PutOnStage(e, stMainDraw, escIR);
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "E");

    // The stage row stays, but its status no longer gives "E" once the entry is not entered. From
    // here the 7-day rankings decide: none gives "H", an ordinary one "G", and a pro ranking wins
    // over it with "F".
    e->FEntered = false;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "H");
    a->FRankingSi7Day = 3;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "G");
    a->FProRankingSi7Day = 3;
    EXPECT_EQ(e->AcceptMethod(stMainDraw), "F");
}

TEST_F(EntryAcceptance, LTADoublesAcceptMethodCountsSinglesMainDrawPlaces)
{
    T->FOrganization = 17;
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    // The age limit links the pair to its singles: only main draw places in the event up to 14
    // count as the same age, and those up to 16 are another group.
    TEvent* doubles14 = MakeAcceptEvent(gdBoys, gtDoubles, 14);
    TEvent* singles14 = MakeAcceptEvent(gdBoys, gtSingles, 14);
    TEvent* singles16 = MakeAcceptEvent(gdBoys, gtSingles, 16);
    TEntry* pair = MakeAcceptEntry(doubles14, a, b);
    EXPECT_EQ(pair->AcceptMethod(stMainDraw), "D");
    PutOnStage(MakeAcceptEntry(singles16, b), stMainDraw);
    EXPECT_EQ(pair->AcceptMethod(stMainDraw), "D") << "another age group alone";
    PutOnStage(MakeAcceptEntry(singles14, a), stMainDraw);
    // One partner in the singles of the same age and the other only in those up to 16 gives "B".
    // The 16 place on its own had left the code at "D".
    EXPECT_EQ(pair->AcceptMethod(stMainDraw), "B");
    PutOnStage(MakeAcceptEntry(singles14, b), stMainDraw);
    EXPECT_EQ(pair->AcceptMethod(stMainDraw), "A") << "the same-age singles entry wins";
    EXPECT_EQ(MakeAcceptEntry(singles14, a)->AcceptMethod(stMainDraw), "A");
    // A doubles entry without a partner gets no code, although this player stands in the singles
    // main draw.
    EXPECT_EQ(MakeAcceptEntry(doubles14, a)->AcceptMethod(stMainDraw), "");
}

TEST_F(EntryAcceptance, JuniorAcceptMethodLimitsTheProAcceptanceRanking)
{
    // The pro ranking counts up to and including a limit: for accept type 1, 550 still gives "A"
    // and 551 gives "C", while for girls the step is from 350 to 351. For type 2, 750 is accepted
    // for men but 501 is not for women. Type 3 gets "C" even with ranking 1, and 0 means no
    // ranking.
    struct {
        int Gender, AcceptType, Pro;
        const char* Expected;
    } const cases[] = {
        {gdBoys, 1, 551, "C"}, {gdBoys, 1, 550, "A"}, {gdGirls, 1, 351, "C"}, {gdGirls, 1, 350, "A"},
        {gdMen, 2, 750, "A"},  {gdWomen, 2, 501, "C"}, {gdBoys, 3, 1, "C"},    {gdBoys, 1, 0, "C"},
    };
    TPlayer* a = AddPlayer("Ames", gdMen);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gender " << c.Gender << " type " << c.AcceptType << " pro " << c.Pro);
        // The gender belongs to the event, so each row needs its own event and entry. The player
        // is shared and gets a new ranking every time.
        TEntry* e = MakeAcceptEntry(MakeAcceptEvent(c.Gender, gtSingles), a);
        e->FSignedIn = 1;
        e->FEntered = true;
        e->FAcceptType = c.AcceptType;
        a->FAcceptRankingPro = c.Pro;
        EXPECT_EQ(e->JuniorAcceptMethod(), c.Expected);
    }
    TEntry* e = MakeAcceptEntry(MakeAcceptEvent(gdBoys, gtSingles), a);
    EXPECT_EQ(e->JuniorAcceptMethod(), "") << "not signed in";
    e->FSignedIn = 1;
    // Signed in but not entered, the code depends on the junior seed ranking: "E" without one and
    // "D" with it.
    EXPECT_EQ(e->JuniorAcceptMethod(), "E");
    a->FSeedRankingJunior = 8;
    EXPECT_EQ(e->JuniorAcceptMethod(), "D");
}

TEST_F(EntryAcceptance, JuniorAcceptMethodDoublesFromSinglesPlacesAndRanks)
{
    ScopedEdition edition(2);
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TEvent* singles = MakeAcceptEvent(gdBoys, gtSingles, 18);
    TEntry* pair = MakeAcceptEntry(MakeAcceptEvent(gdBoys, gtDoubles, 18), a, b);
    pair->FSignedIn = 1;
    // The digit comes from the partners' singles places and the letter from their rankings. With
    // neither it is "6C"; a direct acceptance and a wild card in the singles main draw turn the
    // digit into 2.
    EXPECT_EQ(pair->JuniorAcceptMethodDoubles(), "6C");
    PutOnStage(MakeAcceptEntry(singles, a), stMainDraw, escDirectAcceptance);
    PutOnStage(MakeAcceptEntry(singles, b), stMainDraw, escWildCard);
    a->FSeedRankingPro = 750;
    EXPECT_EQ(pair->JuniorAcceptMethodDoubles(), "2B");
    // Both partners now have a ranking, one from the pro list and one from the junior list, and
    // the letter rises from "B" to "A".
    b->FSeedRankingJunior = 3;
    EXPECT_EQ(pair->JuniorAcceptMethodDoubles(), "2A");
}

TEST_F(EntryAcceptance, CombinedSeedRankingByEdition)
{
    // Edition 1 takes each player's pro ranking or else the federation one, and counts a missing
    // ranking as 0: 300 + 12 = 312, and 0 + 12 = 12. Edition 2 adds the federation rankings only
    // when both are there, so 5 and 0 give 0 instead of 5. Edition 0 gives 0 even for a fully
    // ranked pair.
    struct {
        int Edition;
        int Pro1, Fed1, Pro2, Fed2;
        int Expected;
    } const cases[] = {
        {1, 300, 0, 0, 12, 312}, {1, 0, 0, 0, 12, 12},   {1, 300, 5, 200, 6, 500}, {1, 0, 5, 200, 0, 205},
        {1, 0, 5, 0, 6, 11},     {2, 0, 5, 0, 6, 11},    {2, 0, 5, 0, 0, 0},       {0, 300, 5, 200, 6, 0},
    };
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TEntry* e = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtDoubles), a, b);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " " << c.Pro1 << "/" << c.Fed1 << " "
                                        << c.Pro2 << "/" << c.Fed2);
        ScopedEdition edition(c.Edition);
        e->FPlayer1->FProRanking2 = c.Pro1;
        e->FPlayer1->FRanking2 = c.Fed1;
        e->FPlayer2->FProRanking2 = c.Pro2;
        e->FPlayer2->FRanking2 = c.Fed2;
        EXPECT_EQ(e->CombinedSeedRanking(), c.Expected);
    }
}

TEST_F(EntryAcceptance, CombinedRankingsOfThePair)
{
    ScopedEdition edition(0);
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TEntry* e = MakeAcceptEntry(MakeAcceptEvent(gdMen, gtDoubles), a, b);
    a->FProRankingSi7Day = 40;
    a->FProRankingDo7Day = 25;
    b->FRankingSi7Day = 7;
    // The better of the first player's 40 and 25 is taken, and the partner without a pro ranking
    // adds nothing.
    EXPECT_EQ(e->CombinedProRanking(), 25);
    EXPECT_EQ(e->CombinedPro_or_QVFRanking(), 25 + 7);
    EXPECT_EQ(e->BestSinglesRanking(), 7);
    // The pro doubles ranking of 25 is not considered here, so without an ordinary doubles ranking
    // the substitute is returned.
    EXPECT_EQ(e->BestDoublesRanking(), 999999);
    a->FSeedRankingJunior = 2;
    b->FSeedRankingPro = 300;
    EXPECT_EQ(e->CombinedJuniorRankingGroup(), 3 + 3) << "group 4 of the pro rank counts as 3";
    // Two methods treat the same missing junior ranking differently: this one adds 999999 for it,
    // while the seed ranking below drops the whole sum to 0.
    EXPECT_EQ(e->CombinedRankingJunior(), 2 + 999999);
    EXPECT_EQ(e->CombinedSeedRankingJunior(), 0);
    EXPECT_EQ(e->VirtualSeedRankingJunior(), 2 + 2);
    EXPECT_EQ(MakeAcceptEntry(e->FEvent, a)->CombinedProRanking(), 0) << "no partner";
}

TEST_F(EntryAcceptance, ListFreeAcceptAndJuniorSeedOrders)
{
    TEvent* event = MakeAcceptEvent(gdMen, gtSingles);
    TEntry* a = MakeAcceptEntry(event, AddPlayer("Ames", gdMen));
    TEntry* b = MakeAcceptEntry(event, AddPlayer("Baker", gdMen));
    struct AcceptCase {
        int type1, position1, type2, position2;
        // Only the sign of typeSign is compared, so its size is free. The expected positionSign is
        // compared as it stands and has to be -1, 0 or 1.
        int typeSign, positionSign;
    };
    const AcceptCase cases[] = {
        {acMain, 5, acQual, 1, -1, 1},  // main before qualifying, whatever the positions
        {acQualWildCardMain, 0, acQual, 3, 0, 1},  // same rank; no position counts 99999
        {acAltWildCardQual, 1, acAlternate, 2, 0, -1},
        {acNone, 1, 12, 1, 1, 0},  // no type ranks 99, after any code of its own
        {acOnSiteAlternate, 2, acOnSiteWildCard, 7, -7, 0},  // on-site entries ignore their positions
        {acOnSiteAlternate, 2, acMain, 7, 3, -1},
    };
    // Reduces a comparer's result to -1, 0 or 1, so the checks depend on the direction and not on
    // the size of the difference.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type1 << "/" << c.position1 << " vs " << c.type2 << "/" << c.position2);
        a->FAcceptType = c.type1;
        a->FAcceptPosition = c.position1;
        b->FAcceptType = c.type2;
        b->FAcceptPosition = c.position2;
        EXPECT_EQ(sign(TEntryList::CompareAcceptType(a, b)), sign(c.typeSign));
        // Positions are skipped only when both entries are on-site. In the last row just one is,
        // so 2 against 7 is compared as usual.
        EXPECT_EQ(sign(TEntryList::CompareAcceptPosition(a, b)), c.positionSign);
    }

    // The regional federation's edition orders juniors by their event ranking, unranked last.
    a->FPlayer1->FRanking1 = 0;
    b->FPlayer1->FRanking1 = 8;
    {
        ScopedEdition regional(5);
        // The age limit selects the ranking field: an event up to 14 reads FSeedRankingJunior14. A
        // value of 0 there sorts behind 8, and 3 sorts before it.
        event->FMaxAge = 14;
        a->FPlayer1->FSeedRankingJunior14 = 0;
        b->FPlayer1->FSeedRankingJunior14 = 8;
        EXPECT_GT(TEntryList::CompareSeedRankingJunior(a, b), 0);
        a->FPlayer1->FSeedRankingJunior14 = 3;
        EXPECT_LT(TEntryList::CompareSeedRankingJunior(a, b), 0);
    }
    {
        ScopedEdition general(0);
        // The rankings 3 and 8 from the block above are still set, so the result of 0 shows that
        // the general edition does not use them.
        EXPECT_EQ(TEntryList::CompareSeedRankingJunior(a, b), 0);
    }
}
