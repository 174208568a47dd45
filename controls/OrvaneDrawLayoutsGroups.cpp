// The draw sheets laid out here from fixed coordinates rather than by the bracket designer: the results
// grid and standings of round robins and Swiss ladders, the continuous feed-in sheets with every place
// played out, the compass with its sections branching both ways, and the matchplay sheet whose first round
// sits in the middle.
#include "controls/OrvaneDraw.h"

#include "controls/OrvaneDrawLayoutParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportInit.h"

#include <cmath>
#include <span>
#include <vector>

namespace {

using DrawLayoutParts::AddBracketItem;
using DrawLayoutParts::AddColumnTitle;
using DrawLayoutParts::AddLineNumber;
using DrawLayoutParts::AddPlaceNames;
using DrawLayoutParts::FrameColumnRight;
using DrawLayoutParts::ItemPlayer1;
using DrawLayoutParts::ItemPlayer2;
using DrawLayoutParts::ItemScore;
using DrawLayoutParts::ItemSource;
using DrawLayoutParts::ItemStanding;
using DrawLayoutParts::ItemStandingsTitle;
using DrawLayoutParts::RoundColumnWidth;
using DrawLayoutParts::RoundedLog2;
using DrawLayoutParts::ScoreColor;

constexpr int GroupNameWidth = 140;
constexpr int GroupResultWidth = 80;
constexpr int GroupStandingsTitleHeight = 28;
constexpr int GroupDoublesRankHeight = 32;
constexpr int GroupStandingsTitleTag = 1001;
constexpr TColor GroupDiagonalColor = RGB(224, 224, 224);
constexpr TColor GroupPromotionColor = RGB(240, 240, 240);
constexpr int CompassColumnWidth = 140;
constexpr int MatchplayColumnWidth = 140;
// Added to the tags on the losers' side, so that the same round and line on the two sides differ:
// 4001 against 104001.
constexpr int MatchplayLosersPlanning = 100000;
// One thousand above the first level DrawMatchplay counts down to, so entries are 5001 onwards and
// the next round starts at 4001.
constexpr int MatchplayEntryPlanning = 5000;

// The cell is used without a null check, so callers must pass one that exists. DrawGroupSheet
// takes its cells from rows it has just sized.
TOrvaneTableCellItem* AddGroupItem(TOrvaneTableCell* cell, int itemType, THorizontalAlignment horizontal,
                                   TVerticalAlignment vertical)
{
    TOrvaneTableCellItem* item = cell->Items.Add();
    item->ItemType = itemType;
    item->HorizontalAlignment = horizontal;
    item->VerticalAlignment = vertical;
    return item;
}

// The statistics of the standings, in their order.
std::vector<const TStat*> GroupStatistics(bool swiss)
{
    // Without a tournament the list stays empty, and the standings shrink to the rank and name
    // columns. The vector holds plain pointers and frees nothing.
    std::vector<const TStat*> stats;
    if (!::Tournament)
        return stats;
    // A ladder picks its statistics by a list of IDs and skips an ID that has no statistic; a
    // round robin shows the whole StatList in its own order.
    if (swiss) {
        for (int id : SwissStatIDs())
            if (const TStat* stat = ::Tournament->Stats->ItemByID(id))
                stats.push_back(stat);
    } else {
        for (const TStat* stat : *::Tournament->StatList)
            stats.push_back(stat);
    }
    return stats;
}

// One call of the continuous sheets' tables: a full bracket, or a mini bracket with its starting spacing.
struct TContinuousBracket {
    // Chooses between DrawMiniBracket and DrawBracket when DrawContinuous works through the list.
    bool Mini;
    int X0;
    int Y0;
    // Has two meanings: a mini bracket uses it unchanged as the tag of its last line, while a full
    // bracket adds the thousands of each round to it.
    int Planning;
    int Size;
    // Read for mini brackets alone; full ones start at a spacing of 2 and store 0 here.
    int DeltaY;
    const char* Title;
};

// Repeats a mini bracket call with k = 0 ... count - 1; the row and planning steps are per k.
void AddContinuousSeries(std::vector<TContinuousBracket>& calls, int count, int x0, int y0, int yStep, int planning,
                         int planningStep, int size, int deltaY)
{
    // For example, count 4, y0 2, yStep 8, planning 4009 and planningStep 1 give start rows 2, 10,
    // 18 and 26 with numbers 4009 to 4012.
    for (int k = 0; k < count; ++k)
        calls.push_back({true, x0, y0 + k * yStep, planning + k * planningStep, size, deltaY, ""});
}

} // namespace

// --- round robins and Swiss ladders

void TOrvaneDraw::DrawRoundRobin(int Size, int NumDouble)
{
    // Each meeting needs its own block of Size columns, so 4 lines playing each other twice get 8
    // result columns.
    DrawGroupSheet(Size, NumDouble * Size, false);
}

void TOrvaneDraw::DrawSwissLadder(int Size, int NumRounds)
{
    // A ladder has one result column per round, whatever the number of lines.
    DrawGroupSheet(Size, NumRounds, true);
}

