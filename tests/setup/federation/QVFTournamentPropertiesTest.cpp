// The federation editions' tournament properties dialog on a tournament file: its menus per edition, the
// settings it reads and writes per edition, the events, days, times import and live-score commands.
#include "setup/federation/QVFTournamentProperties.h"
#include "database/DatamodSettings.h"
#include "draws/EventDraws.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "setup/lists/SetupListPages.h"
#include "setup/times/DaysTimesPages.h"
#include "setup/times/StringGrid.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/setup/SetupFileFixture.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <optional>
#include <set>

namespace {
// Reads the titles in the order of the menu, so comparing the result checks the order of the pages
// as well as their presence.
QStringList QvfMenuTitles(const TfrmQVFTournamentProperties& dialog)
{
    QStringList titles;
    for (int row = 0; row < dialog.lvMenu->count(); ++row)
        titles << dialog.lvMenu->item(row)->text();
    return titles;
}

// Hashes the content only, so two results are equal when the bytes are, whatever happened to the
// file's times. A file that cannot be opened gives an empty array.
QByteArray FileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// Runs each test on a tournament file under a chosen edition, 6 unless the test calls UseEdition.
// Tests change the model or the settings, open the dialog, work its controls directly and then
// read back the settings, the model or the reopened file.
class QVFTournamentPropertiesTest : public SetupFileTest {
  protected:
    // The edition is set before the base class sets up, so that everything the base does already
    // runs under it. TearDown goes the other way round.
    void SetUp() override
    {
        FEdition.emplace(6);
        SetupFileTest::SetUp();
    }
    void TearDown() override
    {
        SetupFileTest::TearDown();
        FEdition.reset();
    }
    // Emplacing destroys the previous scope before the next one is made, so two editions are never
    // in force at once. Call it before Open, because the dialog arranges its menu and controls for
    // the edition while it is being built.
    void UseEdition(int edition) { FEdition.emplace(edition); }
    std::unique_ptr<TfrmQVFTournamentProperties> Open() { return std::make_unique<TfrmQVFTournamentProperties>(); }
    // Presses OK and requires the dialog to accept. When it refuses, the failure text shows what
    // the prompter was told, which is usually the reason.
    void OK(TfrmQVFTournamentProperties& dialog)
    {
        dialog.Button1->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << Prompter->Messages.join(QLatin1Char('/')).toStdString();
    }
    // Counts stored rows instead of reading a value, so a setting that was never written can be
    // told from one stored with its default.
    int SettingRows(const char* name)
    {
        return Count(QStringLiteral("settings where name = '%1'").arg(QLatin1String(name)));
    }
    // Settings are spread over two tables, so a check that nothing was added has to count both.
    int AllSettingRows() { return Count(QStringLiteral("settings")) + Count(QStringLiteral("settingsfloat")); }
    // Adds a saved men's singles event. The draw size also serves as the maximum number of
    // entries, and 0 leaves both unset. CheckStages comes after the save, and tests that need
    // draws call BuildEventDraws on the result.
    TEvent* AddEvent(const QString& name, int maxAge = 0, int drawSize = 0)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = 1;
        event->FGender = 1;
        event->FMaxAge = maxAge;
        event->FMainDrawSize = drawSize;
        event->FMainMaxEntries = drawSize;
        event->Save();
        event->CheckStages();
        return event;
    }
    // Optional, so that a test can replace the edition and TearDown can end it at a set moment,
    // after the base class has finished.
    std::optional<ScopedEdition> FEdition;
};

TEST_F(QVFTournamentPropertiesTest, MenuFollowsTheEdition)
{
    const struct {
        int Edition;
        QStringList Menu;
    } cases[] = {
        {6, {"Info", "Masters", "Events", "Days", "Times", "Courts", "Officials", "EntryFee", "Settings"}},
        {1, {"Info", "Mens", "Womens", "Events", "Days", "Courts", "Officials", "Prize Money", "Livescore"}},
        {2, {"Info", "Boys", "Girls", "Events", "Days", "Courts", "Officials"}},
        {5, {"Info", "Categories", "Events", "Days", "Courts", "Officials"}},
        {7, {"Info", "Wheelchair", "Events", "Days", "Courts", "Officials", "Livescore"}},
        {8, {"Info", "Beach", "Events", "Days", "Courts", "Officials"}},
    };
    // Each pass opens its own dialog, which is destroyed at the end of the pass, before the next
    // edition is set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        UseEdition(c.Edition);
        auto dialog = Open();
        EXPECT_EQ(QvfMenuTitles(*dialog), c.Menu);
        EXPECT_EQ(dialog->CurrentPage(), qpInfo);
        EXPECT_EQ(dialog->lvEvent->columnCount(), c.Edition == 1 ? 5 : 6);
        // The dialog is never shown, so isVisible would be false for every control. isHidden tells
        // whether the dialog itself has hidden the control.
        EXPECT_EQ(!dialog->Button5->isHidden(), c.Edition == 8);
        EXPECT_EQ(!dialog->btnPick->isHidden(), c.Edition == 7 || c.Edition == 8);
        EXPECT_EQ(!dialog->Courts->btnAdd->isHidden(), c.Edition != 1 && c.Edition != 2);
        EXPECT_EQ(!dialog->cbRegion->isHidden(), c.Edition == 1);
    }
}

