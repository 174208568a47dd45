/*
 * Drives the player selection dialog over a tournament of four players and checks who ends up
 * ticked. The tournament data is complete before a form is built, because the form takes its
 * player, club, country and event rows from it. Criteria are then set through the form's own
 * widgets, Select turns them into ticks, and IsChecked and the count label show the outcome. Ticks
 * add up within one form, so cases that must not influence each other use a form of their own.
 */
#include "players/lists/SelectPlayers.h"

#include "model/core/Countries.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/rtl/DateTime.h"
#include "tests/players/PlayersFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The four players differ in gender, age, club and country, so that each criterion picks out a
// different, known group of them.
class SelectPlayersTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        Ann = AddPlayer(QStringLiteral("Ames"), gdWomen, QStringLiteral("Ann"));
        Bob = AddPlayer(QStringLiteral("Baker"), gdMen, QStringLiteral("Bob"));
        Cat = AddPlayer(QStringLiteral("Carter"), gdWomen, QStringLiteral("Cat"));
        Dan = AddPlayer(QStringLiteral("Dunn"), gdMen, QStringLiteral("Dan"));
        // Ages on the fixed day: Ann 25, Bob 30, Cat 31, Dan without date of birth.
        Ann->FDateOfBirth = EncodeDate(1995, 1, 1);
        // Bob is exactly 30 on the fixed day, so an upper limit of 30 shows that the limit itself
        // still passes, while Cat at 31 falls outside.
        Bob->FDateOfBirth = EncodeDate(1990, 1, 1);
        Cat->FDateOfBirth = EncodeDate(1989, 1, 1);
        Club = AddClub(QStringLiteral("TC North"));
        // Ann is the only one with a club, which leaves Bob, Cat and Dan for the "<None>" row of
        // the club list.
        Ann->SetClub(Club);
        Country = T->Countries->Add();
        Country->FName = QStringLiteral("Norway");
        Dan->FCountry = Country;
    }

    // Builds one doubles event with a stage holding a full pair, Ann and Bob, and an incomplete
    // one, Cat alone. Dan stays out, so he must never be ticked through the stage.
    TStage* DoublesStage()
    {
        TEvent* event = T->Events->Add();
        event->FName = QStringLiteral("Mixed Doubles");
        event->FEventType = gtDoubles;
        TStage* stage = T->Stages->Add();
        stage->FName = QStringLiteral("Main Draw");
        stage->SetEvent(event);
        auto enter = [&](TPlayer* first, TPlayer* second) {
            TEntry* entry = T->Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(first);
            if (second)
                entry->SetPlayer2(second);
            // The entry ties players to the event; this second record ties the entry to the stage.
            // Both links are set for each pair.
            TStageEntry* stageEntry = T->StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(stage);
        };
        enter(Ann, Bob);
        enter(Cat, nullptr);
        return stage;
    }

    // The row must exist: item() returns null for a row out of range, and the result is used
    // unchecked.
    static void Tick(QListWidget* list, int row) { list->item(row)->setCheckState(Qt::Checked); }

    // Walks the players in the fixed order Ann, Bob, Cat, Dan, whatever the order of ticking, so
    // the expected lists must be written in that order too.
    QList<TPlayer*> Ticked(const TfrmSelectPlayers& form) const
    {
        QList<TPlayer*> ticked;
        for (TPlayer* p : {Ann, Bob, Cat, Dan})
            if (form.IsChecked(p))
                ticked << p;
        return ticked;
    }

    // Set when the fixture is constructed, before SetUp and before any form. Without a fixed day
    // the expected ages would shift from year to year.
    ScopedClock Clock{QDateTime(QDate(2020, 6, 1), QTime(12, 0))};
    // These have no value until SetUp fills them. GoogleTest builds a new fixture object for each
    // test, so no test sees another's players.
    TPlayer *Ann, *Bob, *Cat, *Dan;
    TClub* Club;
    TCountry* Country;
};

