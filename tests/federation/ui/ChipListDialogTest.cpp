// The chip list check: OK only once every preparation is ticked, the automatic draw's list without the seed
// questions, and an event without questions that can be confirmed at once.
#include "federation/ChipListQuestions.h"
#include "federation/ui/ChipList.h"
#include "tests/model/ModelFixture.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

class ChipListDialogTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }
    // Changes the check state as a click on the box would. The tree reports the change by a
    // signal, so the dialog can bring btnOK up to date before this returns.
    static void Tick(TfrmChipList& dialog, int row, bool ticked)
    {
        dialog.lvChip->topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
};

} // namespace

TEST_F(ChipListDialogTest, OkWaitsForEveryQuestion)
{
    TfrmChipList dialog;
    EXPECT_EQ(dialog.objectName(), "frmChipList");
    EXPECT_EQ(dialog.windowTitle(), "Chip List");
    // The stage is given before SetEntry, since the list is filled for an entry in that stage.
    dialog.Stage = Stage;
    dialog.SetEntry(EntryList[0]);
    const int count = dialog.lvChip->topLevelItemCount();
    ASSERT_EQ(count, 5);
    EXPECT_EQ(dialog.lvChip->topLevelItem(0)->text(0), "Player(s) moved to Exclude?");
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    // Stops one short of the end: with five rows it ticks 0 to 3, which shows that four out of
    // five are not enough.
    for (int i = 0; i + 1 < count; ++i)
        Tick(dialog, i, true);
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    Tick(dialog, count - 1, true);
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    // A row in the middle is cleared, so the button has to follow all rows and not just the last
    // one changed.
    Tick(dialog, 2, false);
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    Tick(dialog, 2, true);
    // click() does nothing on a disabled button, so the accepted result also proves that OK was
    // enabled.
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ChipListDialogTest, TheAutomaticDrawAsksNoSeedQuestions)
{
    Stage->FStageType = stQualifying;
    TfrmChipList dialog;
    // The type is set before SetEntry, so that the questions are chosen for the automatic draw.
    dialog.SetType(ckAutomaticDraw);
    dialog.Stage = Stage;
    dialog.SetEntry(EntryList[0]);
    EXPECT_EQ(dialog.windowTitle(), "Automatic Draw");
    QStringList asked;
    for (int i = 0; i < dialog.lvChip->topLevelItemCount(); ++i)
        asked << dialog.lvChip->topLevelItem(i)->text(0);
    // Compares the whole list, so an extra question, a missing one or a change in their order
    // fails.
    EXPECT_EQ(asked, (QStringList{"Player(s) moved to Main Draw?", "Player(s) moved to Alternates?",
                                  "Player(s) moved to Exclude?", "Status set to QA or WC?",
                                  "Correct number of players selected?"}));
}

// Mixed and junior events have no questions: OK is there at once instead of never.
TEST_F(ChipListDialogTest, AnEventWithoutQuestionsCanBeConfirmedAtOnce)
{
    Event->FGender = gdMixed;
    Event->FEventType = gtDoubles;
    TfrmChipList dialog;
    dialog.Stage = Stage;
    dialog.SetEntry(EntryList[0]);
    // With no rows there is no tick that could enable OK later, so the dialog has to do it while
    // it fills the list.
    EXPECT_EQ(dialog.lvChip->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
