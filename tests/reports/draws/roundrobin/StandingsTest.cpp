// "Adjust Standings" and "Round Robin Results": the groups listed, manual ranks filled from the draw's first
// place, moved and cleared, and quick results set by clicking the cells of a group's grid.
#include "reports/draws/roundrobin/Standings.h"
#include "tests/reports/draws/roundrobin/RoundRobinFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class StandingsTest : public RoundRobinTest {
  protected:
    static QTreeWidget* List(QWidget& dialog, const char* name)
    {
        return dialog.findChild<QTreeWidget*>(QLatin1String(name));
    }
    static QAction* Action(QWidget& dialog, const char* name)
    {
        return dialog.findChild<QAction*>(QLatin1String(name));
    }
    // One column of the standings list, top to bottom.
    static QStringList Column(TfrmStandings& dialog, int column)
    {
        QStringList texts;
        QTreeWidget* list = List(dialog, "lvStandings");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    static void SelectLine(TfrmStandings& dialog, int index)
    {
        QTreeWidget* list = List(dialog, "lvStandings");
        list->setCurrentItem(list->topLevelItem(index));
    }
    static QList<int> ManualRanks(const TDraw* draw)
    {
        QList<int> ranks;
        for (int i = 0; i < draw->FDrawSize; ++i)
            ranks << draw->FRankingList->Get(i)->FEntryStats->FManualRanking;
        return ranks;
    }
};

// A judo category's group ("Seniors Men -60 kg Open Category - Group A") shows whole in the draw list,
// whose column is widened past its design width rather than end the name in "...".
TEST_F(StandingsTest, ALongDrawNameWidensItsColumnInsteadOfEndingInDots)
{
    Event->FName = QStringLiteral("Seniors Men -60 kg Open Category");
    Group(QStringLiteral("Group A"), 3);
    Group(QStringLiteral("Group B"), 3);
    TfrmStandings dialog;
    QTreeWidget* draws = List(dialog, "lvDraws");
    ASSERT_EQ(draws->topLevelItemCount(), 2);
    const QString name = draws->topLevelItem(0)->text(0);
    ASSERT_TRUE(name.endsWith(QStringLiteral(" - Group A"))) << name.toStdString();
    const int shown = draws->columnWidth(0);
    EXPECT_GT(shown, draws->fontMetrics().horizontalAdvance(name)) << name.toStdString();
    // As wide as the names need: fitting the column to its contents would not widen it.
    draws->resizeColumnToContents(0);
    EXPECT_GE(shown, draws->columnWidth(0)) << name.toStdString();
    // Short names keep the designed width.
    Event->FName = QStringLiteral("MS");
    TfrmStandings brief;
    EXPECT_EQ(List(brief, "lvDraws")->columnWidth(0), 180);
}

