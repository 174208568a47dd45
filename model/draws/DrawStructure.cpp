// Rewiring of the consolation rows whose sources depend on results: the semi-finalist repechage and
// the triple plate. Both are derived from the skeleton and the entries, so they are rebuilt after each
// change that can move a player.
#include "model/OrvaneTournament.h"

#include "model/draws/DrawGenerator.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

using namespace model;

namespace {

class TStructure {
public:
    explicit TStructure(TDraw& draw)
        : D(draw), N(draw.FDrawSize), L(draw.MainLevels())
    {
    }

    void Repechage();
    void TriplePlate();

private:
    TMatch* Row(int planning) const { return D.FMatches->ItemByDrawPlanning(D.FID, planning); }
    // The two sources of `from` feed `slot`, and lose into it.
    static void LoseTo(TMatch* from, TMatch* slot)
    {
        if (!from || !slot)
            return;
        slot->FSource1 = from->FSource1;
        slot->FSource2 = from->FSource2;
        for (TMatch* s : {from->FSource1, from->FSource2})
            if (s)
                s->FLoserTo = slot;
    }
    static TMatch* Slot(const std::vector<TMatch*>& list, int number)
    {
        return number >= 1 && number <= int(list.size()) ? list[size_t(number - 1)] : nullptr;
    }
    // The source through which the row's loser came: the one whose entry did not win the row.
    static TMatch* LoserSource(const TMatch* row)
    {
        if (row->FSource1 && row->FSource1->FEntry != row->FEntry)
            return row->FSource1;
        return row->FSource2;
    }
    // The main-draw row of a triple plate counts unless the draw plays off places and the row is a
    // semi-final.
    bool PlayOffSkips(int level) const { return D.FPlayOffSize >= 1 && level == 2; }
    void ThirdPlace(int consolation, int main1, int main2);

