// The print-preview window offscreen: page navigation, progress, export flags, printing and exports through
// the injected printer, file chooser, input box and prompter.
#include "platform/report/Printers.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/InputBox.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportExports.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Answers the input box from a queue (empty: cancelled) and records what was asked.
class ScriptedInputBox : public IInputBox {
  public:
    // The question is recorded before the queue is looked at, so a cancelled one counts too; value
    // is then left as it came.
    bool InputQuery(QWidget*, const QString& caption, const QString& prompt, QString& value) override
    {
        Asked << caption << prompt << value;
        if (Answers.empty())
            return false;
        value = Answers.front();
        Answers.pop_front();
        return true;
    }
    // Three entries a question, in this order: caption, prompt and the value offered.
    QStringList Asked;
    std::deque<QString> Answers;
};

// sendEvent delivers at once, so the effect of a key can be checked as soon as this returns,
// without an event loop. The widget must survive the press, because the release goes to the same
// pointer.
void KeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// Object names of the toolbar actions. PDF must stay first: one test takes mid(1) as the data
// exports.
const QStringList ExportButtons{QStringLiteral("dxBtnExportPDF"),  QStringLiteral("dxBtnExportXLS"),
                                QStringLiteral("dxBtnExportWord"), QStringLiteral("dxBtnExportHTML"),
                                QStringLiteral("dxBtnExportTXT"),  QStringLiteral("dxBtnExportCSV")};

// A list of the given pages: records are added until the report fills them.
std::unique_ptr<TTestListReport> ReportOfPages(int pages, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    auto report = std::make_unique<TTestListReport>(1);
    report->Page.Orientation = orientation;
    // Twenty records at a time past the page, then back one at a time to the last record that still fits.
    const auto add = [&report](int count) {
        for (int i = 0; i < count; ++i) {
            const int n = int(report->Names.size()) + 1;
            report->Names << QStringLiteral("Player %1").arg(n, 3, 10, QLatin1Char('0'));
            // Twenty records a group: record 20 gives (20 - 1) / 20 + 1 = 1 and record 21 gives 2.
            // Names and Groups describe the same records, so they grow and shrink together.
            report->Groups << QStringLiteral("Group %1").arg((n - 1) / 20 + 1);
        }
    };
    while (report->Prepare() < pages)
        add(20);
    // Stops when the count has dropped below the wanted pages; the one record added afterwards
    // brings the last page back. The size check keeps one record, so the loop also ends when a
    // single page is wanted.
    while (report->Names.size() > 1 && report->Prepare() >= pages) {
        report->Names.removeLast();
        report->Groups.removeLast();
    }
    add(1);
    // The layout before this was made with one record fewer, so the pages must be made again.
    report->Prepare();
    EXPECT_EQ(report->QRPrinter().PageCount(), pages);
    return report;
}

