#pragma once
// The canvas reports draw on. Every page of a report is drawn once onto a recording canvas; the record is
// then replayed onto the preview, a printer or a PDF writer, so all of them show the same page. The same
// drawing code can also paint straight onto a QPainter (screen painting of a report cell).
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPen>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
struct TCanvasRecord;

// One drawing step of a record.
enum class TCanvasOpKind { Text, Line, Rectangle, Fill, Image, Picture, Clip, Unclip, Ellipse };

struct TCanvasOp {
    TCanvasOpKind Kind = TCanvasOpKind::Text;
    // Text: the box the text was drawn into (for a text written at a point: the measured box at that
    // point); Line: from the top-left to the bottom-right corner; Rectangle, Ellipse, Fill, Image, Picture,
    // Clip: the area.
    QRectF Rect;
    QString Text;
    int Flags = 0;    // Qt::AlignmentFlag | Qt::TextFlag of a text
    double Angle = 0; // clockwise degrees a text is turned by around the top-left corner of Rect
    QFont Font;
    QPen Pen;
    QBrush Brush;
    QImage Image;
    QRectF Source; // the part of the image drawn
    std::shared_ptr<const TCanvasRecord> Picture;
};

// What was drawn on one page or picture, in pixels of the record's resolution.
struct TCanvasRecord {
    QSizeF Size;  // the declared size in record pixels
    int Dpi = 96; // record pixels per inch
    std::vector<TCanvasOp> Ops;

    // The texts in drawing order (convenience for readers of the record).
    std::vector<const TCanvasOp*> Texts() const;
    // Replays the record onto a painter, mapping (0, 0, Size) onto target (device coordinates of the
    // painter's current transform). The painter's state is restored afterwards.
    void Replay(QPainter& painter, const QRectF& target) const;
};

// The metrics of a paint device of a fixed size (pixels) and resolution that paints nothing itself.
int FixedDeviceMetric(QPaintDevice::PaintDeviceMetric metric, const QSize& size, int dpi);

// A font as the canvases measure it: hinting off, so that text measured on a page of one resolution breaks
// and aligns alike on every device the page is replayed on.
QFont CanvasFont(const QFont& font);

// Shared state and measuring of both canvases; Pen, Brush and Font are set directly, as on any canvas.
class TCanvas {
  public:
    explicit TCanvas(int dpiX, int dpiY);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    QPen Pen{Qt::black};
    QBrush Brush{Qt::white};
    QFont Font;
    QColor FontColor{Qt::black};

    int DpiX() const { return FDpiX; }
    int DpiY() const { return FDpiY; }

    // Text measured at the canvas's resolution with the current font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // The box that text drawn into r with flags takes (word breaks included); its top-left is r's.
    QRectF TextExtent(const QRectF& r, const QString& text, int flags) const;
    // Lowers the font a point at a time, not below lowest, until each line (as the text's line breaks give
    // them) fits the width, so that a caption is written smaller rather than cut off.
    void ShrinkToWidth(const QString& text, double width, double lowest);

    // Writes text with its top-left corner at (x, y) in FontColor, no clipping.
    void TextOut(double x, double y, const QString& text);
    // Writes text into r as the flags say; clipped to r unless the flags hold Qt::TextDontClip. Blanks at the
    // end of a line are dropped unless the flags hold Qt::TextIncludeTrailingSpaces.
    void TextRect(const QRectF& r, const QString& text, int flags);
    // Writes text with its top-left corner at (x, y), turned clockwise by angle degrees.
    void TextOutRotated(double x, double y, const QString& text, double angle);

    // Lines with the current pen; the pen position follows LineTo.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    QPointF PenPos() const { return FPenPos; }
    // Outline with the pen, inside filled with the brush.
    void Rectangle(const QRectF& r);
    // The ellipse inside r, outlined with the pen and filled with the brush.
    void Ellipse(const QRectF& r);
    // Area filled with the brush, no outline.
    void FillRect(const QRectF& r);
    // The source part of the image stretched onto target.
    void StretchImage(const QRectF& target, const QImage& image, const QRectF& source);
    // A recorded picture stretched onto target.
    void StretchPicture(const QRectF& target, const std::shared_ptr<const TCanvasRecord>& picture);
    // Drawing outside r is cut off until RemoveClip.
    void SetClipRect(const QRectF& r);
    void RemoveClip();

  protected:
    virtual void Execute(const TCanvasOp& op) = 0;

  private:
    TCanvasOp TextOp(const QRectF& r, const QString& text, int flags) const;

    int FDpiX;
    int FDpiY;
    QPointF FPenPos;
};

// Paints onto a painter at the resolution of the painter's device.
class TPainterCanvas : public TCanvas {
  public:
    explicit TPainterCanvas(QPainter& painter);
    QPainter& Painter() { return FPainter; }

  protected:
    void Execute(const TCanvasOp& op) override;

  private:
    QPainter& FPainter;
};

// Records what is drawn; the record is replayed later.
class TRecordingCanvas : public TCanvas {
  public:
    // A canvas of size (record pixels) at dpi pixels per inch.
    TRecordingCanvas(const QSizeF& size, int dpi);
    const TCanvasRecord& Record() const { return *FRecord; }
    std::shared_ptr<const TCanvasRecord> SharedRecord() const { return FRecord; }
    // Hands the record over; the canvas starts a new, empty one of the same size.
    std::shared_ptr<TCanvasRecord> TakeRecord();

  protected:
    void Execute(const TCanvasOp& op) override;

  private:
    std::shared_ptr<TCanvasRecord> FRecord;
};

// Draws one recorded step onto a painter whose coordinates are the record's pixels; recordDpi is the record's
// resolution, so fonts keep their size whatever device the painter draws on.
void ExecuteCanvasOp(QPainter& painter, const TCanvasOp& op, int recordDpi);
