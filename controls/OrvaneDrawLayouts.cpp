// The knock-out sheets of the draw view: the brackets the designer lays out (a whole sheet of the draw,
// a template, one bracket of a size) turned into table cells, and the plain brackets of the triple-plate
// sheets computed here.
#include "controls/OrvaneDraw.h"

#include "controls/OrvaneDrawDesigner.h"
#include "controls/OrvaneDrawLayoutParts.h"
#include "model/OrvaneTournament.h"

namespace {

using DrawLayoutParts::AddBracketItem;
using DrawLayoutParts::AddColumnTitle;
using DrawLayoutParts::AddLineNumber;
using DrawLayoutParts::AddPlaceNames;
using DrawLayoutParts::FrameColumnRight;
using DrawLayoutParts::ItemNextScore;
using DrawLayoutParts::ItemOfficial;
using DrawLayoutParts::ItemPlayer1;
using DrawLayoutParts::ItemPlayer1OrSource;
using DrawLayoutParts::ItemPlayer2;
using DrawLayoutParts::ItemScore;
using DrawLayoutParts::ItemSource;
using DrawLayoutParts::OfficialColor;
using DrawLayoutParts::RoundColumnWidth;
using DrawLayoutParts::RoundedLog2;
using DrawLayoutParts::ScoreColor;

// The planning number the play-off brackets below a sheet's bracket start from.
constexpr int PlayOffPlanning = 2;
// Used instead of PlayOffPlanning when DrawElimination draws a consolation bracket. It is the same
// 2 raised by 100000, so the two play-offs start from different numbers.
constexpr int ConsolationPlayOffPlanning = 100002;

} // namespace

// Around line r, the names use rows r - 1 and r, the score or source uses r + 1 and the officials
// r + 2. The cells filled carry Planning as their tag. A row outside the table is skipped by
// itself, so a place at the edge loses that item and keeps the others.
void TOrvaneDraw::AddBracketLine(int c, int r, int Planning, bool Doubles, bool ShowScore, bool ShowSource,
                                 bool ShowOfficials)
{
    TOrvaneTableRows& rows = OrvaneTableRows();
    // In doubles the first player stands above the line and the second on it; in singles the name is on
    // the line and the row above stays for the partner text.
    const auto addName = [&](int row, int itemType) {
        TOrvaneTableCell* cell = rows.GetCell(c, row);
        if (!cell)
            return;
        cell->Tag = Planning;
        TOrvaneTableCellItem* item = AddBracketItem(cell, itemType, vaBottom);
        item->MultiLine = false;
        item->ShrinkToFit = true;
    };
    addName(r, Doubles ? ItemPlayer2 : ItemPlayer1);
    if (TOrvaneTableCell* line = rows.GetCell(c, r))
        line->FrameBottom = true;
    addName(r - 1, Doubles ? ItemPlayer1 : ItemPlayer2);
    // One item serves both flags: if both are set the score wins, and a source text is not shrunk
    // or held to one line.
    if (ShowScore || ShowSource) {
        if (TOrvaneTableCell* below = rows.GetCell(c, r + 1)) {
            below->Tag = Planning;
            TOrvaneTableCellItem* item = AddBracketItem(below, ShowScore ? ItemScore : ItemSource, vaTop);
            item->FontColor = ScoreColor;
            if (ShowScore) {
                item->ShrinkToFit = true;
                item->MultiLine = false;
            }
        }
    }
    if (ShowOfficials) {
        if (TOrvaneTableCell* official = rows.GetCell(c, r + 2)) {
            official->Tag = Planning;
            TOrvaneTableCellItem* item = AddBracketItem(official, ItemOfficial, vaTop);
            item->FontColor = OfficialColor;
            item->FontItalic = true;
        }
    }
}

// The item goes behind those the cell already holds, so a caption can share a cell with a name. A
// cell outside the table means no caption.
void TOrvaneDraw::AddCaption(int c, int r, const QString& Text)
{
    TOrvaneTableCell* cell = GetCell(c, r);
    if (!cell)
        return;
    TOrvaneTableCellItem* item = cell->Items.Add();
    item->Text = Text;
    item->FontBold = true;
    item->VerticalAlignment = vaBottom;
    item->HorizontalAlignment = haLeft;
}

