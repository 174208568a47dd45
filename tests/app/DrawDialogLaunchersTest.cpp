// The draw making dialogs as the draws view and the draw commands reach them: by name through the launcher
// registry, and the live draw also through the developer key while the debug setting is on.
#include "draws/ui/LiveDraw.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawLaunchers.h"

#include <QPushButton>

namespace {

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
    EXPECT_EQ(choice.Entry, nullptr);

    const auto* links = Launchers().Find<TDrawLinksLauncher>(DrawLinksLauncherName());
    ASSERT_NE(links, nullptr);
    bool closed = false;
    EXPECT_TRUE(WithModalDialog("frmLinks", [&] { closed = (*links)(Window.get(), nullptr); },
                                [](QDialog* dialog) { dialog->accept(); }));
    EXPECT_TRUE(closed);

    const auto* swiss = Launchers().Find<TSwissLadderRoundLauncher>(SwissLadderRoundLauncherName());
    ASSERT_NE(swiss, nullptr);
    EXPECT_FALSE((*swiss)(Window.get(), nullptr, 1)) << "no draw, no dialog";
}

TEST_F(DrawDialogLaunchersTest, TheLiveDrawOpensByNameAndByTheDeveloperKeyInDebugOnly)
{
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
    OrvaneDebug = false;
    EXPECT_NE(TfrmLiveDraw::Instance(), nullptr);
}

} // namespace
