#pragma once
// The fines receipt the supervisor hands a player after settling his federation fines (and, in the seniors
// edition, the federation ID fee): what he owed, what he paid in cash or had deducted from his prize money,
// any refund paid out, the balance, the signatures and the notes. One A4 page drawn box by box.
#include "platform/report/QuickRep.h"

class TEvent;
class TPlayer;
class TQROrvaneHeader;

class TQRFinesReceipt : public TQRPrintable {
  public:
    TQRFinesReceipt();

    // The player whose receipt is drawn; set by the report before each print, not owned.
    TPlayer* Player = nullptr;

    void Print(double ofsX, double ofsY) override;
};

// The thank-you note of a paid federation ID fee and the note of a receipt that replaces the earlier ones,
// as the fines receipt prints them for the player; empty when neither applies.
QString FinesReceiptNotes(const TPlayer& player);

class TqrFinesFeesReceipt : public TQuickRep {
  public:
    TqrFinesFeesReceipt();

    // Remembers the player (not owned); the caller then previews or prints.
    void Init(TPlayer* aPlayer);

    TQRBand* PageHeaderBand1;
    TQRBand* DetailBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRFinesReceipt* QRFinesReceipt1;
    TPlayer* Player = nullptr;

  private:
    int index = 0;
};

// The event the federation header of a player's receipt shows: that of his first entry; none without one.
const TEvent* ReceiptEvent(const TPlayer* player);
