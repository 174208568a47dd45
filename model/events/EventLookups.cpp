// Events: look-ups, orderings and moves of the collection and of event lists, the classification of an
// event (match type, icon, national rating), its draw format, entry counts and judo start time.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

using namespace model;

namespace {

template <class Record>
int IDOf(const Record* record)
{
    // An unset record counts as ID 0, so the orderings below can compare optional references
    // without null tests.
    return record ? record->FID : 0;
}

// An event and its children sort by the tournament information of the parent.
int TournamentInformationKey(const TEvent* event)
{
    // Goes up one step, to the direct parent.
    const TEvent* owner = event->FParentEvent ? event->FParentEvent : event;
    return IDOf(owner->FTournamentInformation);
}

int CompareCollectionOrder(const TEvent* a, const TEvent* b)
{
    // A parent comes before its own child whatever their other fields say.
    if (a->FParentEvent == b)
        return 1;
    if (b->FParentEvent == a)
        return -1;
    // The first field that differs decides. The tournament information is compared with its sides
    // swapped, so it runs from high to low ID and events without one follow those with a positive
    // ID; the other fields ascend.
    return FirstDifference({
        CompareValues(TournamentInformationKey(b), TournamentInformationKey(a)),
        CompareValues(a->FLeague ? a->FLeague->FDisplayOrder : 0, b->FLeague ? b->FLeague->FDisplayOrder : 0),
        CompareValues(a->FSortOrder, b->FSortOrder),
        CompareValues(IDOf(a->FParaClass), IDOf(b->FParaClass)),
        CompareValues(IDOf(a->FMaxLevel), IDOf(b->FMaxLevel)),
        CompareValues(a->FMinAge, b->FMinAge),
        CompareValues(a->FMaxAge, b->FMaxAge),
        CompareValues(a->FEventType, b->FEventType),
        CompareValues(a->FGender, b->FGender),
        CompareValues(a->FMinWeight, b->FMinWeight),
        CompareValues(a->FMaxWeight, b->FMaxWeight),
        CompareValues(a->FGrading, b->FGrading),
        CompareValues(a->FSubGrading, b->FSubGrading),
        CompareValues(a->FSubGrading2, b->FSubGrading2),
        CompareText(a->FName, b->FName),
    });
}

bool IsReserve(const TEntry* entry)
{
    // Being a reserve or excluded is not a field of the entry but follows from a stage entry of
    // that type, so one entry can be both.
    return entry->FStageEntries->FindStageType(stAlternates) != nullptr;
}

bool IsExcluded(const TEntry* entry)
{
    return entry->FStageEntries->FindStageType(stExclude) != nullptr;
}

bool IsWeighedIn(const TEntry* entry)
{
    // Looks at the first player alone; a partner's weight check plays no part.
    return entry->FPlayer1 && entry->FPlayer1->FWeightChecked;
}

template <class Predicate>
int CountEntries(const TEntryList& entries, Predicate predicate)
{
    int n = 0;
    for (const TEntry* entry : entries)
        if (predicate(entry))
            ++n;
    return n;
}

} // namespace

// --- the collection

TEvent* TEvents::ItemByForeignID(const QString& foreignID) const
{
    return ItemWithText(*this, foreignID, &TEvent::FForeignID);
}

TEvent* TEvents::ItemByName(const QString& name) const
{
    // SameText ignores case. With equal names the first in the collection's order is returned.
    for (TEvent* event : *this)
        if (SameText(event->FName, name))
            return event;
    return nullptr;
}

// Finds the singles event with the same age limits, for instance the boys' singles under 14 for a
// boy in the mixed doubles under 14. The gender argument counts just for a mixed event, where any
// value other than men or women gives null. For other events the gender must match exactly, and a
// singles event can find itself.
TEvent* TEvents::FindSinglesEvent(const TEvent* event, int gender) const
{
    if (!event)
        return nullptr;
    for (TEvent* e : *this) {
        if (e->FEventType != gtSingles || e->FMinAge != event->FMinAge || e->FMaxAge != event->FMaxAge)
            continue;
        if (event->FGender != gdMixed) {
            if (e->FGender == event->FGender)
                return e;
        } else if (gender == gdMen) {
            if (e->FGender == gdMen || e->FGender == gdBoys)
                return e;
        } else if (gender == gdWomen) {
            if (e->FGender == gdWomen || e->FGender == gdGirls)
                return e;
        }
    }
    return nullptr;
}

void TEvents::MoveUp(TEvent* event)
{
    // Sort looks at FSortOrder after the parent, the tournament information and the league, so an
    // order made by moving survives a Sort just among events that agree on those.
    MoveAndRenumber(*this, event, -1, &TEvent::FSortOrder);
}

void TEvents::MoveDown(TEvent* event)
{
    MoveAndRenumber(*this, event, 1, &TEvent::FSortOrder);
}

