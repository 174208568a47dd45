// The prize money rules without windows: the professional edition's grid (conversion from the table's
// currency, tax, deductions, the table's column left empty where it cannot be computed), the grid and the
// player's stored figures as one rule, the round a player's last match gives for the round lists, the
// statement's round texts, and the item list's automatic items from the events' tables.
#include "federation/PrizeMoneyCalculation.h"
#include "tests/model/ModelFixture.h"

namespace {

// Builds one input column from pairs of row and text, so a test names just the rows it types in.
// Rows left out keep the default empty text. If a row is given twice, the later pair wins, because
// each pair is a plain assignment.
TPrizeMoneyGridColumn Inputs(std::initializer_list<std::pair<int, const char*>> cells)
{
    TPrizeMoneyGridColumn column;
    for (const auto& [row, text] : cells)
        column[size_t(row)] = QString::fromLatin1(text);
    return column;
}

// Works one grid through by hand. At rate 1.5 the inputs 100 and 50 become 150.00 and 75.00,
// together 225.00. The tax is 10 percent of that total, not of each row, and shows with a minus
// sign: -22.50. With no fee or other deduction, the amount after taxes, 202.50, is also the grand
// total. Going back, 225.00 / 1.5 gives 150.00, -22.50 / 1.5 gives -15.00 and 202.50 / 1.5 gives
// 135.00.
TEST(PrizeMoneyGridTest, DollarsAreConvertedAtTheRateAndTaxedOnTheTotal)
{
    const TPrizeMoneyGrid g = CalculateGrid(Inputs({{pgSingles, "100"}, {pgDoubles, "50"}, {pgTaxPercentage, "10"}}),
                                            pmUSD, Currency::FromDouble(1.5));
    EXPECT_EQ(g.Local[pgSingles], "150.00");
    EXPECT_EQ(g.Local[pgDoubles], "75.00");
    EXPECT_EQ(g.Local[pgTotal], "225.00");
    EXPECT_EQ(g.Local[pgTaxPercentage], "-22.50");
    EXPECT_EQ(g.Local[pgAfterTaxesAndFee], "202.50");
    EXPECT_EQ(g.Local[pgGrandTotal], "202.50");
    // The table's column: the inputs themselves, then the local amounts divided by the rate.
    EXPECT_EQ(g.TableCurrency[pgSingles], "100.00");
    EXPECT_EQ(g.TableCurrency[pgDoubles], "50.00");
    EXPECT_EQ(g.TableCurrency[pgTotal], "150.00");
    EXPECT_EQ(g.TableCurrency[pgTaxPercentage], "-15.00");
    EXPECT_EQ(g.TableCurrency[pgGrandTotal], "135.00");
    EXPECT_EQ(g.Figures.GrandTotal, Currency::FromDouble(202.5));
}

// Shows which rows the rate touches. At rate 2 the singles become 2000 and the fines 40, while the
// tax amount, the entry fee, both rows of other items and the amount paid are taken as typed. So
// 2000 - 5 - 10 = 1985.00 after taxes and fee, then 1985 - 40 - 7.50 + 2.25 = 1939.75. Items
// collected are added, items paid are subtracted. The amount paid stays out of the grand total and
// has no counterpart in the table's column.
TEST(PrizeMoneyGridTest, DeductionsAreNegativeAndTheAmountPaidIsShownAsTyped)
{
    const TPrizeMoneyGrid g = CalculateGrid(Inputs({{pgSingles, "1000"},
                                                    {pgTaxAmount, "5"},
                                                    {pgEntryFee, "10"},
                                                    {pgFinesDeduction, "20"},
                                                    {pgOtherItemsPaid, "7.5"},
                                                    {pgOtherItemsCollected, "2.25"},
                                                    {pgTotalPaid, "321.5"}}),
                                            pmUSD, Currency(2));
    EXPECT_EQ(g.Local[pgTaxAmount], "-5.00");
    EXPECT_EQ(g.Local[pgEntryFee], "-10.00");
    EXPECT_EQ(g.Local[pgFinesDeduction], "-40.00");
    EXPECT_EQ(g.Local[pgOtherItemsPaid], "-7.50");
    EXPECT_EQ(g.Local[pgOtherItemsCollected], "2.25");
    EXPECT_EQ(g.Local[pgAfterTaxesAndFee], "1985.00");
    EXPECT_EQ(g.Local[pgGrandTotal], "1939.75");
    EXPECT_EQ(g.Local[pgTotalPaid], "321.50");
    EXPECT_EQ(g.TableCurrency[pgFinesDeduction], "-20.00");
    EXPECT_EQ(g.TableCurrency[pgTotalPaid], "");
    EXPECT_EQ(g.TotalPaid, Currency::FromDouble(321.5));
}

// With a euro table the local singles and doubles equal the inputs even though a rate of 1.5 is
// set. The rate still serves the way back: the total of 150.00 shows as 100.00 in the table's
// column. The singles and doubles cells of that column stay empty instead of repeating the input.
TEST(PrizeMoneyGridTest, AEuroTableIsNotConvertedAndLeavesItsOwnRowsEmpty)
{
    const TPrizeMoneyGrid g =
        CalculateGrid(Inputs({{pgSingles, "100"}, {pgDoubles, "50"}}), pmEUR, Currency::FromDouble(1.5));
    EXPECT_EQ(g.Local[pgSingles], "100.00");
    EXPECT_EQ(g.Local[pgDoubles], "50.00");
    EXPECT_EQ(g.Local[pgTotal], "150.00");
    EXPECT_EQ(g.TableCurrency[pgSingles], "");
    EXPECT_EQ(g.TableCurrency[pgDoubles], "");
    EXPECT_EQ(g.TableCurrency[pgTotal], "100.00");
}

// The default Currency stands for the zero rate, by which no amount can be divided. The local
// column doesn't depend on it here, because a euro table isn't converted: 100 less the fee of 10
// is 90.00.
TEST(PrizeMoneyGridTest, ARateOfZeroLeavesTheTableColumnEmpty)
{
    const TPrizeMoneyGrid g = CalculateGrid(Inputs({{pgSingles, "100"}, {pgEntryFee, "10"}}), pmEUR, Currency());
    EXPECT_EQ(g.Local[pgTotal], "100.00");
    EXPECT_EQ(g.Local[pgGrandTotal], "90.00");
    // Walks the rows by number, so it relies on pgTotal to pgComment being consecutive values. The
    // rows before pgTotal are not checked here.
    for (int row = pgTotal; row <= pgComment; ++row)
        EXPECT_EQ(g.TableCurrency[size_t(row)], "") << row;
}

TEST(PrizeMoneyGridTest, TextThatIsNoNumberCountsAsZero)
{
    const TPrizeMoneyGrid g =
        CalculateGrid(Inputs({{pgSingles, "abc"}, {pgDoubles, "40"}, {pgTaxPercentage, "ten"}}), pmEUR, Currency(1));
    EXPECT_EQ(g.Local[pgSingles], "0.00");
    EXPECT_EQ(g.Local[pgTotal], "40.00");
    EXPECT_EQ(g.Local[pgTaxPercentage], "0.00");
}

TEST(PrizeMoneyGridTest, OnlyColumnTwoOfTheInputRowsTakesInput)
{
    for (int row = 0; row < PrizeMoneyGridRowCount; ++row) {
        // Written with bare row numbers on purpose of comparison: rows 0, 3, 7 and 8 refuse input
        // and the others take it. Inserting or moving a row in the grid shifts these numbers, so
        // the condition has to move with it.
        const bool input = row == 1 || row == 2 || (row >= 4 && row <= 6) || row >= 9;
        EXPECT_EQ(IsPrizeMoneyInputRow(row), input) << row;
    }
}

class PrizeMoneyRuleTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->TournamentInformations->Init();
    }
};

