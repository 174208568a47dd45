// The standings of a round-robin draw: the statistics of each line gathered from its group matches,
// the ranking steps that split ties one rule at a time, the chains the points type selects, the
// user's own rule order, the Swiss-ladder chain and manual ranks. Nothing here is stored except what
// the database layer keeps of the manual rank.
#include "model/OrvaneTournament.h"
#include "model/matches/Score.h"
#include "model/matches/StatusWins.h"

#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <limits>

using namespace model;

namespace {

// A sort value made from a scaled ratio or percentage. A ratio too large for the 32-bit key takes the
// largest key instead of stopping a result entry with a range error; it still ranks as a finite ratio.
int RatioKey(double value)
{
    constexpr double kLargest = std::numeric_limits<int32_t>::max();
    // Ratios arrive multiplied by 100000, so one of 21475 already passes the limit of 2147483647
    // and is cut to it. Two ratios beyond the limit therefore count as equal.
    if (value >= kLargest)
        return std::numeric_limits<int32_t>::max();
    return int(Round(value));
}

// The key of a line or member that lost nothing (its ratio is "Max"): ahead of every finite ratio,
// whose keys are at least minus the largest key.
constexpr int kNothingLostKey = std::numeric_limits<int32_t>::min();

// Completes the row's score and those of its rubbers for counting.
void InitCalcScores(TMatch* row)
{
    row->InitCalcSore();
    for (TSubMatch* rubber : *row->FSubMatches)
        rubber->InitCalcScore();
}

// The other line of a group match.
TMatch* Opponent(const TMatch* match, const TMatch* line)
{
    // Sources are compared by pointer. The line must be one of the two sides; for a line that is
    // not, the result is simply FSource1.
    return match->FSource1 == line ? match->FSource2 : match->FSource1;
}

bool IsSide1(const TMatch* match, const TMatch* line)
{
    return match->FSource1 == line;
}

// Counts of one match from a line's side.
int SetsWonBy(TMatch* match, const TMatch* line)
{
    return IsSide1(match, line) ? match->SetsFor() : match->SetsAgainst();
}

int SetsLostBy(TMatch* match, const TMatch* line)
{
    return IsSide1(match, line) ? match->SetsAgainst() : match->SetsFor();
}

int GamesWonBy(TMatch* match, const TMatch* line)
{
    return IsSide1(match, line) ? match->GamesFor() : match->GamesAgainst();
}

int GamesLostBy(TMatch* match, const TMatch* line)
{
    return IsSide1(match, line) ? match->GamesAgainst() : match->GamesFor();
}

int SetSaldoOf(TMatch* match, const TMatch* line)
{
    // The saldo is kept from side 1, so side 2 reads it with the sign turned: a 2-0 for side 1 is
    // +2 for the one line and -2 for the other.
    return IsSide1(match, line) ? match->SetSaldo() : -match->SetSaldo();
}

int GameSaldoOf(TMatch* match, const TMatch* line)
{
    return IsSide1(match, line) ? match->GameSaldo() : -match->GameSaldo();
}

int MatchPointsOf(TMatch* match, const TMatch* line)
{
    // MatchPoints() takes 0 or 1 for the side, not the wnSide1 and wnSide2 values found in
    // FWinner.
    return match->MatchPoints(IsSide1(match, line) ? 0 : 1);
}

// Scores walkover-like results a line's exclusion can rest on.
bool IsWalkoverLike(int scoreStatus)
{
    // Retirement is missing on purpose of the callers' flags: CollectExcludedRows tests ssRetired
    // under a switch of its own.
    switch (scoreStatus) {
    case ssWalkover: case ssDisqualified: case ssWalkoverUnacceptable: case ssDefault:
    case ssDefaultMisconduct: case ssDefaultOther: case ssWalkoverMedical:
        return true;
    default:
        return false;
    }
}

// The places a round robin awards: from its position (at least 1) over its size.
int LastPlace(const TDraw* draw)
{
    // A group that plays from position 5 with 4 lines ends at 5 + 4 - 1 = 8.
    return draw->FirstPosition() + draw->FDrawSize - 1;
}

// Working copies of line and match lists; the model's match lists are not copyable.
using TRows = TTypedList<TMatch>;

// Only the pointers are copied. Sorting the result leaves the source list in its order, but a
// change to a match is seen through both.
TRows Copy(const TMatchList& list)
{
    TRows rows;
    for (TMatch* m : list)
        rows.Add(m);
    return rows;
}

// A step splits ties that earlier steps left and does not undo a difference in rank. Steps with a
// plain name compare totals of the lines, the Relative ones and HeadToHead count just the matches
// among tied lines, and the Tied ones count the whole record of the tied lines but compare it
// within the tie.
enum class TStep {
    MatchPoints,
    MatchesWon,
    RubbersWon,
    NumPlayed,
    BHZ,
    RubberPointsDifference,
    RubberPercentage,
    SetPercentage,
    GamePercentage,
    SetRatio,
    GameRatio,
    SetDifference,
    GameDifference,
    SetsFor,
    GamesFor,
    RelativeMatchPoints,
    HeadToHead,
    RelativeSetDifference,
    RelativeGameDifference,
    RelativeRubberPoints,
    RelativeSetRatio,
    RelativeGameRatio,
    TiedSetRatio,
    TiedGameRatio,
    RelativeSetPercentage,
    RelativeGamePercentage,
};

// The three switches choose which losses or withdrawals take a line out of the standings before
// the first step runs.
struct TChain {
    bool Walkover;
    bool Retired;
    bool Withdrawn;
    QList<TStep> Steps;
    QList<TStep> Iteration; // repeated after the steps until nothing changes
};

using S = TStep;
// HeadToHead returns after each other step because it acts on ties of exactly two. Three lines
// level on points pass it untouched; once the set percentage has put one of them apart, the next
// HeadToHead can settle the remaining pair.
const QList<TStep> H2HChain3 = {S::MatchPoints, S::HeadToHead, S::SetPercentage, S::HeadToHead, S::GamePercentage,
                                S::HeadToHead};
const QList<TStep> H2HChain17 = {S::MatchPoints, S::HeadToHead, S::SetDifference, S::HeadToHead,
                                 S::GameDifference, S::HeadToHead};
const QList<TStep> RubberChain12 = {S::MatchPoints, S::HeadToHead, S::RubberPointsDifference, S::SetPercentage,
                                    S::GamePercentage};
const QList<TStep> RubberChain102 = {S::MatchPoints,    S::HeadToHead, S::RubberPointsDifference,
                                     S::HeadToHead,     S::SetDifference, S::HeadToHead,
                                     S::GameDifference, S::HeadToHead};

// The fixed chains by points type; any other type runs the user's rule order.
bool FixedChain(int pointsType, TChain& chain)
{
    // The chain is filled only where the result is true, so a caller must not run it after false.
    switch (pointsType) {
    case ptKNLTBTimed:
        chain = {true, true, false,
                 {S::MatchPoints, S::RelativeMatchPoints, S::GamePercentage, S::RelativeGameDifference}, {}};
        return true;
    case ptKNLTB:
        chain = {true, true, false, H2HChain3, {}};
        return true;
    // Same order of steps as ptKNLTB, but a lost match that ended by retirement does not exclude
    // the loser here.
    case ptLTA:
    case 18:
        chain = {true, false, false, H2HChain3, {}};
        return true;
    case 12:
    case 16:
        chain = {true, true, true, RubberChain12, {}};
        return true;
    case ptQVF:
        chain = {false, false, false, H2HChain3, {}};
        return true;
    case ptDTF:
        chain = {true, true, false,
                 {S::MatchPoints, S::NumPlayed, S::HeadToHead, S::SetDifference, S::GameDifference}, {}};
        return true;
    case ptNTF:
    case ptBWF:
        chain = {true, true, false, H2HChain17, {}};
        return true;
    case 101:
        chain = {true, true, false,
                 {S::MatchPoints, S::SetDifference, S::GameDifference, S::RelativeMatchPoints,
                  S::RelativeSetDifference, S::RelativeGameDifference},
                 {}};
        return true;
    case 102:
        chain = {true, true, true, RubberChain102, {}};
        return true;
    // Shares its steps with type 102. The difference is the exclusion: here a withdrawal removes a
    // line, while a lost walkover or retirement does not.
    case 401:
        chain = {false, false, true, RubberChain102, {}};
        return true;
    case 103:
        chain = {true, true, true,
                 {S::MatchPoints, S::RubberPointsDifference, S::HeadToHead, S::SetPercentage, S::HeadToHead,
                  S::GamePercentage, S::HeadToHead},
                 {}};
        return true;
    case 104:
        chain = {true, true, true,
                 {S::MatchPoints, S::RubberPointsDifference, S::SetDifference, S::GameDifference}, {}};
        return true;
    case 109:
        chain = {true, true, true,
                 {S::MatchPoints, S::HeadToHead, S::RubberPointsDifference, S::HeadToHead, S::GameDifference,
                  S::HeadToHead},
                 {}};
        return true;
    // Match points split the field once. What is still level then goes through the repeated list,
    // where the comparison among the tied lines starts again each time a tie gets smaller.
    case ptITTF:
        chain = {false, false, false, {S::MatchPoints},
                 {S::RelativeMatchPoints, S::RelativeSetRatio, S::RelativeGameRatio, S::TiedSetRatio,
                  S::TiedGameRatio}};
        return true;
    case 301:
        chain = {false, false, false, {S::MatchPoints, S::RelativeMatchPoints},
                 {S::RelativeGameRatio, S::RelativeSetRatio, S::RelativeGameRatio, S::RelativeSetRatio}};
        return true;
    case ptWSF:
        chain = {false, false, false,
                 {S::MatchPoints, S::HeadToHead, S::SetsFor, S::HeadToHead, S::SetDifference, S::HeadToHead,
                  S::GameDifference, S::HeadToHead},
                 {}};
        return true;
    case ptJudo:
        chain = {true, true, false, {S::MatchPoints, S::GamesFor, S::HeadToHead}, {}};
        return true;
    default:
        return false;
    }
}

// The step a standings rule runs; false for the rules that only set exclusions and for unknown IDs.
bool RuleStep(int ruleID, TStep& step)
{
    // The numbers are the IDs of the rules and not their order; RunRules takes the order from the
    // tournament's list. IDs 10, 19 and 21 have no step, since RunRules reads them itself. On
    // false the step is left unset.
    switch (ruleID) {
    case 1: step = S::MatchPoints; return true;
    case 16: step = S::MatchesWon; return true;
    case 18: step = S::RubbersWon; return true;
    case 2: step = S::SetDifference; return true;
    case 17: step = S::SetsFor; return true;
    case 3: step = S::GameDifference; return true;
    case 4: step = S::GamesFor; return true;
    case 5: step = S::RelativeMatchPoints; return true;
    case 15: step = S::HeadToHead; return true;
    case 13: step = S::SetPercentage; return true;
    case 14: step = S::GamePercentage; return true;
    case 6: step = S::RelativeSetDifference; return true;
    case 7: step = S::RelativeGameDifference; return true;
    case 8: step = S::SetRatio; return true;
    case 9: step = S::GameRatio; return true;
    case 11: step = S::RubberPointsDifference; return true;
    case 12: step = S::RelativeRubberPoints; return true;
    case 22: step = S::RubberPercentage; return true;
    case 23: step = S::RelativeSetRatio; return true;
    case 24: step = S::RelativeGameRatio; return true;
    case 25: step = S::RelativeSetPercentage; return true;
    case 26: step = S::RelativeGamePercentage; return true;
    default: return false;
    }
}

bool RuleActive(const TTournament* t, int ruleID)
{
    // Without a tournament, or without a rule of this ID, the rule counts as switched off.
    const TRule* rule = t ? t->Rules->ItemByID(ruleID) : nullptr;
    return rule && rule->FActive;
}

// One calculation of a draw's standings.
class TStandings {
public:
    // Holds plain pointers, so the draw must outlive the object. The tournament may be null, which
    // is why later reads of it are guarded.
    explicit TStandings(TDraw* draw)
        : FDraw(draw), FTournament(draw->GetTournament())
    {
    }

