// The times, notes and first-match commands of the main window: each previews its report or opens its dialog
// once a printer is installed.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/messages/MessageLaunchers.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// Drives the main window's report commands against a small singles file and checks what each one
// shows. OpenFile loads the file and then installs a PDF printer, so it has to run before a
// command is tried. Preview runs a command and hands back the page label of the preview it raised,
// while a scripted prompter and a scoped player picker stand in for the user's answers.
class ReportTimesTest : public TFileWindowTest<TfrmMain> {
  protected:
    void OpenFile()
    {
        // Two players are entered but no match row is inserted, which is why the notes report has
        // nothing to print.
        const QString file = MakeFile(
            QStringLiteral("times.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
             QStringLiteral("insert into player (id, name) values (1, 'Ames'), (2, 'Baker')"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // Assignment alone would build the new scope before destroying the old one, so the old
        // destructor would run last, after the new printer was installed.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // Runs the command; the page text of the preview it opens, which is closed. Empty when none opened.
    QString Preview(const char* command)
    {
        QString status;
        QTimer poll;
        poll.setInterval(0);
        // Run does not return while the preview is up, so the label is read and the window closed
        // from a timer that ticks inside the preview's own event loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                    status = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                    poll.stop();
                    w->close();
                }
        });
        poll.start();
        Window->Action(QLatin1String(command))->Run();
        poll.stop();
        return status;
    }
    // Declared before FService and so destroyed after it: the folder outlives the printer that
    // writes there.
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
};

TEST_F(ReportTimesTest, TheReportsPreviewAndTheDialogsOpen)
{
    OpenFile();
    ScopedPrompter prompter;
    prompter->Answers = {mrNo};
    for (const char* command : {"ReportDailyMatches", "ReportNotWarned"})
        EXPECT_EQ(Preview(command), QStringLiteral("Page 1 of 1")) << command;
    // No match has a note: a page of headings would say nothing.
    EXPECT_EQ(Preview("ReportMatchNotes"), QString());
    // An empty page text would also fit a command that did nothing; the message shows that it
    // declined.
    EXPECT_TRUE(prompter->Messages.contains(QStringLiteral("There are no match notes to print: no match has a note.")));

    int picked = 0;
    TScopedLauncher<TSelectPlayersLauncher> picker(SelectPlayersName(), [&](QWidget*, QList<TPlayer*>& players) {
        ++picked;
        players << FTournament.Players->GetItem(0);
        return true;
    });
    EXPECT_EQ(Preview("ReportFirstMatchList"), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(prompter->Messages.contains(
        QStringLiteral("Would you like to set the player status as warned for their first matches?")));

    for (const auto& [command, dialog] : {std::pair{"ReportAllPlayerMatches", "frmPlayerMatchesAll"},
                                          std::pair{"ReportMatchesAlphabeticalList", "frmMatchesAlphabeticalList"}})
        EXPECT_TRUE(WithModalDialog(dialog, [&] { Window->Action(QLatin1String(command))->Run(); },
                                    [](QDialog* d) { d->reject(); }))
            << command;
    // The count is cumulative: the first-match list made it 1, so the two dialog commands together
    // asked for players once.
    EXPECT_EQ(picked, 2);
}

} // namespace
