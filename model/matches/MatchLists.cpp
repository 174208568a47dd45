// Sorting of the typed match lists: one quick sort with the pivot in the middle, and the key
// comparers chained per sort order. The order of equal keys is part of the behaviour.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/QuickSort.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>
#include <cmath>

namespace {

// Both callers here first test that FOrderOfPlayItems is not empty, because they dereference the
// result at once.
TOrderOfPlayItem* LastItem(const TMatch* m)
{
    return m->FOrderOfPlayItems->LastScheduledItem();
}

// Orders by play time and splits equal times by the round number of the last scheduled
// order-of-play item: rounds 2 and 5 give -3, so the first match leads. If either match has no
// item, the result stays 0 and the next key in the chain decides.
int KeyTime(const TMatch* a, const TMatch* b)
{
    int r = CompareDateTimeMidnightAsEnd(a->FPlayTime, b->FPlayTime);
    if (r == 0 && !a->FOrderOfPlayItems->IsEmpty() && !b->FOrderOfPlayItems->IsEmpty()) {
        const int la = LastItem(a)->RoundNr();
        const int lb = LastItem(b)->RoundNr();
        // A round number of 0 or less counts as not set. Comparing it would put such a match in
        // front, so the tie is left to the later keys.
        if (la > 0 && lb > 0)
            r = la - lb;
    }
    return r;
}

int KeyEndTime(const TMatch* a, const TMatch* b)
{
    return CompareDateTimeMidnightAsEnd(a->FEndTime, b->FEndTime);
}

// Matches with a court come before matches without one, and two matches without a court are equal.
int KeyCourt(const TMatch* a, const TMatch* b)
{
    if (a->FCourt && !b->FCourt)
        return -1;
    if (!a->FCourt && b->FCourt)
        return 1;
    // The mixed cases have returned above, so a missing court on a means that b has none either,
    // and past this test both pointers are set.
    if (!a->FCourt)
        return 0;
    return a->FCourt->Index() - b->FCourt->Index();
}

// Same scheme as KeyCourt, but on the calculated location and by its name. Two different locations
// with the same name therefore compare equal and leave the choice to the next key.
int KeyLocation(const TMatch* a, const TMatch* b)
{
    TLocation* la = a->CalcLocation();
    TLocation* lb = b->CalcLocation();
    if (la && !lb)
        return -1;
    if (!la && lb)
        return 1;
    if (!la)
        return 0;
    return CompareText(la->FName, lb->FName);
}

// A match without order-of-play items counts as position 0, which puts it before the matches with
// a positive one.
int KeyOrderOfPlay(const TMatch* a, const TMatch* b)
{
    const int pa = a->FOrderOfPlayItems->IsEmpty() ? 0 : LastItem(a)->FPlanning;
    const int pb = b->FOrderOfPlayItems->IsEmpty() ? 0 : LastItem(b)->FPlanning;
    return pa - pb;
}

int KeyMatchOrder(const TMatch* a, const TMatch* b) { return a->FMatchOrder - b->FMatchOrder; }
int KeyMatchNr(const TMatch* a, const TMatch* b) { return a->FMatchNr - b->FMatchNr; }
int KeyRound(const TMatch* a, const TMatch* b) { return a->FRoundNr - b->FRoundNr; }
// Ends each chain in ChainOf, so two matches with different IDs do not tie there and the sorted
// result does not depend on the order in which they came in.
int KeyID(const TMatch* a, const TMatch* b) { return CompareValues(a->FID, b->FID); }

// Groups the matches by draw ID, not by name; a match without a draw counts as 0. KeyDrawName is
// the key that follows the visible name.
int KeyDraw(const TMatch* a, const TMatch* b)
{
    return (a->FDraw ? a->FDraw->FID : 0) - (b->FDraw ? b->FDraw->FID : 0);
}

int KeyDrawName(const TMatch* a, const TMatch* b)
{
    return CompareText(a->FDraw ? a->FDraw->FName : QString(), b->FDraw ? b->FDraw->FName : QString());
}

// Gives null for a match without a draw and also for a draw without an event, so the event keys
// below test the result before they read from it.
TEvent* EventOf(const TMatch* m)
{
    return m->FDraw ? m->FDraw->FEvent : nullptr;
}

int KeyEvent(const TMatch* a, const TMatch* b)
{
    return (EventOf(a) ? EventOf(a)->FID : 0) - (EventOf(b) ? EventOf(b)->FID : 0);
}

int KeyEventOrder(const TMatch* a, const TMatch* b)
{
    return (EventOf(a) ? EventOf(a)->FSortOrder : 0) - (EventOf(b) ? EventOf(b)->FSortOrder : 0);
}

int KeyEventName(const TMatch* a, const TMatch* b)
{
    return CompareText(EventOf(a) ? EventOf(a)->FullName() : QString(), EventOf(b) ? EventOf(b)->FullName() : QString());
}

// Reads the global tournament instead of one reached through the matches compared, and gives 0
// while there is none.
int Sport()
{
    return ::Tournament ? ::Tournament->FSport : 0;
}

// Compares the side as displayed, without country, short name or seed. A side that is not yet
// known sorts by its substitute text, such as "Bye" or "Winner 12", and swapped home and away is
// followed as on screen.
int KeyTeam1(const TMatch* a, const TMatch* b)
{
    return CompareText(a->Team1(false, false, false), b->Team1(false, false, false));
}

int KeyTeam2(const TMatch* a, const TMatch* b)
{
    return CompareText(a->Team2(false, false, false), b->Team2(false, false, false));
}

// Table tennis puts the court before the match order, judo the match number after the draw.
int KeyCourtIfTableTennis(const TMatch* a, const TMatch* b)
{
    // Returning 0 for the other sports makes the key neutral, so the chain simply moves on to the
    // next one.
    return Sport() == spTableTennis ? KeyCourt(a, b) : 0;
}

int KeyMatchNrIfJudo(const TMatch* a, const TMatch* b)
{
    return Sport() == spJudo ? KeyMatchNr(a, b) : 0;
}

using Key = int (*)(const TMatch*, const TMatch*);
using KeyChain = std::vector<Key>;

// The keys of each sort kind, by weight. A sort and the placing of one match share them, so that a match
// placed on its own stands where a sort of the whole list puts it.
const KeyChain& ChainOf(TMatchSort sort)
{
    // The chains are built on the first call and live until the program ends, so the returned
    // reference stays valid for callers that keep it during a sort.
    static const KeyChain time{KeyTime, KeyCourt, KeyID};
    // KeyCourt and KeyMatchNr stand here a second time on purpose. In table tennis the court
    // decides before the match order, in other sports after it; in judo the match number decides
    // before the round, elsewhere after it.
    static const KeyChain timeMatchOrder{KeyTime,    KeyOrderOfPlay, KeyCourtIfTableTennis, KeyMatchOrder,
                                         KeyCourt,   KeyDraw,        KeyMatchNrIfJudo,      KeyRound,
                                         KeyMatchNr, KeyID};
    static const KeyChain matchNrTime{KeyMatchNr, KeyTime, KeyCourt, KeyID};
    // The event's sort order leads, the name separates events that share a sort order, and the
    // draw ID keeps the draws of one event together before time matters.
    static const KeyChain eventDrawTime{KeyEventOrder, KeyEventName, KeyDraw, KeyTime, KeyMatchNr, KeyCourt, KeyID};
    static const KeyChain drawEventTime{KeyDrawName, KeyEvent, KeyTime, KeyMatchNr, KeyCourt, KeyID};
    static const KeyChain court{KeyCourt, KeyLocation, KeyTime, KeyOrderOfPlay, KeyMatchOrder, KeyID};
    static const KeyChain location{KeyLocation, KeyCourt, KeyTime, KeyMatchOrder, KeyID};
    static const KeyChain endTime{KeyEndTime, KeyID};
    static const KeyChain team1{KeyTeam1, KeyTeam2, KeyID};
    static const KeyChain team2{KeyTeam2, KeyTeam1, KeyID};
    switch (sort) {
    case msTimeMatchOrder:
        return timeMatchOrder;
    case msMatchNrTime:
        return matchNrTime;
    case msEventDrawTime:
        return eventDrawTime;
    case msDrawEventTime:
        return drawEventTime;
    case msCourt:
        return court;
    case msLocation:
        return location;
    case msEndtime:
        return endTime;
    case msTeam1:
        return team1;
    case msTeam2:
        return team2;
    // Serves msTime and also every sort kind without a case of its own.
    default:
        return time;
    }
}

}  // namespace

