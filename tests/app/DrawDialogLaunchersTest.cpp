// The draw making dialogs as the draws view and the draw commands reach them: by name through the launcher
// registry, and the live draw also through the developer key while the debug setting is on.
#include "draws/ui/LiveDraw.h"
#include "draws/ui/SelectDraw.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawLaunchers.h"

#include <QPushButton>

namespace {

// Opens draw dialogs through the launcher registry and checks what each launcher returns for the
// button that closed it. Modal dialogs are driven by a step that runs while the launcher blocks.
// The live draw is a window of its own with a single instance, which outlives the call that opened
// it, so it is closed explicitly between checks and before the base class tears down.
class DrawDialogLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        CloseLiveDraw();
        TFileWindowTest<TfrmMain>::TearDown();
    }
    static void CloseLiveDraw()
    {
        if (TfrmLiveDraw* window = TfrmLiveDraw::Instance())
            window->close();
        // Deletion posted by the close would otherwise wait for the event loop. Delivering it here
        // makes Instance() null by the time this method returns, which the live draw test asserts
        // right after the call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DrawDialogLaunchersTest, SelectEntryAndLinksOpenByNameAndReturnTheChoice)
{
    const auto* selectEntry = Launchers().Find<TSelectEntryLauncher>(SelectEntryLauncherName());
    ASSERT_NE(selectEntry, nullptr);
    TStageEntryList none;
    TSelectEntryChoice choice;
    bool chosen = false;
    EXPECT_TRUE(WithModalDialog("frmSelectEntry", [&] { chosen = (*selectEntry)(nullptr, &none, &none, nullptr, choice); },
                                [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnBye"))->click(); }));
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(choice.ByeSelected);
    // A bye is a confirmed choice without an entry, so a caller has to look at ByeSelected before
    // it uses Entry.
    EXPECT_EQ(choice.Entry, nullptr);

    const auto* links = Launchers().Find<TDrawLinksLauncher>(DrawLinksLauncherName());
    ASSERT_NE(links, nullptr);
    bool closed = false;
    EXPECT_TRUE(WithModalDialog("frmLinks", [&] { closed = (*links)(Window.get(), nullptr); },
                                [](QDialog* dialog) { dialog->accept(); }));
    EXPECT_TRUE(closed);

    const auto* swiss = Launchers().Find<TSwissLadderRoundLauncher>(SwissLadderRoundLauncherName());
    ASSERT_NE(swiss, nullptr);
    // Called without a modal step because it must return at once; a dialog opened here would hold
    // the test.
    EXPECT_FALSE((*swiss)(Window.get(), nullptr, 1)) << "no draw, no dialog";
}

TEST_F(DrawDialogLaunchersTest, TheLiveDrawOpensByNameAndByTheDeveloperKeyInDebugOnly)
{
    // Unlike the modal launchers, this one returns while its window is still open, which is why
    // visibility can be checked afterwards.
    EXPECT_TRUE(Launch<TLiveDrawLauncher>(LiveDrawLauncherName(), Window.get()));
    ASSERT_NE(TfrmLiveDraw::Instance(), nullptr);
    EXPECT_TRUE(TfrmLiveDraw::Instance()->isVisible());
    CloseLiveDraw();
    ASSERT_EQ(TfrmLiveDraw::Instance(), nullptr);

    const Qt::KeyboardModifiers developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    OrvaneDebug = false;
    Window->FormKeyDown(Qt::Key_D, developer);
    EXPECT_EQ(TfrmLiveDraw::Instance(), nullptr);
    OrvaneDebug = true;
    Window->FormKeyDown(Qt::Key_Y, developer);
    // The debug setting is global, so it goes off again as soon as the key is handled and before
    // anything can fail.
    OrvaneDebug = false;
    EXPECT_NE(TfrmLiveDraw::Instance(), nullptr);
}

TEST_F(DrawDialogLaunchersTest, TheRosterEventDialogsAndThePickersOpenByName)
{
    // Seeding keeps its numbering type in the open file.
    Window->OpenFile(MakeFile(QStringLiteral("events.zj"), TfrmMain::CurrentStructureVersion,
                              {QStringLiteral("insert into event (id, name) values (1, 'Singles')")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    ASSERT_EQ(FTournament.Events->Count(), 1);
    TEvent* event = *FTournament.Events->begin();
    // The event was inserted as a bare row with an id and a name, so its stages are checked before
    // any dialog works on it.
    event->CheckStages();
    struct Case {
        const char* Dialog;
        std::function<bool()> Launch;
    };
    // The launchers differ in their signatures, auto seeding taking one more argument; wrapping
    // each in a bool function lets a single loop run them all.
    const Case cases[] = {
        {"frmAutoSeed", [&] { return Launch<TAutoSeedLauncher>(AutoSeedLauncherName(), Window.get(), event, nullptr); }},
        {"frmAutoAccept", [&] { return Launch<TAutoAcceptLauncher>(AutoAcceptLauncherName(), Window.get(), event); }},
        {"frmSplitEvent", [&] { return Launch<TSplitEventLauncher>(SplitEventLauncherName(), Window.get(), event); }},
        {"frmEntryExclude",
         [&] { return Launch<TEntryExcludeLauncher>(EntryExcludeLauncherName(), Window.get(), event); }},
    };
    for (const Case& c : cases) {
        bool launched = false;
        EXPECT_TRUE(WithModalDialog(c.Dialog, [&] { launched = c.Launch(); },
                                    [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click(); }))
            << c.Dialog;
        // For these four dialogs btnClose counts as a normal end, so the launcher answers true,
        // not false as after a cancel.
        EXPECT_TRUE(launched) << c.Dialog;
    }

    // Find In Draw's choice: the chosen row's match.
    const auto* selectDraw = Launchers().Find<TSelectDrawLauncher>(SelectDrawLauncherName());
    ASSERT_NE(selectDraw, nullptr);
    TMatch first;
    TMatch second;
    const QList<TSelectDrawRow> rows{{QStringLiteral("Main"), -1, &first}, {QStringLiteral("Consolation"), -1, &second}};
    TMatch* chosen = nullptr;
    // The 1 is a zero-based row to start on: OK is clicked without touching the list, so the
    // result must be the second row's match, Consolation.
    EXPECT_TRUE(WithModalDialog("frmSelectDraw", [&] { chosen = (*selectDraw)(rows, 1); }, [](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    }));
    EXPECT_EQ(chosen, &second);

    const auto* picker = Launchers().Find<TDrawPickerLauncher>(DrawPickerLauncherName());
    ASSERT_NE(picker, nullptr);
    QList<TDraw*> draws{nullptr};
    // Starts as true so that the false expected below has to come from the launcher.
    bool picked = true;
    EXPECT_TRUE(WithModalDialog("frmSelectDraw", [&] { picked = (*picker)(Window.get(), true, true, draws); },
                                [](QDialog* dialog) { dialog->reject(); }));
    EXPECT_FALSE(picked);
}

} // namespace
