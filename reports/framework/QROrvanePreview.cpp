/*
 * Builds the print-preview window, runs the report inside it and offers printing and exports from
 * the result. ShowPreview makes the report record its pages into its printer object, and
 * TPreviewPage paints one of those recorded pages at the current zoom. Toolbar clicks and
 * navigation keys both arrive through the actions made by AddButton, which also turns exceptions
 * into messages. Work that runs the report goes through RunBusy, which pumps events, so other
 * commands can arrive in the middle of a run; the busy counter is what holds them and closing
 * back. The export switches and the set-up dialog are shared by the whole process, not kept per
 * window.
 */
#include "reports/framework/QROrvanePreview.h"

#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessagePrompter.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/framework/ReportExports.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

struct TPreviewExportFlags {
    bool XLS = true;
    bool Word = true;
    bool HTML = true;
    bool TXT = true;
    bool CSV = true;
};

// One set of switches serves all preview windows. It is created at the first call, with everything
// on.
TPreviewExportFlags& ExportFlags()
{
    static TPreviewExportFlags flags;
    return flags;
}

void SetPreviewExports(bool on)
{
    // The values fill the struct by position. A sixth flag added to the struct without a value
    // here would keep its default of true, even when the exports are switched off.
    ExportFlags() = {on, on, on, on, on};
}

// Lets the user pick a printer in the desktop's dialog and makes it the current one. Only the
// printer's name is carried over: the QPrinter is local, so copies or page ranges chosen in the
// dialog end with it.
bool DesktopPrintSetup(QWidget* owner)
{
    // With no desktop to show a dialog on, this counts as nothing chosen and the current printer
    // stays.
    if (IsHeadlessPlatform())
        return false;
    QPrinter printer;
    const auto current = CurrentPrinter();
    // The desktop's dialog offers the PDF file as its own output, not as a printer.
    if (current && current->Name() == PdfPrinterName())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else if (current)
        printer.setPrinterName(current->Name());
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The reverse of the mapping above: PDF output goes back to being the printer called
    // PdfPrinterName(). A choice without a printer name is treated as PDF too, so that the current
    // printer is not set to an empty name.
    SetCurrentPrinter(printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty()
                          ? PdfPrinterName()
                          : printer.printerName());
    return true;
}

// Holds the dialog in use. SetPrintSetupDialog keeps it from becoming empty, which is why callers
// run it without a check; calling an empty std::function would throw.
TPrintSetupDialog& PrintSetupSlot()
{
    static TPrintSetupDialog dialog = DesktopPrintSetup;
    return dialog;
}

const QString NoPrintersText = QStringLiteral("No printers are installed on this computer");

// Kept as a plain int in FZoomMode, whose default of 0 has to remain zmNone. In that mode FZoom is
// taken as it stands; the others recompute it in ApplyZoom.
enum TZoomMode { zmNone, zmFit, zm100, zmWidth };
// Limits in percent, enforced by ApplyZoom.
constexpr int MinZoom = 10;
constexpr int MaxZoom = 500;
// Grey around the page, the background of the preview.
const QColor PreviewBackground(238, 242, 251);

} // namespace

void DisablePreviewExports()
{
    SetPreviewExports(false);
}

void EnablePreviewExports()
{
    SetPreviewExports(true);
}

bool PreviewExportXLS()
{
    return ExportFlags().XLS;
}
bool PreviewExportWord()
{
    return ExportFlags().Word;
}
bool PreviewExportHTML()
{
    return ExportFlags().HTML;
}
bool PreviewExportTXT()
{
    return ExportFlags().TXT;
}
bool PreviewExportCSV()
{
    return ExportFlags().CSV;
}

// Returns the dialog used until now, so that a caller can put it back afterwards.
TPrintSetupDialog SetPrintSetupDialog(TPrintSetupDialog dialog)
{
    TPrintSetupDialog old = PrintSetupSlot();
    PrintSetupSlot() = dialog ? std::move(dialog) : TPrintSetupDialog(DesktopPrintSetup);
    return old;
}

