#include "federation/ReportMedical.h"

#include "federation/qrMedicalCertificate.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

TqrMedical::TqrMedical()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 224.6;
    QRMedicalCertificate1 = DetailBand1->Add<TQRMedicalCertificate>();
    QRMedicalCertificate1->Width = 1844;
    QRMedicalCertificate1->Height = 2246;

    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QRMedicalCertificate1->Width = DetailBand1->Width() * 10;
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = index == 0;
        if (!moreData)
            return;
        QRMedicalCertificate1->Player = Player;
        QROrvaneHeader1->ReportTitle = QStringLiteral("ON-SITE\r\nMEDICAL CERTIFICATE");
        ++index;
    };
}

void TqrMedical::Init(TPlayer* aPlayer)
{
    Player = aPlayer;
    QROrvaneHeader1->QVFEvent = nullptr;
    if (!aPlayer || !::Tournament)
        return;
    // Junior singles (boys, girls) never head the certificate.
    for (const TEvent* event : *::Tournament->Events)
        if ((aPlayer->FGender == gdMen && event->MatchType() == mtcMenSingles) ||
            (aPlayer->FGender == gdWomen && event->MatchType() == mtcWomenSingles))
            QROrvaneHeader1->QVFEvent = event;
}
