// How a result moves a draw on: the winner's row, the loser's row in a first-match consolation and
// its manual stop, the mirrored twin row, bye forwarding, rounds still to play and triple-plate
// path counts. The draws are built from the generator's skeletons, as the database layer does.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include <algorithm>
#include <map>

namespace {

class WinnerProcessingTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Ev = T->Events->Add();
        Ev->FEventType = gtSingles;
        St = T->Stages->Add();
        St->SetEvent(Ev);
        St->FStageType = stMainDraw;
        Format = T->ScoringFormats->Add();
        Format->FNumSets = 3;
        Format->FIsDefault = true;
    }

    // A draw with one row per skeleton row, wired by planning number.
    TDraw* MakeDraw(int drawType, int size, int consolation, const SkRows& rows)
    {
        TDraw* d = MakeDrawOfRows(T.get(), drawType, size, rows, consolation);
        d->SetEvent(Ev);
        d->SetStage(St);
        Rows.clear();
        for (TMatch* m : *d->FMatches)
            Rows[m->FPlanning] = m;
        return d;
    }

    TDraw* EightWithFirstMatchConsolation()
    {
        return MakeDraw(1, 8, 2,
                        WithConsolation(Generate([](TDrawGenerator& g) { g.MakeElimination(8); }),
                                        Generate([](TDrawGenerator& g) { g.MakeConsolationFirstMatch(8); })));
    }

    TEntry* Place(int planning, const QString& name)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(Ev);
        e->SetPlayer1(AddPlayer(name, 0));
        Row(planning)->SetEntry(e);
        return e;
    }

    TMatch* Row(int planning) { return Rows.at(planning); }

    void Result(int planning, int winner, int status = 0)
    {
        TMatch* m = Row(planning);
        m->FScoringFormat = Format;
        m->SetWinner(winner);
        m->SetScoreStatus(status);
        m->SetScores(1, 1, winner == wnSide1 ? 6 : 3);
        m->SetScores(1, 2, winner == wnSide1 ? 3 : 6);
        m->ProcessWinner();
    }

    TEvent* Ev = nullptr;
    TStage* St = nullptr;
    TScoringFormat* Format = nullptr;
    std::map<int, TMatch*> Rows;
};

} // namespace

TEST_F(WinnerProcessingTest, WinnerTakesTheRowAndTheLoserItsConsolationRow)
{
    EightWithFirstMatchConsolation();
    TEntry* a = Place(4001, "A");
    TEntry* b = Place(4002, "B");
    int saves = 0;
    T->FOnSaveMatch = [&](TMatch*) { ++saves; };
    Result(3001, 1);
    EXPECT_EQ(Row(3001)->FEntry, a);
    // The first-round loser has won no real match yet: it goes on to the consolation.
    TMatch* loserRow = Row(104001);
    EXPECT_EQ(loserRow->FEntry, b);
    EXPECT_EQ(loserRow->FWinner, wnSide2);
    EXPECT_EQ(loserRow->GetScores(1, 1), 3);
    EXPECT_EQ(loserRow->GetScores(1, 2), 6);
    EXPECT_GE(saves, 2);

    // Taking the result back withdraws the winner and the loser's place.
    Row(3001)->SetWinner(wnNone);
    Row(3001)->ProcessWinner();
    EXPECT_EQ(Row(3001)->FEntry, nullptr);
    EXPECT_EQ(loserRow->FEntry, nullptr);
    EXPECT_EQ(loserRow->FWinner, wnNone);
}

