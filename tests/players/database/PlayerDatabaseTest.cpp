/*
 * Exercises the wizard that copies players from the player database into the tournament. Filters
 * decide which rows are listed, Add collects the ids of selected rows, and finishing reads those
 * rows and makes tournament players with their club and event entries. The same dialog can also
 * delete one row or empty the table, each after a question. Member IDs link the two sides: a row
 * whose ID is already in the tournament is not copied again.
 */
#include "players/database/PlayerDatabase.h"

#include "model/core/Countries.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/rtl/DateTime.h"
#include "tests/players/database/PlayerDatabaseFixture.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace {

// Four rows whose values are chosen to trip a filter: quotes in a name and member ID, a lower-case
// name, an address of blanks and a club name in brackets.
class PlayerDatabaseWizardTest : public PlayerDatabaseTest {
  protected:
    void SetUp() override
    {
        PlayerDatabaseTest::SetUp();
        // Added out of name order; the lists read by last, first and middle name.
        OBrien = AddRow({{"name", "O'Brien"},
                         {"firstname", "Pat"},
                         {"memberid", "1'2\""},
                         {"gender", 1},
                         {"email", "pat@example.org"},
                         {"club", "TC Green"},
                         {"clubid", "G1"}});
        Abbot = AddRow({{"name", "Abbot"},
                        {"firstname", "Ann"},
                        {"memberid", "M1"},
                        {"gender", 2},
                        {"dob", double(EncodeDate(1985, 3, 1))},
                        {"email", "ann@example.org"},
                        {"mobile", "0612"},
                        {"club", "TC Green"}});
        // Has an address of blanks and a birth year of 1975, so this row counts as having e-mail
        // but falls outside the 1980-1999 range.
        Brandt = AddRow({{"name", "Brandt"},
                         {"firstname", "Bea"},
                         {"memberid", "M2"},
                         {"gender", 2},
                         {"dob", double(EncodeDate(1975, 3, 1))},
                         {"email", "  "}});
        // The lower-case name tests sorting and searching, and the lower-case "m3" has to match a
        // tournament member stored as "M3". This is the one row without an e-mail value.
        Cole = AddRow(
            {{"name", "cole"}, {"firstname", "Carl"}, {"memberid", "m3"}, {"gender", 1}, {"club", "[Brackets]"}});
    }

    // Gives the last names in listed order, so a single comparison checks both the filter and the
    // sorting.
    static QStringList Names(const TfrmPlayerDatabase& wizard)
    {
        QStringList names;
        for (int i = 0; i < wizard.RowCount(); ++i)
            names << wizard.Row(i).Name;
        return names;
    }

