// The order of play (orderofplay with its courts in orderofplaycourt, orderofplayitem), the
// tournament schedule and the event (mat) schedule of judo tournaments: loading, row saves, deletes
// and the commit's batch writers of the two queued kinds.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

namespace {

TDBField& Field(TDBQuery& Q, const char* name)
{
    return Q.FieldByName(QLatin1String(name));
}

TDBParameter& Param(TDBCommand& command, const char* name)
{
    return command.ParamByName(QLatin1String(name));
}

} // namespace

// ---- loading

void TDM::LoadOrdersOfPlay(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from orderofplay"), [&] {
        TOrderOfPlay* oop = t->OrderOfPlays->Add();
        oop->SetID(Field(Q, "id").AsInteger());
        oop->FTournamentDay = t->TournamentDays->ItemByID(Field(Q, "day").AsInteger());
        oop->FNumRounds = Field(Q, "numrounds").AsInteger();
        oop->FReleased = Field(Q, "released").AsDateTime();
        oop->FText1 = Field(Q, "text1").AsString();
        oop->FText2 = Field(Q, "text2").AsString();
        oop->FText3 = Field(Q, "text3").AsString();
        oop->FHeaderText = Field(Q, "headertext").AsString();
        oop->FMaxRoundsPerPage = Field(Q, "maxroundsperpage").AsInteger();
        oop->FMaxCourtsPerPage = Field(Q, "maxcourtsperpage").AsInteger();
        oop->FLandscape = Field(Q, "landscape").AsBoolean();
        oop->FHeaderTextColor = TColor(uint32_t(Field(Q, "headertextcolor").AsInteger()));
        oop->FLocked = Field(Q, "locked").AsBoolean();
        if (oop->FMaxRoundsPerPage == 0)
            oop->FMaxRoundsPerPage = 6;
        if (oop->FMaxCourtsPerPage == 0)
            oop->FMaxCourtsPerPage = 4;

        {
            TDBQuery courts(&ADOConnection1);
            LoadRows(
                courts,
                QStringLiteral("select * from orderofplaycourt where orderofplay = ") + QString::number(oop->ID()) +
                    QStringLiteral(" order by sortorder"),
                [&] {
                    if (TCourt* court = t->Courts->ItemByID(Field(courts, "court").AsInteger()))
                        oop->FCourts->Add(court);
                },
                false);
        }
        // The columns follow the court order, not the stored sort order.
        oop->FCourts->Sort();

        // Without its day an order of play cannot be shown; it goes, row and object.
        if (!oop->FTournamentDay)
            oop->Delete();
    });
}

void TDM::LoadOrderOfPlayItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from orderofplayitem"), [&] {
        TOrderOfPlayItem* item = t->OrderOfPlayItems->Add();
        item->SetID(Field(Q, "id").AsInteger());
        // An item whose order of play is gone is kept without one (its order of play was deleted
        // while loading because its day was missing).
        item->SetOrderOfPlay(t->OrderOfPlays->ItemByID(Field(Q, "orderofplay").AsInteger()));
        item->FPlanning = Field(Q, "planning").AsInteger();
        item->SetMatch(t->Matches->ItemByID(Field(Q, "match").AsInteger()));
        item->FText = Field(Q, "freetext").AsString();
        item->FTime = Field(Q, "time").AsDateTime();
        item->FOrderOfPlayType = Field(Q, "orderofplaytype").AsInteger();
        item->FToFinish = Field(Q, "tofinish").AsBoolean();
    });
}

void TDM::LoadTournamentSchedules(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(
        Q, QStringLiteral("select * from tournamentschedule"),
        [&] {
            TTournamentSchedule* row = t->TournamentSchedules->Add();
            row->SetID(Field(Q, "id").AsInteger());
            row->FTournamentDay = t->TournamentDays->ItemByID(Field(Q, "tournamentday").AsInteger());
            row->FLocation = t->Locations->ItemByID(Field(Q, "location").AsInteger());
            row->SetMatch(t->Matches->ItemByID(Field(Q, "match").AsInteger()));
            row->FMatchFilter = Field(Q, "matchfilter").AsInteger();
            row->FMatchOrder = Field(Q, "matchorder").AsInteger();
            row->FSortOrder = Field(Q, "sortorder").AsInteger();
        },
        false);
}

void TDM::LoadEventSchedules(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventschedule"), [&] {
        TEventSchedule* schedule = t->EventSchedules->Add();
        schedule->SetID(Field(Q, "id").AsInteger());
        schedule->FTournamentDay = t->TournamentDays->ItemByID(Field(Q, "day").AsInteger());
        schedule->FNumCourts = Field(Q, "numcourts").AsInteger();
    });
}