// One recorded page at the window's zoom.
class TPreviewPage : public QWidget {
  public:
    TPreviewPage(const TQRPrinter& printer, QWidget* parent) : QWidget(parent), FPrinter(printer)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    // The paper at 100 % in screen pixels: its real size on the screen.
    QSizeF PaperAt100() const
    {
        // A sheet 210 mm wide at 96 dpi gives 210 * 96 / 25.4, about 794 pixels. The horizontal
        // resolution is used for both directions, which keeps the paper's proportions.
        const QSizeF mm = FPrinter.PageLayout().fullRect(QPageLayout::Millimeter).size();
        return mm * (logicalDpiX() / 25.4);
    }
    // The fixed size is what gives the scroll area its scroll range. A sheet of 794 by 1123 pixels
    // shown at 50 percent becomes about 397 by 561.
    void Show(int page, int zoom)
    {
        FPageNumber = page;
        const QSizeF size = PaperAt100() * (zoom / 100.0);
        setFixedSize(size.toSize());
        // Two pages often have the same size, and then setting the size alone would not cause a
        // repaint.
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A page number outside the recorded range, such as the initial 0, leaves just this white
        // sheet.
        painter.fillRect(rect(), Qt::white);
        // The page may not be recorded yet while the report runs again.
        if (FPageNumber >= 1 && FPageNumber <= FPrinter.RecordedPages())
            FPrinter.PaintPage(FPageNumber, painter, QRectF(rect()));
    }

  private:
    const TQRPrinter& FPrinter;
    int FPageNumber = 0;
};

