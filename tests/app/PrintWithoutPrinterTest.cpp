// On a machine without a printer the program still prints: the printer that writes PDF files is there, so
// a draw, an order of play and an entry list go from their menu commands to a PDF file the user names.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/report/Printers.h"
#include "platform/system/Edition.h"
#include "reports/draws/PrintDraws.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/lists/entries/PrintEntries.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

class PrintWithoutPrinterTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The general edition's menus hold all three commands; the window is made in it.
        FEdition.emplace(0);
        TFileWindowTest<TfrmMain>::SetUp();
        ASSERT_TRUE(FOut.isValid());
        // No printer of the system: the service offers only what the program adds to every printer list.
        FPrinters = std::make_unique<ScopedPrinterService>(WithPdfPrinter(std::make_shared<TTestPrinterService>()));
        ASSERT_EQ(PrinterService().PrinterNames(), QStringList{PdfPrinterName()});
    }
    void TearDown() override
    {
        FPrinters.reset();
        TFileWindowTest<TfrmMain>::TearDown();
    }

    // Two players drawn against each other in the final of the Singles, scheduled on the Centre Court.
    void OpenFile()
    {
        const QString file = MakeFile(
            QStringLiteral("nopr.zj"), 202501,
            {QStringLiteral("insert into Settings (name, Value) values ('UseOOP', 'True')"),
             QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
             QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values "
                            "(1, 'Main Draw', 1, 1, 1)"),
             QStringLiteral("insert into player (id, name, firstname) values (1, 'Ames', 'Ann'), (2, 'Baker', 'Bo')"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
             QStringLiteral("insert into stageentry (id, entry, stage) values (1, 1, 1), (2, 2, 1)"),
             QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                            "values (5, 1, 1, 'Main', 1, 1, 1, 2)"),
             QStringLiteral("insert into playermatch (id, draw, event, planning, wn, roundnr, entry) values "
                            "(1, 5, 1, 2001, 1001, 1, 1), (2, 5, 1, 2002, 1001, 1, 2)"),
             QStringLiteral("insert into playermatch (id, draw, event, planning, van1, van2, roundnr, court, "
                            "plandate) values (3, 5, 1, 1001, 2001, 2002, 0, 1, 46143.4166666667)"),
             QStringLiteral("insert into court (id, name, sortorder) values (1, 'Centre Court', 1)"),
             QStringLiteral("insert into tournamentday (id, tournamentday) values (1, 46143)"),
             QStringLiteral("insert into orderofplay (id, day, numrounds) values (1, 1, 2)"),
             QStringLiteral("insert into orderofplaycourt (id, orderofplay, court, sortorder) values (1, 1, 1, 1)"),
             QStringLiteral("insert into orderofplayitem (id, orderofplay, planning, match) values (1, 1, 1001, 3)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    // The text of the PDF file the chooser named, checked for the names (the lists print last names in
    // capitals).
    void ExpectNames(const QString& file, const QStringList& names)
    {
        const PdfToolResult text = PdfText(file);
        ASSERT_TRUE(text.Ran) << "no PDF at " << file.toStdString();
        for (const QString& name : names)
            EXPECT_TRUE(text.Output.contains(name, Qt::CaseInsensitive)) << name.toStdString() << " in\n" << text.Output.toStdString();
    }
    // Prints from the preview window that the call opens, then closes it; whether it opened.
    static bool PrintFromPreview(const std::function<void()>& call)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                // The window prints once it has prepared its pages.
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w);
                    preview && preview->isVisible() && !preview->Busy() && !seen) {
                    seen = true;
                    if (auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint")))
                        print->trigger();
                    preview->close();
                }
        });
        poll.start();
        call();
        poll.stop();
        return seen;
    }

    std::optional<ScopedEdition> FEdition;
    QTemporaryDir FOut;
    std::unique_ptr<ScopedPrinterService> FPrinters;
    ScopedFileChooser FChooser;
};

