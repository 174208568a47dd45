/*
 * Runs the score-sheet report for a single match or for a blank form. Both entry points go through
 * RunSheet, which sets up the printer, loads the organisation's logos, passes a list of one entry
 * and then previews or prints.
 */
#include "reports/scoresheets/ScoreSheetPrinting.h"

#include "foundation/ArchiveGraphic.h"
#include "model/core/Tournament.h"
#include "model/matches/Matches.h"
#include "platform/rtl/SysUtils.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/qrScoreSheet.h"

void LoadScoreSheetLogos(TqrScoreSheet& report, int organisation)
{
    // Organisations 28 and 41 set only Logo1; Logo2 stays as it was.
    TQRTelFormulier& sheet = *report.QRTelFormulier1;
    switch (organisation) {
    case 17:
        LoadGraphicFromArchive(sheet.Logo1, QStringLiteral("logo\\lta.bmp"));
        LoadGraphicFromArchive(sheet.Logo2, QStringLiteral("logo\\abto.bmp"));
        break;
    // Organisations 28 and 41 keep their logos as PNG pictures: the picture reader takes no metafiles.
    case 28:
        LoadGraphicFromArchive(sheet.Logo1, QStringLiteral("logo\\qvf_procircuit.png"));
        break;
    case 41:
        LoadGraphicFromArchive(sheet.Logo1, QStringLiteral("logo\\vdjt.png"));
        break;
    default:
        break;
    }
}

namespace {

void RunSheet(TMatch* match, bool preview)
{
    TMatchList matches;
    // For the blank sheet this adds a null match, so the list still has one entry and the report
    // one sheet to draw.
    matches.Add(match);
    TqrScoreSheet report;
    SetupReportPrinter(report);
    LoadScoreSheetLogos(report, ::Tournament ? ::Tournament->FOrganization : 0);
    report.SetMatchList(&matches);
    if (preview) {
        PreviewReport(report);
        return;
    }
    // A failed print is raised as an exception, so the caller cannot mistake it for a printed
    // sheet.
    if (!report.Print())
        throw Exception(QStringLiteral("The report could not be sent to the printer."));
}

} // namespace

void PrintScoreSheet(TMatch* match, bool preview)
{
    RunSheet(match, preview);
}

void PreviewBlankScoreSheet()
{
    RunSheet(nullptr, true);
}
