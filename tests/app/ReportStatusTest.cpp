// The status-list and press commands of the main window: the printer test, the dialogs they open and the
// press overview's preview.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "platform/ui/Launchers.h"
#include "views/matches/MatchLaunchers.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// A test opens the file, sets the printer state with WithPrinter, and then runs commands through a
// modal dialog or through PreviewStatus. The printer state stays as it is until the next
// WithPrinter call.
class ReportStatusTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Shares its name with the window's own OpenFile, which is called through Window and takes the
    // file. A failed assertion leaves this helper only, not the test.
    void OpenFile()
    {
        // One event with two entries and neither draws nor matches, so the reports run on a file
        // in which nothing has been played.
        const QString file = MakeFile(
            QStringLiteral("status.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
             QStringLiteral("insert into player (id, name) values (1, 'Ames'), (2, 'Baker')"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // Destroys the old scope first; otherwise the new one would be built while the old one
        // still exists.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // Runs the command; the page text of the preview it opens, which is closed. Empty when none opened.
    QString PreviewStatus(const char* command)
    {
        QString status;
        QTimer poll;
        // Fires on every pass of the running event loop, including the one the modal preview
        // starts inside Run.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                    status = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                    // No further tick is wanted once the text is read, so the timer stops before
                    // the window closes.
                    poll.stop();
                    w->close();
                }
        });
        // Has to run before the command, as Run comes back only when the preview has been closed
        // from the poll.
        poll.start();
        Window->Action(QLatin1String(command))->Run();
        // Covers the command that opened no preview, where the lambda never stopped the timer.
        poll.stop();
        return status;
    }
    // Outlives FService, because members are destroyed in reverse order of declaration.
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
};

TEST_F(ReportStatusTest, EachCommandTestsThePrinterThenOpensItsDialogOrPreview)
{
    OpenFile();
    // Each command with the object name of the dialog it must open; the loop runs it first without
    // and then with a printer.
    const std::pair<const char*, const char*> dialogs[] = {{"ReportMatchStatus", "frmPrintWalkovers"},
                                                           {"ReportEntryStatus", "frmPrintWithdrawn"},
                                                           {"ReportExportPressResults", "frmPressResults"}};
    for (const auto& [command, dialog] : dialogs) {
        WithPrinter(false);
        {
            // The block ends this prompter before the command runs again with a printer, so its
            // messages belong to the refused run alone.
            ScopedPrompter prompter;
            EXPECT_FALSE(WithModalDialog(dialog, [&] { Window->Action(QLatin1String(command))->Run(); },
                                         [](QDialog*) {}))
                << command;
            EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
        }
        WithPrinter(true);
        // Rejecting the dialog closes it at once; the test asks only whether it opened.
        EXPECT_TRUE(WithModalDialog(dialog, [&] { Window->Action(QLatin1String(command))->Run(); },
                                    [](QDialog* d) { d->reject(); }))
            << command;
    }
    // Relies on the printer that the last turn of the loop left installed.
    EXPECT_EQ(PreviewStatus("ReportPress"), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(PreviewStatus("ReportOfficialStats"), QStringLiteral("Page 1 of 1"));
    // The offence reports have no printer test.
    WithPrinter(false);
    {
        ScopedPrompter prompter;
        // The same command gave "Page 1 of 1" a few lines above. With the service now empty it
        // must give no preview and one message, so this command does test the printer.
        EXPECT_EQ(PreviewStatus("ReportOfficialStats"), QString());
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
    }
    // One prompter spans both commands below, so the empty list at the end speaks for the two of
    // them. The service is still the empty one.
    ScopedPrompter prompter;
    EXPECT_EQ(PreviewStatus("ReportCodeViolations"), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(PreviewStatus("ReportCodeviolationsList"), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(ReportStatusTest, TheMatchListCommandsOpenTheirDialogs)
{
    OpenFile();
    WithPrinter(false);
    {
        // Matches per location has no printer test; the sign-in sheet has.
        ScopedPrompter prompter;
        // The dialog opens although the service is empty.
        EXPECT_TRUE(WithModalDialog("frmMatchesPerLocation",
                                    [this] { Window->Action(QStringLiteral("ReportMatchesPerLocation"))->Run(); },
                                    [](QDialog* d) { d->reject(); }));
        EXPECT_FALSE(WithModalDialog("frmCheckIn", [this] { Window->Action(QStringLiteral("ReportCheckin"))->Run(); },
                                     [](QDialog* d) { d->reject(); }));
        // The prompter has watched both commands. Exactly one message means that the first stayed
        // silent and only the second was refused.
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
    }
    WithPrinter(true);
    // The same command as above, now with a printer: the service alone decides whether the dialog
    // opens.
    EXPECT_TRUE(WithModalDialog("frmCheckIn", [this] { Window->Action(QStringLiteral("ReportCheckin"))->Run(); },
                                [](QDialog* d) { d->reject(); }));
}

TEST_F(ReportStatusTest, TheMatchesPerDayOpenFromTheReportMenuAndTheMatchesView)
{
    OpenFile();
    WithPrinter(false);
    {
        // "Matches..." tests the printer; "Print Matches..." of the matches view does not.
        ScopedPrompter prompter;
        // Refused before the dialog exists, so the reject callback is not reached.
        EXPECT_FALSE(WithModalDialog("frmPrintMatches",
                                     [this] { Window->Action(QStringLiteral("ReportMatches"))->Run(); },
                                     [](QDialog* d) { d->reject(); }));
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
        // Launching by name needs a registered launcher, so the test stops here if there is none.
        ASSERT_TRUE(Launchers().Has(PrintMatchesLauncherName()));
        // Reaches the same dialog as the menu command, while the service is still empty; the
        // difference lies in the way in, not in the dialog.
        EXPECT_TRUE(WithModalDialog("frmPrintMatches", [] { Launch<TPrintMatchesLauncher>(PrintMatchesLauncherName()); },
                                    [](QDialog* d) { d->reject(); }));
    }
    WithPrinter(true);
    // With a printer the menu command opens the dialog too, which shows that the refusal above
    // came from the printer test.
    EXPECT_TRUE(WithModalDialog("frmPrintMatches", [this] { Window->Action(QStringLiteral("ReportMatches"))->Run(); },
                                [](QDialog* d) { d->reject(); }));
}

} // namespace
