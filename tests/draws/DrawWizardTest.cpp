// The draws of an event made from a plan into a tournament file: names, stages, the links from the
// groups into the play-off lines, and what survives opening the file again.
#include "draws/DrawWizard.h"
#include "model/draws/Byes.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"
#include "tests/draws/DrawFileFixture.h"

#include <functional>
#include <set>
#include <vector>

namespace {

class DrawWizardTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Men's Singles"));
    }

    // Round-robin groups of the size into an elimination play-off, linked, without stages.
    static void PlanGroups(TEventSettings& plan, int groups, int groupSize, int playoffSize, int perGroup)
    {
        plan.FSelectedDrawStructure = dsGroupsEliminationPlayoff;
        plan.FNumQualifications = groups;
        plan.FQualificationType = dtRoundRobin;
        plan.FQualificationSize = groupSize;
        plan.FQualificationName = QStringLiteral("Group");
        plan.FMainDrawType = dtElimination;
        plan.FMainDrawSize = playoffSize;
        plan.FMainDrawName = QStringLiteral("Playoff");
        plan.FNumLinks = perGroup;
        plan.FSetupLinks = true;
    }
    void PlanGroups(int groups, int groupSize, int playoffSize, int perGroup)
    {
        PlanGroups(Plan, groups, groupSize, playoffSize, perGroup);
    }

    std::vector<TDraw*> DrawsOfStage(const TStage* stage) const
    {
        std::vector<TDraw*> draws;
        for (TDraw* draw : *stage->FDrawList)
            draws.push_back(draw);
        return draws;
    }

    // The line of the draw whose row carries the link; 0 when none does.
    static int LineOfLink(const TDraw* draw, const TLink* link)
    {
        if (!link)
            return 0;
        for (int line = 1; line <= draw->FDrawSize; ++line)
            if (const TMatch* row = draw->EntryMatchByLineNr(line); row && row->FLink == link)
                return line;
        return 0;
    }

    static TLink* LinkNamed(const TDraw* draw, const QString& name)
    {
        for (TLink* link : *draw->FLinks)
            if (link->FName == name)
                return link;
        return nullptr;
    }

    static int LinkedLines(const TDraw* draw)
    {
        int count = 0;
        for (int line = 1; line <= draw->FDrawSize; ++line)
            if (const TMatch* row = draw->EntryMatchByLineNr(line); row && row->FLink)
                ++count;
        return count;
    }

    TEvent* Event = nullptr;
    TEventSettings Plan;
};

TEST_F(DrawWizardTest, EightGroupsOfThreeSendTheirWinnersToTheByeLinesOfThePlayoff)
{
    PlanGroups(8, 3, 8, 1);
    Plan.FLinkBestNr2 = true;
    MakeDraws(Event, &Plan);

    ASSERT_TRUE(Plan.FQualificationStage && Plan.FMainDrawStage);
    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const std::vector<TDraw*> mains = DrawsOfStage(Plan.FMainDrawStage);
    ASSERT_EQ(groups.size(), 8u);
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(groups[0]->FName, QStringLiteral("Group A"));
    EXPECT_EQ(groups[7]->FName, QStringLiteral("Group H"));
    EXPECT_EQ(groups[0]->FDrawType, dtRoundRobin);
    EXPECT_GT(groups[0]->FMatches->Count(), 0);
    EXPECT_EQ(mains[0]->FName, QStringLiteral("Playoff"));
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const TDraw* group = groups[size_t(k - 1)];
        EXPECT_EQ(group->FLinks->Count(), k == 1 ? 4 : 3);  // the first also has the best runner-up's
        EXPECT_EQ(LineOfLink(mains[0], group->FLinks->FindRanking(1)), ByePosition(8, k));
    }
    // Eight groups fill the eight lines: no line is left for the best runner-up.
    const TLink* best2 = LinkNamed(groups[0], QStringLiteral("Best Nr. 2"));
    ASSERT_TRUE(best2);
    EXPECT_EQ(best2->FSourceRanking, 0);
    EXPECT_EQ(LineOfLink(mains[0], best2), 0);
    EXPECT_EQ(LinkedLines(mains[0]), 8);

    // Rows, links and their places come back from the file.
    const int playoffID = mains[0]->ID();
    Reopen();
    const TDraw* playoff = FTournament.Draws->ItemByID(playoffID);
    ASSERT_TRUE(playoff);
    EXPECT_EQ(LinkedLines(playoff), 8);
    const TMatch* line1 = playoff->EntryMatchByLineNr(1);
    ASSERT_TRUE(line1 && line1->FLink);
    EXPECT_EQ(line1->FLink->FSourceDraw->FName, QStringLiteral("Group A"));
    EXPECT_EQ(line1->FLink->FSourceRanking, 1);
}

