/*
 * Maps tournament days to rows and stretches of the day to columns, and marks or paints them as
 * quarter-hours numbered from midnight. A change of tournament, start hour or zoom goes through
 * BuildGrid, while loading a list copies its bits into EditList or PartnerList. Painting and
 * marking both turn columns into quarters with FirstQuarter, so a click marks exactly the strips
 * that the cell shows. The tournament has to be set before the lists, because without one the
 * loaders only empty their copies.
 */
#include "controls/AvailabilityGrid.h"

#include "foundation/Helpers.h"
#include "platform/system/Services.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int AvailabilityQuarters = 96;
constexpr TColor AvailabilityWhite = RGB(255, 255, 255);
constexpr TColor OwnNotAvailableColor = RGB(255, 128, 128);
constexpr TColor PartnerNotAvailableColor = RGB(255, 224, 224);
constexpr TColor AvailabilityFrameGrey = RGB(240, 240, 240);
constexpr int DayHeaderWidth = 85;
constexpr int TimeHeaderHeight = 55;
constexpr int AvailabilityCellSize = 17;
// Column headers run top to bottom.
constexpr int VerticalTextRotation = 2700;

const QString MatchInNotAvailableTime =
    QStringLiteral("Please note a match is scheduled at a time you have set to not available.");

// A missing entry or a quarter outside the day counts as not marked, so DrawCell can pass a null
// partner entry or a column's quarters without checking them first.
bool QuarterSet(const TAvailability* entry, int quarter)
{
    return entry && quarter >= 0 && quarter < AvailabilityQuarters &&
           AvailabilityBitSet(entry->AvailabilityBits, quarter);
}

// Minutes after midnight of a match's play time; -1 for a match that has no time of day, which
// belongs to no column and warns for no quarter.
int MatchMinutes(const TMatch* match)
{
    const TDateTime time = TimeOf(match->FPlayTime);
    // A play time of exactly midnight has the same zero fraction as a date without a time, so it
    // counts as having none.
    if (time == 0)
        return -1;
    int hour, minute, second, msec;
    DecodeTime(time, hour, minute, second, msec);
    return hour * 60 + minute;
}

// Picks the match icon after the first one by the kind of match its event plays.
int MatchIconOffset(const TMatch* match)
{
    const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
    if (!event)
        return 0;
    // The image list needs five consecutive icons from FMatchImageIndex on, for offsets 0 to 4;
    // kinds not listed here share the first.
    switch (event->MatchType()) {
    case mtcWomenSingles:
    case mtcGirlsSingles:
        return 1;
    case mtcMenDoubles:
    case mtcBoysDoubles:
        return 2;
    case mtcWomenDoubles:
    case mtcGirlsDoubles:
        return 3;
    case mtcMixedDoubles:
        return 4;
    default:
        return 0;
    }
}

} // namespace

TAvailabilityGrid::TAvailabilityGrid(QWidget* AOwner) : TCustomOrvaneGrid(AOwner)
{
    SetDrawSelection(true);
}

TAvailabilityGrid::~TAvailabilityGrid() = default;

// ---- properties ------------------------------------------------------------------------------------

void TAvailabilityGrid::SetTournament(TTournament* Value)
{
    // The day copies are not rebuilt here, so the lists have to be loaded again after a change of
    // tournament. With null, BuildGrid leaves the layout as it was, but RowDay then finds no day
    // and DrawCell stops after the base drawing.
    FTournament = Value;
    BuildGrid();
    Repaint();
}

void TAvailabilityGrid::SetStartHour(int Value)
{
    if (Value < 0 || Value > 23)
        return;
    FStartHour = Value;
    BuildGrid();
    Repaint();
}

void TAvailabilityGrid::SetZoomFactor(int Value)
{
    // Only these divide an hour into whole quarter-hours.
    if (Value != 1 && Value != 2 && Value != 4)
        return;
    FZoomFactor = Value;
    BuildGrid();
    Repaint();
}

void TAvailabilityGrid::SetMatchImageIndex(int Value)
{
    FMatchImageIndex = Value;
    Repaint();
}

void TAvailabilityGrid::SetAvailabilityList(TAvailabilityList* Value)
{
    EditList.Clear();
    if (!FTournament) {
        Repaint();
        return;
    }
    FAvailabilityList = Value;
    // Drops a partner list set earlier, so the host sets the object's list first and the partner's
    // second.
    SetPartnerAvailabilityList(nullptr);
    for (const TTournamentDay* day : *FTournament->TournamentDays) {
        // Every day gets an entry, even with nothing stored for it, because SwitchSelection can
        // only mark days that have one.
        TAvailability* entry = EditList.Add();
        entry->FDate = day->FDate;
        if (const TAvailability* stored = Value ? Value->ItemByDate(day->FDate) : nullptr)
            entry->AvailabilityBits = stored->AvailabilityBits;
    }
    Repaint();
}

