// Which exports a report's preview offers: the program's graphic reports (sheets, cards, signs, forms, draw
// sheets, grids) only Export PDF, whichever command opened them, and its lists all six; a match's score sheet
// and court sign opened from the matches list offer only the PDF.
#include "federation/ReportMedical.h"
#include "judo/ReportWeighCards.h"
#include "judo/ReportWeighList.h"
#include "judo/ui/ReportRoundRobinFormJudo.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "players/ReportReceipt.h"
#include "reports/draws/qrDraw.h"
#include "reports/draws/roundrobin/qrDrawStandings.h"
#include "reports/draws/roundrobin/qrGroups.h"
#include "reports/draws/roundrobin/qrRoundRobinForm.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/lists/coaches/CoachReports.h"
#include "reports/lists/entries/InternetEntriesReport.h"
#include "reports/lists/matches/MatchesPerLocation.h"
#include "reports/lists/money/ReportLTA.h"
#include "reports/matches/cards/MatchCards.h"
#include "reports/matches/cards/MatchSigns.h"
#include "reports/matches/courtschedule/qrCourtSchedule.h"
#include "reports/matches/forms/MatchFormLabel.h"
#include "reports/matches/forms/MatchResultLabel.h"
#include "reports/matches/qrOOP.h"
#include "reports/matches/qrOOPMatchList.h"
#include "reports/scoresheets/qrScoreSheet.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/PreviewWatch.h"
#include "tests/support/PdfPrinter.h"
#include "views/matches/MatchLaunchers.h"

#include <QAction>
#include <functional>

namespace {

// Object names of the preview's export actions. ShownExports walks them in this order, so AllSix
// has to list its captions in the same order or the comparison fails.
const QStringList ExportButtons{QStringLiteral("dxBtnExportPDF"),  QStringLiteral("dxBtnExportXLS"),
                                QStringLiteral("dxBtnExportWord"), QStringLiteral("dxBtnExportHTML"),
                                QStringLiteral("dxBtnExportTXT"),  QStringLiteral("dxBtnExportCSV")};

// The export buttons a preview shows, by caption.
QStringList ShownExports(const TQROrvanePreview* preview)
{
    // The result follows the order of ExportButtons, not that of the window. An action that is
    // missing or hidden is simply left out, so the list does not tell these two cases apart.
    QStringList shown;
    for (const QString& name : ExportButtons)
        if (const auto* action = preview->findChild<QAction*>(name); action && action->isVisible())
            shown << action->text();
    return shown;
}

// Expected captions, compared as whole lists: one button too many, one too few or a changed
// caption all fail.
const QStringList OnlyPdf{QStringLiteral("Export PDF")};
const QStringList AllSix{QStringLiteral("Export PDF"),  QStringLiteral("Export Excel"),
                         QStringLiteral("Export Word"), QStringLiteral("Export HTML"),
                         QStringLiteral("Export Text"), QStringLiteral("Export Comma Separated")};

// The printer service is in place for the whole of each test, and the file is opened empty.
// Records a test needs are added straight to the open tournament.
class ReportPreviewExportsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The base set-up runs first, as the window is used below. The printer joins a service that is
    // already installed, which works because Service was built from the same shared object.
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Printers->Add(Pdf);
        Window->OpenFile(MakeFile(QStringLiteral("exports.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }

    // A match of a knock-out of two, planned on the tournament's day.
    TMatch* AddMatch()
    {
        // The day is added first because the play time of the match is derived from its date.
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 5, 1);
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->FDrawType = dtElimination;
        // A draw of size 2 comes down to one match, fed by two lines, so three match rows are
        // enough.
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* line1 = FTournament.Matches->Add();
        TMatch* line2 = FTournament.Matches->Add();
        TMatch* match = FTournament.Matches->Add();
        // All three rows must belong to the draw, the two lines as well as the match they feed.
        for (TMatch* row : {line1, line2, match})
            row->SetDraw(draw);
        // Links the rows: line1 and line2 are the two sides of the match. Neither line gets an
        // entry, so the sheets are made for a match without players.
        match->FSource1 = line1;
        match->FSource2 = line2;
        // Date plus time of day: the match starts at ten o'clock on the day added above, so it
        // falls on a day of the tournament.
        match->FPlayTime = day->FDate + EncodeTime(10, 0, 0, 0);
        return match;
    }

    // Runs the call; the export buttons of the preview it opens, which is then closed. Empty when none opened.
    static QStringList PreviewExports(const std::function<void()>& call)
    {
        QStringList shown;
        // Each preview overwrites shown, so if a call opened several, the last one would count.
        // With no preview the list stays empty, which equals neither OnlyPdf nor AllSix.
        WithEachPreview(call, [&](TQROrvanePreview& preview) { shown = ShownExports(&preview); });
        return shown;
    }

    // The order of these members matters. Pdf takes its path from PdfDir and Service is built from
    // Printers, so each must come after the one it uses. Destruction runs the other way round, so
    // Service goes first and the directory last.
    QTemporaryDir PdfDir;
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), PdfDir.filePath(QStringLiteral("out.pdf")));
    std::shared_ptr<TTestPrinterService> Printers = std::make_shared<TTestPrinterService>();
    ScopedPrinterService Service{Printers};
};

