/*
 * Builds and drives a grid of courts against time slots in which each occupied body cell points at
 * a match and carries its conflict level, image and marks. SetTournament fixes rows and columns
 * and drops the day, so a day has to be set after it; LoadDay then places that day's matches and
 * ends in Recalculate. Key presses, mouse releases and a new rest time run Recalculate again,
 * because levels and marks depend on the selection and the rest time. Drags only pass points to
 * the callbacks. The recorded FOrgPlayTime and FOrgCourt tell SaveChanges what changed and
 * RestoreChanges what to put back.
 */
#include "scheduling/ui/courts/CourtPlanner.h"

#include "controls/OrvaneTableCells.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ScheduleChecks.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int CpHeaderRowHeight = 85;
constexpr int CpSlotRowHeight = 30;
constexpr int CpTimeColumnWidth = 40;
constexpr int CpCourtColumnWidth = 80;
constexpr int CpExtraColumns = 3;
constexpr int CpMatchTypeImageOffset = 71;
constexpr int CpDragDistance = 5;
constexpr int CpFlagBadgeWidth = 21;
constexpr int CpFlagBadgeHeight = 14;
const char* const CpMatchMime = "application/x-zj-court-planner-match";

// Null when the match, its draw or the draw's event is missing, so callers need to test only the
// result.
const TEvent* PlannerEventOf(const TMatch* m)
{
    return m && m->FDraw ? m->FDraw->FEvent : nullptr;
}

// A match without an event counts as not doubles, which puts it on the singles side of the
// comparisons in Recalculate.
bool PlannerIsDoubles(const TMatch* m)
{
    const TEvent* e = PlannerEventOf(m);
    return e && e->IsDoubles();
}

void PlannerTriangle(QPainter& canvas, const QColor& colour, std::initializer_list<QPoint> corners)
{
    // The outline takes the fill colour too, and save and restore keep both from leaking into
    // whatever is painted next on the same canvas.
    canvas.save();
    canvas.setPen(colour);
    canvas.setBrush(colour);
    canvas.drawPolygon(QPolygon(QList<QPoint>(corners)));
    canvas.restore();
}

// Stands for the flag: the main window keeps no pictures per country, so the country's code in a small badge.
void PlannerDrawFlag(QPainter& canvas, int x, int y, int width, const TCountry* country)
{
    // The width comes from the caller, but the height stays at CpFlagBadgeHeight, which DrawCell
    // also uses to put the seeds directly below the badge. The country must not be null.
    const QRect badge(x, y, width, CpFlagBadgeHeight);
    canvas.save();
    canvas.setPen(QColor(Qt::darkGray));
    canvas.setBrush(QColor(245, 245, 245));
    // A one pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one to keep the outline inside the badge.
    canvas.drawRect(badge.adjusted(0, 0, -1, -1));
    QFont font = canvas.font();
    font.setPixelSize(8);
    canvas.setFont(font);
    canvas.setPen(QColor(Qt::black));
    canvas.drawText(badge, Qt::AlignCenter, country->FCode.left(3));
    canvas.restore();
}

// Empty when the side has no entry or the draw has no stage, so DrawCell can draw the result
// without a test of its own.
QString PlannerSideSeed(const TMatch* m, const TEntry* entry)
{
    if (!entry || !m->FDraw || !m->FDraw->FStage)
        return QString();
    return entry->StageSeed(m->FDraw->FStage);
}

} // namespace

TColor CourtPlanLevelColor(int level)
{
    // Levels come in pairs: the odd one is the pale shade, and the even one after it is the strong
    // shade of the same colour for a pair with the selected match. Level 0 and values outside the
    // range give white.
    switch (level) {
    case 1:
        return RGB(175, 233, 176);
    case 2:
        return RGB(34, 163, 36);
    case 3:
        return RGB(252, 236, 100);
    case 4:
        return RGB(205, 179, 0);
    case 5:
        return RGB(251, 130, 129);
    case 6:
        return RGB(245, 28, 28);
    default:
        return RGB(255, 255, 255);
    }
}