// Designer column l becomes table column l + 1, because column 0 holds the line numbers. The table
// is sized before anything else, since the later steps reach into cells that SetRows and SetCols
// make. Connectors are found by counting pairs on an elimination sheet and from the designer's
// frame flags on the others. Callers insert the player columns afterwards, as the column numbers
// here do not allow for them.
void TOrvaneDraw::LayOutDesignerColumns(const TDrawDesigner& Designer, TDesignerSheet Sheet)
{
    const int N = Designer.Columns.Count();
    // Nothing laid out (a progressive knock-out of a size without template, say): an empty sheet.
    if (N == 0)
        return;
    TOrvaneTableRows& rows = OrvaneTableRows();
    const bool elimination = Sheet == TDesignerSheet::Elimination;
    const bool templateSheet = Sheet == TDesignerSheet::Template;

    // A right caption of the last designer column is written to table column N + 1. With N = 3 the
    // table has columns 0 to 3, or 0 to 4 when such a caption exists. Elimination sheets write no
    // captions.
    int extra = 0;
    if (!elimination)
        for (const TDrawLine* line : Designer.Columns.Items(N - 1)->DrawLines())
            if (!line->CaptionRight().isEmpty())
                extra = 1;
    // Rows run from 0 to MaxRow() + 2, enough for the officials two rows below a line on MaxRow().
    SetRows(Designer.MaxRow() + 3);
    for (TOrvaneTableRow* row : rows)
        row->SetCols(N + 1 + extra);

    TOrvaneTableCell* corner = rows.GetCell(0, 0);
    corner->FrameBottom = true;
    corner->FrameRight = true;
    for (int k = 1; k <= N; ++k)
        AddColumnTitle(rows, k, ColumnTitle(k, N, FDraw, FDrawSubType));

    const TDrawLines& firstLines = Designer.Columns.Items(0)->DrawLines();
    if (firstLines.Count() > 0)
        FrameColumnRight(rows, 0, 0, firstLines.Items(firstLines.Count() - 1)->Row());

    for (TOrvaneTableRow* row : rows)
        for (int k = 1; k <= N; ++k)
            row->OrvaneTableCells[k]->SetWidth(templateSheet ? Designer.Columns.Items(k - 1)->Width()
                                                             : RoundColumnWidth);

    const bool doubles = IsDoublesDraw();
    const int drawSize = FDraw ? FDraw->FDrawSize : 0;
    for (int l = 0; l < N; ++l) {
        const TDrawLines& lines = Designer.Columns.Items(l)->DrawLines();
        const int count = lines.Count();
        if (count == 0)
            continue;
        const int k = l + 1;
        // If the first column has no lines, the loop has already moved on and both positions keep
        // their old values.
        if (l == 0) {
            FHomePos = QPoint(1, lines.Items(0)->Row());
            FEndPos = QPoint(1, lines.Items(count - 1)->Row());
        }
        for (int i = 0; i < count; ++i) {
            const TDrawLine& line = *lines.Items(i);
            const int j = line.Row();
            const TDrawLine* next = i + 1 < count ? lines.Items(i + 1) : nullptr;
            if (l == 0)
                AddLineNumber(rows, j,
                              Sheet != TDesignerSheet::Generic || i < drawSize ? QString::number(i + 1) : QString());
            if (elimination) {
                // Pairs of lines meet, except in the winner's column.
                if (next && i % 2 == 0 && l != N - 1)
                    FrameColumnRight(rows, k, j + 1, next->Row());
            } else if (next) {
                // The connector starts one row under this line and ends on the next: lines on rows
                // 2 and 4 give rows 3 and 4.
                if (line.FrameRight())
                    FrameColumnRight(rows, k, j + 1, next->Row());
                // A connector left of column k is drawn as the right edge of column k - 1, which
                // is the number column for the first round.
                if (line.FrameLeft())
                    FrameColumnRight(rows, k - 1, j + 1, next->Row());
            }
            if (templateSheet) {
                // One row per place: the name, or where it comes from; the result under the upper line of
                // a pair.
                // A template lists its lines in any order, so a line may lie below the rows made for
                // the column's last line; it is left out.
                TOrvaneTableCell* cell = rows.GetCell(k, j);
                // Leaving the line out drops its captions too, because the rest of the loop body
                // is skipped.
                if (!cell)
                    continue;
                cell->FrameBottom = true;
                cell->Tag = line.Planning();
                TOrvaneTableCellItem* item = AddBracketItem(cell, ItemPlayer1OrSource, vaBottom);
                item->MultiLine = false;
                item->ShrinkToFit = true;
                TOrvaneTableCell* below = rows.GetCell(k, j + 1);
                // An odd planning number marks the upper line of a pair: 3001 gets the score row,
                // 3002 does not.
                if (below && line.Planning() % 2 != 0) {
                    below->Tag = line.Planning();
                    TOrvaneTableCellItem* score = AddBracketItem(below, ItemNextScore, vaTop);
                    score->FontColor = ScoreColor;
                    score->ShrinkToFit = true;
                    score->MultiLine = false;
                }
            } else {
                // The score flag is passed twice, so officials appear exactly where a score does.
                AddBracketLine(k, j, line.Planning(), doubles, line.ShowScore(), line.ShowSource(), line.ShowScore());
            }
            if (!elimination) {
                if (!line.CaptionLeft().isEmpty())
                    AddCaption(k - 1, j, line.CaptionLeft());
                if (!line.CaptionRight().isEmpty())
                    AddCaption(k + 1, j, line.CaptionRight());
            }
        }
    }
}

