/*
 * Adds the match number choice to the shared match dialog and, once the base has chosen the
 * matches, sorts them, copies the choices into a result card report and previews it.
 */
#include "reports/matches/forms/MatchResultsForm.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/matches/forms/MatchFormChoices.h"
#include "reports/matches/forms/MatchResultLabel.h"

#include <QCheckBox>

TfrmMatchResultsForm::TfrmMatchResultsForm(QWidget* parent)
    : TMatchFormDialog(parent, QStringLiteral("frmMatchResultsForm"), QStringLiteral("Match Results Form"))
{
    chkMatchNrs = new QCheckBox(QStringLiteral("Show Matchnumbers"), this);
    chkMatchNrs->setObjectName(QStringLiteral("chkMatchNrs"));
    AddOwnChoice(nullptr, chkMatchNrs);
    Preview = [](TqrMatchResults& report) { TQRCustomPreviewInterface::ShowModal(report); };
}

bool TfrmMatchResultsForm::Print()
{
    // Has to outlive the preview, because the report does not own the list it gets in Init.
    TMatchList matches;
    if (!ChooseMatches(matches))
        return false;
    TqrMatchResults report;
    SetupReportPrinter(report);
    // The cards print in list order, so the sort comes before the report takes the list.
    matches.SortTimeMatchOrder();
    report.Location = FormLocation(*cbLocation);
    report.ShowMatchNr = chkMatchNrs->isChecked();
    report.ShowExtraInfo = ::Tournament ? ::Tournament->FScoreSheetInfo : 0;
    report.Init(&matches);
    Preview(report);
    return true;
}
