#pragma once
// The saves that the kill test interrupts, shared by the writer process and the test that kills it and
// then checks the file: the results of a knock-out draw of 32 entered round by round, the rubber results
// of the same draw played as team matches, and players stored in the player database. Every value stored
// follows from the place of the record alone, so the test knows what a stored result or player must hold
// without asking the writer.
#include "database/DatamodFields.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace kill_scenario {

constexpr int kDrawSize = 32;

// Results are entered round by round from the first round on (the highest level of the planning number),
// top to bottom within a round.
inline bool EnteredBefore(int planningA, int planningB)
{
    if (planningA / 1000 != planningB / 1000)
        return planningA / 1000 > planningB / 1000;
    return planningA % 1000 < planningB % 1000;
}

struct TResult {
    int Winner = 0;
    int Games[2][2]{}; // sets 1 and 2: games of side 1, games of side 2
    int Duration = 0;
};

inline TResult ResultOf(int planning)
{
    TResult r;
    const unsigned mix = unsigned(planning) * 2654435761u;
    r.Winner = (mix >> 13) & 1u ? wnSide2 : wnSide1;
    const int winnerSide = r.Winner == wnSide1 ? 0 : 1;
    for (int set = 0; set < 2; ++set) {
        r.Games[set][winnerSide] = 6;
        r.Games[set][1 - winnerSide] = int((mix >> (17 + 3 * set)) % 5u);
    }
    r.Duration = 30 + planning % 60;
    return r;
}

// As the match dialog stores a result: scores, winner, score status and duration, then the winner
// processing, which moves the winner into the row and saves it.
inline void EnterResult(TMatch& match)
{
    const TResult r = ResultOf(match.FPlanning);
    for (int set = 1; set <= 2; ++set) {
        match.SetScores(set, 1, r.Games[set - 1][0]);
        match.SetScores(set, 2, r.Games[set - 1][1]);
    }
    match.SetWinner(r.Winner);
    match.SetScoreStatus(ssNormal);
    match.SetDuration(r.Duration);
    match.ProcessWinner();
}

// The real matches of the draw, one list per round, in the order their results are entered.
inline std::vector<std::vector<TMatch*>> Rounds(const TDraw& draw)
{
    std::vector<TMatch*> matches;
    for (TMatch* m : *draw.FMatches)
        if (m->FSource1 && m->FSource2)
            matches.push_back(m);
    std::sort(matches.begin(), matches.end(),
              [](const TMatch* a, const TMatch* b) { return EnteredBefore(a->FPlanning, b->FPlanning); });
    std::vector<std::vector<TMatch*>> rounds;
    for (TMatch* m : matches) {
        if (rounds.empty() || rounds.back().front()->FPlanning / 1000 != m->FPlanning / 1000)
            rounds.emplace_back();
        rounds.back().push_back(m);
    }
    return rounds;
}

// The rubbers of a team match: every real match of the draw is a team match of this many rubbers, whose
// results are entered match by match in the order of the match results, a match's rubbers in play order.
constexpr int kRubbersPerMatch = 3;

// A rubber's result follows from its team match's place and its play order.
inline TResult RubberResultOf(int planning, int matchOrder)
{
    return ResultOf(planning * 10 + matchOrder);
}

// As the rubber dialog stores a result: scores, winner, score status and duration, then the save.
inline void EnterRubberResult(TSubMatch& rubber)
{
    const TResult r = RubberResultOf(rubber.FMatch->FPlanning, rubber.FMatchOrder);
    for (int set = 1; set <= 2; ++set) {
        rubber.SetScores(set, 1, r.Games[set - 1][0]);
        rubber.SetScores(set, 2, r.Games[set - 1][1]);
    }
    rubber.FWinner = r.Winner;
    rubber.FScoreStatus = ssNormal;
    rubber.FDuration = r.Duration;
    rubber.Save();
}

// Player database: the first members are in the database before the saves, which change them; the
// others are added. A batch stores this many players in one transaction.
constexpr int kPlayerSaves = 60;
constexpr int kPlayersStoredBefore = 20;
constexpr int kPlayersPerBatch = 10;

struct TPlayerRow {
    QString MemberID;
    QString Name;
    QString FirstName;
    QString City;
    int Gender = 0;
    double Rating = 0;
    TDateTime DateOfBirth = 0;
};

// Save number i; changed is the row the save writes, else the one the database held before it.
inline TPlayerRow PlayerRow(int i, bool changed)
{
    TPlayerRow row;
    row.MemberID = QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0'));
    row.Name = QStringLiteral("Name %1").arg(i);
    row.FirstName = QStringLiteral("First %1").arg(i);
    row.City = changed ? QStringLiteral("New City %1").arg(i) : QStringLiteral("Old City %1").arg(i);
    row.Gender = i % 2 + 1;
    row.Rating = changed ? 100 + i * 0.25 : 50 + i;
    row.DateOfBirth = 30000 + i;
    return row;
}

// As players are copied into the player database: the row of the member id is found, edited or
// appended, its fields written when they differ, and posted.
inline void StorePlayerRow(TDBQuery& players, const TPlayerRow& row)
{
    if (players.Locate(QStringLiteral("memberid"), row.MemberID))
        players.Edit();
    else
        players.Append();
    SetFieldString(FieldOf(players, "memberid"), row.MemberID);
    SetFieldString(FieldOf(players, "name"), row.Name);
    SetFieldString(FieldOf(players, "firstname"), row.FirstName);
    SetFieldString(FieldOf(players, "city"), row.City);
    SetFieldInteger(FieldOf(players, "gender"), row.Gender);
    SetFieldFloat(FieldOf(players, "rating1"), row.Rating);
    SetFieldDateTime(FieldOf(players, "dob"), row.DateOfBirth);
    players.Post();
}

} // namespace kill_scenario
