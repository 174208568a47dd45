#pragma once
// The printed order of play as a grid: one section of the day per page, under the tournament header and the
// header text, over the footer block, the footer line and the tournament's banner.
#include "reports/matches/OOPReportParts.h"

class TOOPSectionList;
class TQROOPSection;
class TQROrvaneImage;

class TqrOOP : public TOOPReportBase {
  public:
    TqrOOP();

    // The sections, one a page; not owned.
    TOOPSectionList* OOPSectionList = nullptr;
    // Print the header-text band; the callers set it when the order of play has a header text.
    bool ShowHeader = false;

    // Keeps the list and sizes the detail band and its section to what the page leaves.
    void Init(TOOPSectionList* sections);

    // The height the detail band takes on the report's page, in millimetres.
    double DetailHeight() const;

    TQRBand* DetailBand1 = nullptr;
    TQROOPSection* QROOPSection1 = nullptr;
    TQROrvaneImage* QROrvaneImage1 = nullptr;

  private:
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);
    void SizeBands();

    int FIndex = 0;
    double FBannerHeight = 0;
};
