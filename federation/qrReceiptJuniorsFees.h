#pragma once
// The receipt of the federation ID fee taken in cash on site, from the juniors and seniors fees dialogs: the
// fee owed, the cash collected, the balance, the signatures and the notes. One A4 page drawn box by box, as
// the fines receipt.
#include "platform/report/QuickRep.h"

class TPlayer;
class TQROrvaneHeader;

class TQRFeesReceiptJuniors : public TQRPrintable {
  public:
    TQRFeesReceiptJuniors();

    // The player whose receipt is drawn; set by the report before each print, not owned.
    TPlayer* Player = nullptr;

    void Print(double ofsX, double ofsY) override;
};

// The notes the fees receipt prints for the player in the edition; empty when none applies.
QString FeesReceiptNotes(const TPlayer& player, int edition);

class TqrReceiptJuniorsFees : public TQuickRep {
  public:
    TqrReceiptJuniorsFees();

    // Remembers the player (not owned); the caller then previews or prints.
    void Init(TPlayer* aPlayer);

    TQRBand* PageHeaderBand1;
    TQRBand* DetailBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRFeesReceiptJuniors* QRFeesReceiptJuniors1;
    TPlayer* Player = nullptr;

  private:
    int index = 0;
};
