// A judo tournament run from the general edition's main window, as a judo organiser does it: judo chosen
// through "Select Sport...", a new tournament, the weigh-in (weights, approval, classification, weight usage),
// the mat schedule (a time block, categories on it, the schedule generated), the draws of a category, the
// judo reports; closed and opened again, everything is as it was.
#include "controls/OrvaneEventSchedule.h"
#include "judo/ui/FrameJudoPlanning.h"
#include "judo/ui/FrameWeighIn.h"
#include "judo/ui/SelectJudoEvents.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

namespace {

class JudoFromTheWindowTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        SetOrganizationDefaults(0, spTennis);
    }

    TCommandAction* Command(const char* name) const { return Window->Action(QLatin1String(name)); }
    void Navigate(const char* text)
    {
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            if (Window->Navigation()->item(i)->text() == QLatin1String(text)) {
                Window->Navigation()->itemClicked(Window->Navigation()->item(i));
                return;
            }
        ADD_FAILURE() << "no navigation item " << text;
    }
    template <class TFrame> TFrame* PageFrame(const char* name) const
    {
        return Window->PageHost()->currentWidget()->findChild<TFrame*>(QLatin1String(name));
    }
    // The categories of one age class, as an import of the federation's entries brings them.
    TEvent* AddCategory(TLeague* league, int minWeight, int maxWeight)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("-%1 kg").arg(maxWeight);
        event->FEventType = gtSingles;
        event->FGender = gdBoys;
        event->FMinWeight = minWeight;
        event->FMaxWeight = maxWeight;
        event->SetLeague(league);
        event->SetDrawFormat(FTournament.DrawFormats->GetItem(0));
        event->Save();
        event->CheckStages();
        return event;
    }
    TPlayer* AddJudoka(TEvent* event, const QString& name, double declared)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->FFirstName = QStringLiteral("Judoka");
        player->FGender = gdMen;
        player->FDateOfBirth = EncodeDate(2010, 5, 6);
        player->FWeight = declared;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->Save();
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(event->FStages->ItemByStageType(stMainDraw));
        stageEntry->Save();
        return player;
    }
    TPlayer* PlayerNamed(const QString& name) const
    {
        for (TPlayer* player : *FTournament.Players)
            // The program's name style may have capitalised the last name.
            if (player->FName.compare(name, Qt::CaseInsensitive) == 0)
                return player;
        return nullptr;
    }
    TEvent* EventNamed(const QString& name) const
    {
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        return nullptr;
    }
    // Types a weight into the weigh-in list as the organiser does: the weight cell's editor, then Enter.
    void Weigh(TFrame_WeighIn& frame, const QString& name, const QString& weight)
    {
        for (int row = 0; row < frame.Model().rowCount(); ++row)
            if (frame.Model().PlayerAt(row)->FName == name) {
                frame.StartWeightEdit(row, wcWeight1);
                ASSERT_TRUE(frame.ListViewEditor()->isVisible());
                frame.ListViewEditor()->setText(weight);
                frame.WeightEditorExit();
                return;
            }
        ADD_FAILURE() << "no weigh-in row for " << name.toStdString();
    }

    ScopedEdition FGeneral{0};
    ScopedLastSport FLastSport;
};

} // namespace

