// The orders of a stage's entries: acceptance, seeds with their unseeded number, the list orders, the
// random order and the drawn seeding tie-breaks.
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/entries/EntryOrderFixture.h"

#include <algorithm>

namespace {

class StageEntryOrders : public EntryOrderTest {
  protected:
    void SetUp() override
    {
        EntryOrderTest::SetUp();
        Singles = NewEvent(gdMen, gtSingles, "Singles");
        Main = NewStage(Singles, stMainDraw);
    }

    // A new player's entry in the event (Singles when none is named) on the main stage, appended to the
    // stage-entry list.
    TStageEntry* Put(const QString& name, TEvent* event = nullptr)
    {
        TEntry* e = Enter(event ? event : Singles, name);
        e->FPlayer1->FID = T->Players->Count();
        TStageEntry* se = OnStage(e, Main);
        Stages.Add(se);
        return se;
    }

    // The first players' names in stage-entry list order.
    QStringList Order() const
    {
        QStringList names;
        for (const TStageEntry* se : Stages)
            names << se->FEntry->FPlayer1->FName;
        return names;
    }

    ScopedEdition GeneralEdition{0};
    TEvent* Singles = nullptr;
    TStage* Main = nullptr;
    TStageEntryList Stages;
};

TEST_F(StageEntryOrders, AcceptTypeLeavesOnSiteEntriesAsTheExchangesLeaveThem)
{
    struct Acceptance {
        const char* Name;
        int Type;
        int Position;
    };
    const Acceptance entries[] = {{"None", acNone, 1},
                                  {"OSA1", acOnSiteAlternate, 3},
                                  {"OSA2", acOnSiteAlternate, 7},
                                  {"Main", acMain, 5},
                                  {"Qual", acQual, 2},
                                  {"QWCM", acQualWildCardMain, 1},
                                  {"Do", 10, 0},
                                  {"AWCQ", acAltWildCardQual, 0},
                                  {"Alt", acAlternate, 4}};
    for (const Acceptance& a : entries) {
        TEntry* e = Put(a.Name)->FEntry;
        e->FAcceptType = a.Type;
        e->FAcceptPosition = a.Position;
    }
    Stages.SortAcceptType();
    // The two on-site alternates compare equal whatever their positions: the first exchange with the
    // main-draw entry put OSA2 ahead, and nothing moves it back. Without an accept type comes last.
    EXPECT_EQ(Order(), QStringList({"Main", "QWCM", "Qual", "Alt", "AWCQ", "OSA2", "OSA1", "Do", "None"}));
}

TEST_F(StageEntryOrders, RegionalEditionAlsoOrdersByItsImportType)
{
    ScopedEdition regional(5);
    // Accept types 2 and 5 share a place in the acceptance order; the regional import puts 5 first.
    TEntry* qual = Put("Qual")->FEntry;
    qual->FAcceptType = acQual;
    TEntry* wildCard = Put("QWCM")->FEntry;
    wildCard->FAcceptType = acQualWildCardMain;
    Stages.SortAcceptType();
    EXPECT_EQ(Order(), QStringList({"QWCM", "Qual"}));

    ScopedEdition general(0);
    Stages.Exchange(0, 1);
    Stages.SortAcceptType();
    EXPECT_EQ(Order(), QStringList({"Qual", "QWCM"}));
}

TEST_F(StageEntryOrders, SeedRankingCountsTheUnseededAs999)
{
    TStageEntry* unseededWorse = Put("UnseededWorse");
    TStageEntry* seed1000 = Put("Seed1000");
    TStageEntry* unseededBetter = Put("UnseededBetter");
    TStageEntry* seed5 = Put("Seed5");
    seed1000->FSeed1 = 1000;
    seed5->FSeed1 = 5;
    unseededWorse->FEntry->FPlayer1->FRanking1 = 8;
    unseededBetter->FEntry->FPlayer1->FRanking1 = 3;
    Stages.SortSeedRanking();
    EXPECT_EQ(Order(), QStringList({"Seed5", "UnseededBetter", "UnseededWorse", "Seed1000"}));

    // The seeds of the list orders count an unseeded entry as 99999, after every seed.
    Stages.SortLevel();
    EXPECT_EQ(Order().mid(0, 2), QStringList({"Seed5", "Seed1000"}));
}

TEST_F(StageEntryOrders, ListOrdersChainTheirKeys)
{
    TEvent* later = NewEvent(gdMen, gtSingles, "Later");
    later->FSortOrder = 1;
    TStageEntry* clark = Put("Clark");
    TStageEntry* ames = Put("Ames", later);
    TStageEntry* baker = Put("Baker");
    TStageEntry* dunn = Put("Dunn");
    // Name: the event order first, then the name.
    Stages.SortName();
    EXPECT_EQ(Order(), QStringList({"Baker", "Clark", "Dunn", "Ames"}));
    // Number: the event order, then the higher player ID.
    clark->FEntry->FPlayer1->FID = 30;
    baker->FEntry->FPlayer1->FID = 20;
    dunn->FEntry->FPlayer1->FID = 10;
    ames->FEntry->FPlayer1->FID = 1;
    Stages.SortNr();
    EXPECT_EQ(Order(), QStringList({"Dunn", "Baker", "Clark", "Ames"}));
    // Chip: none (0) last, equal chips by their seeding tie-break; no event order.
    clark->FChip = 2;
    clark->FSeedTB = 2;
    dunn->FChip = 2;
    dunn->FSeedTB = 1;
    ames->FChip = 1;
    Stages.SortChip();
    EXPECT_EQ(Order(), QStringList({"Ames", "Dunn", "Clark", "Baker"}));
    // Club: the event order, the club, then the name.
    TClub* zeta = T->Clubs->Add();
    zeta->FName = "Zeta";
    TClub* alpha = T->Clubs->Add();
    alpha->FName = "Alpha";
    clark->FEntry->FPlayer1->SetClub(alpha);
    dunn->FEntry->FPlayer1->SetClub(zeta);
    baker->FEntry->FPlayer1->SetClub(zeta);
    ames->FEntry->FPlayer1->SetClub(alpha);
    Stages.SortClub();
    EXPECT_EQ(Order(), QStringList({"Clark", "Baker", "Dunn", "Ames"}));
}

TEST_F(StageEntryOrders, SortFollowsTheStagesDisplayOrder)
{
    TEntry* entry = Enter(Singles, "Ames");
    TStage* qualifying = NewStage(Singles, stQualifying);
    TStage* preQualifying = NewStage(Singles, stPreQualifying);
    Main->FDisplayOrder = 1;
    qualifying->FDisplayOrder = 2;
    preQualifying->FDisplayOrder = 3;
    TStageEntryList memberships;
    for (TStage* stage : {preQualifying, Main, qualifying})
        memberships.Add(OnStage(entry, stage));
    memberships.Sort();
    ASSERT_EQ(memberships.Count(), 3);
    EXPECT_EQ(memberships[0]->FStage, Main);
    EXPECT_EQ(memberships[1]->FStage, qualifying);
    EXPECT_EQ(memberships[2]->FStage, preQualifying);
}

TEST_F(StageEntryOrders, RandomOrderIsAscendingTagsOfTheSeededSource)
{
    for (const char* name : {"Ames", "Baker", "Clark", "Dunn", "Evans", "Frost"})
        Put(name);
    QStringList first;
    {
        Stages.SortName();
        ScopedRandomSeed seed(11);
        Stages.SortRandom();
        first = Order();
    }
    for (int i = 0; i < Stages.Count(); ++i) {
        EXPECT_GE(Stages[i]->FRandomTag, 1);
        EXPECT_LE(Stages[i]->FRandomTag, 10000);
        if (i > 0) {
            EXPECT_LE(Stages[i - 1]->FRandomTag, Stages[i]->FRandomTag);
        }
    }
    // From the same starting order the same seed draws the same order again.
    Stages.SortName();
    ScopedRandomSeed seed(11);
    Stages.SortRandom();
    EXPECT_EQ(Order(), first);
}

TEST_F(StageEntryOrders, CheckSeedTBNumbersEachTieGroup)
{
    QList<TStageEntry*> saved;
    T->FOnSaveEntryStage = [&](TStageEntry* se) { saved << se; };
    // Two groups of equal keys (the professional seed ranking tells them apart), one entry alone in its
    // group and two unranked entries, whose group (999) is never drawn.
    const struct {
        const char* Name;
        int Junior;
        int Pro;
    } players[] = {{"A1", 7, 900},  {"B1", 7, 901}, {"Unranked1", 0, 0}, {"A2", 7, 900},
                   {"Alone", 8, 0}, {"B2", 7, 901}, {"A3", 7, 900},      {"Unranked2", 0, 0}};
    QList<TStageEntry*> all;
    for (const auto& p : players) {
        TStageEntry* se = Put(p.Name);
        se->FEntry->FPlayer1->FSeedRankingJunior = p.Junior;
        se->FEntry->FPlayer1->FSeedRankingPro = p.Pro;
        se->FSeedTB = 77;
        all << se;
    }
    ASSERT_EQ(all[0]->FEntry->RankingGroup(), all[1]->FEntry->RankingGroup());
    ASSERT_EQ(all[2]->FEntry->RankingGroup(), 999);

    const auto tieBreaks = [&](std::initializer_list<int> members) {
        QList<int> numbers;
        for (int i : members)
            numbers << all[i]->FSeedTB;
        return numbers;
    };
    const auto checkGroup = [&](std::initializer_list<int> members) {
        QList<int> numbers = tieBreaks(members);
        std::sort(numbers.begin(), numbers.end());
        QList<int> expected;
        for (int k = 1; k <= int(members.size()); ++k)
            expected << k;
        EXPECT_EQ(numbers, expected);
        // The smaller tag of the last draw gets the smaller number.
        for (int i : members)
            for (int j : members)
                if (all[i]->FRandomTag < all[j]->FRandomTag) {
                    EXPECT_LT(all[i]->FSeedTB, all[j]->FSeedTB);
                }
    };

    QList<int> drawnA;
    QList<int> drawnB;
    {
        ScopedRandomSeed seed(3);
        Stages.CheckSeedTB();
        checkGroup({0, 3, 6});
        checkGroup({1, 5});
        drawnA = tieBreaks({0, 3, 6});
        drawnB = tieBreaks({1, 5});
    }
    for (int untouched : {2, 4, 7})
        EXPECT_EQ(all[untouched]->FSeedTB, 77) << untouched;
    // Each group is drawn (and saved) once for each of its members.
    EXPECT_EQ(saved.size(), 3 * 3 + 2 * 2);
    EXPECT_FALSE(saved.contains(all[4]));

    // The seeded source draws the same numbers again.
    ScopedRandomSeed seed(3);
    Stages.CheckSeedTB();
    EXPECT_EQ(tieBreaks({0, 3, 6}), drawnA);
    EXPECT_EQ(tieBreaks({1, 5}), drawnB);
}

} // namespace
