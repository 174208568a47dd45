// Swiss ladder rounds: who takes part, who gets the bye, the checks of the grid, what OK stores and when
// a round can be cleared.
#include "draws/SwissLadderEngine.h"
#include "draws/ui/MakeSwissLadder.h"
#include "tests/draws/ui/DrawDialogFixture.h"

#include <QPushButton>
#include <QTableWidget>

#include <set>

namespace {

// Tests the pairing of Swiss ladder rounds from the earlier results through to the stored match
// cells. A test builds Ladder, writes earlier rounds into its cells with Played, and opens the
// dialog for a round; MakeMatches then fills the grid and btnSave writes it to the cells. The
// helpers share Ladder, which must be set before they are used. Each pairing lives in two cells,
// one per line, that mirror each other, so tests check both sides. In the grid a line number of 0
// means an empty place.
class MakeSwissLadderTest : public DrawDialogTest {
  protected:
    // A Swiss ladder of the size with an entry on each of the first `entries` lines, and a cell per line
    // and round.
    void MakeLadder(int size, int entries, int rounds = 4)
    {
        Ladder = MakeGroup(Main, size, dtSwissLadder, QStringLiteral("Ladder"));
        for (int line = 1; line <= size; ++line)
            for (int round = 1; round <= rounds; ++round)
                if (!Cell(line, round)) {
                    // Only missing cells are added, because MakeGroup can already have made some.
                    // A second cell with the same planning number would never be found, as Cell
                    // returns the first match.
                    TMatch* cell = FTournament.Matches->Add();
                    cell->FPlanning = line * 1000 + round;
                    cell->FRoundNr = round;
                    cell->SetDraw(Ladder);
                    cell->Save();
                }
        for (int line = 1; line <= entries; ++line) {
            TEntry* entry = AddEntry(QStringLiteral("Player %1").arg(line, 2, 10, QLatin1Char('0')));
            Join(entry, Main);
            Line(Ladder, line)->SetEntry(entry);
            Line(Ladder, line)->Save();
        }
    }

    TMatch* Cell(int line, int round) const
    {
        // Searches by the number MakeLadder packs, and gives nullptr when the line has no cell for
        // that round. Callers that cannot rule this out must check.
        for (TMatch* row : *Ladder->FMatches)
            if (row->FPlanning == line * 1000 + round)
                return row;
        return nullptr;
    }

    // Lines a and b met in the round: both cells hold the pairing; winner 1 is line a.
    void Played(int round, int a, int b, int winner = wnNone, int scoreStatus = ssNormal)
    {
        TMatch* cellA = Cell(a, round);
        TMatch* cellB = Cell(b, round);
        // On failure this ends only Played and not the test calling it, so the message names the
        // lines and the round.
        ASSERT_TRUE(cellA && cellB) << "cells of lines " << a << " and " << b << " in round " << round;
        // Each cell has its own line as source 1 and the opponent as source 2.
        cellA->FSource1 = Line(Ladder, a);
        cellA->FSource2 = Line(Ladder, b);
        cellB->FSource1 = Line(Ladder, b);
        cellB->FSource2 = Line(Ladder, a);
        for (TMatch* cell : {cellA, cellB}) {
            cell->SetScoreStatus(scoreStatus);
            cell->Save();
        }
        // Without a winner the pairing is stored but has no result, which is how a round that was
        // drawn and not yet played looks.
        if (winner != wnNone) {
            cellA->SetWinner(winner);
            cellB->SetWinner(winner == wnSide1 ? wnSide2 : wnSide1);
            cellA->Save();
            cellB->Save();
        }
    }

    void Bye(int round, int line)
    {
        TMatch* cell = Cell(line, round);
        ASSERT_NE(cell, nullptr);
        cell->FSource1 = Line(Ladder, line);
        cell->FSource2 = nullptr;
        cell->Save();
    }

    // The dialog is built but not shown, so tests click its buttons in code. The caller owns it
    // and can destroy it early, as is done before the file is reopened.
    std::unique_ptr<TfrmMakeSwissLadder> Open(int round)
    {
        auto dialog = std::make_unique<TfrmMakeSwissLadder>();
        dialog->SetDraw(Ladder);
        dialog->SetRound(round);
        return dialog;
    }

    // The grid's pairings by line numbers.
    static std::vector<std::pair<int, int>> Pairings(const TfrmMakeSwissLadder& dialog, int rows)
    {
        std::vector<std::pair<int, int>> pairs;
        // Columns 1 and 4 hold the line numbers of the two sides. The caller gives the number of
        // rows, half the size of the ladder.
        for (int r = 0; r < rows; ++r)
            pairs.emplace_back(dialog.GridLine(r, 1), dialog.GridLine(r, 4));
        return pairs;
    }

