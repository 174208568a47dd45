// Round and match numbers of a draw's rows, derived from the draw's structure.
#include "model/OrvaneTournament.h"

#include "model/draws/DrawGeneratorRows.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace model;

namespace {

// The level of a knock-out row; consolation rows count from their own block.
int KnockOutLevel(int planning)
{
    return (planning > 100000 ? planning - 100000 : planning) / 1000;
}

TMatch* RowOf(const TDraw& draw, int planning)
{
    return draw.FMatches->ItemByDrawPlanning(draw.FID, planning);
}

// Compass, matchplay and continuous feed-in: the number of real matches on the row's way back to the
// first round, the row itself included.
int PathLength(const TDraw& draw, TMatch* match)
{
    int count = 1;
    TMatch* current = match;
    // A skeleton without a chain back to a draw line must not loop for ever.
    for (int steps = 0; current && current->FSource1 && steps <= draw.FMatches->Count(); ++steps) {
        current = current->IsLoser() ? current->FSource1->FWinnerTo : current->FSource1;
        if (current && current->IsMatch())
            ++count;
    }
    return count;
}

// How many cycles of twice (lines - 1) rounds a round-robin type plays; in each cycle every pair
// meets twice, in the last cycle of types 2, 8 and 12 once. 0 for the other types.
int RoundRobinCycles(int drawType)
{
    switch (drawType) {
    case dtRoundRobin: case dtRoundRobinHomeAndAway: return 1;
    case dtRoundRobin3Times: case dtRoundRobin4Times: return 2;
    case dtRoundRobin5Times: case dtRoundRobin6Times: return 3;
    default: return 0;
    }
}

void InitRoundRobinRoundNrs(TDraw& draw)
{
    const int size = draw.FDrawSize;
    if (size < 1)
        return;
    const int n = size % 2 == 1 ? size + 1 : size;
    const int a = n - 1;
    const int half = n / 2;
    std::vector<std::vector<TRoundRobinMatch>> circle(static_cast<size_t>(a));
    for (int r = 0; r < a; ++r)
        for (int i = 0; i < half; ++i)
            circle[size_t(r)].push_back({(r + i) % a + 1, i == 0 ? n : (a - i + r) % a + 1});

    // Alternate the rounds of the two halves so that no line plays the free place twice running.
    std::vector<std::vector<TRoundRobinMatch>> rounds;
    int first = 0, second = half;
    for (int p = 0; p < a; ++p) {
        rounds.push_back(circle[size_t(p % 2 == 0 ? first++ : second++)]);
        if (p % 2 == 1)
            rounds.back()[0].SwapHomeAway();
    }

    const int type = int(draw.FDrawType);
    const int legPairs = RoundRobinCycles(type);
    const TTournament* t = draw.GetTournament();
    const bool balance = t && t->FBalanceHomeAway;
    const auto cell = [&](int row, int column) { return RowOf(draw, row * 1000 + column); };

    for (int p = 0; p < a; ++p) {
        const int b = p + 1;
        for (const TRoundRobinMatch& pairing : rounds[size_t(p)]) {
            if (pairing.Team1 > size || pairing.Team2 > size)
                continue;
            for (int k = 0; k < legPairs; ++k) {
                int t1 = pairing.Team1, t2 = pairing.Team2;
                const bool singleLeg = (k == 0 && type == dtRoundRobin) || (k == 1 && type == dtRoundRobin3Times) ||
                                       (k == 2 && type == dtRoundRobin5Times);
                if (singleLeg) {
                    if (!balance && t1 < t2)
                        std::swap(t1, t2);
                    const int round = b + 2 * k * a;
                    if (TMatch* m = cell(t2, t1 + k * size)) {
                        m->FRoundNr = round;
                        m->FReverseHomeAway = balance;
                    }
                    if (TMatch* m = cell(t1, t2 + k * size)) {
                        m->FRoundNr = round;
                        m->FReverseHomeAway = !balance;
                    }
                } else {
                    if (TMatch* m = cell(t1, t2 + k * size))
                        m->FRoundNr = b + 2 * k * a;
                    if (TMatch* m = cell(t2, t1 + k * size))
                        m->FRoundNr = b + (2 * k + 1) * a;
                }
            }
        }
    }
}

// Gives the real matches consecutive numbers from `next` on, in list order; twins share the number.
void NumberMatch(TMatch* m, int& next)
{
    m->FMatchNr = next++;
    if (TMatch* reverse = m->GetReverseMatch())
        reverse->FMatchNr = m->FMatchNr;
}

void AddFirstOfEach(const TDraw& draw, TMatchList* matchList, bool byName)
{
    matchList->Clear();
    std::vector<const TMatch*> seen;
    for (TMatch* m : *draw.FMatches) {
        if (!m->IsMatch())
            continue;
        const bool known = std::any_of(seen.begin(), seen.end(), [&](const TMatch* s) {
            return byName ? s->FRoundName == m->FRoundName : s->FRoundNr == m->FRoundNr;
        });
        if (!known) {
            seen.push_back(m);
            matchList->Add(m);
        }
    }
    matchList->SortRoundNr();
}

} // namespace

int TDraw::MainLevels() const
{
    return FDrawSize >= 1 ? drawgen::RoundLog2(FDrawSize) : 0;
}