class TMatchListSorter {
public:
  // The first key that differs decides. A descending list negates the final result, not single
  // keys, so everything turns round: matches without a court, last when ascending by court, then
  // come first, and higher IDs precede lower ones.
  static int Compare(const TMatchList& list, const KeyChain& chain, bool honourDirection, const TMatch* a,
                     const TMatch* b)
  {
      int r = 0;
      for (Key k : chain) {
          r = k(a, b);
          if (r != 0)
              break;
      }
      return honourDirection && !list.FSortAscending ? -r : r;
  }

  // Reorders FItems in place. With honourDirection false the list's FSortAscending is ignored and
  // the keys alone set the direction.
  static void Run(TMatchList& list, const KeyChain& chain, bool honourDirection)
  {
      if (list.Count() < 2)
          return;
      RtlQuickSort(list.FItems,
                   [&](const TMatch* a, const TMatch* b) { return Compare(list, chain, honourDirection, a, b); });
  }

  // For the sort orders that have no chain in ChainOf; the keys are copied into a chain that lives
  // for this one sort.
  static void Run(TMatchList& list, std::initializer_list<Key> keys, bool honourDirection)
  {
      Run(list, KeyChain(keys), honourDirection);
  }

  // Binary search in the sorted list for the first item that sorts after the match, which goes in
  // there. A match equal to the item before that place in every key is left to the quick sort, whose
  // order of equal items is the lists' behaviour.
  static void Place(TMatchList& list, TMatch* match)
  {
      // The search is valid only if the list is already sorted by its own FMatchSort and
      // direction, because the same chain and the same direction are applied here.
      const KeyChain& chain = ChainOf(list.FMatchSort);
      const auto compare = [&](const TMatch* a, const TMatch* b) { return Compare(list, chain, true, a, b); };
      int low = 0;
      int high = list.Count();
      while (low < high) {
          const int middle = low + (high - low) / 2;
          // An equal item sends the search to the right, so low ends behind the last item that
          // does not sort after the match. With times 10, 12 and 14 and a match at 13, middle 1
          // moves low to 2, middle 2 moves high to 2, and the match goes in at index 2.
          if (compare(match, list.FItems[size_t(middle)]) < 0)
              high = middle;
          else
              low = middle + 1;
      }
      // Because equal items end up to the left of low, looking at the one neighbour at low - 1 is
      // enough to detect a tie.
      if (low > 0 && compare(list.FItems[size_t(low - 1)], match) == 0) {
          list.Add(match);
          list.Sort();
          return;
      }
      list.Insert(low, match);
  }
};

