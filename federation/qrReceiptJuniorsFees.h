#pragma once
// The receipt of the federation ID fee taken in cash on site, from the juniors and seniors fees dialogs: the
// fee owed, the cash collected, the balance, the signatures and the notes. One A4 page drawn box by box, as
// the fines receipt.
#include "federation/qrFinesFeesReceipt.h"

class TQRFeesReceiptJuniors : public TQRPlayerReceipt {
  public:
    TQRFeesReceiptJuniors();

  protected:
    void DrawBoxes(TFeesReceiptForm& f, TPlayer& p, const TTournamentInformation* info) override;
};

// The notes the fees receipt prints for the player in the edition; empty when none applies.
QString FeesReceiptNotes(const TPlayer& player, int edition);

class TqrReceiptJuniorsFees : public TPlayerFormReport {
  public:
    TqrReceiptJuniorsFees();

    TQRFeesReceiptJuniors* QRFeesReceiptJuniors1;
};
