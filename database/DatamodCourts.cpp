// The venue and the calendar of a tournament: locations, court types, courts, tournament days and the
// time slots of each day with the courts each location offers in them.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

// --- row saves and deletes

void TDM::SaveLocation(TLocation* location)
{
    // SaveRow takes the select without its id, and the id beside it; the lambda fills the columns,
    // and the id returned goes back to the location. Courts and time slots store that id, so a
    // location has to be saved before them.
    location->SetID(SaveRow(QStringLiteral("select * from location where id= "), location->ID(), [&](TDBQuery& row) {
        SetFieldString(FieldOf(row, "name"), location->FName);
        SetFieldString(FieldOf(row, "address"), location->FAddress);
        SetFieldString(FieldOf(row, "postalcode"), location->FPostalCode);
        SetFieldString(FieldOf(row, "city"), location->FCity);
        SetFieldString(FieldOf(row, "state"), location->FState);
        SetFieldString(FieldOf(row, "phone"), location->FPhone);
        SetFieldReference(FieldOf(row, "countryid"), location->FCountry);
    }));
}

void TDM::DeleteLocation(TLocation* location)
{
    // The slots' rows of the location go with it; the model keeps no row of its own for them.
    DeleteRow(QStringLiteral("delete from tournamenttime where location = "), location->ID());
    // Comes last, so that no slot row is left naming a location that is already gone.
    // LoadTournamentTimes skips a row whose location id is set but unknown.
    DeleteRow(QStringLiteral("delete from location where id= "), location->ID());
}

void TDM::SaveCourtType(TCourtType* courtType)
{
    courtType->SetID(SaveRow(QStringLiteral("select * from courttype where id= "), courtType->ID(),
                             [&](TDBQuery& row) { SetFieldString(FieldOf(row, "name"), courtType->FName); }));
}

void TDM::DeleteCourtType(TCourtType* courtType)
{
    DeleteRow(QStringLiteral("delete from courttype where id= "), courtType->ID());
}

void TDM::SaveCourt(TCourt* court)
{
    court->SetID(SaveRow(QStringLiteral("select * from court where id= "), court->ID(), [&](TDBQuery& row) {
        SetFieldString(FieldOf(row, "name"), court->FName);
        SetFieldReference(FieldOf(row, "location"), court->FLocation);
        SetFieldInteger(FieldOf(row, "courtsurface"), court->FCourtSurface);
        SetFieldReference(FieldOf(row, "playermatch"), court->FMatch);
        SetFieldInteger(FieldOf(row, "sortorder"), court->FSortOrder);
    }));
}

void TDM::DeleteCourt(TCourt* court)
{
    DeleteRow(QStringLiteral("delete from court where id= "), court->ID());
}

// Slots refer to a day by its date, not by its id. A day saved under another date therefore leaves
// its stored slots behind until RewriteTournamentTimes writes them again.
void TDM::SaveTournamentDay(TTournamentDay* day)
{
    day->SetID(SaveRow(QStringLiteral("select * from tournamentday where id= "), day->ID(), [&](TDBQuery& row) {
        SetFieldDateTime(FieldOf(row, "tournamentday"), day->FDate);
        SetFieldBoolean(FieldOf(row, "availability"), day->FAllowAvailability);
        SetFieldDateTime(FieldOf(row, "startavailability"), day->FStartAvailability);
        SetFieldDateTime(FieldOf(row, "endavailability"), day->FEndAvailability);
    }));
}

void TDM::DeleteTournamentDay(TTournamentDay* day)
{
    DeleteRow(QStringLiteral("delete from tournamentday where id= "), day->ID());
}

void TDM::SaveTournamentTime(TTournamenttime* slot)
{
    // The location columns are the rewrite's: one slot object stands for a row per location.
    slot->SetID(SaveRow(QStringLiteral("select * from tournamentTime where id= "), slot->ID(), [&](TDBQuery& row) {
        SetFieldDateTime(FieldOf(row, "tournamentTime"), slot->FTime);
        // The date is the key by which LoadTournamentTimes finds the day again; a slot without a
        // day stores 0.
        SetFieldDateTime(FieldOf(row, "tournamentDay"), slot->FTournamentDay ? slot->FTournamentDay->FDate : 0);
        // The position within the day, by which the load picks the slot object to fill.
        SetFieldInteger(FieldOf(row, "indexnr"), slot->Index());
    }));
}