    void RunChain(const TChain& chain)
    {
        // The statistics are gathered once. The steps work on these totals and on the ranks that
        // the previous step left, so their order decides the result.
        CalculateRowStats(chain.Walkover, chain.Retired, chain.Withdrawn);
        for (TStep step : chain.Steps)
            Run(step);
        if (chain.Iteration.isEmpty())
            return;
        // The first step that moves a rank ends the pass, and the next pass starts at the head of
        // the list, because smaller tie groups have other matches among themselves. It ends when a
        // whole pass moves nothing, or after 50 passes.
        for (int pass = 0; pass < 50; ++pass) {
            bool changed = false;
            for (TStep step : chain.Iteration)
                if (Run(step) != 0) {
                    changed = true;
                    break;
                }
            if (!changed)
                break;
        }
    }

    void RunRules()
    {
        // Rule 10 switches the exclusion for lost retirements and for lost walkovers together;
        // rule 19 does so for withdrawals.
        const bool retiredRule = RuleActive(FTournament, 10);
        CalculateRowStats(retiredRule, retiredRule, RuleActive(FTournament, 19));
        // Must run after the statistics and before the rule order: it sets apart the lines that
        // won or lost everything, and the rules then split only what is left level.
        if (RuleActive(FTournament, 21))
            RankAllMatchesWon();
        if (!FTournament)
            return;
        for (TRule* rule : *FTournament->RuleList) {
            // Unset until RuleStep() returns true; the && keeps Run() from seeing it otherwise.
            TStep step;
            if (rule->FActive && RuleStep(rule->FRuleID, step))
                Run(step);
        }
    }