TQROrvanePreview::TQROrvanePreview(QWidget* owner, TQuickRep& report)
    : QMainWindow(owner, Qt::Window), FQuickrep(report)
{
    setObjectName(QStringLiteral("QROrvanePreview"));
    // Closing deletes the window, so code that runs an event loop and then goes on using it holds
    // a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("QRPreview"));
    FScroll->setAlignment(Qt::AlignCenter);
    // Neither the scroll area nor the page takes the focus, which leaves the keys to the window's
    // own handling.
    FScroll->setFocusPolicy(Qt::NoFocus);
    QPalette palette = FScroll->palette();
    palette.setColor(QPalette::Window, PreviewBackground);
    FScroll->setPalette(palette);
    FScroll->setBackgroundRole(QPalette::Window);
    // The page view keeps a reference to the report's printer object and reads the recorded pages
    // from it at each paint; it holds no copy.
    FPageView = new TPreviewPage(FQuickrep.QRPrinter(), FScroll);
    FScroll->setWidget(FPageView);
    // Key presses that still reach the scroll area or its viewport are turned into page navigation
    // before they can scroll.
    FScroll->installEventFilter(this);
    FScroll->viewport()->installEventFilter(this);
    setCentralWidget(FScroll);

    auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, bar);

    FBtnZoomFit = AddButton(bar, "dxBtnZoomFit", QStringLiteral("Zoom To Fit"), QStringLiteral("Zoom to fit"),
                            &TQROrvanePreview::ZoomFit);
    FBtnZoom100 = AddButton(bar, "dxBtnZoom100", QStringLiteral("100%"), QString(), &TQROrvanePreview::Zoom100);
    FBtnZoomWidth = AddButton(bar, "dxBtnZoomwidth", QStringLiteral("Zoom Width"), QStringLiteral("Zoom to width"),
                              &TQROrvanePreview::ZoomWidth);
    auto* zoomModes = new QActionGroup(this);
    // The optional form allows all three buttons to be up, which is the state after Zoom In or
    // Zoom Out.
    zoomModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* action : {FBtnZoomFit, FBtnZoom100, FBtnZoomWidth}) {
        action->setCheckable(true);
        zoomModes->addAction(action);
    }
    bar->addSeparator();
    AddButton(bar, "dxBtnZoomIn", QStringLiteral("Zoom In"), QString(), &TQROrvanePreview::ZoomIn);
    AddButton(bar, "dxBtnZoomOut", QStringLiteral("Zoom Out"), QString(), &TQROrvanePreview::ZoomOut);
    bar->addSeparator();
    AddButton(bar, "dxBtnFirstPage", QStringLiteral("First Page"), QString(), &TQROrvanePreview::FirstPage);
    AddButton(bar, "dxBtnPrevPage", QStringLiteral("Previous Page"), QString(), &TQROrvanePreview::PrevPage);
    AddButton(bar, "dxBtnNextPage", QStringLiteral("Next Page"), QString(), &TQROrvanePreview::NextPage);
    AddButton(bar, "dxBtnLastPage", QStringLiteral("Last Page"), QString(), &TQROrvanePreview::LastPage);
    bar->addSeparator();
    AddButton(bar, "dxBtnGotoPage", QStringLiteral("Goto Page"), QString(), &TQROrvanePreview::GotoPage);
    // The printing part of the bar continues on a bar of its own, which moves to a second row when the window
    // is too narrow for both: in one bar the last buttons, Close among them, would fold away behind its
    // extension arrow.
    FToolbar = bar;
    bar = new QToolBar(QStringLiteral("Toolbar"), this);
    bar->setObjectName(QStringLiteral("Toolbar2"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, bar);
    FToolbar2 = bar;
    FBtnPrintSetup =
        AddButton(bar, "dxBtnPrintSetup", QStringLiteral("Print Setup"), QString(), &TQROrvanePreview::PrintSetup);
    FBtnPrint = AddButton(bar, "dxBtnPrint", QStringLiteral("Print"), QString(), &TQROrvanePreview::Print);
    FBtnPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    bar->addSeparator();
    QAction* pdf =
        AddButton(bar, "dxBtnExportPDF", QStringLiteral("Export PDF"), QString(), &TQROrvanePreview::ExportPDF);
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    FBtnExportXLS =
        AddButton(bar, "dxBtnExportXLS", QStringLiteral("Export Excel"), QString(), &TQROrvanePreview::ExportXLS);
    FBtnExportXLS->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    FBtnExportWord =
        AddButton(bar, "dxBtnExportWord", QStringLiteral("Export Word"), QString(), &TQROrvanePreview::ExportWord);
    FBtnExportHTML =
        AddButton(bar, "dxBtnExportHTML", QStringLiteral("Export HTML"), QString(), &TQROrvanePreview::ExportHTML);
    FBtnExportTXT =
        AddButton(bar, "dxBtnExportTXT", QStringLiteral("Export Text"), QString(), &TQROrvanePreview::ExportTXT);
    FBtnExportCSV = AddButton(bar, "dxBtnExportCSV", QStringLiteral("Export Comma Separated"), QString(),
                              &TQROrvanePreview::ExportCSV);
    bar->addSeparator();
    AddButton(bar, "dxBtnClose", QStringLiteral("Close"), QString(), &TQROrvanePreview::CloseWindow);

    FProgressText = new QLabel(QStringLiteral("0 %"), this);
    FProgressText->setObjectName(QStringLiteral("dxBarStatic1"));
    FProgressText->setFixedWidth(40);
    FPageText = new QLabel(QStringLiteral("Page"), this);
    FPageText->setObjectName(QStringLiteral("dxBarStatic2"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(FProgressText);
    statusBar()->addWidget(FPageText, 1);

    // Printing needs the finished pages.
    FBtnPrintSetup->setEnabled(false);
    FBtnPrint->setEnabled(false);
}

// Defined here because the owned report's type is only forward-declared in the header, and
// deleting it needs the complete type.
TQROrvanePreview::~TQROrvanePreview() = default;

// Creates one action with its button. The name matters beyond looks: HandleKey finds the action by
// it, so renaming one here means changing it there as well.
QAction* TQROrvanePreview::AddButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                                     void (TQROrvanePreview::*slot)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcutContext(Qt::WindowShortcut);
    bar->addAction(action);
    if (QWidget* button = bar->widgetForAction(action))
        button->setObjectName(QLatin1String(name));
    // Qt does not support exceptions passing out of a slot into its event loop, so they are caught
    // at this point. ShowPreview is called directly rather than through an action, and its
    // exceptions go to its caller.
    connect(action, &QAction::triggered, this, [this, slot] {
        // Errors reach the user here; the operation has cleaned up behind itself already.
        try {
            (this->*slot)();
        } catch (const Exception& e) {
            ShowError(e.Message());
        } catch (const std::exception& e) {
            ShowError(QString::fromLocal8Bit(e.what()));
        }
    });
    return action;
}

TQROrvanePreview* TQROrvanePreview::CreatePreview(QWidget* owner, TQuickRep& report)
{
    return new TQROrvanePreview(owner, report);
}

void TQROrvanePreview::TakeReport(std::unique_ptr<TQuickRep> report)
{
    // This only keeps the report alive. The window goes on working through FQuickrep, set at
    // construction, so it has to be that same report.
    FOwnedReport = std::move(report);
}

void TQROrvanePreview::ShowPreview()
{
    // Maximised, on the screen of the window it was opened from. Its size before that is the screen's free
    // area too: where nothing maximises the window (no window manager) it would else open at the size of its
    // contents, a strip along the top left corner with the end of its toolbar folded away.
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen && !isVisible())
        setGeometry(screen->availableGeometry());
    showMaximized();
    // The pages are produced once per window; a later call just brings the window up. A call that
    // arrives during a run must not start a second one.
    if (FProduced || Busy())
        return;
    QPointer<TQROrvanePreview> self(this);
    RunBusy([this] { FQuickrep.Prepare(); });
    if (!self)
        return;
    // Set only after the run succeeded. If Prepare throws, the flag stays false, the print buttons
    // stay disabled and a later call tries again.
    FProduced = true;
    FBtnPrintSetup->setEnabled(true);
    FBtnPrint->setEnabled(true);
    SelectPage(1);
    SetZoomMode(zmFit);
}