void TAvailabilityGrid::SetPartnerAvailabilityList(TAvailabilityList* Value)
{
    PartnerList.Clear();
    if (!FTournament) {
        Repaint();
        return;
    }
    FPartnerAvailabilityList = Value;
    for (const TTournamentDay* day : *FTournament->TournamentDays) {
        TAvailability* entry = PartnerList.Add();
        entry->FDate = day->FDate;
        if (const TAvailability* stored = Value ? Value->ItemByDate(day->FDate) : nullptr)
            entry->AvailabilityBits = stored->AvailabilityBits;
    }
    Repaint();
}

// ---- layout ----------------------------------------------------------------------------------------

int TAvailabilityGrid::ColumnMinutes(int ACol) const
{
    // With start hour 7 and zoom 2, column 3 gives 30 * 2 + 420 = 480, which is 08:00. Column 0,
    // the day header, comes out one column before the start hour.
    return (60 / FZoomFactor) * (ACol - 1) + 60 * FStartHour;
}

TDateTime TAvailabilityGrid::ColumnTime(int ACol) const
{
    // Column 0 at start hour 0 would give -60 at zoom 1; the clamp keeps the hour and minute valid
    // for EncodeTime.
    const int minutes = std::clamp(ColumnMinutes(ACol), 0, 24 * 60 - 1);
    return EncodeTime(minutes / 60, minutes % 60, 0, 0);
}

int TAvailabilityGrid::FirstQuarter(int ACol) const
{
    // Must stay in step with ColumnMinutes: start hour 7, zoom 2, column 3 gives 2 * 2 + 28 = 32,
    // and 32 * 15 is the same 480 minutes. Column 0 can yield a negative quarter at an early start
    // hour, so callers limit the result.
    return QuartersPerColumn() * (ACol - 1) + 4 * FStartHour;
}

TTournamentDay* TAvailabilityGrid::RowDay(int ARow) const
{
    if (!FTournament || ARow < 1 || ARow > FTournament->TournamentDays->Count())
        return nullptr;
    return FTournament->TournamentDays->GetItem(ARow - 1);
}

// Matches on the calendar day, not on position. A null day gives null, so the result of RowDay can
// be passed in directly.
TAvailability* TAvailabilityGrid::EntryOfDay(const TAvailabilities& List, const TTournamentDay* Day)
{
    if (!Day)
        return nullptr;
    for (TAvailability* entry : List)
        if (IsSameDay(entry->FDate, Day->FDate))
            return entry;
    return nullptr;
}

bool TAvailabilityGrid::MatchInColumn(const TMatch* Match, int ACol) const
{
    const int minutes = MatchMinutes(Match);
    if (minutes < 0)
        return false;
    // Distance in minutes from the column's start to the match. Each window below is as wide as
    // its column, so a match shows in one column at most: the one whose start lies nearest.
    const int d = minutes - 15 * FirstQuarter(ACol);
    switch (FZoomFactor) {
    case 1:
        // A match at 10:30 shows under 10:00 (d = 30) and not under 11:00 (d = -30).
        return -30 < d && d <= 30;
    case 2:
        return -15 < d && d <= 15;
    default:
        // Fifteen whole minutes, -6 to 8: 10:08 belongs to 10:00, while 10:09 already belongs to
        // 10:15. SwitchSelection warns by the same window, so the two have to change together.
        return -6 <= d && d <= 8;
    }
}

