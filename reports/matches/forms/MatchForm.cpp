/*
 * Asks which of a day's unfinished matches to print and in which order, then shows them as strips.
 * The base dialog supplies day, time window and location through ChooseMatches; Print sorts the
 * result, loads it into a report and hands that to Preview.
 */
#include "reports/matches/forms/MatchForm.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/matches/forms/MatchFormChoices.h"
#include "reports/matches/forms/MatchFormLabel.h"

#include <QComboBox>
#include <QLabel>

TfrmMatchForm::TfrmMatchForm(QWidget* parent)
    : TMatchFormDialog(parent, QStringLiteral("frmMatchForm"), QStringLiteral("Match Form"))
{
    cbSortering = new QComboBox(this);
    cbSortering->setObjectName(QStringLiteral("cbSortering"));
    AddOwnChoice(new QLabel(QStringLiteral("Order:"), this), cbSortering);
    cbSortering->addItems({QStringLiteral("Time"), CourtTerms[0]});
    cbSortering->setCurrentIndex(0);
    Preview = [](TqrMatchForm& report) { TQRCustomPreviewInterface::ShowModal(report); };
}

bool TfrmMatchForm::Print()
{
    TMatchList matches;
    if (!ChooseMatches(matches))
        return false;
    if (cbSortering->currentIndex() == 1)
        matches.SortCourt();
    else
        matches.SortTimeMatchOrder();
    TqrMatchForm report;
    SetupReportPrinter(report);
    // The printer's paper, always across.
    report.Page.Orientation = QPageLayout::Landscape;
    report.ShowExtraInfo = ::Tournament ? ::Tournament->FScoreSheetInfo : 0;
    // The report keeps this pointer to the local list, so Preview must be done with the report
    // before Print returns.
    report.Init(&matches);
    Preview(report);
    return true;
}