// Sort and AddSorted follow FMatchSort. The named sorts below use a fixed order and leave
// FMatchSort unchanged, so after one of them the list may no longer be in the order that AddSorted
// searches by.
void TMatchList::Sort()
{
    TMatchListSorter::Run(*this, ChainOf(FMatchSort), true);
}

void TMatchList::AddSorted(TMatch* match)
{
    TMatchListSorter::Place(*this, match);
}

void TMatchList::SortTime()
{
    TMatchListSorter::Run(*this, ChainOf(msTime), true);
}

void TMatchList::SortEndTime()
{
    TMatchListSorter::Run(*this, ChainOf(msEndtime), true);
}

void TMatchList::SortLocation()
{
    TMatchListSorter::Run(*this, ChainOf(msLocation), true);
}

void TMatchList::SortCourt()
{
    TMatchListSorter::Run(*this, ChainOf(msCourt), true);
}

void TMatchList::SortTimeMatchOrder()
{
    TMatchListSorter::Run(*this, ChainOf(msTimeMatchOrder), true);
}

// Has no list and hence no direction: the result is the ascending one. TMatch::LastMatchAtTime
// uses it to find the last of the matches that share a time.
int TMatchList::CompareTimeMatchOrder(const TMatch* a, const TMatch* b)
{
    for (Key k : ChainOf(msTimeMatchOrder))
        if (const int r = k(a, b); r != 0)
            return r;
    return 0;
}

