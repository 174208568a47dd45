// The entry tables of a tournament file: entries, their places in stages, online entry requests, the
// entry form and the players' answers to it.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

namespace {

TDBField& Col(TDBDataSet& row, const char* name)
{
    return row.FieldByName(QString::fromLatin1(name));
}

// How the entry writer of the commit binds one column of the entry table.
struct TEntryColumn {
    const char* Name;
    void (*Bind)(const TEntry* entry, TDBParameter& param);
};

const TEntryColumn EntryColumns[] = {
    {"event", [](const TEntry* e, TDBParameter& p) { TDM::BindReference(p, e->FEvent); }},
    {"player1", [](const TEntry* e, TDBParameter& p) { TDM::BindReference(p, e->FPlayer1); }},
    {"player2", [](const TEntry* e, TDBParameter& p) { TDM::BindReference(p, e->FPlayer2); }},
    {"entrylist", [](const TEntry*, TDBParameter& p) { p.SetAsInteger(1); }},
    {"partnerwanted", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FPartnerWanted); }},
    {"entrytype", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FEntryType); }},
    {"onlinepartner", [](const TEntry* e, TDBParameter& p) { p.SetAsString(e->FOnlinePartner); }},
    {"withdrawdate", [](const TEntry* e, TDBParameter& p) { p.SetAsDateTime(e->FWithDrawDate); }},
    {"withdrawreason", [](const TEntry* e, TDBParameter& p) { p.SetAsString(e->FWithDrawReason); }},
    {"signedin", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FSignedIn); }},
    {"signedinconsolation", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FSignedInConsolation); }},
    {"accepttb", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FAcceptTieBreak); }},
    {"seedtb", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FSeedTieBreak); }},
    {"qseedtb", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FQSeedTieBreak); }},
    {"cseedtb", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FCSeedTieBreak); }},
    {"lltb", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FLuckyLoserTieBreak); }},
    {"entered", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FEntered); }},
    {"accepttype", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FAcceptType); }},
    {"acceptposition", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FAcceptPosition); }},
    {"qvforder", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FQVFOrder); }},
    {"protectedranking", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FProtectedRanking1); }},
    {"protectedranking2", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FProtectedRanking2); }},
    {"protectedrankingD", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FProtectedRanking1D); }},
    {"protectedranking2D", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FProtectedRanking2D); }},
    {"chip", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FChip); }},
    {"qchip", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FQChip); }},
    {"playup", [](const TEntry* e, TDBParameter& p) { p.SetAsBoolean(e->FPlayUp); }},
    {"recentform", [](const TEntry* e, TDBParameter& p) { p.SetAsInteger(e->FRecentForm); }},
};

const TEntryColumn& EntryColumn(const QString& name)
{
    for (const TEntryColumn& column : EntryColumns)
        if (name == QLatin1String(column.Name))
            return column;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

// The columns a list type writes, in statement order. A narrow type leaves the other columns as they
// are (on an insert: at the table's defaults).
QStringList EntryListColumns(TEntryListType listType)
{
    const auto list = [](std::initializer_list<const char*> names) {
        QStringList columns;
        for (const char* name : names)
            columns << QString::fromLatin1(name);
        return columns;
    };
    switch (listType) {
    case eltImport:
        return list({"event", "player1", "player2", "entrytype", "entrylist", "accepttype", "acceptposition"});
    case eltQVFImport:
        return list({"event", "player1", "player2", "qvforder", "entrylist", "signedin", "accepttype",
                     "acceptposition", "protectedranking", "entered"});
    case eltAcceptance:
        return list({"entrylist", "accepttype", "acceptposition"});
    case eltStatusListType:
        return list({"entrylist"});
    case eltSignIn:
        return list({"signedin", "signedinconsolation"});
    case eltEvent:
        return list({"event"});
    case eltComplete:
        break;
    }
    QStringList columns;
    for (const TEntryColumn& column : EntryColumns)
        columns << QString::fromLatin1(column.Name);
    return columns;
}

} // namespace

