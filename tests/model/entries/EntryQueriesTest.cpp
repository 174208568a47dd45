// What an entry still has to play: the matches ahead of it in knock-out and group draws and through a
// link into a later stage, where it plays now, and how often its players are unavailable.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

namespace {

class EntryQueriesTest : public ModelTest {
  protected:
    // An eight-line knock-out draw of the fixture's event: lines 4001..4008, first round 3001..3004,
    // semi-finals 2001, 2002, final 1001; the first fixture entry on line 4001.
    void BuildEightDraw()
    {
        BuildGraph();
        Draw8 = MakeEliminationDraw8(T.get());
        Draw8->SetEvent(Event);
        Draw8->SetStage(Stage);
        Player = AddEntry(Event, AddPlayer("Evans", 1));
        Row(4001)->SetEntry(Player);
    }

    TMatch* Row(int planning) const { return RowOfDraw(Draw8, planning); }

    // The row is decided for the entry: it won the match and stands on the row.
    void Win(TMatch* m, TEntry* entry, int scoreStatus = ssNormal)
    {
        m->FWinner = wnSide1;
        m->FScoreStatus = scoreStatus;
        m->SetEntry(entry);
    }

    static std::vector<int> Plannings(const TMatchList& list)
    {
        std::vector<int> out;
        for (const TMatch* m : list)
            out.push_back(m->FPlanning);
        return out;
    }

    std::vector<int> ToPlay(const TEntry* entry, bool includeFinished, bool includeNotScheduled) const
    {
        TMatchList list;
        entry->GetMatchesToPlay(&list, includeFinished, includeNotScheduled);
        return Plannings(list);
    }

    // A group of four of the fixture's event with entries on the first three lines, the fourth empty.
    TDraw* BuildGroup(std::vector<TMatch*>& lines)
    {
        TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 4, 1);
        group->SetEvent(Event);
        group->SetStage(Stage);
        for (TMatch* m : *group->FMatches)
            if (!m->FSource1)
                lines.push_back(m);
        EXPECT_EQ(lines.size(), 4u);
        for (size_t i = 0; i < 3 && i < lines.size(); ++i)
            lines[i]->SetEntry(EntryList[i]);
        return group;
    }

    TDraw* Draw8 = nullptr;
    TEntry* Player = nullptr;
};

TEST_F(EntryQueriesTest, OnlyTheNextMatchUnlessLaterOnesAreScheduledOrAsked)
{
    BuildEightDraw();
    EXPECT_EQ(ToPlay(Player, false, false), std::vector<int>({3001}));
    EXPECT_EQ(ToPlay(Player, false, true), std::vector<int>({3001, 2001, 1001}));
    Row(1001)->FPlayTime = EncodeDate(2026, 5, 2);
    EXPECT_EQ(ToPlay(Player, false, false), std::vector<int>({3001, 1001}));

    // The list receives each match once, also when it held some before.
    TMatchList list;
    list.Add(Row(1001));
    Player->GetMatchesToPlay(&list, false, true);
    EXPECT_EQ(Plannings(list), std::vector<int>({1001, 3001, 2001}));
}

TEST_F(EntryQueriesTest, DecidedMatchesOnlyWithIncludeFinished)
{
    BuildEightDraw();
    Win(Row(3001), Player);
    Win(Row(2001), Player);
    EXPECT_EQ(ToPlay(Player, false, false), std::vector<int>({1001}));
    EXPECT_EQ(ToPlay(Player, true, false), std::vector<int>({3001, 2001, 1001}));
}

TEST_F(EntryQueriesTest, PlayedMatchesLeaveOutWalkoversAndUnplayedOnes)
{
    BuildEightDraw();
    Win(Row(3001), Player);
    struct Case {
        int ScoreStatus;
        int Played;
    };
    const Case cases[] = {
        {ssNormal, 2},         {ssRetired, 2}, {ssWalkover, 1}, {ssNoMatch, 1}, {ssWalkoverUnacceptable, 1},
        {ssWalkoverMedical, 1}};
    for (const Case& c : cases) {
        Win(Row(2001), Player, c.ScoreStatus);
        EXPECT_EQ(Player->NumMatchesPlayedExclWalkovers(), c.Played) << c.ScoreStatus;
    }
    // The final is still to play: it is not counted.
    Row(1001)->FPlayTime = EncodeDate(2026, 5, 2);
    EXPECT_EQ(Player->NumMatchesPlayedExclWalkovers(), 1);
    // A lost final has been played.
    Row(1001)->FWinner = wnSide2;
    EXPECT_EQ(Player->NumMatchesPlayedExclWalkovers(), 2);
}

