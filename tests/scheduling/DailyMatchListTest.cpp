// Daily schedule generation: the order of the day's matches and placing them on times or on the day's
// order of play.
#include "scheduling/DailyMatchList.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "tests/scheduling/BatchPlanFixture.h"
#include "tests/scheduling/KnockOutDraw.h"

#include <set>

namespace {

class DailyScheduleTest : public BatchPlanTest {
  protected:
    void SetUp() override
    {
        BatchPlanTest::SetUp();
        for (TTournamentDay* day : {Day1, Day2})
            for (int j = 0; j < day->FTournamentTimes->Count(); ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j, 0, 0, 0);
        T->FCourtAvailability = caUnlimited;
        // A row takes the matches of its match's round name.
        Semi1->FRoundName = Semi2->FRoundName = "Semi-finals";
        Final->FRoundName = "Final";
    }

    // A row of the day at the centre for the draw round of the match.
    TTournamentSchedule* Row(TMatch* match, int sortOrder, TTournamentDay* day = nullptr)
    {
        TTournamentSchedule* row = T->TournamentSchedules->Add();
        row->SetMatch(match);
        row->FTournamentDay = day ? day : Day1;
        row->FLocation = Location;
        row->FSortOrder = sortOrder;
        return row;
    }

    // An eight-line knock-out draw of a new event of that name.
    TDraw* KnockOut8(const QString& name)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        return EightLineDrawOfEvent(T.get(), event);
    }

    std::vector<TMatch*> BuiltOrder(int matchOrder)
    {
        TDailyScheduleSettings settings;
        settings.MatchOrder = matchOrder;
        TGenerateTournamentSchedule generator(T.get(), Day1, settings);
        generator.BuildDailyMatchList();
        std::vector<TMatch*> order;
        for (const auto& daily : *generator.DailyMatchList)
            order.push_back(daily->FMatch);
        return order;
    }
};

TEST_F(DailyScheduleTest, EachMatchOrderArrangesTheDaysRows)
{
    // Row 1 holds a match of two players with one match each; rows 2 and 3 the semi-finals and the final,
    // so that every semi-finalist may play twice.
    TMatch* single = OtherMatch("Single");
    Row(Final, 3);
    Row(Semi1, 2);
    Row(single, 1);
    Row(Lines[0], 1, Day2);
    struct Case {
        int MatchOrder;
        std::vector<TMatch*> Expected;
    };
    const Case cases[] = {
        {mroTopToBottom, {single, Semi1, Semi2, Final}},
        {mroBottomToTop, {single, Semi2, Semi1, Final}},
        {mroPrioNumMatchesPerPlayer, {Semi1, Semi2, Final, single}},
        {0, {single, Semi1, Semi2, Final}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuiltOrder(c.MatchOrder), c.Expected) << "match order " << c.MatchOrder;
}

TEST_F(DailyScheduleTest, ShuffleKeepsTheEarlierRoundFirstInEachDraw)
{
    for (TDraw* draw : {KnockOut8("A"), KnockOut8("B")}) {
        Row(RowOfDraw(draw, 3001), T->TournamentSchedules->Count() + 1);
        Row(RowOfDraw(draw, 2001), T->TournamentSchedules->Count() + 1);
    }
    std::set<std::vector<TMatch*>> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ScopedRandomSeed random(seed);
        const std::vector<TMatch*> order = BuiltOrder(mroShuffle);
        ASSERT_EQ(order.size(), 12u);
        orders.insert(order);
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j)
                if (order[i]->FDraw == order[j]->FDraw) {
                    EXPECT_LE(order[i]->FRoundNr, order[j]->FRoundNr) << "seed " << seed;
                }
    }
    EXPECT_GT(orders.size(), 1u) << "the shuffle depends on the random source";
    // A fixed seed gives the same order again.
    ScopedRandomSeed first(1);
    const std::vector<TMatch*> again = BuiltOrder(mroShuffle);
    ScopedRandomSeed second(1);
    EXPECT_EQ(BuiltOrder(mroShuffle), again);
}

