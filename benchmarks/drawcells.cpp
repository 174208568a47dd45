// Time to repaint the main sheet of an elimination draw of 128 lines with a first-round consolation, every
// place filled, where each painted cell is filled from its match first (names measured for the initials,
// the places related to the current one tinted), against repainting the same laid-out sheet with no draw
// attached. Both are printed as repaints per second, with the ratio of the plain speed to the filled one.
#include "benchmarks/support/DrawViewBench.h"
#include "model/OrvaneTournament.h"

#include <QApplication>
#include <QImage>
#include <cstdio>

using namespace bench_drawviews;

namespace {

// Each figure times at least this long.
constexpr std::chrono::milliseconds RepaintTime(300);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TDM dm;
    OpenDrawViewModule(dm, dir, QStringLiteral("drawcells.zj"));

    constexpr int size = 128;
    TTournament t;
    TEvent* event = t.Events->Add();
    event->FEventType = gtSingles;
    TDraw* draw = t.Draws->Add();
    draw->SetID(1);
    draw->SetEvent(event);
    draw->FDrawType = dtElimination;
    draw->FDrawSize = size;
    draw->FConsolation = ctFirstRound;
    TDrawGenerator skeleton;
    MakeEliminationSkeleton(skeleton, size, ctFirstRound);
    std::vector<TEntry*> entries;
    for (int i = 0; i < size; ++i) {
        TPlayer* player = t.Players->Add();
        player->FName = QStringLiteral("Longer-Surname-%1").arg(i);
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
    auto& view = dynamic_cast<TOrvaneDraw&>(*draw->FOrvaneDraws.at(0));
    view.resize(view.TotalColWidth() + 20, view.TotalRowHeight() + 20);
    view.show();
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    const auto repaint = [&] { view.render(&canvas); };

    const double withDraw = RunsPerSecond(repaint, RepaintTime);
    // The same cells with nothing behind them: the fill finds no match and leaves every cell alone.
    std::vector<std::pair<TOrvaneTableCell*, void*>> bound;
    for (int r = 0; r < view.Rows(); ++r)
        for (TOrvaneTableCell* cell : view.OrvaneTableRows()[r]->OrvaneTableCells)
            if (cell->Data) {
                bound.emplace_back(cell, cell->Data);
                cell->Data = nullptr;
            }
    view.FDraw = nullptr;
    const double withoutDraw = RunsPerSecond(repaint, RepaintTime);
    view.FDraw = draw;
    for (const auto& [cell, data] : bound)
        cell->Data = data;

    std::printf("%5s %6s %6s %14s %14s %7s\n", "size", "rows", "cells", "filled/s", "plain/s", "ratio");
    std::printf("%5d %6d %6zu %14.1f %14.1f %7.2f\n", size, view.Rows(), bound.size(), withDraw, withoutDraw,
                withoutDraw / withDraw);
    dm.Close();
    return 0;
}