TEST_F(WinnerProcessingTest, FirstMatchConsolationTakesOnlyPlayersWithoutARealWin)
{
    struct Case {
        const char* name;
        bool byeInFirstRound; // line 4002 stays empty: the player of 4001 reaches round 2 by a bye
        bool expectForwarded;
    } cases[] = {
        {"won a real first-round match", false, false},
        {"reached round two by a bye", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EightWithFirstMatchConsolation();
        TEntry* a = Place(4001, "A");
        if (!c.byeInFirstRound)
            Place(4002, "B");
        Place(4003, "C");
        Place(4004, "D");
        if (c.byeInFirstRound)
            EXPECT_TRUE(Row(3001)->ForwardBye());
        else
            Result(3001, 1);
        Result(3002, 1);
        ASSERT_EQ(Row(3001)->FEntry, a);
        // A loses the second round to C.
        Result(2001, 2);
        EXPECT_EQ(Row(103002)->FEntry, c.expectForwarded ? a : nullptr);
    }
}

TEST_F(WinnerProcessingTest, WalkoverHoldsTheLoserBackUnlessForwarded)
{
    struct Case {
        const char* name;
        int status;
        bool forwardLoser;
        bool expectForwarded;
    } cases[] = {
        {"walkover", 1, false, false},   {"walkover, forward loser set", 1, true, true},
        {"penalties", 5, false, true},   {"extra time", 14, false, true},
        {"retirement", 2, false, false}, {"played out", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EightWithFirstMatchConsolation();
        Place(4001, "A");
        TEntry* b = Place(4002, "B");
        Row(3001)->FForwardLoser = c.forwardLoser;
        Result(3001, 1, c.status);
        EXPECT_EQ(Row(3001)->ManualForwardLoser(), c.status > 0);
        EXPECT_EQ(Row(104001)->FEntry, c.expectForwarded ? b : nullptr);
    }
}

// A loser held back by a walkover leaves its consolation line empty for the user, but that line is no
// bye: the player on the other line of the consolation match waits for it. An empty main line, in
// contrast, is a real bye and the other player goes on. Both orders of the two first-round results.
TEST_F(WinnerProcessingTest, AHeldBackLoserIsNoByeForItsConsolationOpponent)
{
    enum Kind { HeldBack, Forwarded, RealBye };
    struct Case {
        const char* name;
        int consolation; // 1 "First Round", 2 "First Match"
        Kind kind;
        bool forwardLoser;
        int status;
    } cases[] = {
        {"first round: walkover, loser held back", 1, HeldBack, false, 1},
        {"first round: retirement, loser held back", 1, HeldBack, false, 2},
        {"first round: walkover, forward loser set", 1, Forwarded, true, 1},
        {"first round: played out", 1, Forwarded, false, 0},
        {"first round: empty line", 1, RealBye, false, 0},
        {"first match: walkover, loser held back", 2, HeldBack, false, 1},
        {"first match: penalties", 2, Forwarded, false, 5},
        {"first match: played out", 2, Forwarded, false, 0},
        {"first match: empty line", 2, RealBye, false, 0},
    };
    for (const Case& c : cases)
        for (const bool otherSideFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (otherSideFirst ? ", other side decided first" : ""));
            const SkRows consolation = c.consolation == ctFirstRound
                                           ? Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(8); })
                                           : Generate([](TDrawGenerator& g) { g.MakeConsolationFirstMatch(8); });
            MakeDraw(1, 8, c.consolation,
                     WithConsolation(Generate([](TDrawGenerator& g) { g.MakeElimination(8); }), consolation));
            // The losers of 3001 and 3002 meet in the consolation.
            TMatch* const line1 = Row(c.consolation == ctFirstRound ? 103001 : 104001);
            TMatch* const line2 = Row(c.consolation == ctFirstRound ? 103002 : 104002);
            TMatch* const consMatch = line1->FWinnerTo;
            ASSERT_EQ(consMatch, line2->FWinnerTo);
            Place(4001, "A");
            TEntry* b = c.kind == RealBye ? nullptr : Place(4002, "B");
            Place(4003, "C");
            TEntry* d = Place(4004, "D");
            const auto decideFirst = [&] {
                if (c.kind == RealBye) {
                    // The other side's result has already let the bye decide.
                    Row(3001)->ForwardBye();
                    ASSERT_EQ(Row(3001)->FWinner, wnSide1);
                    return;
                }
                Row(3001)->FForwardLoser = c.forwardLoser;
                Result(3001, 1, c.status);
            };
            if (!otherSideFirst)
                decideFirst();
            Result(3002, 1);
            if (otherSideFirst)
                decideFirst();
            ASSERT_EQ(line2->FEntry, d);
            EXPECT_EQ(line1->FEntry, c.kind == Forwarded ? b : nullptr);

            if (c.kind == RealBye) {
                // The loser's line of a bye match is a bye winner: D goes on at once.
                EXPECT_EQ(consMatch->FWinner, wnSide2);
                EXPECT_EQ(consMatch->FEntry, d);
                continue;
            }
            EXPECT_EQ(consMatch->FWinner, wnNone);
            EXPECT_EQ(consMatch->FEntry, nullptr);
            EXPECT_FALSE(consMatch->ForwardBye());
            EXPECT_EQ(consMatch->FWinner, wnNone);
            if (c.kind == HeldBack) {
                // The user places the held-back loser later; the consolation match is then still to play.
                line1->SetEntry(b);
                EXPECT_FALSE(consMatch->ForwardBye());
                EXPECT_EQ(consMatch->FWinner, wnNone);
            }
        }
}

