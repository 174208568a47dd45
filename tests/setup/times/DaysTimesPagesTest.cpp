// The days and times pages hosted in a bare dialog, on a tournament file.
#include "setup/times/DaysTimesPages.h"
#include "model/matches/Matches.h"
#include "setup/times/MaakTijden.h"
#include "setup/times/StringGrid.h"
#include "tests/setup/SetupFileFixture.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ModalDialog.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {
// The pages as the tournament dialogs show them: two pages of one page control.
struct HostedPages {
    // Host is the parent of the tab control and of the pages object, so destroying Host deletes
    // both and no destructor is needed. Load runs last, once both pages sit in the tabs.
    HostedPages()
    {
        Tabs = new QTabWidget(&Host);
        Pages = new TDaysTimesPages(&Host);
        Tabs->addTab(Pages->tsDays, QStringLiteral("Days"));
        Tabs->addTab(Pages->tsTimes, QStringLiteral("Times"));
        Pages->Load();
    }
    // The serial and the slot cells of each grid row, "-" for a row of no day.
    QStringList Rows() const
    {
        QStringList rows;
        // Row 0 is the heading row, so the days start at row 1.
        for (int row = 1; row < Pages->sgTimes->RowCount(); ++row) {
            // The row's object is the date serial itself; 0 marks a row without a day.
            const double serial = Pages->sgTimes->RowObject(row);
            QStringList cells{serial == 0 ? QStringLiteral("-") : FormatDateTime(QStringLiteral("dd"), serial)};
            // Column 0 holds the label and is skipped. With four slots, a day on the 10th with two
            // times reads "10|09:00|10:00||": the two empty cells leave the trailing bars.
            for (int col = 1; col < Pages->sgTimes->ColCount(); ++col)
                cells << Pages->sgTimes->Cell(col, row);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Goes through the calendar and the button as a user would, so the check for a day already in
    // use and the calendar's move to the next day take part. The day is then on the pages only;
    // the model gets it in Store().
    void AddDate(int year, int month, int day)
    {
        Pages->MonthCalendar1->setSelectedDate(QDate(year, month, day));
        Pages->btnAddDay->click();
    }
    QDialog Host;
    QTabWidget* Tabs;
    TDaysTimesPages* Pages;
};
} // namespace

class DaysTimesPagesTest : public SetupFileTest {
  protected:
    void SetUp() override
    {
        SetupFileTest::SetUp();
        FInvariant.emplace(TFormatSettings::Invariant());
    }
    // Keeps date and time texts such as "09:00" independent of the machine's settings. It is
    // optional so that it can start in SetUp, after the base part, and it lasts as long as the
    // fixture.
    std::optional<ScopedFormatSettings> FInvariant;
};

TEST_F(DaysTimesPagesTest, AddingDaysKeepsRowsAndTimesTogether)
{
    // AddDay puts days in the tournament before the pages load, unlike AddDate on the pages, which
    // is why the model still counts 2 further down.
    AddDay(2026, 6, 10, {"09:00", "10:00"});
    AddDay(2026, 6, 12, {"11:00"});
    HostedPages p;
    // The calendar opens on the day after the last one: 12 June is the last, so 13.
    EXPECT_EQ(p.Pages->MonthCalendar1->selectedDate(), QDate(2026, 6, 13));
    EXPECT_EQ(p.Rows(), QStringList({"10|09:00|10:00||", "12|11:00|||"}));

    // The 8th comes before both loaded days, so its row goes in on top and the others shift down.
    // Each must take its times along, or the 8th would show those of the 10th.
    p.AddDate(2026, 6, 8);
    EXPECT_EQ(p.Rows(), QStringList({"08||||", "10|09:00|10:00||", "12|11:00|||"}));
    EXPECT_EQ(ColumnTexts(p.Pages->lvDays, 3), QStringList({"8", "10", "12"}));
    EXPECT_EQ(p.Pages->MonthCalendar1->selectedDate(), QDate(2026, 6, 9));

    // A later day fills the row after the others.
    p.AddDate(2026, 6, 14);
    EXPECT_EQ(p.Rows(), QStringList({"08||||", "10|09:00|10:00||", "12|11:00|||", "14||||"}));
    EXPECT_EQ(FTournament.TournamentDays->Count(), 2) << "added days wait for the store";

    p.AddDate(2026, 6, 10);
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("This day is already used in your tournament."));
    EXPECT_EQ(Prompter->Types.back(), TMsgDlgType::mtInformation);
    // The refused duplicate adds no line: still the 8th, 10th, 12th and 14th.
    EXPECT_EQ(p.Pages->lvDays->topLevelItemCount(), 4);
    EXPECT_EQ(p.Pages->MonthCalendar1->selectedDate(), QDate(2026, 6, 11)) << "the calendar moves on all the same";
}

