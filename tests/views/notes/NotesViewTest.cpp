// The notes view: the rows of new and edited notes, ticking, sorting, deleting with its question, the detail
// panel, and the buttons that call or show a note's player.
#include "tests/views/DrawsViewFixture.h"

#include "model/players/PlayerRecords.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/notes/NotesView.h"
#include "views/players/PlayersView.h"

#include <QDateTime>

namespace {

// Each test puts notes straight into the tournament, has the view fill its list, and then compares
// the tree rows with the note records after a command. Data goes both ways: ShowNotes and NotesAdd
// turn records into rows, while ticks and deletions in the list change the records and fire the
// tournament's save and delete events. The properties dialog and the dialler are replaced by
// lambdas, and questions are answered by a prompter. Rows are addressed by position, so a test has
// to fill the list before it selects anything.
class NotesViewTest : public DrawsViewTest {
  protected:
    TNotesView& Notes() const { return Views->NotesView(); }
    TOrvaneListview* List() const { return Notes().lvNotes(); }
    // Writes the record only, so the list doesn't show the note until the view refills. Notes made
    // here share one time stamp, so that column can't decide their order.
    TNote* AddNote(const QString& text, TPlayer* player = nullptr, bool checked = false)
    {
        TNote* note = T->Notes->Add();
        note->FNote = text;
        note->FPlayer = player;
        note->FChecked = checked;
        note->FTimeStamp = EncodeDate(2026, 3, 2) + EncodeTime(10, 30, 0, 0);
        return note;
    }
    // Clears first so that exactly one row ends up selected. The row must exist, because
    // topLevelItem returns null outside the list and the last line dereferences it.
    void SelectRow(int row)
    {
        List()->clearSelection();
        List()->setCurrentItem(List()->topLevelItem(row));
        List()->topLevelItem(row)->setSelected(true);
    }
    // Reads the subject column in display order, so comparing the result checks the sort order as
    // well as the contents.
    QStringList Subjects() const
    {
        QStringList texts;
        for (int row = 0; row < List()->topLevelItemCount(); ++row)
            texts << List()->topLevelItem(row)->text(4);
        return texts;
    }
    // Lives as long as the test, so its messages add up over all steps. Tests therefore look at
    // the first message, the last one or the whole list.
    ScopedPrompter Prompter;
};

TEST_F(NotesViewTest, ANewNoteIsDueTodayAndShowsItsDateWithoutATime)
{
    // The afternoon hour matters: 15:45 is 0.65625 of a day, so a due date taken from the clock
    // without dropping its time would not equal the whole date expected below.
    ScopedClock clock(QDateTime(QDate(2026, 5, 14), QTime(15, 45)));
    int edited = 0;
    // Stands in for the dialog. It edits the new note in place and returns true, which keeps the
    // note.
    TScopedLauncher<TNotePropertiesLauncher> properties(NotePropertiesName(), [&](QWidget*, TNote* note) {
        ++edited;
        note->FNote = QStringLiteral("Call the referee");
        return true;
    });
    Notes().NotesAdd();
    ASSERT_EQ(T->Notes->Count(), 1);
    const TNote* note = (*T->Notes)[0];
    EXPECT_EQ(note->FDueDate, EncodeDate(2026, 5, 14));
    EXPECT_EQ(edited, 1);
    // The refill after the dialog shows the edited note.
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = List()->topLevelItem(0);
    EXPECT_EQ(row->text(2), DateToShortDayText(EncodeDate(2026, 5, 14)));
    EXPECT_FALSE(row->text(2).contains(QLatin1Char(':')));
    // The time stamp column does carry a time, so after the same date a space must follow. The due
    // date column above must not even contain a colon.
    EXPECT_TRUE(row->text(1).startsWith(DateToShortDayText(EncodeDate(2026, 5, 14)) + QLatin1Char(' ')));
    EXPECT_EQ(row->text(4), "Call the referee");
    EXPECT_GT(Host->StatusBarUpdates, 0);
}

TEST_F(NotesViewTest, ACancelledNewNoteIsDeletedAgain)
{
    // The older note shows that cancelling removes the new note and not simply some note in the
    // list.
    AddNote(QStringLiteral("kept"));
    Notes().ShowNotes();
    int deleted = 0;
    T->FOnDeleteNote = [&](TNote*) { ++deleted; };
    TScopedLauncher<TNotePropertiesLauncher> properties(NotePropertiesName(), [](QWidget*, TNote*) { return false; });
    Notes().NotesAdd();
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(T->Notes->Count(), 1);
    EXPECT_EQ(Subjects(), QStringList{"kept"});
}

TEST_F(NotesViewTest, TickingStrikesANoteGreyAndStoresIt)
{
    TNote* note = AddNote(QStringLiteral("Balls"));
    int saved = 0;
    // Hooked up before the first fill, so a fill that wrote its check boxes back would already
    // spoil the count of 1 expected after the first tick.
    T->FOnSaveNote = [&](TNote*) { ++saved; };
    Notes().ShowNotes();
    // This pointer is read again after both ticks, so ticking has to restyle the existing item.
    // Rebuilding the rows in the handler would leave it dangling.
    QTreeWidgetItem* row = List()->topLevelItem(0);
    EXPECT_FALSE(row->font(4).strikeOut());
    // Changing the state in code makes the tree widget emit itemChanged just as a user's click
    // does, and that brings the view's handler in.
    row->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(note->FChecked);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(row->font(4).strikeOut());
    EXPECT_EQ(row->foreground(4).color(), QColor(Qt::gray));
    EXPECT_TRUE(row->isSelected());
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(note->FChecked);
    EXPECT_EQ(saved, 2);
    EXPECT_FALSE(row->font(4).strikeOut());
    EXPECT_EQ(row->foreground(4).color(), QColor(Qt::black));
    // A refill changes nothing and stores nothing.
    Notes().ShowNotes();
    EXPECT_EQ(saved, 2);
}

TEST_F(NotesViewTest, SortingByTheCheckBoxGroupsOpenAndDoneNotes)
{
    AddNote(QStringLiteral("a"), nullptr, true);
    AddNote(QStringLiteral("b"));
    AddNote(QStringLiteral("c"), nullptr, true);
    AddNote(QStringLiteral("d"));
    Notes().ShowNotes();
    List()->SetSortColumn(0);
    List()->AlphaSort();
    // The unticked b and d come first, then the ticked a and c. Within each group the notes keep
    // the order in which they were added.
    EXPECT_EQ(Subjects(), QStringList({"b", "d", "a", "c"}));
    List()->SetSortColumn(4);
    List()->SetSortAscending(false);
    List()->AlphaSort();
    // Checks only that sorting again on another column keeps all four rows, not the order they end
    // in.
    EXPECT_EQ(Subjects().size(), 4);
}

TEST_F(NotesViewTest, DeletingAsksForTheSelectedNotesAndEmptiesTheDetails)
{
    TPlayer* player = AddPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    AddNote(QStringLiteral("first"), player);
    AddNote(QStringLiteral("second"));
    AddNote(QStringLiteral("third"));
    Notes().ShowNotes();
    SelectRow(0);
    EXPECT_EQ(Notes().edtNote()->toPlainText(), "first");
    EXPECT_EQ(Notes().lblNotePlayer()->text(), player->FormatName());
    EXPECT_FALSE(Notes().lblNoteDate()->text().isEmpty());
    // Adds a second row to the selection without clearing it, which is what turns the question
    // into its plural form with a count.
    List()->topLevelItem(1)->setSelected(true);
    // No: nothing goes.
    Prompter->Answers = {mrNo};
    Notes().NotesDelete();
    EXPECT_EQ(Prompter->Messages.value(0), "Delete 2 notes?");
    EXPECT_EQ(T->Notes->Count(), 3);
    // The one scripted No was used up by the first call, so this one goes through. The selection
    // has survived the refusal: 3 notes less the 2 selected leaves 1.
    Notes().NotesDelete();
    EXPECT_EQ(T->Notes->Count(), 1);
    EXPECT_EQ(Subjects(), QStringList({"third"}));
    // The third note has moved up to row 0 after the refill.
    SelectRow(0);
    Notes().NotesDelete();
    EXPECT_EQ(Prompter->Messages.last(), "Delete note?");
    EXPECT_EQ(T->Notes->Count(), 0);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_TRUE(Notes().edtNote()->toPlainText().isEmpty());
    EXPECT_TRUE(Notes().lblNotePlayer()->text().isEmpty());
    EXPECT_TRUE(Notes().lblNoteDueDate()->text().isEmpty());
}

TEST_F(NotesViewTest, DialButtonsCallTheNotesPlayerAndNeedASelection)
{
    TPlayer* player = AddPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    player->FPhone = QStringLiteral("010 1");
    player->FPhoneOffice = QStringLiteral("010 2");
    player->FMobile = QStringLiteral("06 3");
    AddNote(QStringLiteral("call"), player);
    AddNote(QStringLiteral("no player"));
    Notes().ShowNotes();
    QStringList dialled;
    // Records name and number together, so a right number dialled under a wrong name fails too.
    Notes().Dialer = [&](QWidget*, const QString& name, const QString& number) { dialled << name + "=" + number; };
    // Filling the list selects nothing, so both commands must stop at their message.
    Notes().DialHome();
    Notes().ShowPlayerButton();
    EXPECT_EQ(Prompter->Messages, QStringList({"Please select a note", "Please select a note"}));
    EXPECT_TRUE(dialled.isEmpty());
    SelectRow(0);
    Notes().DialHome();
    Notes().DialWork();
    Notes().DialMobile();
    const QString name = player->FormatName();
    // Each button reads its own field: home takes FPhone, work FPhoneOffice and mobile FMobile.
    EXPECT_EQ(dialled, QStringList({name + "=010 1", name + "=010 2", name + "=06 3"}));
    // A note without a player dials nothing and says nothing.
    SelectRow(1);
    Notes().DialMobile();
    EXPECT_EQ(dialled.size(), 3);
    // Still the two messages from the calls without a selection.
    EXPECT_EQ(Prompter->Messages.size(), 2);
}

TEST_F(NotesViewTest, ShowPlayerSelectsTheNotesPlayerInThePlayersView)
{
    // Comes before the wanted player, so a players view that merely lands on its first row would
    // not pass.
    AddPlayer(QStringLiteral("Jones"), QStringLiteral("Bob"));
    TPlayer* player = AddPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    AddNote(QStringLiteral("call"), player);
    // The window gives the players list its columns.
    Views->PlayersView().SetColumns({TPlayerViewColumn{QStringLiteral("Name"), 120, 1}});
    for (TPlayer* each : *T->Players)
        each->CopyToPlayersList();
    Views->LoadPlayers();
    Notes().ShowNotes();
    // The command does nothing without a selected note.
    Notes().NoteGotoSpeler();
    // Establishes that the players view isn't active yet, so the check after the second call
    // proves that the command switched to it.
    EXPECT_NE(Host->ActiveView(), viPlayers);
    SelectRow(0);
    Notes().NoteGotoSpeler();
    EXPECT_EQ(Host->ActiveView(), viPlayers);
    EXPECT_EQ(Views->PlayersView().SelectedPlayer(), player);
}

} // namespace
