#include "controls/OrvaneDraw.h"

#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/OrvaneTournament.h"
#include "model/draws/KnockOutRounds.h"
#include "platform/rtl/SysUtils.h"

#include <QEvent>

namespace {

struct TDrawColumnDefinition {
    int ID;
    int Type0;
    int Type1;
    int Type2;
    const char* Title;
    const char* Caption;
    int Width;
    THorizontalAlignment Alignment;
};

} // namespace

// --- extra columns

int TDrawColumn::NumChars() const
{
    return int(Round(FWidth / 6.0));
}

void TDrawColumn::Assign(const TDrawColumn& Source)
{
    FVisible = Source.FVisible;
    FID = Source.FID;
    FTitle = Source.FTitle;
    FCaption = Source.FCaption;
    FWidth = Source.FWidth;
    FHorizontalAlignment = Source.FHorizontalAlignment;
    FType1 = Source.FType1;
    FType2 = Source.FType2;
    FType0 = Source.FType0;
}

void TDrawColumns::Init()
{
    // The organisation keeps counties where others keep states, and a narrower rating.
    const bool county = ::Tournament && ::Tournament->FOrganization == KOrganizationLTA;
    const TDrawColumnDefinition definitions[] = {
        {1, 100, 101, 102, "Member ID", "Member ID", 70, haCenter},
        {2, 110, 111, 112, "Level", "L", 20, haCenter},
        {4, 120, 121, 122, "Date of Birth", "DOB", 70, haCenter},
        {8, 130, 131, 132, "Status", "St.", 28, haCenter},
        {4096, 210, 211, 212, "Rating", "Rat.", county ? 30 : 40, haCenter},
        {16, 140, 141, 142, "Ranking", "Rank", 30, haCenter},
        {32768, 240, 241, 242, "QVR", "QVR", 40, haCenter},
        {32, 150, 151, 152, "District", "Dist.", 30, haLeft},
        {64, 160, 161, 162, "Club", "Club", 120, haLeft},
        {8192, 220, 221, 222, "City", "City", 80, haLeft},
        {128, 170, 171, 172, county ? "County" : "State", county ? "Cnt" : "St.", 30, haLeft},
        {256, 180, 181, 182, "Country", "Cnty", 30, haCenter},
        {512, 190, 191, 192, "Flag", "Flag", 30, haCenter},
        {16384, 230, 231, 232, "Sch.", "Sch.", 100, haLeft},
    };
    Clear();
    for (const TDrawColumnDefinition& d : definitions) {
        TDrawColumn* column = Add();
        column->FVisible = false;
        column->FID = d.ID;
        column->FType0 = d.Type0;
        column->FType1 = d.Type1;
        column->FType2 = d.Type2;
        // Judo grades its players; the title in the column choices follows, the narrow heading stays "L".
        column->FTitle = d.ID == 2 ? SportLevelCaption(QString::fromLatin1(d.Title)) : QString::fromLatin1(d.Title);
        column->FCaption = QString::fromLatin1(d.Caption);
        column->FWidth = d.Width;
        column->FHorizontalAlignment = d.Alignment;
    }
}

void TDrawColumns::SetVisibleColumns(int Value)
{
    FVisibleColumns = Value;
    for (TDrawColumn* column : *this)
        column->FVisible = (column->FID & Value) != 0;
    if (!FOrvaneDraw || FOrvaneDraw->Rows() < 2)
        return;
    TOrvaneTableRows& rows = FOrvaneDraw->OrvaneTableRows();
    // A template sheet has nothing in its first row.
    const TDraw* draw = FOrvaneDraw->FDraw;
    const int findRow = draw && draw->FDrawType == dtProgressiveKnockout ? 2 : 1;
    for (const TDrawColumn* column : *this) {
        const auto isColumnCell = [column](const TOrvaneTableCell* cell) {
            if (!cell || cell->Items.Count() == 0)
                return false;
            const int type = cell->Items[0]->ItemType;
            return type == column->FType1 || type == column->FType2 || type == column->FType0;
        };
        int position = -1;
        if (findRow < rows.Count())
            for (const TOrvaneTableCell* cell : rows[findRow]->OrvaneTableCells)
                if (isColumnCell(cell)) {
                    position = cell->Col();
                    break;
                }
        if (position < 0)
            continue;
        for (int r = 1; r < rows.Count(); ++r) {
            TOrvaneTableCell* cell = rows.GetCell(position, r);
            if (isColumnCell(cell))
                cell->Visible = column->FVisible;
        }
        if (TOrvaneTableCell* header = rows.GetCell(position, 0))
            header->Visible = column->FVisible;
    }
}

