#pragma once
// The alphabetical match list of a day: one block per player with that player's matches of the day, kept
// together on one page.
#include "reports/matches/OOPReportParts.h"

#include <memory>

class TMatch;
class TMatchList;
class TOrderOfPlay;
class TPlayerList;
class TPlayer;

class TqrOOPPlayerList : public TOOPReportBase {
  public:
    TqrOOPPlayerList();
    ~TqrOOPPlayerList() override;

    // The players, already sorted by name; not owned.
    TPlayerList* PlayerList = nullptr;
    QString HeaderText;
    // The day whose matches are listed.
    TDateTime ReportDate = 0;
    bool ShowLocation = false;
    // The current player's matches of the day.
    TMatchList& MatchList() { return *FMatchList; }

    // Keeps the list; the footer block takes the order of play (none from the alphabetical list's dialog)
    // and, when there is one, its release time.
    void Init(TPlayerList* players, const TOrderOfPlay* oop);

    TQRBand* ColumnHeaderBand1 = nullptr;
    TQROrvaneLabel* lblPlayerHeading = nullptr;
    TQROrvaneLabel* lblTimeHeading = nullptr;
    TQROrvaneLabel* lblMatchHeading = nullptr;
    TQROrvaneLabel* lblLocationHeading = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneLabel* lblPlayer = nullptr;
    TQROrvaneLabel* lblTime1 = nullptr;
    TQROrvaneLabel* lblMatch1 = nullptr;
    TQROrvaneLabel* lblLocation1 = nullptr;
    TQRBand* SubDetail1 = nullptr;
    TQROrvaneLabel* lblTime2 = nullptr;
    TQROrvaneLabel* lblMatch2 = nullptr;
    TQROrvaneLabel* lblLocation2 = nullptr;

  private:
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);
    void SubDetailNeedData(bool& moreData);
    void DetailBeforePrint();
    void FillPlayerMatchLine(const TMatch* match, TQROrvaneLabel* time, TQROrvaneLabel* text, TQROrvaneLabel* location);

    std::unique_ptr<TMatchList> FMatchList;
    const TPlayer* FPlayer = nullptr;
    int FIndex = 0;
    int FSubIndex = 0;
    // The page on which a player's lines last printed; a block that starts a page is never moved on.
    int FPrintedOnPage = 0;
};
