#include "federation/qrReceiptJuniorsFees.h"

#include "federation/FeesReceiptForm.h"
#include "federation/PlayerFees.h"
#include "federation/qrFinesFeesReceipt.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

namespace {

constexpr double FeesReceiptHeight = 245;

} // namespace

QString FeesReceiptNotes(const TPlayer& player, int edition)
{
    QString notes;
    if (player.FQVFIDFee > Currency() && player.FPaidInCash >= player.FQVFIDFee) {
        const QString thanks = QString::fromUtf8("Thank you \u2013 you have now paid the annual QVFID Membership Fee.");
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
    if (player.FPaymentIssued == pcChangedAfterMidweekReport) {
        const TTournamentInformation* info = PlayerInformation(&player);
        notes += ReplacedReceiptNote(info ? info->FTournamentID : QString());
    }
    return notes;
}

TQRFeesReceiptJuniors::TQRFeesReceiptJuniors()
{
    Name = QStringLiteral("QRFeesReceiptJuniors1");
    Width = 1844;
    Height = FeesReceiptHeight * 10;
}

void TQRFeesReceiptJuniors::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    const QFont face = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    TFeesReceiptForm f(QRPrinter(), PrintRect(ofsX, ofsY), face, Width / 10);
    const TTournamentInformation* info = PlayerInformation(Player);
    f.CurrencyCode = info ? info->FCurrency : QString();
    f.Rate = InformationRate(info);
    f.PlayerBox(Player);
    if (!Player)
        return;
    TPlayer& p = *Player;
    p.CalculatePrizeMoney();

    f.TableBox(5, 1, QStringLiteral(" AMOUNTS OWED TO QVF"));
    f.AmountRow(QStringLiteral(" QVFID Fee"), p.FQVFIDFee);
    f.TableBox(5, 1, QStringLiteral(" FEES COLLECTED"));
    f.AmountRow(QStringLiteral(" Paid in Cash"), p.FPaidInCash);
    // Only the fee and the cash count here: refunds and prize money are the fines receipt's.
    f.TableBox(5, 1, QStringLiteral(" BALANCE DUE"));
    f.AmountRow(QStringLiteral(" Total Balance Due "), p.FQVFIDFee - p.FPaidInCash, true, true);

    f.SignatureBox({QStringLiteral(" Date"), QStringLiteral(" Print Name"), QStringLiteral(" Signature")},
                   {false, false, true});
    f.Notes(FeesReceiptNotes(p, Edition()));
}

TqrReceiptJuniorsFees::TqrReceiptJuniorsFees()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = FeesReceiptHeight;
    QRFeesReceiptJuniors1 = DetailBand1->Add<TQRFeesReceiptJuniors>();

    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QRFeesReceiptJuniors1->Width = DetailBand1->Width() * 10;
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = index == 0;
        if (!moreData)
            return;
        QRFeesReceiptJuniors1->Player = Player;
        QROrvaneHeader1->QVFEvent = ReceiptEvent(Player);
        QROrvaneHeader1->ReportTitle = QStringLiteral("Fees Receipt").toUpper();
        ++index;
    };
}

void TqrReceiptJuniorsFees::Init(TPlayer* aPlayer)
{
    Player = aPlayer;
}
