#pragma once
// A player's prize money statement, drawn box by box: the deduction layout (rounds, local amounts, tax,
// entry fee, fines and other items, the grand total, the payment box and the bank transfer section) in the
// editions that calculate by round, the item layout (the player's prize money items and their total) in the
// others. Positions are millimetres from the printable's top-left corner.
#include "platform/report/QuickRep.h"

class TPlayer;
class TPlayerPrizeMoney;

// An item's line on the statement: the event and, in brackets, the position it was won for; the event alone
// when the item has no position.
QString PrizeItemCaption(const TPlayerPrizeMoney& item);

class TQRPrizeMoney : public TQRPrintable {
  public:
    TQRPrizeMoney();

    // The address rows, and in the deduction layout the bank transfer section.
    bool ShowAddress = false;
    // The player the statement is for; set by the report before each print, not owned.
    TPlayer* Player = nullptr;

    void Print(double ofsX, double ofsY) override;

    // The layout of the edition: true for the deduction statement.
    static bool DeductionLayout(int edition);
    // The item rows' height (millimetres): four, closed up so that every item fits above the grand total.
    static double ItemRowHeight(int items);
};
