// The rows of the draws (table playermatch): the row save and delete of one match, the batch that a
// model transaction's commit writes, and the loading of the rows of one or all draws into matches.
#include "database/Datamod.h"
#include "database/IdIndex.h"
#include "foundation/OpenedFile.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// How a column of playermatch is written: by the row save through the change-only writers, by the
// batch as a parameter of the same kind. A nullable value is NULL when the model has nothing.
enum class TColumnKind { Integer, Nullable, DateTime, Boolean, Memo, Text };

struct TMatchColumn {
    TColumnKind Kind;
    std::function<QVariant(const TMatch&)> Value;
};

// The draw tree is kept as planning numbers of rows of the same draw.
QVariant TreeLink(const TMatch* row)
{
    return row ? QVariant(row->FPlanning) : QVariant();
}

// The line rows of round robins and Swiss ladders carry the manual ranking of their standings. Swiss
// ladders are read back the same way, so their lines are written too: a hand-set rank would otherwise
// be lost at the next load.
bool IsRankingLine(const TMatch& match)
{
    if (!match.FDraw || match.FPlanning % 1000 != 0)
        return false;
    switch (match.FDraw->FDrawType) {
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
    case dtRoundRobin3Times:
    case dtRoundRobin4Times:
    case dtSwissLadder:
        return true;
    default:
        return false;
    }
}

// The loader reads these at every row: the names are made once.
const QString& ScoreColumn(int valueNr, int setNr)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (int setNr = 1; setNr <= 7; ++setNr) {
            list.push_back(QStringLiteral("team1set%1").arg(setNr));
            list.push_back(QStringLiteral("team2set%1").arg(setNr));
            list.push_back(QStringLiteral("set%1tiebreak").arg(setNr));
        }
        return list;
    }();
    return names[size_t((setNr - 1) * 3 + (valueNr == 1 ? 0 : valueNr == 2 ? 1 : 2))];
}

// The 21 score columns set by set: games of side 1, games of side 2, tie-break.
QStringList ScoreColumns()
{
    QStringList columns;
    for (int setNr = 1; setNr <= 7; ++setNr)
        for (int valueNr = 1; valueNr <= 3; ++valueNr)
            columns << ScoreColumn(valueNr, setNr);
    return columns;
}

