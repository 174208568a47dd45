// The acceptance orders of an event's entries under each edition's rules, the status, lucky-loser and
// chip lists.
#include "platform/system/Edition.h"
#include "tests/model/entries/EntryOrderFixture.h"

namespace {

// Each test enters players in an order that suits no rule, gives them codes, places and rankings,
// sorts List under one edition and compares Names() with the expected sequence. The edition has to
// be in force before the sort, because the same entries are ordered by different rules in each
// one.
class EntryAcceptanceOrders : public EntryOrderTest {
  protected:
    // A senior ranking category of men's singles from 45 and the player's points in it.
    void GiveSeniorPoints(TPlayer* p, double points)
    {
        // The category is made on the first call and shared by the later calls of the same test,
        // so all points land in one table. The test framework builds a new fixture object for each
        // test, so the pointer starts as null again and never refers to the tournament of an
        // earlier test.
        if (!Seniors45) {
            T->FUseSeniorRanking = true;
            Seniors45 = Category(gdMen, gtSingles, 45);
        }
        Rank(p, Seniors45, 0, points);
    }

    // All four fields are written on each call, so calling it again leaves nothing of the earlier
    // state. The tie-break and FQVFOrder are not touched, and tests that need them set them
    // separately.
    static void Accept(TEntry* e, int signedIn, bool entered, int type, int position)
    {
        e->FSignedIn = signedIn;
        e->FEntered = entered;
        e->FAcceptType = type;
        e->FAcceptPosition = position;
    }

