// The order-of-play view: its grid of court columns and round blocks, the binding of every block to its cell
// of the model, the conflict levels, the fill of each line from the model at paint time, and the print heading.
#include "controls/OrvaneOrderOfPlay.h"

#include "controls/ScheduleHeading.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QEvent>
#include <algorithm>
#include <cstdlib>

namespace {

// Pictures of the window's small image list.
constexpr int OOPPictureVideoStreaming = 257;
constexpr int OOPPictureLivescore = 258;
constexpr int OOPPictureOtherLocation = 278;

constexpr TColor OOPBlack = RGB(0, 0, 0);
constexpr TColor OOPRed = RGB(255, 0, 0);

// The editions whose officials sheet asks for a fresh umpire on every match.
bool MarksRepeatedUmpire(int edition)
{
    switch (edition) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
        return true;
    default:
        return false;
    }
}

// The match's first official also umpires a match it comes from or goes to.
bool UmpiresConsecutiveMatches(const TMatch* match)
{
    const TOfficial* umpire = match ? match->FOfficial1 : nullptr;
    if (!umpire)
        return false;
    for (const TMatch* other : {match->FSource1, match->FSource2, match->FWinnerTo})
        if (other && other->FOfficial1 == umpire)
            return true;
    return false;
}

// The level two cells that share a player get, by how many rounds lie between them.
int ConflictLevelOfDistance(int distance)
{
    switch (distance) {
    case 0:
        return 4;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 1;
    }
}

} // namespace

TOrvaneOrderOfPlay::TOrvaneOrderOfPlay(QWidget* AOwner)
    : TCustomOrvaneTable(AOwner), FVisibleCourts(std::make_unique<TCourtList>())
{
    WatchParent();
}

TOrvaneOrderOfPlay::~TOrvaneOrderOfPlay()
{
    QObject::disconnect(FParentWatch);
}

int TOrvaneOrderOfPlay::PlayerLineOfKind(int ItemType)
{
    switch (ItemType) {
    case oclSideALower:
        return 1;
    case oclSideAUpper:
        return 2;
    case oclSideBUpper:
        return 3;
    case oclSideBLower:
        return 4;
    default:
        return 0;
    }
}

TColor TOrvaneOrderOfPlay::ConflictColor(int Level, bool WithCurrent)
{
    switch (Level) {
    case 4:
        return WithCurrent ? RGB(0xF5, 0x1C, 0x1C) : RGB(0xFB, 0x82, 0x81);
    case 3:
        return WithCurrent ? RGB(0xFF, 0x64, 0x1E) : RGB(0xFF, 0x8C, 0x3C);
    case 2:
        return WithCurrent ? RGB(0xFF, 0xDD, 0x01) : RGB(0xFF, 0xF4, 0x9E);
    case 1:
        return WithCurrent ? RGB(0x5F, 0xC7, 0x61) : RGB(0xAF, 0xE9, 0xB0);
    default:
        return clWindow;
    }
}

void TOrvaneOrderOfPlay::SetFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

bool TOrvaneOrderOfPlay::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        WatchParent();
    return TCustomOrvaneTable::event(e);
}

void TOrvaneOrderOfPlay::WatchParent()
{
    // The data module owns the views. A window that shows a view becomes its Qt parent, and Qt would free the
    // view with that window while the data module still holds it; so the view leaves a parent that is going
    // away. The parent announces that before it frees its children.
    QObject::disconnect(FParentWatch);
    FParentWatch = {};
    if (QWidget* parent = parentWidget())
        FParentWatch = connect(parent, &QObject::destroyed, this, [this] { setParent(nullptr); });
}

// --- building

void TOrvaneOrderOfPlay::SetLocation(TLocation* value)
{
    FLocation = value;
    InitOrderOfPlay();
    ResetRowCol();
}

void TOrvaneOrderOfPlay::SetViewStyle(TOOPViewStyle value)
{
    FViewStyle = value;
    Repaint();
}

void TOrvaneOrderOfPlay::InitOrderOfPlay()
{
    SetRows(0);
    FRefusedCourts.clear();
    FRefusal.clear();
    if (!FOrderOfPlay) {
        FVisibleCourts->Clear();
        return;
    }
    // The model picks the courts and makes the cells, so planners see the cells this view shows. A court
    // whose ID does not fit the cell code stops its making of cells; the cells of the other courts are
    // made when the blocks are bound below.
    try {
        FOrderOfPlay->InitVisibleCourts(FLocation, FVisibleCourts.get());
    } catch (const ERangeError&) {
    }
    BuildGrid();
    BindItems();
    UpdateScrollRange();
    Repaint();
    if (!FRefusal.isEmpty())
        ShowWarning(FRefusal);
}