TEST_F(DailyScheduleTest, GeneratingADayTwiceLeavesEveryMatchInExactlyOneCell)
{
    Row(Semi1, 1);
    Row(Final, 2);
    ShowView(Oop);
    TDailyScheduleSettings settings;
    settings.RoundsBetweenMatches = 1;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        TGenerateTournamentSchedule generator(T.get(), Day1, settings);
        EXPECT_EQ(generator.GenerateOnOOP(), 3);
        for (TMatch* m : {Semi1, Semi2, Final}) {
            ASSERT_EQ(m->FOrderOfPlayItems->Count(), 1);
            EXPECT_EQ(m->FPlayTime, Day1->FDate);
        }
        EXPECT_EQ(FilledCells(Oop), 3);
        EXPECT_EQ(Semi1->FOrderOfPlayItems->Get(0)->FPlanning, 1001);
        EXPECT_EQ(Semi2->FOrderOfPlayItems->Get(0)->FPlanning, 1002);
        // Every semi-finalist may reach the final: one line of rest after line 1.
        EXPECT_EQ(Final->FOrderOfPlayItems->Get(0)->FPlanning, 3001);
        EXPECT_EQ(View.ConflictChecks, run);
        EXPECT_EQ(Commits.size(), size_t(run));
    }
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(SavesOutsideABatch, 0);
    // The second run saved the emptied cells as well as the filled ones.
    EXPECT_EQ(Commits[1].Cells, 3);
}

