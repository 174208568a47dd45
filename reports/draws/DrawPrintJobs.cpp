/*
 * Turns lists of draw views into printed output in two ways, scaled or in sections. Scaled jobs
 * wrap views in print views and hand them to a draw printer of their own per job; sections are cut
 * into runs of equal orientation, and each run gets its own report. Both ways can send their pages
 * to a printer, to a PDF writer or into a shared job that other outputs also fill. The day choice
 * and other print settings travel as fields on the view itself, so callers set them before
 * printing and reset them afterwards.
 */
#include "reports/draws/DrawPrintJobs.h"

#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "platform/system/Edition.h"
#include "platform/ui/Forms.h"
#include "reports/draws/DrawPictures.h"
#include "reports/draws/DrawSections.h"
#include "reports/draws/qrDraw.h"
#include "reports/framework/DrawPrinter.h"
#include "reports/framework/OrvanePrinter.h"
#include "reports/framework/QROrvanePreview.h"

#include <QComboBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <memory>
#include <vector>

namespace {

QPageLayout::Orientation PrinterOrientation(TPaperOrientation orientation)
{
    return orientation == TPaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

TPaperOrientation ViewOrientation(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? TPaperOrientation::Landscape : TPaperOrientation::Portrait;
}

// The printer's copy of the view's scaled settings.
void AddScaledView(TDrawPrinter& printer, TOrvaneDrawPrintView& printView)
{
    TOrvaneDraw* view = printView.View();
    TPrintDraw& draw = printer.Add(printView);
    draw.SetZoom(view->PrintZoom);
    draw.SetFitToPage(view->FitToPage);
    draw.SetCenter(view->Center);
    draw.SetPaperOrientation(PrinterOrientation(view->PaperOrientation));
}

// Compares pointers, so two draws of one event that both have no stage also match. A view without
// a draw matches nothing and therefore stays in a job by itself.
bool SameEventAndStage(const TOrvaneDraw* a, const TOrvaneDraw* b)
{
    return a->FDraw && b->FDraw && a->FDraw->FEvent == b->FDraw->FEvent && a->FDraw->FStage == b->FDraw->FStage;
}

// Scope guard: the destructor puts the arrow back even when printing throws. It sets the arrow
// outright and does not restore whatever cursor was there before.
class TWaitCursor {
  public:
    explicit TWaitCursor(bool on) : FOn(on)
    {
        if (FOn)
            SetScreenCursor(Qt::WaitCursor);
    }
    ~TWaitCursor()
    {
        if (FOn)
            SetScreenCursor(Qt::ArrowCursor);
    }

  private:
    bool FOn;
};

} // namespace

TDateTime NoScheduledDateLimit()
{
    return EncodeDate(2500, 1, 1);
}

// Row positions carry meaning here: ApplyDayChoice tells rows 0 and 1 apart by index alone and
// reads the item data only from row 2 on, so new rows may not be put before the days.
void FillDayChoice(QComboBox* box, const std::function<QString(const TTournamentDay&)>& dayText)
{
    box->clear();
    box->addItem(QStringLiteral("All"));
    box->addItem(QStringLiteral("None"));
    // Without an open tournament the box still gets its two fixed rows.
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            box->addItem(QStringLiteral("Until") + QLatin1Char(' ') + dayText(*day),
                         QVariant::fromValue<double>(day->FDate));
    box->setCurrentIndex(0);
}

void SelectDayChoice(QComboBox* box, int index)
{
    // A position stored for a tournament with more days may lie past the end: position 6 in a box
    // of 5 rows selects row 0, as does -1.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

// Each row sets only one of the two fields. "All" and "None" leave the date as it was, and a day
// row leaves the flag, so callers first put the date back to NoScheduledDateLimit; otherwise "All"
// would keep the limit of an earlier day. With no row selected nothing changes.
void ApplyDayChoice(TOrvaneDraw* view, const QComboBox* box)
{
    const int index = box->currentIndex();
    if (index == 0)
        view->FPrintScheduledMatches = true;
    else if (index == 1)
        view->FPrintScheduledMatches = false;
    else if (index > 1)
        view->FPrintScheduledDate = box->itemData(index).toDouble();
}

void ResetPrintState(TOrvaneDraw* view)
{
    view->FPrintScheduledMatches = true;
    view->FPrintScheduledDate = NoScheduledDateLimit();
}

void ResetPrintState(const TDrawViewList& views)
{
    for (TOrvaneDraw* view : views)
        ResetPrintState(view);
}

void ResetAllPrintStates()
{
    if (!::Tournament)
        return;
    // Walks all draws, not just the printed ones, so a caller need not remember which views it
    // touched. Views of another class have no such state and are skipped.
    for (TDraw* draw : *::Tournament->Draws)
        for (const auto& view : draw->FOrvaneDraws)
            if (auto* orvane = dynamic_cast<TOrvaneDraw*>(view.get()))
                ResetPrintState(orvane);
}

// With views A1, B1, A2, where both A views share event and stage, grouping gives the jobs {A1,
// A2} and {B1}; without it there are three jobs of one view.
QList<TDrawViewList> ScaledJobs(TDrawViewList& views, bool grouped)
{
    QList<TDrawViewList> jobs;
    while (!views.isEmpty()) {
        TDrawViewList job{views.takeFirst()};
        // The index moves on only when nothing was taken, because takeAt shifts the next view into
        // the same position.
        if (grouped)
            for (int i = 0; i < views.size();) {
                if (SameEventAndStage(job.front(), views[i]))
                    job << views.takeAt(i);
                else
                    ++i;
            }
        jobs << job;
    }
    return jobs;
}

namespace {
// Lays each job's draws out on a printer of its own and hands it on; the views must outlive every job.
void ForEachScaledJob(const QList<TDrawViewList>& jobs, QObject* owner,
                      const std::function<void(TDrawPrinter&)>& observer,
                      const std::function<void(TDrawPrinter&)>& print)
{
    // Declared outside the loop so that the print views are destroyed after the printers that
    // refer to them. Holding them by pointer keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<TOrvaneDrawPrintView>> printViews;
    for (const TDrawViewList& job : jobs) {
        TDrawPrinter jobPrinter(owner);
        for (TOrvaneDraw* view : job) {
            printViews.push_back(std::make_unique<TOrvaneDrawPrintView>(view));
            AddScaledView(jobPrinter, *printViews.back());
        }
        if (observer)
            observer(jobPrinter);
        print(jobPrinter);
    }
}
} // namespace

void PrintScaledJobs(const QList<TDrawViewList>& jobs, QPdfWriter* pdf, QObject* owner,
                     const std::function<void(TDrawPrinter&)>& observer)
{
    // The wait cursor is shown only when output goes to a printer, not while a PDF is written.
    TWaitCursor wait(!pdf);
    ForEachScaledJob(jobs, owner, observer, [pdf](TDrawPrinter& printer) {
        if (pdf)
            printer.PrintPDF(*pdf);
        else
            printer.Print();
    });
}

void PrintScaledJobs(const QList<TDrawViewList>& jobs, TSharedPrintJob& job, QObject* owner,
                     const std::function<void(TDrawPrinter&)>& observer)
{
    ForEachScaledJob(jobs, owner, observer, [&job](TDrawPrinter& printer) { printer.PrintInto(job); });
}

// The printer works on a copy of the settings, so leaving the window without OK returns before the
// view is touched.
bool ScaledPageSetup(TOrvaneDraw* view, QObject* owner)
{
    TOrvaneDrawPrintView printView(view);
    TDrawPrinter printer(owner);
    AddScaledView(printer, printView);
    TPrintDraw& draw = printer.Draw(0);
    if (!draw.PageSetup())
        return false;
    view->PrintZoom = draw.Zoom();
    view->FitToPage = draw.FitToPage();
    view->Center = draw.Center();
    view->PaperOrientation = ViewOrientation(draw.PaperOrientation());
    // Without the data module the new settings stay on the view only, and the result is still
    // true.
    if (DM)
        DM->SaveOrvaneDrawSettings(view);
    return true;
}

QPageLayout::Orientation SectionOrientation(const TOrvaneDraw* view)
{
    if (!view || IsFederationEdition(Edition()))
        return QPageLayout::Portrait;
    return PrinterOrientation(view->PaperOrientation);
}

namespace {

// The sections cut into runs of the same paper, in list order; the runs point to the list's sections.
std::vector<std::unique_ptr<TDrawSectionList>> SectionRuns(const TDrawSectionList& sections,
                                                           std::vector<QPageLayout::Orientation>& orientations)
{
    std::vector<std::unique_ptr<TDrawSectionList>> runs;
    for (int i = 0; i < sections.Count(); ++i) {
        TDrawSection* section = sections.Get(i);
        const QPageLayout::Orientation orientation = SectionOrientation(section->OrvaneDraw);
        // The test for an empty list comes first because back() may not be called on an empty
        // vector.
        if (runs.empty() || orientations.back() != orientation) {
            runs.push_back(std::make_unique<TDrawSectionList>());
            orientations.push_back(orientation);
        }
        runs.back()->Add(section);
    }
    return runs;
}

// Runs the report over each run of sections on its paper; output gets each prepared report.
void ForEachSectionReport(TDrawSectionList& sections, const std::function<void(TqrDraw&)>& observer,
                          const std::function<void(TqrDraw&)>& output)
{
    std::vector<QPageLayout::Orientation> orientations;
    const auto runs = SectionRuns(sections, orientations);
    if (runs.empty()) {
        // Nothing to output; the observer still sees the report of no sections.
        TqrDraw report;
        SetupReportPrinter(report);
        report.Init(&sections);
        if (observer)
            observer(report);
        return;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        TqrDraw report;
        SetupReportPrinter(report);
        report.Page.Orientation = orientations[i];
        report.Init(runs[i].get());
        if (observer)
            observer(report);
        output(report);
    }
}

} // namespace

void RunSectionReport(TDrawSectionList& sections, bool preview, QPdfWriter* pdf,
                      const std::function<void(TqrDraw&)>& observer)
{
    // Painter and failure flag live outside the callback so that the reports of all runs land in
    // one document. After a failed start the remaining reports are skipped, though the observer
    // still sees them.
    QPainter painter;
    bool failed = false;
    ForEachSectionReport(sections, observer, [&](TqrDraw& report) {
        if (!pdf) {
            if (preview)
                TQRCustomPreviewInterface::ShowModal(report);
            else
                report.Print();
            return;
        }
        if (failed)
            return;
        const int pages = report.Prepare();
        for (int page = 1; page <= pages; ++page) {
            // The paper of a page is set before the page starts: before painting begins on the first, before
            // the new page on every other.
            pdf->setPageLayout(report.QRPrinter().PageLayout());
            // The painter is begun once and stays active across reports: a run of two pages
            // followed by a run of one page gives one begin and two newPage calls.
            if (!painter.isActive()) {
                if (!painter.begin(pdf)) {
                    failed = true;
                    return;
                }
            } else {
                pdf->newPage();
            }
            // The whole sheet in device pixels, moved to the origin: paper 8 inches wide at 300
            // dots per inch gives a target 2400 wide. It is computed for each page because the
            // orientation can change between runs.
            const QRectF target = pdf->pageLayout().fullRectPixels(pdf->resolution());
            report.QRPrinter().PaintPage(page, painter, QRectF(QPointF(0, 0), target.size()));
        }
    });
    // The painter is inactive here when there were no pages or it could not begin.
    if (painter.isActive())
        painter.end();
}

void RunSectionReport(TDrawSectionList& sections, TSharedPrintJob& job, const std::function<void(TqrDraw&)>& observer)
{
    // Once the shared job refuses a page, no later report is prepared or drawn.
    bool failed = false;
    ForEachSectionReport(sections, observer, [&](TqrDraw& report) {
        if (failed)
            return;
        const int pages = report.Prepare();
        const TQRPrinter& printer = report.QRPrinter();
        for (int number = 1; number <= pages; ++number) {
            QPainter* painter = job.NextPage(printer.PageLayout());
            if (!painter) {
                failed = true;
                return;
            }
            const QPagedPaintDevice& device = *job.Device();
            const TCanvasRecord& page = printer.Page(number);
            // Converts the recorded page from its own resolution to the device's, so that it keeps
            // its physical size: a width of 800 at 96 dots per inch becomes 800 * 300 / 96 = 2500
            // on a device of 300.
            const QRectF target(0, 0, page.Size.width() * device.logicalDpiX() / page.Dpi,
                                page.Size.height() * device.logicalDpiY() / page.Dpi);
            page.Replay(*painter, target);
        }
    });
}

bool PrintsToPdfFile()
{
    const auto printer = CurrentPrinter();
    return printer && printer->Name() == PdfPrinterName();
}

QString DrawsFileTitle(const TDrawViewList& views)
{
    // A single view names the file itself. Several views of a tournament named "Spring Open" give
    // "Spring Open - Draws"; a name of blanks alone is trimmed away and gives "Draws".
    if (views.size() == 1 && views.front())
        return views.front()->DrawName();
    const TTournament* t = ::Tournament;
    const QString name =
        t && t->TournamentInformation ? t->TournamentInformation->FTournamentName.trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Draws") : name + QStringLiteral(" - Draws");
}

bool StartDrawsJob(TSharedPrintJob& job, const TDrawViewList& views)
{
    const auto printer = CurrentPrinter();
    // Without a current printer the job is left unstarted, and the caller must not add pages to
    // it.
    if (!printer)
        return false;
    TPage page;
    page.Init(printer.get());
    return job.Start(*printer, DrawsFileTitle(views), page.JobLayout());
}

QPushButton* DialogButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

TOrvaneDraw* RowDrawView(const QTreeWidgetItem* row)
{
    // The cast back from void* holds only because SetRowDrawView stores a TOrvaneDraw pointer and
    // not one to a base class. A row without stored data gives null.
    return row ? static_cast<TOrvaneDraw*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void SetRowDrawView(QTreeWidgetItem* row, TOrvaneDraw* view)
{
    // The row keeps a bare pointer and does not own the view, so the list must be refilled before
    // its views are freed.
    row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(view));
}
