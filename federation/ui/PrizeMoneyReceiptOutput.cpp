/*
 * Builds a player's prize money receipt and passes it to a replaceable output step, by default the
 * preview window or the printer.
 */
#include "federation/ui/PrizeMoneyReceiptOutput.h"

#include "federation/ReportPrizeMoneyReceipt.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"

void ShowOrPrintPrizeMoneyReceipt(TqrPrizeMoneyReceipt& report, bool preview)
{
    if (preview)
        TQRCustomPreviewInterface::ShowModal(report);
    else
        report.Print();
}

void PrintPrizeMoneyReceipt(TPlayer* player, bool preview, const TPrizeMoneyReceiptOutput& output)
{
    // The receipt is a drawn form: its preview offers no data exports.
    TNoDataExports noExports;
    // The report lives only during this call, so output must finish with it before returning.
    TqrPrizeMoneyReceipt report;
    SetupReportPrinter(report);
    report.Init(player);
    if (output)
        output(report, preview);
}
