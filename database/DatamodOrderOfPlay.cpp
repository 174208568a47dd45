// The order of play (orderofplay with its courts in orderofplaycourt, orderofplayitem), the
// tournament schedule and the event (mat) schedule of judo tournaments: loading, row saves, deletes
// and the commit's batch writers of the two queued kinds.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

// ---- loading

void TDM::LoadOrdersOfPlay(TDBQuery& Q)
{
    // Tournament days and courts must be in their lists before this runs. Loading too early does
    // lasting harm: an order of play whose day is not found is deleted further down, including its
    // row.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from orderofplay"), [&] {
        TOrderOfPlay* oop = t->OrderOfPlays->Add();
        oop->SetID(FieldOf(Q, "id").AsInteger());
        oop->FTournamentDay = t->TournamentDays->ItemByID(FieldOf(Q, "day").AsInteger());
        oop->FNumRounds = FieldOf(Q, "numrounds").AsInteger();
        oop->FReleased = FieldOf(Q, "released").AsDateTime();
        oop->FText1 = FieldOf(Q, "text1").AsString();
        oop->FText2 = FieldOf(Q, "text2").AsString();
        oop->FText3 = FieldOf(Q, "text3").AsString();
        oop->FHeaderText = FieldOf(Q, "headertext").AsString();
        oop->FMaxRoundsPerPage = FieldOf(Q, "maxroundsperpage").AsInteger();
        oop->FMaxCourtsPerPage = FieldOf(Q, "maxcourtsperpage").AsInteger();
        oop->FLandscape = FieldOf(Q, "landscape").AsBoolean();
        // The column holds a signed integer. The cast to uint32_t keeps the bit pattern, so a
        // stored -1 becomes 0xFFFFFFFF, and SaveOrderOfPlay casts the colour back to int.
        oop->FHeaderTextColor = TColor(uint32_t(FieldOf(Q, "headertextcolor").AsInteger()));
        oop->FLocked = FieldOf(Q, "locked").AsBoolean();
        // A limit of 0 rounds per page is replaced by 6 in the object, and the next save stores
        // that 6. A stored 8 stays 8.
        if (oop->FMaxRoundsPerPage == 0)
            oop->FMaxRoundsPerPage = 6;
        // The same rule for the courts: 0 becomes 4, and other values are kept.
        if (oop->FMaxCourtsPerPage == 0)
            oop->FMaxCourtsPerPage = 4;

        {
            // A second query is needed because Q is still being walked by the outer LoadRows;
            // running this select on Q would lose the place among the orders of play. The inner
            // braces end this query before the order of play is sorted and possibly deleted.
            TDBQuery courts(&ADOConnection1);
            LoadRows(
                courts,
                QStringLiteral("select * from orderofplaycourt where orderofplay = ") + QString::number(oop->ID()) +
                    QStringLiteral(" order by sortorder"),
                [&] {
                    // A court that is no longer in the list is skipped, so FCourts holds no null
                    // and SaveOrderOfPlay can ask every entry for its ID. The row of a skipped
                    // court disappears with the next save, which rebuilds the court rows from
                    // FCourts.
                    if (TCourt* court = t->Courts->ItemByID(FieldOf(courts, "court").AsInteger()))
                        oop->FCourts->Add(court);
                },
                false);
        }
        // The columns follow the court order, not the stored sort order.
        oop->FCourts->Sort();

        // Without its day an order of play cannot be shown; it goes, row and object, and gets no view.
        if (!oop->FTournamentDay)
            oop->Delete();
        else
            LoadOrderOfPlay(oop);
    });
}

// Has to run after LoadOrdersOfPlay, which decides which orders of play survive, and after the
// matches are loaded.
void TDM::LoadOrderOfPlayItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from orderofplayitem"), [&] {
        TOrderOfPlayItem* item = t->OrderOfPlayItems->Add();
        item->SetID(FieldOf(Q, "id").AsInteger());
        // An item whose order of play is gone is kept without one (its order of play was deleted
        // while loading because its day was missing).
        item->SetOrderOfPlay(t->OrderOfPlays->ItemByID(FieldOf(Q, "orderofplay").AsInteger()));
        item->FPlanning = FieldOf(Q, "planning").AsInteger();
        // Nothing is dropped if the match is not found: the item is still added with its text,
        // time and type.
        item->SetMatch(t->Matches->ItemByID(FieldOf(Q, "match").AsInteger()));
        item->FText = FieldOf(Q, "freetext").AsString();
        item->FTime = FieldOf(Q, "time").AsDateTime();
        item->FOrderOfPlayType = FieldOf(Q, "orderofplaytype").AsInteger();
        item->FToFinish = FieldOf(Q, "tofinish").AsBoolean();
    });
}

