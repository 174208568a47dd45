#pragma once
// The one-page code violation record: the tournament header on top and the record form of one violation
// below it, titled "Code Violation Record".
#include "platform/report/QuickRep.h"

class TCodeViolation;
class TQROrvaneHeader;
class TQRCodeViolation;

class TqrCodeviolationReceipt : public TQuickRep {
  public:
    TqrCodeviolationReceipt();

    // Remembers the violation to print; not owned.
    void Init(TCodeViolation* violation) { CodeViolation = violation; }

    TQRBand* PageHeaderBand1;
    TQRBand* DetailBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRCodeViolation* QRCodeViolation1;
    TCodeViolation* CodeViolation = nullptr;

  private:
    int index = 0;
};