TEST_F(StandingsTest, ListsTheRoundRobinsWithTheirStateAndTheStandingsColumns)
{
    TDraw* groupA = Group(QStringLiteral("Group A"), 3);
    TDraw* groupB = Group(QStringLiteral("Group B"), 3);
    // A knock-out draw of the same event is no group.
    TDraw* knockOut = FTournament.Draws->Add();
    knockOut->FName = QStringLiteral("Final Round");
    knockOut->SetEvent(Event);
    knockOut->SetStage(MainStage);
    knockOut->FDrawType = uint8_t(dtElimination);
    knockOut->FDrawSize = 4;
    knockOut->Save();
    Beat(groupB, 1, 2);
    Beat(groupB, 1, 3);
    Beat(groupB, 2, 3);

    TfrmStandings dialog;
    QTreeWidget* draws = List(dialog, "lvDraws");
    ASSERT_EQ(draws->topLevelItemCount(), 2);
    EXPECT_EQ(draws->topLevelItem(0)->text(0), groupA->DrawName());
    EXPECT_EQ(draws->topLevelItem(0)->text(1), QStringLiteral("No"));
    EXPECT_EQ(draws->topLevelItem(1)->text(1), QStringLiteral("Yes"));
    EXPECT_EQ(draws->topLevelItem(0)->data(0, TfrmStandings::StateRole).toInt(), 0);
    EXPECT_EQ(dialog.SelectedDraw(), groupA);

    QTreeWidget* standings = List(dialog, "lvStandings");
    ASSERT_GT(FTournament.StatList->Count(), 0) << "the sport gives standings columns";
    ASSERT_EQ(standings->columnCount(), 3 + FTournament.StatList->Count());
    QTreeWidgetItem* header = standings->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("Team"));
    EXPECT_EQ(header->text(1), QStringLiteral("MR"));
    EXPECT_EQ(header->text(2), QStringLiteral("Rnk"));
    EXPECT_EQ(header->text(3), FTournament.StatList->Get(0)->FCaption);
    EXPECT_EQ(standings->columnWidth(0), 200);
    EXPECT_EQ(standings->columnWidth(3), FTournament.StatList->Get(0)->FWidth);
    EXPECT_TRUE(Action(dialog, "actCalculate")->isChecked());
    EXPECT_FALSE(Action(dialog, "actManual")->isChecked());

    // The played group in standings order with its calculated ranks and statistics; no manual ranks.
    dialog.ShowDraw(groupB);
    EXPECT_EQ(dialog.SelectedDraw(), groupB);
    EXPECT_EQ(Column(dialog, 0), (QStringList{QStringLiteral("Group B Player 01"), QStringLiteral("Group B Player 02"),
                                              QStringLiteral("Group B Player 03")}));
    EXPECT_EQ(Column(dialog, 1), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(Column(dialog, 2), (QStringList{"1", "2", "3"}));
    const int firstStat = FTournament.StatList->Get(0)->FStatID;
    EXPECT_EQ(Column(dialog, 3).first(), groupB->FRankingList->Get(0)->StandingValue(firstStat));
}

TEST_F(StandingsTest, ManualRankingStartsAtTheDrawsFirstPlaceMovesAndIsStored)
{
    TDraw* draw = Group(QStringLiteral("Places 5-8"), 4, 5);
    Beat(draw, 1, 2);
    Beat(draw, 1, 3);
    Beat(draw, 2, 3);
    const QStringList before = [&] {
        TfrmStandings dialog;
        return Column(dialog, 0);
    }();
    ScopedPrompter prompter;
    {
        TfrmStandings dialog;
        // Moving in calculated mode only points at "Manual".
        SelectLine(dialog, 1);
        dialog.MoveUp();
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_EQ(prompter->Messages[0],
                  QStringLiteral("This draw is not ranked manually.\r\nUse the button \"Manual\" to switch."));
        EXPECT_EQ(ManualRanks(draw), (QList<int>{0, 0, 0, 0}));

        // No keeps the calculated ranking and the button up.
        prompter->Answers = {mrNo};
        Action(dialog, "actManual")->trigger();
        EXPECT_EQ(prompter->Messages[1], QStringLiteral("This action will switch to manual ranking.\r\nA default order "
                                                        "will be filled in, which you need to correct.\r\nAre you sure "
                                                        "you want to switch this draw to manual rankings?"));
        EXPECT_EQ(ManualRanks(draw), (QList<int>{0, 0, 0, 0}));
        EXPECT_FALSE(Action(dialog, "actManual")->isChecked());
        EXPECT_TRUE(Action(dialog, "actCalculate")->isChecked());

        Action(dialog, "actManual")->trigger();
        EXPECT_EQ(ManualRanks(draw), (QList<int>{5, 6, 7, 8}));
        EXPECT_EQ(Column(dialog, 1), (QStringList{"5", "6", "7", "8"}));
        EXPECT_EQ(Column(dialog, 0), before);
        EXPECT_TRUE(Action(dialog, "actManual")->isChecked());
        EXPECT_EQ(List(dialog, "lvDraws")->topLevelItem(0)->data(0, TfrmStandings::StateRole).toInt(), 1);

        // Move Up swaps the two ranks; the standings are recalculated and the moved row stays selected.
        SelectLine(dialog, 1);
        TMatch* moved = dialog.SelectedRow();
        dialog.MoveUp();
        EXPECT_EQ(Column(dialog, 0), (QStringList{before[1], before[0], before[2], before[3]}));
        EXPECT_EQ(Column(dialog, 1), (QStringList{"5", "6", "7", "8"}));
        EXPECT_EQ(moved->FEntryStats->FManualRanking, 5);
        EXPECT_EQ(dialog.SelectedRow(), moved);
        // Past the ends nothing moves.
        dialog.MoveUp();
        EXPECT_EQ(Column(dialog, 0).first(), before[1]);
        SelectLine(dialog, 3);
        dialog.MoveDown();
        EXPECT_EQ(Column(dialog, 0).last(), before[3]);
        SelectLine(dialog, 2);
        dialog.MoveDown();
        EXPECT_EQ(Column(dialog, 0), (QStringList{before[1], before[0], before[3], before[2]}));
        EXPECT_EQ(prompter->Messages.size(), 3);
    }
    // The manual ranks were written to the file.
    const QString firstName = before[1];
    Reopen();
    TDraw* loaded = FTournament.Draws->GetItem(0);
    loaded->CalculateRanking();
    EXPECT_EQ(ManualRanks(loaded), (QList<int>{5, 6, 7, 8}));
    EXPECT_EQ(loaded->FRankingList->Get(0)->FEntry->Caption(false), firstName);
}