const QHash<QString, TMatchColumn>& MatchColumns()
{
    static const QHash<QString, TMatchColumn> columns = [] {
        using K = TColumnKind;
        QHash<QString, TMatchColumn> c;
        auto integer = [&](const char* name, int TMatch::*field) {
            c.insert(QLatin1String(name), {K::Integer, [field](const TMatch& m) { return QVariant(m.*field); }});
        };
        auto dateTime = [&](const char* name, TDateTime TMatch::*field) {
            c.insert(QLatin1String(name), {K::DateTime, [field](const TMatch& m) { return QVariant(m.*field); }});
        };
        auto boolean = [&](const char* name, bool TMatch::*field) {
            c.insert(QLatin1String(name), {K::Boolean, [field](const TMatch& m) { return QVariant(m.*field); }});
        };
        auto nullable = [&](const char* name, std::function<QVariant(const TMatch&)> value) {
            c.insert(QLatin1String(name), {K::Nullable, std::move(value)});
        };
        c.insert(QStringLiteral("code"), {K::Text, [](const TMatch& m) { return QVariant(m.FCode); }});
        c.insert(QStringLiteral("note"), {K::Memo, [](const TMatch& m) { return QVariant(m.FNote); }});
        nullable("draw", [](const TMatch& m) { return TDM::ReferenceValue(m.FDraw); });
        nullable("event", [](const TMatch& m) { return TDM::ReferenceValue(m.FDraw ? m.FDraw->FEvent : nullptr); });
        integer("planning", &TMatch::FPlanning);
        nullable("van1", [](const TMatch& m) { return TreeLink(m.FSource1); });
        nullable("van2", [](const TMatch& m) { return TreeLink(m.FSource2); });
        nullable("wn", [](const TMatch& m) { return TreeLink(m.FWinnerTo); });
        nullable("vn", [](const TMatch& m) { return TreeLink(m.FLoserTo); });
        nullable("entry", [](const TMatch& m) { return TDM::ReferenceValue(m.FEntry); });
        nullable("link", [](const TMatch& m) { return TDM::ReferenceValue(m.FLink); });
        nullable("court", [](const TMatch& m) { return TDM::ReferenceValue(m.FCourt); });
        nullable("location", [](const TMatch& m) { return TDM::ReferenceValue(m.FLocation); });
        nullable("scoringformatnew", [](const TMatch& m) { return TDM::ReferenceValue(m.FScoringFormat); });
        nullable("official1", [](const TMatch& m) { return TDM::ReferenceValue(m.FOfficial1); });
        nullable("official2", [](const TMatch& m) { return TDM::ReferenceValue(m.FOfficial2); });
        nullable("ranking", [](const TMatch& m) {
            if (!IsRankingLine(m))
                return QVariant();
            return QVariant(m.FEntryStats ? m.FEntryStats->FManualRanking : 0);
        });
        for (int setNr = 1; setNr <= 7; ++setNr)
            for (int valueNr = 1; valueNr <= 3; ++valueNr)
                c.insert(ScoreColumn(valueNr, setNr), {K::Integer, [setNr, valueNr](const TMatch& m) {
                                                           return QVariant(m.GetScores(setNr, valueNr));
                                                       }});
        integer("winner", &TMatch::FWinner);
        integer("scorestatus", &TMatch::FScoreStatus);
        dateTime("plandate", &TMatch::FPlayTime);
        dateTime("prevplaytime", &TMatch::FPrevPlayTime);
        integer("scoringformat", &TMatch::FScoringFormat_old);
        integer("status", &TMatch::FStatus);
        integer("matchorder", &TMatch::FMatchOrder);
        integer("duration", &TMatch::FDuration);
        integer("shuttles", &TMatch::FShuttles);
        dateTime("starttime", &TMatch::FStartTime);
        dateTime("endtime", &TMatch::FEndTime);
        integer("highlight", &TMatch::FHighlight);
        dateTime("notetimestamp", &TMatch::FNoteTimeStamp);
        boolean("scoresheetprinted", &TMatch::FScoreSheetPrinted);
        boolean("forwardloser", &TMatch::FForwardLoser);
        boolean("showbye", &TMatch::FShowBye);
        boolean("reversehomeaway", &TMatch::FReverseHomeAway);
        integer("stage", &TMatch::FStage);
        integer("matchnr", &TMatch::FFixtureMatchNr);
        integer("roundnr", &TMatch::FRoundNr);
        integer("teamlocation", &TMatch::FTeamLocation);
        integer("livescore", &TMatch::FLivescore);
        integer("videostreaming", &TMatch::FVideoStreaming);
        dateTime("lastupdated", &TMatch::FLastUpdatedUTC);
        integer("resultoverride", &TMatch::FResultOverride);
        integer("team1penaltypoints", &TMatch::FTeam1PenaltyPoints);
        integer("team2penaltypoints", &TMatch::FTeam2PenaltyPoints);
        integer("team1penaltypointsrubbers", &TMatch::FTeam1PenaltyPointsRubbers);
        integer("team2penaltypointsrubbers", &TMatch::FTeam2PenaltyPointsRubbers);
        return c;
    }();
    return columns;
}

const TMatchColumn& MatchColumn(const QString& name)
{
    const auto it = MatchColumns().constFind(name);
    Q_ASSERT(it != MatchColumns().constEnd());
    return *it;
}

// One column of an open row, written only when it changed; a NULL that stays NULL is not written.
void WriteColumn(TDBQuery& row, const TMatch& match, const QString& name)
{
    const TMatchColumn& column = MatchColumn(name);
    const QVariant value = column.Value(match);
    TDBField& field = row.FieldByName(name);
    switch (column.Kind) {
    case TColumnKind::Integer:
        SetFieldInteger(field, value.toInt());
        break;
    case TColumnKind::Nullable:
        SetFieldNullableInteger(field, value);
        break;
    case TColumnKind::DateTime:
        SetFieldDateTime(field, value.toDouble());
        break;
    case TColumnKind::Boolean:
        SetFieldBoolean(field, value.toBool());
        break;
    case TColumnKind::Memo:
        SetFieldMemo(field, value.toString());
        break;
    case TColumnKind::Text:
        SetFieldString(field, value.toString());
        break;
    }
}

