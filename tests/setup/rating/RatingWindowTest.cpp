// The rating sections window on a file: the event choice, the top-shift values, the grouped list, the
// buttons while split or not, and the section commands from the selection.
#include "setup/rating/Rating.h"
#include "tests/setup/SetupFileFixture.h"

#include "model/core/NumberTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Fixture with one event and six main-draw entries whose ratings rise from 6.1 to 8.3. The section
// bounds, group counts and line numbers the tests expect are worked out from these six values, so
// changing one moves the expected sections.
class RatingWindowTest : public SetupFileTest {
  protected:
    void SetUp() override
    {
        SetupFileTest::SetUp();
        FTournament.FOrganization = KOrganizationKNLTB;
        Event = FTournament.Events->Add();
        Event->FName = QStringLiteral("HE");
        Event->FEventType = gtSingles;
        Event->FSubGrading = 105;
        Event->Save();
        Event->CheckStages();
        int n = 0;
        // The ratings rise together with n, so list order and player number agree: Speler 1 has
        // 6.1 and Speler 6 has 8.3. The steps are chosen around a section width of 1.00: 7.0 still
        // falls within 6.1 to 7.1, while 7.2 does not.
        for (double r : {6.1, 6.5, 7.0, 7.2, 7.9, 8.3}) {
            TPlayer* p = FTournament.Players->Add();
            p->FFirstName = QStringLiteral("Jan");
            p->FName = QStringLiteral("Speler %1").arg(++n);
            p->Save();
            TRatingEntry* rating = FTournament.RatingEntries->Add();
            rating->FRatingType = 1;
            rating->SetPlayer(p);
            rating->FRating1 = r;
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(p);
            entry->Save();
            entry->SetToStageType(stMainDraw);
        }
    }
    // Joins each group's own heading with the number of lines really found under it. A heading
    // that says "(3 inschrijvingen)" must therefore also be followed by ": 3", so a wrong count in
    // either place shows.
    static QStringList Groups(const TfrmRating& w)
    {
        QStringList groups;
        for (int i = 0; i < w.lvEntries->topLevelItemCount(); ++i) {
            QTreeWidgetItem* group = w.lvEntries->topLevelItem(i);
            groups << group->text(0) + QStringLiteral(": ") + QString::number(group->childCount());
        }
        return groups;
    }
    // The position in the result is the button's place in the list below: the four section
    // commands, then Split, then Reset. The expected vectors in the tests depend on that order.
    static std::vector<bool> Enabled(const TfrmRating& w)
    {
        std::vector<bool> enabled;
        for (QPushButton* b : {w.btnAddSection, w.btnDeleteSection, w.btnAutoSection, w.btnResetSection, w.btnSplit,
                               w.btnReset})
            enabled.push_back(b->isEnabled());
        return enabled;
    }
    // Handed out by FTournament.Events in SetUp; the fixture keeps only the pointer and does not
    // delete it.
    TEvent* Event = nullptr;
};

