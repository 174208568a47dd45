#pragma once
// The order of a roster stage list: the sort column's ID chooses, by edition and the event's match type, a
// chain of the entry model's comparisons; the next key of a chain only decides while the ones before it
// found the two entries equal. The chain is a pure function, so that each edition's rules can be checked
// alone; the comparisons themselves are the model's.
#include <QList>

class TEntry;
class TEntryList;
class TEvent;
class TStage;

enum class TRosterKey {
    Name,
    Country,
    Seed,
    SeedTB,
    StatusOrder,
    Status,
    Chip,
    Ranking,
    Rating,
    Points,
    Level,
    Club,
    District,
    State,
    County,
    EntryDate,
    QVR,
    UTRStatus,
    UTR,
    ColorBall,
    MatchPercentage,
    SetPercentage,
    GamePercentage,
    Gender,
    DOB,
    MemberID,
    QVFOrder,
    AcceptType,
    AcceptPosition,
    AcceptTB,
    SignedIn,
    SignedInConsolation,
    AcceptRankingJunior,
    AcceptRankingPro,
    AcceptMethodMS,
    AcceptMethodWS,
    AcceptMethodMD,
    AcceptMethodWD,
    JuniorAcceptMethod,
    JuniorAcceptMethodDoubles,
    VendraAcceptMethod,
    VendraAcceptMethodDoubles,
    SeniorAcceptMethod,
    SeniorAcceptMethodDoubles,
    WheelsAcceptMethod,
    WheelsAcceptMethodDoubles,
    BeachAcceptMethod,
    BeachAcceptMethodDoubles,
    SeedRankingPROQvf,
    SeedRankingPROQvfDoubles,
    SeedRankingJunior,
    VirtualJuniorDoublesSeedRanking,
    JuniorDoublesSeedRanking,
    SeedPointsSenior,
    SeedPointsSeniorDoubles,
    SeedRankingSenior,
    AgeGroup,
    SeedRankWheel,
    SeedRankWheelDoubles,
    SeedRankBeachDoubles,
    Quad,
    NationalRanking,
    AcceptanceRanking,
    CombinedRanking,
    BestSinglesRanking,
    Weight,
    SeedRankingQVFJunior,
    SeedRankingQVFPro,
    NumMatches,
    NumWins,
    RecentForm,
    RGJUAK,
    RGSEN,
    Reserve,
    // The round the entry lost in within the list's stage; reversed puts the later rounds first.
    LostInRound,
    LostInRoundReversed,
    // The entries that have the ranking the edition's lucky losers are picked by come first.
    RankedFirstCombinedRanking,       // pairs with a combined ranking
    RankedFirstProThenRanking,        // a first player with a pro ranking, then one with a ranking
    RankedFirstJuniorRankingGroup,    // pairs whose combined junior ranking group is 1 to 998
    RankedFirstVirtualSeedRanking,    // first players whose virtual seed ranking is 1 to 999998
    RankedFirstCombinedJuniorRanking, // pairs with a combined junior ranking
    RankedFirstEventRanking,          // first players with an event ranking
    MorePlayersWithEventPoints,
    // The lower sum of both players' junior rankings first.
    CombinedRankingJunior,
};
using TRosterKeyChain = QList<TRosterKey>;

// The chain of the column in a list of the stage type; empty (every pair equal) for a column the edition
// has no rule for.
TRosterKeyChain RosterCompareChain(int edition, int columnID, int matchType, int stageType);

// Applies one key to two entries of the list's stage. The list gives the model's list comparisons their
// stage; its own items are not read.
int CompareRosterKey(TRosterKey key, TEntryList& keys, const TEvent& event, const TStage& stage, const TEntry* entry1,
                     const TEntry* entry2);

// Runs the chain; descending turns the whole result round.
int CompareRosterEntries(const TRosterKeyChain& chain, TEntryList& keys, const TEvent& event, const TStage& stage,
                         const TEntry* entry1, const TEntry* entry2, bool ascending);