TEST_F(EntryQueriesTest, GroupMatchesThatArePlayable)
{
    BuildGraph();
    std::vector<TMatch*> lines;
    BuildGroup(lines);
    TEntry* e = EntryList[0];
    // Lines[0] of the knock-out draw holds the entry too; keep to the group here.
    Lines[0]->SetEntry(nullptr);
    TMatchList group;
    lines[0]->GetPouleMatches(&group);
    ASSERT_EQ(group.Count(), 3);

    TMatchList toPlay;
    e->GetMatchesToPlay(&toPlay, false, false);
    EXPECT_EQ(toPlay.Count(), 2); // the match against the empty line cannot be played
    for (TMatch* m : toPlay)
        EXPECT_TRUE(m->IsPlayable());
    EXPECT_TRUE(e->Active());

    toPlay[0]->FWinner = wnSide1;
    TMatchList open;
    e->GetMatchesToPlay(&open, false, false);
    EXPECT_EQ(open.Count(), 1);
    TMatchList all;
    e->GetMatchesToPlay(&all, true, false);
    EXPECT_EQ(all.Count(), 2);

    toPlay[1]->FWinner = wnSide2;
    EXPECT_FALSE(e->Active());
}

class EntryQualifierTest : public EntryQueriesTest {
  protected:
    // A qualifying knock-out of two lines whose winner fills the last main-draw line through a link.
    void SetUp() override
    {
        EntryQueriesTest::SetUp();
        BuildGraph();
        TStage* qual = T->Stages->Add();
        qual->SetEvent(Event);
        qual->FStageType = stQualifying;
        QualDraw = MakeDrawOfRows(T.get(), dtElimination, 2,
                                  {{2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0}, {1001, 2001, 2002, 0, 0}});
        QualDraw->SetEvent(Event);
        QualDraw->SetStage(qual);
        Qualifier = AddEntry(Event, AddPlayer("Quinn", 1));
        Opponent = AddEntry(Event, AddPlayer("Roth", 1));
        RowOfDraw(QualDraw, 2001)->SetEntry(Qualifier);
        RowOfDraw(QualDraw, 2002)->SetEntry(Opponent);
        TLink* link = T->Links->Add();
        link->SetSourceDraw(QualDraw);
        link->FSourceRanking = 1;
        Lines[3]->SetEntry(nullptr);
        Lines[3]->SetLink(link);
    }

    TDraw* QualDraw = nullptr;
    TEntry* Qualifier = nullptr;
    TEntry* Opponent = nullptr;
};

TEST_F(EntryQualifierTest, TheLinkedPlaceCountsUntilTheQualifierIsPlaced)
{
    TMatch* qualFinal = RowOfDraw(QualDraw, 1001);
    TMatchList list;
    Qualifier->GetMatchesToPlay(&list, false, true);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Contains(qualFinal));
    EXPECT_TRUE(list.Contains(Semi2));
    EXPECT_TRUE(list.Contains(Final));

    // Placed on a line of the main draw, the qualifier's matches there come from that line only.
    Lines[0]->SetEntry(Qualifier);
    TMatchList placed;
    Qualifier->GetMatchesToPlay(&placed, false, true);
    EXPECT_TRUE(placed.Contains(qualFinal));
    EXPECT_TRUE(placed.Contains(Semi1));
    EXPECT_FALSE(placed.Contains(Semi2));
    Lines[0]->SetEntry(EntryList[0]);

    // A qualifier who lost the qualifying final can no longer reach the place.
    qualFinal->FWinner = wnSide2;
    qualFinal->SetEntry(Opponent);
    TMatchList lost;
    Qualifier->GetMatchesToPlay(&lost, false, true);
    EXPECT_EQ(lost.Count(), 0);
}