void TDM::LoadEventScheduleBlocks(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventscheduleblock"), [&] {
        TEventScheduleBlock* block = t->EventScheduleBlocks->Add();
        block->SetID(Field(Q, "id").AsInteger());
        block->SetEventSchedule(t->EventSchedules->ItemByID(Field(Q, "eventschedule").AsInteger()));
        block->FStartTime = Field(Q, "starttime").AsDateTime();
        block->FWeighStart = Field(Q, "weighstart").AsDateTime();
        block->FWeighFinish = Field(Q, "weighfinish").AsDateTime();
    });
}

void TDM::LoadEventScheduleItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventscheduleitem"), [&] {
        TEventScheduleItem* item = t->EventScheduleItems->Add();
        item->SetID(Field(Q, "id").AsInteger());
        item->SetBlock(t->EventScheduleBlocks->ItemByID(Field(Q, "block").AsInteger()));
        item->SetCourt(t->Courts->ItemByID(Field(Q, "court").AsInteger()));
        item->FStartTime = Field(Q, "starttime").AsDateTime();
        item->FEndTime = Field(Q, "endtime").AsDateTime();
    });
}

// ---- row saves and deletes

void TDM::SaveOrderOfPlay(TOrderOfPlay* OrderOfPlay)
{
    TOrderOfPlay* oop = OrderOfPlay;
    oop->SetID(SaveRow(QStringLiteral("select * from orderofplay where id= "), oop->ID(), [&](TDBQuery& row) {
        SetFieldReference(Field(row, "day"), oop->FTournamentDay);
        SetFieldInteger(Field(row, "numrounds"), oop->FNumRounds);
        SetFieldDateTime(Field(row, "released"), oop->FReleased);
        SetFieldString(Field(row, "text1"), oop->FText1);
        SetFieldString(Field(row, "text2"), oop->FText2);
        SetFieldString(Field(row, "text3"), oop->FText3);
        SetFieldString(Field(row, "headertext"), oop->FHeaderText);
        SetFieldInteger(Field(row, "maxroundsperpage"), oop->FMaxRoundsPerPage);
        SetFieldInteger(Field(row, "maxcourtsperpage"), oop->FMaxCourtsPerPage);
        SetFieldBoolean(Field(row, "landscape"), oop->FLandscape);
        SetFieldInteger(Field(row, "headertextcolor"), int(oop->FHeaderTextColor));
        SetFieldBoolean(Field(row, "locked"), oop->FLocked);
    }));

    // The court rows mirror the court list after every save: all go, then one per court in list order.
    TDBQuery courts(&ADOConnection1);
    courts.SetSQL(QStringLiteral("select * from orderofplaycourt where orderofplay= ") + QString::number(oop->ID()));
    courts.Open();
    while (!courts.IsEmpty())
        courts.Delete();
    for (int i = 0; i < oop->FCourts->Count(); ++i) {
        courts.Append();
        SetFieldInteger(Field(courts, "orderofplay"), oop->ID());
        SetFieldInteger(Field(courts, "court"), oop->FCourts->Get(i)->ID());
        SetFieldInteger(Field(courts, "sortorder"), i + 1);
        courts.Post();
    }
}

void TDM::DeleteOrderOfPlay(TOrderOfPlay* OrderOfPlay)
{
    DeleteRow(QStringLiteral("delete from orderofplay where id= "), OrderOfPlay->ID());
}

void TDM::SaveOrderOfPlayItem(TOrderOfPlayItem* Item)
{
    Item->SetID(SaveRow(QStringLiteral("select * from orderofplayitem where id= "), Item->ID(), [&](TDBQuery& row) {
        SetFieldReference(Field(row, "orderofplay"), Item->FOrderOfPlay);
        SetFieldInteger(Field(row, "planning"), Item->FPlanning);
        SetFieldReference(Field(row, "match"), Item->FMatch);
        SetFieldString(Field(row, "freetext"), Item->FText);
        SetFieldDateTime(Field(row, "time"), Item->FTime);
        SetFieldInteger(Field(row, "orderofplaytype"), Item->FOrderOfPlayType);
        SetFieldBoolean(Field(row, "tofinish"), Item->FToFinish);
    }));
}

void TDM::DeleteOrderOfPlayItem(TOrderOfPlayItem* Item)
{
    DeleteRow(QStringLiteral("delete from orderofplayitem where id= "), Item->ID());
}

void TDM::SaveTournamentSchedule(TTournamentSchedule* Schedule)
{
    Schedule->SetID(
        SaveRow(QStringLiteral("select * from tournamentschedule where id= "), Schedule->ID(), [&](TDBQuery& row) {
            SetFieldReference(Field(row, "tournamentday"), Schedule->FTournamentDay);
            SetFieldReference(Field(row, "location"), Schedule->FLocation);
            SetFieldReference(Field(row, "match"), Schedule->FMatch);
            SetFieldInteger(Field(row, "matchfilter"), Schedule->FMatchFilter);
            SetFieldInteger(Field(row, "matchorder"), Schedule->FMatchOrder);
            SetFieldInteger(Field(row, "sortorder"), Schedule->FSortOrder);
        }));
}