// --- the view

TOrvaneDraw::TOrvaneDraw(QWidget* AOwner)
    : TCustomOrvaneTable(AOwner), DrawColumns(std::make_unique<TDrawColumns>(this))
{
    // The view is laid out for one fixed column; the table keeps it whatever a view writes.
    DrawColumns->Init();
    FPrintScheduledDate = EncodeDate(2500, 1, 1);
    WatchParent();
}

TOrvaneDraw::~TOrvaneDraw()
{
    QObject::disconnect(FParentWatch);
}

namespace {
// The round titles of a knock-out main sheet: each column holds the players of the round its title names,
// half as many as the column before, so the round the lists name a match by ("R32") is the column its
// players stand in ("Round of 32").
QString KnockOutColumnTitle(int aCol, int NumCols)
{
    if (aCol == NumCols)
        return QStringLiteral("Winner");
    const int fromWinner = NumCols - aCol;
    return fromWinner >= 1 && fromWinner <= 30 ? KnockOutRoundTitle(1LL << fromWinner)
                                               : QStringLiteral("Round %1").arg(aCol);
}
} // namespace

QString TOrvaneDraw::EliminationColumnTitle(int aCol, int NumCols)
{
    if (aCol == NumCols)
        return QStringLiteral("Winner");
    if (aCol == NumCols - 1)
        return QStringLiteral("Final");
    if (aCol == NumCols - 2)
        return QStringLiteral("Semifinals");
    if (aCol == NumCols - 3)
        return QStringLiteral("Quarterfinals");
    return QStringLiteral("Round %1").arg(aCol);
}

QString TOrvaneDraw::ColumnTitle(int aCol, int NumCols, const TDraw* Draw, TOrvaneDrawSubType DrawSubType)
{
    const int drawType = Draw ? int(Draw->FDrawType) : int(dtNone);
    QString title;
    switch (drawType) {
    case dtElimination:
    case dtMonrad:
        // The main sheet's matches are named by the players of their round; the other sheets and the compass
        // sections count their rounds.
        title = DrawSubType == odMain ? KnockOutColumnTitle(aCol, NumCols) : EliminationColumnTitle(aCol, NumCols);
        break;
    case dtCompass:
        title = EliminationColumnTitle(aCol, NumCols);
        break;
    case dtQualifying:
        if (aCol == NumCols) {
            const int stageType = Draw->FStage ? Draw->FStage->FStageType : 0;
            title = stageType == stQualifying || stageType == stPreQualifying ? QStringLiteral("Qualifiers")
                                                                              : QStringLiteral("Winners");
        } else if (aCol == NumCols - 1) {
            title = QStringLiteral("Finals");
        } else {
            title = QStringLiteral("Round %1").arg(aCol);
        }
        break;
    default:
        break;
    }
    if (Draw && DrawSubType == vdConsolation &&
        (Draw->FConsolation == ctRepechageSemiFinalist || Draw->FConsolation == ctRepechageAllRounds)) {
        if (aCol == NumCols)
            title = QStringLiteral("3rd place");
        else if (aCol == NumCols - 1)
            title = QStringLiteral("Repechage Final");
        else
            title = QStringLiteral("Round %1").arg(aCol);
    }
    return title;
}

int TOrvaneDraw::PlanningBase(TOrvaneDrawSubType DrawSubType)
{
    switch (DrawSubType) {
    case vdConsolation:
    case vdPlate:
    case vdCompassW:
        return 100000;
    case vdConsolationPlayoff:
        return 100002;
    case vdSpecialPlate:
    case vdCompassNE:
        return 200000;
    case vdConsolationPlate:
    case vdCompassSW:
        return 300000;
    case vdCompassN:
        return 400000;
    case vdCompassNW:
        return 500000;
    case vdCompassS:
        return 600000;
    case vdCompassSE:
        return 700000;
    default:
        return 0;
    }
}

