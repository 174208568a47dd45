/*
 * Sets up the prize money receipt: a TQRPrizeMoney form with the address shown, and a centred
 * reminder line on the same detail band. The player handling comes from TPlayerFormReport.
 */
#include "federation/ReportPrizeMoneyReceipt.h"

#include "federation/qrPrizeMoney.h"

TqrPrizeMoneyReceipt::TqrPrizeMoneyReceipt()
    : TPlayerFormReport(QStringLiteral("PRIZE MONEY RECEIPT"), 245.3, THeaderEvent::FirstEntry)
{
    Font.setPointSize(10);

    QRPrizeMoney1 = AddForm<TQRPrizeMoney>();
    QRPrizeMoney1->ShowAddress = true;
    QRPrizeMoney1->Height = 1050;
    QRLabel1 = DetailBand1->Add<TQRCustomLabel>();
    QRLabel1->Name = QStringLiteral("QRLabel1");
    QRLabel1->Caption = QStringLiteral("ALWAYS MAKE A COPY OF THE DOCUMENT AND HAND OVER TO THE PLAYER");
    QRLabel1->ParentFont = false;
    QRLabel1->Font = QFont(QStringLiteral("Tahoma"), 10);
    QRLabel1->Font.setBold(true);
    QRLabel1->Font.setItalic(true);
    // Without automatic sizing the label keeps the width it is given, which the centring needs.
    QRLabel1->AutoSize = false;
    QRLabel1->WordWrap = false;
    QRLabel1->Alignment = Qt::AlignHCenter;
    QRLabel1->Top = 1373;
    QRLabel1->Height = 50;
    SpanDetail(QRLabel1);
}
