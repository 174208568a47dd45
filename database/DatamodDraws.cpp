// The draw and link tables of a tournament file. The match rows of a draw live in their own table.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

namespace {

// The highest draw type there is.
constexpr int LastDrawType = 20;

} // namespace

// ---- load steps

void TDM::LoadLinks(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // The lambda runs with Q standing on a row, so each FieldOf reads that row by column name. The
    // link is added to the tournament's list first and filled afterwards, which means it is
    // already in the list while its values are still being set.
    LoadRows(Q, QStringLiteral("select * from link"), [&] {
        TLink* link = t->Links->Add();
        link->SetID(FieldOf(Q, "id").AsInteger());
        link->FName = FieldOf(Q, "name").AsString();
        link->FSourceRanking = FieldOf(Q, "src_pos").AsInteger();
        link->FInternalSourceRanking = FieldOf(Q, "intsrc_pos").AsInteger();
    });
}

void TDM::LoadDraws(TDBQuery& Q)
{
    TTournament* t = Tournament;
    // Draws point at many other objects, and the columns hold just their ids. The events, stages,
    // players, locations, courts, fixtures and fixture templates therefore have to be in the
    // tournament before this step, or the lookups below have nothing to find.
    LoadRows(Q, QStringLiteral("select * from draw"), [&] {
        TDraw* draw = t->Draws->Add();
        draw->SetID(FieldOf(Q, "id").AsInteger());
        draw->FName = FieldOf(Q, "name").AsString();
        draw->FDrawSize = FieldOf(Q, "drawsize").AsInteger();
        draw->FDrawEndSize = FieldOf(Q, "drawendsize").AsInteger();
        draw->FDrawRounds = FieldOf(Q, "drawrounds").AsInteger();
        draw->FMaxEntries = FieldOf(Q, "maxentries").AsInteger();
        // The number goes into a local first because the cast to TDrawType checks nothing itself.
        // Values 0 to 20 pass; -1 or 21 raises ERangeError. By then the draw has been added to the
        // list with its id, name and sizes, so a failed load leaves a partly filled draw behind in
        // the model.
        const int drawType = FieldOf(Q, "drawtype").AsInteger();
        if (drawType < 0 || drawType > LastDrawType)
            throw ERangeError(QStringLiteral("Range check error"));
        draw->FDrawType = TDrawType(drawType);
        draw->FConsolation = FieldOf(Q, "consolation").AsInteger();
        draw->FConsolationSize = FieldOf(Q, "consolationsize").AsInteger();
        draw->FConsolationPlayOffSize = FieldOf(Q, "consolationplayoffsize").AsInteger();
        // The stored number goes straight into the field here, while SaveDraw writes what
        // GetLastFeedInRound() returns. A change to that getter thus changes what the next save
        // puts in the file, even for a draw nobody edited.
        draw->FLastFeedInRound = FieldOf(Q, "lastfeedinround").AsInteger();
        draw->FStartDate = FieldOf(Q, "startdate").AsDateTime();
        draw->FEndDate = FieldOf(Q, "enddate").AsDateTime();
        // Event, stage, position and columns go through setters, whereas most values are put
        // straight into their fields. Keep that split when adding a column: a plain assignment
        // would bypass whatever the setter does besides storing the value.
        draw->SetEvent(t->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        draw->FPlayOffSize = FieldOf(Q, "playoffsize").AsInteger();
        draw->SetStage(t->Stages->ItemByID(FieldOf(Q, "stage").AsInteger()));
        draw->SetPosition(FieldOf(Q, "position").AsInteger());
        draw->SetColumns(FieldOf(Q, "drawcolumns").AsInteger());
        draw->FHeader = FieldOf(Q, "header").AsInteger();
        draw->FFooter = FieldOf(Q, "footer").AsInteger();
        draw->InitPrintModified(FieldOf(Q, "printmodified").AsBoolean());
        draw->FTopSeed = FieldOf(Q, "topseed").AsString();
        draw->FLastSeed = FieldOf(Q, "lastseed").AsString();
        draw->FTopAcc = FieldOf(Q, "topacc").AsString();
        draw->FCutOff = FieldOf(Q, "cutoff").AsString();
        draw->FLastDirectAcceptance = FieldOf(Q, "lastdirectacceptance").AsString();
        draw->FDrawDate = FieldOf(Q, "drawdate").AsDateTime();
        // Both representatives are ids of the player table. SaveDraw writes them back as
        // references, so a column added here as an object needs ItemByID on this side and
        // SetFieldReference on the other.
        draw->FRepresentative1 = t->Players->ItemByID(FieldOf(Q, "representative1").AsInteger());
        draw->FRepresentative2 = t->Players->ItemByID(FieldOf(Q, "representative2").AsInteger());
        draw->FRevised = FieldOf(Q, "revised").AsBoolean();
        draw->FLocation = t->Locations->ItemByID(FieldOf(Q, "location").AsInteger());
        draw->FCourt = t->Courts->ItemByID(FieldOf(Q, "court").AsInteger());
        draw->FShowOnTTV = FieldOf(Q, "showonttv").AsBoolean();
        draw->FFixture = t->Fixtures->ItemByID(FieldOf(Q, "fixture").AsInteger());
        draw->FFixtureTemplate = t->FixtureTemplates->ItemByID(FieldOf(Q, "fixturetemplate").AsInteger());
        draw->FGrading = FieldOf(Q, "grading").AsInteger();
    });
}

// ---- row saves and deletes

void TDM::SaveDraw(TDraw* ADraw)
{
    // SaveRow gets the select with its end left open, the id, and a lambda that fills the row. The
    // id it returns is put back into the draw, so a later save or delete addresses the row that
    // was written.
    ADraw->SetID(SaveRow(QStringLiteral("select * from draw where id= "), ADraw->ID(), [&](TDBQuery& r) {
        SetFieldString(FieldOf(r, "name"), ADraw->FName);
        SetFieldReference(FieldOf(r, "event"), ADraw->FEvent);
        SetFieldInteger(FieldOf(r, "drawsize"), ADraw->FDrawSize);
        SetFieldInteger(FieldOf(r, "drawendsize"), ADraw->FDrawEndSize);
        SetFieldInteger(FieldOf(r, "drawrounds"), ADraw->FDrawRounds);
        SetFieldInteger(FieldOf(r, "maxentries"), ADraw->FMaxEntries);
        // The enum is stored as its number, and LoadDraws turns it back. A new draw type above 20
        // needs LastDrawType raised with it: a draw saved here as 21 would make the next load
        // raise a range error.
        SetFieldInteger(FieldOf(r, "drawtype"), ADraw->FDrawType);
        SetFieldInteger(FieldOf(r, "playoffsize"), ADraw->FPlayOffSize);
        SetFieldReference(FieldOf(r, "stage"), ADraw->FStage);
        SetFieldInteger(FieldOf(r, "consolation"), ADraw->FConsolation);
        SetFieldInteger(FieldOf(r, "consolationsize"), ADraw->FConsolationSize);
        SetFieldInteger(FieldOf(r, "consolationplayoffsize"), ADraw->FConsolationPlayOffSize);
        SetFieldInteger(FieldOf(r, "lastfeedinround"), ADraw->GetLastFeedInRound());
        SetFieldInteger(FieldOf(r, "drawcolumns"), ADraw->FColumns);
        SetFieldInteger(FieldOf(r, "position"), ADraw->FPosition);
        SetFieldInteger(FieldOf(r, "header"), ADraw->FHeader);
        SetFieldInteger(FieldOf(r, "footer"), ADraw->FFooter);
        SetFieldBoolean(FieldOf(r, "printmodified"), ADraw->FPrintModified);
        SetFieldDateTime(FieldOf(r, "startdate"), ADraw->FStartDate);
        SetFieldDateTime(FieldOf(r, "enddate"), ADraw->FEndDate);
        SetFieldString(FieldOf(r, "topseed"), ADraw->FTopSeed);
        SetFieldString(FieldOf(r, "lastseed"), ADraw->FLastSeed);
        SetFieldString(FieldOf(r, "topacc"), ADraw->FTopAcc);
        SetFieldString(FieldOf(r, "cutoff"), ADraw->FCutOff);
        SetFieldString(FieldOf(r, "lastdirectacceptance"), ADraw->FLastDirectAcceptance);
        SetFieldDateTime(FieldOf(r, "drawdate"), ADraw->FDrawDate);
        SetFieldReference(FieldOf(r, "representative1"), ADraw->FRepresentative1);
        SetFieldReference(FieldOf(r, "representative2"), ADraw->FRepresentative2);
        SetFieldBoolean(FieldOf(r, "revised"), ADraw->FRevised);
        SetFieldReference(FieldOf(r, "location"), ADraw->FLocation);
        SetFieldReference(FieldOf(r, "court"), ADraw->FCourt);
        SetFieldReference(FieldOf(r, "fixture"), ADraw->FFixture);
        SetFieldReference(FieldOf(r, "fixturetemplate"), ADraw->FFixtureTemplate);
        // Assigned at every save, changed or not.
        FieldOf(r, "showonttv").SetAsBoolean(ADraw->FShowOnTTV);
        SetFieldInteger(FieldOf(r, "grading"), ADraw->FGrading);
    }));
}

void TDM::DeleteDraw(TDraw* ADraw)
{
    // The row is found by the id alone, so the draw must still carry the id it has in the file.
    // Nothing in the model changes here; the object and its id stay as they were.
    DeleteRow(QStringLiteral("delete from draw where id= "), ADraw->ID());
}

void TDM::SaveLink(TLink* ALink)
{
    // Same pattern as SaveDraw: the returned id goes back into the link. The columns written are
    // those of WriteLinkBatch, so a new link column has to be added to both writers and to
    // LoadLinks.
    ALink->SetID(SaveRow(QStringLiteral("select * from link where id= "), ALink->ID(), [&](TDBQuery& r) {
        SetFieldReference(FieldOf(r, "src_draw"), ALink->FSourceDraw);
        SetFieldInteger(FieldOf(r, "src_pos"), ALink->FSourceRanking);
        SetFieldInteger(FieldOf(r, "intsrc_pos"), ALink->FInternalSourceRanking);
        SetFieldString(FieldOf(r, "name"), ALink->FName);
    }));
}

void TDM::DeleteLink(TLink* ALink)
{
    DeleteRow(QStringLiteral("delete from link where id= "), ALink->ID());
}

// ---- writer of the commit

void TDM::WriteLinkBatch(TLinkList& AList)
{
    // Each column in the list has a parameter of the same name with an @ in front, as src_pos has
    // @src_pos. The list and the binder below must be changed together, since a column left out of
    // the binder would get no value from the link.
    WriteBatch<TLink>(
        QStringLiteral("link"),
        {QStringLiteral("src_draw"), QStringLiteral("src_pos"), QStringLiteral("intsrc_pos"), QStringLiteral("name")},
        AList, [](TLink* link, TDBCommand& c) {
            BindReference(ParamOf(c, "@src_draw"), link->FSourceDraw);
            ParamOf(c, "@src_pos").SetAsInteger(link->FSourceRanking);
            ParamOf(c, "@intsrc_pos").SetAsInteger(link->FInternalSourceRanking);
            ParamOf(c, "@name").SetAsString(link->FName);
        });
}