TEST_F(WinnerProcessingTest, RoundRobinCellMirrorsTheResult)
{
    MakeDraw(2, 2, 0, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(2, 1); }));
    Place(1000, "A");
    Place(2000, "B");
    TMatch* cell = Row(1002);
    cell->FScoringFormat = Format;
    cell->SetWinner(wnSide1);
    cell->SetScores(1, 1, 6);
    cell->SetScores(1, 2, 3);
    cell->SetScores(2, 1, 6);
    cell->SetScores(2, 2, 4);
    cell->SetCourt(T->Courts->Add());
    cell->FDuration = 75;
    cell->ProcessWinner();
    TMatch* mirror = Row(2001);
    EXPECT_EQ(mirror->FWinner, wnSide2);
    EXPECT_EQ(mirror->GetScores(1, 1), 3);
    EXPECT_EQ(mirror->GetScores(1, 2), 6);
    EXPECT_EQ(mirror->GetScores(2, 1), 4);
    EXPECT_EQ(mirror->GetScores(2, 2), 6);
    EXPECT_EQ(mirror->GetScores(2, 3), -1);
    EXPECT_EQ(mirror->FCourt, cell->FCourt);
    EXPECT_EQ(mirror->FDuration, 75);
    // Grid cells never hold an entry.
    EXPECT_EQ(cell->FEntry, nullptr);
}

TEST_F(WinnerProcessingTest, ByesDecideRowsAndCarryOnThroughTheConsolation)
{
    EightWithFirstMatchConsolation();
    TEntry* a = Place(4001, "A");
    Place(4005, "E");
    Place(4006, "F");
    // A faces an empty line: decided at once.
    EXPECT_TRUE(Row(3001)->ForwardBye());
    EXPECT_EQ(Row(3001)->FWinner, wnSide1);
    EXPECT_EQ(Row(3001)->FEntry, a);
    // Where losers play on, two empty lines give a bye winner in the main draw too, or the draw could not end;
    // the same change decides it, and A goes on by it.
    EXPECT_EQ(Row(3002)->FWinner, wnSide1);
    EXPECT_EQ(Row(3002)->FEntry, nullptr);
    EXPECT_TRUE(Row(3002)->HasBye());
    EXPECT_EQ(Row(2001)->FWinner, wnSide1);
    EXPECT_EQ(Row(2001)->FEntry, a);
    // The consolation's rows of those byes are byes, and a consolation row between two of them a bye winner.
    EXPECT_TRUE(Row(104002)->HasBye());
    EXPECT_EQ(Row(103001)->FWinner, wnSide1);
    EXPECT_EQ(Row(103001)->FEntry, nullptr);
    // The loser of a real first-round match then passes that bye winner at once.
    Result(3003, 2);
    TEntry* loser = Row(104003)->FEntry;
    ASSERT_NE(loser, nullptr);
    EXPECT_EQ(Row(103003)->FEntry, loser);
    EXPECT_EQ(Row(103003)->FWinner, wnSide1);
    // A decided row is left alone.
    EXPECT_FALSE(Row(3001)->ForwardBye());
}