// A preview window whose printer, input box, prompter and file chooser are scripted, so that no
// dialog waits for a user. SetUp installs the printer and input box before a test opens a window;
// the test then queues answers, clicks actions by name and reads the labels, messages and files
// that result.
class PreviewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        FService = std::make_shared<TTestPrinterService>();
        FPrinter = std::make_shared<TPdfFilePrinter>(QStringLiteral("Office Laser"), FDir.filePath("printed.pdf"));
        FService->Add(FPrinter);
        FScopedService = std::make_unique<ScopedPrinterService>(FService);
        FInputBox = std::make_shared<ScriptedInputBox>();
        FSavedInputBox = SetInputBox(FInputBox);
    }
    void TearDown() override
    {
        // The pointer is null if the window has already freed itself, and deleting null does
        // nothing. The window goes before the input box is set back.
        delete FWindow.data();
        SetInputBox(FSavedInputBox);
    }

    // Keeps the window in FWindow, which the helpers below read. A test that opens a second one
    // must delete the first, since TearDown frees just the one held here.
    TQROrvanePreview* Open(TQuickRep& report)
    {
        FWindow = TQROrvanePreview::CreatePreview(nullptr, report);
        FWindow->ShowPreview();
        return FWindow;
    }
    QAction* Button(const QString& name) { return FWindow->findChild<QAction*>(name); }
    // The ASSERT leaves Click alone and not the test that called it. The tests rely on trigger()
    // finishing the command before it returns, so that messages and files can be checked on the
    // next line.
    void Click(const QString& name)
    {
        QAction* action = Button(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    // Reads the label as shown, so a page change that forgot the label fails even if CurrentPage()
    // is right.
    QString PageText() { return FWindow->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text(); }
    QString ProgressText() { return FWindow->findChild<QLabel*>(QStringLiteral("dxBarStatic1"))->text(); }
    QByteArray ReadFile(const QString& name)
    {
        // Opened without the Text flag, so line ends stay as written and a test can look for \r\n.
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QTemporaryDir FDir;
    std::shared_ptr<TTestPrinterService> FService;
    std::shared_ptr<TPdfFilePrinter> FPrinter;
    std::unique_ptr<ScopedPrinterService> FScopedService;
    std::shared_ptr<ScriptedInputBox> FInputBox;
    std::shared_ptr<IInputBox> FSavedInputBox;
    // Becomes null by itself when the window is destroyed, which is how a test sees that the
    // window freed itself.
    QPointer<TQROrvanePreview> FWindow;
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
};

TEST_F(PreviewWindowTest, NavigatesWithButtonsAndKeys)
{
    auto owned = ReportOfPages(12);
    TTestListReport& report = *owned;
    Open(report);
    ASSERT_EQ(FWindow->PageCount(), 12);
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 12"));
    Click(QStringLiteral("dxBtnLastPage"));
    EXPECT_EQ(PageText(), QStringLiteral("Page 12 of 12"));
    Click(QStringLiteral("dxBtnNextPage"));
    EXPECT_EQ(PageText(), QStringLiteral("Page 12 of 12"));

    struct KeyCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Page;
    };
    // The rows form one walk, so a row's page depends on the row before: Ctrl+PageDown jumps from
    // 2 to 12 and PageUp then goes to 11. Ctrl with Shift is no jump: from 12 it steps to 11, like
    // plain PageUp.
    const KeyCase keys[] = {
        {Qt::Key_Home, Qt::NoModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 3},
        {Qt::Key_PageUp, Qt::NoModifier, 2},
        {Qt::Key_PageDown, Qt::ControlModifier, 12},
        {Qt::Key_PageUp, Qt::NoModifier, 11},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_End, Qt::NoModifier, 12},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, 11},
    };
    for (const KeyCase& k : keys) {
        KeyClick(FWindow.data(), k.Key, k.Modifiers);
        EXPECT_EQ(FWindow->CurrentPage(), k.Page) << int(k.Key);
        EXPECT_EQ(PageText(), QStringLiteral("Page %1 of 12").arg(k.Page));
    }
}

TEST_F(PreviewWindowTest, GotoPageTakesPageOneForAnAnswerOutsideTheReport)
{
    auto owned = ReportOfPages(12);
    TTestListReport& report = *owned;
    Open(report);
    // 0 and 13 lie just outside 1 to 12, x is no number, and " 12 " shows that spaces around a
    // number are ignored.
    const std::pair<const char*, int> answers[] = {{"7", 7}, {"0", 1}, {"13", 1}, {"x", 1}, {" 12 ", 12}};
    for (const auto& [answer, page] : answers) {
        // Starting from page 5 tells a fall back to page 1 from an answer that was simply ignored.
        FWindow->SelectPage(5);
        FInputBox->Answers.push_back(QString::fromLatin1(answer));
        Click(QStringLiteral("dxBtnGotoPage"));
        EXPECT_EQ(FWindow->CurrentPage(), page) << answer;
        EXPECT_EQ(PageText(), QStringLiteral("Page %1 of 12").arg(page));
    }
    // These are the entries of the first question; the value offered is 1 although page 5 is
    // showing.
    EXPECT_EQ(FInputBox->Asked.mid(0, 3), (QStringList{QStringLiteral("Select a page from 1 to 12"),
                                                       QStringLiteral("Go to page >>"), QStringLiteral("1")}));
}