TEST_F(QVFTournamentPropertiesTest, PagesOfTheGeneralDialogOpenTheirCounterparts)
{
    // Several pages of the general dialog share one target, as the address and round robin pages
    // both lead to Info. Numbers outside the range, here -1 and 99, also fall back to Info.
    const std::pair<int, int> map[] = {{tpInfo, qpInfo},
                                       {tpAddress, qpInfo},
                                       {tpDivision, qpEvents},
                                       {tpEvents, qpEvents},
                                       {tpDays, qpDays},
                                       {tpTimes, qpTimes},
                                       {tpLocations, qpCourts},
                                       {tpRoundRobins, qpInfo},
                                       {tpDrawFormat, qpOfficials},
                                       {tpOfficials, qpInfo},
                                       {-1, qpInfo},
                                       {99, qpInfo}};
    for (const auto& [general, federation] : map)
        EXPECT_EQ(QVFPageOfTournamentPage(general), federation) << general;
    auto dialog = Open();
    dialog->ShowPage(QVFPageOfTournamentPage(4));
    EXPECT_EQ(dialog->CurrentPage(), qpDays);
    // Asking for a page outside the edition's menu changes nothing, so the Days page opened just
    // before stays in front.
    dialog->ShowPage(qpLivescore); // not in the seniors menu
    EXPECT_EQ(dialog->CurrentPage(), qpDays);
}

TEST_F(QVFTournamentPropertiesTest, CancelWritesNoSetting)
{
    // Counted before the dialog opens, so a setting written merely by opening it would also be
    // noticed.
    const int before = AllSettingRows();
    auto dialog = Open();
    dialog->edtTournament->setText(QStringLiteral("Changed"));
    // A second change on another page, so that Cancel is tested for the days and times part as
    // well as for the Info page.
    dialog->DaysTimes->udTimes->setValue(7);
    dialog->Button2->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(AllSettingRows(), before);
    EXPECT_EQ(SettingRows("Tournament"), 0);
}

TEST_F(QVFTournamentPropertiesTest, ExchangeRateIsRoundedBeforeTheZeroTest)
{
    auto dialog = Open();
    dialog->edtTournament->setText(QStringLiteral("Open"));
    // Rounded to four decimals 0.00004 becomes 0 and must be refused, although the number typed is
    // greater than 0. The text is made with the current locale because the field is read in the
    // user's format.
    dialog->edtExchangeRate->setText(QLocale().toString(0.00004, 'f', 5));
    dialog->Button1->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ASSERT_FALSE(Prompter->Messages.isEmpty());
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please enter a valid exchange rate."));
    EXPECT_EQ(dialog->CurrentPage(), qpPrizeMoney) << "the page comes forward although the menu lacks it";
    // The refusal has to come before the first write: the tournament name, valid in itself, must
    // not be stored either.
    EXPECT_EQ(SettingRows("Tournament"), 0);

    // The smallest rate that survives the rounding. The same dialog is used again, so this also
    // shows that a refused OK can be corrected and repeated.
    dialog->edtExchangeRate->setText(QLocale().toString(0.0001, 'f', 4));
    OK(*dialog);
    EXPECT_EQ(ReadSettingString(QStringLiteral("Tournament"), QString()), QStringLiteral("Open"));
    EXPECT_EQ(SettingRows("CurrencyMens"), 0) << "only the professional edition writes it";
    EXPECT_EQ(SettingRows("ExchangeRateMens"), 0);
    // The number of times was not touched in this test, yet OK stores it, with 4 as its value.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrTimes"), 0), 4);
}

TEST_F(QVFTournamentPropertiesTest, ProfessionalWritesTheWomensCurrencyAsTheMens)
{
    UseEdition(1);
    // The women's information has to be in place before the dialog opens, since the dialog fills
    // its prize money box from it.
    TTournamentInformation* womens = FTournament.TournamentInformations->Add();
    womens->FPrizeMoney = 25000;
    FTournament.WomensInformation = womens;
    auto dialog = Open();
    EXPECT_EQ(dialog->cbWomensPrizeMoney->currentIndex(), -1) << "25000 is no choice";
    // One currency field and one rate field serve both sides; the checks below expect the same
    // values under the Mens and the Womens keys.
    dialog->edtCurrency->setText(QStringLiteral("GBP"));
    dialog->edtExchangeRate->setText(QLocale().toString(1.25, 'f', 2));
    dialog->edtMensTournamentID->setText(QStringLiteral("M-1"));
    OK(*dialog);
    EXPECT_EQ(ReadSettingString(QStringLiteral("CurrencyMens"), QString()), QStringLiteral("GBP"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("CurrencyWomens"), QString()), QStringLiteral("GBP"));
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("ExchangeRateMens"), Currency()), Currency::FromDouble(1.25));
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("ExchangeRateWomens"), Currency()), Currency::FromDouble(1.25));
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentIDMens"), QString()), QStringLiteral("M-1"));
    // The box shows no choice for 25000, so OK must keep the amount it found instead of storing a
    // value derived from index -1.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PrizeMoneyWomens"), -1), 25000) << "an unlisted amount survives";
    // The default of -1 tells a stored 0 from a missing row: no men's information was added, and 0
    // is still written.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PrizeMoneyMens"), -1), 0);

    // The EUR table fixes the payment currency.
    WriteSettingInteger(QStringLiteral("PrizeMoneyCurrency"), 1);
    auto again = Open();
    EXPECT_EQ(again->cbPrizemoneyTable->currentText(), QStringLiteral("EUR"));
    EXPECT_EQ(again->edtCurrency->text(), QStringLiteral("EUR"));
    EXPECT_FALSE(again->edtCurrency->isEnabled());
}

