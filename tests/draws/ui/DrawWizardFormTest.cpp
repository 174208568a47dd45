// The draw wizard for one event: the structures offered, the route through the pages with their checks,
// the collected plan's summary and the draws made at Finish.
#include "draws/ui/DrawWizardForm.h"
#include "database/DatamodSettings.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Drives the draw wizard by calling its own Next and Back handlers, with ActivePage and the
// widgets read after each step to follow the route. OpenWizard hands out a fresh wizard on the
// fixture's event, and ToMainPage shortens the way for tests that begin at the main-draw page.
// What the wizard offers depends on the tournament's sport, its organisation and the event's
// entries, so the tests set these before opening it. Refusals arrive as texts in
// FPrompter->Messages and leave the wizard on the same page, which is why the checks look at both.
// The last test goes on through Finish and inspects the stages, draws, links and stored settings
// that result.
class DrawWizardFormTest : public LotteryWizardTest {
  protected:
    // Tests here change the organisation and the sport, and both decide which structures the
    // wizard offers. They are put back to 0 and tennis before the base class tears down, so no
    // later test starts from 17 or badminton.
    void TearDown() override
    {
        FTournament.FOrganization = 0;
        FTournament.FSport = spTennis;
        LotteryWizardTest::TearDown();
    }

    // Returned as an owning pointer so that a loop over cases gets a new wizard each time, with no
    // page, selection or plan carried over from the case before.
    std::unique_ptr<TfrmDrawWizard> OpenWizard()
    {
        auto wizard = std::make_unique<TfrmDrawWizard>();
        wizard->SetEvent(Event);
        return wizard;
    }

    // From the structure page to the main-draw page of the structure.
    static void ToMainPage(TfrmDrawWizard& wizard, int structure)
    {
        wizard.SelectStructure(structure);
        wizard.btnNextClick();
        // The number of pages before the main draw differs per structure, so Next is pressed until
        // it is reached. The comparison relies on the page constants being in route order, and it
        // ends the loop if the main draw was passed. The pages on the way must accept their
        // defaults, because a refused Next leaves ActivePage unchanged.
        while (wizard.ActivePage() != TfrmDrawWizard::pgMainDraw && wizard.ActivePage() < TfrmDrawWizard::pgMainDraw)
            wizard.btnNextClick();
    }

    // Reads top-level rows in the order shown, so a comparison with a literal list checks the
    // sorting as well as the texts. Child rows are not visited.
    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

    // The entries go into the main stage, which is where the proposed draw size is taken from.
    void AddEntries(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddStageEntry(Main, QStringLiteral("Player %1").arg(i));
    }
};

