// The entry-list and final-positions commands of the main window, and the roster's "Print Entries" launcher.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "reports/lists/entries/FinalPositions.h"
#include "reports/lists/entries/PrintEntries.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/roster/RosterLaunchers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Most tests here open the file first and then choose the printer state with WithPrinter. The
// service can be swapped in the middle of a test, so one test can run the same command both
// without and with a printer.
class ReportEntriesTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A failed ASSERT_TRUE in a helper only leaves the helper. The test that called it runs on,
    // with the failure recorded.
    void OpenEntriesFile()
    {
        // Both entries belong to event 1, so Doubles has none. No draw or stage is inserted, which
        // is why the launcher test adds its own stage.
        const QString file = MakeFile(
            QStringLiteral("entries.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1), (2, 'Doubles', 2)"),
             QStringLiteral("insert into player (id, name) values (1, 'Ames'), (2, 'Baker')"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    // With false the service stays empty, and the printer test of a command then answers with its
    // "No printers" message.
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // The old scope has to end before the new one starts. Assigning the make_unique result
        // alone would build the new object first and destroy the old one afterwards, so their
        // lifetimes would overlap.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // Declared before FService, so it is destroyed after it and the directory of the PDF outlives
    // the service that prints there.
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
};

TEST_F(ReportEntriesTest, BothCommandsTestThePrinterAndOpenTheirDialogs)
{
    OpenEntriesFile();
    const std::pair<const char*, const char*> commands[] = {{"ReportEntries", "frmPrintEntries"},
                                                            {"ReportFinalPositions", "frmPrintFinalPositions"}};
    for (const auto& [command, dialog] : commands) {
        WithPrinter(false);
        // A fresh prompter for each command, so the comparison with a one-item list counts the
        // messages of this command alone.
        ScopedPrompter prompter;
        // The dialog callback is empty because the dialog must not appear; false is the expected
        // answer for that.
        EXPECT_FALSE(WithModalDialog(dialog, [&] { Window->Action(QLatin1String(command))->Run(); },
                                     [](QDialog*) {}))
            << command;
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
    }
    WithPrinter(true);
    EXPECT_TRUE(WithModalDialog("frmPrintEntries", [this] { Window->Action(QStringLiteral("ReportEntries"))->Run(); },
                                [](QDialog* d) { static_cast<TfrmPrintEntries*>(d)->btnClose->click(); }));
    QString status;
    const bool opened = WithModalDialog(
        "frmPrintFinalPositions", [this] { Window->Action(QStringLiteral("ReportFinalPositions"))->Run(); },
        [&status](QDialog* d) {
            auto* dialog = static_cast<TfrmPrintFinalPositions*>(d);
            EXPECT_EQ(dialog->lvEvents->topLevelItemCount(), 2);
            // Queued before the click on btnPreview, because the click does not return while the
            // modal preview is open. The timer fires inside the preview's own event loop, reads
            // the page text and closes the window, which lets the click return.
            QTimer::singleShot(0, [&status] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                        status = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                        w->close();
                    }
            });
            // The preview is finished when this returns; btnClose then ends the dialog itself, so
            // that the command can return.
            dialog->btnPreview->click();
            dialog->btnClose->click();
        });
    EXPECT_TRUE(opened);
    // status starts empty, so this also proves that the preview opened and was read.
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
}

// The events list of the dialog shows its headings whole at the smallest size the dialog can take.
TEST_F(ReportEntriesTest, TheEventsListShowsItsHeadingsWhole)
{
    OpenEntriesFile();
    WithPrinter(true);
    EXPECT_TRUE(WithModalDialog(
        "frmPrintEntries", [this] { Window->Action(QStringLiteral("ReportEntries"))->Run(); },
        [](QDialog* d) {
            auto* dialog = static_cast<TfrmPrintEntries*>(d);
            dialog->resize(dialog->minimumSizeHint());
            // Lets the resize and the layout events it causes take effect, since the header
            // sections are measured right after.
            QApplication::processEvents();
            QTreeWidget* list = dialog->lvEvent;
            const QFontMetrics metrics(list->header()->font());
            for (int c = 0; c < list->columnCount(); ++c) {
                const QString heading = list->headerItem()->text(c);
                // The heading's right end lies inside the list's visible part, with its margins.
                const int end = list->header()->sectionViewportPosition(c) + metrics.horizontalAdvance(heading) + 8;
                // For example, a section that starts at 120 with a heading 50 wide ends at 120 +
                // 50 + 8 = 178, so the viewport must be at least 178 wide.
                EXPECT_LE(end, list->viewport()->width()) << heading.toStdString();
                // The first check does not notice a column that is too narrow for its own heading.
                // With a heading 50 wide the section must measure at least 58.
                EXPECT_GE(list->header()->sectionSize(c), metrics.horizontalAdvance(heading) + 8)
                    << heading.toStdString();
            }
            dialog->btnClose->click();
        }));
}

TEST_F(ReportEntriesTest, TheRosterLauncherOpensTheDialogWithTheEventSelected)
{
    OpenEntriesFile();
    ASSERT_TRUE(Launchers().Has(PrintEntriesLauncherName()));
    TEvent* singles = FTournament.Events->GetItem(0);
    // Give the singles event a stage with both entries, so that it has a row.
    TStage* stage = FTournament.Stages->Add();
    // The stage is built in the open tournament only. It needs its event and its name, because the
    // expected row text is made of both.
    stage->SetEvent(singles);
    stage->FName = QStringLiteral("Main Draw");
    // Walks the entries of the event, which are those of Ames and Baker from the file.
    for (TEntry* entry : *singles->FEntries)
        entry->AddToStage(stage);
    QString selected;
    bool result = true;
    const bool opened = WithModalDialog(
        "frmPrintEntries",
        [&] { result = Launch<TPrintEntriesLauncher>(PrintEntriesLauncherName(), Window.get(), singles); },
        [&selected](QDialog* d) {
            auto* dialog = static_cast<TfrmPrintEntries*>(d);
            // With no row selected there is no current item; selected then stays empty and the
            // comparison at the end fails.
            if (QTreeWidgetItem* item = dialog->lvEvent->currentItem())
                selected = item->text(0);
            dialog->reject();
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(result) << "the launcher ran";
    // The row reads as the full name of the event, " - " and the stage name, so this checks the
    // chosen event and its stage together.
    EXPECT_EQ(selected, singles->FullName() + QStringLiteral(" - Main Draw"));
}

} // namespace