TEST_F(StandingsTest, ManualRanksOfADrawWithoutAStoredPositionStartAtOne)
{
    TDraw* draw = Group(QStringLiteral("Group A"), 3);
    draw->FPosition = 0; // as an old file may hold it
    ScopedPrompter prompter;
    TfrmStandings dialog;
    dialog.Manual();
    EXPECT_EQ(ManualRanks(draw), (QList<int>{1, 2, 3}));
}

TEST_F(StandingsTest, CalculateClearsTheManualRanksAfterAsking)
{
    TDraw* draw = Group(QStringLiteral("Group A"), 3);
    for (int i = 0; i < 3; ++i) {
        draw->FRankingList->Get(i)->FEntryStats->FManualRanking = 3 - i;
        draw->FRankingList->Get(i)->Save();
    }
    draw->CalculateRanking();
    ASSERT_FALSE(draw->IsCalculated());
    ScopedPrompter prompter;
    TfrmStandings dialog;
    EXPECT_TRUE(Action(dialog, "actManual")->isChecked());
    prompter->Answers = {mrNo};
    Action(dialog, "actCalculate")->trigger();
    EXPECT_FALSE(draw->IsCalculated());
    EXPECT_FALSE(Action(dialog, "actCalculate")->isChecked());
    Action(dialog, "actCalculate")->trigger();
    ASSERT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(prompter->Messages[1], QStringLiteral("This action will clear your manual ranking.\r\nAre you sure you "
                                                    "want to switch this draw to calculated rankings?"));
    EXPECT_EQ(ManualRanks(draw), (QList<int>{0, 0, 0}));
    EXPECT_TRUE(draw->IsCalculated());
    EXPECT_EQ(List(dialog, "lvDraws")->topLevelItem(0)->data(0, TfrmStandings::StateRole).toInt(), 0);
    // Calculate on a calculated draw asks nothing.
    Action(dialog, "actCalculate")->trigger();
    EXPECT_EQ(prompter->Messages.size(), 2);
    EXPECT_TRUE(Action(dialog, "actCalculate")->isChecked());
}

