// The tables of events and what hangs directly on them: event, stage, ratingsection, replacement and
// eventpart.
#include "database/Datamod.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"

// ---- loading

void TDM::LoadEvents(TDBQuery& Q)
{
    // Runs over the result set twice: the first pass creates one TEvent per row and resolves its
    // references, the second links the parents. Leagues, player levels, para classes, locations,
    // tournament information and both kinds of format have to be in the model beforehand, because
    // a lookup in a list still to be filled would find nothing.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from event"), [&] {
        TEvent* e = t->Events->Add();
        // The id is set straight after Add because the second pass finds the event by it, and so
        // do the loaders of stages, rating sections, event parts and prize money.
        e->SetID(FieldOf(Q, "id").AsInteger());
        e->FName = FieldOf(Q, "name").AsString();
        e->SetLeague(t->Leagues->ItemByID(FieldOf(Q, "league").AsInteger()));
        e->FEventType = FieldOf(Q, "eventtype").AsInteger();
        e->FGender = FieldOf(Q, "gender").AsInteger();
        e->FMinLevel = t->PlayerLevels->ItemByID(FieldOf(Q, "minlevel").AsInteger());
        // The upper level sits in the column level, not in a maxlevel; SaveEvent and
        // WriteEventBatch use the same pair of names, so a change to one has to be made in all
        // three.
        e->FMaxLevel = t->PlayerLevels->ItemByID(FieldOf(Q, "level").AsInteger());
        e->FParaClass = t->ParaClasses->ItemByID(FieldOf(Q, "paraclass").AsInteger());
        e->SetSeparateSeeding(FieldOf(Q, "separateseeding").AsBoolean());
        // A NULL column reads as 0, so an age limit that was never filled in and a stored 0 look
        // the same in the model. The same goes for the draw sizes and the weights below.
        e->FMinAge = FieldOf(Q, "min_age").AsInteger();
        e->FMaxAge = FieldOf(Q, "max_age").AsInteger();
        e->FFee = FieldOf(Q, "fee").AsCurrency();
        e->FAllowOnlineEntry = FieldOf(Q, "allowonlineentry").AsBoolean();
        e->FMainDrawSize = FieldOf(Q, "maindrawsize").AsInteger();
        // Some columns carry other names than their fields: drawcomposition fills
        // FMainDrawComposition, consolation fills FConsolationSize and matchduration fills
        // FContestTime. Search for both names when tracing one of these values through load and
        // save.
        e->FMainDrawComposition = FieldOf(Q, "drawcomposition").AsInteger();
        e->FQualComposition = FieldOf(Q, "qualcomposition").AsInteger();
        e->FMainMaxEntries = FieldOf(Q, "mainmaxentries").AsInteger();
        e->FQualDrawSize = FieldOf(Q, "qualdrawsize").AsInteger();
        e->FQualEndSize = FieldOf(Q, "qualendsize").AsInteger();
        e->FQualMaxEntries = FieldOf(Q, "qualmaxentries").AsInteger();
        e->FConsolationSize = FieldOf(Q, "consolation").AsInteger();
        e->FForeignID = FieldOf(Q, "foreignid").AsString();
        e->FTournamentID = FieldOf(Q, "tournamentid").AsInteger();
        e->FScoringFormat = FieldOf(Q, "scoringformat").AsInteger();
        e->FGrading = FieldOf(Q, "grading").AsInteger();
        e->FSubGrading = FieldOf(Q, "subgrading").AsInteger();
        e->FSubGrading2 = FieldOf(Q, "subgrading2").AsInteger();
        e->FNumRanked = FieldOf(Q, "numranked").AsInteger();
        e->FPoints1 = FieldOf(Q, "points1").AsFloat();
        e->FPoints2 = FieldOf(Q, "points2").AsFloat();
        e->FMaxOnlineEntries = FieldOf(Q, "maxonlineentries").AsInteger();
        e->FMaxReserveEntries = FieldOf(Q, "maxreserveentries").AsInteger();
        e->FMinWeight = FieldOf(Q, "min_weight").AsInteger();
        e->FMaxWeight = FieldOf(Q, "max_weight").AsInteger();
        e->FLocation = t->Locations->ItemByID(FieldOf(Q, "location").AsInteger());
        e->FStartDate = FieldOf(Q, "startdate").AsDateTime();
        e->FEndDate = FieldOf(Q, "enddate").AsDateTime();
        e->FEntryStartDate = FieldOf(Q, "entrystartdate").AsDateTime();
        e->FEntryEndDate = FieldOf(Q, "entryenddate").AsDateTime();
        e->FWithdrawalDate = FieldOf(Q, "withdrawaldate").AsDateTime();
        e->FLTAEntryRestrictions = FieldOf(Q, "ltaentryrestrictions").AsInteger();
        e->FStartTime = FieldOf(Q, "starttime").AsDateTime();
        e->FContestTime = FieldOf(Q, "matchduration").AsInteger();
        // The colour comes from the league, not from the event's row, and SaveEvent has no column
        // for it, so the league has to be set further up. An event whose league id matches nothing
        // has a null FLeague and skips this.
        if (e->FLeague)
            e->FColor = e->FLeague->FColor;
        e->SetTournamentInformation(
            t->TournamentInformations->ItemByID(FieldOf(Q, "tournamentinformationid").AsInteger()));
        e->SetDrawFormat(t->DrawFormats->ItemByID(FieldOf(Q, "drawformat").AsInteger()));
        e->SetLeagueScoringFormat(t->LeagueScoringFormats->ItemByID(FieldOf(Q, "leaguescoringformat").AsInteger()));
        e->FSortOrder = FieldOf(Q, "sortorder").AsInteger();
    });
    // The parent may stand in a later row than its child, so parents are resolved once all events exist.
    for (Q.First(); !Q.Eof(); Q.Next())
        if (TEvent* e = t->Events->ItemByID(FieldOf(Q, "id").AsInteger()))
            e->SetParentEvent(t->Events->ItemByID(FieldOf(Q, "parentevent").AsInteger()));
}