void TOrvaneOrderOfPlay::BuildGrid()
{
    if (!FOrderOfPlay)
        return;
    const int L = FOrderOfPlay->OOPLinesPerMatch();
    const int N = std::max(FOrderOfPlay->FNumRounds, 0);
    const int courts = FVisibleCourts->Count();
    const int cols = std::max(courts + 1, 2);

    // A court whose ID the cell code cannot hold gets no codes: a code made for it would name another court
    // (or another round) when it is read back.
    std::vector<bool> refused(size_t(courts), false);
    QStringList reasons;
    for (int j = 0; j < courts; ++j) {
        TCourt* court = FVisibleCourts->GetCourt(j);
        try {
            OrderOfPlayCellCode(1, court);
        } catch (const ERangeError& e) {
            refused[size_t(j)] = true;
            FRefusedCourts << court->FName;
            reasons << e.Message();
        }
    }
    if (!reasons.isEmpty())
        FRefusal = reasons.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nNo match can be planned on ") +
                   (reasons.count() == 1 ? QStringLiteral("this court.") : QStringLiteral("these courts."));

    TOrvaneTableRows& rows = OrvaneTableRows();
    rows.SetCount(L * N + 1);
    for (int i = 0; i < rows.Count(); ++i) {
        TOrvaneTableRow* row = rows[i];
        row->Height = i == 0 ? 32 : 19;
        row->SetCols(cols);
        for (int j = 0; j < cols; ++j) {
            TOrvaneTableCell* cell = row->OrvaneTableCells[j];
            cell->SetWidth(j == 0 ? 100 : 200);
            cell->FrameRight = true;
            cell->FrameLeft = j == 0;
            if (i == 0) {
                cell->FrameTop = true;
                cell->FrameBottom = true;
            } else {
                cell->FrameBottom = i % L == 0;
            }
            if (j >= 1 && j <= courts && i >= 1 && !refused[size_t(j - 1)])
                cell->Tag = OrderOfPlayCellCode((i - 1) / L + 1, FVisibleCourts->GetCourt(j - 1));

            TOrvaneTableCellItem* item = nullptr;
            if (i == 0 && j == 0) {
                item = cell->Items.Add();
                item->FontBold = true;
                item->FontSize = 8;
                item->Text = FOrderOfPlay->FLocked ? QStringLiteral("Locked") : QString();
            } else if (i == 0 && j <= courts) {
                item = cell->Items.Add();
                item->FontBold = true;
                item->FontSize = 16;
                item->Text = FVisibleCourts->GetCourt(j - 1)->FName;
            } else if (i >= 1 && j == 0 && i % L == 2) {
                item = cell->Items.Add();
                item->Text = QString::number((i - 1) / L + 1);
            } else if (i >= 1 && j >= 1) {
                const int k = i % L;
                item = cell->Items.Add();
                item->ItemType = FOrderOfPlay->LineType(k == 0 ? L : k);
                item->ShrinkToFit = item->ItemType != oclScoreUmpire;
                item->FontBold =
                    item->ItemType == oclHeading || item->ItemType == oclEvent || item->ItemType == oclScoreUmpire;
                item->FontItalic = item->ItemType == oclEvent;
                item->FontSize = item->ItemType == oclEvent || item->ItemType == oclVersus ? 8 : 10;
            }
            if (item) {
                item->HorizontalAlignment = haCenter;
                item->VerticalAlignment = vaCenter;
                item->MultiLine = false;
            }
        }
    }
}

void TOrvaneOrderOfPlay::BindItems()
{
    TTournament* t = FOrderOfPlay->GetTournament();
    TOrvaneTableRows& rows = OrvaneTableRows();
    for (int i = 1; i < rows.Count(); ++i)
        for (TOrvaneTableCell* cell : rows[i]->OrvaneTableCells) {
            if (cell->Tag == 0)
                continue;
            // Looked up among the day's own cells, as the model's planners do: a day not saved yet has no ID.
            TOrderOfPlayItem* item = FOrderOfPlay->FOrderOfPlayItems->ItemByPlanning(cell->Tag);
            if (!item && t) {
                // Made for the empty cell and kept unsaved until something is placed in it.
                item = t->OrderOfPlayItems->Add();
                item->FPlanning = cell->Tag;
                item->SetOrderOfPlay(FOrderOfPlay);
            }
            cell->Data = item;
        }
}