TEST_F(QVFTournamentPropertiesTest, JuniorsImportLockKeepsTheBoysKeyAndHospitality)
{
    UseEdition(2);
    // These settings make the boys' side look imported before the dialog opens. Only the Mens keys
    // are set, so the girls' fields must stay open for editing.
    WriteSettingBool(QStringLiteral("ImportCompleteMens"), true);
    WriteSettingString(QStringLiteral("TournamentIDMens"), QStringLiteral("B-7"));
    WriteSettingBool(QStringLiteral("HospitalityMens"), true);
    auto dialog = Open();
    EXPECT_TRUE(dialog->edtBoysTournamentID->isReadOnly());
    EXPECT_FALSE(dialog->chkBoysHospitality->isEnabled());
    EXPECT_FALSE(dialog->edtGirlsTournamentID->isReadOnly());
    EXPECT_EQ(dialog->edtBoysTournamentID->text(), QStringLiteral("B-7"));
    EXPECT_TRUE(dialog->chkBoysHospitality->isChecked());
    dialog->edtGirlsTournamentID->setText(QStringLiteral("G-1"));
    // OK runs over locked controls as well. The stored key and the hospitality flag must come
    // through unchanged while the girls' new key is written beside them.
    OK(*dialog);
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentIDMens"), QString()), QStringLiteral("B-7"));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("HospitalityMens"), false));
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentIDWomens"), QString()), QStringLiteral("G-1"));
    // This edition must leave the setting out altogether, so the check is for no row and not for a
    // false value.
    EXPECT_EQ(SettingRows("ShowLocationInDraws"), 0);
}

TEST_F(QVFTournamentPropertiesTest, RegionalCategoriesBecomeTheEventsGradings)
{
    UseEdition(5);
    // The upper age ties an event to its category: two events at 14 must change together, the one
    // at 12 must follow its own box, and the one without an age belongs to none.
    TEvent* u12 = AddEvent(QStringLiteral("BS12"), 12);
    TEvent* u14a = AddEvent(QStringLiteral("BS14"), 14);
    TEvent* u14b = AddEvent(QStringLiteral("GS14"), 14);
    TEvent* open = AddEvent(QStringLiteral("Open"), 0);
    // A grading that differs from the default 3 and from the 2 chosen below, so any overwriting of
    // the open event would show.
    open->FGrading = 7;
    auto dialog = Open();
    EXPECT_EQ(dialog->cbCategory14->currentText(), QStringLiteral("Category 3")) << "3 by default";
    // The choice is found by its text, so the test does not depend on the order of the list.
    dialog->cbCategory14->setCurrentIndex(dialog->cbCategory14->findText(QStringLiteral("Category 2")));
    OK(*dialog);
    EXPECT_EQ(u14a->FGrading, 2);
    EXPECT_EQ(u14b->FGrading, 2);
    EXPECT_EQ(u12->FGrading, 3);
    EXPECT_EQ(open->FGrading, 7);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Category14"), 0), 2);
    // No event has the upper age 16, yet its category is stored with the default.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Category16"), 0), 3);
}

TEST_F(QVFTournamentPropertiesTest, FeesAreStoredWithoutSignAndInTheUsersFormat)
{
    // In this locale the comma is the decimal sign and the point groups thousands, so 1.234,5 is
    // 1234.5. It must be in force before the dialog opens and stay so until OK has read the
    // fields.
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    FTournament.FFeeType = 1;
    auto dialog = Open();
    EXPECT_FALSE(dialog->grpFeeType->isHidden());
    // The sign is dropped: -12,50 is stored as 12.5.
    dialog->edtFee1->setText(QStringLiteral("-12,50"));
    dialog->edtFee2->setText(QStringLiteral("abc"));
    dialog->edtFee3->setText(QStringLiteral("1.234,5"));
    OK(*dialog);
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("Fee1"), Currency()), Currency::FromDouble(12.5));
    // The default of 9 differs from the expected 0, so this proves that the unreadable text was
    // stored as zero and not simply left out.
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("Fee2"), Currency(9)), Currency());
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("Fee3"), Currency()), Currency::FromDouble(1234.5));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("FeeType"), -1), 1);

    // The box cannot show type 5 and has no current choice. OK must then write back the 5 and not
    // the -1 of the empty box.
    FTournament.FFeeType = 5; // no choice of the list
    auto again = Open();
    EXPECT_EQ(again->cbFeeType->currentIndex(), -1);
    OK(*again);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("FeeType"), -1), 5);
}