// The dialog's grid and the player's stored figures are one rule: the same inputs give the same figures.
TEST_F(PrizeMoneyRuleTest, TheGridAndThePlayersFiguresAgree)
{
    struct Case {
        TPrizeMoneyCurrency Table;
        double Rate;
        const char* Singles;
        const char* Doubles;
        const char* Tax;
        const char* Fee;
        const char* Fines;
    };
    // The first case has round figures: total 225, tax 22.50, grand total 202.50. The second uses
    // a rate and amounts whose products don't end in whole cents, so a difference in rounding
    // between the two paths would show. The third has a euro table with a rate other than 1, where
    // converting the singles by mistake would give 450 instead of 500.
    const Case cases[] = {{pmUSD, 1.5, "100", "50", "10", "0", "0"},
                          {pmUSD, 0.8333, "1234.56", "77.77", "12.5", "15", "33.33"},
                          {pmEUR, 0.9, "500", "0", "20", "25", "10"}};
    for (const Case& c : cases) {
        // Currency and rate are set before the player is added and calculated. The grid further
        // down is given the player's own FExchangeRate rather than c.Rate, so both sides work with
        // the same stored rate.
        T->MensInformation->FPrizeMoneyCurrency = c.Table;
        T->MensInformation->FExchangeRate = c.Rate;
        TPlayer* p = AddPlayer("Ames", gdMen);
        const TPrizeMoneyGridColumn input = Inputs({{pgSingles, c.Singles},
                                                    {pgDoubles, c.Doubles},
                                                    {pgTaxPercentage, c.Tax},
                                                    {pgEntryFee, c.Fee},
                                                    {pgFinesDeduction, c.Fines}});
        // The player gets the very texts that the grid gets, turned into values by the cell
        // functions. The tax is read as a plain number because it is a percentage; the other four
        // are amounts.
        p->FPrizeMoneySinglesInput = PrizeMoneyCellAmount(input[pgSingles]);
        p->FPrizeMoneyDoublesInput = PrizeMoneyCellAmount(input[pgDoubles]);
        p->FTaxPercentage = PrizeMoneyCellNumber(input[pgTaxPercentage]);
        p->FQVFEntryFee = PrizeMoneyCellAmount(input[pgEntryFee]);
        p->FPrizeMoneyDeductionUSD = PrizeMoneyCellAmount(input[pgFinesDeduction]);
        // Has to come after the inputs are set and before the comparison, which reads the totals
        // stored on the player.
        p->CalculatePrizeMoney();
        const TPrizeMoneyGrid g = CalculateGrid(input, c.Table, p->FExchangeRate);
        EXPECT_EQ(g.Figures.Total, p->FTotalPrizeMoney) << c.Singles;
        EXPECT_EQ(g.Figures.TotalTax, p->FTotalTax) << c.Singles;
        EXPECT_EQ(g.Figures.Deduction, p->FPrizeMoneyDeduction) << c.Singles;
        EXPECT_EQ(g.Figures.GrandTotal, p->FPrizeMoneyGrandTotal) << c.Singles;
        // Compares the printed text as well, so the grid's cell and the formatted stored figure
        // must agree to the last digit.
        EXPECT_EQ(g.Local[pgGrandTotal], PrizeMoneyText(p->FPrizeMoneyGrandTotal)) << c.Singles;
    }
}

