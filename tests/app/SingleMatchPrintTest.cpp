// One match's score sheet and court sign: the organisation's logos on the sheet, and both papers sent straight
// to the printer without a window when no preview is asked for; the sign shows the round as the file says.
#include "app/matches/MatchSignPrinting.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "reports/matches/cards/MatchSigns.h"
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/ScoreSheetPrinting.h"
#include "reports/scoresheets/qrScoreSheet.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QApplication>
#include <QTimer>

namespace {

// Opens a tennis file with a PDF printer in the test printer service. Jobs counts the prints, and
// the file they leave is read back with PDF tools.
class SingleMatchPrintTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Printers->Add(Pdf);
        Window->OpenFile(MakeFile(QStringLiteral("single.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.FSport = spTennis;
    }

    // An elimination draw of two with one match fed by its two line rows. The draw name "Main" and
    // the round name "Round Two" share no text, so the printed sign tells which of them it shows.
    TMatch* AddMatch()
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main");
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
        match->FRoundName = QStringLiteral("Round Two");
        return match;
    }

    // Runs the call; whether any window (a modal dialog or the preview) opened; each is closed.
    static bool OpensWindow(const std::function<void()>& call)
    {
        // The call may block in a modal dialog, so a timer does the watching. With interval 0 it
        // fires whenever an event loop is idle, and that includes the loop a modal dialog runs.
        // Closing what it finds lets the call return.
        bool opened = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The main window is visible all the time and must be left out, or each call would
            // seem to open a window and the main window would be closed.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != MainForm()) {
                    opened = true;
                    w->close();
                }
        });
        poll.start();
        call();
        poll.stop();
        return opened;
    }

    QString PdfFile() const { return PdfDir.filePath(QStringLiteral("out.pdf")); }
    // The number of pictures in the printed file; -1 when pdfimages could not read it.
    int PdfPictures() const
    {
        // The tool reads whatever the last print left at this path.
        const PdfToolResult list = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), PdfFile()});
        if (!list.Ran)
            return -1;
        // Two heading lines, then one line a picture (a picture with a mask has a line for the mask too).
        int pictures = 0;
        // Skips the two headings, blank lines and mask lines. A logo with transparency gives an
        // image line and an smask line, which counts as one picture.
        for (const QString& line : list.Output.split(QLatin1Char('\n')).mid(2))
            if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral(" smask ")))
                ++pictures;
        return pictures;
    }

    // PdfFile() is already called while Pdf is being built and reads PdfDir, so PdfDir must stay
    // declared first. Printers must likewise come before Service.
    QTemporaryDir PdfDir;
    std::shared_ptr<TPdfFilePrinter> Pdf = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), PdfFile());
    std::shared_ptr<TTestPrinterService> Printers = std::make_shared<TTestPrinterService>();
    ScopedPrinterService Service{Printers};
};

TEST_F(SingleMatchPrintTest, TheSheetLoadsTheLogosOfItsOrganisationFromTheSystemArchive)
{
    struct {
        int Organisation;
        bool Logo1;
        bool Logo2;
    } const cases[] = {{0, false, false}, {17, true, true}, {28, true, false}, {41, true, false}, {31, false, false}};
    for (const auto& c : cases) {
        // A new report for each organisation, so a logo loaded for one case cannot be taken for
        // that of the next.
        TqrScoreSheet report;
        LoadScoreSheetLogos(report, c.Organisation);
        EXPECT_EQ(!report.QRTelFormulier1->Logo1.isNull(), c.Logo1) << c.Organisation;
        EXPECT_EQ(!report.QRTelFormulier1->Logo2.isNull(), c.Logo2) << c.Organisation;
    }
}

TEST_F(SingleMatchPrintTest, WithoutPreviewTheSheetGoesToThePrinterWithTheLogosOnIt)
{
    TMatch* match = AddMatch();
    FTournament.FOrganization = 0;
    EXPECT_FALSE(OpensWindow([&] { PrintScoreSheet(match, false); }));
    EXPECT_EQ(Pdf->Jobs, 1);
    // The sheet may hold pictures of its own, so the logos are counted as a difference. The count
    // is taken now because the next print goes to the same path.
    const int withoutLogos = PdfPictures();
    // Stops on -1, which would otherwise make the sum below meaningless.
    ASSERT_GE(withoutLogos, 0);

    FTournament.FOrganization = 17;
    EXPECT_FALSE(OpensWindow([&] { PrintScoreSheet(match, false); }));
    EXPECT_EQ(Pdf->Jobs, 2);
    // With n pictures on the plain sheet, organisation 17 must give n + 2.
    EXPECT_EQ(PdfPictures(), withoutLogos + 2) << "the two logos of organisation 17";
}

TEST_F(SingleMatchPrintTest, WithoutPreviewTheSignGoesToThePrinterShowingTheRoundAsTheFileSays)
{
    TMatch* match = AddMatch();
    EXPECT_FALSE(OpensWindow([&] { PrintMatchSign(match, false); }));
    EXPECT_EQ(Pdf->Jobs, 1);
    // The sign's text is read from the PDF, which proves what is on paper and not just what the
    // report was told.
    PdfToolResult text = PdfText(PdfFile());
    ASSERT_TRUE(text.Ran);
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Main")));
    EXPECT_FALSE(text.Output.contains(QStringLiteral("Round Two"))) << "off by default";

    // Written to the settings of the open file between two prints of the same match, so the
    // setting alone makes the difference.
    WriteSettingBool(QStringLiteral("MatchSignRound"), true);
    EXPECT_FALSE(OpensWindow([&] { PrintMatchSign(match, false); }));
    EXPECT_EQ(Pdf->Jobs, 2);
    text = PdfText(PdfFile());
    ASSERT_TRUE(text.Ran);
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Round Two")));

    // The same setting seen from inside: preparing a report for a list of matches must turn its
    // round on.
    TMatchList matches;
    matches.Add(match);
    TqrMatchSigns report;
    SetupMatchSigns(report, &matches);
    EXPECT_TRUE(report.ShowRound);
}

TEST_F(SingleMatchPrintTest, WithPreviewTheSignIsShownAndNothingIsPrinted)
{
    TMatch* match = AddMatch();
    // The polling timer closes the preview, which lets the call end without a user.
    EXPECT_TRUE(OpensWindow([&] { PrintMatchSign(match, true); }));
    EXPECT_EQ(Pdf->Jobs, 0);
}

} // namespace
