// The draw-making report commands of the main window: "League Schedule..." opens the league prints and
// "Check Players..." the player check, whose OK previews the findings in the preview window.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "model/players/PlayerRecords.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Runs the report commands through their menu actions and drives the dialogs they open. Each test
// opens a tournament itself through Open, because one needs a window of another edition first and
// one needs no tournament at all. Printing goes to a PDF printer in a temporary folder, so the
// printer test passes without a real device.
class DrawMakingReportsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        Window->OpenFile(MakeFile(QStringLiteral("check.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Both commands test the printer first.
    QTemporaryDir FPdf;
    // The member order matters: the initializer uses FPdf, and FService takes FPrinters.
    // Destruction runs the other way, so the service is released before the printers and the
    // folder go.
    std::shared_ptr<TTestPrinterService> FPrinters = [this] {
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath(QStringLiteral("out.pdf"))));
        return service;
    }();
    ScopedPrinterService FService{FPrinters};
};

TEST_F(DrawMakingReportsTest, CheckPlayersOpensTheCheckWhichPreviewsItsFindings)
{
    // The federation editions hide the command; the general one offers it.
    ScopedEdition general(0);
    // The window from the setup was built under another edition, so it is replaced while the
    // general one is in force.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Open();
    // A player with nothing but a surname gives the check something to find.
    TPlayer* player = FTournament.Players->Add();
    player->FName = QStringLiteral("Nobody");
    player->Save();
    Window->InitMenus();
    TCommandAction* action = Window->Action(QStringLiteral("ReportCheckPlayers"));
    ASSERT_TRUE(action);

    // Cancel closes without a check.
    bool shown = WithModalDialog(
        "frmPlayerCheck", [&] { EXPECT_TRUE(action->Execute()) << "offered with a tournament open"; },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(FTournament.PlayerCheckList->Count(), 0);

    // OK checks and shows the preview; closing it ends the command.
    QString previewTitle;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The preview is looked for among all top-level windows, by type and visibility, since it
        // has no fixed object name here to go by.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                previewTitle = preview->windowTitle();
                // An empty title would look the same as no preview at all in the check below, so a
                // placeholder records that one was seen.
                if (previewTitle.isEmpty())
                    previewTitle = QStringLiteral("shown");
                preview->close();
            }
    });
    // Started before the command, because Run does not return until the preview has been closed by
    // this timer.
    poll.start();
    shown = WithModalDialog(
        "frmPlayerCheck", [&] { EXPECT_TRUE(action->Run()); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
    poll.stop();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(previewTitle.isEmpty());
    ASSERT_GT(FTournament.PlayerCheckList->Count(), 0);
    EXPECT_EQ(FTournament.PlayerCheckList->GetItem(0)->FPlayer, player);
}

TEST_F(DrawMakingReportsTest, LeagueScheduleOpensTheLeagueDialog)
{
    Open();
    TCommandAction* action = Window->Action(QStringLiteral("ReportLeagueSchedule"));
    ASSERT_TRUE(action);
    QString caption;
    const bool shown = WithModalDialog(
        "frmLeagueSchedule", [&] { EXPECT_TRUE(action->Run()); },
        [&](QDialog* dialog) {
            caption = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("League Schedule"));
}

TEST_F(DrawMakingReportsTest, CheckPlayersDoesNothingWithoutATournament)
{
    TCommandAction* action = Window->Action(QStringLiteral("ReportCheckPlayers"));
    ASSERT_TRUE(action);
    // The rejecting step is a safeguard: should the dialog open after all, it closes and the test
    // fails instead of hanging.
    bool shown = WithModalDialog("frmPlayerCheck", [&] { action->Run(); }, [](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(shown);
}

} // namespace