// --- conflicts

void TOrvaneOrderOfPlay::CheckConflicts()
{
    if (!FOrderOfPlay)
        return;
    const TOrderOfPlayItemList& items = *FOrderOfPlay->FOrderOfPlayItems;
    for (TOrderOfPlayItem* item : items)
        item->FHighlight = 0;
    for (int i = 0; i < items.Count(); ++i)
        for (int j = i + 1; j < items.Count(); ++j) {
            TOrderOfPlayItem* a = items.Get(i);
            TOrderOfPlayItem* b = items.Get(j);
            if (!a->Conflicts(b))
                continue;
            const int level = ConflictLevelOfDistance(std::abs(a->RoundNr() - b->RoundNr()));
            a->FHighlight = std::max(a->FHighlight, level);
            b->FHighlight = std::max(b->FHighlight, level);
        }
    Repaint();
}

// --- looking up cells

TOrderOfPlayItem* TOrvaneOrderOfPlay::SelectedOOPItem() const
{
    const TOrvaneTableCell* cell = GetCell(Col(), Row());
    return cell ? static_cast<TOrderOfPlayItem*>(cell->Data) : nullptr;
}

TOrderOfPlayItem* TOrvaneOrderOfPlay::OrderOfPlayItemAt(int X, int Y) const
{
    const TOrvaneTableCell* cell = ItemAt(X, Y);
    return cell ? static_cast<TOrderOfPlayItem*>(cell->Data) : nullptr;
}

bool TOrvaneOrderOfPlay::SelectOOPItem(TOrderOfPlayItem* OOPItem)
{
    return SelectCellOfData(OOPItem);
}

TOrderOfPlayItem* TOrvaneOrderOfPlay::FirstAvailableItem() const
{
    if (!FOrderOfPlay)
        return nullptr;
    const TOrvaneTableRows& rows = OrvaneTableRows();
    const int L = FOrderOfPlay->OOPLinesPerMatch();
    // The first line of each block, from the top; each row from the left.
    for (int r = 1; r < rows.Count(); r += L)
        for (const TOrvaneTableCell* cell : rows[r]->OrvaneTableCells) {
            auto* item = static_cast<TOrderOfPlayItem*>(cell->Data);
            if (item && !item->FMatch && !item->FSubMatch)
                return item;
        }
    return nullptr;
}

bool TOrvaneOrderOfPlay::PlaysAtSeveralLocations(const TPlayer* Player) const
{
    if (!Player || !FOrderOfPlay)
        return false;
    const TDateTime day = FOrderOfPlay->FTournamentDay ? DateOf(FOrderOfPlay->FTournamentDay->FDate) : 0;
    TMatchList matches;
    Player->MatchesToPlay(&matches, false, false);
    std::vector<const TLocation*> locations;
    for (const TMatch* match : matches) {
        if (DateOf(match->FPlayTime) != day || !match->FCourt || !match->FCourt->FLocation)
            continue;
        if (std::find(locations.begin(), locations.end(), match->FCourt->FLocation) == locations.end())
            locations.push_back(match->FCourt->FLocation);
    }
    return locations.size() > 1;
}

// --- painting

bool TOrvaneOrderOfPlay::IsCellSelected(TOrvaneTableCell* OrvaneTableCell)
{
    return IsCellInCurrentBlock(OrvaneTableCell);
}

bool TOrvaneOrderOfPlay::CanSelectCell(TOrvaneTableCell* Cell)
{
    return Cell && Cell->Data;
}

void TOrvaneOrderOfPlay::UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter*)
{
    if (!OrvaneTableCell || !FOrderOfPlay)
        return;
    if (OrvaneTableCell->Col() == 0 && OrvaneTableCell->Row() == 0) {
        for (TOrvaneTableCellItem* item : OrvaneTableCell->Items)
            item->Text = FOrderOfPlay->FLocked ? QStringLiteral("Locked") : QString();
        return;
    }
    auto* I = static_cast<TOrderOfPlayItem*>(OrvaneTableCell->Data);
    if (!I)
        return;
    const TOrderOfPlayItem* current = SelectedOOPItem();
    for (TOrvaneTableCellItem* item : OrvaneTableCell->Items)
        FillItem(OrvaneTableCell, item, I, current);
}

