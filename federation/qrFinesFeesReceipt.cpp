/*
 * Draws a player's fines receipt as a column of boxes and composes the notes beneath them. The
 * base printable's Print sets up the form, draws the player box, refreshes the prize money and
 * then hands over to DrawBoxes, which a receipt kind overrides. The fines version works out what
 * is owed, what was paid and the balance from the player's stored amounts, and the edition decides
 * whether the ID fee takes part. The report class at the end places this printable on a player
 * form.
 */
#include "federation/qrFinesFeesReceipt.h"

#include "federation/FeesReceiptForm.h"
#include "federation/PlayerFees.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

QString ReplacedReceiptNote(const TPlayer& player)
{
    // Only this one payment code brings the note. Without tournament information the note is still
    // made, with an empty tournament ID.
    if (player.FPaymentIssued != pcChangedAfterMidweekReport)
        return QString();
    const TTournamentInformation* info = PlayerInformation(&player);
    return ReplacedReceiptNote(info ? info->FTournamentID : QString());
}

TQRPlayerReceipt::TQRPlayerReceipt(const QString& name)
{
    Name = name;
    Width = 1844;
    // 245 mm in tenths, the same constant the report passes for its band, so band and receipt stay
    // equally high.
    Height = BandHeight * 10;
}

void TQRPlayerReceipt::Print(double ofsX, double ofsY)
{
    // Leaves before the recalculation below too, so a pass that does not draw leaves the player
    // untouched.
    if (!Drawing())
        return;
    const QFont face = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    // The printable's width is in tenths and the form wants millimetres: 1844 becomes 184.4.
    TFeesReceiptForm f(QRPrinter(), PrintRect(ofsX, ofsY), face, Width / 10);
    const TTournamentInformation* info = PlayerInformation(Player);
    f.CurrencyCode = info ? info->FCurrency : QString();
    f.Rate = InformationRate(info);
    // Drawn even without a player, which gives an empty player box. The return that follows guards
    // the dereferences below it.
    f.PlayerBox(Player);
    if (!Player)
        return;
    // Must come before DrawBoxes, so that the amounts are read after the calculation. It works on
    // the player itself, not on a copy.
    Player->CalculatePrizeMoney();
    DrawBoxes(f, *Player, info);
}

QString FinesReceiptNotes(const TPlayer& player)
{
    QString notes;
    // Only cash counts towards the thank-you. With a fee of 50, 20 paid in cash and 30 deducted
    // from prize money, the fee may be covered but the note does not appear.
    if (player.FQVFIDFee > Currency() && player.FPaidInCash >= player.FQVFIDFee)
        notes = QString::fromUtf8("Thank you \u2013 you have now paid the annual QVFID Membership Fee.") +
                QStringLiteral("\r\n\r\nPlease visit ") + QVFIDServiceAddress() +
                QStringLiteral(" to login to the QVFID Online Service.\r\n\r\nThis Service provides you with the "
                               "most up-to-date tournament and calendar information, as well as important Circuit "
                               "Announcements and your personal Code of Conduct record. The Service can also help "
                               "you manage your tennis schedule via the online entry and withdrawal facility.") +
                QStringLiteral("\r\n\r\n\r\n");
    return notes + ReplacedReceiptNote(player);
}

TQRFinesReceipt::TQRFinesReceipt() : TQRPlayerReceipt(QStringLiteral("QRFinesReceipt1")) {}

