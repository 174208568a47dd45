// The judo mat schedule as the main window shows it: the navigation's "Mat Schedule" puts the mat schedule
// frame on its page with a tab per tournament day, and the schedule commands work on a day's tab only.
#include "controls/OrvaneEventSchedule.h"
#include "judo/ui/FrameJudoPlanning.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

class MatScheduleViewTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        Window->OpenFile(MakeFile(QStringLiteral("judo.zj"), TfrmMain::CurrentStructureVersion), false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.FSport = spJudo;
        SetOrganizationDefaults(0, spJudo);
        AddDay(EncodeDate(2026, 5, 9));
        AddDay(EncodeDate(2026, 5, 10));
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        SetOrganizationDefaults(0, 0);
    }
    void AddDay(TDateTime date)
    {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = date;
        day->Save();
    }
    void ShowMatSchedule()
    {
        Window->BuildNavigation();
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            if (Window->Navigation()->item(i)->text() == QLatin1String("Mat Schedule"))
                Window->Navigation()->itemClicked(Window->Navigation()->item(i));
    }
    TCommandAction* Action(const char* name) const { return Window->Action(QLatin1String(name)); }
    // A category "-60 kg", still without a draw, in the block on the mat for its block's first hour; the item
    // of the schedule that holds it.
    TEventScheduleItem* AddCategoryOnMat(TEventScheduleBlock* block, TCourt* mat)
    {
        TEvent* category = FTournament.Events->Add();
        category->FName = QStringLiteral("-60 kg");
        category->Save();
        category->SetBlock(block);
        TEventScheduleItem* item = FTournament.EventScheduleItems->Add();
        item->SetBlock(block);
        item->SetCourt(mat);
        item->FStartTime = block->FStartTime;
        item->FEndTime = block->FStartTime + 1.0 / 24;
        TEventPart* part = FTournament.EventParts->Add();
        part->SetEvent(category);
        part->SetBlock(block);
        part->SetEventScheduleItem(item);
        return item;
    }
};

} // namespace

TEST_F(MatScheduleViewTest, TheMatSchedulePageShowsTheFrameWithATabPerDay)
{
    ScopedEdition edition(6);
    ShowMatSchedule();
    ASSERT_EQ(Window->ActivePage(), viMatSchedule);
    QWidget* page = Window->PageHost()->currentWidget();
    ASSERT_EQ(page->objectName(), "tabJudoPlanning");
    auto* frame = page->findChild<QWidget*>(QStringLiteral("Frame_JudoPlanning1"));
    ASSERT_NE(frame, nullptr) << "the judo views placed the registered frame";
    EXPECT_TRUE(frame->isVisibleTo(Window.get()));
    auto* pages = frame->findChild<QTabWidget*>(QStringLiteral("pgJudoPlanning"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Settings");
    EXPECT_EQ(frame->findChildren<TOrvaneEventSchedule*>().size(), 2);
    EXPECT_EQ(FTournament.EventSchedules->Count(), 2) << "each day got its schedule";
    EXPECT_EQ(Scalar(FModule.TournamentFileName(), QStringLiteral("select count(*) from eventscheduleblock")).toInt(),
              2);

    TCommandAction* generate = Action("actJudoGenerate");
    ASSERT_NE(generate, nullptr);
    EXPECT_FALSE(generate->isEnabled()) << "the settings tab";
    EXPECT_TRUE(Action("actJudoMakeEvent")->isEnabled());
    pages->setCurrentIndex(2);
    EXPECT_TRUE(generate->isEnabled());
    EXPECT_TRUE(Action("actJudoScheduleProperties")->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_FALSE(generate->isEnabled());

    // A day added while the view is away shows when it is shown again.
    AddDay(EncodeDate(2026, 5, 11));
    Window->ShowView(viOverview);
    ShowMatSchedule();
    EXPECT_EQ(pages->count(), 4);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(" | ").toStdString();
}

TEST_F(MatScheduleViewTest, TheMatsStartAtTheHallsAndGeneratingAsksBeforeAddingAny)
{
    ScopedEdition edition(0);
    for (int k = 1; k <= 4; ++k) {
        TCourt* mat = FTournament.Courts->Add();
        mat->FName = QString::number(k);
        mat->Save();
    }
    ShowMatSchedule();
    auto* frame = Window->PageHost()->currentWidget()->findChild<TFrame_JudoPlanning*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->edtCalcMats->value(), 4) << "the hall's four mats";
    frame->pgJudoPlanning->setCurrentIndex(1);
    const auto generate = [&] {
        return WithModalDialog(
            "frmGenerateScheduleJudo", [&] { EXPECT_TRUE(Action("actJudoGenerate")->Execute()); },
            [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
    };

    // The day's first block planned on the hall's mats: nothing to ask, nothing added.
    ASSERT_TRUE(generate());
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(" | ").toStdString();
    EXPECT_EQ(FTournament.Courts->Count(), 4);

    // Six mats asked for: the schedule asks before it adds two; No keeps the hall as it is.
    frame->edtCalcMats->setValue(6);
    const QString question = QStringLiteral("The schedule is set for 6 mats and the tournament has 4.\r\n"
                                            "Add mats 5-6 to the tournament?\r\n\r\n"
                                            "Yes: add mats 5-6 and plan the schedule on 6 mats.\r\n"
                                            "No: plan the schedule on the 4 mats there are.\r\n"
                                            "Cancel: plan nothing and change nothing.");
    FPrompter->Answers = {mrNo};
    ASSERT_TRUE(generate());
    EXPECT_EQ(FPrompter->Messages, QStringList{question});
    EXPECT_EQ(FTournament.Courts->Count(), 4);
    EXPECT_EQ(Scalar(FModule.TournamentFileName(), QStringLiteral("select count(*) from court")).toInt(), 4);

    // Yes: mats 5 and 6 are added and stored.
    FPrompter->Messages.clear();
    FPrompter->Answers = {mrYes};
    ASSERT_TRUE(generate());
    EXPECT_EQ(FPrompter->Messages, QStringList{question});
    EXPECT_EQ(FTournament.Courts->Count(), 6);
    EXPECT_EQ(Scalar(FModule.TournamentFileName(), QStringLiteral("select count(*) from court")).toInt(), 6);
}

TEST_F(MatScheduleViewTest, MatScheduleSaysWhyADayWithoutContestsOnItsMatsIsNotPrinted)
{
    ScopedEdition edition(0);
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("mats.pdf")));
    ScopedPrinterService printers(service);
    TCourt* mat = FTournament.Courts->Add();
    mat->FName = QStringLiteral("1");
    mat->Save();
    // The second day's block holds a category on the mat, still without a draw.
    ShowMatSchedule();
    TEventSchedule* second = FTournament.EventSchedules->ItemByDay(FTournament.TournamentDays->GetItem(1));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->FBlocks->Count(), 1);
    AddCategoryOnMat(second->FBlocks->GetEventScheduleBlock(0), mat);

    int previews = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                ++previews;
                preview->close();
            }
    });
    poll.start();
    QStringList days;
    const bool opened = WithModalDialog(
        "frmCourtSchedule", [&] { Action("ReportCourtSchedule")->Run(); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvDay"));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
                days << list->topLevelItem(i)->text(0);
            }
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
    poll.stop();
    ASSERT_TRUE(opened);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(previews, 0) << "no empty frame";
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("Nothing to print for:\r\n"
                                         "%1: no categories on the mats. Plan the day's blocks and generate its "
                                         "schedule under Mat Schedule first.\r\n"
                                         "%2: no contests on the mats yet. Make the draws of the day's categories "
                                         "first.")
                              .arg(days[0], days[1])});
}