// A column of a batch statement and the parameter it fills, found once for all rows of the batch.
struct TMatchBinding {
    const TMatchColumn* Column;
    TDBParameter* Param;
};

void BindColumn(const TMatchBinding& binding, const TMatch& match)
{
    const TMatchColumn& column = *binding.Column;
    const QVariant value = column.Value(match);
    TDBParameter& param = *binding.Param;
    switch (column.Kind) {
    case TColumnKind::Integer:
        param.SetAsInteger(value.toInt());
        break;
    case TColumnKind::Nullable:
        BindNullableInteger(param, value);
        break;
    case TColumnKind::DateTime:
        param.SetAsDateTime(value.toDouble());
        break;
    case TColumnKind::Boolean:
        param.SetAsBoolean(value.toBool());
        break;
    case TColumnKind::Memo:
    case TColumnKind::Text:
        param.SetAsString(value.toString());
        break;
    }
}

// The penalty points of a team match, which a cleared result sets back to 0 with the score.
QStringList PenaltyColumns()
{
    return ColumnNames({"team1penaltypoints", "team2penaltypoints", "team1penaltypointsrubbers",
                        "team2penaltypointsrubbers"});
}

// The columns each kind of batch writes, in statement order.
// clang-format off
QStringList BatchColumns(TMatchListType listType)
{
    switch (listType) {
    case mltRoundNr:
        return ColumnNames({"teamlocation", "reversehomeaway", "stage", "matchnr", "roundnr", "plandate",
                            "prevplaytime", "matchorder"});
    case mltPlanningMakeDraw:
        return ColumnNames({"entry", "link", "winner", "showbye", "plandate", "prevplaytime", "matchorder", "court",
                            "location"});
    case mltClearDraw:
        return ColumnNames({"draw", "planning", "entry", "link", "status", "winner", "scorestatus", "starttime",
                            "endtime", "duration", "shuttles", "plandate", "prevplaytime", "showbye", "court",
                            "location", "official1", "official2"}) +
               ScoreColumns() + PenaltyColumns();
    case mltBatch:
        return ColumnNames({"entry", "link", "court", "location"}) + ScoreColumns() +
               ColumnNames({"winner", "scorestatus", "plandate", "prevplaytime", "scoringformat", "scoringformatnew",
                            "van1", "van2", "wn", "vn", "ranking", "status", "matchorder", "duration", "shuttles",
                            "starttime", "endtime", "highlight", "notetimestamp", "note", "scoresheetprinted",
                            "forwardloser", "showbye", "official1", "official2", "reversehomeaway", "stage", "matchnr",
                            "roundnr", "teamlocation", "livescore", "videostreaming", "lastupdated", "resultoverride"}) +
               PenaltyColumns();
    case mltCode:
        return ColumnNames({"code"});
    }
    return {};
}
// clang-format on

// The columns the loader reads, in the order of its query: the table's, without event, the games
// alternating by side and the tie-breaks after them.
// clang-format off
QStringList LoadColumns()
{
    QStringList columns = ColumnNames({"id", "code", "planning", "winner", "plandate", "prevplaytime", "entry", "van1",
                                       "van2", "wn", "vn", "link", "draw", "court", "location", "ranking", "status",
                                       "matchOrder", "duration", "shuttles", "starttime", "endtime", "scorestatus",
                                       "highlight", "note", "notetimestamp", "scoresheetprinted", "forwardloser",
                                       "showbye", "scoringformat", "scoringformatnew", "official1", "official2"});
    for (int setNr = 1; setNr <= 7; ++setNr)
        columns << ScoreColumn(1, setNr) << ScoreColumn(2, setNr);
    for (int setNr = 1; setNr <= 7; ++setNr)
        columns << ScoreColumn(3, setNr);
    columns << ColumnNames({"reversehomeaway", "stage", "matchnr", "roundnr", "teamlocation", "livescore",
                            "videostreaming", "lastupdated", "resultoverride"})
            << PenaltyColumns();
    return columns;
}
// clang-format on