TEST_F(QVFTournamentPropertiesTest, LeavingANameFieldBlanksForbiddenCharactersOfTheInfoName)
{
    auto dialog = Open();
    // sendEvent delivers at once and does not take ownership, so one event on the stack can be
    // used for each field in turn.
    QFocusEvent leave(QEvent::FocusOut);
    // Nine forbidden characters, each replaced by one blank. The first one leaves a blank at the
    // start, so the result is not trimmed.
    dialog->edtTournament->setText(QStringLiteral("/a\"b*c:d<e>f?g\\h|i"));
    QApplication::sendEvent(dialog->edtTournament, &leave);
    EXPECT_EQ(dialog->edtTournament->text(), QStringLiteral(" a b c d e f g h i"));
    dialog->edtTournament->setText(QStringLiteral("a/b"));
    dialog->edtMensTournamentName->setText(QStringLiteral("x/y"));
    // Leaving the men's name field cleans the Info name and not its own text: a/b becomes a b,
    // while x/y keeps its slash.
    QApplication::sendEvent(dialog->edtMensTournamentName, &leave);
    EXPECT_EQ(dialog->edtTournament->text(), QStringLiteral("a b"));
    EXPECT_EQ(dialog->edtMensTournamentName->text(), QStringLiteral("x/y"));
}

TEST_F(QVFTournamentPropertiesTest, DaysAreAddedOnceAndCopiedToAll)
{
    auto dialog = Open();
    // Without days Copy is refused and the Days page comes forward.
    dialog->ShowPage(qpTimes);
    dialog->DaysTimes->btnCopyDays->click();
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("Please add some days to your tournament before defining playing times."));
    EXPECT_EQ(dialog->CurrentPage(), qpDays);

    TDaysTimesPages& pages = *dialog->DaysTimes;
    // The later day is added first, so that the order in the grid can be told apart from the order
    // of adding.
    pages.MonthCalendar1->setSelectedDate(QDate(2026, 7, 2));
    pages.btnAddDay->click();
    // The second click on the same date must be refused with a message; the count of two days
    // below shows that it added nothing.
    pages.btnAddDay->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("This day is already used in your tournament."));
    EXPECT_EQ(pages.MonthCalendar1->selectedDate(), QDate(2026, 7, 2)) << "the calendar keeps its date";
    pages.MonthCalendar1->setSelectedDate(QDate(2026, 7, 1));
    pages.btnAddDay->click();
    EXPECT_EQ(pages.lvDays->topLevelItemCount(), 2);
    EXPECT_EQ(pages.sgTimes->RowObject(1), EncodeDate(2026, 7, 1)) << "the earlier day comes first";
    // SetCell takes the column first and then the row. Row 1 is the first day, so these are the
    // first two times of 1 July.
    pages.sgTimes->SetCell(1, 1, QStringLiteral("09:00"));
    pages.sgTimes->SetCell(2, 1, QStringLiteral("11:30"));
    // The current row is the source of the copy, here 1 July. Its times must then appear in row 2.
    pages.sgTimes->SetCurrent(1, 1);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    Prompter->Answers = {mrYes};
    pages.btnCopyDays->click();
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("Are you sure you want to copy the times from the selected day to all days?"));
    EXPECT_EQ(pages.sgTimes->Cell(1, 2), QStringLiteral("09:00"));
    EXPECT_EQ(pages.sgTimes->Cell(2, 2), QStringLiteral("11:30"));
    EXPECT_EQ(FTournament.TournamentDays->Count(), 0) << "nothing is saved before OK";

    // Stored times are kept per slot and location, so the tournament gets a location before OK
    // saves the days.
    AddLocation(QStringLiteral("Park"), 2);
    OK(*dialog);
    for (TTournamentDay* day : *FTournament.TournamentDays)
        EXPECT_FALSE(day->FAllowAvailability);
    // Reads the file again, so the comparison is with what was stored and not with the objects in
    // memory. The two slots left empty appear as dashes.
    Reopen();
    EXPECT_EQ(DayTimes(), QStringList({"01 09:00 11:30 - -", "02 09:00 11:30 - -"}));
}

