/*
 * Prints the page that records a membership fee taken in cash, with a thank-you text beneath it.
 * The report's constructor adds a single form; when that form is drawn it reads the fee and the
 * cash from the player, passes their difference on as the balance, and gets the text for the
 * current edition from FeesReceiptNotes.
 */
#include "federation/qrReceiptJuniorsFees.h"

#include "federation/FeesReceiptForm.h"
#include "federation/PlayerFees.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

QString FeesReceiptNotes(const TPlayer& player, int edition)
{
    QString notes;
    // Both tests are needed: without the first, a player with no fee would be thanked for paying 0
    // of 0. With a fee of 30, cash of 30 or 40 passes and 29 does not.
    if (player.FQVFIDFee > Currency() && player.FPaidInCash >= player.FQVFIDFee) {
        const QString thanks = QString::fromUtf8("Thank you \u2013 you have now paid the annual QVFID Membership Fee.");
        // Other editions leave the text empty, so a fee paid in full adds no thanks there.
        if (edition == 1 || edition == 2)
            notes = thanks + QStringLiteral("\r\n\r\nPlease visit ") + QVFIDServiceAddress() +
                    QStringLiteral(" to login to the QVFID Online Service.\r\n\r\nThis Service provides you with "
                                   "the most up-to-date tournament and calendar information, as well as important "
                                   "Circuit Announcements and your personal Code of Conduct record. ");
        else if (edition == 5)
            notes = thanks;
        if (!notes.isEmpty())
            notes += QStringLiteral("\r\n\r\n\r\n");
    }
    return notes + ReplacedReceiptNote(player);
}

TQRFeesReceiptJuniors::TQRFeesReceiptJuniors() : TQRPlayerReceipt(QStringLiteral("QRFeesReceiptJuniors1")) {}

void TQRFeesReceiptJuniors::DrawBoxes(TFeesReceiptForm& f, TPlayer& p, const TTournamentInformation*)
{
    f.TableBox(5, 1, QStringLiteral(" AMOUNTS OWED TO QVF"));
    f.AmountRow(QStringLiteral(" QVFID Fee"), p.FQVFIDFee);
    f.TableBox(5, 1, QStringLiteral(" FEES COLLECTED"));
    f.AmountRow(QStringLiteral(" Paid in Cash"), p.FPaidInCash);
    // Only the fee and the cash count here: refunds and prize money are the fines receipt's.
    f.TableBox(5, 1, QStringLiteral(" BALANCE DUE"));
    // Cash above the fee makes the balance negative: a fee of 30 with 50 collected gives -20.
    f.AmountRow(QStringLiteral(" Total Balance Due "), p.FQVFIDFee - p.FPaidInCash, true, true);

    f.SignatureBox({QStringLiteral(" Date"), QStringLiteral(" Print Name"), QStringLiteral(" Signature")},
                   {false, false, true});
    f.Notes(FeesReceiptNotes(p, Edition()));
}

TqrReceiptJuniorsFees::TqrReceiptJuniorsFees()
    : TPlayerFormReport(QStringLiteral("FEES RECEIPT"), TQRPlayerReceipt::BandHeight, THeaderEvent::FirstEntry)
{
    QRFeesReceiptJuniors1 = AddForm<TQRFeesReceiptJuniors>();
}