QString LoadDrawSQL(const TDraw* draw)
{
    QStringList columns;
    for (const QString& column : LoadColumns())
        columns << QStringLiteral("playermatch.") + column;
    QStringList lines{QStringLiteral("select "), columns.join(QStringLiteral(", ")),
                      QStringLiteral(" from playermatch ")};
    // One draw's rows are found by the draw's index, which holds them by planning number: read from it
    // directly, they would be sorted by id whole, every column, in a temporary table. Their ids alone are
    // taken from it instead, and the rows are then read in the table's own order of ids.
    if (draw)
        lines << QStringLiteral("where playermatch.id in (select id from playermatch where draw = %1) ")
                     .arg(draw->ID());
    lines << QStringLiteral("order by playermatch.ID");
    return lines.join(QStringLiteral("\r\n"));
}

// The columns of the loader's query that fill a match, found once for all its rows.
struct TMatchRowFields {
    explicit TMatchRowFields(TDBQuery& Q)
        : Code(FieldOf(Q, "code")), Planning(FieldOf(Q, "planning")), Ranking(FieldOf(Q, "ranking")),
          Entry(FieldOf(Q, "entry")), Link(FieldOf(Q, "link")), PlanDate(FieldOf(Q, "plandate")),
          PrevPlayTime(FieldOf(Q, "prevplaytime")), Winner(FieldOf(Q, "winner")), Court(FieldOf(Q, "court")),
          Location(FieldOf(Q, "location")), Status(FieldOf(Q, "status")), ScoreStatus(FieldOf(Q, "scorestatus")),
          MatchOrder(FieldOf(Q, "matchOrder")), Duration(FieldOf(Q, "duration")), Shuttles(FieldOf(Q, "shuttles")),
          StartTime(FieldOf(Q, "starttime")), EndTime(FieldOf(Q, "endtime")), Highlight(FieldOf(Q, "highlight")),
          Note(FieldOf(Q, "note")), NoteTimeStamp(FieldOf(Q, "notetimestamp")),
          ScoreSheetPrinted(FieldOf(Q, "scoresheetprinted")), ForwardLoser(FieldOf(Q, "forwardloser")),
          ShowBye(FieldOf(Q, "showbye")), Official1(FieldOf(Q, "official1")), Official2(FieldOf(Q, "official2")),
          ScoringFormat(FieldOf(Q, "scoringformat")), ScoringFormatNew(FieldOf(Q, "scoringformatnew")),
          ReverseHomeAway(FieldOf(Q, "reversehomeaway")), Stage(FieldOf(Q, "stage")), MatchNr(FieldOf(Q, "matchnr")),
          RoundNr(FieldOf(Q, "roundnr")), TeamLocation(FieldOf(Q, "teamlocation")),
          Livescore(FieldOf(Q, "livescore")), VideoStreaming(FieldOf(Q, "videostreaming")),
          LastUpdated(FieldOf(Q, "lastupdated")), ResultOverride(FieldOf(Q, "resultoverride")),
          Team1PenaltyPoints(FieldOf(Q, "team1penaltypoints")), Team2PenaltyPoints(FieldOf(Q, "team2penaltypoints")),
          Team1PenaltyPointsRubbers(FieldOf(Q, "team1penaltypointsrubbers")),
          Team2PenaltyPointsRubbers(FieldOf(Q, "team2penaltypointsrubbers"))
    {
        for (int setNr = 1; setNr <= 7; ++setNr)
            for (int valueNr = 1; valueNr <= 3; ++valueNr)
                Scores[setNr - 1][valueNr - 1] = &Q.FieldByName(ScoreColumn(valueNr, setNr));
    }
    TDBField &Code, &Planning, &Ranking, &Entry, &Link, &PlanDate, &PrevPlayTime, &Winner, &Court, &Location,
        &Status, &ScoreStatus, &MatchOrder, &Duration, &Shuttles, &StartTime, &EndTime, &Highlight, &Note,
        &NoteTimeStamp, &ScoreSheetPrinted, &ForwardLoser, &ShowBye, &Official1, &Official2, &ScoringFormat,
        &ScoringFormatNew, &ReverseHomeAway, &Stage, &MatchNr, &RoundNr, &TeamLocation, &Livescore, &VideoStreaming,
        &LastUpdated, &ResultOverride, &Team1PenaltyPoints, &Team2PenaltyPoints, &Team1PenaltyPointsRubbers,
        &Team2PenaltyPointsRubbers;
    TDBField* Scores[7][3];
};