    static int ByeLineOf(const std::vector<std::pair<int, int>>& pairs, int emptyLine)
    {
        // The empty line can stand on either side of a pairing, so both are tried. The result 0
        // means it was not paired, as lines count from 1.
        for (const auto& [a, b] : pairs) {
            if (b == emptyLine)
                return a;
            if (a == emptyLine)
                return b;
        }
        return 0;
    }

    TDraw* Ladder = nullptr;
};

// Participants in rank order (best first) with their byes and whether they won last round.
struct TByeCase {
    const char* Name;
    std::vector<std::pair<int, bool>> Participants; // earlier byes, won previous round
    int Expected;                                   // index of the receiver
};

TEST(SwissByeTest, TheByeGoesToTheLowestRankedWithFewestByesThatDidNotWinLastRound)
{
    // Expected is an index into the rank order, from 0. In the first case nobody had a bye and 2,
    // 4 and 6 did not win, so the lowest of them, 6, gets it. In the second 0, 1 and 3 had no bye,
    // and of these only 0 did not win. In the third index 1 has one bye against two for the
    // others. In the fourth all won, 0 and 2 have no bye, and 2 ranks lower.
    const TByeCase cases[] = {
        {"lowest ranked of nine without a win", {{0, true}, {0, true}, {0, false}, {0, true}, {0, false}, {0, true},
                                                 {0, false}, {0, true}, {0, true}}, 6},
        {"an earlier bye yields to a later one without",
         {{0, false}, {0, true}, {1, false}, {0, true}, {1, false}}, 0},
        {"everyone had a bye: the fewest byes count", {{2, false}, {1, false}, {2, false}}, 1},
        {"every candidate won: the lowest ranked with the fewest byes still gets it",
         {{0, true}, {1, true}, {0, true}, {1, true}}, 2},
    };
    for (const TByeCase& c : cases) {
        TSwissEntries participants;
        for (const auto& [byes, won] : c.Participants) {
            TSwissEntry* entry = participants.Add();
            entry->FNumByesInPreviousRounds = byes;
            entry->FWonPreviousRound = won;
        }
        // A static function that works on the list alone, so this test needs neither a dialog nor
        // a tournament.
        TSwissEntry* chosen = TfrmMakeSwissLadder::ChooseByeReceiver(participants);
        EXPECT_EQ(participants.IndexOf(chosen), c.Expected) << c.Name;
        // The choice is also marked on the entry itself. Counting the marks shows that exactly one
        // participant carries it.
        int flagged = 0;
        for (int i = 0; i < participants.Count(); ++i)
            flagged += participants[i]->FHasByeInCurrentRound ? 1 : 0;
        EXPECT_EQ(flagged, 1) << c.Name;
    }
}

TEST_F(MakeSwissLadderTest, AmongNineTheByeGoesToALoserOfTheLastRoundWithoutAnEarlierBye)
{
    MakeLadder(10, 9);
    for (int pair = 0; pair < 4; ++pair)
        Played(1, 2 * pair + 1, 2 * pair + 2, wnSide1);
    Played(1, 9, 10);
    auto dialog = Open(2);
    dialog->MakeMatches();
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    const auto pairs = Pairings(*dialog, 5);
    const int receiver = ByeLineOf(pairs, 10);
    EXPECT_TRUE(receiver == 2 || receiver == 4 || receiver == 6 || receiver == 8) << "bye to line " << receiver;
    std::set<int> lines;
    for (const auto& [a, b] : pairs) {
        lines.insert(a);
        lines.insert(b);
        EXPECT_FALSE((a == 2 * ((std::min(a, b) + 1) / 2) - 1 && b == a + 1)) << "no pair meets again";
    }
    EXPECT_EQ(lines.size(), 10u) << "every line once, the bye on the empty line";
}

TEST_F(MakeSwissLadderTest, AWalkoverLoserLeavesAndAnUntickedEntryIsLeftOut)
{
    MakeLadder(8, 6);
    Played(1, 1, 2, wnSide1, ssWalkover);
    Played(1, 3, 4, wnSide1);
    Played(1, 5, 6, wnSide2, ssRetired);
    auto dialog = Open(2);
    dialog->MakeMatches();
    std::set<int> lines;
    for (const auto& [a, b] : Pairings(*dialog, 4)) {
        lines.insert(a);
        lines.insert(b);
    }
    // Four participants need two of the four rows. The unused rows give 0, which is no line.
    lines.erase(0);
    EXPECT_EQ(lines, (std::set<int>{1, 3, 4, 6})) << "lines 2 and 5 lost by walkover and retirement";
    dialog->SetTicked(0, false);
    dialog->MakeMatches();
    lines.clear();
    for (const auto& [a, b] : Pairings(*dialog, 4)) {
        lines.insert(a);
        lines.insert(b);
    }
    lines.erase(0);
    EXPECT_EQ(lines.count(1), 0u);
    EXPECT_EQ(lines.size(), 4u) << "three left and the bye on an empty line";
}

TEST_F(MakeSwissLadderTest, SeedsShowInTheFirstTwoRoundsOnly)
{
    MakeLadder(4, 4);
    // The seed belongs to the entry's place in the stage Main and not to the entry itself.
    Line(Ladder, 1)->FEntry->FStageEntries->FindStage(Main)->FSeed1 = 1;
    const auto seededCaptions = [&](int round) {
        auto dialog = Open(round);
        dialog->MakeMatches();
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("sgMatches"));
        QStringList captions;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c : {2, 5})
                if (grid->item(r, c)->text().contains(QStringLiteral(" [1]")))
                    captions << grid->item(r, c)->text();
        return captions.size();
    };
    EXPECT_EQ(seededCaptions(1), 1);
    // Two rounds are filled in before the third is opened. They use up 1-2, 3-4, 1-3 and 2-4,
    // which leaves 1-4 and 2-3 as pairings that are no repeat.
    Played(1, 1, 2, wnSide1);
    Played(1, 3, 4, wnSide1);
    Played(2, 1, 3, wnSide1);
    Played(2, 2, 4, wnSide1);
    EXPECT_EQ(seededCaptions(3), 0);
}