void TDM::LoadStages(TDBQuery& Q)
{
    // Events have to be loaded before this runs: with the event list still empty no stage would
    // find its event, and the check at the end would delete each of them from the model and the
    // file. The scoring formats are looked up here as well, so they come earlier too.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from stage"), [&] {
        TStage* s = t->Stages->Add();
        s->SetID(FieldOf(Q, "id").AsInteger());
        s->FName = FieldOf(Q, "name").AsString();
        s->FStageType = FieldOf(Q, "stagetype").AsInteger();
        s->SetEvent(t->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        // After the type: the alternates and exclude lists force their own order.
        s->SetDisplayOrder(FieldOf(Q, "displayorder").AsInteger());
        s->SetScoringFormat(t->ScoringFormats->ItemByID(FieldOf(Q, "scoringformat").AsInteger()));
        s->SetScoringFormatCons(t->ScoringFormats->ItemByID(FieldOf(Q, "scoringformatcons").AsInteger()));
        // A stage of an event that is gone can never be shown; it goes from the model and the file.
        if (!s->FEvent)
            s->Delete();
    });
}

void TDM::LoadReplacements(TDBQuery& Q)
{
    // Draws and players have to be loaded first. Each of the four player ids is looked up alone,
    // so a row that names just player1 and replacing1 leaves the other two pointers without a
    // player. A replacement whose draw is not found stays in the model; it is not deleted as a
    // stage without its event is.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from replacement"), [&] {
        TReplacement* r = t->Replacements->Add();
        r->SetID(FieldOf(Q, "id").AsInteger());
        r->SetDraw(t->Draws->ItemByID(FieldOf(Q, "draw").AsInteger()));
        r->FPlayer1 = t->Players->ItemByID(FieldOf(Q, "player1").AsInteger());
        r->FPlayer2 = t->Players->ItemByID(FieldOf(Q, "player2").AsInteger());
        r->FReplacing1 = t->Players->ItemByID(FieldOf(Q, "replacing1").AsInteger());
        r->FReplacing2 = t->Players->ItemByID(FieldOf(Q, "replacing2").AsInteger());
    });
}