// Builds one table from two parts with different cell counts: the results grid on rows 0 to Size
// and the standings below it. Widths are therefore set row by row. The extra player columns go in
// last and into the grid rows alone, because the column numbers used before that do not allow for
// them.
void TOrvaneDraw::DrawGroupSheet(int Size, int ResultColumns, bool Swiss)
{
    // Size must be at least 1 here, as the opponent number below is taken modulo Size.
    if (Size < 1 || ResultColumns < 0) {
        FinishLayout();
        return;
    }
    TOrvaneTableRows& rows = OrvaneTableRows();
    const std::vector<const TStat*> stats = GroupStatistics(Swiss);
    // Two columns, for the number and the names, come before the results.
    const int G = ResultColumns + 2;
    int standingsCells = 2;
    for (const TStat* stat : stats)
        standingsCells += stat->FColumns == 3 ? 3 : 1;

    // For Size 4 there are 10 rows: the header 0, the grid 1 to 4, the standings title 5 and the
    // ranks 6 to 9.
    SetRows(2 * Size + 2);
    for (int r = 0; r <= Size; ++r) {
        TOrvaneTableRow* row = rows[r];
        row->SetCols(G);
        row->OrvaneTableCells[1]->SetWidth(GroupNameWidth);
        for (int q = 2; q < G; ++q)
            row->OrvaneTableCells[q]->SetWidth(GroupResultWidth);
        // Grid lines are twice as high because the name cell stacks two players in its halves.
        if (r >= 1)
            row->Height *= 2;
    }
    for (int r = Size + 1; r <= 2 * Size + 1; ++r) {
        TOrvaneTableRow* row = rows[r];
        row->SetCols(standingsCells);
        row->OrvaneTableCells[1]->SetWidth(GroupNameWidth);
        int c = 2;
        for (const TStat* stat : stats) {
            if (stat->FColumns != 3) {
                row->OrvaneTableCells[c++]->SetWidth(stat->FWidth);
            } else if (r == Size + 1) {
                // The title row gives the whole width to the middle cell and none to its
                // neighbours, so the caption stands over all three. The rank rows use the same
                // three cells for a left value, a dash and a right value.
                row->OrvaneTableCells[c++]->SetWidth(0);
                row->OrvaneTableCells[c++]->SetWidth(stat->FWidth);
                row->OrvaneTableCells[c++]->SetWidth(0);
            } else {
                row->OrvaneTableCells[c++]->SetWidth((stat->FWidth - 8) / 2);
                row->OrvaneTableCells[c++]->SetWidth(8);
                row->OrvaneTableCells[c++]->SetWidth(stat->FWidth - (stat->FWidth - 10) / 2 - 10);
            }
        }
    }

    // The results grid: one row per line, one column per opponent (or per round of a ladder).
    for (int q = 0; q < G; ++q) {
        // Restarts at 1 for every block of a round robin: with Size 4, column 5 is opponent 4 and
        // column 6 is opponent 1 again.
        const int opponent = q >= 2 ? (q - 2) % Size + 1 : 0;
        for (int p = 0; p <= Size; ++p) {
            TOrvaneTableCell* cell = rows.GetCell(q, p);
            // Cells draw their own right and bottom edges; left and top edges are needed only
            // along the outside of the grid.
            cell->FrameLeft = q == 0;
            cell->FrameTop = p == 0;
            cell->FrameRight = true;
            cell->FrameBottom = true;
            if (p >= 1)
                cell->Tag = q <= 1 ? p * 1000 : p * 1000 + (q - 1);
            if (p == 0) {
                if (q >= 2) {
                    const QString title = Swiss ? QStringLiteral("Round") + QLatin1Char(' ') + QString::number(opponent)
                                                : QString::number(opponent);
                    TOrvaneTableCellItem* item = AddGroupItem(cell, 0, haCenter, vaTop);
                    item->Text = title;
                    item->FontBold = true;
                    item->MultiLine = false;
                }
                continue;
            }
            if (q == 0) {
                AddGroupItem(cell, 0, haCenter, vaCenter)->Text = QString::number(p);
            } else if (q == 1) {
                // The first player sits at the bottom of the upper half and the second at the top
                // of the lower half, so the two names meet in the middle of the cell.
                TOrvaneTableCellItem* first = AddGroupItem(cell, ItemPlayer1, haLeft, vaBottom);
                first->ItemAlignment = iaTopHalf;
                first->MultiLine = false;
                TOrvaneTableCellItem* second = AddGroupItem(cell, ItemPlayer2, haLeft, vaTop);
                second->ItemAlignment = iaBottomHalf;
                second->MultiLine = false;
            } else {
                TOrvaneTableCellItem* item = AddGroupItem(cell, ItemScore, haCenter, vaCenter);
                item->FontColor = ScoreColor;
                item->ShrinkToFit = true;
                item->MultiLine = true;
                // The line against itself, once in every block.
                if (!Swiss && opponent == p) {
                    // Ladders are left out because their columns are rounds, not opponents.
                    cell->Color = GroupDiagonalColor;
                    cell->ReplaceColorWhenPrinting = true;
                }
            }
        }
    }
    FHomePos = QPoint(0, 1);
    FEndPos = QPoint(0, Size);

    // The standings: a title row, then one row per rank.
    const int titleRow = Size + 1;
    rows[titleRow]->Height = GroupStandingsTitleHeight;
    TOrvaneTableCell* standingsTitle = rows.GetCell(1, titleRow);
    // On a ladder the title is a plain text item without a tag; only round robins give it its own
    // type.
    TOrvaneTableCellItem* titleItem = AddGroupItem(standingsTitle, Swiss ? 0 : ItemStandingsTitle, haLeft, vaBottom);
    titleItem->Text = QStringLiteral("Standings");
    if (!Swiss)
        standingsTitle->Tag = GroupStandingsTitleTag;
    int c = 2;
    // c has to advance by 1 or 3 cells per statistic, exactly as in the width loop above and the
    // rank loop below, or captions and values would drift apart.
    for (const TStat* stat : stats) {
        if (stat->FColumns != 3) {
            TOrvaneTableCellItem* item = AddGroupItem(rows.GetCell(c++, titleRow), 0, haRight, vaBottom);
            item->Text = stat->FCaption;
            item->MultiLine = false;
        } else {
            AddGroupItem(rows.GetCell(c++, titleRow), 0, haRight, vaBottom)->MultiLine = false;
            TOrvaneTableCellItem* caption = AddGroupItem(rows.GetCell(c++, titleRow), 0, haCenter, vaBottom);
            caption->Text = stat->FCaption;
            caption->MultiLine = false;
            AddGroupItem(rows.GetCell(c++, titleRow), 0, haLeft, vaBottom)->MultiLine = false;
        }
    }
    for (TOrvaneTableCell* cell : rows[titleRow]->OrvaneTableCells)
        cell->FrameBottom = true;

    const bool doubles = IsDoublesDraw();
    // Without a draw the size falls back to the grid's and both entry counts are 0, so no rank is
    // marked.
    const int drawSize = FDraw ? FDraw->FDrawSize : Size;
    const int up = FDraw ? FDraw->FNumEntriesUp : 0;
    const int down = FDraw ? FDraw->FNumEntriesDown : 0;
    for (int k = 1; k <= Size; ++k) {
        const int r = Size + 1 + k;
        if (doubles)
            rows[r]->Height = GroupDoublesRankHeight;
        // In a draw of 6 with 2 up and 1 down, ranks 1 and 2 are marked, and so is rank 6, being
        // above 6 - 1.
        const bool marked = !Swiss && (k <= up || k > drawSize - down);
        const auto standingCell = [&](int col, int statID, THorizontalAlignment alignment) {
            TOrvaneTableCell* cell = rows.GetCell(col, r);
            // Negative tags keep the standings apart from the grid: rank 2 in column 3 is -2003.
            // The statistic shown is held in the tag of the item, not of the cell.
            cell->Tag = -(k * 1000 + col);
            TOrvaneTableCellItem* item = AddGroupItem(cell, ItemStanding, alignment, vaTop);
            item->Tag = statID;
            if (marked)
                cell->Color = GroupPromotionColor;
            return item;
        };
        standingCell(0, sstRanking, haRight);
        standingCell(1, sstName, haLeft)->MultiLine = false;
        int col = 2;
        for (const TStat* stat : stats) {
            if (stat->FColumns != 3) {
                standingCell(col++, stat->FStatID, haRight);
                continue;
            }
            standingCell(col++, stat->FStatIDLeft, haRight);
            // The dash does not go through standingCell, so it has no tag or statistic and needs
            // its own colouring to keep a marked rank unbroken.
            TOrvaneTableCell* dash = rows.GetCell(col++, r);
            AddGroupItem(dash, 0, haCenter, vaTop)->Text = QStringLiteral("-");
            if (marked)
                dash->Color = GroupPromotionColor;
            standingCell(col++, stat->FStatIDRight, haLeft);
        }
    }

    // The extra columns beside the names: the first player in the upper half, the second in the lower.
    InsertExtraColumns(1, 0, Size, [](int, const TOrvaneTableCell*, const TDrawColumn& column) {
        return TExtraColumnCell{column.FType1, true};
    });
    // Relies on the new columns standing at 1 + k in the order of DrawColumns. The callback gave
    // the header row the first player's type as well, so that is reset to 0 here, and each grid
    // cell gets a second item for the second player.
    for (int k = 0; k < DrawColumns->Count(); ++k) {
        const TDrawColumn& column = *DrawColumns->Items(k);
        if (TOrvaneTableCell* header = rows.GetCell(1 + k, 0))
            header->Items[0]->ItemType = 0;
        for (int r = 1; r <= Size; ++r) {
            // A cell without items has no first entry to align, so it is passed over before
            // Items[0] is read.
            TOrvaneTableCell* cell = rows.GetCell(1 + k, r);
            if (!cell || cell->Items.Count() == 0)
                continue;
            TOrvaneTableCellItem* first = cell->Items[0];
            first->ItemAlignment = iaTopHalf;
            first->VerticalAlignment = vaBottom;
            TOrvaneTableCellItem* second = AddGroupItem(cell, column.FType2, column.FHorizontalAlignment, vaTop);
            second->ItemAlignment = iaBottomHalf;
            second->MultiLine = false;
        }
    }
    FinishLayout();
}

