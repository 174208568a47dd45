// The tables of team competitions' line-ups and rubbers: team memberships (teamplayer), the rubber
// templates of team events (eventsubmatch) and the rubbers of team matches (submatch). The teams
// themselves are rows of the player table.
#include "database/Datamod.h"
#include "database/DatamodColumns.h"
#include "database/IdIndex.h"
#include "model/OrvaneTournament.h"

#include <vector>

namespace {

using namespace record_columns;

// The id of a membership whose save came while its team or its person had no row yet.
constexpr int kWaitingForRows = -1;

// The load resolves this column itself; the saves write it as the other columns.
template <class R> TRecordColumn<R> LoadedApart(TRecordColumn<R> column)
{
    column.Read = nullptr;
    return column;
}

TPlayer* FindPerson(const TTournament& t, int id)
{
    return t.Players->ItemByID(id);
}
TPlayer* FindTeam(const TTournament& t, int id)
{
    return t.Teams->ItemByID(id);
}
TEvent* FindEvent(const TTournament& t, int id)
{
    return t.Events->ItemByID(id);
}
TMatch* FindMatch(const TTournament& t, int id)
{
    return t.Matches->ItemByID(id);
}
TCourt* FindCourt(const TTournament& t, int id)
{
    return t.Courts->ItemByID(id);
}
TOfficial* FindOfficial(const TTournament& t, int id)
{
    return t.Officials->ItemByID(id);
}
TScoringFormat* FindScoringFormat(const TTournament& t, int id)
{
    return t.ScoringFormats->ItemByID(id);
}

const std::vector<TRecordColumn<TTeamPlayer>>& TeamPlayerColumns()
{
    static const std::vector<TRecordColumn<TTeamPlayer>> columns = {
        LoadedApart(Reference("team", &TTeamPlayer::FTeam, &FindTeam, &TTeamPlayer::SetTeam)),
        LoadedApart(Reference("player", &TTeamPlayer::FPlayer, &FindPerson, &TTeamPlayer::SetPlayer)),
        // A stored 0 reads as the role every new membership has.
        {QStringLiteral("role"), [](TTeamPlayer& m, TDBField& c) { m.SetRole(c.AsInteger()); },
         [](const TTeamPlayer& m, TDBField& c) { SetFieldInteger(c, m.FRole); },
         [](const TTeamPlayer& m, TDBParameter& c) { c.SetAsInteger(m.FRole); }},
        Integer("playerorder", &TTeamPlayer::FPlayerOrder),
        Boolean("withdrawn", &TTeamPlayer::FWithDrawn),
        Integer("withdrawalreason", &TTeamPlayer::FWithDrawalReason),
        Text("withdrawalnote", &TTeamPlayer::FWithDrawalNote),
        Date("withdrawaldate", &TTeamPlayer::FWithDrawalDate),
        Reference("withdrawalreplacedbyplayer", &TTeamPlayer::FWithDrawalReplacedByPlayer, &FindPerson),
    };
    return columns;
}

const std::vector<TRecordColumn<TEventSubMatch>>& EventSubMatchColumns()
{
    static const std::vector<TRecordColumn<TEventSubMatch>> columns = {
        LoadedApart(Reference("event", &TEventSubMatch::FEvent, &FindEvent, &TEventSubMatch::SetEvent)),
        Integer("matchtype", &TEventSubMatch::FMatchType),
        Integer("matchtypeno", &TEventSubMatch::FMatchTypeNo),
        Integer("matchorder", &TEventSubMatch::FMatchOrder),
    };
    return columns;
}

// One value of the entered score: games of side 1 (1), of side 2 (2) or the tie-break (3) of a set.
TRecordColumn<TSubMatch> ScoreValue(int setNr, int valueNr)
{
    const QString name = valueNr == 3 ? QStringLiteral("set%1tiebreak").arg(setNr)
                                      : QStringLiteral("team%1set%2").arg(valueNr).arg(setNr);
    return {name, [setNr, valueNr](TSubMatch& r, TDBField& c) { r.SetScores(setNr, valueNr, c.AsInteger()); },
            [setNr, valueNr](const TSubMatch& r, TDBField& c) { SetFieldInteger(c, r.GetScores(setNr, valueNr)); },
            [setNr, valueNr](const TSubMatch& r, TDBParameter& c) { c.SetAsInteger(r.GetScores(setNr, valueNr)); }};
}

// In the order the load reads them: the match type before the players, since how the partners of a
// side are shown depends on it.
const std::vector<TRecordColumn<TSubMatch>>& SubMatchColumns()
{
    static const std::vector<TRecordColumn<TSubMatch>> columns = [] {
        using S = TSubMatch;
        std::vector<TRecordColumn<S>> c = {
            Text("code", &S::FCode),
            Integer("matchtype", &S::FMatchType),
            Integer("matchtypeno", &S::FMatchTypeNo),
            Integer("matchorder", &S::FMatchOrder),
            LoadedApart(Reference("playermatch", &S::FMatch, &FindMatch, &S::SetMatch)),
            Reference("team1player1", &S::FTeam1Player1, &FindPerson, &S::SetTeam1Player1),
            Reference("team1player2", &S::FTeam1Player2, &FindPerson, &S::SetTeam1Player2),
            Reference("team1player3", &S::FTeam1Player3, &FindPerson, &S::SetTeam1Player3),
            Reference("team2player1", &S::FTeam2Player1, &FindPerson, &S::SetTeam2Player1),
            Reference("team2player2", &S::FTeam2Player2, &FindPerson, &S::SetTeam2Player2),
            Reference("team2player3", &S::FTeam2Player3, &FindPerson, &S::SetTeam2Player3),
            Integer("winner", &S::FWinner),
            Integer("scorestatus", &S::FScoreStatus),
            Boolean("walkover", &S::FWalkover),
            Boolean("retired", &S::FRetired),
        };
        for (int setNr = 1; setNr <= 7; ++setNr)
            for (int valueNr = 1; valueNr <= 3; ++valueNr)
                c.push_back(ScoreValue(setNr, valueNr));
        for (TRecordColumn<S>& column : std::vector<TRecordColumn<S>>{
                 Integer("duration", &S::FDuration),
                 Integer("shuttles", &S::FShuttles),
                 Reference("court", &S::FCourt, &FindCourt, &S::SetCourt),
                 Reference("official1", &S::FOfficial1, &FindOfficial, &S::SetOfficial1),
                 Reference("official2", &S::FOfficial2, &FindOfficial, &S::SetOfficial2),
                 Reference("scoringformat", &S::FScoringFormat, &FindScoringFormat),
                 Boolean("scoresheetprinted", &S::FScoreSheetPrinted),
                 Date("starttime", &S::FStartTime),
                 Date("endtime", &S::FEndTime),
                 Date("resultentered", &S::FResultEntered),
                 Boolean("team1bonusmatch", &S::FTeam1BonusMatch),
                 Boolean("team2bonusmatch", &S::FTeam2BonusMatch),
                 // Stored as they are: setting them through the model would report a change of state.
                 Integer("livescore", &S::FLivescore),
                 Integer("videostreaming", &S::FVideoStreaming),
                 Integer("resultoverride", &S::FResultOverride),
             })
            c.push_back(std::move(column));
        return c;
    }();
    return columns;
}

bool BothEndsStored(const TTeamPlayer& membership)
{
    return membership.FTeam && membership.FPlayer && membership.FTeam->ID() > 0 && membership.FPlayer->ID() > 0;
}

} // namespace