// Looks up the day, the location and the match by id, so those three lists must be loaded first. A
// row with a failed lookup still gives an object.
void TDM::LoadTournamentSchedules(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(
        Q, QStringLiteral("select * from tournamentschedule"),
        [&] {
            // Here row is the new model object; in the save below the same name stands for the
            // database query.
            TTournamentSchedule* row = t->TournamentSchedules->Add();
            row->SetID(FieldOf(Q, "id").AsInteger());
            row->FTournamentDay = t->TournamentDays->ItemByID(FieldOf(Q, "tournamentday").AsInteger());
            row->FLocation = t->Locations->ItemByID(FieldOf(Q, "location").AsInteger());
            row->SetMatch(t->Matches->ItemByID(FieldOf(Q, "match").AsInteger()));
            row->FMatchFilter = FieldOf(Q, "matchfilter").AsInteger();
            row->FMatchOrder = FieldOf(Q, "matchorder").AsInteger();
            row->FSortOrder = FieldOf(Q, "sortorder").AsInteger();
        },
        false);
}

// The top of three levels: blocks point to a schedule and items point to a block. The three loads
// must run in that order, because each looks up its parent in the list filled by the one before.
void TDM::LoadEventSchedules(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventschedule"), [&] {
        TEventSchedule* schedule = t->EventSchedules->Add();
        schedule->SetID(FieldOf(Q, "id").AsInteger());
        // Unlike an order of play, a schedule whose day is not found is kept.
        schedule->FTournamentDay = t->TournamentDays->ItemByID(FieldOf(Q, "day").AsInteger());
        schedule->FNumCourts = FieldOf(Q, "numcourts").AsInteger();
    });
}

// Needs the event schedules in place, since each block is attached to its schedule through
// SetEventSchedule.
void TDM::LoadEventScheduleBlocks(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventscheduleblock"), [&] {
        TEventScheduleBlock* block = t->EventScheduleBlocks->Add();
        block->SetID(FieldOf(Q, "id").AsInteger());
        block->SetEventSchedule(t->EventSchedules->ItemByID(FieldOf(Q, "eventschedule").AsInteger()));
        // The times are read as date-times although SaveEventScheduleBlock writes them as floats.
        // Both use the same day count, in which the fraction is the time of day: .375 is 9/24 of a
        // day, or 09:00.
        block->FStartTime = FieldOf(Q, "starttime").AsDateTime();
        block->FWeighStart = FieldOf(Q, "weighstart").AsDateTime();
        block->FWeighFinish = FieldOf(Q, "weighfinish").AsDateTime();
    });
}

// The lowest level: needs the blocks and also the courts, because an item is linked to both.
void TDM::LoadEventScheduleItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventscheduleitem"), [&] {
        TEventScheduleItem* item = t->EventScheduleItems->Add();
        item->SetID(FieldOf(Q, "id").AsInteger());
        item->SetBlock(t->EventScheduleBlocks->ItemByID(FieldOf(Q, "block").AsInteger()));
        item->SetCourt(t->Courts->ItemByID(FieldOf(Q, "court").AsInteger()));
        item->FStartTime = FieldOf(Q, "starttime").AsDateTime();
        item->FEndTime = FieldOf(Q, "endtime").AsDateTime();
    });
}

// ---- row saves and deletes

void TDM::SaveOrderOfPlay(TOrderOfPlay* OrderOfPlay)
{
    // Saves in two steps. The main row comes first because the court rows store its id, and a new
    // order of play knows that id only after SaveRow has returned it.
    TOrderOfPlay* oop = OrderOfPlay;
    oop->SetID(SaveRow(QStringLiteral("select * from orderofplay where id= "), oop->ID(), [&](TDBQuery& row) {
        SetFieldReference(FieldOf(row, "day"), oop->FTournamentDay);
        SetFieldInteger(FieldOf(row, "numrounds"), oop->FNumRounds);
        SetFieldDateTime(FieldOf(row, "released"), oop->FReleased);
        SetFieldString(FieldOf(row, "text1"), oop->FText1);
        SetFieldString(FieldOf(row, "text2"), oop->FText2);
        SetFieldString(FieldOf(row, "text3"), oop->FText3);
        SetFieldString(FieldOf(row, "headertext"), oop->FHeaderText);
        SetFieldInteger(FieldOf(row, "maxroundsperpage"), oop->FMaxRoundsPerPage);
        SetFieldInteger(FieldOf(row, "maxcourtsperpage"), oop->FMaxCourtsPerPage);
        SetFieldBoolean(FieldOf(row, "landscape"), oop->FLandscape);
        // The cast back to a signed integer matches the one in LoadOrdersOfPlay, so the colour
        // survives a save and a load unchanged.
        SetFieldInteger(FieldOf(row, "headertextcolor"), int(oop->FHeaderTextColor));
        SetFieldBoolean(FieldOf(row, "locked"), oop->FLocked);
    }));

    // The court rows mirror the court list after every save: all go, then one per court in list order.
    TDBQuery courts(&ADOConnection1);
    // Reads the ID after the SetID above, so the select and the new court rows both use the id of
    // the row just saved.
    courts.SetSQL(QStringLiteral("select * from orderofplaycourt where orderofplay= ") + QString::number(oop->ID()));
    courts.Open();
    // Delete removes the current record and moves to a remaining one, so the loop needs no Next
    // and ends when the result is empty.
    while (!courts.IsEmpty())
        courts.Delete();
    // The sort order is the list position counted from 1: courts with ids 9 and 4, in that order,
    // give the rows (9, 1) and (4, 2). An empty court list leaves the order of play without court
    // rows.
    for (int i = 0; i < oop->FCourts->Count(); ++i) {
        courts.Append();
        SetFieldInteger(FieldOf(courts, "orderofplay"), oop->ID());
        // Stores the court's own ID, so a newly added court must have been saved before the order
        // of play.
        SetFieldInteger(FieldOf(courts, "court"), oop->FCourts->Get(i)->ID());
        SetFieldInteger(FieldOf(courts, "sortorder"), i + 1);
        courts.Post();
    }
}

