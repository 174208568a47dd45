/*
 * Builds the fees report for one gender on top of TSupervisorAccountReport. The constructor lays
 * out columns and footer once, and StartRun fills in the texts that depend on the edition, the
 * settings and the tournament. PrepareRow then turns one player's payment into a printed row and
 * adds the same amounts to the shared SubTotals. Totals maps such a sub-total back onto the money
 * columns, so rows and totals rest on the same allocation.
 */
#include "federation/ReportFeesJuniors.h"

#include "database/DatamodSettings.h"
#include "federation/SupervisorReportParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

// Edition 5 is tested first, so organization 83 only matters in the other editions. Organization
// 83 gets its bank details as the whole text; the other two cases put an instruction line before
// the bank details.
QString TqrFeesJuniors::InstructionsText(int edition, int organization, const QString& tournamentID)
{
    QString text;
    if (edition == 5)
        text = QString::fromUtf8(
                   "Please arrange payment of all on-site QVFID fees collected immediately. The tournament key "
                   "{TOURNAMENTKEY} must be included in the \u201cpayment details\u201d section if paying by bank "
                   "transfer. Payments can be made to our US Dollar or Euro account.Please make sure that the Final "
                   "Fee Report has been sent by the Referee to Tennis Vendra immediately after the end of the "
                   "Tournament\u201d.") +
               QStringLiteral("\r\n") + RegionalBankDetails();
    else if (organization == 83)
        text = OrganisationBankDetails();
    else
        text = QString::fromUtf8("Please arrange payment of ALL fees collected immediately. The Tournament Key "
                                 "{TOURNAMENTKEY} must be included on the back of the cheque, or included in the "
                                 "\u201cpayment details\u201d section if paying by bank transfer.") +
               QStringLiteral("\r\n") + FederationBankDetails();
    // Only the first line names the key; a configured bank block keeps any braces of its own.
    const qsizetype end = text.indexOf(QLatin1Char('\r'));
    // Without a line break the whole text counts as the first line. Otherwise mid(end) puts the
    // rest back, starting with the break itself. A tournamentID of "T12" turns the placeholder
    // into "[T12]".
    QString first = end < 0 ? text : text.left(end);
    first.replace(QStringLiteral("{TOURNAMENTKEY}"), QLatin1Char('[') + tournamentID + QLatin1Char(']'));
    return end < 0 ? first : first + text.mid(end);
}

TqrFeesJuniors::TqrFeesJuniors()
    : TSupervisorAccountReport(QStringLiteral("FEES REPORT"), QStringLiteral("NO FEES HAVE BEEN COLLECTED"),
                               QStringLiteral(" INSTRUCTIONS FOR TRANSFER OF FEES COLLECTED"))
{
    FFeesTitles = true;
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadQVFID"), 0.5, 4, 18, QStringLiteral("QVFID"), Qt::AlignLeft,
              true);
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadName"), 19, 4, 60, QStringLiteral("Name"), Qt::AlignLeft, true);
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadNat"), 80, 4, 10, QStringLiteral("Nat"), Qt::AlignLeft, true);
    // Spans the three payment columns below it, from 152 to 216 + 34 = 250.
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeadPaidInCash"), 152, 0.5, 98, QStringLiteral("Paid In Cash"),
              Qt::AlignHCenter, true);
    lblMemberID = AddMMCell(DetailBand1, QStringLiteral("lblMemberID"), 0.5, 0.3, 18);
    lblName = AddMMCell(DetailBand1, QStringLiteral("lblName"), 19, 0.3, 60);
    lblNat = AddMMCell(DetailBand1, QStringLiteral("lblNat"), 80, 0.3, 10);
    // The fee is shown per player only: just its detail cell is kept, and Totals returns no amount
    // for it.
    lblFee = AddMoneyColumn(QStringLiteral("QVFIDFee"), QStringLiteral("QVFID Fee"), 92, 28, true, false).Detail;
    colRefund = AddMoneyColumn(QStringLiteral("Refund"), QStringLiteral("Refund"), 121, 29, true, true);
    colPaidFee = AddMoneyColumn(QStringLiteral("PaidQVFID"), QStringLiteral("QVFID Fee"), 152, 28, true, true);
    colCollected = AddMoneyColumn(QStringLiteral("Collected"), QStringLiteral("Total Collected"), 181, 34, true, true);
    // The opposite case: PrepareRow never fills this column, it gets its amount from Totals.
    // StartRun appends the currency to the heading, hence the trailing space.
    colCollectedCurrency =
        AddMoneyColumn(QStringLiteral("CollectedCurrency"), QStringLiteral("Total Collected "), 216, 34, false, true);
    // The rules fall in the gaps between columns: Nat ends at 90 and the fee starts at 92, Refund
    // ends at 150 and the paid fee starts at 152.
    for (double rule : {91.0, 151.0})
        AddColumnRule(rule);

    lblRefunds = AddMMCell(PageFooterBand1, QStringLiteral("lblRefunds"), 181, 27, 45);
    AddFooterBox(QStringLiteral(" Referee's Signature"), 226, 24, 45.6, 12);
}

