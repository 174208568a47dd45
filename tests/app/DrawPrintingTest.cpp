// The main window's draw printing commands: "Print Draws..." opens the dialog of the edition after the
// printer test, the per-draw "Print..." ticks only the current sheet, "Footer..." edits its draw, and a draw
// prints the same pages whether it was shown before or not.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "database/DrawSheets.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/DrawPrintJobs.h"
#include "reports/draws/PrintDraws.h"
#include "reports/draws/PrintDrawsQVF.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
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

// The date and time printed on a page stand still, so that two prints can be compared; the ticks run on, as
// the waits of the print jobs need them.
class TStillPrintTimeClock : public IClock {
  public:
    QDateTime CurrentDateTime() override { return QDateTime(QDate(2026, 5, 2), QTime(8, 0)); }
    QDateTime CurrentDateTimeUtc() override { return QDateTime::currentDateTimeUtc(); }
};

class DrawPrintingTest : public TFileWindowTest<TfrmMain> {
  protected:
    void OpenDrawFile()
    {
        const QString file =
            MakeFile(QStringLiteral("print.zj"), 202501,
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
    // Two events of a knock-out draw of four named players each; the second event's players are
    // "Second 1" to "Second 4".
    void OpenTwoEventFile()
    {
        QStringList statements = {
            QStringLiteral("insert into event (id, name) values (1, 'First Singles'), (2, 'Second Singles')"),
            QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                           "values (5, 1, 'Main', 1, 1, 1, 4), (6, 2, 'Main', 1, 1, 1, 4)")};
        for (int event = 1; event <= 2; ++event) {
            const int draw = event + 4;
            const QString prefix = event == 1 ? QStringLiteral("First") : QStringLiteral("Second");
            for (int line = 1; line <= 4; ++line) {
                const int id = event * 10 + line;
                statements
                    << QStringLiteral("insert into player (id, name, firstname) values (%1, '%2 %3', 'Ann')")
                           .arg(id)
                           .arg(prefix)
                           .arg(line)
                    << QStringLiteral("insert into entry (id, event, player1) values (%1, %2, %1)").arg(id).arg(event)
                    << QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                                      "(%1, %2, %3, %4, %5)")
                           .arg(draw)
                           .arg(event)
                           .arg(3000 + line)
                           .arg(2000 + (line + 1) / 2)
                           .arg(id);
            }
            statements << QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, wn) values "
                                         "(%1, %2, 2001, 3001, 3002, 1001), (%1, %2, 2002, 3003, 3004, 1001), "
                                         "(%1, %2, 1001, 2001, 2002, 0)")
                              .arg(draw)
                              .arg(event);
        }
        const QString file = MakeFile(QStringLiteral("two.zj"), 202501, statements);
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    TDraw* DrawOfEvent(int eventID) const
    {
        for (TDraw* draw : *FTournament.Draws)
            if (draw->FEvent && draw->FEvent->ID() == eventID)
                return draw;
        return nullptr;
    }
    // "Print Draws..." of the general edition with only the draw's main sheet ticked, printed scaled or in
    // sections; the PDF printer's document, moved to the name given.
    void PrintThroughDialog(const TDraw* draw, bool sections, const QString& name)
    {
        ScopedEdition general(0);
        int printed = 0;
        QTimer::singleShot(0, [&printed, draw, sections] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmPrintDraws*>(w); dialog && dialog->isVisible()) {
                    for (int i = 0; i < dialog->lvDraw->topLevelItemCount(); ++i) {
                        QTreeWidgetItem* row = dialog->lvDraw->topLevelItem(i);
                        const TOrvaneDraw* view = RowDrawView(row);
                        const bool mine = view->FDraw == draw && view->FDrawSubType == odMain;
                        row->setCheckState(0, mine ? Qt::Checked : Qt::Unchecked);
                        printed += mine ? 1 : 0;
                    }
                    (sections ? dialog->rbSections : dialog->rbScaled)->setChecked(true);
                    dialog->btnOK->click();
                    return;
                }
        });
        ASSERT_TRUE(Window->Action(QStringLiteral("DrawPrint"))->Run());
        ASSERT_EQ(printed, 1) << "the dialog lists the draw's main sheet once";
        const QString printedFile = FPdf.filePath(QStringLiteral("out.pdf"));
        ASSERT_TRUE(QFile::exists(printedFile));
        ASSERT_TRUE(QFile::rename(printedFile, FPdf.filePath(name)));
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
    CloseWhenShown<TfrmDrawFooterProperties>(seen,
                                             [&footerDraw](TfrmDrawFooterProperties* d) { footerDraw = d->Draw(); });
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