TEST_F(DaysTimesPagesTest, EveryRowOfTheTimesGridIsADay)
{
    HostedPages p;
    // The day of each grid row.
    const auto days = [&p] {
        // Only the part before the first bar is kept: "09||||" gives "09".
        QStringList serials;
        for (const QString& row : p.Rows())
            serials << row.section(QLatin1Char('|'), 0, 0);
        return serials;
    };
    EXPECT_TRUE(p.Rows().isEmpty());
    p.AddDate(2026, 6, 10);
    EXPECT_EQ(days(), QStringList({"10"}));
    p.AddDate(2026, 6, 9);
    EXPECT_EQ(days(), QStringList({"09", "10"}));
    // Every row is labelled with its day.
    for (int row = 1; row < p.Pages->sgTimes->RowCount(); ++row)
        EXPECT_FALSE(p.Pages->sgTimes->Cell(0, row).isEmpty()) << row;
    SelectRow(p.Pages->lvDays, 0);
    Prompter->Answers = {mrYes};
    p.Pages->btnDeleteDay->click();
    EXPECT_EQ(days(), QStringList({"10"}));
}

TEST_F(DaysTimesPagesTest, DeletingADayRefusesScheduledDaysAndMovesRowsUp)
{
    TTournamentDay* played = AddDay(2026, 6, 10, {"09:00"});
    AddDay(2026, 6, 11, {"10:00"});
    AddDay(2026, 6, 12, {"11:00"});
    TMatch* match = FTournament.Matches->Add();
    // A play time is the date serial plus a fraction of a day: 9:00 adds 0.375. The day must be
    // found in use although this value is not equal to its FDate.
    match->FPlayTime = played->FDate + EncodeTime(9, 0, 0, 0);
    HostedPages p;

    SelectRow(p.Pages->lvDays, 0);
    p.Pages->btnDeleteDay->click();
    // The whole list is compared, so this also proves that a day in use is refused outright,
    // without first asking for confirmation.
    EXPECT_EQ(Prompter->Messages, QStringList({"This day cannot be deleted. It is assigned to one or more matches"}));
    EXPECT_EQ(FTournament.TournamentDays->Count(), 3);

    Prompter->Answers = {mrNo};
    SelectRow(p.Pages->lvDays, 1);
    p.Pages->btnDeleteDay->click();
    EXPECT_EQ(FTournament.TournamentDays->Count(), 3) << "No keeps the day";

    // The No has been used for the question before. No new answer is set here, and the prompter's
    // own answer lets the delete go through.
    SelectRow(p.Pages->lvDays, 1);
    p.Pages->btnDeleteDay->click();
    EXPECT_TRUE(Prompter->Messages.last().startsWith(QStringLiteral("Are you sure you want to delete day ")));
    EXPECT_EQ(FTournament.TournamentDays->Count(), 2) << "a deleted day leaves the model at once";
    // Deleting does not wait for Store() as adding does: the model and the stored rows both lose
    // the day at once.
    EXPECT_EQ(Count(QStringLiteral("tournamentday")), 2);
    // The row of the 12th moves up into the gap and keeps its 11:00.
    EXPECT_EQ(p.Rows(), QStringList({"10|09:00|||", "12|11:00|||"}));
    EXPECT_EQ(ColumnTexts(p.Pages->lvDays, 3), QStringList({"10", "12"}));
}

TEST_F(DaysTimesPagesTest, TimeCommandsNeedADay)
{
    HostedPages p;
    // Only the heading row: no row stands for a day that is not there.
    EXPECT_EQ(p.Pages->sgTimes->RowCount(), 1);
    // The times page is put in front first, so that the switch back to the days page at the end is
    // a real change.
    p.Tabs->setCurrentWidget(p.Pages->tsTimes);
    for (QPushButton* command : {p.Pages->btnOneDay, p.Pages->btnAllDays, p.Pages->btnCopyDays})
        command->click();
    const QString text = QStringLiteral("Please add some days to your tournament before defining playing times.");
    EXPECT_EQ(Prompter->Messages, QStringList({text, text, text}));
    EXPECT_EQ(p.Tabs->currentWidget(), p.Pages->tsDays) << "Copy shows the days";
}