int TDraw::DrawLineLevel() const
{
    if (FDrawSize < 1)
        return 0;
    switch (FDrawType) {
    case dtElimination: case dtMonrad: case dtCompass: case dtQualifying: case dtContinuousFeedIn:
    case dtRankingSystem16_5:
        return drawgen::CeilLog2(FDrawSize) + 1;
    case dtMatchplay:
        return 5;
    case dtAMT:
        // Below 16 lines an AMT lacks one or both entry levels, so its lines sit higher than the
        // logarithm says.
        return int(drawgen::AMTLevels(FDrawSize).size());
    case dtDoubleElimination:
        // The winners' bracket hangs two levels below the deciders.
        return drawgen::RoundLog2(FDrawSize) + 3;
    default:
        return 0;
    }
}

int TDraw::ConsolationLevels() const
{
    // A double elimination keeps its losers' bracket there without a consolation type.
    if (FConsolation == ctNone && FDrawType != dtDoubleElimination)
        return 0;
    int lowest = 0, highest = 0;
    bool any = false;
    for (TMatch* m : *FMatches)
        if (m->FPlanning > 100000) {
            lowest = any ? std::min(lowest, m->FPlanning) : m->FPlanning;
            highest = any ? std::max(highest, m->FPlanning) : m->FPlanning;
            any = true;
        }
    return (highest - lowest) / 1000;
}

void TDraw::InitRoundNrs()
{
    if (FFixture)
        return;
    const int type = int(FDrawType);
    const int L = MainLevels();
    switch (type) {
    case dtElimination:
    case dtQualifying:
    case dtDoubleElimination: {
        // The first round lies one level above the draw lines: a double elimination's winners'
        // bracket lies deeper than a plain tree of its size.
        const int first = type == dtDoubleElimination ? DrawLineLevel() - 1 : L;
        const int K = ConsolationLevels();
        for (TMatch* m : *FMatches)
            if (m->IsMatch())
                m->FRoundNr = m->FPlanning > 100000 ? K - (m->FPlanning - 100000) / 1000 + 1
                                                    : first - m->FPlanning / 1000 + 1;
        break;
    }
    case dtMonrad:
    case dtRankingSystem16_5:
        for (TMatch* m : *FMatches)
            if (m->IsMatch()) {
                const int level = KnockOutLevel(m->FPlanning);
                int round = L - level + 1;
                if (type == dtRankingSystem16_5 && drawgen::IsPlaceRow(level, m->FPlanning % 1000))
                    ++round;
                m->FRoundNr = round;
            }
        break;
    case dtAMT: {
        const int lines = DrawLineLevel();
        for (TMatch* m : *FMatches)
            if (m->IsMatch())
                m->FRoundNr = lines - KnockOutLevel(m->FPlanning);
        break;
    }
    case dtCompass:
    case dtMatchplay:
    case dtContinuousFeedIn:
        for (TMatch* m : *FMatches)
            if (m->IsMatch())
                m->FRoundNr = PathLength(*this, m);
        break;
    case dtProgressiveKnockout: {
        int highest = 0;
        for (TMatch* m : *FMatches)
            highest = std::max(highest, m->FPlanning);
        for (TMatch* m : *FMatches)
            if (m->IsMatch())
                m->FRoundNr = highest / 1000 - m->FPlanning / 1000;
        break;
    }
    case dtSwissLadder:
        for (TMatch* m : *FMatches)
            m->FRoundNr = m->FPlanning % 1000;
        break;
    default:
        // The Swiss ladder, the other round robin, has its numbers above.
        if (IsRoundRobin())
            InitRoundRobinRoundNrs(*this);
        break;
    }
}

bool TDraw::ApplyDefaultFixtureTemplate()
{
    TTournament* t = GetTournament();
    if (!t || !IsRoundRobin())
        return false;
    for (TFixtureTemplate* fixtureTemplate : *t->FixtureTemplates)
        if (fixtureTemplate->FIsDefault && fixtureTemplate->FitsDraw(this)) {
            FFixtureTemplate = fixtureTemplate;
            fixtureTemplate->Execute(this);
            return true;
        }
    return false;
}

void TDraw::InitMatchNrs()
{
    // A default template numbers the matches itself.
    if (ApplyDefaultFixtureTemplate())
        return;
    const int type = int(FDrawType);
    int next = 1;
    const int roundsPerSize = 2 * RoundRobinCycles(type);
    if (roundsPerSize > 0) {
        for (int round = 1; round <= roundsPerSize * FDrawSize; ++round)
            for (TMatch* m : *FMatches)
                if (m->IsMatch() && m->FRoundNr == round)
                    NumberMatch(m, next);
    } else {
        if (type == dtProgressiveKnockout)
            FMatches->SortRoundNr();
        else
            FMatches->SortInitMatchNr();
        for (TMatch* m : *FMatches)
            if (m->IsMatch())
                NumberMatch(m, next);
    }
    for (TMatch* m : *FMatches)
        if (m->FMatchNr != 0) {
            m->FFixtureMatchNr = m->FMatchNr;
            if (TMatch* reverse = m->GetReverseMatch())
                reverse->FFixtureMatchNr = reverse->FMatchNr;
        }
}

void TDraw::Rounds(TMatchList* matchList) const
{
    AddFirstOfEach(*this, matchList, true);
}

void TDraw::UniqueRoundNames(TMatchList* matchList) const
{
    AddFirstOfEach(*this, matchList, true);
}

void TDraw::UniqueRoundNrs(TMatchList* matchList) const
{
    AddFirstOfEach(*this, matchList, false);
}
