#pragma once
// A drawing of a declared size, recorded once and stretched into any rectangle of a canvas (where the
// original drew metafiles); and the seam through which a printed view hands its pictures to the reports.
#include "platform/report/Canvas.h"

#include <memory>

class TReportPicture {
  public:
    // An empty picture: nothing to draw.
    TReportPicture() = default;
    // A picture of width × height pixels at dpi pixels per inch.
    TReportPicture(int width, int height, int dpi = 96);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool IsEmpty() const { return !FCanvas || FWidth <= 0 || FHeight <= 0; }
    // The canvas that draws into the picture (pixels of the picture). Copies of a picture share it.
    TCanvas& Canvas();
    std::shared_ptr<const TCanvasRecord> Record() const;
    // Draws the picture stretched onto r; an empty picture draws nothing.
    void StretchDraw(TCanvas& canvas, const QRectF& r) const;

  private:
    int FWidth = 0;
    int FHeight = 0;
    std::shared_ptr<TRecordingCanvas> FCanvas;
};

// A view that can be printed: its body, header and footer as pictures, and the kind of header it draws
// (0 none; the draw report prints the view's own header block for 1 to 3).
class IPrintableView {
  public:
    virtual ~IPrintableView() = default;
    virtual TReportPicture PaintToPicture() = 0;
    virtual TReportPicture PaintHeaderToPicture() = 0;
    virtual TReportPicture PaintFooterToPicture() = 0;
    virtual int HeaderType() const = 0;
};
