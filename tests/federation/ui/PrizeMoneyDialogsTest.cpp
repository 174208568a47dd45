// The prize money dialogs. By round: the grid's figures as typed, the amounts a round proposes (half the
// table's for doubles), the tax proposed for a fresh player, the rows that take no input passed over,
// Auto Result (undecided entries, rounds no list holds, qualifiers), the flags dialog's deduction read
// back, what OK stores, and Preview storing before Cancel. By item: Auto Result once per event, add,
// cancel, delete, the total's two decimals, the item dialog's positions and amounts, and the event it
// cannot do without.
#include "database/DatamodSettings.h"
#include "federation/ReportPrizeMoneyReceipt.h"
#include "federation/ui/PlayerPrizeMoneyProperties.h"
#include "federation/ui/PrizeMoneyProperties.h"
#include "federation/ui/QVFPrizeMoneyProperties.h"
#include "platform/ui/Launchers.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SettingsFile.h"
#include "views/players/PlayerLaunchers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// The model holds P1's matches with round numbers, and men's prize figures with an exchange rate
// of 1.5 from USD to NOK. Tests open the dialog with Open, work on its grid and round boxes, and
// compare the cells with the player's fields. Log records each save, so a test can tell when
// something was stored.
class QVFPrizeMoneyDialogTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        // The rounds count upwards to the final: 1 for the first matches, 2 for the semi-finals, 3
        // for the final. BuildGraph has to run first, as it supplies these matches.
        for (TMatch* line : Lines)
            line->FRoundNr = 1;
        Semi1->FRoundNr = Semi2->FRoundNr = 2;
        Final->FRoundNr = 3;
        T->TournamentInformations->Init();
        // Only points to the tournament's own object, so the figures set below are the ones the
        // dialog works with.
        Info = T->MensInformation;
        Info->FCurrency = "NOK";
        Info->FPrizeMoneyCurrency = pmUSD;
        Info->FExchangeRate = 1.5;
        Info->FResidentTax = 15;
        Info->FNonResidentTax = 25;
        Info->MainPrizes[4] = 400; // semi-final
        Info->MainPrizes[9] = 300; // doubles semi-final, per team
        Info->QualPrizes[2] = 80;  // the qualifying final
        T->FOnSavePlayer = [this](TPlayer*) { Log << "SavePlayer"; };
    }
    std::unique_ptr<TfrmQVFPrizeMoneyProperties> Open(TPlayer* player)
    {
        // The player's figures are brought up to date before the dialog reads them, so model
        // changes a test makes before Open are taken into account.
        player->CalculatePrizeMoney();
        // A dialog is a QObject and cannot be copied or moved, so it is handed back through a
        // pointer that owns it.
        auto dialog = std::make_unique<TfrmQVFPrizeMoneyProperties>();
        dialog->SetPlayer(player);
        return dialog;
    }
    TTournamentInformation* Info = nullptr;
};

// Traces one calculation through the grid: 100 and 50 USD at 1.5 give 150.00 and 75.00 NOK,
// together 225.00; 10 percent tax takes off 22.50 and leaves 202.50.
TEST_F(QVFPrizeMoneyDialogTest, TypedAmountsAreCalculatedAtOnce)
{
    auto d = Open(P1);
    EXPECT_EQ(d->windowTitle(), "Prize Money Properties");
    // Cell and SetCell take the column first and then the row. Column 0 holds the captions, 1 the
    // units, 2 the input, and 3 and 4 the results in USD and NOK.
    EXPECT_EQ(d->Cell(2, 0), "INPUT");
    EXPECT_EQ(d->Cell(3, 0), "USD");
    EXPECT_EQ(d->Cell(4, 0), "NOK");
    EXPECT_EQ(d->Cell(1, pgSingles), "USD");
    EXPECT_EQ(d->Cell(1, pgEntryFee), "NOK");
    EXPECT_EQ(d->findChild<QPushButton*>("Button1")->text(), "Flags && Fines");
    d->SetCell(2, pgSingles, "100");
    d->SetCell(2, pgDoubles, "50");
    d->SetCell(2, pgTaxPercentage, "10");
    d->SetCell(2, pgTotalPaid, "99");
    EXPECT_EQ(d->Cell(4, pgSingles), "150.00");
    EXPECT_EQ(d->Cell(4, pgDoubles), "75.00");
    EXPECT_EQ(d->Cell(4, pgTotal), "225.00");
    EXPECT_EQ(d->Cell(4, pgTaxPercentage), "-22.50");
    EXPECT_EQ(d->Cell(4, pgGrandTotal), "202.50");
    // The total paid is entered in NOK already, so 99 stays 99.00 and is not multiplied by the
    // rate.
    EXPECT_EQ(d->Cell(4, pgTotalPaid), "99.00");
    EXPECT_EQ(d->Cell(3, pgSingles), "100.00");
    // The table widget's own item takes the row first, the other way round from Cell.
    EXPECT_TRUE(d->StringGrid1->item(pgGrandTotal, 0)->font().bold());
    EXPECT_FALSE(d->StringGrid1->item(pgSingles, 0)->font().bold());
    EXPECT_EQ(d->StringGrid1->item(pgSingles, 2)->background().color(), QColor(153, 255, 153));
    EXPECT_EQ(d->StringGrid1->item(pgEntryFee, 2)->background().color(), QColor(255, 255, 153));
    // Nothing reaches the player before OK.
    EXPECT_TRUE(P1->FPrizeMoneySinglesInput.IsZero());
    EXPECT_TRUE(Log.isEmpty());
}