    void RunSwiss()
    {
        // With the three switches off, disqualified lines are still excluded, since that test does
        // not depend on a switch.
        RunChain({false, false, false,
                  {S::MatchesWon, S::BHZ, S::HeadToHead, S::SetDifference, S::GameDifference},
                  {}});
    }

    void ApplyManualRanking()
    {
        // A first ranked line without a manual rank means that the computed order stands. This
        // looks at FRankingList, so the steps must have filled it before.
        if (FDraw->IsCalculated())
            return;
        TMatchList lines;
        FDraw->GetRoundRobinEntryMatches(&lines);
        lines.ExchangeSort([](const TMatch* a, const TMatch* b) {
            if (!a->FEntry && b->FEntry)
                return 1;
            return a->FEntryStats->FManualRanking > b->FEntryStats->FManualRanking ? 1 : 0;
        });
        // Only the order of the list is replaced. FCalcRanking keeps the computed ranks.
        FDraw->FRankingList->Clear();
        for (TMatch* line : lines)
            FDraw->FRankingList->Add(line);
    }

private:
    int Position() const { return FDraw->FirstPosition(); }
    // The :: reaches the free function, which this member hides by its name.
    int LastPlace() const { return ::LastPlace(FDraw); }
    // Gives null for a line that has no statistics record. CalculateRanking adds the records
    // before a TStandings is built, and the steps read them without a test.
    static TEntryStats* Stats(const TMatch* line) { return line->FEntryStats.get(); }

    TRows Lines() const
    {
        // Built anew at each call, in the draw's own order, so a step does not inherit the sorting
        // of the one before.
        TMatchList lines;
        FDraw->GetRoundRobinEntryMatches(&lines);
        return Copy(lines);
    }

    static TRows GroupMatches(const TMatch* line)
    {
        TMatchList matches;
        line->GetPouleMatches(&matches);
        return Copy(matches);
    }

    bool Counted(const TMatch* match) const
    {
        // One excluded side is enough to drop the match, so the opponent loses the points and sets
        // it won there as well.
        return !FExcluded.Contains(match->FSource1) && !FExcluded.Contains(match->FSource2);
    }

    void CollectExcludedRows(const TRows& lines, bool walkover, bool retired, bool withdrawn)
    {
        FExcluded.Clear();
        for (TMatch* line : lines) {
            const int status = line->StageEntryStatus();
            // A disqualification excludes whatever the switches say; a withdrawal needs its
            // switch.
            bool excluded = status == escDisqualified || (withdrawn && status == escWithdrawn);
            for (TMatch* m : GroupMatches(line)) {
                if (excluded)
                    break;
                // Only the loser of a walkover or retirement can be excluded by it; the winner of
                // the same match stays in.
                const bool lost =
                    (m->FSource1 == line && m->FWinner == wnSide2) || (m->FSource2 == line && m->FWinner == wnSide1);
                if (lost &&
                    ((retired && m->FScoreStatus == ssRetired) || (walkover && IsWalkoverLike(m->FScoreStatus))))
                    excluded = true;
            }
            if (excluded)
                FExcluded.Add(line);
        }
    }

