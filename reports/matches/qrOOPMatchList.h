#pragma once
// The order of play as a list: one line per scheduled match, a blank gap before each new line number.
#include "reports/matches/OOPReportParts.h"

class TOrderOfPlayItemList;

class TqrOOPMatchList : public TOOPReportBase {
  public:
    TqrOOPMatchList();

    // The items to print, already filtered and sorted; not owned.
    TOrderOfPlayItemList* OOPItemList = nullptr;
    bool ShowHeader = false;
    bool ShowScore = false;

    void Init(TOrderOfPlayItemList* items);
    // The group value of the list line just filled: its line number.
    QString GROUPOOPMATCHLIST() const { return FGroupValue; }

    TQRBand* ColumnHeaderBand1 = nullptr;
    TQRBand* GroupHeaderBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneLabel* lblType = nullptr;
    TQROrvaneLabel* lblEvent = nullptr;
    TQROrvaneLabel* lblTeam1 = nullptr;
    TQROrvaneLabel* lblTeam2 = nullptr;
    TQROrvaneLabel* lblScore = nullptr;

  private:
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);

    int FIndex = 0;
    QString FGroupValue;
};