void TDM::SetFieldReference(TDBField& field, const TModelItem* item)
{
    if (item)
        SetFieldInteger(field, item->ID());
    else if (!field.IsNull())
        field.Clear();
}

// ---- load steps

void TDM::LoadEntryFormItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from entryformitem"), [&] {
        TEntryFormItem* item = t->EntryFormItems->Add();
        item->SetID(Col(Q, "id").AsInteger());
        item->FFieldName = Col(Q, "fieldname").AsString();
        item->FFieldType = Col(Q, "fieldtype").AsInteger();
        item->FDisplayOrder = Col(Q, "displayorder").AsInteger();
        item->FFee = Col(Q, "fee").AsCurrency();
        item->FMandatory = Col(Q, "mandatory").AsBoolean();
    });
}

void TDM::LoadEntries(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from entry"), [&] {
        TEntry* entry = t->Entries->Add();
        // The id is given last: the pair order of the event may swap the players below, and a stored
        // entry saves itself on a swap, which here would write a row whose other columns are not read
        // yet. The swapped order reaches the file with the entry's next save.
        const int id = Col(Q, "id").AsInteger();
        // The event first: the pair order the player setters apply depends on it.
        entry->SetEvent(t->Events->ItemByID(Col(Q, "event").AsInteger()));
        const int player1 = Col(Q, "player1").AsInteger();
        entry->SetPlayer1(t->Players->ItemByID(player1));
        if (!entry->FPlayer1) {
            // An entry without its player is of no use; the model removes it from the file too.
            entry->SetID(id);
            entry->Delete();
            return;
        }
        const int player2 = Col(Q, "player2").AsInteger();
        if (player2 != player1)
            entry->SetPlayer2(t->Players->ItemByID(player2));
        entry->FPartnerWanted = Col(Q, "partnerwanted").AsBoolean();
        entry->SetEntryType(Col(Q, "entrytype").AsInteger());
        entry->FOnlinePartner = Col(Q, "onlinepartner").AsString();
        entry->FWithDrawDate = Col(Q, "withdrawdate").AsDateTime();
        entry->FWithDrawReason = Col(Q, "withdrawreason").AsString();
        entry->FAcceptTieBreak = Col(Q, "accepttb").AsInteger();
        entry->FSeedTieBreak = Col(Q, "seedtb").AsInteger();
        entry->FQSeedTieBreak = Col(Q, "qseedtb").AsInteger();
        entry->FCSeedTieBreak = Col(Q, "cseedtb").AsInteger();
        entry->FLuckyLoserTieBreak = Col(Q, "lltb").AsInteger();
        entry->FSignedIn = Col(Q, "signedin").AsInteger();
        entry->FSignedInConsolation = Col(Q, "signedinconsolation").AsInteger();
        entry->FEntered = Col(Q, "entered").AsBoolean();
        entry->FAcceptType = Col(Q, "accepttype").AsInteger();
        entry->FAcceptPosition = Col(Q, "acceptposition").AsInteger();
        entry->FQVFOrder = Col(Q, "qvforder").AsInteger();
        entry->FProtectedRanking1 = Col(Q, "protectedranking").AsBoolean();
        entry->FProtectedRanking2 = Col(Q, "protectedranking2").AsBoolean();
        entry->FProtectedRanking1D = Col(Q, "protectedrankingD").AsBoolean();
        entry->FProtectedRanking2D = Col(Q, "protectedranking2D").AsBoolean();
        entry->FChip = Col(Q, "chip").AsInteger();
        entry->FQChip = Col(Q, "qchip").AsInteger();
        entry->FPlayUp = Col(Q, "playup").AsBoolean();
        entry->FRecentForm = Col(Q, "recentform").AsInteger();
        entry->FValidationStatus = Col(Q, "validationstatus").AsInteger();
        entry->FValidationMessage = Col(Q, "validationmessage").AsString();
        entry->SetID(id);
    });
}