    void CalculateRowStats(bool walkover, bool retired, bool withdrawn)
    {
        const TRows lines = Lines();
        // The full set of exclusions must be known before the first total is made, because
        // Counted() asks about both sides of a match.
        CollectExcludedRows(lines, walkover, retired, withdrawn);
        // All rows are completed before the lines add up, because one match goes into the totals
        // of two lines.
        for (TMatch* row : *FDraw->FMatches)
            InitCalcScores(row);
        const bool swiss = FDraw->FDrawType == dtSwissLadder;
        const int pointsType = FTournament ? FTournament->FPointsType : 0;
        for (TMatch* line : lines) {
            TEntryStats* st = Stats(line);
            // The reset wipes the whole record, so the manual rank, which is entered and not
            // computed, is carried over it.
            const int manual = st->FManualRanking;
            *st = TEntryStats{};
            st->FManualRanking = manual;
            // All lines start level at the first place, except empty and excluded ones, which
            // start at the last. In a group of 5 from place 1 with one exclusion the ranks start
            // 1, 1, 1, 1, 5. As steps keep existing differences, the excluded line cannot climb
            // again.
            st->FCalcRanking = !line->FEntry || FExcluded.Contains(line) ? LastPlace() : Position();
            for (TMatch* m : GroupMatches(line)) {
                if (!Counted(m))
                    continue;
                const bool side1 = IsSide1(m, line);
                const int side = side1 ? wnSide1 : wnSide2;
                const int otherSide = side1 ? wnSide2 : wnSide1;
                const int teamPenalty = side1 ? m->FTeam1PenaltyPoints : m->FTeam2PenaltyPoints;
                const int rubberPenalty = side1 ? m->FTeam1PenaltyPointsRubbers : m->FTeam2PenaltyPointsRubbers;
                // Penalties are kept as negative sums: a penalty of 2 is stored as -2.
                st->FPenaltyPoints -= teamPenalty;
                st->FPenaltyPointsRubbers -= rubberPenalty;
                if (pointsType == ptKNLTBTimed) {
                    int out1, out2, points1, points2;
                    // Fills its four results from the counted score. Just the two point counts are
                    // used, swapped when the line is side 2.
                    PointsWinner(m->FCalcScores, out1, out2, points1, points2);
                    st->FPartijPuntenVoor += side1 ? points1 : points2;
                    st->FPartijPuntenTegen += side1 ? points2 : points1;
                }
                // Penalties come off even when the match has no result yet. The rubber penalty
                // lowers FGamesFor and so reaches the steps that read it, such as GamePercentage
                // and RubberPointsDifference, but not GameDifference and GamesFor, which add up
                // the matches again.
                st->FMatchPoints -= teamPenalty;
                st->FGamesFor -= rubberPenalty;
                // A draw passes this test too, so it counts as played and brings its sets and
                // games.
                if (m->FWinner != wnNone) {
                    // The points of the points type come first, bonuses are added on top. A win
                    // worth 2 with a win bonus of 1, a shoot-out bonus of 1 and a penalty of 1
                    // ends at -1 + 2 + 1 + 1 = 3.
                    st->FMatchPoints += MatchPointsOf(m, line);
                    ++st->FNumPlayed;
                    st->FSetSaldo += SetSaldoOf(m, line);
                    st->FSetsFor += SetsWonBy(m, line);
                    st->FSetsAgainst += SetsLostBy(m, line);
                    st->FGameSaldo += GameSaldoOf(m, line);
                    st->FGamesFor += GamesWonBy(m, line);
                    st->FGamesAgainst += GamesLostBy(m, line);
                    // The rubbers' own counts, from the line's side.
                    st->FTeamSetsFor += side1 ? m->TeamSetsFor() : m->TeamSetsAgainst();
                    st->FTeamSetsAgainst += side1 ? m->TeamSetsAgainst() : m->TeamSetsFor();
                    st->FTeamGamesFor += side1 ? m->TeamGamesFor() : m->TeamGamesAgainst();
                    st->FTeamGamesAgainst += side1 ? m->TeamGamesAgainst() : m->TeamGamesFor();
                    if (m->FShootOutWinner == side && FTournament)
                        st->FMatchPoints += FTournament->FShootoutBonus;
                }
                if (m->FWinner == side) {
                    ++st->FMatchesWon;
                    st->FMatchPoints += FTournament ? FTournament->FBonusPointsWon : 0;
                } else if (m->FWinner == otherSide) {
                    ++st->FMatchesLost;
                    st->FMatchPoints += FTournament ? FTournament->FBonusPointsLost : 0;
                } else if (m->FWinner == wnDrawn) {
                    ++st->FMatchesDraw;
                    st->FMatchPoints += FTournament ? FTournament->FBonusPointsDraw : 0;
                }
            }
            // In a Swiss ladder a row with this line on side 1 and no second source adds a win. It
            // does not add to FNumPlayed or to the match points.
            if (swiss)
                for (TMatch* row : *FDraw->FMatches)
                    if (row->FSource1 == line && !row->FSource2)
                        ++st->FMatchesWon;
            // 999999 marks a line that lost nothing, and RatioSortKey() tests for that same value,
            // so the two have to change together. A line without a counted match gets the mark as
            // well.
            st->FGameRatio = st->FGamesAgainst != 0 ? double(st->FGamesFor) / st->FGamesAgainst : 999999.0;
            st->FSetRatio = st->FSetsAgainst != 0 ? double(st->FSetsFor) / st->FSetsAgainst : 999999.0;
            const int sets = st->FSetsFor + st->FSetsAgainst;
            // A fraction from 0 to 1 in spite of the name: 6 sets won and 2 lost give 0.75.
            // Without sets it is 0 and not a division by zero.
            st->FSetPercentage = sets != 0 ? double(st->FSetsFor) / sets : 0;
            const int games = st->FGamesFor + st->FGamesAgainst;
            st->FGamePercentage = games != 0 ? double(st->FGamesFor) / games : 0;
            st->FMatchPercentage = st->FNumPlayed != 0 ? double(st->FMatchesWon) / st->FNumPlayed : 0;
        }
        // Needs a pass of its own, because it reads the opponents' FMatchesWon, which are complete
        // only after the loop above. An opponent met twice is added twice: opponents with 3 and 1
        // wins give 4, or 7 if the first was met two times.
        for (TMatch* line : lines)
            for (TMatch* m : GroupMatches(line))
                if (m->FWinner != wnNone)
                    if (TMatch* other = Opponent(m, line))
                        Stats(line)->FBHZ += Stats(other)->FMatchesWon;
        // The sort values are still 0 from the reset, so this changes no rank. It puts the lines
        // in the order of their starting ranks and fills the ranking list.
        RankBySortValue(lines);
    }

