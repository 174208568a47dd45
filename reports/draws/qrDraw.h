#pragma once
// The draw report: a list of draw sections printed one per page under the tournament header, with the
// official draw footer where it applies and the tournament's banner picture under it.
#include "platform/report/QuickRep.h"

#include <map>
#include <memory>

class TDrawSection;
class TDrawSectionList;
class TOrvaneDraw;
class TOrvaneDrawPrintView;
class TQRDrawFooter;
class TQRDrawSection;
class TQROrvaneHeader;
class TQROrvaneImage;

class TqrDraw : public TQuickRep {
  public:
    TqrDraw();
    ~TqrDraw() override;

    // Hands the report its sections (not owned; they must outlive every run) and sizes the bands to the page
    // (its paper and orientation set before). Called after the report printer is set up and before the preview
    // or print.
    void Init(TDrawSectionList* list);

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRCustomLabel* lblDatetime = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRDrawSection* QRDrawSection1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQRDrawFooter* QRDrawFooter1 = nullptr;
    TQRBand* FooterBannerBand = nullptr;
    TQROrvaneImage* QROrvaneImage1 = nullptr;

    TDrawSectionList* DrawSectionList = nullptr;
    int index = 0;       // next section for the detail band
    int FooterIndex = 0; // next section whose footer is printed
    TDrawSection* DrawSection = nullptr;

    // The band heights in millimetres.
    static double HeaderBandHeight();
    static double FooterBandHeight();
    static double BannerBandHeight();

  private:
    void FitDetailBand();
    void NeedData(bool& moreData);
    void FooterBeforePrint(bool& printBand);
    // The header's title of the section's page.
    QString SectionTitle(const TDrawSection& section) const;
    TOrvaneDrawPrintView* PrintView(TOrvaneDraw* view);

    std::map<TOrvaneDraw*, std::unique_ptr<TOrvaneDrawPrintView>> FPrintViews;
};