// A group of three where everybody beat one other: all three share the first place. The link of that place
// goes to a final whose first line holds the entry of the ranking row given (set there by hand, as the tie
// forwards nobody), and that final is won. Each case adjusts the standings once in a new group.
TEST_F(StandingsTest, ATiedPlaceThatHasPlayedOnStaysWithItsParticipant)
{
    const struct {
        const char* Name;
        int CarriedRow;    // the ranking row whose entry went on
        bool RankedByHand; // the group ranked by hand first, in its calculated order
        const char* Action;
        bool Refused;
    } cases[] = {
        {"Manual splits the tie with the first place to the one who went on", 0, false, "actManual", false},
        {"Manual splits the tie with the first place to another", 1, false, "actManual", true},
        {"Calculate puts the others beside the one who went on", 0, true, "actCalculate", true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDraw* group = Group(QStringLiteral("Group %1").arg(++number), 3);
        Beat(group, 1, 2);
        Beat(group, 2, 3);
        Beat(group, 3, 1);
        if (c.RankedByHand) {
            for (int i = 0; i < 3; ++i) {
                group->FRankingList->Get(i)->FEntryStats->FManualRanking = i + 1;
                group->FRankingList->Get(i)->Save();
            }
            group->CalculateRanking();
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(group->FRankingList->Get(i)->FEntryStats->FCalcRanking, 1) << "a three-way tie";
        TEntry* carried = group->FRankingList->Get(c.CarriedRow)->FEntry;

        const TMatch* final =
            WonFinalAfter(group, QStringLiteral("Final %1").arg(number), carried,
                          AddStageEntry(MainStage, QStringLiteral("Outsider %1").arg(number))->FEntry);
        ASSERT_NE(final, nullptr);

        const QList<int> ranks = ManualRanks(group);
        ScopedPrompter prompter;
        TfrmStandings dialog;
        dialog.ShowDraw(group);
        Action(dialog, c.Action)->trigger();
        if (c.Refused) {
            ASSERT_EQ(prompter->Messages.size(), 1);
            EXPECT_EQ(prompter->Messages[0], TMatch::PlayedOnMessage(final));
            EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
            EXPECT_EQ(ManualRanks(group), ranks);
            EXPECT_EQ(Action(dialog, "actManual")->isChecked(), c.RankedByHand) << "the buttons show the mode";
        } else {
            ASSERT_EQ(prompter->Messages.size(), 1) << "only the question";
            EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtConfirmation);
            EXPECT_EQ(ManualRanks(group), (QList<int>{1, 2, 3}));
            EXPECT_EQ(group->FRankingList->First()->FEntry, carried);
        }
    }
}

class RoundRobinResultsTest : public RoundRobinTest {
  protected:
    // Clicks the grid cell of the line and column with the mouse button.
    static void Click(TOrvaneDraw* view, const TDraw* draw, int line, int column,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        TMatch* cell = nullptr;
        for (TMatch* m : *draw->FMatches)
            if (m->FPlanning == line * 1000 + column)
                cell = m;
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(view->SelectMatch(cell));
        ASSERT_TRUE(view->OnMouseDown);
        view->OnMouseDown(view, button, Qt::NoModifier, 0, 0);
    }
};

TEST_F(RoundRobinResultsTest, ClickingACellSetsTheWinnerAndAsksBeforeOverwriting)
{
    TDraw* draw = Group(QStringLiteral("Group A"), 4);
    TOrvaneDraw* view = ViewOf(draw);
    ASSERT_NE(view, nullptr);
    TMatch* match = MatchOf(draw, 1, 3);
    ASSERT_NE(match, nullptr);
    ScopedPrompter prompter;
    {
        TfrmRoundRobinResults dialog;
        dialog.SetOrvaneDraw(view);
        auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("pcDraws"));
        ASSERT_EQ(pages->count(), 1);
        EXPECT_EQ(pages->tabText(0), view->TabName().replace(QLatin1Char('&'), QStringLiteral("&&")));
        EXPECT_EQ(view->parentWidget(), pages->widget(0));
        // The standings commands do nothing here.
        for (const char* name : {"actCalculate", "actManual", "actMoveUp", "actMoveDown"})
            EXPECT_FALSE(dialog.findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;

        // Other buttons are ignored.
        Click(view, draw, 3, 1, Qt::RightButton);
        EXPECT_EQ(match->FWinner, wnNone);

        // The mirrored cell (3, 1) plays on the real match of lines 1 and 3: line 3 wins 1-0.
        Click(view, draw, 3, 1);
        EXPECT_EQ(match->FWinner, match->FSource2->FPlanning == 3000 ? wnSide2 : wnSide1);
        const int winnerSide = match->FWinner;
        EXPECT_EQ(match->FScores.Get(1, winnerSide), 1);
        EXPECT_EQ(match->FScores.Get(1, 3 - winnerSide), 0);
        EXPECT_EQ(match->GetReverseMatch()->FWinner, 3 - winnerSide);
        EXPECT_TRUE(prompter->Messages.isEmpty());
        // The same cell again changes nothing and asks nothing.
        Click(view, draw, 3, 1);
        EXPECT_TRUE(prompter->Messages.isEmpty());

        // (1, 3) would give it to line 1: asked first, No keeps the result.
        const QString score = match->GetScore();
        prompter->Answers = {mrNo};
        Click(view, draw, 1, 3);
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_EQ(prompter->Messages[0],
                  QStringLiteral("This match has a result of %1.\r\nAre you sure you want to overwrite this result?")
                      .arg(score));
        EXPECT_EQ(match->FWinner, winnerSide);
        Click(view, draw, 1, 3);
        EXPECT_EQ(match->FWinner, 3 - winnerSide);
        // The overwritten result leaves one set only.
        EXPECT_EQ(match->FScores.Get(1, 3 - winnerSide), 1);
        EXPECT_EQ(match->FScores.Get(2, 1) + match->FScores.Get(2, 2), 0);
    }
    // The dialog let go of the view, which its draw still holds, and of its mouse.
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_FALSE(view->OnMouseDown);
    EXPECT_EQ(ViewOf(draw), view);
}

// Once the group's winner has played on in the draw its first place feeds, a click that would turn a group
// result is refused with that later match named, before the question about overwriting, and nothing changes.
TEST_F(RoundRobinResultsTest, AClickDoesNotTurnAResultOnceTheGroupsPlaceHasPlayedOn)
{
    TDraw* group = Group(QStringLiteral("Group A"), 3);
    TOrvaneDraw* view = ViewOf(group);
    ASSERT_NE(view, nullptr);
    Beat(group, 1, 2);
    Beat(group, 1, 3);
    Beat(group, 2, 3);
    const TMatch* final = WonFinalAfter(group, QStringLiteral("Final"), group->EntryMatchByLineNr(1)->FEntry,
                                        group->EntryMatchByLineNr(2)->FEntry);
    ASSERT_NE(final, nullptr);

    TMatch* match = MatchOf(group, 1, 2);
    const int winner = match->FWinner;
    const QString score = match->GetScore();
    ScopedPrompter prompter;
    TfrmRoundRobinResults dialog;
    dialog.SetOrvaneDraw(view);
    Click(view, group, 2, 1);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], TMatch::PlayedOnMessage(final));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
    EXPECT_EQ(match->FWinner, winner);
    EXPECT_EQ(match->GetScore(), score);
    EXPECT_EQ(final->FWinner, wnSide1);
    EXPECT_EQ(final->FEntry, group->EntryMatchByLineNr(1)->FEntry);
}

TEST_F(RoundRobinResultsTest, AFinishedGroupWithTiesWarns)
{
    TDraw* draw = Group(QStringLiteral("Group A"), 3);
    TOrvaneDraw* view = ViewOf(draw);
    ASSERT_NE(view, nullptr);
    ScopedPrompter prompter;
    TfrmRoundRobinResults dialog;
    dialog.SetOrvaneDraw(view);
    // 1 beats 2, 2 beats 3, 3 beats 1: everybody one win.
    Click(view, draw, 1, 2);
    Click(view, draw, 2, 3);
    EXPECT_TRUE(prompter->Messages.isEmpty()) << "not finished yet";
    Click(view, draw, 3, 1);
    ASSERT_TRUE(draw->Ready());
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0],
              QStringLiteral("This round robin group is finished and some players/teams are tied."));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtWarning);
}

} // namespace