TEST_F(DrawWizardTest, TheBestRunnerUpTakesTheNinthByeLineOfAPlayoffOfSixteen)
{
    PlanGroups(8, 3, 16, 1);
    Plan.FLinkBestNr2 = true;
    Plan.FLinkBestNr3 = true;
    MakeDraws(Event, &Plan);

    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const TDraw* playoff = DrawsOfStage(Plan.FMainDrawStage).at(0);
    EXPECT_EQ(LineOfLink(playoff, LinkNamed(groups.at(0), QStringLiteral("Best Nr. 2"))), 4);
    EXPECT_EQ(ByePosition(16, 9), 4);
    EXPECT_EQ(LineOfLink(playoff, LinkNamed(groups.at(0), QStringLiteral("Best Nr. 3"))), ByePosition(16, 10));
    // Only the first group carries the best-number links.
    EXPECT_FALSE(LinkNamed(groups.at(1), QStringLiteral("Best Nr. 2")));
    EXPECT_EQ(LinkedLines(playoff), 10);
}

TEST_F(DrawWizardTest, ExtraPlayoffsMakeOneDrawPerPlaceNamedByItsPositions)
{
    PlanGroups(8, 3, 8, 1);
    Plan.FExtraPlayoffs = true;
    Plan.FNumMainDraws = 3;
    Plan.FMainDrawPosition = 1;
    MakeDraws(Event, &Plan);

    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const std::vector<TDraw*> mains = DrawsOfStage(Plan.FMainDrawStage);
    ASSERT_EQ(mains.size(), 3u);
    const QString names[] = {QStringLiteral("Position 01-08"), QStringLiteral("Position 09-16"),
                             QStringLiteral("Position 17-24")};
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        const TDraw* draw = mains[size_t(j - 1)];
        EXPECT_EQ(draw->FName, names[j - 1]);
        EXPECT_EQ(draw->FPosition, 1 + (j - 1) * 8);
        // The draw of places j takes the j-th of every group.
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(LineOfLink(draw, groups[size_t(k - 1)]->FLinks->FindRanking(j)), ByePosition(8, k));
    }
}

TEST_F(DrawWizardTest, TwoPerGroupPutWinnersAndRunnersUpInOppositeHalves)
{
    PlanGroups(4, 4, 8, 2);
    MakeDraws(Event, &Plan);

    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const TDraw* playoff = DrawsOfStage(Plan.FMainDrawStage).at(0);
    ASSERT_EQ(groups.size(), 4u);
    const int winners[] = {1, 8, 6, 3};
    const int runnersUp[] = {5, 4, 2, 7};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(LineOfLink(playoff, groups[size_t(k - 1)]->FLinks->FindRanking(1)), winners[k - 1]);
        EXPECT_EQ(LineOfLink(playoff, groups[size_t(k - 1)]->FLinks->FindRanking(2)), runnersUp[k - 1]);
    }
}

// More than 64 groups with two per group: every qualifier line is used once, none beyond the draw.
TEST_F(DrawWizardTest, TwoPerGroupServeMoreThanSixtyFourGroups)
{
    PlanGroups(65, 2, 256, 2);
    MakeDraws(Event, &Plan);

    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const TDraw* playoff = DrawsOfStage(Plan.FMainDrawStage).at(0);
    ASSERT_EQ(groups.size(), 65u);
    EXPECT_EQ(groups[0]->FName, QStringLiteral("Group   A"));
    EXPECT_EQ(groups[64]->FName, QStringLiteral("Group MMM"));
    std::set<int> lines;
    for (const TDraw* group : groups)
        for (int place = 1; place <= 2; ++place) {
            const int line = LineOfLink(playoff, group->FLinks->FindRanking(place));
            EXPECT_GE(line, 1);
            lines.insert(line);
        }
    EXPECT_EQ(lines.size(), 130u);
    EXPECT_EQ(LinkedLines(playoff), 130);

}