void TOrvaneOrderOfPlay::FillItem(TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item, TOrderOfPlayItem* I,
                                  const TOrderOfPlayItem* Current)
{
    const int level = I->FHighlight;
    // Only a cell that clashes with something can clash with the current one; the test is not cheap.
    const bool withCurrent = level > 0 && Current && I->Conflicts(Current);
    Cell->Color = ConflictColor(level, withCurrent);

    const int kind = Item->ItemType;
    const int line = PlayerLineOfKind(kind);
    // The schedule style builds its name lines from the players found here, so they are found first.
    if (line > 0)
        I->DetectPlayers();
    bool bold = false;
    bool italic = false;
    Item->Text = I->GetString(kind, bold, italic, FViewStyle);
    Item->FontBold = bold;
    Item->FontItalic = italic;
    Item->FontColor = OOPBlack;
    Item->ImageIndex = -1;

    const TMatch* match = I->FMatch;
    const TSubMatch* rubber = I->FSubMatch;
    switch (kind) {
    case oclHeading:
        Cell->Indicator = match && !match->FNote.isEmpty();
        if ((match && match->FLivescore > 0) || (rubber && rubber->FLivescore > 0)) {
            Item->ImageIndex = OOPPictureLivescore;
            Item->HorizontalImageAlignment = haLeft;
        }
        break;
    case oclEvent:
        Cell->Indicator = false;
        if (match && match->FVideoStreaming > 0) {
            Item->ImageIndex = OOPPictureVideoStreaming;
            Item->HorizontalImageAlignment = haLeft;
        }
        break;
    case oclTeamDraw:
        Cell->Indicator = false;
        if (rubber && rubber->FVideoStreaming > 0) {
            Item->ImageIndex = OOPPictureVideoStreaming;
            Item->HorizontalImageAlignment = haLeft;
        }
        break;
    case oclScoreUmpire:
        if (MarksRepeatedUmpire(Edition()) && UmpiresConsecutiveMatches(match)) {
            Item->FontColor = OOPRed;
            Item->FontBold = true;
        }
        break;
    default:
        break;
    }
    if (line == 0)
        return;
    const std::array<TPlayer*, 2>& players = I->Players[size_t(line - 1)];
    const auto onLine = [&players](const TPlayer* player) {
        return player && (players[0] == player || players[1] == player);
    };
    if (onLine(HighLightPlayer1) || onLine(HighLightPlayer2)) {
        Item->FontColor = OOPRed;
        Item->FontBold = true;
    }
    if (FViewStyle == vsSchedule && PlaysAtSeveralLocations(players[0])) {
        TOrvaneTableCellItem* first = Cell->Items[0];
        first->ImageIndex = OOPPictureOtherLocation;
        first->HorizontalImageAlignment = haRight;
    }
}

// --- the print heading

void TOrvaneOrderOfPlay::PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight)
{
    PaintHeaderToCanvas(Canvas, X, Y, AWidth, AHeight);
}

void TOrvaneOrderOfPlay::PaintHeaderToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int)
{
    if (!FOrderOfPlay)
        return;
    const TTournament* t = FOrderOfPlay->GetTournament();
    if (!t)
        return;
    // The professional edition keeps its logo in the tournament and prints a smaller title.
    const bool professional = Edition() == 1;
    TScheduleHeading heading;
    heading.Logo = ScheduleHeadingLogo(*t, professional);
    heading.Title = t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    heading.TitleSize = professional ? 16 : 24;
    heading.Subtitle = QStringLiteral("Order of Play ") +
                       (FOrderOfPlay->FTournamentDay ? FOrderOfPlay->FTournamentDay->AsString() : QString());
    heading.Website = t->FWebsite;
    PaintScheduleHeading(ACanvas, Xoffset, Yoffset, AWidth, heading);
}

// --- the maker for the data module

std::function<std::unique_ptr<TOrderOfPlayViewBase>()>
OrvaneOrderOfPlayMaker(const TOrvaneOrderOfPlayWindowParts& Parts)
{
    return [Parts]() -> std::unique_ptr<TOrderOfPlayViewBase> {
        auto view = std::make_unique<TOrvaneOrderOfPlay>();
        view->OnMouseDown = Parts.OnMouseDown;
        view->OnChange = Parts.OnChange;
        view->OnSelectCell = Parts.OnSelectCell;
        view->OnClearMatch = Parts.OnClearMatch;
        view->SetImages(Parts.Images);
        // Placed later by the window, filling the area it is given.
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return view;
    };
}
