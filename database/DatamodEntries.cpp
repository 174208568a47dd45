// The entry tables of a tournament file: entries, their places in stages, online entry requests, the
// entry form and the players' answers to it.
#include "database/Datamod.h"
#include "database/IdIndex.h"
#include "database/OrvaneDBTools.h"
#include "database/RowFields.h"
#include "model/OrvaneTournament.h"

#include <map>
#include <vector>

namespace {

// How the entry writer of the commit binds one column of the entry table.
struct TEntryColumn {
    // Does double duty: it is the column's name in the entry table and, with an @ in front, the
    // name of its parameter in the statement.
    const char* Name;
    // A plain function pointer, so a lambda in the table may not capture anything; whatever it
    // writes has to come from the entry or be a constant.
    void (*Bind)(const TEntry* entry, TDBParameter& param);
};

// The order of the rows is the column order of a complete write. The entrylist row ignores the
// entry and binds 1, as SaveEntry does too. A new row here is picked up by eltComplete at once,
// while the narrow list types need the name added in EntryListColumns.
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

// Returns a reference into the static table, which is why WriteEntryBatch can keep pointers to the
// result between calls. The comparison respects case: protectedrankingD must be written with its
// capital D.
const TEntryColumn& EntryColumn(const QString& name)
{
    for (const TEntryColumn& column : EntryColumns)
        if (name == QLatin1String(column.Name))
            return column;
    // Reached when EntryListColumns names a column the table lacks. The error shows up when that
    // list type is first written, not at program start, because the names are resolved then.
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

// The columns a list type writes, in statement order. A narrow type leaves the other columns as they
// are (on an insert: at the table's defaults).
QStringList EntryListColumns(TEntryListType listType)
{
    // The narrow types return from inside the switch. eltComplete breaks out of it to the code
    // below, and so would a list type added to the enum without a case here: it would write the
    // whole table of columns.
    switch (listType) {
    case eltImport:
        // An import sets the entry type but not the sign-in or the entered mark, so for an
        // existing row those keep the values in the file.
        return ColumnNames({"event", "player1", "player2", "entrytype", "entrylist", "accepttype", "acceptposition"});
    case eltQVFImport:
        // Unlike eltImport this leaves out entrytype and brings in the order, the sign-in, the
        // first protected ranking and the entered mark.
        return ColumnNames({"event", "player1", "player2", "qvforder", "entrylist", "signedin", "accepttype",
                            "acceptposition", "protectedranking", "entered"});
    case eltAcceptance:
        // Event and players are absent, so a write of this type cannot change who is entered or
        // where, even if the model's entry differs from the file.
        return ColumnNames({"entrylist", "accepttype", "acceptposition"});
    case eltStatusListType:
        return ColumnNames({"entrylist"});
    case eltSignIn:
        return ColumnNames({"signedin", "signedinconsolation"});
    case eltEvent:
        return ColumnNames({"event"});
    case eltComplete:
        break;
    }
    // Built from the table itself rather than from a second list of names, so a complete write
    // cannot fall behind when a column is added there.
    QStringList columns;
    for (const TEntryColumn& column : EntryColumns)
        columns << QString::fromLatin1(column.Name);
    return columns;
}

} // namespace

// ---- load steps

void TDM::LoadEntryFormItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // LoadPlayerEntryFormItems looks these items up by id, so this step has to come before it. The
    // field type is taken as a bare number, without a range check like the one for draw types.
    LoadRows(Q, QStringLiteral("select * from entryformitem"), [&] {
        TEntryFormItem* item = t->EntryFormItems->Add();
        item->SetID(FieldOf(Q, "id").AsInteger());
        item->FFieldName = FieldOf(Q, "fieldname").AsString();
        item->FFieldType = FieldOf(Q, "fieldtype").AsInteger();
        item->FDisplayOrder = FieldOf(Q, "displayorder").AsInteger();
        item->FFee = FieldOf(Q, "fee").AsCurrency();
        item->FMandatory = FieldOf(Q, "mandatory").AsBoolean();
    });
}