    // Splits the ties of the current ranks by the sort values (lower ranks higher) into competition
    // ranks; existing rank differences stay. Returns how many ranks changed.
    int RankBySortValue(TRows lines)
    {
        // The comparison answers 1 when a belongs behind b and 0 otherwise, not the usual
        // three-way result.
        lines.ExchangeSort([](const TMatch* a, const TMatch* b) {
            const TEntryStats* x = Stats(a);
            const TEntryStats* y = Stats(b);
            return y->FCalcRanking < x->FCalcRanking ||
                           (y->FCalcRanking == x->FCalcRanking && y->FSortValue < x->FSortValue)
                       ? 1
                       : 0;
        });
        // The ranks before the split are noted first, because the loop overwrites FCalcRanking and
        // must still see where one old tie ends and the next begins.
        QList<int> startRanks;
        for (TMatch* line : lines)
            startRanks.append(Stats(line)->FCalcRanking);
        int changed = 0;
        if (lines.Count() > 0) {
            int groupRank = startRanks[0];
            // Four lines at rank 1 with the sort values -3, -2, -2, 0 become 1, 2, 2, 4. The
            // second differs and gets 1 + 1 = 2, the third equals it and keeps 2, and the fourth
            // is two lines past the start of that rank and gets 2 + 2 = 4.
            int subRank = Stats(lines[0])->FCalcRanking;
            int seen = 0;
            for (int k = 1; k < lines.Count(); ++k) {
                TEntryStats* st = Stats(lines[k]);
                // A new old rank starts a new group at that rank, so a split does not spill from
                // one tie into the next.
                if (startRanks[k] != groupRank) {
                    groupRank = startRanks[k];
                    subRank = st->FCalcRanking;
                    seen = 0;
                    continue;
                }
                ++seen;
                if (st->FSortValue == Stats(lines[k - 1])->FSortValue) {
                    st->FCalcRanking = subRank;
                } else {
                    // The limit holds excluded and empty lines at the last place. They start
                    // there, and a split among them would otherwise give ranks past the size of
                    // the group.
                    st->FCalcRanking = qMin(subRank + seen, LastPlace());
                    subRank = st->FCalcRanking;
                    seen = 0;
                }
            }
            // Counted against the starting ranks. RunChain uses this number to decide whether its
            // repeated list has to start again.
            for (int k = 0; k < lines.Count(); ++k)
                if (Stats(lines[k])->FCalcRanking != startRanks[k])
                    ++changed;
        }
        // Refilled after every split, so the list shows the order of the last step that ran.
        FDraw->FRankingList->Clear();
        for (TMatch* line : lines)
            FDraw->FRankingList->Add(line);
        return changed;
    }

    template <class Key> int RankWholeList(Key key)
    {
        TRows lines = Lines();
        // A lower key ranks higher. Keys for which more is better are therefore negated by the
        // caller.
        for (TMatch* line : lines)
            Stats(line)->FSortValue = key(line, Stats(line));
        return RankBySortValue(lines);
    }

    int SumOverMatches(const TMatch* line, bool countedOnly, int (*value)(TMatch*, const TMatch*)) const
    {
        int sum = 0;
        // With countedOnly unset, matches against excluded lines go into the sum as well. The
        // steps SetsFor and GamesFor ask for that, the difference steps do not.
        for (TMatch* m : GroupMatches(line))
            if (!countedOnly || Counted(m))
                sum += value(m, line);
        return sum;
    }

    static int RatioSortKey(double ratio)
    {
        // The ratio keeps five decimals: 1.5 becomes -150000. The mark for nothing lost becomes
        // the lowest key and so comes ahead of it.
        return ratio < 999999 ? -RatioKey(ratio * 100000) : kNothingLostKey;
    }

    int RankAllMatchesWon()
    {
        TRows lines = Lines();
        int n = 0;
        for (TMatch* line : lines)
            if (!FExcluded.Contains(line))
                ++n;
        // A line does not play itself, so four lines that are not excluded leave 3 matches, or 6
        // when the draw is played home and away.
        n -= 1;
        switch (FDraw->FDrawType) {
        case dtRoundRobinHomeAndAway: n *= 2; break;
        case dtRoundRobin3Times: n *= 3; break;
        case dtRoundRobin4Times: n *= 4; break;
        case dtRoundRobin5Times: n *= 5; break;
        case dtRoundRobin6Times: n *= 6; break;
        default: break;
        }
        for (TMatch* line : lines) {
            TEntryStats* st = Stats(line);
            st->FSortValue = 0;
            // Only a line that has played its full number can be set apart. In a complete group of
            // four with 3, 2, 1 and 0 wins the values are -1, 0, 0, 1, which gives the ranks 1, 2,
            // 2, 4.
            if (st->FNumPlayed >= n) {
                if (st->FMatchesWon >= n)
                    st->FSortValue = -1;
                else if (st->FMatchesWon == 0)
                    st->FSortValue = 1;
            }
        }
        return RankBySortValue(lines);
    }