TEST(PrizeMoneyRoundsTest, TheStatementNamesEveryStoredRound)
{
    // Codes outside the known rounds, such as 0, 11 and 1004, give an empty text. The other texts
    // begin with a blank, so they can be appended directly to a caption, as in "Singles
    // (Qual.Fin)".
    const std::pair<int, const char*> singles[] = {{1, " (Winner)"},
                                                   {2, " (Finalist)"},
                                                   {3, " (Semifinal)"},
                                                   {4, " (Quarterfinal)"},
                                                   {5, " (R16)"},
                                                   {6, " (R32)"},
                                                   {7, " (R48)"},
                                                   {1001, " (Qual.Fin)"},
                                                   {1002, " (Qual.R24/32)"},
                                                   {1003, " (Qual.R48/64)"},
                                                   {0, ""},
                                                   {11, ""},
                                                   {1004, ""}};
    for (const auto& [code, text] : singles)
        EXPECT_EQ(RoundSuffix(code, false), QString::fromLatin1(text)) << code;
    // Doubles codes count from 101. The flag decides which set applies: code 3 is the semifinal in
    // singles but gives nothing when doubles is asked for.
    const std::pair<int, const char*> doubles[] = {{101, " (Winner)"}, {102, " (Finalist)"}, {103, " (Semifinal)"},
                                                   {104, " (2nd)"},    {105, " (1st)"},      {3, ""},
                                                   {106, ""}};
    for (const auto& [code, text] : doubles)
        EXPECT_EQ(RoundSuffix(code, true), QString::fromLatin1(text)) << code;
}