// --- bracket primitives

void TOrvaneDraw::DrawBracket(int X0, int Y0, int Planning, int Size, int, const QString& TitleLeft,
                              const QString& TitleRight)
{
    // The sheets drawn here never cut a bracket short by qualification rounds.
    if (Size < 1)
        return;
    TOrvaneTableRows& rows = OrvaneTableRows();
    const bool doubles = IsDoublesDraw();
    // L + 1 is the number of columns. Column X0 is left for the left title, and the first round
    // goes to X0 + 1.
    const int L = RoundedLog2(Size);
    const int K = L + 1;
    // g is the offset of a column's first line and d the spacing. For Size 4 and Y0 0 the lines
    // fall on rows 2, 4, 6 and 8, then 3 and 7, then 5.
    int g = 2;
    int d = 2;
    int lines = Size;
    // The test on lines matters for sizes that are not a power of two: Size 3 rounds to 3 columns,
    // but halving gives 3, 1 and then 0 lines.
    for (int i = 1; i <= K && lines >= 1; ++i) {
        const int c = X0 + i;
        for (int j = 1; j <= lines; ++j) {
            const int r = Y0 + g + (j - 1) * d;
            // Planning is the number of the bracket's first line within each round. Size 2 with
            // Planning 5 gives 2005 and 2006, then 1005. The first column shows neither score nor
            // officials, as its lines are just 2 rows apart.
            AddBracketLine(c, r, (L + 2 - i) * 1000 + Planning - 1 + j, doubles, i >= 2, false, i >= 2);
            if (i < K && j % 2 == 0)
                FrameColumnRight(rows, c, r - d + 1, r);
            if (i == 1 && j == 1 && !TitleLeft.isEmpty())
                AddCaption(X0, r, TitleLeft);
            // The right title needs a column after the last round; AddCaption drops it if the
            // table ends there.
            if (i == K && !TitleRight.isEmpty())
                AddCaption(c + 1, r, TitleRight);
        }
        g += d / 2;
        d *= 2;
        lines /= 2;
    }
}

