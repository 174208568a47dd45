// The selection on national ranking window: the check questions that hold back Set QA and Print, the nation
// grid with its chip ranges and the total of the chips typed, and Set QA giving the drawn players QA.
#include "federation/ui/SelectNationalRanking.h"
#include "tests/federation/AcceptedOnQualifying.h"
#include "tests/model/ModelFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class SelectNationalRankingTest : public ModelTest {
  protected:
    // Builds a men's singles qualifying with 22 entries: 18 with other accept methods and no
    // ranking country, then four with method I1, three for Germany and one for Italy. The event
    // and its qualifying stage must exist before the first call of Accepted(), which uses both.
    // Only the I1 entries carry a country and a national rank, and they are the ones that fill the
    // nation grid.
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
        Qualifying = T->Stages->Add();
        Qualifying->SetEvent(Event);
        Qualifying->FStageType = stQualifying;
        Germany = T->Countries->Add();
        Germany->FCode = "GER";
        Italy = T->Countries->Add();
        Italy->FCode = "ITA";
        for (const char* method :
             {"A", "A", "A", "A", "A", "A", "A", "A", "A", "A", "B", "B", "B", "B", "D1", "D1", "F", "G"})
            Accepted(method);
        for (int rank = 1; rank <= 3; ++rank)
            Accepted("I1", Germany, rank);
        Accepted("I1", Italy, 1);
    }
    // Adds a player to the event and places the entry on the qualifying stage, where the Set QA
    // test later reads the status. The counter Made gives each player a different name: P0, P1 and
    // so on.
    TEntry* Accepted(const char* method, TCountry* country = nullptr, int rank = 0)
    {
        TPlayer* player = AddPlayer(QStringLiteral("P%1").arg(Made), gdMen);
        player->FRankingCountry = country;
        player->FNationalRanking = rank;
        TEntry* entry = AddEntry(Event, player);
        OnStage(entry, Qualifying);
        GiveAcceptMethod(entry, QLatin1String(method));
        ++Made;
        return entry;
    }
    void Open(TfrmSelectNationalRanking& dialog)
    {
        dialog.SetEvent(Event);
    }
    // Reads the three columns of a grid row. A cell without an item reads as an empty text, so the
    // tests cannot tell it from an item whose text is empty.
    static QStringList Row(const QTableWidget* grid, int row)
    {
        QStringList texts;
        for (int c = 0; c < 3; ++c)
            texts << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return texts;
    }
    // Ticks the check questions, which is what enables Set QA and Print.
    static void TickAll(TfrmSelectNationalRanking& dialog)
    {
        for (int i = 0; i < dialog.lvChip->topLevelItemCount(); ++i)
            dialog.lvChip->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    int Made = 0;
    TEvent* Event = nullptr;
    TStage* Qualifying = nullptr;
    TCountry* Germany = nullptr;
    TCountry* Italy = nullptr;
};

} // namespace

TEST_F(SelectNationalRankingTest, TheGridListsEachNationWithItsChips)
{
    TfrmSelectNationalRanking dialog;
    Open(dialog);
    EXPECT_EQ(dialog.objectName(), "frmSelectNationalRanking");
    EXPECT_EQ(dialog.windowTitle(), "Selection on national ranking");
    EXPECT_EQ(dialog.lblPositions->text(), "Positions: 9");
    const QTableWidget* grid = dialog.StringGrid1;
    // One heading row, two nations and the total make four rows. The heading is an ordinary row,
    // so the nations start at row 1.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(Row(grid, 0), (QStringList{"Nation", "Chip(s) #", "Chips Drawn"}));
    // Chips are numbered on from one nation to the next: three German players take 1 to 3 and the
    // single Italian takes 4, written as one number and not as "4-4".
    EXPECT_EQ(Row(grid, 1), (QStringList{"GER (3)", "1-3", ""}));
    EXPECT_EQ(Row(grid, 2), (QStringList{"ITA (1)", "4", ""}));
    EXPECT_EQ(Row(grid, 3), (QStringList{"Total chips", "", "0"}));
    // Only the chips drawn of the nations can be typed.
    EXPECT_TRUE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(3, 2)->flags() & Qt::ItemIsEditable);

    // Changing the cell's text recalculates the total at once. A text that is no number adds
    // nothing: "2" and "one" give 2, and replacing "one" by "1" gives 2 + 1 = 3.
    dialog.StringGrid1->item(1, 2)->setText("2");
    EXPECT_EQ(grid->item(3, 2)->text(), "2");
    dialog.StringGrid1->item(2, 2)->setText("one");
    EXPECT_EQ(grid->item(3, 2)->text(), "2");
    dialog.StringGrid1->item(2, 2)->setText("1");
    EXPECT_EQ(grid->item(3, 2)->text(), "3");
}