// Neither argument is read: the draw and its sub type tell the designer what to lay out.
void TOrvaneDraw::DrawGeneric(int, int)
{
    {
        TDrawDesigner designer;
        designer.RenderDraw(FDraw, FDrawSubType, 0);
        LayOutDesignerColumns(designer, TDesignerSheet::Generic);
    }
    // Rows() is 0 when the designer produced no columns on an empty table, and there is then
    // nothing to insert beside. Consolation sheets get no extra columns.
    if (Rows() > 0 && !IsConsolation)
        InsertExtraColumns(1, 0, Rows() - 1, [](int, const TOrvaneTableCell* neighbour, const TDrawColumn& column) {
            TExtraColumnCell made{column.FType0};
            if (neighbour && neighbour->Items.Count() > 0) {
                const int type = neighbour->Items[0]->ItemType;
                // Types other than the second player's take FType1. That includes the source rows,
                // which lose their tag below.
                made.ItemType = type == ItemPlayer2 ? column.FType2 : column.FType1;
                made.FrameRight = type == ItemPlayer1 || type == ItemPlayer2;
                made.ClearTag = type == ItemSource;
            }
            return made;
        });
    FinishLayout();
}

// Takes the same path as DrawGeneric, but the strings feed the designer instead of the draw, and
// the extra columns look for the template's own item types. A row whose first item has another
// type keeps FType0.
void TOrvaneDraw::LoadFromTemplate(const TStringList& DrawTemplate)
{
    {
        TDrawDesigner designer;
        designer.RenderFromStrings(DrawTemplate);
        LayOutDesignerColumns(designer, TDesignerSheet::Template);
    }
    if (Rows() > 0 && !IsConsolation)
        InsertExtraColumns(1, 0, Rows() - 1, [](int, const TOrvaneTableCell* neighbour, const TDrawColumn& column) {
            TExtraColumnCell made{column.FType0};
            if (neighbour && neighbour->Items.Count() > 0) {
                const int type = neighbour->Items[0]->ItemType;
                if (type == ItemPlayer1 || type == ItemNextScore || type == ItemPlayer1OrSource)
                    made.ItemType = column.FType1;
                else if (type == ItemPlayer2)
                    made.ItemType = column.FType2;
                // The row under a place shows the next match's score: no player there.
                made.ClearTag = type == ItemNextScore;
            }
            return made;
        });
    // Laid out like every other sheet, so the scroll bars fit it at once.
    FinishLayout();
}

