// Rewiring of the consolations whose feeders follow the results: the semi-finalist repechage sends
// the players each semi-finalist beat to their second-chance rows, the triple plate sends losers to
// the plate, the second plate or the consolation plate by the matches they played. Draws are built
// from the generator's skeletons as the database layer builds them.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include <map>
#include <tuple>
#include <vector>

namespace {

class DrawStructureTest : public ModelTest {
  protected:
    // A knock-out draw of `size` lines with the consolation of `consolation` (5 triple plate, 6
    // semi-finalist repechage) under it.
    TDraw* Build(int size, int consolation, int playOffSize = 0)
    {
        SkRows main = Generate([&](TDrawGenerator& g) { g.MakeProgressive(size, 1, playOffSize, 0); });
        SkRows cons = Generate([&](TDrawGenerator& g) {
            if (consolation == ctTriplePlate)
                g.MakeConsolationTriplePlate(size);
            else
                g.MakeConsolationRepechage(size);
        });
        D = MakeDrawOfRows(T.get(), 1, size, WithConsolation(main, cons), consolation);
        D->FPlayOffSize = playOffSize;
        return D;
    }

    TMatch* Row(int planning) const
    {
        TMatch* m = RowOfDraw(D, planning);
        EXPECT_TRUE(m) << "no row " << planning;
        return m;
    }

    TEntry* NewEntry(const QString& name)
    {
        TEntry* e = T->Entries->Add();
        e->SetPlayer1(AddPlayer(name, 1));
        return e;
    }

    // Entries on the draw lines from `first` on, one per name; an empty name leaves the line empty.
    std::map<QString, TEntry*> Fill(int first, const QStringList& names)
    {
        std::map<QString, TEntry*> placed;
        for (int i = 0; i < names.size(); ++i)
            if (!names[i].isEmpty()) {
                TEntry* e = NewEntry(names[i]);
                Row(first + i)->SetEntry(e);
                placed[names[i]] = e;
            }
        return placed;
    }

    void Result(int planning, int winner)
    {
        TMatch* m = Row(planning);
        m->SetWinner(winner);
        m->SetScores(1, 1, winner == wnSide1 ? 6 : 2);
        m->SetScores(1, 2, winner == wnSide1 ? 2 : 6);
        m->ProcessWinner();
    }

    // The wiring of every row: sources and loser row by planning number.
    using TWiring = std::map<int, std::tuple<int, int, int>>;
    TWiring Wiring() const
    {
        const auto p = [](const TMatch* m) { return m ? m->FPlanning : 0; };
        TWiring w;
        for (const TMatch* m : *D->FMatches)
            w[m->FPlanning] = {p(m->FSource1), p(m->FSource2), p(m->FLoserTo)};
        return w;
    }

    void ExpectFeeds(int slot, int source1, int source2)
    {
        SCOPED_TRACE(slot);
        TMatch* s = Row(slot);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->FSource1, source1 ? Row(source1) : nullptr);
        EXPECT_EQ(s->FSource2, source2 ? Row(source2) : nullptr);
        for (int source : {source1, source2})
            if (source) {
                EXPECT_EQ(Row(source)->FLoserTo, s) << "loser row of " << source;
            }
    }

    TDraw* D = nullptr;
};

} // namespace

