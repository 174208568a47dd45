/*
 * Keeps a recording canvas together with its declared size and hands its record to other canvases
 * to be drawn stretched.
 */
#include "platform/report/Picture.h"

TReportPicture::TReportPicture(int width, int height, int dpi)
    : FWidth(width), FHeight(height), FCanvas(std::make_shared<TRecordingCanvas>(QSizeF(width, height), dpi))
{
}

TCanvas& TReportPicture::Canvas()
{
    // A default-made picture gets its canvas on first use, but stays empty as its size is zero.
    if (!FCanvas)
        FCanvas = std::make_shared<TRecordingCanvas>(QSizeF(FWidth, FHeight), 96);
    return *FCanvas;
}

std::shared_ptr<const TCanvasRecord> TReportPicture::Record() const
{
    if (!FCanvas)
        return {};
    return FCanvas->SharedRecord();
}

void TReportPicture::StretchDraw(TCanvas& canvas, const QRectF& r) const
{
    if (!IsEmpty())
        canvas.StretchPicture(r, Record());
}