    // Visits every rank value from the last place up and splits each tie group by what its members
    // did against each other (or, with allMatches, in all their matches). member(line, matches, st)
    // fills the member's SortValue and scratch sums; matches holds the matches to count.
    template <class Member> int RankTieGroups(bool pairsOnly, bool allMatches, Member member)
    {
        int changed = 0;
        // Ranking sorts a copy: every rank starts again from the lines in the draw's order.
        const TRows lines = Lines();
        // A split hands out ranks at or after the one being split, and those after it have already
        // been visited. So ties that arise in this pass are not split again in it: three lines at
        // rank 2 may become 2, 3, 3, and the pair at 3 waits for a later step.
        for (int rank = LastPlace(); rank >= Position(); --rank) {
            TRows group;
            for (TMatch* line : lines) {
                TEntryStats* st = Stats(line);
                // The sort value is cleared for all lines, not just the group. Lines outside the
                // group then compare as equal and their ties stay as they are.
                st->FSortValue = 0;
                st->TempFor = 0;
                st->TempAgainst = 0;
                if (st->FCalcRanking == rank)
                    group.Add(line);
            }
            // For a head to head a tie of three or more is left alone: its members keep the sort
            // value 0 and so the same rank.
            if (!pairsOnly || group.Count() == 2)
                for (TMatch* line : group) {
                    TRows matches;
                    for (TMatch* m : GroupMatches(line))
                        if (allMatches || group.Contains(Opponent(m, line)))
                            matches.Add(m);
                    member(line, matches, Stats(line));
                }
            changed += RankBySortValue(lines);
        }
        return changed;
    }

    int RankRelativeSum(bool pairsOnly, int (*value)(TMatch*, const TMatch*))
    {
        return RankTieGroups(pairsOnly, false, [&](TMatch* line, const TRows& matches, TEntryStats* st) {
            int sum = 0;
            for (TMatch* m : matches)
                sum += value(m, line);
            // Negated so that the higher sum ranks first. In a pair where the winner has 2 points
            // and the loser 0, the values are -2 and 0. Equal sums, or a pair without a result,
            // leave the tie.
            st->FSortValue = -sum;
        });
    }

    int RankRelativeRatio(bool allMatches, int (*won)(TMatch*, const TMatch*), int (*lost)(TMatch*, const TMatch*))
    {
        return RankTieGroups(false, allMatches, [&](TMatch* line, const TRows& matches, TEntryStats* st) {
            // The scratch sums start at 0 from RankTieGroups, and the key after the last match is
            // the one that counts. 5 won and 2 lost give 2.5 and the key -250000. A member without
            // matches keeps the key 0 and ranks behind each member with a positive ratio.
            for (TMatch* m : matches) {
                st->TempFor += won(m, line);
                st->TempAgainst += lost(m, line);
                st->FSortValue =
                    st->TempAgainst != 0 ? -RatioKey(double(st->TempFor) / st->TempAgainst * 100000) : kNothingLostKey;
            }
        });
    }

    int SetRelativePercentage(int (*won)(TMatch*, const TMatch*), int (*lost)(TMatch*, const TMatch*),
                              double TEntryStats::*percentage)
    {
        // Moves no rank itself, because the sort value stays 0. It replaces the stored percentage
        // with the one among the tied lines, and a SetPercentage or GamePercentage step that runs
        // later sorts by that.
        return RankTieGroups(false, false, [&](TMatch* line, const TRows& matches, TEntryStats* st) {
            for (TMatch* m : matches) {
                st->TempFor += won(m, line);
                st->TempAgainst += lost(m, line);
            }
            const int sum = st->TempFor + st->TempAgainst;
            st->*percentage = sum != 0 ? double(st->TempFor) / sum : 0;
        });
    }

    // Returns how many ranks the step moved. In the keys below, a minus sign stands where a larger
    // total ranks first.
    int Run(TStep step)
    {
        switch (step) {
        case S::MatchPoints:
            return RankWholeList([](TMatch*, TEntryStats* st) { return -st->FMatchPoints; });
        case S::MatchesWon:
            return RankWholeList([](TMatch*, TEntryStats* st) { return -st->FMatchesWon; });
        case S::RubbersWon:
            // Reads the games, which for a team match are its rubbers.
            return RankWholeList([](TMatch*, TEntryStats* st) { return -st->FGamesFor; });
        case S::NumPlayed:
            // Not negated: of two tied lines the one with fewer matches played ranks first.
            return RankWholeList([](TMatch*, TEntryStats* st) { return st->FNumPlayed; });
        case S::BHZ:
            return RankWholeList([](TMatch*, TEntryStats* st) { return -st->FBHZ; });
        case S::RubberPointsDifference:
            // Against minus for, so 7 won and 5 lost give -2 and a better difference is the lower
            // key.
            return RankWholeList([](TMatch*, TEntryStats* st) { return st->FGamesAgainst - st->FGamesFor; });
        case S::RubberPercentage:
            return RankWholeList([](TMatch*, TEntryStats* st) {
                const int sum = st->FGamesFor + st->FGamesAgainst;
                // 5 of 8 is 0.625 and gives -6250. Without games the key is 0, behind each line
                // with a positive share.
                return sum != 0 ? -RatioKey(double(st->FGamesFor) / sum * 10000) : 0;
            });
        case S::SetPercentage:
            // Four decimals decide. Two percentages that round to the same 0.6667 both give -6667
            // and stay tied.
            return RankWholeList([](TMatch*, TEntryStats* st) { return -RatioKey(st->FSetPercentage * 10000); });
        case S::GamePercentage:
            return RankWholeList([](TMatch*, TEntryStats* st) { return -RatioKey(st->FGamePercentage * 10000); });
        case S::SetRatio:
            return RankWholeList([](TMatch*, TEntryStats* st) { return RatioSortKey(st->FSetRatio); });
        case S::GameRatio:
            return RankWholeList([](TMatch*, TEntryStats* st) { return RatioSortKey(st->FGameRatio); });
        case S::SetDifference:
            return RankWholeList([this](TMatch* line, TEntryStats*) { return -SumOverMatches(line, true, SetSaldoOf); });
        case S::GameDifference:
            return RankWholeList([this](TMatch* line, TEntryStats*) { return -SumOverMatches(line, true, GameSaldoOf); });
        case S::SetsFor:
            return RankWholeList([this](TMatch* line, TEntryStats*) { return -SumOverMatches(line, false, SetsWonBy); });
        case S::GamesFor:
            return RankWholeList([this](TMatch* line, TEntryStats*) { return -SumOverMatches(line, false, GamesWonBy); });
        case S::RelativeMatchPoints:
            return RankRelativeSum(false, MatchPointsOf);
        case S::HeadToHead:
            // The pair is split, but the step reports no change, so inside a repeated list it
            // would not start the list again.
            RankRelativeSum(true, MatchPointsOf);
            return 0;
        case S::RelativeSetDifference:
            return RankRelativeSum(false, SetSaldoOf);
        case S::RelativeGameDifference:
        case S::RelativeRubberPoints: // a team match counts its rubbers as games
            return RankRelativeSum(false, GameSaldoOf);
        case S::RelativeSetRatio:
            return RankRelativeRatio(false, SetsWonBy, SetsLostBy);
        case S::RelativeGameRatio:
            return RankRelativeRatio(false, GamesWonBy, GamesLostBy);
        // The group is formed by the tie, yet the ratio covers the members' whole record,
        // including matches against lines outside the tie and against excluded ones.
        case S::TiedSetRatio:
            return RankRelativeRatio(true, SetsWonBy, SetsLostBy);
        case S::TiedGameRatio:
            return RankRelativeRatio(true, GamesWonBy, GamesLostBy);
        case S::RelativeSetPercentage:
            return SetRelativePercentage(SetsWonBy, SetsLostBy, &TEntryStats::FSetPercentage);
        case S::RelativeGamePercentage:
            return SetRelativePercentage(GamesWonBy, GamesLostBy, &TEntryStats::FGamePercentage);
        }
        return 0;
    }