void TDM::LoadStageEntries(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from stageentry"), [&] {
        TStageEntry* stageEntry = t->StageEntries->Add();
        stageEntry->SetID(Col(Q, "id").AsInteger());
        stageEntry->SetEntry(t->Entries->ItemByID(Col(Q, "entry").AsInteger()));
        stageEntry->SetStage(t->Stages->ItemByID(Col(Q, "stage").AsInteger()));
        stageEntry->FSeed1 = Col(Q, "seed1").AsInteger();
        stageEntry->FSeed2 = Col(Q, "seed2").AsInteger();
        stageEntry->FStatus = Col(Q, "status").AsInteger();
        stageEntry->FChip = Col(Q, "chip").AsInteger();
        stageEntry->FSeedTB = Col(Q, "seedtb").AsInteger();
    });
}

void TDM::LoadOnlineEntries(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from onlineentry"), [&] {
        TOnlineEntry* onlineEntry = t->OnlineEntries->Add();
        onlineEntry->SetID(Col(Q, "id").AsInteger());
        onlineEntry->SetPlayer(t->Players->ItemByID(Col(Q, "player").AsInteger()));
        onlineEntry->SetEvent(t->Events->ItemByID(Col(Q, "event").AsInteger()));
        onlineEntry->FPartner = Col(Q, "partner").AsString();
        onlineEntry->FPartnerMemberID = Col(Q, "partnermemberid").AsString();
    });
}

void TDM::LoadPlayerEntryFormItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from playerentryformitem"), [&] {
        TPlayerEntryFormItem* choice = t->PlayerEntryFormItems->Add();
        choice->SetID(Col(Q, "id").AsInteger());
        choice->SetPlayer(t->Players->ItemByID(Col(Q, "playerid").AsInteger()));
        choice->SetEntryFormItem(t->EntryFormItems->ItemByID(Col(Q, "entryformitemid").AsInteger()));
        choice->FQuantity = Col(Q, "quantity").AsInteger();
        choice->FText = Col(Q, "textvalue").AsString();
    });
}

// ---- row saves and deletes

void TDM::SaveEntry(TEntry* AEntry)
{
    // The entry type is written by the commit's writer only; the validation only by this save.
    AEntry->SetID(SaveRow(QStringLiteral("select * from entry where id= "), AEntry->ID(), [&](TDBQuery& r) {
        SetFieldReference(Col(r, "player1"), AEntry->FPlayer1);
        SetFieldReference(Col(r, "player2"), AEntry->FPlayer2);
        SetFieldReference(Col(r, "event"), AEntry->FEvent);
        SetFieldInteger(Col(r, "entrylist"), 1);
        SetFieldBoolean(Col(r, "partnerwanted"), AEntry->FPartnerWanted);
        SetFieldString(Col(r, "onlinepartner"), AEntry->FOnlinePartner);
        SetFieldDateTime(Col(r, "withdrawdate"), AEntry->FWithDrawDate);
        SetFieldString(Col(r, "withdrawreason"), AEntry->FWithDrawReason);
        SetFieldInteger(Col(r, "signedin"), AEntry->FSignedIn);
        SetFieldInteger(Col(r, "signedinconsolation"), AEntry->FSignedInConsolation);
        SetFieldInteger(Col(r, "accepttb"), AEntry->FAcceptTieBreak);
        SetFieldInteger(Col(r, "seedtb"), AEntry->FSeedTieBreak);
        SetFieldInteger(Col(r, "qseedtb"), AEntry->FQSeedTieBreak);
        SetFieldInteger(Col(r, "cseedtb"), AEntry->FCSeedTieBreak);
        SetFieldInteger(Col(r, "lltb"), AEntry->FLuckyLoserTieBreak);
        SetFieldBoolean(Col(r, "entered"), AEntry->FEntered);
        SetFieldInteger(Col(r, "accepttype"), AEntry->FAcceptType);
        SetFieldInteger(Col(r, "acceptposition"), AEntry->FAcceptPosition);
        SetFieldInteger(Col(r, "qvforder"), AEntry->FQVFOrder);
        SetFieldBoolean(Col(r, "protectedranking"), AEntry->FProtectedRanking1);
        SetFieldBoolean(Col(r, "protectedranking2"), AEntry->FProtectedRanking2);
        SetFieldBoolean(Col(r, "protectedrankingD"), AEntry->FProtectedRanking1D);
        SetFieldBoolean(Col(r, "protectedranking2D"), AEntry->FProtectedRanking2D);
        SetFieldInteger(Col(r, "chip"), AEntry->FChip);
        SetFieldInteger(Col(r, "qchip"), AEntry->FQChip);
        SetFieldBoolean(Col(r, "playup"), AEntry->FPlayUp);
        SetFieldInteger(Col(r, "recentform"), AEntry->FRecentForm);
        SetFieldInteger(Col(r, "validationstatus"), AEntry->FValidationStatus);
        SetFieldString(Col(r, "validationmessage"), AEntry->FValidationMessage);
    }));
}