// The tournament is first built as the file to import from, saved and copied. Its times are then
// cleared in memory, so any time seen in the grid afterwards must come from the copy.
TEST_F(QVFTournamentPropertiesTest, ImportTakesEachSlotOnceAndLeavesTheOtherFileAlone)
{
    // The other file: two locations, three days of four slots.
    TLocation* park = AddLocation(QStringLiteral("Park"), 1);
    TLocation* hall = AddLocation(QStringLiteral("Hall"), 1);
    // The days are added out of order, 3, 1 and 2 July, while the grid is expected to list them by
    // date.
    AddDay(2026, 7, 3, {"08:00", "09:00", "10:00", "11:00"});
    AddDay(2026, 7, 1, {"12:00", "13:00", "14:00", "15:00"});
    // The empty second slot must keep its place. It arrives as 00:00 between 16:00 and 17:00, and
    // the later times do not move up.
    AddDay(2026, 7, 2, {"16:00", "", "17:00", "18:00"});
    for (TTournamentDay* day : *FTournament.TournamentDays)
        for (TTournamenttime* slot : *day->FTournamentTimes) {
            // Both locations get a capacity in every slot, which gives each slot two stored rows.
            // An import that copied row by row would show each time twice.
            slot->SetLocationCapacity(park, 1);
            slot->SetLocationCapacity(hall, 1);
        }
    // The times and their number have to be in the file before it is copied, since the copy is all
    // the import can read.
    FModule.SaveTournamentTimes();
    WriteSettingInteger(QStringLiteral("NrTimes"), 4);
    // Three days of four slots at two locations make 24 rows, which the import must bring back to
    // 12 cells.
    ASSERT_EQ(Count(QStringLiteral("tournamenttime")), 24) << "one row per slot and location";
    const QString other = FDir.filePath(QStringLiteral("other.zj"));
    ASSERT_TRUE(QFile::copy(FModule.ADOConnection1.FileName(), other));
    // Taken before the import, so that any write to the other file while it is being read would
    // change the later hash.
    const QByteArray hash = FileHash(other);

    // This tournament: three days, the times cleared.
    for (TTournamentDay* day : *FTournament.TournamentDays)
        for (TTournamenttime* slot : *day->FTournamentTimes)
            slot->FTime = 0;
    // Two slots here against four in the other file, so the 4 found after the import can only have
    // been taken from there.
    FTournament.TournamentDays->SetNrOfTimesPerDay(2);
    auto dialog = Open();
    ScopedFileChooser chooser;
    // Stands in for the user's choice: the next file dialog returns this path without a window.
    chooser->Answers = {other};
    dialog->Button3->click();
    EXPECT_EQ(dialog->DaysTimes->udTimes->value(), 4);
    QStringList rows;
    // Row 0 and column 0 are headings, so days and slots both count from 1.
    for (int row = 1; row <= 3; ++row) {
        QStringList cells;
        for (int col = 1; col <= 4; ++col)
            cells << dialog->DaysTimes->sgTimes->Cell(col, row);
        rows << cells.join(QLatin1Char(' '));
    }
    EXPECT_EQ(rows, QStringList({"12:00 13:00 14:00 15:00", "16:00 00:00 17:00 18:00", "08:00 09:00 10:00 11:00"}));
    EXPECT_EQ(FileHash(other), hash) << "the other file keeps its bytes";
    // The import fills the grid only; the model still has the cleared times until OK is pressed.
    for (TTournamentDay* day : *FTournament.TournamentDays)
        EXPECT_FALSE(day->FTournamentTimes->GetItem(0)->HasTime()) << "nothing is saved before OK";

    // A file that is no tournament file.
    const QString text = FDir.filePath(QStringLiteral("notes.zj"));
    {
        // The block closes the file, so its text is on disk before the import opens it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("these are no times\n");
    }
    chooser->Answers = {text};
    dialog->Button3->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("%1 is not a tournament file.").arg(text));
    // The refused file must leave the times of the earlier import in the grid.
    EXPECT_EQ(dialog->DaysTimes->sgTimes->Cell(1, 1), QStringLiteral("12:00"));
}

TEST_F(QVFTournamentPropertiesTest, EventCommands)
{
    // Edition 8 is the one whose dialog shows Button5, the delete command used below.
    UseEdition(8);
    TEvent* event = AddEvent(QStringLiteral("Mixed"), 0, 8);
    BuildEventDraws(event);
    // The draws are remembered by their IDs, as draws that were rebuilt would be new objects even
    // if they looked the same.
    std::set<int> ids;
    for (TDraw* draw : *event->FDraws)
        ids.insert(draw->ID());
    ASSERT_FALSE(ids.empty());
    auto dialog = Open();
    ASSERT_EQ(dialog->lvEvent->topLevelItemCount(), 1);
    EXPECT_EQ(dialog->lvEvent->topLevelItem(0)->text(3), QStringLiteral("8"));
    int opened = 0;
    // Replaces the event's own dialog. It returns true as OK would but changes nothing, so the
    // draws must not be rebuilt merely because the event was confirmed.
    dialog->OpenEvent = [&](TEvent*, QTreeWidget*) {
        ++opened;
        return true;
    };
    dialog->lvEvent->setCurrentItem(dialog->lvEvent->topLevelItem(0));
    dialog->Button4->click();
    EXPECT_EQ(opened, 1);
    std::set<int> after;
    for (TDraw* draw : *event->FDraws)
        after.insert(draw->ID());
    EXPECT_EQ(after, ids) << "an unchanged event keeps its draws";

    // Written while the dialog is open, so the edit command has to look at the setting when
    // clicked. The counter staying at 1 shows that the event dialog was not reached.
    WriteSettingBool(QStringLiteral("BlockEventEdit"), true);
    dialog->lvEvent->setCurrentItem(dialog->lvEvent->topLevelItem(0));
    dialog->Button4->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Sorry, event editing is not allowed in this tournament"));
    EXPECT_EQ(opened, 1);

    TEntry* entry = FTournament.Entries->Add();
    // One entry is enough to block deletion, and it is refused with a message before any question
    // is asked.
    entry->SetEvent(event);
    dialog->lvEvent->setCurrentItem(dialog->lvEvent->topLevelItem(0));
    dialog->Button5->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("This event still has entries."));
    EXPECT_EQ(FTournament.Events->Count(), 1);
    // The entry is taken off the event before it is deleted, which leaves the event without
    // entries for the next attempt.
    entry->SetEvent(nullptr);
    entry->Delete();

    Prompter->Answers = {mrYes};
    dialog->lvEvent->setCurrentItem(dialog->lvEvent->topLevelItem(0));
    dialog->Button5->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to delete event Mixed?"));
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_EQ(FTournament.Draws->Count(), 0) << "the draws go first";
    EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 0);
}

