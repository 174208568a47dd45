// Finding and ordering order-of-play days and cells, the names of a cell, and its requests to the window.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

using namespace model;

namespace {

// The calendar date of the order of play's day; 0 without an order of play or a day.
TDateTime OOPDayDate(const TOrderOfPlay* oop)
{
    // DateOf drops the time of day, so two entries on the same date compare equal in the sorts
    // below.
    return oop && oop->FTournamentDay ? DateOf(oop->FTournamentDay->FDate) : 0;
}

// The column of the cell's court in the court list of the day, -1 when it is not shown there.
int OOPItemColumnIn(const TOrderOfPlay* oop, const TOrderOfPlayItem* item)
{
    return oop ? oop->FCourts->IndexOf(item->Court()) : -1;
}

// "1st", "2nd", "3rd", and "%dth" for every other number (so "11th", but also "21th").
QString OOPRoundOrdinal(int roundNr)
{
    switch (roundNr) {
    case 1:
        return QStringLiteral("1st");
    case 2:
        return QStringLiteral("2nd");
    case 3:
        return QStringLiteral("3rd");
    default:
        return QStringLiteral("%1th").arg(roundNr);
    }
}

} // namespace

// Packs round and court into the one number a cell keeps in FPlanning: round 2 on court 15 gives 2
// * 1000 + 15 = 2015. Court() gets the court back with % 1000, which only works while the ID stays
// below 1000. Round 2 on court 1000 would give 3000, the code of round 3 without a court, so such
// an ID raises ERangeError. A null court counts as ID 0.
int OrderOfPlayCellCode(int roundNr, const TCourt* court)
{
    const int courtID = court ? court->FID : 0;
    if (courtID >= 1000)
        throw ERangeError(QStringLiteral("Court \"%1\" has ID %2: the order of play only holds courts with an ID "
                                         "below 1000.")
                              .arg(court->FName)
                              .arg(courtID));
    return roundNr * 1000 + courtID;
}

// --- days

TOrderOfPlay* TOrderOfPlays::ItemByDay(const TTournamentDay* TournamentDay) const
{
    // Days are compared by pointer, not by date, so a different day object with the same date is
    // not found. A null day finds the first order of play that has no day.
    for (TOrderOfPlay* oop : *this)
        if (oop->FTournamentDay == TournamentDay)
            return oop;
    return nullptr;
}

void TOrderOfPlays::Sort()
{
    ExchangeSort(
        [](const TOrderOfPlay* a, const TOrderOfPlay* b) { return CompareValues(OOPDayDate(a), OOPDayDate(b)); });
}

// --- cells

TOrderOfPlayItem* TOrderOfPlayItems::OOPItemByOOPPlanning(int aOOP, int aPlanning) const
{
    // Codes of 0 or below find nothing, even when a cell holds such a value.
    if (aPlanning <= 0)
        return nullptr;
    for (TOrderOfPlayItem* item : *this)
        if (item->FOrderOfPlay && item->FOrderOfPlay->FID == aOOP && item->FPlanning == aPlanning)
            return item;
    return nullptr;
}

// Looks at the cell code alone, without the order of play. In a list that spans several days, the
// first cell with that round and court is returned whatever its day; OOPItemByOOPPlanning also
// checks the order of play.
TOrderOfPlayItem* TOrderOfPlayItemList::ItemByPlanning(int Planning) const
{
    for (TOrderOfPlayItem* item : *this)
        if (item->FPlanning == Planning)
            return item;
    return nullptr;
}

// A null court matches cells whose court ID is not found in the tournament, because Court() gives
// null for those.
TOrderOfPlayItem* TOrderOfPlayItemList::ItemByCourtRound(const TCourt* Court, int RoundNr) const
{
    for (TOrderOfPlayItem* item : *this)
        if (item->Court() == Court && item->RoundNr() == RoundNr)
            return item;
    return nullptr;
}

// Returns the first cell played on that date, ignoring the time of day in both values. Cells
// without an order of play or a day are passed over.
TOrderOfPlayItem* TOrderOfPlayItemList::ItemByDate(TDateTime ADate) const
{
    for (TOrderOfPlayItem* item : *this)
        if (item->FOrderOfPlay && item->FOrderOfPlay->FTournamentDay &&
            IsSameDay(item->FOrderOfPlay->FTournamentDay->FDate, ADate))
            return item;
    return nullptr;
}