TCourtPlanner::TCourtPlanner(QWidget* AOwner) : TCustomOrvaneGrid(AOwner)
{
    setObjectName(QStringLiteral("CourtPlanner"));
    // Drag and drop events arrive at the viewport of a scroll area, so drops have to be enabled
    // there for the drag handlers below to be reached.
    viewport()->setAcceptDrops(true);
    SetColumns(1 + CpExtraColumns);
    SetRows(1);
}

TCourtPlanner::~TCourtPlanner() = default;

// The courts are copied into FCourts in the tournament's order, and that order decides which
// column belongs to which court. The grid is laid out even without a tournament: it then has the
// header row, the time column and the extra columns.
void TCourtPlanner::SetTournament(TTournament* Value)
{
    FTournament = Value;
    FTournamentDay = nullptr;
    FCourts.clear();
    if (FTournament)
        for (TCourt* court : *FTournament->Courts)
            FCourts.push_back(court);
    // The row count comes from the tournament's slots per day, not from a particular day, so a day
    // may have fewer times than there are rows; RowTime checks for that.
    const int slotCount = FTournament ? FTournament->TournamentDays->FNrOfTimesPerDay : 0;
    BeginUpdate();
    // With 8 courts this gives 12 columns: the time column 0, courts in 1 to 8 and the extra
    // columns 9 to 11.
    SetColumns(int(FCourts.size()) + 1 + CpExtraColumns);
    SetRows(slotCount + 1);
    SetRowHeight(0, CpHeaderRowHeight);
    for (int r = 1; r < Rows(); ++r)
        SetRowHeight(r, CpSlotRowHeight);
    SetColWidth(0, CpTimeColumnWidth);
    for (int c = 1; c < Columns(); ++c)
        SetColWidth(c, CpCourtColumnWidth);
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c) {
            TOrvaneGridCell* cell = GetCell(c, r);
            // Body cells need this first item, because their level is kept in its tag and their
            // match type image in its ImageIndex.
            TOrvaneGridCellItem* item = cell->Items.Add();
            cell->FrameRight = true;
            cell->FrameBottom = true;
            if (r == 0 && c > 0) {
                item->FontRotation = 2700;
                item->VerticalAlignment = vaCenter;
                item->MultiLine = false;
            } else if (r > 0 && c > 0) {
                item->HorizontalAlignment = haCenter;
                item->VerticalAlignment = vaCenter;
            }
        }
    EndUpdate();
    UpdateScrollBars();
    Repaint();
}

void TCourtPlanner::SetTournamentDay(TTournamentDay* Value)
{
    FTournamentDay = Value;
    LoadDay();
}

// The new limit changes only levels and colours, so the matches stay in their cells and nothing is
// loaded again.
void TCourtPlanner::SetRestTime(int Value)
{
    FRestTime = Value;
    Recalculate();
}

void TCourtPlanner::SetFlagImages(TImageList* Value)
{
    FFlagImages = Value;
    Repaint();
}

void TCourtPlanner::SetShowFlags(bool Value)
{
    FShowFlags = Value;
    Repaint();
}

// Header row and time column give null before the cell is looked up, so callers may pass the
// current cell whatever it is. Data of a body cell holds a TMatch or null, which is what makes the
// cast valid.
TMatch* TCourtPlanner::MatchIn(int ACol, int ARow) const
{
    if (ACol < 1 || ARow < 1)
        return nullptr;
    const TOrvaneGridCell* cell = GetCell(ACol, ARow);
    return cell ? static_cast<TMatch*>(cell->Data) : nullptr;
}

int TCourtPlanner::Level(const TOrvaneGridCell* cell) const
{
    return cell->Items.Count() > 0 ? cell->Items.Items(0)->Tag : 0;
}

// Without an item the level is dropped, and Level then reads 0 for that cell.
void TCourtPlanner::SetLevel(TOrvaneGridCell* cell, int level)
{
    if (cell->Items.Count() > 0)
        cell->Items.Items(0)->Tag = level;
}

int TCourtPlanner::LevelOf(int ACol, int ARow) const
{
    const TOrvaneGridCell* cell = GetCell(ACol, ARow);
    return cell ? Level(cell) : 0;
}