void TDM::LoadEntries(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // The index is made from the player list before the first row is read, so the players must be
    // loaded already. Events and teams are looked up in their own lists and must be there as well.
    const TIdIndex<TPlayer> players(*t->Players);
    TRowFields field(Q);
    StreamRows(Q, QStringLiteral("select * from entry"), [&] {
        // The entry joins the list before it is known whether its player exists, which is why the
        // branch for a missing player has to take it out again.
        TEntry* entry = t->Entries->Add();
        // The id is given last, so that nothing the reading below sets off writes a half-read row.
        const int id = field("id").AsInteger();
        entry->SetEvent(t->Events->ItemByID(field("event").AsInteger()));
        const int player1 = field("player1").AsInteger();
        // The entry of a team event is the team's; persons and teams share the player table's ids.
        TPlayer* first = players.Find(player1);
        // Players are tried first, then teams. With player1 = 40 and no player 40, team 40 becomes
        // the first player, held through the same TPlayer pointer. Both lookups have to fail
        // before the row counts as having no player.
        if (!first)
            first = t->Teams->ItemByID(player1);
        if (!first) {
            // An entry without its player is of no use; the model removes it from the file too.
            entry->SetID(id);
            // The id was set just above because DeleteEntry finds the row by id; without it the
            // delete could not name the row in the file.
            entry->Delete();
            // Leaves the lambda for this row alone, skipping the remaining fields of the removed
            // entry.
            return;
        }
        // A partner with the same id as the first player is dropped: a row with 7 and 7 becomes an
        // entry of player 7 alone. The partner is searched among the players and not among the
        // teams, so a team entry gets no second team.
        const int player2 = field("player2").AsInteger();
        // The stored order stands: the partner order rules were applied when the pair was made, and
        // any other order is one the user chose by switching the partners.
        entry->SetPlayersAsStored(first, player2 != player1 ? players.Find(player2) : nullptr);
        entry->FPartnerWanted = field("partnerwanted").AsBoolean();
        entry->SetEntryType(field("entrytype").AsInteger());
        entry->FOnlinePartner = field("onlinepartner").AsString();
        entry->FWithDrawDate = field("withdrawdate").AsDateTime();
        entry->FWithDrawReason = field("withdrawreason").AsString();
        entry->FAcceptTieBreak = field("accepttb").AsInteger();
        entry->FSeedTieBreak = field("seedtb").AsInteger();
        entry->FQSeedTieBreak = field("qseedtb").AsInteger();
        entry->FCSeedTieBreak = field("cseedtb").AsInteger();
        entry->FLuckyLoserTieBreak = field("lltb").AsInteger();
        entry->FSignedIn = field("signedin").AsInteger();
        entry->FSignedInConsolation = field("signedinconsolation").AsInteger();
        entry->FEntered = field("entered").AsBoolean();
        entry->FAcceptType = field("accepttype").AsInteger();
        entry->FAcceptPosition = field("acceptposition").AsInteger();
        entry->FQVFOrder = field("qvforder").AsInteger();
        entry->FProtectedRanking1 = field("protectedranking").AsBoolean();
        entry->FProtectedRanking2 = field("protectedranking2").AsBoolean();
        entry->FProtectedRanking1D = field("protectedrankingD").AsBoolean();
        entry->FProtectedRanking2D = field("protectedranking2D").AsBoolean();
        entry->FChip = field("chip").AsInteger();
        entry->FQChip = field("qchip").AsInteger();
        entry->FPlayUp = field("playup").AsBoolean();
        entry->FRecentForm = field("recentform").AsInteger();
        // The complete commit leaves these two columns out, so what is read here is what SaveEntry
        // last put there or what the row had from elsewhere.
        entry->FValidationStatus = field("validationstatus").AsInteger();
        entry->FValidationMessage = field("validationmessage").AsString();
        entry->SetID(id);
    });
}

