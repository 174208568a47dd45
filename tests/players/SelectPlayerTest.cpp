/*
 * Drives the player search dialog and three find pickers without showing them, by setting edit
 * text, sending keys and clicking buttons. The fixture adds five players whose names and member
 * IDs differ in accents, case and spelling. Typing in the name edit refills the filtered list, the
 * view's model follows it, and OK copies the selected row's record into a public result pointer.
 * The tests compare that pointer and the dialog result with the records they added.
 */
#include "players/SelectPlayer.h"
#include "players/FindPlayerPickers.h"

#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "tests/players/PlayersFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {
class SelectPlayerTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        Muller = AddPlayer(QStringLiteral("Muller"), gdMen, QStringLiteral("Jan"));
        MullerUmlaut = AddPlayer(QStringLiteral("Müller"), gdWomen, QStringLiteral("Eva"));
        // Differs from the other two in case and in its last letter, so "müller" finds all three
        // while "mullers" finds this one alone.
        Mueller = AddPlayer(QStringLiteral("mÜLLERS"), gdMen, QStringLiteral("Tom"));
        Ames = AddPlayer(QStringLiteral("Ames"), gdWomen, QStringLiteral("Anna"));
        Ames->FMemberID = QStringLiteral("AB123");
        Zed = AddPlayer(QStringLiteral("Zed"), gdMen, QStringLiteral("Zoe"));
        Zed->FMemberID = QStringLiteral("x77");
    }

    // Reads column 0 as the view gets it from its model, so a test can check what is displayed
    // apart from the filtered list behind it.
    static QStringList Rows(const TfrmSelectPlayer& form)
    {
        QStringList rows;
        for (int i = 0; i < form.lvPlayer->model()->rowCount(); ++i)
            rows << form.lvPlayer->model()->index(i, 0).data().toString();
        return rows;
    }
    // Delivers the key press straight to the widget and returns when it has been handled. No shown
    // window or focus is needed, and the event may live on the stack because sendEvent does not
    // take ownership.
    static void Key(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    TPlayer* Muller;
    TPlayer* MullerUmlaut;
    TPlayer* Mueller;
    TPlayer* Ames;
    TPlayer* Zed;
};
} // namespace

TEST_F(SelectPlayerTest, ListsEveryPlayerByNameWithTheFirstSelected)
{
    TfrmSelectPlayer form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Player"));
    EXPECT_EQ(form.Playerlist->Count(), 5);
    // A row is selected from the start, but the result stays null until OK is clicked.
    EXPECT_EQ(form.Player, nullptr);
    ASSERT_EQ(form.FilteredPlayerList->Count(), 5);
    EXPECT_EQ(form.FilteredPlayerList->GetPlayer(0), Ames);
    EXPECT_EQ(form.FilteredPlayerList->GetPlayer(4), Zed);
    EXPECT_EQ(Rows(form).first(), Ames->LFName());
    EXPECT_EQ(form.lvPlayer->model()->index(0, 1).data().toString(), QStringLiteral("AB123"));
    EXPECT_EQ(form.lvPlayer->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Member ID"));
    EXPECT_EQ(form.SelectedRow(), 0);
}

TEST_F(SelectPlayerTest, FindsNamesWithoutAccentsInAnyCaseAndMemberIdsAsStored)
{
    // Found says which players must match, not their order; the expected order is worked out in
    // the loop.
    struct Case {
        const char* Typed;
        std::vector<TPlayer*> Found;
    };
    const Case cases[] = {
        {"müller", {Muller, Mueller, MullerUmlaut}},
        {"  MULLER ", {Muller, Mueller, MullerUmlaut}},
        {"mullers", {Mueller}},
        {"AB12", {Ames}},
        {"ab12", {}}, // a member ID in capitals is not found in lower case
        {"x77", {Zed}},
        {"", {Ames, Muller, Mueller, MullerUmlaut, Zed}},
    };
    // One form serves all the cases, so each text has to replace the filter before it. After
    // "ab12" has emptied the list, "x77" must bring back both a row and a selection.
    TfrmSelectPlayer form;
    for (const Case& c : cases) {
        form.edtName->setText(QString::fromUtf8(c.Typed));
        std::vector<TPlayer*> found;
        for (int i = 0; i < form.FilteredPlayerList->Count(); ++i)
            found.push_back(form.FilteredPlayerList->GetPlayer(i));
        // The filter keeps the name order of the whole list.
        std::vector<TPlayer*> expected;
        // Walks the whole list and keeps the players named in the case. For "AB12" that leaves
        // just Ames, for the empty text all five.
        for (int i = 0; i < form.Playerlist->Count(); ++i)
            if (std::find(c.Found.begin(), c.Found.end(), form.Playerlist->GetPlayer(i)) != c.Found.end())
                expected.push_back(form.Playerlist->GetPlayer(i));
        EXPECT_EQ(found, expected) << c.Typed;
        EXPECT_EQ(form.lvPlayer->model()->rowCount(), int(expected.size()));
        if (expected.empty()) {
            // Row -1 stands for no selection, the one valid state of an empty list.
            EXPECT_EQ(form.SelectedRow(), -1) << c.Typed;
        } else {
            EXPECT_GE(form.SelectedRow(), 0) << c.Typed;
        }
    }
}

TEST_F(SelectPlayerTest, UpAndDownMoveTheSelectionWithinTheListAndOkChoosesIt)
{
    TfrmSelectPlayer form;
    form.edtName->setText(QStringLiteral("mul"));
    ASSERT_EQ(form.FilteredPlayerList->Count(), 3);
    EXPECT_EQ(form.SelectedRow(), 0);
    // The keys go to the edit, where the user is typing, and must move the selection in the list.
    // Up on row 0 stays there, and two Downs reach row 2, the last of the three matches.
    Key(form.edtName, Qt::Key_Up);
    EXPECT_EQ(form.SelectedRow(), 0);
    Key(form.edtName, Qt::Key_Down);
    Key(form.edtName, Qt::Key_Down);
    EXPECT_EQ(form.SelectedRow(), 2);
    Key(form.edtName, Qt::Key_Down);
    EXPECT_EQ(form.SelectedRow(), 2);                       // Down on the last row keeps it
    EXPECT_EQ(form.edtName->text(), QStringLiteral("mul")); // the keys never reached the edit
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Player, form.FilteredPlayerList->GetPlayer(2));

    TfrmSelectPlayer empty;
    empty.edtName->setText(QStringLiteral("nobody"));
    empty.btnOK->click();
    // A new QDialog already has the result Rejected, so this shows that OK without a selected row
    // did not accept.
    EXPECT_NE(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.Player, nullptr);
    // Clearing the search shows everyone again, with a row selected.
    empty.edtName->clear();
    EXPECT_EQ(empty.FilteredPlayerList->Count(), 5);
    EXPECT_EQ(empty.SelectedRow(), 0);
}