// Only the last line becomes a place, tagged with Planning as it stands. The lines before it are
// bare strokes with connectors, meant to fall on places put there by other calls. With Size 2,
// DeltaY 4 and Y0 0 the strokes are on rows 2 and 6 and the place is on row 4, one column further
// right.
void TOrvaneDraw::DrawMiniBracket(int X0, int Y0, int Planning, int Size, int DeltaY, const QString& Title)
{
    if (Size < 1)
        return;
    TOrvaneTableRows& rows = OrvaneTableRows();
    const bool doubles = IsDoublesDraw();
    const int K = RoundedLog2(Size) + 1;
    int g = 2;
    int d = DeltaY;
    int lines = Size;
    for (int i = 1; i <= K && lines >= 1; ++i) {
        const int c = X0 + i;
        for (int j = 1; j <= lines; ++j) {
            const int r = Y0 + g + (j - 1) * d;
            if (i == K) {
                // A bracket of Size 1 is a single line at Y0 + 2 in column X0 + 1, without score
                // or officials. Its DeltaY is never needed to separate lines, so callers pass 0.
                AddBracketLine(c, r, Planning, doubles, K >= 2, false, K >= 2);
                if (!Title.isEmpty())
                    AddCaption(c + 1, r, Title);
            } else if (TOrvaneTableCell* line = rows.GetCell(c, r)) {
                // Only drawn: the places of these lines stand on other sheets' brackets.
                line->FrameBottom = true;
            }
            if (i < K && j % 2 == 0)
                FrameColumnRight(rows, c, r - d + 1, r);
        }
        // The spacing is halved for the offset before it doubles, which puts the next line midway
        // between its pair.
        g += d / 2;
        d *= 2;
        lines /= 2;
    }
}

// --- continuous feed-in