// The draw of the second event is printed before anything showed it (its sheet is made for the print and
// has never been on screen), then shown in the draws view and printed again: both prints give the same
// pages, with the draw's players on them.
TEST_F(DrawPrintingTest, ADrawPrintsTheSamePagesWhetherItWasShownBeforeOrNot)
{
    OpenTwoEventFile();
    WithPrinter(true);
    const std::shared_ptr<IClock> realClock = SetClock(std::make_shared<TStillPrintTimeClock>());
    struct TRestoreClock {
        std::shared_ptr<IClock> Clock;
        ~TRestoreClock() { SetClock(Clock); }
    } restoreClock{realClock};
    TDraw* second = DrawOfEvent(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->FOrvaneDraws.empty()) << "opening the file makes no sheets";

    const struct {
        const char* Name;
        bool Sections;
    } cases[] = {{"scaled", false}, {"sections", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Window->ShowView(viOverview);
        // A sheet made earlier (by the case before) is taken off the screen again.
        Window->Views().DrawsView().Clear();
        const QString unseen = QStringLiteral("%1-unseen.pdf").arg(QLatin1String(c.Name));
        PrintThroughDialog(second, c.Sections, unseen);
        ASSERT_FALSE(second->FOrvaneDraws.empty());
        auto* view = dynamic_cast<TOrvaneDraw*>(second->FOrvaneDraws.front().get());
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->isVisible());

        Window->ShowView(viDraws);
        QTreeWidget* tree = Window->Views().EventTrees().DrawTree();
        tree->setCurrentItem(TEventTrees::FindTreeNodeByData(tree, second->FEvent));
        QApplication::processEvents();
        ASSERT_EQ(Window->Views().GetActiveDrawView(), view);
        ASSERT_TRUE(view->isVisible());
        const QString shown = QStringLiteral("%1-shown.pdf").arg(QLatin1String(c.Name));
        PrintThroughDialog(second, c.Sections, shown);

        const PdfToolResult text = PdfText(FPdf.filePath(unseen));
        ASSERT_TRUE(text.Ran);
        for (int line = 1; line <= 4; ++line)
            EXPECT_TRUE(text.Output.contains(QStringLiteral("Second %1").arg(line), Qt::CaseInsensitive)) << line;
        EXPECT_EQ(text.Output, PdfText(FPdf.filePath(shown)).Output);
        const QList<QImage> unseenPages = PdfPages(FPdf.filePath(unseen));
        ASSERT_FALSE(unseenPages.isEmpty());
        EXPECT_EQ(unseenPages, PdfPages(FPdf.filePath(shown)));
    }
}