TEST_F(DrawWizardTest, TwoPerGroupLeaveOutTheQualifierLinesBeyondThePlayoff)
{
    // Three groups' six qualifiers take lines of a draw of eight; a play-off of four keeps those it has.
    PlanGroups(3, 3, 4, 2);
    MakeDraws(Event, &Plan);
    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const TDraw* playoff = DrawsOfStage(Plan.FMainDrawStage).at(0);
    const std::vector<int> lines = GroupQualifierLines(3);
    ASSERT_EQ(lines.size(), 6u);
    int inside = 0;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const int winnerLine = lines[size_t(k - 1)];
        const int runnerUpLine = lines[size_t(6 - k)];
        EXPECT_EQ(LineOfLink(playoff, groups[size_t(k - 1)]->FLinks->FindRanking(1)), winnerLine <= 4 ? winnerLine : 0);
        EXPECT_EQ(LineOfLink(playoff, groups[size_t(k - 1)]->FLinks->FindRanking(2)),
                  runnerUpLine <= 4 ? runnerUpLine : 0);
        inside += (winnerLine <= 4) + (runnerUpLine <= 4);
    }
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, 6);
    EXPECT_EQ(LinkedLines(playoff), inside);
}

TEST_F(DrawWizardTest, GroupsIntoRoundRobinPlayoffsAndIntoAQualifyingPlayoff)
{
    // Structure 3: the j-th of every group into round robin j, line k from group k.
    PlanGroups(3, 4, 3, 1);
    Plan.FSelectedDrawStructure = dsGroupsRoundRobinPlayoff;
    Plan.FMainDrawType = dtRoundRobin;
    Plan.FNumMainDraws = 2;
    MakeDraws(Event, &Plan);
    const std::vector<TDraw*> groups = DrawsOfStage(Plan.FQualificationStage);
    const std::vector<TDraw*> mains = DrawsOfStage(Plan.FMainDrawStage);
    ASSERT_EQ(mains.size(), 2u);
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(LineOfLink(mains[size_t(j - 1)], groups[size_t(k - 1)]->FLinks->FindRanking(j)), k);

    // Two groups of 4 into a qualifying draw of 8 ending at 4: A1, B1, A2, B2, ...
    TEvent* second = AddEvent(QStringLiteral("Women's Singles"));
    TEventSettings plan;
    PlanGroups(plan, 2, 4, 8, 1);
    plan.FSelectedDrawStructure = dsRoundRobinWithPlayoffs;
    plan.FMainDrawType = dtQualifying;
    plan.FMainDrawEndSize = 4;
    MakeDraws(second, &plan);
    const std::vector<TDraw*> twoGroups = DrawsOfStage(plan.FQualificationStage);
    const TDraw* qualifying = DrawsOfStage(plan.FMainDrawStage).at(0);
    EXPECT_EQ(qualifying->FDrawEndSize, 4);
    for (int line = 1; line <= 8; ++line) {
        SCOPED_TRACE(line);
        const TMatch* row = qualifying->EntryMatchByLineNr(line);
        ASSERT_TRUE(row && row->FLink);
        EXPECT_EQ(row->FLink->FSourceDraw, twoGroups[size_t((line - 1) % 2)]);
        EXPECT_EQ(row->FLink->FSourceRanking, (line + 1) / 2);
    }
}

TEST_F(DrawWizardTest, WithoutSetUpLinksTheGroupsKeepTheirOwnLinksOnly)
{
    PlanGroups(4, 3, 4, 1);
    Plan.FSetupLinks = false;
    MakeDraws(Event, &Plan);
    EXPECT_EQ(DrawsOfStage(Plan.FQualificationStage).at(0)->FLinks->Count(), 3);
    EXPECT_EQ(LinkedLines(DrawsOfStage(Plan.FMainDrawStage).at(0)), 0);

    // Five groups do not fit four lines: nothing is linked.
    TEvent* second = AddEvent(QStringLiteral("Women's Singles"));
    TEventSettings plan;
    PlanGroups(plan, 5, 3, 4, 1);
    MakeDraws(second, &plan);
    EXPECT_EQ(LinkedLines(DrawsOfStage(plan.FMainDrawStage).at(0)), 0);
}