TEST_F(SelectPlayerTest, FindPickersReturnTheChosenRowsRecord)
{
    TMatch* match = T->Matches->Add();
    TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
    TfrmFindPlayerInDraw draws;
    EXPECT_EQ(draws.windowTitle(), QStringLiteral("Select Draw"));
    // The list is still empty here, so OK has nothing to choose and must not accept.
    draws.btnOK->click();
    EXPECT_NE(draws.result(), QDialog::Accepted);
    draws.AddDraw(QStringLiteral("Men's Singles"), nullptr);
    draws.AddDraw(QStringLiteral("Men's Singles - Qualifying"), match);
    // The first row carries a null match. Choosing the second proves that the record comes from
    // the chosen row and not from the first one.
    draws.lvList->setCurrentItem(draws.lvList->topLevelItem(1));
    draws.btnOK->click();
    EXPECT_EQ(draws.result(), QDialog::Accepted);
    EXPECT_EQ(draws.Match, match);

    TfrmFindPlayerInOOP oop;
    EXPECT_EQ(oop.windowTitle(), QStringLiteral("Select Order Of Play"));
    oop.AddItem(QStringLiteral("Ames - Baker"), QStringLiteral("10:00"), item);
    EXPECT_EQ(oop.lvList->headerItem()->text(1), QStringLiteral("Time"));
    oop.SelectFirst();
    oop.btnOK->click();
    EXPECT_EQ(oop.OOPItem, item);
}

TEST_F(SelectPlayerTest, EntryListPickerOkWorksOnlyWhileAStageEntryIsStored)
{
    TStageEntry* stageEntry = T->StageEntries->Add();
    TfrmFindPlayerInEntryLists lists;
    EXPECT_EQ(lists.windowTitle(), QStringLiteral("Select Entrylist"));
    lists.AddStageEntry(QStringLiteral("Men's Singles"), QStringLiteral("Main Draw"), stageEntry);
    // Adding a row selects nothing, so OK still has to refuse.
    lists.btnOK->click();
    EXPECT_NE(lists.result(), QDialog::Accepted);
    lists.SelectFirst();
    // The entry is stored as soon as the row is selected, before OK is clicked.
    EXPECT_EQ(lists.StageEntry, stageEntry);
    lists.lvList->clearSelection();
    // Clearing the selection has to reset the pointer too; otherwise OK would accept an entry that
    // is no longer marked in the list.
    EXPECT_EQ(lists.StageEntry, nullptr);
    lists.btnOK->click();
    EXPECT_NE(lists.result(), QDialog::Accepted);
    lists.lvList->topLevelItem(0)->setSelected(true);
    lists.btnOK->click();
    EXPECT_EQ(lists.result(), QDialog::Accepted);
    EXPECT_EQ(lists.StageEntry, stageEntry);
}