class AutoResultRoundTest : public ModelTest {
  protected:
    // Numbers the rounds upwards to the final: 1 for the lines, 2 for the semi-finals, 3 for the
    // final. BuildGraph has to run first, since the matches numbered here come from it.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        for (TMatch* line : Lines)
            line->FRoundNr = 1;
        Semi1->FRoundNr = Semi2->FRoundNr = 2;
        Final->FRoundNr = 3;
    }
    // A qualifying draw playing down to endSize places: the entry's row at the planning number, its next
    // row decided or not.
    TEntry* Qualifier(int planning, int endSize, bool nextDecided)
    {
        // Each call makes its own stage, draw, player and entry, so the cases of one test don't
        // meet in a shared draw.
        TStage* qualifying = T->Stages->Add();
        qualifying->SetEvent(Event);
        qualifying->FStageType = stQualifying;
        TDraw* draw = T->Draws->Add();
        draw->FDrawType = dtQualifying;
        draw->FDrawEndSize = endSize;
        draw->SetEvent(Event);
        draw->SetStage(qualifying);
        TEntry* entry = AddEntry(Event, AddPlayer("Quinn", 1));
        TMatch* row = NewRow(planning, draw);
        // The next match lies one level on, which is 1000 lower in planning number: from 4001 it
        // is 3001.
        TMatch* next = NewRow(planning - 1000, draw);
        row->FWinnerTo = next;
        row->SetEntry(entry);
        // The winner is set on the next match and not on the entry's own row, because that is
        // where the tests expect the decision to be read.
        next->FWinner = nextDecided ? wnSide2 : wnNone;
        return entry;
    }
};

// HasMatch and Decided are separate answers: before any result the entry already stands in a
// match, but there is no round to report yet.
TEST_F(AutoResultRoundTest, AnOpenNextMatchIsNotDecided)
{
    const TAutoResultRound round = AutoResultRound(*EntryList[0]);
    EXPECT_TRUE(round.HasMatch);
    EXPECT_FALSE(round.Decided);
}

TEST_F(AutoResultRoundTest, TheRoundOfTheLastMatchInTheMainDraw)
{
    // The semi-finals are decided before the final, which needs its two sides. Entry 1 beats entry
    // 0 and entry 2 beats entry 3 by walkover; then entry 1 wins the final. That leaves 0 and 3 as
    // semifinalists, 2 as finalist and 1 as winner.
    Decide(Semi1, wnSide2);
    Decide(Semi2, wnSide1, ssWalkover);
    Decide(Final, wnSide1);
    const TAutoResultRound loser = AutoResultRound(*EntryList[0]);
    EXPECT_TRUE(loser.Decided);
    EXPECT_EQ(loser.Code, prSemifinal);
    EXPECT_FALSE(loser.Marked);
    // The semi-final his opponent gave up is marked.
    EXPECT_TRUE(AutoResultRound(*EntryList[3]).Marked);
    EXPECT_EQ(AutoResultRound(*EntryList[3]).Code, prSemifinal);
    const TAutoResultRound winner = AutoResultRound(*EntryList[1]);
    EXPECT_TRUE(winner.Decided);
    EXPECT_EQ(winner.Code, prWinner);
    EXPECT_EQ(AutoResultRound(*EntryList[2]).Code, prFinalist);
}

TEST_F(AutoResultRoundTest, ADoublesRoundIsCountedFromOneHundred)
{
    // Changing the event's type is enough to move the same draw position to the doubles codes. The
    // final is still open, which doesn't matter to the loser of a semi-final.
    Event->FEventType = gtDoubles;
    Decide(Semi1, wnSide2);
    const TAutoResultRound round = AutoResultRound(*EntryList[0]);
    EXPECT_TRUE(round.Doubles);
    EXPECT_EQ(round.Code, prDoublesSemifinal);
}