// Every caption and unit shows whole in its cell's own font: "Total After Taxes and Fees" in bold and the
// currency of the 10 point total rows ended in "..." at the design widths.
TEST_F(QVFPrizeMoneyDialogTest, EveryCaptionAndUnitShowsWhole)
{
    Info->FCurrency = "NOK";
    auto d = Open(P1);
    QTableWidget* grid = d->StringGrid1;
    // Qt's styles keep the focus frame margin plus one pixel free on either side of an item's
    // text. The column has to hold this as well, or the text is cut short.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c : {0, 1})
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem* item = grid->item(r, c);
            // Measured with each item's own font, because bold text is wider than the same text in
            // the grid's normal font.
            EXPECT_LE(QFontMetrics(item->font()).horizontalAdvance(item->text()) + margins, grid->columnWidth(c))
                << item->text().toStdString();
        }
    // The grid still shows every column at once.
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        columns += grid->columnWidth(c);
    // As long as the grid may not become narrower than its columns together, none of them has to
    // be scrolled into view.
    EXPECT_GE(grid->minimumWidth(), columns);
}

// Drives the real cell editor with key events, as SetCell would skip the state in between. While
// the editor is open the figures follow its text; giving up the edit has to bring them back to the
// value the cell still holds.
TEST_F(QVFPrizeMoneyDialogTest, TheFiguresFollowTheTypingAndAGivenUpEditLeavesThem)
{
    auto d = Open(P1);
    d->show();
    QTableWidget* grid = d->StringGrid1;
    grid->setCurrentCell(pgSingles, 2);
    grid->editItem(grid->item(pgSingles, 2));
    // The editor is a child of the table's viewport and exists only while a cell is being edited.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The first key then replaces the old "0.00" instead of being added to it.
    editor->selectAll();
    for (const QString& key : {QStringLiteral("2"), QStringLiteral("5")}) {
        QKeyEvent press(QEvent::KeyPress, key.at(0).unicode(), Qt::NoModifier, key);
        // The event is handled before sendEvent returns, so an event object on the stack is
        // enough.
        QCoreApplication::sendEvent(editor, &press);
    }
    EXPECT_EQ(editor->text(), "25");
    // Still editing: the cell holds its old text, the figures the new one.
    EXPECT_EQ(d->Cell(2, pgSingles), "0.00");
    // 25 at the rate of 1.5 gives 37.50, although the input cell has not changed yet.
    EXPECT_EQ(d->Cell(4, pgSingles), "37.50");
    EXPECT_EQ(d->Cell(4, pgGrandTotal), "37.50");
    // Escape closes the editor without writing its text to the cell.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &escape);
    EXPECT_EQ(d->Cell(2, pgSingles), "0.00");
    EXPECT_EQ(d->Cell(4, pgSingles), "0.00");
}

