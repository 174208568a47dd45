/*
 * Prepares match signs for one match or many in the same way, and previews or prints the sign of a
 * single match, throwing when printing fails.
 */
#include "app/matches/MatchSignPrinting.h"

#include "database/DatamodSettings.h"
#include "model/matches/Matches.h"
#include "platform/rtl/SysUtils.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/matches/cards/MatchSigns.h"

void SetupMatchSigns(TqrMatchSigns& report, TMatchList* matches)
{
    SetupReportPrinter(report);
    report.Init(matches);
    report.ShowRound = ReadSettingBool(QStringLiteral("MatchSignRound"), false);
}

void PrintMatchSign(TMatch* match, bool preview)
{
    if (!match)
        return;
    // The report takes a list, so the match is wrapped in one; declared first, it outlives the
    // report.
    TMatchList matches;
    matches.Add(match);
    TqrMatchSigns report;
    SetupMatchSigns(report, &matches);
    if (preview) {
        TQRCustomPreviewInterface::ShowModal(report);
        return;
    }
    if (!report.Print())
        throw Exception(QStringLiteral("The report could not be sent to the printer."));
}