TEST_F(AutoResultRoundTest, QualifyingRoundsByTheLevelAndTheNumberOfQualifiers)
{
    struct Case {
        int Planning;
        int EndSize;
        int Code;
    };
    // The thousands give the level, and each level doubles the places: 4001 stands for 8, 5001 for
    // 16, 6001 for 32 and so on. With 4 qualifiers, 8 places are twice the number, hence the
    // qualifying final. In the last case level 3001 has 4 places, fewer than the 8 qualifiers, and
    // the code is 0.
    const Case cases[] = {
        {4001, 4, prQualFinal},  // the level with twice as many places as there are qualifiers
        {5001, 4, prQualFinal},  // sixteen places
        {6001, 8, prQualR24_32}, // thirty-two
        {7001, 8, prQualR48_64}, // sixty-four
        {8001, 8, 1004},         // no list holds these
        {9001, 8, 1005},         {3001, 8, 0},
    };
    for (const Case& c : cases) {
        const TAutoResultRound round = AutoResultRound(*Qualifier(c.Planning, c.EndSize, true));
        EXPECT_TRUE(round.Decided) << c.Planning;
        EXPECT_EQ(round.Code, c.Code) << c.Planning;
        // The bound also lets code 0 through, so an entry without a round code counts as listed;
        // only 1004 and 1005 are refused.
        EXPECT_EQ(IsListedRoundCode(round.Code, false), c.Code <= 1003) << c.Planning;
    }
    EXPECT_FALSE(AutoResultRound(*Qualifier(4001, 4, false)).Decided);
}

// An entry that was never placed in a draw must be answered with HasMatch false rather than fail
// on a match that isn't there.
TEST_F(AutoResultRoundTest, AnEntryWithoutMatchesHasNoRound)
{
    TEntry* entry = AddEntry(Event, AddPlayer("Nobody", 1));
    EXPECT_FALSE(AutoResultRound(*entry).HasMatch);
}

class PrizeMoneyItemsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        RecordEvents();
        T->FOnSavePlayerPrizeMoney = [this](TPlayerPrizeMoney*) { Log << "SavePlayerPrizeMoney"; };
        // The table pays 100 for position 1, 60 for position 2 and 30 for the range 3 to 4. A
        // second position of 0 marks a line for a single position.
        Line(1, 0, 100);
        Line(2, 0, 60);
        Line(3, 4, 30);
        // Makes P2 the winner and P1 a losing semifinalist, whose range is 3/4.
        Decide(Semi1, wnSide2);
        Decide(Semi2, wnSide1);
        Decide(Final, wnSide1);
    }
    void Line(int position1, int position2, int amount)
    {
        TEventPrizeMoney* line = T->EventPrizeMoneys->Add();
        line->SetEvent(Event);
        line->FPosition1 = position1;
        line->FPosition2 = position2;
        line->FAmount = amount;
    }
};

// P1 lost in the semi-final, so the line for 3/4 is the one that fits and its 30 is copied into
// the item. The return value is the number of items added, and the save event must fire once for
// that one item.
TEST_F(PrizeMoneyItemsTest, AutoResultAddsTheLineOfTheEntrysRangeOnce)
{
    EXPECT_EQ(AddAutoResultItems(*P1), 1);
    ASSERT_EQ(P1->FPlayerPrizeMoneys->Count(), 1);
    const TPlayerPrizeMoney* item = P1->FPlayerPrizeMoneys->Get(0);
    EXPECT_EQ(item->FEvent, Event);
    EXPECT_EQ(item->PositionAsString(), "3/4");
    EXPECT_EQ(item->FAmount, Currency(30));
    EXPECT_EQ(Log.count("SavePlayerPrizeMoney"), 1);
    // A second run finds the event's item and adds nothing.
    EXPECT_EQ(AddAutoResultItems(*P1), 0);
    EXPECT_EQ(P1->FPlayerPrizeMoneys->Count(), 1);
    // A line of a single position matches the winner's range.
    EXPECT_EQ(AddAutoResultItems(*P2), 1);
    EXPECT_EQ(P2->FPlayerPrizeMoneys->Get(0)->FAmount, Currency(100));
}

} // namespace
