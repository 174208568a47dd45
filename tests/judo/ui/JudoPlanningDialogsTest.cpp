// The judo planning dialogs offscreen: the draw dialog's lists, checks, sorting and OK, and the schedule
// dialog's blocks with their time per mat and the generation of the checked ones.
#include "judo/ui/GenerateScheduleJudo.h"
#include "judo/ui/JudoPlanningLauncher.h"
#include "judo/ui/SelectJudoEvents.h"
#include "platform/ui/Launchers.h"
#include "tests/judo/JudoPlanningFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Drives the dialogs' own widgets and compares what they show, save and hand on with data built
// through the planning fixture. Most tests set up categories and blocks first, then construct the
// dialog, because its lists and settings are read from what exists by then. Dialogs constructed
// directly are not shown, so clicks on their buttons run synchronously and the result can be read
// on the next line. One test instead goes through TJudoPlanning, which opens the dialog modally
// and needs a timer to operate it. Saved settings are the state that passes from one dialog to the
// next.
class JudoDialogsTest : public JudoPlanningTest {
  protected:
    // Reads the top-level rows in display order, so comparing the returned list checks the sorting
    // as well as the content.
    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }
    // The check box sits in column 0, and the text of that same column identifies the row in the
    // result.
    static QStringList Checked(const QTreeWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
                texts << list->topLevelItem(row)->text(0);
        return texts;
    }
};

} // namespace

TEST_F(JudoDialogsTest, TheDrawDialogListsCategoriesWithEntriesAndChecksABlocksCategories)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(light, 3);
    // The last argument false makes this entry count in column 1 but not in column 2, so the
    // category shows 4 and 3 while the other shows 5 and 5.
    AddJudoka(light, QStringLiteral("Late"), 29, nullptr, false);
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    AddJudokas(heavy, 5, 36);
    AddCategory(QStringLiteral("-50 kg")); // no entries: not listed
    TEventScheduleBlock* afternoon = AddBlock(EncodeTime(14, 0, 0, 0));
    heavy->SetBlock(afternoon);
    // Placing only this category gives it a start time, which leaves the other as the case with an
    // empty column 3.
    Place(light, 1);

    TfrmSelectJudoEvents dialog;
    EXPECT_EQ(Column(dialog.lvEvent, 0), (QStringList{light->FullName(), heavy->FullName()}));
    EXPECT_EQ(Column(dialog.lvEvent, 1), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_EQ(Column(dialog.lvEvent, 2), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    EXPECT_FALSE(dialog.lvEvent->topLevelItem(0)->text(3).isEmpty()) << "the placed category shows its start";
    EXPECT_TRUE(dialog.lvEvent->topLevelItem(1)->text(3).isEmpty());
    // The fixture already holds one block, so the afternoon block is the second row, index 1.
    ASSERT_EQ(dialog.lvBlock->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lvBlock->topLevelItem(1)->text(0), afternoon->AsDateString());

    // Changing the check state emits the list's change signal at once, and the dialog passes the
    // check on to the categories of that block. Only the second category was moved to the
    // afternoon, so only it becomes checked.
    dialog.lvBlock->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Checked(dialog.lvEvent), QStringList{heavy->FullName()});
    dialog.lvBlock->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(Checked(dialog.lvEvent).isEmpty());
    // The button is found by its object name. If it were renamed in the dialog, findChild would
    // return null here.
    dialog.findChild<QPushButton*>(QStringLiteral("btnAll"))->click();
    EXPECT_EQ(Checked(dialog.lvEvent).size(), 2);
    dialog.findChild<QPushButton*>(QStringLiteral("btnNone"))->click();
    EXPECT_TRUE(Checked(dialog.lvEvent).isEmpty());
}

TEST_F(JudoDialogsTest, TheDrawDialogSortsByTheClickedColumnAndReversesOnASecondClick)
{
    // The two categories are built so that the columns disagree: this one has 4 entries of which 2
    // count in column 2, the other has 3 and 3. Ascending order by column 1 is therefore the
    // reverse of ascending order by column 2, which shows that the requested column is really
    // used.
    TEvent* many = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(many, 2);
    AddJudoka(many, QStringLiteral("Waiting 1"), 30, nullptr, false);
    AddJudoka(many, QStringLiteral("Waiting 2"), 30, nullptr, false);
    TEvent* approved = AddCategory(QStringLiteral("-40 kg"));
    AddJudokas(approved, 3, 36);
    TfrmSelectJudoEvents dialog;
    const QStringList eventOrder{many->FullName(), approved->FullName()};
    const QStringList reversed{approved->FullName(), many->FullName()};
    dialog.SortEvents(2, Qt::AscendingOrder);
    EXPECT_EQ(Column(dialog.lvEvent, 0), eventOrder);
    dialog.SortEvents(2, Qt::DescendingOrder);
    EXPECT_EQ(Column(dialog.lvEvent, 0), reversed);
    dialog.SortEvents(1, Qt::AscendingOrder);
    EXPECT_EQ(Column(dialog.lvEvent, 0), reversed);
    // Sorting by column 0 also prepares the header clicks below: column 2 is no longer the sorted
    // column, so the next click on it counts as a first click.
    dialog.SortEvents(0, Qt::AscendingOrder);
    EXPECT_EQ(Column(dialog.lvEvent, 0), eventOrder);
    // Through the header: the first click sorts ascending, the second descending.
    emit dialog.lvEvent->header()->sectionClicked(2);
    EXPECT_EQ(Column(dialog.lvEvent, 0), eventOrder);
    emit dialog.lvEvent->header()->sectionClicked(2);
    EXPECT_EQ(Column(dialog.lvEvent, 0), reversed);
}

