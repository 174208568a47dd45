// The skeleton rows of a draw: the match rows of a new, resized or consolation draw, written straight
// into the match table from the draw generator, and a draw's outgoing links. The caller loads the rows
// into the model afterwards (LoadDraw).
//
// Every operation that writes rows runs in one database transaction: an error rolls back what it wrote
// and reaches the caller, so a draw is never left half made or half resized.
#include "database/Datamod.h"
#include "foundation/ArchiveGraphic.h"
#include "model/draws/DrawGenerator.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "model/core/UtcTime.h"
#include "platform/rtl/StringList.h"

#include <QSet>

namespace {

// Planning numbers from here on belong to the consolation part of a draw.
constexpr int ConsolationPlanning = 100000;

// The progressive knock-out rows come from a template of the system data archive; a size without a
// template gives no rows.
void ReadProgressiveKnockout(TDrawGenerator& generator, int size)
{
    TStringList lines;
    TDM::LoadProgressiveKnockoutTemplate(lines, size);
    generator.ReadFromStrings(lines);
}

// The skeleton of a new draw of the draw's type.
void MakeDrawSkeleton(TDrawGenerator& g, const TDraw& d)
{
    switch (d.FDrawType) {
    case dtElimination:
        g.MakeProgressive(d.FDrawSize, 1, d.FPlayOffSize, 0);
        break;
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
        g.MakeRoundRobin(d.FDrawSize, 1);
        break;
    case dtMonrad:
        g.MakeProgressive(d.FDrawSize, 1, d.FDrawSize, 0);
        break;
    case dtCompass:
        g.MakeCompass(d.FDrawSize);
        break;
    case dtQualifying:
        g.MakeProgressive(d.FDrawSize, d.FDrawEndSize, d.FPlayOffSize, 0);
        break;
    case dtMatchplay:
        g.MakeMatchplay(d.FDrawSize);
        break;
    case dtRoundRobin3Times:
    case dtRoundRobin4Times:
        g.MakeRoundRobin(d.FDrawSize, 2);
        break;
    case dtContinuousFeedIn:
        g.MakeContinuous(d.FDrawSize);
        break;
    case dtAMT:
        g.MakeAMT(d.FDrawSize);
        break;
    case dtRankingSystem16_5:
        g.MakeRankingSystem16_5(d.FDrawSize);
        break;
    case dtProgressiveKnockout:
        ReadProgressiveKnockout(g, d.FDrawSize);
        break;
    case dtSwissLadder:
        g.MakeSwissLadder(d.FDrawSize, d.FDrawRounds);
        break;
    case dtDoubleElimination:
        g.MakeDoubleElimination(d.FDrawSize);
        break;
    default:
        break;
    }
}

// The skeleton a resize brings the main rows in line with; only these types can be resized.
void MakeResizeSkeleton(TDrawGenerator& g, const TDraw& d)
{
    switch (d.FDrawType) {
    case dtElimination:
    case dtQualifying:
        MakeDrawSkeleton(g, d);
        break;
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
        g.MakeRoundRobin(d.FDrawSize, 1);
        break;
    case dtSwissLadder:
        g.MakeSwissLadder(d.FDrawSize, d.FDrawRounds);
        break;
    default:
        break;
    }
}

// The consolation rows of the draw's consolation type, for its main draw size.
void MakeConsolationSkeleton(TDrawGenerator& g, TDraw& d)
{
    switch (d.FConsolation) {
    case ctFirstRound:
        g.MakeConsolationFirstRound(d.FDrawSize);
        break;
    case ctFirstMatch:
        g.MakeConsolationFirstMatch(d.FDrawSize);
        break;
    case ctFullFeedIn:
        g.MakeConsolationFullFeedIn(d.FDrawSize, d.GetLastFeedInRound());
        break;
    case ctCustom:
        g.MakeConsolationCustom(d.FDrawSize, d.FConsolationSize);
        break;
    case ctTriplePlate:
        g.MakeConsolationTriplePlate(d.FDrawSize);
        break;
    case ctRepechageSemiFinalist:
        g.MakeConsolationRepechage(d.FDrawSize);
        break;
    case ctRepechageAllRounds:
        g.MakeConsolationFullRepechage(d.FDrawSize);
        break;
    default:
        break;
    }
}

// The parameters of a skeleton row insert, looked up once per prepared command.
struct TSkeletonRowParams {
    explicit TSkeletonRowParams(TDBCommand& c)
        : Code(ParamOf(c, "@code")), Source1(ParamOf(c, "@van1")), Source2(ParamOf(c, "@van2")),
          Planning(ParamOf(c, "@planning")), WinnerTo(ParamOf(c, "@wn")), LoserTo(ParamOf(c, "@vn")),
          LastUpdated(ParamOf(c, "@lastupdated")), Stamp(NowUTC())
    {
    }
    // The five numbers and the code of a skeleton row.
    void Bind(const TDBMatch& row)
    {
        Code.SetAsString(row.Code());
        Source1.SetAsInteger(row.Source1());
        Source2.SetAsInteger(row.Source2());
        Planning.SetAsInteger(row.Planning());
        WinnerTo.SetAsInteger(row.WinnerTo());
        LoserTo.SetAsInteger(row.LoserTo());
        // The rows of one skeleton are made at one moment.
        LastUpdated.SetAsDateTime(Stamp);
    }
    TDBParameter& Code;
    TDBParameter& Source1;
    TDBParameter& Source2;
    TDBParameter& Planning;
    TDBParameter& WinnerTo;
    TDBParameter& LoserTo;
    TDBParameter& LastUpdated;
    const TDateTime Stamp;
};

// A new row for a skeleton row the draw lacks, at the open cursor.
void AppendSkeletonRow(TDBQuery& q, const TDraw& draw, const TDBMatch& row)
{
    q.Append();
    FieldOf(q, "draw").SetAsInteger(draw.ID());
    TDM::SetFieldReference(FieldOf(q, "event"), draw.FEvent);
    FieldOf(q, "code").SetAsString(row.Code());
    FieldOf(q, "van1").SetAsInteger(row.Source1());
    FieldOf(q, "van2").SetAsInteger(row.Source2());
    FieldOf(q, "planning").SetAsInteger(row.Planning());
    FieldOf(q, "wn").SetAsInteger(row.WinnerTo());
    FieldOf(q, "vn").SetAsInteger(row.LoserTo());
    FieldOf(q, "lastupdated").SetAsDateTime(NowUTC());
}

// Moves the cursor to the draw's row of that planning number.
bool LocateRow(TDBQuery& q, const TDraw& draw, int planning)
{
    return q.Locate(QStringLiteral("draw;planning"), QVariantList{draw.ID(), planning});
}

// A link column of a kept row is rewritten only while it points into the main draw: a link into the
// consolation part belongs to the consolation and stays.
void SetMainLink(TDBField& field, int value)
{
    if (field.AsInteger() < ConsolationPlanning)
        SetFieldInteger(field, value);
}

} // namespace