// Fills a match from the current row of the loader's query.
void ReadMatchRow(const TMatchRowFields& F, TTournament& T, const TIdIndex<TEntry>& entries, TMatch& match)
{
    match.FCode = F.Code.AsString();
    for (int setNr = 1; setNr <= 7; ++setNr) {
        TDBField* const* set = F.Scores[setNr - 1];
        match.SetScores(setNr, 1, set[0]->AsInteger());
        match.SetScores(setNr, 2, set[1]->AsInteger());
        // A set stored without a tie-break column keeps the model's "no tie-break".
        if (!set[2]->IsNull())
            match.SetScores(setNr, 3, set[2]->AsInteger());
    }
    match.FPlanning = F.Planning.AsInteger();
    if (IsRankingLine(match)) {
        match.AddRankingStats();
        match.FEntryStats->FManualRanking = F.Ranking.AsInteger();
    }
    match.SetEntry(entries.Find(F.Entry.AsInteger()));
    match.SetLink(T.Links->ItemByID(F.Link.AsInteger()));
    match.SetPlayTime(F.PlanDate.AsDateTime());
    match.FPrevPlayTime = F.PrevPlayTime.AsDateTime();
    match.SetWinner(F.Winner.AsInteger());
    match.SetCourt(T.Courts->ItemByID(F.Court.AsInteger()));
    match.SetLocation(T.Locations->ItemByID(F.Location.AsInteger()));
    match.FStatus = F.Status.AsInteger();
    match.SetScoreStatus(F.ScoreStatus.AsInteger());
    match.FMatchOrder = F.MatchOrder.AsInteger();
    match.SetDuration(F.Duration.AsInteger());
    match.FShuttles = F.Shuttles.AsInteger();
    match.FStartTime = F.StartTime.AsDateTime();
    match.FEndTime = F.EndTime.AsDateTime();
    match.FHighlight = F.Highlight.AsInteger();
    match.FNote = F.Note.AsString();
    match.FNoteTimeStamp = F.NoteTimeStamp.AsDateTime();
    match.FScoreSheetPrinted = F.ScoreSheetPrinted.AsBoolean();
    match.FForwardLoser = F.ForwardLoser.AsBoolean();
    match.FShowBye = F.ShowBye.AsBoolean();
    match.SetOfficial1(T.Officials->ItemByID(F.Official1.AsInteger()));
    match.SetOfficial2(T.Officials->ItemByID(F.Official2.AsInteger()));
    match.FScoringFormat_old = F.ScoringFormat.AsInteger();
    match.FScoringFormat = T.ScoringFormats->ItemByID(F.ScoringFormatNew.AsInteger());
    match.FReverseHomeAway = F.ReverseHomeAway.AsBoolean();
    match.FStage = F.Stage.AsInteger();
    match.FFixtureMatchNr = F.MatchNr.AsInteger();
    match.FMatchNr = match.FFixtureMatchNr;
    match.FRoundNr = F.RoundNr.AsInteger();
    match.FTeamLocation = F.TeamLocation.AsInteger();
    match.SetLivescore(F.Livescore.AsInteger());
    match.SetVideoStreaming(F.VideoStreaming.AsInteger());
    match.FLastUpdatedUTC = F.LastUpdated.AsDateTime();
    match.FResultOverride = F.ResultOverride.AsInteger();
    match.FTeam1PenaltyPoints = F.Team1PenaltyPoints.AsInteger();
    match.FTeam2PenaltyPoints = F.Team2PenaltyPoints.AsInteger();
    match.FTeam1PenaltyPointsRubbers = F.Team1PenaltyPointsRubbers.AsInteger();
    match.FTeam2PenaltyPointsRubbers = F.Team2PenaltyPointsRubbers.AsInteger();
}