void TMatchList::SortMatchNrTime()
{
    TMatchListSorter::Run(*this, ChainOf(msMatchNrTime), true);
}

void TMatchList::SortEventDrawTime()
{
    TMatchListSorter::Run(*this, ChainOf(msEventDrawTime), true);
}

void TMatchList::SortDrawEventTime()
{
    TMatchListSorter::Run(*this, ChainOf(msDrawEventTime), true);
}

// Puts the league name in front unless both names are the same text: league "Youth" and event
// "Singles" give "Youth Singles", while league and event both named "Singles" give just "Singles".
QString TEvent::FullName() const
{
    if (FLeague && CompareText(FLeague->FName, FName) != 0)
        return FLeague->FName + QLatin1Char(' ') + FName;
    return FName;
}

// --- further sort orders, lookups and the round filter

namespace {

// The operands are swapped so that the higher priority comes first in an ascending sort.
int KeyPriority(const TMatch* a, const TMatch* b) { return b->SchedulePriority - a->SchedulePriority; }
int KeyPlanning(const TMatch* a, const TMatch* b) { return a->FPlanning - b->FPlanning; }
int KeyPlanningDesc(const TMatch* a, const TMatch* b) { return b->FPlanning - a->FPlanning; }
int KeyRandomTag(const TMatch* a, const TMatch* b) { return a->FRandomTag - b->FRandomTag; }
int KeyKindOfRow(const TMatch* a, const TMatch* b) { return a->MatchDrawType() - b->MatchDrawType(); }

// The whole part of a date-time is the day, so matches at 09:00 and 18:00 on one day are equal
// here and a later key separates them.
int KeyDate(const TMatch* a, const TMatch* b)
{
    return CompareValues(Trunc(a->FPlayTime), Trunc(b->FPlayTime));
}

// The later stage (the higher display order) first.
int KeyStageDesc(const TMatch* a, const TMatch* b)
{
    // A match without a draw or stage counts as display order 0 and so follows the stages with a
    // positive one.
    const auto order = [](const TMatch* m) {
        return m->FDraw && m->FDraw->FStage ? m->FDraw->FStage->FDisplayOrder : 0;
    };
    return order(b) - order(a);
}

// The order in which a compass draw's sections are played.
int CompassRank(const TMatch* m)
{
    // Indexed by section, giving its place in the sequence. Read the other way, the sections come
    // in the order 0, 1, 4, 2, 5, 6, 3, 7.
    static const int rank[] = {0, 1, 3, 6, 2, 4, 5, 7};
    // The section is the part of the planning number above the last five digits: 412345 gives
    // section 4, which has rank 2.
    const int section = m->FPlanning / 100000;
    // A section outside the table gets rank 0 and so shares the place of section 0, which also
    // keeps the index within the array.
    return section >= 0 && section <= 7 ? rank[section] : 0;
}

int Block(const TMatch* m)
{
    return m->FPlanning / 10000;
}

// Puts each repechage round of a consolation between the main rounds it belongs to.
int RepechageRound(const TMatch* m, int consolation, int drawSize)
{
    const int round = m->FRoundNr;
    // Main rounds get multiples of ten to leave room between them: rounds 2 and 3 become 20 and
    // 30, and a repechage round with key 21 falls between the two.
    if (m->FPlanning <= 99999)
        return round * 10;
    if (consolation == ctRepechageSemiFinalist) {
        struct Row {
            int size;
            int rounds;
            int keys[6];
        };
        // Each row holds the draw size, the number of repechage rounds and their keys. For size
        // 16, repechage round 1 gets 21 and follows main round 2, while rounds 2 and 3 get 31 and
        // 32 and follow main round 3.
        static const Row table[] = {{8, 2, {21, 22}},
                                    {16, 3, {21, 31, 32}},
                                    {32, 4, {31, 32, 41, 42}},
                                    {64, 5, {41, 42, 43, 51, 52}},
                                    {128, 6, {51, 52, 53, 54, 61, 62}}};
        for (const Row& r : table)
            if (r.size == drawSize)
                return round >= 1 && round <= r.rounds ? r.keys[round - 1] : round;
        // A draw size missing from the table gives all its repechage rows the same key 0, which
        // leaves their order to the later keys.
        return 0;
    }
    // Here the key does not depend on the draw size: two repechage rounds follow each main round
    // from the second to the fifth, so repechage round 3 gets 31.
    static const int allRounds[] = {21, 22, 31, 32, 41, 42, 51, 52};
    return round >= 1 && round <= 8 ? allRounds[round - 1] : round;
}

bool IsCompass(const TDraw* d)
{
    return d && d->FDrawType == dtCompass;
}

bool IsEliminationDraw(const TDraw* d)
{
    // No draw counts as elimination, so such matches are still ordered by block.
    return !d || d->IsElimination();
}

// Compass section in a compass draw, else the block in an elimination draw; by the draw of a.
int KeySectionOrBlock(const TMatch* a, const TMatch* b)
{
    if (IsCompass(a->FDraw))
        return CompassRank(a) - CompassRank(b);
    if (IsEliminationDraw(a->FDraw))
        return Block(a) - Block(b);
    return 0;
}

// Compass section in a compass draw; in an elimination draw the repechage round for the two
// repechage consolations, else the block; by the draw of a.
int KeySectionOrRepechage(const TMatch* a, const TMatch* b)
{
    const TDraw* d = a->FDraw;
    if (IsCompass(d))
        return CompassRank(a) - CompassRank(b);
    if (!IsEliminationDraw(d))
        return 0;
    if (d && (d->FConsolation == ctRepechageSemiFinalist || d->FConsolation == ctRepechageAllRounds))
        return RepechageRound(a, d->FConsolation, d->FDrawSize) - RepechageRound(b, d->FConsolation, d->FDrawSize);
    return Block(a) - Block(b);
}

int KeyEliminationSectionDesc(const TMatch* a, const TMatch* b)
{
    return b->EliminationSection() - a->EliminationSection();
}

}  // namespace

