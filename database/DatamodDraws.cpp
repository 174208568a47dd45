// The draw and link tables of a tournament file. The match rows of a draw live in their own table.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

namespace {

TDBField& Col(TDBDataSet& row, const char* name)
{
    return row.FieldByName(QString::fromLatin1(name));
}

// The highest draw type there is.
constexpr int LastDrawType = 20;

} // namespace

// ---- load steps

void TDM::LoadLinks(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from link"), [&] {
        TLink* link = t->Links->Add();
        link->SetID(Col(Q, "id").AsInteger());
        link->FName = Col(Q, "name").AsString();
        link->FSourceRanking = Col(Q, "src_pos").AsInteger();
        link->FInternalSourceRanking = Col(Q, "intsrc_pos").AsInteger();
    });
}

void TDM::LoadDraws(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from draw"), [&] {
        TDraw* draw = t->Draws->Add();
        draw->SetID(Col(Q, "id").AsInteger());
        draw->FName = Col(Q, "name").AsString();
        draw->FDrawSize = Col(Q, "drawsize").AsInteger();
        draw->FDrawEndSize = Col(Q, "drawendsize").AsInteger();
        draw->FDrawRounds = Col(Q, "drawrounds").AsInteger();
        draw->FMaxEntries = Col(Q, "maxentries").AsInteger();
        const int drawType = Col(Q, "drawtype").AsInteger();
        if (drawType < 0 || drawType > LastDrawType)
            throw ERangeError(QStringLiteral("Range check error"));
        draw->FDrawType = TDrawType(drawType);
        draw->FConsolation = Col(Q, "consolation").AsInteger();
        draw->FConsolationSize = Col(Q, "consolationsize").AsInteger();
        draw->FConsolationPlayOffSize = Col(Q, "consolationplayoffsize").AsInteger();
        draw->FLastFeedInRound = Col(Q, "lastfeedinround").AsInteger();
        draw->FStartDate = Col(Q, "startdate").AsDateTime();
        draw->FEndDate = Col(Q, "enddate").AsDateTime();
        draw->SetEvent(t->Events->ItemByID(Col(Q, "event").AsInteger()));
        draw->FPlayOffSize = Col(Q, "playoffsize").AsInteger();
        draw->SetStage(t->Stages->ItemByID(Col(Q, "stage").AsInteger()));
        draw->SetPosition(Col(Q, "position").AsInteger());
        draw->SetColumns(Col(Q, "drawcolumns").AsInteger());
        draw->FHeader = Col(Q, "header").AsInteger();
        draw->FFooter = Col(Q, "footer").AsInteger();
        draw->InitPrintModified(Col(Q, "printmodified").AsBoolean());
        draw->FTopSeed = Col(Q, "topseed").AsString();
        draw->FLastSeed = Col(Q, "lastseed").AsString();
        draw->FTopAcc = Col(Q, "topacc").AsString();
        draw->FCutOff = Col(Q, "cutoff").AsString();
        draw->FLastDirectAcceptance = Col(Q, "lastdirectacceptance").AsString();
        draw->FDrawDate = Col(Q, "drawdate").AsDateTime();
        draw->FRepresentative1 = t->Players->ItemByID(Col(Q, "representative1").AsInteger());
        draw->FRepresentative2 = t->Players->ItemByID(Col(Q, "representative2").AsInteger());
        draw->FRevised = Col(Q, "revised").AsBoolean();
        draw->FLocation = t->Locations->ItemByID(Col(Q, "location").AsInteger());
        draw->FCourt = t->Courts->ItemByID(Col(Q, "court").AsInteger());
        draw->FShowOnTTV = Col(Q, "showonttv").AsBoolean();
        draw->FFixture = t->Fixtures->ItemByID(Col(Q, "fixture").AsInteger());
        draw->FFixtureTemplate = t->FixtureTemplates->ItemByID(Col(Q, "fixturetemplate").AsInteger());
        draw->FGrading = Col(Q, "grading").AsInteger();
    });
}

// ---- row saves and deletes

