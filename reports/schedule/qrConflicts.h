#pragma once
// The printed list of schedule findings: player, draw, round, time and comment, one line per finding, under
// the tournament header and above the footer line. The conflict lists and the schedule validation print
// with it.
#include "platform/report/QuickRep.h"

class TImageList;
class TMatchValidations;
class TQROrvaneFooter;
class TQROrvaneHeader;
class TQROrvaneImage;
class TQROrvaneLabel;

class TqrConflicts : public TQuickRep {
  public:
    TqrConflicts();

    // The findings to print; not owned.
    void Init(const TMatchValidations* validations);
    // Writes every text in the family instead of the form's face (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family);

    const TMatchValidations* MatchValidations = nullptr;
    int index = 0;
    // The pictures of the row icon (the match picture at SportMatchImage); not owned, may be none.
    const TImageList* ImageList = nullptr;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* ColumnHeaderBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneImage* imgMatch = nullptr;
    TQROrvaneLabel* lblName = nullptr;
    TQROrvaneLabel* lblDraw = nullptr;
    TQROrvaneLabel* lblRound = nullptr;
    TQROrvaneLabel* lblTime = nullptr;
    TQROrvaneLabel* lblComment = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  private:
    void qrWedstrijdenBeforePrint();
    void QuickRepNeedData(bool& moreData);
    // Places the column's printables at their share of the band's width.
    void LayOutColumns();

    std::vector<TQRBand*> FFontBands;
    std::vector<std::pair<TQRPrintable*, std::pair<int, int>>> FColumns; // left and width in band pixels of 698
};