void TAvailabilityGrid::BuildGrid()
{
    if (!FTournament)
        return;
    SetRows(FTournament->TournamentDays->Count() + 1);
    // Start hour 7 gives 17 * 1 + 1 = 18 columns at zoom 1 and 17 * 4 + 1 = 69 at zoom 4; the
    // extra one is the day header.
    SetColumns((24 - FStartHour) * FZoomFactor + 1);
    SetColWidth(0, DayHeadingsWidth(*FTournament->TournamentDays, DayHeaderWidth));
    SetRowHeight(0, TimeHeaderHeight);
    for (int r = 1; r < Rows(); ++r)
        SetRowHeight(r, AvailabilityCellSize);
    for (int c = 1; c < Columns(); ++c)
        SetColWidth(c, AvailabilityCellSize);
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Columns(); ++c) {
            TOrvaneGridCell* cell = GetCell(c, r);
            // UpdateCellInformation writes its text into the first item and skips cells that have
            // none.
            TOrvaneGridCellItem* item = cell->Items.Add();
            cell->FrameRight = true;
            cell->FrameBottom = true;
            if (r == 0 && c >= 1)
                item->FontRotation = VerticalTextRotation;
        }
    }
    SetLeftCol(1);
    TGridRect selection = Selection();
    // The grid may just have become narrower: going from 69 to 18 columns pulls a selection at
    // column 40 back to 17.
    selection.Left = std::min(selection.Left, Columns() - 1);
    selection.Right = std::min(selection.Right, Columns() - 1);
    SetSelection(selection);
    // The bars were measured before the cells got their sizes.
    UpdateScrollBars();
}

void TAvailabilityGrid::UpdateCellInformation(TOrvaneGridCell* Cell)
{
    const int c = Cell->Col();
    const int r = Cell->Row();
    if (Cell->Items.Count() == 0)
        return;
    TOrvaneGridCellItem* item = Cell->Items[0];
    if (c == 0 && r > 0) {
        const TTournamentDay* day = RowDay(r);
        item->Text = day ? DayHeading(day->FDate) : QString();
        item->MultiLine = false;
    } else if (r == 0 && c > 0) {
        // Midnight has no time text, and then the header stays empty.
        const QString time = TimeToDisplayText(ColumnTime(c));
        item->Text = time.isEmpty() ? QString() : QLatin1Char(' ') + time;
    } else if (r > 0 && c > 0 && !FAvailabilityList) {
        // Without a list DrawCell paints no strips, so the cell's own colour has to supply the
        // background.
        Cell->Color = AvailabilityWhite;
    }
}

// ---- painting --------------------------------------------------------------------------------------

void TAvailabilityGrid::DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol)
{
    // The base drawing comes first because the strips and icons go on top of it; header cells need
    // nothing more.
    TCustomOrvaneGrid::DrawCell(Canvas, Rect, ARow, ACol);
    TOrvaneGridCell* cell = GetCell(ACol, ARow);
    const TTournamentDay* day = RowDay(ARow);
    if (ARow == 0 || ACol == 0 || !cell || !day)
        return;
    const int q0 = FirstQuarter(ACol);

    if (FAvailabilityList) {
        if (const TAvailability* own = EntryOfDay(EditList, day)) {
            const TAvailability* partner = EntryOfDay(PartnerList, day);
            // The object's own marks win over the partner's.
            const int strips = QuartersPerColumn();
            const int w = Rect.Width();
            for (int k = 0; k < strips; ++k) {
                const int q = q0 + k;
                // Edges are computed from the full width, so rounding leaves no gaps: a width of
                // 17 in four strips starts them at 0, 4, 8 and 12, and the last one takes the
                // remaining 5.
                const int left = Rect.Left + k * w / strips;
                const int right = k == strips - 1 ? Rect.Right : Rect.Left + (k + 1) * w / strips;
                TColor colour = AvailabilityWhite;
                if (QuarterSet(own, q))
                    colour = OwnNotAvailableColor;
                else if (QuarterSet(partner, q))
                    colour = PartnerNotAvailableColor;
                Canvas.fillRect(QRect(left, Rect.Top, right - left, Rect.Height()), ColorToQColor(colour));
            }
        }
    }

    if (Images()) {
        // Matches that share a column are drawn at the same corner, later ones in the list on top.
        for (const TMatch* match : FMatchList)
            if (IsSameDay(match->FPlayTime, day->FDate) && MatchInColumn(match, ACol))
                Images()->Draw(Canvas, Rect.Left, Rect.Top, FMatchImageIndex + MatchIconOffset(match));
    }
    // Frames come last, since the strips fill the whole cell and would cover them.
    DrawFrames(Canvas, Rect, cell, ColorToQColor(AvailabilityFrameGrey));
}

// ---- editing ---------------------------------------------------------------------------------------