    TDraw* FDraw;
    // Null for a draw without a tournament.
    TTournament* FTournament;
    // Rebuilt by CollectExcludedRows at the start of a calculation; Counted() and
    // RankAllMatchesWon() rely on it afterwards.
    TRows FExcluded;
};

} // namespace

void TDraw::GetRoundRobinEntryMatches(TMatchList* matchList) const
{
    matchList->Clear();
    // An entry line has no source and position 0, such as 1000 or 2000. The cells of the table are
    // row * 1000 + column with a column of at least 1, so they drop out.
    for (TMatch* m : *FMatches)
        if (!m->FSource1 && m->FPlanning % 1000 == 0)
            matchList->Add(m);
}

bool TDraw::IsCalculated() const
{
    // The first line of the ranking list answers for the whole draw: a manual rank other than 0
    // there means that the order was set by hand. An empty list, or a first line without a
    // statistics record, also counts as not calculated.
    return IsRoundRobin() && FRankingList->Count() > 0 && FRankingList->First()->FEntryStats &&
           FRankingList->First()->FEntryStats->FManualRanking == 0;
}

void TDraw::CalculateRanking()
{
    if (!IsRoundRobin()) {
        // Each row's counted score depends on that row alone, so one pass at the end of the deferral
        // leaves every row as a pass after each change would.
        FRankingDue = FRankingDeferred > 0;
        // During a deferral only the mark is left and no score is touched. Outside one, the mark
        // has just been cleared and the rows are completed at once.
        if (FRankingDue)
            return;
        for (TMatch* row : *FMatches)
            InitCalcScores(row);
        return;
    }
    // A freshly generated draw has lines without a statistics record yet; every line needs one here.
    TMatchList lines;
    GetRoundRobinEntryMatches(&lines);
    for (TMatch* line : lines)
        line->AddRankingStats();
    TStandings standings(this);
    // Comes before the points type is read, so a Swiss ladder uses its own chain whatever the
    // tournament has set, and manual ranks are not applied to it.
    if (FDrawType == dtSwissLadder) {
        standings.RunSwiss();
        return;
    }
    const TTournament* t = GetTournament();
    TChain chain;
    if (FixedChain(t ? t->FPointsType : 0, chain))
        standings.RunChain(chain);
    else
        standings.RunRules();
    // Must come last, since every step refills the ranking list and would overwrite the manual
    // order.
    standings.ApplyManualRanking();
}

bool TDraw::IsRankingUnique() const
{
    // Equal ranks at the last place do not count as a tie, because excluded and empty lines share
    // it. With five places 1, 2, 3, 5, 5 is unique and 1, 2, 2, 4, 5 is not.
    const int last = LastPlace(this);
    for (int i = 0; i < FRankingList->Count(); ++i)
        for (int j = i + 1; j < FRankingList->Count(); ++j) {
            const int rank = FRankingList->Get(i)->FEntryStats->Ranking();
            if (rank == FRankingList->Get(j)->FEntryStats->Ranking() && rank != last)
                return false;
        }
    return true;
}

// --- the per-match counts and points the standings read

int TMatch::SetSaldo() const
{
    return SetsFor() - SetsAgainst();
}

int TMatch::StageEntryStatus() const
{
    const TStageEntry* se = DrawStageEntry();
    // Without a stage entry the status is escNone, which excludes nobody.
    return se ? se->FStatus : int(escNone);
}