// In a plain knock-out two empty lines decide nothing: the next round waits for a line to be filled.
// Once a plain knock-out is under way, two byes side by side give a bye winner and the player facing it goes on,
// so that the draw ends; a line filled later takes that back. A first-round bye is the referee's to forward.
TEST_F(WinnerProcessingTest, TwoByesInAPlainKnockOutUnderWayGiveAByeWinnerUntilALineIsFilled)
{
    MakeDraw(1, 8, 0, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    TEntry* a = Place(4001, "A");
    Place(4005, "C");
    EXPECT_TRUE(Row(3001)->ForwardBye());
    // 3002 and 3004 hold two byes each: bye winners, and A goes on past 3002.
    for (const int row : {3002, 3004}) {
        EXPECT_EQ(Row(row)->FWinner, wnSide1) << row;
        EXPECT_EQ(Row(row)->FEntry, nullptr) << row;
    }
    EXPECT_EQ(Row(2001)->FEntry, a);
    // C faces a bye line in the first round: not forwarded until the referee asks.
    EXPECT_EQ(Row(3003)->FWinner, wnNone);
    EXPECT_EQ(Row(2002)->FWinner, wnNone);
    EXPECT_TRUE(Row(3003)->ForwardBye());
    EXPECT_EQ(Row(2002)->FEntry, Row(4005)->FEntry);

    // A line of 3002 filled: its bye winner goes, and so does A's way on by it.
    TEntry* b = T->Entries->Add();
    b->SetEvent(Ev);
    b->SetPlayer1(AddPlayer(QStringLiteral("B"), 0));
    ASSERT_EQ(Row(4003)->PlacementBlocker(b, nullptr), nullptr);
    Row(4003)->PlaceParticipant(b, nullptr);
    EXPECT_EQ(Row(3002)->FEntry, b);
    EXPECT_EQ(Row(2001)->FWinner, wnNone);
    EXPECT_EQ(Row(2001)->FEntry, nullptr);
}

TEST_F(WinnerProcessingTest, RoundsStillToPlay)
{
    TDraw* d = MakeDraw(1, 4, 0, Generate([](TDrawGenerator& g) { g.MakeElimination(4); }));
    for (int p = 3001; p <= 3004; ++p)
        Place(p, QStringLiteral("P%1").arg(p));
    Result(2001, 1);
    // Semi-final 2001 is decided: only the final is left for its winner unless finished ones count.
    EXPECT_EQ(Row(2001)->MaxRoundsToFinal(false, false, false), 1);
    EXPECT_EQ(Row(2001)->MaxRoundsToFinal(true, false, false), 2);
    EXPECT_EQ(Row(2002)->RoundsToPlay(false), 2);
    (void)d;

    MakeDraw(2, 3, 0, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(3, 1); }));
    Place(1000, "A");
    Place(2000, "B");
    Place(3000, "C");
    int allWithLine1 = 0;
    for (auto& [planning, m] : Rows)
        if (m->IsMatch() && (m->FSource1 == Row(1000) || m->FSource2 == Row(1000)))
            ++allWithLine1;
    ASSERT_GT(allWithLine1, 1);
    EXPECT_EQ(Row(1000)->MaxRoundsToFinal(false, false, false), allWithLine1);
    for (auto& [planning, m] : Rows)
        if (m->IsMatch() && m->FSource1 == Row(1000)) {
            m->FWinner = wnSide1;
            break;
        }
    EXPECT_EQ(Row(1000)->MaxRoundsToFinal(false, false, false), allWithLine1);
    EXPECT_EQ(Row(1000)->MaxRoundsToFinal(true, false, false), allWithLine1 - 1);
}

TEST_F(WinnerProcessingTest, RoundsFollowForwardLinksIntoLaterStages)
{
    TDraw* group = MakeDraw(2, 2, 0, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(2, 1); }));
    TMatch* groupLine = Row(1000);
    Place(1000, "A");
    Place(2000, "B");
    TStage* later = T->Stages->Add();
    later->SetEvent(Ev);
    St->FDisplayOrder = 2;
    later->FDisplayOrder = 1;
    TDraw* main = MakeDraw(1, 4, 0, Generate([](TDrawGenerator& g) { g.MakeElimination(4); }));
    main->SetStage(later);
    for (int p : {3002, 3003, 3004})
        Place(p, QStringLiteral("P%1").arg(p));
    struct Case {
        int ranking;
        bool rrLink1Only;
        int expected;
    } cases[] = {{1, false, 1 + 2}, {2, false, 1 + 2}, {2, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranking);
        TLink* link = T->Links->Add();
        link->SetSourceDraw(group);
        link->FSourceRanking = c.ranking;
        Row(3001)->SetLink(link);
        EXPECT_EQ(groupLine->MaxRoundsToFinal(false, c.rrLink1Only, true), c.expected);
        EXPECT_EQ(groupLine->MaxRoundsToFinal(false, c.rrLink1Only, false), 1);
        Row(3001)->SetLink(nullptr);
        link->SetSourceDraw(nullptr);
    }
}

