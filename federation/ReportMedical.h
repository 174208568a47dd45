#pragma once
// The one-page on-site medical certificate: the tournament header, titled "ON-SITE" / "MEDICAL CERTIFICATE",
// with the event of the player's gender, and the certificate form below it.
#include "federation/PlayerFormReport.h"

class TQRMedicalCertificate;

class TqrMedical : public TPlayerFormReport {
  public:
    TqrMedical();

    // Remembers the player (not owned) and gives the header the last men's singles event for a man, the last
    // women's singles event for a woman, none for anyone else.
    void Init(TPlayer* aPlayer);

    TQRMedicalCertificate* QRMedicalCertificate1;
};
