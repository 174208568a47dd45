// The "Scoresheets" dialog: its lists, its stored choices, the time check of OK and the preview of the
// chosen day's sheets.
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/scoresheets/PrintScoreSheets.h"
#include "tests/reports/scoresheets/ScoreSheetFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SettingsFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Drives the dialog through its widgets against a fixed clock, a temporary settings file, a
// scripted prompter and a test printer service. The dialog reads its stored choices when it is
// constructed, so the tests write settings and set the sport or edition first. OkAndClosePreview
// presses OK and reports how many pages the preview had, or -1 when the dialog stopped earlier.
// Matches, settings and prompter messages are then checked for what OK stored or refused.
const TDateTime DialogDay = EncodeDate(2026, 5, 1);

// A clock that stands still at the given moment, so that what the dialog takes for today does not
// depend on the day the tests run.
class TFixedClock : public IClock {
  public:
    explicit TFixedClock(QDateTime at) : At(std::move(at)) {}
    QDateTime CurrentDateTime() override { return At; }
    QDateTime At;
};

class PrintScoreSheetsTest : public ScoreSheetTest {
  protected:
    void SetUp() override
    {
        ScoreSheetTest::SetUp();
        // The clock and the court terms are global, so the old values are kept for TearDown. 2 May
        // is the second tournament day, which the preselected day relies on.
        FSavedClock = SetClock(std::make_shared<TFixedClock>(QDateTime(QDate(2026, 5, 2), QTime(8, 0))));
        FSavedTerms = CourtTerms;
        CourtTerms = {QStringLiteral("Court"), QStringLiteral("court"), QStringLiteral("Courts"),
                      QStringLiteral("courts")};
        // The service itself is already installed by the Service member; here it gets its one
        // printer, which writes to a file in Dir.
        Printers->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), Dir.filePath(QStringLiteral("p.pdf"))));
    }
    void TearDown() override
    {
        CourtTerms = FSavedTerms;
        SetClock(FSavedClock);
        ScoreSheetTest::TearDown();
    }

    // Runs OK; a preview that opens is read (its page count) and closed. -1 when none opened.
    int OkAndClosePreview(TfrmPrintScoreSheets& dialog)
    {
        int pages = -1;
        QTimer poll;
        // An interval of 0 fires whenever an event loop is idle. Nothing here runs a loop except
        // what click() starts, so the handler gets its turn while the preview is open, and closing
        // the preview lets click() return.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                    pages = preview->PageCount();
                    preview->close();
                }
        });
        poll.start();
        dialog.Button1->click();
        poll.stop();
        return pages;
    }
    static void SelectDay(TfrmPrintScoreSheets& dialog, int row)
    {
        // Rows follow the tournament days, so row 0 is 1 May and row 1 is 2 May.
        dialog.lvDay->setCurrentItem(dialog.lvDay->topLevelItem(row));
    }

    ScopedSettingsFile File;
    ScopedPrompter Prompter;
    QTemporaryDir Dir;
    std::shared_ptr<TTestPrinterService> Printers = std::make_shared<TTestPrinterService>();
    // Must stay below Printers, since members are initialised in declaration order and this one
    // takes that pointer.
    ScopedPrinterService Service{Printers};
    std::shared_ptr<IClock> FSavedClock;
    std::array<QString, 4> FSavedTerms;
};

TEST_F(PrintScoreSheetsTest, ListsTheDaysEventsLocationsAndTheStoredChoices)
{
    T->FScoreSheetInfo = 3;
    // Times are stored as a fraction of a day: 09:30 is 9.5 / 24, about 0.396. The end time is
    // left unset, so the field must fall back to 23:59.
    WriteSettingFloat(QStringLiteral("ScoresheetTime1"), EncodeTime(9, 30, 0, 0));
    WriteSettingBool(QStringLiteral("ScoreSheetSkipPrinted"), false);
    TfrmPrintScoreSheets dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scoresheets"));
    ASSERT_EQ(dialog.lvDay->topLevelItemCount(), T->TournamentDays->Count());
    // Today is the second day.
    EXPECT_EQ(dialog.lvDay->indexOfTopLevelItem(dialog.lvDay->currentItem()), 1);
    EXPECT_EQ(dialog.lvDay->topLevelItem(0)->text(0), DateToShortDayText(DialogDay));
    EXPECT_EQ(dialog.cbOrder->itemText(0), QStringLiteral("Time"));
    EXPECT_EQ(dialog.cbOrder->itemText(1), QStringLiteral("Court"));
    EXPECT_EQ(dialog.cbEvent->itemText(0), QStringLiteral("<All>"));
    // The extra entry is "<All>", which stands at index 0 before the events.
    EXPECT_EQ(dialog.cbEvent->count(), T->Events->Count() + 1);
    EXPECT_EQ(dialog.cbLocation->currentText(), QStringLiteral("<All>"));
    EXPECT_EQ(dialog.cbLocation->count(), T->Locations->Count() + 1);
    EXPECT_EQ(dialog.cbShow->currentText(), QStringLiteral("State"));
    EXPECT_EQ(dialog.Time1->text(), QStringLiteral("09:30"));
    EXPECT_EQ(dialog.Time2->text(), QStringLiteral("23:59"));
    EXPECT_TRUE(dialog.chkSkipUnknown->isChecked());
    EXPECT_FALSE(dialog.chkSkipPrinted->isChecked());
    // isHidden is asked rather than isVisible, because the dialog is never shown here and
    // isVisible would be false for all its widgets.
    EXPECT_FALSE(dialog.lblTime->isHidden());

    for (const int edition : {1, 2, 5}) {
        ScopedEdition scoped(edition);
        TfrmPrintScoreSheets federation;
        EXPECT_TRUE(federation.Time1->isHidden() && federation.Time2->isHidden() && federation.lblTime->isHidden() &&
                    federation.lblTo->isHidden())
            << edition;
    }
}

