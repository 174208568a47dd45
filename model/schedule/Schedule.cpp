/*
 * Keeps the objects of a tournament's planning linked, ordered, counted, saved and deleted:
 * courts, locations, days with their time slots, availability, orders of play and event schedules.
 * Objects do not store themselves; Save and Delete fire events on the tournament, and for some
 * types a queuing transaction collects the work instead. Links that go through SetRef are given
 * the list on the other side, so both ends change together. A typical Delete reads the tournament,
 * deletes or unlinks what depends on the object, fires its delete event and leaves its collection
 * last. Court availability is addressed by the position of a day, so it has to be converted again
 * when the days change.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

using namespace model;

namespace {

// Location name (none sorts as empty, that is first), sort order, then court name; names ignore A-Z case.
int CompareCourts(const TCourt* a, const TCourt* b)
{
    // Courts are grouped by location name rather than by location object, so the courts of two
    // locations with equal names are ordered as one group.
    int order = CompareText(a->FLocation ? a->FLocation->FName : QString(),
                            b->FLocation ? b->FLocation->FName : QString());
    if (order == 0)
        order = CompareValues(a->FSortOrder, b->FSortOrder);
    if (order == 0)
        order = CompareText(a->FName, b->FName);
    return order;
}

}  // namespace

// --- courts

TCourt::TCourt(TModelCollectionBase* collection)
    : FMatches(std::make_unique<TMatchList>()),
      FSubMatches(std::make_unique<TSubMatchList>()),
      FAvailability(std::make_unique<TAvailabilityList>())
{
    (void)collection;
}

TCourt::~TCourt() = default;

void TCourt::Save()
{
    if (TTournament* t = GetTournament()) {
        Fire(t->FOnSaveCourt, this);
        Fire(t->FOnUploadCourt, this);
    }
}

// Removes the court from everything that refers to it. Orders of play and draws are changed and
// saved before the delete event goes out, so their save events come first. The tournament is read
// at the start because it is needed all the way through.
void TCourt::Delete()
{
    TTournament* t = GetTournament();
    SetLocation(nullptr);
    FMatch = nullptr;
    FSubMatch = nullptr;
    SetCourtType(nullptr);
    if (t) {
        for (TOrderOfPlay* oop : *t->OrderOfPlays) {
            // RemoveCourt saves an order of play only when the court was in its list, so calling
            // it for each one does not save them all.
            oop->RemoveCourt(this);
            oop->FPrintCourts->Remove(this);
        }
        for (TDraw* d : *t->Draws)
            if (d->FCourt == this) {
                d->FCourt = nullptr;
                d->Save();
            }
    }
    // TAvailability::Delete leaves the record in its object's list, so this list is emptied with
    // TakeAndDeleteAll and not with DeleteAll.
    TakeAndDeleteAll(*FAvailability);
    if (t)
        Fire(t->FOnDeleteCourt, this);
    // Callers delete only unused courts; whatever still points at the court must let go of it.
    DetachAll(*FMatches, [](TMatch* m) { m->SetCourt(nullptr); });
    DetachAll(*FSubMatches, [](TSubMatch* sm) { sm->SetCourt(nullptr); });
    if (t) {
        // The matches and sub matches detached above come from the court's own lists. The pointers
        // from here on are found by walking the tournament's collections, so a new kind of object
        // that keeps a court pointer needs a loop here as well.
        for (TMatch* m : *t->Matches)
            if (m->FOrgCourt == this)
                m->FOrgCourt = nullptr;
        for (TEventScheduleItem* item : *t->EventScheduleItems)
            if (item->FCourt == this)
                item->FCourt = nullptr;
        for (TEventScheduleBlock* block : *t->EventScheduleBlocks)
            for (TAvailableCourtTime* ct : *block->AvailableCourtTimes)
                if (ct->FCourt == this)
                    ct->FCourt = nullptr;
        for (TLocationCapacity* lc : *t->LocationCapacities)
            RemoveAll<TCourt>(*lc->FUsedCourts, this);
        for (TTournamentDay* day : *t->TournamentDays)
            for (TTournamenttime* time : *day->FTournamentTimes)
                RemoveAll<TCourt>(*time->FUsedCourts, this);
        for (TDailyMatchData* row : *t->DailyMatchDatas)
            if (row->FCourt == this)
                row->FCourt = nullptr;
        if (t->FCourtFilter == this)
            t->SetCourtFilter(nullptr);
    }
    if (Collection())
        Collection()->Remove(this);
}

// The court moves between the FCourts lists of the old and the new location as part of the same
// call. Assigning FLocation directly would leave those lists out of step.
void TCourt::SetLocation(TLocation* value)
{
    SetRef(this, FLocation, value, &TLocation::FCourts);
}

// Only matches and sub matches hold a court back. Draws, orders of play and schedules that name it
// do not, because Delete clears those references itself.
bool TCourt::CanDelete() const
{
    const TTournament* t = GetTournament();
    if (!t)
        return true;
    for (const TMatch* m : *t->Matches)
        if (m->FCourt == this)
            return false;
    for (const TSubMatch* sm : *t->SubMatches)
        if (sm->FCourt == this)
            return false;
    return true;
}

// Compares start times only: with a match at 10:00 the court is busy at 10:00 but not at 10:30.
// Sub matches are not looked at.
bool TCourt::Busy(TDateTime aTime) const
{
    for (const TMatch* m : *FMatches)
        if (CompareDateTime(m->FPlayTime, aTime) == 0)
            return true;
    return false;
}

bool TCourt::Available(TDateTime aTime) const
{
    const TTournament* t = GetTournament();
    if (!t)
        return true;
    // The cell's y is the position of the day in PlanAvailability, and its x is the bit of the
    // slot within that day.
    const QPoint cell = t->DateTimeToXY(aTime);
    // Without a slot, or before the planning availability was worked out, nothing holds the court back.
    if (cell.x() < 0 || cell.y() >= int(PlanAvailability.size()))
        return true;
    // A set bit marks a slot in which the court cannot be used, hence the negation.
    return !AvailabilityBitSet(PlanAvailability[size_t(cell.y())], cell.x());
}

// Rebuilds PlanAvailability from nothing, with one entry of clear bits for each tournament day in
// the order of TournamentDays. Available reads the entries by position, so this has to run again
// after days are added, removed or sorted.
void TCourt::SetConvertedBits()
{
    const TTournament* t = GetTournament();
    PlanAvailability.assign(t ? size_t(t->TournamentDays->Count()) : 0, TAvailabilityBits{});
    if (!t)
        return;
    for (TAvailability* availability : *FAvailability) {
        availability->SetConvertedBits(false);
        // A record dated outside the tournament days gives no valid index and is left out. Several
        // records for one day are added into the same entry.
        const int day = t->TournamentDays->IndexOf(t->TournamentDays->ItemByDate(availability->FDate));
        if (day >= 0)
            AddAvailabilityBits(PlanAvailability[size_t(day)], availability->ConvertedBits);
    }
}

QString TCourt::FullName() const
{
    switch (Edition()) {
    case 1: case 2: case 5:
        // These editions' court names already say where they are.
        return FName;
    // Gives for example "Court 1 - North Hall", or just the court name when there is no location.
    default:
        return FLocation ? FName + QStringLiteral(" - ") + FLocation->FName : FName;
    }
}

// Finds the court that has the match in its FMatch field, which is separate from the FMatches
// list. ID 0 finds nothing, even when a match with ID 0 is on a court.
TCourt* TCourts::FindMatch(int id) const
{
    if (id == 0)
        return nullptr;
    for (TCourt* c : *this)
        if (c->FMatch && c->FMatch->FID == id)
            return c;
    return nullptr;
}

TCourt* TCourts::FindSubMatch(int id) const
{
    if (id == 0)
        return nullptr;
    for (TCourt* c : *this)
        if (c->FSubMatch && c->FSubMatch->FID == id)
            return c;
    return nullptr;
}

void TCourts::Sort()
{
    ExchangeSort(CompareCourts);
}

// Moving renumbers FSortOrder. Sorting compares the location name before that number, so after the
// next Sort a move shows only among courts with the same location name.
void TCourts::MoveUp(TCourt* court) { MoveAndRenumber(*this, court, -1, &TCourt::FSortOrder); }

void TCourts::MoveDown(TCourt* court) { MoveAndRenumber(*this, court, 1, &TCourt::FSortOrder); }

void TCourtList::Sort()
{
    ExchangeSort([](const TCourt* a, const TCourt* b) {
        const int order = CompareCourts(a, b);
        // The ID breaks ties, so courts with equal location, sort order and name still come out in
        // a fixed order.
        return order != 0 ? order : CompareValues(a->ID(), b->ID());
    });
}

void TCourtList::MoveUp(TCourt* court) { MoveAndRenumber(*this, court, -1, &TCourt::FSortOrder); }

void TCourtList::MoveDown(TCourt* court) { MoveAndRenumber(*this, court, 1, &TCourt::FSortOrder); }

bool TCourtType::CanDelete() const
{
    if (const TTournament* t = GetTournament())
        for (const TCourt* c : *t->Courts)
            if (c->FCourtType == this)
                return false;
    return true;
}

void TCourtType::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveCourtType, this);
}

// The event is fired while the courts still point at the type, so a handler can see which ones use
// it. Their pointers are cleared afterwards, before the type leaves its collection.
void TCourtType::Delete()
{
    if (TTournament* t = GetTournament()) {
        Fire(t->FOnDeleteCourtType, this);
        for (TCourt* c : *t->Courts)
            if (c->FCourtType == this)
                c->FCourtType = nullptr;
    }
    if (Collection())
        Collection()->Remove(this);
}

// --- locations and capacities

TLocation::TLocation(TModelCollectionBase* collection)
    : FCourts(std::make_unique<TCourtList>()),
      FMatches(std::make_unique<TMatchList>()),
      FLocationCapacityList(std::make_unique<TLocationCapacityList>()),
      FAvailability(std::make_unique<TAvailabilityList>())
{
    (void)collection;
}

TLocation::~TLocation() = default;

void TLocation::Save()
{
    if (TTournament* t = GetTournament()) {
        Fire(t->FOnSaveLocation, this);
        Fire(t->FOnUploadLocation, this);
    }
}

// Takes the location's courts, capacities, availability and tournament schedules along with it.
// Each court goes through its own Delete, which unlinks it from FCourts and fires its own events,
// all before the location's delete event.
void TLocation::Delete()
{
    TTournament* t = GetTournament();
    DeleteAll(*FCourts);
    DeleteAll(*FLocationCapacityList);
    TakeAndDeleteAll(*FAvailability);
    if (t) {
        for (TDraw* d : *t->Draws)
            if (d->FLocation == this) {
                d->FLocation = nullptr;
                d->Save();
            }
        // Runs backwards because each Delete shortens the collection. The index is checked again
        // on every step in case a Delete removed more than one entry.
        for (int i = t->TournamentSchedules->Count() - 1; i >= 0; --i)
            if (i < t->TournamentSchedules->Count() && t->TournamentSchedules->GetItem(i)->FLocation == this)
                t->TournamentSchedules->GetItem(i)->Delete();
        Fire(t->FOnDeleteLocation, this);
    }
    // Callers delete only unused locations; whatever still points at it must let go of it.
    DetachAll(*FMatches, [](TMatch* m) { m->SetLocation(nullptr); });
    if (t) {
        // Teams are TPlayer objects too, so one loop clears the location and both preferred
        // locations in the two collections.
        for (TPlayers* players : {t->Players.get(), t->Teams.get()})
            for (TPlayer* p : *players)
                for (TLocation** ref : {&p->FLocation, &p->FPreferredLocation1, &p->FPreferredLocation2})
                    if (*ref == this)
                        *ref = nullptr;
        for (TClub* c : *t->Clubs)
            if (c->FLocation == this)
                c->FLocation = nullptr;
        for (TEvent* e : *t->Events)
            if (e->FLocation == this)
                e->FLocation = nullptr;
        if (t->FLocationFilter == this)
            t->SetLocationFilter(nullptr);
    }
    if (Collection())
        Collection()->Remove(this);
}

// One court that cannot be deleted holds the location back, since Delete would delete its courts
// too. Matches are checked as well, because a match can name the location directly without being
// on one of its courts.
bool TLocation::CanDelete() const
{
    bool result = true;
    for (const TCourt* c : *FCourts)
        result = c->CanDelete() && result;
    if (const TTournament* t = GetTournament())
        for (const TMatch* m : *t->Matches)
            if (m->FLocation == this)
                return false;
    return result;
}

TLocation* TLocations::ItemByName(const QString& name) const
{
    return FirstWithText(*this, name, &TLocation::FName);
}

TLocation* TLocations::ItemByForeignID(const QString& foreignID) const
{
    // Without this test an empty ID could match the first location that has no foreign ID.
    return foreignID.isEmpty() ? nullptr : FirstWithText(*this, foreignID, &TLocation::FForeignID);
}

TLocationCapacity::TLocationCapacity(TModelCollectionBase* collection) : FUsedCourts(std::make_unique<TCourtList>())
{
    (void)collection;
}

TLocationCapacity::~TLocationCapacity() = default;

// Cutting both links takes the record out of the slot's and the location's lists, so
// FindLocationCapacity and the totals no longer meet it.
void TLocationCapacity::Delete()
{
    SetTournamentTime(nullptr);
    SetLocation(nullptr);
}

void TLocationCapacity::SetLocation(TLocation* value)
{
    SetRef(this, FLocation, value, &TLocation::FLocationCapacityList);
}

void TLocationCapacity::SetTournamentTime(TTournamenttime* value)
{
    SetRef(this, FTournamentTime, value, &TTournamenttime::FLocationCapacityList);
}

// A slot without a time offers no courts, whatever number is stored for it.
int TLocationCapacity::PlanCourtsAvailable() const
{
    return FTournamentTime && FTournamentTime->HasTime() ? FPlanCourtsAvailable : 0;
}

// Leaves out slots without a time, as PlanCourtsAvailable does: 4 courts at 10:00 and 3 in a slot
// without a time give 4.
int TLocationCapacityList::TotalCapacity() const
{
    int total = 0;
    for (const TLocationCapacity* c : *this)
        if (c->FTournamentTime && c->FTournamentTime->HasTime())
            total += c->FNumCourts;
    return total;
}

// --- tournament days and time slots

TTournamentDay::TTournamentDay(TModelCollectionBase* collection)
    : FTournamentTimes(std::make_unique<TTournamentTimes>(collection ? collection->FTournament : ::Tournament, this))
{
}

TTournamentDay::~TTournamentDay() = default;

void TTournamentDay::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTournamentDay, this);
}

// Deletes the orders of play, event schedules and tournament schedules of the day first, then its
// slots, and only then fires the day's own delete event. Each of them therefore goes through its
// own Delete while the day still exists.
void TTournamentDay::Delete()
{
    TTournament* t = GetTournament();
    if (t) {
        // Backwards and with the index checked again, since deleting one entry shortens the
        // collection that is being walked.
        for (int i = t->OrderOfPlays->Count() - 1; i >= 0; --i)
            if (i < t->OrderOfPlays->Count() && t->OrderOfPlays->GetItem(i)->FTournamentDay == this)
                t->OrderOfPlays->GetItem(i)->Delete();
        for (int i = t->EventSchedules->Count() - 1; i >= 0; --i)
            if (i < t->EventSchedules->Count() && t->EventSchedules->GetItem(i)->FTournamentDay == this)
                t->EventSchedules->GetItem(i)->Delete();
        for (int i = t->TournamentSchedules->Count() - 1; i >= 0; --i)
            if (i < t->TournamentSchedules->Count() && t->TournamentSchedules->GetItem(i)->FTournamentDay == this)
                t->TournamentSchedules->GetItem(i)->Delete();
    }
    // The loop ends only because TTournamenttime::Delete takes the slot out of its collection; a
    // Delete that returned early would keep it running forever.
    while (FTournamentTimes->Count() > 0)
        FTournamentTimes->GetItem(0)->Delete();
    if (t) {
        Fire(t->FOnDeleteTournamentDay, this);
        for (TDailyMatchData* row : *t->DailyMatchDatas)
            if (row->FTournamentDay == this)
                row->FTournamentDay = nullptr;
        for (TClub* club : *t->Clubs)
            for (auto& counter : club->FDayHomeAwayCounters->Items)
                if (counter->TournamentDay == this)
                    counter->TournamentDay = nullptr;
    }
    if (Collection())
        Collection()->Remove(this);
}

// A play time of 0 means that the match is not planned, so it does not count for any day.
bool TTournamentDay::CanDelete() const
{
    if (const TTournament* t = GetTournament())
        for (const TMatch* m : *t->Matches)
            if (m->FPlayTime != 0 && IsSameDay(m->FPlayTime, FDate))
                return false;
    return true;
}

QString TTournamentDay::AsString() const { return DateToDisplayText(FDate); }

// Adds up slot by slot, so a court that is free in three slots counts three times.
int TTournamentDay::FreeCourts() const
{
    int total = 0;
    for (const TTournamenttime* slot : *FTournamentTimes)
        total += slot->PlanCourtsFree();
    return total;
}

int TTournamentDay::UsedCourts() const
{
    int total = 0;
    for (const TTournamenttime* slot : *FTournamentTimes)
        total += slot->FPlanCourtsUsed;
    return total;
}

TTournamentDay* TTournamentDays::Add()
{
    TTournamentDay* day = TModelCollection::Add();
    // Applying the current number again fills the new day with slots; days that already have that
    // many are left alone.
    SetNrOfTimesPerDay(FNrOfTimesPerDay);
    return day;
}

// Brings each day to the same number of slots, adding and removing at the end. Going from 5 to 3
// deletes the slots at index 4 and then 3, each with its capacities and delete event. Negative
// values count as 0, which removes all slots.
void TTournamentDays::SetNrOfTimesPerDay(int value)
{
    FNrOfTimesPerDay = value < 0 ? 0 : value;
    for (TTournamentDay* day : *this) {
        TTournamentTimes& times = *day->FTournamentTimes;
        while (times.Count() < FNrOfTimesPerDay)
            times.Add()->SetTournamentDay(day);
        while (times.Count() > FNrOfTimesPerDay)
            times.GetItem(times.Count() - 1)->Delete();
    }
}

TTournamentDay* TTournamentDays::ItemByDate(TDateTime date) const
{
    for (TTournamentDay* day : *this)
        if (IsSameDay(day->FDate, date))
            return day;
    return nullptr;
}

// Each day has its own collection of slots, so the days are searched one after the other and the
// first slot with the ID is returned.
TTournamenttime* TTournamentDays::TimeByID(int id) const
{
    for (const TTournamentDay* day : *this)
        if (TTournamenttime* slot = day->FTournamentTimes->ItemByID(id))
            return slot;
    return nullptr;
}

void TTournamentDays::Sort()
{
    ExchangeSort([](const TTournamentDay* a, const TTournamentDay* b) {
        return CompareValues(DateOf(a->FDate), DateOf(b->FDate));
    });
}

void TTournamentTimes::Sort()
{
    // TimeOf is always below 1.0 (10:00 is about 0.417), so the key 1.0 puts slots without a time
    // after all the others.
    const auto key = [](const TTournamenttime* slot) { return slot->HasTime() ? TimeOf(slot->FTime) : 1.0; };
    ExchangeSort([&key](const TTournamenttime* a, const TTournamenttime* b) { return CompareValues(key(a), key(b)); });
}

// Null gives null here, so the capacity that counts matches without a location is reached only
// through FindLocationCapacity.
TLocationCapacity* TLocationCapacityList::ItemByLocation(const TLocation* location) const
{
    if (!location)
        return nullptr;
    for (TLocationCapacity* capacity : *this)
        if (capacity->FLocation == location)
            return capacity;
    return nullptr;
}

TTournamenttime::TTournamenttime(TModelCollectionBase* collection)
    : FLocationCapacityList(std::make_unique<TLocationCapacityList>()), FUsedCourts(std::make_unique<TCourtList>())
{
    (void)collection;
}

TTournamenttime::~TTournamenttime() = default;

void TTournamenttime::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTournamentTime, this);
}

// A time of 0 stands for no time, so a slot cannot start at midnight: 00:00 reads as not set.
bool TTournamenttime::HasTime() const { return CompareDateTime(TimeOf(FTime), 0.0) != 0; }

QString TTournamenttime::AsString() const { return HasTime() ? TimeToDisplayText(FTime) : QString(); }

// Takes the date from the day and the time from the slot, so a time of day left in FDate is not
// added in. A slot without a day gives the bare time.
TDateTime TTournamenttime::DateTime() const
{
    return (FTournamentDay ? DateOf(FTournamentDay->FDate) : 0.0) + TimeOf(FTime);
}

// Asking is not free of effects: a location that has no capacity in this slot gets one made by
// FindLocationCapacity.
int TTournamenttime::LocationPlanCourtsFree(TLocation* location)
{
    return FindLocationCapacity(location)->PlanCourtsFree();
}

// Puts the counts back to the start of a planning pass: each location has all its FNumCourts
// available and none used, and the slot's own totals begin at 0.
void TTournamenttime::ResetPlanCourts()
{
    FPlanCourtsAvailable = 0;
    FPlanCourtsUsed = 0;
    for (TLocationCapacity* capacity : *FLocationCapacityList) {
        capacity->FPlanCourtsAvailable = capacity->FNumCourts;
        capacity->FPlanCourtsUsed = 0;
        capacity->FUsedCourts->Clear();
    }
}

// Returns the slot's capacity for the location and makes it when there is none, so the result can
// be used without a null check. The slot must belong to a tournament, because new records are
// added to the tournament's LocationCapacities and then linked to the slot and the location.
TLocationCapacity* TTournamenttime::FindLocationCapacity(TLocation* location)
{
    // Matches on courts without a location are counted in the slot's one capacity of no location,
    // made on first use like the others, so repeated counting passes do not pile up records.
    for (TLocationCapacity* capacity : *FLocationCapacityList)
        if (capacity->FLocation == location)
            return capacity;
    TTournament* t = GetTournament();
    TLocationCapacity* capacity = t->LocationCapacities->Add();
    capacity->SetTournamentTime(this);
    capacity->SetLocation(location);
    return capacity;
}

void TTournamenttime::SetLocationCapacity(TLocation* location, int capacity)
{
    if (!location)
        return;
    // A capacity made here starts at 0 courts, so the comparison below decides its mark too.
    TLocationCapacity* item = FindLocationCapacity(location);
    // FUpdated tells whether the last call changed the number. Going from 3 to 5 sets the mark,
    // and setting 5 once more clears it.
    if (item->FNumCourts == capacity) {
        item->FUpdated = false;
    } else {
        item->FNumCourts = capacity;
        item->FUpdated = true;
    }
}

// Reads without making records: a location that has no capacity here gives 0. Null asks for the
// sum over all locations, which leaves out the capacity of no location: 4 and 3 courts at two
// locations give 7.
int TTournamenttime::GetLocationCapacity(const TLocation* location) const
{
    if (location) {
        const TLocationCapacity* item = FLocationCapacityList->ItemByLocation(location);
        return item ? item->FNumCourts : 0;
    }
    int total = 0;
    for (const TLocationCapacity* item : *FLocationCapacityList)
        if (item->FLocation)
            total += item->FNumCourts;
    return total;
}

// Leaving the collection at the end is what lets TTournamentDay::Delete and SetNrOfTimesPerDay
// count the slots down.
void TTournamenttime::Delete()
{
    DeleteAll(*FLocationCapacityList);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteTournamentTime, this);
    if (Collection())
        Collection()->Remove(this);
}

// --- availability

TAvailability::TAvailability(TModelCollectionBase* collection)
{
    (void)collection;
}

void TAvailability::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // While the transaction queues, the record is only noted for later, and once however often it
    // is saved. Otherwise the save event is fired at once.
    if (tr->Queues())
        AddOnce<TAvailability>(*tr->AvailabilityListSave, this);
    else
        Fire(t->FOnSaveAvailability, this);
}

// The record is not taken out of its object's availability list: the object's owner does that.
void TAvailability::Delete()
{
    if (TTournament* t = GetTournament()) {
        TOrvaneTransaction* tr = t->Transaction();
        // A save still waiting is dropped in either case, so that the list does not keep a pointer
        // to a deleted record. For the delete itself only the ID is queued, which stays usable
        // after the record has left its collection.
        RemoveAll<TAvailability>(*tr->AvailabilityListSave, this);
        if (tr->Queues())
            AddIDOnce(tr->AvailabilityListDelete, FID);
        else
            Fire(t->FOnDeleteAvailability, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

// Puts the record into the availability list of the object it belongs to, found by type and ID.
// The objects must already be in the tournament: with an unknown type or an ID that is not found,
// the record stays unlinked.
void TAvailability::LinkToObject()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    // Generic because the four collections hold different types; each only needs ItemByID and
    // objects with an FAvailability list.
    const auto listOf = [this](const auto& objects) -> TAvailabilityList* {
        const auto* object = objects.ItemByID(FObjectID);
        return object ? object->FAvailability.get() : nullptr;
    };
    TAvailabilityList* list = nullptr;
    switch (FObjectType) {
    case 1: list = listOf(*t->Players); break;
    case 3: list = listOf(*t->Courts); break;
    case 4: list = listOf(*t->Events); break;
    case 5: list = listOf(*t->Locations); break;
    default: break;
    }
    if (list)
        list->Add(this);
}

// --- orders of play

TOrderOfPlay::TOrderOfPlay(TModelCollectionBase* collection)
    : FCourts(std::make_unique<TCourtList>()),
      FOrderOfPlayItems(std::make_unique<TOrderOfPlayItemList>()),
      FPrintCourts(std::make_unique<TCourtList>())
{
    (void)collection;
    FNumRounds = 6;
    FMaxCourtsPerPage = 4;
    FMaxRoundsPerPage = 6;
    // Only these editions start with the three notes; the others leave the texts untouched.
    switch (Edition()) {
    case 1: case 2: case 5: case 6: case 7: case 8:
        FText1 = QStringLiteral("Last match on any court may be moved");
        FText2 = QStringLiteral("Singles Alternates sign-in before:");
        FText3 = QStringLiteral("Doubles Alternates sign-in before:");
        break;
    default:
        break;
    }
}

TOrderOfPlay::~TOrderOfPlay() = default;

void TOrderOfPlay::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveOrderOfPlay, this);
}

// The cells go first, and each one unlinks itself from its match or sub match in its own Delete.
void TOrderOfPlay::Delete()
{
    DeleteAll(*FOrderOfPlayItems);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteOrderOfPlay, this);
    if (Collection())
        Collection()->Remove(this);
}

void TOrderOfPlay::RemoveCourt(TCourt* court)
{
    // Remove gives a negative index when the court was not in the list, and then nothing has
    // changed that needs saving.
    if (FCourts->Remove(court) >= 0)
        Save();
}

TOrderOfPlayItem::TOrderOfPlayItem(TModelCollectionBase* collection)
{
    (void)collection;
    FTime = EncodeTime(10, 0, 0, 0);
}

void TOrderOfPlayItem::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        AddOnce<TOrderOfPlayItem>(*tr->OOPItemListSave, this);
    else
        Fire(t->FOnSaveOrderOfPlayItem, this);
}

// The links are cut before the event, so a handler no longer finds the match, sub match or order
// of play on the cell. Unlike TAvailability::Delete, the delete event is fired at once even while
// the transaction queues; only a waiting save is withdrawn.
void TOrderOfPlayItem::Delete()
{
    TTournament* t = GetTournament();
    SetMatch(nullptr);
    SetSubMatch(nullptr);
    SetOrderOfPlay(nullptr);
    if (t) {
        RemoveAll<TOrderOfPlayItem>(*t->Transaction()->OOPItemListSave, this);
        Fire(t->FOnDeleteOrderOfPlayItem, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TOrderOfPlayItem::SetOrderOfPlay(TOrderOfPlay* value)
{
    SetRef(this, FOrderOfPlay, value, &TOrderOfPlay::FOrderOfPlayItems);
}

// A match keeps a list of cells, so it can stand in more than one. Setting a match leaves
// FSubMatch as it is.
void TOrderOfPlayItem::SetMatch(TMatch* value)
{
    SetRef(this, FMatch, value, &TMatch::FOrderOfPlayItems);
}

void TOrderOfPlayItem::SetSubMatch(TSubMatch* value)
{
    SetRef(this, FSubMatch, value, &TSubMatch::FOrderOfPlayItems);
}

// --- tournament schedule

TTournamentSchedule::TTournamentSchedule(TModelCollectionBase* collection)
{
    (void)collection;
}

void TTournamentSchedule::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        AddOnce<TTournamentSchedule>(*tr->TournamentScheduleListSave, this);
    else
        Fire(t->FOnSaveTournamentSchedule, this);
}

// The match is let go first, then a waiting save is withdrawn, so the transaction does not keep a
// pointer to the deleted schedule.
void TTournamentSchedule::Delete()
{
    TTournament* t = GetTournament();
    SetMatch(nullptr);
    if (t) {
        RemoveAll<TTournamentSchedule>(*t->Transaction()->TournamentScheduleListSave, this);
        Fire(t->FOnDeleteTournamentSchedule, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

// A match has a single FTournamentSchedule pointer instead of a list, so both ends are set by hand
// here.
void TTournamentSchedule::SetMatch(TMatch* value)
{
    // The old match is cleared only when it still points back here. If schedule B has taken over
    // the match of schedule A, A still holds the match, and changing A later must not wipe the
    // link to B.
    if (FMatch && FMatch->FTournamentSchedule == this)
        FMatch->FTournamentSchedule = nullptr;
    FMatch = value;
    if (value)
        value->FTournamentSchedule = this;
}

// --- event (mat) schedule

TEventSchedule::TEventSchedule(TModelCollectionBase* collection) : FBlocks(std::make_unique<TEventScheduleBlockList>())
{
    (void)collection;
}

TEventSchedule::~TEventSchedule() = default;

void TEventSchedule::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEventSchedule, this);
}

// Deletes the blocks first; each one takes itself out of FBlocks through
// SetEventSchedule(nullptr).
void TEventSchedule::Delete()
{
    DeleteAll(*FBlocks);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEventSchedule, this);
    if (Collection())
        Collection()->Remove(this);
}

TEventScheduleBlock::TEventScheduleBlock(TModelCollectionBase* collection)
    : FEvents(std::make_unique<TEventList>()),
      FEventPartList(std::make_unique<TEventPartList>()),
      FEventScheduleItems(std::make_unique<TEventScheduleItemList>()),
      AvailableCourtTimes(std::make_unique<TAvailableCourtTimes>())
{
    (void)collection;
}

TEventScheduleBlock::~TEventScheduleBlock() = default;

void TEventScheduleBlock::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEventScheduleBlock, this);
}

// Schedule items and event parts are deleted with the block, while the events live on and are only
// unlinked. Items go before parts: deleting an item detaches and saves its parts, which are then
// deleted if they belong to this block.
void TEventScheduleBlock::Delete()
{
    DeleteAll(*FEventScheduleItems);
    DeleteAll(*FEventPartList);
    SetEventSchedule(nullptr);
    // Each event is saved after it lets go of the block and before the block's delete event, so
    // its save event comes first.
    DetachAll(*FEvents, [](TEvent* e) {
        e->SetBlock(nullptr);
        e->Save();
    });
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEventScheduleBlock, this);
    if (Collection())
        Collection()->Remove(this);
}

void TEventScheduleBlock::SetEventSchedule(TEventSchedule* value)
{
    SetRef(this, FEventSchedule, value, &TEventSchedule::FBlocks);
}

TEventScheduleItem::TEventScheduleItem(TModelCollectionBase* collection)
    : FEventParts(std::make_unique<TEventPartList>())
{
    (void)collection;
}

TEventScheduleItem::~TEventScheduleItem() = default;

void TEventScheduleItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEventScheduleItem, this);
}

// Unlike a block, an item does not delete its event parts. They are detached and saved without it,
// and can be placed in another item later.
void TEventScheduleItem::Delete()
{
    SetBlock(nullptr);
    SetCourt(nullptr);
    DetachAll(*FEventParts, [](TEventPart* p) {
        p->SetEventScheduleItem(nullptr);
        p->Save();
    });
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEventScheduleItem, this);
    if (Collection())
        Collection()->Remove(this);
}

void TEventScheduleItem::SetBlock(TEventScheduleBlock* value)
{
    SetRef(this, FBlock, value, &TEventScheduleBlock::FEventScheduleItems);
}

TEventPart::TEventPart(TModelCollectionBase* collection)
{
    (void)collection;
}

void TEventPart::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEventPart, this);
}

// Cuts the links to the event, the item and the block before the delete event, so none of their
// lists still holds the part when a handler runs.
void TEventPart::Delete()
{
    SetEvent(nullptr);
    SetEventScheduleItem(nullptr);
    SetBlock(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEventPart, this);
    if (Collection())
        Collection()->Remove(this);
}

// Block, event and item are three separate links, each with its own list on the other side.
// Setting one does not change the others, so moving a part to an item of another block needs a
// SetBlock call as well.
void TEventPart::SetBlock(TEventScheduleBlock* value)
{
    SetRef(this, FBlock, value, &TEventScheduleBlock::FEventPartList);
}

void TEventPart::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FEventParts);
}

void TEventPart::SetEventScheduleItem(TEventScheduleItem* value)
{
    SetRef(this, FEventScheduleItem, value, &TEventScheduleItem::FEventParts);
}