void TOrvaneDraw::DrawContinuous(int Size, int Tab)
{
    // One entry per supported sheet. Columns counts the round columns and the one for the final
    // titles, but not the number column.
    struct TContinuousSheet {
        int Size;
        int Tab;
        int Columns;
        int Rows;
    };
    static const TContinuousSheet sheets[] = {
        {16, 1, 6, 36}, {16, 2, 7, 74}, {32, 1, 7, 68}, {32, 2, 9, 72}, {32, 3, 5, 104},
    };
    // Stays null when no entry matches both size and tab.
    const TContinuousSheet* sheet = nullptr;
    for (const TContinuousSheet& s : sheets)
        if (s.Size == Size && s.Tab == Tab)
            sheet = &s;
    // The line numbering assumes the rows of a 16 or 32 sheet: other sizes have no layout.
    if (!sheet) {
        FinishLayout();
        return;
    }
    const int C = sheet->Columns;
    TOrvaneTableRows& rows = OrvaneTableRows();
    SetRows(sheet->Rows);
    for (TOrvaneTableRow* row : rows) {
        row->SetCols(C + 1);
        for (int c = 1; c <= C; ++c)
            row->OrvaneTableCells[c]->SetWidth(RoundColumnWidth);
    }
    TOrvaneTableCell* corner = rows.GetCell(0, 0);
    corner->FrameBottom = true;
    corner->FrameRight = true;
    // The numbers stand on rows 2, 4, 6 and so on, the rows where a full bracket at Y0 0 has its
    // first lines. Other tabs keep column 0 but leave it without numbers.
    if (Tab == 1)
        for (int i = 1; i <= Size; ++i) {
            AddLineNumber(rows, 2 * i, QString::number(i));
            FrameColumnRight(rows, 0, 2 * i - 1, 2 * i);
        }
    for (int c = 1; c <= C; ++c)
        AddColumnTitle(rows, c, EliminationColumnTitle(c, C));

    // The brackets are first collected as plain data and drawn in one loop at the end, so the
    // tables below only describe positions.
    std::vector<TContinuousBracket> calls;
    const auto full = [&calls](int x0, int y0, int planning, int size, const char* title) {
        calls.push_back({false, x0, y0, planning, size, 0, title});
    };
    const auto mini = [&calls](int x0, int y0, int planning, int size, int deltaY, const char* title = "") {
        calls.push_back({true, x0, y0, planning, size, deltaY, title});
    };
    // Pairs of a two-line bracket and the line of its winner, stacked down one column pair.
    const auto miniPairs = [&mini](int count, int x0, int y0, int planning, int deltaY) {
        // Each step draws a pair of strokes and two places in the next column, deltaY rows apart.
        // With y0 0 and deltaY 4 the strokes are on rows 2 and 6 and the places on 4 and 8; the
        // next step puts its places on 12 and 16. The numbers run on without a gap, so two steps
        // from 5017 use 5017 to 5020.
        for (int k = 0; k < count; ++k) {
            const int y = y0 + 2 * deltaY * k;
            mini(x0, y, planning + 2 * k, 2, deltaY);
            mini(x0 + 1, y + 3 * deltaY / 2, planning + 2 * k + 1, 1, 0);
        }
    };
    // The main bracket ends on row 17 of column 5. The place for second is a single line lower in
    // that column, on row 29, tagged 1002.
    if (Size == 16 && Tab == 1) {
        full(0, 0, 1, 16, "1.");
        mini(4, 27, 1002, 1, 0, "2.");
    } else if (Size == 32 && Tab == 1) {
        full(0, 0, 1, 32, "1.");
        mini(5, 55, 1002, 1, 0, "2.");
    } else if (Size == 16 && Tab == 2) {
        // The calls interlock: the strokes of one fall on the places of the one before. These 8
        // places are on rows 2 to 30 of column 1, the next places on 4, 8, 12 and so on of column
        // 2, then on 6, 14, 22 and 30 of column 3. Moving one call means moving those that follow
        // it.
        AddContinuousSeries(calls, 8, 0, 0, 4, 6017, 1, 1, 0);
        miniPairs(4, 0, 0, 5017, 4);
        AddContinuousSeries(calls, 4, 1, 2, 8, 4009, 1, 2, 4);
        miniPairs(2, 2, 4, 3005, 8);
        AddContinuousSeries(calls, 2, 3, 8, 16, 2003, 1, 2, 8);
        // Joins the places on rows 14 and 30 of column 5 into place 1003 on row 22 of column 6;
        // 1004 follows on row 34.
        mini(4, 12, 1003, 2, 16, "3.");
        mini(5, 32, 1004, 1, 0, "4.");
        // From here on a full bracket gives the better position and the mini line after it the
        // next one. This pair tags its entries 2005 and 2006 on rows 36 and 38, its winner 1005 on
        // row 37 and the other place 1006 on row 40.
        full(4, 34, 5, 2, "5.");
        mini(5, 38, 1006, 1, 0, "6.");
        full(4, 40, 7, 2, "7.");
        mini(5, 44, 1008, 1, 0, "8.");
        full(3, 45, 9, 4, "9.");
        mini(5, 51, 1010, 1, 0, "10.");
        full(4, 53, 11, 2, "11.");
        mini(5, 57, 1012, 1, 0, "12.");
        full(3, 58, 13, 4, "13.");
        mini(5, 64, 1014, 1, 0, "14.");
        full(4, 66, 15, 2, "15.");
        mini(5, 70, 1016, 1, 0, "16.");
    } else if (Size == 32 && Tab == 2) {
        // The same weave with one more round: 16 places on rows 2 to 62 of column 1 lead to 1003
        // on row 46 of column 8.
        AddContinuousSeries(calls, 16, 0, 0, 4, 8033, 1, 1, 0);
        miniPairs(8, 0, 0, 7033, 4);
        AddContinuousSeries(calls, 8, 1, 2, 8, 6033, 1, 2, 4);
        miniPairs(4, 2, 4, 5017, 8);
        AddContinuousSeries(calls, 4, 3, 8, 16, 4009, 1, 2, 8);
        miniPairs(2, 4, 12, 3005, 16);
        AddContinuousSeries(calls, 2, 5, 20, 32, 2003, 1, 2, 16);
        mini(6, 28, 1003, 2, 32, "3.");
        mini(7, 68, 1004, 1, 0, "4.");
    } else {
        // Size 32, tab 3: the play-off brackets of places 5 to 32, each beside its final position.
        struct TPlayOffBracket {
            // Chosen so that each bracket's last round lands in column 4: sizes 2, 4 and 8 take 2,
            // 3 and 4 columns and start from 2, 1 and 0. The titles then line up in column 5.
            int X0;
            int Y0;
            int Size;
        };
        static const TPlayOffBracket playOffs[] = {
            {2, 0, 2},  {2, 6, 2},  {1, 11, 4}, {2, 19, 2}, {1, 24, 4}, {2, 32, 2}, {0, 35, 8},
            {2, 50, 2}, {1, 55, 4}, {2, 64, 2}, {0, 67, 8}, {2, 82, 2}, {1, 87, 4}, {2, 96, 2},
        };
        // Start rows of the single lines, one per bracket and in the same order; the line itself
        // is drawn two rows lower.
        static const int secondRows[] = {4, 10, 17, 23, 30, 36, 48, 54, 62, 68, 80, 86, 94, 100};
        static const char* const titles[] = {"5.",  "6.",  "7.",  "8.",  "9.",  "10.", "11.", "12.", "13.", "14.",
                                             "15.", "16.", "17.", "18.", "19.", "20.", "21.", "22.", "23.", "24.",
                                             "25.", "26.", "27.", "28.", "29.", "30.", "31.", "32."};
        // Bracket b covers positions 5 + 2b and 6 + 2b, so b = 0 gives 5 and 6 and b = 13 gives 31
        // and 32. playOffs and secondRows need one entry per bracket and titles two.
        for (int b = 0; b < 14; ++b) {
            const int place = 5 + 2 * b;
            full(playOffs[b].X0, playOffs[b].Y0, place, playOffs[b].Size, titles[2 * b]);
            mini(3, secondRows[b], 1000 + place + 1, 1, 0, titles[2 * b + 1]);
        }
    }
    for (const TContinuousBracket& call : calls) {
        const QString title = QString::fromLatin1(call.Title);
        if (call.Mini)
            DrawMiniBracket(call.X0, call.Y0, call.Planning, call.Size, call.DeltaY, title);
        else
            DrawBracket(call.X0, call.Y0, call.Planning, call.Size, 0, QString(), title);
    }
    FHomePos = QPoint(1, 1);
    FEndPos = QPoint(1, 2 * Size);
    // Just the first tab has the numbered first round, so just there do player columns go in.
    // Their frames stop at row 2 * Size.
    if (Tab == 1)
        InsertPlayerExtraColumns(1, 2 * Size, false, true);
    FinishLayout();
}