TEST_F(PrintScoreSheetsTest, AnInvalidTimeStopsWithAMessageAndKeepsTheDialogOpen)
{
    TfrmPrintScoreSheets dialog;
    // The dialog has to be shown, as the test later asks which widget has the focus and whether
    // the window is still open.
    dialog.show();
    SelectDay(dialog, 0);
    dialog.Time2->setText(QStringLiteral("25:00"));
    EXPECT_EQ(OkAndClosePreview(dialog), -1);
    EXPECT_EQ(Prompter->Messages, QStringList{QStringLiteral("Not a valid time")});
    EXPECT_EQ(Prompter->Types.front(), TMsgDlgType::mtError);
    EXPECT_EQ(dialog.focusWidget(), dialog.Time2);
    EXPECT_TRUE(dialog.Button1->isEnabled());
    EXPECT_EQ(dialog.result(), 0);
    // The valid start time was stored, the invalid end time was not.
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("ScoresheetTime2"), -1), -1);

    // Without a day nothing is printed, and the user is asked for one.
    dialog.Time2->setText(QStringLiteral("23:00"));
    // A tree widget keeps its selection and its current item separately, so both are cleared.
    dialog.lvDay->clearSelection();
    dialog.lvDay->setCurrentItem(nullptr);
    EXPECT_EQ(OkAndClosePreview(dialog), -1);
    // Messages add up over both attempts; the size is asserted before index 1 is read.
    ASSERT_EQ(Prompter->Messages.size(), 2);
    EXPECT_EQ(Prompter->Messages[1], QStringLiteral("Please select a day."));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PrintScoreSheetsTest, OkPreviewsTheChosenMatchesAndStoresTheChoices)
{
    // With a start of 10:00 the 9:00 match falls out by time and the 14:00 one by its printed
    // mark, which leaves one page.
    Scheduled(QStringLiteral("Early"), DialogDay + EncodeTime(9, 0, 0, 0));
    TMatch* late = Scheduled(QStringLiteral("Late"), DialogDay + EncodeTime(14, 0, 0, 0));
    Scheduled(QStringLiteral("Later"), DialogDay + EncodeTime(15, 0, 0, 0));
    late->FScoreSheetPrinted = true;
    TfrmPrintScoreSheets dialog;
    SelectDay(dialog, 0);
    dialog.Time1->setText(QStringLiteral("10:00"));
    dialog.cbShow->setCurrentIndex(dialog.cbShow->findText(QStringLiteral("Club")));
    dialog.chkSkipPrinted->setChecked(true);
    EXPECT_EQ(OkAndClosePreview(dialog), 1) << "only the 15:00 match";
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("ScoresheetTime1"), -1), EncodeTime(10, 0, 0, 0));
    // "Club" is stored as 4, both in the settings and in the tournament's own field.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), -1), 4);
    EXPECT_EQ(T->FScoreSheetInfo, 4);

    // Without the skip the printed one comes back; a preview marks nothing.
    TfrmPrintScoreSheets again;
    SelectDay(again, 0);
    again.chkSkipPrinted->setChecked(false);
    // The second dialog takes its 10:00 start from the settings, so the 9:00 match stays out while
    // 14:00 and 15:00 are shown.
    EXPECT_EQ(OkAndClosePreview(again), 2);
    EXPECT_EQ(again.Time1->text(), QStringLiteral("10:00"));
}

} // namespace

namespace {

TEST_F(PrintScoreSheetsTest, ATennisDayShowsTwoPagesPerMatch)
{
    // Page 1 of a match holds the scorecard, page 2 the set 1 and 2 sheets (TennisSheetTest reads them).
    T->FSport = spTennis;
    Scheduled(QStringLiteral("First"), DialogDay + EncodeTime(10, 0, 0, 0));
    Scheduled(QStringLiteral("Second"), DialogDay + EncodeTime(11, 0, 0, 0));
    TfrmPrintScoreSheets dialog;
    SelectDay(dialog, 0);
    // Two matches at two pages each.
    EXPECT_EQ(OkAndClosePreview(dialog), 4);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

} // namespace