// Row 1 is the day's time 0, as row 0 is the header. Rows past the day's last time give null.
TTournamenttime* TCourtPlanner::RowTime(int ARow) const
{
    if (!FTournamentDay || ARow < 1 || ARow > FTournamentDay->FTournamentTimes->Count())
        return nullptr;
    return FTournamentDay->FTournamentTimes->GetItem(ARow - 1);
}

TCourt* TCourtPlanner::ColumnCourt(int ACol) const
{
    return ACol >= 1 && ACol <= int(FCourts.size()) ? FCourts[size_t(ACol - 1)] : nullptr;
}

TMatch* TCourtPlanner::MatchAt(int X, int Y) const
{
    const TOrvaneGridCell* cell = ItemAt(X, Y);
    return cell ? static_cast<TMatch*>(cell->Data) : nullptr;
}

TTournamenttime* TCourtPlanner::TournamentTimeAt(int Y) const
{
    const int row = RowAt(Y);
    return row >= 1 ? RowTime(row) : nullptr;
}

TMatch* TCourtPlanner::SelectedMatch() const
{
    return MatchIn(Col(), Row());
}

// The search takes the first cell that holds the match, row by row. Column and row are set inside
// one update so that they change together. Recalculate is not called here, so marks that depend on
// the selection have to be refreshed by the caller.
bool TCourtPlanner::SelectMatch(TMatch* match)
{
    if (!match)
        return false;
    for (int r = 1; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
            if (GetCell(c, r)->Data == match) {
                BeginUpdate();
                SetCol(c);
                SetRow(r);
                EndUpdate();
                return true;
            }
    return false;
}

// Empties the body down to the match pointers, unlike Recalculate, which resets the same marks but
// keeps Data. The header row and the time column are left alone.
void TCourtPlanner::ClearBody()
{
    for (int r = 1; r < Rows(); ++r)
        for (int c = 1; c < Columns(); ++c) {
            TOrvaneGridCell* cell = GetCell(c, r);
            cell->Color = RGB(255, 255, 255);
            cell->Data = nullptr;
            if (cell->Items.Count() > 0)
                cell->Items.Items(0)->ImageIndex = -1;
            SetLevel(cell, 0);
            cell->Indicator = cell->Indicator2 = cell->Indicator3 = false;
        }
}

void TCourtPlanner::Place(TMatch* match, int ACol, int ARow)
{
    GetCell(ACol, ARow)->Data = match;
}

// Places the matches in three passes, strongest claim first: those with a court, then those with
// only a location, then whatever is left. A single pass would let a match without a court take a
// column before the match that is really assigned to it.
void TCourtPlanner::LoadDay()
{
    ClearBody();
    if (!FTournament || !FTournamentDay) {
        Recalculate();
        return;
    }
    TMatchList dayMatches;
    FTournament->GetMatchesPerDay(FTournamentDay, &dayMatches);
    const int dayIndex = FTournament->TournamentDays->IndexOf(FTournamentDay);
    struct TPending {
        TMatch* Match;
        int Row;
        bool Placed;
    };
    std::vector<TPending> pending;
    for (TMatch* m : dayMatches) {
        // The recorded state is taken for every match of the day, before the test that leaves some
        // of them out of the grid. Loading a day therefore makes the present time and court the
        // new point of comparison.
        m->FOrgPlayTime = m->FPlayTime;
        m->FOrgCourt = m->FCourt;
        const QPoint xy = FTournament->DateTimeToXY(m->FPlayTime);
        // A match at no slot of the day cannot be shown.
        if (xy.y() != dayIndex || xy.x() < 0 || xy.x() + 1 >= Rows())
            continue;
        // The x of the point is the slot index and the y the day index. Slot 0 goes to row 1; with
        // 10 slots Rows() is 11, so slot 9 goes to row 10 and slot 10 is skipped above.
        pending.push_back({m, xy.x() + 1, false});
    }
    const int courts = int(FCourts.size());
    // Both ends of the column range are included. The result is -1 when every cell of the row in
    // that range is taken.
    const auto firstFree = [this](int row, int from, int to) {
        for (int c = from; c <= to; ++c)
            if (!Occupied(c, row))
                return c;
        return -1;
    };
    // A column below 1 means none was found: the match stays unplaced and a later pass tries it
    // again.
    const auto place = [this](TPending& p, int col) {
        if (col < 1)
            return;
        Place(p.Match, col, p.Row);
        p.Placed = true;
    };
    for (TPending& p : pending) {
        if (!p.Match->FCourt)
            continue;
        const auto own = std::find(FCourts.begin(), FCourts.end(), p.Match->FCourt);
        const int col = own == FCourts.end() ? -1 : int(own - FCourts.begin()) + 1;
        // If the own column is taken or the court is not in the grid, the match moves to the first
        // free court column of its row. If all courts are taken at that time, it waits for the
        // last pass.
        place(p, col > 0 && !Occupied(col, p.Row) ? col : firstFree(p.Row, 1, courts));
    }
    // A match with a location but no court looks first for a free court at that location, then for
    // any free court. With courts 1 to 3 at another location and 4 and 5 at its own, it goes to
    // column 4, or to 5 if 4 is taken.
    for (TPending& p : pending) {
        if (p.Placed || !p.Match->FLocation)
            continue;
        int col = -1;
        for (int c = 1; c <= courts && col < 0; ++c)
            if (FCourts[size_t(c - 1)]->FLocation == p.Match->FLocation && !Occupied(c, p.Row))
                col = c;
        place(p, col > 0 ? col : firstFree(p.Row, 1, courts));
    }
    // Only this pass may use the extra columns, which it reaches once the court columns of the row
    // are full. A match that finds no free cell even there is not shown.
    for (TPending& p : pending)
        if (!p.Placed)
            place(p, firstFree(p.Row, 1, Columns() - 1));
    Recalculate();
}

void TCourtPlanner::Recalculate()
{
    struct TOccupied {
        TOrvaneGridCell* Cell;
        TMatch* Match;
        TPlayerList Players;
    };
    std::vector<std::unique_ptr<TOccupied>> occupied;
    // Everything derived is reset first, because levels are only ever raised further down and
    // would otherwise keep the conflicts of an earlier state.
    for (int r = 1; r < Rows(); ++r)
        for (int c = 1; c < Columns(); ++c) {
            TOrvaneGridCell* cell = GetCell(c, r);
            cell->Color = RGB(255, 255, 255);
            if (cell->Items.Count() > 0)
                cell->Items.Items(0)->ImageIndex = -1;
            SetLevel(cell, 0);
            cell->Indicator = cell->Indicator2 = cell->Indicator3 = false;
            if (auto* m = static_cast<TMatch*>(cell->Data)) {
                auto o = std::make_unique<TOccupied>();
                o->Cell = cell;
                o->Match = m;
                // The possible players once per match, not once per pair.
                m->FindMatchPlayers(&o->Players);
                occupied.push_back(std::move(o));
            }
        }
    const TMatch* selected = SelectedMatch();
    // The matches that share the selected match's next match are marked, the selected one with them, when
    // the selected match is on the grid.
    if (selected && selected->FWinnerTo &&
        std::any_of(occupied.begin(), occupied.end(), [selected](const auto& o) { return o->Match == selected; }))
        for (const auto& o : occupied)
            if (o->Match->FWinnerTo == selected->FWinnerTo)
                o->Cell->Indicator3 = true;
    // Only matches that share a player mark each other, so each match meets just the matches of its players,
    // not every match of the day; the pairs are taken in the order of the grid, as the levels build on the
    // pairs before them.
    std::unordered_map<const TPlayer*, std::vector<int>> matchesOfPlayer;
    // Indexes are added in rising order, so looking at the last one is enough to keep a match from
    // being listed twice for a player who occurs twice in it.
    for (int i = 0; i < int(occupied.size()); ++i)
        for (const TPlayer* player : occupied[size_t(i)]->Players) {
            std::vector<int>& of = matchesOfPlayer[player];
            if (of.empty() || of.back() != i)
                of.push_back(i);
        }
    std::vector<int> partners;
    for (int i = 0; i < int(occupied.size()); ++i) {
        const auto& mo = occupied[size_t(i)];
        TMatch* m = mo->Match;
        if (const TEvent* e = PlannerEventOf(m); e && mo->Cell->Items.Count() > 0)
            mo->Cell->Items.Items(0)->ImageIndex = e->MatchType() + CpMatchTypeImageOffset;
        mo->Cell->Indicator2 = m->FHighlight != 0;
        // Both matches of a pair reach each other here, so each pair is handled twice, once from
        // either side. The second visit can still raise a level that other pairs have changed in
        // between.
        partners.clear();
        for (const TPlayer* player : mo->Players)
            for (const int j : matchesOfPlayer[player])
                if (j != i)
                    partners.push_back(j);
        // Two matches that share several players would list each other once per player; sorting
        // restores grid order and makes the duplicates adjacent for unique.
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (const int j : partners) {
            const auto& fo = occupied[size_t(j)];
            TMatch* f = fo->Match;
            if (f == m)
                continue;
            // The distance is taken between the two play times, whichever comes first; the length
            // of a match does not enter into it.
            const int minutes = std::abs(MinutesApart(m->FPlayTime, f->FPlayTime));
            for (TPlayer* player : mo->Players) {
                if (fo->Players.IndexOf(player) < 0)
                    continue;
                // The limit itself still counts as too little. With a rest time of 120, matches
                // 120 minutes apart get level 3 and matches 121 minutes apart get level 1.
                const int floor = minutes == 0 ? cplSameTime : minutes <= FRestTime ? cplTooLittleRest : cplEnoughRest;
                // A level never falls, so a cell shows its worst conflict: a cell at 5 stays at 5
                // when a later pair only asks for 1.
                for (TOrvaneGridCell* cell : {mo->Cell, fo->Cell})
                    SetLevel(cell, std::max(Level(cell), floor));
                // A pair with the selected match lifts an odd level to the strong shade, so 90
                // minutes apart with a rest time of 120 goes from 3 to 4. An even level is left as
                // it is, which keeps a second shared player or the second visit from lifting it
                // into the next pair of levels.
                if (selected == m || selected == f)
                    for (TOrvaneGridCell* cell : {mo->Cell, fo->Cell})
                        if (Level(cell) % 2 == 1)
                            SetLevel(cell, Level(cell) + 1);
                // The mark goes on the later match, and only if it is the singles. The test below
                // is the same with the roles exchanged.
                if (!PlannerIsDoubles(m) && PlannerIsDoubles(f) && m->FPlayTime > f->FPlayTime)
                    mo->Cell->Indicator = true;
                if (!PlannerIsDoubles(f) && PlannerIsDoubles(m) && f->FPlayTime > m->FPlayTime)
                    fo->Cell->Indicator = true;
            }
        }
    }
    // Colours are set only after all pairs are done, since any pair may still raise the level of
    // either cell.
    for (const auto& o : occupied)
        o->Cell->Color = CourtPlanLevelColor(Level(o->Cell));
    Repaint();
}

// Goes column by column, so the list is ordered by column and then by time. Matches that are not
// in the grid are not touched.
void TCourtPlanner::SaveChanges(TMatchList& list, int SaveCourt)
{
    for (int c = 1; c < Columns(); ++c)
        for (int r = 1; r < Rows(); ++r) {
            TMatch* m = MatchIn(c, r);
            if (!m)
                continue;
            // With scNo the column has no say over the court. Otherwise the column's court counts,
            // which is null in the extra columns, so scYes takes the court away from a match
            // placed there.
            TCourt* court = SaveCourt == scNo ? m->FCourt : ColumnCourt(c);
            // The column number is saved as the match order, so a match moved from column 3 to 4
            // at the same time counts as changed even with scNo. With scClearSaveLocation every
            // match in the grid is written.
            const bool changed = m->FPlayTime != m->FOrgPlayTime || court != m->FOrgCourt ||
                                 SaveCourt == scClearSaveLocation || m->FMatchOrder != c;
            if (!changed)
                continue;
            // The recorded values move along with the save, so a second call with the same mode
            // scNo or scYes and no moves in between finds nothing to write.
            m->FOrgPlayTime = m->FPlayTime;
            m->FOrgCourt = court;
            m->FMatchOrder = c;
            if (SaveCourt == scYes) {
                m->SetCourt(court);
            } else if (SaveCourt == scClearSaveLocation) {
                // In a column without a court there is no court whose location the match could take: it
                // keeps the location of the court it leaves, else its own.
                TLocation* location = court ? court->FLocation
                                            : (m->FCourt && m->FCourt->FLocation ? m->FCourt->FLocation : m->FLocation);
                // The location was worked out above because it may come from the court that is
                // removed here.
                m->SetCourt(nullptr);
                m->SetLocation(location);
            }
            list.Add(m);
            // The reverse match follows to the same play time and is listed too, so that both get
            // saved; its court is not changed here.
            if (TMatch* reverse = m->GetReverseMatch()) {
                reverse->SetPlayTime(m->FPlayTime);
                list.Add(reverse);
            }
        }
}

// Reads the matches from the cells, so it has to finish before LoadDay empties them. LoadDay then
// places them by the restored times and courts.
void TCourtPlanner::RestoreChanges()
{
    for (int r = 1; r < Rows(); ++r)
        for (int c = 1; c < Columns(); ++c)
            if (TMatch* m = MatchIn(c, r); m && (m->FPlayTime != m->FOrgPlayTime || m->FCourt != m->FOrgCourt)) {
                m->SetPlayTime(m->FOrgPlayTime);
                m->SetCourt(m->FOrgCourt);
            }
    LoadDay();
}

// Fills in the court names and slot times only. Body cells get no text, as DrawCell paints them
// from the match.
void TCourtPlanner::UpdateCellInformation(TOrvaneGridCell* Cell)
{
    const int c = Cell->Col();
    const int r = Cell->Row();
    if (Cell->Items.Count() == 0)
        return;
    TOrvaneGridCellItem* item = Cell->Items.Items(0);
    if (r == 0) {
        const TCourt* court = ColumnCourt(c);
        item->Text = court ? court->FName : QString();
    } else if (c == 0) {
        const TTournamenttime* slot = RowTime(r);
        item->Text = slot ? slot->AsString() : QString();
    }
}

void TCourtPlanner::DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol)
{
    // Header and time cells are left to the base class; the body is painted here in layers, from
    // the fill up to the frames, so the order of the steps matters.
    TOrvaneGridCell* cell = GetCell(ACol, ARow);
    if (!cell || ARow < FixedRows() || ACol < FixedCols()) {
        TCustomOrvaneGrid::DrawCell(Canvas, Rect, ARow, ACol);
        return;
    }
    const TTableRect& R = Rect;
    // The selection colour replaces the level colour of the current cell, so its conflict shows
    // only through the cells it is paired with.
    const QColor fill = IsCellSelected(cell) ? ColorToQColor(LightenColor(QColorToColor(palette().highlight().color()), 70))
                                             : TableColor(cell->Color);
    Canvas.fillRect(TableRectToQRect(R), fill);
    if (cell->Indicator)
        PlannerTriangle(Canvas, Qt::red, {QPoint(R.Right - 6, R.Top), QPoint(R.Right - 2, R.Top), QPoint(R.Right - 2, R.Top + 4)});
    if (cell->Indicator2)
        PlannerTriangle(Canvas, QColor(219, 135, 0), {QPoint(R.Left, R.Top), QPoint(R.Left + 4, R.Top), QPoint(R.Left, R.Top + 4)});
    if (cell->Indicator3)
        PlannerTriangle(Canvas, QColor(255, 0, 255),
                 {QPoint(R.Right - 6, R.Bottom - 2), QPoint(R.Right - 2, R.Bottom - 2), QPoint(R.Right - 2, R.Bottom - 6)});
    const TMatch* m = static_cast<TMatch*>(cell->Data);
    if (m && Images() && cell->Items.Count() > 0 && cell->Items.Items(0)->ImageIndex >= 0)
        Images()->Draw(Canvas, R.Left + (R.Width() - Images()->Width()) / 2, R.Top + 4, cell->Items.Items(0)->ImageIndex);
    if (m && FShowFlags) {
        // The image list only sets the width of the badge; the badge itself is drawn by
        // PlannerDrawFlag in either case.
        const int flagWidth = FFlagImages ? FFlagImages->Width() : CpFlagBadgeWidth;
        const TPlayer* p1 = m->Player1();
        const TPlayer* p3 = m->Player3();
        if (p1 && p1->FCountry)
            PlannerDrawFlag(Canvas, R.Left + 10, R.Top + 4, flagWidth, p1->FCountry);
        if (p3 && p3->FCountry)
            PlannerDrawFlag(Canvas, R.Right - 11 - flagWidth, R.Top + 4, flagWidth, p3->FCountry);
        QFont font = Canvas.font();
        font.setPointSize(5);
        Canvas.save();
        Canvas.setFont(font);
        Canvas.setPen(Qt::black);
        // Seeds start 18 pixels below the top of the cell: a margin of 4 and the badge height of
        // 14. Each side gets half of the cell's width.
        const int seedTop = R.Top + 4 + CpFlagBadgeHeight;
        Canvas.drawText(QRect(R.Left + 2, seedTop, R.Width() / 2, R.Bottom - seedTop), Qt::AlignLeft | Qt::AlignTop,
                        PlannerSideSeed(m, m->Entry1()));
        Canvas.drawText(QRect(R.Left + R.Width() / 2, seedTop, R.Width() / 2 - 2, R.Bottom - seedTop),
                        Qt::AlignRight | Qt::AlignTop, PlannerSideSeed(m, m->Entry2()));
        Canvas.restore();
    }
    DrawFrames(Canvas, R, cell, QColor(224, 224, 224));
}