TEST_F(QVFTournamentPropertiesTest, PickedEventsReadGenderAndTypeIgnoringCase)
{
    UseEdition(7);
    // A throwaway event shows which gender a new event starts with, so the last check need not
    // assume a number. It is deleted at once to keep the count and the positions below right.
    TEvent* probe = FTournament.Events->Add();
    const int defaultGender = probe->FGender;
    probe->Delete();
    auto dialog = Open();
    // Each row holds texts: name, gender, type, then the lower and upper age in the last two
    // places. Case does not matter, so QUAD gives gender 7 and singles gives type 1. An x as age
    // becomes 0, and so does the fee text abc.
    dialog->AddPickedEvents({{QStringLiteral("Quad Singles 2"), QStringLiteral("QUAD"), QStringLiteral("singles"),
                              QString(), QStringLiteral("0"), QStringLiteral("x")},
                             {QStringLiteral("Open"), QStringLiteral("any gender"), QStringLiteral("Doubles"),
                              QString(), QStringLiteral("12"), QStringLiteral("18")},
                             {QStringLiteral("Other"), QStringLiteral("nobody"), QStringLiteral("Singles"), QString(),
                              QString(), QString()}},
                            QStringLiteral("abc"));
    ASSERT_EQ(FTournament.Events->Count(), 3);
    TEvent* quad = FTournament.Events->GetItem(0);
    EXPECT_EQ(quad->FGender, 7);
    EXPECT_EQ(quad->FEventType, 1);
    EXPECT_EQ(quad->FGrading, 4);
    EXPECT_EQ(quad->FMaxAge, 0);
    EXPECT_EQ(quad->FFee, Currency());
    TEvent* open = FTournament.Events->GetItem(1);
    EXPECT_EQ(open->FGender, 6);
    EXPECT_EQ(open->FEventType, 2);
    EXPECT_EQ(open->FMinAge, 12);
    EXPECT_EQ(open->FMaxAge, 18);
    EXPECT_EQ(open->FGrading, 3);
    EXPECT_EQ(FTournament.Events->GetItem(2)->FGender, defaultGender) << "an unknown gender keeps the default";
    EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 3);
}

TEST_F(QVFTournamentPropertiesTest, LivescoreSetsEveryMatchOfTheCheckedRoundsInOneCommit)
{
    UseEdition(1);
    TEvent* event = AddEvent(QStringLiteral("Singles"), 0, 8);
    BuildEventDraws(event);
    auto dialog = Open();
    ASSERT_GE(dialog->lvRound->topLevelItemCount(), 2);
    int commits = 0;
    // The original handler is kept and called from the counting one, so the commits still happen;
    // without that call the flags could not be checked in the file later.
    const auto commit = FTournament.FOnCommitTransaction;
    FTournament.FOnCommitTransaction = [&] {
        ++commits;
        commit();
    };
    // No checked row: an empty commit.
    dialog->btnLivescoreOn->click();
    // Even with nothing checked the command runs one commit, so the second click must bring the
    // count to exactly 2, however many matches it sets.
    EXPECT_EQ(commits, 1);

    std::set<int> rounds;
    const TDraw* stageDraw = nullptr;
    for (int row = 0; row < 2; ++row) {
        QTreeWidgetItem* item = dialog->lvRound->topLevelItem(row);
        item->setCheckState(0, Qt::Checked);
        // Each row of the list carries a pointer to a match of its round. The round number and the
        // draw are taken from that match, so the test need not know how rounds are numbered.
        TMatch* roundMatch = static_cast<TMatch*>(item->data(0, Qt::UserRole).value<void*>());
        rounds.insert(roundMatch->FRoundNr);
        stageDraw = roundMatch->FDraw;
    }
    dialog->btnLivescoreOn->click();
    EXPECT_EQ(commits, 2);
    int on = 0;
    // Runs over all the event's draws, skipping positions that are not matches and draws of
    // another stage. What remains must have the flag exactly when its round was checked, so the
    // final stays at 0.
    for (TDraw* draw : *event->FDraws)
        for (TMatch* match : *draw->FMatches)
            if (!match->IsMatch() || !draw->IsSameStage(stageDraw))
                continue;
            else if (rounds.count(match->FRoundNr)) {
                EXPECT_EQ(match->FLivescore, 1) << match->FRoundNr;
                ++on;
            } else {
                EXPECT_EQ(match->FLivescore, 0) << match->FRoundNr;
            }
    EXPECT_EQ(on, 6) << "four quarter-finals and two semi-finals";
    // The flags reach the file.
    Reopen();
    int stored = 0;
    // Adds up the flags of all matches in the reopened file. A total of 6 also shows that no match
    // of another stage or round was set.
    for (TMatch* match : *FTournament.Matches)
        stored += match->FLivescore;
    EXPECT_EQ(stored, 6);
}