// Days exist but no cell of the grid has been chosen yet: the commands take the first day instead of asking
// for days that are there.
TEST_F(DaysTimesPagesTest, TimeCommandsTakeTheFirstDayWhenNoCellIsChosen)
{
    AddDay(2026, 6, 10, {"09:00", "10:00"});
    AddDay(2026, 6, 11);
    HostedPages p;
    p.Tabs->setCurrentWidget(p.Pages->tsTimes);
    // Takes the current cell away, so the grid has no row from which to tell the day.
    p.Pages->sgTimes->setCurrentCell(-1, -1);
    // Starts at -1, so a dialog that never opened cannot pass for one with row 0 chosen.
    int copiedFrom = -1;
    // The first function opens the dialog, the second runs while it is open and has to close it
    // again. The result tells whether a dialog of that name appeared.
    EXPECT_TRUE(WithModalDialog(
        "frmCopyDays", [&] { p.Pages->btnCopyDays->click(); },
        [&](QDialog* d) {
            copiedFrom = static_cast<TfrmCopyDays*>(d)->lbFrom->currentRow();
            d->reject();
        }));
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join('|').toStdString();
    EXPECT_EQ(copiedFrom, 0) << "the first day is the one to copy from";
}

TEST_F(DaysTimesPagesTest, AnInvalidTimeKeepsTheCellCurrent)
{
    AddDay(2026, 6, 10);
    HostedPages p;
    TStringGrid* grid = p.Pages->sgTimes;
    // SetCurrent, like Cell and SetCell, takes the column before the row: (2, 1) is the second
    // slot of the first day.
    grid->SetCurrent(1, 1);
    // SetCell puts the text in without an editor and without a check; the check comes when the
    // current cell changes.
    grid->SetCell(1, 1, QStringLiteral("25:00"));
    grid->SetCurrent(2, 1);
    EXPECT_EQ(Prompter->Messages, QStringList({"\"25:00\" is not a valid time."}));
    EXPECT_EQ(grid->Col(), 1);
    // An empty time mask, with blanks on both sides of the colon, counts as unfilled and not as a
    // wrong time.
    grid->SetCell(1, 1, QStringLiteral("  :  "));
    grid->SetCurrent(2, 1);
    EXPECT_EQ(grid->Col(), 2) << "an unfilled cell may be left";
    EXPECT_EQ(Prompter->Messages.size(), 1);
}

namespace {
// Digits typed into an editor as the keyboard sends them.
void Type(QWidget* editor, const QString& digits)
{
    for (const QChar digit : digits) {
        // Qt numbers Key_0 to Key_9 in sequence, so adding the digit's value gives its key: '5'
        // becomes Key_5. For anything but a digit digitValue() is -1 and the key would be wrong.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
        QApplication::sendEvent(editor, &press);
    }
}
} // namespace