void TDM::RunInTransaction(const std::function<void()>& writes)
{
    ADOConnection1.BeginTrans();
    try {
        writes();
        ADOConnection1.CommitTrans();
    } catch (...) {
        ADOConnection1.RollbackTrans();
        throw;
    }
}

void TDM::OpenDrawRows(TDBQuery& Q, const TDraw& draw)
{
    // Only the draw's rows: the cursor reads every row it selects.
    Q.SetSQL(QStringLiteral("select * from playermatch where draw = ") + QString::number(draw.ID()));
    Q.Open();
}

void TDM::ReportSkeletonProgress(int index, int count)
{
    if (FOnProgressUpdate)
        FOnProgressUpdate(this, index, count - 1);
}

void TDM::InsertSkeletonRows(const TDraw& draw, const TDrawGenerator& generator, bool withScoringFormat)
{
    TDBCommand command(&ADOConnection1);
    RunInTransaction([&] {
        command.SetCommandText(
            withScoringFormat
                ? QStringLiteral("INSERT INTO playermatch (draw, event, code, van1, van2, planning, wn, vn, "
                                 "scoringformat, lastupdated) VALUES (@draw,@event,@code,@van1,@van2,@planning, "
                                 "@wn, @vn, @scoringformat, @lastupdated);")
                : QStringLiteral("INSERT INTO playermatch (draw, event, code, van1, van2, planning, wn, vn, "
                                 "lastupdated) VALUES (@draw,@event,@code,@van1,@van2,@planning, @wn, @vn, "
                                 "@lastupdated);"));
        command.Prepare();
        ParamOf(command, "@draw").SetAsInteger(draw.ID());
        BindReference(ParamOf(command, "@event"), draw.FEvent);
        if (withScoringFormat)
            ParamOf(command, "@scoringformat").SetAsInteger(draw.FEvent ? draw.FEvent->FScoringFormat : 0);
        TSkeletonRowParams params(command);
        for (const TDBMatch* row : generator.DBMatches) {
            params.Bind(*row);
            command.Execute();
        }
    });
}