TEST_F(QVFTournamentPropertiesTest, CourtsPageAddsNumberedLocationsAndKeepsOne)
{
    AddLocation(QStringLiteral("Park"), 2);
    auto dialog = Open();
    TLocationListPage& courts = *dialog->Courts;
    ASSERT_EQ(courts.List->topLevelItemCount(), 1);
    EXPECT_EQ(courts.List->topLevelItem(0)->text(1), QStringLiteral("2"));
    QString named;
    // Stands in for the location dialog and cancels it. The new location already has its name when
    // the dialog opens, and the number follows from the one location present. The dialog is also
    // handed the times grid of the Days and Times pages.
    courts.OpenLocation = [&](TLocation* location, TStringGrid* grid) {
        named = location->FName;
        EXPECT_EQ(grid, dialog->DaysTimes->sgTimes);
        return false;
    };
    courts.btnAdd->click();
    EXPECT_EQ(named, QStringLiteral("Location 2"));
    EXPECT_EQ(FTournament.Locations->Count(), 1) << "cancelled without courts: removed again";

    // Park is the last location left, because the cancelled one was removed, so deleting it must
    // be refused.
    courts.Select(FTournament.Locations->GetItem(0));
    courts.btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("This location can not be deleted, you need at least 1 location."));
    EXPECT_FALSE(dialog->Officials->btnInsertOfficial->isEnabled()) << "the official dialogs are not registered";
}

TEST_F(QVFTournamentPropertiesTest, PickersAndOfficialDialogsComeThroughTheirLaunchers)
{
    UseEdition(8);
    {
        // Opened before any launcher is registered. The block ends this dialog, so the later one
        // is built with the launchers in place.
        auto dialog = Open();
        EXPECT_FALSE(dialog->btnPick->isEnabled()) << "no event picker registered";
        EXPECT_FALSE(dialog->Officials->btnInsertOfficial->isEnabled());
    }
    // The launchers stay registered until the end of the test, when their scopes end and take them
    // away again. This one adds an event itself and reports OK, as the picker by category works on
    // the tournament directly.
    TScopedLauncher<TEventPickerByCategoryLaunch> byCategory(EventPickerByCategoryLauncher, [this](QWidget*) {
        AddEvent(QStringLiteral("From the category picker"));
        return true;
    });
    // This picker does not touch the tournament: it hands back rows and a fee as text, and the
    // dialog makes the events from them.
    TScopedLauncher<TEventPickerLaunch> picker(EventPickerLauncher,
                                               [](QWidget*, QList<TPickedEvent>& rows, QString& fee) {
                                                   rows = {{QStringLiteral("Picked"), QStringLiteral("Women"),
                                                            QStringLiteral("Doubles"), QString(), QString(),
                                                            QString()}};
                                                   // Written in the current locale, because the dialog
                                                   // reads the fee in the user's format.
                                                   fee = QLocale().toString(7.5, 'f', 2);
                                                   return true;
                                               });
    TScopedLauncher<TOfficialPropertiesLaunch> official(OfficialPropertiesLauncher, [](TOfficial*) { return false; });
    // Returns no chosen official but asks for a new one. The properties launcher above then
    // cancels that official's dialog, which is why none may remain.
    TScopedLauncher<TInsertOfficialLaunch> insert(InsertOfficialLauncher, [](TOfficial*& added, bool& createNew) {
        added = nullptr;
        createNew = true;
        return false;
    });
    auto dialog = Open();
    dialog->PickByCategory();
    ASSERT_EQ(dialog->lvEvent->topLevelItemCount(), 1) << "the list is read again after the picker's OK";
    ASSERT_TRUE(dialog->btnPick->isEnabled());
    // One row was picked, so the count goes from 1 to 2 and the new event stands at position 1,
    // with Women read as gender 2 and the fee as 7.5.
    dialog->btnPick->click();
    ASSERT_EQ(FTournament.Events->Count(), 2);
    EXPECT_EQ(FTournament.Events->GetItem(1)->FGender, 2);
    EXPECT_EQ(FTournament.Events->GetItem(1)->FFee, Currency::FromDouble(7.5));
    EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 2);

    // A new official asked of the picker is removed again when its dialog is cancelled.
    ASSERT_TRUE(dialog->Officials->btnInsertOfficial->isEnabled());
    dialog->Officials->btnInsertOfficial->click();
    EXPECT_EQ(FTournament.Officials->Count(), 0);
    dialog->Officials->btnEdit->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select an official"));
    // Delete with no official chosen says the same, instead of nothing.
    const qsizetype told = Prompter->Messages.size();
    dialog->Officials->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.size(), told + 1);
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select an official"));
}