// A time typed in the cell's editor that is no time never reaches the cell: it is told once, Enter keeps the
// editor for the correction, and leaving it or Escape brings the cell's old time back.
TEST_F(DaysTimesPagesTest, ATimeTypedThatIsNoTimeIsToldOnceAndTheOldTimeComesBack)
{
    // Leave moves to the second slot and Return moves back to the first; Return is not the key,
    // which is Enter here.
    enum TStep { Type2500, Enter, Escape, Leave, Return };
    const char* const told = "\"25:00\" is not a valid time.";
    // Each Enter on the wrong time gives a message, leaving after an Enter adds none, and Escape
    // gives none. So typing, Enter, Enter, Leave makes 2, and typing, Escape, Leave makes 0.
    const struct {
        const char* Name;
        std::vector<TStep> Steps;
        int Messages;
        int Col; // the current cell's column at the end
    } cases[] = {
        {"leaving at once", {Type2500, Leave, Return, Leave}, 1, 2},
        {"Enter, then leaving", {Type2500, Enter, Leave, Return}, 1, 1},
        {"Enter twice asks twice", {Type2500, Enter, Enter, Leave}, 2, 2},
        {"Escape after Enter", {Type2500, Enter, Escape, Leave}, 1, 2},
        {"Escape at once", {Type2500, Escape, Leave}, 0, 2},
    };
    // Nothing is stored: each case starts from the file's times.
    AddDay(2026, 6, 10, {"09:00", "10:00"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HostedPages p;
        // The dialog has to be visible for the editor to take the focus.
        p.Host.show();
        p.Tabs->setCurrentWidget(p.Pages->tsTimes);
        TStringGrid* grid = p.Pages->sgTimes;
        // The prompter belongs to the fixture and outlives each case, so the messages of the case
        // before are dropped.
        Prompter->Messages.clear();
        grid->SetCurrent(1, 1);
        // The model leaves out the heading row and column, so its index (0, 0) is the grid's cell
        // (1, 1).
        const QModelIndex cell = grid->model()->index(0, 0);
        // Kept from step to step: Enter and Escape send their key to the editor opened by
        // Type2500, so that step has to come first in every case.
        QLineEdit* editor = nullptr;
        for (TStep step : c.Steps) {
            switch (step) {
            case Type2500:
                grid->edit(cell);
                editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
                ASSERT_NE(editor, nullptr);
                editor->setFocus();
                // With the old text selected, the digits replace 09:00 instead of being put in
                // between.
                editor->selectAll();
                Type(editor, QStringLiteral("2500"));
                // The colon is not typed; the editor supplies it.
                EXPECT_EQ(editor->text(), QStringLiteral("25:00"));
                break;
            case Enter:
                PressKey(editor, Qt::Key_Return);
                EXPECT_EQ(grid->indexWidget(cell), editor) << "the editor stays for the correction";
                break;
            case Escape:
                PressKey(editor, Qt::Key_Escape);
                EXPECT_EQ(grid->indexWidget(cell), nullptr);
                break;
            case Leave:
                grid->SetCurrent(2, 1);
                break;
            case Return:
                grid->SetCurrent(1, 1);
                break;
            }
            // Checked after every step, so also while the editor is still open and shows 25:00.
            EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("09:00")) << "nothing but a time reaches the cell";
        }
        // Lets queued events run before the counting, so that a message posted late is counted
        // too.
        QCoreApplication::processEvents();
        // QStringList(n, text) repeats the text n times; for 0 it is the empty list, so no message
        // at all is expected.
        EXPECT_EQ(Prompter->Messages, QStringList(c.Messages, QLatin1String(told)));
        EXPECT_EQ(grid->Col(), c.Col);
        EXPECT_EQ(grid->indexWidget(cell), nullptr);
        EXPECT_EQ(p.Rows(), QStringList({"10|09:00|10:00||"}));
    }
}

// A time typed that is a time is the cell's.
TEST_F(DaysTimesPagesTest, ATimeTypedIsTheCellsOnLeaving)
{
    AddDay(2026, 6, 10, {"09:00"});
    HostedPages p;
    p.Host.show();
    p.Tabs->setCurrentWidget(p.Pages->tsTimes);
    TStringGrid* grid = p.Pages->sgTimes;
    grid->SetCurrent(1, 1);
    const QModelIndex cell = grid->model()->index(0, 0);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    Type(editor, QStringLiteral("1030"));
    // Moving to the next slot is enough to take over the typed time; no Enter is pressed.
    grid->SetCurrent(2, 1);
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("10:30"));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join('|').toStdString();
}

TEST_F(DaysTimesPagesTest, StoringWritesDaysAndTimesThatReopen)
{
    // Stands for the profile's setting and is set before the new day is made, so that the day can
    // take it over.
    DayAllowsAvailability = true;
    // The file keeps slot times in rows of a location.
    AddLocation(QStringLiteral("Park"), 2);
    AddDay(2026, 6, 10);
    HostedPages p;
    p.AddDate(2026, 6, 11);
    TStringGrid* grid = p.Pages->sgTimes;
    // The slots are filled out of order on purpose: unfilled, 10:30, then 9:00 with a leading
    // blank. Storing sorts them and closes the gap, so the day reads 09:00, 10:30 and an empty
    // third slot.
    grid->SetCell(1, 1, QStringLiteral("  :  "));
    grid->SetCell(2, 1, QStringLiteral("10:30"));
    grid->SetCell(3, 1, QStringLiteral(" 9:00"));
    grid->SetCell(1, 2, QStringLiteral("12:00"));
    // Three slots per day instead of four, which is why each stored day below shows three places,
    // with "-" for an empty one.
    p.Pages->udTimes->setValue(3);
    p.Pages->Store();

    EXPECT_EQ(DayTimes(), QStringList({"10 09:00 10:30 -", "11 12:00 - -"}));
    // Item 1 is the 11th, the day added on the pages.
    EXPECT_TRUE(FTournament.TournamentDays->GetItem(1)->FAllowAvailability) << "a new day follows the profile";
    // Reads the tournament back, so the checks after it prove what was written and not what was
    // still in memory.
    Reopen();
    EXPECT_EQ(FTournament.TournamentDays->FNrOfTimesPerDay, 3);
    EXPECT_EQ(DayTimes(), QStringList({"10 09:00 10:30 -", "11 12:00 - -"}));
}