TEST_F(DrawWizardTest, StagesThePlanLacksAreMadeInPlayingOrder)
{
    PlanGroups(2, 3, 2, 1);
    MakeDraws(Event, &Plan);
    ASSERT_TRUE(Plan.FQualificationStage && Plan.FMainDrawStage);
    EXPECT_EQ(Plan.FQualificationStage->FStageType, stGroupStage);
    EXPECT_EQ(Plan.FQualificationStage->FName, QStringLiteral("Group Stage"));
    EXPECT_EQ(Plan.FMainDrawStage->FStageType, stPlayoff);
    EXPECT_EQ(Plan.FMainDrawStage->FName, QStringLiteral("Playoff"));
    // A stage played earlier stands later in the event's list.
    EXPECT_GT(Plan.FQualificationStage->FDisplayOrder, Plan.FMainDrawStage->FDisplayOrder);
    EXPECT_GT(Event->FStages->IndexOf(Plan.FQualificationStage), Event->FStages->IndexOf(Plan.FMainDrawStage));

    // Elimination without stages: an extra stage, named after the event when the plan names no draw.
    TEvent* second = AddEvent(QStringLiteral("Women's Singles"));
    TEventSettings plan;
    plan.FSelectedDrawStructure = dsElimination;
    plan.FMainDrawSize = 16;
    plan.FConsolation = ctFirstRound;
    MakeDraws(second, &plan);
    ASSERT_TRUE(plan.FMainDrawStage);
    EXPECT_EQ(plan.FMainDrawStage->FStageType, stExtra);
    EXPECT_EQ(plan.FQualificationStage, nullptr);
    const TDraw* draw = DrawsOfStage(plan.FMainDrawStage).at(0);
    EXPECT_EQ(draw->FName, QStringLiteral("Women's Singles"));
    EXPECT_EQ(draw->FConsolation, ctFirstRound);
    // The consolation rows came with the draw.
    EXPECT_TRUE(std::any_of(draw->FMatches->begin(), draw->FMatches->end(),
                            [](const TMatch* row) { return row->FPlanning > 100000; }));

    // A plan whose stages are given makes none.
    const int stages = second->FStages->Count();
    TEventSettings again;
    again.FMainDrawSize = 8;
    again.FMainDrawStage = plan.FMainDrawStage;
    MakeDraws(second, &again);
    EXPECT_EQ(second->FStages->Count(), stages);
    EXPECT_EQ(plan.FMainDrawStage->FDrawList->Count(), 2);
}

TEST_F(DrawWizardTest, PreQualifyingDrawsAreNumberedBeforeTheQualifyingOnes)
{
    Plan.FSelectedDrawStructure = dsQualifyingThenMainDraw;
    Plan.FNumPreQualifications = 2;
    Plan.FPreQualificationType = dtElimination;
    Plan.FPreQualificationSize = 4;
    Plan.FNumQualifications = 2;
    Plan.FQualificationType = dtQualifying;
    Plan.FQualificationSize = 8;
    Plan.FQualificationEndSize = 2;
    Plan.FQualificationName = QStringLiteral("Q");
    Plan.FNumbers = true;
    Plan.FMainDrawSize = 16;
    Plan.FMainDrawStage = Event->FStages->ItemByStageType(stMainDraw);
    MakeDraws(Event, &Plan);

    ASSERT_TRUE(Plan.FPreQualificationStage && Plan.FQualificationStage);
    EXPECT_EQ(Plan.FPreQualificationStage->FStageType, stPreQualifying);
    EXPECT_EQ(Plan.FQualificationStage->FStageType, stQualifying);
    const std::vector<TDraw*> pre = DrawsOfStage(Plan.FPreQualificationStage);
    const std::vector<TDraw*> qual = DrawsOfStage(Plan.FQualificationStage);
    ASSERT_EQ(pre.size(), 2u);
    ASSERT_EQ(qual.size(), 2u);
    EXPECT_EQ(pre[0]->FName, QStringLiteral("Q 1"));
    EXPECT_EQ(pre[1]->FName, QStringLiteral("Q 2"));
    EXPECT_EQ(qual[0]->FName, QStringLiteral("Q 3"));
    EXPECT_EQ(qual[1]->FName, QStringLiteral("Q 4"));
    EXPECT_EQ(qual[0]->FDrawEndSize, 2);
    // A qualifying draw's places are left for the lottery to place: its links exist, no line uses them.
    EXPECT_EQ(qual[0]->FLinks->Count(), 4);
    EXPECT_EQ(LinkedLines(DrawsOfStage(Plan.FMainDrawStage).at(0)), 0);
}

