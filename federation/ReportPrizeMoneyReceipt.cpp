#include "federation/ReportPrizeMoneyReceipt.h"

#include "federation/qrPrizeMoney.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

TqrPrizeMoneyReceipt::TqrPrizeMoneyReceipt()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);
    Font.setPointSize(10);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 245.3;
    QRPrizeMoney1 = DetailBand1->Add<TQRPrizeMoney>();
    QRPrizeMoney1->ShowAddress = true;
    QRPrizeMoney1->Height = 1050;
    QRLabel1 = DetailBand1->Add<TQRCustomLabel>();
    QRLabel1->Name = QStringLiteral("QRLabel1");
    QRLabel1->Caption = QStringLiteral("ALWAYS MAKE A COPY OF THE DOCUMENT AND HAND OVER TO THE PLAYER");
    QRLabel1->ParentFont = false;
    QRLabel1->Font = QFont(QStringLiteral("Tahoma"), 10);
    QRLabel1->Font.setBold(true);
    QRLabel1->Font.setItalic(true);
    QRLabel1->AutoSize = false;
    QRLabel1->WordWrap = false;
    QRLabel1->Alignment = Qt::AlignHCenter;
    QRLabel1->Top = 1373;
    QRLabel1->Height = 50;

    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QRPrizeMoney1->Width = DetailBand1->Width() * 10;
        QRLabel1->Left = 0;
        QRLabel1->Width = DetailBand1->Width() * 10;
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = index == 0;
        if (!moreData)
            return;
        QRPrizeMoney1->Player = Player;
        QROrvaneHeader1->QVFEvent =
            Player && Player->FEntries->Count() > 0 ? Player->FEntries->Get(0)->FEvent : nullptr;
        QROrvaneHeader1->ReportTitle = QStringLiteral("Prize Money Receipt").toUpper();
        ++index;
    };
}

void TqrPrizeMoneyReceipt::Init(TPlayer* aPlayer)
{
    Player = aPlayer;
}
