// Whether a change of a round robin's ranks may go in: a place whose participant went on through a link
// and has a result there stays with that participant, or the group would rank someone else at the place
// that participant played on from.
#include "model/OrvaneTournament.h"

#include <QSet>

const TMatch* TDraw::PlaceChangeBlocker(const QHash<const TMatch*, int>& newRanks) const
{
    if (!IsRoundRobin() || !FRankingList)
        return nullptr;
    const auto placeOf = [this](int rank) { return rank - FirstPosition() + 1; };
    for (const TLink* link : *FLinks) {
        const int place = link->FSourceRanking;
        if (place < 1)
            continue;
        QSet<const TEntry*> before;
        QSet<const TEntry*> after;
        for (const TMatch* line : *FRankingList) {
            if (!line->FEntry || !line->FEntryStats)
                continue;
            const int rank = line->FEntryStats->Ranking();
            if (placeOf(rank) == place)
                before.insert(line->FEntry);
            if (placeOf(newRanks.value(line, rank)) == place)
                after.insert(line->FEntry);
        }
        for (const TMatch* target : *link->FMatches) {
            const TEntry* carried = target->FEntry;
            // A target that holds someone the place did not give (a line set by hand, a file already at
            // odds) is no reason to keep the place: the change may as well mend it.
            if (!carried || !before.contains(carried))
                continue;
            // Breaking a tie towards the participant who went on keeps its place; a newcomer does not.
            if (after.contains(carried) && before.contains(after))
                continue;
            if (const TMatch* later = target->PlayedOnIn())
                return later;
        }
    }
    return nullptr;
}