// "Print Draws..." of the general edition on the PDF printer: a knock-out draw (printed in sections) and a
// round robin (printed scaled) go into one file, in the order of the list, under a name that says what it
// holds; the file asked for once.
TEST_F(DrawPrintingTest, PrintDrawsWritesTheTickedDrawsIntoOneFileInTheListsOrder)
{
    ScopedEdition general(0);
    const QString file = MakeFile(
        QStringLiteral("one.zj"), 202501,
        {QStringLiteral("insert into event (id, name) values (1, 'Alpha Singles'), (2, 'Beta Groups')"),
         QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                        "values (5, 1, 'Main', 1, 1, 1, 2), (6, 2, 'Pool A', 1, 1, 2, 3)"),
         QStringLiteral("insert into player (id, name, firstname) values (1, 'Knox', 'Ann'), (2, 'Lyle', 'Bo')"),
         QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
         QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                        "(5, 1, 2001, 1001, 1), (5, 1, 2002, 1001, 2)"),
         QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                        "(5, 1, 1001, 2001, 2002, 0)")});
    Window->show();
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    ASSERT_TRUE(FTournament.TournamentInformation);
    FTournament.TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
    // Only the program's own PDF printer, which asks for a file for each job.
    ScopedPrinterService printers(WithPdfPrinter(std::make_shared<TTestPrinterService>()));
    ASSERT_EQ(CurrentPrinter()->Name(), PdfPrinterName());

    const struct {
        const char* Name;
        QStringList Ticked; // event names of the ticked draws
        QString Proposed;
        QStringList Order; // texts in the order they appear in the file
    } cases[] = {
        {"both", {"Alpha Singles", "Beta Groups"}, "Spring Open - Draws.pdf", {"Knox", "Beta Groups"}},
        {"the round robin", {"Beta Groups"}, "", {"Beta Groups"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedFileChooser chooser;
        const QString target = FPdf.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.Name)));
        chooser->Answers.push_back(target);
        QString singleName;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmPrintDraws*>(w); dialog && dialog->isVisible()) {
                    for (int i = 0; i < dialog->lvDraw->topLevelItemCount(); ++i) {
                        QTreeWidgetItem* row = dialog->lvDraw->topLevelItem(i);
                        const TOrvaneDraw* view = RowDrawView(row);
                        const bool tick = view->FDrawSubType == odMain && c.Ticked.contains(view->FDraw->FEvent->FName);
                        row->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
                        if (tick)
                            singleName = view->DrawName();
                    }
                    dialog->rbSections->setChecked(true);
                    dialog->btnOK->click();
                    return;
                }
        });
        ASSERT_TRUE(Window->Action(QStringLiteral("ReportDraws"))->Run());
        ASSERT_EQ(chooser->Requests.size(), 1) << "one file for the whole run";
        const QString proposed = c.Proposed.isEmpty() ? singleName + QStringLiteral(".pdf") : c.Proposed;
        EXPECT_EQ(QFileInfo(chooser->Requests.front().Start).fileName(), proposed);
        const PdfToolResult text = PdfText(target);
        ASSERT_TRUE(text.Ran);
        int at = -1;
        for (const QString& expected : c.Order) {
            const int found = text.Output.indexOf(expected, 0, Qt::CaseInsensitive);
            EXPECT_GT(found, at) << expected.toStdString() << "\n" << text.Output.toStdString();
            at = found;
        }
    }
}

} // namespace

namespace {

// A printer that writes each job to a file of its own, job-1.pdf, job-2.pdf, ... in the folder.
class TJobFilesPrinter : public IReportPrinterDevice {
  public:
    explicit TJobFilesPrinter(const QString& folder) : FFolder(folder) {}
    QString Name() const override { return QStringLiteral("Office"); }
    QPageSize PaperSize() const override { return QPageSize(QPageSize::A4); }
    QPageLayout::Orientation Orientation() const override { return QPageLayout::Portrait; }
    QMarginsF UnprintableMargins() const override { return QMarginsF(4, 4, 4, 4); }
    int Resolution() const override { return 300; }
    std::unique_ptr<QPagedPaintDevice> StartJob(const QString& title, const QPageLayout& layout) override
    {
        Files << QDir(FFolder).filePath(QStringLiteral("job-%1.pdf").arg(Files.size() + 1));
        auto pdf = std::make_unique<QPdfWriter>(Files.back());
        pdf->setResolution(Resolution());
        pdf->setTitle(title);
        pdf->setPageLayout(layout);
        return pdf;
    }
    QStringList Files;