// The block list's menu opens wherever the list is clicked, also below its rows, and its delete button is
// always there: without a chosen block both say so instead of doing nothing.
TEST_F(MatScheduleViewTest, BlockPropertiesAndDeleteBlockWithoutAChosenBlockAskForOne)
{
    ScopedEdition edition(0);
    ShowMatSchedule();
    auto* frame = Window->PageHost()->currentWidget()->findChild<TFrame_JudoPlanning*>();
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(frame->lvBlocks->topLevelItemCount(), 0) << "each day's block is listed";
    frame->lvBlocks->clearSelection();
    const int blocks = FTournament.EventScheduleBlocks->Count();

    FPrompter->Messages.clear();
    ASSERT_TRUE(Action("actJudoBlockProperties")->Execute());
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please select a block"});

    FPrompter->Messages.clear();
    frame->btnDeleteBlock->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please select a block"});
    EXPECT_EQ(FTournament.EventScheduleBlocks->Count(), blocks);
}

// On a day's page the draw commands act on the categories of the chosen item of the schedule: without a
// chosen item they ask for one, and a category without draws is named instead of printing or deleting
// nothing.
TEST_F(MatScheduleViewTest, TheDayPageDrawCommandsAskForAnItemAndNameACategoryWithoutDraws)
{
    ScopedEdition edition(0);
    TCourt* mat = FTournament.Courts->Add();
    mat->FName = QStringLiteral("1");
    mat->Save();
    ShowMatSchedule();
    auto* frame = Window->PageHost()->currentWidget()->findChild<TFrame_JudoPlanning*>();
    ASSERT_NE(frame, nullptr);
    frame->pgJudoPlanning->setCurrentIndex(1);
    TOrvaneEventSchedule* day = frame->ActiveScheduleView();
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->SelectedEventScheduleItem(), nullptr);
    const char* const commands[] = {"actJudoGotoDraw", "actJudoPreviewDraw", "actJudoPrintDraw", "actJudoDeleteDraws"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        FPrompter->Messages.clear();
        ASSERT_TRUE(Action(command)->Run());
        EXPECT_EQ(FPrompter->Messages, QStringList{"Please select an event"});
    }

    // The day's block holds a category on the mat, still without a draw; its item is chosen.
    TEventScheduleItem* item = AddCategoryOnMat(day->EventSchedule()->FBlocks->GetEventScheduleBlock(0), mat);
    day->InitBlocks();
    ASSERT_TRUE(day->SelectItem(item));
    for (const char* command : {"actJudoPreviewDraw", "actJudoPrintDraw", "actJudoDeleteDraws"}) {
        SCOPED_TRACE(command);
        FPrompter->Messages.clear();
        ASSERT_TRUE(Action(command)->Run());
        EXPECT_EQ(FPrompter->Messages, QStringList{"Event -60 kg does not have any draws."});
    }
}
