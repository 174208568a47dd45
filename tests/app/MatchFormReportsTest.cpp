// "Match Results Form..." opens its dialog by name, and the printer test stops it on a computer without
// printers.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPushButton>

namespace {

class MatchFormReportsTest : public TFileWindowTest<TfrmMain> {};

TEST_F(MatchFormReportsTest, MatchResultsFormOpensItsDialog)
{
    Window->OpenFile(MakeFile(QStringLiteral("cards.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    auto service = std::make_shared<TTestPrinterService>();
    // One printer is enough to get past the printer test; WithoutPrintersNoDialogOpens runs the
    // same action with none.
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("cards.pdf")));
    ScopedPrinterService printers(service);
    // The launcher is checked by its name apart from the action, so a failure tells a missing
    // launcher from an action without a handler.
    ASSERT_TRUE(Launchers().Find<void()>(QStringLiteral("Match Results Form")));
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchResultsForm"));
    ASSERT_TRUE(action && action->HasHandler());
    QString title;
    const bool opened = WithModalDialog(
        "frmMatchResultsForm", [&] { action->Run(); },
        [&](QDialog* dialog) {
            // Copied while the dialog exists; the checks on it run after the dialog has closed.
            title = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Match Results Form"));
}

TEST_F(MatchFormReportsTest, WithoutPrintersNoDialogOpens)
{
    Window->OpenFile(MakeFile(QStringLiteral("noprint.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    // The service gets no printer added, which is the whole difference from the test above.
    ScopedPrinterService printers(std::make_shared<TTestPrinterService>());
    // In place before the action runs, so that the message is recorded in Messages for the check
    // below.
    ScopedPrompter prompter;
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchResultsForm"));
    ASSERT_TRUE(action && action->HasHandler());
    // No dialog is expected here. Should one open all the same, reject() closes it, so the test
    // fails on the result instead of waiting in the dialog.
    const bool opened = WithModalDialog("frmMatchResultsForm", [&] { action->Run(); }, [](QDialog* dialog) {
        dialog->reject();
    });
    EXPECT_FALSE(opened);
    // The whole list is compared, so a second message or a repeated one fails as well as a missing
    // one.
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
}

TEST_F(MatchFormReportsTest, MatchFormOpensItsDialog)
{
    Window->OpenFile(MakeFile(QStringLiteral("forms.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("forms.pdf")));
    ScopedPrinterService printers(service);
    // Another launcher than "Match Results Form", with its own action and dialog, though both
    // dialogs are closed by a button called Button2.
    ASSERT_TRUE(Launchers().Find<void()>(QStringLiteral("Match Form")));
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchForm"));
    ASSERT_TRUE(action && action->HasHandler());
    QString title;
    const bool opened = WithModalDialog(
        "frmMatchForm", [&] { action->Run(); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
    // Checked beside the title: without a dialog the title would merely be empty, and this tells
    // the two failures apart.
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Match Form"));
}

} // namespace