TEST_F(WinnerProcessingTest, TriplePlatePathCountsMatchesWithAnOpponent)
{
    MakeDraw(1, 8, 5, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    TEntry* a = Place(4001, "A");
    Place(4003, "C");
    Place(4004, "D");
    // A passes an empty line, then beats the winner of 3002.
    Row(3001)->SetEntry(a);
    Row(3001)->FWinner = wnSide1;
    EXPECT_EQ(Row(4001)->EntryMatchesPlayedInTriplePlate(), 0);
    Row(3002)->SetEntry(Row(4003)->FEntry);
    Row(3002)->FWinner = wnSide1;
    EXPECT_EQ(Row(4003)->EntryMatchesPlayedInTriplePlate(), 1);
    Row(2001)->SetEntry(a);
    Row(2001)->FWinner = wnSide1;
    // From the semi-final back: the match against the winner of 3002 counts, the bye does not.
    EXPECT_EQ(Row(2001)->EntryMatchesPlayedInTriplePlate(), 1);
    EXPECT_EQ(Row(3001)->EntryMatchesPlayedInTriplePlate(), 1);
}

TEST_F(WinnerProcessingTest, ReplacePartnerOnlyForADoublesEntryWithItsPartner)
{
    MakeDraw(1, 4, 0, Generate([](TDrawGenerator& g) { g.MakeElimination(4); }));
    TEntry* e = Place(3001, "A");
    int asked = 0;
    int repainted = 0;
    T->FOnReplacePartner = [&](TMatch* m) {
        EXPECT_EQ(m, Row(3001));
        ++asked;
    };
    T->FOnInvalidateDraw = [&](TDraw*) { ++repainted; };
    Row(3001)->ReplacePartner();
    EXPECT_EQ(asked, 0);
    Ev->FEventType = gtDoubles;
    Row(3001)->ReplacePartner();
    EXPECT_EQ(asked, 0);
    e->SetPlayer2(T->Players->Add());
    Row(3001)->ReplacePartner();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(repainted, 1);
}

TEST_F(WinnerProcessingTest, SelectionOffersWhatMayStillGoIntoTheRow)
{
    BuildGraph();
    Stage->FDisplayOrder = 1;
    const auto addStage = [&](int type, int order) {
        TStage* s = T->Stages->Add();
        s->SetEvent(Event);
        s->FStageType = type;
        s->FDisplayOrder = order;
        return s;
    };
    TStage* qualifying = addStage(2, 2);
    TStage* luckyLosers = addStage(3, 3);
    TStage* excluded = addStage(9999, 4);
    TStageEntry* free = AddStageEntry(AddPlayer("Free", 1));
    TStageEntry* qualifier = AddStageEntry(AddPlayer("Qualifier", 1), qualifying);
    AddStageEntry(AddPlayer("Lucky", 1), luckyLosers);
    AddStageEntry(AddPlayer("Out", 1), excluded);
    // The same entry in the qualifying stage is offered once.
    TStageEntry* again = T->StageEntries->Add();
    again->SetEntry(free->FEntry);
    again->SetStage(qualifying);

    TDraw* qualDraw = T->Draws->Add();
    qualDraw->SetEvent(Event);
    qualDraw->SetStage(qualifying);
    TLink* open = T->Links->Add();
    open->SetSourceDraw(qualDraw);
    TLink* used = T->Links->Add();
    used->SetSourceDraw(qualDraw);
    Lines[3]->SetLink(used);
    TLink* sameStage = T->Links->Add();
    sameStage->SetSourceDraw(Draw);

    std::vector<TStageEntry*> offered, all;
    std::vector<TLink*> links;
    int calls = 0;
    T->FOnSelectEntry = [&](TMatch* m, TStageEntryList* stageEntries, TStageEntryList* allEntries, TLinkList* l) {
        EXPECT_EQ(m, Lines[0]);
        ++calls;
        offered.assign(stageEntries->begin(), stageEntries->end());
        all.assign(allEntries->begin(), allEntries->end());
        links.assign(l->begin(), l->end());
    };
    Lines[0]->SetEntry(nullptr);
    Lines[0]->SelectEntry();
    ASSERT_EQ(calls, 1);
    // Entries 2 to 4 stand on lines of the draw; entry 1 was just taken off.
    EXPECT_EQ(offered, (std::vector<TStageEntry*>{EntryList[0]->FStageEntries->Get(0), free}));
    EXPECT_EQ(all, (std::vector<TStageEntry*>{EntryList[0]->FStageEntries->Get(0), free, qualifier}));
    EXPECT_EQ(links, (std::vector<TLink*>{open}));

    // The consolation offers the stage's entries not yet on a consolation row of the draw.
    TMatch* consRow = NewRow(102001);
    consRow->SetEntry(EntryList[1]);
    T->FOnSelectConsolationEntry = [&](TMatch*, TStageEntryList* stageEntries, TStageEntryList* allEntries,
                                       TLinkList* l) {
        ++calls;
        offered.assign(stageEntries->begin(), stageEntries->end());
        EXPECT_TRUE(allEntries->IsEmpty());
        EXPECT_EQ(l, nullptr);
    };
    consRow->SelectConsolationEntry();
    ASSERT_EQ(calls, 2);
    EXPECT_EQ(offered.size(), 4u);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), EntryList[1]->FStageEntries->Get(0)), 0);
}