TEST_F(QVFPrizeMoneyDialogTest, ARoundProposesItsAmountAndDoublesHalfOfIt)
{
    auto d = Open(P1);
    // A typed amount that the round's proposal has to overwrite.
    d->SetCell(2, pgSingles, "999");
    // Each entry carries its round number as data, so it is looked up by the number and not by its
    // position or its text.
    d->cbSinglesRound->setCurrentIndex(d->cbSinglesRound->findData(int(prSemifinal)));
    d->cbDoublesRound->setCurrentIndex(d->cbDoublesRound->findData(int(prDoublesSemifinal)));
    // One call proposes both amounts, whichever box was changed: 400 for the singles semi-final,
    // and 300 / 2 = 150 for one player of a doubles team.
    d->cbSinglesRoundChange();
    EXPECT_EQ(d->Cell(2, pgSingles), "400.00");
    EXPECT_EQ(d->Cell(2, pgDoubles), "150.00");
    // 400 + 150 = 550 USD, which at 1.5 is 825 NOK.
    EXPECT_EQ(d->Cell(4, pgTotal), "825.00");
    // A list without selection counts as nothing.
    d->cbDoublesRound->setCurrentIndex(-1);
    d->cbSinglesRoundChange();
    EXPECT_EQ(d->Cell(2, pgDoubles), "0.00");
}

// The player's fields are set before Open, because SetPlayer fills the boxes and the grid from
// them. The test fixes the order of the singles list and what happens to a stored round that no
// list has.
TEST_F(QVFPrizeMoneyDialogTest, TheRoundListsAndTheStoredValues)
{
    P1->FSinglesRound = prQuarterfinal;
    P1->FDoublesRound = 77; // no list holds it
    P1->FPrizeMoneySinglesInput = 120;
    P1->FPrizeMoneyComment = "Cash";
    auto d = Open(P1);
    QStringList singles;
    for (int i = 0; i < d->cbSinglesRound->count(); ++i)
        singles << d->cbSinglesRound->itemText(i);
    EXPECT_EQ(singles, QStringList({"<None>", "R48", "R32", "R16", "Quarterfinal", "Semifinal", "Finalist", "Winner",
                                    "Qual.R48/64", "Qual.R24/32", "Qual.Fin"}));
    EXPECT_EQ(d->cbSinglesRound->currentText(), "Quarterfinal");
    // The unknown 77 leaves the box without a selection instead of showing some other round.
    EXPECT_EQ(d->cbDoublesRound->currentIndex(), -1);
    // The stored amount is shown as it is; opening the dialog with a round does not replace it by
    // that round's proposal.
    EXPECT_EQ(d->Cell(2, pgSingles), "120.00");
    EXPECT_EQ(d->Cell(2, pgComment), "Cash");
    EXPECT_EQ(d->lblSinglesDraws->text(), Lines[0]->ShortEventName());
    EXPECT_TRUE(d->cbSinglesRound->isEnabled());
    // The player has no doubles matches.
    EXPECT_FALSE(d->cbDoublesRound->isEnabled());
}

// A tax is proposed only while the player has no round, no stored percentage and nothing paid. The
// host country's players get the resident rate, those of another country the non-resident one.
TEST_F(QVFPrizeMoneyDialogTest, AFreshPlayerWithACountryIsProposedATax)
{
    ScopedSettingsFile settings;
    // Written in small letters while the country's code is in capitals, so the comparison must not
    // depend on case.
    WriteSettingString("HostNation", "nor");
    TCountry* norway = T->Countries->Add();
    norway->FCode = "NOR";
    TCountry* sweden = T->Countries->Add();
    sweden->FCode = "SWE";
    struct Case {
        TCountry* Country;
        int Round;
        double Percentage;
        int Paid;
        const char* Proposed;
    };
    // The first three cases differ only in the country. In the others the player is Swedish, and a
    // round or a payment already made prevents the 25.00, while a stored 7 percent is shown
    // unchanged.
    const Case cases[] = {
        {norway, 0, 0, 0, "15.00"},    {sweden, 0, 0, 0, "25.00"}, {nullptr, 0, 0, 0, "0.00"},
        {sweden, prR16, 0, 0, "0.00"}, {sweden, 0, 0, 50, "0.00"}, {sweden, 0, 7, 0, "7.00"},
    };
    // P1 is used again for every case, so all four fields are set each time and nothing is left
    // over from the case before.
    for (const Case& c : cases) {
        P1->FCountry = c.Country;
        P1->FSinglesRound = c.Round;
        P1->FTaxPercentage = c.Percentage;
        P1->FTotalPrizeMoneyPaid = c.Paid;
        auto d = Open(P1);
        EXPECT_EQ(d->Cell(2, pgTaxPercentage), c.Proposed) << c.Proposed;
        // The stored percentage waits for OK.
        EXPECT_EQ(P1->FTaxPercentage, c.Percentage);
    }
}

