#pragma once
// Weigh cards: one card per judoka, four a page in two columns, for the judoka to carry to the scales.
#include "platform/report/QuickRep.h"

class TEntryList;
class TPlayer;
class TQRWeightCardLabel;

// Adds the player's entries to the list, each entry once.
void AddPlayerWeighEntries(const TPlayer* player, TEntryList& entries);
// Orders the cards: by event order and name, or by club and name; stacked, the pages are laid out so that
// the cut stacks of four cards a page come out in that order (gaps print empty cards).
void OrderWeighCards(TEntryList& entries, bool byPlayerName, bool stacked);

class TqrWeighCards : public TQuickRep {
  public:
    TqrWeighCards();

    // The entries to print, not owned; a gap (none) prints an empty card.
    void Init(const TEntryList* entryList);

    const TEntryList* EntryList = nullptr;
    int index = 0;

    TQRBand* DetailBand1 = nullptr;
    TQRWeightCardLabel* QRWeightCardLabel1 = nullptr;
};
