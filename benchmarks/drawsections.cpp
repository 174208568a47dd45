// Printing a 512-line singles elimination with a first-round consolation in sections of 64 lines (the
// consolation in sections of 32) to PDF through the draw report, against printing the same two views
// scaled through the draw printer. Both are printed as pages per second, with the ratio of the sectioned
// speed to the scaled one.
#include "reports/draws/DrawSections.h"
#include "benchmarks/support/DrawViewBench.h"
#include "model/OrvaneTournament.h"
#include "reports/draws/DrawPictures.h"
#include "reports/draws/qrDraw.h"
#include "reports/framework/DrawPrinter.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/DrawPrinterQuickReport.h"

#include <QApplication>
#include <QPdfWriter>
#include <cstdio>

using namespace bench_drawviews;

namespace {

// Each figure times at least this long.
constexpr std::chrono::milliseconds PrintTime(1000);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TDM dm;
    OpenDrawViewModule(dm, dir, QStringLiteral("drawsections.zj"));

    constexpr int size = 512;
    TTournament t;
    TStage* stage = t.Stages->Add();
    stage->FStageType = stMainDraw;
    TEvent* event = t.Events->Add();
    event->FEventType = gtSingles;
    event->FName = QStringLiteral("Men's Singles");
    TDraw* draw = t.Draws->Add();
    draw->SetID(1);
    draw->FName = QStringLiteral("Main Draw");
    draw->SetEvent(event);
    draw->SetStage(stage);
    draw->FDrawType = dtElimination;
    draw->FDrawSize = size;
    draw->FConsolation = ctFirstRound;
    draw->FConsolationSize = size / 2;
    TDrawGenerator skeleton;
    MakeEliminationSkeleton(skeleton, size, ctFirstRound);
    std::vector<TEntry*> entries;
    for (int i = 0; i < size; ++i) {
        TPlayer* player = t.Players->Add();
        player->FName = QStringLiteral("Surname-%1").arg(i);
        player->FFirstName = QStringLiteral("Firstname");
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entries.push_back(entry);
    }
    int filled = 0;
    for (const TDBMatch* row : skeleton.DBMatches) {
        TMatch* match = t.Matches->Add();
        match->SetDraw(draw);
        match->FPlanning = row->Planning();
        match->FEntry = entries[size_t(filled++ % size)];
    }
    dm.LoadOrvaneDraw(draw);
    std::vector<TOrvaneDraw*> views;
    for (const auto& view : draw->FOrvaneDraws)
        if (auto* orvaneDraw = dynamic_cast<TOrvaneDraw*>(view.get());
            orvaneDraw && (orvaneDraw->FDrawSubType == odMain || orvaneDraw->FDrawSubType == vdConsolation)) {
            // The scaled print paints the view as it is on screen.
            orvaneDraw->resize(800, 600);
            orvaneDraw->show();
            views.push_back(orvaneDraw);
        }

    TDrawSectionList sections;
    for (TOrvaneDraw* view : views)
        AddGeneralDrawSections(view, 64, sections);
    const QString sectionFile = dir.filePath(QStringLiteral("sections.pdf"));
    int sectionPages = 0;
    const auto printSections = [&] {
        TqrDraw report;
        report.Init(&sections);
        sectionPages = report.Prepare();
        QPdfWriter pdf(sectionFile);
        pdf.setResolution(report.QRPrinter().Resolution());
        pdf.setPageLayout(report.QRPrinter().PageLayout());
        report.QRPrinter().RenderTo(pdf);
    };

    const QString scaledFile = dir.filePath(QStringLiteral("scaled.pdf"));
    int scaledPages = 0;
    // One job a view, as the print dialog sends views that are not grouped by stage.
    const auto printScaled = [&] {
        scaledPages = 0;
        for (TOrvaneDraw* view : views) {
            TOrvaneDrawPrintView printView(view);
            TDrawPrinter printer;
            printer.Add(printView);
            QPdfWriter pdf(scaledFile);
            InitPdfDocument(pdf);
            printer.PrintPDF(pdf);
            scaledPages += printer.QrDraw().NrPages();
        }
    };

    const double sectionRuns = RunsPerSecond(printSections, PrintTime);
    const double scaledRuns = RunsPerSecond(printScaled, PrintTime);
    const double sectionSpeed = sectionRuns * sectionPages;
    const double scaledSpeed = scaledRuns * scaledPages;
    std::printf("%5s %9s %14s %12s %14s %7s\n", "size", "sections", "section pg/s", "scaled pages", "scaled pg/s",
                "ratio");
    std::printf("%5d %9d %14.2f %12d %14.2f %7.2f\n", size, sectionPages, sectionSpeed, scaledPages, scaledSpeed,
                scaledSpeed > 0 ? sectionSpeed / scaledSpeed : 0.0);
    sections.FreeSections();
    dm.Close();
    return 0;
}