void TDM::DeleteEntry(TEntry* AEntry)
{
    DeleteRow(QStringLiteral("delete from entry where id= "), AEntry->ID());
}

void TDM::SaveStageEntry(TStageEntry* AStageEntry)
{
    AStageEntry->SetID(
        SaveRow(QStringLiteral("select * from stageentry where id= "), AStageEntry->ID(), [&](TDBQuery& r) {
            SetFieldReference(Col(r, "entry"), AStageEntry->FEntry);
            SetFieldReference(Col(r, "stage"), AStageEntry->FStage);
            SetFieldInteger(Col(r, "seed1"), AStageEntry->FSeed1);
            SetFieldInteger(Col(r, "seed2"), AStageEntry->FSeed2);
            SetFieldInteger(Col(r, "status"), AStageEntry->FStatus);
            SetFieldInteger(Col(r, "chip"), AStageEntry->FChip);
            SetFieldInteger(Col(r, "seedtb"), AStageEntry->FSeedTB);
        }));
}

void TDM::DeleteStageEntry(TStageEntry* AStageEntry)
{
    DeleteRow(QStringLiteral("delete from stageentry where id= "), AStageEntry->ID());
}

void TDM::SaveOnlineEntry(TOnlineEntry* AOnlineEntry)
{
    AOnlineEntry->SetID(
        SaveRow(QStringLiteral("select * from onlineentry where id= "), AOnlineEntry->ID(), [&](TDBQuery& r) {
            SetFieldReference(Col(r, "player"), AOnlineEntry->FPlayer);
            SetFieldReference(Col(r, "event"), AOnlineEntry->FEvent);
            SetFieldString(Col(r, "partner"), AOnlineEntry->FPartner);
            SetFieldString(Col(r, "partnermemberid"), AOnlineEntry->FPartnerMemberID);
        }));
}

void TDM::DeleteOnlineEntry(TOnlineEntry* AOnlineEntry)
{
    DeleteRow(QStringLiteral("delete from onlineentry where id= "), AOnlineEntry->ID());
}

void TDM::SaveEntryFormItem(TEntryFormItem* AItem)
{
    AItem->SetID(SaveRow(QStringLiteral("select * from entryformitem where id= "), AItem->ID(), [&](TDBQuery& r) {
        SetFieldString(Col(r, "fieldname"), AItem->FFieldName);
        SetFieldInteger(Col(r, "displayorder"), AItem->FDisplayOrder);
        SetFieldInteger(Col(r, "fieldtype"), AItem->FFieldType);
        SetFieldCurrency(Col(r, "fee"), AItem->FFee);
        SetFieldBoolean(Col(r, "mandatory"), AItem->FMandatory);
    }));
}