  private:
    QString FFolder;
};

// The same for each file, joined by "|".
QString PageShapes(const QStringList& files)
{
    QStringList shapes;
    for (const QString& file : files)
        shapes << PdfPageShapes(file);
    return shapes.join(QLatin1Char('|'));
}

// A file with three draws, each with the paper set for its sheet: a knock-out of 16 on landscape ("Wide
// Singles"), one of 8 on portrait ("Narrow Singles") and a round robin on landscape ("Group Singles").
class DrawOrientationTest : public DrawPrintingTest {
  protected:
    void SetUp() override
    {
        DrawPrintingTest::SetUp();
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("orientation.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        const struct {
            const char* Event;
            uint8_t Type;
            int Size;
            TPaperOrientation Paper;
        } draws[] = {{"Wide Singles", dtElimination, 16, TPaperOrientation::Landscape},
                     {"Narrow Singles", dtElimination, 8, TPaperOrientation::Portrait},
                     {"Group Singles", dtRoundRobin, 4, TPaperOrientation::Landscape}};
        for (const auto& d : draws) {
            TOrvaneDraw* sheet = MainSheet(AddDraw(QLatin1String(d.Event), d.Type, d.Size));
            ASSERT_NE(sheet, nullptr) << d.Event;
            sheet->PaperOrientation = d.Paper;
            FModule.SaveOrvaneDrawSettings(sheet);
        }
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(Office);
        Printers = std::make_unique<ScopedPrinterService>(WithPdfPrinter(service));
    }
    // A draw in an event of its own, stored and loaded as opening the file would.
    TDraw* AddDraw(const QString& eventName, uint8_t type, int size)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = eventName;
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        TStage* main = nullptr;
        for (TStage* stage : *event->FStages)
            if (stage->FStageType == stMainDraw)
                main = stage;
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->SetEvent(event);
        draw->SetStage(main);
        draw->FDrawType = type;
        draw->FDrawSize = size;
        draw->FDrawEndSize = 1;
        draw->Save();
        FModule.CreateDraw(draw);
        FModule.LoadDraw(draw);
        return draw;
    }
    static TOrvaneDraw* MainSheet(TDraw* draw)
    {
        for (const auto& view : DrawSheets(*draw))
            if (view->FDrawSubType == odMain)
                return dynamic_cast<TOrvaneDraw*>(view.get());
        return nullptr;
    }
    // The main sheets' rows of the dialog, ticked, and what the list shows for each: "event=orientation".
    template <class Dialog> static QStringList TickMainSheets(Dialog* dialog)
    {
        QStringList shown;
        for (int i = 0; i < dialog->lvDraw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = dialog->lvDraw->topLevelItem(i);
            const TOrvaneDraw* view = RowDrawView(row);
            const bool main = view->FDrawSubType == odMain;
            row->setCheckState(0, main ? Qt::Checked : Qt::Unchecked);
            if (main && dialog->lvDraw->columnCount() > 5)
                shown << view->FDraw->FEvent->FName + QLatin1Char('=') + row->text(5);
        }
        return shown;
    }
    // Runs "Print Draws..." with the main sheets ticked, in sections or scaled (general edition), and prints.
    QStringList PrintAll(bool sections)
    {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<TfrmPrintDraws*>(w); dialog && dialog->isVisible()) {
                    shown = TickMainSheets(dialog);
                    (sections ? dialog->rbSections : dialog->rbScaled)->setChecked(true);
                    dialog->btnOK->click();
                    return;
                }
                if (auto* dialog = qobject_cast<TfrmPrintDrawsQVF*>(w); dialog && dialog->isVisible()) {
                    shown = TickMainSheets(dialog);
                    dialog->btnPrint->click();
                    return;
                }
            }
        });
        EXPECT_TRUE(Window->Action(QStringLiteral("ReportDraws"))->Run());
        return shown;
    }

    std::shared_ptr<TJobFilesPrinter> Office = std::make_shared<TJobFilesPrinter>(FPdf.path());
    std::unique_ptr<ScopedPrinterService> Printers;
};

