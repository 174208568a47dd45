#pragma once
// Receipts of the players' entry fees: one block a player with the tournament, the player's address, the
// events entered, the entry fee, the extra items chosen on the entry form and the amount. An empty place in
// the list prints a blank block, so that receipts printed for cutting stay in their places.
#include "platform/report/QuickRep.h"

class TPlayer;
class TPlayerList;

class TqrReceipt : public TQuickRep {
  public:
    TqrReceipt();

    // The players to print, in order; not owned, and it must outlive the printing.
    void Init(const TPlayerList* playerList);
    // One receipt a page.
    void SetNewPagePerReceipt(bool value);

    const TPlayerList* PlayerList = nullptr;
    int index = 0;

    TQRBand* DetailBand;
    TQRCustomLabel* qrlTitle;
    TQRCustomLabel* qrlAmount;
    TQRCustomLabel* qrlTournament;
    TQRCustomLabel* qrlEvents;
    TQRCustomLabel* qrlEntryFee;
    TQRMemo* qrmExtraItems;
    TQRMemo* qrmExtraItemFees;
    TQRCustomLabel* qrlPlayer;
    TQRCustomLabel* qrlAddress;
    TQRCustomLabel* qrlCity;
    TQRCustomLabel* qrlCountry;
    TQRCustomLabel* qrlPrintedAt;
    TQRCustomLabel* qrlClub;
    TQRCustomLabel* qrlApplication;
    TQRCustomLabel* qrlWebsite;

  private:
    void ShowPlayer(const TPlayer* player);
};

// Previews the receipts of the list (empty places print blank blocks) on the current printer's paper, and
// returns when the preview has closed.
void PreviewReceipts(const TPlayerList& players, bool newPagePerReceipt = false);
