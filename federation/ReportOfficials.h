#pragma once
// The record of officials: every official of the tournament grouped by function, one framed row each, above
// the federation's signature footer.
#include "platform/report/QuickRep.h"

class TOfficialList;
class TQROfficialLabel;
class TQROrvaneHeader;
class TQROrvaneFooter;

class TqrOfficials : public TQuickRep {
  public:
    TqrOfficials();

    // The officials in print order (not owned).
    void Init(const TOfficialList* officials);

    const TOfficialList* OfficialList = nullptr;
    TQRBand* PageHeaderBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRBand* PageFooterBand1;
    TQROrvaneFooter* QROrvaneFooter1;
    TQRBand* ColumnHeaderBand1;
    TQRBand* GroupHeaderBand1;
    TQRCustomLabel* lblFunction;
    TQRBand* DetailBand1;
    TQROfficialLabel* QROfficial1;

  private:
    int index = 0;
    // The function name of the official being printed: the group's key.
    QString FFunctionName;
};