    TRankingCategory* Seniors45 = nullptr;
};

TEST_F(EntryAcceptanceOrders, SeniorSinglesByCodeThenPlaceThenPointsThenTieBreak)
{
    // Held by a local object, so the edition applies to everything up to the end of the enclosing
    // scope. Tests that need two editions use inner blocks or a second object further down.
    ScopedEdition edition(6);
    TEvent* event = NewEvent(gdMen, gtSingles);
    event->FMinAge = 45;
    struct Row {
        const char* name;
        int signedIn, type, position;
        double points;
        int tieBreak;
    };
    // Entered throughout; sign-in 5 gives the code "AB", 1 the code "C", 0 none.
    const Row rows[] = {
        {"NoCode", 0, acMain, 1, 900, 0}, {"CodeC", 1, acMain, 1, 800, 0}, {"Tie1", 5, acMain, 0, 0, 2},
        {"Fewer", 5, acMain, 0, 100, 0},  {"Second", 5, acMain, 2, 10, 0}, {"Tie2", 5, acMain, 0, 0, 1},
        {"More", 5, acMain, 0, 300, 0},   {"First", 5, acMain, 1, 5, 0},
    };
    // The list index follows the order of entering, so List[1] is "CodeC" and List[2] is "Tie1"
    // until the first sort. The two code checks below rely on that and must stay ahead of it.
    for (const Row& r : rows) {
        TEntry* e = Enter(event, r.name);
        Accept(e, r.signedIn, true, r.type, r.position);
        e->FAcceptTieBreak = r.tieBreak;
        GiveSeniorPoints(e->FPlayer1, r.points);
    }
    ASSERT_EQ(List[2]->SeniorAcceptMethod(), "AB");
    ASSERT_EQ(List[1]->SeniorAcceptMethod(), "C");
    List.SortAcceptMethod();
    // "NoCode" ends last in spite of place 1 and 900 points, because the code is compared first.
    // Within "AB", places 1 and 2 lead with only 5 and 10 points, and place 0 counts as no place.
    // After them 300 points go before 100, and the two rows with 0 points are split by tie-breaks
    // 1 and 2.
    EXPECT_EQ(Names(), QStringList({"First", "Second", "More", "Fewer", "Tie2", "Tie1", "CodeC", "NoCode"}));

    // Not both entered: the accept places do not count, the points do.
    List.Clear();
    TEntry* placed = Enter(event, "Placed");
    TEntry* pointed = Enter(event, "Pointed");
    Accept(placed, 5, false, acMain, 1);
    Accept(pointed, 5, false, acMain, 2);
    // "Placed" has the better place, 1 against 2, and was entered first, so only the 50 points can
    // bring "Pointed" to the front.
    GiveSeniorPoints(pointed->FPlayer1, 50);
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Pointed", "Placed"}));
}

TEST_F(EntryAcceptanceOrders, MatchTypesAndEditionsWithoutAnOrderLeaveTheList)
{
    TEvent* event = NewEvent(gdMixed, gtDoubles);
    TEntry* a = Enter(event, "Later", true);
    TEntry* b = Enter(event, "Sooner", true);
    Accept(a, 1, true, acQual, 2);
    Accept(b, 1, true, acMain, 1);
    // "Sooner" is now better by type, by position and by tie-break. If a sort applied any of these
    // it would swap the pair, so an unchanged list shows that no order was used.
    a->FAcceptTieBreak = 5;
    b->FAcceptTieBreak = 1;
    for (int edition : {1, 2, 5, 6}) {
        ScopedEdition scoped(edition);
        List.SortAcceptMethod();
        EXPECT_EQ(Names(), QStringList({"Later", "Sooner"})) << "mixed doubles in edition " << edition;
    }
    // The same pairs in a men's doubles event are ordered.
    event->FGender = gdMen;
    {
        ScopedEdition seniors(6);
        List.SortAcceptMethod();
        EXPECT_EQ(Names(), QStringList({"Sooner", "Later"}));
    }
    // Puts the list back to "Later", "Sooner". Without this, the sorted result of the block above
    // would look the same as a list that was left alone.
    List.Exchange(0, 1);
    for (int edition : {7, 8}) {
        ScopedEdition scoped(edition);
        List.SortAcceptMethod();
        EXPECT_EQ(Names(), QStringList({"Later", "Sooner"})) << "edition " << edition;
    }
    // The general rules order every match type by accept type, position and ranking.
    ScopedEdition general(0);
    event->FGender = gdMixed;
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Sooner", "Later"}));
    // An empty list has no first entry to take an event from and no stage set, so each sort has to
    // cope with both.
    TEntryList empty;
    empty.SortAcceptMethod();
    empty.SortStatusAcceptMethod();
    empty.SortLuckyLoser();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(EntryAcceptanceOrders, GeneralRulesRankEqualPlacesByRanking)
{
    ScopedEdition edition(0);
    TEvent* event = NewEvent(gdMen, gtSingles);
    TEntry* qual = Enter(event, "Qual");
    TEntry* second = Enter(event, "Second");
    TEntry* unranked = Enter(event, "Unranked");
    TEntry* ranked = Enter(event, "Ranked");
    Accept(qual, 0, false, acQual, 1);
    Accept(second, 0, false, acMain, 2);
    Accept(unranked, 0, false, acMain, 1);
    Accept(ranked, 0, false, acMain, 1);
    ranked->FPlayer1->FRanking1 = 40;
    List.SortAcceptMethod();
    // The main entry at position 2 goes before the qualifying entry at position 1, so the type
    // outweighs the position. The two at position 1 are split by ranking: 40 goes before a missing
    // ranking, which is stored as 0 but sorts last.
    EXPECT_EQ(Names(), QStringList({"Ranked", "Unranked", "Second", "Qual"}));
}

TEST_F(EntryAcceptanceOrders, ProfessionalSinglesRankEachCodeByItsOwnRanking)
{
    ScopedEdition edition(1);
    TEvent* event = NewEvent(gdMen, gtSingles);
    List.FStage = NewStage(event, stMainDraw);
    // Not entered: a 7-day pro ranking gives "F", a 7-day ranking alone "G".
    TEntry* f1 = Enter(event, "F30");
    TEntry* g1 = Enter(event, "G40");
    TEntry* f2 = Enter(event, "F10");
    TEntry* g2 = Enter(event, "G20");
    // Type and position are equal for all four, so they cannot influence the result.
    for (TEntry* e : {f1, g1, f2, g2})
        Accept(e, 0, false, acMain, 0);
    f1->FPlayer1->FProRankingSi7Day = 30;
    // The two "F" players have opposite orders in the two rankings: 30 against 10 in the pro
    // ranking, 1 against 50 in the other. Reading the wrong field would therefore turn them round.
    f1->FPlayer1->FRankingSi7Day = 1; // not the ranking of its code
    f2->FPlayer1->FProRankingSi7Day = 10;
    f2->FPlayer1->FRankingSi7Day = 50;
    g1->FPlayer1->FRankingSi7Day = 40;
    g2->FPlayer1->FRankingSi7Day = 20;
    // If the tie-break were compared before the ranking, 9 against 0 would push "G20" behind
    // "G40".
    g2->FAcceptTieBreak = 9; // the tie-break only follows the code's ranking
    ASSERT_EQ(f1->AcceptMethod(stMainDraw), "F");
    ASSERT_EQ(g1->AcceptMethod(stMainDraw), "G");
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"F10", "F30", "G20", "G40"}));

    // Without a stage the list is ordered for the main draw.
    List.FStage = nullptr;
    // Swapping the ends gives G40, F30, G20, F10, so the second sort has real work to do before it
    // can match the same expectation.
    List.Exchange(0, 3);
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"F10", "F30", "G20", "G40"}));

    // The women's table has no row for "G": such entries fall to the tie-breaks.
    event->FGender = gdWomen;
    // The same two entries get opposite signs from the two comparers. The men's one compares
    // rankings 40 and 20 and puts g1 later; the women's one gets to tie-breaks 0 and 9 and puts g1
    // first.
    EXPECT_LT(List.CompareAcceptMethodWS(g1, g2, eltComplete, stMainDraw), 0);
    EXPECT_GT(List.CompareAcceptMethodMS(g1, g2, eltComplete, stMainDraw), 0);
    // By the 7-day ranking it is 1 against 50, so f1 leads. The pro rankings, 30 against 10, would
    // give the opposite sign.
    EXPECT_LT(List.CompareAcceptMethodWS(f1, f2, eltComplete, stMainDraw), 0)
        << "the women's \"F\" row reads the 7-day ranking";
}