void TDM::DeleteEntryFormItem(TEntryFormItem* AItem)
{
    DeleteRow(QStringLiteral("delete from entryformitem where id= "), AItem->ID());
}

void TDM::SavePlayerEntryFormItem(TPlayerEntryFormItem* AItem)
{
    AItem->SetID(
        SaveRow(QStringLiteral("select * from playerentryformitem where id= "), AItem->ID(), [&](TDBQuery& r) {
            SetFieldReference(Col(r, "playerid"), AItem->FPlayer);
            SetFieldReference(Col(r, "entryformitemid"), AItem->FEntryFormItem);
            SetFieldInteger(Col(r, "quantity"), AItem->FQuantity);
            SetFieldString(Col(r, "textvalue"), AItem->FText);
        }));
}

void TDM::DeletePlayerEntryFormItem(TPlayerEntryFormItem* AItem)
{
    DeleteRow(QStringLiteral("delete from playerentryformitem where id= "), AItem->ID());
}

// ---- writers of the commit

void TDM::WriteEntryBatch(TEntryList& AList, TEntryListType AListType)
{
    const QStringList columns = EntryListColumns(AListType);
    std::vector<const TEntryColumn*> binders;
    for (const QString& name : columns)
        binders.push_back(&EntryColumn(name));
    // An entry without an event is not written at all, and keeps its id.
    TEntryList withEvent;
    for (TEntry* entry : AList)
        if (entry->FEvent)
            withEvent.Add(entry);
    WriteBatch<TEntry>(QStringLiteral("entry"), columns, withEvent, [&](TEntry* entry, TDBCommand& command) {
        for (const TEntryColumn* column : binders)
            column->Bind(entry, command.ParamByName(QLatin1Char('@') + QString::fromLatin1(column->Name)));
    });
}

void TDM::WriteStageEntryBatch(TStageEntryList& AList)
{
    WriteBatch<TStageEntry>(QStringLiteral("stageentry"),
                            {QStringLiteral("entry"), QStringLiteral("stage"), QStringLiteral("seed1"),
                             QStringLiteral("seed2"), QStringLiteral("status"), QStringLiteral("seedtb"),
                             QStringLiteral("chip")},
                            AList, [](TStageEntry* stageEntry, TDBCommand& c) {
                                BindReference(c.ParamByName(QStringLiteral("@entry")), stageEntry->FEntry);
                                BindReference(c.ParamByName(QStringLiteral("@stage")), stageEntry->FStage);
                                c.ParamByName(QStringLiteral("@seed1")).SetAsInteger(stageEntry->FSeed1);
                                c.ParamByName(QStringLiteral("@seed2")).SetAsInteger(stageEntry->FSeed2);
                                c.ParamByName(QStringLiteral("@status")).SetAsInteger(stageEntry->FStatus);
                                c.ParamByName(QStringLiteral("@seedtb")).SetAsInteger(stageEntry->FSeedTB);
                                c.ParamByName(QStringLiteral("@chip")).SetAsInteger(stageEntry->FChip);
                            });
}

void TDM::WritePlayerEntryFormItemBatch(TPlayerEntryFormItemList& AList)
{
    WriteBatch<TPlayerEntryFormItem>(
        QStringLiteral("playerentryformitem"),
        {QStringLiteral("playerid"), QStringLiteral("entryformitemid"), QStringLiteral("quantity"),
         QStringLiteral("textvalue")},
        AList, [](TPlayerEntryFormItem* choice, TDBCommand& c) {
            BindReference(c.ParamByName(QStringLiteral("@playerid")), choice->FPlayer);
            BindReference(c.ParamByName(QStringLiteral("@entryformitemid")), choice->FEntryFormItem);
            c.ParamByName(QStringLiteral("@quantity")).SetAsInteger(choice->FQuantity);
            c.ParamByName(QStringLiteral("@textvalue")).SetAsString(choice->FText);
        });
}
