// The selection on national ranking without its window: the free qualifying positions, the cap per nation
// in national-ranking order, the nations' chip ranges, the chips drawn and the status QA they give.
#include "federation/NationalRankingSelection.h"
#include "tests/federation/AcceptedOnQualifying.h"
#include "tests/model/ModelFixture.h"

#include <utility>

namespace {

class NationalRankingSelectionTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->TournamentInformations->Init();
        T->MensInformation->FPrizeMoney = 15000;
        Event = T->Events->Add();
        Event->FName = "Men's Singles";
        Event->FGender = gdMen;
        Event->FEventType = gtSingles;
        Event->FQualDrawSize = 32;
        Qualifying = AddStage(Event, stQualifying);
        Germany = AddCountry("GER");
        France = AddCountry("FRA");
    }
    TStage* AddStage(TEvent* event, int stageType)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        return stage;
    }
    TCountry* AddCountry(const QString& code)
    {
        TCountry* country = T->Countries->Add();
        country->FCode = code;
        return country;
    }
    // A qualifying entry that the entry's own rule accepts so; a national-ranking player ("I1") of the
    // country at that national rank.
    TEntry* Accepted(const QString& method, TCountry* country = nullptr, int nationalRank = 0)
    {
        TPlayer* player = T->Players->Add();
        player->FName = QStringLiteral("%1 %2").arg(method).arg(++Made);
        player->FGender = gdMen;
        player->FRankingCountry = country;
        player->FNationalRanking = nationalRank;
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(player);
        TStageEntry* stageEntry = T->StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(Qualifying);
        GiveAcceptMethod(entry, method);
        return entry;
    }
    // Entries in the categories the federation's sheet calls A, B, C1, E and F, which the entries carry as
    // A, B, D1, F and G.
    void AcceptCategories(int a, int b, int c1, int e, int f)
    {
        for (const auto& [method, count] : {std::pair{"A", a}, {"B", b}, {"D1", c1}, {"F", e}, {"G", f}})
            for (int i = 0; i < count; ++i)
                Accepted(QLatin1String(method));
    }
    static QList<int> Ranks(const TEntryList& list)
    {
        QList<int> ranks;
        for (TEntry* entry : list)
            ranks << entry->FPlayer1->FNationalRanking;
        return ranks;
    }

    TNationalRankingSelection Selection;
    TEvent* Event = nullptr;
    TStage* Qualifying = nullptr;
    TCountry* Germany = nullptr;
    TCountry* France = nullptr;
    int Made = 0;
};

} // namespace

TEST_F(NationalRankingSelectionTest, PositionsAreTheDrawLessTheAcceptedAndTheWildCards)
{
    AcceptCategories(10, 4, 2, 1, 1);
    Accepted("D2");
    // The rating number's categories and a reserved place come before the national ranking too.
    for (const char* method : {"C", "E", "H"})
        Accepted(QLatin1String(method));
    // Neither counted nor selected: a player without national ranking, and one not signed in.
    Accepted("I2");
    Accepted("I1", Germany, 1)->FSignedIn = 0;
    TEntryList list;
    Selection.GetNatRankEntries(Event, list);
    EXPECT_EQ(Selection.DrawSize, 32);
    EXPECT_EQ(Selection.NumA, 10);
    EXPECT_EQ(Selection.NumB, 4);
    EXPECT_EQ(Selection.NumC1, 2);
    EXPECT_EQ(Selection.NumC2, 1);
    EXPECT_EQ(Selection.NumE, 1);
    EXPECT_EQ(Selection.NumF, 1);
    EXPECT_EQ(Selection.NumOther, 3);
    EXPECT_EQ(Selection.NumWC, 5);
    EXPECT_EQ(Selection.NumPositions, 32 - 22 - 5);
    EXPECT_TRUE(list.IsEmpty());

    // Above the smallest prize money one wild card less is held back.
    T->MensInformation->FPrizeMoney = 25000;
    Selection.GetNatRankEntries(Event, list);
    EXPECT_EQ(Selection.NumWC, 4);
    EXPECT_EQ(Selection.NumPositions, 6);
}

TEST_F(NationalRankingSelectionTest, TheDrawOfTheIssueLeavesNineOrTenPositions)
{
    AcceptCategories(10, 4, 2, 1, 1);
    TEntryList list;
    Selection.GetNatRankEntries(Event, list);
    EXPECT_EQ(Selection.NumPositions, 9);
    T->MensInformation->FPrizeMoney = 25000;
    Selection.GetNatRankEntries(Event, list);
    EXPECT_EQ(Selection.NumPositions, 10);
}