void TDM::DeleteTournamentTime(TTournamenttime* slot)
{
    DeleteRow(QStringLiteral("delete from tournamenttime where id= "), slot->ID());
}

// --- the rewrite of every time slot

void TDM::SaveTournamentTimes()
{
    RewriteTournamentTimes();
}

// Replaces the whole table with what the model holds: for each slot one row per location that has
// courts, plus a row that carries the time when no location has any. The rows store location ids,
// so the locations must be saved first.
void TDM::RewriteTournamentTimes()
{
    // The time is written as text, so its format must not vary with the regional settings of the
    // machine.
    const TFormatSettings invariant = TFormatSettings::Invariant();
    TTournamentDays& days = *Tournament->TournamentDays;
    TDBCommand insert(&ADOConnection1);
    insert.SetCommandText(
        QStringLiteral("INSERT INTO tournamentTime (tournamenttime, tournamentday, indexnr, location, "
                       "courts) VALUES (@c1,@c2,@c3,@c4,@c5);"));
    // Prepared once and executed for each row. This and BeginTrans stand outside the try: an error
    // here reaches the caller, and no rollback runs for a transaction that was not opened.
    insert.Prepare();
    ADOConnection1.BeginTrans();
    try {
        // Inside the transaction, so that a rewrite that fails keeps the slots the file had.
        ADOConnection1.Execute(QStringLiteral("delete from tournamentTime;"));
        const int dayCount = days.Count();
        for (int d = 0; d < dayCount; ++d) {
            TTournamentDay* day = days.GetItem(d);
            // The smaller count wins: with 12 times per day and 10 slot objects, 10 are written;
            // with 8 and 10, only 8. The load ignores rows beyond FNrOfTimesPerDay as well.
            const int slotCount = std::min(days.FNrOfTimesPerDay, day->FTournamentTimes->Count());
            for (int index = 0; index < slotCount; ++index) {
                // Raised for every slot, though the value changes only with the day: the third of
                // four days reports 50 - 1 = 49. A handler that throws ends in the catch below and
                // undoes the rewrite.
                if (FOnProgressUpdate)
                    FOnProgressUpdate(this, int(Round(100.0 * d / dayCount)) - 1, dayCount);
                TTournamenttime* slot = day->FTournamentTimes->GetItem(index);
                // Days and times are often set before any location exists; a row without a location keeps
                // the slot's time, which would otherwise be gone at the next opening.
                if (Tournament->Locations->Count() == 0) {
                    ParamOf(insert, "@c1").SetAsString(FormatDateTime(invariant.LongTimeFormat, slot->FTime, invariant));
                    ParamOf(insert, "@c2").SetAsDateTime(day->FDate);
                    ParamOf(insert, "@c3").SetAsInteger(index);
                    // Location 0 marks a row that carries only a time; the load accepts it without
                    // looking for courts.
                    ParamOf(insert, "@c4").SetAsInteger(0);
                    ParamOf(insert, "@c5").SetAsInteger(0);
                    insert.Execute();
                }
                bool first = true;
                for (TLocation* location : *Tournament->Locations) {
                    // With courts 0, 4 and 0 at three locations, the first gets a row to keep the
                    // time, the second a row with 4, and the third none.
                    const int courts = slot->GetLocationCapacity(location);
                    // The first location keeps the slot's time even without courts.
                    if (first || courts != 0) {
                        ParamOf(insert, "@c1")
                            .SetAsString(FormatDateTime(invariant.LongTimeFormat, slot->FTime, invariant));
                        ParamOf(insert, "@c2").SetAsDateTime(day->FDate);
                        ParamOf(insert, "@c3").SetAsInteger(index);
                        ParamOf(insert, "@c4").SetAsInteger(location->ID());
                        ParamOf(insert, "@c5").SetAsInteger(courts);
                        insert.Execute();
                    }
                    // Cleared whether or not a row was written, so a slot has at most one row
                    // without courts.
                    first = false;
                }
            }
        }
        // Inside the try, so that a commit that fails is rolled back like a failed insert.
        ADOConnection1.CommitTrans();
    } catch (...) {
        // The dialogs that rewrite the slots go on; the file keeps its former slots.
        ADOConnection1.RollbackTrans();
    }
}

// --- load steps