void TDM::LoadProgressiveKnockoutTemplate(TStringList& lines, int size)
{
    // There are templates for 8, 16 and 32 lines only; a template missing from the archive gives none.
    lines.Clear();
    if (size == 8 || size == 16 || size == 32)
        LoadStringsFromArchive(lines, QStringLiteral("drawtemplates\\ProgressiveKnockout%1.csv").arg(size));
}

void TDM::CreateDraw(TDraw* ADraw)
{
    ADraw->FNeedInit = true;
    TDrawGenerator generator;
    MakeDrawSkeleton(generator, *ADraw);
    InsertSkeletonRows(*ADraw, generator, true);
}

void TDM::AddConsolation(TDraw* ADraw)
{
    ADraw->FNeedInit = true;
    TDrawGenerator generator;
    MakeConsolationSkeleton(generator, *ADraw);
    // The consolation rows and the loser links into them go in together: a failed update would
    // otherwise leave consolation rows that no main row feeds.
    RunInTransaction([&] {
        InsertSkeletonRows(*ADraw, generator, false);
        TDBCommand command(&ADOConnection1);
        command.SetCommandText(QStringLiteral("UPDATE playermatch SET vn=@vn WHERE draw=@draw and planning=@planning;"));
        command.Prepare();
        ParamOf(command, "@draw").SetAsInteger(ADraw->ID());
        TDBParameter& loserTo = ParamOf(command, "@vn");
        TDBParameter& planning = ParamOf(command, "@planning");
        for (const TDBMatch* row : generator.DBMatches) {
            if (row->Source1() >= ConsolationPlanning)
                continue;
            // The losers of both main rows that feed this consolation row are sent into it.
            loserTo.SetAsInteger(row->Planning());
            for (const int source : {row->Source1(), row->Source2()}) {
                planning.SetAsInteger(source);
                command.Execute();
            }
        }
    });
}

void TDM::ResizeDraw(TDraw* ADraw)
{
    ADraw->FNeedInit = true;
    TDrawGenerator generator;
    MakeResizeSkeleton(generator, *ADraw);

    QSet<int> skeleton;
    for (const TDBMatch* row : generator.DBMatches)
        skeleton.insert(row->Planning());
    TDBQuery Q(&ADOConnection1);
    OpenDrawRows(Q, *ADraw);
    QList<int> surplus;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const int planning = FieldOf(Q, "planning").AsInteger();
        if (planning <= ConsolationPlanning && !skeleton.contains(planning))
            surplus << planning;
    }

    RunInTransaction([&] {
        const int count = generator.DBMatches.Count();
        for (int i = 0; i < count; ++i) {
            const TDBMatch& row = *generator.DBMatches.Items(i);
            ReportSkeletonProgress(i, count);
            if (LocateRow(Q, *ADraw, row.Planning()))
                Q.Edit();
            else
                Q.Append();
            SetFieldInteger(FieldOf(Q, "draw"), ADraw->ID());
            SetFieldReference(FieldOf(Q, "event"), ADraw->FEvent);
            // Kept rows get the new skeleton's codes too.
            SetFieldString(FieldOf(Q, "code"), row.Code());
            SetFieldInteger(FieldOf(Q, "planning"), row.Planning());
            // A Swiss ladder pairs its rows round by round: the pairings stand.
            if (ADraw->FDrawType != dtSwissLadder) {
                SetMainLink(FieldOf(Q, "van1"), row.Source1());
                SetMainLink(FieldOf(Q, "van2"), row.Source2());
            }
            SetMainLink(FieldOf(Q, "wn"), row.WinnerTo());
            SetMainLink(FieldOf(Q, "vn"), row.LoserTo());
            Q.Post();
        }
        // The surplus matches go last, through the model, so that a failed write above leaves them
        // in the model and in the file.
        for (const int planning : surplus)
            if (TMatch* match = ADraw->FMatches->ItemByDrawPlanning(ADraw->ID(), planning))
                match->Delete();
    });
}