// The moves build on each other: the direction follows from the row that was current before, so
// the order of the calls matters.
TEST_F(QVFPrizeMoneyDialogTest, RowsWithoutInputArePassedOverInTheDirectionOfTheMove)
{
    auto d = Open(P1);
    QTableWidget* grid = d->StringGrid1;
    EXPECT_EQ(grid->currentRow(), pgEntryFee);
    // Coming down from the entry fee, the selection goes past this calculated row to the next one
    // with input.
    grid->setCurrentCell(pgAfterTaxesAndFee, 2);
    EXPECT_EQ(grid->currentRow(), pgOtherItemsPaid);
    EXPECT_EQ(grid->currentColumn(), 2);
    // Now the move comes from below, so the selection goes on upwards and lands on the entry fee
    // again.
    grid->setCurrentCell(pgFinesDeduction, 2);
    EXPECT_EQ(grid->currentRow(), pgEntryFee);
    // A result column is not accepted either; the row stays and the column goes back to the input.
    grid->setCurrentCell(pgSingles, 4);
    EXPECT_EQ(grid->currentRow(), pgSingles);
    EXPECT_EQ(grid->currentColumn(), 2);
    // There is no input row further up in this direction, so the move ends on the first one,
    // singles.
    grid->setCurrentCell(0, 2);
    EXPECT_EQ(grid->currentRow(), pgSingles);
}

// P1's matches are not played to the end. The round is set to R16 beforehand, so an unwanted
// change of the box would show.
TEST_F(QVFPrizeMoneyDialogTest, AutoResultTellsOfOpenMatchesAndChangesNothing)
{
    ScopedPrompter prompter;
    auto d = Open(P1);
    d->cbSinglesRound->setCurrentIndex(d->cbSinglesRound->findData(int(prR16)));
    d->Button4Click();
    EXPECT_EQ(prompter->Messages, QStringList{"Ames, Anna still has matches to play in Men's Singles."});
    EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>{TMsgDlgType::mtInformation});
    EXPECT_EQ(d->cbSinglesRound->currentText(), "R16");
}

// The stored score state marks the semi-final as a retirement. Auto Result takes the round from
// the match P1 lost, and the amount of 400 follows from that round.
TEST_F(QVFPrizeMoneyDialogTest, AutoResultTakesTheRoundOfTheLastMatch)
{
    ScopedPrompter prompter;
    // Side 2 wins, which makes P1 the loser, so he has no match left to play.
    Decide(Semi1, wnSide2, ssRetired);
    auto d = Open(P1);
    d->Button4Click();
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(d->cbSinglesRound->currentText(), "Semifinal");
    EXPECT_EQ(d->Cell(2, pgSingles), "400.00");
    // The match he lost was retired: the caption is marked.
    EXPECT_TRUE(d->lblSingles->font().bold());
    EXPECT_TRUE(d->lblSingles->styleSheet().contains("red"));
}

TEST_F(QVFPrizeMoneyDialogTest, AutoResultOnQualifiers)
{
    TStage* qualifying = T->Stages->Add();
    qualifying->SetEvent(Event);
    qualifying->FStageType = stQualifying;
    TDraw* draw = T->Draws->Add();
    draw->FDrawType = dtQualifying;
    // The draw ends with four places, that is with four qualifiers; the rounds below are told
    // apart by this size.
    draw->FDrawEndSize = 4;
    draw->SetEvent(Event);
    draw->SetStage(qualifying);
    // Makes a player who came through one row and lost in the next. The next row's number is 1000
    // lower, so 4001 leads to 3001 and 8001 to 7001. The side that wins there is not the player's,
    // which ends his qualifying.
    const auto qualifier = [&](const QString& name, int planning) {
        TPlayer* p = AddPlayer(name, 1);
        TEntry* entry = AddEntry(Event, p);
        TMatch* row = NewRow(planning, draw);
        TMatch* next = NewRow(planning - 1000, draw);
        row->FWinnerTo = next;
        row->SetEntry(entry);
        next->FWinner = wnSide2;
        return p;
    };
    {
        // The level with twice as many places as there are qualifiers: the qualifying final.
        ScopedPrompter prompter;
        auto d = Open(qualifier("Quinn", 4001));
        d->Button4Click();
        EXPECT_TRUE(prompter->Messages.isEmpty());
        EXPECT_EQ(d->cbSinglesRound->currentText(), "Qual.Fin");
        // The amount comes from the qualifying prizes set up by the fixture and not from the main
        // draw's.
        EXPECT_EQ(d->Cell(2, pgSingles), "80.00");
    }
    {
        // A round no list holds is said, and the list stays as it was.
        ScopedPrompter prompter;
        TPlayer* early = qualifier("Early", 8001);
        auto d = Open(early);
        // This round and the amount of 12 are there to be kept: Auto Result finds a round it
        // cannot select, and must touch neither.
        d->cbSinglesRound->setCurrentIndex(d->cbSinglesRound->findData(int(prQualR48_64)));
        d->SetCell(2, pgSingles, "12");
        d->Button4Click();
        // The player was added after the first names were given, so the message has only his last
        // name.
        EXPECT_EQ(prompter->Messages, QStringList{"No prize money round 1004 for Early."});
        EXPECT_EQ(d->cbSinglesRound->currentText(), "Qual.R48/64");
        EXPECT_EQ(d->Cell(2, pgSingles), "12");
    }
}