void TDM::LoadRatingSections(TDBQuery& Q)
{
    // A section whose event is not found is kept with a null event, where LoadStages would delete
    // the stage, so code that walks the rating sections has to allow for that.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from ratingsection"), [&] {
        TRatingSection* r = t->RatingSections->Add();
        r->SetID(FieldOf(Q, "id").AsInteger());
        r->SetEvent(t->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        r->SetRating1(FieldOf(Q, "rating1").AsFloat());
        r->SetRating2(FieldOf(Q, "rating2").AsFloat());
    });
}

void TDM::LoadEventParts(TDBQuery& Q)
{
    // An event part ties together three records, so schedule blocks, events and event schedule
    // items have to be in the model before it is loaded.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from eventpart"), [&] {
        TEventPart* p = t->EventParts->Add();
        p->SetID(FieldOf(Q, "id").AsInteger());
        p->SetBlock(t->EventScheduleBlocks->ItemByID(FieldOf(Q, "block").AsInteger()));
        p->SetEvent(t->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        p->SetEventScheduleItem(t->EventScheduleItems->ItemByID(FieldOf(Q, "eventscheduleitem").AsInteger()));
        // The part number and the total are taken as stored: nothing here compares one with the
        // other or checks that the other parts of the event are present.
        p->FPartNr = FieldOf(Q, "partnr").AsInteger();
        p->FTotalParts = FieldOf(Q, "totalparts").AsInteger();
        p->FDuration = FieldOf(Q, "duration").AsInteger();
        p->FActualDuration = FieldOf(Q, "actualduration").AsInteger();
    });
}

// ---- row saves and deletes

void TDM::SaveEvent(TEvent* AEvent)
{
    TEvent* e = AEvent;
    // SaveRow gets the statement and the id apart, lets the lambda fill the columns of the open
    // row and returns the row's id. Handing that to SetID matters for a new event: without it the
    // next save would not find the row just stored.
    e->SetID(SaveRow(QStringLiteral("select * from event where id= "), e->ID(), [e](TDBQuery& row) {
        // A name longer than its column is cut in the row while FName keeps the whole text. With a
        // column of 50 characters and a name of 60, the file holds the first 50, and the model
        // shows all 60 until the tournament is loaded again.
        SetFieldString(row.FieldByName("name"), e->FName);
        SetFieldReference(row.FieldByName("league"), e->FLeague);
        SetFieldInteger(row.FieldByName("eventtype"), e->FEventType);
        SetFieldInteger(row.FieldByName("gender"), e->FGender);
        SetFieldReference(row.FieldByName("minlevel"), e->FMinLevel);
        SetFieldReference(row.FieldByName("level"), e->FMaxLevel);
        SetFieldReference(row.FieldByName("paraclass"), e->FParaClass);
        SetFieldBoolean(row.FieldByName("separateseeding"), e->FSeparateSeeding);
        SetFieldInteger(row.FieldByName("min_age"), e->FMinAge);
        SetFieldInteger(row.FieldByName("max_age"), e->FMaxAge);
        SetFieldCurrency(row.FieldByName("fee"), e->FFee);
        SetFieldBoolean(row.FieldByName("allowonlineentry"), e->FAllowOnlineEntry);
        SetFieldInteger(row.FieldByName("maindrawsize"), e->FMainDrawSize);
        SetFieldInteger(row.FieldByName("drawcomposition"), e->FMainDrawComposition);
        SetFieldInteger(row.FieldByName("qualcomposition"), e->FQualComposition);
        SetFieldInteger(row.FieldByName("mainmaxentries"), e->FMainMaxEntries);
        SetFieldInteger(row.FieldByName("qualdrawsize"), e->FQualDrawSize);
        SetFieldInteger(row.FieldByName("qualendsize"), e->FQualEndSize);
        SetFieldInteger(row.FieldByName("qualmaxentries"), e->FQualMaxEntries);
        SetFieldInteger(row.FieldByName("consolation"), e->FConsolationSize);
        SetFieldString(row.FieldByName("foreignid"), e->FForeignID);
        SetFieldInteger(row.FieldByName("tournamentid"), e->FTournamentID);
        SetFieldInteger(row.FieldByName("scoringformat"), e->FScoringFormat);
        SetFieldInteger(row.FieldByName("grading"), e->FGrading);
        SetFieldInteger(row.FieldByName("subgrading"), e->FSubGrading);
        SetFieldInteger(row.FieldByName("subgrading2"), e->FSubGrading2);
        SetFieldReference(row.FieldByName("parentevent"), e->FParentEvent);
        SetFieldInteger(row.FieldByName("numranked"), e->FNumRanked);
        SetFieldFloat(row.FieldByName("points1"), e->FPoints1);
        SetFieldFloat(row.FieldByName("points2"), e->FPoints2);
        SetFieldInteger(row.FieldByName("maxonlineentries"), e->FMaxOnlineEntries);
        SetFieldInteger(row.FieldByName("maxreserveentries"), e->FMaxReserveEntries);
        SetFieldInteger(row.FieldByName("min_weight"), e->FMinWeight);
        SetFieldInteger(row.FieldByName("max_weight"), e->FMaxWeight);
        SetFieldDateTime(row.FieldByName("startdate"), e->FStartDate);
        SetFieldDateTime(row.FieldByName("enddate"), e->FEndDate);
        SetFieldDateTime(row.FieldByName("entrystartdate"), e->FEntryStartDate);
        SetFieldDateTime(row.FieldByName("entryenddate"), e->FEntryEndDate);
        SetFieldDateTime(row.FieldByName("withdrawaldate"), e->FWithdrawalDate);
        SetFieldInteger(row.FieldByName("ltaentryrestrictions"), e->FLTAEntryRestrictions);
        SetFieldDateTime(row.FieldByName("starttime"), e->FStartTime);
        SetFieldInteger(row.FieldByName("matchduration"), e->FContestTime);
        SetFieldReference(row.FieldByName("block"), e->FBlock);
        SetFieldReference(row.FieldByName("location"), e->FLocation);
        SetFieldReference(row.FieldByName("tournamentinformationid"), e->FTournamentInformation);
        SetFieldReference(row.FieldByName("drawformat"), e->FDrawFormat);
        SetFieldReference(row.FieldByName("leaguescoringformat"), e->FLeagueScoringFormat);
        SetFieldInteger(row.FieldByName("sortorder"), e->FSortOrder);
    }));
}

