// The draw properties dialog: its dependent lists, the checks and questions of an apply, and the draw
// adapted in place or rebuilt with the rows fed by its links kept on their places.
#include "draws/ui/DrawProperties.h"
#include "draws/ui/LotteryWizardParts.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString TypeQuestion = QStringLiteral(
    "You are about to change the type of this draw.\r\nThis will result in an empty new draw.\r\nAre you sure you "
    "want to continue?");
const QString SizeQuestion = QStringLiteral(
    "You are about to change the size of this draw.\r\nThis will result in an empty new draw.\r\nAre you sure you "
    "want to continue?");
const QString CombinationRefused =
    QStringLiteral("The combination of playoffsize and consolation you have selected is not possible.");

class DrawPropertiesTest : public LotteryWizardTest {
  protected:
    TDraw* MakeRoundRobin(int size, const QString& name)
    {
        TEventSettings plan;
        plan.FMainDrawType = dtRoundRobin;
        plan.FMainDrawSize = size;
        plan.FMainDrawName = name;
        plan.FMainDrawStage = Main;
        MakeDraws(Event, &plan);
        return Main->FDrawList->GetDraw(Main->FDrawList->Count() - 1);
    }
    static void Select(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    static QStringList Texts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

TEST_F(DrawPropertiesTest, TheListsFollowTypeSizeAndConsolation)
{
    TDraw* draw = MakeDraw(Main, 32);
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    EXPECT_EQ(dialog.edtName->text(), QStringLiteral("Main"));
    EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("32"));
    EXPECT_EQ(Texts(dialog.cbPlayoffSize),
              (QStringList{"<None>", "3-4", "3-4, 5-8", "3-4, 5-8, 9-16", "3-4, 5-8, 9-16, 17-32"}));
    EXPECT_TRUE(dialog.cbConsolation->isEnabled());
    EXPECT_FALSE(dialog.cbDrawRounds->isVisibleTo(&dialog));

    Select(dialog.cbConsolation, QStringLiteral("Full Feed-In"));
    EXPECT_TRUE(dialog.cbLastFeedIn->isEnabled());
    EXPECT_EQ(dialog.cbLastFeedIn->currentText(), QStringLiteral("QF"));
    Select(dialog.cbConsolation, QStringLiteral("<None>"));
    EXPECT_FALSE(dialog.cbLastFeedIn->isEnabled());
    EXPECT_EQ(dialog.cbLastFeedIn->currentIndex(), 0);

    Select(dialog.cbSize, QStringLiteral("4"));
    EXPECT_FALSE(dialog.cbConsolation->isEnabled());
    EXPECT_EQ(Texts(dialog.cbPlayoffSize), (QStringList{"<None>", "3-4"}));

    Select(dialog.cbType, QStringLiteral("Qualifying Draw"));
    Select(dialog.cbSize, QStringLiteral("32 > 8"));
    EXPECT_EQ(TfrmDrawProperties::EndSizeOf(dialog.cbSize->currentText()), 8);
    EXPECT_EQ(Texts(dialog.cbPlayoffSize), (QStringList{"<None>", "Top 16", "Top 32"}));

    Select(dialog.cbType, QStringLiteral("Round Robin"));
    EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("5"));
    EXPECT_FALSE(dialog.cbPlayoffSize->isEnabled());
    EXPECT_FALSE(dialog.cbConsolationPlayoffSize->isEnabled());
}

TEST_F(DrawPropertiesTest, AnImpossiblePlayoffAndConsolationIsRefusedWhileAPossibleOneIsStored)
{
    TDraw* draw = MakeDraw(Main, 16);
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    Select(dialog.cbConsolation, QStringLiteral("First Match"));
    Select(dialog.cbPlayoffSize, QStringLiteral("3-4, 5-8"));
    EXPECT_FALSE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{CombinationRefused});
    EXPECT_EQ(draw->FConsolation, ctNone);
    EXPECT_FALSE(dialog.ConsolationChanged);

    Select(dialog.cbPlayoffSize, QStringLiteral("3-4"));
    EXPECT_TRUE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages.size(), 1) << "a draw without a consolation asks nothing";
    EXPECT_EQ(draw->FConsolation, ctFirstMatch);
    EXPECT_EQ(draw->FPlayOffSize, 4);
    EXPECT_TRUE(dialog.ConsolationChanged);
    bool consolationRows = false;
    for (const TMatch* row : *draw->FMatches)
        consolationRows = consolationRows || row->FPlanning > lottery_wizard::ConsolationPlanning;
    EXPECT_TRUE(consolationRows);
}