TEST_F(DaysTimesPagesTest, CopyAfterAnUnsavedDayCopiesBetweenTheChosenDates)
{
    AddDay(2026, 6, 10, {"09:00"});
    AddDay(2026, 6, 12, {"11:00", "12:00"});
    HostedPages p;
    // The unsaved 8th takes row 1 and pushes the 12th from row 2 to row 3, while the model still
    // holds two days. Row numbers and model positions no longer agree, so the copy has to go by
    // date.
    p.AddDate(2026, 6, 8);
    p.Pages->sgTimes->SetCurrent(1, 3); // 12 June
    const bool opened = WithModalDialog(
        "frmCopyDays", [&] { p.Pages->btnCopyDays->click(); },
        [](QDialog* d) {
            auto* dialog = static_cast<TfrmCopyDays*>(d);
            ASSERT_EQ(dialog->lbFrom->count(), 3) << "the grid's own days, the unsaved one too";
            double from = 0;
            ASSERT_TRUE(dialog->FromDay(from));
            EXPECT_EQ(from, EncodeDate(2026, 6, 12));
            // Clears all target days first, so that the 8th is the only one ticked.
            dialog->btnNone->click();
            dialog->lbTo->item(0)->setCheckState(Qt::Checked); // 8 June
            dialog->btnOK->click();
        });
    // An ASSERT inside the function above leaves only that function, so the test itself has to
    // check that the dialog opened.
    ASSERT_TRUE(opened);
    // The 8th gets both times of the 12th; the 10th was not ticked and keeps its own.
    EXPECT_EQ(p.Rows(), QStringList({"08|11:00|12:00||", "10|09:00|||", "12|11:00|12:00||"}));
}

TEST_F(DaysTimesPagesTest, GeneratorFillsTheCurrentDayOrEveryDay)
{
    AddDay(2026, 6, 10, {"13:00"});
    AddDay(2026, 6, 11, {"08:00"});
    HostedPages p;
    // Makes the 10th the current day, the one that btnOneDay works on.
    p.Pages->sgTimes->SetCurrent(1, 1);
    ASSERT_TRUE(WithModalDialog(
        "frmMaakTijden", [&] { p.Pages->btnOneDay->click(); },
        [](QDialog* d) {
            auto* dialog = static_cast<TfrmMaakTijden*>(d);
            EXPECT_EQ(dialog->ExistingTimes, QStringList({"13:00"}));
            EXPECT_EQ(dialog->udMaxTimes->value(), 4);
            dialog->rbAdd->setChecked(true);
            // The maximum includes the times already there: 13:00 takes one of the three places,
            // so only 09:00 and 10:15 are added, sorted in before it. The 11th is left alone.
            dialog->udMaxTimes->setValue(3);
            dialog->btnOK->click();
        }));
    EXPECT_EQ(p.Rows(), QStringList({"10|09:00|10:15|13:00|", "11|08:00|||"}));
    ASSERT_TRUE(WithModalDialog(
        "frmMaakTijden", [&] { p.Pages->btnAllDays->click(); },
        [](QDialog* d) {
            auto* dialog = static_cast<TfrmMaakTijden*>(d);
            // For all days at once adding is not offered, so the generated times replace what each
            // day had: 13:00 and 08:00 are both gone afterwards.
            EXPECT_FALSE(dialog->rbAdd->isEnabled());
            dialog->udMaxTimes->setValue(2);
            dialog->btnOK->click();
        }));
    EXPECT_EQ(p.Rows(), QStringList({"10|09:00|10:15||", "11|09:00|10:15||"}));
}