TEST_F(JudoFromTheWindowTest, ATournamentFromWeighInToDrawsAndReportsIsKeptAcrossClosing)
{
    Window->show();
    ChooseSport(*Window, QStringLiteral("Judo"));
    ASSERT_EQ(FTournament.FSport, spJudo);

    // A new tournament: numbered mats, the judo grades and a judo draw format.
    ScopedFileChooser chooser;
    const QString file = FDir.filePath(QStringLiteral("kyu.zj"));
    chooser->Answers = {file};
    ASSERT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { EXPECT_TRUE(Command("TournamentNew")->Execute()); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); }));
    ASSERT_TRUE(FTournament.Active());
    ASSERT_GE(FTournament.Courts->Count(), 2);
    ASSERT_GT(FTournament.DrawFormats->Count(), 0);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 9);
    day->Save();
    TLeague* league = FTournament.Leagues->Add();
    league->FName = QStringLiteral("U18 Boys");
    league->FGender = gdBoys;
    league->Save();
    TEvent* light = AddCategory(league, 55, 60);
    TEvent* heavy = AddCategory(league, 60, 66);
    AddJudoka(light, QStringLiteral("Adams"), 58);
    AddJudoka(light, QStringLiteral("Brown"), 59);
    AddJudoka(light, QStringLiteral("Clark"), 57);
    AddJudoka(light, QStringLiteral("Davis"), 59);
    AddJudoka(light, QStringLiteral("Evans"), 60);
    AddJudoka(heavy, QStringLiteral("Grant"), 64);
    Window->Views().EventTrees().ShowEvents();
    Window->InitMenus();

    // The weigh-in: weights typed in approve the players whose weight fits; one is moved to his class.
    Navigate("Weigh In");
    ASSERT_EQ(Window->ActivePage(), viWeighIn);
    auto* weighIn = PageFrame<TFrame_WeighIn>("Frame_WeighIn1");
    ASSERT_NE(weighIn, nullptr);
    ASSERT_EQ(weighIn->Model().rowCount(), 6);
    for (const char* name : {"Adams", "Brown", "Clark", "Davis"})
        Weigh(*weighIn, QLatin1String(name), QStringLiteral("58.5"));
    Weigh(*weighIn, QStringLiteral("Evans"), QStringLiteral("63.2"));
    EXPECT_TRUE(PlayerNamed(QStringLiteral("Adams"))->FWeightChecked);
    EXPECT_FALSE(PlayerNamed(QStringLiteral("Evans"))->FWeightChecked) << "too heavy for -60 kg";
    for (int row = 0; row < weighIn->Model().rowCount(); ++row)
        if (weighIn->Model().PlayerAt(row)->FName == QLatin1String("Evans"))
            weighIn->lvPlayer()->setCurrentIndex(weighIn->Model().index(row, wcPlayer));
    ASSERT_TRUE(Command("actJudoClassifyPlayer")->isEnabled());
    EXPECT_TRUE(Command("actJudoClassifyPlayer")->Execute());
    EXPECT_EQ(PlayerNamed(QStringLiteral("Evans"))->FEntries->GetEntry(0)->FEvent, heavy);
    EXPECT_TRUE(PlayerNamed(QStringLiteral("Evans"))->FWeightChecked);
    ASSERT_NE(weighIn->WeightUsage1(), nullptr) << "the weight usage of the overview tab";

    // The mat schedule: a time block of the day, the categories put on it, the day's schedule generated.
    Navigate("Mat Schedule");
    ASSERT_EQ(Window->ActivePage(), viMatSchedule);
    auto* planning = PageFrame<TFrame_JudoPlanning>("Frame_JudoPlanning1");
    ASSERT_NE(planning, nullptr);
    ASSERT_EQ(planning->pgJudoPlanning->count(), 2) << "the settings and the one day";
    ASSERT_TRUE(WithModalDialog("frmBlockProperties", [&] { planning->btnAddBlock->click(); },
                                [](QDialog* dialog) {
                                    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                                }));
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 1);
    TEventScheduleBlock* block = FTournament.EventScheduleBlocks->GetItem(0);
    planning->lvEvent->selectAll();
    planning->BlockDragDrop(planning->lvEvent, block);
    EXPECT_EQ(light->FBlock, block);
    EXPECT_EQ(heavy->FBlock, block);
    planning->pgJudoPlanning->setCurrentIndex(1);
    ASSERT_TRUE(Command("actJudoGenerate")->isEnabled());
    ASSERT_TRUE(WithModalDialog("frmGenerateScheduleJudo", [&] { EXPECT_TRUE(Command("actJudoGenerate")->Execute()); },
                                [](QDialog* dialog) {
                                    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                                }));
    const int scheduleItems = FTournament.EventScheduleItems->Count();
    EXPECT_GT(scheduleItems, 0) << "the categories are on the mats";

    // The draw of the light category, made by "Make Draws..." from the approved players.
    ASSERT_TRUE(WithModalDialog("frmSelectJudoEvents", [&] { EXPECT_TRUE(Command("DrawMakeDraw")->Execute()); },
                                [&](QDialog* dialog) {
                                    static_cast<TfrmSelectJudoEvents*>(dialog)->SetEvent(light);
                                    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                                }));
    ASSERT_GT(light->FDraws->Count(), 0);
    EXPECT_EQ(heavy->FDraws->Count(), 0) << "only the category chosen";
    QList<int> lightDraws;
    for (int i = 0; i < light->FDraws->Count(); ++i)
        lightDraws << light->FDraws->GetDraw(i)->FID;

    // The judo reports open their dialogs from the Report menu.
    const std::pair<const char*, const char*> reports[] = {{"ReportWeighList", "frmPrintWeighList"},
                                                           {"ReportWeighCards", "frmPrintWeighCards"},
                                                           {"actReportCoachList", "frmPrintCoachList"},
                                                           {"actReportMatScheduleJudo", "frmPrintScheduleJudo"}};
    for (const auto& [command, dialog] : reports) {
        ASSERT_TRUE(Command(command)->isVisible() && Command(command)->isEnabled()) << command;
        EXPECT_TRUE(WithModalDialog(dialog, [&] { Command(command)->Execute(); }, [](QDialog* d) { d->reject(); }))
            << command;
    }

    // Closed and opened again: weights, approvals, classes, draws and the schedule are as they were.
    EXPECT_TRUE(Command("TournamentClose")->Execute());
    ASSERT_FALSE(FTournament.Active());
    chooser->Answers = {file};
    EXPECT_TRUE(Command("TournamentOpen")->Execute());
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.FSport, spJudo);
    TPlayer* evans = PlayerNamed(QStringLiteral("Evans"));
    ASSERT_NE(evans, nullptr);
    EXPECT_DOUBLE_EQ(evans->FWeight, 63.2);
    EXPECT_TRUE(evans->FWeightChecked);
    EXPECT_EQ(evans->FEntries->GetEntry(0)->FEvent, EventNamed(QStringLiteral("-66 kg")));
    EXPECT_TRUE(PlayerNamed(QStringLiteral("Adams"))->FWeightChecked);
    EXPECT_DOUBLE_EQ(PlayerNamed(QStringLiteral("Adams"))->FWeight, 58.5);
    TEvent* lightAgain = EventNamed(QStringLiteral("-60 kg"));
    ASSERT_NE(lightAgain, nullptr);
    QList<int> drawsAgain;
    for (int i = 0; i < lightAgain->FDraws->Count(); ++i)
        drawsAgain << lightAgain->FDraws->GetDraw(i)->FID;
    std::sort(drawsAgain.begin(), drawsAgain.end());
    std::sort(lightDraws.begin(), lightDraws.end());
    EXPECT_EQ(drawsAgain, lightDraws);
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 1);
    EXPECT_EQ(lightAgain->FBlock, FTournament.EventScheduleBlocks->GetItem(0));
    EXPECT_EQ(FTournament.EventScheduleItems->Count(), scheduleItems);
}
