// "Make Draws..." in a judo tournament: the draw dialog of the categories opens, and OK makes the draws of
// the checked categories from the approved players, which the draws view then shows.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "judo/ui/SelectJudoEvents.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Builds two weight categories by hand, runs the draw command twice through its dialog, and
// compares the model, the database file and the draws view after each run. The helpers fill the
// global FTournament that the window also works on, so a file must be open before they are called.
// Events come first, because adding a judoka looks up a stage of the event. The second run starts
// with the first draw on screen, to show that a remake leaves no stale draw or sheet.
class JudoMakeDrawsCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    TEvent* AddCategory(const QString& name, TDrawFormat* format)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->SetDrawFormat(format);
        event->Save();
        // Comes after the format is set and the event saved; AddJudoka later looks for the
        // stMainDraw stage in FStages.
        event->CheckStages();
        return event;
    }
    // Links player, entry and stage entry in that order, saving each record before the next one
    // refers to it.
    void AddJudoka(TEvent* event, const QString& name, double weight, bool approved)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->FWeight = weight;
        player->FWeightChecked = approved;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->Save();
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(event->FStages->ItemByStageType(stMainDraw));
        stageEntry->Save();
    }
};

} // namespace

TEST_F(JudoMakeDrawsCommandTest, MakeDrawsOpensTheCategoryDialogAndMakesTheCheckedCategoriesDraws)
{
    // The federation editions hide the command.
    ScopedEdition general(0);
    // The old window goes first, as a plain assignment would build the new one while the old still
    // existed. Building it after ScopedEdition puts the edition in force from the constructor on.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->show();
    Window->OpenFile(MakeFile(QStringLiteral("judo.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    FTournament.FSport = spJudo;
    TDrawFormat* format = FTournament.DrawFormats->Add();
    format->FName = QStringLiteral("Judo");
    format->Save();
    TDrawFormatItem* rule = FTournament.DrawFormatItems->Add();
    rule->SetDrawFormat(format);
    rule->SetStageType(stMainDraw);
    rule->FDrawComposition = dcElimination;
    rule->FMaxEntries = 64;
    rule->Save();
    TEvent* light = AddCategory(QStringLiteral("-30 kg"), format);
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"), format);
    // Light gets five approved players of 28 to 32, heavy five of 36 to 40 with only the first two
    // approved.
    for (int k = 0; k < 5; ++k) {
        AddJudoka(light, QStringLiteral("Light %1").arg(k), 28 + k, true);
        AddJudoka(heavy, QStringLiteral("Heavy %1").arg(k), 36 + k, k < 2);
    }
    // The categories came after the file was opened, as an import brings them.
    Window->Views().EventTrees().ShowEvents();
    Window->InitMenus();

    TCommandAction* action = Window->Action(QStringLiteral("DrawMakeDraw"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    bool shown = false;
    // Queued before Execute, because the modal dialog blocks that call and the timer fires inside
    // its event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmSelectJudoEvents*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSelectJudoEvents"));
        shown = true;
        dialog->SetEvent(light);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_TRUE(action->Execute());
    // A failed ASSERT in the lambda leaves only the lambda, so the flag is checked here as well.
    ASSERT_TRUE(shown);
    ASSERT_EQ(light->FDraws->Count(), 1);
    // Five players do not fit a draw of 4, so the next power of two is used, with three places
    // left over.
    EXPECT_EQ(light->FDraws->GetDraw(0)->FDrawSize, 8);
    EXPECT_EQ(heavy->FDraws->Count(), 0);
    // Read from the file itself, so a draw held only in memory would not pass.
    EXPECT_EQ(Scalar(FModule.TournamentFileName(),
                     QStringLiteral("select count(*) from draw where event = %1").arg(light->FID))
                  .toInt(),
              1);

    Window->ShowView(viDraws);
    auto* tree = Window->Page(piDraws)->findChild<QTreeWidget*>("tvEvent");
    auto* sheets = Window->Page(piDraws)->findChild<QTabWidget*>("pgDraw");
    ASSERT_TRUE(tree && sheets);
    Window->Views().SelectEventInTrees(light);
    ASSERT_EQ(TEventTrees::GetSelectedEvent(tree), light);
    ASSERT_EQ(sheets->count(), 1);
    ASSERT_NE(Window->Views().GetActiveDrawView(), nullptr);

    // Made again while the draw is on screen: the old draw and its sheet go, the new draw shows.
    const int oldID = light->FDraws->GetDraw(0)->FID;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmSelectJudoEvents*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetEvent(light);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    // Drops messages of the earlier steps, so the count below covers the second run alone.
    FPrompter->Messages.clear();
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(FPrompter->Messages.size(), 1) << "the question before the old draws go";
    ASSERT_EQ(light->FDraws->Count(), 1);
    // A count of 1 would also hold if nothing had been remade; the new ID rules that out.
    EXPECT_NE(light->FDraws->GetDraw(0)->FID, oldID);
    Window->ShowView(viDraws);
    Window->Views().SelectEventInTrees(light);
    ASSERT_EQ(sheets->count(), 1);
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_NE(view, nullptr);
    // Compares pointers: the view must hold the new draw object, not the replaced one.
    EXPECT_EQ(view->FDraw, light->FDraws->GetDraw(0));
}