void TOrvaneDraw::DrawElimination(int Size)
{
    const int base = PlanningBase(FDrawSubType);
    const int drawType = FDraw ? int(FDraw->FDrawType) : int(dtNone);
    const int consolation = FDraw ? FDraw->FConsolation : ctNone;
    const bool consolationBracket = base != 0 && drawType != dtCompass;
    // The order of the tests matters: a consolation bracket with one of the two feed-in settings
    // takes its type from that setting even in a dtAMT draw. On a compass consolationBracket is
    // false, so a section with a base of its own is still treated as a main bracket.
    TBracketType bracketType = btStandard;
    if (consolationBracket && consolation == ctFirstMatch)
        bracketType = btFirstMatch;
    else if (consolationBracket && consolation == ctFullFeedIn)
        bracketType = btFullFeedin;
    else if (drawType == dtAMT)
        bracketType = btAMT;
    const int position = FDraw ? FDraw->FPosition : 1;
    const bool qualification = FDraw && FDraw->ShowAsQualification();
    const int lastFeedInRound = FDraw ? FDraw->GetLastFeedInRound() : 0;
    {
        TDrawDesigner designer;
        designer.DrawBracket(base, false, Size, 0, bracketType, true, position, qualification, consolationBracket,
                             lastFeedInRound, QString());
        // The play-off is a second bracket of size 2 drawn into the same designer, so it must be
        // added before LayOutDesignerColumns turns both into cells. The consolation and the main
        // bracket each check their own play-off size, and 0 means no second bracket.
        int playOffPlanning = 0;
        if (consolationBracket && FDraw && FDraw->FConsolationPlayOffSize > 0)
            playOffPlanning = ConsolationPlayOffPlanning;
        else if (!consolationBracket && FDraw && FDraw->FPlayOffSize > 0)
            playOffPlanning = PlayOffPlanning;
        if (playOffPlanning != 0)
            designer.DrawBracket(playOffPlanning, false, 2, 0, btStandard, true, position, qualification,
                                 consolationBracket, lastFeedInRound, QString());
        LayOutDesignerColumns(designer, TDesignerSheet::Elimination);
    }
    if (Rows() > 0 && !consolationBracket)
        InsertPlayerExtraColumns(1, 2 * Size, true, true);
    FinishLayout();
}

void TOrvaneDraw::DrawEliminationConsolation(int Size)
{
    // A triple plate of a very small draw has no places on this sheet.
    if (Size < 1) {
        FinishLayout();
        return;
    }
    // Sub types outside this list, vdPlayOff among them, keep base 0 and so get plain round
    // numbers as tags.
    int base = 0;
    switch (FDrawSubType) {
    case vdConsolation:
    case vdPlate:
    case vdConsolationPlayoff:
    case vdSpecialPlate:
    case vdConsolationPlate:
        base = PlanningBase(FDrawSubType);
        break;
    default:
        break;
    }
    const int N = RoundedLog2(Size) + 1;
    TOrvaneTableRows& rows = OrvaneTableRows();
    SetRows(4 * Size);
    for (TOrvaneTableRow* row : rows)
        row->SetCols(N + 1);

    TOrvaneTableCell* corner = rows.GetCell(0, 0);
    corner->FrameBottom = true;
    corner->FrameRight = true;
    for (int i = 1; i <= Size; ++i)
        AddLineNumber(rows, 4 * (i - 1) + 2, QString::number(i));
    for (TOrvaneTableRow* row : rows) {
        row->OrvaneTableCells[0]->FrameRight = true;
        for (int k = 1; k <= N; ++k)
            row->OrvaneTableCells[k]->SetWidth(RoundColumnWidth);
    }

    const bool doubles = IsDoublesDraw();
    const bool playOffSheet = FDrawSubType == vdPlayOff || FDrawSubType == vdConsolationPlayoff;
    // f is the row of a column's first line, q the spacing and m the number of lines. Each new
    // line falls midway between the two it joins: for Size 8 the columns start on rows 2, 4, 8 and
    // 16 with spacings 4, 8, 16 and 32.
    int f = 2;
    int q = 4;
    int m = Size;
    for (int c = 1; c <= N; ++c) {
        AddColumnTitle(rows, c, c == N && playOffSheet ? QStringLiteral("3rd place") : EliminationColumnTitle(c, N));

        for (int i = 1; i <= m; ++i) {
            const int r = f + (i - 1) * q;
            const int tag = (N - c + 1) * 1000 + base + i;
            for (int row = r - 1; row <= r + 1; ++row)
                if (TOrvaneTableCell* cell = rows.GetCell(c, row))
                    cell->Tag = tag;
            rows.GetCell(c, r)->FrameBottom = true;
            AddPlaceNames(rows, c, r, doubles);
            // First-round places show where the player comes from; later ones show the score, and
            // just the score is shrunk to fit.
            if (TOrvaneTableCell* below = rows.GetCell(c, r + 1)) {
                TOrvaneTableCellItem* item = AddBracketItem(below, c == 1 ? ItemSource : ItemScore, vaTop);
                item->FontColor = ScoreColor;
                item->ShrinkToFit = c != 1;
            }
            if (i % 2 == 0)
                FrameColumnRight(rows, c, r - q + 1, r);
        }
        // q / 2 must be added to f before q doubles, or the next column would no longer sit midway
        // between its pairs.
        m /= 2;
        f += q / 2;
        q *= 2;
    }
    FinishLayout();
}