TEST_F(SelectPlayersTest, StartsOnThePropertiesPageWithEveryPlayerByCaptionAndNothingTicked)
{
    TfrmSelectPlayers form;
    EXPECT_EQ(form.pcCriteria->currentIndex(), 0);
    ASSERT_EQ(form.lvPlayer->count(), 4);
    EXPECT_EQ(form.lvPlayer->item(0)->text(), Ann->LFName());
    EXPECT_EQ(form.lvPlayer->item(3)->text(), Dan->LFName());
    EXPECT_EQ(form.lblCount->text(), QStringLiteral("0 players selected"));
    // One club gives two rows, because "<None>" comes first. The country list has no such row, so
    // Norway is row 0 while TC North is row 1.
    ASSERT_EQ(form.lvClub->count(), 2);
    EXPECT_EQ(form.lvClub->item(0)->text(), QStringLiteral("<None>"));
    EXPECT_EQ(form.lvClub->item(1)->text(), QStringLiteral("TC North"));
    ASSERT_EQ(form.lvCountry->count(), 1);
    EXPECT_EQ(form.lvCountry->item(0)->text(), QStringLiteral("Norway"));
}

TEST_F(SelectPlayersTest, SelectWithNothingTickedTicksNobody)
{
    TfrmSelectPlayers form;
    // Having no criterion at all is not the same as letting everybody pass: nobody is ticked.
    form.Select();
    EXPECT_TRUE(Ticked(form).isEmpty());
    EXPECT_EQ(form.lblCount->text(), QStringLiteral("0 players selected"));
}

TEST_F(SelectPlayersTest, PropertyGroupsFilterOnlyWhenExactlyOneBoxOfAPairIsTicked)
{
    Ann->FEmail = QStringLiteral("ann@example.org");
    // An address of blanks only counts as no address, which is why Bob is expected under
    // chkNoEmail.
    Bob->FEmail = QStringLiteral("   ");
    // The boxes are object names separated by single spaces. A name that matches no check box
    // makes findChild return null, which the loop below does not check.
    struct Case {
        const char* boxes;
        QList<TPlayer*> expected;
    };
    // Both boxes of a pair let all four through, while different groups narrow each other:
    // chkWomen leaves Ann and Cat, and chkNoEmail then drops Ann, so only Cat remains.
    const QList<Case> cases = {
        {"chkMen chkWomen", {Ann, Bob, Cat, Dan}},
        {"chkMen", {Bob, Dan}},
        {"chkWomen", {Ann, Cat}},
        {"chkEmail", {Ann}},
        {"chkNoEmail", {Bob, Cat, Dan}},
        {"chkEmail chkNoEmail", {Ann, Bob, Cat, Dan}},
        {"chkWomen chkNoEmail", {Cat}},
    };
    for (const Case& c : cases) {
        // A new form for each case, since Select never unticks and earlier ticks would leak into
        // the next result.
        TfrmSelectPlayers form;
        for (const QString& name : QString::fromLatin1(c.boxes).split(QLatin1Char(' ')))
            form.findChild<QCheckBox*>(name)->setChecked(true);
        form.Select();
        EXPECT_EQ(Ticked(form), c.expected) << c.boxes;
        // One player is counted in the singular.
        const QString count = c.expected.size() == 1 ? QStringLiteral("1 player selected")
                                                     : QStringLiteral("%1 players selected").arg(c.expected.size());
        EXPECT_EQ(form.lblCount->text(), count) << c.boxes;
    }
}

