// The judo prints of the main window: "Weigh List..." and "Weigh Cards..." open their dialogs modally in a
// judo tournament, and "Round Robin Form" prints the judo pool form there (landscape, titled with the pool's
// name) while other sports keep the general form.
#include "app/window/Main.h"
#include "app/reports/RoundRobinReports.h"
#include "draws/ui/SelectDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Runs the judo print commands from the main window on a small seeded file and checks what they
// open or print. Each test calls Open first, which loads the file, sets the sport and routes
// printing to a PDF in a temporary folder. The dialog test only opens and rejects, while the form
// test prints through the preview and reads the PDF back with command line tools. Both forms go to
// the same PDF path, so the test removes the first result before making the second.
class JudoReportsCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A judo file with a category whose one draw is a pool of four; prints go to a PDF file.
    void Open()
    {
        // The rows are in the file before it is opened, so the pool arrives by loading. The draw's
        // event value 1 matches the id of the category inserted before it.
        const QString file =
            MakeFile(QStringLiteral("judo.zj"), 202501,
                     {QStringLiteral("insert into event (id, name, eventtype) values (1, '-30 kg', 1)"),
                      QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                     "values (5, 1, 'Pool A', 1, 1, %1, 4)")
                          .arg(dtRoundRobin)});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        // Set after opening and before InitMenus, so the menus are set up with judo as the sport.
        FTournament.FSport = spJudo;
        Window->InitMenus();
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), Pdf()));
        // Kept in a member because the replaced printer service must outlast Open and serve each
        // later print.
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    QString Pdf() const { return FPdfDir.filePath(QStringLiteral("out.pdf")); }

    // Runs the command; when its preview shows, the report is printed and the preview closed.
    bool PrintFromPreview(TCommandAction* action)
    {
        bool printed = false;
        // A repeating timer instead of a single shot, since the preview may be up before its pages
        // are ready; each tick looks again.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                // Printing waits until the pages are made.
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w);
                    preview && preview->isVisible() && !preview->Busy() && preview->PageCount() > 0) {
                    auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint"));
                    if (!print)
                        return;
                    // Stopped before printing, so that events handled during the print cannot
                    // start a second one.
                    poll.stop();
                    print->trigger();
                    printed = true;
                    preview->close();
                    return;
                }
        });
        poll.start();
        // The timer fires only while Run processes events; if Run returns before a preview was
        // ready, the result is false.
        action->Run();
        poll.stop();
        return printed;
    }

    // Declared before FService and so destroyed after it: the folder outlives the printer that
    // writes there.
    QTemporaryDir FPdfDir;
    std::unique_ptr<ScopedPrinterService> FService;
};

} // namespace

TEST_F(JudoReportsCommandTest, WeighListAndWeighCardsOpenTheirDialogsModally)
{
    Open();
    const std::pair<const char*, const char*> commands[] = {{"ReportWeighList", "frmPrintWeighList"},
                                                            {"ReportWeighCards", "frmPrintWeighCards"}};
    for (const auto& [name, dialog] : commands) {
        TCommandAction* action = Window->Action(QString::fromLatin1(name));
        ASSERT_TRUE(action && action->HasHandler()) << name;
        EXPECT_TRUE(action->isVisible() && action->isEnabled()) << name;
        bool modal = false;
        // The dialog's modality is copied to a local while it is open, and reject then closes it
        // so that Execute can return.
        EXPECT_TRUE(WithModalDialog(
            dialog, [&] { action->Execute(); },
            [&](QDialog* d) {
                modal = d->isModal();
                d->reject();
            }))
            << name;
        EXPECT_TRUE(modal) << name;
        // A null override cursor means the command left no wait cursor behind.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;
    }
}

TEST_F(JudoReportsCommandTest, RoundRobinFormPrintsTheJudoPoolFormInJudoAndTheGeneralFormElsewhere)
{
    Open();
    // Checked up front, so a missing judo launcher fails here and not later as a puzzling print
    // result.
    ASSERT_NE(Launchers().Find<TJudoRoundRobinFormLauncher>(JudoRoundRobinFormLauncherName()), nullptr);
    TDraw* pool = FTournament.Draws->Count() ? FTournament.Draws->GetItem(0) : nullptr;
    ASSERT_NE(pool, nullptr);
    // Stands in for the draw picker and hands back the pool at once; it stays in place for both
    // prints below.
    TScopedLauncher<TDrawPickerLauncher> picker(DrawPickerLauncherName(),
                                                [&](QWidget*, bool, bool, QList<TDraw*>& draws) {
                                                    draws = {pool};
                                                    return true;
                                                });
    TCommandAction* action = Window->Action(QStringLiteral("ReportRoundRobinForm"));
    ASSERT_TRUE(action && action->HasHandler());

    ASSERT_TRUE(PrintFromPreview(action));
    ASSERT_TRUE(QFile::exists(Pdf()));
    const PdfToolResult info = PdfInfo(Pdf());
    ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
    // Page size in points: A4 is 595 x 842, so width before height swapped to 842 x 595 means
    // landscape.
    EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")))
        << "landscape: " << PdfInfoField(info, QStringLiteral("Page size")).toStdString();
    const PdfToolResult text = PdfText(Pdf());
    EXPECT_TRUE(text.Output.contains(pool->DrawName()));
    // This title belongs to the general form, so its absence shows that the judo form was printed.
    EXPECT_FALSE(text.Output.contains(QStringLiteral("Round Robin Form")));

    // Without this, a failed second print could leave the judo PDF to be read as the general form.
    QFile::remove(Pdf());
    // Only the sport changes and the same action runs again without InitMenus, so the form has to
    // be chosen when the command runs.
    FTournament.FSport = spTennis;
    ASSERT_TRUE(PrintFromPreview(action));
    const PdfToolResult general = PdfText(Pdf());
    EXPECT_TRUE(general.Output.contains(QStringLiteral("Round Robin Form")));
    EXPECT_TRUE(PdfInfoField(PdfInfo(Pdf()), QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")));
}
