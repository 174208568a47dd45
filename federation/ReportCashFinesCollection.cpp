/*
 * Builds the supervisor's fines report: a detail line per player with amounts owed, cleared and
 * collected, and total lines that also convert the collected sum into the tournament currency. The
 * constructor lays out the bands and keeps the cells that change; StartRun then fills the captions
 * that depend on the tournament and the exchange rate. PrepareRow writes one player's amounts and
 * adds the same figures to the subtotal for his payment state and gender. Totals maps such a
 * subtotal back onto the columns, so the three share one set of column members and must change
 * together.
 */
#include "federation/ReportCashFinesCollection.h"

#include "federation/SupervisorReportParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

QString TqrCashFinesCollection::InstructionsText()
{
    // The outer join puts a blank line between paragraphs; phone and e-mail are joined by a single
    // line break first, so they stay together as one paragraph.
    return QStringList{
        QStringLiteral("Instructions for Transfer of Fines Collected"),
        QStringLiteral("Shortly after the end of the tournament (or series of tournaments) you will receive an "
                       "invoice for the full amount of player fines collected, along with instructions about how to "
                       "transfer funds to the QVF."),
        QStringLiteral("You are kindly requested NOT to make any transfer of funds until you have received this "
                       "invoice."),
        QStringLiteral("For any queries regarding transfer of funds please contact the QVF Professional Tournaments "
                       "department:"),
        FinesDepartmentPhoneLine() + QStringLiteral("\r\n") + FinesDepartmentEmailLine(),
    }
        .join(QStringLiteral("\r\n\r\n"));
}

TqrCashFinesCollection::TqrCashFinesCollection()
    : TSupervisorAccountReport(QStringLiteral("FINES REPORT"), QStringLiteral("NO FINES OR FEES HAVE BEEN COLLECTED"),
                               QStringLiteral(" INSTRUCTIONS FOR TRANSFER OF FINES COLLECTED"))
{
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadQVFID"), 0.5, 4, 18, QStringLiteral("QVFID"), Qt::AlignLeft,
              true);
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadName"), 19, 4, 45, QStringLiteral("Name"), Qt::AlignLeft, true);
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadNat"), 65, 4, 8, QStringLiteral("Nat"), Qt::AlignLeft, true);
    // The two group headings span the money columns beneath them: 75 + 45 = 120 is where Total
    // Owed ends (96 + 24), and 122 + 71 = 193 is where Refund ends (177 + 16). Moving or widening
    // a column means adjusting its group heading too.
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadAmountsOwed"), 75, 0.5, 45, QStringLiteral("Amounts Owed"),
              Qt::AlignHCenter, true);
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadCleared"), 122, 0.5, 71,
              QStringLiteral("Cleared Payment Components"), Qt::AlignHCenter, true);
    lblMemberID = AddMMCell(DetailBand1, QStringLiteral("lblMemberID"), 0.5, 0.3, 18);
    lblName = AddMMCell(DetailBand1, QStringLiteral("lblName"), 19, 0.3, 45);
    lblNat = AddMMCell(DetailBand1, QStringLiteral("lblNat"), 65, 0.3, 8);

    colOnSite =
        AddMoneyColumn(QStringLiteral("OnSiteFines"), QStringLiteral("On-site Fines Issued"), 75, 20, true, true);
    // Only the detail cell is kept, because Totals has no entry for this column.
    lblTotalOwed = AddMoneyColumn(QStringLiteral("TotalOwed"), QStringLiteral("Total Owed: QVF (+); Player (-)"), 96,
                                  24, true, false)
                       .Detail;
    colFee = AddMoneyColumn(QStringLiteral("PaidQVFID"), QString(), 122, 17, true, true);
    colHistoric =
        AddMoneyColumn(QStringLiteral("HistoricFines"), QStringLiteral("Historic Fines"), 140, 17, true, true);
    colCurrent =
        AddMoneyColumn(QStringLiteral("CurrentYearFines"), QStringLiteral("Current Year Fines"), 158, 18, true, true);
    colRefund = AddMoneyColumn(QStringLiteral("Refund"), QStringLiteral("Refund"), 177, 16, true, true);
    colCash = AddMoneyColumn(QStringLiteral("PaidInCash"), QStringLiteral("Paid in Cash"), 195, 17, true, true);
    colDeductions =
        AddMoneyColumn(QStringLiteral("Deductions"), QStringLiteral("Prize Money Deductions"), 213, 18, true, true);
    colCollected =
        AddMoneyColumn(QStringLiteral("Collected"), QStringLiteral("Total Collected USD"), 232, 18, true, true);
    // The converted amount appears on total lines only: PrepareRow neither fills nor clears a
    // detail cell here.
    colCollectedCurrency =
        AddMoneyColumn(QStringLiteral("CollectedCurrency"), QStringLiteral("Total Collected "), 251, 20, false, true);
    lblCurrencyHeading = colCollectedCurrency.Heading;
    // Each rule falls in the gap between two column groups, for example 121 between Total Owed,
    // ending at 120, and the fee column, starting at 122.
    for (double rule : {74.0, 121.0, 194.0})
        AddColumnRule(rule);

    lblExchangeRate = AddFooterBox(QStringLiteral(" Exchange rate"), 181, 24, 45, 12, Qt::AlignHCenter);
    AddFooterBox(QStringLiteral(" Supervisor's Signature"), 226, 24, 45.6, 12);
}