TEST_F(SelectPlayersTest, AgeLimitsFilterOnlyWhenTheyDifferFromTheDefaults)
{
    {
        TfrmSelectPlayers form;
        form.edtAgeFrom->setText(QStringLiteral("0"));
        form.edtAgeTo->setText(QStringLiteral("200"));
        // 0 and 200 are the defaults, so typing them in is no criterion and nobody is ticked.
        form.Select();
        EXPECT_TRUE(Ticked(form).isEmpty());
    }
    {
        // A player without date of birth is 0 years old and passes an upper limit.
        TfrmSelectPlayers form;
        form.edtAgeTo->setText(QStringLiteral("30"));
        form.Select();
        EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Ann, Bob, Dan}));
    }
    {
        // A limit that is no number counts as its default.
        TfrmSelectPlayers form;
        form.edtAgeFrom->setText(QStringLiteral("26"));
        form.edtAgeTo->setText(QStringLiteral("old"));
        form.Select();
        // The lower limit of 26 drops Ann at 25 and Dan at 0, and the unreadable upper limit shuts
        // out neither Bob nor Cat.
        EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Bob, Cat}));
    }
}

TEST_F(SelectPlayersTest, AStageWithOnlyWithoutPartnerTicksTheFirstPlayersOfIncompletePairs)
{
    // The stage must exist before the forms are built, as their event list is already expected to
    // show it.
    DoublesStage();
    {
        TfrmSelectPlayers form;
        ASSERT_EQ(form.lvEvent->count(), 1);
        EXPECT_EQ(form.lvEvent->item(0)->text(), QStringLiteral("Mixed Doubles - Main Draw"));
        Tick(form.lvEvent, 0);
        form.Select();
        // Without the extra box both players of a pair are ticked, as well as Cat from her
        // incomplete one.
        EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Ann, Bob, Cat}));
    }
    {
        TfrmSelectPlayers form;
        Tick(form.lvEvent, 0);
        form.chkWithoutPartner->setChecked(true);
        form.Select();
        EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Cat}));
    }
}

TEST_F(SelectPlayersTest, TwoSelectsGiveTheUnionAndNeverUntick)
{
    TfrmSelectPlayers form;
    Tick(form.lvClub, 1); // TC North: Ann
    form.Select();
    EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Ann}));
    // With the club row cleared, the country is the only criterion left for the second Select. Ann
    // keeps her tick from the first.
    form.lvClub->item(1)->setCheckState(Qt::Unchecked);
    Tick(form.lvCountry, 0); // Norway: Dan
    form.Select();
    EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Ann, Dan}));
    EXPECT_EQ(form.lblCount->text(), QStringLiteral("2 players selected"));
    // "<None>" of the clubs: the players without a club.
    Tick(form.lvClub, 0);
    form.Select();
    // Norway is still ticked here, yet Bob and Cat, who have no country, are added. The club and
    // country lists widen the choice together instead of narrowing it.
    EXPECT_EQ(Ticked(form), (QList<TPlayer*>{Ann, Bob, Cat, Dan}));
}

TEST_F(SelectPlayersTest, OKWithoutTickedPlayersSaysSoAndKeepsTheDialogOpen)
{
    TfrmSelectPlayers form;
    form.OKClick();
    EXPECT_EQ(Prompts->Messages, QStringList{QStringLiteral("You have not selected any players")});
    // Rejected is also the result a QDialog starts with, so this shows that OK did not accept the
    // dialog.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.PlayerList->Count(), 0);

    form.SetChecked(Dan, true);
    form.SetChecked(Bob, true);
    form.OKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(form.PlayerList->Count(), 2);
    EXPECT_EQ(form.PlayerList->GetPlayer(0), Bob); // row order, not tick order
    EXPECT_EQ(form.PlayerList->GetPlayer(1), Dan);
}

TEST_F(SelectPlayersTest, AllAndNoneTickEveryRowAndTheSearchSelectsByCaption)
{
    TfrmSelectPlayers form;
    form.btnAll->click();
    EXPECT_EQ(form.lblCount->text(), QStringLiteral("4 players selected"));
    form.btnNone->click();
    EXPECT_EQ(form.lblCount->text(), QStringLiteral("0 players selected"));
    form.edtSearch->setText(QStringLiteral("car"));
    // The lower-case "car" finds Carter, so the search ignores case. It moves the current row,
    // which is compared through RowOf instead of a fixed number.
    EXPECT_EQ(form.lvPlayer->currentRow(), form.RowOf(Cat));
}

} // namespace
