// The courts an order-of-play view shows and the cells behind them; the view and the planners share
// this step, so a planner never picks a cell the view would not show.
#include "model/OrvaneTournament.h"

void TOrderOfPlay::InitVisibleCourts(const TLocation* Location, TCourtList* VisibleCourts)
{
    VisibleCourts->Clear();
    FCourts->Sort();
    for (TCourt* court : *FCourts)
        if (!Location || court->FLocation == Location)
            VisibleCourts->Add(court);
    TTournament* t = GetTournament();
    if (!t)
        return;
    // A court whose ID the cell code cannot hold raises before any cell is made, not half-way through.
    for (const TCourt* court : *VisibleCourts)
        OrderOfPlayCellCode(1, court);
    for (int round = 1; round <= FNumRounds; ++round)
        for (TCourt* court : *VisibleCourts) {
            const int code = OrderOfPlayCellCode(round, court);
            // Looked up among this day's own items: a day not saved yet has no ID to tell it apart.
            if (FOrderOfPlayItems->ItemByPlanning(code))
                continue;
            TOrderOfPlayItem* item = t->OrderOfPlayItems->Add();
            item->FPlanning = code;
            item->SetOrderOfPlay(this);
        }
}