void TDM::DeleteEvent(TEvent* AEvent)
{
    // Who removed which event stays traceable in the file; a failing log write keeps the event's row.
    TTournamentLog& log = TheTournamentLog();
    // The entry is put together line by line in the shared log while the event is still complete,
    // then stored with the event's id, and the row goes last.
    log.Add(QStringLiteral("DELETE Event"));
    // Once the row is gone the id leads nowhere, so the name and the foreign id logged beside it
    // are what lets a reader recognise the event.
    log.Add(QStringLiteral("ID:") + QString::number(AEvent->ID()));
    log.Add(QStringLiteral("Name:") + AEvent->FName);
    log.Add(QStringLiteral("ForeignID:") + AEvent->FForeignID);
    // The call after this one needs its leading ::, because inside TDM the plain name finds the
    // member SaveTournamentLog, which takes the text as its third argument, and hides the free
    // function that is wanted here.
    log.Add(QStringLiteral("Properties:") + AEvent->PropertiesLog());
    ::SaveTournamentLog(9, 17, AEvent->ID());
    // This statement names the event's row alone. A stage that still carries the deleted id is
    // removed by LoadStages at the next load, when its event is not found; a rating section or an
    // event part with that id is loaded with a null event.
    DeleteRow(QStringLiteral("delete from event where id= "), AEvent->ID());
}