    // Replaces the selection with the rows given. They are positions in the list as now filtered,
    // not database ids. The old selection is cleared first because Select adds to what is there.
    static void Select(TfrmPlayerDatabase& wizard, std::initializer_list<int> rows)
    {
        wizard.lvMember->selectionModel()->clearSelection();
        for (int row : rows)
            wizard.lvMember->selectionModel()->select(wizard.lvMember->model()->index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Database ids as returned by the inserts, for comparison with the ids the wizard collects.
    int OBrien, Abbot, Brandt, Cole;
};

TEST_F(PlayerDatabaseWizardTest, WithoutFiltersEveryRowIsListedByNameAndCounted)
{
    TfrmPlayerDatabase wizard;
    // "cole" stands between Brandt and O'Brien, so the order ignores case; a plain character
    // comparison would put it last.
    EXPECT_EQ(Names(wizard), (QStringList{"Abbot", "Brandt", "cole", "O'Brien"}));
    EXPECT_EQ(wizard.lblCount->text(), QStringLiteral("4 Players"));
    EXPECT_EQ(wizard.lvMember->model()->rowCount(), 4);
    EXPECT_EQ(wizard.lvMember->model()->index(0, 0).data().toString(), QStringLiteral("Abbot, Ann"));
}

TEST_F(PlayerDatabaseWizardTest, FiltersAndSearchesTakeEveryValueAsTyped)
{
    struct Case {
        const char* Label;
        std::function<void(TfrmPlayerDatabase&)> Set;
        QStringList Expected;
    };
    const QStringList all = {"Abbot", "Brandt", "cole", "O'Brien"};
    // The text cases show that input is data and not pattern: "%" matches nothing because no name
    // contains one, and the quotes in the member ID find their own row. Two opposite boxes ticked
    // together cancel out.
    const QList<Case> cases = {
        {"both genders", [](auto& w) { w.chkMen->setChecked(true), w.chkWomen->setChecked(true); }, all},
        {"women", [](auto& w) { w.chkWomen->setChecked(true); }, {"Abbot", "Brandt"}},
        {"both e-mail boxes", [](auto& w) { w.chkEmail->setChecked(true), w.chkNoEmail->setChecked(true); }, all},
        // Blanks are a stored address to the list; the e-mail wizard checks them when it writes.
        {"with e-mail", [](auto& w) { w.chkEmail->setChecked(true); }, {"Abbot", "Brandt", "O'Brien"}},
        {"without e-mail", [](auto& w) { w.chkNoEmail->setChecked(true); }, {"cole"}},
        {"with mobile", [](auto& w) { w.chkMobile->setChecked(true); }, {"Abbot"}},
        {"name with an apostrophe", [](auto& w) { w.edtSearchName->setText("o'br"); }, {"O'Brien"}},
        {"a bracket is dropped", [](auto& w) { w.edtSearchName->setText("[o'br"); }, {"O'Brien"}},
        {"name ignoring case", [](auto& w) { w.edtSearchName->setText("COL"); }, {"cole"}},
        {"percent is no wildcard", [](auto& w) { w.edtSearchName->setText("%"); }, {}},
        {"member with quotes", [](auto& w) { w.edtSearchNr->setText("1'2\""); }, {"O'Brien"}},
        {"women born 1980-1999 with e-mail",
         [](auto& w) {
             // The limits add up. The gender leaves Abbot and Brandt, both pass the e-mail filter,
             // and of their birth years 1985 and 1975 only the first lies in the range.
             w.chkWomen->setChecked(true);
             w.chkEmail->setChecked(true);
             w.edtMinDob->setText(DateToStr(EncodeDate(1980, 1, 1)));
             w.edtMaxDob->setText(DateToStr(EncodeDate(1999, 12, 31)));
         },
         {"Abbot"}},
        {"an unreadable date is no limit", [](auto& w) { w.edtMinDob->setText("soon"); }, all},
    };
    for (const Case& c : cases) {
        // A new wizard for each case, so no filter carries over to the next.
        TfrmPlayerDatabase wizard;
        c.Set(wizard);
        EXPECT_EQ(Names(wizard), c.Expected) << c.Label;
        EXPECT_EQ(wizard.lblCount->text(), QStringLiteral("%1 Players").arg(c.Expected.size())) << c.Label;
    }
}

TEST_F(PlayerDatabaseWizardTest, NotEnteredSkipsTournamentMembersWhateverTheirCase)
{
    {
        // No tournament player has a member number: nothing is left out.
        AddPlayer(QStringLiteral("Nobody"));
        // Made after the player without a number was added. The set of member IDs to leave out is
        // then empty, and an empty set must exclude nothing.
        TfrmPlayerDatabase wizard;
        wizard.chkNotEntered->setChecked(true);
        EXPECT_EQ(wizard.RowCount(), 4);
    }
    // The database has "m3" and the tournament "M3"; they must count as the same member.
    AddPlayer(QStringLiteral("Cole"))->SetMemberID(QStringLiteral("M3"));
    AddPlayer(QStringLiteral("O'Brien"))->SetMemberID(QStringLiteral("1'2\""));
    TfrmPlayerDatabase wizard;
    // Column 6 tells whether the row's player is already in the tournament. Row 2 is cole, row 0
    // Abbot.
    EXPECT_EQ(wizard.lvMember->model()->index(2, 6).data().toString(), QStringLiteral("Yes")); // cole entered
    EXPECT_EQ(wizard.lvMember->model()->index(0, 6).data().toString(), QStringLiteral("No"));
    wizard.chkNotEntered->setChecked(true);
    EXPECT_EQ(Names(wizard), (QStringList{"Abbot", "Brandt"}));
}

TEST_F(PlayerDatabaseWizardTest, AddingARowTwiceKeepsOneAndRemoveTakesTheSelectedOut)
{
    TfrmPlayerDatabase wizard;
    // Abbot is added twice alone and a third time together with O'Brien, yet the collected list
    // holds each id once, in the order of first adding.
    Select(wizard, {0});
    wizard.btnAdd->click();
    wizard.btnAdd->click();
    Select(wizard, {0, 3});
    wizard.btnAdd->click();
    EXPECT_EQ(wizard.CollectedIDs(), (QList<int>{Abbot, OBrien}));
    wizard.lvPlayer->setCurrentRow(0);
    wizard.btnRemove->click();
    EXPECT_EQ(wizard.CollectedIDs(), (QList<int>{OBrien}));
}

TEST_F(PlayerDatabaseWizardTest, EditAndDeleteNeedASelectedRow)
{
    TfrmPlayerDatabase wizard;
    // Makes sure that no row is selected, whatever the wizard selects when it opens.
    wizard.lvMember->selectionModel()->clearSelection();
    wizard.btnEdit->click();
    wizard.btnDelete->click();
    EXPECT_EQ(Prompts->Messages, (QStringList{"Please select a player.", "Please select a player."}));
    // Answers the first question with No. The later click has no answer queued and goes through.
    Prompts->Answers.push_back(mrNo);
    Select(wizard, {1});
    wizard.btnDelete->click();
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("Delete Brandt, Bea from player database?"));
    EXPECT_EQ(wizard.RowCount(), 4);
    Select(wizard, {1});
    wizard.btnDelete->click();
    EXPECT_EQ(Names(wizard), (QStringList{"Abbot", "cole", "O'Brien"}));
    // Column gives an invalid value when the row is missing, so asking for the id shows that the
    // row itself is gone.
    EXPECT_FALSE(Column(Brandt, QStringLiteral("id")).isValid());
}

TEST_F(PlayerDatabaseWizardTest, FinishCopiesNewPlayersWithTheirClubOnceAndEntersTheTickedEvents)
{
    TEvent* doubles = T->Events->Add();
    doubles->FName = QStringLiteral("Mixed Doubles");
    doubles->FEventType = gtDoubles;
    doubles->AddStageType(stMainDraw);
    // This event is left unticked, so the new players must not be entered in it.
    TEvent* singles = T->Events->Add();
    singles->FName = QStringLiteral("Singles");
    TPlayer* member = AddPlayer(QStringLiteral("Cole"), gdMen, QStringLiteral("Carl"));
    member->SetMemberID(QStringLiteral("M3"));
    // The matching database row has no e-mail, so copying it over the member would lose this
    // address.
    member->FEmail = QStringLiteral("kept@example.org");
    // The member is already entered in the event that will be ticked, which would expose a second
    // entry.
    TEntry* existing = T->Entries->Add();
    existing->SetEvent(doubles);
    existing->SetPlayer1(member);

    TfrmPlayerDatabase wizard;
    Select(wizard, {0, 2, 3}); // Abbot, cole (a member already), O'Brien
    wizard.btnAdd->click();
    wizard.btnNext->click();
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Finish"));
    ASSERT_EQ(wizard.lvEvent->count(), 2);
    // Ticks the doubles, the first event added.
    wizard.lvEvent->item(0)->setCheckState(Qt::Checked);
    wizard.btnNext->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    // Three rows were collected but two players are made, because cole matches the member with ID
    // "M3".
    ASSERT_EQ(wizard.AddedPlayers->Count(), 2);
    TPlayer* abbot = wizard.AddedPlayers->GetPlayer(0);
    TPlayer* obrien = wizard.AddedPlayers->GetPlayer(1);
    // Compared in capitals, so the test does not fix the case in which a copied name is stored.
    EXPECT_EQ(abbot->FName.toUpper(), QStringLiteral("ABBOT"));
    EXPECT_EQ(abbot->FMemberID, QStringLiteral("M1"));
    EXPECT_EQ(abbot->FDateOfBirth, EncodeDate(1985, 3, 1));
    EXPECT_EQ(obrien->FMemberID, QStringLiteral("1'2\""));
    // "TC Green" is made once and shared.
    ASSERT_NE(abbot->FClub, nullptr);
    // O'Brien's row has a club id and Abbot's has none, so the shared name must be enough to find
    // the same club.
    EXPECT_EQ(abbot->FClub, obrien->FClub);
    EXPECT_EQ(T->Clubs->Count(), 1);
    EXPECT_EQ(Log.count(QStringLiteral("SaveClub")), 1);
    // The member stays as it was and keeps its one entry.
    EXPECT_EQ(member->FEmail, QStringLiteral("kept@example.org"));
    EXPECT_EQ(member->FEntries->Count(), 1);
    // The new players get an entry without partner in the doubles, in its main draw.
    for (TPlayer* p : {abbot, obrien}) {
        ASSERT_EQ(p->FEntries->Count(), 1);
        const TEntry* entry = p->FEntries->Get(0);
        EXPECT_EQ(entry->FEvent, doubles);
        EXPECT_EQ(entry->FPlayer2, nullptr);
        // The doubles has the main draw as its one stage, hence a single stage entry.
        EXPECT_EQ(entry->FStageEntries->Count(), 1);
    }
}

TEST_F(PlayerDatabaseWizardTest, ARowDeletedBeforeFinishIsSkipped)
{
    TfrmPlayerDatabase wizard;
    Select(wizard, {0, 1});
    wizard.btnAdd->click();
    // The row goes after its id was collected, so the id no longer leads to a row when the copying
    // starts.
    FModule.ADOConnection2.Execute(QStringLiteral("delete from players where name = 'Abbot'"));
    // Called directly to test the copying without the event page.
    wizard.Kopieer();
    ASSERT_EQ(wizard.AddedPlayers->Count(), 1);
    // The missing Abbot must not stop the run: Brandt, next in the list, is still copied.
    EXPECT_EQ(wizard.AddedPlayers->GetPlayer(0)->FMemberID, QStringLiteral("M2"));
}

TEST_F(PlayerDatabaseWizardTest, ClearDBEmptiesTheTableOnlyWhenConfirmed)
{
    TfrmPlayerDatabase wizard;
    // Only the first question gets a No. The second click empties the table, and both the list and
    // the count label have to follow.
    Prompts->Answers.push_back(mrNo);
    wizard.btnClearDB->click();
    EXPECT_EQ(wizard.RowCount(), 4);
    wizard.btnClearDB->click();
    EXPECT_EQ(wizard.RowCount(), 0);
    EXPECT_EQ(wizard.lblCount->text(), QStringLiteral("0 Players"));
}

} // namespace