// Reads the current tournament data anew for the run. With no tournament the organization counts
// as 0, which gives the general text unless the edition is 5.
void TqrFeesJuniors::StartRun()
{
    memInstructions->Caption =
        InstructionsText(Edition(), ::Tournament ? ::Tournament->FOrganization : 0,
                         TournamentInformation ? TournamentInformation->FTournamentID : QString());
    colCollectedCurrency.Heading->Caption =
        QStringLiteral("Total Collected ") + (TournamentInformation ? TournamentInformation->FCurrency : QString());
    lblRefunds->Caption = QStringLiteral(" ") + ReadSettingString(QStringLiteral("FinesRefunds"), QString());
}

// Any gender other than gdWomen takes the men's and boys' singles.
const TEvent* TqrFeesJuniors::HeaderEvent() const
{
    return Gender == gdWomen ? LastEventOfMatchType(::Tournament, mtcWomenSingles, mtcGirlsSingles)
                             : LastEventOfMatchType(::Tournament, mtcMenSingles, mtcBoysSingles);
}

void TqrFeesJuniors::PrepareRow(const TPlayer* player)
{
    // An empty row must clear its cells, because the labels still hold the previous player's
    // texts. It returns before the sub-totals are touched.
    if (!player) {
        for (TQRCustomLabel* cell :
             {lblMemberID, lblName, lblNat, lblFee, colRefund.Detail, colPaidFee.Detail, colCollected.Detail})
            cell->Caption.clear();
        return;
    }
    const TFinesPayment payment = FinesPaymentOf(*player);
    const TFeesAllocation a = AllocateFees(payment);
    lblMemberID->Caption = player->FMemberID;
    lblName->Caption = player->LFName();
    lblNat->Caption = player->FCountry ? player->FCountry->FCode : QString();
    lblFee->Caption = MoneyBlankZero(payment.QVFIDFee);
    colRefund.Detail->Caption = a.RefundBlank ? QString() : MoneyBlankZero(a.Refund);
    colPaidFee.Detail->Caption = MoneyBlankZero(a.CoveredFee);
    colCollected.Detail->Caption = MoneyBlankZero(a.Collected);

    // Find returns a reference, so the additions below change the stored sub-total for this
    // payment code and gender.
    TCashSubTotal& sub = SubTotals.Find(player->FPaymentIssued, player->FGender, false);
    sub.PaidQVFID += a.CoveredFee;
    // Added whether or not RefundBlank left the cell empty.
    sub.RefundPaid += a.Refund;
    sub.Collected += a.Collected;
}

// The currency amount is converted from the collected sum, not added up from converted rows: 200
// collected at a rate of 0.9 gives 180.
std::vector<TSupervisorAccountReport::TColumnTotal> TqrFeesJuniors::Totals(const TCashSubTotal& values) const
{
    return {{colPaidFee, values.PaidQVFID},
            {colRefund, values.RefundPaid},
            {colCollected, values.Collected},
            {colCollectedCurrency, values.Collected * ExchangeRate.ToDouble()}};
}