void TqrCashFinesCollection::StartRun()
{
    memInstructions->Caption = InstructionsText();
    // The heading is rebuilt from its fixed text, so a second run does not append the currency
    // twice. Without tournament information it ends after the fixed text.
    lblCurrencyHeading->Caption =
        QStringLiteral("Total Collected ") + (TournamentInformation ? TournamentInformation->FCurrency : QString());
    // The rate the group and summary lines convert with, not a setting of the men's record that the women's
    // report would print too.
    lblExchangeRate->Caption = QStringLiteral(" ") + MoneyThousands(ExchangeRate);
}

const TEvent* TqrCashFinesCollection::HeaderEvent() const
{
    // Any gender other than women takes the men's singles event.
    return Gender == gdWomen ? LastEventOfMatchType(::Tournament, mtcWomenSingles, mtcWomenSingles)
                             : LastEventOfMatchType(::Tournament, mtcMenSingles, mtcMenSingles);
}

void TqrCashFinesCollection::PrepareRow(const TPlayer* player)
{
    // A null player gives a blank line: the cells are emptied, since they would otherwise keep the
    // previous player's values, and the return comes before the subtotals are touched.
    if (!player) {
        for (TQRCustomLabel* cell :
             {lblMemberID, lblName, lblNat, lblTotalOwed, colOnSite.Detail, colFee.Detail, colHistoric.Detail,
              colCurrent.Detail, colRefund.Detail, colCash.Detail, colDeductions.Detail, colCollected.Detail})
            cell->Caption.clear();
        return;
    }
    const TFinesPayment payment = FinesPaymentOf(*player);
    const TFinesAllocation a = AllocateFines(payment, Edition());
    lblMemberID->Caption = player->FMemberID;
    lblName->Caption = player->LFName();
    lblNat->Caption = player->FCountry ? player->FCountry->FCode : QString();
    colOnSite.Detail->Caption = MoneyBlankZero(payment.CodeViolations);
    lblTotalOwed->Caption = MoneyBlankZero(a.TotalOwed);
    colFee.Detail->Caption = MoneyBlankZero(a.CoveredFee);
    colHistoric.Detail->Caption = MoneyBlankZero(a.CoveredHistoric);
    colCurrent.Detail->Caption = MoneyBlankZero(a.CoveredCurrent);
    // RefundBlank empties only the printed cell; the subtotal below takes the refund amount either
    // way.
    colRefund.Detail->Caption = a.RefundBlank ? QString() : MoneyBlankZero(a.Refund);
    colCash.Detail->Caption = MoneyBlankZero(player->FPaidInCash);
    colDeductions.Detail->Caption = MoneyBlankZero(player->FPrizeMoneyDeductionUSD);
    colCollected.Detail->Caption = MoneyBlankZero(a.Collected);

    // Every call with a player adds to the subtotal, so preparing the same row twice would count
    // its amounts twice. The reference lets the additions below change the stored subtotal
    // directly.
    TCashSubTotal& sub = SubTotals.Find(player->FPaymentIssued, player->FGender, true);
    sub.OnSiteFines += payment.CodeViolations;
    sub.PaidQVFID += a.CoveredFee;
    sub.HistoricFines += a.CoveredHistoric;
    sub.CurrentYearFines += a.CoveredCurrent;
    sub.RefundPaid += a.Refund;
    sub.PaidInCash += player->FPaidInCash;
    sub.Deductions += player->FPrizeMoneyDeductionUSD;
    sub.Collected += a.Collected;
}

std::vector<TSupervisorAccountReport::TColumnTotal> TqrCashFinesCollection::Totals(const TCashSubTotal& values) const
{
    // The currency total is converted from the summed dollars, not added up from converted rows:
    // 500 collected at a rate of 0.9 gives 450.
    return {{colOnSite, values.OnSiteFines},
            {colFee, values.PaidQVFID},
            {colHistoric, values.HistoricFines},
            {colCurrent, values.CurrentYearFines},
            {colRefund, values.RefundPaid},
            {colCash, values.PaidInCash},
            {colDeductions, values.Deductions},
            {colCollected, values.Collected},
            {colCollectedCurrency, values.Collected * ExchangeRate.ToDouble()}};
}
