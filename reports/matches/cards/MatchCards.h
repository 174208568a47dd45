#pragma once
// The match cards: one card a band, two columns a page, six or eight cards a page, a new column or page
// where the chosen grouping of the selection changes.
#include "platform/report/QuickRep.h"

class TMatchList;
class TQRMatchCardLabel;

class TqrMatchCards : public TQuickRep {
  public:
    TqrMatchCards();

    // The matches, not owned.
    void Init(TMatchList* matchList);
    // 8: the page turns upright and four cards stand in each column; the card then fills the band.
    void SetCardsPerPage(int count);

    TMatchList* MatchList = nullptr;
    int ShowExtraInfo = 0;
    // 0 time, 1 location, 2 event, 3 court.
    int GroupType = 0;
    bool NewPageAfterGroup = false;
    bool ShowMatchNr = false;
    TQRBand* DetailBand1 = nullptr;
    TQRMatchCardLabel* QRMatchCardLabel1 = nullptr;

  private:
    void FitCard();
    int FRow = 0;
};
