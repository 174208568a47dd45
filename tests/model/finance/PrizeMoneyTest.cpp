// Prize money rows: position texts, the event list's position search and order, and a player's sums
// by the kind of event.
#include "tests/model/ModelFixture.h"

namespace {

// Works with prize money from two sides: the rows of an event, read through FEventPrizeMoneys, and
// the rows of a player, read through FPlayerPrizeMoneys. The helpers create rows in the
// tournament's collections and link them with SetEvent and SetPlayer, after which the tests
// search, sort or add up the linked lists. An event row covers a range of positions, and a second
// position of 0 means the first one alone.
class PrizeMoneyTest : public ModelTest {
protected:
    TEvent* AddPrizeEvent(int gender, int eventType)
    {
        TEvent* ev = T->Events->Add();
        ev->FGender = gender;
        ev->FEventType = eventType;
        return ev;
    }

    TEventPrizeMoney* AddEventRow(TEvent* ev, int position1, int position2)
    {
        TEventPrizeMoney* row = T->EventPrizeMoneys->Add();
        row->FPosition1 = position1;
        row->FPosition2 = position2;
        row->SetEvent(ev);
        return row;
    }

    TPlayerPrizeMoney* AddPlayerRow(TPlayer* player, TEvent* ev, int amount)
    {
        TPlayerPrizeMoney* row = T->PlayerPrizeMoneys->Add();
        row->FAmount = Currency(amount);
        row->SetEvent(ev);
        row->SetPlayer(player);
        return row;
    }
};

TEST_F(PrizeMoneyTest, PositionTextsOfBothRowKinds)
{
    struct Case {
        int position1;
        int position2;
        const char* text;
    };
    // A first position of 0 gives an empty text whatever the second is, as {0, 4} shows. A second
    // position of 0 or equal to the first gives one number, and otherwise both are joined by a
    // slash.
    const Case cases[] = {{1, 0, "1"}, {3, 3, "3"}, {0, 4, ""}, {0, 0, ""}, {5, 8, "5/8"}, {9, 16, "9/16"}};
    TEventPrizeMoney* eventRow = T->EventPrizeMoneys->Add();
    TPlayerPrizeMoney* playerRow = T->PlayerPrizeMoneys->Add();
    for (const Case& c : cases) {
        eventRow->FPosition1 = playerRow->FPosition1 = c.position1;
        eventRow->FPosition2 = playerRow->FPosition2 = c.position2;
        EXPECT_EQ(eventRow->PositionAsString(), c.text) << c.position1 << "," << c.position2;
        EXPECT_EQ(playerRow->PositionAsString(), c.text) << c.position1 << "," << c.position2;
    }
}

TEST_F(PrizeMoneyTest, FindPositionTakesASinglePositionAsTheRangeFromItToItself)
{
    TEvent* ev = AddPrizeEvent(gdMen, gtSingles);
    TEventPrizeMoney* winner = AddEventRow(ev, 1, 0);
    TEventPrizeMoney* third = AddEventRow(ev, 3, 3);
    TEventPrizeMoney* quarters = AddEventRow(ev, 5, 8);
    TEventPrizeMoneyList& rows = *ev->FEventPrizeMoneys;

    EXPECT_EQ(rows.FindPosition(1, 1), winner);
    // Only the stored row is read as a range from 1 to 1. The 0 in the search itself is not
    // converted, so the winner's row is not found even though it holds exactly 1 and 0.
    EXPECT_EQ(rows.FindPosition(1, 0), nullptr);
    EXPECT_EQ(rows.FindPosition(3, 3), third);
    EXPECT_EQ(rows.FindPosition(5, 8), quarters);
    // Both ends have to match; a position inside the range 5 to 8 is not enough.
    EXPECT_EQ(rows.FindPosition(5, 5), nullptr);
    EXPECT_EQ(rows.FindPosition(2, 2), nullptr);

    // The first of two rows for one range.
    AddEventRow(ev, 1, 1);
    EXPECT_EQ(rows.FindPosition(1, 1), winner);
}

TEST_F(PrizeMoneyTest, TheEventListSortsByFirstThenLastPosition)
{
    TEvent* ev = AddPrizeEvent(gdWomen, gtSingles);
    TEventPrizeMoney* quarters = AddEventRow(ev, 5, 8);
    TEventPrizeMoney* thirdToFourth = AddEventRow(ev, 3, 4);
    TEventPrizeMoney* winner = AddEventRow(ev, 1, 0);
    // Added after the row for 3 to 4 but sorted before it, so the second position must have
    // decided between the two.
    TEventPrizeMoney* third = AddEventRow(ev, 3, 0);
    TEventPrizeMoney* second = AddEventRow(ev, 2, 0);
    ev->FEventPrizeMoneys->Sort();
    EXPECT_EQ(ev->FEventPrizeMoneys->Items(),
              (std::vector<TEventPrizeMoney*>{winner, second, third, thirdToFourth, quarters}));
}

TEST_F(PrizeMoneyTest, APlayersSumsSplitSinglesDoublesAndMixed)
{
    TPlayer* player = AddPlayer("Ames", gdWomen);
    TEvent* singles = AddPrizeEvent(gdWomen, gtSingles);
    // The event decides the kind, not the player: a men's doubles event still counts as doubles
    // for this woman.
    TEvent* doubles = AddPrizeEvent(gdMen, gtDoubles);
    TEvent* mixed = AddPrizeEvent(gdMixed, gtDoubles);
    AddPlayerRow(player, singles, 100);
    AddPlayerRow(player, doubles, 50);
    TPlayerPrizeMoney* mixedRow = AddPlayerRow(player, mixed, 25);
    const TPlayerPrizeMoneyList& rows = *player->FPlayerPrizeMoneys;

    EXPECT_EQ(rows.SinglesPrizeMoney(), Currency(100));
    // The mixed event is of the doubles type too, yet its 25 goes only to the mixed sum; otherwise
    // this would be 75.
    EXPECT_EQ(rows.DoublesPrizeMoney(), Currency(50));
    EXPECT_EQ(rows.MixedPrizeMoney(), Currency(25));
    EXPECT_EQ(rows.Total(), Currency(175));
    EXPECT_EQ(rows.FindEvent(mixed), mixedRow);
    EXPECT_EQ(rows.FindEvent(AddPrizeEvent(gdMen, gtSingles)), nullptr);
}

TEST_F(PrizeMoneyTest, ARowWithoutEventCountsInTheTotalOnly)
{
    TPlayer* player = AddPlayer("Baker", gdMen);
    AddPlayerRow(player, AddPrizeEvent(gdMen, gtSingles), 100);
    // The kind is taken from the event, so without one the 30 belongs to none of the three sums
    // and they no longer add up to the total.
    AddPlayerRow(player, nullptr, 30);
    const TPlayerPrizeMoneyList& rows = *player->FPlayerPrizeMoneys;

    EXPECT_EQ(rows.SinglesPrizeMoney(), Currency(100));
    EXPECT_EQ(rows.DoublesPrizeMoney(), Currency());
    EXPECT_EQ(rows.MixedPrizeMoney(), Currency());
    EXPECT_EQ(rows.Total(), Currency(130));
}

}  // namespace