// The values the round-number batch writes, of every match of the draw in list order, one match's after
// the other's. The columns are looked up once: a draw is numbered at every load that finds it unnumbered.
struct TRoundNrValues {
    static const std::vector<const TMatchColumn*>& Columns()
    {
        static const std::vector<const TMatchColumn*> columns = [] {
            std::vector<const TMatchColumn*> found;
            for (const QString& name : BatchColumns(mltRoundNr))
                found.push_back(&MatchColumn(name));
            return found;
        }();
        return columns;
    }
    explicit TRoundNrValues(const TDraw& draw)
    {
        const std::vector<const TMatchColumn*>& columns = Columns();
        Values.reserve(columns.size() * size_t(draw.FMatches->Count()));
        for (const TMatch* match : *draw.FMatches)
            for (const TMatchColumn* column : columns)
                Values.push_back(column->Value(*match));
    }
    // Whether the match at that place of the list has the same values in both.
    bool SameRow(const TRoundNrValues& other, int index) const
    {
        const size_t width = Columns().size();
        const auto first = Values.begin() + std::ptrdiff_t(size_t(index) * width);
        return std::equal(first, first + std::ptrdiff_t(width),
                          other.Values.begin() + std::ptrdiff_t(size_t(index) * width));
    }
    std::vector<QVariant> Values;
};

TMatch* RowOf(const TDraw& draw, int planning)
{
    return draw.FMatches->ItemByDrawPlanning(draw.ID(), planning);
}

// After its rows are read: a decided row whose winner was never stored gets it back from the entry it
// holds, and a play-off for third place that lost its row gets a new one. Its views are left to be made
// when it is first shown, printed or exported (DrawSheets).
void FinishLoadedDraw(TTournament& T, TDraw& draw)
{
    if (draw.IsElimination()) {
        for (int i = 0; i < draw.FMatches->Count(); ++i) {
            TMatch* match = draw.FMatches->GetMatch(i);
            if (!match->FSource1 || !match->FSource2 || !match->FEntry || match->FWinner != wnNone)
                continue;
            if (match->FEntry == match->FSource1->FEntry) {
                match->SetWinner(wnSide1);
                match->Save();
            }
            if (match->FEntry == match->FSource2->FEntry) {
                match->SetWinner(wnSide2);
                match->Save();
            }
        }
    }
    if (draw.FPlayOffSize > 0 && RowOf(draw, 1001) && !RowOf(draw, 1002)) {
        TMatch* semi1 = RowOf(draw, 2001);
        TMatch* semi2 = RowOf(draw, 2002);
        if (semi1 && semi2) {
            TMatch* third = T.Matches->Add();
            third->SetDraw(&draw);
            third->FPlanning = 1002;
            third->FSource1 = semi1;
            third->FSource2 = semi2;
            third->FStoreDrawInfo = true;
            third->Save();
            third->FStoreDrawInfo = false;
            semi1->FLoserTo = third;
            semi1->Save();
            semi2->FLoserTo = third;
            semi2->Save();
        }
        // A final decided before the row existed sends its loser there now.
        if (TMatch* finalRow = RowOf(draw, 1001); finalRow->FWinner != wnNone)
            finalRow->ProcessWinner();
    }
    draw.FDrawLoading = false;
    draw.UpdateDrawStructure();
    draw.CalculateRanking();

    // Files from before round numbers were kept reliably, and draws that never had any, are numbered
    // now and the numbers are stored.
    if (OpenedFileVersion < 201103 ||
        std::none_of(draw.FMatches->begin(), draw.FMatches->end(), [](const TMatch* m) { return m->FRoundNr != 0; }))
        draw.FNeedInit = true;
    if (draw.FNeedInit) {
        // Only the rows whose numbers the numbering changed are stored: a draw that is numbered at every
        // load (an older file, a draw whose numbering gives no round numbers) writes nothing once its
        // rows hold the numbers, so that opening a file the program wrote writes nothing.
        const TRoundNrValues before(draw);
        draw.InitRoundNrs();
        draw.InitMatchNrs();
        const TRoundNrValues after(draw);
        TDM::CommitMatchSaves(*T.Transaction(), mltRoundNr, [&] {
            for (int i = 0; i < draw.FMatches->Count(); ++i)
                if (!before.SameRow(after, i))
                    draw.FMatches->GetMatch(i)->Save();
        });
    }
    draw.InitRoundNames();
}

} // namespace