TEST_F(PreviewWindowTest, ProgressShowsStepsOfFiveAndClearsAtTheEnds)
{
    TTestListReport report(3);
    FWindow = TQROrvanePreview::CreatePreview(nullptr, report);
    EXPECT_EQ(ProgressText(), QStringLiteral("0 %"));
    // The text changes once progress is at least 5 past the last one shown: 6 is shown, 8 is only
    // 2 further and keeps "6%", 12 is 6 further and replaces it. 100 and 0 blank the label, and
    // after 0 the count starts again, so 5 is shown.
    const std::pair<int, const char*> steps[] = {{0, ""},     {3, ""},   {4, ""}, {6, "6%"}, {8, "6%"},
                                                 {12, "12%"}, {100, ""}, {0, ""}, {5, "5%"}};
    for (const auto& [percent, text] : steps) {
        FWindow->Progress(percent);
        EXPECT_EQ(ProgressText(), QString::fromLatin1(text)) << percent;
    }
}

TEST_F(PreviewWindowTest, ExportFlagsLeaveOnlyPdf)
{
    // The flags outlive the window and would reach later tests, so they are switched on again
    // however this test ends.
    auto enable = qScopeGuard([] { EnablePreviewExports(); });
    TTestListReport report(3);
    DisablePreviewExports();
    Open(report);
    for (const QString& name : ExportButtons) {
        QAction* button = Button(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        EXPECT_EQ(button->isVisible(), name == QStringLiteral("dxBtnExportPDF")) << name.toStdString();
    }
    // The changed flags are checked on a new window. The first is deleted here because Open would
    // overwrite the only pointer to it.
    delete FWindow.data();

    EnablePreviewExports();
    Open(report);
    for (const QString& name : ExportButtons)
        EXPECT_TRUE(Button(name)->isVisible()) << name.toStdString();
}

// A graphic report (a form, a sheet, a picture) offers only Export PDF whatever the command that opened it
// switched, and its data exports write nothing even when their action is reached.
TEST_F(PreviewWindowTest, AGraphicReportOffersOnlyPdf)
{
    TTestListReport report(3);
    report.GraphicReport = true;
    // Exports are switched on so that a hidden button can come from GraphicReport alone.
    EnablePreviewExports();
    Open(report);
    for (const QString& name : ExportButtons)
        EXPECT_EQ(Button(name)->isVisible(), name == QStringLiteral("dxBtnExportPDF")) << name.toStdString();
    // An answer is waiting, so an export that did ask would get a file name; the empty request
    // list shows that it never asked.
    FChooser->Answers.push_back(FDir.filePath(QStringLiteral("sheet.txt")));
    Click(QStringLiteral("dxBtnExportTXT"));
    EXPECT_TRUE(FChooser->Requests.isEmpty());
    EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("sheet.txt"))));
}