void TMatchList::SortPriority()
{
    // Ignores the list's direction, and with a single key the order among equal priorities is
    // whatever the quick sort leaves.
    TMatchListSorter::Run(*this, {KeyPriority}, false);
}

void TMatchList::SortLocationTime()
{
    TMatchListSorter::Run(*this, {KeyLocation, KeyTime, KeyCourt, KeyMatchOrder, KeyID}, true);
}

void TMatchList::SortRandom()
{
    // The tags are drawn before the sort and stay fixed during it, since a comparer that rolled
    // new numbers per call would contradict itself. Two matches may get the same tag.
    for (TMatch* m : *this)
        m->FRandomTag = RandomBetween(1, 10000);
    TMatchListSorter::Run(*this, {KeyRandomTag}, false);
}

void TMatchList::SortOrderOfPlay()
{
    TMatchListSorter::Run(*this, {KeyOrderOfPlay}, false);
}

void TMatchList::SortMatchOrder()
{
    TMatchListSorter::Run(*this, {KeyTime, KeyMatchOrder}, false);
}

void TMatchList::SortPlanning()
{
    // Highest planning first is the ascending form here; a list set to descending gets the lowest
    // first.
    TMatchListSorter::Run(*this, {KeyPlanningDesc, KeyID}, true);
}

void TMatchList::SortPlanningAsc()
{
    TMatchListSorter::Run(*this, {KeyPlanning, KeyID}, true);
}

void TMatchList::SortEventRound()
{
    TMatchListSorter::Run(*this, {KeyEvent, KeyStageDesc, KeyRound, KeyMatchNr, KeyID}, true);
}

void TMatchList::SortDateCourtTime()
{
    // With the court ahead of the time, the matches of a day are listed court by court, each court
    // in order of time.
    TMatchListSorter::Run(*this, {KeyDate, KeyCourt, KeyTime}, false);
}

void TMatchList::SortRoundNr()
{
    TMatchListSorter::Run(*this, {KeyKindOfRow, KeySectionOrBlock, KeyRound, KeyMatchNr, KeyPlanning}, true);
}

void TMatchList::SortInitMatchNr()
{
    TMatchListSorter::Run(
        *this, {KeySectionOrRepechage, KeyRound, KeyEliminationSectionDesc, KeyMatchNr, KeyPlanning}, true);
}