// The flags dialog is replaced by a launcher that changes the player as a user would. Afterwards
// the dialog has to read the deduction from the player again, recalculate, and set the caption's
// colour anew.
TEST_F(QVFPrizeMoneyDialogTest, FlagsAndFinesRefreshesTheDeduction)
{
    int opened = 0;
    TScopedLauncher<TPlayerFlagsLauncher> flags(PlayerQVFFlagsName(), [&](QWidget*, TPlayer* player) {
        ++opened;
        EXPECT_EQ(player, P1);
        // Assigns the deduction instead of adding to it, so the second click leaves it at 20.
        player->FPrizeMoneyDeductionUSD = 20;
    });
    P1->FTotalAmountDue = 50;
    auto d = Open(P1);
    ASSERT_TRUE(d->Button1->isEnabled());
    EXPECT_EQ(d->Cell(2, pgFinesDeduction), "0.00");
    EXPECT_EQ(d->StringGrid1->item(pgFinesDeduction, 0)->foreground().color(), QColor(Qt::red));
    d->Button1->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(d->Cell(2, pgFinesDeduction), "20.00");
    // The deduction is in USD and counts against the player: 20 at 1.5 is 30 NOK, shown as
    // negative in both result columns.
    EXPECT_EQ(d->Cell(4, pgFinesDeduction), "-30.00");
    EXPECT_EQ(d->Cell(3, pgFinesDeduction), "-20.00");
    // 50 due, 20 deducted: still owing.
    EXPECT_EQ(d->StringGrid1->item(pgFinesDeduction, 0)->foreground().color(), QColor(Qt::red));
    // With 20 due and 20 deducted nothing is owed any more. The colour is only worked out again
    // when the flags dialog returns, hence the second click.
    P1->FTotalAmountDue = 20;
    d->Button1->click();
    EXPECT_NE(d->StringGrid1->item(pgFinesDeduction, 0)->foreground().color(), QColor(Qt::red));
}

TEST_F(QVFPrizeMoneyDialogTest, WithoutTheFlagsDialogTheButtonIsDisabled)
{
    // First a scoped entry is put under the name, then the name is unregistered. Both have to
    // happen before Open, so that the dialog finds no launcher when it sets up the button.
    TScopedLauncher<TPlayerFlagsLauncher> none(PlayerQVFFlagsName(), nullptr);
    Launchers().Unregister(PlayerQVFFlagsName());
    auto d = Open(P1);
    EXPECT_FALSE(d->Button1->isEnabled());
}