TEST_F(EntryQueriesTest, ScheduledMatchesUnderTheTwoRules)
{
    BuildEightDraw();
    Row(2001)->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(14, 0, 0, 0);
    Player->GetScheduledMatches();
    EXPECT_EQ(Plannings(*Player->FScheduledMatches), std::vector<int>({3001, 2001}));
    // The older rule leaves the unscheduled next match out.
    Player->GetScheduledMatches_FirstMatch();
    EXPECT_EQ(Plannings(*Player->FScheduledMatches), std::vector<int>({2001}));
    // Once the next match is won by another, nothing is ahead under the older rule.
    Row(3001)->FWinner = wnSide2;
    Row(3001)->SetEntry(EntryList[1]);
    Player->GetScheduledMatches_FirstMatch();
    EXPECT_EQ(Player->FScheduledMatches->Count(), 0);
}

TEST_F(EntryQueriesTest, MatchesOnTheDayThatWeighWithTheMatch)
{
    BuildEightDraw();
    const TDateTime day1 = EncodeDate(2026, 5, 1);
    TEvent* other = T->Events->Add();
    TDraw* otherDraw = T->Draws->Add();
    otherDraw->FDrawType = dtElimination;
    otherDraw->SetEvent(other);
    TMatch* otherMatch = NewRow(1001, otherDraw);
    otherMatch->FPlayTime = day1 + EncodeTime(9, 0, 0, 0);
    for (int planning : {3001, 2001, 2002})
        Row(planning)->FPlayTime = day1 + EncodeTime(10, 0, 0, 0);
    Row(1001)->FPlayTime = day1 + 1;
    for (TMatch* m : {Row(2001), Row(2002), Row(1001), otherMatch})
        Player->FScheduledMatches->Add(m);

    // From the first-round match: its semi-final lies after it; the other semi-final does not, the
    // final is another day, the other event's match always counts.
    EXPECT_EQ(Player->MatchesOnDate(day1, Row(3001)), 2);
    EXPECT_EQ(Player->MatchesOnDate(day1 + 1, Row(3001)), 1);
    EXPECT_EQ(Player->MatchesOnDate(day1 + 2, Row(3001)), 0);
    // All days at once count the same, with the path found once.
    std::vector<int> counts;
    Player->MatchesOnDates({day1, day1 + 1, day1 + 2}, Row(3001), counts);
    EXPECT_EQ(counts, std::vector<int>({2, 1, 0}));

    // A match of a group of the same event and stage: only that draw's matches weigh with it.
    std::vector<TMatch*> lines;
    TDraw* group = BuildGroup(lines);
    TMatchList groupMatches;
    lines[0]->GetPouleMatches(&groupMatches);
    groupMatches[0]->FPlayTime = day1;
    Player->FScheduledMatches->Add(groupMatches[0]);
    EXPECT_EQ(Player->MatchesOnDate(day1, groupMatches[1]), 2); // its own group's match and the other event's
    Player->MatchesOnDates({day1 + 1, day1}, groupMatches[1], counts);
    EXPECT_EQ(counts, std::vector<int>({0, 2}));
    EXPECT_EQ(groupMatches[1]->FDraw, group);
}

TEST_F(EntryQueriesTest, CourtActivityAndTheRoadToTheFinal)
{
    BuildGraph();
    TEntry* e = EntryList[0];
    EXPECT_EQ(e->IsOnCourt(), nullptr);
    Semi1->SetCourt(Court1);
    EXPECT_EQ(e->IsOnCourt(), nullptr); // scheduled there, not being played
    Court1->FMatch = Semi1;
    EXPECT_EQ(e->IsOnCourt(), Court1);
    EXPECT_EQ(EntryList[2]->IsOnCourt(), nullptr);

    EXPECT_TRUE(e->Active());
    EXPECT_EQ(e->MaxMatchesToFinal(), 2);
    EXPECT_TRUE(Lines[0]->DebugInfo().contains(QLatin1String("Matchmatches for entry : 2\r\nEntry : -1\r\n")));
    Win(Semi1, e);
    Court1->FMatch = nullptr;
    EXPECT_TRUE(e->Active()); // the final is ahead
    EXPECT_EQ(e->MaxMatchesToFinal(), 1);
    Final->FWinner = wnSide2;
    Final->SetEntry(EntryList[2]);
    EXPECT_FALSE(e->Active());

    // A result that is no plain score leaves the entry inactive.
    TEntry* other = EntryList[3];
    EXPECT_TRUE(other->Active());
    Semi2->FScoreStatus = ssAbandoned;
    EXPECT_FALSE(other->Active());
}