// --- compass

void TOrvaneDraw::DrawCompassBracket(const TCompassSection& Section)
{
    // Draws one section of the compass, growing to the right or to the left from Section.Column.
    // Cells outside the table are skipped.
    TOrvaneTableRows& rows = OrvaneTableRows();
    const bool doubles = IsDoublesDraw();
    // The thousands of the tag, counting down to 1 at the last line: a section of 8 uses 4001,
    // 3001, 2001 and 1001 plus its own Planning.
    int n = RoundedLog2(Section.Size) + 1;
    int m = Section.Size;
    int b = Section.Column;
    int y = Section.FirstRow;
    int d = Section.Spacing;
    bool firstColumn = true;
    while (m >= 1) {
        for (int i = 1; i <= m; ++i) {
            const int r = y + (i - 1) * d;
            if (TOrvaneTableCell* line = rows.GetCell(b, r))
                line->FrameBottom = true;
            if (i % 2 == 0) {
                // A section growing to the left needs its connectors on the left of the column,
                // which is the right edge of column b - 1.
                FrameColumnRight(rows, Section.Rightward ? b : b - 1, r - d + 1, r);
                // Joins the first pairs on both sides, as another section branches off to the left
                // of the same lines.
                if (firstColumn && Section.DoubleFirstConnector)
                    FrameColumnRight(rows, b - 1, r - d + 1, r);
            }
            const int tag = Section.Planning + n * 1000 + i;
            // A first round with a spacing of 2 has no spare row: r + 1 already belongs to the
            // next place's upper name. The sections spaced that way leave ShowSource off, so
            // neither tag nor item is put there.
            const bool rowBelow = Section.ShowSource || !firstColumn;
            for (int row = r - 1; row <= (rowBelow ? r + 1 : r); ++row)
                if (TOrvaneTableCell* cell = rows.GetCell(b, row))
                    cell->Tag = tag;
            AddPlaceNames(rows, b, r, doubles);
            if (rowBelow)
                if (TOrvaneTableCell* below = rows.GetCell(b, r + 1)) {
                    TOrvaneTableCellItem* item = AddBracketItem(below, firstColumn ? ItemSource : ItemScore, vaTop);
                    item->FontColor = ScoreColor;
                    item->ShrinkToFit = true;
                }
        }
        m /= 2;
        // With KeepFinalInColumn the last line stays in the column of the two lines before it.
        // Size 8 starting in column 3 then uses columns 3, 4, 5 and 5 instead of needing a sixth.
        if (!(m == 1 && Section.KeepFinalInColumn))
            b += Section.Rightward ? 1 : -1;
        y += d / 2;
        --n;
        d *= 2;
        firstColumn = false;
    }
}

