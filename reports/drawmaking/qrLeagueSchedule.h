#pragma once
// The two prints of league draws: the composition of each round-robin draw (its lines with the entry and the
// players' mobile numbers, a draw never split over columns) and the schedule of their matches, a column per
// date. Both carry the header title "Round Robin Composition".
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"

class TDraw;
class TDrawList;
class TMatch;
class TMatchList;
class TQROrvaneFooter;
class TQROrvaneHeader;
class TQROrvaneLabel;

// The page header and footer both prints share.
class TLeagueReportBase : public TQuickRep {
  public:
    TLeagueReportBase();
    void UseFontFamily(const QString& family);

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  protected:
    TQROrvaneLabel* AddLabel(TQRBand* band, const QString& name, double left, double width);
    // Fits the header and footer to their bands and sets the titles.
    void PrepareHeader();
    std::vector<TQRBand*> FFontBands;
};

class TqrRoundRobinComposition : public TLeagueReportBase {
  public:
    TqrRoundRobinComposition();
    // Keeps the draws to print; not owned.
    void Init(TDrawList* drawList);

    TDrawList* DrawList = nullptr;
    TDraw* Draw = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneLabel* lblDraw = nullptr;
    TQRBand* SubDetail1 = nullptr;
    TQROrvaneLabel* lblEntry = nullptr;
    TQROrvaneLabel* lblPhone1 = nullptr;
    TQROrvaneLabel* lblPhone2 = nullptr;

  private:
    int index_ = 0;
    int EntryIndex = 0;
};

class TqrLeagueSchedule : public TLeagueReportBase {
  public:
    TqrLeagueSchedule();
    // Keeps the matches to print, sorted by play time; not owned.
    void Init(TMatchList* matchList);

    TMatchList* MatchList = nullptr;
    TMatch* Match = nullptr;
    TQRBand* GroupHeaderBand1 = nullptr;
    TQROrvaneLabel* lblDate = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneLabel* lblTime = nullptr;
    TQROrvaneLabel* lblCourt = nullptr;
    TQROrvaneLabel* lblTeam1 = nullptr;
    TQROrvaneLabel* lblDash = nullptr;
    TQROrvaneLabel* lblTeam2 = nullptr;

  private:
    int index_ = 0;
    // The group text: the current match's date as a short date.
    QString FGroupText;
    bool FNewDate = false;
};