TEST_F(NationalRankingSelectionTest, EachNationKeepsItsBestPlayersAndTheChipsRunOn)
{
    AcceptCategories(9, 4, 2, 1, 1); // and one more "A" below: 9 positions
    for (int rank : {7, 3, 12, 1, 9, 5, 11, 2, 8, 4, 10, 6})
        Accepted("I1", Germany, rank);
    Accepted("I1", France, 2);
    Accepted("I1", France, 1);
    Accepted("A", France, 3); // accepted otherwise: not in the selection
    TEntryList list;
    Selection.GetNatRankEntries(Event, list);
    EXPECT_EQ(Ranks(list), (QList<int>{1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Selection.NumCountries, 2);
    const QList<TNationRow> rows = NationRows(list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Country, France);
    EXPECT_EQ(rows[0].Nation(), "FRA (2)");
    EXPECT_EQ(rows[0].Chips(), "1-2");
    EXPECT_EQ(rows[1].Nation(), "GER (9)");
    EXPECT_EQ(rows[1].Chips(), "3-11");
}

// A national rank without a ranking country is no national-ranking acceptance: the entry does not take part.
// Should a list still hold such a player, the nation rows group him last, without a code.
TEST_F(NationalRankingSelectionTest, PlayersWithoutARankingCountryAreNotShared)
{
    AcceptCategories(10, 4, 2, 1, 1);
    TEntry* stateless = Accepted("I2", nullptr, 1);
    Accepted("I1", Germany, 4);
    TEntryList list;
    Selection.GetNatRankEntries(Event, list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(Selection.NumCountries, 1);

    list.Add(stateless);
    const QList<TNationRow> rows = NationRows(list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Nation(), "GER (1)");
    EXPECT_EQ(rows[0].Chips(), "1");
    EXPECT_EQ(rows[1].Country, nullptr);
    EXPECT_EQ(rows[1].Nation(), "(none) (1)");
}

// With no free position (the accepted categories fill the draw) no nation keeps a player, instead of every
// nation keeping all of them.
TEST_F(NationalRankingSelectionTest, NoFreePositionKeepsNoPlayer)
{
    AcceptCategories(10, 4, 2, 1, 1);
    Accepted("I1", Germany, 1);
    Accepted("I1", Germany, 2);
    Accepted("I1", France, 1);
    // 18 accepted and 5 wild cards: 0, then -3 free positions; one position keeps each nation's best.
    for (const auto& [drawSize, kept] : {std::pair{23, 0}, {20, 0}, {24, 2}}) {
        Event->FQualDrawSize = drawSize;
        TEntryList list;
        Selection.GetNatRankEntries(Event, list);
        EXPECT_EQ(Selection.NumPositions, drawSize - 23) << drawSize;
        EXPECT_EQ(list.Count(), kept) << drawSize;
        EXPECT_EQ(Selection.NumCountries, kept) << drawSize;
        EXPECT_EQ(NationRows(list).size(), kept) << drawSize;
    }
}

TEST_F(NationalRankingSelectionTest, OnlyMenAndWomensSinglesAreSelected)
{
    Accepted("I1", Germany, 1);
    Event->FEventType = gtDoubles;
    TEntryList list;
    Selection.GetNatRankEntries(Event, list);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Selection.NumPositions, 0);
    EXPECT_EQ(Selection.DrawSize, 32);
}

TEST(NationalRankingChips, TextThatIsNoNumberCountsAsNoChip)
{
    EXPECT_EQ(ChipsDrawn("3"), 3);
    EXPECT_EQ(ChipsDrawn(" 4 "), 4);
    EXPECT_EQ(ChipsDrawn("x"), 0);
    EXPECT_EQ(ChipsDrawn(""), 0);
    EXPECT_EQ(ChipTotal({"3", "x", "2", ""}), 5);
}

TEST_F(NationalRankingSelectionTest, SetQAGivesTheFirstDrawnOfTheNationTheStatus)
{
    AcceptCategories(10, 4, 2, 1, 1);
    TEntry* g1 = Accepted("I1", Germany, 1);
    TEntry* g2 = Accepted("I1", Germany, 2);
    TEntry* g3 = Accepted("I1", Germany, 3);
    TEntry* f1 = Accepted("I1", France, 1);
    int saved = 0;
    T->FOnSaveEntryStage = [&](TStageEntry*) { ++saved; };
    TEntryList list;
    Selection.GetNatRankEntries(Event, list);
    const auto status = [](TEntry* entry) { return entry->FStageEntries->FindStageType(stQualifying)->FStatus; };

    EXPECT_EQ(SetQualifyingAcceptance(list, Germany, 2), 2);
    EXPECT_EQ(status(g1), escQualifyingAcceptance);
    EXPECT_EQ(status(g2), escQualifyingAcceptance);
    EXPECT_EQ(status(g3), escNone);
    EXPECT_EQ(status(f1), escNone);
    EXPECT_EQ(saved, 2);

    // More chips than the nation has players: all of them.
    EXPECT_EQ(SetQualifyingAcceptance(list, France, 5), 1);
    EXPECT_EQ(status(f1), escQualifyingAcceptance);
    EXPECT_EQ(SetQualifyingAcceptance(list, nullptr, 5), 0);
    EXPECT_EQ(SetQualifyingAcceptance(list, Germany, 0), 0);
    EXPECT_EQ(status(g3), escNone);
}