// Size 32 goes to the designer and 64 to one knock-out sheet per tab; sizes 4, 8 and 16 are put
// together here from tables of sections on a single sheet.
void TOrvaneDraw::DrawCompass(int Size, int Tab)
{
    if (Size == 32) {
        // The sections of 32 are laid out by the designer; four of them have no sheet of their own.
        if (Tab != 4 && Tab != 5 && Tab != 7 && Tab != 8)
            DrawGeneric(Size, Tab);
        else
            FinishLayout();
        return;
    }
    // The tab only picks the bracket size and is range-checked before it is used as an index.
    // Which section's planning numbers apply comes from FDrawSubType inside DrawElimination.
    if (Size == 64) {
        static const int sectionSizes[] = {64, 32, 16, 8, 8, 16, 8, 8};
        if (Tab >= 1 && Tab <= 8)
            DrawElimination(sectionSizes[Tab - 1]);
        else
            FinishLayout();
        return;
    }
    struct TCompassSheet {
        int Size;
        int Rows;
        int Columns;
        // The number column is inserted here, which pushes the first round to Middle + 1. Size 4
        // gets no number column, and its first round is in column 3, Middle + 1, from the start.
        int Middle;
    };
    static const TCompassSheet sheets[] = {{4, 9, 5, 2}, {8, 24, 5, 3}, {16, 56, 7, 4}};
    const TCompassSheet* sheet = nullptr;
    for (const TCompassSheet& s : sheets)
        if (s.Size == Size)
            sheet = &s;
    // Other sizes, and the further tabs of the one-sheet sizes, have no layout.
    if (!sheet || Tab != 1) {
        FinishLayout();
        return;
    }
    // Size, column, first row, spacing, planning, show source, rightward, double first connector, keep final.
    static const TCompassSection sections4[] = {
        {4, 3, 2, 2, 0, false, true, true, false},
        {2, 2, 3, 4, 100000, true, false, false, false},
    };
    static const TCompassSection sections8[] = {
        {8, 3, 2, 2, 0, false, true, true, true},
        {4, 2, 3, 4, 100000, true, false, false, true},
        {2, 4, 18, 4, 400000, true, true, false, false},
        {2, 2, 18, 4, 600000, true, false, false, false},
    };
    static const TCompassSection sections16[] = {
        {16, 4, 2, 2, 0, false, true, true, true},       {8, 3, 3, 4, 100000, true, false, false, true},
        {2, 6, 34, 4, 200000, true, true, false, false}, {2, 2, 34, 4, 300000, true, false, false, false},
        {4, 6, 42, 4, 400000, true, true, true, true},   {2, 5, 44, 8, 500000, true, false, false, true},
        {4, 2, 42, 4, 600000, true, true, true, true},   {2, 1, 44, 8, 700000, true, false, false, true},
    };

    const int q = sheet->Columns;
    const int middle = sheet->Middle;
    TOrvaneTableRows& rows = OrvaneTableRows();
    SetRows(sheet->Rows);
    for (TOrvaneTableRow* row : rows) {
        row->SetCols(q + 1);
        for (int c = 1; c <= q; ++c)
            row->OrvaneTableCells[c]->SetWidth(CompassColumnWidth);
    }
    // Both positions already count the number column that is inserted further down.
    FHomePos = QPoint(middle + 1, 1);
    FEndPos = QPoint(middle + 1, 2 * Size);
    std::span<const TCompassSection> sections = sections16;
    if (Size == 4)
        sections = sections4;
    else if (Size == 8)
        sections = sections8;
    for (const TCompassSection& section : sections)
        DrawCompassBracket(section);

    // Size 4 ends with the bare brackets: no titles, line numbers or player columns.
    if (Size != 4) {
        rows.GetCell(0, 0)->FrameBottom = true;
        const int L = RoundedLog2(Size);
        // Both directions count their rounds from the number column in the middle.
        for (int Q = 1; Q <= q; ++Q)
            AddColumnTitle(rows, Q, EliminationColumnTitle(std::abs(Q - middle) + 1, L + 1));
        // The order is fixed: titles and sections use column numbers from before this insertion,
        // while the player columns go to middle + 1, where the first round stands after it.
        InsertNumberColumn(middle, Size);
        InsertPlayerExtraColumns(middle + 1, 2 * Size, false, false);
    }
    FinishLayout();
}

// Cells from column P onwards move one to the right, so positions worked out earlier are off by
// one behind P. The numbers are put on rows 2 * i and therefore suit first rounds with a spacing
// of 2.
void TOrvaneDraw::InsertNumberColumn(int P, int Size)
{
    TOrvaneTableRows& rows = OrvaneTableRows();
    // P equal to Cols() still works and appends the cell; shorter rows are left as they are.
    for (TOrvaneTableRow* row : rows)
        if (P <= row->Cols())
            row->OrvaneTableCells.InsertItem(P, std::make_unique<TOrvaneTableCell>());
    if (TOrvaneTableCell* header = rows.GetCell(P, 0))
        header->FrameBottom = true;
    for (int i = 1; i <= Size; ++i) {
        AddLineNumber(rows, 2 * i, QString::number(i), P);
        FrameColumnRight(rows, P, 2 * i - 1, 2 * i);
    }
}

