/*
 * Lays out draw sheets as columns of lines, each with a planning number, a row and flags for
 * frames, scores and sources, and later works out where those lines fall on a printed section. The
 * layout methods first settle how many lines each column holds, then walk the columns from left to
 * right with a start row and a step, so that a line sits midway between the two that feed it.
 * DrawBracket and the repechage and double elimination layouts start below the rows already
 * present, so the order of calls decides what stands above what. For printing, CalculatePrintRows
 * must run before SectionPercentage, which reads the print rows it leaves in the lines.
 */
#include "controls/OrvaneDrawDesigner.h"

#include "model/draws/DrawGeneratorRows.h"
#include "model/core/ModelRoutines.h"
#include "model/core/ModelTypes.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <array>
#include <cmath>

// The per-column line counts and feed-in marks of one layout call. The layouts were made for sheets of
// at most 20 columns; a column outside them is a range error rather than a write past the table.
class TDesignerColumnTable {
  public:
    // Columns count from 1, as in the layout loops.
    int& operator[](int column)
    {
        if (column < 1 || column > int(FValues.size()))
            throw ERangeError(QStringLiteral("Range check error"));
        return FValues[size_t(column - 1)];
    }

  private:
    // Starts at zero, so an unset column counts as unmarked, and the look one column past the last
    // finds 0 lines.
    std::array<int, 20> FValues{};
};

namespace {

// Throws on overflow instead of wrapping, so that no line gets a wrapped row or planning number.
int DesignerProduct(int a, int b)
{
    int product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw EIntOverflow(QStringLiteral("Arithmetic overflow"));
    return product;
}

// The planning number of line i of a column on the given level (counted from the final's winner line).
int LevelPlanning(int level, int i, int offset)
{
    return CheckedAdd(CheckedAdd(DesignerProduct(level, 1000), i), offset);
}

// Log2 in single precision, as the feed-in arithmetic rounds it; a size below 1 has none.
float DesignerLog2(int n)
{
    if (n < 1)
        drawgen::RaiseInvalidOp();
    return std::log2(float(n));
}

} // namespace

// --- columns ---

TDrawDesigner* TDrawDesignerColumn::Designer() const
{
    // The cast relies on columns being created only inside a TDrawDesignerColumns; a column
    // without a collection has no designer.
    const auto* columns = static_cast<const TDrawDesignerColumns*>(Collection());
    return columns ? columns->Owner() : nullptr;
}

// The line's row as a fraction of the lowest row in use: row 8 of 16 gives 0.5. Without a designer
// or any rows the answer is 0, which also avoids dividing by zero.
double TDrawDesignerColumn::Percentage(int Index) const
{
    const TDrawDesigner* designer = Designer();
    const int maxRow = designer ? designer->MaxRow() : 0;
    if (maxRow <= 0)
        return 0;
    return double(FDrawLines.Items(Index)->FRow) / maxRow;
}

int TDrawDesignerColumn::LastPlanning() const
{
    return FDrawLines.Count() == 0 ? 0 : FDrawLines.Items(FDrawLines.Count() - 1)->FPlanning;
}

// Brackets laid one below another share columns, so a column's total line count says nothing about
// a single bracket.
int TDrawDesignerColumn::NumLinesOfBracket(int bID) const
{
    int n = 0;
    for (const TDrawLine* line : FDrawLines)
        if (line->FBracketID == bID)
            ++n;
    return n;
}

// --- designer ---

void TDrawDesigner::SetMinColumns(int aCols)
{
    while (Columns.Count() < aCols)
        Columns.Add();
}

// Takes a column number from 1 and adds the columns missing up to it, so a layout can run past the
// present last column.
TDrawDesignerColumn* TDrawDesigner::ColumnAt(int c)
{
    SetMinColumns(c);
    return Columns.Items(c - 1);
}

// Looks only at the last line of each column, which holds as long as lines are appended in
// ascending row order.
int TDrawDesigner::MaxRow() const
{
    int result = 0;
    for (const TDrawDesignerColumn* column : Columns)
        if (column->NumLinesInColumn() > 0)
            result = std::max(result, column->DrawLines().Items(column->NumLinesInColumn() - 1)->FRow);
    return result;
}