void TAvailabilityGrid::SwitchSelection(bool NotAvailable)
{
    const TGridRect& s = Selection();
    // A selection may run in either direction, so its edges are put in order first.
    int left = std::min(s.Left, s.Right);
    int right = std::max(s.Left, s.Right);
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    bool wholeDay = false;
    if (left == 0 && right == 0) {
        left = 1;
        right = Columns() - 1;
        wholeDay = true;
    }
    if (top < FixedRows() || bottom < FixedRows())
        return;
    // With the day header in the selection the range starts one column before the start hour; at
    // start hour 0 that would lie before midnight, so the range is kept to the day's quarters.
    const int first = std::max(FirstQuarter(left), 0);
    // Includes the last quarter of the right column: columns 3 to 4 at start hour 7 and zoom 2
    // give quarters 32 to 35, 08:00 up to 09:00.
    const int last = std::min(FirstQuarter(right) + QuartersPerColumn() - 1, AvailabilityQuarters - 1);

    bool warn = false;
    for (int r = top; r <= bottom; ++r) {
        const TTournamentDay* day = RowDay(r);
        TAvailability* entry = EntryOfDay(EditList, day);
        if (!entry)
            continue;
        // Also clears the quarters before the start hour, which no column shows and the loop below
        // does not reach.
        if (!NotAvailable && wholeDay)
            ClearAvailabilityBits(entry->AvailabilityBits);
        for (int q = first; q <= last; ++q) {
            if (!NotAvailable) {
                ClearAvailabilityBit(entry->AvailabilityBits, q);
                continue;
            }
            // Quarters already marked are passed over, so a match in them does not warn again.
            if (AvailabilityBitSet(entry->AvailabilityBits, q))
                continue;
            SetAvailabilityBit(entry->AvailabilityBits, q);
            for (const TMatch* match : FMatchList) {
                const int minutes = MatchMinutes(match);
                // The window of the finest zoom in MatchInColumn, whatever the current zoom. Only
                // the match's start counts: 14:08 falls into quarter 56 (840 minutes, distance 8),
                // 14:09 into quarter 57 (distance -6).
                if (minutes >= 0 && IsSameDay(match->FPlayTime, day->FDate) && -6 <= minutes - 15 * q &&
                    minutes - 15 * q <= 8)
                    warn = true;
            }
        }
    }
    // One message for the whole selection, after all rows are done; the marks stay set whatever
    // the user answers.
    if (warn)
        MessageDlg(MatchInNotAvailableTime, TMsgDlgType::mtWarning, mbOK);
    Change();
    Repaint();
}

void TAvailabilityGrid::Availability_Off()
{
    SwitchSelection(true);
}

void TAvailabilityGrid::Availability_On()
{
    SwitchSelection(false);
}

void TAvailabilityGrid::keyPressEvent(QKeyEvent* event)
{
    // Qt matches shortcuts before it delivers a key press, so after AddAvailabilityCommands these
    // keys normally arrive through its actions; the handling here serves a grid without them.
    TCustomOrvaneGrid::keyPressEvent(event);
    if (event->key() == Qt::Key_Space) {
        Availability_Off();
        event->accept();
    } else if (event->key() == Qt::Key_Delete) {
        Availability_On();
        event->accept();
    }
}

// Creates both actions as children of the grid, which deletes them, and hands them back through
// the references. Call it once per grid: a second pair with the same keys would make the shortcuts
// ambiguous, and Qt then triggers neither.
void TAvailabilityGrid::AddAvailabilityCommands(const QString& object, QAction*& available, QAction*& notAvailable,
                                                std::function<void(bool notAvailable)> mark)
{
    available = new QAction(object + QStringLiteral(" is available"), this);
    available->setObjectName(QStringLiteral("actAvailable"));
    available->setShortcut(QKeySequence(Qt::Key_Delete));
    notAvailable = new QAction(object + QStringLiteral(" is not available"), this);
    notAvailable->setObjectName(QStringLiteral("actNotAvailable"));
    notAvailable->setShortcut(QKeySequence(Qt::Key_Space));
    // The keys belong to the grid only: elsewhere Space ticks boxes and Delete edits text.
    for (QAction* a : {available, notAvailable}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        addAction(a);
    }
    // Each connection keeps its own copy of mark for as long as the grid lives, so whatever mark
    // refers to has to last that long.
    connect(available, &QAction::triggered, this, [mark] { mark(false); });
    connect(notAvailable, &QAction::triggered, this, [mark] { mark(true); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The action pointers are captured by value because the parameters refer to the caller's
    // variables, which may be gone when the menu opens.
    connect(this, &QWidget::customContextMenuRequested, this, [this, available, notAvailable](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(available);
        menu.addAction(notAvailable);
        // The requested position is in the grid's coordinates, while exec expects screen
        // coordinates. It returns only once the menu has closed, so the menu can live on the
        // stack.
        menu.exec(mapToGlobal(at));
    });
}
