// Entry orders that stand without a list, so the lottery can rank bare entries with them.
#include "model/OrvaneTournament.h"

#include "platform/system/Edition.h"

namespace {

// A rank of 0 means no ranking. Turned into 999999 it sorts behind every rank below that number,
// where a plain 0 would have come out ahead of rank 1.
constexpr int kUnrankedEntryOrder = 999999;

// Lower ranks sort first, and types that share a rank compare as equal: acQual and
// acQualWildCardMain both give 2.
int AcceptTypeRank(int acceptType)
{
    switch (acceptType) {
    case acMain:
        return 1;
    case acQual:
    case acQualWildCardMain:
        return 2;
    case acAlternate:
    case acAltWildCardMain:
    case acAltWildCardQual:
        return 3;
    case acNone:
        return 99;
    default:
        // A type without a case of its own ranks by its ordinal, so its place among 1, 2, 3 and 99
        // depends on where the enumeration declares it.
        return acceptType;
    }
}

bool IsOnSiteAcceptType(int acceptType)
{
    return acceptType == acOnSiteAlternate || acceptType == acOnSiteWildCard;
}

int RankOrUnranked(int rank) { return rank == 0 ? kUnrankedEntryOrder : rank; }

const TPlayer* FirstPlayerOf(const TEntry* entry) { return entry ? entry->FPlayer1 : nullptr; }

}  // namespace

// A negative result puts Entry1 first: acMain against acAlternate gives 1 - 3 = -2. Both entries
// must exist, as neither pointer is tested.
int TEntryList::CompareAcceptType(const TEntry* Entry1, const TEntry* Entry2)
{
    return AcceptTypeRank(Entry1->FAcceptType) - AcceptTypeRank(Entry2->FAcceptType);
}

int TEntryList::CompareAcceptPosition(const TEntry* Entry1, const TEntry* Entry2)
{
    // On-site entries are taken as they come, so among themselves their positions do not count.
    if (IsOnSiteAcceptType(Entry1->FAcceptType) && IsOnSiteAcceptType(Entry2->FAcceptType))
        return 0;
    // Position 0 means none was given, and 99999 moves it to the back: 12 against 0 becomes 12 -
    // 99999, so the numbered entry goes first.
    const int position1 = Entry1->FAcceptPosition == 0 ? 99999 : Entry1->FAcceptPosition;
    const int position2 = Entry2->FAcceptPosition == 0 ? 99999 : Entry2->FAcceptPosition;
    return position1 - position2;
}

int TEntryList::CompareSeedRankingJunior(const TEntry* Entry1, const TEntry* Entry2)
{
    // FirstPlayerOf gives null for a null entry as well, so the event below is read only from an
    // entry that exists.
    const TPlayer* player1 = FirstPlayerOf(Entry1);
    const TPlayer* player2 = FirstPlayerOf(Entry2);
    // The edition picks the ranking: 5 compares event rankings, 2 compares virtual seed rankings
    // and settles ties by ranking group. Under other editions the entries tie.
    switch (Edition()) {
    case 5: {
        const int rank1 = RankOrUnranked(player1 ? player1->EventRanking(Entry1->FEvent) : 0);
        const int rank2 = RankOrUnranked(player2 ? player2->EventRanking(Entry2->FEvent) : 0);
        return rank1 - rank2;
    }
    case 2: {
        const int rank1 = RankOrUnranked(player1 ? player1->VirtualSeedRanking(Entry1->FEvent) : 0);
        const int rank2 = RankOrUnranked(player2 ? player2->VirtualSeedRanking(Entry2->FEvent) : 0);
        if (rank1 != rank2)
            return rank1 - rank2;
        return CompareRankingGroup(Entry1, Entry2);
    }
    default:
        return 0;
    }
}

int TEntryList::CompareRankingGroup(const TEntry* Entry1, const TEntry* Entry2)
{
    const TPlayer* player1 = FirstPlayerOf(Entry1);
    const TPlayer* player2 = FirstPlayerOf(Entry2);
    if (!player1 || !player2)
        return 0;
    const int group1 = PlayerRankingGroup(player1->FSeedRankingJunior, player1->FSeedRankingPro, player1->FGender);
    const int group2 = PlayerRankingGroup(player2->FSeedRankingJunior, player2->FSeedRankingPro, player2->FGender);
    if (group1 != group2)
        return group1 - group2;
    // For any other gender the group alone decides, and equal groups are a tie.
    if (player1->FGender != gdMen && player1->FGender != gdWomen)
        return 0;
    // Odd groups are the junior-ranked bands, even ones (and no group) the professional-ranked bands.
    if (group1 % 2 != 0)
        return RankOrUnranked(player1->FSeedRankingJunior) - RankOrUnranked(player2->FSeedRankingJunior);
    // Equal groups mean both players are compared on the same kind of ranking. Professional ranks
    // 40 and 0 give 40 - 999999, so the ranked player goes first.
    return RankOrUnranked(player1->FSeedRankingPro) - RankOrUnranked(player2->FSeedRankingPro);
}