void TDM::SaveMatch(TMatch* match)
{
    // clang-format off
    static const QStringList drawInfo = ColumnNames({"draw", "event", "planning"});
    static const QStringList treeLinks = ColumnNames({"van1", "van2", "wn", "vn"});
    static const QStringList references = ColumnNames({"entry", "link", "court", "location"});
    static const QStringList result = ColumnNames({"winner", "scorestatus", "plandate", "prevplaytime", "scoringformat",
                                                   "scoringformatnew", "wn", "vn"});
    static const QStringList rest = ColumnNames(
        {"status", "matchorder", "duration", "shuttles", "starttime", "endtime", "highlight", "notetimestamp", "note",
         "scoresheetprinted", "forwardloser", "showbye", "official1", "official2", "reversehomeaway", "stage",
         "matchnr", "roundnr", "teamlocation", "livescore", "videostreaming", "lastupdated", "resultoverride"}) +
        PenaltyColumns();
    static const QStringList scores = ScoreColumns();
    // clang-format on

    const TMatch& m = *match;
    match->SetID(SaveRow(QStringLiteral("select * from playermatch where id= "), match->ID(), [&](TDBQuery& row) {
        if (m.FStoreDrawInfo) {
            for (const QString& column : drawInfo)
                WriteColumn(row, m, column);
            // Only links the row has; a link the model lacks here is not cleared.
            for (const QString& column : treeLinks)
                if (MatchColumn(column).Value(m).isValid())
                    WriteColumn(row, m, column);
        }
        for (const QStringList* columns : {&references, &scores, &result})
            for (const QString& column : *columns)
                WriteColumn(row, m, column);
        if (IsRankingLine(m))
            WriteColumn(row, m, QStringLiteral("ranking"));
        for (const QString& column : rest)
            WriteColumn(row, m, column);
    }));
    if (FOnTVMatchChanged)
        FOnTVMatchChanged(match);
}

void TDM::DeleteMatch(TMatch* match)
{
    DeleteRow(QStringLiteral("delete from playermatch where id= "), match->ID());
}

void TDM::WriteMatchBatch(TMatchList& list, TMatchListType listType)
{
    const QStringList columns = BatchColumns(listType);
    std::vector<TMatchBinding> bindings;
    const TDBCommand* boundCommand = nullptr;
    // Matches are only updated: their rows come from the draw skeleton or from a row save.
    WriteBatch<TMatch>(
        QStringLiteral("playermatch"), columns, list,
        [&](TMatch* match, TDBCommand& command) {
            if (boundCommand != &command) {
                bindings.clear();
                for (const QString& column : columns)
                    bindings.push_back({&MatchColumn(column), &command.ParamByName(QLatin1Char('@') + column)});
                boundCommand = &command;
            }
            for (const TMatchBinding& binding : bindings)
                BindColumn(binding, *match);
        },
        false);
}

void TDM::CommitMatchSaves(TOrvaneTransaction& transaction, TMatchListType listType,
                           const std::function<void()>& saves)
{
    transaction.BeginTransaction();
    try {
        saves();
    } catch (...) {
        transaction.MatchListType = listType;
        transaction.Commit();
        throw;
    }
    transaction.MatchListType = listType;
    transaction.Commit();
}