TEST_F(DrawWizardFormTest, TheStructuresFollowOrganisationAndSport)
{
    // The structure numbers are compared in order, not as a set. Organisation 17 gets 20 between 4
    // and 7 and loses 3, 5, 6, 9 and 12, while badminton appends 19 and 21 to the list that tennis
    // has.
    const struct {
        int Organization;
        int Sport;
        QList<int> Structures;
    } cases[] = {
        {17, spTennis, {0, 1, 2, 4, 20, 7, 8, 10}},
        {0, spTennis, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
        {0, spBadminton, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 19, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Organization);
        FTournament.FOrganization = c.Organization;
        FTournament.FSport = TSport(c.Sport);
        auto wizard = OpenWizard();
        EXPECT_EQ(wizard->Structures(), c.Structures);
        // isHidden tells whether the button itself was hidden. isVisible would not do here, since
        // it is also false while the window around the button is not shown.
        EXPECT_EQ(!wizard->RadioButton6->isHidden(), c.Organization != 17);
    }
}

TEST_F(DrawWizardFormTest, AnEliminationOfFourSkipsTheConsolationPageAndOneOfEightShowsIt)
{
    // The two sizes lie on either side of the boundary: from the main-draw page, 4 goes straight
    // to the layout page and 8 stops at the consolation page first.
    for (const int size : {4, 8}) {
        SCOPED_TRACE(size);
        auto wizard = OpenWizard();
        ToMainPage(*wizard, dsElimination);
        ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
        EXPECT_EQ(wizard->edtMainDrawName->text(), Event->FullName());
        // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) clears the
        // box, so the size has to be one that the page offers.
        wizard->cbMainDrawSize->setCurrentIndex(wizard->cbMainDrawSize->findText(QString::number(size)));
        wizard->btnNextClick();
        EXPECT_EQ(wizard->ActivePage(), size == 4 ? TfrmDrawWizard::pgLayout : TfrmDrawWizard::pgConsolation);
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

// "Last feed-in:" offers only the rounds of the main draw; the round chosen stays chosen while the draw has
// it, and a smaller draw starts at its own first round, which the plan then keeps as it is.
TEST_F(DrawWizardFormTest, TheLastFeedInOffersOnlyTheRoundsOfTheMainDraw)
{
    // The first four rows check the list and its starting choice; at 64 the choice starts at R32
    // although R64 is offered. The last two go back from 32. Picking 4, the semi-final, survives
    // the change to 16, whereas picking 32 cannot survive the change to 8, so the choice falls to
    // QF.
    const struct {
        int Size;
        int Pick; // the round picked before going back to a smaller draw, 0 for none
        int BackTo;
        QStringList Offered;
        QString Chosen;
    } cases[] = {
        {8, 0, 0, {"QF", "SF", "Final"}, "QF"},
        {16, 0, 0, {"R16", "QF", "SF", "Final"}, "R16"},
        {32, 0, 0, {"R32", "R16", "QF", "SF", "Final"}, "R32"},
        {64, 0, 0, {"R64", "R32", "R16", "QF", "SF", "Final"}, "R32"},
        {32, 4, 16, {"R16", "QF", "SF", "Final"}, "SF"},
        {32, 32, 8, {"QF", "SF", "Final"}, "QF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        auto wizard = OpenWizard();
        ToMainPage(*wizard, dsElimination);
        wizard->cbMainDrawSize->setCurrentIndex(wizard->cbMainDrawSize->findText(QString::number(c.Size)));
        wizard->btnNextClick();
        ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgConsolation);
        if (c.Pick > 0) {
            // The items carry the round's size as their data, so 4 finds "SF" and 32 finds "R32"
            // whatever their position in the list.
            wizard->cbLastFeedIn->setCurrentIndex(wizard->cbLastFeedIn->findData(c.Pick));
            // The size is changed by really going back a page, because it is the second arrival at
            // the consolation page that has to refit the list while keeping the choice.
            wizard->btnBackClick();
            ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
            wizard->cbMainDrawSize->setCurrentIndex(wizard->cbMainDrawSize->findText(QString::number(c.BackTo)));
            wizard->btnNextClick();
            ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgConsolation);
        }
        QStringList offered;
        for (int i = 0; i < wizard->cbLastFeedIn->count(); ++i)
            offered << wizard->cbLastFeedIn->itemText(i);
        EXPECT_EQ(offered, c.Offered);
        EXPECT_EQ(wizard->cbLastFeedIn->currentText(), c.Chosen);
        // "Full Feed In" reads the round from the list.
        wizard->RadioButton4->setChecked(true);
        EXPECT_TRUE(wizard->cbLastFeedIn->isEnabled());
    }
}

TEST_F(DrawWizardFormTest, TheProposedEliminationFollowsTheMainDrawsEntries)
{
    // Nine is one more than a draw of 8 can hold, so the proposal has to step up to 16.
    AddEntries(9);
    auto wizard = OpenWizard();
    ToMainPage(*wizard, dsElimination);
    EXPECT_EQ(wizard->cbMainDrawSize->currentText(), QStringLiteral("16"));
    // The combo box stores the stage as a void pointer in its item data, so both sides are
    // compared as void pointers.
    EXPECT_EQ(wizard->cbMainStage->currentData().value<void*>(), static_cast<void*>(Main));
}

TEST_F(DrawWizardFormTest, FirstMatchWithAPlayoffOfHalfTheDrawIsRefused)
{
    auto wizard = OpenWizard();
    ToMainPage(*wizard, dsElimination);
    wizard->cbMainDrawSize->setCurrentIndex(wizard->cbMainDrawSize->findText(QStringLiteral("16")));
    // Eight is half of the 16 chosen above. This playoff stays set for the whole test, so the
    // consolation button alone decides between refusal and passage.
    wizard->cbPlayoffSize->setCurrentIndex(wizard->cbPlayoffSize->findData(8));
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgConsolation);
    wizard->RadioButton3->setChecked(true);
    wizard->btnNextClick();
    EXPECT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgConsolation);
    // Comparing the whole list proves that exactly one message was given by the refused Next.
    EXPECT_EQ(FPrompter->Messages,
              QStringList{
                  QStringLiteral("The combination of playoffsize and consolation you have selected is not possible.")});
    // Another consolation with the same two sizes passes, which shows that the combination was
    // refused and not the playoff size itself.
    wizard->RadioButton2->setChecked(true);
    wizard->btnNextClick();
    EXPECT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgLayout);
}

TEST_F(DrawWizardFormTest, GroupsAndPlayoffMayNotShareARealStageButMayBothBeNew)
{
    auto wizard = OpenWizard();
    wizard->SelectStructure(dsGroupsEliminationPlayoff);
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgQualification);
    // The group stage starts out as the existing main stage, so choosing that same stage for the
    // playoff further on is enough to cause the clash.
    EXPECT_EQ(wizard->cbGroupStage->currentData().value<void*>(), static_cast<void*>(Main));
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgLinks);
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
    wizard->cbMainStage->setCurrentIndex(wizard->cbMainStage->findData(QVariant::fromValue(static_cast<void*>(Main))));
    wizard->btnNextClick();
    EXPECT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("Your group stage and play-off stage cannot be the same.")});
    wizard->btnBackClick();
    EXPECT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgLinks);
    // This second Back goes from the links page to the qualification page, where the group stage
    // can be changed. The two Next presses below retrace links and main draw.
    wizard->btnBackClick();
    wizard->cbGroupStage->setCurrentIndex(0);
    wizard->btnNextClick();
    wizard->btnNextClick();
    // Index 0 is the new stage in both boxes. The two choices are then equal as well, yet they
    // stand for two stages still to be made, so the check has to let them through.
    wizard->cbMainStage->setCurrentIndex(0);
    wizard->btnNextClick();
    EXPECT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgLayout);
}

