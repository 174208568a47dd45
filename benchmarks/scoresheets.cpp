// Score sheets of a 200-match badminton day: the time to record the pages on the report canvas (both
// passes), against the time to write the same report to PDF (recording and replay) in the same run. The
// figure is the ratio of the two. A first argument keeps the PDF under that file name.
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/scoresheets/qrScoreSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int Matches = 200;

// A badminton tournament with one doubles event whose draw holds the matches of one day, each between two
// new pairs, at ten-minute steps on eight courts.
void BuildDay(TTournament& t, TMatchList& matches)
{
    t.FSport = spBadminton;
    t.NumSets = 3;
    t.TournamentInformations->Init();
    t.TournamentInformation->FTournamentName = QStringLiteral("Benchmark Open");
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Mixed Doubles");
    event->FEventType = gtDoubles;
    TDraw* draw = t.Draws->Add();
    draw->FName = QStringLiteral("Main Draw");
    draw->FDrawType = dtElimination;
    draw->SetEvent(event);
    const TDateTime day = EncodeDate(2026, 5, 1);
    for (int i = 0; i < Matches; ++i) {
        TMatch* lines[2];
        for (int side = 0; side < 2; ++side) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(event);
            for (int k = 0; k < 2; ++k) {
                TPlayer* player = t.Players->Add();
                player->FName = QStringLiteral("Player %1-%2-%3").arg(i).arg(side).arg(k);
                player->FFirstName = QStringLiteral("First");
                k == 0 ? entry->SetPlayer1(player) : entry->SetPlayer2(player);
            }
            lines[side] = t.Matches->Add();
            lines[side]->SetDraw(draw);
            lines[side]->SetEntry(entry);
        }
        TMatch* match = t.Matches->Add();
        match->SetDraw(draw);
        match->FSource1 = lines[0];
        match->FSource2 = lines[1];
        match->FMatchNr = i + 1;
        match->FRoundName = QStringLiteral("Round 1");
        match->FPlayTime = day + EncodeTime(9 + i / 48, (i / 8) % 6 * 10, 0, 0);
        matches.Add(match);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto tournament = std::make_unique<TTournament>();
    TMatchList matches;
    BuildDay(*tournament, matches);

    TqrScoreSheet recorded;
    recorded.SetMatchList(&matches);
    QElapsedTimer timer;
    timer.start();
    const int pages = recorded.Prepare();
    const qint64 recording = std::max<qint64>(1, timer.elapsed());

    TqrScoreSheet written;
    written.SetMatchList(&matches);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("sheets.pdf"));
    timer.restart();
    written.Prepare();
    if (!ExportReportToPdf(written.QRPrinter(), file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    const qint64 pdf = timer.elapsed();

    std::printf("%-8s %14s %14s %22s\n", "pages", "record ms", "PDF ms", "PDF / record time");
    std::printf("%-8d %14lld %14lld %22.2f\n", pages, qint64(recording), qint64(pdf),
                double(pdf) / double(recording));
    return pages == Matches ? 0 : 2;
}