TEST_F(EntryAcceptanceOrders, ProfessionalQualifyingPutsApplySEThenOnSiteWildCards)
{
    ScopedEdition edition(1);
    TEvent* event = NewEvent(gdMen, gtSingles);
    List.FStage = NewStage(event, stQualifying);
    TEntry* plain = Enter(event, "NotSignedIn");
    TEntry* wildCard = Enter(event, "WildCard");
    TEntry* signedIn = Enter(event, "SignedIn");
    TEntry* worse = Enter(event, "ApplySE50");
    TEntry* better = Enter(event, "ApplySE20");
    Accept(plain, sicNone, false, acMain, 0);
    Accept(wildCard, sicNone, false, acOnSiteWildCard, 0);
    Accept(signedIn, sicSignedIn, false, acMain, 0);
    Accept(worse, sicApplySE, false, acMain, 0);
    Accept(better, sicApplySE, false, acMain, 0);
    worse->FPlayer1->FRanking1 = 50;
    better->FPlayer1->FRanking1 = 20;
    // The best ranking of all goes to the plain sign-in, yet it stays behind both "Apply SE"
    // entries. This shows that the sign-in class is compared before the ranking, which only orders
    // 20 before 50 inside a class.
    signedIn->FPlayer1->FRanking1 = 1;
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"ApplySE20", "ApplySE50", "SignedIn", "WildCard", "NotSignedIn"}));
}

TEST_F(EntryAcceptanceOrders, ProfessionalDoublesByBestRankingThenProtectedRankings)
{
    ScopedEdition edition(1);
    TEvent* event = NewEvent(gdMen, gtDoubles);
    List.FStage = NewStage(event, stMainDraw);
    TEntry* a = Enter(event, "Better", true);
    TEntry* b = Enter(event, "Worse", true);
    TEntry* c = Enter(event, "Alone");
    for (TEntry* e : {a, b, c})
        Accept(e, sicSignedIn, true, acMain, 0);
    // Both pairs get the same values, 100 in singles for the first player and 30 in doubles for
    // the second, so their combined rankings tie and only the changes made below can separate
    // them.
    for (TEntry* e : {a, b}) {
        e->FPlayer1->FProRankingSi7Day = 100;
        e->FPlayer2->FProRankingDo7Day = 30;
    }
    a->FProtectedRanking1D = true;
    // Equal codes are a precondition for the sort at the end: with different codes the order would
    // be settled before rankings or protected rankings were looked at.
    ASSERT_EQ(a->AcceptMethod(stMainDraw), b->AcceptMethod(stMainDraw));
    EXPECT_GT(List.CompareBestDoublesAcceptRanking(a, b), 0);
    a->FProtectedRanking1D = false;
    // A ranking of 0 means none and counts as worse than 100, so the pair falls behind although
    // its doubles ranking of 30 is still there.
    b->FPlayer1->FProRankingSi7Day = 0; // the pair's best pro singles ranking is now missing
    EXPECT_LT(List.CompareBestDoublesAcceptRanking(a, b), 0);
    c->FPlayer1->FProRankingSi7Day = 100;
    EXPECT_GT(List.CompareBestDoublesAcceptRanking(c, a), 0) << "a missing partner counts unranked";
    // Equal combined rankings: the protected ranking puts the pair after the other.
    b->FPlayer1->FProRankingSi7Day = 100;
    b->FProtectedRanking2D = true;
    // The entry without a partner is at index 2 and is taken out, leaving the two tied pairs. They
    // are then swapped so that the worse one stands first before the sort.
    List.Delete(2);
    List.Exchange(0, 1);
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Better", "Worse"}));
}

