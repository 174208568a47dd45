#pragma once
// The one-page prize money receipt: the tournament header, titled "PRIZE MONEY RECEIPT", the player's
// statement below it and the reminder to hand a copy to the player.
#include "federation/PlayerFormReport.h"

class TQRPrizeMoney;

class TqrPrizeMoneyReceipt : public TPlayerFormReport {
  public:
    TqrPrizeMoneyReceipt();

    TQRPrizeMoney* QRPrizeMoney1 = nullptr;
    TQRCustomLabel* QRLabel1 = nullptr;
};