int TMatch::MatchPoints(int side) const
{
    const TTournament* t = GetTournament();
    if (!t)
        return 0;
    // Turns side 0 or 1 into the winner value 1 or 2, so that FWinner can be compared directly; 3
    // - own is the opposite side.
    const int own = side == 0 ? 1 : 2;
    const int other = 3 - own;
    const bool won = FWinner == own;
    const bool lost = FWinner == other;
    const bool drawn = FWinner == wnDrawn;
    // Leaves before the points types are looked at, and the table of type 501 needs that, since it
    // takes FWinner - 1 as an index.
    if (FWinner == wnNone)
        return 0;
    // A result a status decided earns its points by the score the standings count its sets and games by: a
    // walkover, or a judo contest won by hansoku-make, is not worth less than a score because nothing was typed.
    TScore counted = FScores;
    if (IsStatusWin(FScoreStatus))
        CountedScores(GetMatchScoringFormat(), t, FScoreStatus, FWinner, FScores, counted);
    const auto score = [&counted](int set, int value) { return counted.Get(set, value); };
    const auto byDifference = [](int d, std::initializer_list<int> lostToWon) {
        // lostToWon runs from "lost by 3 or more" to "won by 3 or more" around the draw.
        const int reach = int(lostToWon.size()) / 2;
        const int index = qBound(-reach, d, reach) + reach;
        return *(lostToWon.begin() + index);
    };
    switch (t->FPointsType) {
    case ptPointsPerMatch:
        // Takes the loser's points away for a walkover if the tournament asks for it. Other
        // defeats go on to the normal points for a loss.
        if (t->FNoLoserPointsWalkover && lost &&
            (FScoreStatus == ssWalkover || FScoreStatus == ssWalkoverUnacceptable || FScoreStatus == ssWalkoverMedical))
            return 0;
        return won ? t->FPointsMatchWon : lost ? t->FPointsMatchLost : t->FPointsMatchDraw;
    case ptPointsPerSet: {
        int points = 0;
        for (int s = 1; s <= 7; ++s) {
            // A set at 0-0 counts as not played. Without this test the unused ones of the seven
            // sets would each bring the points for a drawn set.
            if (score(s, 1) == 0 && score(s, 2) == 0)
                continue;
            points += byDifference(score(s, own) - score(s, other),
                                   {t->FPointsSetLost3, t->FPointsSetLost2, t->FPointsSetLost1, t->FPointsSetDraw,
                                    t->FPointsSetWon1, t->FPointsSetWon2, t->FPointsSetWon3});
        }
        return points;
    }
    case ptKNLTBTimed:
    case ptNTF:
    case 103:
        // The only fixed 2-1-0 scale; the group below gives nothing for a draw.
        return won ? 2 : drawn ? 1 : 0;
    case ptKNLTB:
    case ptLTA:
    case 12:
    case ptQVF:
    case ptDTF:
    case 16:
    case 18:
    case ptBWF:
    case 101:
    case 102:
    case 109:
    case 200:
    case ptWSF:
    case 401:
    case ptJudo:
        return won ? 1 : 0;
    // Adds the side's own score over the sets whether they were won or lost: 6-4, 3-6, 7-5 is
    // worth 16 to side 1 and 15 to side 2.
    case ptPointsPerGame: {
        int points = 0;
        for (int s = 1; s <= 7; ++s)
            points += score(s, own);
        return points;
    }
    case 14:
        // The set saldo is seen from side 1 and is turned for side 2, so a 2-0 for side 1 reads
        // FSetsDifferenceWon2 for the one and FSetsDifferenceLost2 for the other.
        return byDifference(own == 1 ? SetSaldo() : -SetSaldo(),
                            {t->FSetsDifferenceLost3, t->FSetsDifferenceLost2, t->FSetsDifferenceLost1,
                             t->FSetsDifferenceDraw, t->FSetsDifferenceWon1, t->FSetsDifferenceWon2,
                             t->FSetsDifferenceWon3});
    case 50:
        return score(1, own);
    case 51:
        // A first set of 0-0 brings nothing, where the difference of 0 would otherwise bring the
        // points for a draw.
        if (score(1, 1) == 0 && score(1, 2) == 0)
            return 0;
        return byDifference(score(1, own) - score(1, other),
                            {t->FMatchPointsDifferenceLost8, t->FMatchPointsDifferenceLost7,
                             t->FMatchPointsDifferenceLost6, t->FMatchPointsDifferenceLost5,
                             t->FMatchPointsDifferenceLost4, t->FMatchPointsDifferenceLost3,
                             t->FMatchPointsDifferenceLost2, t->FMatchPointsDifferenceLost1,
                             t->FMatchPointsDifferenceDraw, t->FMatchPointsDifferenceWon1,
                             t->FMatchPointsDifferenceWon2, t->FMatchPointsDifferenceWon3,
                             t->FMatchPointsDifferenceWon4, t->FMatchPointsDifferenceWon5,
                             t->FMatchPointsDifferenceWon6, t->FMatchPointsDifferenceWon7,
                             t->FMatchPointsDifferenceWon8});
    case 104:
        // Goes by the side's own score in the first set and not by who won: 3 gives 1 point, 4
        // gives 2, and 5 to 7 give 3.
        switch (score(1, own)) {
        case 3: return 1;
        case 4: return 2;
        case 5: case 6: case 7: return 3;
        default: return 0;
        }
    case ptITTF:
    case 301:
        // Losing a played match still earns 1 point. A loss by one of these statuses earns none.
        if (lost && (FScoreStatus == ssWalkover || FScoreStatus == ssRetired ||
                     FScoreStatus == ssWalkoverUnacceptable || FScoreStatus == ssWalkoverMedical))
            return 0;
        return won ? 2 : lost ? 1 : 0;
    case 501: {
        // By winner 1, 2, 3; under penalties side 2 is not the mirror of side 1.
        static const int penalties[2][3] = {{3, 1, 2}, {2, 3, 3}};
        static const int regular[2][3] = {{4, 1, 3}, {1, 4, 3}};
        const auto& table = FScoreStatus == ssPenalties ? penalties : regular;
        // The row is the side asked for, the column the winner. Side 2 after a regular win of side
        // 1 reads regular[1][0] = 1, and a regular draw reads 3 for both. A winner value past
        // wnDrawn has no column and gives 0.
        return FWinner <= wnDrawn ? table[own - 1][FWinner - 1] : 0;
    }
    default:
        return 0;
    }
}