// Picks the cell on the latest day. The round plays no part, and among cells of the same day the
// first in the list wins, because only a strictly later date replaces the best one.
TOrderOfPlayItem* TOrderOfPlayItemList::LastScheduledItem() const
{
    TOrderOfPlayItem* best = nullptr;
    TDateTime bestDate = 0;
    for (TOrderOfPlayItem* item : *this) {
        const TDateTime date =
            item->FOrderOfPlay && item->FOrderOfPlay->FTournamentDay ? item->FOrderOfPlay->FTournamentDay->FDate : 0;
        // The test on best lets the first cell in even when its date is 0, so null comes back only
        // for an empty list.
        if (!best || date > bestDate) {
            best = item;
            bestDate = date;
        }
    }
    return best;
}

void TOrderOfPlayItemList::SortRound()
{
    // Sorts by round, then by court column from left to right. A court that the day does not show
    // has column -1 and so comes before column 0.
    ExchangeSort([](const TOrderOfPlayItem* a, const TOrderOfPlayItem* b) {
        const int difference = a->RoundNr() - b->RoundNr();
        if (difference != 0)
            return difference;
        // Both columns are read in the first cell's day, as the grid lays out one day at a time.
        return OOPItemColumnIn(a->FOrderOfPlay, a) - OOPItemColumnIn(a->FOrderOfPlay, b);
    });
}

void TOrderOfPlayItemList::SortDate()
{
    // Newest date first: the arguments are swapped to turn the order round. Within a date the
    // higher court ID comes first, and the round is stripped by % 1000, so cells 2015 and 1015
    // compare as equal.
    ExchangeSort([](const TOrderOfPlayItem* a, const TOrderOfPlayItem* b) {
        const TDateTime dateA = OOPDayDate(a->FOrderOfPlay);
        const TDateTime dateB = OOPDayDate(b->FOrderOfPlay);
        if (dateA != dateB)
            return CompareValues(dateB, dateA);
        return CompareValues(b->FPlanning % 1000, a->FPlanning % 1000);
    });
}

// --- the cell's names and requests

TCourt* TOrderOfPlayItem::Court() const
{
    // The court is looked up by ID on each call instead of being kept as a pointer: 2015 % 1000
    // finds court 15. Callers must expect null when there is no tournament or no court with that
    // ID.
    TTournament* t = GetTournament();
    return t ? t->Courts->ItemByID(FPlanning % 1000) : nullptr;
}

QString TOrderOfPlayItem::CourtName() const
{
    const TCourt* court = Court();
    return court ? court->FName : QString();
}

QString TOrderOfPlayItem::LocationName() const
{
    const TCourt* court = Court();
    return court && court->FLocation ? court->FLocation->FName : QString();
}

// Gives for example "2nd match on Court 1". Both values go into one arg call, so a "%1" inside a
// court name is not replaced in turn.
QString TOrderOfPlayItem::Name() const
{
    return QStringLiteral("%1 match on %2").arg(OOPRoundOrdinal(RoundNr()), CourtName());
}

// Two cells conflict when at least one player could appear in both matches, including players who
// are only possible entrants so far. Cells without an FMatch, such as those holding only a sub
// match, report no conflict.
bool TOrderOfPlayItem::Conflicts(const TOrderOfPlayItem* OOPItem) const
{
    if (!OOPItem || !FMatch || !OOPItem->FMatch || FMatch->IsExclusiveWith(OOPItem->FMatch))
        return false;
    TPlayerList mine;
    TPlayerList theirs;
    FMatch->GetPotentialPlayers(&mine);
    OOPItem->FMatch->GetPotentialPlayers(&theirs);
    // One shared player settles it, so the search stops at the first hit.
    for (TPlayer* player : mine)
        if (theirs.Contains(player))
            return true;
    return false;
}

void TOrderOfPlayItem::CellProperties()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnOOPCellProperties, this);
}

// Asks the window to show what the cell holds. FMatch goes before FSubMatch; for a sub match,
// holding Ctrl sends the match request instead of the sub match one. An empty cell sends nothing.
void TOrderOfPlayItem::MatchProperties()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    if (FMatch)
        Fire(t->FOnOOPMatchProperties, this);
    else if (FSubMatch)
        Fire(IsCtrlDown() ? t->FOnOOPMatchProperties : t->FOnOOPSubMatchProperties, this);
}

// Shows the planning in its packed form, so 2015 has to be read as round 2 on court 15.
void TOrderOfPlayItem::ShowDebugInfo() const
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text =
        QStringLiteral("ID: %1").arg(FID) + lineEnd + QStringLiteral("Planning: %1").arg(FPlanning) + lineEnd;
    if (FMatch)
        text += QStringLiteral("Match: %1").arg(FMatch->FID) + lineEnd;
    if (FSubMatch)
        text += QStringLiteral("SubMatch: %1").arg(FSubMatch->FID) + lineEnd;
    ShowMessage(text);
}
