// The main window's draw printing commands: "Print Draws..." opens the dialog of the edition after the
// printer test, the per-draw "Print..." ticks only the current sheet, and "Footer..." edits its draw.
#include "app/Main.h"
#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/DrawPrintJobs.h"
#include "reports/draws/PrintDraws.h"
#include "reports/draws/PrintDrawsQVF.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/MainViews.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// What the first visible dialog of the kind showed; it is then closed.
template <class W> void CloseWhenShown(QStringList& seen, std::function<void(W*)> look = {})
{
    QTimer::singleShot(0, [&seen, look] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<W*>(w); dialog && dialog->isVisible()) {
                seen << QString::fromLatin1(W::staticMetaObject.className());
                if (look)
                    look(dialog);
                dialog->reject();
                return;
            }
    });
}

QList<TOrvaneDraw*> Checked(QTreeWidget* list)
{
    QList<TOrvaneDraw*> views;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            views << RowDrawView(list->topLevelItem(i));
    return views;
}

class DrawPrintingTest : public TFileWindowTest<TfrmMain> {
  protected:
    void OpenDrawFile()
    {
        const QString file = MakeFile(
            QStringLiteral("print.zj"), 202501,
            {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
             QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                            "values (5, 1, 'Main', 1, 1, 1, 2), (6, 1, 'Second', 1, 2, 1, 2)"),
             QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr) values "
                            "(5, 1, 2001, 1001, 1), (5, 1, 2002, 1001, 1), (6, 1, 2001, 1001, 1), "
                            "(6, 1, 2002, 1001, 1)"),
             QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                            "(5, 1, 1001, 2001, 2002, 0), (6, 1, 1001, 2001, 2002, 0)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        Window->ShowView(viDraws);
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // The service before goes first, so that the next one does not restore it.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
};

TEST_F(DrawPrintingTest, PrintDrawsOpensTheDialogOfTheEditionOrSaysThereIsNoPrinter)
{
    OpenDrawFile();
    WithPrinter(true);
    QStringList seen;
    for (int edition : {6, 0}) {
        ScopedEdition scoped(edition);
        CloseWhenShown<TfrmPrintDrawsQVF>(seen);
        CloseWhenShown<TfrmPrintDraws>(seen);
        ASSERT_TRUE(Window->Action(QStringLiteral("ReportDraws"))->Run());
    }
    EXPECT_EQ(seen, (QStringList{"TfrmPrintDrawsQVF", "TfrmPrintDraws"}));

    WithPrinter(false);
    ScopedPrompter prompter;
    seen.clear();
    CloseWhenShown<TfrmPrintDrawsQVF>(seen);
    Window->Action(QStringLiteral("ReportDraws"))->Run();
    QApplication::processEvents();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
}

TEST_F(DrawPrintingTest, PrintThisTicksOnlyTheCurrentSheetAndFooterEditsItsDraw)
{
    OpenDrawFile();
    WithPrinter(true);
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_NE(view, nullptr);
    QList<TOrvaneDraw*> checked;
    QStringList seen;
    for (int edition : {6, 0}) {
        ScopedEdition scoped(edition);
        CloseWhenShown<TfrmPrintDrawsQVF>(seen, [&checked](TfrmPrintDrawsQVF* d) { checked = Checked(d->lvDraw); });
        CloseWhenShown<TfrmPrintDraws>(seen, [&checked](TfrmPrintDraws* d) { checked = Checked(d->lvDraw); });
        ASSERT_TRUE(Window->Action(QStringLiteral("DrawPrintThis"))->Run());
        EXPECT_EQ(checked, QList<TOrvaneDraw*>{view}) << edition;
        checked.clear();
    }
    EXPECT_EQ(seen, (QStringList{"TfrmPrintDrawsQVF", "TfrmPrintDraws"}));

    TDraw* footerDraw = nullptr;
    CloseWhenShown<TfrmDrawFooterProperties>(seen, [&footerDraw](TfrmDrawFooterProperties* d) { footerDraw = d->Draw(); });
    ASSERT_TRUE(Window->Action(QStringLiteral("DrawFooter"))->Run());
    EXPECT_EQ(footerDraw, view->FDraw);
}

// "Footer..." edits a draw of the open tournament: without one it is disabled, and without a draw sheet it
// says why instead of doing nothing.
TEST_F(DrawPrintingTest, FooterNeedsAnOpenTournamentAndSaysWhenNoDrawIsShown)
{
    Window->show();
    TCommandAction* footer = Window->Action(QStringLiteral("DrawFooter"));
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->isEnabled());
    Window->OpenFile(MakeFile(QStringLiteral("nodraws.zj"), 202501,
                              {QStringLiteral("insert into event (id, name) values (1, 'Singles')")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    Window->ShowView(viDraws);
    EXPECT_TRUE(footer->isEnabled());
    ScopedPrompter prompter;
    QStringList seen;
    CloseWhenShown<TfrmDrawFooterProperties>(seen);
    EXPECT_TRUE(footer->Execute());
    QApplication::processEvents();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Please select a draw")});
    Window->CloseTournament();
    EXPECT_FALSE(footer->isEnabled());
}

} // namespace