void TDrawDesigner::DrawBracket(int PlanningOffset, bool AutoIncreasePlanning, int Size, int QualificationRounds,
                                TBracketType BracketType, bool RightAlign, int Position, bool IsQualification,
                                bool IsConsolation, int LastFeedInRound, const QString& CaptionLeft)
{
    // Numbers run from 1 without gaps, because CalculatePrintRows visits the brackets by counting
    // up to BracketID.
    BracketID = CheckedAdd(BracketID, 1);
    FBracketType = BracketType;
    FSize = Size;

    // A marked column passes its line count on unchanged: the next column takes entries fed in.
    TDesignerColumnTable marked;
    int extra = 0;
    switch (BracketType) {
    case btFirstMatch:
        extra = 1;
        marked[1] = 1;
        break;
    case btFullFeedin:
        // Size 16 with LastFeedInRound 8 gives 4 - 2 = 2 extra columns; columns 1 and 3 are marked
        // and the counts become 16, 16, 8, 8, 4, 2, 1. A LastFeedInRound below 2 halves to 0 and
        // raises an error in DesignerLog2.
        extra = int(Round(DesignerLog2(Size) - DesignerLog2(LastFeedInRound / 2)));
        for (int k = 1; k <= extra; ++k)
            marked[2 * k - 1] = 1;
        break;
    case btAMT:
        extra = 2;
        // Size 64 runs 64, 32, 16, 16, 8, 8, 4, 2, 1, and size 32 runs 32, 16, 16, 8, 8, 4, 2, 1.
        if (Size == 64) {
            marked[3] = 1;
            marked[5] = 1;
        } else if (Size == 32) {
            marked[2] = 1;
            marked[4] = 1;
        }
        break;
    case btStandard:
    case btRepechage:
        break;
    }

    // A qualifying bracket stops where QualificationRounds lines remain.
    int n = CheckedAdd(drawgen::CeilLog2(Size), 1);
    // Size 32 with 4 qualification rounds leaves 6 - 2 = 4 columns: 32, 16, 8, 4. The extra
    // feed-in columns are added only when the bracket is played to its end.
    n = QualificationRounds > 0 ? n - drawgen::CeilLog2(QualificationRounds) : CheckedAdd(n, extra);

    const int top = MaxRow();
    const int existing = Columns.Count();
    // A bracket of 3 columns beside 5 existing ones gets offset 2 and fills columns 3 to 5, ending
    // in the same column as the wider one.
    const int offset = RightAlign && n < existing ? existing - n : 0;
    int first = offset + 1;
    int last = CheckedAdd(offset, n);
    int base = std::max(existing, last);
    if (QualificationRounds > 1)
        base = CheckedAdd(base, drawgen::CeilLog2(QualificationRounds));
    // Replaces the base taken from the columns: Size 8 gives 4 + 3 = 7, so column 1 is level 7
    // however many columns exist.
    if (FDrawType == dtDoubleElimination && BracketType == btFullFeedin)
        base = CheckedAdd(drawgen::CeilLog2(DesignerProduct(2, Size)), drawgen::CeilLog2(Size));
    // A wrapped play-off bracket moves one column left but keeps the planning numbers of its own columns.
    int shift = 0;
    if (WrapLastColumn && PlanningOffset != 0 && !IsConsolation && first > 1) {
        shift = 1;
        --first;
        --last;
    }

    TDesignerColumnTable count;
    int k = Size;
    for (int c = first; c <= last; ++c) {
        count[c] = k;
        if (!marked[c])
            k /= 2;
    }

    const bool placeCaptions = QualificationRounds > 1 && !IsFederationEdition(Edition());
    int r = CheckedAdd(top, 2);
    // Consolation lines start 4 rows apart, which leaves a free row midway for the fed-in lines of
    // an equally long next column.
    int s = IsConsolation ? 4 : 2;
    for (int c = first; c <= last; ++c) {
        TDrawDesignerColumn* column = ColumnAt(c);
        for (int i = 1; i <= count[c]; ++i) {
            // Everything is worked out before the line is appended, so an overflow leaves no half line.
            int planning;
            if (AutoIncreasePlanning) {
                // Continues after the column's last number, so several brackets can share a column
                // without repeating one. In a closing column that ends with 1001 the next winner's
                // line becomes 1003, not 1002.
                planning = CheckedAdd(column->LastPlanning(), 1);
                // The runner-up's place of a play-off final is no line of its own.
                if (planning >= 1000 && planning <= 1999 && c == last && c > first && count[c] < count[c - 1])
                    ++planning;
            } else {
                planning = LevelPlanning(base - (c + shift) + 1, i, PlanningOffset);
            }
            const int row = CheckedAdd(r, DesignerProduct(i - 1, s));
            QString captionRight;
            if (placeCaptions && c == last) {
                // With Position 5 the lines are captioned "5.", "7." and so on, two places for
                // each line.
                if (IsQualification)
                    captionRight = QStringLiteral("Q%1").arg(i);
                else if (!IsConsolation)
                    captionRight = QStringLiteral("%1.").arg(CheckedAdd(Position, DesignerProduct(2, i) - 2));
            }

            TDrawLine* line = column->DrawLines().Add();
            line->FBracketID = BracketID;
            line->FPlanning = planning;
            line->FRow = row;
            line->FShowScore = c > first;
            line->FFrameRight = c < last && i % 2 == 1;
            if (c == first && i == 1 && PlanningOffset > 0)
                line->FCaptionLeft = CaptionLeft;
            line->FCaptionRight = captionRight;
            if (IsConsolation) {
                if (c == first) {
                    line->FShowSource = true;
                } else if (count[c] == count[c - 1] && i % 2 == 0) {
                    // These lines take the entries fed in from the main draw.
                    line->FShowSource = true;
                    line->FShowScore = false;
                }
            }
        }
        // The look at the next column's count is what limits a bracket to column 19.
        r = CheckedAdd(r, s / 2);
        // The step doubles only when the next column has a different count. A consolation of 8, 8,
        // 4 lines from row 2 has rows 2, 6, 10, then 4, 8, 12, then 6, 14, 22.
        if (count[c + 1] != count[c])
            s = DesignerProduct(2, s);
    }
}