TEST_F(SelectNationalRankingTest, SetQAAndPrintWaitForEveryQuestion)
{
    TfrmSelectNationalRanking dialog;
    Open(dialog);
    ASSERT_EQ(dialog.lvChip->topLevelItemCount(), 5);
    // The questions name the methods as the roster shows them.
    EXPECT_EQ(dialog.lvChip->topLevelItem(1)->text(0), "Not accepted players (A/B/C/D1/D2/E/F/G/H) moved to Exclude?");
    EXPECT_EQ(dialog.lvChip->topLevelItem(4)->text(0), " Ties on Nat.Rank. (I1) resolved?");
    EXPECT_FALSE(dialog.btnQA->isEnabled());
    EXPECT_FALSE(dialog.btnPrint->isEnabled());
    TickAll(dialog);
    EXPECT_TRUE(dialog.btnQA->isEnabled());
    EXPECT_TRUE(dialog.btnPrint->isEnabled());
    // One open question is enough to disable both buttons again, so they follow the current ticks
    // and not the fact that everything was ticked before.
    dialog.lvChip->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(dialog.btnQA->isEnabled());
    EXPECT_FALSE(dialog.btnPrint->isEnabled());
}

TEST_F(SelectNationalRankingTest, SetQAGivesTheDrawnPlayersOfEachNationQA)
{
    TfrmSelectNationalRanking dialog;
    Open(dialog);
    // The ticks have to come first, because click() on a disabled button does nothing.
    TickAll(dialog);
    dialog.StringGrid1->item(1, 2)->setText("2");
    dialog.StringGrid1->item(2, 2)->setText("5"); // more chips than Italy has players
    dialog.btnQA->click();
    QList<int> statuses;
    for (TEntry* entry : *dialog.EntryList)
        statuses << entry->FStageEntries->FindStageType(stQualifying)->FStatus;
    // The list runs Germany 1 to 3, then Italy. Two German chips give QA to ranks 1 and 2 and
    // leave rank 3 at escNone. Italy's five chips stop at its single player, and the surplus does
    // not pass to the third German.
    EXPECT_EQ(statuses,
              (QList<int>{escQualifyingAcceptance, escQualifyingAcceptance, escNone, escQualifyingAcceptance}));
}

TEST_F(SelectNationalRankingTest, ADoublesEventHasNothingToSelect)
{
    // The type must change before Open(), as the window is filled when it gets the event.
    Event->FEventType = gtDoubles;
    TfrmSelectNationalRanking dialog;
    Open(dialog);
    EXPECT_EQ(dialog.lvChip->topLevelItemCount(), 0);
    // Without nations just the heading and the total remain.
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 2);
    EXPECT_EQ(Row(dialog.StringGrid1, 1), (QStringList{"Total chips", "", "0"}));
    EXPECT_EQ(dialog.lblPositions->text(), "Positions: 0");
    // There is no question left to tick here, yet the buttons stay disabled: an empty question
    // list does not count as everything answered.
    EXPECT_FALSE(dialog.btnQA->isEnabled());
    EXPECT_FALSE(dialog.btnPrint->isEnabled());
}
