#include "federation/ReportMedical.h"

#include "federation/qrMedicalCertificate.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/QROrvaneHeader.h"

// The header's event is the one Init picks by the player's gender.
TqrMedical::TqrMedical() : TPlayerFormReport(QStringLiteral("ON-SITE\r\nMEDICAL CERTIFICATE"), 224.6, THeaderEvent::Own)
{
    QRMedicalCertificate1 = AddForm<TQRMedicalCertificate>();
    QRMedicalCertificate1->Width = 1844;
    QRMedicalCertificate1->Height = 2246;
}

void TqrMedical::Init(TPlayer* aPlayer)
{
    TPlayerFormReport::Init(aPlayer);
    QROrvaneHeader1->QVFEvent = nullptr;
    if (!aPlayer || !::Tournament)
        return;
    // Junior singles (boys, girls) never head the certificate.
    for (const TEvent* event : *::Tournament->Events)
        if ((aPlayer->FGender == gdMen && event->MatchType() == mtcMenSingles) ||
            (aPlayer->FGender == gdWomen && event->MatchType() == mtcWomenSingles))
            QROrvaneHeader1->QVFEvent = event;
}