void TDrawDesigner::DrawMatchPlay(int Size)
{
    // Meant for an empty designer: the five columns are appended, the lines go into the first five.
    for (int c = 0; c < 5; ++c)
        Columns.Add();
    // Level counts down towards the outer columns on both sides. With Size 8 the entry lines are
    // 5001 to 5008, the main side goes on with 4001 and 3001, and the left side has 104001 and
    // 103001; the offset makes it area 1, where the draw view's cursor keys run the other way.
    struct TMatchPlaySide {
        int Column, Level, Step, FirstRow, Lines, Offset;
    };
    // The main side runs right from the entry lines in the middle, the losers' side left of them.
    const TMatchPlaySide sides[] = {
        {3, 5, 2, 2, Size, 0},          {4, 4, 4, 3, Size / 2, 0},      {5, 3, 8, 5, Size / 4, 0},
        {2, 4, 4, 3, Size / 2, 100000}, {1, 3, 8, 5, Size / 4, 100000},
    };
    for (const TMatchPlaySide& side : sides) {
        TDrawDesignerColumn* column = Columns.Items(side.Column - 1);
        const bool mainSide = side.Offset == 0;
        for (int i = 1; i <= side.Lines; ++i) {
            const int planning = LevelPlanning(side.Level, i, side.Offset);
            const int row = CheckedAdd(side.FirstRow, DesignerProduct(i - 1, side.Step));
            TDrawLine* line = column->DrawLines().Add();
            line->FPlanning = planning;
            line->FRow = row;
            const bool odd = i % 2 == 1;
            if (mainSide) {
                line->FShowScore = side.Column != 3;
                line->FFrameRight = odd && side.Column != 5;
                line->FFrameLeft = odd && side.Column == 3;
            } else {
                line->FShowScore = true;
                line->FFrameLeft = odd && side.Column != 1;
            }
        }
    }
}