TEST_F(DrawPropertiesTest, ARoundRobinIsResizedWithoutAQuestionAndAnEliminationRebuiltAfterOne)
{
    TDraw* group = MakeRoundRobin(6, QStringLiteral("Group"));
    const int groupRows = group->FMatches->Count();
    {
        TfrmDrawProperties dialog;
        dialog.SetDraw(group);
        EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("6"));
        Select(dialog.cbSize, QStringLiteral("8"));
        EXPECT_TRUE(dialog.ApplyDraw());
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_EQ(group->FDrawSize, 8);
    EXPECT_GT(group->FMatches->Count(), groupRows);
    EXPECT_TRUE(group->EntryMatchByLineNr(8));

    TDraw* main = MakeDraw(Main, 16);
    TStageEntry* placed = AddStageEntry(Main, QStringLiteral("Placed"));
    main->EntryMatchByLineNr(1)->SetEntry(placed->FEntry);
    main->EntryMatchByLineNr(1)->Save();
    TfrmDrawProperties dialog;
    dialog.SetDraw(main);
    Select(dialog.cbSize, QStringLiteral("32"));
    EXPECT_TRUE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{SizeQuestion});
    EXPECT_EQ(main->FDrawSize, 32);
    ASSERT_TRUE(main->EntryMatchByLineNr(32));
    EXPECT_FALSE(EntryOnLine(main, 1)) << "the rebuilt draw is empty";
}

TEST_F(DrawPropertiesTest, ATypeChangeAnsweredNoChangesNothingNotEvenTheName)
{
    TDraw* draw = MakeDraw(Main, 8);
    const int rows = draw->FMatches->Count();
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    dialog.edtName->setText(QStringLiteral("Renamed"));
    Select(dialog.cbType, QStringLiteral("Round Robin"));
    FPrompter->Answers = {mrNo};
    EXPECT_FALSE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{TypeQuestion});
    EXPECT_EQ(draw->FName, QStringLiteral("Main"));
    EXPECT_EQ(draw->FDrawType, dtElimination);
    EXPECT_EQ(draw->FMatches->Count(), rows);

    dialog.edtName->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages.last(), QStringLiteral("Please enter a name for this draw"));
}

TEST_F(DrawPropertiesTest, RowsFedByARebuiltDrawTakeItsNewLinkForTheSamePlace)
{
    TDraw* group = MakeRoundRobin(4, QStringLiteral("Group"));
    TDraw* main = MakeDraw(Main, 4, ctNone, QStringLiteral("Final"));
    ASSERT_EQ(group->FLinks->Count(), 4);
    TMatch* fed = main->EntryMatchByLineNr(1);
    fed->SetLink(group->FLinks->FindRanking(2));
    fed->Save();

    TfrmDrawProperties dialog;
    dialog.SetDraw(group);
    Select(dialog.cbType, QStringLiteral("Round Robin - Home and Away"));
    Select(dialog.cbSize, QStringLiteral("4"));
    EXPECT_TRUE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{TypeQuestion});
    EXPECT_EQ(group->FDrawType, dtRoundRobinHomeAndAway);
    ASSERT_TRUE(fed->FLink);
    EXPECT_EQ(fed->FLink->FSourceDraw, group);
    EXPECT_EQ(fed->FLink->FSourceRanking, 2);
    EXPECT_TRUE(group->FLinks->IndexOf(fed->FLink) >= 0);
}

} // namespace