// ---- team memberships

void TDM::LoadTeamPlayers(TDBQuery& Q)
{
    TTournament* t = Tournament;
    TRecordReader<TTeamPlayer> reader(TeamPlayerColumns());
    // In the order they were stored: a team lists its members in that order.
    LoadRows(Q, QStringLiteral("select * from teamplayer order by id"), [&] {
        TPlayer* team = t->Teams->ItemByID(FieldOf(Q, "team").AsInteger());
        TPlayer* person = t->Players->ItemByID(FieldOf(Q, "player").AsInteger());
        // A membership whose team or person is gone links nothing; its row stays as it is.
        if (!team || !person)
            return;
        TTeamPlayer* membership = t->TeamPlayers->Add();
        membership->SetID(FieldOf(Q, "id").AsInteger());
        membership->SetTeam(team);
        membership->SetPlayer(person);
        reader.Read(Q, *membership);
    });
}

void TDM::SaveTeamPlayer(TTeamPlayer* Membership)
{
    // The model saves a membership at once, also inside a transaction whose commit has not yet given the
    // new team or person its row. There is nothing to link until then: the save waits, and the writes
    // that give the missing row store it (StoreWaitingTeamPlayers).
    if (!BothEndsStored(*Membership)) {
        if (Membership->ID() <= 0)
            Membership->SetID(kWaitingForRows);
        return;
    }
    Membership->SetID(SaveRow(QStringLiteral("select * from teamplayer where id= "), Membership->ID(),
                              [&](TDBQuery& row) { WriteRecordColumns(TeamPlayerColumns(), *Membership, row); }));
}

