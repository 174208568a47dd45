#pragma once
// What every score sheet draws with: positions in tenths of a millimetre from the sheet's origin turned into
// the report printer's pixels, the report pens, fonts by size and style, and texts at a point, standing on a
// line or in a box.
#include "platform/report/Canvas.h"
#include "platform/report/QuickRep.h"

#include <QImage>
#include <QRectF>
#include <QString>

class TQRTelFormulier;

class TSheetPainter {
  public:
    TSheetPainter(const TQRTelFormulier& sheet, double ofsX, double ofsY);

    TQRPrinter& Printer;
    TCanvas& Canvas;

    // Device pixels of a position (tenths of a millimetre from the sheet's origin) and of a length.
    int X(double tenths) const { return Printer.XSize(FOrgX + tenths); }
    int Y(double tenths) const { return Printer.YSize(FOrgY + tenths); }
    int Size(double tenths) const { return Printer.XSize(tenths); }
    // The box between two corners, device pixels.
    QRectF Box(double x1, double y1, double x2, double y2) const;

    // The start font in pt, bold or regular.
    void SetFont(double points, bool bold = false);
    // Solid report pen of the width in tenths of a millimetre; the dotted pen keeps the width.
    void SetPen(int tenths);
    void SetDottedPen();
    void ClearBrush();
    void SetBrush(const QColor& color);

    void Line(double x1, double y1, double x2, double y2);
    // A frame with the current pen; filled only when the brush is set.
    void Frame(double x1, double y1, double x2, double y2);
    void Fill(double x1, double y1, double x2, double y2, const QColor& color);
    // Text with its top-left corner at the point.
    void Text(double x, double y, const QString& text);
    // Text standing on y: its top at y less the height of "0" in the current font.
    void TextOnLine(double x, double y, const QString& text);
    // Text into the box with the flags (single line unless asked), clipped to it.
    void TextIn(double x1, double y1, double x2, double y2, const QString& text, int flags);
    // Text into the box, the font lowered a point at a time until it fits (not below 4 pt).
    void TextShrunk(double x1, double y1, double x2, double y2, const QString& text, int flags);
    // The text, then dots up to xEnd, with the top at y (tenths of a millimetre).
    void Leader(double x, double xEnd, double y, const QString& text = QString());
    // A frame whose right edge lies one device pixel further right.
    void FrameWide(double x1, double y1, double x2, double y2);
    // The picture as large as fits into the box, centred, aspect ratio kept; nothing for an empty picture.
    void Picture(const QImage& picture, double x1, double y1, double x2, double y2);
    // The height of "0" in the current font, device pixels.
    double DigitHeight() const;

  private:
    const TQRTelFormulier& FSheet;
    double FOrgX;
    double FOrgY;
};