TEST_F(JudoDialogsTest, TheDrawDialogClosesOnlyWithACheckedCategoryAndKeepsItsChoices)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 3);
    // The settings must be written before the dialog is constructed, since it takes its starting
    // values from them.
    WriteSettingInteger(QStringLiteral("JudoMakeDrawType"), jmdGroupByWeight);
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 4);
    WriteSettingBool(QStringLiteral("MultiMakeDrawPrint"), true);
    {
        TfrmSelectJudoEvents dialog;
        EXPECT_EQ(dialog.MakeDrawType(), jmdGroupByWeight);
        EXPECT_EQ(dialog.edtGroupSize->value(), 4);
        EXPECT_TRUE(dialog.chkPrintDraws->isChecked());
        // The dialog is never shown, so isVisible would be false for every widget. isHidden tells
        // whether the widget itself was hidden.
        EXPECT_FALSE(dialog.edtGroupSize->isHidden());
        EXPECT_EQ(dialog.edtGroupSize->minimum(), 3);
        EXPECT_EQ(dialog.edtGroupSize->maximum(), 5);
        // Index 1 is the separate district type, which has no use for a group size, so the field
        // and its label disappear.
        dialog.cbMakeDrawType->setCurrentIndex(1);
        EXPECT_TRUE(dialog.edtGroupSize->isHidden());
        EXPECT_TRUE(dialog.lblMax->isHidden());
        dialog.chkPrintDraws->setChecked(false);

        dialog.btnOK->click();
        // A new QDialog already has the result Rejected, so this shows that the click did not
        // accept it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "no category checked: the dialog stays";
        // SetEvent checks the given category, which is what lets the second click on OK succeed.
        dialog.SetEvent(event);
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const TJudoDrawSelection selection = dialog.Selection();
        EXPECT_EQ(selection.Events, std::vector<TEvent*>{event});
        EXPECT_EQ(selection.MakeDrawType, jmdSeparateDistrict);
        EXPECT_FALSE(selection.PrintDraws);
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("JudoMakeDrawType"), 0), jmdSeparateDistrict);
    // The default passed here is true, so a setting that was never saved could not pass as the
    // expected false.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("MultiMakeDrawPrint"), true));
    TfrmSelectJudoEvents again;
    EXPECT_EQ(again.MakeDrawType(), jmdSeparateDistrict);
    EXPECT_TRUE(again.edtGroupSize->isHidden());
}

TEST_F(JudoDialogsTest, MakingDrawsThroughTheDialogMakesTheCheckedCategoriesAndPrintsThem)
{
    AddRule(dcElimination, 64);
    TEvent* chosen = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(chosen, 4);
    TEvent* other = AddCategory(QStringLiteral("-40 kg"));
    AddJudokas(other, 4, 36);
    // One pool by weight, which prints on the judo pool form.
    WriteSettingInteger(QStringLiteral("JudoMakeDrawType"), jmdGroupByWeight);
    std::vector<std::pair<std::vector<TDraw*>, bool>> printed;
    // Replaces the pool form launcher for this scope and records the draws and the preview flag,
    // so nothing reaches a printer.
    TScopedLauncher<TJudoRoundRobinFormLauncher> form(JudoRoundRobinFormLauncherName(),
                                                      [&](const TDrawList* draws, bool preview) {
                                                          printed.emplace_back(draws->Items(), preview);
                                                          return true;
                                                      });
    // Both passes work on the same categories. The second starts with the draw of the first still
    // there, so a count of 1 after it shows that making draws again does not add another.
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "printing" : "not printing");
        printed.clear();
        TJudoPlanning planning;
        AttachJudoPlanningDialogs(planning, nullptr);
        bool shown = false;
        // MultiMakeEvent blocks while its modal dialog is open, so the timer is set beforehand and
        // fires inside the dialog's event loop. Without the click on OK in it the call would not
        // return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmSelectJudoEvents*>(QApplication::activeModalWidget());
            // A failing ASSERT leaves only the lambda, not the test, which is why the shown flag
            // is checked again outside.
            ASSERT_NE(dialog, nullptr);
            shown = true;
            EXPECT_FALSE(dialog->chkPrintDraws->isHidden()) << "wherever the dialog opens, it prints";
            EXPECT_EQ(Checked(dialog->lvEvent), QStringList{chosen->FullName()});
            // Set on both passes, because the dialog otherwise starts with the saved print choice.
            dialog->chkPrintDraws->setChecked(print);
            dialog->btnOK->click();
        });
        TEventList preset;
        preset.Add(chosen);
        planning.MultiMakeEvent(&preset);
        EXPECT_TRUE(shown);
        ASSERT_EQ(chosen->FDraws->Count(), 1);
        EXPECT_EQ(other->FDraws->Count(), 0);
        if (!print) {
            EXPECT_TRUE(printed.empty());
            continue;
        }
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].first, std::vector<TDraw*>{chosen->FDraws->GetDraw(0)});
        EXPECT_FALSE(printed[0].second) << "printed, not previewed";
    }
}