void TEvents::Sort(bool reverse)
{
    ExchangeSort([reverse](const TEvent* a, const TEvent* b) {
        const int c = CompareCollectionOrder(a, b);
        // Negates the whole comparison, so in reverse a child also comes before its parent.
        return reverse ? -c : c;
    });
}

// --- event lists

void TEventList::MoveUp(TEvent* event)
{
    MoveAndRenumber(*this, event, -1, &TEvent::FSortOrder);
}

void TEventList::MoveDown(TEvent* event)
{
    MoveAndRenumber(*this, event, 1, &TEvent::FSortOrder);
}

void TEventList::SortDisplayOrder()
{
    // Starts at the sort order itself: unlike the collection's order it does not look at parents,
    // tournament information or leagues, so a child can end up away from its parent.
    ExchangeSort([](const TEvent* a, const TEvent* b) {
        return FirstDifference({
            CompareValues(a->FSortOrder, b->FSortOrder),
            CompareValues(IDOf(a->FMaxLevel), IDOf(b->FMaxLevel)),
            CompareValues(a->FMinAge, b->FMinAge),
            CompareValues(a->FMaxAge, b->FMaxAge),
            CompareValues(a->FEventType, b->FEventType),
            CompareValues(a->FGender, b->FGender),
            CompareValues(a->FMinWeight, b->FMinWeight),
            CompareValues(a->FMaxWeight, b->FMaxWeight),
            CompareValues(a->FGrading, b->FGrading),
            CompareValues(a->FSubGrading, b->FSubGrading),
            CompareText(a->FName, b->FName),
        });
    });
}

void TEventList::SortGenderAge()
{
    // The name comes last as a tie-break, so events alike in gender, ages and type get a fixed
    // order.
    ExchangeSort([](const TEvent* a, const TEvent* b) {
        return FirstDifference({
            CompareValues(a->FGender, b->FGender),
            CompareValues(a->FMinAge, b->FMinAge),
            CompareValues(a->FMaxAge, b->FMaxAge),
            CompareValues(a->FEventType, b->FEventType),
            CompareText(a->FName, b->FName),
        });
    });
}

void TEventList::SortWeight()
{
    ExchangeSort([](const TEvent* a, const TEvent* b) {
        return FirstDifference({
            CompareValues(a->FMinWeight, b->FMinWeight),
            CompareValues(a->FMaxWeight, b->FMaxWeight),
            CompareValues(a->FGender, b->FGender),
            CompareText(a->FName, b->FName),
        });
    });
}

void TEventList::SortAgeWeight()
{
    ExchangeSort([](const TEvent* a, const TEvent* b) {
        return FirstDifference({
            CompareValues(a->FMinAge, b->FMinAge),
            CompareValues(a->FMaxAge, b->FMaxAge),
            CompareValues(a->FMinWeight, b->FMinWeight),
            CompareValues(a->FMaxWeight, b->FMaxWeight),
            CompareText(a->FName, b->FName),
        });
    });
}

void TEventList::SortNumEntries()
{
    // The sides are swapped to put the event with the most entries first, whereas
    // CompareNumEntries ascends.
    ExchangeSort([](const TEvent* a, const TEvent* b) { return CompareValues(b->NumEntries(), a->NumEntries()); });
}

int TEventList::CompareEventOrder(const TEvent* event1, const TEvent* event2)
{
    // Orders by the place each event reports for itself through Index, not by its place in this
    // list.
    return CompareValues(event1->Index(), event2->Index());
}

int TEventList::CompareNumEntries(const TEvent* event1, const TEvent* event2)
{
    return CompareValues(event1->NumEntries(), event2->NumEntries());
}

int TEventList::CompareNumApproved(const TEvent* event1, const TEvent* event2)
{
    return CompareValues(event1->NumWeightChecked(), event2->NumWeightChecked());
}

int TEventList::CompareJudoStartTime(const TEvent* event1, const TEvent* event2)
{
    // An event without a start time gives 0 and so comes before those that have one.
    return CompareDateTime(event1->JudoStartTime(), event2->JudoStartTime());
}

// --- one event

bool TEvent::CanDelete() const
{
    return FDraws->Count() == 0 && FEntries->Count() == 0;
}

int TEvent::MatchType() const
{
    const bool doubles = IsDoubles();
    switch (FGender) {
    case gdWomen:
        return doubles ? mtcWomenDoubles : mtcWomenSingles;
    // There is no match type for mixed singles; they count as men's singles, as does any gender
    // without a case here.
    case gdMixed:
        return doubles ? mtcMixedDoubles : mtcMenSingles;
    case gdBoys:
        return doubles ? mtcBoysDoubles : mtcBoysSingles;
    case gdGirls:
        return doubles ? mtcGirlsDoubles : mtcGirlsSingles;
    case gdAnyGender:
        return doubles ? mtcDoubles : mtcSingles;
    case gdQuad:
        return doubles ? mtcQuadDoubles : mtcQuadSingles;
    default:
        return doubles ? mtcMenDoubles : mtcMenSingles;
    }
}

