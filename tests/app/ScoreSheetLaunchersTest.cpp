// The score sheets reached from the main window: the single-match sheet by name, "ScoreSheets..." opening
// its dialog, "Blank Scoresheet" previewing an empty sheet, and the match dialog's button printing straight
// to the printer.
#include "dialogs/match/MatchProperties.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/PreviewWatch.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "views/matches/MatchLaunchers.h"

#include <QPushButton>

namespace {

// Each test gets a freshly made badminton file open in the main window and a PDF printer added to
// the test printer service, so a print shows up as a higher Pdf->Jobs.
class ScoreSheetLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Printers->Add(Pdf);
        Window->OpenFile(MakeFile(QStringLiteral("sheets.zj"), 202501), false);
        // A fatal assertion in SetUp keeps the test body from running, so the tests can count on
        // an active tournament.
        ASSERT_TRUE(FTournament.Active());
        FTournament.FSport = spBadminton;
    }

    // Builds the smallest elimination draw: size 2 has two line rows and one match that takes both
    // as its sources. No Save is called here, so the tests check the match in memory and not in
    // the file.
    TMatch* AddMatch()
    {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 5, 1);
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        TDraw* draw = FTournament.Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* line1 = FTournament.Matches->Add();
        TMatch* line2 = FTournament.Matches->Add();
        TMatch* match = FTournament.Matches->Add();
        for (TMatch* row : {line1, line2, match})
            row->SetDraw(draw);
        match->FSource1 = line1;
        match->FSource2 = line2;
        // Date and time share one number, whole days plus a fraction, so ten o'clock adds 10/24 to
        // the day.
        match->FPlayTime = day->FDate + EncodeTime(10, 0, 0, 0);
        return match;
    }

    // Runs the call; the preview it opens is counted (pages) and closed. -1 when none opened.
    static int PreviewPages(const std::function<void()>& call)
    {
        // Stays -1 unless the callback runs, which keeps "no preview" apart from a preview of zero
        // pages.
        int pages = -1;
        WithEachPreview(call, [&](TQROrvanePreview& preview) { pages = preview.PageCount(); });
        return pages;
    }

    // The order of these members matters: the printer's path comes from PdfDir, and the scoped
    // service takes Printers, so each must be built before the one that uses it.
    QTemporaryDir PdfDir;
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), PdfDir.filePath(QStringLiteral("sheet.pdf")));
    std::shared_ptr<TTestPrinterService> Printers = std::make_shared<TTestPrinterService>();
    ScopedPrinterService Service{Printers};
};

TEST_F(ScoreSheetLaunchersTest, TheMatchSheetIsPreviewedByNameAndMarksNothing)
{
    ASSERT_TRUE(Launchers().Has(ScoreSheetLauncherName()));
    TMatch* match = AddMatch();
    EXPECT_EQ(PreviewPages([&] { Launch<TScoreSheetLauncher>(ScoreSheetLauncherName(), match); }), 1);
    EXPECT_FALSE(match->FScoreSheetPrinted);
    EXPECT_EQ(Pdf->Jobs, 0);
}

TEST_F(ScoreSheetLaunchersTest, TheMatchDialogButtonPrintsStraightToThePrinter)
{
    TMatch* match = AddMatch();
    // Stops the test when no hook is installed, before the next line calls it.
    ASSERT_TRUE(MatchDialogHooks().PrintScoreSheet);
    EXPECT_EQ(PreviewPages([&] { MatchDialogHooks().PrintScoreSheet(match); }), -1) << "no preview";
    EXPECT_EQ(Pdf->Jobs, 1);
    EXPECT_TRUE(match->FScoreSheetPrinted);
}

TEST_F(ScoreSheetLaunchersTest, ReportCommandsOpenTheDialogAndTheBlankSheet)
{
    TCommandAction* sheets = Window->Action(QStringLiteral("ReportScoreSheets"));
    TCommandAction* blank = Window->Action(QStringLiteral("ReportBlankScoreSheet"));
    ASSERT_TRUE(sheets && blank);
    EXPECT_TRUE(sheets->HasHandler());
    EXPECT_TRUE(blank->HasHandler());

    QString caption;
    // Run does not return while the modal dialog is up, so the last callback works on the open
    // dialog. The caption is copied out there because the dialog may be gone once Run is back.
    const bool shown = WithModalDialog(
        "frmPrintScoreSheets", [&] { EXPECT_TRUE(sheets->Run()); },
        [&](QDialog* dialog) {
            caption = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Scoresheets"));

    EXPECT_EQ(PreviewPages([&] { EXPECT_TRUE(blank->Run()); }), 1);
}

} // namespace