TEST_F(PrintWithoutPrinterTest, TheEntryListGoesToAPdfFileFromItsMenuCommand)
{
    OpenFile();
    const QString pdf = FOut.filePath(QStringLiteral("entries.pdf"));
    FChooser->Answers = {pdf};
    TCommandAction* command = Window->Action(QStringLiteral("ReportEntries"));
    ASSERT_TRUE(command->isEnabled());
    const bool opened = WithModalDialog(
        "frmPrintEntries", [&] { command->Execute(); },
        [](QDialog* d) {
            auto* dialog = static_cast<TfrmPrintEntries*>(d);
            dialog->btnAllEvents->click();
            dialog->btnPrint->click();
            dialog->btnClose->click();
        });
    EXPECT_TRUE(opened) << "the printer test passed";
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_EQ(FChooser->Requests[0].Caption, QStringLiteral("Save Print Output As"));
    ExpectNames(pdf, {QStringLiteral("Ames"), QStringLiteral("Baker")});
}

TEST_F(PrintWithoutPrinterTest, TheDrawGoesToAPdfFileFromItsMenuCommand)
{
    OpenFile();
    Window->ShowView(viDraws);
    const QString pdf = FOut.filePath(QStringLiteral("draw.pdf"));
    FChooser->Answers = {pdf};
    TCommandAction* command = Window->Action(QStringLiteral("ReportDraws"));
    ASSERT_TRUE(command->isEnabled());
    int rows = 0;
    bool opened = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TfrmPrintDraws*>(QApplication::activeModalWidget());
        if (!dialog || opened)
            return;
        opened = true;
        rows = dialog->lvDraw->topLevelItemCount();
        for (int i = 0; i < rows; ++i)
            dialog->lvDraw->topLevelItem(i)->setCheckState(0, Qt::Checked);
        dialog->rbSections->setChecked(true);
        dialog->btnOK->click();
    });
    poll.start();
    command->Execute();
    poll.stop();
    EXPECT_TRUE(opened) << "the printer test passed";
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(FChooser->Requests.size(), 1);
    ExpectNames(pdf, {QStringLiteral("Ames"), QStringLiteral("Baker")});
}

TEST_F(PrintWithoutPrinterTest, TheOrderOfPlayGoesToAPdfFileFromItsPreview)
{
    OpenFile();
    Window->ShowView(viOrderOfPlay);
    const QString pdf = FOut.filePath(QStringLiteral("oop.pdf"));
    FChooser->Answers = {pdf};
    TCommandAction* command = Window->Action(QStringLiteral("OOPPrint"));
    ASSERT_TRUE(command->isEnabled());
    // The print dialog, then the layout page (cancelled: the grid prints as it is), then the preview.
    // One watcher per window: a timer does not fire again while its own handler runs, and each window opens
    // inside the handler that closed the one before.
    const auto modalNamed = [](const char* name) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
    };
    bool printDialogSeen = false;
    QTimer printDialog, layout;
    QObject::connect(&printDialog, &QTimer::timeout, [&] {
        if (QDialog* modal = modalNamed("frmPrintOOP"); modal && !printDialogSeen) {
            printDialogSeen = true;
            modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        }
    });
    QObject::connect(&layout, &QTimer::timeout, [&] {
        if (QDialog* modal = modalNamed("frmOOPProperties"))
            modal->reject();
    });
    for (QTimer* timer : {&printDialog, &layout})
        timer->start(0);
    const bool previewed = PrintFromPreview([&] { command->Execute(); });
    for (QTimer* timer : {&printDialog, &layout})
        timer->stop();
    EXPECT_TRUE(printDialogSeen);
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(FChooser->Requests.size(), 1);
    ExpectNames(pdf, {QStringLiteral("Centre Court"), QStringLiteral("Ames"), QStringLiteral("Baker")});
}

} // namespace