// A result brings the draw's standings up to date: a group ranks its lines, a knock-out row gets its
// calculated score.
TEST_F(WinnerProcessingTest, AResultRecalculatesTheStandings)
{
    MakeDraw(2, 2, 0, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(2, 1); }));
    Place(1000, "A");
    Place(2000, "B");
    TDraw* group = Row(1000)->FDraw;
    Result(1002, 2);
    ASSERT_TRUE(Row(1000)->FEntryStats);
    EXPECT_EQ(Row(1000)->FEntryStats->FMatchesLost, 1);
    EXPECT_EQ(Row(2000)->FEntryStats->FMatchesWon, 1);
    EXPECT_EQ(group->FRankingList->Count(), 2);

    MakeDraw(1, 4, 0, Generate([](TDrawGenerator& g) { g.MakeElimination(4); }));
    Place(3001, "C");
    Place(3002, "D");
    Result(2001, 2);
    EXPECT_EQ(Row(2001)->GetCalcScores(1, 1), 3);
    EXPECT_EQ(Row(2001)->GetCalcScores(1, 2), 6);
}

// Forwarding the byes of a draw counts its rows once, at the end, and leaves every row's calculated score
// as a count after each bye would; a result afterwards is counted at once again.
TEST_F(WinnerProcessingTest, ForwardingByesLeavesEveryRowCounted)
{
    TDraw* d = MakeDraw(1, 8, 0, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    Place(4001, "A");
    Place(4003, "B");
    Place(4004, "C");
    // A result stored without processing, as an import leaves it: not counted yet.
    TMatch* played = Row(3002);
    played->FScoringFormat = Format;
    played->FWinner = wnSide2;
    played->FScores.Set(1, 1, 4);
    played->FScores.Set(1, 2, 6);
    ASSERT_EQ(played->GetCalcScores(1, 2), 0);

    d->ForwardByes();
    EXPECT_EQ(Row(3001)->FWinner, wnSide1);
    EXPECT_EQ(played->GetCalcScores(1, 1), 4);
    EXPECT_EQ(played->GetCalcScores(1, 2), 6);

    played->FScores.Set(1, 1, 2);
    d->CalculateRanking();
    EXPECT_EQ(played->GetCalcScores(1, 1), 2);

    // Without a bye to forward nothing is counted, as before.
    played->FScores.Set(1, 1, 1);
    d->ForwardByes();
    EXPECT_EQ(played->GetCalcScores(1, 1), 2);
}

// Choosing an entry for a row ends with fresh standings, whether or not the window placed one.
TEST_F(WinnerProcessingTest, SelectingAnEntryRecalculatesTheStandings)
{
    const std::vector<std::pair<const char*, void (TMatch::*)()>> cases = {
        {"SelectEntry", &TMatch::SelectEntry},
        {"SelectConsolationEntry", &TMatch::SelectConsolationEntry},
    };
    for (const auto& [name, select] : cases) {
        SCOPED_TRACE(name);
        TDraw* group = MakeDraw(2, 2, 0, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(2, 1); }));
        Place(1000, "A");
        Place(2000, "B");
        // A result stored without processing, as an import leaves it.
        TMatch* cell = Row(1002);
        cell->FWinner = wnSide2;
        cell->FScores.Set(1, 1, 1);
        cell->FScores.Set(1, 2, 6);
        ASSERT_EQ(group->FRankingList->Count(), 0);
        (Row(1000)->*select)();
        EXPECT_EQ(group->FRankingList->Count(), 2);
        ASSERT_TRUE(Row(2000)->FEntryStats);
        EXPECT_EQ(Row(2000)->FEntryStats->FMatchesWon, 1);
        EXPECT_EQ(Row(1000)->FEntryStats->FMatchesLost, 1);
    }
}