// The courts page's capacity is what the planners count: the courts' own availability, the capacities
// entered per time, or no limit.
TEST_F(QVFTournamentPropertiesTest, TheLocationsCapacityIsWhatThePlannersCount)
{
    // Four courts on two days of two times give 4 x 2 x 2 = 16 by the courts' own availability. No
    // capacity per time is entered, so that mode counts 0.
    AddLocation(QStringLiteral("Park"), 4);
    AddDay(2026, 6, 10, {"09:00", "10:00"});
    AddDay(2026, 6, 11, {"09:00", "10:00"});
    const struct {
        int Mode;
        const char* Capacity;
    } cases[] = {{caByCourtAvailability, "16"}, {caByLocationCapacity, "0"}, {caUnlimited, "Unlimited"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        FTournament.FCourtAvailability = c.Mode;
        // A new dialog for each mode, opened after the mode is set, so the page works out its
        // capacity afresh.
        auto dialog = Open();
        QTreeWidget* list = dialog->Courts->List;
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("4"));
        EXPECT_EQ(list->topLevelItem(0)->text(2), QLatin1String(c.Capacity));
    }
}

// A day and its times added in the same opening count on the courts page once a location dialog has run,
// whether it edited a location or added one: the times are stored before it opens, so the page counts the
// slots they make.
TEST_F(QVFTournamentPropertiesTest, TheCapacityCountsTheTimesOfADayAddedInTheSameOpening)
{
    FTournament.FCourtAvailability = caByCourtAvailability;
    AddLocation(QStringLiteral("Park"), 4);
    // The second pass builds on the first. One day of two slots gives 4 x 2 = 8; its times were
    // stored when the location dialog ran, so the next day brings 4 x 4 = 16 although OK is never
    // pressed.
    const struct {
        const char* What;
        int Day;
        const char* Capacity;
    } cases[] = {{"Edit", 1, "8"}, {"Add", 2, "16"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto dialog = Open();
        TDaysTimesPages& days = *dialog->DaysTimes;
        days.MonthCalendar1->setSelectedDate(QDate(2026, 7, c.Day));
        days.btnAddDay->click();
        days.udTimes->setValue(2);
        // The days are sorted by date and the second pass adds the later one, so the new day is
        // the last row each time. The check below guards this before any time is entered.
        const int row = days.sgTimes->RowCount() - 1;
        ASSERT_EQ(days.sgTimes->RowObject(row), EncodeDate(2026, 7, c.Day)) << "the new day is the last row";
        days.sgTimes->SetCell(1, row, QStringLiteral("09:00"));
        days.sgTimes->SetCell(2, row, QStringLiteral("10:30"));
        TLocationListPage& courts = *dialog->Courts;
        // Confirms the location dialog, so in the Add pass the new location stays in the list
        // beside Park.
        courts.OpenLocation = [](TLocation*, TStringGrid*) { return true; };
        courts.Select(FTournament.Locations->ItemByName(QStringLiteral("Park")));
        (QLatin1String(c.What) == QLatin1String("Edit") ? courts.btnEdit : courts.btnAdd)->click();
        // Park is looked up by name, as its row may not be the only one after the Add pass.
        // Exactly one match is required before the first is read.
        const QList<QTreeWidgetItem*> park = courts.List->findItems(QStringLiteral("Park"), Qt::MatchExactly);
        ASSERT_EQ(park.size(), 1);
        EXPECT_EQ(park[0]->text(2), QLatin1String(c.Capacity)) << "4 courts on 2 slots a day";
    }
}

// "Week of (Monday)" always shows a Monday: the week of today's date when none is stored, the week of a date
// chosen, and OK stores that Monday.
TEST_F(QVFTournamentPropertiesTest, WeekOfIsTheMondayOfItsWeek)
{
    // Fixes today at Tuesday 9 June 2026, so the expected Monday is 8 June. The clock has to be
    // set before the dialog opens, because that is when the date is filled in.
    ScopedClock tuesday(QDateTime(QDate(2026, 6, 9), QTime(12, 0)));
    auto dialog = Open();
    EXPECT_EQ(dialog->dtWeekOf->date(), QDate(2026, 6, 8));
    // A Thursday whose week began in the month before, so stepping back to Monday crosses from
    // July to 29 June.
    dialog->dtWeekOf->setDate(QDate(2026, 7, 2));
    EXPECT_EQ(dialog->dtWeekOf->date(), QDate(2026, 6, 29));
    dialog->edtTournament->setText(QStringLiteral("Open"));
    OK(*dialog);
    // The date is stored as a number and turned back into a date here. It must be the Monday
    // shown, not the Thursday that was chosen.
    EXPECT_EQ(DateTimeToQDate(ReadSettingFloat(QStringLiteral("WeekOf"), 0)), QDate(2026, 6, 29));
}