    TDraw& D;
    const int N;
    const int L;
};

void TStructure::Repechage()
{
    std::vector<TMatch*> semiFinalists;
    for (TMatch* m : *D.FMatches)
        if (m->IsMatch() && m->FPlanning < 100000 && m->FPlanning / 1000 == 3)
            semiFinalists.push_back(m);

    for (int k = 0; k < int(semiFinalists.size()); ++k) {
        TEntry* E = semiFinalists[size_t(k)]->FEntry;
        if (E) {
            // The rows of the players E has beaten, the earliest round first.
            std::vector<TMatch*> beaten;
            for (TMatch* m : *D.FMatches)
                if (m->IsMatch() && m->MatchDrawType() == mdtMain && m->FPlanning / 1000 >= 3 && m->FEntry == E) {
                    TMatch* other = m->Entry1() == E ? m->FSource2 : m->FSource1;
                    if (other)
                        beaten.push_back(other);
                }
            std::stable_sort(beaten.begin(), beaten.end(),
                             [](const TMatch* a, const TMatch* b) { return a->FPlanning > b->FPlanning; });
            // All rows of the slot are wired before any player moves: moving one player decides
            // byes next to its row, and a row of the same slot still unwired would count as one.
            struct TMove {
                TMatch* O;
                TMatch* M;
                TMatch* T;
            };
            std::vector<TMove> moves;
            for (int j = 0; j < int(beaten.size()); ++j) {
                TMatch* O = beaten[size_t(j)];
                const int b = O->FPlanning / 1000;
                int target;
                if (N == 8)
                    target = 100000 + (j == 0 ? b - 1 : b) * 1000 + k + 1;
                else if (j == 0)
                    target = 100000 + (b - 1) * 1000 + 2 * k + 1;
                else
                    target = 100000 + b * 1000 + 2 * k + 2;
                TMatch* T = Row(target);
                TMatch* M = O->FWinnerTo;
                if (!T || !M)
                    continue;
                LoseTo(M, T);
                moves.push_back({O, M, T});
            }
            // A row wired after its match was decided has not taken that result yet. When the match
            // was won by a bye nobody moves, but processing it again still marks the row as the bye
            // it is, so that the player beaten in the other round or slot is not kept waiting there.
            const auto resultPending = [](const TMove& move) {
                return move.T->FWinner == wnNone && (move.M->FWinner == wnSide1 || move.M->FWinner == wnSide2);
            };
            for (const TMove& move : moves)
                if (move.T->FEntry != move.O->FEntry || resultPending(move))
                    move.M->ProcessWinner();
        } else {
            // Not decided yet: the rows this slot would feed take nobody.
            for (int i = 0; i <= 10; ++i) {
                const int f = L + 1 - i;
                if (f <= 3)
                    continue;
                int target;
                if (i == 0)
                    target = 100000 + (f - 1) * 1000 + (N == 8 ? k + 1 : 2 * k + 1);
                else
                    target = 100000 + f * 1000 + 2 * k + 2;
                TMatch* T = Row(target);
                if (!T)
                    continue;
                for (TMatch** source : {&T->FSource1, &T->FSource2})
                    if (*source) {
                        (*source)->FLoserTo = nullptr;
                        *source = nullptr;
                        if (T->FEntry) {
                            T->SetEntry(nullptr);
                            T->Save();
                        }
                    }
            }
        }
    }
    ThirdPlace(102002, 3003, 3004);
    ThirdPlace(102004, 3001, 3002);
}

void TStructure::ThirdPlace(int consolation, int main1, int main2)
{
    TMatch* C = Row(consolation);
    if (!C)
        return;
    bool sourcesChanged = false;
    for (auto [planning, source] : {std::pair{main1, &C->FSource1}, std::pair{main2, &C->FSource2}}) {
        TMatch* m = Row(planning);
        if (!m)
            continue;
        if (m->FLoserTo != C) {
            m->FLoserTo = C;
            m->Save();
        }
        if (*source != m) {
            *source = m;
            sourcesChanged = true;
        }
    }
    if (sourcesChanged)
        C->Save();
}

void TStructure::TriplePlate()
{
    TMatch* PO1 = nullptr;
    TMatch* PO2 = nullptr;
    if (D.FPlayOffSize >= 1) {
        PO1 = Row(2003);
        PO2 = Row(2004);
    }
    for (TMatch* m : *D.FMatches)
        m->FLoserTo = nullptr;

    std::vector<TMatch*> P, S, C;
    const auto gather = [&](std::vector<TMatch*>& list, int base, int count) {
        for (int i = 1; i <= count; ++i)
            if (TMatch* m = Row(base + i)) {
                m->FSource1 = nullptr;
                m->FSource2 = nullptr;
                list.push_back(m);
            }
    };
    gather(P, 100000 + L * 1000, N / 2);
    gather(S, 200000 + L * 1000, N / 2);
    if (N >= 4)
        gather(C, 300000 + (L - 1) * 1000, N / 4);

    const auto occupied = [](const TMatch* m) { return m && (m->FEntry || m->FLink); };

    // First round: a match that is really played sends its loser to the plate.
    if (!PlayOffSkips(L))
        for (int i = 1; i <= N / 2; ++i) {
            TMatch* row = Row(L * 1000 + i);
            if (!row)
                continue;
            TMatch* slot = Slot(P, i);
            if (occupied(row->FSource1) && occupied(row->FSource2)) {
                LoseTo(row, slot);
            } else {
                if (slot) {
                    slot->FSource1 = nullptr;
                    slot->FSource2 = nullptr;
                }
                for (TMatch* s : {row->FSource1, row->FSource2})
                    if (s)
                        s->FLoserTo = nullptr;
            }
        }

    // Second round: the loser goes to the second plate after two matches, else (after a bye) to the
    // plate slot that its first round left free.
    if (!PlayOffSkips(L - 1))
        for (int k = 1; k <= N / 4; ++k) {
            TMatch* row = Row((L - 1) * 1000 + k);
            if (!row || !row->FEntry)
                continue;
            TMatch* loser = LoserSource(row);
            if (!loser)
                continue;
            const int played = loser->EntryMatchesPlayedInTriplePlate();
            if (played == 2)
                LoseTo(row, Slot(S, 2 * k));
            else if (played == 1)
                LoseTo(row, Slot(P, loser == row->FSource2 ? 2 * k : 2 * k - 1));
        }

    if (N >= 8 && !PlayOffSkips(L - 2))
        for (int k = 1; k <= N / 8; ++k) {
            TMatch* row = Row((L - 2) * 1000 + k);
            if (!row || !row->FEntry)
                continue;
            TMatch* loser = LoserSource(row);
            if (loser && loser->EntryMatchesPlayedInTriplePlate() == 2)
                LoseTo(row, Slot(S, int(S.size()) - 4 * k + 1));
        }

    if (D.FPlayOffSize >= 1) {
        for (auto [po, first, second] : {std::tuple{PO1, 3001, 3002}, std::tuple{PO2, 3003, 3004}}) {
            if (!po)
                continue;
            for (auto [planning, source] : {std::pair{first, &po->FSource1}, std::pair{second, &po->FSource2}})
                if (TMatch* m = Row(planning)) {
                    m->FLoserTo = po;
                    *source = m;
                }
        }
    }

    // Plate losers after their first triple-plate match go on to the consolation plate.
    for (int k = 1; k <= N / 4; ++k) {
        TMatch* row = Row(100000 + (L - 1) * 1000 + k);
        if (!row || !row->FEntry)
            continue;
        TMatch* loser = LoserSource(row);
        if (loser && loser->EntryMatchesPlayedInTriplePlate() == 1)
            LoseTo(row, Slot(C, k));
    }
    for (int k = 1; k <= N / 8; ++k) {
        TMatch* row = Row(100000 + (L - 2) * 1000 + k);
        if (!row || !row->FEntry)
            continue;
        TMatch* loser = LoserSource(row);
        if (loser && loser->EntryMatchesPlayedInTriplePlate() == 1)
            LoseTo(row, Slot(C, loser == row->FSource2 ? 2 * k : 2 * k - 1));
    }

    if (D.FPlayOffSize >= 1) {
        TDrawGenerator skeleton;
        skeleton.MakeProgressive(N, 1, D.FPlayOffSize, 0);
        for (const TDBMatch* r : skeleton.DBMatches)
            if (r->LoserTo() != 0)
                if (TMatch* m = Row(r->Planning()))
                    m->FLoserTo = Row(r->LoserTo());
    }

    if (TTournament* t = D.GetTournament())
        t->ClassifyMatches(D.FMatches.get());
}

} // namespace

void TDraw::UpdateDrawStructure()
{
    if (FDrawLoading || IsUpdatingStructure >= 1)
        return;
    ++IsUpdatingStructure;
    struct TCounter {
        int& Count;
        ~TCounter() { --Count; }
    } counter{IsUpdatingStructure};
    if (FConsolation != ctTriplePlate && FConsolation != ctRepechageSemiFinalist)
        return;
    if (FDrawSize < 1)
        return;
    TStructure structure(*this);
    if (FConsolation == ctTriplePlate)
        structure.TriplePlate();
    else
        structure.Repechage();
}