// Each draw prints in the orientation the general edition's list shows for it, in sections and scaled, on a
// printer (one job per draw here) and into the one file of the PDF printer; the federation editions' knock-out
// sheets keep their portrait form, their scaled draws follow the sheet's paper too.
TEST_F(DrawOrientationTest, EachDrawPrintsOnThePaperItsSheetIsSetTo)
{
    const struct {
        const char* Name;
        int Edition;
        bool Sections;
        bool PdfPrinter;
        const char* Shapes; // "|" between print jobs; list order in the PDF printer's one file
    } cases[] = {
        // The round robin prints scaled before the sections; each knock-out is a job of its own paper.
        {"general, sections, printer", 0, true, false, "L|L|P"},
        {"general, scaled, printer", 0, false, false, "L|P|L"},
        {"general, sections, PDF printer", 0, true, true, "LPL"},
        {"general, scaled, PDF printer", 0, false, true, "LPL"},
        {"federation, printer", 6, true, false, "P|L"},
        {"federation, PDF printer", 6, true, true, "PL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedEdition edition(c.Edition);
        ScopedFileChooser chooser;
        const QString file = FPdf.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.Name)));
        SetCurrentPrinter(c.PdfPrinter ? PdfPrinterName() : Office->Name());
        if (c.PdfPrinter)
            chooser->Answers.push_back(file);
        Office->Files.clear();
        const QStringList shown = PrintAll(c.Sections);
        if (c.Edition == 0)
            EXPECT_EQ(shown,
                      (QStringList{"Wide Singles=Landscape", "Narrow Singles=Portrait", "Group Singles=Landscape"}));
        EXPECT_EQ(c.PdfPrinter ? PdfPageShapes(file) : PageShapes(Office->Files), QLatin1String(c.Shapes));
    }
}

// The preview of a draw's sections ("Settings" with "Print in sections") shows the pages on the sheet's paper,
// and its PDF is written on it.
TEST_F(DrawOrientationTest, TheSectionsPreviewAndItsPdfAreOnTheSheetsPaper)
{
    ScopedEdition general(0);
    SetCurrentPrinter(Office->Name());
    const struct {
        const char* Event;
        const char* Shape;
    } cases[] = {{"Wide Singles", "L"}, {"Narrow Singles", "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event);
        ScopedFileChooser chooser;
        const QString file = FPdf.filePath(QStringLiteral("%1 preview.pdf").arg(QLatin1String(c.Event)));
        chooser->Answers.push_back(file);
        QString shown;
        bool asked = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TfrmPrintDraws* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                    // Its pages are made first.
                    if (preview->Busy() || preview->PageCount() == 0)
                        return;
                    const QWidget* page = preview->findChild<QScrollArea*>(QStringLiteral("QRPreview"))->widget();
                    shown = page->width() > page->height() ? QStringLiteral("L") : QStringLiteral("P");
                    preview->findChild<QAction*>(QStringLiteral("dxBtnExportPDF"))->trigger();
                    preview->close();
                    return;
                }
                if (auto* d = qobject_cast<TfrmPrintDraws*>(w); d && d->isVisible())
                    dialog = d;
            }
            if (!dialog)
                return;
            // Closed once the preview has been seen (or, should none open, after a generous wait).
            if (asked) {
                if (!shown.isEmpty() || waited.hasExpired(120000))
                    dialog->reject();
                return;
            }
            // Asked once. The preview runs in the click, so the click runs outside this poll, which does not
            // fire again while it runs.
            asked = true;
            dialog->rbSections->setChecked(true);
            for (int i = 0; i < dialog->lvDraw->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = dialog->lvDraw->topLevelItem(i);
                const TOrvaneDraw* view = RowDrawView(row);
                if (view->FDrawSubType == odMain && view->FDraw->FEvent->FName == QLatin1String(c.Event))
                    dialog->lvDraw->setCurrentItem(row);
            }
            QTimer::singleShot(0, dialog->btnSettings, &QPushButton::click);
        });
        poll.start();
        EXPECT_TRUE(Window->Action(QStringLiteral("ReportDraws"))->Run());
        poll.stop();
        EXPECT_EQ(shown, QLatin1String(c.Shape)) << "the page the preview shows";
        EXPECT_EQ(PdfPageShapes(file), QLatin1String(c.Shape));
    }
}

} // namespace
