// "Court Schedule..." from the report menu opens the court schedule's dialog behind the printer test; the
// order-of-play view's "Print Order of Play" opens its dialog by name, on the view's day.
#include "app/window/Main.h"
#include "controls/OrvaneOrderOfPlay.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "views/oop/OOPLaunchers.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Runs two print commands through a real main window and answers the windows they open from
// callbacks that fire while those windows are up. The menu test needs only a PDF printer and one
// helper call, because a single dialog opens. The order-of-play test meets three windows in a row,
// so it polls for them with timers, notes what each one showed and closes it. Its expectations are
// read from those notes after the launcher has returned, when the windows themselves are gone.
class OOPPrintLaunchersTest : public TFileWindowTest<TfrmMain> {};

TEST_F(OOPPrintLaunchersTest, CourtScheduleOpensTheDialogWhenAPrinterIsInstalled)
{
    ScopedEdition general(0);
    Window->OpenFile(MakeFile(QStringLiteral("schedule.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    // The service holding the PDF printer has to be in place before the action runs, so the result
    // does not depend on the printers of the machine. Its output path lies in the fixture's own
    // directory.
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("schedule.pdf")));
    ScopedPrinterService printers(service);
    TCommandAction* action = Window->Action(QStringLiteral("ReportCourtSchedule"));
    // The null check comes first, so an action that is not found fails the test here instead of
    // being dereferenced.
    ASSERT_TRUE(action && action->HasHandler());
    QString title;
    // Run does not return until the dialog is closed, so the title is copied out in the callback
    // and compared afterwards.
    const bool opened = WithModalDialog(
        "frmCourtSchedule", [&] { action->Run(); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Court Schedule"));
}

} // namespace

namespace {

// "Print Order of Play" of the order-of-play view, opened by name on a day of an open file.
class PrintOrderOfPlayLauncherTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The base SetUp comes first because the window is used right after it. A failed assertion in
    // SetUp makes googletest skip the test body, so the test can count on both vectors being
    // filled.
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Window->OpenFile(MakeFile(QStringLiteral("oop.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.TournamentDays->SetNrOfTimesPerDay(1);
        for (int d = 1; d <= 2; ++d) {
            TTournamentDay* day = FTournament.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, d);
            Days.push_back(day);
        }
        // The grids the window gives each day once it is shown.
        DM->SetOrderOfPlayViewFactory(OrvaneOrderOfPlayMaker({}));
        TCourt* court = FTournament.Courts->Add();
        court->FID = 1;
        court->FName = QStringLiteral("Centre Court");
        for (TTournamentDay* day : Days) {
            TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
            oop->FTournamentDay = day;
            oop->FNumRounds = 2;
            oop->FCourts->Add(court);
            // Loading comes after the view factory is registered and after the day, rounds and
            // court are set. The test requires the grid, FOrvaneOrderOfPlay, to exist by then.
            DM->LoadOrderOfPlay(oop);
            Oops.push_back(oop);
        }
    }
    // Both vectors run in step: Oops[i] is the order of play of Days[i]. The tournament's lists
    // create the objects, and nothing here deletes them.
    std::vector<TTournamentDay*> Days;
    std::vector<TOrderOfPlay*> Oops;
};

TEST_F(PrintOrderOfPlayLauncherTest, OpensOnTheDayAndPrintsAfterTheLayoutPageWasCancelled)
{
    // The second day is used on purpose: a dialog that merely selected its first row would give 1
    // May and fail the comparison below.
    ASSERT_TRUE(Oops[1]->FOrvaneOrderOfPlay);
    QString chosen, propertiesPage, previewTitle;
    // Starts as true so that the EXPECT_FALSE below also fails when the dialog never opened and
    // the handler never wrote to it.
    bool exportsWhileOpen = true;
    int dialogs = 0;
    // One watcher per window: a timer does not fire again while its own handler runs, and each window opens
    // inside the handler that closed the one before.
    const auto modalNamed = [](const char* name) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
    };
    QTimer printDialog, properties, preview;
    // The OK click does not return until the windows that follow are done, so the count goes up
    // before it. Later ticks then see dialogs at 1 and leave, which keeps OK from being pressed
    // twice.
    QObject::connect(&printDialog, &QTimer::timeout, [&] {
        QDialog* modal = modalNamed("frmPrintOOP");
        if (!modal || dialogs > 0)
            return;
        ++dialogs;
        auto* list = modal->findChild<QTreeWidget*>(QStringLiteral("lvOrderOfPlay"));
        // Without a list or a selection this stays empty, which cannot match the expected date
        // text.
        chosen = list && !list->selectedItems().isEmpty() ? list->selectedItems().front()->text(0) : QString();
        // Has to be read before OK is pressed, since the test expects the setting to be different
        // once the launcher has returned.
        exportsWhileOpen = PreviewExportXLS();
        modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    // Rejecting is the cancel whose outcome the preview expectation checks. A "?" means the window
    // came up without tabs, while an empty string means it never came up.
    QObject::connect(&properties, &QTimer::timeout, [&] {
        if (QDialog* modal = modalNamed("frmOOPProperties")) {
            auto* pages = modal->findChild<QTabWidget*>();
            propertiesPage = pages ? pages->tabText(pages->currentIndex()) : QStringLiteral("?");
            modal->reject();
        }
    });
    QObject::connect(&preview, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TQROrvanePreview*>(w); window && window->isVisible()) {
                // An untitled preview is noted as "shown", so an empty previewTitle can only mean
                // that no visible preview was found.
                previewTitle = window->windowTitle().isEmpty() ? QStringLiteral("shown") : window->windowTitle();
                window->close();
            }
    });
    // The timers must run before Launch, which blocks in the dialogs' own event loops. With an
    // interval of 0 they fire whenever such a loop has no other events to handle.
    for (QTimer* timer : {&printDialog, &properties, &preview})
        timer->start(0);
    EXPECT_TRUE(Launch<TPrintOrderOfPlayLauncher>(PrintOrderOfPlayLauncherName(), Window.get(), Oops[1]));
    for (QTimer* timer : {&printDialog, &properties, &preview})
        timer->stop();
    EXPECT_EQ(dialogs, 1);
    // Days[1] is 2 May 2026, so the selected row should read as that Saturday, the weekday
    // followed by the date.
    EXPECT_EQ(chosen, FormatDateTime(QStringLiteral("ddd ddddd"), Days[1]->FDate));
    EXPECT_FALSE(exportsWhileOpen) << "the grid offers no data exports";
    EXPECT_TRUE(PreviewExportXLS()) << "offered again afterwards";
    EXPECT_EQ(propertiesPage, QStringLiteral("Layout"));
    EXPECT_FALSE(previewTitle.isEmpty()) << "cancelling the layout page still prints";
    EXPECT_FALSE(Oops[1]->FIsPrinting);
}

} // namespace