TEST_F(DailyScheduleTest, CellsRunOutOrTheDayHasNoOrderOfPlay)
{
    Oop->FNumRounds = 1;
    Row(Semi1, 1);
    Row(Final, 2);
    TGenerateTournamentSchedule withoutView(T.get(), Day1, {});
    EXPECT_EQ(withoutView.GenerateOnOOP(), -1);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    ShowView(Oop);
    TGenerateTournamentSchedule generator(T.get(), Day1, {});
    EXPECT_EQ(generator.GenerateOnOOP(), 2);
    EXPECT_EQ(Final->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(Prompts->Messages, QStringList{"2 of 3 matches scheduled on the order of play.\r\n\r\nPlease add more "
                                             "rounds to your order of play and schedule again."});
    TGenerateTournamentSchedule secondDay(T.get(), Day2, {});
    EXPECT_EQ(secondDay.GenerateOnOOP(), -1);
    EXPECT_EQ(Prompts->Messages.last(), "No OOP found for " + Day2->AsString() + ".");
}

TEST_F(DailyScheduleTest, OnTimesTheSlotLimitAndTheCourtsOfTheLocationApply)
{
    TDraw* draw = KnockOut8("Singles");
    Row(RowOfDraw(draw, 3001), 1);
    struct Case {
        int MaxMatchesPerTimeSlot;
        std::vector<int> Hours;
    };
    for (const Case& c : {Case{0, {9, 9, 9, 10}}, Case{2, {9, 9, 10, 10}}}) {
        SCOPED_TRACE(testing::Message() << "slot limit " << c.MaxMatchesPerTimeSlot);
        for (TMatch* m : *draw->FMatches) {
            m->SetCourt(nullptr);
            m->SetPlayTime(0);
        }
        TDailyScheduleSettings settings;
        settings.MaxMatchesPerTimeSlot = c.MaxMatchesPerTimeSlot;
        TGenerateTournamentSchedule generator(T.get(), Day1, settings);
        EXPECT_EQ(generator.GenerateOnTimes(), 4);
        std::vector<int> hours;
        std::vector<TCourt*> courts;
        for (int planning : {3001, 3002, 3003, 3004}) {
            const TMatch* m = RowOfDraw(draw, planning);
            hours.push_back(int(std::lround((m->FPlayTime - Day1->FDate) * 24)));
            courts.push_back(m->FCourt);
            EXPECT_EQ(m->FLocation, Location);
        }
        EXPECT_EQ(hours, c.Hours);
        if (c.MaxMatchesPerTimeSlot == 0) {
            EXPECT_EQ(courts, (std::vector<TCourt*>{Court1, Court2, Court3, Court1})) << "the centre's three courts";
        } else {
            EXPECT_EQ(courts, (std::vector<TCourt*>{Court1, Court2, Court1, Court2}));
        }
        EXPECT_EQ(Prompts->Messages.last(), "4 of 4 matches scheduled.");
        EXPECT_EQ(Prompts->Types.back(), TMsgDlgType::mtInformation);
    }
    EXPECT_EQ(SavesOutsideABatch, 0);
}

// A round robin of three (each match with its mirrored twin cell) and a first round of four, whose top half a
// second row of the day takes again, planned on times: each match is planned once, a match is free to keep
// its own slot, and a second run with the same settings places every match where the first run put it.
TEST_F(DailyScheduleTest, GeneratingADayOnTimesTwiceChangesNothing)
{
    ScopedClock fixedNow(QDateTime(QDate(2026, 4, 20), QTime(8, 0)));
    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 3, 1);
    TEvent* groupEvent = T->Events->Add();
    groupEvent->FName = "Group";
    group->SetEvent(groupEvent);
    std::vector<TMatch*> groupMatches;
    for (TMatch* m : *group->FMatches) {
        if (m->FPlanning % 1000 == 0) {
            TPlayer* player = AddPlayer(QStringLiteral("Group %1").arg(m->FPlanning / 1000), 1);
            m->SetEntry(AddEntry(groupEvent, player));
            continue;
        }
        m->FRoundName = "Group";
        if (m->IsMatch())
            groupMatches.push_back(m);
    }
    ASSERT_EQ(groupMatches.size(), 3u);
    TDraw* knockOut = KnockOut8("Singles");
    Row(groupMatches[0], 1);
    Row(RowOfDraw(knockOut, 3001), 2);
    constexpr int TopHalf = 3;
    Row(RowOfDraw(knockOut, 3001), 3)->FMatchFilter = TopHalf;
    std::vector<TMatch*> planned = groupMatches;
    for (int planning : {3001, 3002, 3003, 3004})
        planned.push_back(RowOfDraw(knockOut, planning));

    TDailyScheduleSettings settings;
    settings.RestTime = 0;
    std::vector<std::pair<TDateTime, TCourt*>> first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        TGenerateTournamentSchedule generator(T.get(), Day1, settings);
        EXPECT_EQ(generator.GenerateOnTimes(), 7);
        EXPECT_EQ(Prompts->Messages.last(), "7 of 7 matches scheduled.");
        for (TMatch* m : groupMatches) {
            ASSERT_NE(m->GetReverseMatch(), nullptr);
            EXPECT_EQ(m->FPlayTime, m->GetReverseMatch()->FPlayTime) << m->FPlanning;
            EXPECT_EQ(m->FCourt, m->GetReverseMatch()->FCourt) << m->FPlanning;
        }
        // The first match of the group and three of the first round take the day's first slot.
        const TDateTime nine = Day1->FDate + EncodeTime(9, 0, 0, 0);
        EXPECT_EQ(groupMatches[0]->FPlayTime, nine);
        EXPECT_EQ(std::count_if(planned.begin(), planned.end(), [&](const TMatch* m) { return m->FPlayTime == nine; }),
                  3);
        std::vector<std::pair<TDateTime, TCourt*>> placedAt;
        for (const TMatch* m : planned)
            placedAt.emplace_back(m->FPlayTime, m->FCourt);
        if (run == 1)
            first = placedAt;
        else
            EXPECT_EQ(placedAt, first);
    }
}