// Boys and girls share the icons of men and women. Singles that are neither, mixed ones included,
// get 6; mixed doubles have 5 and the remaining doubles 7.
int TEvent::MatchTypeIconIndex() const
{
    const bool doubles = IsDoubles();
    switch (FGender) {
    case gdMen:
    case gdBoys:
        return doubles ? 3 : 1;
    case gdWomen:
    case gdGirls:
        return doubles ? 4 : 2;
    case gdMixed:
        return doubles ? 5 : 6;
    default:
        return doubles ? 7 : 6;
    }
}

bool TEvent::IsNrt() const
{
    const TTournament* t = GetTournament();
    if (!t)
        return false;
    if (t->FOrganization == 104)
        return FGrading == 3;
    // For organisation 1 it follows from what the event lacks: a maximum level, age limits, and
    // any parent or child events. Setting one of these turns the answer to false.
    if (t->FOrganization == 1)
        return !FMaxLevel && FMinAge == 0 && FMaxAge == 0 && FChildEvents->Count() == 0 && !FParentEvent;
    return false;
}

TDrawFormat* TEvent::GetDrawFormat() const
{
    // The event's own format wins over the tournament's default. The default is the tournament's
    // object, so a change made through this pointer reaches the other events that fall back on it.
    // Null is possible when the event has no tournament.
    if (FDrawFormat)
        return FDrawFormat;
    TTournament* t = GetTournament();
    return t ? t->DrawFormats->DefaultFormat() : nullptr;
}

bool TEvent::HasDuplicateDrawNames() const
{
    // Compares each pair once, ignoring case, so "Main" and "main" count as duplicates.
    for (int i = 0; i < FDraws->Count(); ++i)
        for (int j = i + 1; j < FDraws->Count(); ++j)
            if (SameText(FDraws->Get(i)->FName, FDraws->Get(j)->FName))
                return true;
    return false;
}

// --- counts

int TEvent::NumEntries() const
{
    return FEntries->Count();
}

int TEvent::NumChildEvents() const
{
    const TTournament* t = GetTournament();
    if (!t)
        return 0;
    int n = 0;
    // Counts through the parent pointers of the tournament's events; children of children are not
    // included.
    for (const TEvent* event : *t->Events)
        if (event->FParentEvent == this)
            ++n;
    return n;
}

// Counts entries ready to play: neither excluded nor reserve, with a partner in doubles and, where
// the judo calculation type is 1, with the first player weighed in.
int TEvent::NumCompleteTeams() const
{
    const TTournament* t = GetTournament();
    const bool weighIn = t && t->FJudoCalculationType == 1;
    return CountEntries(*FEntries, [&](const TEntry* e) {
        if (IsExcluded(e) || IsReserve(e))
            return false;
        if (IsDoubles() && !e->FPlayer2)
            return false;
        return !weighIn || IsWeighedIn(e);
    });
}

int TEvent::NumIncompleteTeams() const
{
    if (!IsDoubles())
        return 0;
    // The weigh-in is not considered here. A full pair that still has to be weighed can therefore
    // be missing from both this count and NumCompleteTeams, and the counts need not add up to
    // NumEntries.
    return CountEntries(*FEntries, [](const TEntry* e) { return !IsExcluded(e) && !IsReserve(e) && !e->FPlayer2; });
}

int TEvent::NumExcludeTeams() const
{
    return CountEntries(*FEntries, IsExcluded);
}

int TEvent::NumReserveTeams() const
{
    return CountEntries(*FEntries, IsReserve);
}

int TEvent::NumWeightChecked() const
{
    // Includes reserves and excluded entries whose first player was weighed, so it can exceed
    // NumCompleteTeams.
    return CountEntries(*FEntries, IsWeighedIn);
}

TDateTime TEvent::JudoStartTime() const
{
    TDateTime earliest = 0;
    // The flag is needed because earliest starts at 0, which no start time above 0 could beat.
    bool found = false;
    for (const TEventPart* part : *FEventParts) {
        const TEventScheduleItem* item = part->FEventScheduleItem;
        // Parts that are not scheduled, or have no time yet, are passed over; if that leaves none
        // the result is 0.
        if (!item || item->FStartTime <= 0)
            continue;
        const TEventScheduleBlock* block = item->FBlock;
        const TEventSchedule* schedule = block ? block->FEventSchedule : nullptr;
        const TTournamentDay* day = schedule ? schedule->FTournamentDay : nullptr;
        // A date is whole days and the time a fraction of one, so the sum is the moment itself:
        // day 45000 plus 0.375 is 09:00 on that day. Without a day the bare time remains, which is
        // earlier than any present-day date.
        const TDateTime start = (day ? day->FDate : 0) + item->FStartTime;
        if (!found || start < earliest) {
            earliest = start;
            found = true;
        }
    }
    return earliest;
}