TEST_F(DrawWizardFormTest, BackFromTheMainPageOfADoubleEliminationGoesToTheStructures)
{
    FTournament.FSport = spBadminton;
    auto wizard = OpenWizard();
    ToMainPage(*wizard, dsDoubleElimination);
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
    // One Back must reach the structures directly, whatever pages Next passed on the way here.
    // That is the first page, so Back is disabled there.
    wizard->btnBackClick();
    EXPECT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgDrawType);
    EXPECT_FALSE(wizard->btnBack->isEnabled());
}

TEST_F(DrawWizardFormTest, RoundRobinWithPlayoffsSummarisesTwoGroupsAndAQualifyingPlayoff)
{
    auto wizard = OpenWizard();
    wizard->SelectStructure(dsRoundRobinWithPlayoffs);
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgQualification);
    wizard->cbGroupStage->setCurrentIndex(0);
    // This structure goes from the groups straight to the main draw. The groups with an
    // elimination playoff have a links page in between.
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
    // The text holds two sizes: 8 players start and 4 remain. The plan below takes them apart into
    // FMainDrawSize 8 and FMainDrawEndSize 4, with dtQualifying as the type because the draw stops
    // before a single winner.
    wizard->cbMainDrawSize->setCurrentIndex(wizard->cbMainDrawSize->findText(QStringLiteral("8 > 4")));
    wizard->cbMainStage->setCurrentIndex(0);
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgLayout);
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgDrawList);
    EXPECT_EQ(wizard->btnNext->text(), QStringLiteral("Finish"));
    EXPECT_EQ(Column(wizard->lvDraw, 0), (QStringList{"Group A", "Group B", Event->FullName()}));
    EXPECT_EQ(Column(wizard->lvDraw, 2), (QStringList{"4", "4", "8 > 4"}));
    EXPECT_EQ(Column(wizard->lvDraw, 3), (QStringList{"<New Stage>", "<New Stage>", "<New Stage>"}));
    // A reference into the wizard's own plan, valid while the wizard lives. Its figures agree with
    // each other: 2 groups of 4 give the 8 who start the playoff.
    const TEventSettings& plan = *wizard->EventSettings;
    EXPECT_EQ(plan.FNumQualifications, 2);
    EXPECT_EQ(plan.FQualificationSize, 4);
    EXPECT_EQ(plan.FMainDrawType, dtQualifying);
    EXPECT_EQ(plan.FMainDrawSize, 8);
    EXPECT_EQ(plan.FMainDrawEndSize, 4);
}

TEST_F(DrawWizardFormTest, GroupsWithAnEliminationPlayoffDrivenToFinishMakeTheirStagesAndStoreTheLinks)
{
    auto wizard = OpenWizard();
    wizard->SelectStructure(dsGroupsEliminationPlayoff);
    wizard->btnNextClick();
    wizard->cbGroupStage->setCurrentIndex(0);
    // Four groups with two going through from each make 8 places, the size that the main-draw page
    // has to propose further down.
    wizard->edtNumGroups->setValue(4);
    wizard->btnNextClick();
    wizard->rbLink2PerGroup->setChecked(true);
    wizard->chkSetupLinks->setChecked(true);
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
    EXPECT_EQ(wizard->cbMainDrawSize->currentText(), QStringLiteral("8")) << "two of four groups";
    wizard->cbMainStage->setCurrentIndex(0);
    wizard->btnNextClick();
    wizard->btnNextClick();
    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgDrawList);
    // On the draw list this same button reads Finish, so this press makes the draws and closes the
    // wizard as accepted.
    wizard->btnNextClick();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();

    // Both stages were chosen as new, so there is no pointer to them beforehand and they are
    // looked up by type on the event.
    const TStage* groups = Event->FStages->ItemByStageType(stGroupStage);
    const TStage* playoff = Event->FStages->ItemByStageType(stPlayoff);
    ASSERT_TRUE(groups && playoff);
    // A stage played earlier stands later in the event's list.
    EXPECT_GT(groups->FDisplayOrder, playoff->FDisplayOrder);
    EXPECT_EQ(groups->FDrawList->Count(), 4);
    ASSERT_EQ(playoff->FDrawList->Count(), 1);
    EXPECT_EQ(playoff->FDrawList->GetDraw(0)->FDrawSize, 8);
    // The answers of the links page are stored as settings. The fallbacks 0 and false differ from
    // the expected values, so a setting that was not written fails the check.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Link12"), 0), 2);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("SetupLinks"), false));
    // Counting over all 8 lines gives 8 only if no line of the playoff was left without a link.
    int linked = 0;
    for (int line = 1; line <= 8; ++line)
        linked += playoff->FDrawList->GetDraw(0)->EntryMatchByLineNr(line)->FLink ? 1 : 0;
    EXPECT_EQ(linked, 8) << "winners and runners-up of four groups";
}

} // namespace