void TDM::SaveStage(TStage* AStage)
{
    TStage* s = AStage;
    // The row holds the event's id, so a new event is saved before its stages; a stage stored
    // without an event would be deleted by LoadStages the next time the file is read.
    s->SetID(SaveRow(QStringLiteral("select * from stage where id= "), s->ID(), [s](TDBQuery& row) {
        SetFieldString(row.FieldByName("name"), s->FName);
        SetFieldReference(row.FieldByName("event"), s->FEvent);
        // This may differ from the number that was read: for the alternates and exclude lists
        // SetDisplayOrder puts its own order in place during loading, and the first save of such a
        // stage brings the column into line.
        SetFieldInteger(row.FieldByName("displayorder"), s->FDisplayOrder);
        SetFieldInteger(row.FieldByName("stagetype"), s->FStageType);
        SetFieldReference(row.FieldByName("scoringformat"), s->FScoringFormat);
        SetFieldReference(row.FieldByName("scoringformatcons"), s->FScoringFormatCons);
    }));
}

void TDM::DeleteStage(TStage* AStage)
{
    DeleteRow(QStringLiteral("delete from stage where id= "), AStage->ID());
}

void TDM::SaveRatingSection(TRatingSection* ARatingSection)
{
    TRatingSection* r = ARatingSection;
    // The id is taken back as in SaveEvent. The two ratings are compared as exact doubles, so even
    // a tiny difference counts as a change and is written.
    r->SetID(SaveRow(QStringLiteral("select * from ratingsection where id= "), r->ID(), [r](TDBQuery& row) {
        SetFieldReference(row.FieldByName("event"), r->FEvent);
        SetFieldFloat(row.FieldByName("rating1"), r->FRating1);
        SetFieldFloat(row.FieldByName("rating2"), r->FRating2);
    }));
}

void TDM::DeleteRatingSection(TRatingSection* ARatingSection)
{
    DeleteRow(QStringLiteral("delete from ratingsection where id= "), ARatingSection->ID());
}

void TDM::SaveReplacement(TReplacement* AReplacement)
{
    TReplacement* r = AReplacement;
    // The draw and the four players are stored by their ids, so a player added together with the
    // replacement has to be saved first; otherwise the row could not point at that player.
    r->SetID(SaveRow(QStringLiteral("select * from replacement where id= "), r->ID(), [r](TDBQuery& row) {
        SetFieldReference(row.FieldByName("draw"), r->FDraw);
        SetFieldReference(row.FieldByName("player1"), r->FPlayer1);
        SetFieldReference(row.FieldByName("player2"), r->FPlayer2);
        SetFieldReference(row.FieldByName("replacing1"), r->FReplacing1);
        SetFieldReference(row.FieldByName("replacing2"), r->FReplacing2);
    }));
}

void TDM::DeleteReplacement(TReplacement* AReplacement)
{
    DeleteRow(QStringLiteral("delete from replacement where id= "), AReplacement->ID());
}

void TDM::SaveEventPart(TEventPart* AEventPart)
{
    TEventPart* p = AEventPart;
    p->SetID(SaveRow(QStringLiteral("select * from eventpart where id= "), p->ID(), [p](TDBQuery& row) {
        SetFieldReference(row.FieldByName("event"), p->FEvent);
        SetFieldReference(row.FieldByName("block"), p->FBlock);
        SetFieldReference(row.FieldByName("eventscheduleitem"), p->FEventScheduleItem);
        SetFieldInteger(row.FieldByName("partnr"), p->FPartNr);
        SetFieldInteger(row.FieldByName("totalparts"), p->FTotalParts);
        SetFieldInteger(row.FieldByName("duration"), p->FDuration);
        SetFieldInteger(row.FieldByName("actualduration"), p->FActualDuration);
    }));
}

void TDM::DeleteEventPart(TEventPart* AEventPart)
{
    DeleteRow(QStringLiteral("delete from eventpart where id= "), AEventPart->ID());
}

// ---- batch writers of the commit

