#pragma once
// What the three order-of-play reports share: the page bands with the tournament header, the header-text
// band, the footer block over the standard footer line, the banner picture and the day's title.
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"

#include <QImage>
#include <vector>

class TQROrvaneHeader;
class TQROrvaneFooter;
class TQROrvaneLabel;
class TQROOPFooter;

// The report form's face: the reports are laid out in Tahoma, which a machine without it substitutes.
extern const char* const OOPReportFontFamily;
// Band heights in millimetres.
constexpr double OOPHeaderTextHeight = 9.5;
constexpr double OOPPageFooterHeight = 18.5;
constexpr double OOPFooterBlockHeight = 11.1;
constexpr double OOPFooterLineHeight = 7.4;
constexpr double OOPBannerHeight = 12.7;
constexpr double OOPReportMargin = 12.7;

// The banner picture of a file name stored in the tournament file: only an existing file counts, and it is
// read only as a raster picture. A file that exists but cannot be read gives an empty picture.
struct TOOPBanner {
    bool Exists = false;
    QImage Picture;
};
TOOPBanner LoadOOPBanner(const QString& fileName);

// "dddd dd mmm yyyy" of the day.
QString OOPDayText(TDateTime day);

// The page header band with the tournament header in the report face, as the order-of-play reports and
// the court schedule start with; header receives the band's header printable.
TQRBand* AddOOPPageHeader(TQuickRep& report, TQROrvaneHeader*& header);
// The page footer band of the height (millimetres), and the standard footer line placed in it at top.
TQRBand* AddOOPPageFooter(TQuickRep& report, double height);
TQROrvaneFooter* AddOOPFooterLine(TQRBand& band, double top);
// What the page leaves for the detail band under the page header and the other header bands (heights in
// millimetres) and over the page footer.
double OOPDetailHeight(const TQuickRep& report, const TQRBand& pageHeader, const TQRBand& pageFooter,
                       double otherHeaders = 0);
// Sizes the detail band to height and lets its one printable fill it.
void FillOOPDetailBand(TQRBand& detail, TQRPrintable& printable, double height);

// The bands and printables every order-of-play report has; the reports add their own.
class TOOPReportBase : public TQuickRep {
  public:
    TOOPReportBase();

    // Writes every text of the report in the family instead of the form's face (tests pin a font that is
    // installed everywhere).
    void UseFontFamily(const QString& family);

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    // The header-text band, a child of the page header.
    TQRBand* ChildBand1 = nullptr;
    TQROrvaneLabel* lblHeader = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROOPFooter* QROOPFooter1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  protected:
    // A label of the detail kind: one line, 8 point, at left with the width (millimetres).
    TQROrvaneLabel* AddLineLabel(TQRBand* band, const QString& name, double left, double width, double top = 0);
    // Widens the header, the footer printables and the header text to their bands; sets the report title.
    void FitToBands();
    // Bands whose printables' fonts follow UseFontFamily.
    std::vector<TQRBand*> FFontBands;
};