void TDM::LoadStageEntries(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // The entries are indexed once up front, so LoadEntries must have finished before this step.
    // The stages are needed too, for the lookup by id below.
    const TIdIndex<TEntry> entries(*t->Entries);
    TRowFields field(Q);
    StreamRows(Q, QStringLiteral("select * from stageentry"), [&] {
        TStageEntry* stageEntry = t->StageEntries->Add();
        stageEntry->SetID(field("id").AsInteger());
        stageEntry->SetEntry(entries.Find(field("entry").AsInteger()));
        stageEntry->SetStage(t->Stages->ItemByID(field("stage").AsInteger()));
        stageEntry->FSeed1 = field("seed1").AsInteger();
        stageEntry->FSeed2 = field("seed2").AsInteger();
        stageEntry->FStatus = field("status").AsInteger();
        stageEntry->FChip = field("chip").AsInteger();
        stageEntry->FSeedTB = field("seedtb").AsInteger();
    });
}

void TDM::LoadOnlineEntries(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // Player and event become objects, so their lists must be filled first. The partner stays as
    // the text and member id of the request and is not matched with a player here.
    LoadRows(Q, QStringLiteral("select * from onlineentry"), [&] {
        TOnlineEntry* onlineEntry = t->OnlineEntries->Add();
        onlineEntry->SetID(FieldOf(Q, "id").AsInteger());
        onlineEntry->SetPlayer(t->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        onlineEntry->SetEvent(t->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        onlineEntry->FPartner = FieldOf(Q, "partner").AsString();
        onlineEntry->FPartnerMemberID = FieldOf(Q, "partnermemberid").AsString();
    });
}

void TDM::LoadPlayerEntryFormItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // Each row ties one player to one form item. A row with playerid 5, entryformitemid 3 and
    // quantity 2 becomes a choice of 2 for item 3 by player 5, provided both lists are loaded
    // before this step.
    LoadRows(Q, QStringLiteral("select * from playerentryformitem"), [&] {
        TPlayerEntryFormItem* choice = t->PlayerEntryFormItems->Add();
        choice->SetID(FieldOf(Q, "id").AsInteger());
        choice->SetPlayer(t->Players->ItemByID(FieldOf(Q, "playerid").AsInteger()));
        choice->SetEntryFormItem(t->EntryFormItems->ItemByID(FieldOf(Q, "entryformitemid").AsInteger()));
        choice->FQuantity = FieldOf(Q, "quantity").AsInteger();
        choice->FText = FieldOf(Q, "textvalue").AsString();
    });
}

// ---- row saves and deletes

void TDM::SaveEntry(TEntry* AEntry)
{
    // The entry type is written by the commit's writer only; the validation only by this save.
    AEntry->SetID(SaveRow(QStringLiteral("select * from entry where id= "), AEntry->ID(), [&](TDBQuery& r) {
        // No check for an event is made here: an entry without one is still saved, whereas
        // WriteEntryBatch passes it over.
        SetFieldReference(FieldOf(r, "player1"), AEntry->FPlayer1);
        SetFieldReference(FieldOf(r, "player2"), AEntry->FPlayer2);
        SetFieldReference(FieldOf(r, "event"), AEntry->FEvent);
        // A constant, not a field of the entry; LoadEntries does not read the column back.
        // EntryColumns binds the same 1, so the two must change together.
        SetFieldInteger(FieldOf(r, "entrylist"), 1);
        SetFieldBoolean(FieldOf(r, "partnerwanted"), AEntry->FPartnerWanted);
        SetFieldString(FieldOf(r, "onlinepartner"), AEntry->FOnlinePartner);
        SetFieldDateTime(FieldOf(r, "withdrawdate"), AEntry->FWithDrawDate);
        SetFieldString(FieldOf(r, "withdrawreason"), AEntry->FWithDrawReason);
        SetFieldInteger(FieldOf(r, "signedin"), AEntry->FSignedIn);
        SetFieldInteger(FieldOf(r, "signedinconsolation"), AEntry->FSignedInConsolation);
        SetFieldInteger(FieldOf(r, "accepttb"), AEntry->FAcceptTieBreak);
        SetFieldInteger(FieldOf(r, "seedtb"), AEntry->FSeedTieBreak);
        SetFieldInteger(FieldOf(r, "qseedtb"), AEntry->FQSeedTieBreak);
        SetFieldInteger(FieldOf(r, "cseedtb"), AEntry->FCSeedTieBreak);
        SetFieldInteger(FieldOf(r, "lltb"), AEntry->FLuckyLoserTieBreak);
        SetFieldBoolean(FieldOf(r, "entered"), AEntry->FEntered);
        SetFieldInteger(FieldOf(r, "accepttype"), AEntry->FAcceptType);
        SetFieldInteger(FieldOf(r, "acceptposition"), AEntry->FAcceptPosition);
        SetFieldInteger(FieldOf(r, "qvforder"), AEntry->FQVFOrder);
        // Column and field names do not line up exactly: the column without a number belongs to
        // FProtectedRanking1, and protectedrankingD to FProtectedRanking1D. LoadEntries and
        // EntryColumns use the same pairing, and a swap in one place would exchange the marks on
        // the next load.
        SetFieldBoolean(FieldOf(r, "protectedranking"), AEntry->FProtectedRanking1);
        SetFieldBoolean(FieldOf(r, "protectedranking2"), AEntry->FProtectedRanking2);
        SetFieldBoolean(FieldOf(r, "protectedrankingD"), AEntry->FProtectedRanking1D);
        SetFieldBoolean(FieldOf(r, "protectedranking2D"), AEntry->FProtectedRanking2D);
        SetFieldInteger(FieldOf(r, "chip"), AEntry->FChip);
        SetFieldInteger(FieldOf(r, "qchip"), AEntry->FQChip);
        SetFieldBoolean(FieldOf(r, "playup"), AEntry->FPlayUp);
        SetFieldInteger(FieldOf(r, "recentform"), AEntry->FRecentForm);
        SetFieldInteger(FieldOf(r, "validationstatus"), AEntry->FValidationStatus);
        SetFieldString(FieldOf(r, "validationmessage"), AEntry->FValidationMessage);
    }));
}

void TDM::DeleteEntry(TEntry* AEntry)
{
    // Works from the id alone, so the entry must have its file id by now. Rows of stageentry that
    // refer to the entry are not touched by this statement.
    DeleteRow(QStringLiteral("delete from entry where id= "), AEntry->ID());
}

void TDM::SaveStageEntry(TStageEntry* AStageEntry)
{
    AStageEntry->SetID(
        SaveRow(QStringLiteral("select * from stageentry where id= "), AStageEntry->ID(), [&](TDBQuery& r) {
            // The entry and the stage are stored as ids, so both should have been saved before the
            // stage entry. The same columns are named in WriteStageEntryBatch and
            // LoadStageEntries; a new one belongs in all three.
            SetFieldReference(FieldOf(r, "entry"), AStageEntry->FEntry);
            SetFieldReference(FieldOf(r, "stage"), AStageEntry->FStage);
            SetFieldInteger(FieldOf(r, "seed1"), AStageEntry->FSeed1);
            SetFieldInteger(FieldOf(r, "seed2"), AStageEntry->FSeed2);
            SetFieldInteger(FieldOf(r, "status"), AStageEntry->FStatus);
            SetFieldInteger(FieldOf(r, "chip"), AStageEntry->FChip);
            SetFieldInteger(FieldOf(r, "seedtb"), AStageEntry->FSeedTB);
        }));
}

void TDM::DeleteStageEntry(TStageEntry* AStageEntry)
{
    DeleteRow(QStringLiteral("delete from stageentry where id= "), AStageEntry->ID());
}

void TDM::SaveOnlineEntry(TOnlineEntry* AOnlineEntry)
{
    // An id above 0 means the record already has a row. Zero or a negative id takes the insert
    // path further down.
    if (AOnlineEntry->ID() > 0) {
        // A changed record writes only what changed.
        AOnlineEntry->SetID(
            SaveRow(QStringLiteral("select * from onlineentry where id= "), AOnlineEntry->ID(), [&](TDBQuery& r) {
                SetFieldReference(FieldOf(r, "player"), AOnlineEntry->FPlayer);
                SetFieldReference(FieldOf(r, "event"), AOnlineEntry->FEvent);
                SetFieldString(FieldOf(r, "partner"), AOnlineEntry->FPartner);
                SetFieldString(FieldOf(r, "partnermemberid"), AOnlineEntry->FPartnerMemberID);
            }));
        return;
    }
    // A new one is made for each doubles line an online entries download takes in, one after the other: inserted
    // through a statement kept prepared, as the batch writers insert (the same text, sized columns cut to their
    // size), not by a row opened, written and read back, which prepared three statements every time. A refusal
    // raises to the caller.
    static const QStringList columns = {QStringLiteral("player"), QStringLiteral("event"), QStringLiteral("partner"),
                                        QStringLiteral("partnermemberid")};
    // The column names are built once and give the insert text, by which BatchCommand finds its
    // command. Because the command is kept between calls, it may still hold the values of the
    // previous record: each of the four parameters has to be bound again before it runs.
    TDBCommand& insert = BatchCommand(BatchTexts(QStringLiteral("onlineentry"), columns).Insert);
    BindReference(ParamOf(insert, "@player"), AOnlineEntry->FPlayer);
    BindReference(ParamOf(insert, "@event"), AOnlineEntry->FEvent);
    ParamOf(insert, "@partner").SetAsString(AOnlineEntry->FPartner);
    ParamOf(insert, "@partnermemberid").SetAsString(AOnlineEntry->FPartnerMemberID);
    // If the insert raises, the id below is never set. The record keeps its id of 0 or less, and
    // another save would try the insert again.
    insert.Execute();
    // @@IDENTITY gives the last identity value made on the connection, whatever the table. The
    // query must therefore follow the insert directly on that same connection; another insert
    // between the two would hand this record a foreign id.
    AOnlineEntry->SetID(BatchCommand(QStringLiteral("SELECT @@IDENTITY;")).ExecuteScalar().toInt());
}

void TDM::DeleteOnlineEntry(TOnlineEntry* AOnlineEntry)
{
    DeleteRow(QStringLiteral("delete from onlineentry where id= "), AOnlineEntry->ID());
}

void TDM::SaveEntryFormItem(TEntryFormItem* AItem)
{
    // The fee goes through the currency setter to match AsCurrency in LoadEntryFormItems. The
    // returned id matters to the players' answers, which refer to the form item by it.
    AItem->SetID(SaveRow(QStringLiteral("select * from entryformitem where id= "), AItem->ID(), [&](TDBQuery& r) {
        SetFieldString(FieldOf(r, "fieldname"), AItem->FFieldName);
        SetFieldInteger(FieldOf(r, "displayorder"), AItem->FDisplayOrder);
        SetFieldInteger(FieldOf(r, "fieldtype"), AItem->FFieldType);
        SetFieldCurrency(FieldOf(r, "fee"), AItem->FFee);
        SetFieldBoolean(FieldOf(r, "mandatory"), AItem->FMandatory);
    }));
}

void TDM::DeleteEntryFormItem(TEntryFormItem* AItem)
{
    // Removes the form item's row alone; answers in playerentryformitem that point to it are not
    // part of this statement.
    DeleteRow(QStringLiteral("delete from entryformitem where id= "), AItem->ID());
}

void TDM::SavePlayerEntryFormItem(TPlayerEntryFormItem* AItem)
{
    // Player and form item are written as ids, so both need theirs before the answer is saved.
    // WritePlayerEntryFormItemBatch writes the same four columns for a whole list.
    AItem->SetID(SaveRow(QStringLiteral("select * from playerentryformitem where id= "), AItem->ID(), [&](TDBQuery& r) {
        SetFieldReference(FieldOf(r, "playerid"), AItem->FPlayer);
        SetFieldReference(FieldOf(r, "entryformitemid"), AItem->FEntryFormItem);
        SetFieldInteger(FieldOf(r, "quantity"), AItem->FQuantity);
        SetFieldString(FieldOf(r, "textvalue"), AItem->FText);
    }));
}

void TDM::DeletePlayerEntryFormItem(TPlayerEntryFormItem* AItem)
{
    DeleteRow(QStringLiteral("delete from playerentryformitem where id= "), AItem->ID());
}

// ---- writers of the commit

void TDM::WriteEntryBatch(TEntryList& AList, TEntryListType AListType)
{
    // The binders with their parameter names, made once per list type (a take-in commits each record on its
    // own) and per thread, as the connections are.
    struct TEntryBinders {
        // Runs parallel to Binders, in the same order: the names go into the statement, the
        // binders supply the values.
        QStringList Columns;
        // Points into the static EntryColumns table, so the pointers stay good for as long as the
        // program runs. The parameter name is stored ready-made to spare joining it again for each
        // entry.
        std::vector<std::pair<const TEntryColumn*, QString>> Binders;
    };
    // One map for each thread, so it needs no lock. The key is the list type as a number.
    thread_local std::map<int, TEntryBinders> kept;
    auto found = kept.find(int(AListType));
    // For eltSignIn the first call on a thread makes the columns signedin and signedinconsolation
    // with the parameters @signedin and @signedinconsolation; later calls find them in the map.
    if (found == kept.end()) {
        TEntryBinders made;
        made.Columns = EntryListColumns(AListType);
        for (const QString& name : made.Columns)
            made.Binders.emplace_back(&EntryColumn(name), QLatin1Char('@') + name);
        // Stored only once complete: if EntryColumn raises on an unknown name, the map stays as it
        // was and the next call starts afresh.
        found = kept.emplace(int(AListType), std::move(made)).first;
    }
    // References into the map remain valid when other list types are added, because std::map does
    // not move its elements.
    const QStringList& columns = found->second.Columns;
    const auto& binders = found->second.Binders;
    // An entry without an event is not written at all, and keeps its id.
    TEntryList withEvent;
    // The filter holds for every list type, also for those such as eltSignIn that do not write the
    // event column at all.
    for (TEntry* entry : AList)
        if (entry->FEvent)
            withEvent.Add(entry);
    // The binder fills exactly the parameters of the chosen list type, found by name. What the
    // narrow types leave out is never touched in the command.
    WriteBatch<TEntry>(QStringLiteral("entry"), columns, withEvent, [&](TEntry* entry, TDBCommand& command) {
        for (const auto& [column, param] : binders)
            column->Bind(entry, command.ParamByName(param));
    });
}

void TDM::WriteStageEntryBatch(TStageEntryList& AList)
{
    // Seedtb comes before chip here and after it in SaveStageEntry. That makes no difference, as
    // values are bound by parameter name and not by position; what counts is that each listed
    // column has its binding below.
    WriteBatch<TStageEntry>(QStringLiteral("stageentry"),
                            {QStringLiteral("entry"), QStringLiteral("stage"), QStringLiteral("seed1"),
                             QStringLiteral("seed2"), QStringLiteral("status"), QStringLiteral("seedtb"),
                             QStringLiteral("chip")},
                            AList, [](TStageEntry* stageEntry, TDBCommand& c) {
                                BindReference(ParamOf(c, "@entry"), stageEntry->FEntry);
                                BindReference(ParamOf(c, "@stage"), stageEntry->FStage);
                                ParamOf(c, "@seed1").SetAsInteger(stageEntry->FSeed1);
                                ParamOf(c, "@seed2").SetAsInteger(stageEntry->FSeed2);
                                ParamOf(c, "@status").SetAsInteger(stageEntry->FStatus);
                                ParamOf(c, "@seedtb").SetAsInteger(stageEntry->FSeedTB);
                                ParamOf(c, "@chip").SetAsInteger(stageEntry->FChip);
                            });
}

void TDM::WritePlayerEntryFormItemBatch(TPlayerEntryFormItemList& AList)
{
    // Here too the list and the binder belong together: a column added to one needs its @
    // parameter in the other, and a counterpart in SavePlayerEntryFormItem and the load step.
    WriteBatch<TPlayerEntryFormItem>(QStringLiteral("playerentryformitem"),
                                     {QStringLiteral("playerid"), QStringLiteral("entryformitemid"),
                                      QStringLiteral("quantity"), QStringLiteral("textvalue")},
                                     AList, [](TPlayerEntryFormItem* choice, TDBCommand& c) {
                                         BindReference(ParamOf(c, "@playerid"), choice->FPlayer);
                                         BindReference(ParamOf(c, "@entryformitemid"), choice->FEntryFormItem);
                                         ParamOf(c, "@quantity").SetAsInteger(choice->FQuantity);
                                         ParamOf(c, "@textvalue").SetAsString(choice->FText);
                                     });
}
