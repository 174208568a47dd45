#pragma once
// The outstanding fines list: every player who still owes the federation fines or fees, the men first and
// the women from a page of their own, under an explanation for the players.
#include "platform/report/QuickRep.h"

class TPlayerList;
class TQROrvaneHeader;
class TQROrvaneFooter;

class TqrFinesList : public TQuickRep {
  public:
    TqrFinesList();

    // The players, sorted by gender (not owned); an empty entry prints an empty row.
    void Init(const TPlayerList* players) { PlayerList = players; }

    const TPlayerList* PlayerList = nullptr;
    TQRBand* PageHeaderBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRBand* ChildBand1;
    TQRMemo* memInformation;
    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;
    TQRBand* PageFooterBand1;
    TQROrvaneFooter* QROrvaneFooter1;
    TQRCustomLabel *lblName, *lblNat, *lblCurrentYearPF, *lblQVFIDFee, *lblHistoricFines, *lblCurrentFines,
        *lblTotalAmount, *lblMinimumPayment;

    // The information text above the columns.
    static QString InformationText();

  private:
    int index = 0;
    int FPreviousGender = -1;
    QString FTitle;
};