void TDM::DeleteOrderOfPlay(TOrderOfPlay* OrderOfPlay)
{
    DeleteRow(QStringLiteral("delete from orderofplay where id= "), OrderOfPlay->ID());
}

// Writes a single item at once, with the same seven columns as WriteOrderOfPlayItemBatch. A new
// column has to go into both writers and into LoadOrderOfPlayItems, or its value depends on which
// way the item was saved.
void TDM::SaveOrderOfPlayItem(TOrderOfPlayItem* Item)
{
    Item->SetID(SaveRow(QStringLiteral("select * from orderofplayitem where id= "), Item->ID(), [&](TDBQuery& row) {
        // The order of play needs its id before its items are saved, otherwise the item cannot be
        // attached to it on the next load.
        SetFieldReference(FieldOf(row, "orderofplay"), Item->FOrderOfPlay);
        SetFieldInteger(FieldOf(row, "planning"), Item->FPlanning);
        SetFieldReference(FieldOf(row, "match"), Item->FMatch);
        SetFieldString(FieldOf(row, "freetext"), Item->FText);
        SetFieldDateTime(FieldOf(row, "time"), Item->FTime);
        SetFieldInteger(FieldOf(row, "orderofplaytype"), Item->FOrderOfPlayType);
        SetFieldBoolean(FieldOf(row, "tofinish"), Item->FToFinish);
    }));
}

void TDM::DeleteOrderOfPlayItem(TOrderOfPlayItem* Item)
{
    DeleteRow(QStringLiteral("delete from orderofplayitem where id= "), Item->ID());
}

// The single-row counterpart of WriteTournamentScheduleBatch. Both write the same six columns and
// must be changed together.
void TDM::SaveTournamentSchedule(TTournamentSchedule* Schedule)
{
    Schedule->SetID(
        SaveRow(QStringLiteral("select * from tournamentschedule where id= "), Schedule->ID(), [&](TDBQuery& row) {
            SetFieldReference(FieldOf(row, "tournamentday"), Schedule->FTournamentDay);
            SetFieldReference(FieldOf(row, "location"), Schedule->FLocation);
            SetFieldReference(FieldOf(row, "match"), Schedule->FMatch);
            SetFieldInteger(FieldOf(row, "matchfilter"), Schedule->FMatchFilter);
            SetFieldInteger(FieldOf(row, "matchorder"), Schedule->FMatchOrder);
            SetFieldInteger(FieldOf(row, "sortorder"), Schedule->FSortOrder);
        }));
}

void TDM::DeleteTournamentSchedule(TTournamentSchedule* Schedule)
{
    DeleteRow(QStringLiteral("delete from tournamentschedule where id= "), Schedule->ID());
}

// The event-schedule tables keep their times as the plain day count with its fraction.

void TDM::SaveEventSchedule(TEventSchedule* Schedule)
{
    // Has to come before the saves of the blocks of this schedule, since a block row stores the id
    // that is set here.
    Schedule->SetID(
        SaveRow(QStringLiteral("select * from eventschedule where id= "), Schedule->ID(), [&](TDBQuery& row) {
            SetFieldReference(FieldOf(row, "day"), Schedule->FTournamentDay);
            SetFieldInteger(FieldOf(row, "numcourts"), Schedule->FNumCourts);
        }));
}

void TDM::DeleteEventSchedule(TEventSchedule* Schedule)
{
    DeleteRow(QStringLiteral("delete from eventschedule where id= "), Schedule->ID());
}