// A report whose pages hold no text, only lines: each data export says so before any file is asked for, and
// writes none.
TEST_F(PreviewWindowTest, AnExportOfAReportWithoutTextSaysWhyAndWritesNoFile)
{
    TQuickRep report;
    int record = 0;
    // The counter goes back to 0 before a run. Otherwise a second run of the same report would
    // start past its two records and print none.
    report.BeforePrint = [&record](TQuickRep*, bool&) { record = 0; };
    report.OnNeedData = [&record](TQuickRep*, bool& more) { more = record++ < 2; };
    TQRPrintable* box = report.AddBand(rbDetail)->Add<TQRPrintable>();
    box->Frame.DrawTop = box->Frame.DrawBottom = box->Frame.DrawLeft = box->Frame.DrawRight = true;
    Open(report);
    ASSERT_EQ(FWindow->PageCount(), 1);
    for (const QString& name : ExportButtons.mid(1)) {
        SCOPED_TRACE(name.toStdString());
        FPrompter->Messages.clear();
        // The name stays in the queue when the export stops before asking, so it is removed at the
        // end of the pass.
        FChooser->Answers.push_back(FDir.filePath(name));
        Click(name);
        EXPECT_TRUE(FChooser->Requests.isEmpty());
        EXPECT_EQ(FPrompter->Messages, QStringList{NoReportTextMessage()});
        FChooser->Answers.clear();
    }
    EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PreviewWindowTest, ToolbarOrderShortcutsAndCaption)
{
    TTestListReport report(3);
    Open(report);
    // One bar in two parts, the printing part able to take a row of its own: the parts meet at a group's end.
    QStringList order;
    for (const char* name : {"Toolbar", "Toolbar2"}) {
        auto* bar = FWindow->findChild<QToolBar*>(QLatin1String(name));
        ASSERT_NE(bar, nullptr) << name;
        if (!order.isEmpty())
            order << QStringLiteral("|");
        for (QAction* action : bar->actions())
            order << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    EXPECT_EQ(order.join(QLatin1Char(',')),
              QStringLiteral("Zoom To Fit,100%,Zoom Width,|,Zoom In,Zoom Out,|,First Page,Previous Page,Next Page,"
                             "Last Page,|,Goto Page,|,Print Setup,Print,|,Export PDF,Export Excel,Export Word,"
                             "Export HTML,Export Text,Export Comma Separated,|,Close"));
    EXPECT_EQ(Button(QStringLiteral("dxBtnPrint"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(Button(QStringLiteral("dxBtnExportXLS"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(Button(QStringLiteral("dxBtnExportPDF"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(Button(QStringLiteral("dxBtnZoomwidth"))->toolTip(), QStringLiteral("Zoom to width"));
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Print Preview - Office Laser"));
    EXPECT_TRUE(Button(QStringLiteral("dxBtnZoomFit"))->isChecked());

    // The fitted zoom depends on the window's size, so the next value is compared with it and not
    // with a fixed number. One step adds 10 and also lets go of the fit mode.
    const int fit = FWindow->Zoom();
    Click(QStringLiteral("dxBtnZoomIn"));
    EXPECT_EQ(FWindow->Zoom(), fit + 10);
    EXPECT_FALSE(Button(QStringLiteral("dxBtnZoomFit"))->isChecked());
    Click(QStringLiteral("dxBtnZoom100"));
    EXPECT_EQ(FWindow->Zoom(), 100);
    EXPECT_TRUE(Button(QStringLiteral("dxBtnZoom100"))->isChecked());
}

TEST_F(PreviewWindowTest, PrintSendsAllPagesToThePrinter)
{
    auto owned = ReportOfPages(12);
    TTestListReport& report = *owned;
    Open(report);
    EXPECT_TRUE(Button(QStringLiteral("dxBtnPrint"))->isEnabled());
    // The test printer writes the job to a PDF file, whose page count shows that all 12 pages
    // arrived. The button must be enabled again afterwards.
    Click(QStringLiteral("dxBtnPrint"));
    EXPECT_EQ(FPrinter->Jobs, 1);
    EXPECT_EQ(FPrinter->JobTitle, QStringLiteral("Player List"));
    EXPECT_TRUE(Button(QStringLiteral("dxBtnPrint"))->isEnabled());
    const PdfToolResult info = PdfInfo(FDir.filePath("printed.pdf"));
    ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("12")) << info.Output.toStdString();
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(PreviewWindowTest, PrintSetupRenamesTheCaption)
{
    FService->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("Colour Jet"), FDir.filePath("jet.pdf")));
    int asked = 0;
    // The dialog function picks the other printer itself and returns true, as if accepted; the
    // window has to read the current printer again after it.
    const TPrintSetupDialog saved = SetPrintSetupDialog([&asked](QWidget*) {
        ++asked;
        SetCurrentPrinter(QStringLiteral("Colour Jet"));
        return true;
    });
    // The dialog function refers to the local counter, so it must be taken out before that goes.
    // Being declared later, the guard is destroyed first.
    auto restore = qScopeGuard([&saved] { SetPrintSetupDialog(saved); });
    TTestListReport report(3);
    Open(report);
    Click(QStringLiteral("dxBtnPrintSetup"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Print Preview - Colour Jet"));
}

TEST_F(PreviewWindowTest, WithoutPrintersPrintAndSetupOnlySaySo)
{
    // An empty service takes the place of the fixture's one for this test, so no printer is found
    // although FPrinter exists.
    ScopedPrinterService none(std::make_shared<TTestPrinterService>());
    int asked = 0;
    const TPrintSetupDialog saved = SetPrintSetupDialog([&asked](QWidget*) { return ++asked > 0; });
    auto restore = qScopeGuard([&saved] { SetPrintSetupDialog(saved); });
    TTestListReport report(3);
    Open(report);
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Print Preview"));
    Click(QStringLiteral("dxBtnPrintSetup"));
    Click(QStringLiteral("dxBtnPrint"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(FPrinter->Jobs, 0);
    // One message comes from the setup and one from the print; the count of 0 above shows that the
    // dialog was not opened.
    EXPECT_EQ(FPrompter->Messages, QStringList(2, QStringLiteral("No printers are installed on this computer")));
}

TEST_F(PreviewWindowTest, ExportPdfOfALandscapeReport)
{
    TTestListReport report(3);
    report.Page.Orientation = QPageLayout::Landscape;
    report.ReportTitle = QStringLiteral("Seeded Players");
    Open(report);
    // The chosen name has no extension; the export must add the .pdf that is read below.
    const QString file = FDir.filePath(QStringLiteral("preview"));
    FChooser->Answers.push_back(file);
    Click(QStringLiteral("dxBtnExportPDF"));
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_EQ(FChooser->Requests[0].Filter, QStringLiteral("pdf (*.pdf)"));
    EXPECT_TRUE(FChooser->Requests[0].Start.isEmpty());
    const PdfToolResult info = PdfInfo(file + QStringLiteral(".pdf"));
    ASSERT_TRUE(info.Ran);
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QString::number(report.QRPrinter().PageCount()));
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Title")), QStringLiteral("Seeded Players"));
    EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts")))
        << PdfInfoField(info, QStringLiteral("Page size")).toStdString();
}

TEST_F(PreviewWindowTest, ExportPdfOfThreeLandscapePages)
{
    auto owned = ReportOfPages(3, QPageLayout::Landscape);
    TTestListReport& report = *owned;
    Open(report);
    // This name already ends in .pdf and must be kept as it is.
    FChooser->Answers.push_back(FDir.filePath(QStringLiteral("three.pdf")));
    Click(QStringLiteral("dxBtnExportPDF"));
    const PdfToolResult info = PdfInfo(FDir.filePath(QStringLiteral("three.pdf")));
    ASSERT_TRUE(info.Ran);
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Title")), QStringLiteral("Player List"));
    EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts")))
        << PdfInfoField(info, QStringLiteral("Page size")).toStdString();
}

TEST_F(PreviewWindowTest, DataExportsAskSaveReportAndWriteTheirFormat)
{
    TTestListReport report(3);
    // The names hold characters that the formats must escape: a comma and quotes for CSV, angle
    // brackets for HTML.
    report.Names[0] = QStringLiteral("Smith, \"Jr\"");
    report.Names[1] = QStringLiteral("<Lee>");
    Open(report);
    struct ExportCase {
        const char* Button;
        const char* Filter;
        const char* Extension;
    };
    const ExportCase cases[] = {
        {"dxBtnExportCSV", "Comma separated values (*.csv)", "csv"},
        {"dxBtnExportHTML", "HTML document (*.htm)", "htm"},
        {"dxBtnExportTXT", "Text file (*.txt)", "txt"},
        {"dxBtnExportWord", "Rich Text Format (*.rtf)", "rtf"},
        {"dxBtnExportXLS", "Excel workbook (*.xlsx)", "xlsx"},
    };
    for (const ExportCase& c : cases) {
        FChooser->Requests.clear();
        const QString base = FDir.filePath(QString::fromLatin1(c.Button));
        FChooser->Answers.push_back(base);
        Click(QString::fromLatin1(c.Button));
        ASSERT_EQ(FChooser->Requests.size(), 1);
        EXPECT_EQ(FChooser->Requests[0].Caption, QStringLiteral("Save report"));
        EXPECT_EQ(FChooser->Requests[0].Filter, QString::fromLatin1(c.Filter));
        EXPECT_TRUE(QFile::exists(base + QLatin1Char('.') + QString::fromLatin1(c.Extension))) << c.Button;
    }
    // The field is put in quotes because of its comma and quotes, and the quotes inside it are
    // doubled.
    EXPECT_TRUE(ReadFile(FDir.filePath("dxBtnExportCSV.csv")).contains("\"Smith, \"\"Jr\"\"\",Club\r\n"));
    EXPECT_TRUE(ReadFile(FDir.filePath("dxBtnExportHTML.htm")).contains("<td>&lt;Lee&gt;</td>"));
    EXPECT_EQ(ReadXlsxWorkbook(FDir.filePath("dxBtnExportXLS.xlsx")).Sheet(0).Text(3, 0),
              QStringLiteral("Smith, \"Jr\""));
    // The export ran the report again; the preview still shows its pages.
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 1"));

    // A cancelled dialog writes nothing.
    FChooser->Requests.clear();
    // The cases above used up their answers, so the queue is empty and the chooser acts as
    // cancelled.
    Click(QStringLiteral("dxBtnExportCSV"));
    EXPECT_EQ(FChooser->Requests.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(PreviewWindowTest, AFailedExportIsReported)
{
    TTestListReport report(3);
    Open(report);
    // The directory "missing" does not exist, so neither file can be written. The answers are
    // taken in order, so the CSV name comes first, as do the clicks.
    FChooser->Answers.push_back(FDir.filePath(QStringLiteral("missing/list.csv")));
    FChooser->Answers.push_back(FDir.filePath(QStringLiteral("missing/list.pdf")));
    Click(QStringLiteral("dxBtnExportCSV"));
    Click(QStringLiteral("dxBtnExportPDF"));
    ASSERT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_TRUE(FPrompter->Messages[0].contains(QStringLiteral("missing/list.csv")));
    EXPECT_TRUE(FPrompter->Messages[1].contains(QStringLiteral("missing/list.pdf")));
    EXPECT_FALSE(FWindow->Busy());
}

TEST_F(PreviewWindowTest, CloseAndSecondPrintDuringAPrintWait)
{
    auto owned = ReportOfPages(12);
    TTestListReport& report = *owned;
    Open(report);
    bool nested = false;
    // Called in the middle of the print. nested is set before the clicks, so later steps past 50
    // do not click again.
    report.OnProgress = [&](int percent) {
        if (percent >= 50 && !nested) {
            nested = true;
            // What a click would do while the pages are printed.
            Button(QStringLiteral("dxBtnPrint"))->trigger();
            FWindow->close();
        }
    };
    Click(QStringLiteral("dxBtnPrint"));
    ASSERT_TRUE(nested);
    EXPECT_EQ(FPrinter->Jobs, 1);
    // Still there after the print; it closes from the event loop and frees itself.
    ASSERT_FALSE(FWindow.isNull());
    // processEvents lets the delayed close happen, but a deferred delete posted here is not
    // carried out by it, so those events are sent separately.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FWindow.isNull());
}

TEST_F(PreviewWindowTest, ModalPreviewReturnsWhenClosedAndFreesItself)
{
    auto owned = ReportOfPages(12);
    TTestListReport& report = *owned;
    QPointer<TQROrvanePreview> seen;
    bool found = false;
    // ShowModal does not return until the window closes, so the timer is set beforehand. It fires
    // inside the window's event loop, finds the visible preview and presses Escape.
    QTimer::singleShot(0, [&seen, &found] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                found = true;
                seen = preview;
                KeyClick(preview, Qt::Key_Escape);
            }
    });
    TQRCustomPreviewInterface::ShowModal(report);
    // seen is also null when no window was ever found, so this has to be checked first.
    ASSERT_TRUE(found);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
    // The window freed itself but not the report, which still belongs to the test.
    EXPECT_EQ(report.QRPrinter().PageCount(), 12);
}

TEST_F(PreviewWindowTest, NonModalPreviewCanOwnItsReport)
{
    auto report = std::make_unique<TTestListReport>(3);
    QPointer<TQROrvanePreview> window = TQRCustomPreviewInterface::Show(*report);
    // Show takes the report by reference while the test still owns it; after the move the local
    // pointer is empty, so the report must not be used through it any more.
    window->TakeReport(std::move(report));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text(), QStringLiteral("Page 1 of 1"));
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