void TDM::DeleteTeamPlayer(TTeamPlayer* Membership)
{
    if (Membership->ID() > 0)
        DeleteRow(QStringLiteral("delete from teamplayer where id= "), Membership->ID());
}

void TDM::StoreWaitingTeamPlayers()
{
    if (!Tournament)
        return;
    for (TTeamPlayer* membership : *Tournament->TeamPlayers)
        if (membership->ID() == kWaitingForRows && BothEndsStored(*membership))
            SaveTeamPlayer(membership);
}

// ---- rubber templates of team events

void TDM::LoadEventSubMatches(TDBQuery& Q)
{
    TTournament* t = Tournament;
    TRecordReader<TEventSubMatch> reader(EventSubMatchColumns());
    LoadRows(Q, QStringLiteral("select * from eventsubmatch order by id"), [&] {
        TEvent* event = t->Events->ItemByID(FieldOf(Q, "event").AsInteger());
        // A template makes rubbers only for its event.
        if (!event)
            return;
        TEventSubMatch* tmpl = t->EventSubMatches->Add();
        tmpl->SetID(FieldOf(Q, "id").AsInteger());
        tmpl->SetEvent(event);
        reader.Read(Q, *tmpl);
    });
}

void TDM::SaveEventSubMatch(TEventSubMatch* Template)
{
    Template->SetID(SaveRow(QStringLiteral("select * from eventsubmatch where id= "), Template->ID(),
                            [&](TDBQuery& row) { WriteRecordColumns(EventSubMatchColumns(), *Template, row); }));
}

void TDM::DeleteEventSubMatch(TEventSubMatch* Template)
{
    if (Template->ID() > 0)
        DeleteRow(QStringLiteral("delete from eventsubmatch where id= "), Template->ID());
}

void TDM::WriteEventSubMatchBatch(TEventSubMatchList& List)
{
    WriteBatch<TEventSubMatch>(
        QStringLiteral("eventsubmatch"), ColumnNamesOf(EventSubMatchColumns()), List,
        [](TEventSubMatch* tmpl, TDBCommand& command) { BindRecordColumns(EventSubMatchColumns(), *tmpl, command); });
}

// ---- rubbers of team matches

void TDM::LoadSubMatches(TDBQuery& Q)
{
    TTournament* t = Tournament;
    const TIdIndex<TMatch> matches(*t->Matches);
    TRecordReader<TSubMatch> reader(SubMatchColumns());
    std::vector<TMatch*> teamMatches;
    LoadRows(Q, QStringLiteral("select * from submatch order by id"), [&] {
        TMatch* match = matches.Find(FieldOf(Q, "playermatch").AsInteger());
        // A rubber is part of its team match; one whose team match is gone is not loaded.
        if (!match)
            return;
        if (match->FSubMatches->IsEmpty())
            teamMatches.push_back(match);
        TSubMatch* rubber = t->SubMatches->Add();
        rubber->SetMatch(match);
        reader.Read(Q, *rubber);
        // The id last: a stored rubber whose partners the player setters re-order saves itself, which
        // here would write a row whose other columns are not read yet.
        rubber->SetID(FieldOf(Q, "id").AsInteger());
    });
    // A team match keeps its rubbers in play order, as it leaves them whenever it makes or orders them.
    for (TMatch* match : teamMatches)
        match->FSubMatches->SortPlayOrder();
}

void TDM::SaveSubMatch(TSubMatch* SubMatch)
{
    SubMatch->SetID(SaveRow(QStringLiteral("select * from submatch where id= "), SubMatch->ID(),
                            [&](TDBQuery& row) { WriteRecordColumns(SubMatchColumns(), *SubMatch, row); }));
}

void TDM::DeleteSubMatch(TSubMatch* SubMatch)
{
    if (SubMatch->ID() > 0)
        DeleteRow(QStringLiteral("delete from submatch where id= "), SubMatch->ID());
}

void TDM::WriteSubMatchBatch(TSubMatchList& List)
{
    WriteBatch<TSubMatch>(
        QStringLiteral("submatch"), ColumnNamesOf(SubMatchColumns()), List,
        [](TSubMatch* rubber, TDBCommand& command) { BindRecordColumns(SubMatchColumns(), *rubber, command); });
}