// Sits between the other two levels: its schedule must have an id before this save, and the block
// itself must have one before its items are saved.
void TDM::SaveEventScheduleBlock(TEventScheduleBlock* Block)
{
    Block->SetID(
        SaveRow(QStringLiteral("select * from eventscheduleblock where id= "), Block->ID(), [&](TDBQuery& row) {
            SetFieldReference(FieldOf(row, "eventschedule"), Block->FEventSchedule);
            // Written as a float, unlike the time of an order of play item, which goes through
            // SetFieldDateTime. 18:00 is stored with the fraction .75.
            SetFieldFloat(FieldOf(row, "starttime"), Block->FStartTime);
            SetFieldFloat(FieldOf(row, "weighstart"), Block->FWeighStart);
            SetFieldFloat(FieldOf(row, "weighfinish"), Block->FWeighFinish);
        }));
}

void TDM::DeleteEventScheduleBlock(TEventScheduleBlock* Block)
{
    DeleteRow(QStringLiteral("delete from eventscheduleblock where id= "), Block->ID());
}

// Stores the ids of its block and its court, so both have to be saved before the item.
void TDM::SaveEventScheduleItem(TEventScheduleItem* Item)
{
    Item->SetID(SaveRow(QStringLiteral("select * from eventscheduleitem where id= "), Item->ID(), [&](TDBQuery& row) {
        SetFieldReference(FieldOf(row, "block"), Item->FBlock);
        SetFieldReference(FieldOf(row, "court"), Item->FCourt);
        SetFieldFloat(FieldOf(row, "starttime"), Item->FStartTime);
        SetFieldFloat(FieldOf(row, "endtime"), Item->FEndTime);
    }));
}

void TDM::DeleteEventScheduleItem(TEventScheduleItem* Item)
{
    DeleteRow(QStringLiteral("delete from eventscheduleitem where id= "), Item->ID());
}

// ---- batch writers of the commit

void TDM::WriteOrderOfPlayItemBatch(TOrderOfPlayItemList& List)
{
    // The column list and the callback belong together: each name in the list has a parameter of
    // the same name with an @ in front, bound in the callback. Adding a column means changing
    // both, as well as the single-row save.
    WriteBatch<TOrderOfPlayItem>(QStringLiteral("orderofplayitem"),
                                 {QStringLiteral("orderofplay"), QStringLiteral("planning"), QStringLiteral("match"),
                                  QStringLiteral("freetext"), QStringLiteral("time"), QStringLiteral("orderofplaytype"),
                                  QStringLiteral("tofinish")},
                                 List, [](TOrderOfPlayItem* item, TDBCommand& c) {
                                     // Hands over the pointer itself instead of calling ID() on
                                     // it, because an item can be without an order of play, as
                                     // LoadOrderOfPlayItems explains.
                                     BindReference(ParamOf(c, "@orderofplay"), item->FOrderOfPlay);
                                     ParamOf(c, "@planning").SetAsInteger(item->FPlanning);
                                     BindReference(ParamOf(c, "@match"), item->FMatch);
                                     ParamOf(c, "@freetext").SetAsString(item->FText);
                                     // Bound as a date-time, in line with SaveOrderOfPlayItem, so
                                     // both ways of writing give the column the same kind of
                                     // value.
                                     ParamOf(c, "@time").SetAsDateTime(item->FTime);
                                     ParamOf(c, "@orderofplaytype").SetAsInteger(item->FOrderOfPlayType);
                                     ParamOf(c, "@tofinish").SetAsBoolean(item->FToFinish);
                                 });
}

void TDM::WriteTournamentScheduleBatch(TTournamentScheduleList& List)
{
    // Works like the item batch above, with the pairs of column and parameter for the schedule
    // table.
    WriteBatch<TTournamentSchedule>(QStringLiteral("tournamentschedule"),
                                    {QStringLiteral("tournamentday"), QStringLiteral("location"),
                                     QStringLiteral("match"), QStringLiteral("matchfilter"),
                                     QStringLiteral("matchorder"), QStringLiteral("sortorder")},
                                    List, [](TTournamentSchedule* row, TDBCommand& c) {
                                        // Day, location and match are bound as references, so they
                                        // need their ids before the batch is written.
                                        BindReference(ParamOf(c, "@tournamentday"), row->FTournamentDay);
                                        BindReference(ParamOf(c, "@location"), row->FLocation);
                                        BindReference(ParamOf(c, "@match"), row->FMatch);
                                        ParamOf(c, "@matchfilter").SetAsInteger(row->FMatchFilter);
                                        ParamOf(c, "@matchorder").SetAsInteger(row->FMatchOrder);
                                        ParamOf(c, "@sortorder").SetAsInteger(row->FSortOrder);
                                    });
}