TEST_F(EntryAcceptanceOrders, JuniorCodesInTheirOwnOrder)
{
    ScopedEdition edition(2);
    TEvent* event = NewEvent(gdBoys, gtSingles);
    List.FStage = NewStage(event, stMainDraw);
    TEntry* none = Enter(event, "None");
    TEntry* e = Enter(event, "E");
    TEntry* d = Enter(event, "D");
    TEntry* c = Enter(event, "C");
    TEntry* a2 = Enter(event, "A-order2");
    TEntry* a1 = Enter(event, "A-order1");
    // Without a sign-in there is no code, and such an entry goes behind all that have one, even
    // behind "E".
    Accept(none, 0, false, acMain, 0);
    Accept(e, 1, false, acMain, 0);
    Accept(d, 1, false, acMain, 0);
    d->FPlayer1->FSeedRankingJunior = 4;
    Accept(c, 1, true, acMain, 0);
    // Both get the acceptance ranking 3 that lifts an entered player from "C" to "A". With code
    // and ranking equal, FQVFOrder 1 and 2 decide, against the order in which the two were
    // entered.
    for (TEntry* a : {a1, a2}) {
        Accept(a, 1, true, acMain, 0);
        a->FPlayer1->FAcceptRankingJunior = 3;
    }
    a1->FQVFOrder = 1;
    a2->FQVFOrder = 2;
    ASSERT_EQ(d->JuniorAcceptMethod(), "D");
    ASSERT_EQ(c->JuniorAcceptMethod(), "C");
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"A-order1", "A-order2", "C", "D", "E", "None"}));
}

TEST_F(EntryAcceptanceOrders, RegionalRulesSignInThenFederationOrder)
{
    ScopedEdition edition(5);
    TEvent* event = NewEvent(gdMen, gtSingles);
    List.FStage = NewStage(event, stMainDraw);
    TEntry* out = Enter(event, "NotSignedIn");
    TEntry* later = Enter(event, "ApplySE");
    TEntry* sooner = Enter(event, "SignedIn");
    Accept(out, sicNone, false, acMain, 0);
    // The lowest order number of the three goes to the entry that is not signed in. It still ends
    // last, so the sign-in is compared first and the order only ranks those who are signed in, 3
    // before 7.
    out->FQVFOrder = 1;
    Accept(later, sicApplySE, false, acMain, 0);
    later->FQVFOrder = 7;
    Accept(sooner, sicSignedIn, false, acMain, 0);
    sooner->FQVFOrder = 3;
    List.SortAcceptMethod();
    // For the main draw "Apply SE" ranks with the other sign-ins.
    EXPECT_EQ(Names(), QStringList({"SignedIn", "ApplySE", "NotSignedIn"}));
}