// Each report's preview, opened with the data exports switched on as no command switches them off: the
// graphic reports hide them by themselves.
TEST_F(ReportPreviewExportsTest, GraphicReportsOfferOnlyThePdfAndListsEveryExport)
{
    // Without this a graphic report could pass merely because the data exports were off. Switched
    // on, a hidden button must come from the report itself, and the lists can show all six.
    EnablePreviewExports();
    // Make is a factory, so each report is built only in its own turn of the loop, with the
    // tournament already open. To cover a new report, add a row; Graphic says whether it expects
    // OnlyPdf or AllSix.
    const struct {
        const char* Name;
        std::function<std::unique_ptr<TQuickRep>()> Make;
        bool Graphic;
    } reports[] = {
        {"score sheet", [] { return std::make_unique<TqrScoreSheet>(); }, true},
        {"match cards", [] { return std::make_unique<TqrMatchCards>(); }, true},
        {"match signs", [] { return std::make_unique<TqrMatchSigns>(); }, true},
        {"match form", [] { return std::make_unique<TqrMatchForm>(); }, true},
        {"match results form", [] { return std::make_unique<TqrMatchResults>(); }, true},
        {"draw sheets", [] { return std::make_unique<TqrDraw>(); }, true},
        {"court schedule", [] { return std::make_unique<TqrCourtSchedule2>(); }, true},
        {"order of play grid", [] { return std::make_unique<TqrOOP>(); }, true},
        {"round robin form", [] { return std::make_unique<TqrRoundRobinForm>(); }, true},
        {"round robin groups", [] { return std::make_unique<TqrGroups>(); }, true},
        {"coach cards", [] { return std::make_unique<TqrCoachCards>(); }, true},
        {"administration form", [] { return std::make_unique<TqrLTA_Administration>(); }, true},
        {"income form", [] { return std::make_unique<TqrLTA_Income>(); }, true},
        {"receipts", [] { return std::make_unique<TqrReceipt>(); }, true},
        {"medical certificate", [] { return std::make_unique<TqrMedical>(); }, true},
        {"weigh cards", [] { return std::make_unique<TqrWeighCards>(); }, true},
        {"entry cards", [] { return std::make_unique<TqrInternetEntries>(); }, true},
        {"judo pool form", [] { return std::make_unique<TqrRoundRobinFormJudo>(); }, true},
        {"matches per location", [] { return std::make_unique<TqrMatchesPerLocation>(); }, false},
        {"draw standings", [] { return std::make_unique<TqrDrawStandings>(); }, false},
        {"order of play list", [] { return std::make_unique<TqrOOPMatchList>(); }, false},
        {"round robin overview", [] { return std::make_unique<TqrRoundRobinOverview>(); }, false},
        {"weigh list", [] { return std::make_unique<TqrWeighList>(); }, false},
    };
    for (const auto& r : reports) {
        // Adds the report's name to any failure in this turn, as the check below is the same line
        // for all rows.
        SCOPED_TRACE(r.Name);
        std::unique_ptr<TQuickRep> report = r.Make();
        // The buttons are decided when the window shows, before any page is made.
        QPointer<TQROrvanePreview> preview = TQROrvanePreview::CreatePreview(nullptr, *report);
        // The preview has to be shown before its buttons are read; until then their final state is
        // not settled.
        preview->show();
        // For example, "score sheet" is graphic and must give just "Export PDF", while "weigh
        // list" must give the six captions in order.
        EXPECT_EQ(ShownExports(preview), r.Graphic ? OnlyPdf : AllSix);
        // Deleted before report goes out of scope, since the preview was created on that report.
        // If the window has already deleted itself, the QPointer gives null and the delete does
        // nothing.
        delete preview.data();
    }
}

// The matches list's "ScoreSheet" and court sign preview one match's sheet: only its PDF is offered.
TEST_F(ReportPreviewExportsTest, AMatchsScoreSheetAndCourtSignOfferOnlyThePdf)
{
    TMatch* match = AddMatch();
    // Both launchers are looked up by name, so the test stops here if one is not registered,
    // before it tries to launch it.
    ASSERT_TRUE(Launchers().Has(ScoreSheetLauncherName()));
    ASSERT_TRUE(Launchers().Has(MatchSignLauncherName()));
    // The same match serves both launches. A launch that opens no preview gives an empty list and
    // fails against OnlyPdf.
    EXPECT_EQ(PreviewExports([&] { Launch<TScoreSheetLauncher>(ScoreSheetLauncherName(), match); }), OnlyPdf);
    EXPECT_EQ(PreviewExports([&] { Launch<TMatchSignLauncher>(MatchSignLauncherName(), match); }), OnlyPdf);
}

} // namespace
