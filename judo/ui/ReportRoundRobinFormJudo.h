#pragma once
// The judo pool form: one landscape page per pool for the mat table, titled with the pool's name, holding the
// pool sheet (the judokas against the contests, with the score columns).
#include "platform/report/QuickRep.h"

class TDraw;
class TDrawList;
class TQROrvaneHeader;
class TQROrvaneFooter;
class TQrRoundRobinJudo;

class TqrRoundRobinFormJudo : public TQuickRep {
  public:
    TqrRoundRobinFormJudo();

    // The pools to print, not owned.
    void Init(const TDrawList* drawList);

    const TDrawList* DrawList = nullptr;
    int index = 0;
    TDraw* MyDraw = nullptr;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQrRoundRobinJudo* QrRoundRobinJudo1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;
};

// Previews the pool forms of the draws on the current printer; false when there is no draw to print.
bool PreviewRoundRobinFormJudo(const TDrawList* drawList);
// Prints them on the current printer (a PDF file where there is none); false when there is no draw to print.
// Raises when the printer does not take the job.
bool PrintRoundRobinFormJudo(const TDrawList* drawList);