// Every input row gets a different value, so two fields mixed up while storing would be noticed.
TEST_F(QVFPrizeMoneyDialogTest, OkStoresTheInputsAndSavesThePlayer)
{
    auto d = Open(P1);
    // The round is chosen before the amounts are typed, so the 700 is the last word on the singles
    // amount.
    d->cbSinglesRound->setCurrentIndex(d->cbSinglesRound->findData(int(prFinalist)));
    d->SetCell(2, pgSingles, "700");
    d->SetCell(2, pgTaxPercentage, "12.5");
    d->SetCell(2, pgTaxAmount, "3");
    d->SetCell(2, pgEntryFee, "40");
    d->SetCell(2, pgOtherItemsPaid, "5");
    d->SetCell(2, pgOtherItemsPaidDescription, "Hotel");
    d->SetCell(2, pgOtherItemsCollected, "2");
    d->SetCell(2, pgOtherItemsCollectedDescription, "Meals");
    d->SetCell(2, pgTotalPaid, "600");
    d->SetCell(2, pgComment, "Bank");
    d->Button3->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(P1->FSinglesRound, prFinalist);
    EXPECT_EQ(P1->FPrizeMoneySinglesInput, Currency(700));
    // 12.5 has an exact binary form, so the two doubles can be compared directly.
    EXPECT_EQ(P1->FTaxPercentage, 12.5);
    EXPECT_EQ(P1->FTaxAmount, Currency(3));
    EXPECT_EQ(P1->FQVFEntryFee, Currency(40));
    EXPECT_EQ(P1->FOtherItemsPaid, Currency(5));
    EXPECT_EQ(P1->FOtherItemsPaidDescription, "Hotel");
    EXPECT_EQ(P1->FOtherItemsCollected, Currency(2));
    EXPECT_EQ(P1->FOtherItemsCollectedDescription, "Meals");
    EXPECT_EQ(P1->FTotalPrizeMoneyPaid, Currency(600));
    EXPECT_EQ(P1->FPrizeMoneyComment, "Bank");
    // The whole log is compared, so one click on OK means exactly one save and nothing else.
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
}

// Printing stores the inputs first, because the receipt is made from the player and not from the
// grid. Cancel afterwards takes nothing back: it finds 999 stored by the second output and leaves
// it.
TEST_F(QVFPrizeMoneyDialogTest, PreviewStoresTheValuesThatCancelThenKeeps)
{
    auto d = Open(P1);
    QList<bool> outputs;
    TPlayer* printed = nullptr;
    d->OnOutput = [&](TqrPrizeMoneyReceipt& report, bool preview) {
        outputs << preview;
        printed = report.Player;
    };
    d->SetCell(2, pgSingles, "250");
    d->Button5->click();
    d->SetCell(2, pgSingles, "999");
    d->Button6->click();
    d->Button2->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Button5 asks for a preview and Button6 for a print.
    EXPECT_EQ(outputs, QList<bool>({true, false}));
    EXPECT_EQ(printed, P1);
    EXPECT_EQ(P1->FPrizeMoneySinglesInput, Currency(999));
    // One save for each of the two outputs; Cancel adds none.
    EXPECT_EQ(Log.count("SavePlayer"), 2);
}

// Here prize money is a list of items per player, proposed from the event's lines by position. All
// matches are decided: P1 loses his semi-final and ends on 3/4, while P2 has a line of his own.
// Hooks replace the item dialog and the output, and Log tells which saves and deletions took
// place.
class ItemDialogTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->FOnSavePlayer = [this](TPlayer*) { Log << "SavePlayer"; };
        T->FOnSavePlayerPrizeMoney = [this](TPlayerPrizeMoney*) { Log << "SavePlayerPrizeMoney"; };
        T->FOnDeletePlayerPrizeMoney = [this](TPlayerPrizeMoney*) { Log << "DeletePlayerPrizeMoney"; };
        // The lines are added out of order on purpose, so that the item dialog has something to
        // sort. A second position of 0 stands for a single place: 1 and 0 show as "1", 3 and 4 as
        // "3/4".
        Line(3, 4, 30);
        Line(1, 0, 100);
        Line(2, 0, 60);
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
    // Adds an item straight to the model, past the dialog. A dialog that is already open shows it
    // only after its list is filled again.
    TPlayerPrizeMoney* Item(TPlayer* player, double amount)
    {
        TPlayerPrizeMoney* item = T->PlayerPrizeMoneys->Add();
        item->SetPlayer(player);
        item->SetEvent(Event);
        item->FAmount = Currency::FromDouble(amount);
        return item;
    }
    QStringList Row(const TfrmPrizeMoneyProperties& d, int row)
    {
        QStringList texts;
        // Starts at 1, leaving out the first column; the texts are the event, the position and the
        // amount.
        for (int c = 1; c < 4; ++c)
            texts << d.lvPrizeMoney->topLevelItem(row)->text(c);
        return texts;
    }
};

// The second click must find the event's item and neither add another nor save again.
TEST_F(ItemDialogTest, AutoResultAddsTheEventsLineOnce)
{
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    EXPECT_EQ(d.windowTitle(), "Prize Money Properties");
    EXPECT_EQ(d.lblName->text(), "Ames, Anna");
    EXPECT_EQ(d.lblTotal->text(), "0.00");
    d.btnAutoResult->click();
    ASSERT_EQ(d.lvPrizeMoney->topLevelItemCount(), 1);
    EXPECT_EQ(Row(d, 0), QStringList({"Men's Singles", "3/4", "30.00"}));
    EXPECT_EQ(d.lblTotal->text(), "30.00");
    d.btnAutoResult->click();
    EXPECT_EQ(d.lvPrizeMoney->topLevelItemCount(), 1);
    // Only the click that added the item has saved it.
    EXPECT_EQ(Log.count("SavePlayerPrizeMoney"), 1);
}

