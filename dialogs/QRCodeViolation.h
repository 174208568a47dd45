#pragma once
// The federation's code violation record, drawn box by box: player data, event and match data, the
// description of the offence, the fines (professional edition only), the player's appeal and the copies.
// Positions are tenths of a millimetre from the printable's top-left corner. The list report of code
// violations is another unit.
#include "platform/report/QuickRep.h"

class TCodeViolation;

class TQRCodeViolation : public TQRPrintable {
  public:
    TQRCodeViolation();

    // The violation printed; not owned.
    TCodeViolation* CodeViolation = nullptr;

    // How high the form is in the edition: 215 mm with the fines, 182 mm without.
    static double FormHeight(int edition);
    // The last day for appeals: the tournament's last day plus 14 days (editions 2 and 5) or 10, as
    // "dd mmm yyyy"; empty without days.
    static QString LastAppealDate(int edition);

    void Print(double ofsX, double ofsY) override;
};
