/*
 * Crosses leagues with weight classes in a grid and counts entries in each cell. SetTournament
 * fills two sorted lists, the leagues and one sample event per distinct pair of weight limits, and
 * BuildGrid then sizes the rows and columns from them. Row 0 and column 0 hold headers, so grid
 * index n stands for list index n - 1. UpdateCellInformation fills one cell at a time and finds
 * its event through EventAt. The setters for the count type and the colours leave the layout alone
 * and end in a repaint.
 */
#include "judo/ui/WeightUsage.h"

namespace {
constexpr int LeagueColumnWidth = 85;
constexpr int HeaderRowHeight = 60;
constexpr int CellSize = 17;
// Column headers run top to bottom.
constexpr int VerticalText = 2700;
constexpr TColor White = RGB(255, 255, 255);
} // namespace

TWeightUsage::TWeightUsage(QWidget* AOwner) : TCustomOrvaneGrid(AOwner) {}

TWeightUsage::~TWeightUsage() = default;

void TWeightUsage::SetTournament(TTournament* Value)
{
    FTournament = Value;
    // With null the lists and cells stay as they were; EventAt and UpdateCellInformation test
    // FTournament before they use either list. Otherwise both lists must be filled before
    // BuildGrid, which takes its sizes from them.
    if (FTournament) {
        FillLeagueList();
        FillWeightList();
        BuildGrid();
    }
    Repaint();
}

void TWeightUsage::SetWeightUsageType(TWeightUsageType Value)
{
    FWeightUsageType = Value;
    if (FTournament)
        Change();
    Repaint();
}

void TWeightUsage::SetColorNoEvent(TColor Value)
{
    FColorNoEvent = Value;
    Repaint();
}

void TWeightUsage::SetColorNoEntries(TColor Value)
{
    FColorNoEntries = Value;
    Repaint();
}

void TWeightUsage::FillLeagueList()
{
    LeagueList.Clear();
    for (TLeague* league : *FTournament->Leagues)
        LeagueList.Add(league);
    LeagueList.SortGenderAge();
}

void TWeightUsage::FillWeightList()
{
    Weights.Clear();
    for (TEvent* event : *FTournament->Events) {
        bool known = false;
        // Events that share both limits share a column: a class up to 60 kg in two leagues adds
        // only the first event met. Later code reads just the limits of that sample, so its league
        // does not matter.
        for (const TEvent* weight : Weights)
            if (weight->FMaxWeight == event->FMaxWeight && weight->FMinWeight == event->FMinWeight) {
                known = true;
                break;
            }
        if (!known)
            Weights.Add(event);
    }
    Weights.SortWeight();
}

void TWeightUsage::BuildGrid()
{
    // Setting the rows makes fresh cells: nothing of a former tournament's layout stays.
    SetRows(LeagueList.Count() + 1);
    SetColumns(Weights.Count() + 1);
    SetColWidth(0, LeagueNameWidth());
    for (int c = 1; c < Columns(); ++c)
        SetColWidth(c, CellSize);
    SetRowHeight(0, HeaderRowHeight);
    for (int r = 1; r < Rows(); ++r)
        SetRowHeight(r, CellSize);
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c) {
            TOrvaneGridCell* cell = GetCell(c, r);
            // Each cell gets its one item here; UpdateCellInformation writes to Items[0] and skips
            // a cell that has none.
            TOrvaneGridCellItem* item = cell->Items.Add();
            cell->FrameRight = true;
            cell->FrameBottom = true;
            if (c > 0 && r == 0)
                item->FontRotation = VerticalText;
            else if (c > 0)
                item->HorizontalAlignment = haCenter;
        }
    UpdateScrollBars();
}

int TWeightUsage::LeagueNameWidth() const
{
    // A longer name ("Seniors Women") widens the column rather than lose its last letters.
    QStringList names;
    for (const TLeague* league : LeagueList)
        names << league->FName;
    return OneLineColumnWidth(names, LeagueColumnWidth);
}

TEvent* TWeightUsage::EventAt(int ACol, int ARow) const
{
    if (!FTournament || ACol <= 0 || ARow <= 0 || ACol > Weights.Count() || ARow > LeagueList.Count())
        return nullptr;
    // Column 2, row 3 means Weights[1] and LeagueList[2]; the bounds test above keeps both indexes
    // valid.
    const TLeague* league = LeagueList[ARow - 1];
    const TEvent* weight = Weights[ACol - 1];
    for (TEvent* event : *FTournament->Events)
        if (event->FLeague == league && event->FMinWeight == weight->FMinWeight &&
            event->FMaxWeight == weight->FMaxWeight)
            return event;
    return nullptr;
}

int TWeightUsage::Count(const TEvent& event) const
{
    switch (FWeightUsageType) {
    case wuApproved:
        return event.NumWeightChecked();
    case wuNotApproved:
        // With 12 entries of which 5 are approved, this gives 7.
        return event.FEntries->Count() - event.NumWeightChecked();
    case wuEntered:
        break;
    }
    return event.FEntries->Count();
}

QString TWeightUsage::WeightClassText(const TEvent& event)
{
    QString text;
    // A limit of 0 counts as absent, so 0 and 60 fall through to the "-60 kg" form.
    if (event.FMinWeight != 0 && event.FMaxWeight != 0)
        text = QStringLiteral("%1-%2 kg").arg(event.FMinWeight).arg(event.FMaxWeight);
    else if (event.FMaxWeight != 0)
        text = QStringLiteral("-%1 kg").arg(event.FMaxWeight);
    else if (event.FMinWeight != 0)
        text = QStringLiteral("+%1 kg").arg(event.FMinWeight);
    return QStringLiteral(" ") + text;
}

void TWeightUsage::UpdateCellInformation(TOrvaneGridCell* Cell)
{
    if (!FTournament || FTournament->Events->Count() == 0 || Cell->Items.Count() == 0)
        return;
    TOrvaneGridCellItem* item = Cell->Items[0];
    const int c = Cell->Col();
    const int r = Cell->Row();
    if (c == 0 && r == 0)
        return;
    if (c == 0) {
        if (r <= LeagueList.Count())
            item->Text = LeagueList[r - 1]->FName;
        item->MultiLine = false;
        return;
    }
    if (r == 0) {
        if (c <= Weights.Count())
            item->Text = WeightClassText(*Weights[c - 1]);
        item->MultiLine = false;
        return;
    }
    const TEvent* event = EventAt(c, r);
    if (!event) {
        Cell->Color = FColorNoEvent;
        return;
    }
    const int count = Count(*event);
    // An event without a match for the chosen count, such as none approved yet, also gets this
    // colour, even when it has entries.
    Cell->Color = count == 0 ? FColorNoEntries : White;
    item->Text = QString::number(count);
}