TEST_F(EntryAcceptanceOrders, StatusOrderReadsTheStageOnlyWhenTheListHasOne)
{
    ScopedEdition edition(1);
    TEvent* event = NewEvent(gdMen, gtSingles);
    TStage* main = NewStage(event, stMainDraw);
    TEntry* wildCard = Enter(event, "WildCard");
    TEntry* direct = Enter(event, "Direct");
    for (TEntry* e : {wildCard, direct})
        Accept(e, 0, false, acMain, 0);
    // The wild card has the better ranking, 5 against 10. Without a stage that puts it first; with
    // the stage set, its status on the stage row outweighs the ranking and the direct acceptance
    // leads.
    wildCard->FPlayer1->FProRankingSi7Day = 5;
    direct->FPlayer1->FProRankingSi7Day = 10;
    OnStage(wildCard, main, escWildCard);
    OnStage(direct, main, escDirectAcceptance);

    List.SortStatusAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"WildCard", "Direct"}));
    List.FStage = main;
    List.SortStatusAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Direct", "WildCard"}));

    // Equal under the acceptance rules: the full status list goes on by name, the qualifying one not.
    List.Clear();
    // With no stage no status is read, and neither new player has a ranking, so the acceptance
    // comparer returns 0 and only a later criterion can separate them.
    List.FStage = nullptr;
    TEntry* zed = Enter(event, "Zed");
    TEntry* abe = Enter(event, "Abe");
    Accept(zed, 0, false, acMain, 0);
    Accept(abe, 0, false, acMain, 0);
    EXPECT_EQ(List.CompareAcceptMethodMS(zed, abe, eltComplete, stMainDraw), 0);
    // The sort leaves the pair in the order of entering, where a comparison by name would have put
    // "Abe" first.
    List.SortQStatusAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Zed", "Abe"}));
    List.SortStatusAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Abe", "Zed"}));

    // The other editions use the accept type and position alone.
    ScopedEdition seniors(6);
    zed->FAcceptPosition = 1;
    abe->FAcceptPosition = 2;
    List.SortStatusAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"Zed", "Abe"}));
}

TEST_F(EntryAcceptanceOrders, AcceptTypeQVFOrderAndNationalRankingLists)
{
    TEvent* event = NewEvent(gdMen, gtSingles);
    TEntry* alt = Enter(event, "Alt");
    TEntry* qual = Enter(event, "Qual");
    TEntry* qwcm = Enter(event, "QWCM");
    // All three have position 1, so the position cannot separate any of them and the result
    // depends on the type alone.
    Accept(alt, 0, false, acAlternate, 1);
    Accept(qwcm, 0, false, acQualWildCardMain, 1);
    Accept(qual, 0, false, acQual, 1);
    {
        ScopedEdition general(0);
        List.SortAcceptType();
        EXPECT_EQ(Names(), QStringList({"Qual", "QWCM", "Alt"})) << "equal type rank and position";
    }
    {
        // The list comes in as "Qual", "QWCM" from the block above, so the import rank must
        // actively swap them.
        ScopedEdition regional(5);
        List.SortAcceptType();
        EXPECT_EQ(Names(), QStringList({"QWCM", "Qual", "Alt"})) << "then the import rank";
    }
    // "QWCM" gets no stage. Although its FQVFOrder of 1 is better than the 2 of "Qual", it goes
    // last, behind the main draw and the qualifying entry.
    OnStage(alt, NewStage(event, stMainDraw));
    OnStage(qual, NewStage(event, stQualifying));
    qual->FQVFOrder = 2;
    qwcm->FQVFOrder = 1;
    List.SortQVFOrder();
    EXPECT_EQ(Names(), QStringList({"Alt", "Qual", "QWCM"})) << "by stage first";

    TCountry* ned = T->Countries->Add();
    ned->FCode = "NED";
    alt->FPlayer1->FRankingCountry = ned;
    qual->FPlayer1->FRankingCountry = ned;
    // Equal national rankings in the same country leave the decision to the tie-break, so 1 goes
    // before 2. "QWCM" has neither a country nor a ranking and follows both.
    alt->FPlayer1->FNationalRanking = 9;
    qual->FPlayer1->FNationalRanking = 9;
    alt->FAcceptTieBreak = 2;
    qual->FAcceptTieBreak = 1;
    List.SortNationalRanking();
    EXPECT_EQ(Names(), QStringList({"Qual", "Alt", "QWCM"}));
}