// A file may hold a round robin whose mirrored cell reads as a match of its own, so that the day takes both
// cells of the pair: the pair is planned once, at its first free slot, and counts as two placed matches.
TEST_F(DailyScheduleTest, BothCellsOfAPairAreTakenAndPlannedOnce)
{
    ScopedClock fixedNow(QDateTime(QDate(2026, 4, 20), QTime(8, 0)));
    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 2, 1);
    TEvent* groupEvent = T->Events->Add();
    groupEvent->FName = "Group";
    group->SetEvent(groupEvent);
    for (int line : {1, 2})
        RowOfDraw(group, line * 1000)->SetEntry(AddEntry(groupEvent, AddPlayer(QStringLiteral("G%1").arg(line), 1)));
    TMatch* cell = RowOfDraw(group, 1002);
    TMatch* twin = RowOfDraw(group, 2001);
    ASSERT_EQ(cell->GetReverseMatch(), twin);
    std::swap(twin->FSource1, twin->FSource2);
    ASSERT_TRUE(twin->IsMatch());
    for (TMatch* m : {cell, twin})
        m->FRoundName = "Group";
    Row(cell, 1);

    TGenerateTournamentSchedule generator(T.get(), Day1, {});
    EXPECT_EQ(generator.GenerateOnTimes(), 2);
    EXPECT_EQ(Prompts->Messages.last(), "2 of 2 matches scheduled.");
    for (const TMatch* m : {cell, twin}) {
        EXPECT_EQ(m->FPlayTime, Day1->FDate + EncodeTime(9, 0, 0, 0)) << m->FPlanning;
        EXPECT_EQ(m->FCourt, Court1) << m->FPlanning;
    }
}

// What the run tells comes once it is written: while the user reads (or answers late, or starts another
// command from the message) no transaction of it is open and nothing of it waits to be written.
TEST_F(DailyScheduleTest, TheMessageOfARunComesAfterItsCommit)
{
    struct Asked {
        bool InTransaction;
        size_t Commits;
    };
    std::vector<Asked> asked;
    Prompts->OnMessage = [&](const QString&) {
        asked.push_back({T->Transaction()->InTransaction() || T->ClassifyBatch->InTransaction(), Commits.size()});
    };
    struct Case {
        const char* Name;
        bool OnOOP;
        bool Shortage;
        const char* Message;
    };
    const Case cases[] = {
        {"on times, all placed", false, false, "2 of 2 matches scheduled."},
        {"on times, no court offered", false, true, "0 of 2 matches scheduled."},
        {"on the order of play, cells run out", true, false, "2 of 3 matches scheduled on the order of play."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        T->TournamentSchedules->Clear();
        for (TMatch* m : {Semi1, Semi2, Final}) {
            m->SetPlayTime(0);
            m->SetCourt(nullptr);
            const std::vector<TOrderOfPlayItem*> cells = m->FOrderOfPlayItems->Items();
            for (TOrderOfPlayItem* cell : cells)
                cell->SetMatch(nullptr);
        }
        T->FCourtAvailability = c.Shortage ? caByLocationCapacity : caUnlimited;
        Oop->FNumRounds = 1;
        Row(Semi1, 1);
        if (c.OnOOP) {
            Row(Final, 2);
            ShowView(Oop);
        }
        asked.clear();
        Prompts->Messages.clear();
        const size_t commitsBefore = Commits.size();
        TGenerateTournamentSchedule generator(T.get(), Day1, {});
        if (c.OnOOP)
            generator.GenerateOnOOP();
        else
            generator.GenerateOnTimes();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(Prompts->Messages[0].startsWith(QLatin1String(c.Message))) << Prompts->Messages[0].toStdString();
        EXPECT_FALSE(asked[0].InTransaction);
        EXPECT_EQ(asked[0].Commits, commitsBefore + 1) << "the run is written before the user is told";
    }
}

TEST_F(DailyScheduleTest, ADayWithoutRowsPlansNothing)
{
    TGenerateTournamentSchedule onTimes(T.get(), Day1, {});
    EXPECT_EQ(onTimes.GenerateOnTimes(), 0);
    EXPECT_EQ(Prompts->Messages, QStringList{"0 of 0 matches scheduled."});
    ShowView(Oop);
    TGenerateTournamentSchedule onOOP(T.get(), Day1, {});
    EXPECT_EQ(onOOP.GenerateOnOOP(), 0);
    EXPECT_EQ(Prompts->Messages.size(), 1);
}

TEST_F(DailyScheduleTest, TheEventsOfTheMatchesAreUpdatedInOrderOfFirstAppearance)
{
    TMatch* other = OtherMatch("Other");
    TMatchList matches;
    for (TMatch* m : {Semi1, other, Semi2})
        matches.Add(m);
    // Neither event is finished: every recomputation reports a change.
    Event->FEventStatus = esFinished;
    other->FDraw->FEvent->FEventStatus = esFinished;
    std::vector<TEvent*> changed;
    T->FOnEventStatusChanged = [&changed](TEvent* event) { changed.push_back(event); };
    UpdateEventsStatus(&matches);
    EXPECT_EQ(changed, (std::vector<TEvent*>{Event, other->FDraw->FEvent}));
}

} // namespace