TEST_F(MakeSwissLadderTest, AllGridProblemsShowTogetherAndNothingIsStored)
{
    MakeLadder(10, 9);
    Played(1, 1, 2, wnSide1);
    auto dialog = Open(2);
    // Every row is emptied first, so the problems found come from the four rows set below. The
    // fifth row stays empty and is not reported.
    for (int r = 0; r < 5; ++r) {
        dialog->SetGridLine(r, 1, 0);
        dialog->SetGridLine(r, 4, 0);
    }
    dialog->SetGridLine(0, 1, 11);
    dialog->SetGridLine(0, 4, 3);
    // Entered as 2-1 while round 1 had 1-2: a repeat is recognised with the sides swapped as well.
    dialog->SetGridLine(1, 1, 2);
    dialog->SetGridLine(1, 4, 1);
    dialog->SetGridLine(2, 1, 4);
    dialog->SetGridLine(2, 4, 5);
    dialog->SetGridLine(3, 1, 4);
    dialog->SetGridLine(3, 4, 6);
    dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    // All three problems arrive as one prompt with one line each, not as three prompts.
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"Incorrect team on line 1.\r\nTeam [4] is listed 2 times.\r\nMatch [2-1] is already played "
                          "in round 1."});
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    for (int line = 1; line <= 10; ++line)
        EXPECT_EQ(Cell(line, 2)->FSource1, nullptr) << "line " << line;
}

TEST_F(MakeSwissLadderTest, OKStoresBothCellsOfEachPairingAndABye)
{
    MakeLadder(6, 5);
    auto dialog = Open(1);
    dialog->MakeMatches();
    const auto pairs = Pairings(*dialog, 3);
    ASSERT_TRUE(ByeLineOf(pairs, 6) != 0) << "five entries: one meets the empty line";
    // A line taken out of the grid gets no sources for the round.
    int dropped = pairs[0].first;
    // Gives the cell a source beforehand, so that the null checked later shows that saving cleared
    // it and not that it was never set.
    Cell(dropped, 1)->FSource1 = Line(Ladder, dropped);
    dialog->SetGridLine(0, 1, 0);
    dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    for (size_t r = 0; r < pairs.size(); ++r) {
        // Row 0 lost its first side above, so its opponent is now alone and gets a null second
        // source. A bye against the empty line is stored differently: there the second source is
        // that line itself.
        const int a = r == 0 ? 0 : pairs[r].first;
        const int b = pairs[r].second;
        if (a) {
            EXPECT_EQ(Cell(a, 1)->FSource1, Line(Ladder, a));
            EXPECT_EQ(Cell(a, 1)->FSource2, Line(Ladder, b));
        }
        EXPECT_EQ(Cell(b, 1)->FSource1, Line(Ladder, b));
        EXPECT_EQ(Cell(b, 1)->FSource2, a ? Line(Ladder, a) : nullptr) << "against an empty cell: a bye";
    }
    EXPECT_EQ(Cell(dropped, 1)->FSource1, nullptr);
    // The id and the planning number are read before the file is reopened, so the query needs only
    // these numbers and none of the objects.
    const int cellID = Cell(pairs[1].first, 1)->ID();
    const int sourcePlanning = Line(Ladder, pairs[1].second)->FPlanning;
    dialog.reset();
    Reopen();
    // The database holds a source as its planning number: van2 of the cell must be that of the
    // opponent's line.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM playermatch WHERE id=%1 AND van2=%2")
                         .arg(cellID)
                         .arg(sourcePlanning))
                  .toInt(),
              1);
}