TEST_F(EntryAcceptanceOrders, LuckyLosersByRoundReachedThenEditionClass)
{
    ScopedEdition edition(2);
    TEvent* doubles = NewEvent(gdBoys, gtDoubles);
    TStage* lucky = NewStage(doubles, stLuckyLosers);
    List.FStage = lucky;
    TEntry* grouped = Enter(doubles, "Grouped", true);
    TEntry* ungrouped = Enter(doubles, "Ungrouped", true);
    grouped->FPlayer1->FSeedRankingJunior = 1;
    grouped->FPlayer2->FSeedRankingJunior = 1;
    ASSERT_EQ(grouped->CombinedJuniorRankingGroup(), 2);
    ASSERT_GT(ungrouped->CombinedJuniorRankingGroup(), 998);
    // In doubles under this edition the pair without a group, above 998, goes before the pair in
    // group 2. The singles below run the other way, with the ranked players first.
    List.SortLuckyLoser();
    EXPECT_EQ(Names(), QStringList({"Ungrouped", "Grouped"}));

    // Singles: the ranked player first; equal classes by the lucky-loser tie-break, then the name.
    List.Clear();
    TEvent* singles = NewEvent(gdBoys, gtSingles);
    List.FStage = NewStage(singles, stLuckyLosers);
    TEntry* zeta = Enter(singles, "Zeta");
    Enter(singles, "Unranked");
    TEntry* tb2 = Enter(singles, "TieBreak2");
    TEntry* tb1 = Enter(singles, "TieBreak1");
    TEntry* alpha = Enter(singles, "Alpha");
    zeta->FPlayer1->FSeedRankingJunior = 8;
    alpha->FPlayer1->FSeedRankingJunior = 3;
    // The lucky-loser tie-break is kept on the stage row, not on the entry, so a row is needed to
    // carry it. "Unranked" gets none and follows the two that have one.
    OnStage(tb2, List.FStage)->FSeedTB = 2;
    OnStage(tb1, List.FStage)->FSeedTB = 1;
    List.SortLuckyLoser();
    EXPECT_EQ(Names(), QStringList({"Alpha", "Zeta", "TieBreak1", "TieBreak2", "Unranked"}));
}

TEST_F(EntryAcceptanceOrders, LuckyLoserClassesOfTheProfessionalAndSeniorRules)
{
    TEvent* event = NewEvent(gdMen, gtSingles);
    event->FMinAge = 45;
    List.FStage = NewStage(event, stLuckyLosers);
    TEntry* none = Enter(event, "None");
    TEntry* ranked = Enter(event, "Ranked");
    TEntry* pro = Enter(event, "Pro");
    ranked->FPlayer1->FRanking1 = 700;
    // A pro ranking of 900 still leads an ordinary ranking of 700: the kind of ranking forms the
    // class, and numbers are not compared across classes.
    pro->FPlayer1->FProRanking1 = 900;
    {
        ScopedEdition professional(1);
        List.SortLuckyLoser();
        EXPECT_EQ(Names(), QStringList({"Pro", "Ranked", "None"}));
    }
    ScopedEdition seniors(6);
    // The entry that was last under the professional rules has the most points, 40 against 10, and
    // moves to the front. "Pro" has no senior points, so its pro ranking does not help it here.
    GiveSeniorPoints(none->FPlayer1, 40);
    GiveSeniorPoints(ranked->FPlayer1, 10);
    List.SortLuckyLoser();
    EXPECT_EQ(Names(), QStringList({"None", "Ranked", "Pro"}));
}

TEST_F(EntryAcceptanceOrders, LuckyLosersWithoutQualifyingMatchesComeFirst)
{
    ScopedEdition edition(0);
    BuildGraph();
    Stage->FStageType = stQualifying;
    List.FStage = Stage;
    for (TEntry* e : EntryList)
        List.Add(e);
    // Ames and Baker lost in round 2 and 1 of the qualifying; Clark and Dunn have no row there.
    Lines[0]->FRoundNr = 2;
    Lines[1]->FRoundNr = 1;
    // Taking the entry off its row keeps the row in the stage but leaves the player without any
    // there, which is the case under test.
    Lines[2]->SetEntry(nullptr);
    Lines[3]->SetEntry(nullptr);
    List.SortLuckyLoser();
    EXPECT_EQ(Names(), QStringList({"Clark", "Dunn", "Ames", "Baker"}));
}

TEST_F(EntryAcceptanceOrders, ChipListUsesTheStageOnlyWithOne)
{
    ScopedEdition edition(0);
    TEvent* event = NewEvent(gdMen, gtSingles);
    TStage* main = NewStage(event, stMainDraw);
    TEntry* chip1 = Enter(event, "Chip1");
    TEntry* ranked = Enter(event, "Ranked");
    TEntry* noChip = Enter(event, "NoChip");
    // Rankings and chips are set to give exactly opposite orders: 1, 3 and none against none, 500
    // and 1. The result therefore shows which of them a sort has read. A missing chip goes behind
    // even chip 500.
    ranked->FPlayer1->FRanking1 = 3;
    noChip->FPlayer1->FRanking1 = 1;
    OnStage(chip1, main)->FChip = 1;
    OnStage(ranked, main)->FChip = 500;
    OnStage(noChip, main);
    List.SortChip();
    EXPECT_EQ(Names(), QStringList({"NoChip", "Ranked", "Chip1"}));
    List.FStage = main;
    List.SortQChip();
    EXPECT_EQ(Names(), QStringList({"Chip1", "Ranked", "NoChip"}));
}