void TDM::LoadDraw(TDraw* ADraw)
{
    TTournament& T = *Tournament;
    TDrawList loaded;
    T.BeginUpdate();
    try {
        // The rows are read once, forward, as the table holds them (by id): a copy of the whole table
        // would cost more than the matches made of it.
        TDBQuery Q(&ADOConnection1);
        Q.SetForwardOnly(true);
        Q.SetSQL(LoadDrawSQL(ADraw));
        Q.Open();
        // A tournament without matches yet (the load of a file) has none to keep: every row makes a new
        // one, its id unique as the table's key, and nothing needs looking up.
        std::optional<TIdIndex<TMatch>> matches;
        if (T.Matches->Count() > 0)
            matches.emplace(*T.Matches);
        const TIdIndex<TEntry> entries(*T.Entries);
        std::optional<TMatchRowFields> fields;
        TDBField& drawField = FieldOf(Q, "draw");
        TDBField& idField = FieldOf(Q, "id");
        TDBField& planningField = FieldOf(Q, "planning");
        TDBField& source1Field = FieldOf(Q, "van1");
        TDBField& source2Field = FieldOf(Q, "van2");
        TDBField& winnerToField = FieldOf(Q, "wn");
        TDBField& loserToField = FieldOf(Q, "vn");

        // The draw is looked up once per run of rows.
        bool started = false;
        int drawValue = 0;
        TDraw* draw = nullptr;
        auto currentDraw = [&](int value) {
            if (!started || value != drawValue) {
                started = true;
                drawValue = value;
                draw = T.Draws->ItemByID(value);
            }
        };
        // Which draws have rows, known before their first match is read: each is emptied once, at its
        // first row.
        std::unordered_set<const TDraw*> seen;
        std::vector<TDraw*> withRows;
        // The links between the rows of a draw name rows by their numbers; they are set once every row of
        // the draw is there. Kept of each row: its draw and the numbers it names.
        struct TRowLinks {
            int DrawValue;
            TDraw* Draw;
            int Planning, Source1, Source2, WinnerTo, LoserTo;
        };
        std::vector<TRowLinks> links;
        for (; !Q.Eof(); Q.Next()) {
            currentDraw(drawField.AsInteger());
            if (!draw)
                continue;
            if (seen.insert(draw).second) {
                withRows.push_back(draw);
                if (!ADraw)
                    SetProgressPosition(int(Round(double(withRows.size()) * 100.0 / T.Draws->Count())));
                draw->FMatches->Clear();
                draw->FRankingList->Clear();
                draw->FDrawLoading = true;
                draw->FOrvaneDraws.clear();
            }
            const int id = idField.AsInteger();
            // Matches that are already in the model stay the same objects, with every reference to them.
            TMatch* match = matches ? matches->Find(id) : nullptr;
            if (!match) {
                match = T.Matches->Add();
                match->SetID(id);
                if (matches)
                    matches->Add(match);
            }
            match->SetID(id);
            match->SetDraw(draw);
            if (!fields)
                fields.emplace(Q);
            ReadMatchRow(*fields, T, entries, *match);
            links.push_back({drawValue, draw, planningField.AsInteger(), source1Field.AsInteger(),
                             source2Field.AsInteger(), winnerToField.AsInteger(), loserToField.AsInteger()});
        }
        // Draw by draw, each in the order of its rows.
        std::stable_sort(links.begin(), links.end(),
                         [](const TRowLinks& a, const TRowLinks& b) { return a.DrawValue < b.DrawValue; });

        // The draw's rows by their numbers, the first of a number as RowOf finds it: each row asks for five,
        // which a search of the draw's rows would find one by one.
        std::unordered_map<int, TMatch*> byPlanning;
        const auto rowOf = [&byPlanning](int planning) -> TMatch* {
            if (planning == 0)
                return nullptr;
            const auto found = byPlanning.find(planning);
            return found == byPlanning.end() ? nullptr : found->second;
        };
        const TDraw* linkedDraw = nullptr;
        for (const TRowLinks& row : links) {
            if (row.Draw != linkedDraw) {
                linkedDraw = row.Draw;
                byPlanning.clear();
                for (TMatch* m : *row.Draw->FMatches)
                    if (m->FDraw && m->FDraw->FID == row.Draw->ID())
                        byPlanning.try_emplace(m->FPlanning, m);
            }
            TMatch* match = rowOf(row.Planning);
            if (!match)
                continue;
            match->FSource1 = rowOf(row.Source1);
            match->FSource2 = rowOf(row.Source2);
            match->FWinnerTo = rowOf(row.WinnerTo);
            match->FLoserTo = rowOf(row.LoserTo);
        }
        Q.Close();
        // The draws are finished in the order of their ids, whatever the order of their rows in the table.
        std::stable_sort(withRows.begin(), withRows.end(), [](const TDraw* a, const TDraw* b) { return a->ID() < b->ID(); });
        for (TDraw* withRow : withRows)
            loaded.Add(withRow);

        // A draw without rows (the round robins played five and six times have none) is loaded all the same,
        // so that it is finished like every other draw.
        for (TDraw* rowless : *T.Draws) {
            if ((ADraw && rowless != ADraw) || seen.count(rowless))
                continue;
            loaded.Add(rowless);
            rowless->FDrawLoading = true;
            rowless->FOrvaneDraws.clear();
        }
    } catch (...) {
        T.EndUpdate();
        throw;
    }
    T.EndUpdate();

    // The matches the finishing saves are classified once at the end, not each by a move in the lists.
    RunInClassifyBatch(&T, [&] {
        for (TDraw* draw : loaded)
            FinishLoadedDraw(T, *draw);
    });
}