void TDM::WriteEventBatch(TEventList& AList)
{
    // Each name in this list has to match a parameter bound in the lambda below, with an @ in
    // front: minlevel here, @minlevel there. A new column is therefore added in both places.
    const QStringList columns{"name",
                              "foreignid",
                              "league",
                              "eventtype",
                              "gender",
                              "minlevel",
                              "level",
                              "paraclass",
                              "separateseeding",
                              "allowonlineentry",
                              "min_age",
                              "max_age",
                              "fee",
                              "tournamentid",
                              "parentevent",
                              "min_weight",
                              "max_weight",
                              "numranked",
                              "grading",
                              "subgrading",
                              "subgrading2",
                              "startdate",
                              "enddate",
                              "entrystartdate",
                              "entryenddate",
                              "withdrawaldate",
                              "ltaentryrestrictions",
                              "starttime",
                              "matchduration",
                              "tournamentinformationid",
                              "leaguescoringformat",
                              "sortorder"};
    // Parameters are found by name, not by position, so the order of the bindings is free while
    // their names are not. The lambda captures nothing: what it binds has to come from the event
    // itself.
    WriteBatch<TEvent>(QStringLiteral("event"), columns, AList, [](TEvent* e, TDBCommand& c) {
        c.ParamByName("@name").SetAsString(e->FName);
        c.ParamByName("@foreignid").SetAsString(e->FForeignID);
        BindReference(c.ParamByName("@league"), e->FLeague);
        c.ParamByName("@eventtype").SetAsInteger(e->FEventType);
        c.ParamByName("@gender").SetAsInteger(e->FGender);
        BindReference(c.ParamByName("@minlevel"), e->FMinLevel);
        BindReference(c.ParamByName("@level"), e->FMaxLevel);
        BindReference(c.ParamByName("@paraclass"), e->FParaClass);
        c.ParamByName("@separateseeding").SetAsBoolean(e->FSeparateSeeding);
        c.ParamByName("@allowonlineentry").SetAsBoolean(e->FAllowOnlineEntry);
        c.ParamByName("@min_age").SetAsInteger(e->FMinAge);
        c.ParamByName("@max_age").SetAsInteger(e->FMaxAge);
        c.ParamByName("@fee").SetAsCurrency(e->FFee);
        c.ParamByName("@tournamentid").SetAsInteger(e->FTournamentID);
        BindReference(c.ParamByName("@parentevent"), e->FParentEvent);
        c.ParamByName("@min_weight").SetAsInteger(e->FMinWeight);
        c.ParamByName("@max_weight").SetAsInteger(e->FMaxWeight);
        c.ParamByName("@numranked").SetAsInteger(e->FNumRanked);
        c.ParamByName("@grading").SetAsInteger(e->FGrading);
        c.ParamByName("@subgrading").SetAsInteger(e->FSubGrading);
        c.ParamByName("@subgrading2").SetAsInteger(e->FSubGrading2);
        c.ParamByName("@startdate").SetAsDateTime(e->FStartDate);
        c.ParamByName("@enddate").SetAsDateTime(e->FEndDate);
        c.ParamByName("@entrystartdate").SetAsDateTime(e->FEntryStartDate);
        c.ParamByName("@entryenddate").SetAsDateTime(e->FEntryEndDate);
        c.ParamByName("@withdrawaldate").SetAsDateTime(e->FWithdrawalDate);
        c.ParamByName("@ltaentryrestrictions").SetAsInteger(e->FLTAEntryRestrictions);
        c.ParamByName("@starttime").SetAsDateTime(e->FStartTime);
        c.ParamByName("@matchduration").SetAsInteger(e->FContestTime);
        BindReference(c.ParamByName("@tournamentinformationid"), e->FTournamentInformation);
        BindReference(c.ParamByName("@leaguescoringformat"), e->FLeagueScoringFormat);
        c.ParamByName("@sortorder").SetAsInteger(e->FSortOrder);
    });
}

void TDM::WriteStageBatch(TStageList& AList)
{
    // Takes the name, event, order and type of the stages. @event binds the id of the stage's
    // event, so new events are written ahead of this batch, or there would be no id to refer to.
    WriteBatch<TStage>(QStringLiteral("stage"), {"name", "event", "displayorder", "stagetype"}, AList,
                       [](TStage* s, TDBCommand& c) {
                           c.ParamByName("@name").SetAsString(s->FName);
                           BindReference(c.ParamByName("@event"), s->FEvent);
                           c.ParamByName("@displayorder").SetAsInteger(s->FDisplayOrder);
                           c.ParamByName("@stagetype").SetAsInteger(s->FStageType);
                       });
}