TEST_F(RatingWindowTest, OpensOnTheRatingEventWithTopShiftsAndTheMinimum)
{
    TfrmRating w;
    ASSERT_EQ(w.cbEvent->count(), 1);
    EXPECT_EQ(w.cbEvent->currentText(), "HE");
    EXPECT_EQ(w.seMinEntries->value(), 3);
    EXPECT_EQ(w.seMinEntries->minimum(), 1);
    EXPECT_EQ(w.seMinEntries->maximum(), 32);
    // One choice per hundredth from 1.00 to 2.00 makes 101. The data holds hundredths, so index
    // 100 carries 200 and index 50 is shown as 1.50.
    ASSERT_EQ(w.cbTopShift->count(), 101);
    EXPECT_EQ(w.cbTopShift->currentData().toInt(), 100);
    EXPECT_EQ(w.cbTopShift->itemData(100).toInt(), 200);
    // The expected text goes through QLocale as well, so the test holds whether the decimal sign
    // is a point or a comma.
    EXPECT_EQ(w.cbTopShift->itemText(50), QLocale().toString(1.5, 'f', 2));
    EXPECT_EQ(Groups(w), QStringList{"NIET INGEDEELD: 6"});
    // Only Reset is off, as there is no split to undo yet.
    EXPECT_EQ(Enabled(w), (std::vector<bool>{true, true, true, true, true, false}));
    QTreeWidgetItem* first = w.lvEntries->topLevelItem(0)->child(0);
    EXPECT_EQ(first->text(0), "Jan Speler 1");
    EXPECT_EQ(first->text(1), RatingToText(6.1));
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    EXPECT_EQ(w.lvEntries->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(RatingWindowTest, AutoGroupsBySectionAndSplitLocksTheSectionCommands)
{
    TfrmRating w;
    // Sections are 1.00 wide here. A starts at 6.1, reaches 7.1 and takes 6.5 and 7.0; B starts at
    // 7.2, reaches 8.2 and takes 7.9. That leaves 8.3 alone, below the minimum of 2, so it stays
    // in the group without a section.
    w.seMinEntries->setValue(2);
    w.btnAutoSection->click();
    const QString a = "A (" + RatingToText(6.1) + " - " + RatingToText(7.0) + ") (3 inschrijvingen)";
    const QString b = "B (" + RatingToText(7.2) + " - " + RatingToText(7.9) + ") (2 inschrijvingen)";
    EXPECT_EQ(Groups(w), (QStringList{a + ": 3", b + ": 2", "NIET INGEDEELD: 1"}));
    // The check mark tells whether a line has a section: set in A, clear in the leftover group.
    EXPECT_EQ(w.lvEntries->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(w.lvEntries->topLevelItem(2)->child(0)->checkState(0), Qt::Unchecked);

    // No selection: Toevoegen refuses.
    w.lvEntries->clearSelection();
    w.btnAddSection->click();
    EXPECT_EQ(Prompter->Messages.last(), "U heeft geen inschrijvingen geselecteerd.");

    // The selected lines give the section; the one left over is taken in by hand (one line: asked, Yes).
    w.lvEntries->topLevelItem(2)->child(0)->setSelected(true);
    // Lines are numbered from 0 through the whole list, not within their group: 8.3 is the first
    // child of the third group but the sixth line, so 5.
    EXPECT_EQ(w.SelectedLines(), std::vector<int>{5});
    w.btnAddSection->click();
    EXPECT_EQ(Groups(w).last(), "C (" + RatingToText(8.3) + " - " + RatingToText(8.3) + ") (1 inschrijvingen): 1");

    w.btnSplit->click();
    EXPECT_EQ(Prompter->Messages.last(), "Weet u zeker dat u het onderdeel HE wilt opsplitsen in 3 secties?");
    // An ASSERT, because the next line follows the pointer to the first item.
    ASSERT_EQ(w.lvEntries->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvEntries->topLevelItem(0)->text(0), "Dit onderdeel is al gesplitst.");
    EXPECT_EQ(Enabled(w), (std::vector<bool>{false, false, false, false, false, true}));

    w.btnReset->click();
    EXPECT_EQ(Enabled(w), (std::vector<bool>{true, true, true, true, true, false}));
    // The sections stay with the event, so the lines come back in them.
    EXPECT_EQ(w.lvEntries->topLevelItemCount(), 3);
}

TEST_F(RatingWindowTest, StartGroupFromThePopupSplitsTheSection)
{
    TfrmRating w;
    // With a minimum of 1 the lone 8.3 may form a section too, so all six lines are placed in A, B
    // and C and no leftover group remains.
    w.seMinEntries->setValue(1);
    w.btnAutoSection->click();
    ASSERT_EQ(w.lvEntries->topLevelItemCount(), 3);
    QTreeWidgetItem* line = w.lvEntries->topLevelItem(0)->child(1);  // 6.5
    w.lvEntries->setCurrentItem(line);
    line->setSelected(true);
    // The action is looked up by its object name and triggered without showing the menu. Renaming
    // it would make findChild return null and this line crash.
    w.pmEntries->findChild<QAction*>(QStringLiteral("miStartGroup"))->trigger();
    // 6.1 keeps A; 6.5 opens B, which reaches 7.5 and so takes 7.0 and 7.2; 7.9 opens C.
    EXPECT_EQ(Groups(w), (QStringList{"A (" + RatingToText(6.1) + " - " + RatingToText(6.1) + ") (1 inschrijvingen): 1",
                                      "B (" + RatingToText(6.5) + " - " + RatingToText(7.2) + ") (3 inschrijvingen): 3",
                                      "C (" + RatingToText(7.9) + " - " + RatingToText(8.3) + ") (2 inschrijvingen): 2"}));
}

} // namespace
