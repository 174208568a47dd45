/*
 * Frames a report command with guards, so that the cursor and the preview's exports come back
 * however the body ends. RunReportCommand catches what the body throws, keeps it past the guards'
 * scope and only then shows it. The body builds its lists and report, resets the hourglass and
 * calls PreviewReport.
 */
#include "reports/framework/ReportCommandSteps.h"

#include "model/core/Tournament.h"
#include "model/events/Events.h"
#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"

#include <QGuiApplication>
#include <exception>
#include <optional>

bool PrintersAvailable()
{
    if (!PrinterService().PrinterNames().isEmpty())
        return true;
    ShowInformation(QStringLiteral("No printers are installed on this computer"));
    return false;
}

void CheckEntryFees(const TTournament& tournament)
{
    if (tournament.FFeeType == feeNumberOfEvents || !tournament.Events)
        return;
    for (int i = 0; i < tournament.Events->Count(); ++i)
        if (tournament.Events->GetItem(i)->FFee == Currency()) {
            ShowWarning(QStringLiteral("One or more events have no entry-fee."));
            return;
        }
}

THourglass::THourglass()
{
    // Without a GUI application the cast gives null and the guard stays idle, so Reset has nothing
    // to restore.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FActive = true;
    }
}

THourglass::~THourglass()
{
    Reset();
}

void THourglass::Reset()
{
    if (!FActive)
        return;
    // Qt stacks override cursors, so the flag makes sure one set is matched by one restore, even
    // when the destructor follows an early Reset.
    FActive = false;
    QGuiApplication::restoreOverrideCursor();
}

TNoDataExports::TNoDataExports()
{
    DisablePreviewExports();
}

TNoDataExports::~TNoDataExports()
{
    EnablePreviewExports();
}

void PreviewReport(TQuickRep& report)
{
    SetupReportPrinter(report);
    TQRCustomPreviewInterface::ShowModal(report);
}

bool RunReportCommand(const TReportCommand& steps, const std::function<void(THourglass& hourglass)>& body)
{
    if (steps.PrinterTest && !PrintersAvailable())
        return false;
    std::exception_ptr error;
    {
        std::optional<TNoDataExports> exports;
        if (steps.NoDataExport)
            exports.emplace();
        // Declared after the exports guard and so destroyed before it: the cursor returns first,
        // then the exports.
        THourglass hourglass;
        try {
            body(hourglass);
        } catch (...) {
            error = std::current_exception();
        }
    }
    // Only now that the cursor and the exports are back does the error box open.
    if (!error)
        return true;
    ShowError(ExceptionText(error));
    return false;
}