TMatch* TMatchList::ItemByDrawPlanning(int drawID, int planning) const
{
    // Planning 0 is treated as no position, so it finds nothing even if a match carries it.
    if (planning == 0)
        return nullptr;
    // The planning number alone does not identify a match in a list that spans draws, so the draw
    // ID must agree too.
    for (TMatch* m : *this)
        if (m->FPlanning == planning && m->FDraw && m->FDraw->FID == drawID)
            return m;
    return nullptr;
}

void TMatchList::FilterMatches(int matchFilter)
{
    // Nothing to halve in an empty list, and nothing to remove from it.
    if (IsEmpty())
        return;
    // Halves the list by the planning numbers of its ends, so it expects a list ordered by
    // planning: 1001 and 1016 give 1008. It is computed before the loop because deletions change
    // First and Last.
    const int middle = (First()->FPlanning + Last()->FPlanning) / 2;
    const auto placeHolder = [](const TMatch* side) { return side && side->FLink && !side->FEntry; };
    // Runs backwards so that a deletion shifts only items that were already looked at.
    for (int i = Count() - 1; i >= 0; --i) {
        const TMatch* m = Get(i);
        const bool bothSources = m->FSource1 && m->FSource2;
        const bool waitsForLink = placeHolder(m->FSource1) || placeHolder(m->FSource2);
        bool keep;
        switch (matchFilter) {
        case 0: keep = true; break;
        case 1: keep = m->NumPlayersPreviouwWeek() == 0; break;
        case 2: keep = m->NumPlayersPreviouwWeek() > 0; break;
        case 3: keep = m->FPlanning <= middle; break;
        case 4: keep = m->FPlanning > middle; break;
        // Filters 5 and 6 are exact opposites. Filter 6 keeps matches with both sources where at
        // least one side has a link but no entry yet; filter 5 keeps the rest, including matches
        // that lack a source.
        case 5: keep = !bothSources || !waitsForLink; break;
        case 6: keep = bothSources && waitsForLink; break;
        default: keep = false; break;
        }
        // Completed matches go under every filter, even filter 0, which otherwise keeps all.
        if (!keep || m->Completed())
            Delete(i);
    }
}

// --- side-text sorts and the published match table

void TMatchList::SortTeam1()
{
    TMatchListSorter::Run(*this, ChainOf(msTeam1), true);
}

void TMatchList::SortTeam2()
{
    TMatchListSorter::Run(*this, ChainOf(msTeam2), true);
}

void TMatchList::AsHTML(TStringList& html) const
{
    // Writes the cell texts as they come, so the caller must escape them. Escaping here instead
    // would turn the "&nbsp;" of a match without a court into visible text.
    const auto row = [&](const QStringList& cells, bool header) {
        html.Add(QStringLiteral(" <TR>"));
        for (const QString& text : cells)
            html.Add(header ? QStringLiteral("  <TD><NOBR><B>") + text + QStringLiteral("</B></NOBR></TD>")
                            : QStringLiteral("  <TD><NOBR>") + text + QStringLiteral("</NOBR></TD>"));
        html.Add(QStringLiteral(" </TR>"));
    };
    html.Add(QStringLiteral("<table border=\"0\" align=\"center\" cellspacing=\"0\" cellpadding=\"1\">"));
    row({QStringLiteral("Event"), QStringLiteral("Time"), QStringLiteral("Round"), QStringLiteral("Team 1"),
         QStringLiteral("Team 2"), QStringLiteral("Score"), QStringLiteral("Court")},
        true);
    // Names come from users and imports; the published page must show them, not run them.
    for (const TMatch* m : *this) {
        const TEvent* event = EventOf(m);
        row({(event ? event->FullName() : QString()).toHtmlEscaped(), TimeToDisplayText(m->FPlayTime),
             m->FRoundName.toHtmlEscaped(), m->Team1(false, false, false).toHtmlEscaped(),
             m->Team2(false, false, false).toHtmlEscaped(), m->GetScore().toHtmlEscaped(),
             m->FCourt ? m->FCourt->FName.toHtmlEscaped() : QStringLiteral("&nbsp;")},
            false);
    }
    html.Add(QStringLiteral("</table>"));
}