TEST_F(JudoDialogsTest, TheScheduleDialogListsBlocksAndChecksThoseWithoutResults)
{
    WriteSettingInteger(QStringLiteral("JudoMaxDuration"), 60);
    TEventScheduleBlock* noon = AddBlock(EncodeTime(12, 0, 0, 0));
    TEventScheduleBlock* evening = AddBlock(EncodeTime(17, 0, 0, 0));
    TEvent* morning = AddCategory(QStringLiteral("-30 kg"));
    morning->FDuration = 190; // 4 mats: 48 minutes a mat, shown as a full hour
    morning->TotalMatches = 20;
    TEvent* fought = AddCategory(QStringLiteral("-40 kg"));
    fought->SetBlock(noon);
    fought->FDuration = 30;
    fought->TotalMatches = 5;
    fought->FDrawStats->FNumMatches = 5;
    // Two of five matches have a result, which is enough for the noon block to start unchecked.
    fought->FDrawStats->FNumResults = 2;
    TEvent* late = AddCategory(QStringLiteral("-50 kg"));
    late->SetBlock(evening);
    late->FDuration = 30;
    late->TotalMatches = 5;
    // Generating once beforehand gives the noon block an item whose pointer can be compared after
    // the dialog has run.
    TJudoPlanning::GenerateBlocks(Schedule, {Block, noon, evening});
    ASSERT_EQ(noon->FEventScheduleItems->Count(), 1);
    const TEventScheduleItem* foughtItem = noon->FEventScheduleItems->GetEventScheduleItem(0);

    TfrmGenerateScheduleJudo dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generate Schedule"));
    EXPECT_EQ(dialog.edtMaxDuration->value(), 60);
    EXPECT_EQ(dialog.edtMaxDuration->minimum(), 15);
    EXPECT_EQ(dialog.edtMaxDuration->maximum(), 1200);
    EXPECT_EQ(dialog.edtMaxDuration->singleStep(), 5);
    dialog.SetEventSchedule(Schedule);
    ASSERT_EQ(dialog.lvBlocks->topLevelItemCount(), 3);
    EXPECT_EQ(Column(dialog.lvBlocks, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Column(dialog.lvBlocks, 1), QStringList(3, Day->AsString()));
    // With 4 mats, 190 minutes become 47.5 a mat and show as 1:00, while 30 minutes become 7.5 and
    // show as 0:15.
    EXPECT_EQ(Column(dialog.lvBlocks, 2),
              (QStringList{QStringLiteral("1:00"), QStringLiteral("0:15"), QStringLiteral("0:15")}));
    // The expected text goes through the same format call, so the check does not depend on the
    // locale's way of writing times.
    EXPECT_EQ(dialog.lvBlocks->topLevelItem(0)->text(4), FormatDateTime(QStringLiteral("t"), EncodeTime(10, 0, 0, 0)));
    EXPECT_EQ(Checked(dialog.lvBlocks), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    dialog.edtMaxDuration->setValue(100);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("JudoMaxDuration"), 0), 100);
    EXPECT_EQ(Block->FMaxDuration, 100);
    // A limit of 60 would need at least four parts for 190 minutes, so two parts show that the
    // value just entered was used.
    EXPECT_EQ(morning->FEventParts->Count(), 2) << "190 minutes over at most 100 a mat";
    ASSERT_EQ(noon->FEventScheduleItems->Count(), 1);
    // The unchecked noon block was left alone: its item is still the same object, not a newly
    // generated one.
    EXPECT_EQ(noon->FEventScheduleItems->GetEventScheduleItem(0), foughtItem);
}

// A plain TEST is enough, since the static function needs neither tournament data nor a dialog.
TEST(JudoScheduleDialog, TheTimePerMatIsRoundedUpToAQuarterOfAnHour)
{
    const struct {
        int total, mats, expected;
    } cases[] = {{310, 4, 90}, {0, 4, 0}, {60, 4, 15}, {61, 1, 75}, {45, 0, 45}};
    for (const auto& c : cases)
        EXPECT_EQ(TfrmGenerateScheduleJudo::MinutesPerMat(c.total, c.mats), c.expected)
            << c.total << " over " << c.mats;
}
