// Writing a 20-court, 12-line order of play (a match in every cell, at most 4 courts and 6 lines a page:
// ten pages) into a PDF document as publishing does, against rendering the same report's pages into
// pictures (QImage at 150 dpi) in the same run. Both as pages per second, with the ratio of the PDF speed
// to the picture speed.
#include "controls/OrvaneOrderOfPlay.h"
#include "model/OrvaneTournament.h"
#include "model/finance/TournamentInformation.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/matches/OOPSections.h"
#include "reports/matches/oopprint/PrintOOP.h"
#include "reports/matches/qrOOP.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using BenchClock = std::chrono::steady_clock;

// Runs of the work per second, over at least the minimum time and at least three runs.
double RunsPerSecond(const std::function<void()>& work, std::chrono::milliseconds minimum)
{
    int runs = 0;
    const auto start = BenchClock::now();
    BenchClock::duration elapsed{};
    // Both conditions must be met. Work of 400 ms with a minimum of 1,500 ms runs four times, as
    // three runs take only 1,200 ms; work of one second stops after the third run.
    while (runs < 3 || elapsed < minimum) {
        work();
        ++runs;
        elapsed = BenchClock::now() - start;
    }
    // Divides by the time really spent, not by the minimum, so running past the minimum does not
    // raise the result: four runs in 1.6 s give 2.5.
    return runs / std::chrono::duration<double>(elapsed).count();
}

constexpr int Courts = 20;
constexpr int Lines = 12;
constexpr int ImageDpi = 150;

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so this has to come first.
    // It lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TTournament t;
    t.TournamentInformations->Init();
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Men's Singles");
    event->FEventType = gtSingles;
    TStage* stage = t.Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stMainDraw;
    TDraw* draw = t.Draws->Add();
    draw->FName = QStringLiteral("Main Draw");
    draw->FDrawType = dtElimination;
    // Has room for 256 first-round matches, enough for the 240 cells of the order of play.
    draw->FDrawSize = 512;
    draw->SetEvent(event);
    draw->SetStage(stage);
    TTournamentDay* day = t.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    TLocation* location = t.Locations->Add();
    location->FName = QStringLiteral("Centre");
    TOrderOfPlay* oop = t.OrderOfPlays->Add();
    oop->FTournamentDay = day;
    oop->FNumRounds = Lines;
    oop->FHeaderText = QStringLiteral("Finals weekend");
    oop->FText1 = QStringLiteral("Last match on any court may be moved");
    for (int c = 1; c <= Courts; ++c) {
        TCourt* court = t.Courts->Add();
        court->FID = c;
        court->FName = QStringLiteral("Court %1").arg(c);
        court->SetLocation(location);
        oop->FCourts->Add(court);
    }
    // A first-round match of two players in every cell.
    int player = 0;
    // Makes one side of a match: a new player, an entry for that player and a match row that
    // carries the entry. The counter is captured by reference, so the surnames run on from 1 to
    // 480 over all the cells.
    const auto line = [&](int planning) {
        TPlayer* p = t.Players->Add();
        p->FName = QStringLiteral("Surname-%1").arg(++player);
        p->FFirstName = QStringLiteral("Firstname");
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(p);
        TMatch* m = t.Matches->Add();
        m->SetDraw(draw);
        m->FPlanning = planning;
        m->SetEntry(entry);
        return m;
    };
    for (int l = 1; l <= Lines; ++l)
        for (int c = 1; c <= Courts; ++c) {
            const int number = (l - 1) * Courts + c;
            TMatch* side1 = line(10000 + 2 * number - 1);
            TMatch* side2 = line(10000 + 2 * number);
            TMatch* match = t.Matches->Add();
            match->SetDraw(draw);
            match->FPlanning = 9000 + number;
            match->FRoundName = QStringLiteral("R512");
            // The link is set in both directions, from the match to its two sides and from each
            // side to the match its winner goes to.
            match->FSource1 = side1;
            match->FSource2 = side2;
            side1->FWinnerTo = match;
            side2->FWinnerTo = match;
            TOrderOfPlayItem* item = t.OrderOfPlayItems->Add();
            item->SetOrderOfPlay(oop);
            item->FPlanning = l * 1000 + c;
            item->SetMatch(match);
        }
    TOrvaneOrderOfPlay view;
    view.SetOrderOfPlay(oop);
    // The view and the order of play now point at each other. The view is declared after the
    // tournament and so is destroyed before it.
    oop->FOrvaneOrderOfPlay = &view;

    for (const bool landscape : {false, true}) {
        oop->FLandscape = landscape;
        int pdfPages = 0;
        qint64 pdfBytes = 0;
        // Buffer, writer and dialog are made anew in each run, so their setup is part of the
        // measured time. Page count and size are those of the last run.
        const auto writePdf = [&] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            InitPdfDocument(pdf);
            TfrmPrintOOP dialog;
            pdfPages = dialog.PrintPDF(&view, &pdf);
            pdfBytes = buffer.size();
        };
        int imagePages = 0;
        const auto renderImages = [&] {
            TqrOOP report;
            TOOPSectionList sections;
            TOOPSectionStore store;
            SetupReportPrinter(report);
            // The list belongs to the order of play and survives the run. Without clearing it, the
            // second run would print 40 courts instead of 20.
            oop->FPrintCourts->Clear();
            for (TCourt* court : *oop->FCourts)
                oop->FPrintCourts->Add(court);
            BuildOOPSections(sections, store, &view, report, oop->FPrintCourts->Count());
            report.ShowHeader = !oop->FHeaderText.isEmpty();
            report.Init(&sections);
            // The flag is raised only while the pages are prepared, so painting the recorded pages
            // below happens with it lowered.
            oop->FIsPrinting = true;
            imagePages = report.Prepare();
            oop->FIsPrinting = false;
            for (int page = 1; page <= imagePages; ++page) {
                const TCanvasRecord& record = report.QRPrinter().Page(page);
                // Dividing by the record's own dpi gives inches, and 150 dots for each inch give
                // the pixels: 4,800 dots at 600 dpi become 1,200. Fractions of a pixel are cut
                // off.
                QImage image(int(record.Size.width() * ImageDpi / record.Dpi),
                             int(record.Size.height() * ImageDpi / record.Dpi), QImage::Format_RGB32);
                // A new QImage holds undefined pixels, so the paper has to be painted before the
                // page is drawn on it.
                image.fill(Qt::white);
                QPainter painter(&image);
                report.QRPrinter().PaintPage(page, painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
            }
        };
        const double pdfSpeed = RunsPerSecond(writePdf, std::chrono::milliseconds(1500)) * pdfPages;
        const double imageSpeed = RunsPerSecond(renderImages, std::chrono::milliseconds(1500)) * imagePages;
        // The column heads are printed once, as the portrait pass comes first.
        if (!landscape)
            std::printf("%-10s %6s %9s %10s %12s %7s\n", "paper", "pages", "PDF kB", "PDF pg/s", "image pg/s", "ratio");
        std::printf("%-10s %6d %9.1f %10.2f %12.2f %7.2f\n", landscape ? "landscape" : "portrait", pdfPages,
                    pdfBytes / 1024.0, pdfSpeed, imageSpeed, imageSpeed > 0 ? pdfSpeed / imageSpeed : 0.0);
        // A difference is only reported and leaves the exit code at 0. The ratio then compares
        // pages that were divided differently.
        if (pdfPages != imagePages)
            std::printf("  the PDF has %d pages, the pictures %d\n", pdfPages, imagePages);
    }
    return 0;
}