void TOrvaneDraw::SetFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void TOrvaneDraw::InitMatches()
{
    if (!FDraw)
        return;
    const TMatchList& matches = *FDraw->FMatches;
    const int drawID = FDraw->ID();
    TOrvaneTableRows& rows = OrvaneTableRows();
    // The cells of a place and the extra cells beside it stand side by side with one tag: the draw's
    // rows are searched once for them.
    int lastTag = 0;
    TMatch* lastMatch = nullptr;
    for (int r = 1; r < rows.Count(); ++r)
        for (TOrvaneTableCell* cell : rows[r]->OrvaneTableCells) {
            if (cell->Tag == 0)
                continue;
            if (cell->Tag != lastTag) {
                lastTag = cell->Tag;
                lastMatch = matches.ItemByDrawPlanning(drawID, cell->Tag);
            }
            cell->Data = lastMatch;
        }
}

void TOrvaneDraw::GetHomeCell(int& ACol, int& ARow)
{
    ACol = FHomePos.x();
    ARow = FHomePos.y();
}

void TOrvaneDraw::GetEndCell(int& ACol, int& ARow)
{
    ACol = FEndPos.x();
    ARow = FEndPos.y();
}

bool TOrvaneDraw::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        WatchParent();
    return TCustomOrvaneTable::event(e);
}

void TOrvaneDraw::WatchParent()
{
    // The draw owns its views. A window that shows a view (in a tab, say) becomes its Qt parent, and Qt
    // would free the view with that window while the draw still holds it; so the view leaves a parent
    // that is going away. The parent announces that before it frees its children.
    QObject::disconnect(FParentWatch);
    FParentWatch = {};
    if (QWidget* parent = parentWidget())
        FParentWatch = connect(parent, &QObject::destroyed, this, [this] { setParent(nullptr); });
}

void TOrvaneDraw::InsertExtraColumns(int P, int FirstRow, int LastRow, const TExtraColumnRule& Rule)
{
    TOrvaneTableRows& rows = OrvaneTableRows();
    for (int k = 0; k < DrawColumns->Count(); ++k) {
        const TDrawColumn& column = *DrawColumns->Items(k);
        for (int r = FirstRow; r <= LastRow && r < rows.Count(); ++r) {
            TOrvaneTableCells& cells = rows[r]->OrvaneTableCells;
            if (P + k > cells.Count())
                continue;
            auto* cell = static_cast<TOrvaneTableCell*>(cells.InsertItem(P + k, std::make_unique<TOrvaneTableCell>()));
            const TOrvaneTableCell* neighbour = rows.GetCell(P + k + 1, r);
            TOrvaneTableCellItem* item = cell->Items.Add();
            item->HorizontalAlignment = column.FHorizontalAlignment;
            item->VerticalAlignment = vaBottom;
            item->ItemAlignment = iaFull;
            item->MultiLine = false;
            cell->SetWidth(column.FWidth);
            cell->Visible = column.FVisible;
            if (neighbour) {
                cell->Tag = neighbour->Tag;
                cell->FrameBottom = neighbour->FrameBottom;
                cell->FrameTop = neighbour->FrameTop;
            }
            const TExtraColumnCell made = Rule(r, neighbour, column);
            cell->FrameRight = made.FrameRight;
            if (r == 0) {
                // The header always takes the caption.
                item->Text = column.FCaption;
                item->FontBold = true;
                item->ItemType = column.FType0;
                continue;
            }
            item->ItemType = made.ItemType;
            if (made.ClearTag)
                cell->Tag = 0;
            // A picture of both players spans the two rows of the place.
            if (item->ItemType == 201 || item->ItemType == 202)
                item->VerticalAlignment = r % 2 != 0 ? vaTopHalf : vaBottomHalf;
        }
    }
}

bool TOrvaneDraw::IsDoublesDraw() const
{
    return FDraw && FDraw->FEvent && FDraw->FEvent->IsDoubles();
}

void TOrvaneDraw::FinishLayout()
{
    UpdateScrollRange();
    Repaint();
}

std::function<std::unique_ptr<TDrawViewBase>()> OrvaneDrawMaker(const TOrvaneDrawWindowParts& Parts)
{
    return [Parts]() -> std::unique_ptr<TDrawViewBase> {
        auto view = std::make_unique<TOrvaneDraw>();
        view->OnMouseDown = Parts.OnMouseDown;
        view->OnChange = Parts.OnChange;
        view->SetImages(Parts.Images);
        // Placed later by the window, filling the area it is given.
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return view;
    };
}