// Both semi-finals at 09:00 and a rest of 150 minutes: the final, planned for the day, waits until 12:00
// whichever order the day's matches take, whether the semi-finals are planned in the same run, were scheduled
// before, or have been played already.
TEST_F(DailyScheduleTest, OnTimesAMatchKeepsTheRestTimeAfterItsPlayersMatches)
{
    ScopedClock fixedNow(QDateTime(QDate(2026, 4, 20), QTime(8, 0)));
    const TDateTime nine = Day1->FDate + EncodeTime(9, 0, 0, 0);
    enum TSemis { InTheRun, ScheduledBefore, Played };
    struct Case {
        int MatchOrder;
        TSemis Semis;
    };
    for (const Case c : {Case{mroTopToBottom, ScheduledBefore}, Case{mroPrioNumMatchesPerPlayer, ScheduledBefore},
                         Case{mroTopToBottom, Played}, Case{mroTopToBottom, InTheRun}, Case{mroBottomToTop, InTheRun},
                         Case{mroPrioNumMatchesPerPlayer, InTheRun}}) {
        SCOPED_TRACE(testing::Message() << "match order " << c.MatchOrder << ", semi-finals " << int(c.Semis));
        T->TournamentSchedules->Clear();
        for (TMatch* m : {Semi1, Semi2, Final}) {
            m->SetCourt(nullptr);
            m->SetPlayTime(0);
            m->FWinner = wnNone;
            m->SetEntry(nullptr);
        }
        if (c.Semis == InTheRun) {
            Row(Semi1, 1);
        } else {
            Semi1->SetPlayTime(nine);
            Semi2->SetPlayTime(nine);
        }
        if (c.Semis == Played) {
            Decide(Semi1, wnSide1);
            Decide(Semi2, wnSide2);
        }
        Row(Final, 2);
        TDailyScheduleSettings settings;
        settings.MatchOrder = c.MatchOrder;
        settings.RestTime = 150;
        TGenerateTournamentSchedule generator(T.get(), Day1, settings);
        generator.GenerateOnTimes();
        EXPECT_EQ(Semi1->FPlayTime, nine);
        EXPECT_EQ(Semi2->FPlayTime, nine);
        EXPECT_EQ(Final->FPlayTime, Day1->FDate + EncodeTime(12, 0, 0, 0));
    }
}

// Nothing placed because the location offers no court that day: the message says so and names the setting
// instead of only asking for other settings.
TEST_F(DailyScheduleTest, OnTimesNothingPlacedForWantOfCourtsSaysWhy)
{
    ScopedEdition general(0);
    ScopedClock fixedNow(QDateTime(QDate(2026, 4, 20), QTime(8, 0)));
    const QString courts = CourtTerms[3];
    T->FCourtAvailability = caByLocationCapacity;
    Row(Semi1, 1);
    TGenerateTournamentSchedule generator(T.get(), Day1, {});
    EXPECT_EQ(generator.GenerateOnTimes(), 0);
    EXPECT_EQ(Prompts->Messages.last(),
              QStringLiteral("0 of 2 matches scheduled.\r\n\r\nNo %1 are available at Centre at those times: the "
                             "number of %1 available per time has not been entered.\r\nPlease enter it in the "
                             "location's properties (Tournament Properties, Locations/Courts), or choose another "
                             "\"Court availability\" there.")
                  .arg(courts));
    EXPECT_EQ(Prompts->Types.back(), TMsgDlgType::mtError);

    // Courts per time entered: the day is planned.
    for (TTournamenttime* slot : *Day1->FTournamentTimes)
        slot->FindLocationCapacity(Location)->FNumCourts = 3;
    TGenerateTournamentSchedule again(T.get(), Day1, {});
    EXPECT_EQ(again.GenerateOnTimes(), 2);
    EXPECT_EQ(Prompts->Messages.last(), "2 of 2 matches scheduled.");
}