TEST_F(DrawStructureTest, LoadingDrawsAndOtherConsolationsAreLeftAlone)
{
    struct Case {
        const char* name;
        int consolation;
        bool loading;
        int updating;
        bool expectRewired;
    } cases[] = {
        {"triple plate", 5, false, 0, true},
        {"triple plate while loading", 5, true, 0, false},
        {"triple plate inside an update", 5, false, 1, false},
        {"repechage", 6, false, 0, true},
        {"repechage while loading", 6, true, 0, false},
        {"no consolation", 0, false, 0, false},
        {"first match", 2, false, 0, false},
        {"full feed-in", 3, false, 0, false},
        {"all-rounds repechage", 7, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two players in the first match: a triple plate would wire its plate slot.
        Build(8, 5);
        D->FDrawLoading = true;
        Fill(4001, {"A", "B"});
        D->FConsolation = c.consolation;
        D->FDrawLoading = c.loading;
        D->IsUpdatingStructure = c.updating;
        const TWiring before = Wiring();
        D->UpdateDrawStructure();
        EXPECT_EQ(Wiring() != before, c.expectRewired);
        EXPECT_EQ(D->IsUpdatingStructure, c.updating);
    }
}

TEST_F(DrawStructureTest, TheReentryCounterIsReleasedWhenASaveFails)
{
    Build(8, 6);
    T->FOnSaveMatch = [](TMatch*) { throw std::runtime_error("disk full"); };
    EXPECT_THROW(D->UpdateDrawStructure(), std::runtime_error);
    EXPECT_EQ(D->IsUpdatingStructure, 0);
    T->FOnSaveMatch = nullptr;
    D->UpdateDrawStructure();
    ExpectFeeds(102004, 3001, 3002);
}

TEST_F(DrawStructureTest, RepechageOfSixteenWiresThePlayersEachSemiFinalistBeat)
{
    Build(16, 6);
    auto e = Fill(5001, {"S0", "A", "B", "b", "x", "x2", "x3", "x4", "S2", "A2", "B2", "b2"});
    // Slot 0: S0 beats A in the first round and B in the quarter-final.
    Result(4001, 1);
    Result(4002, 1);
    // A's first-round loss alone gives nothing yet: S0 is not a semi-finalist.
    EXPECT_EQ(Row(104001)->FEntry, nullptr);
    EXPECT_EQ(Row(104001)->FSource1, nullptr);
    Result(3001, 1);
    ExpectFeeds(104001, 5001, 5002);
    ExpectFeeds(104002, 4001, 4002);
    EXPECT_EQ(Row(104001)->FEntry, e["A"]);
    EXPECT_EQ(Row(104002)->FEntry, e["B"]);
    // A and B meet in the repechage: B's row, wired in the same step, is no bye for A.
    EXPECT_EQ(Row(103001)->FWinner, wnNone);
    EXPECT_EQ(Row(103001)->FEntry, nullptr);

    // Slot 2 uses the rows 104005 and 104006; the rows of the undecided slot 1 stay empty.
    Result(4005, 1);
    Result(4006, 1);
    Result(3003, 1);
    ExpectFeeds(104005, 5009, 5010);
    ExpectFeeds(104006, 4005, 4006);
    EXPECT_EQ(Row(104005)->FEntry, e["A2"]);
    EXPECT_EQ(Row(104006)->FEntry, e["B2"]);
    for (int p : {104003, 104004})
        EXPECT_EQ(Row(p)->FSource1, nullptr) << p;

    // Running it again changes nothing and keeps the players where they are.
    const TWiring settled = Wiring();
    D->UpdateDrawStructure();
    EXPECT_EQ(Wiring(), settled);
    EXPECT_EQ(Row(104002)->FEntry, e["B"]);
}

TEST_F(DrawStructureTest, RepechageOfEightTakesTheQuarterFinalLoserUntilTheSlotIsUndecided)
{
    Build(8, 6);
    auto e = Fill(4001, {"", "", "C", "D"});
    Result(3002, 2);
    // The quarter-final of slot 1 sends its loser to 103002.
    ExpectFeeds(103002, 4003, 4004);
    EXPECT_EQ(Row(103002)->FEntry, e["C"]);
    // Nothing else of the repechage's first level is fed.
    for (int p : {103001, 103003, 103004})
        EXPECT_EQ(Row(p)->FSource1, nullptr) << p;

    // Taking the result back leaves slot 1 undecided: the row loses its feeders and its player.
    int saves = 0;
    T->FOnSaveMatch = [&](TMatch* m) { saves += m == Row(103002); };
    Row(3002)->SetWinner(wnNone);
    Row(3002)->ProcessWinner();
    ExpectFeeds(103002, 0, 0);
    EXPECT_EQ(Row(4003)->FLoserTo, nullptr);
    EXPECT_EQ(Row(4004)->FLoserTo, nullptr);
    EXPECT_EQ(Row(103002)->FEntry, nullptr);
    EXPECT_GE(saves, 1);
}

// A repechage row whose quarter-final is still to be played is no bye: the loser of the other
// quarter-final waits at the repechage match, whichever quarter-final finishes first.
TEST_F(DrawStructureTest, RepechageOfEightWaitsForBothQuarterFinalLosers)
{
    struct Case {
        const char* name;
        int firstMatch;
        int firstWinner;
        int secondMatch;
        int secondWinner;
    } cases[] = {
        {"slot 0 first", 3001, 1, 3002, 2},
        {"slot 1 first", 3002, 2, 3001, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(8, 6);
        // The lower half is full too: lines left empty there would give byes that decide the repechage.
        auto e = Fill(4001, {"A", "B", "C", "D", "E", "F", "G", "H"});
        // A beats B in 3001, D beats C in 3002.
        const std::map<int, std::pair<int, TEntry*>> loserRow = {{3001, {103001, e["B"]}}, {3002, {103002, e["C"]}}};

        Result(c.firstMatch, c.firstWinner);
        const auto [arrived, firstLoser] = loserRow.at(c.firstMatch);
        const int empty = loserRow.at(c.secondMatch).first;
        EXPECT_EQ(Row(arrived)->FEntry, firstLoser);
        ExpectFeeds(empty, 0, 0);
        EXPECT_EQ(Row(102001)->FWinner, wnNone);
        EXPECT_EQ(Row(102001)->FEntry, nullptr);
        EXPECT_FALSE(Row(empty)->IsByeWinner());

        Result(c.secondMatch, c.secondWinner);
        EXPECT_EQ(Row(103001)->FEntry, e["B"]);
        EXPECT_EQ(Row(103002)->FEntry, e["C"]);
        EXPECT_EQ(Row(102001)->FWinner, wnNone);
        EXPECT_EQ(Row(102001)->FEntry, nullptr);

        // Played out, the repechage match sends its winner on to meet a semi-final loser.
        Result(102001, 2);
        EXPECT_EQ(Row(102001)->FEntry, e["C"]);
        EXPECT_EQ(Row(101001)->FWinner, wnNone);
        EXPECT_EQ(Row(101001)->FEntry, nullptr);
    }
}

// Where a semi-finalist beat nobody in a round because of a bye in the main draw, the repechage row
// of that round stays empty for good and is a bye for the player beaten in the other round or slot.
TEST_F(DrawStructureTest, RepechageByeOfAMainDrawByeStillForwards)
{
    struct Step {
        int planning;
        int winner; // 0: the match is decided by its bye
    };
    struct Case {
        const char* name;
        int size;
        QStringList lines;
        std::vector<Step> steps;
        int byeRow;
        int passRow;
        const char* passer;
        int passWinner;
    } cases[] = {
        // C has a bye in the quarter-final of slot 1; B, beaten by A in slot 0, passes 102001.
        {"eight, bye first", 8, {"A", "B", "C", ""}, {{3002, 0}, {3001, 1}}, 103002, 102001, "B", 1},
        {"eight, bye last", 8, {"A", "B", "C", ""}, {{3001, 1}, {3002, 0}}, 103002, 102001, "B", 1},
        // S0 has a first-round bye and beats B in the quarter-final: B passes 103001.
        {"sixteen", 16, {"S0", "", "B", "b"}, {{4001, 0}, {4002, 1}, {3001, 1}}, 104001, 103001, "B", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.size, 6);
        auto e = Fill(c.size == 8 ? 4001 : 5001, c.lines);
        for (const Step& s : c.steps) {
            if (s.winner == wnNone) {
                // An earlier result may have let the bye decide already.
                Row(s.planning)->ForwardBye();
                ASSERT_NE(Row(s.planning)->FWinner, wnNone) << s.planning;
            } else
                Result(s.planning, s.winner);
        }
        EXPECT_TRUE(Row(c.byeRow)->IsByeWinner());
        EXPECT_EQ(Row(c.passRow)->FWinner, c.passWinner);
        EXPECT_EQ(Row(c.passRow)->FEntry, e[c.passer]);
    }
}

TEST_F(DrawStructureTest, RepechageSemiFinalLosersGoToTheThirdPlaceRows)
{
    Build(8, 6);
    QStringList saved;
    T->FOnSaveMatch = [&](TMatch* m) { saved << QString::number(m->FPlanning); };
    D->UpdateDrawStructure();
    ExpectFeeds(102004, 3001, 3002);
    ExpectFeeds(102002, 3003, 3004);
    // Each row whose link changed is stored once; a second run finds nothing to store.
    saved.sort();
    EXPECT_EQ(saved.join(' '), "102002 102004 3001 3002 3003 3004");
    saved.clear();
    D->UpdateDrawStructure();
    EXPECT_TRUE(saved.isEmpty()) << saved.join(' ').toStdString();

    // The semi-final between the winners of 3001 and 3002 sends its loser to 102004.
    auto e = Fill(4001, {"A", "B", "C", "D"});
    Result(3001, 1);
    Result(3002, 1);
    Result(2001, 2);
    EXPECT_EQ(Row(102004)->FEntry, e["A"]);
    EXPECT_EQ(Row(102002)->FEntry, nullptr);
}

TEST_F(DrawStructureTest, TriplePlateSendsLosersByTheMatchesTheyPlayed)
{
    Build(16, 5);
    // X has a bye in the first round; Y beats Z; on the next pair both play.
    auto e = Fill(5001, {"X", "", "Y", "Z", "P", "Q", "R", "S"});
    // A first-round match with a bye sends nobody to its plate slot; a real one wires its slot.
    ExpectFeeds(104001, 0, 0);
    EXPECT_EQ(Row(5001)->FLoserTo, nullptr);
    ExpectFeeds(104002, 5003, 5004);
    ASSERT_TRUE(Row(4001)->ForwardBye());
    Result(4002, 1);
    EXPECT_EQ(Row(104002)->FEntry, e["Z"]);

    // X (one triple-plate match, through side 1) loses to Y: X takes the plate slot the bye left free.
    Result(3001, 2);
    ExpectFeeds(104001, 4001, 4002);
    EXPECT_EQ(Row(104001)->FEntry, e["X"]);

    // Q won a real first-round match before losing the second round: the second plate, slot 4.
    Result(4003, 2);
    Result(4004, 1);
    EXPECT_EQ(Row(104003)->FEntry, e["P"]);
    EXPECT_EQ(Row(104004)->FEntry, e["S"]);
    Result(3002, 2);
    ExpectFeeds(204004, 4003, 4004);
    EXPECT_EQ(Row(204004)->FEntry, e["Q"]);

    // A plate match lost after one triple-plate match leads on to the consolation plate.
    Result(103001, 1);
    ExpectFeeds(303001, 104001, 104002);
    EXPECT_EQ(Row(303001)->FEntry, e["Z"]);

    // The rows that are not slots keep the skeleton's wiring.
    EXPECT_EQ(Row(103001)->FWinnerTo, Row(102001));
    EXPECT_EQ(Row(203001)->FSource1, Row(204001));
    EXPECT_EQ(Row(203001)->FSource2, Row(204002));
}

TEST_F(DrawStructureTest, TriplePlateRewiringStoresNothingAndReclassifiesTheRows)
{
    Build(8, 5);
    D->FDrawLoading = true;
    Fill(4001, {"A", "B"});
    D->FDrawLoading = false;
    int saves = 0;
    T->FOnSaveMatch = [&](TMatch*) { ++saves; };
    ASSERT_EQ(T->UnscheduledMatches->IndexOf(Row(3001)), -1);
    D->UpdateDrawStructure();
    ExpectFeeds(103001, 4001, 4002);
    EXPECT_EQ(saves, 0);
    EXPECT_GE(T->UnscheduledMatches->IndexOf(Row(3001)), 0);
}

TEST_F(DrawStructureTest, TriplePlateKeepsThePlayOffLinks)
{
    Build(8, 5, 4);
    const SkRows skeleton = Generate([](TDrawGenerator& g) { g.MakeProgressive(8, 1, 4, 0); });
    Fill(4001, {"A", "B", "C", "D"});
    D->UpdateDrawStructure();
    // The semi-finals' losers still meet in the play-off, fed by the quarter-finals.
    ExpectFeeds(2003, 3001, 3002);
    ExpectFeeds(2004, 3003, 3004);
    for (const SkRow& r : skeleton)
        if (r.LoserTo != 0) {
            EXPECT_EQ(Row(r.Planning)->FLoserTo, Row(r.LoserTo)) << r.Planning;
        }
    // The first round still feeds the plate.
    ExpectFeeds(103001, 4001, 4002);
}

// Placing or removing a participant rebuilds the wiring, also through a link and on a grid cell,
// which never holds an entry.
TEST_F(DrawStructureTest, EntriesAndLinksInRowsRefreshTheStructure)
{
    Build(8, 5);
    TEntry* a = NewEntry("A");
    Row(4001)->SetEntry(a);
    ExpectFeeds(103001, 0, 0);
    TLink* link = T->Links->Add();
    Row(4002)->SetLink(link);
    ExpectFeeds(103001, 4001, 4002);
    Row(4002)->SetLink(nullptr);
    ExpectFeeds(103001, 0, 0);
    Row(4002)->SetEntry(NewEntry("B"));
    ExpectFeeds(103001, 4001, 4002);
    Row(4001)->SetEntry(nullptr);
    ExpectFeeds(103001, 0, 0);

    // A round robin under the triple-plate type: a stale loser link goes with the refresh.
    D = MakeDrawOfRows(T.get(), 2, 3, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(3, 1); }), 5);
    TMatch* cell = RowOfDraw(D, 1002);
    ASSERT_TRUE(cell && cell->FSource1);
    cell->FLoserTo = RowOfDraw(D, 2001);
    cell->SetEntry(a);
    EXPECT_EQ(cell->FEntry, nullptr);
    EXPECT_EQ(cell->FLoserTo, nullptr);
}