// The plan is one transaction of the file: a save that fails part-way (here the play-off's link, after the
// groups, their rows and links are written) leaves no draw, row or link of it in the file, tells the
// tournament so that the program reads the file again, and leaves no transaction open for the next plan.
TEST_F(DrawWizardTest, APlanThatFailsPartWayLeavesNothingOfItInTheFile)
{
    const auto rowsOf = [this](const char* table) {
        TDBCommand count(&FModule.ADOConnection1);
        count.SetCommandText(QStringLiteral("select count(*) from ") + QLatin1String(table));
        return count.ExecuteScalar().toInt();
    };
    const TLinkEvent saveLink = FTournament.FOnSaveLink;
    bool failing = true;
    int groupLinks = 0;
    FTournament.FOnSaveLink = [&](TLink* link) {
        if (failing && link->FSourceDraw && link->FSourceDraw->FDrawType == dtElimination)
            throw Exception(QStringLiteral("The disk is full."));
        groupLinks += link->FSourceDraw && link->FSourceDraw->FDrawType == dtRoundRobin;
        saveLink(link);
    };
    int rolledBack = 0;
    FTournament.FOnRollbackTransaction = [&] { ++rolledBack; };
    const int stagesBefore = rowsOf("stage");
    PlanGroups(2, 3, 2, 1);
    EXPECT_THROW(MakeDraws(Event, &Plan), Exception);
    EXPECT_TRUE(Plan.FQualificationStage && Plan.FMainDrawStage) << "the plan made its stages";
    EXPECT_GT(groupLinks, 0) << "the failure came after the groups were written";
    EXPECT_EQ(rolledBack, 1);
    for (const char* table : {"draw", "playermatch", "link"})
        EXPECT_EQ(rowsOf(table), 0) << table;
    EXPECT_EQ(rowsOf("stage"), stagesBefore);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    // Read again, as the program does when told, the tournament is as before the plan.
    Reopen();
    EXPECT_EQ(FTournament.Draws->Count(), 0);
    EXPECT_EQ(FTournament.Stages->Count(), stagesBefore);

    // Inside a command's transaction of the file the command is left to undo it: the error goes on, and
    // the command's own level stays for it to end.
    TEvent* second = AddEvent(QStringLiteral("Women's Singles"));
    TEventSettings secondPlan;
    PlanGroups(secondPlan, 2, 3, 2, 1);
    rolledBack = 0;
    FModule.ADOConnection1.BeginTrans();
    EXPECT_THROW(MakeDraws(second, &secondPlan), Exception);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 1);
    FModule.ADOConnection1.RollbackTrans();
    EXPECT_EQ(rolledBack, 0);
    Reopen();

    // The next plan is written whole and committed.
    failing = false;
    TEvent* third = AddEvent(QStringLiteral("Mixed"));
    TEventSettings thirdPlan;
    PlanGroups(thirdPlan, 2, 3, 2, 1);
    MakeDraws(third, &thirdPlan);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    EXPECT_EQ(rowsOf("draw"), 3);
    int rows = 0;
    for (const TDraw* draw : *FTournament.Draws)
        if (draw->FEvent == third)
            rows += draw->FMatches->Count();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rowsOf("playermatch"), rows);
}