// An event without a line for the player's positions gives no item: Auto Result says so, and also says when
// every event of the player has its item already.
TEST_F(ItemDialogTest, AutoResultSaysWhyItAddsNothing)
{
    ScopedPrompter prompter;
    // Moves the 3/4 line to 5/8, so P1's position has no line any more while the lines for places
    // 1 and 2 stay.
    for (int i = 0; i < T->EventPrizeMoneys->Count(); ++i)
        if (TEventPrizeMoney* line = T->EventPrizeMoneys->GetItem(i); line->FPosition1 == 3) {
            line->FPosition1 = 5;
            line->FPosition2 = 8;
        }
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    d.btnAutoResult->click();
    EXPECT_EQ(d.lvPrizeMoney->topLevelItemCount(), 0);
    EXPECT_EQ(prompter->Messages, QStringList{Event->FullName() + " has no prize money line for position 3/4."});

    // Removes the first message, so the check after the winner's first click sees only what that
    // click brought.
    prompter->Messages.clear();
    TfrmPrizeMoneyProperties winner;
    winner.SetPlayer(P2);
    winner.btnAutoResult->click();
    EXPECT_EQ(winner.lvPrizeMoney->topLevelItemCount(), 1);
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(u'|').toStdString();
    // His only event has its item now, so this click has nothing left to add and says so.
    winner.btnAutoResult->click();
    EXPECT_EQ(prompter->Messages, QStringList{P2->LFName() + " already has prize money for each event."});
}

// Amounts of this size would lose their cents if the total were shown with only a few significant
// digits: 12000 + 345.67 has to read 12345.67.
TEST_F(ItemDialogTest, TheTotalKeepsTwoDecimals)
{
    Item(P1, 12000);
    Item(P1, 345.67);
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    EXPECT_EQ(d.lblTotal->text(), "12345.67");
    Item(P1, 100000);
    // The item above was added behind the dialog's back, so the list and its total have to be
    // built again.
    d.FillPrizeMoneyList();
    EXPECT_EQ(d.lblTotal->text(), "112345.67");
}

TEST_F(ItemDialogTest, DeletingTheLastItemLeavesZero)
{
    Item(P1, 50);
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    // Without a selection Delete does nothing.
    d.btnDelete->click();
    EXPECT_EQ(P1->FPlayerPrizeMoneys->Count(), 1);
    // Delete works on the current row, so one has to be selected first.
    d.lvPrizeMoney->setCurrentItem(d.lvPrizeMoney->topLevelItem(0));
    d.btnDelete->click();
    EXPECT_EQ(P1->FPlayerPrizeMoneys->Count(), 0);
    // The item has to leave the tournament's list as well as the player's.
    EXPECT_EQ(T->PlayerPrizeMoneys->Count(), 0);
    EXPECT_EQ(d.lvPrizeMoney->topLevelItemCount(), 0);
    EXPECT_EQ(d.lblTotal->text(), "0.00");
    EXPECT_EQ(Log.count("DeletePlayerPrizeMoney"), 1);
}

// Add creates the item before its dialog opens. Apply already saves it, yet a cancel afterwards
// still has to remove it from the player and the tournament.
TEST_F(ItemDialogTest, ACancelledNewItemIsDeletedEvenAfterApply)
{
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    // The hook takes the place of running the item dialog; what it returns counts as the user's
    // answer.
    d.OnItemDialog = [](TfrmPlayerPrizeMoneyProperties& item) {
        item.cbPosition->setCurrentIndex(0);
        item.cbPositionChange();
        item.btnApply->click();
        return int(QDialog::Rejected);
    };
    d.btnAdd->click();
    EXPECT_EQ(Log.count("SavePlayerPrizeMoney"), 1);
    EXPECT_EQ(P1->FPlayerPrizeMoneys->Count(), 0);
    EXPECT_EQ(T->PlayerPrizeMoneys->Count(), 0);
    EXPECT_EQ(d.lvPrizeMoney->topLevelItemCount(), 0);
}