// Lays one column for the repechage and double elimination layouts; the caller moves r and s on
// between columns. The whole count table must be filled first, since an even line in a column as
// long as the one before is taken as fed from elsewhere and shows its source instead of a score.
void TDrawDesigner::LayFixedColumn(int c, int last, TDesignerColumnTable& count, int PlanningOffset, int r, int s,
                                   bool sourceInFirst)
{
    TDrawDesignerColumn* column = ColumnAt(c);
    for (int i = 1; i <= count[c]; ++i) {
        const int planning = LevelPlanning(last - c + 1, i, PlanningOffset);
        const int row = CheckedAdd(r, DesignerProduct(i - 1, s));
        TDrawLine* line = column->DrawLines().Add();
        line->FPlanning = planning;
        line->FRow = row;
        line->FFrameRight = c < last && i % 2 == 1;
        line->FShowScore = c > 1;
        if (c == 1) {
            line->FShowSource = sourceInFirst;
        } else if (count[c - 1] == count[c] && i % 2 == 0) {
            line->FShowSource = true;
            line->FShowScore = false;
        }
    }
}

void TDrawDesigner::DrawRepechageColumns(int PlanningOffset, int N, TDesignerColumnTable& count)
{
    int r = CheckedAdd(MaxRow(), 2);
    int s = 4;
    for (int c = 1; c <= N; ++c) {
        LayFixedColumn(c, N, count, PlanningOffset, r, s, true);
        r = CheckedAdd(r, s / 2);
        if (count[c + 1] != count[c])
            s = DesignerProduct(2, s);
    }
}

void TDrawDesigner::DrawRepechage(int PlanningOffset, int aSize)
{
    const int n = CheckedAdd(drawgen::RoundLog2(aSize / 2), 1);
    TDesignerColumnTable count;
    // Size 16 gives 8, 4, 4, 2 and size 32 gives 8, 8, 4, 4, 2; the last column always has 2
    // lines.
    for (int c = 1; c <= n; ++c)
        count[c] = c == n ? 2 : (c < n - 2 ? 8 : 4);
    DrawRepechageColumns(PlanningOffset, n, count);
}

void TDrawDesigner::DrawFullRepechage(int PlanningOffset, int aSize)
{
    int n;
    switch (aSize) {
    case 8: n = 3; break;
    case 16: n = 5; break;
    case 32: n = 7; break;
    case 64: n = 9; break;
    case 128: n = 11; break;
    default: n = CheckedAdd(drawgen::RoundLog2(aSize / 2), 1); break;
    }
    // Pairs of equal columns: each round of losers is fed in before the round is halved.
    TDesignerColumnTable count;
    // Size 16 gives 8, 8, 4, 4, 2: the odd number of columns ends the layout on a single column of
    // 2 lines.
    int k = aSize / 2;
    for (int c = 1; c <= n; ++c) {
        count[c] = k;
        if (c % 2 == 0)
            k /= 2;
    }
    DrawRepechageColumns(PlanningOffset, n, count);
}

void TDrawDesigner::DrawDoubleElimination(int aSize)
{
    const int n = CheckedAdd(drawgen::RoundLog2(aSize), 1);
    const int columns = CheckedAdd(n, 2);
    TDesignerColumnTable count;
    int k = aSize;
    for (int c = 1; c <= columns; ++c) {
        count[c] = k;
        k /= 2;
    }
    // The winners' final, the final against the losers' winner and its winner.
    count[n] = 2;
    count[n + 1] = 2;
    count[n + 2] = 1;

    int r = CheckedAdd(MaxRow(), 2);
    int s = 2;
    for (int c = 1; c <= columns; ++c) {
        LayFixedColumn(c, columns, count, 0, r, s, false);
        r = CheckedAdd(r, s / 2);
        s = DesignerProduct(2, s);
        // The last pairs get steps of their own in place of the doubled one. For size 16 on an
        // empty sheet, column 4 has rows 9 and 25, column 5 rows 17 and 27, column 6 rows 22 and
        // 29, and the winner row 25.
        if (c == n - 1)
            s = CheckedAdd(aSize / 2, 2);
        else if (c == n)
            s = CheckedAdd(aSize / 4, 3);
    }
}