int TQROrvanePreview::PageCount() const
{
    return FQuickrep.QRPrinter().PageCount();
}

// Also refreshes the view and the status text when the page is refused. On the last page of five,
// NextPage asks for 6 and the window stays on 5. With no pages at all, page 1 is still accepted,
// while LastPage asks for 0 and is ignored.
void TQROrvanePreview::SelectPage(int page)
{
    // Like the pack's preview control, a page outside the report is ignored.
    if (page >= 1 && page <= std::max(1, PageCount()))
        FPage = page;
    ApplyZoom();
    UpdateInfo();
}

void TQROrvanePreview::UpdateInfo()
{
    FPageText->setText(QStringLiteral("Page %1 of %2").arg(FPage).arg(PageCount()));
}

void TQROrvanePreview::Progress(int percent)
{
    // The text moves in steps of at least five: after 0, a value of 3 shows nothing, 7 shows "7%",
    // and the next change comes at 12 or above. This keeps the label from being redrawn for each
    // small advance.
    if (percent >= LastProgress + 5) {
        FProgressText->setText(QStringLiteral("%1%").arg(percent));
        LastProgress = percent;
    }
    if (percent == 0 || percent == 100)
        FProgressText->clear();
    // Each run of the report starts at 0; without starting over the progress of a second run (printing,
    // an export) would never show.
    if (percent == 0)
        LastProgress = 0;
}

void TQROrvanePreview::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A graphic report hides them whatever the command that opened it switched.
    const bool data = !FQuickrep.GraphicReport;
    // The switches are read when the window is shown, so changing them later does not affect a
    // window already open until its next show event.
    FBtnExportXLS->setVisible(data && PreviewExportXLS());
    FBtnExportWord->setVisible(data && PreviewExportWord());
    FBtnExportHTML->setVisible(data && PreviewExportHTML());
    FBtnExportTXT->setVisible(data && PreviewExportTXT());
    FBtnExportCSV->setVisible(data && PreviewExportCSV());
    // Comes after the buttons were shown or hidden, because their number decides how wide the bars
    // want to be.
    WrapToolbar();
    SetCaption();
    UpdateInfo();
}