void TDM::ResizeRoundRobin(TDraw* ADraw, int ASize)
{
    ADraw->FNeedInit = true;
    TDrawGenerator generator;
    if (ADraw->FDrawType == dtRoundRobin || ADraw->FDrawType == dtRoundRobinHomeAndAway)
        generator.MakeRoundRobin(ASize, 1);
    AddMissingSkeletonRows(*ADraw, generator, false);
}

void TDM::AddConsolationPlayoff(TDraw* ADraw)
{
    ADraw->FNeedInit = true;
    TDrawGenerator generator;
    generator.MakeConsolationPlayOff();
    AddMissingSkeletonRows(*ADraw, generator, true);
}

void TDM::AddMissingSkeletonRows(const TDraw& draw, const TDrawGenerator& generator, bool updateLoserTo)
{
    TDBQuery Q(&ADOConnection1);
    OpenDrawRows(Q, draw);
    RunInTransaction([&] {
        const int count = generator.DBMatches.Count();
        for (int i = 0; i < count; ++i) {
            const TDBMatch& row = *generator.DBMatches.Items(i);
            ReportSkeletonProgress(i, count);
            if (!LocateRow(Q, draw, row.Planning())) {
                AppendSkeletonRow(Q, draw, row);
            } else if (updateLoserTo) {
                Q.Edit();
                FieldOf(Q, "vn").SetAsInteger(row.LoserTo());
            } else {
                continue;
            }
            Q.Post();
        }
    });
}

void TDM::AddLinks(TDraw* ADraw)
{
    TTournament* t = Tournament;
    // The links of a draw are stored all together or not at all: on a failure the ones made so far leave the
    // model too, and the error goes on.
    std::vector<TLink*> added;
    const auto addLink = [&](int place, int internalPlace) {
        TLink* link = t->Links->Add();
        added.push_back(link);
        link->SetSourceDraw(ADraw);
        link->FSourceRanking = place;
        link->FInternalSourceRanking = internalPlace;
        link->GenerateName();
        link->Save();
    };
    const auto addLinksOfType = [&] {
        switch (ADraw->FDrawType) {
        case dtRoundRobin:
        case dtMonrad:
        case dtRoundRobinHomeAndAway:
        case dtRoundRobin3Times:
        case dtRoundRobin4Times:
            for (int place = ADraw->FLinks->Count() + 1; place <= ADraw->FDrawSize; ++place)
                addLink(place, place);
            break;
        case dtQualifying: {
            // Tennis Australia's qualifying links take no place of their own; the place made for is kept.
            const bool noPlace = t->FOrganization == KOrganizationTennisAustralia;
            for (int q = 1; q <= ADraw->FDrawEndSize; ++q) {
                addLink(noPlace ? 0 : q, q);
                addLink(noPlace ? 0 : -q, -q);
            }
            break;
        }
        case dtElimination:
        case dtCompass:
        case dtMatchplay:
        case dtAMT:
            addLink(1, 1);
            break;
        default:
            break;
        }
    };
    try {
        RunInTransaction(addLinksOfType);
    } catch (...) {
        for (TLink* link : added) {
            link->SetSourceDraw(nullptr);
            t->Links->Remove(link);
        }
        throw;
    }
}