void TDM::LoadLocations(TDBQuery& Q)
{
    // Rows are added to the list as it stands; nothing here empties it first. The countries must
    // be loaded before, because each is looked up by id.
    LoadRows(Q, QStringLiteral("select * from location"), [&] {
        TLocation* location = Tournament->Locations->Add();
        location->SetID(FieldOf(Q, "id").AsInteger());
        location->FName = FieldOf(Q, "name").AsString();
        location->FAddress = FieldOf(Q, "address").AsString();
        location->FPostalCode = FieldOf(Q, "postalcode").AsString();
        location->FCity = FieldOf(Q, "city").AsString();
        location->FPhone = FieldOf(Q, "phone").AsString();
        location->FState = FieldOf(Q, "state").AsString();
        location->FCountry = Tournament->Countries->ItemByID(FieldOf(Q, "countryid").AsInteger());
    });
}

void TDM::LoadCourtTypes(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from courttype"), [&] {
        TCourtType* courtType = Tournament->CourtTypes->Add();
        courtType->SetID(FieldOf(Q, "id").AsInteger());
        courtType->FName = FieldOf(Q, "name").AsString();
    });
}

void TDM::LoadCourts(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from court"), [&] {
        TCourt* court = Tournament->Courts->Add();
        court->SetID(FieldOf(Q, "id").AsInteger());
        court->FName = FieldOf(Q, "name").AsString();
        // Looked up by id, so LoadLocations has to run before the courts are loaded.
        court->SetLocation(Tournament->Locations->ItemByID(FieldOf(Q, "location").AsInteger()));
        court->FCourtSurface = FieldOf(Q, "courtsurface").AsInteger();
        court->FSortOrder = FieldOf(Q, "sortorder").AsInteger();
    });
}

void TDM::LoadTournamentDays(TDBQuery& Q)
{
    // Sorted by date, so the days enter the list in calendar order, the order in which the rewrite
    // walks them.
    LoadRows(Q, QStringLiteral("select * from tournamentday order by tournamentday"), [&] {
        TTournamentDay* day = Tournament->TournamentDays->Add();
        day->SetID(FieldOf(Q, "id").AsInteger());
        day->FDate = FieldOf(Q, "tournamentday").AsDateTime();
        day->FAllowAvailability = FieldOf(Q, "availability").AsBoolean();
        day->FStartAvailability = FieldOf(Q, "startavailability").AsDateTime();
        day->FEndAvailability = FieldOf(Q, "endavailability").AsDateTime();
    });
}

// Fills slots that exist already and creates none, so the days, their slot objects and the
// locations must be in place first. It reads through a query of its own and takes only the
// connection from Q.
void TDM::LoadTournamentTimes(TDBQuery& Q)
{
    TDBQuery times(Q.Connection());
    TTournamentDays& days = *Tournament->TournamentDays;
    TTournamentDay* day = nullptr;
    LoadRows(
        times, QStringLiteral("select * from tournamenttime order by tournamentday,indexnr,location"),
        [&] {
            const int index = FieldOf(times, "indexnr").AsInteger();
            // A row beyond the day's slots (or before the first) has no slot to go to.
            if (index < 0 || index >= days.FNrOfTimesPerDay)
                return;
            const TDateTime date = FieldOf(times, "tournamentday").AsDateTime();
            // The sort keeps the rows of one day together, so the day is looked up only when the
            // date changes. For a date without a day the result is null and the row is dropped
            // below.
            if (!day || !IsSameDay(day->FDate, date))
                day = days.ItemByDate(date);
            if (!day || index >= day->FTournamentTimes->Count())
                return;
            // Id 0 passes with a null location and sets only the time; an id that is not in the
            // list drops the row, its time included.
            const int locationID = FieldOf(times, "location").AsInteger();
            TLocation* location = Tournament->Locations->ItemByID(locationID);
            // A row without a location only carries the slot's time (see the rewrite).
            if (!location && locationID != 0)
                return;
            TTournamenttime* slot = day->FTournamentTimes->GetItem(index);
            slot->FTime = FieldOf(times, "tournamenttime").AsDateTime();
            // Each row of a slot overwrites the id, so the slot ends with that of its last row:
            // rows 10 and 11 for locations 3 and 5 leave 11.
            slot->SetID(FieldOf(times, "id").AsInteger());
            // Locations without a row get no call here; the rewrite leaves out those without
            // courts, except the first.
            if (location)
                slot->SetLocationCapacity(location, FieldOf(times, "courts").AsInteger());
        },
        false);
}
