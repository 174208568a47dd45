#pragma once
// Pictures of the printed draws: logo and banner files named by the tournament file, read as raster
// pictures only, and a draw view handed to the report engine as a printable view (the report header and
// the draw printer take it so).
#include "platform/report/Picture.h"
#include "reports/framework/RasterPicture.h"

class TOrvaneDraw;

// A draw view as the report engine prints it: its sheet, heading block and footer as pictures, and the
// heading kind of its draw.
class TOrvaneDrawPrintView : public IPrintableView {
  public:
    explicit TOrvaneDrawPrintView(TOrvaneDraw* view) : FView(view) {}
    TOrvaneDraw* View() const { return FView; }

    TReportPicture PaintToPicture() override;
    TReportPicture PaintHeaderToPicture() override;
    TReportPicture PaintFooterToPicture() override;
    int HeaderType() const override;

  private:
    TOrvaneDraw* FView;
};