// A result changed after its participant has played on: the later match that stops the change, and the
// changes that may still go in.
TEST_F(WinnerProcessingTest, AChangedResultIsStoppedByTheLaterMatchItsPlayersPlayedOnIn)
{
    EightWithFirstMatchConsolation();
    TEntry* a = Place(4001, "A");
    TEntry* b = Place(4002, "B");
    Place(4003, "C");
    Place(4004, "D");
    Result(3001, wnSide1);
    Result(3002, wnSide1);
    // Nothing went on yet: any change may go in, and the next match follows it.
    EXPECT_EQ(Row(3001)->ResultChangeBlocker(wnSide2), nullptr);
    EXPECT_EQ(Row(4001)->PlayedOnIn(), Row(3001));

    Result(2001, wnSide1);
    struct Case {
        const char* name;
        int planning;
        int newWinner;
        int blockedBy; // 0: may go in
    } cases[] = {
        {"the same winner", 3001, wnSide1, 0},
        {"the winner taken away", 3001, wnNone, 2001},
        {"the result given to the other side", 3001, wnSide2, 2001},
        {"a match without result", 3003, wnSide1, 0},
        {"the later match itself", 2001, wnSide2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TMatch* blocker = Row(c.planning)->ResultChangeBlocker(c.newWinner);
        EXPECT_EQ(blocker, c.blockedBy ? Row(c.blockedBy) : nullptr);
    }
    // The losers of round one went on to the consolation; once they have played there, a first-round
    // result is held by the consolation match too, whichever side of the twin rows is asked.
    Row(2001)->SetWinner(wnNone);
    Row(2001)->ProcessWinner();
    ASSERT_EQ(Row(104001)->FEntry, b);
    Result(103001, wnSide2);
    EXPECT_EQ(Row(3001)->ResultChangeBlocker(wnSide2), Row(103001));
    EXPECT_EQ(Row(104001)->ResultChangeBlocker(wnNone), Row(103001));
    EXPECT_EQ(Row(4001)->PlayedOnIn(), Row(3001));
    EXPECT_EQ(Row(3001)->FEntry, a);

    // The same winner with the result corrected to a walkover, which would hold its loser back: the loser has
    // played on in the consolation and stays on its row there.
    Result(3001, wnSide1, ssWalkover);
    EXPECT_EQ(Row(104001)->FEntry, b);
    EXPECT_EQ(Row(103001)->FWinner, wnSide2);

    const QString message = TMatch::PlayedOnMessage(Row(103001));
    EXPECT_TRUE(message.contains(QStringLiteral("B"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Clear the result of that match first."))) << message.toStdString();
}

TEST_F(WinnerProcessingTest, AResultThatAByeAloneDecidedFollowsTheRowFeedingIt)
{
    MakeDraw(dtElimination, 8, ctNone, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    TEntry* a = Place(4001, "A");
    TEntry* b = Place(4002, "B");
    // The other half of the semi-final is a bye winner: the row is decided but nobody stands on it.
    Row(3002)->SetWinner(wnSide1);
    Result(3001, wnSide1);
    ASSERT_EQ(Row(2001)->FWinner, wnSide1);
    ASSERT_EQ(Row(2001)->FEntry, a);

    // Nobody played the bye's match, so it does not stop the change, and it follows it.
    EXPECT_EQ(Row(3001)->ResultChangeBlocker(wnSide2), nullptr);
    Result(3001, wnSide2);
    EXPECT_EQ(Row(2001)->FEntry, b);
    EXPECT_EQ(Row(2001)->FWinner, wnSide1);

    // Taken away, the bye's result goes with it.
    Row(3001)->SetWinner(wnNone);
    Row(3001)->ProcessWinner();
    EXPECT_EQ(Row(2001)->FEntry, nullptr);
    EXPECT_EQ(Row(2001)->FWinner, wnNone);
}

// A participant put on a line takes back the win a bye alone gave from there: the match is undecided again and
// its row empties, unless the bye still faces the participant it carried on; once that winner has played on,
// the later match stops the change.
TEST_F(WinnerProcessingTest, AParticipantPutOnALineTakesBackTheWinAByeAloneGave)
{
    enum TOn { ByeLine, WinnersLine };
    enum TPut { NewEntry, Link, SameEntry, Nobody };
    struct Case {
        const char* name;
        TOn on;
        TPut put;
        bool takesBack; // the bye's win goes
        bool newWinner; // the bye decides again, for the new participant
        bool twoByes = false; // both lines are byes now: a bye winner, which the semi-final's other side passes
    } cases[] = {
        {"an entry on the bye line", ByeLine, NewEntry, true, false},
        {"a link on the bye line", ByeLine, Link, true, false},
        {"nobody on the bye line", ByeLine, Nobody, false, false},
        {"another entry on the line that faced the bye", WinnersLine, NewEntry, true, true},
        {"the same entry on the line that faced the bye", WinnersLine, SameEntry, false, false},
        {"the line that faced the bye emptied", WinnersLine, Nobody, true, false, true},
    };
    for (const bool playedOn : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (playedOn ? ", its winner played on" : ""));
            MakeDraw(dtElimination, 8, ctNone, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
            TEntry* a = Place(4001, "A");
            Place(4003, "C");
            Place(4004, "D");
            ASSERT_TRUE(Row(3001)->ForwardBye());
            ASSERT_EQ(Row(3001)->FEntry, a);
            Result(3002, wnSide1);
            if (playedOn)
                Result(2001, wnSide1);
            TEntry* x = T->Entries->Add();
            x->SetEvent(Ev);
            x->SetPlayer1(AddPlayer(QStringLiteral("X"), 0));
            TLink* link = T->Links->Add();
            TMatch* line = Row(c.on == ByeLine ? 4002 : 4001);
            TEntry* entry = c.put == NewEntry ? x : c.put == SameEntry ? line->FEntry : nullptr;
            TLink* put = c.put == Link ? link : nullptr;

            const TMatch* blocker = line->PlacementBlocker(entry, put);
            EXPECT_EQ(blocker, playedOn && c.takesBack ? Row(2001) : nullptr);
            // Any other participant: the win a bye gave from either line.
            EXPECT_EQ(line->PlacementBlocker(), playedOn ? Row(2001) : nullptr);
            if (blocker)
                continue;
            line->PlaceParticipant(entry, put);
            EXPECT_EQ(line->FEntry, entry);
            EXPECT_EQ(line->FLink, put);
            const TMatch* match = Row(3001);
            if (c.newWinner) {
                EXPECT_EQ(match->FWinner, wnSide1);
                EXPECT_EQ(match->FEntry, x);
            } else if (c.twoByes) {
                EXPECT_EQ(match->FWinner, wnSide1);
                EXPECT_EQ(match->FEntry, nullptr);
                EXPECT_EQ(match->FLink, nullptr);
            } else if (c.takesBack) {
                EXPECT_EQ(match->FWinner, wnNone);
                EXPECT_EQ(match->FEntry, nullptr);
                EXPECT_EQ(match->FLink, nullptr);
            } else {
                EXPECT_EQ(match->FWinner, wnSide1);
                EXPECT_EQ(match->FEntry, a);
            }
            // The semi-final waits, undecided, for whoever comes, or C goes on by the bye winner; played, it stands
            // with nothing taken back.
            EXPECT_EQ(Row(2001)->FWinner, playedOn ? wnSide1 : c.twoByes ? wnSide2 : wnNone);
        }
}

// In a first-match consolation the loser's row of a bye's match is a bye winner: the consolation's result that
// bye alone decided goes with it when the bye line takes someone, and the first round's loser comes in later.
TEST_F(WinnerProcessingTest, AByeTakenBackInTheMainDrawTakesBackTheConsolationByeItGave)
{
    EightWithFirstMatchConsolation();
    TEntry* a = Place(4001, "A");
    Place(4003, "C");
    TEntry* d = Place(4004, "D");
    ASSERT_TRUE(Row(3001)->ForwardBye());
    Result(3002, wnSide1);
    // D lost in round one and passes the bye winner of the consolation at once.
    TMatch* consolation = Row(103001);
    ASSERT_EQ(consolation->FWinner, wnSide2);
    ASSERT_EQ(consolation->FEntry, d);
    TEntry* x = T->Entries->Add();
    x->SetEvent(Ev);
    x->SetPlayer1(AddPlayer(QStringLiteral("X"), 0));
    TMatch* byeLine = Row(4002);
    EXPECT_EQ(byeLine->PlacementBlocker(x, nullptr), nullptr);
    byeLine->PlaceParticipant(x, nullptr);
    EXPECT_EQ(Row(3001)->FWinner, wnNone);
    EXPECT_EQ(Row(3001)->FEntry, nullptr);
    EXPECT_FALSE(Row(104001)->HasBye());
    EXPECT_EQ(consolation->FWinner, wnNone);
    EXPECT_EQ(consolation->FEntry, nullptr);
    // The first round played, its loser meets D in the consolation.
    Result(3001, wnSide2);
    EXPECT_EQ(Row(104001)->FEntry, a);
    EXPECT_EQ(consolation->FWinner, wnNone);
}