// A plan that asks for a draw of no lines, or for a qualifying draw that ends in more places than it has
// lines, is refused before anything is made: the tournament and the file get no draw, stage, row or link of
// it, the error says why, and the tournament read from the file again is the one in memory. A plan that can
// be made afterwards is made whole, in both.
TEST_F(DrawWizardTest, APlanOfADrawWithoutLinesIsRefusedAndLeavesNothingInTheTournamentOrTheFile)
{
    const auto fileRows = [this](const QString& sql) {
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(sql);
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).Value().toString();
        rows.sort();
        return rows;
    };
    const auto fileDraws = [&] { return fileRows(QStringLiteral("select name || ':' || drawsize from draw")); };
    const auto memoryDraws = [this] {
        QStringList draws;
        for (const TDraw* draw : *FTournament.Draws)
            draws << QStringLiteral("%1:%2").arg(draw->FName).arg(draw->FDrawSize);
        draws.sort();
        return draws;
    };
    const auto count = [this](const char* table) {
        TDBCommand command(&FModule.ADOConnection1);
        command.SetCommandText(QStringLiteral("select count(*) from ") + QLatin1String(table));
        return command.ExecuteScalar().toInt();
    };

    struct TCase {
        const char* Name;
        std::function<void(TEventSettings&)> Plan;
        const char* Error;
    };
    const auto main = [](int type, int size) {
        return [type, size](TEventSettings& plan) {
            plan.FMainDrawType = type;
            plan.FMainDrawSize = size;
        };
    };
    const std::vector<TCase> cases = {
        {"elimination of 0", main(dtElimination, 0),
         "The draws are not made: the main draw size is 0, and a draw needs at least one line."},
        {"elimination of -4", main(dtElimination, -4),
         "The draws are not made: the main draw size is -4, and a draw needs at least one line."},
        {"round robin of 0", main(dtRoundRobin, 0),
         "The draws are not made: the main draw size is 0, and a draw needs at least one line."},
        {"round robin of -3", main(dtRoundRobin, -3),
         "The draws are not made: the main draw size is -3, and a draw needs at least one line."},
        {"qualifying of 0", main(dtQualifying, 0),
         "The draws are not made: the main draw size is 0, and a draw needs at least one line."},
        {"groups of 0", [](TEventSettings& plan) { PlanGroups(plan, 2, 0, 4, 1); },
         "The draws are not made: the qualifying draw size is 0, and a draw needs at least one line."},
        {"play-off of -2", [](TEventSettings& plan) { PlanGroups(plan, 2, 3, -2, 1); },
         "The draws are not made: the main draw size is -2, and a draw needs at least one line."},
        {"pre-qualifying of 0",
         [](TEventSettings& plan) {
             PlanGroups(plan, 2, 3, 4, 1);
             plan.FNumPreQualifications = 2;
             plan.FPreQualificationType = dtRoundRobin;
             plan.FPreQualificationSize = 0;
         },
         "The draws are not made: the pre-qualifying draw size is 0, and a draw needs at least one line."},
        {"qualifying draw of 4 ending in 8",
         [](TEventSettings& plan) {
             plan.FMainDrawType = dtQualifying;
             plan.FMainDrawSize = 4;
             plan.FMainDrawEndSize = 8;
         },
         "The draws are not made: the main draw of 4 lines cannot end in 8 places."},
    };
    int rolledBack = 0;
    FTournament.FOnRollbackTransaction = [&] { ++rolledBack; };
    const int stagesBefore = FTournament.Stages->Count();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEventSettings plan;
        c.Plan(plan);
        QString error;
        try {
            MakeDraws(Event, &plan);
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error.toStdString(), c.Error);
        EXPECT_EQ(FTournament.Draws->Count(), 0);
        EXPECT_EQ(Event->FDraws->Count(), 0);
        EXPECT_EQ(FTournament.Stages->Count(), stagesBefore) << "no stage is made for a refused plan";
        EXPECT_FALSE(plan.FMainDrawStage || plan.FQualificationStage || plan.FPreQualificationStage);
        for (const char* table : {"draw", "playermatch", "link"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    }
    EXPECT_EQ(rolledBack, 0) << "nothing was begun, so nothing is undone";
    Reopen();
    EXPECT_EQ(FTournament.Draws->Count(), 0);
    EXPECT_EQ(FTournament.Stages->Count(), stagesBefore);

    // The plan the user makes next is in memory and in the file alike, before and after reading it again.
    TEvent* event = FTournament.Events->GetItem(0);
    ASSERT_NE(event, nullptr);
    PlanGroups(2, 3, 4, 1);
    MakeDraws(event, &Plan);
    EXPECT_EQ(memoryDraws(), QStringList({"Group A:3", "Group B:3", "Playoff:4"}));
    EXPECT_EQ(fileDraws(), memoryDraws());
    Reopen();
    EXPECT_EQ(memoryDraws(), QStringList({"Group A:3", "Group B:3", "Playoff:4"}));
    EXPECT_EQ(fileDraws(), memoryDraws());
}

} // namespace
