// The league tree: deletion check and golden score of a league, the order and look-ups of the
// tournament's leagues, sorts of league lists, the home and away counters of a club, and the
// league look-ups of events.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

using namespace model;

namespace {

// Ages weigh most, then event type, gender and name. Both the default order and the tie-break in
// TLeagues::Sort rest on this comparison, so a changed key order shifts both.
int CompareLeagueAgeTypeGenderName(const TLeague* a, const TLeague* b)
{
    return FirstDifference({
        CompareValues(a->FMinAge, b->FMinAge),
        CompareValues(a->FMaxAge, b->FMaxAge),
        CompareValues(a->FEventType, b->FEventType),
        CompareValues(a->FGender, b->FGender),
        CompareText(a->FName, b->FName),
    });
}

// Works on list positions, not on stored display orders, so the list has to stand in display order
// beforehand. A move past either end does nothing: in a list of three, index 2 with step 1 gives
// neighbour 3 and returns.
void MoveLeague(TLeagues& leagues, TLeague* league, int step)
{
    const int index = leagues.IndexOf(league);
    const int neighbour = index + step;
    if (index < 0 || neighbour < 0 || neighbour >= leagues.Count())
        return;
    leagues.Exchange(index, neighbour);
    // Writes the swapped positions back to the leagues and saves those whose number changed.
    leagues.CheckDisplayOrder();
}

} // namespace

// --- one league

bool TLeague::CanDelete() const
{
    // TLeague::Delete deletes the league's events too, so one undeletable event blocks the league.
    // Child leagues are not asked, because they move up to the parent instead. A league without
    // events can go.
    for (const TEvent* event : *FEvents)
        if (!event->CanDelete())
            return false;
    return true;
}

// Both limits are inclusive: 10 gives 0, 11 to 13 give 1, and 14 gives 100, the constructor's
// value. Nothing is saved here.
void TLeague::InitGoldenScoreTime()
{
    if (FMaxAge <= 10)
        FGoldenScoreTime = 0;
    else if (FMaxAge <= 13)
        FGoldenScoreTime = 1;
    else
        FGoldenScoreTime = 100;
}

// --- the collection

void TLeagues::Sort()
{
    ExchangeSort([](const TLeague* a, const TLeague* b) {
        return FirstDifference({
            CompareValues(a->FDisplayOrder, b->FDisplayOrder),
            CompareLeagueAgeTypeGenderName(a, b),
        });
    });
}

// Discards an order made with MoveUp and MoveDown, and saves every league, even one whose number
// stays the same.
void TLeagues::SetDefaultOrder()
{
    ExchangeSort(CompareLeagueAgeTypeGenderName);
    for (int i = 0; i < Count(); ++i) {
        TLeague* league = GetItem(i);
        league->FDisplayOrder = i;
        league->Save();
    }
}

// Takes the present list order as the truth and does not sort. Display orders 0, 2, 5 become 0, 1,
// 2, with two saves.
void TLeagues::CheckDisplayOrder()
{
    for (int i = 0; i < Count(); ++i) {
        TLeague* league = GetItem(i);
        if (league->FDisplayOrder != i) {
            league->FDisplayOrder = i;
            league->Save();
        }
    }
}

void TLeagues::MoveUp(TLeague* league)
{
    MoveLeague(*this, league, -1);
}

void TLeagues::MoveDown(TLeague* league)
{
    MoveLeague(*this, league, 1);
}

// When leagues share a display order, the first in the list wins.
TLeague* TLeagues::ItemByDisPlayOrder(int displayOrder) const
{
    for (TLeague* league : *this)
        if (league->FDisplayOrder == displayOrder)
            return league;
    return nullptr;
}

TLeague* TLeagues::ItemByForeignID(const QString& foreignID) const
{
    // Without this check a blank ID would match the first league that has no foreign ID.
    if (Trim(foreignID).isEmpty())
        return nullptr;
    for (TLeague* league : *this)
        if (SameText(league->FForeignID, foreignID))
            return league;
    return nullptr;
}

TLeague* TLeagues::ItemByName(const QString& name) const
{
    for (TLeague* league : *this)
        if (SameText(league->FName, name))
            return league;
    return nullptr;
}

// Both ages must match exactly; a league whose range merely contains the given ages is not found.
TLeague* TLeagues::ItemByGenderAge(int gender, int minAge, int maxAge) const
{
    for (TLeague* league : *this)
        if (league->FGender == gender && league->FMinAge == minAge && league->FMaxAge == maxAge)
            return league;
    return nullptr;
}

// --- league lists

void TLeagueList::SortAge()
{
    // Display order plays no part in list sorts; the name settles equal ages.
    ExchangeSort([](const TLeague* a, const TLeague* b) {
        return FirstDifference({
            CompareValues(a->FMinAge, b->FMinAge),
            CompareValues(a->FMaxAge, b->FMaxAge),
            CompareText(a->FName, b->FName),
        });
    });
}

void TLeagueList::SortGenderAge()
{
    ExchangeSort([](const TLeague* a, const TLeague* b) {
        return FirstDifference({
            CompareValues(a->FGender, b->FGender),
            CompareValues(a->FMinAge, b->FMinAge),
            CompareValues(a->FMaxAge, b->FMaxAge),
            CompareText(a->FName, b->FName),
        });
    });
}

// --- home and away counters of a club

void TDayHomeAwayCounters::Init(const std::vector<TDateTime>& timeList)
{
    Items.clear();
    if (!::Tournament)
        return;
    for (TTournamentDay* day : *::Tournament->TournamentDays) {
        auto counter = std::make_unique<TDayHomeAwayCounter>();
        counter->TournamentDay = day;
        // A day without a matching time still gets a counter, with no time counters in it. Times
        // outside the tournament days are dropped, and a repeated time gets one counter per
        // occurrence.
        for (TDateTime time : timeList)
            if (IsSameDay(time, day->FDate)) {
                auto timeCounter = std::make_unique<TTimeHomeAwayCounter>();
                timeCounter->Time = time;
                counter->TimeHomeAwayCounters.Items.push_back(std::move(timeCounter));
            }
        Items.push_back(std::move(counter));
    }
}

// --- league look-ups of events

TEvent* TEvents::ItemByLeagueName(const QString& leagueName, const QString& eventName) const
{
    TLeague* league = nullptr;
    const QString trimmed = Trim(leagueName);
    if (!trimmed.isEmpty()) {
        league = FTournament ? FTournament->Leagues->ItemByName(trimmed) : nullptr;
        // An unknown league must end the search here, since a null league below means events that
        // belong to no league.
        if (!league)
            return nullptr;
    }
    for (TEvent* event : *this)
        if (event->FLeague == league && SameText(event->FName, eventName))
            return event;
    return nullptr;
}

// Gives an event without a league one of its own, copied from its name, gender and ages. No
// existing league is looked up, so two such events of the same name get two leagues.
void TEvent::CheckLeagueType()
{
    if (FLeague)
        return;
    TTournament* t = GetTournament();
    if (!t)
        return;
    TLeague* league = t->Leagues->Add();
    league->FName = FName;
    league->FGender = FGender;
    league->FMinAge = FMinAge;
    league->FMaxAge = FMaxAge;
    // The league is saved before the event that refers to it.
    league->Save();
    SetLeague(league);
    Save();
}
