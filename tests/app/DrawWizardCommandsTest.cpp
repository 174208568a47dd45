// The draw commands that open the lottery wizards: the roster's event must have draws, and the wizards
// are reached through their launchers.
#include "draws/ui/DrawWizardLaunchers.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "views/MainViews.h"

#include <QTabBar>

namespace {
// Opens small tournament files written as SQL statements in a fresh main window and runs its draw
// commands by name. Scoped launchers take the place of the wizards, so a command that gets through
// ends in a counter or a list, while a refusal shows up as a new message of the prompter. The
// tests pick the event, and for the last one the stage tab, before each command, because the
// command works on whatever the window has selected at that moment.
class DrawWizardCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    TEvent* EventNamed(const QString& name) const
    {
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        return nullptr;
    }
};
} // namespace

TEST_F(DrawWizardCommandsTest, MakeDrawsAndQualifiersNeedAnEventWithDraws)
{
    // Singles gets a draw of two lines, 2001 and 2002, which both lead to match 1001; Doubles gets
    // no draw row at all, which is the case the commands must refuse.
    const QString file =
        MakeFile(QStringLiteral("draws.zj"), TfrmMain::CurrentStructureVersion,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles'), (2, 'Doubles')"),
                  QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 'Main', 1, 1, 1, 2)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, wn) values (5, 1, 2001, 1001), "
                                 "(5, 1, 2002, 1001)"),
                  QStringLiteral(
                      "insert into playermatch (draw, event, planning, van1, van2) values (5, 1, 1001, 2001, 2002)")});
    // The federation editions make their draws with a wizard of their own and hide the command.
    ScopedEdition general(0);
    // The old window goes first: assigning the new one directly would build it while the old one
    // still exists. Both steps follow the edition change, so that the new window is built under
    // edition 0.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    // Only organisation 31 is offered the qualifier command.
    FTournament.FOrganization = 31;
    // The menus are set up again because the organisation changed after the file was opened.
    Window->InitMenus();
    int wizards = 0;
    int qualifierWizards = 0;
    // The launchers refer to the counters above, so they are declared after them and end before
    // them.
    TScopedLauncher<TMakeDrawsLauncher> makeDraws(MakeDrawsLauncherName(), [&](TStage*) { ++wizards; });
    TScopedLauncher<TMakeDrawQualifiersLauncher> qualifiers(MakeDrawQualifiersLauncherName(),
                                                            [&](TDraw*) { ++qualifierWizards; });
    for (const char* command : {"DrawMakeDraw", "DrawMakeDrawQualifiers"}) {
        SCOPED_TRACE(command);
        TCommandAction* action = Window->Action(QLatin1String(command));
        ASSERT_TRUE(action);
        Window->Views().SelectEventInTrees(EventNamed(QStringLiteral("Doubles")));
        // Messages pile up over both commands, so each pass counts from where it starts.
        const int before = FPrompter->Messages.size();
        EXPECT_TRUE(action->Execute());
        ASSERT_EQ(FPrompter->Messages.size(), before + 1);
        EXPECT_EQ(FPrompter->Messages.last(), "This event has no draws.");
        Window->Views().SelectEventInTrees(EventNamed(QStringLiteral("Singles")));
        // The result is not checked here; the unchanged message count and the counters after the
        // loop tell whether the command got through.
        action->Execute();
        EXPECT_EQ(FPrompter->Messages.size(), before + 1);
    }
    // Each command ran on both events but may reach its wizard for Singles only, hence 1; a count
    // of 2 would mean that Doubles got through too.
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(qualifierWizards, 1);
}

TEST_F(DrawWizardCommandsTest, TheWindowRegistersBothWizards)
{
    EXPECT_NE(Launchers().Find<TMakeDrawsLauncher>(MakeDrawsLauncherName()), nullptr);
    EXPECT_NE(Launchers().Find<TMakeDrawQualifiersLauncher>(MakeDrawQualifiersLauncherName()), nullptr);
}

TEST_F(DrawWizardCommandsTest, MakeDrawsWorksOnTheStageChosenInTheRoster)
{
    // Both stages belong to the same event and have a draw each, so the event alone does not tell
    // which stage is meant.
    const QString file = MakeFile(
        QStringLiteral("stages.zj"), TfrmMain::CurrentStructureVersion,
        {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
         QStringLiteral("insert into stage (id, event, name, displayorder, stagetype) values (1, 1, 'Main Draw', 1, 1), "
                        "(2, 1, 'Qualifying', 2, 2)"),
         QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                        "values (5, 1, 1, 'Main', 1, 1, 1, 2), (6, 1, 2, 'Qual', 1, 2, 1, 2)"),
         QStringLiteral("insert into playermatch (draw, event, planning, wn) values (5, 1, 2001, 1001), "
                        "(5, 1, 2002, 1001), (6, 1, 2001, 1001), (6, 1, 2002, 1001)"),
         QStringLiteral("insert into playermatch (draw, event, planning, van1, van2) values (5, 1, 1001, 2001, 2002), "
                        "(6, 1, 1001, 2001, 2002)")});
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    TEvent* singles = EventNamed(QStringLiteral("Singles"));
    ASSERT_NE(singles, nullptr);
    ASSERT_EQ(singles->FStages->Count(), 2);
    QList<TStage*> handed;
    TScopedLauncher<TMakeDrawsLauncher> makeDraws(MakeDrawsLauncherName(),
                                                  [&](TStage* stage) { handed << stage; });
    // The Draws page shows the main draw while the roster's qualifying tab is the one chosen.
    Window->Views().SelectEventInTrees(singles);
    Window->ShowView(viDraws);
    Window->Views().ShowEventDraws(singles);
    Window->ShowView(viRoster);
    auto* stageTabs = Window->findChild<QTabBar*>(QStringLiteral("TabSetEntries"));
    ASSERT_NE(stageTabs, nullptr);
    for (int tab = 0; tab < stageTabs->count(); ++tab) {
        stageTabs->setCurrentIndex(tab);
        ASSERT_NE(Window->Views().GetSelectedStage(), nullptr) << tab;
        EXPECT_TRUE(Window->Action("DrawMakeDraw")->Execute());
        // One launch per tab: the list holds 1 stage after tab 0 and 2 after tab 1.
        ASSERT_EQ(handed.size(), tab + 1);
        EXPECT_EQ(handed.last(), Window->Views().GetSelectedStage()) << tab;
    }
    // The check inside the loop would also pass if changing the tab never changed the selected
    // stage; the names rule that out, as the list would then hold one stage twice.
    QStringList names;
    for (const TStage* stage : handed)
        names << (stage ? stage->FName : QStringLiteral("none"));
    EXPECT_EQ(names, QStringList({"Main Draw", "Qualifying"}));
}
