// What the order-of-play view does with the keyboard, the mouse and the window's commands: requests on the
// cell of the model behind the current block, emptying and filling cells and rounds, the day's lock, and the
// cursor that moves from block to block.
#include "controls/OrvaneOrderOfPlay.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "scheduling/ConvertOOP.h"

#include <QKeyEvent>
#include <QMouseEvent>

// --- requests of the current cell

void TOrvaneOrderOfPlay::MatchProperties()
{
    if (TOrderOfPlayItem* item = SelectedOOPItem())
        item->MatchProperties();
}

void TOrvaneOrderOfPlay::CellProperties()
{
    if (TOrderOfPlayItem* item = SelectedOOPItem())
        item->CellProperties();
}

void TOrvaneOrderOfPlay::ShowMatch()
{
    const TOrderOfPlayItem* item = SelectedOOPItem();
    if (item && item->FMatch)
        item->FMatch->Show();
}

void TOrvaneOrderOfPlay::ShowMatchInDraw()
{
    const TOrderOfPlayItem* item = SelectedOOPItem();
    if (item && item->FMatch)
        item->FMatch->ShowInDraw();
}

void TOrvaneOrderOfPlay::ShowDebugInfo()
{
    if (const TOrderOfPlayItem* item = SelectedOOPItem())
        item->ShowDebugInfo();
}

// --- emptying and filling

void TOrvaneOrderOfPlay::EmptyItem(TOrderOfPlayItem* Item)
{
    TMatch* match = Item->FMatch;
    EmptyOrderOfPlayCell(Item);
    // The match takes its day and court from the cells it is still in, or loses them.
    if (match)
        match->SetPlayTimeFromOOP();
}

void TOrvaneOrderOfPlay::ClearMatch()
{
    TOrderOfPlayItem* item = SelectedOOPItem();
    if (!item)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to remove this match from the order of play?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    EmptyItem(item);
    CheckConflicts();
    if (OnClearMatch)
        OnClearMatch(item);
}

void TOrvaneOrderOfPlay::ClearRow()
{
    const TOrderOfPlayItem* selected = SelectedOOPItem();
    if (!selected || !FOrderOfPlay)
        return;
    const int round = selected->RoundNr();
    // Every court of the day, shown or not. A copy: the window's handler may change the day's cells.
    const std::vector<TOrderOfPlayItem*> items(FOrderOfPlay->FOrderOfPlayItems->begin(),
                                               FOrderOfPlay->FOrderOfPlayItems->end());
    for (TOrderOfPlayItem* item : items) {
        if (item->RoundNr() != round)
            continue;
        EmptyItem(item);
        if (OnClearMatch)
            OnClearMatch(item);
    }
    CheckConflicts();
    Repaint();
}

void TOrvaneOrderOfPlay::FillRow()
{
    const TOrderOfPlayItem* selected = SelectedOOPItem();
    if (!selected || !FOrderOfPlay)
        return;
    bool bold = false;
    bool italic = false;
    const QString heading = selected->GetString(oclHeading, bold, italic, vsNormal);
    if (MessageDlg(QStringLiteral("Are you sure you want to set the entire row to [%1]?").arg(heading),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const TCourt* selectedCourt = selected->Court();
    const int round = selected->RoundNr();
    for (TOrderOfPlayItem* item : *FOrderOfPlay->FOrderOfPlayItems) {
        if (item == selected || item->RoundNr() != round)
            continue;
        // A cell whose court is gone has no location to compare; it is passed by and the fill goes on.
        const TCourt* court = item->Court();
        if (!court || !selectedCourt || court->FLocation != selectedCourt->FLocation)
            continue;
        item->FTime = selected->FTime;
        item->FOrderOfPlayType = selected->FOrderOfPlayType;
        item->Save();
    }
    Repaint();
}

void TOrvaneOrderOfPlay::ToggleLocked()
{
    if (!FOrderOfPlay)
        return;
    FOrderOfPlay->FLocked = !FOrderOfPlay->FLocked;
    FOrderOfPlay->Save();
    Repaint();
}

// --- the cursor

void TOrvaneOrderOfPlay::SelectionChanged()
{
    ScrollTagIntoView();
    if (OnSelectCell)
        OnSelectCell(SelectedOOPItem());
}

void TOrvaneOrderOfPlay::MoveDown()
{
    MoveDownToNextTag();
}

void TOrvaneOrderOfPlay::MoveUp()
{
    MoveUpToNextTag();
}

void TOrvaneOrderOfPlay::MoveLeft()
{
    if (FOrderOfPlay)
        MoveLeftToNextTag(FixedCols());
}

void TOrvaneOrderOfPlay::MoveRight()
{
    if (FOrderOfPlay)
        MoveRightToNextTag();
}

// --- keys and mouse

void TOrvaneOrderOfPlay::keyPressEvent(QKeyEvent* event)
{
    RunKeyCommands(event, {
                              {Qt::Key_Return, TKeyNeeds::Control, [this] { CellProperties(); }},
                              {Qt::Key_Return, TKeyNeeds::Nothing, [this] { MatchProperties(); }},
                              {Qt::Key_Delete, TKeyNeeds::Nothing, [this] { ClearMatch(); }},
                              {Qt::Key_L, TKeyNeeds::ControlAltShift, [this] { ToggleLocked(); }},
                              {Qt::Key_F5, TKeyNeeds::ControlAltShift, [this] { ShowDebugInfo(); }},
                              {Qt::Key_F6, TKeyNeeds::Shift, [this] { ShowMatchInDraw(); }},
                              {Qt::Key_F6, TKeyNeeds::Nothing, [this] { ShowMatch(); }},
                              {Qt::Key_F7, TKeyNeeds::Nothing,
                               [this] { SetViewStyle(FViewStyle == vsNormal ? vsSchedule : vsNormal); }},
                          });
}

void TOrvaneOrderOfPlay::mousePressEvent(QMouseEvent* event)
{
    TCustomOrvaneTable::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    const TOrvaneTableCell* cell = ItemAt(p.x(), p.y());
    auto* item = cell ? static_cast<TOrderOfPlayItem*>(cell->Data) : nullptr;
    if (!item)
        return;
    // The players of the clicked name line light up wherever they stand; a click on another line puts
    // the light out.
    HighLightPlayer1 = nullptr;
    HighLightPlayer2 = nullptr;
    const int line = cell->Items.Count() > 0 ? PlayerLineOfKind(cell->Items[0]->ItemType) : 0;
    if (line > 0) {
        item->DetectPlayers();
        HighLightPlayer1 = item->Players[size_t(line - 1)][0];
        HighLightPlayer2 = item->Players[size_t(line - 1)][1];
    }
    Repaint();
}

void TOrvaneOrderOfPlay::OpenCurrentCell()
{
    MatchProperties();
}

void TOrvaneOrderOfPlay::CursorMoved()
{
    SelectionChanged();
}