// The type of an extra cell follows the first item of its neighbour, so it adapts by itself to
// doubles, where the two players swap rows. FrameEveryRow carries the frame on below BracketRows,
// and SecondPlayerBelow gives those lower rows FType2 whatever the neighbour holds.
void TOrvaneDraw::InsertPlayerExtraColumns(int P, int BracketRows, bool FrameEveryRow, bool SecondPlayerBelow)
{
    InsertExtraColumns(P, 0, Rows() - 1, [=](int row, const TOrvaneTableCell* neighbour, const TDrawColumn& column) {
        // Item type 0 remains for rows whose neighbour is empty or starts with something other
        // than a player, such as a score.
        TExtraColumnCell made{0, FrameEveryRow || row <= BracketRows};
        if (SecondPlayerBelow && row > BracketRows) {
            made.ItemType = column.FType2;
        } else if (neighbour && neighbour->Items.Count() > 0) {
            const int type = neighbour->Items[0]->ItemType;
            if (type == ItemPlayer1)
                made.ItemType = column.FType1;
            else if (type == ItemPlayer2)
                made.ItemType = column.FType2;
        }
        return made;
    });
}

// --- matchplay

void TOrvaneDraw::DrawMatchplay(int Size)
{
    if (Size < 1) {
        FinishLayout();
        return;
    }
    TOrvaneTableRows& rows = OrvaneTableRows();
    // The last first-round line is on row 2 * Size, the last row, so there is no row under it for
    // a score or source.
    SetRows(2 * Size + 1);
    for (TOrvaneTableRow* row : rows) {
        // Column 0 is a narrow margin. The first round takes column 3, with two rounds for the
        // losers on its left and two for the winners on its right.
        row->SetCols(6);
        row->OrvaneTableCells[0]->SetWidth(4);
        for (int c = 1; c <= 5; ++c)
            row->OrvaneTableCells[c]->SetWidth(MatchplayColumnWidth);
    }
    // Column 4 is where the first round ends up once InsertNumberColumn has pushed it there from
    // column 3.
    FHomePos = QPoint(4, 1);
    FEndPos = QPoint(4, 2 * Size);
    rows.GetCell(0, 0)->FrameBottom = true;
    // Counts outwards from the middle, so the titles read Round 3, 2, 1, 2, 3.
    for (int c = 1; c <= 5; ++c)
        AddColumnTitle(rows, c, QStringLiteral("Round %1").arg(std::abs(c - 3) + 1));

    const bool doubles = IsDoublesDraw();
    // The first round in the middle, each pair joined on both sides.
    for (int i = 1; i <= Size; ++i) {
        const int r = 2 * i;
        rows.GetCell(3, r)->FrameBottom = true;
        rows.GetCell(3, r)->Tag = MatchplayEntryPlanning + i;
        rows.GetCell(3, r - 1)->Tag = MatchplayEntryPlanning + i;
        AddPlaceNames(rows, 3, r, doubles);
        // The right edge of column 2 serves as the left connector of the first round; the number
        // column later goes in between the two.
        if (i % 2 == 0) {
            FrameColumnRight(rows, 2, r - 1, r);
            FrameColumnRight(rows, 3, r - 1, r);
        }
    }
    // Winners to the right, losers to the left.
    for (const bool winners : {true, false}) {
        // Both sides use the same rows and levels and differ in the direction of c and in this
        // offset.
        const int base = winners ? 0 : MatchplayLosersPlanning;
        int level = 5;
        int m = Size;
        int s = 2;
        int f = 2;
        int c = 3;
        // Halves Size at most twice, which keeps c between 1 and 5. With Size 16 the passes have 8
        // and then 4 lines, and the loop ends because 4 is not above 16 / 4.
        while (m > Size / 4) {
            --level;
            m /= 2;
            c += winners ? 1 : -1;
            f += s / 2;
            s *= 2;
            for (int j = 1; j <= m; ++j) {
                const int r = f + (j - 1) * s;
                if (TOrvaneTableCell* line = rows.GetCell(c, r))
                    line->FrameBottom = true;
                // The outermost column gets no connectors, since no further round follows it.
                if (j % 2 == 0 && m > Size / 4)
                    FrameColumnRight(rows, winners ? c : c - 1, r - s + 1, r);
                for (int row = r - 1; row <= r + 1; ++row)
                    if (TOrvaneTableCell* cell = rows.GetCell(c, row))
                        cell->Tag = base + level * 1000 + j;
                AddPlaceNames(rows, c, r, doubles);
                if (TOrvaneTableCell* below = rows.GetCell(c, r + 1)) {
                    // True just for the losers' column next to the first round, where the cell
                    // tells which match the player comes from; the other columns show a score.
                    const bool source = !winners && m == Size / 2;
                    TOrvaneTableCellItem* item = AddBracketItem(below, source ? ItemSource : ItemScore, vaTop);
                    item->FontColor = ScoreColor;
                    item->ShrinkToFit = true;
                }
            }
        }
    }
    // Must come before the player columns, which are asked for at column 4 and look there for the
    // names of the first round.
    InsertNumberColumn(3, Size);
    InsertPlayerExtraColumns(4, 2 * Size, false, false);
    FinishLayout();
}