TEST_F(EntryQueriesTest, OneStartingRowPerDrawAndKind)
{
    BuildGraph();
    TEntry* e = EntryList[0];
    Win(Semi1, e);
    TMatchList rows;
    e->FindInDraw(&rows);
    EXPECT_EQ(Plannings(rows), std::vector<int>({2001}));
    e->FindInDraw(&rows); // the draw is listed already
    EXPECT_EQ(rows.Count(), 1);

    std::vector<TMatch*> lines;
    BuildGroup(lines);
    TMatchList both;
    e->FindInDraw(&both);
    ASSERT_EQ(both.Count(), 2);
    EXPECT_EQ(both[1], lines[0]);

    // Compass and matchplay: the latest block, and the earliest row within it, whatever its kind.
    TDraw* compass = T->Draws->Add();
    compass->FDrawType = dtCompass;
    for (int planning : {1001, 102001, 101001, 2001})
        NewRow(planning, compass)->SetEntry(EntryList[2]);
    TMatchList compassRows;
    EntryList[2]->FindInDraw(&compassRows);
    ASSERT_EQ(compassRows.Count(), 3); // its knock-out row, its group line and the compass row
    EXPECT_EQ(compassRows[2]->FPlanning, 101001);

    // Draw types without a starting row give nothing.
    TDraw* ladder = T->Draws->Add();
    ladder->FDrawType = dtSwissLadder;
    TMatch* rung = NewRow(1, ladder);
    rung->SetEntry(EntryList[3]);
    TMatchList none;
    EntryList[3]->FindInDraw(&none);
    EXPECT_EQ(Plannings(none), std::vector<int>({3004}));
}

class EntryAvailabilityTest : public ModelTest {
  protected:
    // Days of eight slots from 09:00 on the hour; the entry is a pair.
    void SetUp() override
    {
        ModelTest::SetUp();
        A = AddPlayer("Evans", 1);
        B = AddPlayer("Fox", 1);
        TEvent* doubles = T->Events->Add();
        doubles->FEventType = gtDoubles;
        Pair = AddEntry(doubles, A, B);
        Single = AddEntry(doubles, A);
    }

    // The player is away for the hour from `hour` on that day of May.
    void Away(TPlayer* player, int day, int hour) { MarkAway(player, EncodeDate(2026, 5, day), hour); }

    TPlayer *A = nullptr, *B = nullptr;
    TEntry *Pair = nullptr, *Single = nullptr;
};

TEST_F(EntryAvailabilityTest, ShareOfSlotsEitherPlayerIsAway)
{
    EXPECT_EQ(Pair->NotAvailablePercentage(0), 100); // no days
    AddDaysOfEightSlots(2);
    EXPECT_EQ(Pair->NotAvailablePercentage(0), 0); // no records
    for (int hour : {9, 10, 11}) {
        Away(A, 1, hour);
        Away(B, 1, hour);
    }
    Away(B, 2, 12);
    Away(B, 2, 13);
    EXPECT_EQ(Pair->NotAvailablePercentage(0), 31); // 5 of 16
    EXPECT_EQ(Pair->NotAvailablePercentage(2), 31);
    EXPECT_EQ(Pair->NotAvailablePercentage(5), 31);
    EXPECT_EQ(Pair->NotAvailablePercentage(1), 38);   // 3 of 8 on the first day: 37.5
    EXPECT_EQ(Single->NotAvailablePercentage(0), 19); // 3 of 16: 18.75
}

TEST_F(EntryAvailabilityTest, HalvesRoundToEvenAndUntimedSlotsDoNotCount)
{
    AddDaysOfEightSlots(1);
    Away(A, 1, 12);
    EXPECT_EQ(Single->NotAvailablePercentage(0), 12); // 1 of 8: 12.5
    for (int j = 0; j < 8; ++j)
        T->TournamentDays->GetItem(0)->FTournamentTimes->GetItem(j)->FTime = 0;
    EXPECT_EQ(Single->NotAvailablePercentage(0), 100);
}

} // namespace