void TQROrvanePreview::closeEvent(QCloseEvent* event)
{
    // The report runs under this window's loop: it closes when the run has ended.
    if (Busy()) {
        // Remembered here and acted on by RunBusy, which posts the close once the outermost run
        // has ended.
        FCloseRequested = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TQROrvanePreview::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        QMainWindow::keyPressEvent(event);
}

bool TQROrvanePreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Returns true when the key belongs to the preview, and the caller then stops its further
// handling. Keys work by triggering the toolbar's action, so they get the same error handling as a
// click.
bool TQROrvanePreview::HandleKey(QKeyEvent* event)
{
    // The keypad flag is masked out so that Ctrl with the keypad's page keys counts too.
    // Ctrl+Shift+PageUp is not Ctrl alone and goes back one page.
    const bool ctrlAlone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const char* button = nullptr;
    switch (event->key()) {
    case Qt::Key_Escape:
        button = "dxBtnClose";
        break;
    case Qt::Key_PageUp:
        button = ctrlAlone ? "dxBtnFirstPage" : "dxBtnPrevPage";
        break;
    case Qt::Key_Home:
        button = "dxBtnFirstPage";
        break;
    case Qt::Key_PageDown:
        button = ctrlAlone ? "dxBtnLastPage" : "dxBtnNextPage";
        break;
    case Qt::Key_End:
        button = "dxBtnLastPage";
        break;
    default:
        return false;
    }
    // Button and action share a name; the search by type picks the action.
    if (auto* action = findChild<QAction*>(QLatin1String(button)))
        action->trigger();
    return true;
}

void TQROrvanePreview::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    WrapToolbar();
    // Fit and width follow the new window size; the other modes keep their percentage.
    ApplyZoom();
}

void TQROrvanePreview::WrapToolbar()
{
    // Bars that want 900 and 700 pixels need 1600, so in a window 1280 wide the second one moves
    // to its own row.
    const bool wrap = FToolbar->sizeHint().width() + FToolbar2->sizeHint().width() > width();
    // Nothing is touched when the rows are already right, which spares a new toolbar layout on
    // each resize.
    if (wrap == toolBarBreak(FToolbar2))
        return;
    if (wrap)
        insertToolBarBreak(FToolbar2);
    else
        removeToolBarBreak(FToolbar2);
}

void TQROrvanePreview::SetCaption()
{
    QString caption = QStringLiteral("Print Preview");
    // With a current printer named "Office" the title reads "Print Preview - Office"; without one
    // the plain title remains.
    if (const auto printer = CurrentPrinter())
        caption += QStringLiteral(" - ") + printer->Name();
    setWindowTitle(caption);
}

void TQROrvanePreview::RunBusy(const std::function<void()>& work)
{
    QPointer<TQROrvanePreview> self(this);
    std::function<void(int)> previous = FQuickrep.OnProgress;
    // The report's own progress handler is kept and called first. The window is checked after it,
    // since that handler may run code that destroys the window.
    FQuickrep.OnProgress = [this, self, previous](int percent) {
        if (previous)
            previous(percent);
        if (!self)
            return;
        Progress(percent);
        UpdateInfo();
        // Keeps the window responsive during a run. It also lets clicks and keys in, which is why
        // Print, the exports and ShowPreview test Busy() before they start.
        ProcessMessages();
    };
    // A counter rather than a flag, so that with nested runs only the end of the outermost one
    // lets the window close.
    ++FBusy;
    // Done in a destructor so that the handler and the counter are also put back when the work
    // throws.
    struct Restore {
        TQROrvanePreview* Window;
        std::function<void(int)> Previous;
        ~Restore()
        {
            Window->FQuickrep.OnProgress = Previous;
            if (--Window->FBusy == 0 && Window->FCloseRequested) {
                Window->FCloseRequested = false;
                // Deferred, so that the caller up the stack still finds the window.
                QMetaObject::invokeMethod(Window, &QWidget::close, Qt::QueuedConnection);
            }
        }
    } restore{this, previous};
    work();
}

// Clicking a zoom button that is already down pops it up before its slot runs; setting all three
// from the mode puts it down again.
void TQROrvanePreview::SetZoomMode(int mode)
{
    FZoomMode = mode;
    FBtnZoomFit->setChecked(mode == zmFit);
    FBtnZoom100->setChecked(mode == zm100);
    FBtnZoomWidth->setChecked(mode == zmWidth);
    ApplyZoom();
}

