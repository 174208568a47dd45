// Repaints per second of a table sheet of 128 and 512 lines at zoom 100 and 50. At zoom 50 the table is
// either painted at full size and shrunk in one step, or (large pictures) painted through a scale
// transform; both are measured. Shrinking should not cost more than painting.
#include "controls/OrvaneTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>
#include <limits>

namespace {

// A draw-like sheet: a line number, the entry's name, then bracket columns whose frames join the matches.
void FillSheet(TCustomOrvaneTable& table, int lines)
{
    const int widths[] = {30, 160, 120, 120, 120, 120, 120, 90};
    table.SetRows(0);
    for (int r = 0; r < lines + 1; ++r) {
        TOrvaneTableRow* row = table.OrvaneTableRows().Add();
        row->Height = 20;
        for (int c = 0; c < 8; ++c) {
            TOrvaneTableCell* cell = row->OrvaneTableCells.Add();
            cell->SetWidth(widths[c]);
            const int span = 1 << c;
            if (c > 0 && r % span == 0) {
                cell->FrameBottom = true;
                cell->Tag = r / span + 1;
                TOrvaneTableCellItem* item = cell->Items.Add();
                item->Text = c == 1 ? QStringLiteral("Player %1, Club %2").arg(r).arg(r % 17)
                                    : QStringLiteral("Winner %1 6-4 7-5").arg(r / span);
                item->VerticalAlignment = vaBottom;
                item->ShrinkToFit = c == 1;
            }
            if (c > 1 && (r / (span / 2)) % 2 == 1)
                cell->FrameRight = true;
            if (c == 0 && r > 0)
                cell->Items.Add()->Text = QString::number(r);
        }
    }
    table.UpdateScrollRange();
}

double RepaintsPerSecond(TCustomOrvaneTable& table)
{
    // Rendering into an image runs the same paint as the screen, without waiting for the window system.
    QImage target(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    int count = 0;
    timer.start();
    while (timer.elapsed() < 1500 || count < 5) {
        table.viewport()->render(&target);
        ++count;
    }
    return count * 1000.0 / double(timer.elapsed());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TCustomOrvaneTable table;
    table.resize(1024, 768);
    table.show();
    std::printf("%-6s %-10s %12s %12s %20s\n", "lines", "zoom 50 by", "zoom 100 /s", "zoom 50 /s",
                "time 50 / time 100");
    for (int lines : {128, 512}) {
        FillSheet(table, lines);
        table.SetZoom(100);
        const double full = RepaintsPerSecond(table);
        table.SetZoom(50);
        table.ShrinkPictureLimit = std::numeric_limits<qint64>::max();
        const double shrunk = RepaintsPerSecond(table);
        std::printf("%-6d %-10s %12.1f %12.1f %20.2f\n", lines, "shrinking", full, shrunk, full / shrunk);
        table.ShrinkPictureLimit = 0;
        const double scaled = RepaintsPerSecond(table);
        std::printf("%-6d %-10s %12.1f %12.1f %20.2f\n", lines, "transform", full, scaled, full / scaled);
    }
    return 0;
}