void TCourtPlanner::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current cell first, so that Recalculate sees the new selection.
    TCustomOrvaneGrid::keyPressEvent(event);
    Recalculate();
}

// Only remembers where a left press hit a match. The drag itself starts in mouseMoveEvent, so a
// plain click still just selects.
void TCourtPlanner::mousePressEvent(QMouseEvent* event)
{
    TCustomOrvaneGrid::mousePressEvent(event);
    FPressPoint = event->position().toPoint();
    FPressOnMatch = event->button() == Qt::LeftButton && MatchAt(FPressPoint.x(), FPressPoint.y());
}

void TCourtPlanner::mouseMoveEvent(QMouseEvent* event)
{
    TCustomOrvaneGrid::mouseMoveEvent(event);
    // The distance is the sum of both directions: 3 pixels across and 2 down make 5 and start the
    // drag, 2 and 2 do not.
    if (!FPressOnMatch || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - FPressPoint).manhattanLength() < CpDragDistance)
        return;
    // Cleared before exec, which runs its own event loop until the drop, so that further moves
    // cannot start a second drag.
    FPressOnMatch = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The data is empty because the match never travels with the drag: the handlers check that the
    // grid is the source and pass on the point alone.
    data->setData(QLatin1String(CpMatchMime), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void TCourtPlanner::mouseReleaseEvent(QMouseEvent* event)
{
    FPressOnMatch = false;
    TCustomOrvaneGrid::mouseReleaseEvent(event);
    // Runs after the base class has handled the release, so levels and marks follow the cell that
    // is then current.
    Recalculate();
}

void TCourtPlanner::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCourtPlanner::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The move is accepted over every cell before the callback runs, so OnDragOverPoint, which
    // returns nothing, cannot refuse a position here.
    event->acceptProposedAction();
    if (OnDragOverPoint)
        OnDragOverPoint(event->position().toPoint());
}

void TCourtPlanner::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The grid moves no match by itself; what the drop means is left to OnDropPoint, and without a
    // callback nothing changes.
    event->acceptProposedAction();
    if (OnDropPoint)
        OnDropPoint(event->position().toPoint());
}
