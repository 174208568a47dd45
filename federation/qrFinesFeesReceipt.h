#pragma once
// The fines receipt the supervisor hands a player after settling his federation fines (and, in the seniors
// edition, the federation ID fee): what he owed, what he paid in cash or had deducted from his prize money,
// any refund paid out, the balance, the signatures and the notes. One A4 page drawn box by box.
#include "federation/PlayerFormReport.h"

class TFeesReceiptForm;
class TTournamentInformation;

// A receipt drawn on the fees receipt form: the player box, in the currency and rate of the player's
// tournament, then the boxes of the receipt's kind. It fills the detail band below the header block.
class TQRPlayerReceipt : public TQRPrintable {
  public:
    // The detail band's height (millimetres) that holds the receipt.
    static constexpr double BandHeight = 245;

    // The player whose receipt is drawn; set by the report before each print, not owned.
    TPlayer* Player = nullptr;

    void Print(double ofsX, double ofsY) final;

  protected:
    explicit TQRPlayerReceipt(const QString& name);
    // The boxes below the player box, the player's prize money worked out anew; info is his tournament's.
    virtual void DrawBoxes(TFeesReceiptForm& f, TPlayer& p, const TTournamentInformation* info) = 0;
};

// The note of a receipt that replaces the earlier ones of the player's tournament, when his payment was
// changed after the midweek report; empty otherwise.
QString ReplacedReceiptNote(const TPlayer& player);

class TQRFinesReceipt : public TQRPlayerReceipt {
  public:
    TQRFinesReceipt();

  protected:
    void DrawBoxes(TFeesReceiptForm& f, TPlayer& p, const TTournamentInformation* info) override;
};

// The thank-you note of a paid federation ID fee and the note of a receipt that replaces the earlier ones,
// as the fines receipt prints them for the player; empty when neither applies.
QString FinesReceiptNotes(const TPlayer& player);

class TqrFinesFeesReceipt : public TPlayerFormReport {
  public:
    TqrFinesFeesReceipt();

    TQRFinesReceipt* QRFinesReceipt1;
};
