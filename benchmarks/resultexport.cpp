// The general results workbook of a tournament of 5,110 matches (ten knock-out draws of 512 lines, every
// match decided and scheduled), as a ratio to writing the same cells through the bare sheet writer: what
// the walk over the model and the export's frame cost on top of the writing itself.
#include "exchange/exports/ResultExports.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Builds ten decided knock-out draws, exports them to a workbook and times that export against
// rewriting the workbook's own cells. ExportResultsXLS receives only a file name, so the
// tournament must be built and kept alive around every call. One untimed export comes first and is
// read back, which supplies the cell list for the reference. Both sides therefore write the same
// contents, and the printed ratio is the export's best time divided by the reference's.
constexpr int Events = 10;
constexpr int Lines = 512;

template <class F> double BestSeconds(F f)
{
    // Starts above any real duration, so the first run always replaces it. The smallest of three
    // is kept, as outside load can only make a run slower.
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BuildTournament(TTournament& t)
{
    // Players and matches draw on the same counter, so a player's number in the names is never
    // also a match ID.
    int id = 1;
    for (int e = 0; e < Events; ++e) {
        TEvent* event = t.Events->Add();
        event->FName = QStringLiteral("Event %1").arg(e + 1);
        event->FEventType = gtSingles;
        event->FGender = gdMen;
        TStage* stage = t.Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        stage->FName = QStringLiteral("Main Draw");
        TDraw* draw = t.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->FDrawType = dtElimination;
        draw->FDrawSize = Lines;
        draw->SetEvent(event);
        draw->SetStage(stage);
        // Finds the number of rounds as the power of two that reaches the line count: 512 lines
        // give 9. A count that is not a power of two would be rounded up.
        int levels = 0;
        while ((1 << levels) < Lines)
            ++levels;
        std::vector<TMatch*> below;
        for (int p = 1; p <= Lines; ++p) {
            TPlayer* player = t.Players->Add();
            player->FName = QStringLiteral("Player%1").arg(id);
            player->FFirstName = QStringLiteral("First%1").arg(id);
            // The counter moves on only here, after both names have used it, so name, first name
            // and member number belong together.
            player->FMemberID = QString::number(100000 + id++);
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            TMatch* line = t.Matches->Add();
            // Lines sit one level above the first round: with 9 levels they are 10001 to 10512,
            // the first round starts at 9001 and the final is 1001.
            line->FPlanning = (levels + 1) * 1000 + p;
            line->SetDraw(draw);
            line->SetEntry(entry);
            below.push_back(line);
        }
        // Works from the lines towards the final, so the rows in below already have their entries
        // when a match is built on them.
        for (int level = levels; level >= 1; --level) {
            std::vector<TMatch*> current;
            for (size_t p = 0; p < below.size() / 2; ++p) {
                TMatch* m = t.Matches->Add();
                m->FID = id++;
                m->FPlanning = level * 1000 + int(p) + 1;
                m->SetDraw(draw);
                // Match p takes rows 2p and 2p + 1 of the level before, so p = 3 joins rows 6 and
                // 7. The links are set in both directions and have to agree.
                m->FSource1 = below[2 * p];
                m->FSource2 = below[2 * p + 1];
                below[2 * p]->FWinnerTo = m;
                below[2 * p + 1]->FWinnerTo = m;
                m->FMatchNr = int(p) + 1;
                m->FRoundName = QStringLiteral("R%1").arg(level);
                m->FWinner = p % 3 == 0 ? wnSide2 : wnSide1;
                m->FScores.Set(1, 1, 6);
                m->FScores.Set(1, 2, 4);
                m->FScores.Set(2, 1, 3);
                m->FScores.Set(2, 2, 6);
                m->FScores.Set(3, 1, 7);
                m->FScores.Set(3, 2, 5);
                // Stores the winning side's entry on the match, as the lines store theirs, so the
                // next level finds an entry in each source. It has to follow the source links and
                // the winner set above.
                m->SetEntry(m->FWinner == wnSide1 ? m->Entry1() : m->Entry2());
                m->FPlayTime = EncodeDate(2026, 5, 1 + level) + EncodeTime(9 + int(p % 8), 0, 0, 0);
                current.push_back(m);
            }
            // The finished level becomes the input of the next, half as long each time: 512, 256,
            // down to the single final.
            below.swap(current);
        }
    }
}

// The workbook's cells in writing order, taken before the timing so the reference pays for writing only.
struct TBareCell {
    // Zero-based position in the sheet; row 0 is the header row.
    int Row, Col;
    bool IsText;
    QString Text;
    double Number;
};

std::vector<TBareCell> CellsOf(const TSheet& sheet)
{
    std::vector<TBareCell> cells;
    for (int row = 0; row < sheet.RowCount(); ++row)
        for (int col = 0; col < sheet.ColCount(); ++col) {
            const TSheetCell& cell = sheet.Cell(row, col);
            // Cells of other kinds are left out, so the list can be shorter than rows times
            // columns, the figure that main prints as the cell count.
            if (cell.Kind == TSheetCellKind::Text || cell.Kind == TSheetCellKind::Number)
                cells.push_back({row, col, cell.Kind == TSheetCellKind::Text, cell.Text, cell.Number});
        }
    return cells;
}

// The same cells, of the same kinds and styles, through the bare writer.
void WriteBare(const QString& sheetName, const std::vector<TBareCell>& cells, const QString& fileName)
{
    // The writer is created anew in every timed run, so the reference includes setting up the book
    // and saving it.
    TXlsxWriter book(fileName);
    const int s = book.AddSheet(sheetName);
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    // A cell carries only text or a number, with no mark for dates, so column index 24 alone
    // decides that a number is written as a date and time. It must follow the export if its
    // columns move.
    for (const TBareCell& cell : cells)
        if (cell.IsText)
            book.WriteText(s, cell.Row, cell.Col, cell.Text, cell.Row == 0 ? header : TSheetCellStyle());
        else if (cell.Col == 24)
            book.WriteDateTime(s, cell.Row, cell.Col, cell.Number);
        else
            book.WriteNumber(s, cell.Row, cell.Col, cell.Number);
    book.Save();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto t = std::make_unique<TTournament>();
    BuildTournament(*t);
    const QString exported = dir.filePath(QStringLiteral("results.xlsx"));
    const QString bare = dir.filePath(QStringLiteral("bare.xlsx"));
    // This untimed export creates the file that is read back next; the timed runs then write to
    // the same name.
    ExportResultsXLS(exported);
    const TWorkbook written = ReadXlsxWorkbook(exported);
    // Refers into the workbook object, which must stay alive because the sheet is still used in
    // the final output.
    const TSheet& sheet = written.Sheet(0);
    const double exportSeconds = BestSeconds([&] { ExportResultsXLS(exported); });
    const std::vector<TBareCell> cells = CellsOf(sheet);
    const double bareSeconds = BestSeconds([&] { WriteBare(sheet.Name(), cells, bare); });
    // The header row is subtracted, which leaves one row for each match.
    std::printf("general results workbook: %d matches, %d cells\n", sheet.RowCount() - 1,
                sheet.RowCount() * sheet.ColCount());
    std::printf("bare writer (reference): 1.00 (%.3f s)\n", bareSeconds);
    std::printf("ExportResultsXLS: %.2f\n", exportSeconds / bareSeconds);
    return 0;
}