void TQRFinesReceipt::DrawBoxes(TFeesReceiptForm& f, TPlayer& p, const TTournamentInformation* info)
{
    // Only the seniors edition takes the federation ID fee with the fines.
    const bool fee = Edition() == 6;
    // Zero outside the seniors edition, so a fee stored with the player never enters a total that
    // has no row for it.
    const Currency idFee = fee ? p.FQVFIDFee : Currency();

    // The refund lowers the debt: 100 historic, 50 current and 25 on-site less a refund of 30
    // gives 145 owed.
    const Currency owed = p.FHistoricFines + p.FCurrentYearFines + p.FOnSiteFinesUSD - p.FQVFRefundUSD + idFee;
    // The second argument matches the number of rows that follow, here six. Without the fee a
    // blank row takes its place, so the box has six rows in either case; change the rows and the
    // number together.
    f.TableBox(5, 6, fee ? QStringLiteral(" AMOUNTS OWED TO QVF") : QStringLiteral(" FINES AMOUNTS OWED TO QVF"));
    if (fee)
        f.AmountRow(QStringLiteral(" QVFID Fee"), idFee);
    else
        f.Row(QStringLiteral(" "), QString(), QString());
    f.AmountRow(QStringLiteral(" Historic Fines"), p.FHistoricFines);
    f.AmountRow(QStringLiteral(" Current Year Fines"), p.FCurrentYearFines);
    f.AmountRow(QStringLiteral(" On-site Fines issued at ") + (info ? info->FTournamentID : QString()),
                p.FOnSiteFinesUSD);
    f.AmountRow(QStringLiteral(" Refund Issued by QVF"), p.FQVFRefundUSD);
    f.AmountRow(fee ? QStringLiteral(" Total Fees and Fines owed ") : QStringLiteral(" Total Fines owed "), owed, true);

    const Currency paid = p.FPaidInCash + p.FPrizeMoneyDeductionUSD;
    f.TableBox(5, 4, fee ? QStringLiteral(" FINES / FEES PAID BY PLAYER") : QStringLiteral(" FINES PAID BY PLAYER"));
    f.Row(fee ? QStringLiteral(" Amounts owed will de deducted/reduced by QVF in order: QVFID Fee, Historic Fines, "
                               "Current Year Fines, On-site Fines")
              : QStringLiteral(" Amounts owed will de deducted/reduced by QVF in order: Historic Fines, Current Year "
                               "Fines, On-site Fines"),
          QString(), QString(), false, 6);
    f.AmountRow(QStringLiteral(" Paid in Cash"), p.FPaidInCash);
    f.AmountRow(QStringLiteral(" Deducted from Prize Money"), p.FPrizeMoneyDeductionUSD);
    f.AmountRow(fee ? QStringLiteral(" Total Fees and Fines Paid ") : QStringLiteral(" Total Fines Paid "), paid, true);

    // Without a refund paid out the balance follows the payments.
    if (!p.FQVFRefundPaid.IsZero()) {
        // One cash row is the whole refund, so the row and its total show the same amount.
        f.TableBox(5, 2, QStringLiteral(" REFUND PAID TO PLAYER "));
        f.AmountRow(QStringLiteral(" Paid In Cash "), p.FQVFRefundPaid, false, true);
        f.AmountRow(QStringLiteral(" Total Paid To Player"), p.FQVFRefundPaid, true);
    }

    // A refund already handed out is added back, since it uses up the player's credit. Owed 50,
    // paid 80 and 30 refunded gives 0; without the refund it gives -30, printed as 30 due to the
    // player.
    const Currency balance = owed - paid + p.FQVFRefundPaid;
    // A balance of exactly zero is worded as due to QVF.
    const bool toQVF = balance >= Currency();
    f.TableBox(5, 1, QStringLiteral(" BALANCE DUE"));
    f.AmountRow(toQVF ? QStringLiteral(" Total Balance Due to QVF") : QStringLiteral(" Total Balance Due to Player"),
                toQVF ? balance : -balance, true, true);

    f.SignatureBox(
        {QStringLiteral(" Date"), QStringLiteral(" Player's signature"), QStringLiteral(" Supervisor's signature")},
        {false, true, true});
    f.Notes(FinesReceiptNotes(p));
}

TqrFinesFeesReceipt::TqrFinesFeesReceipt()
    : TPlayerFormReport(QStringLiteral("FINES RECEIPT"), TQRPlayerReceipt::BandHeight, THeaderEvent::FirstEntry)
{
    QRFinesReceipt1 = AddForm<TQRFinesReceipt>();
}
