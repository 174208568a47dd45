// A game that its sport cannot end with, typed into the match dialog of a group match: OK asks about that game
// by its number, as an impossible tennis set is asked about; No leaves the file and the standings as they were,
// and only Yes stores it. Games that end as the sport ends them go in without a question. One group per rule:
// two clear points (squash, table tennis, pickleball), a cap (badminton), first to the number of legs (darts).
#include "tests/app/ScoreEntryWindow.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

const char* const GroupSurnames[] = {"Abbott", "Bishop", "Carver", "Dalton"};

// The file's scoring format: sets, the custom score, the set type of every set.
struct TGroupFormat {
    int NumSets;
    int Score;
    int SetType;
};

} // namespace

class ImpossibleGamesTest : public TScoreEntryWindowTest {
  protected:
    // A new file of the sport and format with one group of four made by the program's draw making.
    void OpenGroup(TSport sport, const TGroupFormat& format)
    {
        ASSERT_NO_FATAL_FAILURE(OpenScoringFile("games", std::nullopt, sport,
                                                {format.NumSets, format.Score, format.SetType, format.SetType}));
        const TSinglesDraw made = MakeSinglesDraw(FTournament, QStringLiteral("Singles"), QStringLiteral("Group"),
                                                  dcRoundRobin, 4, GroupSurnames, std::nullopt);
        TStage* stage = made.Main;
        ASSERT_EQ(stage->FDrawList->Count(), 1);
        FDrawID = stage->FDrawList->GetDraw(0)->ID();
        ASSERT_NO_FATAL_FAILURE(ReadFileAgain());
        ASSERT_EQ(GroupMatches().size(), 6u);
    }

    TDraw* Group() const { return FTournament.Draws->ItemByID(FDrawID); }

    std::vector<TMatch*> GroupMatches() const
    {
        std::vector<TMatch*> matches;
        if (const TDraw* draw = Group())
            for (TMatch* m : *draw->FMatches)
                if (BothPlayersKnown(m))
                    matches.push_back(m);
        return matches;
    }

    // Keys as typed, Tab between the cells, then OK clicked; whether the dialog closed.
    static bool TypeAndClickOk(TfrmMatchProperties* dialog, const char* keys)
    {
        TypeKeys(QString::fromLatin1(keys));
        ClickOk(dialog);
        return !dialog->isVisible();
    }

    // The games the file holds for the match, "11-9 12-10", and its winner.
    QString Stored(const TMatch* m) const
    {
        const QStringList values = MatchColumns(m, 5, {QStringLiteral("team1set%1"), QStringLiteral("team2set%1")},
                                                {QStringLiteral("ifnull(winner, 0)")});
        if (values.isEmpty())
            return QStringLiteral("no row");
        QStringList games;
        for (int set = 0; set < 5; ++set)
            if (values[set * 2] != QLatin1String("0") || values[set * 2 + 1] != QLatin1String("0"))
                games << values[set * 2] + QLatin1Char('-') + values[set * 2 + 1];
        return games.join(QLatin1Char(' ')) + QStringLiteral(" winner ") + values.last();
    }

    // The standings' counts of the group's lines: "played won drawn" per line.
    QStringList Standings() const
    {
        TDraw* draw = Group();
        draw->CalculateRanking();
        TMatchList lines;
        draw->GetRoundRobinEntryMatches(&lines);
        QStringList counts;
        for (const TMatch* line : lines)
            counts << QStringLiteral("%1 %2 %3")
                          .arg(line->FEntryStats->FNumPlayed)
                          .arg(line->FEntryStats->FMatchesWon)
                          .arg(line->FEntryStats->FMatchesDraw);
        return counts;
    }

    QStringList FileRows() const { return TableRows(FFile, {"playermatch"}); }

    int FDrawID = 0;
};

