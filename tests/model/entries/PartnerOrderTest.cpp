// The order of the two players of a doubles entry and of a rubber's sides: alphabetical, or in
// mixed doubles women or men first, as the tournament shows them.
#include "tests/model/ModelFixture.h"

namespace {

class PartnerOrderTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Zeller = AddPlayer("Zeller", 1);
        Adams = AddPlayer("Adams", 2);
        Doubles = T->Events->Add();
        Doubles->FEventType = gtDoubles;
        Doubles->FGender = gdMen;
        Mixed = T->Events->Add();
        Mixed->FEventType = gtDoubles;
        Mixed->FGender = gdMixed;
    }

    TEntry* MakeEntry(TEvent* event, TPlayer* first, TPlayer* second) { return AddEntry(event, first, second); }

    TPlayer* Zeller = nullptr;
    TPlayer* Adams = nullptr;
    TEvent* Doubles = nullptr;
    TEvent* Mixed = nullptr;
};

}  // namespace

TEST_F(PartnerOrderTest, DoublesPartnersStandAlphabeticallyWhileTheTournamentSaysSo)
{
    TEntry* e = MakeEntry(Doubles, Zeller, Adams);
    EXPECT_EQ(e->FPlayer1, Adams);
    EXPECT_EQ(e->FPlayer2, Zeller);
    EXPECT_TRUE(Adams->FEntries->Contains(e));
    EXPECT_TRUE(Zeller->FEntries->Contains(e));

    // Switching the setting off re-applies nothing; switching it on re-applies the order.
    T->SetShowPartnersAlpha(false);
    e->Switch();
    EXPECT_EQ(e->FPlayer1, Zeller);
    T->SetShowPartnersAlpha(true);
    EXPECT_EQ(e->FPlayer1, Adams);
}

// Switching the partners is the user's choice: the rule that shows partners alphabetically (or a woman first)
// does not switch them back. A stored entry is saved in its new order.
TEST_F(PartnerOrderTest, ASwitchSticksWhateverOrderTheTournamentShows)
{
    int saves = 0;
    T->FOnSaveEntry = [&saves](TEntry*) { ++saves; };
    struct Case {
        const char* Name;
        TEvent* Event;
        int WomenFirst;
    };
    const Case cases[] = {{"alphabetical", Doubles, 0}, {"women first", Mixed, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        T->SetShowWomenFirst(c.WomenFirst);
        TEntry* e = MakeEntry(c.Event, Zeller, Adams);
        ASSERT_EQ(e->FPlayer1, Adams);
        e->SetID(7);
        saves = 0;
        e->Switch();
        EXPECT_EQ(e->FPlayer1, Zeller);
        EXPECT_EQ(e->FPlayer2, Adams);
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(Zeller->FEntries->Contains(e));
        EXPECT_TRUE(Adams->FEntries->Contains(e));
        e->Switch();
        EXPECT_EQ(e->FPlayer1, Adams);
    }
}

TEST_F(PartnerOrderTest, AccentsDoNotCountInTheFamilyName)
{
    TPlayer* angstrom = AddPlayer(QStringLiteral("\u00C5ngstr\u00F6m"), 1);
    TPlayer* baker = AddPlayer("Baker", 1);
    TEntry* e = MakeEntry(Doubles, baker, angstrom);
    EXPECT_EQ(e->FPlayer1, angstrom);
}

TEST_F(PartnerOrderTest, MixedDoublesFollowWomenOrMenFirst)
{
    TEntry* e = MakeEntry(Mixed, Zeller, Adams);  // mixed: not alphabetical
    EXPECT_EQ(e->FPlayer1, Zeller);
    T->SetShowWomenFirst(1);
    EXPECT_EQ(e->FPlayer1, Adams);
    T->SetShowWomenFirst(2);
    EXPECT_EQ(e->FPlayer1, Zeller);
    // Setting 0 leaves the order as it is.
    T->SetShowWomenFirst(0);
    EXPECT_EQ(e->FPlayer1, Zeller);
}

TEST_F(PartnerOrderTest, RubberSidesAreArrangedWithoutLeavingTheBackLists)
{
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->FMatchType = mtcMenDoubles;
    rubber->SetTeam1Player1(Zeller);
    rubber->SetTeam1Player2(Adams);
    EXPECT_EQ(rubber->FTeam1Player1, Adams);
    EXPECT_EQ(rubber->FTeam1Player2, Zeller);
    EXPECT_TRUE(Zeller->FSubMatches->Contains(rubber));
    EXPECT_TRUE(Adams->FSubMatches->Contains(rubber));

    TSubMatch* mixed = T->SubMatches->Add();
    mixed->FMatchType = mtcMixedDoubles;
    mixed->BeginUpdatePlayers();
    mixed->SetTeam2Player1(Zeller);
    mixed->SetTeam2Player2(Adams);
    mixed->EndUpdatePlayers();
    EXPECT_EQ(mixed->FTeam2Player1, Zeller);
    T->SetShowWomenFirst(1);
    EXPECT_EQ(mixed->FTeam2Player1, Adams);
}