void TDM::SaveDraw(TDraw* ADraw)
{
    ADraw->SetID(SaveRow(QStringLiteral("select * from draw where id= "), ADraw->ID(), [&](TDBQuery& r) {
        SetFieldString(Col(r, "name"), ADraw->FName);
        SetFieldReference(Col(r, "event"), ADraw->FEvent);
        SetFieldInteger(Col(r, "drawsize"), ADraw->FDrawSize);
        SetFieldInteger(Col(r, "drawendsize"), ADraw->FDrawEndSize);
        SetFieldInteger(Col(r, "drawrounds"), ADraw->FDrawRounds);
        SetFieldInteger(Col(r, "maxentries"), ADraw->FMaxEntries);
        SetFieldInteger(Col(r, "drawtype"), ADraw->FDrawType);
        SetFieldInteger(Col(r, "playoffsize"), ADraw->FPlayOffSize);
        SetFieldReference(Col(r, "stage"), ADraw->FStage);
        SetFieldInteger(Col(r, "consolation"), ADraw->FConsolation);
        SetFieldInteger(Col(r, "consolationsize"), ADraw->FConsolationSize);
        SetFieldInteger(Col(r, "consolationplayoffsize"), ADraw->FConsolationPlayOffSize);
        SetFieldInteger(Col(r, "lastfeedinround"), ADraw->GetLastFeedInRound());
        SetFieldInteger(Col(r, "drawcolumns"), ADraw->FColumns);
        SetFieldInteger(Col(r, "position"), ADraw->FPosition);
        SetFieldInteger(Col(r, "header"), ADraw->FHeader);
        SetFieldInteger(Col(r, "footer"), ADraw->FFooter);
        SetFieldBoolean(Col(r, "printmodified"), ADraw->FPrintModified);
        SetFieldDateTime(Col(r, "startdate"), ADraw->FStartDate);
        SetFieldDateTime(Col(r, "enddate"), ADraw->FEndDate);
        SetFieldString(Col(r, "topseed"), ADraw->FTopSeed);
        SetFieldString(Col(r, "lastseed"), ADraw->FLastSeed);
        SetFieldString(Col(r, "topacc"), ADraw->FTopAcc);
        SetFieldString(Col(r, "cutoff"), ADraw->FCutOff);
        SetFieldString(Col(r, "lastdirectacceptance"), ADraw->FLastDirectAcceptance);
        SetFieldDateTime(Col(r, "drawdate"), ADraw->FDrawDate);
        SetFieldReference(Col(r, "representative1"), ADraw->FRepresentative1);
        SetFieldReference(Col(r, "representative2"), ADraw->FRepresentative2);
        SetFieldBoolean(Col(r, "revised"), ADraw->FRevised);
        SetFieldReference(Col(r, "location"), ADraw->FLocation);
        SetFieldReference(Col(r, "court"), ADraw->FCourt);
        SetFieldReference(Col(r, "fixture"), ADraw->FFixture);
        SetFieldReference(Col(r, "fixturetemplate"), ADraw->FFixtureTemplate);
        // Assigned at every save, changed or not.
        Col(r, "showonttv").SetAsBoolean(ADraw->FShowOnTTV);
        SetFieldInteger(Col(r, "grading"), ADraw->FGrading);
    }));
}

void TDM::DeleteDraw(TDraw* ADraw)
{
    DeleteRow(QStringLiteral("delete from draw where id= "), ADraw->ID());
}

void TDM::SaveLink(TLink* ALink)
{
    ALink->SetID(SaveRow(QStringLiteral("select * from link where id= "), ALink->ID(), [&](TDBQuery& r) {
        SetFieldReference(Col(r, "src_draw"), ALink->FSourceDraw);
        SetFieldInteger(Col(r, "src_pos"), ALink->FSourceRanking);
        SetFieldInteger(Col(r, "intsrc_pos"), ALink->FInternalSourceRanking);
        SetFieldString(Col(r, "name"), ALink->FName);
    }));
}

void TDM::DeleteLink(TLink* ALink)
{
    DeleteRow(QStringLiteral("delete from link where id= "), ALink->ID());
}

// ---- writer of the commit

void TDM::WriteLinkBatch(TLinkList& AList)
{
    WriteBatch<TLink>(QStringLiteral("link"),
                      {QStringLiteral("src_draw"), QStringLiteral("src_pos"), QStringLiteral("intsrc_pos"),
                       QStringLiteral("name")},
                      AList, [](TLink* link, TDBCommand& c) {
                          BindReference(c.ParamByName(QStringLiteral("@src_draw")), link->FSourceDraw);
                          c.ParamByName(QStringLiteral("@src_pos")).SetAsInteger(link->FSourceRanking);
                          c.ParamByName(QStringLiteral("@intsrc_pos")).SetAsInteger(link->FInternalSourceRanking);
                          c.ParamByName(QStringLiteral("@name")).SetAsString(link->FName);
                      });
}