// Each group's scores typed into its matches: the games questioned are named and nothing else is; No keeps the
// dialog open and the file unchanged, Yes then stores the games as typed; a possible score goes in at once.
TEST_F(ImpossibleGamesTest, AGameTheSportCannotEndWithIsQuestionedByItsNumber)
{
    const struct {
        const char* what;
        TSport sport;
        TGroupFormat format;
        std::vector<std::tuple<const char*, std::vector<int>, const char*>> typed; // keys, games asked, stored
    } groups[] = {
        {"squash Par 11",
         spSquash,
         {5, 11, 0},
         {{"11\t10\t11\t5\t11\t5", {1}, "11-10 11-5 11-5 winner 1"},
          {"11\t5\t12\t11\t11\t5", {2}, "11-5 12-11 11-5 winner 1"},
          {"11\t9\t12\t10\t15\t13", {}, "11-9 12-10 15-13 winner 1"}}},
        {"table tennis Game to 11", spTableTennis, {5, 11, 0}, {{"11\t10\t11\t5\t11\t5", {1}, "11-10 11-5 11-5 winner 1"}}},
        {"pickleball 11 Points",
         spPickleball,
         {3, 11, 1601},
         {{"12\t11\t11\t5", {1}, "12-11 11-5 winner 1"}, {"11\t9\t13\t11", {}, "11-9 13-11 winner 1"}}},
        {"pickleball Standard",
         spPickleball,
         {3, 11, 0},
         {{"11\t10\t9\t5", {1, 2}, "11-10 9-5 winner 1"}, {"11\t9\t13\t11", {}, "11-9 13-11 winner 1"}}},
        {"badminton 21 points (30)",
         spBadminton,
         {3, 21, 0},
         {{"31\t29\t21\t5", {1}, "31-29 21-5 winner 1"}, {"30\t29\t21\t19", {}, "30-29 21-19 winner 1"}}},
        {"darts Custom, score 3",
         spDarts,
         {1, 3, 999},
         {{"4\t1", {1}, "4-1 winner 1"}, {"2\t1", {1}, "2-1 winner 1"}, {"3\t1", {}, "3-1 winner 1"}}},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.what);
        OpenGroup(group.sport, group.format);
        if (HasFatalFailure())
            return;
        const std::vector<TMatch*> matches = GroupMatches();
        size_t next = 0;
        for (const auto& [keys, asked, stored] : group.typed) {
            SCOPED_TRACE(QString::fromLatin1(keys).replace(QLatin1Char('\t'), QLatin1String(" Tab ")).toStdString());
            TMatch* m = matches.at(next++);
            FPrompter->Messages.clear();
            const QStringList before = FileRows();
            ASSERT_TRUE(InDialog(m, [&](TfrmMatchProperties* dialog) {
                if (asked.empty()) {
                    EXPECT_TRUE(TypeAndClickOk(dialog, keys));
                    return;
                }
                FPrompter->Answers.push_back(mrNo);
                EXPECT_FALSE(TypeAndClickOk(dialog, keys)) << "No closed the dialog";
                EXPECT_TRUE(FileRows() == before) << "No stored the result";
                ASSERT_EQ(FPrompter->Messages.size(), 1);
                const QString question = FPrompter->Messages.front();
                for (int game = 1; game <= 5; ++game) {
                    const bool named = std::find(asked.begin(), asked.end(), game) != asked.end();
                    EXPECT_EQ(question.contains(QStringLiteral("Please check the score in game %1.").arg(game)), named)
                        << "game " << game << " in " << question.toStdString();
                }
                ClickOk(dialog);
                EXPECT_FALSE(dialog->isVisible()) << "Yes did not store";
            }));
            EXPECT_EQ(FPrompter->Messages.size(), asked.empty() ? 0 : 2) << FPrompter->Messages.join('|').toStdString();
            EXPECT_EQ(Stored(m), QString::fromLatin1(stored));
        }
    }
}

// A darts group played first to 3 legs: a drawn 3-3 and a 4-1 are asked about and, answered No, leave the
// standings as they were; 3-1 counts at once; a 3-3 kept with Yes is stored without a winner and counts as no
// drawn match.
TEST_F(ImpossibleGamesTest, TheStandingsNeverCountAnImpossibleScoreSilently)
{
    OpenGroup(spDarts, {1, 3, 999});
    if (HasFatalFailure())
        return;
    const std::vector<TMatch*> matches = GroupMatches();
    const QStringList unplayed = Standings();
    ASSERT_EQ(unplayed, QStringList({"0 0 0", "0 0 0", "0 0 0", "0 0 0"}));
    for (const char* keys : {"3\t3", "4\t1"}) {
        SCOPED_TRACE(keys);
        FPrompter->Messages.clear();
        FPrompter->Answers.push_back(mrNo);
        ASSERT_TRUE(InDialog(matches.at(0), [&](TfrmMatchProperties* dialog) {
            EXPECT_FALSE(TypeAndClickOk(dialog, keys));
            dialog->reject();
        }));
        ASSERT_EQ(FPrompter->Messages.size(), 1);
        EXPECT_TRUE(FPrompter->Messages.front().contains(QStringLiteral("Please check the score in game 1.")));
        EXPECT_EQ(Standings(), unplayed);
    }
    ASSERT_TRUE(InDialog(matches.at(0), [&](TfrmMatchProperties* dialog) { EXPECT_TRUE(TypeAndClickOk(dialog, "3\t1")); }));
    int played = 0, won = 0;
    for (const QString& line : Standings()) {
        played += line.section(QLatin1Char(' '), 0, 0).toInt();
        won += line.section(QLatin1Char(' '), 1, 1).toInt();
    }
    EXPECT_EQ(played, 2);
    EXPECT_EQ(won, 1);
    const QStringList afterThreeOne = Standings();
    FPrompter->Messages.clear();
    ASSERT_TRUE(InDialog(matches.at(1), [&](TfrmMatchProperties* dialog) { EXPECT_TRUE(TypeAndClickOk(dialog, "3\t3")); }));
    ASSERT_GE(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.front().contains(QStringLiteral("Please check the score in game 1.")));
    // The referee who keeps a level score gives it no winner: it is no drawn match of the standings.
    EXPECT_EQ(Stored(matches.at(1)), QStringLiteral("3-3 winner 0"));
    EXPECT_EQ(Standings(), afterThreeOne);
}