void TDM::DeleteTournamentSchedule(TTournamentSchedule* Schedule)
{
    DeleteRow(QStringLiteral("delete from tournamentschedule where id= "), Schedule->ID());
}

// The event-schedule tables keep their times as the plain day count with its fraction.

void TDM::SaveEventSchedule(TEventSchedule* Schedule)
{
    Schedule->SetID(SaveRow(QStringLiteral("select * from eventschedule where id= "), Schedule->ID(), [&](TDBQuery& row) {
        SetFieldReference(Field(row, "day"), Schedule->FTournamentDay);
        SetFieldInteger(Field(row, "numcourts"), Schedule->FNumCourts);
    }));
}

void TDM::DeleteEventSchedule(TEventSchedule* Schedule)
{
    DeleteRow(QStringLiteral("delete from eventschedule where id= "), Schedule->ID());
}

void TDM::SaveEventScheduleBlock(TEventScheduleBlock* Block)
{
    Block->SetID(SaveRow(QStringLiteral("select * from eventscheduleblock where id= "), Block->ID(), [&](TDBQuery& row) {
        SetFieldReference(Field(row, "eventschedule"), Block->FEventSchedule);
        SetFieldFloat(Field(row, "starttime"), Block->FStartTime);
        SetFieldFloat(Field(row, "weighstart"), Block->FWeighStart);
        SetFieldFloat(Field(row, "weighfinish"), Block->FWeighFinish);
    }));
}

void TDM::DeleteEventScheduleBlock(TEventScheduleBlock* Block)
{
    DeleteRow(QStringLiteral("delete from eventscheduleblock where id= "), Block->ID());
}

void TDM::SaveEventScheduleItem(TEventScheduleItem* Item)
{
    Item->SetID(SaveRow(QStringLiteral("select * from eventscheduleitem where id= "), Item->ID(), [&](TDBQuery& row) {
        SetFieldReference(Field(row, "block"), Item->FBlock);
        SetFieldReference(Field(row, "court"), Item->FCourt);
        SetFieldFloat(Field(row, "starttime"), Item->FStartTime);
        SetFieldFloat(Field(row, "endtime"), Item->FEndTime);
    }));
}

void TDM::DeleteEventScheduleItem(TEventScheduleItem* Item)
{
    DeleteRow(QStringLiteral("delete from eventscheduleitem where id= "), Item->ID());
}

// ---- batch writers of the commit

void TDM::WriteOrderOfPlayItemBatch(TOrderOfPlayItemList& List)
{
    WriteBatch<TOrderOfPlayItem>(
        QStringLiteral("orderofplayitem"),
        {QStringLiteral("orderofplay"), QStringLiteral("planning"), QStringLiteral("match"), QStringLiteral("freetext"),
         QStringLiteral("time"), QStringLiteral("orderofplaytype"), QStringLiteral("tofinish")},
        List, [](TOrderOfPlayItem* item, TDBCommand& c) {
            BindReference(Param(c, "@orderofplay"), item->FOrderOfPlay);
            Param(c, "@planning").SetAsInteger(item->FPlanning);
            BindReference(Param(c, "@match"), item->FMatch);
            Param(c, "@freetext").SetAsString(item->FText);
            Param(c, "@time").SetAsDateTime(item->FTime);
            Param(c, "@orderofplaytype").SetAsInteger(item->FOrderOfPlayType);
            Param(c, "@tofinish").SetAsBoolean(item->FToFinish);
        });
}

void TDM::WriteTournamentScheduleBatch(TTournamentScheduleList& List)
{
    WriteBatch<TTournamentSchedule>(
        QStringLiteral("tournamentschedule"),
        {QStringLiteral("tournamentday"), QStringLiteral("location"), QStringLiteral("match"),
         QStringLiteral("matchfilter"), QStringLiteral("matchorder"), QStringLiteral("sortorder")},
        List, [](TTournamentSchedule* row, TDBCommand& c) {
            BindReference(Param(c, "@tournamentday"), row->FTournamentDay);
            BindReference(Param(c, "@location"), row->FLocation);
            BindReference(Param(c, "@match"), row->FMatch);
            Param(c, "@matchfilter").SetAsInteger(row->FMatchFilter);
            Param(c, "@matchorder").SetAsInteger(row->FMatchOrder);
            Param(c, "@sortorder").SetAsInteger(row->FSortOrder);
        });
}