TEST_F(EntryAcceptanceOrders, WheelchairAndBeachComparers)
{
    ScopedEdition edition(7);
    TEvent* event = NewEvent(gdMen, gtSingles);
    TEntry* a = Enter(event, "A");
    TEntry* b = Enter(event, "B");
    Accept(a, 1, true, acMain, 2);
    Accept(b, 1, true, acMain, 1);
    EXPECT_GT(List.CompareWheelsAcceptMethod(a, b), 0) << "both entered: the position";
    // Without a sign-in the code is empty, so b goes last although its position of 1 is still the
    // better one.
    b->FSignedIn = 0;
    EXPECT_LT(List.CompareWheelsAcceptMethod(a, b), 0) << "no code sorts last";
    List.SortAcceptMethod();
    EXPECT_EQ(Names(), QStringList({"A", "B"})) << "the wheelchair edition orders no list";

    b->FSignedIn = 1;
    EXPECT_LT(List.CompareBeachAcceptMethod(b, a, eltComplete, stMainDraw), 0);
    b->FEntered = false;
    EXPECT_EQ(List.CompareBeachAcceptMethod(b, a, eltComplete, stMainDraw), 0)
        << "the places count only when both are entered";
    a->FSignedIn = 0;
    b->FSignedIn = 0;
    // With neither signed in, the on-site wild card goes ahead, even though a is still marked as
    // entered and b is not.
    b->FAcceptType = acOnSiteWildCard;
    EXPECT_LT(List.CompareBeachAcceptMethod(b, a, eltComplete, stMainDraw), 0);
    EXPECT_LT(List.CompareBeachAcceptMethodDoubles(b, a, eltComplete, stMainDraw), 0);
}

TEST_F(EntryAcceptanceOrders, MeritsOfTeamCompetitionDoubles)
{
    // The team competition gives a doubles pair the code "A" when both partners stand in the singles main
    // draw of the same age.
    T->FOrganization = 17;
    SetOrganizationDefaults(17, 0);
    TEvent* singles = NewEvent(gdMen, gtSingles);
    TStage* singlesMain = NewStage(singles, stMainDraw);
    TEvent* doubles = NewEvent(gdMen, gtDoubles);
    TEntry* bySingles = Enter(doubles, "BySingles", true);
    TEntry* mixed = Enter(doubles, "Mixed", true);
    // Each partner also gets a singles entry on the singles main draw. Both pairs thereby reach
    // the same code, so the checks below are about merits alone.
    for (TEntry* pair : {bySingles, mixed})
        for (TPlayer* p : {pair->FPlayer1, pair->FPlayer2})
            OnStage(AddEntry(singles, p), singlesMain);
    ASSERT_EQ(bySingles->AcceptMethod(stMainDraw), "A");
    ASSERT_EQ(mixed->AcceptMethod(stMainDraw), "A");
    // Both merits from singles (2) before one from doubles (3).
    for (TPlayer* p : {bySingles->FPlayer1, bySingles->FPlayer2, mixed->FPlayer1})
        p->FRankingSi7Day = 50;
    mixed->FPlayer2->FRankingDo7Day = 10;
    EXPECT_LT(List.CompareNumRankingsMD(bySingles, mixed), 0);
    EXPECT_GT(List.CompareNumRankingsMD(mixed, bySingles), 0);
    // Equal merits 2: the better singles ranking used.
    mixed->FPlayer2->FRankingDo7Day = 0;
    // "Mixed" now has singles rankings 50 and 20, so its merits are 1 + 1 = 2 as well, and its
    // best of 20 beats 50.
    mixed->FPlayer2->FRankingSi7Day = 20;
    EXPECT_GT(List.CompareNumRankingsMD(bySingles, mixed), 0);
    // Protected rankings used count first.
    mixed->FProtectedRanking1 = true;
    EXPECT_LT(List.CompareNumRankingsMD(bySingles, mixed), 0);
}

} // namespace