TEST_F(MakeSwissLadderTest, ALadderMadeLikeEveryOtherDrawHasItsRoundCellsAndIsPairedAndScored)
{
    // Made as the draw wizard and the other draw makers make draws, without a cell added here.
    Ladder = MakeGroup(Main, 6, dtSwissLadder, QStringLiteral("Ladder"));
    ASSERT_NE(Ladder, nullptr);
    // With no rounds the loops below would run through without checking anything.
    ASSERT_GT(Ladder->FDrawRounds, 0);
    for (int line = 1; line <= 6; ++line)
        for (int round = 1; round <= Ladder->FDrawRounds; ++round) {
            const TMatch* cell = Cell(line, round);
            ASSERT_NE(cell, nullptr) << "line " << line << ", round " << round;
            EXPECT_EQ(cell->FRoundNr, round);
        }
    for (int line = 1; line <= 6; ++line) {
        TEntry* entry = AddEntry(QStringLiteral("Player %1").arg(line));
        Join(entry, Main);
        Line(Ladder, line)->SetEntry(entry);
        Line(Ladder, line)->Save();
    }

    auto dialog = Open(1);
    dialog->MakeMatches();
    const auto pairs = Pairings(*dialog, 3);
    dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const auto [a, b] = pairs[0];
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Cell(a, 1)->FSource2, Line(Ladder, b));
    EXPECT_EQ(Cell(b, 1)->FSource2, Line(Ladder, a));

    // Writes the same pairing into both cells once more, now with line a as the winner, so that
    // the ranking has a result to count.
    Played(1, a, b, wnSide1);
    Ladder->CalculateRanking();
    ASSERT_TRUE(Line(Ladder, a)->FEntryStats && Line(Ladder, b)->FEntryStats);
    EXPECT_EQ(Line(Ladder, a)->FEntryStats->FMatchesWon, 1);
    EXPECT_EQ(Line(Ladder, b)->FEntryStats->FMatchesLost, 1);
}

TEST_F(MakeSwissLadderTest, ARoundWithAResultCannotBeCleared)
{
    MakeLadder(4, 4);
    Played(1, 1, 2, wnSide1);
    Played(1, 3, 4);
    auto dialog = Open(1);
    dialog->findChild<QPushButton*>(QStringLiteral("btnClear"))->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"This round has results already and cannot be cleared."});
    EXPECT_EQ(Cell(3, 1)->FSource1, Line(Ladder, 3));
    // Emptied so that the next check sees only what the second dialog reports.
    FPrompter->Messages.clear();
    // Paired without a winner, so round 2 can be cleared. The results of round 1 do not stand in
    // its way.
    Played(2, 1, 3);
    auto second = Open(2);
    second->findChild<QPushButton*>(QStringLiteral("btnClear"))->click();
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    // The cells of both lines are cleared, each checked on a different source, and the grid is
    // emptied with them.
    EXPECT_EQ(Cell(1, 2)->FSource1, nullptr);
    EXPECT_EQ(Cell(3, 2)->FSource2, nullptr);
    EXPECT_EQ(second->GridLine(0, 1), 0);
}

TEST_F(MakeSwissLadderTest, NoPairingLeftIsReported)
{
    MakeLadder(2, 2);
    // The two entries have met already, so the only pairing possible in round 2 would be a repeat.
    Played(1, 1, 2, wnSide1);
    auto dialog = Open(2);
    dialog->MakeMatches();
    EXPECT_EQ(FPrompter->Messages, QStringList{"The next round of matches cannot be generated. No solution is found."});
    EXPECT_EQ(dialog->GridLine(0, 1), 0);
}

} // namespace
