#pragma once
// Pictures of the printed draws: logo and banner files named by the tournament file, read as raster
// pictures only, and a draw view handed to the report engine as a printable view (the report header and
// the draw printer take it so).
#include "platform/report/Picture.h"

#include <QImage>
#include <QString>

class TOrvaneDraw;

// The picture in the file; empty when the file is missing, unreadable or not a raster picture. The name
// comes from a tournament file that may have been made elsewhere, so vector drawings and metafiles, whose
// readers do far more than decode pixels, are not opened.
QImage LoadRasterPicture(const QString& fileName);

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