// Works out the percentage for the current mode and hands page and zoom to the page view, so
// SelectPage calls it too. For paper of 794 by 1123 pixels in a room of 1000 by 700, width gives
// 125 and fit gives 62, the smaller of both ratios.
void TQROrvanePreview::ApplyZoom()
{
    const QSizeF paper = FPageView->PaperAt100();
    // The 20 pixels leave a margin around the page in the fit and width modes.
    const QSize room = FScroll->viewport()->size() - QSize(20, 20);
    // While the window has no usable room the last zoom is kept, which also avoids dividing by
    // zero.
    if (paper.width() > 0 && paper.height() > 0 && room.width() > 0 && room.height() > 0) {
        if (FZoomMode == zm100)
            FZoom = 100;
        else if (FZoomMode == zmWidth)
            FZoom = int(room.width() * 100 / paper.width());
        else if (FZoomMode == zmFit)
            FZoom = int(std::min(room.width() / paper.width(), room.height() / paper.height()) * 100);
    }
    // Catches the steps of Zoom In and Zoom Out as well: 495 + 10 ends at 500 and 15 - 10 at 10.
    FZoom = std::clamp(FZoom, MinZoom, MaxZoom);
    FPageView->Show(FPage, FZoom);
}

void TQROrvanePreview::ZoomFit()
{
    // Lets a pending resize take effect before the viewport is measured.
    ProcessMessages();
    SetZoomMode(zmFit);
}

void TQROrvanePreview::Zoom100()
{
    ProcessMessages();
    SetZoomMode(zm100);
}

void TQROrvanePreview::ZoomWidth()
{
    ProcessMessages();
    SetZoomMode(zmWidth);
}

void TQROrvanePreview::ZoomIn()
{
    ProcessMessages();
    // Starts from the percentage on show, whatever mode produced it: a fit of 62 becomes 72. Going
    // to zmNone keeps ApplyZoom from computing the fit again.
    FZoom += 10;
    SetZoomMode(zmNone);
}

void TQROrvanePreview::ZoomOut()
{
    ProcessMessages();
    FZoom -= 10;
    SetZoomMode(zmNone);
}

void TQROrvanePreview::FirstPage()
{
    SelectPage(1);
}

void TQROrvanePreview::PrevPage()
{
    SelectPage(FPage - 1);
}

void TQROrvanePreview::NextPage()
{
    SelectPage(FPage + 1);
}

void TQROrvanePreview::LastPage()
{
    SelectPage(PageCount());
}

void TQROrvanePreview::GotoPage()
{
    const int count = PageCount();
    const QString answer = InputBox(this, QStringLiteral("Select a page from 1 to %1").arg(count),
                                    QStringLiteral("Go to page >>"), QStringLiteral("1"));
    bool ok = false;
    int page = answer.trimmed().toInt(&ok);
    // Anything that is not a page of the report leads to page 1, instead of being ignored as in
    // SelectPage: in a report of five pages both "abc" and "7" do.
    if (!ok || page < 1 || page > count)
        page = 1;
    SelectPage(page);
}

bool TQROrvanePreview::HasPrinter()
{
    // A printer set on the report itself is enough, even when there is no current one.
    if (FQuickrep.Printer() || CurrentPrinter())
        return true;
    ShowInformation(NoPrintersText);
    return false;
}

bool RunPrintSetupDialog(QWidget* owner)
{
    if (!CurrentPrinter()) {
        ShowInformation(NoPrintersText);
        return false;
    }
    return PrintSetupSlot()(owner);
}

void TQROrvanePreview::PrintSetup()
{
    if (!HasPrinter())
        return;
    PrintSetupSlot()(this);
    // The dialog may have changed the current printer, which the title shows.
    SetCaption();
}

