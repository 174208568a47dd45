#pragma once
// Whether the draws of a tournament can still end, for any test that changes results: each check goes over
// every match of the tournament and returns one line per match that breaks it (none: an empty list), which
// names the match, its rows and what they hold, so that a failure says where the draw got stuck.
#include "model/OrvaneTournament.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

// What a side of a match holds: its participant, a link, or nobody (and whether someone may still come).
inline QString SoundnessSide(const TMatch* row)
{
    if (!row)
        return QStringLiteral("no row");
    QString held;
    if (row->FEntry)
        held = row->FEntry->Caption(false);
    else if (row->FLink)
        held = QStringLiteral("link ") + row->FLink->FName;
    else
        held = row->WaitsForParticipant() ? QStringLiteral("nobody yet") : QStringLiteral("nobody ever");
    return QStringLiteral("row %1 (%2)").arg(row->FPlanning).arg(held);
}

// A match as a failure line names it: draw, planning number and match number, both sides, the result.
inline QString SoundnessMatch(const TMatch* m)
{
    return QStringLiteral("%1, row %2 %3: %4 - %5, winner %6, score status %7, row holds %8")
        .arg(m->FDraw ? m->FDraw->FullDrawName() : QStringLiteral("no draw"))
        .arg(m->FPlanning)
        .arg(m->MatchNrStr(), SoundnessSide(m->FSource1), SoundnessSide(m->FSource2))
        .arg(m->FWinner)
        .arg(m->FScoreStatus)
        .arg(m->FEntry  ? m->FEntry->Caption(false)
             : m->FLink ? m->FLink->FName
                        : QStringLiteral("nobody"));
}

inline bool SoundnessHoldsSomeone(const TMatch* row)
{
    return row && (row->FEntry || row->FLink);
}

// Matches decided for a side that holds nobody while the other side holds someone or may still get someone:
// a bye that won, or a row that went on before its opponent was known. A bye winner between two byes is
// what such a row should be.
inline QStringList DecidedForNobody(const TTournament& tournament)
{
    QStringList found;
    for (const TMatch* m : *tournament.Matches) {
        if (!m->IsMatch() || (m->FWinner != wnSide1 && m->FWinner != wnSide2))
            continue;
        const TMatch* won = m->FWinner == wnSide1 ? m->FSource1 : m->FSource2;
        const TMatch* lost = m->FWinner == wnSide1 ? m->FSource2 : m->FSource1;
        if (!SoundnessHoldsSomeone(won) && (SoundnessHoldsSomeone(lost) || lost->WaitsForParticipant()))
            found << SoundnessMatch(m);
    }
    return found;
}

// Undecided matches that can never be played: neither side waits for anyone any more, yet a side holds
// nobody and nothing decided the match. A match whose side still waits is decided once that side's
// participant comes or it proves a bye. Meant for draws played out and files as they stand after a change:
// while a draw is under way, a match between two loser rows that nobody will reach may stay undecided until
// the matches those rows take their losers from are decided. (In a knock-out where no loser plays on, two
// empty lines that meet wait for the lines to be filled until the draw is under way, and show here until then.)
inline QStringList WaitingForever(const TTournament& tournament)
{
    QStringList found;
    for (const TMatch* m : *tournament.Matches) {
        if (!m->IsMatch() || m->Completed() || m->FSource1->WaitsForParticipant() || m->FSource2->WaitsForParticipant())
            continue;
        if (!SoundnessHoldsSomeone(m->FSource1) || !SoundnessHoldsSomeone(m->FSource2))
            found << SoundnessMatch(m);
    }
    return found;
}

// The same check on the file, as a query whose rows (match, planning, winner) are such matches: a decided match
// of a knock-out whose winning side holds no entry and no link while its other side holds someone or still
// waits; loser rows, which take the mirrored result, and bye winners between two byes are left out.
inline QString DecidedForNobodyInFile()
{
    return QStringLiteral("select m.id, m.planning, m.winner from playermatch m "
                          "join draw d on d.id = m.draw "
                          "join playermatch w on w.draw = m.draw and w.planning = "
                          "  case m.winner when %1 then m.van1 else m.van2 end "
                          "join playermatch o on o.draw = m.draw and o.planning = "
                          "  case m.winner when %1 then m.van2 else m.van1 end "
                          "where m.winner in (%1, %2) and m.van1 > 0 and m.van2 > 0 and d.drawtype <> %3 "
                          "and not exists (select 1 from playermatch l where l.draw = m.draw "
                          "  and l.planning in (m.van1, m.van2) and l.vn = m.planning) "
                          "and ifnull(w.entry, 0) = 0 and ifnull(w.link, 0) = 0 "
                          "and not (ifnull(o.entry, 0) = 0 and ifnull(o.link, 0) = 0 "
                          "  and (ifnull(o.van1, 0) = 0 or ifnull(o.winner, 0) <> 0))")
        .arg(int(wnSide1))
        .arg(int(wnSide2))
        .arg(int(dtRoundRobin));
}

// The matches of a draw that may take a result now, both participants known and no result yet, round by round:
// what a referee playing the draw out takes next.
inline std::vector<TMatch*> ReadyMatches(const TDraw* draw)
{
    std::vector<TMatch*> ready;
    for (TMatch* m : *draw->FMatches)
        if (m->IsMatch() && !m->Completed() && m->FSource1->FEntry && m->FSource2->FEntry)
            ready.push_back(m);
    std::sort(ready.begin(), ready.end(), [](const TMatch* a, const TMatch* b) {
        return std::pair(a->FRoundNr, a->FPlanning) < std::pair(b->FRoundNr, b->FPlanning);
    });
    return ready;
}

// Side 1 wins 6-3 6-3, as the match dialog stores a result, and the draw moves on.
inline void PlaySide1StraightSets(TMatch* m)
{
    for (int set = 1; set <= 2; ++set) {
        m->SetScores(set, 1, 6);
        m->SetScores(set, 2, 3);
    }
    m->SetWinner(wnSide1);
    m->ProcessWinner();
}