// --- printing ---

void TDrawDesigner::CalculatePrintRows()
{
    // One column beyond the section is included, so its lines have print rows too.
    const int lastColumn = std::min(CheckedAdd(X2, 1), Columns.Count());
    const int firstColumn = std::max(X1, 1);
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (TDrawLine* line : Columns.Items(c - 1)->DrawLines())
            line->FPrintRow = line->FRow;
    // These two types keep the rows they were laid on, copied just above.
    if (FDrawType == dtRankingSystem16_5 || FDrawType == dtDoubleElimination)
        return;

    int highest = 0;
    for (int b = 1; b <= BracketID; ++b) {
        // Each bracket is packed afresh below the previous one, starting with step 2 in the first
        // printed column that holds its lines. A standard bracket of 8 printed from column 2 gets
        // rows 2, 4, 6, 8 there instead of 3, 7, 11, 15.
        int g = CheckedAdd(highest, 2);
        int s = 2;
        bool seen = false;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const TDrawDesignerColumn* column = Columns.Items(c - 1);
            int k = 0;
            for (TDrawLine* line : column->DrawLines()) {
                if (line->FBracketID != b)
                    continue;
                line->FPrintRow = CheckedAdd(g, DesignerProduct(k++, s));
                highest = std::max(highest, line->FPrintRow);
                seen = true;
            }
            // Columns before the bracket's first line must not move the start row or widen the
            // step.
            if (seen) {
                g = CheckedAdd(g, s / 2);
                const bool sameNext = c < Columns.Count() &&
                                      column->NumLinesOfBracket(b) == Columns.Items(c)->NumLinesOfBracket(b);
                if (!sameNext)
                    s = DesignerProduct(2, s);
            }
        }
    }
}

// Gives a line's height on the page as a fraction of it. X1 and X2 count columns from 1, while col
// and line count from 0.
double TDrawDesigner::SectionPercentage(int col, int line) const
{
    if (line < 0)
        return 0;
    int largest = 0;
    int lo = 1000;
    int hi = 0;
    for (int c = std::max(X1, 1); c <= std::min(X2, Columns.Count()); ++c) {
        const TDrawLines& lines = Columns.Items(c - 1)->DrawLines();
        int from = 0;
        int to = lines.Count() - 1;
        if (Q1 != 1 || Q2 != 1) {
            if (Q2 < 1)
                throw ERangeError(QStringLiteral("Range check error"));
            // Part 2 of 4 in a column of 16 lines covers indexes 4 to 7. A column with fewer lines
            // than parts gives the empty range 0 to -1 and adds nothing to the limits.
            const int part = lines.Count() / Q2;
            from = DesignerProduct(part, CheckedAdd(Q1, -1));
            to = CheckedAdd(DesignerProduct(part, Q1), -1);
        }
        // A part outside the column's lines is the list's index error.
        for (int i = from; i <= to; ++i) {
            lo = std::min(lo, lines.Items(i)->FPrintRow);
            hi = std::max(hi, lines.Items(i)->FPrintRow);
        }
        largest = std::max(largest, to - from + 1);
    }
    int printRow = 0;
    if (col >= 0 && col < Columns.Count() && line < Columns.Items(col)->NumLinesInColumn())
        printRow = Columns.Items(col)->DrawLines().Items(line)->FPrintRow;
    // Half a line's share is kept free at both ends. With 16 lines on rows 2 to 32, x is about
    // 0.029, row 2 lands near 0.086 and row 32 near 0.942; the added 2 and 3 keep the outer lines
    // off the edges and the divisor above zero even for a single row.
    const double x = (1.0 / (largest + 1)) / 2;
    return x + (1 - 2 * x) * double(printRow - lo + 2) / double(hi - lo + 3);
}
