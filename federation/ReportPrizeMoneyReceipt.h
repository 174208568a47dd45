#pragma once
// The one-page prize money receipt: the tournament header, titled "PRIZE MONEY RECEIPT", the player's
// statement below it and the reminder to hand a copy to the player.
#include "platform/report/QuickRep.h"

class TPlayer;
class TQROrvaneHeader;
class TQRPrizeMoney;

class TqrPrizeMoneyReceipt : public TQuickRep {
  public:
    TqrPrizeMoneyReceipt();

    // Remembers the player (not owned).
    void Init(TPlayer* aPlayer);

    TQRBand* PageHeaderBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRPrizeMoney* QRPrizeMoney1 = nullptr;
    TQRCustomLabel* QRLabel1 = nullptr;
    TPlayer* Player = nullptr;

  private:
    int index = 0;
};