TEST_F(ItemDialogTest, ATypedAmountIsKeptWithTheChosenLinesPositions)
{
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    QStringList positions;
    d.OnItemDialog = [&](TfrmPlayerPrizeMoneyProperties& item) {
        for (int i = 0; i < item.cbPosition->count(); ++i)
            positions << item.cbPosition->itemText(i);
        item.cbPosition->setCurrentIndex(item.cbPosition->findText("3/4"));
        item.cbPositionChange();
        EXPECT_EQ(item.edtAmount->text(), "30.00");
        item.edtAmount->setText("27.5");
        item.btnOK->click();
        // The click on OK has already set the result, so it can be returned as if the dialog had
        // been run.
        return item.result();
    };
    d.btnAdd->click();
    // The lines sorted by their positions.
    EXPECT_EQ(positions, QStringList({"1", "2", "3/4"}));
    ASSERT_EQ(P1->FPlayerPrizeMoneys->Count(), 1);
    const TPlayerPrizeMoney* item = P1->FPlayerPrizeMoneys->Get(0);
    EXPECT_EQ(item->FAmount, Currency::FromDouble(27.5));
    EXPECT_EQ(item->PositionAsString(), "3/4");
    EXPECT_EQ(Row(d, 0), QStringList({"Men's Singles", "3/4", "27.50"}));

    // Editing shows the item's own amount and its line.
    d.lvPrizeMoney->setCurrentItem(d.lvPrizeMoney->topLevelItem(0));
    // Replaces the hook used for adding, so Edit is answered by its own checks.
    d.OnItemDialog = [&](TfrmPlayerPrizeMoneyProperties& dialog) {
        EXPECT_EQ(dialog.cbEvent->currentText(), "Men's Singles");
        EXPECT_EQ(dialog.cbPosition->currentText(), "3/4");
        EXPECT_EQ(dialog.edtAmount->text(), "27.50");
        dialog.edtAmount->setText("31");
        dialog.btnOK->click();
        return dialog.result();
    };
    d.btnEdit->click();
    EXPECT_EQ(Row(d, 0), QStringList({"Men's Singles", "3/4", "31.00"}));
    // Editing changes the same item, and its row is still the selected one after the list has been
    // refreshed.
    EXPECT_EQ(d.SelectedItem(), item);
}

// A tournament without events.
class NoEventItemDialogTest : public ModelTest {};

// With no event in the tournament the event box has nothing to offer. OK has to stop before saving
// and keep the dialog open, while Cancel must still be able to close it.
TEST_F(NoEventItemDialogTest, OkSaysAnEventIsNeededAndStaysOpen)
{
    ScopedPrompter prompter;
    // Set only so that the empty log below proves that OK did not save.
    T->FOnSavePlayerPrizeMoney = [this](TPlayerPrizeMoney*) { Log << "SavePlayerPrizeMoney"; };
    TPlayer* player = AddPlayer("Ames", 1);
    TPlayerPrizeMoney* item = T->PlayerPrizeMoneys->Add();
    item->SetPlayer(player);
    TfrmPlayerPrizeMoneyProperties dialog;
    dialog.SetPlayerPrizeMoney(item);
    EXPECT_EQ(dialog.cbEvent->currentIndex(), -1);
    dialog.show();
    dialog.btnOK->click();
    EXPECT_EQ(prompter->Messages, QStringList{"Please select an event."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Log.isEmpty());
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ItemDialogTest, OkAndPreviewStoreTheAmountPaid)
{
    TfrmPrizeMoneyProperties d;
    d.SetPlayer(P1);
    EXPECT_EQ(d.edtPrizeMoneyPaid->text(), "0.00");
    int previews = 0;
    // Adds 1 for a preview and 0 for a print, so only previews are counted.
    d.OnOutput = [&](TqrPrizeMoneyReceipt&, bool preview) { previews += preview; };
    d.edtPrizeMoneyPaid->setText("75.5");
    d.btnPreview->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(P1->FTotalPrizeMoneyPaid, Currency::FromDouble(75.5));
    // Text that is not a number is stored as zero and does not leave the earlier 75.5 in place.
    d.edtPrizeMoneyPaid->setText("x");
    d.btnOK->click();
    EXPECT_EQ(P1->FTotalPrizeMoneyPaid, Currency());
    // Preview and OK each save the player once.
    EXPECT_EQ(Log.count("SavePlayer"), 2);
}

} // namespace