void TQROrvanePreview::Print()
{
    // A second Print while the first still runs would run the report under itself.
    if (Busy() || !HasPrinter())
        return;
    QPointer<TQROrvanePreview> self(this);
    FBtnPrint->setEnabled(false);
    bool printed = false;
    // Enables the button again on each way out, including an exception from the run, and does so
    // before AddButton's handler shows the message.
    struct Enable {
        QPointer<TQROrvanePreview> Window;
        ~Enable()
        {
            if (Window)
                Window->FBtnPrint->setEnabled(true);
        }
    } enable{self};
    RunBusy([this, &printed] { printed = FQuickrep.Print(); });
    // Reported by exception so that it reaches the user in the same way as other errors, through
    // AddButton.
    if (!printed)
        throw Exception(QStringLiteral("The report could not be sent to the printer."));
}

void TQROrvanePreview::ExportPDF()
{
    // The PDF is made from the pages already recorded, without running the report again, so it has
    // to wait until a run has finished recording them.
    if (Busy())
        return;
    const QString fileName = SaveFileNameWithExtension(this, QStringLiteral("Save As"), QString(),
                                                       QStringLiteral("pdf (*.pdf)"), QStringLiteral(".pdf"));
    if (fileName.isEmpty())
        return;
    if (!ExportReportToPdf(FQuickrep.QRPrinter(), fileName))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(fileName));
}

void TQROrvanePreview::ExportXLS()
{
    // The argument is the key for FindReportExportFormat, so it has to match a format's extension
    // there; an unknown one makes the export do nothing.
    ExportWithFilter(QStringLiteral("XLSX"));
}

void TQROrvanePreview::ExportWord()
{
    ExportWithFilter(QStringLiteral("RTF"));
}

void TQROrvanePreview::ExportHTML()
{
    ExportWithFilter(QStringLiteral("HTM"));
}

void TQROrvanePreview::ExportTXT()
{
    ExportWithFilter(QStringLiteral("TXT"));
}

void TQROrvanePreview::ExportCSV()
{
    ExportWithFilter(QStringLiteral("CSV"));
}

void TQROrvanePreview::ExportWithFilter(const QString& extension)
{
    // A graphic report's data exports are hidden; should one be reached anyway, nothing is written.
    if (Busy() || FQuickrep.GraphicReport)
        return;
    const TReportExportFormat* format = FindReportExportFormat(extension);
    if (!format)
        return;
    // The texts first: a report without any is said so before a file is asked for, and no file is written.
    TReportTextGrid grid;
    bool any = false;
    QPointer<TQROrvanePreview> self(this);
    // Fills the grid under RunBusy, so a close asked for meanwhile is held back while the local
    // variables are in use.
    RunBusy([this, &grid, &any] { any = CollectReportTexts(FQuickrep, grid); });
    if (!self)
        return;
    if (!any) {
        ShowInformation(NoReportTextMessage());
        return;
    }
    const QString fileName =
        SaveFileNameWithExtension(this, QStringLiteral("Save report"), QString(), ReportExportFilter(*format),
                                  QLatin1Char('.') + format->Extension);
    if (fileName.isEmpty())
        return;
    // Writes from the collected grid alone; the report is not run again after the file name is
    // chosen.
    format->Write(grid, FQuickrep.ReportTitle, fileName);
}

TQROrvanePreview* TQRCustomPreviewInterface::Show(TQuickRep& report)
{
    TQROrvanePreview* window = TQROrvanePreview::CreatePreview(MainForm(), report);
    window->ShowPreview();
    return window;
}

void TQRCustomPreviewInterface::ShowModal(TQuickRep& report)
{
    QPointer<TQROrvanePreview> window = TQROrvanePreview::CreatePreview(MainForm(), report);
    // Has to come before the window is shown, as Qt applies a changed modality only at the next
    // show.
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Waits for the window's destruction rather than for its hiding; since closing deletes the
    // window, this marks the real end of the preview.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->ShowPreview();
    // If the window is already gone, its signal came before the loop started and could not end it,
    // so waiting would last forever.
    if (window)
        loop.exec();
}

void TQROrvanePreview::CloseWindow()
{
    // Goes through closeEvent like the title bar's button, so Close and Escape are also put off
    // while the report runs.
    close();
}
